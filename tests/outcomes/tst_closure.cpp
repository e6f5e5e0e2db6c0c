// The case-closure screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: a closure per plan and New only while the plan has none, the
// plan's own provider and the counselor of the latest authorization, a
// client without any plan refused, the dates emptied or mistyped at Save,
// the commands of view-only users, and the intake form hidden while the
// screen is open. Another plan chosen during an edit: tst_outcome_screens.
#include "outcomes/frmClosure.h"
#include "outcomes/OutcomeScreenTesting.h"
#include "forms/window/DataControls.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // one plan: job placement
const QString kBrown = QStringLiteral("222334444");  // three plans, two of them in one plan table
const QString kCole = QStringLiteral("333445555");   // no plan at all
const QString kBrownPlans = QStringLiteral("EPJDP Employment Preparation=2|Job Placement=4|Job Retention=5");

void AddRows(Connection& c)
{
    for (const char* table : {"CaseClosures", "StateAuthorization", "DRCounselors", "VSPEPJDP", "VSPJAR", "VSPOST", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Placer")});
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    c.Execute(client, {kCole, QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("5550001111")});
    const QString plan = QStringLiteral("INSERT INTO %1 (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (?, ?, ?, ?)");
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kAdams, 4, QDate(2024, 1, 10), 4});
    // Brown's preparation plan is older than his placement in the same table,
    // and each has its own provider.
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 2, QDate(2023, 6, 1), 4});
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 4, QDate(2024, 1, 10), 5});
    c.Execute(plan.arg(QStringLiteral("VSPJAR")), {kBrown, 5, QDate(2024, 2, 10), 4});
    const QString counselor = QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                                             "VALUES (?, 1, 0, ?, True)");
    c.Execute(counselor, {1, QStringLiteral("Olga Older")});
    c.Execute(counselor, {2, QStringLiteral("Nina Newer")});
    // Brown's latest authorization by start date is not the first one stored.
    const QString authorization = QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, "
                                                 "CSCSvcStartDate, ServiceCode) VALUES (?, ?, ?, ?, ?, '2')");
    c.Execute(authorization, {7, kBrown, QStringLiteral("B-300"), 1, QDate(2023, 1, 1)});
    c.Execute(authorization, {8, kBrown, QStringLiteral("B-400"), 2, QDate(2024, 3, 1)});
    c.Execute(authorization, {9, kBrown, QStringLiteral("B-500"), QVariant(), QDate(2024, 6, 1)});
}

QString Today() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }

} // namespace

class TestClosure : public OutcomeScreenTest {
    Q_OBJECT

public:
    using OutcomeScreenTest::OutcomeScreenTest;

private:
    std::unique_ptr<frmClosure> Open(const QString& client) { return OpenOn<frmClosure>(client); }

    // The intake form (a stand-in) shown, and the closure screen opened over
    // it through the screen registry as the intake form opens it.
    frmClosure* OpenOverIntake(const QString& client, QWidget*& intake)
    {
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmClosure"), [] { return static_cast<QWidget*>(new frmClosure(TestSession())); });
        intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = client;
        return qobject_cast<frmClosure*>(ScreenRegistry::Show(QStringLiteral("frmClosure")));
    }

private slots:
    void initTestCase()
    {
        if (!StartRun(QStringLiteral("closure_test")))
            QSKIP("no MariaDB test server");
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartCase(AddRows); }

    void cleanup() { EndCase(); }

