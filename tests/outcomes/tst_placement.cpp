// The job placement screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: an employer and a placement added and changed, the days and hours
// checks, the salary-rate presets and locks, the New rule with its change of
// tab, the tab lock, the authorization kept through a Modify, a client
// without a job plan refused, and the screen's employer rows its own while
// the intake form keeps its.
#include "outcomes/frmPlacement.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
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
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // one job plan: placement
const QString kBrown = QStringLiteral("222334444");  // both job plans and a preparation plan
const QString kCole = QStringLiteral("333445555");   // a preparation plan only
const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");
const QString kDays = QStringLiteral("Days Worked per Week must be in the range of  1 to 7 days");
const QString kHours = QStringLiteral("Hours Worked per Day must be in the range of  1 to 24 hours");

QDate FirstOfMonth(int monthsFromNow)
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(monthsFromNow);
}

void AddRows(Connection& c)
{
    for (const char* table : {"Placements", "Employers", "StateAuthorization", "VSPEPJDP", "VSPJAR", "VSPOST", "Intake"})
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
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 2, QDate(2023, 6, 1), 4});
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 4, QDate(2024, 1, 10), 5});
    c.Execute(plan.arg(QStringLiteral("VSPJAR")), {kBrown, 5, QDate(2024, 2, 10), 4});
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kCole, 2, QDate(2024, 1, 10), 4});
    // Adams's authorizations: a job one (code 2) running now, a job one long
    // past and a training one (code 1) running now.
    const QString authorization = QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, "
                                                 "CSCSvcEndDate, ServiceCode) VALUES (?, ?, ?, ?, ?, ?)");
    c.Execute(authorization, {11, kAdams, QStringLiteral("A-NOW"), FirstOfMonth(-2), FirstOfMonth(3), QStringLiteral("2")});
    c.Execute(authorization, {12, kAdams, QStringLiteral("A-OLD"), QDate(2020, 1, 1), QDate(2020, 6, 1), QStringLiteral("2")});
    c.Execute(authorization, {13, kAdams, QStringLiteral("A-TRAIN"), FirstOfMonth(-2), FirstOfMonth(3), QStringLiteral("1")});
    // Another client's employer holds the table's highest number.
    c.Execute(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName) VALUES (7, ?, 'Elsewhere')"), {kCole});
}

bool NewOffered(RecordForm* form)
{
    QAction* button = ToolbarButton(form, QStringLiteral("new"));
    return button && button->isEnabled() && form->Menu(QStringLiteral("mnuNew"))->isEnabled();
}

QString Today() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }
QString DateText(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString().left(10); }

// A yes/no column as "yes" or "no", however the backend stores True.
const QStringList kFlags = {QStringLiteral("DRReferral"), QStringLiteral("Benefits")};

QString Joined(Recordset& rs, std::initializer_list<const char*> columns)
{
    QStringList values;
    for (const char* column : columns) {
        const QString name = QString::fromLatin1(column);
        const QVariant v = rs.Value(name);
        if (kFlags.contains(name))
            values << (v.isNull() ? QStringLiteral("<null>") : (v.toString() == QStringLiteral("false") || v.toString() == QStringLiteral("0") ? QStringLiteral("no") : QStringLiteral("yes")));
        else
            values << (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ? DateText(v) : Render(v));
    }
    return values.join(u',');
}

// The client's placements as stored, by entry date: plan, entry date, DR
// referral, authorization, employer, how found, who saved.
QString StoredPlacements(const QString& client)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Placements WHERE SocSecNo = ? ORDER BY EntryDate, PlacementID"), *TestSession().gDataConnection,
            adOpenStatic, adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << Joined(rs, {"ServiceID", "EntryDate", "DRReferral", "AuthorizationID", "EmployerID", "HowJobFound", "EnteredBy"});
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u'|');
}

