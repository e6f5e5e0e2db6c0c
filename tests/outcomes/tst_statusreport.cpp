// The status-report screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: reports added (numbered over the whole table, listed per plan),
// paged from the last, deleted with the next report shown; Cancel leaving no
// plan chosen; the report's authorization kept by Modify and Save; the
// commands by user type; the dates at Save; Return showing the intake form
// again. Another plan chosen during an edit: tst_outcome_screens.
#include "outcomes/frmStatusReport.h"
#include "outcomes/OutcomeScreenTesting.h"
#include "casenotes/frmCaseNoteHistory.h"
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
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");
const QString kBrown = QStringLiteral("222334444");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this record?");
const QString kOst = QStringLiteral("Occupational Skills Training");          // plan 1, service code 1
const QString kEpjdp = QStringLiteral("EPJDP Employment Preparation");        // plan 2, service code 2

void AddRows(Connection& c)
{
    for (const char* table : {"StatusReport", "CaseNotes", "StateAuthorization", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    const QString authorization = QStringLiteral(
        "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    c.Execute(authorization, {5, kAdams, QStringLiteral("A-100"), QDate(2024, 3, 15), QDate(2099, 6, 10), QStringLiteral("1")});
    c.Execute(authorization, {6, kAdams, QStringLiteral("A-200"), QDate(2024, 1, 1), QDate(2099, 12, 31), QStringLiteral("2")});
    // Another client's report holds the table's highest number.
    AddReport(c, 41, kBrown, 1, QDate(2024, 1, 2), QVariant());
}

bool Offered(RecordForm* form, const char* key, const char* item)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    return button && button->isEnabled() && form->Menu(QString::fromLatin1(item))->isEnabled();
}

QPlainTextEdit* Memo(QWidget* form, const char* name) { return form->findChild<QPlainTextEdit*>(QString::fromLatin1(name)); }

} // namespace

class TestStatusReport : public OutcomeScreenTest {
    Q_OBJECT

public:
    using OutcomeScreenTest::OutcomeScreenTest;

private:
    std::unique_ptr<frmStatusReport> Open(const QString& client) { return OpenOn<frmStatusReport>(client); }

private slots:
    void initTestCase()
    {
        if (!StartRun(QStringLiteral("statusreport_test")))
            QSKIP("no MariaDB test server");
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartCase(AddRows); }

    void cleanup() { EndCase(); }

    // Opening: no plan, nothing shown, New not offered. A plan's reports
    // open on the last and page back; New is numbered after the highest of
    // the whole table and belongs to the screen's client and plan; another
    // plan lists only its own. Delete shows the plan's next report with
    // its toolbar, then the last remaining one, then none.
    void addStepAndDelete()
    {
        AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 4, 1), 5);
        AddReport(*TestSession().gDataConnection, 9, kAdams, 1, QDate(2024, 5, 1), 5);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(List(form.get(), "cboServicePlan")->count(), 7);
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!Offered(form.get(), "new", "mnuNew"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Status Report of Authorized Requested Services"));

        Choose(form.get(), "cboServicePlan", kOst);
        QCOMPARE(TestSession().gServiceID, 1);
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("9"));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 2 of 2"));
        QVERIFY(Click(form.get(), "moveprior"));
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("7"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("04/01/2024"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-100"));
        QCOMPARE(Box(form.get(), "txtServiceCode")->text(), QStringLiteral("3-40"));

        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QString());
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->count(), 0);
        Type(form.get(), "txtEntryDate", QStringLiteral("6/30/2024"));
        // The plan's code (1) and whole months: A-100 from 03/15 covers June 30.
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-100=5"));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("A-100"));
        Memo(form.get(), "txtIncompleteReason")->setPlainText(QStringLiteral("waiting"));
        TestSession().gCurrentSocSecNo = kBrown;  // another window's client and plan
        TestSession().gServiceID = 2;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("42"));
        QCOMPARE(StoredReports(kAdams), QStringLiteral("7,1,2024-04-01,late,coaching,2024-09-01,1,5|"
                                                    "9,1,2024-05-01,late,coaching,2024-09-01,1,5|"
                                                    "42,1,2024-06-30,waiting,,<null>,4,5"));

        Choose(form.get(), "cboServicePlan", kEpjdp);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(Offered(form.get(), "new", "mnuNew"));
        QVERIFY(!Offered(form.get(), "modify", "mnuModify"));
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtEntryDate", QStringLiteral("2/1/2024"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(StoredReports(kAdams).section(u'|', 3), QStringLiteral("43,2,2024-02-01,,,<null>,4,<null>"));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 1"));

        Choose(form.get(), "cboServicePlan", kOst);
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("42"));
        QVERIFY(Click(form.get(), "movefirst"));
        messages.Answer(vbNo);
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("7"));  // kept, still shown
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(messages.Prompts(), QStringList(2, kDeleteQuestion));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentText(), kOst);
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("9"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-100"));
        QVERIFY(Offered(form.get(), "modify", "mnuModify"));
        QVERIFY(Offered(form.get(), "delete", "mnuDelete"));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 2"));
        messages.Answer(vbYes).Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("42"));
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QString());
        QVERIFY(!Offered(form.get(), "modify", "mnuModify"));
        QVERIFY(Offered(form.get(), "new", "mnuNew"));
        QCOMPARE(StoredReports(kAdams), QStringLiteral("43,2,2024-02-01,,,<null>,4,<null>"));
    }

    // Cancel, after a New or a Modify, leaves no plan chosen and so nothing
    // shown: New, Modify and Delete are neither offered nor run.
    void cancelLeavesNoPlan_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("after New") << false;
        QTest::newRow("after Modify") << true;
    }
    void cancelLeavesNoPlan()
    {
        QFETCH(bool, modify);
        AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 4, 1), 5);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Choose(form.get(), "cboServicePlan", kOst);
        QVERIFY(Click(form.get(), modify ? "modify" : "new"));
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(TestSession().gServiceID, 0);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QString());
        for (const auto& [key, item] : {std::pair{"new", "mnuNew"}, {"modify", "mnuModify"}, {"delete", "mnuDelete"}})
            QVERIFY2(!Offered(form.get(), key, item), key);
        QCOMPARE(messages.Prompts(), QStringList());
        form->RunCommand(RecordForm::Command::Modify);
        form->RunCommand(RecordForm::Command::Delete);
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList(3, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(StoredReports(kAdams), QStringLiteral("7,1,2024-04-01,late,coaching,2024-09-01,1,5"));
    }

    // A plan without reports offers New only: Modify and Delete, reached
    // anyway, are refused and change nothing.
    void modifyAndDeleteNeedAReport()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Choose(form.get(), "cboServicePlan", kEpjdp);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        form->RunCommand(RecordForm::Command::Modify);
        form->RunCommand(RecordForm::Command::Delete);
        QCOMPARE(messages.Prompts(), QStringList(2, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(Offered(form.get(), "new", "mnuNew"));
        QCOMPARE(StoredReports(kAdams), QStringLiteral("<no row>"));
    }

    // Modify and Save keep the report's authorization: also one that does
    // not fit the plan's code, and also after another report's edit
    // narrowed the list to the plan's code.
    void authorizationKeptByModifyAndSave()
    {
        AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 4, 1), 6);  // a code-2 authorization on the OST plan
        AddReport(*TestSession().gDataConnection, 8, kAdams, 1, QDate(2024, 5, 1), 5);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Choose(form.get(), "cboServicePlan", kOst);
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-100=5|A-200=6"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-100"));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-100=5"));  // the plan's code only
        Memo(form.get(), "txtServicesInProgress")->setPlainText(QStringLiteral("training"));
        QVERIFY(Click(form.get(), "save"));
        QVERIFY(Click(form.get(), "moveprior"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-200"));
        QCOMPARE(GetComboValue(List(form.get(), "cboAuthorizationNo")), QVariant(6));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-200"));
        Memo(form.get(), "txtIncompleteReason")->setPlainText(QStringLiteral("ill"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredReports(kAdams), QStringLiteral("7,1,2024-04-01,ill,coaching,2024-09-01,4,6|"
                                                    "8,1,2024-05-01,late,training,2024-09-01,4,5"));
    }

    // An entry date retyped during Modify lists the authorizations of the
    // new date: one that still covers it stays chosen; one the new date
    // drops is told at Save, which stores nothing, and a second Save stores
    // the report without it.
    void retypedDateDropsAuthorization_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("a date it covers") << "6/1/2024" << false;
        QTest::newRow("a date before it") << "2/1/2024" << true;
    }
    void retypedDateDropsAuthorization()
    {
        QFETCH(QString, date);
        QFETCH(bool, dropped);
        AddReport(*TestSession().gDataConnection, 8, kAdams, 1, QDate(2024, 5, 1), 5);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Choose(form.get(), "cboServicePlan", kOst);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtEntryDate", date);
        QVERIFY(Click(form.get(), "save"));
        const QString stored = QStringLiteral("8,1,%1,late,coaching,2024-09-01,4,%2");
        if (!dropped) {
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(StoredReports(kAdams), stored.arg(QStringLiteral("2024-06-01"), QStringLiteral("5")));
            return;
        }
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Authorization A-100 does not cover the date and program of this status report.\r\n"
                                            "It is no longer chosen: please choose another authorization, or none.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), date);
        QCOMPARE(StoredReports(kAdams), QStringLiteral("8,1,2024-05-01,late,coaching,2024-09-01,1,5"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(StoredReports(kAdams), stored.arg(QStringLiteral("2024-02-01"), QStringLiteral("<null>")));
    }

    // Print opens the report menu of this screen for its own client, plan and
    // the status report shown, whatever another window made current;
    // the history opens for the month of the shown entry date; Spell Check
    // is offered only while editing.
    void printHistoryAndSpellCheck()
    {
        AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 3, 5), 5);
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], CaseNote) "
                                                "VALUES ('111223333', 1, 4, #03/20/2024#, 'Met the client.')"));
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmCaseNoteHistory"),
                                 [] { return static_cast<QWidget*>(new frmCaseNoteHistory(TestSession())); });
        QStringList printed;
        gShowReportMenu = [&printed](const QString& formName, const ReportRequest& request) {
            printed << formName + u':' + request.socSecNo + u':' + QString::number(request.serviceID) + u':'
                    + QString::number(request.note.sequence);
            return 0;
        };
        auto form = Open(kAdams);
        QVERIFY(!form->Menu(QStringLiteral("mnuCaseNoteHistory"))->isEnabled());
        QVERIFY(!Enabled(form.get(), "print"));
        Choose(form.get(), "cboServicePlan", kOst);
        TestSession().gServiceID = 2;  // another window's plan and authorization
        TestSession().gAuthorizationID = 99;
        QVERIFY(Click(form.get(), "print"));
        QCOMPARE(printed, QStringList{QStringLiteral("frmStatusReport:") + kAdams + QStringLiteral(":1:7")});

        QVERIFY(!form->Menu(QStringLiteral("mnuSpellCheck"))->isEnabled());
        QVERIFY(form->Menu(QStringLiteral("mnuCaseNoteHistory"))->isEnabled());
        form->Menu(QStringLiteral("mnuCaseNoteHistory"))->trigger();
        QWidget* history = ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"));
        QVERIFY(history);
        QCOMPARE(history->windowTitle(), QStringLiteral("Case Note History for Ann Adams"));
        QCOMPARE(history->findChild<QLineEdit*>(QStringLiteral("txtDate"))->text(), QStringLiteral("03/05/2024"));
        form->activateWindow();
        QVERIFY(Click(form.get(), "modify"));
        QVERIFY(form->Menu(QStringLiteral("mnuSpellCheck"))->isEnabled());
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // The toolbar and the commands by user type: types 3 and 9 delete;
    // type 1 adds and changes; view-only users (7) browse and print as on
    // every other client screen; any other type has no toolbar and only
    // browses: the changing commands are refused from every menu and key.
    void commandsByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("provider") << 1 << true << false;
        QTest::newRow("data entry") << 3 << true << true;
        QTest::newRow("view only") << 7 << false << false;
        QTest::newRow("administrator") << 9 << true << true;
        QTest::newRow("inactive") << 0 << false << false;
    }
    void commandsByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, edits);
        QFETCH(bool, deletes);
        AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 4, 1), 5);
        AddReport(*TestSession().gDataConnection, 9, kAdams, 1, QDate(2024, 5, 1), 5);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = userType;
        auto form = Open(kAdams);
        Choose(form.get(), "cboServicePlan", kOst);
        QCOMPARE(ToolbarButton(form.get(), QStringLiteral("delete")) != nullptr, deletes);
        QCOMPARE(form->Menu(QStringLiteral("mnuDelete"))->isVisible(), deletes);
        QCOMPARE(ToolbarButton(form.get(), QStringLiteral("new")) != nullptr, edits);
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel"})
            QCOMPARE(form->Menu(QString::fromLatin1(item))->isVisible(), edits);
        if (!deletes) {
            form->RunCommand(RecordForm::Command::Delete);
            QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        }
        if (edits) {
            QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(gRecordMode[0], int(ModeModify));
            return;
        }
        // Browsing works through the menus.
        form->Menu(QStringLiteral("mnuNavigateRecord_1"))->trigger();
        QCOMPARE(Box(form.get(), "txtSequence")->text(), QStringLiteral("7"));
        // The keys of the items a type is never offered do nothing; a
        // command asked for by any other way is refused.
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), QStringList(2, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // Save checks both date boxes again; an emptied evaluation date stores
    // no date, an emptied entry date is refused as required.
    void datesAtSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString unchanged = QStringLiteral("7,1,2024-04-01,late,coaching,2024-09-01,1,5");
        QTest::newRow("evaluation date emptied") << "txtWrittenEvaluationDate" << "" << ""
                                                 << "7,1,2024-04-01,late,coaching,<null>,4,5";
        QTest::newRow("evaluation date changed") << "txtWrittenEvaluationDate" << "3/5/24" << ""
                                                 << "7,1,2024-04-01,late,coaching,2024-03-05,4,5";
        QTest::newRow("evaluation date no date") << "txtWrittenEvaluationDate" << "13/45/2024"
                                                 << "'13/45/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                                 << unchanged;
        QTest::newRow("entry date no date") << "txtEntryDate" << "2/30/2024"
                                            << "'2/30/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                            << unchanged;
    }
    void datesAtSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        AddReport(*TestSession().gDataConnection, 7, kAdams, 1, QDate(2024, 4, 1), 5);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        Choose(form.get(), "cboServicePlan", kOst);
        QVERIFY(Click(form.get(), "modify"));
        const QByteArray name = box.toLatin1();
        Type(form.get(), name.constData(), typed);
        QVERIFY(Click(form.get(), "save"));  // straight from the box
        QCOMPARE(StoredReports(kAdams), stored);
        if (message.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            return;
        }
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), name.constData()));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), name.constData())->text(), typed);
    }

    // The intake form is hidden while the screen is open and shown again
    // on Return; the close box with unsaved typing asks, and No keeps it.
    void hidesAndShowsIntake()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmStatusReport"), [] { return static_cast<QWidget*>(new frmStatusReport(TestSession())); });
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmStatusReport*>(ScreenRegistry::Show(QStringLiteral("frmStatusReport")));
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!intake->isVisible());
        Choose(form, "cboServicePlan", kOst);
        QVERIFY(Click(form, "new"));
        Type(form, "txtEntryDate", QStringLiteral("4/2/2024"));
        messages.Answer(vbNo);
        QVERIFY(!form->close());
        QCOMPARE(gRecordMode[0], int(ModeNew));
        messages.Answer(vbYes);
        QVERIFY(Click(form, "return"));
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmStatusReport")));
        QVERIFY(intake->isVisible());
        QCOMPARE(StoredReports(kAdams), QStringLiteral("<no row>"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestStatusReport)

#include "tst_statusreport.moc"
