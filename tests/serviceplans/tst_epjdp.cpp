// The EPJDP plan screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: the plan list and its automatic choice, the plan row added on the
// general tab once, a page tab's save writing its own columns only, the tab
// lock, Cancel, Return and the close box with the intake form hidden
// meanwhile, the lists, the dates and hours as stored and shown, the prompts,
// and the RASI tab's Save refused for a plan without its row.
#include "serviceplans/frmVSPEPJDP.h"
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
const QString kBrown = QStringLiteral("222334444");  // a row of the preparation plan (2)
const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");
const QString kPlans = QStringLiteral("EPJDP Employment Preparation=2|Job Placement=4");
const QString kAbandon = QStringLiteral("The changes that you are currently working on have not been saved");

void AddRows(Connection& c)
{
    for (const char* table : {"VSPEPJDP", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("UPDATE UserNames SET FirstName = 'Ada', LastName = 'Admin' WHERE ID = 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Placer")});
    c.Execute(user, {6, QStringLiteral("NONAME"), QVariant(), QStringLiteral("Nameless")});  // not a provider
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    // Brown's row: the general columns, one strategy and one course, saved by user 1.
    c.Execute(QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, StatusIPE, "
                             "IsWeeklyEmail, HrsPerWeek, EnteredBy, SDMLevel, VSSOM, JPCADA, JDIOtherDescription) "
                             "VALUES (?, 2, #03/04/2024#, 5, -1, 2, True, 10, 1, 1, 7, True, 'Arts')"),
              {kBrown});
}

QString Stored(const QString& client, const QStringList& columns)
{
    return StoredPlanColumns(QStringLiteral("VSPEPJDP"), client, columns);
}

bool Offered(RecordForm* form, const char* key, const char* item)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    QAction* menu = form->Menu(QString::fromLatin1(item));
    return button && button->isVisible() && button->isEnabled() && menu && menu->isVisible() && menu->isEnabled();
}
bool NewOffered(RecordForm* form) { return Offered(form, "new", "mnuNew"); }
bool ModifyOffered(RecordForm* form) { return Offered(form, "modify", "mnuModify"); }


} // namespace

