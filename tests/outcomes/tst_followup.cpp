// The follow-up screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: the case chosen by itself when the client has one job case, New
// only while the case has no follow-up, a client without a job case refused,
// the dates emptied or mistyped at Save, the authorization the report prints,
// the client and case of a new row, a client made current elsewhere, and the
// commands of view-only users. Another case chosen during an edit:
// tst_outcome_screens.
#include "outcomes/frmFollowUp.h"
#include "outcomes/OutcomeScreenTesting.h"
#include "intake/frmIntake.h"
#include "state/IntakeRecordsets.h"
#include "forms/window/DataControls.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // one job case (placement) and a training plan
const QString kBrown = QStringLiteral("222334444");  // two job cases: placement and retention
const QString kCole = QStringLiteral("333445555");   // a training plan only

void AddRows(Connection& c)
{
    for (const char* table : {"FollowUp", "StateAuthorization", "VSPEPJDP", "VSPJAR", "VSPOST", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) "
                             "VALUES (4, 'PAT', 'Pat', 'Provider', 1)"));
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    c.Execute(client, {kCole, QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("5550001111")});
    const QString plan = QStringLiteral("INSERT INTO %1 (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (?, ?, ?, 4)");
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kAdams, 4, QDate(2024, 1, 10)});
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kAdams, 2, QDate(2023, 6, 1)});
    c.Execute(plan.arg(QStringLiteral("VSPEPJDP")), {kBrown, 4, QDate(2024, 1, 10)});
    c.Execute(plan.arg(QStringLiteral("VSPJAR")), {kBrown, 5, QDate(2024, 2, 10)});
    c.Execute(plan.arg(QStringLiteral("VSPOST")), {kCole, 1, QDate(2024, 1, 10)});
    const QString authorization = QStringLiteral(
        "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    c.Execute(authorization, {5, kAdams, QStringLiteral("A-100"), QDate(2024, 1, 1), QDate(2099, 12, 31), QStringLiteral("1")});
    c.Execute(authorization, {7, kBrown, QStringLiteral("B-300"), QDate(2024, 1, 1), QDate(2099, 6, 30), QStringLiteral("2")});
    c.Execute(authorization, {8, kBrown, QStringLiteral("B-400"), QDate(2024, 3, 1), QDate(2099, 9, 30), QStringLiteral("2")});
}

} // namespace

class TestFollowUp : public OutcomeScreenTest {
    Q_OBJECT

public:
    using OutcomeScreenTest::OutcomeScreenTest;

private:
    std::unique_ptr<frmFollowUp> Open(const QString& client) { return OpenOn<frmFollowUp>(client); }

private slots:
    void initTestCase()
    {
        if (!StartRun(QStringLiteral("followup_test")))
            QSKIP("no MariaDB test server");
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartCase(AddRows); }

    void cleanup() { EndCase(); }

