// The four vocational service plan screens (EPJDP, OST, JAR, CAST) over the
// shipped databases, on SQLite and on the MariaDB server, driven offscreen by
// object name with scripted message answers. Each case is a table over the
// screens: opened from the intake form and the plan row added on the general
// tab; each plan tab modified, saved column by column and shown again by a
// screen opened afresh; the tab lock and Cancel; Return and the close box;
// the plan's RASI lines, their Save refused without the plan's row (Print
// still offered there), and more lines than the tab shows; a stored list
// code that no item carries kept through a save; the lists; the hours of a
// week; the prompts; Enter and Tab through the screen, forward and back.
// What one screen alone does (EPJDP's several plans, OST's entry date as
// typed, JAR's whole plan read back) follows the tables.
#include "serviceplans/frmVSPCAST.h"
#include "serviceplans/frmVSPEPJDP.h"
#include "serviceplans/frmVSPJAR.h"
#include "serviceplans/frmVSPOST.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "serviceplans/PlanScreenTesting.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // no plan row
const QString kBrown = QStringLiteral("222334444");  // a row of one plan of each screen
const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");
const QString kAbandon = QStringLiteral("The changes that you are currently working on have not been saved");
const QString kIpeItems = QStringLiteral("No IPE Provided=0|Objective Agrees with IPE=1|Objective does not agree with IPE=2");
const QString kProviders = QStringLiteral("Ada Admin=1|Pat Provider=4|Quinn Trainer=5");

// Users 4 and 5 provide services, 6 has no first name and is none; Brown
// has a row of one plan on each screen, saved by user 1.
void AddRows(Connection& c)
{
    for (const char* table : {"VSPEPJDP", "VSPOST", "VSPJAR", "VSPCAST", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("UPDATE UserNames SET FirstName = 'Ada', LastName = 'Admin' WHERE ID = 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Trainer")});
    c.Execute(user, {6, QStringLiteral("NONAME"), QVariant(), QStringLiteral("Nameless")});
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    // EPJDP preparation plan (2): the general columns, one strategy and one course.
    c.Execute(QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, StatusIPE, "
                             "IsWeeklyEmail, HrsPerWeek, EnteredBy, SDMLevel, VSSOM, JPCADA, JDIOtherDescription) "
                             "VALUES (?, 2, #03/04/2024#, 5, -1, 2, True, 10, 1, 1, 7, True, 'Arts')"),
              {kBrown});
    // OST plan (1): general columns and a few of each training page.
    c.Execute(QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, EnteredBy, "
                             "SDMBraille, CDCLevel, CDCOtherDescription, NoteBL, DRPVM, ASJAWS) "
                             "VALUES (?, 1, #03/04/2024#, 5, 10, 1, False, 1, 'Desktop', True, False, True)"),
              {kBrown});
    // JAR technical evaluation plan (6): the general columns only.
    c.Execute(QStringLiteral("INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, StatusIPE, HrsPerWeek, "
                             "EnteredBy) VALUES (?, 6, #03/04/2024#, 5, 1, 10, 1)"),
              {kBrown});
    // CAST plan (3): every general column and a few of each page tab.
    c.Execute(QStringLiteral("INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, "
                             "ThirdProviderID, ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, "
                             "HrsPerMonth, EnteredBy, SDMPrelimInterview, SDMEligibilityTesting, SDMTechEvalReferral, "
                             "VSSTyping, VSSOther, JPCDress, JPCListening, CPPMeetingInterval) "
                             "VALUES (?, 3, #03/04/2024#, 5, -1, 4, 'Find work', 2, False, True, 10, 40, 1, False, True, "
                             "False, 2, 1, True, True, 2)"),
              {kBrown});
}

// One plan screen as the cases drive it.
struct Screen {
    RecordForm* (*make)();
    QString table;        // its plan table
    QString title;        // its window caption
    QStringList tabs;     // its tab captions
    QString plans;        // its plan list, "text=ServiceID" each
    QString brownPlan;    // Brown's plan, chosen on opening where the list holds several
    int brownPlanId = 0;
    bool tabStripLast = false;  // Tab reaches the tab strip after the last milestone date
};

const Screen& ScreenNamed(const QString& name)
{
    static const QMap<QString, Screen> screens{
        {QStringLiteral("frmVSPEPJDP"),
         {[]() -> RecordForm* { return new frmVSPEPJDP(TestSession()); }, QStringLiteral("VSPEPJDP"),
          QStringLiteral("EPJDP Vocational Service Plan"),
          {QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"), QStringLiteral("Job Preparation"),
           QStringLiteral("Milestones && RASI")},
          QStringLiteral("EPJDP Employment Preparation=2|Job Placement=4"), QStringLiteral("EPJDP Employment Preparation"), 2}},
        {QStringLiteral("frmVSPOST"),
         {[]() -> RecordForm* { return new frmVSPOST(TestSession()); }, QStringLiteral("VSPOST"),
          QStringLiteral("Occupational Skills Training Vocational Service Plan"),
          {QStringLiteral("General Information"), QStringLiteral("Training, Page 1"), QStringLiteral("Training, Page 2"),
           QStringLiteral("Milestones && RASI")},
          QStringLiteral("Occupational Skills Training=1"), QString(), 1, true}},
        {QStringLiteral("frmVSPJAR"),
         {[]() -> RecordForm* { return new frmVSPJAR(TestSession()); }, QStringLiteral("VSPJAR"),
          QStringLiteral("Access Technology Services Vocational Service Plan"),
          {QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"), QStringLiteral("Milestones && RASI")},
          QStringLiteral("Job Retention=5|Technical Evaluation=6|Accommodation=7"), QStringLiteral("Technical Evaluation"), 6}},
        {QStringLiteral("frmVSPCAST"),
         {[]() -> RecordForm* { return new frmVSPCAST(TestSession()); }, QStringLiteral("VSPCAST"),
          QStringLiteral("CAST Vocational Service Plan"),
          {QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"), QStringLiteral("Job Preparation"),
           QStringLiteral("Milestones && RASI")},
          QStringLiteral("CAST Training=3"), QString(), 3}},
    };
    return *screens.find(name);
}

const QStringList kScreens{QStringLiteral("frmVSPEPJDP"), QStringLiteral("frmVSPOST"), QStringLiteral("frmVSPJAR"),
                           QStringLiteral("frmVSPCAST")};

int RasiTabOf(const Screen& screen) { return int(screen.tabs.size()) - 1; }

QString Stored(const Screen& screen, const QString& client, const QStringList& columns)
{
    return StoredPlanColumns(screen.table, client, columns);
}

QString StoredLines(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return Rows(rs);
}

QPlainTextEdit* Lines(QWidget* form, const char* name) { return form->findChild<QPlainTextEdit*>(QString::fromLatin1(name)); }

// What a control shows: "1" or "0" for a check box, a list's chosen item, a box's text.
QString Shown(QWidget* form, const char* control)
{
    const QString name = QString::fromLatin1(control);
    if (auto* box = form->findChild<QCheckBox*>(name))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* list = form->findChild<QComboBox*>(name))
        return list->currentText();
    if (auto* lines = form->findChild<QPlainTextEdit*>(name))
        return lines->toPlainText();
    return Box(form, control)->text();
}

bool Offered(RecordForm* form, const char* key, const char* item)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    QAction* menu = form->Menu(QString::fromLatin1(item));
    return button && button->isVisible() && button->isEnabled() && menu && menu->isVisible() && menu->isEnabled();
}
bool NewOffered(RecordForm* form) { return Offered(form, "new", "mnuNew"); }
bool ModifyOffered(RecordForm* form) { return Offered(form, "modify", "mnuModify"); }
bool PrintOffered(RecordForm* form) { return Offered(form, "print", "mnuPrint"); }

// The report menu that Print opens, written down as "name plan N".
QString* WatchReportMenu()
{
    static QString opened;
    opened.clear();
    gShowReportMenu = [](const QString& name, const ReportRequest& request) {
        opened = name + QStringLiteral(" plan ") + QString::number(request.serviceID);
        return 0;
    };
    return &opened;
}

// The name of a widget in the Tab order, the tab strip by that name.
QString StopName(QWidget* form, QWidget* w)
{
    if (w == Tabs(form)->tabBar())
        return QStringLiteral("tab strip");
    return w ? w->objectName() : QStringLiteral("<none>");
}

} // namespace

Q_DECLARE_METATYPE(Edits)