    // Every plan the client has rows in is listed, none chosen at first, and
    // New waits for one. A closure is added per plan: New offers the entry
    // date (an entry: Save at once), the plan's own provider and the counselor
    // of the latest authorization; the row belongs to the screen's client and
    // plan whatever another window made current since. Once the plan has its
    // closure New is no longer offered (and refused); another plan without
    // one offers it again.
    void closurePerPlanAndNewRule()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QCOMPARE(Items(List(form.get(), "cboServicePlan")), kBrownPlans);
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("222-33-4444"));
        // The "Select Case" heading over the plan list is blue.
        auto* fraCase = form->findChild<QGroupBox*>(QStringLiteral("fraCase"));
        QVERIFY(fraCase && fraCase->title() == QStringLiteral("Select Case"));
        QVERIFY2(BluePixelsInTitle(fraCase) > 10, "the heading is not blue");
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!NewOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});

        Choose(form.get(), "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        QCOMPARE(TestSession().gServiceID, 2);
        QVERIFY(NewOffered(form.get()));
        QVERIFY(!Enabled(form.get(), "modify") && !Enabled(form.get(), "print"));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtCloseDate"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), Today());
        QVERIFY(Enabled(form.get(), "save"));
        QCOMPARE(Box(form.get(), "txtProvider")->text(), QStringLiteral("Pat Provider"));
        QCOMPARE(Box(form.get(), "txtDRCounselor")->text(), QStringLiteral("Nina Newer"));
        Type(form.get(), "txtCloseDate", QStringLiteral("5/1/2024"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtClosureReason"))->setPlainText(QStringLiteral("goals met"));
        Type(form.get(), "txtClientNotificationDate", QStringLiteral("5/2/2024"));
        TestSession().gCurrentSocSecNo = kAdams;  // another window's client and plan
        TestSession().gServiceID = 5;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString first = QStringLiteral("2,2024-05-01,goals met,2024-05-02,<null>,") + today + QStringLiteral(",4");
        QCOMPARE(StoredClosures(kBrown), first);
        QCOMPARE(StoredClosures(kAdams), QStringLiteral("<no row>"));
        QCOMPARE(Box(form.get(), "txtCloseDate")->text(), QStringLiteral("05/01/2024"));
        QVERIFY(Enabled(form.get(), "modify") && Enabled(form.get(), "print"));
        QVERIFY(!NewOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList(2, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));

        // Job Placement shares the preparation plan's table: its own provider.
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Placement"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(NewOffered(form.get()));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(Box(form.get(), "txtProvider")->text(), QStringLiteral("Quinn Placer"));
        Type(form.get(), "txtCloseDate", QStringLiteral("6/1/2024"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(StoredClosures(kBrown), first + QStringLiteral("|4,2024-06-01,,<null>,<null>,") + today + QStringLiteral(",4"));
        QVERIFY(!NewOffered(form.get()));
        Choose(form.get(), "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        QCOMPARE(Box(form.get(), "txtProvider")->text(), QStringLiteral("Pat Provider"));
        QVERIFY(!NewOffered(form.get()));
        QCOMPARE(messages.Prompts(), QStringList(2, kNotAvailable));
    }

    // A stored closure changed with Modify. Save checks every date box again:
    // a text that is no date, or an empty required date, is told and keeps
    // the focus, nothing is written; an optional date the user empties is
    // stored as no date.
    void datesAtSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString unchanged = QStringLiteral("4,2024-03-01,moved away,2024-03-02,2024-03-03,2024-03-04,1");
        const QString notDate = QStringLiteral("' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY.");
        QTest::newRow("close date changed") << "txtCloseDate" << "4/15/2024" << ""
                                            << "4,2024-04-15,moved away,2024-03-02,2024-03-03,2024-03-04,4";
        QTest::newRow("counselor date emptied") << "txtCounselorNotificationDate" << "" << ""
                                                << "4,2024-03-01,moved away,2024-03-02,<null>,2024-03-04,4";
        QTest::newRow("client date emptied") << "txtClientNotificationDate" << "" << ""
                                             << "4,2024-03-01,moved away,<null>,2024-03-03,2024-03-04,4";
        QTest::newRow("close date emptied") << "txtCloseDate" << "" << "Date Case Closed is a required field" << unchanged;
        QTest::newRow("close date no date") << "txtCloseDate" << "13/45/2024" << "'13/45/2024" + notDate << unchanged;
        QTest::newRow("counselor date no date") << "txtCounselorNotificationDate" << "soon" << "'soon" + notDate << unchanged;
        QTest::newRow("entry date no date") << "txtEntryDate" << "2/30/2024" << "'2/30/2024" + notDate << unchanged;
        // A year outside the dates kept is a slip: it would print, and fall outside every report.
        const QString outside = QStringLiteral(
            "' is outside the dates this program keeps.\r\nPlease enter a date from 01/01/1900 to 12/31/2099.");
        QTest::newRow("close date in 1899") << "txtCloseDate" << "12/31/1899" << "'12/31/1899" + outside << unchanged;
        QTest::newRow("close date in 2100") << "txtCloseDate" << "1/1/2100" << "'1/1/2100" + outside << unchanged;
        QTest::newRow("client date in 2100") << "txtClientNotificationDate" << "01/01/2100" << "'01/01/2100" + outside
                                             << unchanged;
        QTest::newRow("close date first day kept") << "txtCloseDate" << "1/1/1900" << ""
                                                   << "4,1900-01-01,moved away,2024-03-02,2024-03-03,2024-03-04,4";
        QTest::newRow("close date last day kept") << "txtCloseDate" << "12/31/2099" << ""
                                                  << "4,2099-12-31,moved away,2024-03-02,2024-03-03,2024-03-04,4";
    }
    void datesAtSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        AddClosure(kAdams, 4);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(List(form.get(), "cboServicePlan")->currentText(), QStringLiteral("Job Placement"));  // the only plan
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtCounselorNotificationDate")->text(), QStringLiteral("03/03/2024"));
        QVERIFY(Click(form.get(), "modify"));
        const QByteArray name = box.toLatin1();
        Type(form.get(), name.constData(), typed);
        QVERIFY(Click(form.get(), "save"));  // straight from the box
        QCOMPARE(StoredClosures(kAdams), stored);
        if (message.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            QCOMPARE(Box(form.get(), name.constData())->text().isEmpty(), typed.isEmpty());
            return;
        }
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), name.constData()));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), name.constData())->text(), typed);
    }

    // A data database without the counselors' table: the counselor lookup
    // fails, the screen names the table, leaves the counselor empty and goes
    // on: the plan's provider is shown and the closure is saved.
    void counselorLookupFailsAndTheScreenGoesOn()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE DRCounselors RENAME TO DRCounselors_away"));
        struct PutBack {
            ~PutBack() { TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE DRCounselors_away RENAME TO DRCounselors")); }
        } putBack;
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Retention"));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(Box(form.get(), "txtDRCounselor")->text(), QString());
        QCOMPARE(Box(form.get(), "txtProvider")->text(), QStringLiteral("Pat Provider"));
        QVERIFY(!messages.Prompts().isEmpty());
        for (const QString& prompt : messages.Prompts())
            QVERIFY2(prompt.startsWith(QStringLiteral("The table 'DRCounselors' is missing from the data database."),
                                       Qt::CaseInsensitive),
                     qPrintable(prompt));
        Type(form.get(), "txtCloseDate", QStringLiteral("7/1/2024"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(StoredClosures(kBrown).startsWith(QStringLiteral("5,2024-07-01,")));
        QVERIFY(form->isVisible() && form->isEnabled());
    }

    // A client without any plan is told so; the screen closes, the intake
    // form is shown again, nothing is written.
    void clientWithoutPlanRefused()
    {
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        frmClosure* form = OpenOverIntake(kCole, intake);
        QVERIFY(form);
        QApplication::setActiveWindow(form);
        QTRY_VERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmClosure")));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Unable to initiate a Case Closure because no Service Plans "
                                                                "have been Recorded for this Client.")});
        QCOMPARE(messages.Shown().first().style, int(vbOKOnly | vbExclamation));
        QVERIFY(intake->isVisible());
        QCOMPARE(StoredClosures(kCole), QStringLiteral("<no row>"));
    }

    // The intake form is hidden while the screen is open. Cancel right after
    // New asks (the entry date is an entry); the close box with a pending
    // change asks too, and No keeps the screen open in its mode; Return shows
    // the intake form again and unloads the screen.
    void intakeHiddenWhileOpen()
    {
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        frmClosure* form = OpenOverIntake(kAdams, intake);
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!intake->isVisible());
        QVERIFY(Click(form, "new"));
        messages.Answer(vbNo);
        QVERIFY(Click(form, "cancel"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeNew));
        Type(form, "txtCloseDate", QStringLiteral("1/2/2024"));
        messages.Answer(vbNo);
        QVERIFY(!form->close());
        QCOMPARE(messages.Prompts().size(), 2);
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QVERIFY(!intake->isVisible());
        messages.Answer(vbYes);
        QVERIFY(Click(form, "return"));
        QCOMPARE(messages.Prompts().size(), 3);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmClosure")));
        QVERIFY(intake->isVisible());
        QCOMPARE(StoredClosures(kAdams), QStringLiteral("<no row>"));
    }

    // View-only users browse and print: New, Modify and Save are neither on
    // the toolbar nor in the File menu, and are refused from their shortcut
    // and by any other way. Other user types add and change closures; nobody
    // deletes one.
    void commandsByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("edits");
        QTest::newRow("view only") << 7 << false;
        QTest::newRow("provider") << 1 << true;
        QTest::newRow("data entry") << 3 << true;
        QTest::newRow("administrator") << 9 << true;
    }
    void commandsByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, edits);
        AddClosure(kBrown, 5);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = userType;
        auto form = Open(kBrown);
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Placement"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        for (const char* key : {"delete", "movefirst", "search"})
            QVERIFY(!ToolbarButton(form.get(), QString::fromLatin1(key)));
        for (const char* key : {"new", "modify", "save", "cancel"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, edits);
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel"})
            QCOMPARE(form->Menu(QString::fromLatin1(item))->isVisible(), edits);
        QVERIFY(!form->Menu(QStringLiteral("mnuDelete"))->isVisible());
        form->RunCommand(RecordForm::Command::Delete);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(gRecordMode[0], int(edits ? ModeNew : ModeNoRecord));
        if (edits)
            return;
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});  // the hidden item's shortcut does nothing
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Retention"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(Enabled(form.get(), "print"));
        form->RunCommand(RecordForm::Command::Modify);
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), QStringList(3, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StoredClosures(kBrown), QStringLiteral("5,2024-03-01,moved away,2024-03-02,2024-03-03,2024-03-04,1"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestClosure)

#include "tst_closure.moc"
