// The CAST plan screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: the only CAST plan chosen by itself and its row added on the
// general tab; each plan tab modified, saved column by column and shown
// again by a screen opened afresh; the plan's RASI lines; a stored list code
// that no item carries kept through a save; the prompts and the Enter order.
#include "serviceplans/frmVSPCAST.h"
#include "forms/FormSetup.h"
#include "forms/SetToolBar.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"
#include "serviceplans/PlanScreenTesting.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // no plan row
const QString kBrown = QStringLiteral("222334444");  // a row of the CAST plan (3)

// StartPlanCase runs this before every case and data row, so it must first clear what an earlier
// case may have saved. Afterwards there are three users (1, 4 and 5), two clients and a single
// plan row, Brown's. The expected strings further down all follow from these values, so a change
// here has to be carried into them.
void AddRows(Connection& c)
{
    // The screen's saves write to the first three tables, and Intake is emptied so that the two
    // clients can be inserted again in each case.
    for (const char* table : {"VSPCAST", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // User 1 is kept and only renamed, because a fixed name is needed where lists_data expects
    // "Ada Admin=1" among the providers.
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("UPDATE UserNames SET FirstName = 'Ada', LastName = 'Admin' WHERE ID = 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    // ID 4 is the user StartPlanCase signs in, so a new row is expected to carry EnteredBy 4. ID 5
    // is the one tabSavedAndShownAgain switches to before it saves.
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Trainer")});
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    // Brown's row, saved by user 1: every general column and a few of each page tab.
    c.Execute(QStringLiteral("INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, "
                             "ThirdProviderID, ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, "
                             "HrsPerMonth, EnteredBy, SDMPrelimInterview, SDMEligibilityTesting, SDMTechEvalReferral, "
                             "VSSTyping, VSSOther, JPCDress, JPCListening, CPPMeetingInterval) "
                             "VALUES (?, 3, #03/04/2024#, 5, -1, 4, 'Find work', 2, False, True, 10, 40, 1, False, True, "
                             "False, 2, 1, True, True, 2)"),
              {kBrown});
}

// The columns read back, by tab: general; processes and strategies; job preparation.
const QStringList kGeneralColumns{
    QStringLiteral("EntryDate"),        QStringLiteral("ProviderID"),    QStringLiteral("SecondProviderID"),
    QStringLiteral("ThirdProviderID"),  QStringLiteral("ClientObjectives"), QStringLiteral("StatusIPE"),
    QStringLiteral("IsWeeklyEmail"),    QStringLiteral("IsMonthlyStatus"), QStringLiteral("HrsPerWeek"),
    QStringLiteral("HrsPerMonth")};
// The order counts: the values are read back as one comma-joined string in this order, so the
// expected strings must follow it. VSSTyping, for example, is the eighth column here and its 2 the
// eighth value of kStrategiesAsStored. Moving or adding a column means editing that constant and
// the strategies string of each data row.
const QStringList kStrategyColumns{
    QStringLiteral("SDMPrelimInterview"), QStringLiteral("SDMEligibilityTesting"), QStringLiteral("SDMVisionAssessmentDate"),
    QStringLiteral("SDMTechEvalReferral"), QStringLiteral("VSSOM"),  QStringLiteral("VSSESL"),
    QStringLiteral("VSSCounseling"),     QStringLiteral("VSSTyping"),   QStringLiteral("VSSSchooling"),
    QStringLiteral("VSSCareer"),         QStringLiteral("VSSImpressions"), QStringLiteral("VSSOtherDescription"),
    QStringLiteral("VSSOther")};
// This is a selection, not the whole tab: the box chkJPCMath, which unlistedCodeKept ticks, has no
// counterpart here, so its stored value is not compared.
const QStringList kPreparationColumns{QStringLiteral("JPCMethods"), QStringLiteral("JPCAttitude"),
                                      QStringLiteral("JPCDress"),   QStringLiteral("JPCLetters"),
                                      QStringLiteral("JPCListening"), QStringLiteral("CPPMeetingInterval")};

// Brown's row as AddRows inserts it, read back as text. True comes back as -1 and False as 0, so
// IsWeeklyEmail False and IsMonthlyStatus True give "0,-1"; the date is in ISO form.
const QString kGeneralAsStored = QStringLiteral("2024-03-04,5,-1,4,Find work,2,0,-1,10,40");
const QString kStrategiesAsStored = QStringLiteral("0,-1,<null>,0,<null>,<null>,<null>,2,<null>,<null>,<null>,<null>,1");
// Only JPCDress, JPCListening and CPPMeetingInterval are inserted; the other three boxes read 0
// without having been given a value.
const QString kPreparationAsStored = QStringLiteral("0,0,-1,0,-1,2");

// Gives the values joined by commas, or "<no row>" if the client has no plan row, so a missing row
// shows up as a plain mismatch in QCOMPARE.
QString Stored(const QString& client, const QStringList& columns)
{
    return StoredPlanColumns(QStringLiteral("VSPCAST"), client, columns);
}


// What a control shows: "1" or "0" for a check box, a list's chosen item, a box's text.
QString Shown(QWidget* form, const char* control)
{
    // The control is looked up by name and type in turn, and the result has the same form as
    // Edit::value, so what was applied can be compared directly with what is shown. A new kind of
    // control needs a branch here and one in Apply.
    const QString name = QString::fromLatin1(control);
    if (auto* box = form->findChild<QCheckBox*>(name))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* list = form->findChild<QComboBox*>(name))
        return list->currentText();
    if (auto* lines = form->findChild<QPlainTextEdit*>(name))
        return lines->toPlainText();
    // A name that matched none of the three types is taken for a one-line box. The result of Box
    // is used at once, so the name must be that of an existing control.
    return Box(form, control)->text();
}

} // namespace

// Lets an Edits value travel through QVariant, which QTest's data columns and QFETCH rely on. It
// specializes a Qt template and so has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Edits)

class TestCast : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmVSPCAST> Open(const QString& client)
    {
        // The client has to be current before the screen is created, since the screen is given no
        // client as an argument.
        gCurrentSocSecNo = client;
        return ShowForm<frmVSPCAST>();
    }

private slots:
    void initTestCase()
    {
        // An empty connection string means the backend is not available. QSKIP in initTestCase
        // then skips all the cases for that backend instead of failing them.
        m_connect = StartFormTest(m_backend, QStringLiteral("cast_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    // QTest calls init and cleanup around every data row, not just once per test function, so each
    // row starts from the state AddRows leaves, whatever the row before it saved.
    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup() { EndPlanCase(); }

    // Opened from the intake form by name: the screen's title and tabs, the
    // program's only plan chosen by itself. New (general tab only) and Save
    // add the row for the client and plan with the general columns alone;
    // the page tabs' columns keep what the database gives a new row. Print
    // opens the screen's report menu.
    void planRowAddedOnGeneralTab()
    {
        // No answers are scripted here; the object is used to prove, through Prompts() after the
        // save, that no message came up.
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmVSPCAST"), [] { return static_cast<QWidget*>(new frmVSPCAST); });
        // The intake stub is shown first so that the check below can prove that opening the plan
        // screen hides it.
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmVSPCAST*>(ScreenRegistry::Show(QStringLiteral("frmVSPCAST")));
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!intake->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("CAST Vocational Service Plan"));
        QStringList captions;
        for (int t = 0; t < Tabs(form)->count(); ++t)
            captions << Tabs(form)->tabText(t);
        // Qt treats a single ampersand in a tab caption as a shortcut mark and draws a doubled one
        // as one, and tabText returns the text undrawn, so the expected captions carry both.
        QCOMPARE(captions, (QStringList{QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"),
                                        QStringLiteral("Job Preparation"), QStringLiteral("Milestones && RASI")}));
        QCOMPARE(Items(List(form, "cboServicePlan")), QStringLiteral("CAST Training=3"));
        // StartPlanCase set this to 0, so the 3 can only come from the screen having chosen its
        // one plan by itself.
        QCOMPARE(gServiceID, 3);
        // Adams has no plan row, so the general tab starts without a record and New is the way to
        // add one.
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));

        QVERIFY(Click(form, "new"));
        QCOMPARE(QApplication::focusWidget(), Box(form, "txtEntryDate"));
        // Read month first: it is stored as 2003-01-02 and shown again padded, as 01/02/2003.
        Type(form, "txtEntryDate", QStringLiteral("1/2/2003"));
        Choose(form, "cboProviderID", QStringLiteral("Pat Provider"));
        Choose(form, "cboThirdProviderID", QStringLiteral("<none>"));
        Type(form, "txtHrsPerWeek", QStringLiteral("6"));
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        // In order: plan 3, the date, provider 4 (Pat), no second provider, -1 for the third, 6
        // hours a week, 0 for the month's hours left blank, and EnteredBy 4, the signed-in user.
        // The last three belong to other tabs and stay <null>.
        QCOMPARE(Stored(kAdams, {QStringLiteral("ServiceID"), QStringLiteral("EntryDate"), QStringLiteral("ProviderID"),
                                 QStringLiteral("SecondProviderID"), QStringLiteral("ThirdProviderID"),
                                 QStringLiteral("HrsPerWeek"), QStringLiteral("HrsPerMonth"), QStringLiteral("EnteredBy"),
                                 QStringLiteral("VSSOM"), QStringLiteral("VSSOtherDescription"),
                                 QStringLiteral("CPPMeetingInterval")}),
                 QStringLiteral("3,2003-01-02,4,<null>,-1,6,0,4,<null>,<null>,<null>"));
        QCOMPARE(Box(form, "txtEntryDate")->text(), QStringLiteral("01/02/2003"));

        QString menuOf;
        // The hook captures a local variable by reference, so it must not outlive this function's
        // case. EndPlanCase sets it back to null, and cleanup runs even when a check here returns
        // early.
        gShowReportMenu = [&menuOf](const QString& name, const ReportRequest& request) {
            menuOf = name + QStringLiteral(" plan ") + QString::number(request.serviceID);
            return 0;
        };
        QVERIFY(Click(form, "print"));
        QCOMPARE(menuOf, QStringLiteral("frmVSPCAST plan 3"));
    }

    // Modify and Save on a plan tab write every column of that tab and who
    // saved, nothing of another tab: a box left unticked is written false, a
    // list's "<none>" 0, a list left without a choice as it was, a date as
    // the date typed, a text exactly as typed. A screen opened afresh shows
    // what was saved.
    void tabSavedAndShownAgain_data()
    {
        // Each row gives the expected text of all three column groups after the save. The groups
        // of the tabs not edited use the AsStored constants, and that is how a save that spills
        // into another tab would be caught.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("strategies");
        QTest::addColumn<QString>("preparation");
        QTest::newRow("General Information")
            << 0 << "txtEntryDate"
            << Edits{{"txtEntryDate", QStringLiteral("12/1/2025"), QStringLiteral("12/01/2025")},
                     {"cboProviderID", QStringLiteral("Pat Provider")},
                     {"cboSecondProviderID", QStringLiteral("<none>")},
                     {"cboThirdProviderID", QStringLiteral("Quinn Trainer")},
                     {"txtClientObjectives", QStringLiteral("Office work")},
                     {"cboStatusIPE", QStringLiteral("Objective Agrees with IPE")},
                     {"chkIsWeeklyEmail", QStringLiteral("1")},
                     {"chkIsMonthlyStatus", QStringLiteral("0")},
                     {"txtHrsPerWeek", QStringLiteral("12")},
                     {"txtHrsPerMonth", QString(), QStringLiteral("0")}}
            << "2025-12-01,4,-1,5,Office work,1,-1,0,12,0" << kStrategiesAsStored << kPreparationAsStored;
        QTest::newRow("Processes && Strategies")
            << 1 << "chkSDMPrelimInterview"
            << Edits{{"chkSDMPrelimInterview", QStringLiteral("1")},
                     {"chkSDMEligibilityTesting", QStringLiteral("0")},
                     {"txtSDMVisionAssessmentDate", QStringLiteral("4/7/2009"), QStringLiteral("04/07/2009")},
                     {"chkSDMTechEvalReferral", QStringLiteral("1")},
                     {"cboVSSOM", QStringLiteral("During")},
                     {"cboVSSESL", QStringLiteral("<none>")},
                     {"cboVSSCounseling", QStringLiteral("Before")},
                     {"cboVSSSchooling", QStringLiteral("During")},
                     {"cboVSSCareer", QStringLiteral("Before")},
                     {"cboVSSImpressions", QStringLiteral("<none>")},
                     {"txtVSSOtherDescription", QStringLiteral(" Braille ")},
                     {"cboVSSOther", QStringLiteral("<none>")}}
            << kGeneralAsStored << "-1,0,2009-04-07,-1,1,0,2,2,1,2,0, Braille ,0" << kPreparationAsStored;
        // JPCAttitude and JPCDress are not touched and keep 0 and -1. The ticked Methods and
        // Letters become -1, the unticked Listening 0, and monthly is code 3, which gives
        // "-1,0,-1,-1,0,3".
        QTest::newRow("Job Preparation")
            << 2 << "chkJPCMethods"
            << Edits{{"chkJPCMethods", QStringLiteral("1")},
                     {"chkJPCLetters", QStringLiteral("1")},
                     {"chkJPCListening", QStringLiteral("0")},
                     {"cboCPPMeetingInterval", QStringLiteral("monthly")}}
            << kGeneralAsStored << kStrategiesAsStored << "-1,0,-1,-1,0,3";
    }
    void tabSavedAndShownAgain()
    {
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(Edits, edits);
        QFETCH(QString, general);
        QFETCH(QString, strategies);
        QFETCH(QString, preparation);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        // The tab is chosen before Modify because the buttons act on the tab being shown: the mode
        // checked after the save is that tab's own entry in gRecordMode.
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));
        // Checked on its own because the next line uses the widget; without it a missing focus
        // would crash the test rather than fail it.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        Apply(form.get(), edits);
        // The user changes between Modify and Save. The row holds EnteredBy 1 and the case began
        // as user 4, so a stored 5 proves that the save writes the user current at that moment.
        gUserID = 5;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        QCOMPARE(Stored(kBrown, kGeneralColumns), general);
        QCOMPARE(Stored(kBrown, kStrategyColumns), strategies);
        QCOMPARE(Stored(kBrown, kPreparationColumns), preparation);
        QCOMPARE(Stored(kBrown, {QStringLiteral("EnteredBy")}), QStringLiteral("5"));

        // The first screen is destroyed before the second is created. Assigning straight from Open
        // would build the new screen while the old one still existed, and the values read next are
        // meant to come from the database alone.
        form.reset();
        form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(tab);
        // The test is for null, not empty: a null shown text means the control shows the value as
        // it was typed, while an empty but non-null one would demand a blank control.
        for (const Edit& edit : edits)
            QCOMPARE(Shown(form.get(), edit.control), edit.shown.isNull() ? edit.value : edit.shown);
    }

    // The hours of a week are no more than the week's 168: more is told
    // naming the box, keeps the focus and stores nothing.
    void hoursPerWeek_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("stored");
        // The message quotes the text as typed, so the row for the largest whole number expects
        // its thousands separators back unchanged.
        const QString tooMany =
            QStringLiteral("'%1' is too large for the Approximate Hours per Week\r\nPlease enter a number from 0 to 168");
        // 168 is 7 times 24, the last value accepted; 169 below is the first one refused.
        QTest::newRow("a whole week") << "168" << "" << "168";
        QTest::newRow("full time") << "40" << "" << "40";
        // "<unchanged>" is only a label for the reader. When a message is expected the case
        // compares with the value read before the edit, which is 10 from AddRows.
        QTest::newRow("an hour over") << "169" << tooMany.arg(QStringLiteral("169")) << "<unchanged>";
        QTest::newRow("largest whole number") << "2,147,483,647" << tooMany.arg(QStringLiteral("2,147,483,647"))
                                              << "<unchanged>";
    }
    void hoursPerWeek()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        const QString before = Stored(kBrown, {QStringLiteral("HrsPerWeek")});
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtHrsPerWeek", typed);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Stored(kBrown, {QStringLiteral("HrsPerWeek")}), message.isEmpty() ? stored : before);
        // The remaining checks concern a refused save only: the tab must still be in modify mode
        // with the focus on the offending box, so that the user can correct it.
        if (message.isEmpty())
            return;
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtHrsPerWeek"));
    }

    // The RASI tab keeps the lines of the CAST plan: Modify starts in the
    // first box, the typed lines are stored for the client and plan and shown
    // again closed up.
    void rasiLinesOfThePlan()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(3);
        // AddRows left Brown without any lines, yet the tab is in browse mode rather than without
        // a record, so Modify is the way to enter the first lines.
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtPersonResponsible_0"));
        Type(form.get(), "txtPersonResponsible_0", QStringLiteral("Bob Brown"));
        Type(form.get(), "txtPersonInformed_2", QStringLiteral("Pat Provider"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtMilestone_1"))->setPlainText(QStringLiteral("Typing test"));
        Type(form.get(), "txtMilestoneDate_1", QStringLiteral("6/30/2025"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT SocSecNo, ServiceID, Sequence, PersonResponsible, PersonInformed FROM RASI "
                               "ORDER BY Sequence"),
                *gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(Rows(rs), QStringLiteral("222334444,3,0,Bob Brown,|222334444,3,2,,Pat Provider"));
        rs.Close();
        // No ORDER BY or client filter is needed: AddRows emptied the table and one milestone was
        // typed, so the row read is that one.
        rs.Open(QStringLiteral("SELECT ServiceID, Milestone, MilestoneDate FROM Milestones"), *gDataConnection,
                adOpenStatic, adLockReadOnly);
        QCOMPARE(rs.Value(QStringLiteral("ServiceID")).toInt(), 3);
        QCOMPARE(rs.Value(QStringLiteral("Milestone")).toString(), QStringLiteral("Typing test"));
        QCOMPARE(rs.Value(QStringLiteral("MilestoneDate")).toDate(), QDate(2025, 6, 30));
        rs.Close();

        form.reset();
        form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(3);
        QCOMPARE(Box(form.get(), "txtPersonResponsible_0")->text(), QStringLiteral("Bob Brown"));
        // Typed in row 2 and stored as sequence 2, but shown in row 1, because the stored lines
        // fill the boxes from the top without gaps. The milestone typed in row 1 moves up to row 0
        // in the same way.
        QCOMPARE(Box(form.get(), "txtPersonInformed_1")->text(), QStringLiteral("Pat Provider"));
        QCOMPARE(Shown(form.get(), "txtMilestone_0"), QStringLiteral("Typing test"));
        QCOMPARE(Box(form.get(), "txtMilestoneDate_0")->text(), QStringLiteral("06/30/2025"));
    }

    // A stored code that no item of its list carries (a provider no longer a
    // user, a timing or an interval of another version) is shown as a marked
    // item and kept by a save of the tab that changes another field; choosing
    // a listed item replaces it.
    void unlistedCodeKept_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<Edits>("otherEdit");
        // The other edit is always on the list's own tab, so the save writes that tab's columns,
        // including the list's. An edit on another tab would prove nothing about the code being
        // kept.
        QTest::newRow("primary provider") << 0 << "cboProviderID" << "ProviderID" << "Quinn Trainer" << "5"
                                          << Edits{{"txtHrsPerWeek", QStringLiteral("11")}};
        QTest::newRow("timing") << 1 << "cboVSSOther" << "VSSOther" << "Before" << "2"
                                << Edits{{"chkSDMPrelimInterview", QStringLiteral("1")}};
        QTest::newRow("meeting interval") << 2 << "cboCPPMeetingInterval" << "CPPMeetingInterval" << "<none>" << "0"
                                          << Edits{{"chkJPCMath", QStringLiteral("1")}};
    }
    void unlistedCodeKept()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, column);
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(Edits, otherEdit);
        ScriptedMessages messages;
        // The column's name goes into the statement's text because a parameter can only stand for
        // a value. No WHERE is needed as Brown's is the only plan row. 9 is outside the codes of
        // all three lists: providers -1, 1, 4 and 5, timings 0 to 2, intervals 0 to 3. It must be
        // stored before the screen opens and reads the row.
        gDataConnection->Execute(QStringLiteral("UPDATE VSPCAST SET %1 = 9").arg(column));
        auto form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(tab);
        const QString marked = QStringLiteral("9 (not in the list)");
        QCOMPARE(List(form.get(), qPrintable(list))->currentText(), marked);
        QVERIFY(Click(form.get(), "modify"));
        Apply(form.get(), otherEdit);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(kBrown, {column}), QStringLiteral("9"));
        // The save must not drop the marked item either: the list still has to show the code that
        // remains in the row.
        QCOMPARE(List(form.get(), qPrintable(list))->currentText(), marked);

        QVERIFY(Click(form.get(), "modify"));
        Choose(form.get(), qPrintable(list), item);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(Stored(kBrown, {column}), code);
        QCOMPARE(List(form.get(), qPrintable(list))->currentText(), item);
        QVERIFY(List(form.get(), qPrintable(list))->findText(marked) < 0);  // the marked item is gone
    }

    // The lists of the screen with their codes, none chosen before a row is shown.
    void lists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("items");
        QTest::newRow("secondary provider") << "cboSecondProviderID"
                                            << "<none>=-1|Ada Admin=1|Pat Provider=4|Quinn Trainer=5";
        QTest::newRow("IPE status") << "cboStatusIPE"
                                    << "No IPE Provided=0|Objective Agrees with IPE=1|Objective does not agree with IPE=2";
        QTest::newRow("timing") << "cboVSSImpressions" << "<none>=0|During=1|Before=2";
        QTest::newRow("meeting interval") << "cboCPPMeetingInterval"
                                          << "<none>=0|1-3 times a Week=1|every 2 weeks=2|monthly=3";
    }
    void lists()
    {
        QFETCH(QString, list);
        QFETCH(QString, items);
        // Adams is used because a client without a plan row gives the lists nothing to select;
        // index -1 is QComboBox's value for no choice.
        auto form = Open(kAdams);
        QCOMPARE(Items(List(form.get(), qPrintable(list))), items);
        QCOMPARE(List(form.get(), qPrintable(list))->currentIndex(), -1);
    }

    // The status-bar prompt of a field of the tab being modified, as it gets
    // the focus, and the caption it carries where it differs.
    void prompts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("prompt");
        // An empty caption means that the caption is not compared. A non-empty one is allowed for
        // check boxes only, since the case casts the control to QCheckBox and uses the result
        // unchecked.
        QTest::addColumn<QString>("caption");
        QTest::newRow("entry date") << "txtEntryDate" << 0 << "Please enter the Entry Date" << "";
        QTest::newRow("eligibility testing") << "chkSDMEligibilityTesting" << 1 << "CAST Eligibility Testing?"
                                             << "CAST Eligibility Testing";
        QTest::newRow("technical evaluation") << "chkSDMTechEvalReferral" << 1 << "Referral to Tech Evaluation?"
                                              << "Referral to Technical Evaluation";
        QTest::newRow("vision assessment") << "txtSDMVisionAssessmentDate" << 1
                                           << "Please enter the Functional Vision Assess. Date" << "";
        QTest::newRow("other strategy") << "cboVSSOther" << 1 << "Please select a Other Strategy" << "";
        QTest::newRow("customer service") << "chkJPCMethods" << 2 << "Customer Service Methods"
                                          << "Customer Service Methods ant Techniques";
        // The prompt has a single ampersand because it is plain text, while the check box caption
        // doubles it so that Qt draws an ampersand instead of making a shortcut.
        QTest::newRow("letters") << "chkJPCLetters" << 2 << "Cover & Thank You Letters" << "Cover && Thank You Letters";
        // Control names count from 0 and the prompt from 1, so txtMilestone_1 is "Milestone 2".
        QTest::newRow("second milestone") << "txtMilestone_1" << 3 << "Please enter the Milestone 2 Description" << "";
        QTest::newRow("milestone date") << "txtMilestoneDate_2" << 3 << "Please enter the Date to be Completed" << "";
        QTest::newRow("support, line 3") << "txtPersonSupport_2" << 3 << "Please enter the Person to Provide Support" << "";
    }
    void prompts()
    {
        QFETCH(QString, field);
        QFETCH(int, tab);
        QFETCH(QString, prompt);
        QFETCH(QString, caption);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));  // a locked field takes no focus
        auto* control = form->findChild<QWidget*>(field);
        QVERIFY(control);
        control->setFocus();
        QCOMPARE(StatusPanelText(form.get(), 1), prompt);
        if (!caption.isEmpty())
            QCOMPARE(qobject_cast<QCheckBox*>(control)->text(), caption);
    }

    // Enter moves on in the screen's order across a row of the strategies tab.
    void enterMovesOn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("date to referral") << "txtSDMVisionAssessmentDate" << "chkSDMTechEvalReferral";
        // The description comes before the list that gives its timing, so leaving the impressions
        // list must land on the text box first; the next row covers the second step.
        QTest::newRow("impressions to other") << "cboVSSImpressions" << "txtVSSOtherDescription";
        QTest::newRow("other to its timing") << "txtVSSOtherDescription" << "cboVSSOther";
    }
    void enterMovesOn()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(1);
        // The fields have to be unlocked first, or the starting control could not take the focus
        // that the key press depends on.
        QVERIFY(Click(form.get(), "modify"));
        auto* control = form->findChild<QWidget*>(from);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        // The Tab that Enter sends is queued.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), to);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included below, after
// the class definition it refers to.
INTAKE_TEST_MAIN_EACH_BACKEND(TestCast)
#include "tst_cast.moc"