    // A client with one job case: the case is chosen at load and, having no
    // follow-up, offers New. The new follow-up belongs to the screen's client
    // and case even though another window has made others current since;
    // afterwards New is no longer offered and a second New is refused.
    void oneJobCaseChosenAndNewOnlyOnce()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(Items(List(form.get(), "cboServicePlan")), QStringLiteral("Job Placement=4"));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), 0);
        QCOMPARE(TestSession().gServiceID, 4);
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-100=5"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(NewOffered(form.get()));

        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(QApplication::focusWidget(), List(form.get(), "cboAuthorizationNo"));
        QCOMPARE(Box(form.get(), "txtProvider")->text(), QStringLiteral("Pat Provider"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("A-100"));
        QCOMPARE(Box(form.get(), "txtServiceDates")->text(), QStringLiteral("01/01/2024 - 12/31/2099"));
        QCOMPARE(Box(form.get(), "txtServiceCode")->text(), QStringLiteral("3-40"));
        Type(form.get(), "txtDate30Day", QStringLiteral("3/5/2024"));
        Type(form.get(), "txtDate60Day", QString());
        QCOMPARE(Box(form.get(), "txtDate30Day")->text(), QStringLiteral("03/05/2024"));  // left: formatted
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtFollowUpServices"))->setPlainText(QStringLiteral("job coaching"));
        form->findChild<QCheckBox*>(QStringLiteral("chkCaseClosure"))->setChecked(true);
        TestSession().gCurrentSocSecNo = kBrown;  // another window's client and plan
        TestSession().gServiceID = 5;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(StoredFollowUps(kAdams),
                 QStringLiteral("4,2024-03-05,<null>,<null>,<null>,") + today + QStringLiteral(",1,job coaching,4,5"));
        QCOMPARE(StoredFollowUps(kBrown), QStringLiteral("<no row>"));

        QVERIFY(!NewOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtDate30Day")->text(), QStringLiteral("03/05/2024"));
    }

    // A client with two job cases: none is chosen, nothing is shown and New
    // is refused until a case is chosen.
    void twoJobCasesNoneChosen()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QCOMPARE(Items(List(form.get(), "cboServicePlan")), QStringLiteral("Job Placement=4|Job Retention=5"));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!NewOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Retention"));
        QCOMPARE(TestSession().gServiceID, 5);
        QVERIFY(NewOffered(form.get()));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(StoredFollowUps(kBrown), QStringLiteral("<no row>"));
    }

    // New fills today's entry date as a default, which is no change of the
    // user's: Cancel and Return ask nothing, and Save waits for a change.
    void newDefaultsAreNoChange()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmFollowUp"), [] { return static_cast<QWidget*>(new frmFollowUp(TestSession())); });
        ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmFollowUp*>(ScreenRegistry::Show(QStringLiteral("frmFollowUp")));
        QVERIFY(form);
        QVERIFY(Click(form, "new"));
        QCOMPARE(Box(form, "txtEntryDate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        QVERIFY(!form->DataChangedOf());
        QVERIFY(!Enabled(form, "save"));
        QVERIFY(Click(form, "cancel"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(Click(form, "new"));
        QVERIFY(Click(form, "return"));
        QCOMPARE(messages.Prompts(), QStringList());
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmFollowUp")));
        QCOMPARE(StoredFollowUps(kAdams), QStringLiteral("<no row>"));
    }

    // A client without a job placement or retention case is told so; the
    // screen closes, the intake form is in front again, nothing is written.
    void clientWithoutJobCaseRefused()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmFollowUp"), [] { return static_cast<QWidget*>(new frmFollowUp(TestSession())); });
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = kCole;
        QWidget* form = ScreenRegistry::Show(QStringLiteral("frmFollowUp"));
        QVERIFY(form);
        QApplication::setActiveWindow(form);
        QTRY_VERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmFollowUp")));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Unable to initiate Follow-Up Information for a Job Placement or Job Retention "
                                            "because no Service Plans have been Recorded for this Client.")});
        QCOMPARE(messages.Shown().first().style, int(vbOKOnly | vbExclamation));
        QVERIFY(intake->isVisible());
        QCOMPARE(StoredFollowUps(kCole), QStringLiteral("<no row>"));
    }

    // The real intake form opens the screen for a client without a job
    // case, or the screen follows the intake form to such a client: the
    // warning is shown and only this screen closes; the intake form stays
    // open and in front, and the program goes on.
    void clientWithoutJobCaseFromIntakeForm_data()
    {
        QTest::addColumn<bool>("follows");
        QTest::newRow("opened for the client") << false;
        QTest::newRow("following the intake form") << true;
    }
    void clientWithoutJobCaseFromIntakeForm()
    {
        QFETCH(bool, follows);
        ScriptedMessages messages;
        gIntakeRecordset = std::make_unique<Recordset>();
        TestSession().gUserAccess = {9, 0};
        ScreenRegistry::Register(QStringLiteral("MainMenu"), [] { return Stub("MainMenu"); });
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return static_cast<QWidget*>(new frmIntake(TestSession())); });
        ScreenRegistry::Register(QStringLiteral("frmFollowUp"), [] { return static_cast<QWidget*>(new frmFollowUp(TestSession())); });
        ScreenRegistry::Show(QStringLiteral("MainMenu"));
        QPointer<QWidget> intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        QVERIFY(QTest::qWaitForWindowExposed(intake));
        QTRY_VERIFY(qobject_cast<frmIntake*>(intake.data())->RowsWhole());  // every client, read aside
        QApplication::setActiveWindow(intake);
        auto openFollowUp = [&] {
            auto* button = intake->findChild<QPushButton*>(QStringLiteral("cmdFollowUp"));
            QVERIFY(button && button->isEnabled());
            button->click();
        };
        Choose(intake, "cboClients", follows ? QStringLiteral("Adams, Ann") : QStringLiteral("Cole, Cy"));
        openFollowUp();
        if (follows) {
            QPointer<QWidget> form = ScreenRegistry::Find(QStringLiteral("frmFollowUp"));
            QVERIFY(form && QTest::qWaitForWindowExposed(form));
            QCOMPARE(messages.Prompts(), QStringList());
            // As the user clicks the windows: through the window system.
            intake->activateWindow();
            QTRY_VERIFY(intake->isActiveWindow());
            Choose(intake, "cboClients", QStringLiteral("Cole, Cy"));
            QCOMPARE(TestSession().gCurrentSocSecNo, kCole);
            form->activateWindow();
        }
        QTRY_VERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmFollowUp")));
        Settle();
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Unable to initiate Follow-Up Information for a Job Placement or Job Retention "
                                            "because no Service Plans have been Recorded for this Client.")});
        QVERIFY(intake && intake->isVisible());
        QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("frmIntake")));
        QCOMPARE(Box(intake, "txtSSN")->text(), QStringLiteral("333-44-5555"));
        QCOMPARE(StoredFollowUps(kCole), QStringLiteral("<no row>"));
    }

    // Save checks every date box again: a text that is no date is told and
    // keeps the focus, nothing is written; a date the user empties is
    // stored as no date.
    void datesAtSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString unchanged = QStringLiteral("4,2024-02-01,2024-03-01,2024-04-01,2024-04-02,2024-04-03,0,coaching,1,5");
        QTest::newRow("30-day emptied") << "txtDate30Day" << "" << ""
                                        << "4,<null>,2024-03-01,2024-04-01,2024-04-02,2024-04-03,0,coaching,4,5";
        QTest::newRow("60-day emptied") << "txtDate60Day" << "" << ""
                                        << "4,2024-02-01,<null>,2024-04-01,2024-04-02,2024-04-03,0,coaching,4,5";
        QTest::newRow("90-day emptied") << "txtDate90Day" << "" << ""
                                        << "4,2024-02-01,2024-03-01,<null>,2024-04-02,2024-04-03,0,coaching,4,5";
        QTest::newRow("notice date emptied") << "txtDrCounselorNotifyDate" << "" << ""
                                             << "4,2024-02-01,2024-03-01,2024-04-01,<null>,2024-04-03,0,coaching,4,5";
        QTest::newRow("60-day changed") << "txtDate60Day" << "3/15/2024" << ""
                                        << "4,2024-02-01,2024-03-15,2024-04-01,2024-04-02,2024-04-03,0,coaching,4,5";
        QTest::newRow("30-day no date") << "txtDate30Day" << "13/45/2024"
                                        << "'13/45/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                        << unchanged;
        QTest::newRow("notice date no date") << "txtDrCounselorNotifyDate" << "soon"
                                             << "'soon' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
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
        AddFollowUp(kAdams, 4, 5);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(Click(form.get(), "modify"));
        const QByteArray name = box.toLatin1();
        Type(form.get(), name.constData(), typed);
        QVERIFY(Click(form.get(), "save"));  // straight from the box
        QCOMPARE(StoredFollowUps(kAdams), stored);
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

    // The authorization the follow-up report prints is the one of the
    // follow-up shown, or the one just chosen, with the screen's case;
    // whatever another window has made current since.
    void reportAuthorizationFollowsRowShown()
    {
        AddFollowUp(kBrown, 4, 7);
        AddFollowUp(kBrown, 5, QVariant());
        ScriptedMessages messages;
        QStringList printed;
        gShowReportMenu = [&printed](const QString& formName, const ReportRequest& request) {
            printed << formName + u':' + request.socSecNo + u':' + QString::number(request.serviceID) + u':'
                    + QString::number(request.authorizationID);
            return 0;
        };
        TestSession().gAuthorizationID = 99;
        auto form = Open(kBrown);
        QCOMPARE(form->ReportContext().authorizationID, 0L);  // no case chosen, no follow-up shown
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Placement"));
        QCOMPARE(form->ReportContext().authorizationID, 7L);
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("B-300"));
        QCOMPARE(Box(form.get(), "txtServiceDates")->text(), QStringLiteral("01/01/2024 - 06/30/2099"));
        QCOMPARE(Box(form.get(), "txtServiceCode")->text(), QStringLiteral("3-69"));
        QVERIFY(!NewOffered(form.get()));
        TestSession().gServiceID = 1;  // another window's plan and authorization
        TestSession().gAuthorizationID = 99;
        QVERIFY(Click(form.get(), "print"));

        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Retention"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(form->ReportContext().authorizationID, 0L);  // a follow-up without an authorization
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentIndex(), -1);
        QVERIFY(Click(form.get(), "print"));

        QVERIFY(Click(form.get(), "modify"));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("B-400"));
        QCOMPARE(form->ReportContext().authorizationID, 8L);
        QCOMPARE(messages.Prompts(), QStringList());
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(form->ReportContext().authorizationID, 0L);
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Placement"));
        QCOMPARE(printed, (QStringList{QStringLiteral("frmFollowUp:") + kBrown + QStringLiteral(":4:7"),
                                        QStringLiteral("frmFollowUp:") + kBrown + QStringLiteral(":5:0")}));

        // Active again after another window changed them: the screen's own.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        TestSession().gServiceID = 1;
        TestSession().gAuthorizationID = 99;
        QApplication::setActiveWindow(form.get());
        QTRY_COMPARE(TestSession().gServiceID, 4);
        QCOMPARE(form->ReportContext().authorizationID, 7L);
    }

    // A client made current by another window (the intake form's list) is
    // shown when the screen becomes active again: its header and its cases.
    // A pending edit is dropped only when the user agrees; kept, the screen
    // stays with its own client and does not ask again.
    void followsCurrentClientOnActivation_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("follows");
        QTest::newRow("browsing") << false << 0 << true;
        QTest::newRow("editing, dropped") << true << int(vbYes) << true;
        QTest::newRow("editing, kept") << true << int(vbNo) << false;
    }
    void followsCurrentClientOnActivation()
    {
        QFETCH(bool, editing);
        QFETCH(int, answer);
        QFETCH(bool, follows);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        if (editing) {
            QVERIFY(Click(form.get(), "new"));
            Type(form.get(), "txtDate30Day", QStringLiteral("1/2/2024"));
            messages.Answer(answer);
        }
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        TestSession().gCurrentSocSecNo = kBrown;
        QApplication::setActiveWindow(form.get());
        QTRY_COMPARE(messages.Prompts().size(), editing ? 1 : 0);
        QTRY_COMPARE(Box(form.get(), "txtSSN")->text(), follows ? QStringLiteral("222-33-4444") : QStringLiteral("111-22-3333"));
        if (follows) {
            QCOMPARE(Items(List(form.get(), "cboServicePlan")), QStringLiteral("Job Placement=4|Job Retention=5"));
            QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), -1);
            QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("B-300=7|B-400=8"));
            QCOMPARE(gRecordMode[0], int(ModeNoRecord));
            QVERIFY(!NewOffered(form.get()));
            return;
        }
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtDate30Day")->text(), QStringLiteral("01/02/2024"));
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(form.get());
        QTest::qWait(0);
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(StoredFollowUps(kAdams).section(u',', 0, 1), QStringLiteral("4,2024-01-02"));
    }

    // View-only users browse and print: New, Modify and Save are refused
    // from the menu items, and the shortcut of New adds nothing. Other user
    // types add follow-ups; nobody deletes one.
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
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = userType;
        auto form = Open(kAdams);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("delete")));
        for (const char* key : {"new", "modify", "save", "cancel"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, edits);
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel"})
            QCOMPARE(form->Menu(QString::fromLatin1(item))->isVisible(), edits);
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("print")));
        form->RunCommand(RecordForm::Command::Delete);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(gRecordMode[0], int(edits ? ModeNew : ModeNoRecord));
        if (edits)
            return;
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});  // the hidden item's shortcut does nothing
        // The menu item itself, hidden as it is, refuses its command; so do
        // Modify and Save reached by any other way.
        form->Menu(QStringLiteral("mnuNew"))->trigger();
        form->RunCommand(RecordForm::Command::Modify);
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), QStringList(4, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(StoredFollowUps(kAdams), QStringLiteral("<no row>"));
    }

    // Return and the close box show the intake form again and unload the
    // screen; the close box asks first about a pending change, and No
    // keeps the screen open in its mode.
    void returnShowsIntake()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("MainMenu"), [] { return Stub("MainMenu"); });
        ScreenRegistry::Register(QStringLiteral("frmFollowUp"), [] { return static_cast<QWidget*>(new frmFollowUp(TestSession())); });
        QWidget* menu = ScreenRegistry::Show(QStringLiteral("MainMenu"));
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmFollowUp*>(ScreenRegistry::Show(QStringLiteral("frmFollowUp")));
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(intake->isVisible());  // stays open behind
        QVERIFY(!menu->isVisible());
        QVERIFY(Click(form, "new"));
        Type(form, "txtDate30Day", QStringLiteral("1/2/2024"));
        messages.Answer(vbNo);
        QVERIFY(!form->close());
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeNew));
        messages.Answer(vbYes);
        QVERIFY(Click(form, "return"));
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmFollowUp")));
        QVERIFY(intake->isVisible());
        QCOMPARE(StoredFollowUps(kAdams), QStringLiteral("<no row>"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestFollowUp)

#include "tst_followup.moc"
