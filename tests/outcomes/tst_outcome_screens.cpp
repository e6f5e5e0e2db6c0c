// The case-outcome screens (closure, follow-up, status report) over the
// shipped databases, on SQLite and on the MariaDB server, driven offscreen
// by object name with scripted message answers. Each case is a table over
// the screens: another plan chosen during an unsaved New or Modify.
#include "outcomes/frmClosure.h"
#include "outcomes/frmFollowUp.h"
#include "outcomes/frmStatusReport.h"
#include "outcomes/OutcomeScreenTesting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // status reports: authorizations of plans 1 and 2
const QString kBrown = QStringLiteral("222334444");  // a preparation plan and two job cases, placement and retention

void AddRows(Connection& c)
{
    for (const char* table : {"CaseClosures", "FollowUp", "StatusReport", "CaseNotes", "StateAuthorization", "DRCounselors",
                              "VSPEPJDP", "VSPJAR", "VSPOST", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Placer")});
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    const QString plan = QStringLiteral("INSERT INTO %1 (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (?, ?, ?, ?)");
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 2, QDate(2023, 6, 1), 4});
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 4, QDate(2024, 1, 10), 5});
    c.Execute(plan.arg(QStringLiteral("VSPJAR")), {kBrown, 5, QDate(2024, 2, 10), 4});
    const QString counselor = QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                                             "VALUES (?, 1, 0, ?, True)");
    c.Execute(counselor, {1, QStringLiteral("Olga Older")});
    c.Execute(counselor, {2, QStringLiteral("Nina Newer")});
    const QString authorization = QStringLiteral(
        "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    c.Execute(authorization, {5, kAdams, QStringLiteral("A-100"), QVariant(), QDate(2024, 3, 15), QDate(2099, 6, 10), QStringLiteral("1")});
    c.Execute(authorization, {6, kAdams, QStringLiteral("A-200"), QVariant(), QDate(2024, 1, 1), QDate(2099, 12, 31), QStringLiteral("2")});
    c.Execute(authorization, {7, kBrown, QStringLiteral("B-300"), 1, QDate(2024, 1, 1), QDate(2099, 6, 30), QStringLiteral("2")});
    c.Execute(authorization, {8, kBrown, QStringLiteral("B-400"), 2, QDate(2024, 3, 1), QDate(2099, 9, 30), QStringLiteral("2")});
    // Another client's report holds the table's highest number.
    AddReport(c, 41, kBrown, 1, QDate(2024, 1, 2), QVariant());
}

// One outcome screen as the cases drive it.
struct Screen {
    RecordForm* (*make)();
    QString client;
    QString plan;              // the plan being edited
    int planId = 0;
    QString otherPlan;         // the plan chosen during the edit
    int otherPlanId = 0;
    const char* dateBox;       // the date typed during the edit
    QString typed;
    void (*addStored)();       // a stored row of the plan, for Modify
    QString (*stored)(const QString& client);
    QString storedRow;         // the client's rows once the stored row is added
};

const Screen& ScreenNamed(const QString& name)
{
    static const QMap<QString, Screen> screens{
        {QStringLiteral("frmClosure"),
         {[]() -> RecordForm* { return new frmClosure(TestSession()); }, kBrown, QStringLiteral("Job Retention"), 5,
          QStringLiteral("Job Placement"), 4, "txtCloseDate", QStringLiteral("1/2/2024"), [] { AddClosure(kBrown, 5); },
          StoredClosures, QStringLiteral("5,2024-03-01,moved away,2024-03-02,2024-03-03,2024-03-04,1")}},
        {QStringLiteral("frmFollowUp"),
         {[]() -> RecordForm* { return new frmFollowUp(TestSession()); }, kBrown, QStringLiteral("Job Retention"), 5,
          QStringLiteral("Job Placement"), 4, "txtDate30Day", QStringLiteral("1/2/2024"), [] { AddFollowUp(kBrown, 5, 7); },
          StoredFollowUps, QStringLiteral("5,2024-02-01,2024-03-01,2024-04-01,2024-04-02,2024-04-03,0,coaching,1,7")}},
        {QStringLiteral("frmStatusReport"),
         {[]() -> RecordForm* { return new frmStatusReport(TestSession()); }, kAdams, QStringLiteral("Occupational Skills Training"), 1,
          QStringLiteral("EPJDP Employment Preparation"), 2, "txtEntryDate", QStringLiteral("4/2/2024"),
          [] { AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 4, 1), 5); }, StoredReports,
          QStringLiteral("7,1,2024-04-01,late,coaching,2024-09-01,1,5")}},
    };
    return screens.find(name).value();
}

} // namespace