class TestPlanScreens : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    // The screen opened for CLIENT, its plan PLAN chosen when given.
    std::unique_ptr<RecordForm> Open(const Screen& screen, const QString& client, const QString& plan = QString())
    {
        TestSession().gCurrentSocSecNo = client;
        std::unique_ptr<RecordForm> form(screen.make());
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("form not exposed");
        if (!plan.isEmpty())
            Choose(form.get(), "cboServicePlan", plan);
        return form;
    }
    // Brown's plan of the screen, chosen.
    std::unique_ptr<RecordForm> OpenBrown(const Screen& screen) { return Open(screen, kBrown, screen.brownPlan); }

    // The intake form (a stand-in) shown, and the plan screen opened over it
    // through the screen registry as the intake form opens it.
    RecordForm* OpenOverIntake(const QString& name, const QString& client, QWidget*& intake)
    {
        const Screen& screen = ScreenNamed(name);
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        auto make = screen.make;
        ScreenRegistry::Register(name, [make] { return static_cast<QWidget*>(make()); });
        intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        TestSession().gCurrentSocSecNo = client;
        auto* form = qobject_cast<RecordForm*>(ScreenRegistry::Show(name));
        if (form && !QTest::qWaitForWindowExposed(form))
            qWarning("form not exposed");
        return form;
    }

    static void AddScreenColumn() { QTest::addColumn<QString>("screen"); }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("plan_screens"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup() { EndPlanCase(); }

    // Opened from the intake form by name, which it hides: the screen's
    // title and tabs, its plans (the program's only plan chosen by itself,
    // none of several). New (general tab only) and Save add the row for the
    // screen's client and plan, whatever client and plan another window took
    // meanwhile, with the general columns alone, stamped with the user; the
    // page tabs' columns keep what the database gives a new row. Print opens
    // the screen's report menu for its own plan.
    void rowAddedOnGeneralTab_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("plan");  // to choose; empty: chosen by itself
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("dateShown");
        const Edits hours{{"txtEntryDate", QStringLiteral("1/2/2003")},
                          {"cboProviderID", QStringLiteral("Pat Provider")},
                          {"cboThirdProviderID", QStringLiteral("<none>")},
                          {"txtHrsPerWeek", QStringLiteral("6")}};
        QTest::newRow("EPJDP") << "frmVSPEPJDP" << "EPJDP Employment Preparation"
                               << Edits{{"txtEntryDate", QStringLiteral("1/2/2003")},
                                        {"cboProviderID", QStringLiteral("Pat Provider")},
                                        {"cboSecondProviderID", QStringLiteral("<none>")},
                                        {"cboStatusIPE", QStringLiteral("Objective Agrees with IPE")},
                                        {"txtClientObjectives", QStringLiteral("Work in an office")},
                                        {"chkIsWeeklyEmail", QStringLiteral("1")},
                                        {"txtHrsPerMonth", QStringLiteral("12")}}
                               << QStringList{"ServiceID", "EntryDate", "ProviderID", "SecondProviderID", "ThirdProviderID",
                                              "ClientObjectives", "StatusIPE", "IsWeeklyEmail", "IsMonthlyStatus",
                                              "HrsPerWeek", "HrsPerMonth", "EnteredBy", "SDMLevel", "JDIOtherDescription"}
                               << "2,2003-01-02,4,-1,<null>,Work in an office,1,-1,0,0,12,4,<null>,<null>"
                               << "01/02/2003";
        QTest::newRow("OST") << "frmVSPOST" << ""
                             << Edits{{"txtEntryDate", QStringLiteral("1/2/2003")},
                                      {"cboProviderID", QStringLiteral("Pat Provider")},
                                      {"cboThirdProviderID", QStringLiteral("<none>")},
                                      {"cboStatusIPE", QStringLiteral("No IPE Provided")},
                                      {"txtClientObjectives", QStringLiteral("Office work")},
                                      {"chkIsMonthlyStatus", QStringLiteral("1")},
                                      {"txtHrsPerWeek", QStringLiteral("6")}}
                             << QStringList{"ServiceID", "EntryDate", "ProviderID", "SecondProviderID", "ThirdProviderID",
                                            "ClientObjectives", "StatusIPE", "IsWeeklyEmail", "IsMonthlyStatus",
                                            "HrsPerWeek", "HrsPerMonth", "EnteredBy", "CDCLevel", "CDCOtherDescription"}
                             << "1,2003-01-02,4,<null>,-1,Office work,0,0,-1,6,0,4,<null>,<null>"
                             << "1/2/2003";  // shown as the platform writes a date
        QTest::newRow("JAR") << "frmVSPJAR" << "Accommodation"
                             << Edits{{"txtEntryDate", QStringLiteral("1/2/2003")},
                                      {"cboProviderID", QStringLiteral("Pat Provider")},
                                      {"cboSecondProviderID", QStringLiteral("<none>")},
                                      {"cboThirdProviderID", QStringLiteral("Quinn Trainer")},
                                      {"txtClientObjectives", QStringLiteral("Keep the job at the library")},
                                      {"cboStatusIPE", QStringLiteral("Objective does not agree with IPE")},
                                      {"chkIsWeeklyEmail", QStringLiteral("0")},
                                      {"chkIsMonthlyStatus", QStringLiteral("1")},
                                      {"txtHrsPerWeek", QString()},
                                      {"txtHrsPerMonth", QStringLiteral("16")}}
                             << QStringList{"ServiceID", "EntryDate", "ProviderID", "SecondProviderID", "ThirdProviderID",
                                            "ClientObjectives", "StatusIPE", "IsWeeklyEmail", "IsMonthlyStatus",
                                            "HrsPerWeek", "HrsPerMonth", "EnteredBy", "JARReview", "JAROtherDescription"}
                             << "7,2003-01-02,4,-1,5,Keep the job at the library,2,0,-1,0,16,4,0,<null>" << "01/02/2003";
        QTest::newRow("CAST") << "frmVSPCAST" << "" << hours
                              << QStringList{"ServiceID", "EntryDate", "ProviderID", "SecondProviderID", "ThirdProviderID",
                                             "HrsPerWeek", "HrsPerMonth", "EnteredBy", "VSSOM", "VSSOtherDescription",
                                             "CPPMeetingInterval"}
                              << "3,2003-01-02,4,<null>,-1,6,0,4,<null>,<null>,<null>" << "01/02/2003";
    }
    void rowAddedOnGeneralTab()
    {
        QFETCH(QString, screen);
        QFETCH(QString, plan);
        QFETCH(Edits, edits);
        QFETCH(QStringList, columns);
        QFETCH(QString, stored);
        QFETCH(QString, dateShown);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        RecordForm* form = OpenOverIntake(screen, kAdams, intake);
        QVERIFY(form);
        QVERIFY(!intake->isVisible());
        QCOMPARE(form->windowTitle(), s.title);
        QStringList captions;
        for (int t = 0; t < Tabs(form)->count(); ++t)
            captions << Tabs(form)->tabText(t);
        QCOMPARE(captions, s.tabs);
        QCOMPARE(Items(List(form, "cboServicePlan")), s.plans);
        if (plan.isEmpty()) {
            QCOMPARE(List(form, "cboServicePlan")->currentIndex(), 0);
        } else {
            QCOMPARE(List(form, "cboServicePlan")->currentIndex(), -1);  // several plans: the user chooses
            QVERIFY(!Enabled(form, "new"));
            Choose(form, "cboServicePlan", plan);
        }
        const int planId = List(form, "cboServicePlan")->currentData().toInt();
        QCOMPARE(TestSession().gServiceID, planId);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!ModifyOffered(form) && !Enabled(form, "print"));

        QVERIFY(Click(form, "new"));
        QCOMPARE(QApplication::focusWidget(), Box(form, "txtEntryDate"));
        Apply(form, edits);
        TestSession().gCurrentSocSecNo = kBrown;  // another window's client and plan
        TestSession().gServiceID = 99;
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Stored(s, kAdams, columns), stored);
        QCOMPARE(Box(form, "txtEntryDate")->text(), dateShown);
        QVERIFY(ModifyOffered(form) && PrintOffered(form));

        const QString* menuOf = WatchReportMenu();
        QVERIFY(Click(form, "print"));
        QCOMPARE(*menuOf, screen + QStringLiteral(" plan ") + QString::number(planId));
    }

    // Modify and Save on a plan tab write that tab's columns and who saved,
    // nothing of another tab: a box left unticked is written false, a list's
    // "<none>" 0, a list left without a choice as it was, a code no item
    // carries kept, a date as the date typed, a text exactly as typed (an
    // empty one as empty). A screen opened afresh shows what was saved.
    void tabSavedAndShownAgain_data()
    {
        AddScreenColumn();
        QTest::addColumn<int>("tab");  // -1: the row as read
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("stored");

        const QStringList epjdp{"SDMPrelimInterview", "SDMTesting", "SDMLevel", "SDMVisionAssessmentDate", "VSSOM", "VSSESL",
                                "VSSTyping", "VSSOtherDescription", "EnteredBy", "EntryDate", "HrsPerWeek", "JPCADA",
                                "JDIOtherDescription"};
        QTest::newRow("EPJDP as read") << "frmVSPEPJDP" << -1 << "" << Edits{} << epjdp
                                       << "0,0,1,<null>,7,<null>,<null>,<null>,1,2024-03-04,10,-1,Arts";
        QTest::newRow("EPJDP Processes && Strategies")
            << "frmVSPEPJDP" << 1 << "chkSDMPrelimInterview"
            << Edits{{"chkSDMPrelimInterview", QStringLiteral("1")},
                     {"cboSDMLevel", QStringLiteral("Advanced")},
                     {"cboVSSESL", QStringLiteral("<none>")},
                     {"txtSDMVisionAssessmentDate", QStringLiteral("4/7/2009"), QStringLiteral("04/07/2009")},
                     {"txtVSSOtherDescription", QStringLiteral(" Braille ")}}
            << epjdp << "-1,0,2,2009-04-07,7,0,<null>, Braille ,5,2024-03-04,10,-1,Arts";
        QTest::newRow("EPJDP Job Preparation")
            << "frmVSPEPJDP" << 2 << "chkJPCADA"
            << Edits{{"chkJPCADA", QStringLiteral("0")}, {"txtJDIOtherDescription", QStringLiteral("Music and arts")}}
            << epjdp << "0,0,1,<null>,7,<null>,<null>,<null>,5,2024-03-04,10,0,Music and arts";

        // EntryDate, HrsPerWeek, EnteredBy | SDMBraille, CDCLevel, CDCOtherDescription,
        // AccessTechnologyTraining, NoteBL | DRPVM, ASJAWS
        const QStringList ost{"EntryDate", "HrsPerWeek", "EnteredBy", "SDMBraille", "CDCLevel", "CDCOtherDescription",
                              "AccessTechnologyTraining", "NoteBL", "DRPVM", "ASJAWS"};
        QTest::newRow("OST as read") << "frmVSPOST" << -1 << "" << Edits{} << ost << "2024-03-04,10,1,0,1,Desktop,<null>,-1,0,-1";
        QTest::newRow("OST Training, Page 1")
            << "frmVSPOST" << 1 << "chkSDMPrelimInterview"
            << Edits{{"chkSDMBraille", QStringLiteral("1")},
                     {"cboCDCLevel", QStringLiteral("Advanced")},
                     {"txtCDCOtherDescription", QString()},
                     {"txtAccessTechnologyTraining", QStringLiteral("Screen reader basics")},
                     {"chkNoteBL", QStringLiteral("0")}}
            << ost << "2024-03-04,10,5,-1,2,,Screen reader basics,0,0,-1";
        QTest::newRow("OST Training, Page 2") << "frmVSPOST" << 2 << "chkDISPB40"
                                              << Edits{{"chkDRPVM", QStringLiteral("1")}, {"chkASJAWS", QStringLiteral("0")}}
                                              << ost << "2024-03-04,10,5,0,1,Desktop,<null>,-1,-1,0";

        // The activities page, who saved and two general columns, in this order.
        const QStringList jar{"SDMPrelimInterview", "JARReview", "JARAnalysis", "JARAssessment", "JARRestructuring", "JARJaws",
                              "JARWindowEyes", "JARInstallation", "JAREquipment", "JARReferOST", "JARReferVocational",
                              "JARReport", "JARResearch", "JARFollowUp", "JARClosure", "JAROther", "JAROtherDescription",
                              "EnteredBy", "EntryDate", "StatusIPE", "HrsPerWeek"};
        QTest::newRow("JAR as read") << "frmVSPJAR" << -1 << "" << Edits{} << jar
                                     << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,<null>,1,2024-03-04,1,10";
        QTest::newRow("JAR description only") << "frmVSPJAR" << 1 << "chkSDMPrelimInterview"
                                              << Edits{{"txtOtherDescription", QStringLiteral("Magnifier")}} << jar
                                              << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,Magnifier,5,2024-03-04,1,10";
        QTest::newRow("JAR Other without description") << "frmVSPJAR" << 1 << "chkSDMPrelimInterview"
                                                       << Edits{{"chkJAROther", QStringLiteral("1")}} << jar
                                                       << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,<null>,5,2024-03-04,1,10";
        QTest::newRow("JAR both referrals")
            << "frmVSPJAR" << 1 << "chkSDMPrelimInterview"
            << Edits{{"chkJarReferOST", QStringLiteral("1")}, {"chkJARVocational", QStringLiteral("1")}} << jar
            << "0,0,0,0,0,0,0,0,0,-1,-1,0,0,0,0,0,<null>,5,2024-03-04,1,10";

        // General; processes and strategies; job preparation.
        const QStringList cast{"EntryDate", "ProviderID", "SecondProviderID", "ThirdProviderID", "ClientObjectives",
                               "StatusIPE", "IsWeeklyEmail", "IsMonthlyStatus", "HrsPerWeek", "HrsPerMonth",
                               "SDMPrelimInterview", "SDMEligibilityTesting", "SDMVisionAssessmentDate",
                               "SDMTechEvalReferral", "VSSOM", "VSSESL", "VSSCounseling", "VSSTyping", "VSSSchooling",
                               "VSSCareer", "VSSImpressions", "VSSOtherDescription", "VSSOther", "JPCMethods",
                               "JPCAttitude", "JPCDress", "JPCLetters", "JPCListening", "CPPMeetingInterval", "EnteredBy"};
        const QString castGeneral = QStringLiteral("2024-03-04,5,-1,4,Find work,2,0,-1,10,40");
        const QString castStrategies = QStringLiteral("0,-1,<null>,0,<null>,<null>,<null>,2,<null>,<null>,<null>,<null>,1");
        const QString castPreparation = QStringLiteral("0,0,-1,0,-1,2");
        QTest::newRow("CAST General Information")
            << "frmVSPCAST" << 0 << "txtEntryDate"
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
            << cast
            << QStringLiteral("2025-12-01,4,-1,5,Office work,1,-1,0,12,0,") + castStrategies + u',' + castPreparation
                   + QStringLiteral(",5");
        QTest::newRow("CAST Processes && Strategies")
            << "frmVSPCAST" << 1 << "chkSDMPrelimInterview"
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
            << cast
            << castGeneral + QStringLiteral(",-1,0,2009-04-07,-1,1,0,2,2,1,2,0, Braille ,0,") + castPreparation
                   + QStringLiteral(",5");
        QTest::newRow("CAST Job Preparation")
            << "frmVSPCAST" << 2 << "chkJPCMethods"
            << Edits{{"chkJPCMethods", QStringLiteral("1")},
                     {"chkJPCLetters", QStringLiteral("1")},
                     {"chkJPCListening", QStringLiteral("0")},
                     {"cboCPPMeetingInterval", QStringLiteral("monthly")}}
            << cast << castGeneral + u',' + castStrategies + QStringLiteral(",-1,0,-1,-1,0,3,5");
    }
    void tabSavedAndShownAgain()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(Edits, edits);
        QFETCH(QStringList, columns);
        QFETCH(QString, stored);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        auto form = OpenBrown(s);
        if (screen == QLatin1String("frmVSPJAR")) {
            // A row added on the general tab shows its activities clear.
            Tabs(form.get())->setCurrentIndex(1);
            for (const char* box : {"chkSDMPrelimInterview", "chkJARReview", "chkJAROther"})
                QVERIFY(!Check(form.get(), box)->isChecked());
            QCOMPARE(Box(form.get(), "txtOtherDescription")->text(), QString());
        }
        if (tab >= 0) {
            Tabs(form.get())->setCurrentIndex(tab);
            QVERIFY(Click(form.get(), "modify"));
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            Apply(form.get(), edits);
            TestSession().gUserID = 5;
            QVERIFY(Click(form.get(), "save"));
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        }
        QCOMPARE(Stored(s, kBrown, columns), stored);

        form.reset();
        form = OpenBrown(s);
        Tabs(form.get())->setCurrentIndex(std::max(tab, 0));
        for (const Edit& edit : edits)
            QCOMPARE(Shown(form.get(), edit.control), edit.shown.isNull() ? edit.value : edit.shown);
    }

    // While a tab is edited no other tab can be shown: the typed value stays.
    // After Save the other tab is shown, and an edit there cancelled (after
    // the question) shows the stored row again.
    void tabLockAndCancel_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("box");        // a check box of tab 1, ticked
        QTest::addColumn<QString>("otherTab");   // a check box of the next tab, as stored and after Cancel
        QTest::newRow("EPJDP") << "frmVSPEPJDP" << "chkSDMPrelimInterview" << "chkJPCADA";
        QTest::newRow("OST") << "frmVSPOST" << "chkSDMPrelimInterview" << "chkASJAWS";
        QTest::newRow("JAR") << "frmVSPJAR" << "chkJARReview" << "";
        QTest::newRow("CAST") << "frmVSPCAST" << "chkSDMPrelimInterview" << "chkJPCDress";
    }
    void tabLockAndCancel()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, otherTab);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        auto form = OpenBrown(s);
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(StatusPanelText(form.get(), 1), QString(s.tabs[1]).replace(QStringLiteral("&&"), QStringLiteral("&")) + QStringLiteral(" Tab"));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(gRecordMode[1], int(ModeModify));
        Check(form.get(), qPrintable(box))->setChecked(true);
        for (int other : {0, 2}) {
            Tabs(form.get())->setCurrentIndex(other);
            QCOMPARE(Tabs(form.get())->currentIndex(), 1);
            QCOMPARE(form->CurrentTab(), 1);
        }
        QCOMPARE(gRecordMode[1], int(ModeModify));
        QVERIFY(Check(form.get(), qPrintable(box))->isChecked());
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(gRecordMode[1], int(ModeBrowse));

        const int next = otherTab.isEmpty() ? 0 : 2;
        const QString otherName = otherTab.isEmpty() ? QStringLiteral("chkIsMonthlyStatus") : otherTab;
        Tabs(form.get())->setCurrentIndex(next);
        QCOMPARE(form->CurrentTab(), next);
        const bool was = Check(form.get(), qPrintable(otherName))->isChecked();
        QVERIFY(Click(form.get(), "modify"));
        Check(form.get(), qPrintable(otherName))->setChecked(!was);
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(messages.Prompts().first().contains(kAbandon));
        QCOMPARE(gRecordMode[next], int(ModeBrowse));
        QCOMPARE(Check(form.get(), qPrintable(otherName))->isChecked(), was);
    }

    // Return with a pending change asks: No keeps the screen with the
    // change, Yes shows the intake form again and unloads the screen; the
    // close box does the same.
    void returnShowsIntake_data()
    {
        AddScreenColumn();
        QTest::addColumn<bool>("closeBox");
        for (const QString& screen : kScreens) {
            QTest::addRow("%s Return", qPrintable(screen)) << screen << false;
            QTest::addRow("%s close box", qPrintable(screen)) << screen << true;
        }
    }
    void returnShowsIntake()
    {
        QFETCH(QString, screen);
        QFETCH(bool, closeBox);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        RecordForm* form = OpenOverIntake(screen, kBrown, intake);
        QVERIFY(form);
        if (!s.brownPlan.isEmpty())
            Choose(form, "cboServicePlan", s.brownPlan);
        QVERIFY(Click(form, "modify"));
        Type(form, "txtHrsPerWeek", QStringLiteral("20"));
        auto leave = [&] { return closeBox ? form->close() : Click(form, "return"); };
        messages.Answer(vbNo);
        leave();
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(ScreenRegistry::IsFormLoaded(screen));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form, "txtHrsPerWeek")->text(), QStringLiteral("20"));
        QVERIFY(!intake->isVisible());
        messages.Answer(vbYes);
        leave();
        QCOMPARE(messages.Prompts().size(), 2);
        QVERIFY(!ScreenRegistry::IsFormLoaded(screen));
        QVERIFY(intake->isVisible());
        QCOMPARE(Stored(s, kBrown, {QStringLiteral("HrsPerWeek")}), QStringLiteral("10"));
    }

    // The RASI tab keeps the lines of the screen's plan: Modify starts in the
    // first box; lines typed apart are stored under their places for the
    // screen's client and plan (whatever another window took meanwhile) and
    // shown again closed up, in this screen and in one opened afresh; a
    // milestone keeps its date; another plan shows its own (no) lines.
    void rasiLinesOfThePlan_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("otherPlan");  // a plan without lines, or none
        for (const QString& screen : kScreens)
            QTest::newRow(qPrintable(screen)) << screen
                                             << (screen == QLatin1String("frmVSPEPJDP") ? QStringLiteral("Job Placement")
                                                 : screen == QLatin1String("frmVSPJAR") ? QStringLiteral("Accommodation")
                                                                                        : QString());
    }
    void rasiLinesOfThePlan()
    {
        QFETCH(QString, screen);
        QFETCH(QString, otherPlan);
        const Screen& s = ScreenNamed(screen);
        const int rasi = RasiTabOf(s);
        ScriptedMessages messages;
        auto form = OpenBrown(s);
        Tabs(form.get())->setCurrentIndex(rasi);
        QCOMPARE(form->CurrentTab(), rasi);
        QCOMPARE(gRecordMode[rasi], int(ModeBrowse));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtPersonResponsible_0"));
        Type(form.get(), "txtPersonResponsible_0", QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
        Type(form.get(), "txtPersonAuthority_2", QStringLiteral("Pat Provider"));
        Lines(form.get(), "txtMilestone_1")->setPlainText(QStringLiteral("Resume written and sent to three employers"));
        Type(form.get(), "txtMilestoneDate_1", QStringLiteral("6/30/2025"));
        TestSession().gCurrentSocSecNo = kAdams;  // another window's client and plan
        TestSession().gServiceID = 99;
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[rasi], int(ModeBrowse));
        const QString plan = QString::number(s.brownPlanId);
        QCOMPARE(StoredLines(QStringLiteral("SELECT SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority FROM RASI "
                                            "ORDER BY Sequence")),
                 QStringLiteral("222334444,%1,0,Rodriguez-Villanueva, Maria Guadalupe,|222334444,%1,2,,Pat Provider").arg(plan));
        QCOMPARE(StoredLines(QStringLiteral("SELECT ServiceID, Milestone, MilestoneDate FROM Milestones")),
                 QStringLiteral("%1,Resume written and sent to three employers,2025-06-30").arg(plan));
        // Closed up: the third line shows second, the only milestone first.
        const auto closedUp = [&](RecordForm* shown) {
            QCOMPARE(Box(shown, "txtPersonResponsible_0")->text(), QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
            QCOMPARE(Box(shown, "txtPersonAuthority_1")->text(), QStringLiteral("Pat Provider"));
            QCOMPARE(Box(shown, "txtPersonAuthority_2")->text(), QString());
            QCOMPARE(Lines(shown, "txtMilestone_0")->toPlainText(), QStringLiteral("Resume written and sent to three employers"));
            QCOMPARE(Box(shown, "txtMilestoneDate_0")->text(), QStringLiteral("06/30/2025"));
        };
        closedUp(form.get());
        if (QTest::currentTestFailed())
            return;

        form.reset();
        form = OpenBrown(s);
        Tabs(form.get())->setCurrentIndex(rasi);
        closedUp(form.get());
        if (QTest::currentTestFailed() || otherPlan.isEmpty())
            return;
        Tabs(form.get())->setCurrentIndex(0);
        Choose(form.get(), "cboServicePlan", otherPlan);
        Tabs(form.get())->setCurrentIndex(rasi);
        QCOMPARE(Box(form.get(), "txtPersonResponsible_0")->text(), QString());
        QCOMPARE(Box(form.get(), "txtPersonAuthority_1")->text(), QString());
        QCOMPARE(Lines(form.get(), "txtMilestone_0")->toPlainText(), QString());
    }

    // The RASI tab of a chosen plan shows its lines and never offers New;
    // Print prints the plan there, with or without its row. Modify is
    // offered once the plan has its row, as only then can Save store the
    // lines; a Save reached without the row is refused with a message and
    // stores no line. With several plans and none chosen the tab offers
    // neither Modify nor Print.
    void rasiSaveNeedsPlanRow_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("plan");  // to choose; empty: chosen by itself
        QTest::addColumn<bool>("refused");
        QTest::newRow("EPJDP plan without its row") << "frmVSPEPJDP" << kAdams << "EPJDP Employment Preparation" << true;
        QTest::newRow("EPJDP plan with its row") << "frmVSPEPJDP" << kBrown << "EPJDP Employment Preparation" << false;
        QTest::newRow("OST plan without its row") << "frmVSPOST" << kAdams << "" << true;
        QTest::newRow("OST plan with its row") << "frmVSPOST" << kBrown << "" << false;
        QTest::newRow("JAR plan without its row") << "frmVSPJAR" << kBrown << "Job Retention" << true;
        QTest::newRow("JAR plan with its row") << "frmVSPJAR" << kBrown << "Technical Evaluation" << false;
        QTest::newRow("CAST plan without its row") << "frmVSPCAST" << kAdams << "" << true;
        QTest::newRow("CAST plan with its row") << "frmVSPCAST" << kBrown << "" << false;
    }
    void rasiSaveNeedsPlanRow()
    {
        QFETCH(QString, screen);
        QFETCH(QString, client);
        QFETCH(QString, plan);
        QFETCH(bool, refused);
        const Screen& s = ScreenNamed(screen);
        const int rasi = RasiTabOf(s);
        ScriptedMessages messages;
        auto form = Open(s, client);
        if (!plan.isEmpty()) {
            Tabs(form.get())->setCurrentIndex(rasi);
            QCOMPARE(gRecordMode[rasi], int(ModeNoRecord));  // no plan chosen
            QVERIFY(!ModifyOffered(form.get()) && !PrintOffered(form.get()));
            Tabs(form.get())->setCurrentIndex(0);
            Choose(form.get(), "cboServicePlan", plan);
        }
        Tabs(form.get())->setCurrentIndex(rasi);
        QCOMPARE(form->CurrentTab(), rasi);
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("new"))->isVisible());
        QVERIFY(PrintOffered(form.get()));
        const QString* menuOf = WatchReportMenu();
        QVERIFY(Click(form.get(), "print"));
        QCOMPARE(*menuOf, screen + QStringLiteral(" plan ") + QString::number(List(form.get(), "cboServicePlan")->currentData().toInt()));
        if (refused) {
            QCOMPARE(gRecordMode[rasi], int(ModeNoRecord));
            QCOMPARE(Box(form.get(), "txtPersonResponsible_0")->text(), QString());
            QVERIFY(!ModifyOffered(form.get()));
            form->RunCommand(RecordForm::Command::Modify);
            QCOMPARE(gRecordMode[rasi], int(ModeNoRecord));
            QVERIFY(Box(form.get(), "txtPersonResponsible_0")->isReadOnly());
            form->RunCommand(RecordForm::Command::Save);
            QCOMPARE(messages.Prompts(), QStringList{PlanForm::NoPlanRowMessage()});
            QCOMPARE(StoredLines(QStringLiteral("SELECT COUNT(*) FROM RASI")), QStringLiteral("0"));
            return;
        }
        QCOMPARE(gRecordMode[rasi], int(ModeBrowse));
        QVERIFY(ModifyOffered(form.get()));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(gRecordMode[rasi], int(ModeModify));
        QVERIFY(!PrintOffered(form.get()));
        // The general tab cannot be shown while the lines are being edited.
        Tabs(form.get())->setCurrentIndex(0);
        QCOMPARE(form->CurrentTab(), rasi);
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[rasi], int(ModeBrowse));
        Tabs(form.get())->setCurrentIndex(0);
        QCOMPARE(form->CurrentTab(), 0);
    }

    // A plan with more lines stored than the tab has places shows the first
    // ones and says so, whole, in the status bar of the screen; Modify then
    // starts on the first box.
    void moreLinesThanShown_data()
    {
        AddScreenColumn();
        for (const QString& screen : kScreens)
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void moreLinesThanShown()
    {
        QFETCH(QString, screen);
        const Screen& s = ScreenNamed(screen);
        for (int sequence = 0; sequence < 5; ++sequence)
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) "
                                                    "VALUES (?, ?, ?, ?)"),
                                     {kBrown, s.brownPlanId, sequence, QStringLiteral("R%1").arg(sequence)});
        ScriptedMessages messages;
        auto form = OpenBrown(s);
        Tabs(form.get())->setCurrentIndex(RasiTabOf(s));
        QCOMPARE(Box(form.get(), "txtPersonResponsible_3")->text(), QStringLiteral("R3"));
        QCOMPARE(StatusPanelText(form.get(), 1), PlanForm::MoreLinesMessage());
        // The warning is read whole in the status bar, not cut off at its end.
        const auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1"));
        QVERIFY(panel && panel->isVisible());
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(panel->fontMetrics().horizontalAdvance(panel->text()))
                                .arg(panel->contentsRect().width())));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtPersonResponsible_0"));
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // A stored code that no item of its list carries (a provider no longer a
    // user, a code of another version) is shown as a marked item and kept by
    // a save of the tab that changes another field; choosing a listed item
    // replaces it, and the marked item is gone.
    void unlistedCodeKept_data()
    {
        AddScreenColumn();
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("itemCode");
        QTest::addColumn<Edits>("otherEdit");
        QTest::newRow("EPJDP timing") << "frmVSPEPJDP" << 1 << "cboVSSOM" << "VSSOM" << 7 << "During" << "1"
                                      << Edits{{"chkSDMWord", QStringLiteral("1")}};
        QTest::newRow("EPJDP skill level") << "frmVSPEPJDP" << 1 << "cboSDMLevel" << "SDMLevel" << 9 << "Beginner" << "0"
                                           << Edits{{"chkSDMPrelimInterview", QStringLiteral("1")}};
        QTest::newRow("OST training level") << "frmVSPOST" << 1 << "cboCDCLevel" << "CDCLevel" << 7 << "Beginner" << "0"
                                            << Edits{{"chkSDMBraille", QStringLiteral("1")}};
        QTest::newRow("JAR IPE status") << "frmVSPJAR" << 0 << "cboStatusIPE" << "StatusIPE" << 9 << "No IPE Provided"
                                        << "0" << Edits{{"txtHrsPerWeek", QStringLiteral("12")}};
        QTest::newRow("JAR provider no longer on file") << "frmVSPJAR" << 0 << "cboThirdProviderID" << "ThirdProviderID" << 77
                                                        << "Pat Provider" << "4" << Edits{{"txtHrsPerWeek", QStringLiteral("12")}};
        QTest::newRow("CAST primary provider") << "frmVSPCAST" << 0 << "cboProviderID" << "ProviderID" << 9
                                               << "Quinn Trainer" << "5" << Edits{{"txtHrsPerWeek", QStringLiteral("11")}};
        QTest::newRow("CAST timing") << "frmVSPCAST" << 1 << "cboVSSOther" << "VSSOther" << 9 << "Before" << "2"
                                     << Edits{{"chkSDMPrelimInterview", QStringLiteral("1")}};
        QTest::newRow("CAST meeting interval") << "frmVSPCAST" << 2 << "cboCPPMeetingInterval" << "CPPMeetingInterval" << 9
                                               << "<none>" << "0" << Edits{{"chkJPCMath", QStringLiteral("1")}};
    }
    void unlistedCodeKept()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, column);
        QFETCH(int, code);
        QFETCH(QString, item);
        QFETCH(QString, itemCode);
        QFETCH(Edits, otherEdit);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(s.table, column).arg(code));
        auto form = OpenBrown(s);
        Tabs(form.get())->setCurrentIndex(tab);
        const QString marked = QStringLiteral("%1 (not in the list)").arg(code);
        QComboBox* box = List(form.get(), qPrintable(list));
        QCOMPARE(box->currentText(), marked);
        QCOMPARE(box->currentData().toInt(), code);
        QCOMPARE(box->currentIndex(), box->count() - 1);  // after the list's own items
        QVERIFY(Click(form.get(), "modify"));
        Apply(form.get(), otherEdit);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(s, kBrown, {column}), QString::number(code));
        QCOMPARE(box->currentText(), marked);

        QVERIFY(Click(form.get(), "modify"));
        Choose(form.get(), qPrintable(list), item);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(Stored(s, kBrown, {column}), itemCode);
        QCOMPARE(box->currentText(), item);
        QVERIFY(box->findText(marked) < 0);  // the marked item is gone
        QVERIFY(!Items(box).contains(QStringLiteral("(not in the list)")));
    }

    // The lists of each screen with their codes, none chosen before a row is
    // shown: providers by name (a user without a first name is none), with
    // "<none>" (-1) first in the second and third; the fixed lists.
    void lists_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("items");
        const QString timing = QStringLiteral("<none>=0|During=1|Before=2");
        const QString interval = QStringLiteral("<none>=0|1-3 times a Week=1|every 2 weeks=2|monthly=3");
        const QString level = QStringLiteral("Beginner=0|Intermediate=1|Advanced=2");
        for (const QString& screen : kScreens) {
            const QByteArray bytes = screen.toLatin1();
            const char* name = bytes.constData();
            QTest::addRow("%s primary provider", name) << screen << "cboProviderID" << kProviders;
            QTest::addRow("%s secondary provider", name) << screen << "cboSecondProviderID" << "<none>=-1|" + kProviders;
            QTest::addRow("%s tertiary provider", name) << screen << "cboThirdProviderID" << "<none>=-1|" + kProviders;
            QTest::addRow("%s IPE status", name) << screen << "cboStatusIPE" << kIpeItems;
        }
        QTest::newRow("EPJDP timing") << "frmVSPEPJDP" << "cboVSSOther" << timing;
        QTest::newRow("EPJDP meeting interval") << "frmVSPEPJDP" << "cboCPPMeetingInterval" << interval;
        QTest::newRow("EPJDP skill level") << "frmVSPEPJDP" << "cboSDMLevel" << level;
        QTest::newRow("OST training level") << "frmVSPOST" << "cboCDCLevel" << level;
        QTest::newRow("CAST timing") << "frmVSPCAST" << "cboVSSImpressions" << timing;
        QTest::newRow("CAST meeting interval") << "frmVSPCAST" << "cboCPPMeetingInterval" << interval;
    }
    void lists()
    {
        QFETCH(QString, screen);
        QFETCH(QString, list);
        QFETCH(QString, items);
        auto form = Open(ScreenNamed(screen), kAdams);
        QCOMPARE(Items(List(form.get(), qPrintable(list))), items);
        QCOMPARE(List(form.get(), qPrintable(list))->currentIndex(), -1);
    }

    // The hours of a week are no more than the week's 168: more is told
    // naming the box, keeps the focus and stores nothing.
    void hoursPerWeek_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("stored");
        const QString tooMany =
            QStringLiteral("'%1' is too large for the Approximate Hours per Week\r\nPlease enter a number from 0 to 168");
        for (const QString& screen : kScreens) {
            const QByteArray bytes = screen.toLatin1();
            const char* name = bytes.constData();
            QTest::addRow("%s a whole week", name) << screen << "168" << "" << "168";
            QTest::addRow("%s full time", name) << screen << "40" << "" << "40";
            QTest::addRow("%s an hour over", name) << screen << "169" << tooMany.arg(QStringLiteral("169")) << "";
            QTest::addRow("%s largest whole number", name)
                << screen << "2,147,483,647" << tooMany.arg(QStringLiteral("2,147,483,647")) << "";
        }
    }
    void hoursPerWeek()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        auto form = OpenBrown(s);
        const QString before = Stored(s, kBrown, {QStringLiteral("HrsPerWeek")});
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtHrsPerWeek", typed);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Stored(s, kBrown, {QStringLiteral("HrsPerWeek")}), message.isEmpty() ? stored : before);
        if (message.isEmpty())
            return;
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtHrsPerWeek"));
    }

    // The status-bar prompt of a field of the tab being modified, as it gets
    // the focus, and the caption it carries where it differs.
    void prompts_data()
    {
        AddScreenColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("caption");
        QTest::newRow("EPJDP third provider") << "frmVSPEPJDP" << "cboThirdProviderID" << 0
                                              << "Please select a Select Terciary Provider" << "";
        QTest::newRow("EPJDP skill level") << "frmVSPEPJDP" << "cboSDMLevel" << 1 << "Please select a Training Level" << "";
        QTest::newRow("EPJDP other strategy") << "frmVSPEPJDP" << "txtVSSOtherDescription" << 1
                                              << "Please enter the Other Strategy Description" << "";
        QTest::newRow("EPJDP other industry") << "frmVSPEPJDP" << "txtJDIOtherDescription" << 2
                                              << "Please enter the Other Strategy Description" << "";
        QTest::newRow("EPJDP skills course") << "frmVSPEPJDP" << "chkJPCSkills" << 2 << "Interview Skills, Video Tape" << "";
        QTest::newRow("EPJDP client's first name") << "frmVSPEPJDP" << "txtFirstName" << 0 << "Client's First Name" << "";
        QTest::newRow("OST entry date") << "frmVSPOST" << "txtEntryDate" << 0 << "Please enter the Date Form Completed" << "";
        QTest::newRow("OST eligibility testing") << "frmVSPOST" << "chkSDMEligibilityTesting" << 1
                                                 << "CAST Eligibility Testing?"
                                                 << "Eligibility Testing/Computer Skills Assessment";
        QTest::newRow("OST training level") << "frmVSPOST" << "cboCDCLevel" << 1 << "Please select a Training Level" << "";
        QTest::newRow("OST other course") << "frmVSPOST" << "txtCDCOtherDescription" << 1
                                          << "Please enter the Other Description" << "";
        QTest::newRow("OST notetaker") << "frmVSPOST" << "chkNoteBnS" << 1 << "Braille 'n' Speak?" << "Braille \"n\" Speak";
        QTest::newRow("OST Braille display") << "frmVSPOST" << "chkDISPAS40" << 2 << "Alva Satillite 40/80?"
                                             << "Alva Satallite 40/80";
        QTest::newRow("OST first milestone") << "frmVSPOST" << "txtMilestone_0" << 3
                                             << "Please enter the Milestone 1 Description" << "";
        QTest::newRow("OST third milestone") << "frmVSPOST" << "txtMilestone_2" << 3
                                             << "Please enter the Milestone 3 Description" << "";
        QTest::newRow("OST milestone date") << "frmVSPOST" << "txtMilestoneDate_1" << 3
                                            << "Please enter the Date to be Completed" << "";
        QTest::newRow("OST informed, line 4") << "frmVSPOST" << "txtPersonInformed_3" << 3
                                              << "Please enter the Person to be Informed" << "";
        QTest::newRow("JAR entry date") << "frmVSPJAR" << "txtEntryDate" << 0 << "Please enter the Entry Date" << "";
        QTest::newRow("JAR monthly staffing") << "frmVSPJAR" << "chkIsMonthlyStatus" << 0 << "onthly Staffing with ZOD?"
                                              << "Monthly Staffing With ZOD?";
        QTest::newRow("JAR third provider") << "frmVSPJAR" << "cboThirdProviderID" << 0
                                            << "Please select a Select Terciary Provider" << "";
        QTest::newRow("JAR phone assessment") << "frmVSPJAR" << "chkSDMPrelimInterview" << 1
                                              << "Preliminary Phone Assessment?" << "Preliminary Phone Assessment";
        QTest::newRow("JAR WindowEyes") << "frmVSPJAR" << "chkJARWindowEyes" << 1 << "WindowEyes Configuation"
                                        << "WindowEyes Configuration/Set Files";
        QTest::newRow("JAR vocational referral") << "frmVSPJAR" << "chkJARVocational" << 1 << "Refer to Vocational Program"
                                                 << "Refer to Vocational Program for Assistance";
        QTest::newRow("JAR Other") << "frmVSPJAR" << "chkJAROther" << 1 << "Other Action" << "Other:";
        QTest::newRow("JAR Other description") << "frmVSPJAR" << "txtOtherDescription" << 1
                                               << "Please enter the Other Description" << "";
        QTest::newRow("JAR first milestone") << "frmVSPJAR" << "txtMilestone_0" << 2
                                             << "Please enter the Milestone 1 Description" << "";
        QTest::newRow("JAR third milestone") << "frmVSPJAR" << "txtMilestone_2" << 2
                                             << "Please enter the Milestone 3 Description" << "";
        QTest::newRow("JAR milestone date") << "frmVSPJAR" << "txtMilestoneDate_2" << 2
                                            << "Please enter the Date to be Completed" << "";
        QTest::newRow("JAR informed, line 4") << "frmVSPJAR" << "txtPersonInformed_3" << 2
                                              << "Please enter the Person to be Informed" << "";
        QTest::newRow("CAST entry date") << "frmVSPCAST" << "txtEntryDate" << 0 << "Please enter the Entry Date" << "";
        QTest::newRow("CAST eligibility testing") << "frmVSPCAST" << "chkSDMEligibilityTesting" << 1
                                                  << "CAST Eligibility Testing?" << "CAST Eligibility Testing";
        QTest::newRow("CAST technical evaluation") << "frmVSPCAST" << "chkSDMTechEvalReferral" << 1
                                                   << "Referral to Tech Evaluation?" << "Referral to Technical Evaluation";
        QTest::newRow("CAST vision assessment") << "frmVSPCAST" << "txtSDMVisionAssessmentDate" << 1
                                                << "Please enter the Functional Vision Assess. Date" << "";
        QTest::newRow("CAST other strategy") << "frmVSPCAST" << "cboVSSOther" << 1 << "Please select a Other Strategy" << "";
        QTest::newRow("CAST customer service") << "frmVSPCAST" << "chkJPCMethods" << 2 << "Customer Service Methods"
                                               << "Customer Service Methods ant Techniques";
        QTest::newRow("CAST letters") << "frmVSPCAST" << "chkJPCLetters" << 2 << "Cover & Thank You Letters"
                                      << "Cover && Thank You Letters";
        QTest::newRow("CAST second milestone") << "frmVSPCAST" << "txtMilestone_1" << 3
                                               << "Please enter the Milestone 2 Description" << "";
        QTest::newRow("CAST milestone date") << "frmVSPCAST" << "txtMilestoneDate_2" << 3
                                             << "Please enter the Date to be Completed" << "";
        QTest::newRow("CAST support, line 3") << "frmVSPCAST" << "txtPersonSupport_2" << 3
                                              << "Please enter the Person to Provide Support" << "";
    }
    void prompts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(int, tab);
        QFETCH(QString, prompt);
        QFETCH(QString, caption);
        ScriptedMessages messages;
        auto form = OpenBrown(ScreenNamed(screen));
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));  // a locked field takes no focus
        auto* control = form->findChild<QWidget*>(field);
        QVERIFY(control);
        control->setFocus();
        QCOMPARE(StatusPanelText(form.get(), 1), prompt);
        if (!caption.isEmpty())
            QCOMPARE(qobject_cast<QCheckBox*>(control)->text(), caption);
    }

    // Enter moves on in the screen's reading order, and so does Tab across
    // a row of boxes, left box then right box, row by row.
    void focusMovesOn_data()
    {
        AddScreenColumn();
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        QTest::newRow("JAR entry date") << "frmVSPJAR" << 0 << "txtEntryDate" << enter << "cboProviderID";
        QTest::newRow("JAR hours") << "frmVSPJAR" << 0 << "txtHrsPerWeek" << enter << "txtHrsPerMonth";
        QTest::newRow("JAR activity row") << "frmVSPJAR" << 1 << "chkJARReview" << tab << "chkJARAnalysis";
        QTest::newRow("JAR next activity row") << "frmVSPJAR" << 1 << "chkJARAnalysis" << tab << "chkJARAssessment";
        QTest::newRow("JAR Other and its text") << "frmVSPJAR" << 1 << "chkJAROther" << tab << "txtOtherDescription";
        QTest::newRow("JAR RASI line") << "frmVSPJAR" << 2 << "txtPersonInformed_0" << enter << "txtPersonResponsible_1";
        QTest::newRow("JAR milestone") << "frmVSPJAR" << 2 << "txtMilestone_0" << enter << "txtMilestoneDate_0";
        QTest::newRow("CAST date to referral") << "frmVSPCAST" << 1 << "txtSDMVisionAssessmentDate" << enter
                                               << "chkSDMTechEvalReferral";
        QTest::newRow("CAST impressions to other") << "frmVSPCAST" << 1 << "cboVSSImpressions" << enter
                                                   << "txtVSSOtherDescription";
        QTest::newRow("CAST other to its timing") << "frmVSPCAST" << 1 << "txtVSSOtherDescription" << enter << "cboVSSOther";
        QTest::newRow("EPJDP RASI line") << "frmVSPEPJDP" << 3 << "txtPersonInformed_1" << enter << "txtPersonResponsible_2";
        QTest::newRow("OST milestone") << "frmVSPOST" << 3 << "txtMilestone_2" << enter << "txtMilestoneDate_2";
    }
    void focusMovesOn()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        ScriptedMessages messages;
        auto form = OpenBrown(ScreenNamed(screen));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));
        auto* start = form->findChild<QWidget*>(from);
        QVERIFY(start);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        // The Tab that Enter sends is queued.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), to);
    }

    // Tab goes through the screen as the user reads it, and Shift+Tab back
    // the same way: the client's boxes (number, home phone, first and last
    // name; shown only, yet in the cycle), the tab strip (on the OST screen
    // last, after the last milestone date), the plan list and the tab's
    // fields that take typing now. The Tab order itself holds every field,
    // tab by tab (the RASI tab last), locked or not.
    void tabOrder_data()
    {
        AddScreenColumn();
        QTest::addColumn<QStringList>("pageFields");  // fields of the page tabs, in their order
        QTest::newRow("EPJDP") << "frmVSPEPJDP" << QStringList{"chkSDMPrelimInterview", "chkJPCADA"};
        QTest::newRow("OST") << "frmVSPOST"
                             << QStringList{"chkSDMPrelimInterview", "txtAccessTechnologyTraining", "chkNoteME", "chkDISPB40",
                                            "chkASZoomBone"};
        QTest::newRow("JAR") << "frmVSPJAR" << QStringList{"chkSDMPrelimInterview", "chkJARReview", "txtOtherDescription"};
        QTest::newRow("CAST") << "frmVSPCAST" << QStringList{"chkSDMPrelimInterview", "chkJPCMethods"};
    }
    void tabOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, pageFields);
        const Screen& s = ScreenNamed(screen);
        ScriptedMessages messages;
        auto form = OpenBrown(s);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QStringList header{"txtSSN", "txtHomePhone", "txtFirstName", "txtLastName"};
        QStringList stops = header;
        if (!s.tabStripLast)
            stops << QStringLiteral("tab strip");
        stops << QStringList{"cboServicePlan", "txtEntryDate", "txtHrsPerMonth"} << pageFields
              << QStringList{"txtPersonResponsible_0", "txtPersonInformed_3", "txtMilestone_0", "txtMilestoneDate_0",
                             "txtMilestoneDate_2"};
        if (s.tabStripLast)
            stops << QStringLiteral("tab strip");
        QWidget* first = Box(form.get(), "txtSSN");
        QStringList chain;
        QWidget* w = first;
        do {
            const QString name = StopName(form.get(), w);
            if (stops.contains(name) && !chain.contains(name))  // a locked box takes no focus, but keeps its place
                chain << name;
            w = w->nextInFocusChain();
        } while (w != first);
        QCOMPARE(chain, stops);

        // The keys, in browse mode: the client's boxes, the strip where the
        // screen puts it and the plan list; round and round.
        const auto walk = [&](bool forward) {
            QStringList visited;
            first->setFocus(Qt::OtherFocusReason);
            for (int i = 0; i < 12 && QApplication::focusWidget(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                visited << StopName(form.get(), QApplication::focusWidget());
            }
            return visited;
        };
        QStringList cycle = header;
        if (!s.tabStripLast)
            cycle << QStringLiteral("tab strip");
        cycle << QStringLiteral("cboServicePlan");
        if (s.tabStripLast)
            cycle << QStringLiteral("tab strip");
        QStringList forward, backward;
        for (int i = 1; forward.size() < 12; ++i)
            forward << cycle[i % cycle.size()];
        for (int i = int(cycle.size()) - 1; backward.size() < 12; --i)
            backward << cycle[(i % cycle.size() + cycle.size()) % cycle.size()];
        QCOMPARE(walk(true), forward);
        QCOMPARE(walk(false), backward);

        // Shift+Tab from the plan list goes back to the client's last name.
        List(form.get(), "cboServicePlan")->setFocus();
        QTest::keyClick(List(form.get(), "cboServicePlan"), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(StopName(form.get(), QApplication::focusWidget()),
                 s.tabStripLast ? QStringLiteral("txtLastName") : QStringLiteral("tab strip"));

        // Modifying the general tab: its fields join the cycle in reading order.
        QVERIFY(Click(form.get(), "modify"));
        Box(form.get(), "txtLastName")->setFocus();
        QTest::keyClick(Box(form.get(), "txtLastName"), Qt::Key_Tab);
        if (!s.tabStripLast)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(StopName(form.get(), QApplication::focusWidget()), QStringLiteral("cboServicePlan"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(StopName(form.get(), QApplication::focusWidget()), QStringLiteral("txtEntryDate"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(StopName(form.get(), QApplication::focusWidget()), QStringLiteral("cboServicePlan"));
        QVERIFY(Click(form.get(), "cancel"));

        if (s.tabStripLast) {
            // The strip is reached from the last milestone date.
            Tabs(form.get())->setCurrentIndex(RasiTabOf(s));
            QVERIFY(Click(form.get(), "modify"));
            Box(form.get(), "txtMilestoneDate_2")->setFocus();
            QTest::keyClick(Box(form.get(), "txtMilestoneDate_2"), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Tabs(form.get())->tabBar()));
        }
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screens to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot))
            form->grab().save(shot + u'/' + screen + QStringLiteral("-tab-order.png"));
    }

    // After Save or Cancel no field is typed in: the prompt of the field
    // left gives way to the record's position on a plan tab and to the
    // default hint on the RASI tab, which shows lines, not a record. A Save
    // refused keeps the prompt of the field to correct.
    void promptGivesWayAfterEdit_data()
    {
        AddScreenColumn();
        QTest::addColumn<bool>("rasi");
        QTest::addColumn<QString>("command");
        for (const QString& screen : kScreens)
            for (const bool rasi : {false, true})
                for (const char* command : {"save", "cancel"})
                    QTest::addRow("%s %s %s", qPrintable(screen), rasi ? "RASI" : "general", command)
                        << screen << rasi << QString::fromLatin1(command);
    }
    void promptGivesWayAfterEdit()
    {
        QFETCH(QString, screen);
        QFETCH(bool, rasi);
        QFETCH(QString, command);
        const Screen& s = ScreenNamed(screen);
        const QString hint = QStringLiteral("Press 'F1' for help on this Form or Highlighted Field");
        const QString savedHint = std::exchange(gDefaultStatusText, hint);
        const auto restore = qScopeGuard([&] { gDefaultStatusText = savedHint; });
        ScriptedMessages messages;
        if (command == QLatin1String("cancel"))
            messages.Answer(vbYes);  // the changes are given up
        auto form = OpenBrown(s);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const int tab = rasi ? RasiTabOf(s) : 0;
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));
        const char* field = rasi ? "txtPersonSupport_1" : "txtHrsPerMonth";
        const QString prompt = rasi ? QStringLiteral("Please enter the Person to Provide Support")
                                    : QStringLiteral("Please enter the Approx Hours per Month");
        Box(form.get(), field)->setFocus();
        QCOMPARE(StatusPanelText(form.get(), 1), prompt);
        Type(form.get(), field, rasi ? QStringLiteral("Zimmermann-Oyelaran, Christopher Alexander") : QStringLiteral("32"));
        QVERIFY(Click(form.get(), qPrintable(command)));
        QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        QCOMPARE(StatusPanelText(form.get(), 1), rasi ? hint : QStringLiteral("Record 1 of 1"));

        // A Save refused keeps the field's prompt.
        if (rasi || command != QLatin1String("save"))
            return;
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtHrsPerWeek", QStringLiteral("169"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Please enter the Approx Hours per Week"));
    }

    // ---------------------------------------------------------------- one screen alone

    // EPJDP, a program of several plans: every plan is offered and none
    // chosen; New waits for one. A plan without a row offers New on the
    // general tab only; after its Save New is no longer offered (and refused),
    // every plan tab shows the row and offers Modify, whose Save writes into
    // it; another plan has no row of its own yet.
    void severalPlansNewOnceEach()
    {
        const Screen& s = ScreenNamed(QStringLiteral("frmVSPEPJDP"));
        ScriptedMessages messages;
        auto form = Open(s, kAdams);
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), -1);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("General Information Tab"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(Box(form.get(), "txtHomePhone")->text(), QStringLiteral("(555) 123-4567"));
        QVERIFY(!NewOffered(form.get()) && !ModifyOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});

        Choose(form.get(), "cboServicePlan", s.brownPlan);
        QCOMPARE(TestSession().gServiceID, 2);
        QVERIFY(NewOffered(form.get()));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QVERIFY(!Enabled(form.get(), "save"));  // nothing typed yet
        Type(form.get(), "txtEntryDate", QStringLiteral("1/2/2003"));
        QVERIFY(Enabled(form.get(), "save"));
        Choose(form.get(), "cboSecondProviderID", QStringLiteral("<none>"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(List(form.get(), "cboSecondProviderID")->currentText(), QStringLiteral("<none>"));
        QCOMPARE(List(form.get(), "cboThirdProviderID")->currentIndex(), -1);
        QCOMPARE(Box(form.get(), "txtHrsPerWeek")->text(), QStringLiteral("0"));
        QVERIFY(!NewOffered(form.get()));
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList(2, kNotAvailable));

        // The page tabs show the new row at once: Modify, no New.
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QVERIFY(ModifyOffered(form.get()));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("new"))->isVisible()
                && !form->Menu(QStringLiteral("mnuNew"))->isVisible());
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList(3, kNotAvailable));
        QVERIFY(Click(form.get(), "modify"));
        Check(form.get(), "chkSDMWord")->setChecked(true);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(Stored(s, kAdams, {QStringLiteral("SDMWord"), QStringLiteral("SDMExcel"), QStringLiteral("EntryDate")}),
                 QStringLiteral("-1,0,2003-01-02"));
        Tabs(form.get())->setCurrentIndex(0);
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("new"))->isVisible());

        // Job Placement has no row of its own yet.
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Placement"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(NewOffered(form.get()));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QString());
    }

    // EPJDP with one plan left in the program: it is chosen by itself, its
    // row shown in browse mode with the position in the status bar.
    void onlyPlanChosenByItself()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET TableName = 'VSPJAR' WHERE ServiceID = 4"));
        ScriptedMessages messages;
        auto form = Open(ScreenNamed(QStringLiteral("frmVSPEPJDP")), kBrown);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET TableName = 'VSPEPJDP' WHERE ServiceID = 4"));
        QCOMPARE(Items(List(form.get(), "cboServicePlan")), QStringLiteral("EPJDP Employment Preparation=2"));
        QCOMPARE(List(form.get(), "cboServicePlan")->currentIndex(), 0);
        QCOMPARE(TestSession().gServiceID, 2);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 1"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("03/04/2024"));
        QCOMPARE(List(form.get(), "cboProviderID")->currentText(), QStringLiteral("Quinn Trainer"));
        QVERIFY(Check(form.get(), "chkIsWeeklyEmail")->isChecked());
        QVERIFY(!NewOffered(form.get()));
        QVERIFY(ModifyOffered(form.get()));
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(List(form.get(), "cboSDMLevel")->currentText(), QStringLiteral("Intermediate"));
        QVERIFY(messages.Prompts().isEmpty());
    }

    // EPJDP: the plans are listed by their number, whatever order the
    // database would read them in (here by an index on their names).
    void plansInTheirOrder()
    {
        const bool server = m_backend == QLatin1String("mariadb");
        TestSession().gDataConnection->Execute(QStringLiteral("CREATE INDEX PlansByName ON ServicePlans (TableName, ServiceDescription)"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET ServiceDescription = 'Preparation' WHERE ServiceID = 2"));
        auto form = Open(ScreenNamed(QStringLiteral("frmVSPEPJDP")), kAdams);
        const QString items = Items(List(form.get(), "cboServicePlan"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE ServicePlans SET ServiceDescription = 'EPJDP Employment Preparation' "
                                                "WHERE ServiceID = 2"));
        TestSession().gDataConnection->Execute(server ? QStringLiteral("DROP INDEX PlansByName ON ServicePlans")
                                        : QStringLiteral("DROP INDEX PlansByName"));
        QCOMPARE(items, QStringLiteral("Preparation=2|Job Placement=4"));
    }

    // OST: the entry date is shown as the platform writes a date, stays as
    // typed when its box is left, and Save stores the date the text means;
    // an empty box stores no date, and a text that is no date is refused
    // with a message, the stored date kept and the tab still being edited.
    void ostEntryDateAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("month and day without zeros") << "3/5/2024" << "2024-03-05" << "3/5/2024";
        QTest::newRow("with zeros") << "07/09/2023" << "2023-07-09" << "7/9/2023";
        QTest::newRow("two-digit year") << "12/24/24" << "2024-12-24" << "12/24/2024";
        QTest::newRow("empty") << "" << "<null>" << "";
        QTest::newRow("no date") << "next week" << "2024-03-04" << "next week";
        QTest::newRow("impossible day") << "2/30/2024" << "2024-03-04" << "2/30/2024";
    }
    void ostEntryDateAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const Screen& s = ScreenNamed(QStringLiteral("frmVSPOST"));
        ScriptedMessages messages;
        auto form = Open(s, kBrown);
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("3/4/2024"));
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtEntryDate", typed);
        List(form.get(), "cboProviderID")->setFocus();
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), typed);
        // What is no date is told as the box is left, as in every date box, and keeps the focus.
        const bool refused = stored == QStringLiteral("2024-03-04");
        QCOMPARE(messages.Prompts().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(form.get(), "txtEntryDate")));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), refused ? 2 : 0);
        if (refused)
            QVERIFY2(messages.Prompts().last().contains(QStringLiteral("is not a valid date")),
                     qPrintable(messages.Prompts().last()));
        QCOMPARE(gRecordMode[0], int(refused ? ModeModify : ModeBrowse));
        QCOMPARE(Stored(s, kBrown, {QStringLiteral("EntryDate")}), stored);
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), shown);
    }

    // JAR: a plan filled tab by tab (general, activities, RASI) is stored as
    // put in, and a fresh screen shows every field again; Return shows the
    // intake form.
    void jarPlanFilledAndReadBack()
    {
        const Screen& s = ScreenNamed(QStringLiteral("frmVSPJAR"));
        const Edits general{{"txtEntryDate", QStringLiteral("1/2/2003"), QStringLiteral("01/02/2003")},
                            {"cboProviderID", QStringLiteral("Pat Provider")},
                            {"cboSecondProviderID", QStringLiteral("<none>")},
                            {"cboThirdProviderID", QStringLiteral("Quinn Trainer")},
                            {"txtClientObjectives", QStringLiteral("Keep the job at the library")},
                            {"cboStatusIPE", QStringLiteral("Objective does not agree with IPE")},
                            {"chkIsWeeklyEmail", QStringLiteral("0")},
                            {"chkIsMonthlyStatus", QStringLiteral("1")},
                            {"txtHrsPerWeek", QString(), QStringLiteral("0")},
                            {"txtHrsPerMonth", QStringLiteral("16")}};
        const Edits activities{{"chkSDMPrelimInterview", QStringLiteral("1")}, {"chkJARReview", QStringLiteral("1")},
                               {"chkJARAnalysis", QStringLiteral("0")},        {"chkJARAssessment", QStringLiteral("1")},
                               {"chkJARRestructuring", QStringLiteral("0")},   {"chkJARJaws", QStringLiteral("1")},
                               {"chkJARWindowEyes", QStringLiteral("1")},      {"chkJARInstallation", QStringLiteral("0")},
                               {"chkJAREquipment", QStringLiteral("1")},       {"chkJarReferOST", QStringLiteral("1")},
                               {"chkJARVocational", QStringLiteral("0")},      {"chkJARReport", QStringLiteral("1")},
                               {"chkJARResearch", QStringLiteral("0")},        {"chkJARFollowUp", QStringLiteral("1")},
                               {"chkJARClosure", QStringLiteral("0")},         {"chkJAROther", QStringLiteral("0")},
                               {"txtOtherDescription", QStringLiteral("Braille embosser set-up")}};
        ScriptedMessages messages;
        QWidget* intake = nullptr;
        RecordForm* form = OpenOverIntake(QStringLiteral("frmVSPJAR"), kAdams, intake);
        QVERIFY(form);
        Choose(form, "cboServicePlan", QStringLiteral("Accommodation"));
        QVERIFY(Click(form, "new"));
        Apply(form, general);
        QVERIFY(Click(form, "save"));
        Tabs(form)->setCurrentIndex(1);
        QCOMPARE(StatusPanelText(form, 1), QStringLiteral("Processes & Strategies Tab"));
        QVERIFY(Click(form, "modify"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Check(form, "chkSDMPrelimInterview")));
        Apply(form, activities);
        TestSession().gUserID = 5;
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(s, kAdams,
                        {"EnteredBy", "SDMPrelimInterview", "JARReview", "JARAnalysis", "JARAssessment", "JARRestructuring",
                         "JARJaws", "JARWindowEyes", "JARInstallation", "JAREquipment", "JARReferOST", "JARReferVocational",
                         "JARReport", "JARResearch", "JARFollowUp", "JARClosure", "JAROther", "JAROtherDescription",
                         "EntryDate", "ProviderID", "SecondProviderID", "ThirdProviderID", "ClientObjectives", "StatusIPE",
                         "IsWeeklyEmail", "IsMonthlyStatus", "HrsPerWeek", "HrsPerMonth"}),
                 QStringLiteral("5,-1,-1,0,-1,0,-1,-1,0,-1,-1,0,-1,0,-1,0,0,Braille embosser set-up,"
                                "2003-01-02,4,-1,5,Keep the job at the library,2,0,-1,0,16"));
        Tabs(form)->setCurrentIndex(2);
        QVERIFY(Click(form, "modify"));
        Type(form, "txtPersonResponsible_0", QStringLiteral("Ann Adams"));
        Type(form, "txtPersonInformed_1", QStringLiteral("Pat Provider"));
        QVERIFY(Click(form, "save"));
        QCOMPARE(StoredLines(QStringLiteral("SELECT SocSecNo, ServiceID, Sequence, PersonResponsible, PersonInformed FROM RASI "
                                            "ORDER BY Sequence")),
                 QStringLiteral("111223333,7,0,Ann Adams,|111223333,7,1,,Pat Provider"));
        QVERIFY(Click(form, "return"));
        QVERIFY(intake->isVisible());

        // A fresh screen reads every field back.
        auto again = Open(s, kAdams, QStringLiteral("Accommodation"));
        for (int tab : {0, 1}) {
            Tabs(again.get())->setCurrentIndex(tab);
            for (const Edit& edit : tab == 0 ? general : activities)
                QCOMPARE(Shown(again.get(), edit.control), edit.shown.isNull() ? edit.value : edit.shown);
        }
        Tabs(again.get())->setCurrentIndex(2);
        QCOMPARE(Box(again.get(), "txtPersonInformed_1")->text(), QStringLiteral("Pat Provider"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPlanScreens)
#include "tst_plan_screens.moc"