class TestEpjdp : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    // The intake form (a stand-in) shown, and the plan screen opened over it
    // through the screen registry as the intake form opens it.
    frmVSPEPJDP* OpenOverIntake(const QString& client, QWidget*& intake)
    {
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmVSPEPJDP"), [] { return static_cast<QWidget*>(new frmVSPEPJDP); });
        intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        gCurrentSocSecNo = client;
        auto* form = qobject_cast<frmVSPEPJDP*>(ScreenRegistry::Show(QStringLiteral("frmVSPEPJDP")));
        if (form && !QTest::qWaitForWindowExposed(form))
            qWarning("form not exposed");
        return form;
    }

    std::unique_ptr<frmVSPEPJDP> Open(const QString& client)
    {
        gCurrentSocSecNo = client;
        return ShowForm<frmVSPEPJDP>();
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("epjdp_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup() { EndPlanCase(); }

    // Every plan of the program is offered and none chosen while there are
    // several; New waits for one. A plan without a row offers New on the
    // general tab only; New and Save add the row for the screen's client and
    // plan, stamped with the user, with the lists, the date and the hours as
    // typed; afterwards New is no longer offered (and refused), and every
    // plan tab shows the row and offers Modify, whose Save writes into it.
    void planRowAddedOnceOnGeneralTab()
    {
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        frmVSPEPJDP* form = OpenOverIntake(kAdams, intake);
        QVERIFY(form);
        QVERIFY(!intake->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("EPJDP Vocational Service Plan"));
        QCOMPARE(Items(List(form, "cboServicePlan")), kPlans);
        QCOMPARE(List(form, "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(StatusPanelText(form, 1), QStringLiteral("General Information Tab"));
        QCOMPARE(Box(form, "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(Box(form, "txtHomePhone")->text(), QStringLiteral("(555) 123-4567"));
        QVERIFY(!NewOffered(form) && !ModifyOffered(form));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});

        Choose(form, "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        QCOMPARE(gServiceID, 2);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(NewOffered(form));
        QVERIFY(!ModifyOffered(form) && !Enabled(form, "print"));
        QVERIFY(Click(form, "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(QApplication::focusWidget(), Box(form, "txtEntryDate"));
        QVERIFY(!Enabled(form, "save"));  // nothing typed yet
        Type(form, "txtEntryDate", QStringLiteral("1/2/2003"));
        QVERIFY(Enabled(form, "save"));
        Choose(form, "cboProviderID", QStringLiteral("Pat Provider"));
        Choose(form, "cboSecondProviderID", QStringLiteral("<none>"));
        Choose(form, "cboStatusIPE", QStringLiteral("Objective Agrees with IPE"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtClientObjectives"))->setPlainText(QStringLiteral("Work in an office"));
        Check(form, "chkIsWeeklyEmail")->setChecked(true);
        Type(form, "txtHrsPerMonth", QStringLiteral("12"));
        gCurrentSocSecNo = kBrown;  // another window's client and plan
        gServiceID = 4;
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Stored(kAdams, {QStringLiteral("ServiceID"), QStringLiteral("EntryDate"), QStringLiteral("ProviderID"),
                                 QStringLiteral("SecondProviderID"), QStringLiteral("ThirdProviderID"),
                                 QStringLiteral("ClientObjectives"), QStringLiteral("StatusIPE"),
                                 QStringLiteral("IsWeeklyEmail"), QStringLiteral("IsMonthlyStatus"),
                                 QStringLiteral("HrsPerWeek"), QStringLiteral("HrsPerMonth"), QStringLiteral("EnteredBy")}),
                 QStringLiteral("2,2003-01-02,4,-1,<null>,Work in an office,1,-1,0,0,12,4"));
        QCOMPARE(Box(form, "txtEntryDate")->text(), QStringLiteral("01/02/2003"));
        QCOMPARE(List(form, "cboSecondProviderID")->currentText(), QStringLiteral("<none>"));
        QCOMPARE(List(form, "cboThirdProviderID")->currentIndex(), -1);
        QCOMPARE(Box(form, "txtHrsPerWeek")->text(), QStringLiteral("0"));
        QVERIFY(!NewOffered(form));
        QVERIFY(ModifyOffered(form) && Enabled(form, "print"));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList(2, kNotAvailable));

        // The page tabs show the new row at once: Modify, no New.
        Tabs(form)->setCurrentIndex(1);
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QVERIFY(ModifyOffered(form));
        QVERIFY(!ToolbarButton(form, QStringLiteral("new"))->isVisible() && !form->Menu(QStringLiteral("mnuNew"))->isVisible());
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList(3, kNotAvailable));
        QVERIFY(Click(form, "modify"));
        Check(form, "chkSDMWord")->setChecked(true);
        QVERIFY(Click(form, "save"));
        QCOMPARE(Stored(kAdams, {QStringLiteral("SDMWord"), QStringLiteral("SDMExcel"), QStringLiteral("EntryDate")}),
                 QStringLiteral("-1,0,2003-01-02"));
        Tabs(form)->setCurrentIndex(0);
        QVERIFY(ToolbarButton(form, QStringLiteral("new"))->isVisible());

        // Job Placement has no row of its own yet.
        Choose(form, "cboServicePlan", QStringLiteral("Job Placement"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(NewOffered(form));
        QCOMPARE(Box(form, "txtEntryDate")->text(), QString());
    }

    // The only plan of the program is chosen by itself: its row is shown in
    // browse mode with the position in the status bar; a list code that no
    // item carries shows as an item of its own. Print opens the screen's report menu.
    void onlyPlanChosenByItself()
    {
        gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET TableName = 'VSPJAR' WHERE ServiceID = 4"));
        ScriptedMessages messages;
        auto form = Open(kBrown);
        gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET TableName = 'VSPEPJDP' WHERE ServiceID = 4"));
        QCOMPARE(Items(List(form.get(), "cboServicePlan")), QStringLiteral("EPJDP Employment Preparation=2"));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), 0);
        QCOMPARE(gServiceID, 2);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 1"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("03/04/2024"));
        QCOMPARE(List(form.get(), "cboProviderID")->currentText(), QStringLiteral("Quinn Placer"));
        QVERIFY(Check(form.get(), "chkIsWeeklyEmail")->isChecked());
        QVERIFY(!NewOffered(form.get()));
        QVERIFY(ModifyOffered(form.get()));
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(List(form.get(), "cboSDMLevel")->currentText(), QStringLiteral("Intermediate"));
        QCOMPARE(List(form.get(), "cboVSSOM")->currentData().toInt(), 7);  // no such item: shown as one of its own
        QVERIFY(messages.Prompts().isEmpty());

        // Print opens the report menu of this screen for its plan.
        QString menuOf;
        gShowReportMenu = [&menuOf](const QString& name, const ReportRequest& request) {
            menuOf = name + QStringLiteral(" plan ") + QString::number(request.serviceID);
            return 0;
        };
        gServiceID = 5;  // another window's plan
        QVERIFY(Click(form.get(), "print"));
        QCOMPARE(menuOf, QStringLiteral("frmVSPEPJDP plan 2"));
    }

    // The plans are listed by their number, whatever order the database
    // would read them in (here by an index on their names).
    void plansInTheirOrder()
    {
        const bool server = m_backend == QLatin1String("mariadb");
        gDataConnection->Execute(QStringLiteral("CREATE INDEX PlansByName ON ServicePlans (TableName, ServiceDescription)"));
        gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET ServiceDescription = 'Preparation' WHERE ServiceID = 2"));
        auto form = Open(kAdams);
        const QString items = Items(List(form.get(), "cboServicePlan"));
        gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET ServiceDescription = 'EPJDP Employment Preparation' "
                                                "WHERE ServiceID = 2"));
        gDataConnection->Execute(server ? QStringLiteral("DROP INDEX PlansByName ON ServicePlans")
                                        : QStringLiteral("DROP INDEX PlansByName"));
        QCOMPARE(items, QStringLiteral("Preparation=2|Job Placement=4"));
    }

    // The lists: providers by name (a user without a first name is none),
    // "<none>" (-1) first in the second and third; the fixed lists with their codes.
    void lists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("items");
        const QString providers = QStringLiteral("Ada Admin=1|Pat Provider=4|Quinn Placer=5");
        QTest::newRow("primary provider") << "cboProviderID" << providers;
        QTest::newRow("secondary provider") << "cboSecondProviderID" << QStringLiteral("<none>=-1|") + providers;
        QTest::newRow("tertiary provider") << "cboThirdProviderID" << QStringLiteral("<none>=-1|") + providers;
        QTest::newRow("IPE status") << "cboStatusIPE"
                                    << "No IPE Provided=0|Objective Agrees with IPE=1|Objective does not agree with IPE=2";
        QTest::newRow("timing") << "cboVSSOther" << "<none>=0|During=1|Before=2";
        QTest::newRow("meeting interval") << "cboCPPMeetingInterval"
                                          << "<none>=0|1-3 times a Week=1|every 2 weeks=2|monthly=3";
        QTest::newRow("skill level") << "cboSDMLevel" << "Beginner=0|Intermediate=1|Advanced=2";
    }
    void lists()
    {
        QFETCH(QString, list);
        QFETCH(QString, items);
        auto form = Open(kAdams);
        QCOMPARE(Items(List(form.get(), qPrintable(list))), items);
        QCOMPARE(List(form.get(), qPrintable(list))->currentIndex(), -1);
    }

    // Modify and Save on a page tab write that tab's columns and who saved,
    // nothing else: a yes/no column without a value is written False, a list
    // left without a choice no value, a code no item carries kept, a date as
    // typed, a text as typed. While
    // the tab is edited no other tab can be shown; Cancel shows the stored row.
    void pageTabWritesItsOwnColumns()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Choose(form.get(), "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Processes & Strategies Tab"));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(gRecordMode[1], int(ModeModify));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Check(form.get(), "chkSDMPrelimInterview")));
        Check(form.get(), "chkSDMPrelimInterview")->setChecked(true);
        Choose(form.get(), "cboSDMLevel", QStringLiteral("Advanced"));
        Choose(form.get(), "cboVSSESL", QStringLiteral("<none>"));
        Type(form.get(), "txtSDMVisionAssessmentDate", QStringLiteral("4/7/2009"));
        Type(form.get(), "txtVSSOtherDescription", QStringLiteral(" Braille "));

        // The tab lock: another tab is refused while this one is edited.
        Tabs(form.get())->setCurrentIndex(2);
        QCOMPARE(Tabs(form.get())->currentIndex(), 1);
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(gRecordMode[1], int(ModeModify));
        QVERIFY(Check(form.get(), "chkSDMPrelimInterview")->isChecked());

        gUserID = 5;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        const QStringList columns{QStringLiteral("SDMPrelimInterview"), QStringLiteral("SDMTesting"), QStringLiteral("SDMLevel"),
                                  QStringLiteral("SDMVisionAssessmentDate"), QStringLiteral("VSSOM"), QStringLiteral("VSSESL"),
                                  QStringLiteral("VSSTyping"), QStringLiteral("VSSOtherDescription"), QStringLiteral("EnteredBy"),
                                  QStringLiteral("EntryDate"), QStringLiteral("HrsPerWeek"), QStringLiteral("JPCADA"),
                                  QStringLiteral("JDIOtherDescription")};
        const QString saved = QStringLiteral("-1,0,2,2009-04-07,7,0,<null>, Braille ,5,2024-03-04,10,-1,Arts");
        QCOMPARE(Stored(kBrown, columns), saved);
        QCOMPARE(Box(form.get(), "txtSDMVisionAssessmentDate")->text(), QStringLiteral("04/07/2009"));

        // Now the other tab can be shown; an edit there is cancelled.
        Tabs(form.get())->setCurrentIndex(2);
        QCOMPARE(form->CurrentTab(), 2);
        QVERIFY(Check(form.get(), "chkJPCADA")->isChecked());
        QVERIFY(Click(form.get(), "modify"));
        Check(form.get(), "chkJPCADA")->setChecked(false);
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(messages.Prompts().first().contains(kAbandon));
        QCOMPARE(gRecordMode[2], int(ModeBrowse));
        QVERIFY(Check(form.get(), "chkJPCADA")->isChecked());
        QCOMPARE(Stored(kBrown, columns), saved);
    }

    // Return with a pending change asks: No keeps the screen with the
    // change, Yes shows the intake form again and unloads the screen; the
    // close box does the same.
    void returnShowsIntake_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Return") << false;
        QTest::newRow("close box") << true;
    }
    void returnShowsIntake()
    {
        QFETCH(bool, closeBox);
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        frmVSPEPJDP* form = OpenOverIntake(kBrown, intake);
        QVERIFY(form);
        Choose(form, "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        QVERIFY(Click(form, "modify"));
        Type(form, "txtHrsPerWeek", QStringLiteral("20"));
        auto leave = [&] { return closeBox ? form->close() : Click(form, "return"); };
        messages.Answer(vbNo);
        leave();
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("frmVSPEPJDP")));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form, "txtHrsPerWeek")->text(), QStringLiteral("20"));
        QVERIFY(!intake->isVisible());
        messages.Answer(vbYes);
        leave();
        QCOMPARE(messages.Prompts().size(), 2);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmVSPEPJDP")));
        QVERIFY(intake->isVisible());
        QCOMPARE(Stored(kBrown, {QStringLiteral("HrsPerWeek")}), QStringLiteral("10"));
    }

    // The RASI tab of a chosen plan shows its lines and never offers New;
    // Modify is offered once the plan has its row, as only then can Save
    // store the lines. A Save reached without the row is refused with a
    // message, and goes through once the plan has one.
    void rasiSaveNeedsPlanRow_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plan without its row") << kAdams << true;
        QTest::newRow("plan with its row") << kBrown << false;
    }
    void rasiSaveNeedsPlanRow()
    {
        QFETCH(QString, client);
        QFETCH(bool, refused);
        ScriptedMessages messages;
        auto form = Open(client);
        Tabs(form.get())->setCurrentIndex(3);
        QCOMPARE(gRecordMode[3], int(ModeNoRecord));  // no plan chosen
        QVERIFY(!ModifyOffered(form.get()));
        Tabs(form.get())->setCurrentIndex(0);
        Choose(form.get(), "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        Tabs(form.get())->setCurrentIndex(3);
        QCOMPARE(form->CurrentTab(), 3);
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("new"))->isVisible());
        if (refused) {
            QCOMPARE(gRecordMode[3], int(ModeNoRecord));
            QVERIFY(!ModifyOffered(form.get()));
            form->RunCommand(RecordForm::Command::Modify);
            QCOMPARE(gRecordMode[3], int(ModeNoRecord));
            form->RunCommand(RecordForm::Command::Save);
            QCOMPARE(messages.Prompts(), QStringList{frmVSPEPJDP::NoPlanRowMessage()});
            return;
        }
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QVERIFY(ModifyOffered(form.get()) && Enabled(form.get(), "print"));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(gRecordMode[3], int(ModeModify));
        // The general tab cannot be shown while the lines are being edited.
        Tabs(form.get())->setCurrentIndex(0);
        QCOMPARE(form->CurrentTab(), 3);
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        Tabs(form.get())->setCurrentIndex(0);
        QCOMPARE(form->CurrentTab(), 0);
    }

    // The RASI tab edits the plan's lines: lines 1 and 3 typed are stored
    // as lines 0 and 2 of the screen's plan and shown again closed up, a
    // milestone keeps its date, and another plan shows its own (none) lines,
    // the boxes of the first emptied.
    void rasiLinesOfThePlan()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Choose(form.get(), "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        Tabs(form.get())->setCurrentIndex(3);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtPersonResponsible_0", QStringLiteral("Bob Brown"));
        Type(form.get(), "txtPersonAuthority_2", QStringLiteral("Pat Provider"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtMilestone_0"))->setPlainText(QStringLiteral("Resume written"));
        Type(form.get(), "txtMilestoneDate_0", QStringLiteral("1/2/2025"));
        gCurrentSocSecNo = kAdams;  // another window's client and plan
        gServiceID = 4;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority FROM RASI "
                               "ORDER BY Sequence"),
                *gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(Rows(rs), QStringLiteral("222334444,2,0,Bob Brown,|222334444,2,2,,Pat Provider"));
        rs.Close();
        rs.Open(QStringLiteral("SELECT ServiceID, Sequence, Milestone, MilestoneDate FROM Milestones"), *gDataConnection,
                adOpenStatic, adLockReadOnly);
        QCOMPARE(rs.Value(QStringLiteral("Milestone")).toString(), QStringLiteral("Resume written"));
        QCOMPARE(rs.Value(QStringLiteral("MilestoneDate")).toDate(), QDate(2025, 1, 2));
        rs.Close();
        QCOMPARE(Box(form.get(), "txtPersonAuthority_1")->text(), QStringLiteral("Pat Provider"));
        QCOMPARE(Box(form.get(), "txtPersonAuthority_2")->text(), QString());
        QCOMPARE(Box(form.get(), "txtMilestoneDate_0")->text(), QStringLiteral("01/02/2025"));

        Tabs(form.get())->setCurrentIndex(0);
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Placement"));
        Tabs(form.get())->setCurrentIndex(3);
        QCOMPARE(Box(form.get(), "txtPersonResponsible_0")->text(), QString());
        QCOMPARE(Box(form.get(), "txtPersonAuthority_1")->text(), QString());
        QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("txtMilestone_0"))->toPlainText(), QString());
    }

    // The status-bar prompt of a field of the tab being modified, as it gets the focus.
    void prompts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("third provider") << "cboThirdProviderID" << 0 << "Please select a Select Terciary Provider";
        QTest::newRow("skill level") << "cboSDMLevel" << 1 << "Please select a Training Level";
        QTest::newRow("other strategy") << "txtVSSOtherDescription" << 1 << "Please enter the Other Strategy Description";
        QTest::newRow("other industry") << "txtJDIOtherDescription" << 2 << "Please enter the Other Strategy Description";
        QTest::newRow("skills course") << "chkJPCSkills" << 2 << "Interview Skills, Video Tape";
        QTest::newRow("client's first name") << "txtFirstName" << 0 << "Client's First Name";
    }
    void prompts()
    {
        QFETCH(QString, field);
        QFETCH(int, tab);
        QFETCH(QString, prompt);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Choose(form.get(), "cboServicePlan", QStringLiteral("EPJDP Employment Preparation"));
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));  // a locked check box takes no focus
        auto* control = form->findChild<QWidget*>(field);
        QVERIFY(control);
        control->setFocus();
        QCOMPARE(StatusPanelText(form.get(), 1), prompt);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestEpjdp)
#include "tst_epjdp.moc"