class TestOutcomeScreens : public OutcomeScreenTest {
    Q_OBJECT

public:
    using OutcomeScreenTest::OutcomeScreenTest;

private slots:
    void initTestCase()
    {
        if (!StartRun(QStringLiteral("outcome_screens_test")))
            QSKIP("no MariaDB test server");
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartCase(AddRows); }

    void cleanup() { EndCase(); }

    // Another plan chosen during an unsaved New or Modify asks first: kept,
    // the screen stays on its plan with the typing, which Save then writes
    // for that plan (whatever the screen's next number); given up, the other
    // plan is loaded and nothing is written.
    void planChangeDuringEditAsks_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saved");  // the first columns of the client's rows after Save
        const QString closureOrFollowUp = QStringLiteral("5,2024-01-02");
        for (const char* screen : {"frmClosure", "frmFollowUp"}) {
            QTest::addRow("%s, New, kept", screen) << screen << false << int(vbNo) << closureOrFollowUp;
            QTest::addRow("%s, New, given up", screen) << screen << false << int(vbYes) << QString();
            QTest::addRow("%s, Modify, kept", screen) << screen << true << int(vbNo) << closureOrFollowUp;
            QTest::addRow("%s, Modify, given up", screen) << screen << true << int(vbYes) << QString();
        }
        // Numbered after the highest report of the whole table.
        QTest::newRow("frmStatusReport, New, kept") << "frmStatusReport" << false << int(vbNo)
                                                    << "42,1,2024-04-02,,,<null>,4,<null>";
        QTest::newRow("frmStatusReport, New, given up") << "frmStatusReport" << false << int(vbYes) << QString();
    }
    void planChangeDuringEditAsks()
    {
        QFETCH(QString, screen);
        QFETCH(bool, modify);
        QFETCH(int, answer);
        QFETCH(QString, saved);
        const Screen& s = ScreenNamed(screen);
        if (modify)
            s.addStored();
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = s.client;
        std::unique_ptr<RecordForm> form(s.make());
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("form not exposed");
        Choose(form.get(), "cboServicePlan", s.plan);
        QVERIFY(Click(form.get(), modify ? "modify" : "new"));
        Type(form.get(), s.dateBox, s.typed);
        messages.Answer(answer);
        Choose(form.get(), "cboServicePlan", s.otherPlan);
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(messages.Prompts().constFirst().startsWith(QStringLiteral("The changes that you are currently working on")));
        if (answer == vbNo) {
            QCOMPARE(List(form.get(), "cboServicePlan")->currentText(), s.plan);
            QCOMPARE(TestSession().gServiceID, s.planId);
            QCOMPARE(gRecordMode[0], int(modify ? ModeModify : ModeNew));
            QCOMPARE(Box(form.get(), s.dateBox)->text(), s.typed);
            QVERIFY(Click(form.get(), "save"));  // the typing is saved for the screen's plan
            QCOMPARE(s.stored(s.client).section(u',', 0, int(saved.count(u','))), saved);
            return;
        }
        QCOMPARE(TestSession().gServiceID, s.otherPlanId);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(Box(form.get(), s.dateBox)->text(), QString());
        QVERIFY(!form->DataChangedOf());
        QCOMPARE(s.stored(s.client), modify ? s.storedRow : QStringLiteral("<no row>"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestOutcomeScreens)

#include "tst_outcome_screens.moc"