// The client's employers as stored, by number.
QString StoredEmployers(const QString& client)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = ? ORDER BY EmployerID"), *TestSession().gDataConnection, adOpenStatic,
            adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << Joined(rs, {"EmployerID", "EmployerName", "EmployerPhone", "EmployerState", "EmployerZIP", "HireDate", "TermDate",
                            "SupervisorPhone", "Benefits", "Salary", "SalaryRate", "DaysPerWeek", "HoursPerDay"});
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u'|');
}

void AddEmployer(int id, const QString& client, const QString& name, const QDate& hired)
{
    TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, SalaryRate, "
                                            "DaysPerWeek, HoursPerDay, Salary) VALUES (?, ?, ?, ?, 1, 5, 8, 10)"),
                             {id, client, name, hired});
}

void AddPlacement(const QString& client, int plan, const QDate& entered, const QVariant& authorization)
{
    TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, "
                                            "AuthorizationID, HowJobFound, EnteredBy) VALUES (?, ?, ?, True, ?, 'a friend', 1)"),
                             {client, plan, entered, authorization});
}

QTabWidget* Tabs(QWidget* form) { return form->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

} // namespace

class TestPlacement : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmPlacement> Open(const QString& client)
    {
        TestSession().gCurrentSocSecNo = client;
        return ShowForm<frmPlacement>();
    }

    // A client's employer with the days and hours typed, saved on tab 1.
    void SaveEmployerWith(frmPlacement* form, const QString& days, const QString& hours)
    {
        Tabs(form)->setCurrentIndex(1);
        QVERIFY(Click(form, "new"));
        Type(form, "txtEmployerName", QStringLiteral("Acme"));
        Type(form, "txtDaysPerWeek", days);
        Type(form, "txtHoursPerDay", hours);
        QVERIFY(Click(form, "save"));
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("placement_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        AddRows(*TestSession().gDataConnection);
        TestSession().gUserAccess[0] = 3;
        TestSession().gUserID = 4;
        TestSession().gServiceID = 0;
        TestSession().gAuthorizationID = 0;
        TestSession().gCurrentSocSecNo.clear();
        ResetFormState();
    }

    void cleanup()
    {
        gShowReportMenu = nullptr;
        UnloadScreens();
        TestSession().gDataConnection.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // A client with one job plan: the plan is chosen at once with its
    // provider and heading, neither tab holds a row and New is offered. An
    // employer entered on tab 1 (New presets five days of eight hours and
    // offers Save at once) is numbered after the table's highest, stored with
    // its phone as ten digits, its state in capitals and its salary as a
    // number, shown again formatted, and offered on tab 0 at once with the
    // plan still chosen. The placement then added lists the plan's
    // authorizations valid today, takes the employer and belongs to the
    // screen's client and plan whatever another window made current since.
    void employerThenPlacement()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(List(form.get(), "cboServicePlan")->currentText(), QStringLiteral("Job Placement"));
        QCOMPARE(TestSession().gServiceID, 4);
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblEmployment"))->text(), QStringLiteral("Job Placement Information"));
        QCOMPARE(Box(form.get(), "txtProvider")->text(), QStringLiteral("Pat Provider"));
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("lblNote"))->text().startsWith(QStringLiteral("NOTE:  Before filling")));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(NewOffered(form.get()));

        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtEmployerName"));
        QCOMPARE(Box(form.get(), "txtHoursPerDay")->text(), QStringLiteral("8"));
        QCOMPARE(Box(form.get(), "txtDaysPerWeek")->text(), QStringLiteral("5"));
        QVERIFY(Enabled(form.get(), "save"));
        Type(form.get(), "txtEmployerName", QStringLiteral("Acme Tools"));
        Type(form.get(), "txtEmployerState", QStringLiteral("ca"));
        Type(form.get(), "txtEmployerZIP", QStringLiteral("95814"));
        Type(form.get(), "txtHireDate", QStringLiteral("1/2/2003"));
        Type(form.get(), "txtSalary", QStringLiteral("$1,234.50"));
        Type(form.get(), "txtEmployerPhone", QStringLiteral("555-1234"));  // saved straight from the box
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QCOMPARE(StoredEmployers(kAdams),
                 QStringLiteral("8,Acme Tools,0005551234,CA,95814,2003-01-02,<null>,0,no,1234.5,<null>,5,8"));
        QCOMPARE(Box(form.get(), "txtEmployerID")->text(), QStringLiteral("8"));
        QCOMPARE(Box(form.get(), "txtSalary")->text(), QStringLiteral("$1,234.50"));
        QCOMPARE(Box(form.get(), "txtEmployerPhone")->text(), QStringLiteral("(000) 555-1234"));
        QCOMPARE(Box(form.get(), "txtSupervisorPhone")->text(), QString());

        Tabs(form.get())->setCurrentIndex(0);
        QCOMPARE(Items(List(form.get(), "cboEmployers")), QStringLiteral("Acme Tools=8"));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentText(), QStringLiteral("Job Placement"));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), Today());
        // Today's date is selected: the first key typed replaces it.
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtEntryDate"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->selectedText(), Today());
        QTest::keyClicks(Box(form.get(), "txtEntryDate"), QStringLiteral("3/1/2024"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("3/1/2024"));
        Type(form.get(), "txtEntryDate", Today());
        QVERIFY(Enabled(form.get(), "save"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-NOW=11"));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("A-NOW"));
        QVERIFY(!Box(form.get(), "txtServiceDates")->text().isEmpty());
        QCOMPARE(GetComboValue(List(form.get(), "cboAuthorizationNo")), QVariant(11));
        Choose(form.get(), "cboEmployers", QStringLiteral("Acme Tools"));
        form->findChild<QCheckBox*>(QStringLiteral("chkDRReferral"))->setChecked(true);
        TestSession().gCurrentSocSecNo = kBrown;  // another window's client and plan
        TestSession().gServiceID = 5;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(StoredPlacements(kAdams), QStringLiteral("4,%1,yes,11,8,,4").arg(today));
        QCOMPARE(StoredPlacements(kBrown), QStringLiteral("<no row>"));
    }

    // The New rule: a plan with a placement offers no New after loading, after
    // Save, Cancel and the moves; right after a change of tab it is offered
    // again, and adds a second placement for the plan. A client with both job
    // plans has none chosen at first, and no New until one is.
    void newRuleWithChangeOfTab()
    {
        AddPlacement(kAdams, 4, QDate(2024, 3, 1), 12);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(!NewOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        Tabs(form.get())->setCurrentIndex(1);
        QVERIFY(NewOffered(form.get()));  // the client has no employer: mode 4
        Tabs(form.get())->setCurrentIndex(0);
        QVERIFY(NewOffered(form.get()));
        QVERIFY(Click(form.get(), "new"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(StoredPlacements(kAdams).count(u'|'), 1);
        QVERIFY(!NewOffered(form.get()));
        QCOMPARE(gRecordCount[0], 2);
        QVERIFY(Click(form.get(), "movefirst"));
        QVERIFY(!NewOffered(form.get()));

        auto both = Open(kBrown);
        QCOMPARE(List(both.get(), "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(Items(List(both.get(), "cboServicePlan")), QStringLiteral("Job Placement=4|Job Retention=5"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!NewOffered(both.get()));
        Choose(both.get(), "cboServicePlan", QStringLiteral("Job Retention"));
        QCOMPARE(both->findChild<QLabel*>(QStringLiteral("lblEmployment"))->text(), QStringLiteral("Job Retention Information"));
        QVERIFY(NewOffered(both.get()));
    }

    // Modify keeps the placement's authorization although the entry date no
    // longer lists it, so Save writes it back; typing the date lists the
    // authorizations of that date; the tab being edited cannot be left.
    void modifyKeepsAuthorizationAndTabLock()
    {
        AddPlacement(kAdams, 4, QDate(2024, 3, 1), 12);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-OLD"));
        QCOMPARE(GetComboValue(List(form.get(), "cboAuthorizationNo")), QVariant(12));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-OLD"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtHowJobFound"))->setPlainText(QStringLiteral("job fair"));
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(Tabs(form.get())->currentIndex(), 0);  // held on the tab being edited
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(StoredPlacements(kAdams), QStringLiteral("4,2024-03-01,yes,12,<null>,job fair,4"));

        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtEntryDate", Today());
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-NOW=11"));
        Type(form.get(), "txtEntryDate", QStringLiteral("3/1/2020"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-OLD=12"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-OLD"));
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("03/01/2024"));
    }

    // An entry date retyped during Modify lists the authorizations of the
    // new date: one that still covers it stays chosen; one the new date drops
    // is told at Save, which stores nothing, and a second Save stores the
    // placement without it.
    void retypedDateDropsAuthorization_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("a date it covers") << FirstOfMonth(1) << false;
        QTest::newRow("a date long before it") << QDate(2020, 3, 1) << true;
        QTest::newRow("a date after it") << FirstOfMonth(4) << true;
    }
    void retypedDateDropsAuthorization()
    {
        QFETCH(QDate, date);
        QFETCH(bool, dropped);
        const QDate entered = FirstOfMonth(0);
        AddPlacement(kAdams, 4, entered, 11);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-NOW"));
        QVERIFY(Click(form.get(), "modify"));
        const QString typed = date.toString(QStringLiteral("M/d/yyyy"));
        Type(form.get(), "txtEntryDate", typed);
        QVERIFY(Click(form.get(), "save"));
        const QString stored = QStringLiteral("4,%1,yes,%2,<null>,a friend,%3");
        const QString iso = date.toString(Qt::ISODate);
        if (!dropped) {
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(StoredPlacements(kAdams), stored.arg(iso, QStringLiteral("11"), QStringLiteral("4")));
            return;
        }
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Authorization A-NOW does not cover the date and program of this placement.\r\n"
                                            "It is no longer chosen: please choose another authorization, or none.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), typed);
        QCOMPARE(StoredPlacements(kAdams), stored.arg(entered.toString(Qt::ISODate), QStringLiteral("11"), QStringLiteral("1")));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(StoredPlacements(kAdams), stored.arg(iso, QStringLiteral("<null>"), QStringLiteral("4")));
    }

    // The days, then the hours, are whole numbers in 1..7 and 1..24: a
    // fraction or a text that is no number is told naming the box, never
    // rounded into another number; a whole number out of range gets the
    // range message; the typing is kept and nothing written.
    void daysAndHours_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");  // days,hours
        const QString notWhole = QStringLiteral("'%1' is not a whole number\r\nPlease enter a whole number for the %2");
        const QString notNumber = QStringLiteral("'%1' is not a number\r\nPlease enter a number for the %2");
        const QString days = QStringLiteral("Days Worked per Week");
        const QString hours = QStringLiteral("Hours Worked per Day");
        QTest::newRow("7 and 24") << "7" << "24" << "" << "7,24";
        QTest::newRow("0 days") << "0" << "8" << kDays << "";
        QTest::newRow("8 days") << "8" << "8" << kDays << "";
        QTest::newRow("7.5 days") << "7.5" << "8" << notWhole.arg(QStringLiteral("7.5"), days) << "";
        QTest::newRow("6.5 days, 25 hours") << "6.5" << "25" << notWhole.arg(QStringLiteral("6.5"), days) << "";
        QTest::newRow("2.5 days") << "2.5" << "8" << notWhole.arg(QStringLiteral("2.5"), days) << "";
        QTest::newRow("abc days") << "abc" << "8" << notNumber.arg(QStringLiteral("abc"), days) << "";
        QTest::newRow("99999 days") << "99999" << "8" << kDays << "";
        QTest::newRow("5 days as words") << "5 days" << "8" << notNumber.arg(QStringLiteral("5 days"), days) << "";
        QTest::newRow("empty days") << "" << "8" << kDays << "";
        QTest::newRow("0 hours") << "5" << "0" << kHours << "";
        QTest::newRow("7.5 hours") << "5" << "7.5" << notWhole.arg(QStringLiteral("7.5"), hours) << "";
        QTest::newRow("0.5 hours") << "5" << "0.5" << notWhole.arg(QStringLiteral("0.5"), hours) << "";
        QTest::newRow("24.5 hours") << "5" << "24.5" << notWhole.arg(QStringLiteral("24.5"), hours) << "";
        QTest::newRow("7 days of 7.0 hours") << "7" << "7.0" << "" << "7,7";
        QTest::newRow("bad days and hours: days first") << "9" << "99" << kDays << "";
    }
    void daysAndHours()
    {
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        SaveEmployerWith(form.get(), days, hours);
        if (message.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(StoredEmployers(kAdams).section(u',', -2), stored);
            QCOMPARE(Box(form.get(), "txtHoursPerDay")->text(), stored.section(u',', 1));  // shown as stored
            return;
        }
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(messages.Shown().first().style, int(vbOKOnly | vbExclamation));
        QCOMPARE(gRecordMode[1], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtDaysPerWeek")->text(), days);
        QCOMPARE(Box(form.get(), "txtHoursPerDay")->text(), hours);
        QCOMPARE(StoredEmployers(kAdams), QStringLiteral("<no row>"));
    }

    // A salary below the cent and a phone with an extension are refused by
    // Save with a message naming the box: the typing kept, nothing written.
    void employerBoxesRefused_data()
    {
        const QString kBelowCent = QStringLiteral(
            "'%1' is not an amount in dollars and cents.\r\nPlease enter the Salary to the cent, such as $12.35.");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Kept, the box would show another amount than the one stored.
        for (const char* typed : {"1234567.895", "$1,234,567.89505", "0.005"})
            QTest::newRow(typed) << "txtSalary" << typed << kBelowCent.arg(QLatin1String(typed));
        // Beyond what any pay can be; stored, such an amount would lose its cents.
        for (const char* typed : {"123456789012345.67", "$10,000,000.00", "-$10,000,000.00"})
            QTest::newRow(typed) << "txtSalary" << typed
                                 << QStringLiteral("'%1' is too large for the Salary\r\n"
                                                   "Please enter an amount from $0.00 to $9,999,999.99.")
                                        .arg(QLatin1String(typed));
        QTest::newRow("employer phone with extension")
            << "txtEmployerPhone" << "(916) 555-0000 x12"
            << "'(916) 555-0000 x12' is not a phone number.\r\n"
               "Please enter the Employer's Phone Number without an extension, such as (555) 123-4567.";
        QTest::newRow("supervisor phone with extension")
            << "txtSupervisorPhone" << "555-1234 ext 9"
            << "'555-1234 ext 9' is not a phone number.\r\n"
               "Please enter the Supervisor's Phone Number without an extension, such as (555) 123-4567.";
        QTest::newRow("employer phone, two digits too many")
            << "txtEmployerPhone" << "(916) 555-0000 12"
            << "'(916) 555-0000 12' is not a phone number.\r\n"
               "Please enter the Employer's Phone Number as 10 digits, such as (555) 123-4567, "
               "or as 7 digits without the area code.";
        QTest::newRow("supervisor phone, one digit too many")
            << "txtSupervisorPhone" << "916 555 0000 5"
            << "'916 555 0000 5' is not a phone number.\r\n"
               "Please enter the Supervisor's Phone Number as 10 digits, such as (555) 123-4567, "
               "or as 7 digits without the area code.";
    }
    void employerBoxesRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Tabs(form.get())->setCurrentIndex(1);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtEmployerName", QStringLiteral("Acme"));
        Type(form.get(), "txtDaysPerWeek", QStringLiteral("5"));
        Type(form.get(), "txtHoursPerDay", QStringLiteral("8"));
        Type(form.get(), box.toLatin1().constData(), typed);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(gRecordMode[1], int(ModeNew));
        QCOMPARE(Box(form.get(), box.toLatin1().constData())->text(), typed);
        QCOMPARE(StoredEmployers(kAdams), QStringLiteral("<no row>"));
    }

    // A salary is stored to the cent, the largest one included, and shown
    // again as money; a negative amount typed is stored as its absolute value.
    void salaryKeepsItsCents_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("largest") << "$9,999,999.99" << "9999999.9900" << "$9,999,999.99";
        QTest::newRow("millions and cents") << "1234567.89" << "1234567.8900" << "$1,234,567.89";
        QTest::newRow("one cent") << "0.01" << "0.0100" << "$0.01";
        QTest::newRow("half a dollar") << "$48,250.5" << "48250.5000" << "$48,250.50";
        QTest::newRow("hourly") << "17.35" << "17.3500" << "$17.35";
        QTest::newRow("below 0") << "-500" << "500.0000" << "$500.00";
        QTest::newRow("in brackets") << "($5.00)" << "5.0000" << "$5.00";
        QTest::newRow("places of zeroes") << "17.3500" << "17.3500" << "$17.35";
    }
    void salaryKeepsItsCents()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Tabs(form.get())->setCurrentIndex(1);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtEmployerName", QStringLiteral("Rodriguez-Villanueva Landscaping & Tree Service"));
        Type(form.get(), "txtSalary", typed);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Salary FROM Employers WHERE SocSecNo = ?"), *TestSession().gDataConnection, adOpenStatic,
                adLockReadOnly, {kAdams});
        QVERIFY(!rs.Eof());
        QCOMPARE(QString::number(rs.Value(QStringLiteral("Salary")).toDouble(), 'f', 4), stored);
        QCOMPARE(Box(form.get(), "txtSalary")->text(), shown);
    }

    // An amount stored before the salary had its limit (an older database)
    // is shown whole without widening the window, which keeps its size.
    void largeStoredSalaryKeepsTheWindowSize()
    {
        AddEmployer(20, kAdams, QStringLiteral("Older Co"), QDate(2019, 5, 1));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = 123456789012345.67 WHERE EmployerID = 20"));
        ScriptedMessages messages;
        auto form = Open(kAdams);
        const QSize before = form->size();
        Tabs(form.get())->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QLineEdit* salary = Box(form.get(), "txtSalary");
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("Older Co"));
        QVERIFY2(salary->text().startsWith(QStringLiteral("$123,456,789,012,345.")), qPrintable(salary->text()));
        QCOMPARE(form->size(), before);
        QCOMPARE(form->minimumSizeHint().width() <= before.width(), true);
        form->grab().save(QDir::temp().filePath(QStringLiteral("placement-large-salary.png")));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // A rate other than "Hour" picked during an edit records full time: 5 days
    // of 8 hours, both locked; "Hour" opens both again and keeps their values.
    void salaryRatePresets_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("locks");
        QTest::newRow("Hour") << "Hour" << false;
        QTest::newRow("Week") << "Week" << true;
        QTest::newRow("Month") << "Month" << true;
        QTest::newRow("Year") << "Year" << true;
    }
    void salaryRatePresets()
    {
        QFETCH(QString, rate);
        QFETCH(bool, locks);
        AddEmployer(20, kAdams, QStringLiteral("Hourly Inc"), QDate(2022, 1, 1));
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(List(form.get(), "cboSalaryRate")->currentText(), QStringLiteral("Hour"));
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtDaysPerWeek", QStringLiteral("3"));
        Type(form.get(), "txtHoursPerDay", QStringLiteral("4"));
        Choose(form.get(), "cboSalaryRate", rate == QStringLiteral("Hour") ? QStringLiteral("Week") : rate);
        if (rate == QStringLiteral("Hour"))
            Choose(form.get(), "cboSalaryRate", rate);
        QCOMPARE(Box(form.get(), "txtDaysPerWeek")->text(), QStringLiteral("5"));  // "Hour" keeps what Week put in
        QCOMPARE(IsLocked(Box(form.get(), "txtDaysPerWeek")), locks);
        QCOMPARE(IsLocked(Box(form.get(), "txtHoursPerDay")), locks);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        const int code = List(form.get(), "cboSalaryRate")->findText(rate) + 1;
        QCOMPARE(StoredEmployers(kAdams).section(u',', -3), QStringLiteral("%1,5,8").arg(code));
        QVERIFY(IsLocked(Box(form.get(), "txtEmployerName")));  // shown locked again
    }

    // Tab walks the employer tab as its rows are laid out: top to bottom,
    // each row left to right, from the phone beside the number to the hours
    // at the foot.
    void employerTabOrderFollowsRows()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QApplication::setActiveWindow(form.get());
        Tabs(form.get())->setCurrentIndex(1);
        QVERIFY(Click(form.get(), "new"));
        const QStringList expected = {"txtEmployerPhone", "txtEmployerName", "txtEmployerAddress", "txtEmployerCity",
                                      "txtEmployerState", "txtEmployerZIP", "txtJobTitle", "txtHireDate", "txtTermDate",
                                      "txtSupervisorName", "txtSupervisorPhone", "chkBenefits", "txtSalary", "cboSalaryRate",
                                      "txtDaysPerWeek", "txtHoursPerDay"};
        QWidget* first = form->findChild<QWidget*>(expected.first());
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), first);
        QStringList walked{first->objectName()};
        while (walked.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
    }

    // The "Select Case" heading over the plan list is shown blue, as the
    // screen's other headings are.
    void selectCaseHeadingBlue()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        auto* frame = form->findChild<QGroupBox*>(QStringLiteral("fraCase"));
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("Select Case"));
        // The heading's band, above the list: its letters are drawn blue.
        const int blue = BluePixelsInTitle(frame);
        QVERIFY2(blue > 10, qPrintable(QStringLiteral("%1 blue pixels in the heading").arg(blue)));
        // The list's own caption keeps the ordinary colour.
        auto* caption = qobject_cast<QLabel*>(List(form.get(), "cboServicePlan")->parentWidget()->findChildren<QLabel*>().value(0));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("Select Case:"));
        QVERIFY(caption->palette().color(QPalette::WindowText) != QColor(Qt::blue));
    }

    // A client without a job plan is told so; the screen closes, the intake
    // form (open behind it) is shown again, nothing is written.
    void clientWithoutJobPlanRefused()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmPlacement"), [] { return static_cast<QWidget*>(new frmPlacement(TestSession())); });
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = kCole;
        auto* form = qobject_cast<frmPlacement*>(ScreenRegistry::Show(QStringLiteral("frmPlacement")));
        QVERIFY(form);
        QApplication::setActiveWindow(form);
        QTRY_VERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmPlacement")));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Unable to initiate Employment Information for a Job Placement "
                                                                "or Job Retention because no Service Plans have been Recorded "
                                                                "for this Client.")});
        QVERIFY(intake->isVisible());
        QCOMPARE(StoredPlacements(kCole), QStringLiteral("<no row>"));
    }

    // The intake form moves to another client while a placement is being
    // changed; the user keeps the typing, saves and prints: back from the
    // report menu the screen is still on its own client, printed for it, and
    // stays open (the other client has no job plan and would close it).
    void printKeepsTheScreensClient()
    {
        AddPlacement(kAdams, 4, FirstOfMonth(0), 11);
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmPlacement"), [] { return static_cast<QWidget*>(new frmPlacement(TestSession())); });
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmPlacement*>(ScreenRegistry::Show(QStringLiteral("frmPlacement")));
        QVERIFY(form);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QVERIFY(Click(form, "modify"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtHowJobFound"))->setPlainText(QStringLiteral("job fair"));

        TestSession().gCurrentSocSecNo = kCole;  // chosen on the intake form meanwhile
        messages.Answer(vbNo);     // keep the typing
        intake->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(intake));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(Click(form, "save"));
        QCOMPARE(StoredPlacements(kAdams).section(u',', -2, -2), QStringLiteral("job fair"));

        QStringList printed;
        gShowReportMenu = [&](const QString& name, const ReportRequest& request) {
            printed << name + u':' + request.socSecNo;
            intake->activateWindow();  // the menu takes the focus while it is open
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(intake);
            return 0;
        };
        QVERIFY(Click(form, "print"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCoreApplication::processEvents();
        QCOMPARE(printed, QStringList{QStringLiteral("frmPlacement:") + kAdams});
        QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("frmPlacement")));
        QCOMPARE(Box(form, "txtLastName")->text(), QStringLiteral("Adams"));
        QCOMPARE(List(form, "cboServicePlan")->currentText(), QStringLiteral("Job Placement"));
        QCOMPARE(messages.Prompts().size(), 1);  // no refusal
    }

    // The File menu holds Modify for a user who edits, and Ctrl+M starts it,
    // also when no plan was chosen while the menus were built; a view-only
    // user has no Modify and the key does nothing. Back from the report menu
    // in browse mode, the status bar shows the record, not the prompt of the
    // box the focus returns to.
    void fileMenuModifyAndPrint_data()
    {
        QTest::addColumn<int>("userType");
        QTest::newRow("data entry") << 3;
        QTest::newRow("view only") << 7;
    }
    void fileMenuModifyAndPrint()
    {
        QFETCH(int, userType);
        const bool edits = userType != 7;
        TestSession().gUserAccess[0] = userType;
        AddPlacement(kAdams, 4, QDate(2024, 3, 1), 12);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel"})
            QVERIFY2(MenuItemShown(form->Menu(QString::fromLatin1(item))) == edits, item);
        for (const char* item : {"mnuPrint", "mnuReturn", "mnuNavigateRecord_1"})
            QVERIFY2(MenuItemShown(form->Menu(QString::fromLatin1(item))), item);
        QVERIFY(!MenuItemShown(form->Menu(QStringLiteral("mnuDelete"))));
        QCOMPARE(form->Menu(QStringLiteral("mnuModify"))->isEnabled(), edits);
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screens to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && edits) {
            QMenu* file = form->findChild<QMenu*>(QStringLiteral("mnuFile"));
            file->popup(form->mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(file));
            file->grab().save(shot + QStringLiteral("/frmPlacement-File-menu.png"));
            file->hide();
        }
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(edits ? ModeModify : ModeBrowse));
        if (edits) {
            QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
        }

        auto* howFound = form->findChild<QPlainTextEdit*>(QStringLiteral("txtHowJobFound"));
        howFound->setFocus();
        QTRY_VERIFY(howFound->hasFocus());
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Please enter the How Job Was Found"));
        gShowReportMenu = [](const QString&, const ReportRequest&) {
            QDialog menu;
            menu.setWindowTitle(QStringLiteral("Report Menu"));
            QTimer::singleShot(0, &menu, [&menu] {
                [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&menu);
                menu.accept();
            });
            menu.exec();
            return 0;
        };
        QVERIFY(Click(form.get(), "print"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        QTRY_VERIFY(howFound->hasFocus());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 1"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // The employer rows are the screen's own: navigation walks the client's
    // employers newest hire first, and the employers of another open screen
    // over the same client stay where they were.
    void employerRowsOwnAndNewestFirst()
    {
        AddEmployer(20, kAdams, QStringLiteral("Older Co"), QDate(2019, 5, 1));
        AddEmployer(21, kAdams, QStringLiteral("Newer Co"), QDate(2023, 5, 1));
        ScriptedMessages messages;
        auto first = Open(kAdams);
        Tabs(first.get())->setCurrentIndex(1);
        QCOMPARE(Box(first.get(), "txtEmployerName")->text(), QStringLiteral("Newer Co"));
        auto second = Open(kAdams);
        Tabs(second.get())->setCurrentIndex(1);
        QVERIFY(Click(second.get(), "movenext"));
        QCOMPARE(Box(second.get(), "txtEmployerName")->text(), QStringLiteral("Older Co"));
        first->MakeActive();
        QCOMPARE(Box(first.get(), "txtEmployerName")->text(), QStringLiteral("Newer Co"));
        QCOMPARE(first->RecordPositionOf(1), 1);
        QCOMPARE(second->RecordPositionOf(1), 2);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPlacement)

#include "tst_placement.moc"
