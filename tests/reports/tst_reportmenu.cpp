// The report menu, offscreen, over small catalogues and the shipped one: which
// reports a screen and a user type see, the calendars each selection presets,
// the output commands and what they hand to report building, and the rows the
// shipped control database offers.
#include "forms/window/FormSetup.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "forms/template/RecordForm.h"
#include "state/ReportContext.h"
#include "forms/window/SetToolBar.h"
#include "support/TestSession.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Clock.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "reportmenu/PrintReports.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/frmReports.h"
#include "shell/MainMenu.h"
#include "shell/frmUsers.h"
#include "state/DataAccessState.h"
#include "app/ScreenList.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;

namespace {

// The %1 stands where the UserLevel column goes, or for nothing at all, so one text serves
// catalogues with and without that column.
const QString kCatalogueTable = QStringLiteral(
    "CREATE TABLE Reports (ID COUNTER, ReportName TEXT(100), ReportNumber LONG, ReportForm TEXT(50), "
    "IsActive YESNO, %1DateRange SHORT NOT NULL, UseStartDate YESNO, UseEndDate YESNO);\n");

// One row of the Reports table. The level is the lowest user type that sees the report: Beta at 3
// is listed for types 3, 7 and 9 but not for 1. The range is a date-range code, and the last two
// flags say which dates the report uses.
struct Row {
    const char* name;
    int number;
    const char* form;
    bool active;
    int level;
    int range;
    bool useStart;
    bool useEnd;
};

// frmA: three levels and an inactive row; frmB: one report; frmC: one listed
// row beside one without a name; frmD: only for administrators; frmE: codes
// without presets; frmF: a fiscal year.
const Row kRows[] = {
    {"Alpha", 1, "frmA", true, 1, 20, true, true},
    {"Beta", 2, "frmA", true, 3, 0, false, false},
    {"Gamma", 3, "frmA", false, 1, 0, false, false},
    {"Delta", 4, "frmA", true, 9, 10, true, false},
    {"Epsilon", 5, "frmB", true, 1, 0, false, false},
    {"", 6, "frmC", true, 1, 0, false, false},
    {"Zeta", 7, "frmC", true, 1, 21, false, true},
    {"Eta", 8, "frmD", true, 9, 0, false, false},
    {"Kappa", 9, "frmE", true, 1, 20, false, true},
    {"Theta", 10, "frmE", true, 1, 15, true, false},
    {"Iota", 11, "frmE", true, 1, 95, true, true},
    {"Lambda", 12, "frmF", true, 1, 40, true, true},
};

QString Catalogue(bool withUserLevel)
{
    QString sql = kCatalogueTable.arg(withUserLevel ? QStringLiteral("UserLevel SHORT, ") : QString());
    for (const Row& r : kRows) {
        // Each arg call fills the lowest markers still open, so the order of the calls matters.
        // The level brings its own comma in %6, directly before %7, so both vanish together
        // without the column. Alpha becomes ('Alpha', 1, 'frmA', True, 1, 20, True, True). The
        // texts are put between quotes unescaped, so names in kRows must not contain a single
        // quote.
        sql += QStringLiteral("INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, %1DateRange, "
                              "UseStartDate, UseEndDate) VALUES ('%2', %3, '%4', %5, %6%7, %8, %9);\n")
                   .arg(withUserLevel ? QStringLiteral("UserLevel, ") : QString(), QString::fromLatin1(r.name))
                   .arg(r.number)
                   .arg(QString::fromLatin1(r.form), r.active ? QStringLiteral("True") : QStringLiteral("False"),
                        withUserLevel ? QString::number(r.level) + QStringLiteral(", ") : QString())
                   .arg(r.range)
                   .arg(r.useStart ? QStringLiteral("True") : QStringLiteral("False"),
                        r.useEnd ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return sql;
}

QDate D(int year, int month, int day) { return QDate(year, month, day); }

const QDate kToday = D(2024, 4, 10);  // a Wednesday

reports::FiscalYearStart StartingInJuly()
{
    // Same rule as a July year in the data database: dates from January to June belong to the year
    // begun the July before, so kToday falls in the one from 1 July 2023.
    return [](const QDate& date) { return QDate(date.month() < 7 ? date.year() - 1 : date.year(), 7, 1); };
}

// Found by object name on each call, because several tests delete one menu and open another.
// Renaming the widget in the form breaks this lookup.
QComboBox* List(QWidget* menu) { return menu->findChild<QComboBox*>(QStringLiteral("cboReportNames")); }
QCalendarWidget* Calendar(QWidget* menu, const char* name)
{
    return menu->findChild<QCalendarWidget*>(QString::fromLatin1(name));
}
QLabel* Label(QWidget* menu, const char* name) { return menu->findChild<QLabel*>(QString::fromLatin1(name)); }

QStringList Entries(QWidget* menu)
{
    QStringList names;
    for (int i = 0; i < List(menu)->count(); ++i)
        names << List(menu)->itemText(i);
    return names;
}

// Selecting through the list box lets the menu's own selection steps run, as they do for a user. A
// missing name records a failure and returns from this helper.
void Choose(QWidget* menu, const QString& name)
{
    const int index = List(menu)->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    List(menu)->setCurrentIndex(index);
}

// What report building would have received for one command, written down by the override that init
// installs.
struct PrintCall {
    int number = -1;
    QString title;
    int mode = 0;
    std::array<QDate, 2> dates;
    // The text of the status panel at the moment of the call. It has to be caught then, since the
    // menu puts the default text back once the command is done.
    QString status;
    ReportRequest request;  // the whole request report building got
};

// The calendars' visibility within the (possibly hidden) menu.
bool Shown(QWidget* menu, QWidget* child) { return child->isVisibleTo(menu); }

} // namespace

// init gives each test its own folder, settings, clock and catalogue, and cleanup takes them down
// again. Much of the state is global (gReportForm, gControlDB, gIniSettings, the user type), so a
// test that changes more than init sets has to undo it itself. Most tests load a menu with Open,
// act on its widgets and read the requests collected in m_calls; the others go through
// gShowReportMenu or a calling screen.
class TestReportMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Emptied before each test, so the sizes compared below count from zero.
    QList<PrintCall> m_calls;
    // A guarded pointer: it turns null when a test deletes its menu, so cleanup can delete
    // whatever is left without freeing a menu twice.
    QPointer<frmReports> m_menu;

    // A menu loaded for FORM as a user of TYPE (the clock stands at kToday).
    frmReports* Open(const QString& form, int type)
    {
        // The form and the user type decide which rows are listed, so both are set before loading.
        // The fiscal year rule must also be in place before Form_Load, because a sole report is
        // selected during loading and its calendars are preset at once.
        gReportForm = form;
        TestSession().gUserAccess[0] = type;
        m_menu = new frmReports(TestSession());
        m_menu->FiscalYearStart = StartingInJuly();
        m_menu->Form_Load();
        return m_menu;
    }

    void UseCatalogue(const QString& statements)
    {
        // Assigning a new Connection destroys the earlier one before the file is built. That
        // matters when a test calls this again after init, since both calls use the same file name
        // in the same folder.
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(m_folder->BuildFromText(QStringLiteral("Catalogue.CFG"), statements)));
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        // The factory makes a new menu for each load. The cast gives the lambda the return type
        // QWidget*. This is done once for the whole run, as cleanup unloads screens but does not
        // take back their registration.
        ScreenRegistry::Register(QStringLiteral("frmReports"), [] { return static_cast<QWidget*>(new frmReports(TestSession())); });
        InstallReportMenu();
    }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        // Settings go below the temporary folder, so tests neither read nor change those of the
        // person running them.
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder->Path();
        // The expected texts depend on these two names: "INTAKE.PDF" in the status panel on the
        // first, "Client Intake - Report Menu" in the titles on the second.
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        // Opt1 governs the PDF output and Opt2 the text output. Both are switched on again here
        // because outputsOfferedBySettings changes them.
        gIniSettings.Opt1 = true;
        gIniSettings.Opt2 = true;
        m_calls.clear();
        // With the clock fixed, presets come out the same on any day: this month is 1 to 30 April
        // and this week 8 to 14 April.
        platform::SetClock([] { return QDateTime(kToday, QTime(9, 0)); });
        // Stands in for report building, so that commands leave a record and build no report. The
        // lambda keeps a pointer to this test object, and cleanup removes it again.
        gPrintReportsOverride = [this](const ReportRequest& request) {
            PrintCall call;
            call.number = request.number;
            call.title = request.title;
            call.mode = request.outputMode;
            call.dates = {request.start, request.end};
            call.request = request;
            // A menu opened through gShowReportMenu is not held in m_menu, so calls from it are
            // recorded with an empty status.
            if (m_menu)
                call.status = StatusPanelText(m_menu, 1);
            m_calls.append(call);
        };
        UseCatalogue(Catalogue(true));
    }

    void cleanup()
    {
        // The order counts: windows go first, then the connections they may use, and last the
        // folder with the database files. Deferred deletes are sent by name because processEvents
        // does not carry them out when called outside an event loop. Only after that can no window
        // be left pointing at a closed connection.
        delete m_menu.data();
        ScreenRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        gPrintReportsOverride = nullptr;
        platform::SetClock({});
        gControlDB.reset();
        TestSession().gDataConnection.reset();
        m_folder.reset();
    }

    void listByFormAndUserType_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("provider") << "frmA" << 1 << QStringList{"Alpha"} << QList<int>{1};
        QTest::newRow("data entry") << "frmA" << 3 << QStringList{"Alpha", "Beta"} << QList<int>{1, 2};
        // Type 7 sees the same as type 3, because no active frmA row has a level from 4 to 7;
        // Delta needs 9. Gamma stays out for each type since it is inactive.
        QTest::newRow("view only") << "frmA" << 7 << QStringList{"Alpha", "Beta"} << QList<int>{1, 2};
        QTest::newRow("administrator") << "frmA" << 9 << QStringList{"Alpha", "Beta", "Delta"} << QList<int>{1, 2, 4};
        QTest::newRow("other form") << "frmB" << 1 << QStringList{"Epsilon"} << QList<int>{5};
        // frmC has two active rows, but the one without a name gets no entry in the list.
        QTest::newRow("empty name left out") << "frmC" << 1 << QStringList{"Zeta"} << QList<int>{7};
    }
    void listByFormAndUserType()
    {
        QFETCH(QString, form);
        QFETCH(int, type);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, numbers);
        // Collects the message boxes raised while it is in scope, so a test can check their text,
        // icon and title, or, as here, that none appeared.
        ScriptedMessages messages;
        frmReports* menu = Open(form, type);
        QCOMPARE(Entries(menu), names);
        // Each entry carries its report number as item data. The names were compared first, so the
        // list is known to have an entry for each index asked for.
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(List(menu)->itemData(i).toInt(), numbers[i]);
        QVERIFY(messages.Shown().isEmpty());
        QCOMPARE(menu->ListFormName(), form);
        QCOMPARE(menu->windowTitle(), QStringLiteral("Client Intake - Report Menu"));
        QCOMPARE(MessageTitle(menu), QStringLiteral("Client Intake - Report Menu"));  // the title of its boxes
    }

    void singleReportIsSelectedWhileLoading()
    {
        // Type 1 leaves Alpha as the only frmA row. A sole report is selected during Form_Load, so
        // the outputs are enabled and the calendars set without any click.
        frmReports* menu = Open(QStringLiteral("frmA"), 1);
        QCOMPARE(List(menu)->currentIndex(), 0);
        QCOMPARE(menu->SelectedReport(), 1);
        for (const char* key : {"print", "view", "pdf", "text"})
            QVERIFY2(ToolbarButton(menu, QString::fromLatin1(key))->isEnabled(), key);
        QVERIFY(MenuItem(menu, QStringLiteral("mnuView"))->isEnabled());
        QCOMPARE(menu->HeightTwips(), frmReports::kCalendarHeight);
        // Form heights are kept in twips, 1440 to the inch. At 96 pixels to the inch that is 15
        // twips to a pixel, hence the division.
        QCOMPARE(menu->height(), frmReports::kCalendarHeight / 15);
        QVERIFY(Shown(menu, Calendar(menu, "calStartDate")));
        QVERIFY(Shown(menu, Calendar(menu, "calEndDate")));
        // Alpha has code 20 and uses both dates, so the calendars show the whole of April and each
        // gets its own label.
        QCOMPARE(Calendar(menu, "calStartDate")->selectedDate(), D(2024, 4, 1));
        QCOMPARE(Calendar(menu, "calEndDate")->selectedDate(), D(2024, 4, 30));
        QCOMPARE(Label(menu, "lblStartDate")->text(), QStringLiteral("Begin Report on:"));
        QCOMPARE(Label(menu, "lblEndDate")->text(), QStringLiteral("Report on Records Through:"));
    }

    void severalReportsWaitForASelection()
    {
        // The two cases differ. frmA offers an administrator three entries. frmC lists Zeta alone,
        // yet its unnamed row still counts, so Zeta is not selected by itself. Selecting whenever
        // the list holds one entry would break the second case.
        for (const auto& [form, type] : {std::pair{"frmA", 9}, std::pair{"frmC", 1}}) {
            frmReports* menu = Open(QString::fromLatin1(form), type);
            QCOMPARE(List(menu)->currentIndex(), -1);
            QCOMPARE(menu->HeightTwips(), frmReports::kListHeight);
            QCOMPARE(menu->height(), frmReports::kListHeight / 15);
            for (const char* key : {"print", "view", "pdf", "text"})
                QVERIFY2(!ToolbarButton(menu, QString::fromLatin1(key))->isEnabled(), key);
            for (const char* name : {"mnuPrint", "mnuView", "mnuPDF", "mnuText"})
                QVERIFY2(!MenuItem(menu, QString::fromLatin1(name))->isEnabled(), name);
            // Running anyway (the commands' own check) asks for a selection.
            ScriptedMessages messages;
            menu->RunSelectedReport(OutputView);
            QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("You must Select a report")});
            // The style holds buttons and icon in one number, and the mask 0x70 keeps the icon
            // bits. vbExclamation is 48, or 0x30, and vbInformation is 64, or 0x40.
            QCOMPARE(messages.Shown().first().style & 0x70, int(vbExclamation));
            QVERIFY(m_calls.isEmpty());
            // The next pass opens another menu and overwrites m_menu, so this one has to be
            // deleted here.
            delete menu;
        }
    }

    void noReportsForTheScreen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("type");
        // frmD has Eta alone, at level 9, so type 3 is left with nothing. kRows has no row at all
        // for the forms of the two cases after it.
        QTest::newRow("level too low") << "frmD" << 3;
        QTest::newRow("only an inactive row") << "frmNone" << 9;
        QTest::newRow("unknown screen") << "frmContracts" << 9;
    }
    void noReportsForTheScreen()
    {
        QFETCH(QString, form);
        QFETCH(int, type);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = type;
        // Goes through the hook and not through Open, because its result is what counts: 0 when
        // the menu was not shown, -1 when it was. gReportForm is set to the calling form either
        // way, and the menu is not left loaded.
        QCOMPARE(gShowReportMenu(form, ReportRequest{}), 0);  // not shown
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("There are no reports associated with this form")});
        QCOMPARE(messages.Shown().first().style & 0x70, int(vbInformation));
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Client Intake - Report Menu"));
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmReports")));
        QCOMPARE(gReportForm, form);
        QVERIFY(m_calls.isEmpty());
    }

    void catalogueWithoutUserLevel()
    {
        // Replaces the catalogue from init by one without the UserLevel column. With no level to
        // compare, type 3 also gets Delta and type 1 gets Eta, both of which need 9 otherwise.
        // Inactive rows are still left out, so Gamma does not appear.
        UseCatalogue(Catalogue(false));
        ScriptedMessages messages;
        frmReports* menu = Open(QStringLiteral("frmA"), 3);
        QVERIFY(!menu->HasUserLevel());
        QCOMPARE(Entries(menu), (QStringList{"Alpha", "Beta", "Delta"}));
        delete menu;
        menu = Open(QStringLiteral("frmD"), 1);
        QCOMPARE(Entries(menu), QStringList{"Eta"});
        QVERIFY(messages.Shown().isEmpty());
    }

    void outputCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("status");
        // The output modes are 2 for viewing, 3 for printing, 4 for PDF and 5 for text. Each is
        // reached once from the toolbar and once from the menu, and both ways must give the same
        // request.
        QTest::newRow("view button") << "view" << false << 2 << "Displaying";
        QTest::newRow("print button") << "print" << false << 3 << "Printing";
        QTest::newRow("pdf button") << "pdf" << false << 4 << "Creating PDF File INTAKE.PDF";
        QTest::newRow("text button") << "text" << false << 5 << "Creating Text File INTAKE.TXT";
        QTest::newRow("view item") << "mnuView" << true << 2 << "Displaying";
        QTest::newRow("print item") << "mnuPrint" << true << 3 << "Printing";
        QTest::newRow("pdf item") << "mnuPDF" << true << 4 << "Creating PDF File INTAKE.PDF";
        QTest::newRow("text item") << "mnuText" << true << 5 << "Creating Text File INTAKE.TXT";
    }
    void outputCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, fromMenu);
        QFETCH(int, mode);
        QFETCH(QString, status);
        ScriptedMessages messages;
        // Delta has level 9, so only an administrator can choose it. Its code 10 presets 8 to 14
        // April, and as it uses the start date alone, the end calendar is hidden but still holds
        // the 14th.
        frmReports* menu = Open(QStringLiteral("frmA"), 9);
        Choose(menu, QStringLiteral("Delta"));  // a weekly report from its start date
        QCOMPARE(Label(menu, "lblStartDate")->text(), QStringLiteral("Report for Week of:"));
        QVERIFY(Shown(menu, Calendar(menu, "calStartDate")));
        QVERIFY(!Shown(menu, Calendar(menu, "calEndDate")));
        // The user picks another start day; the end calendar keeps its preset.
        Calendar(menu, "calStartDate")->setSelectedDate(D(2024, 3, 4));
        QCOMPARE(Calendar(menu, "calEndDate")->selectedDate(), D(2024, 4, 14));

        QAction* action = fromMenu ? MenuItem(menu, command) : ToolbarButton(menu, command);
        // The pointer is tested first, so a misspelt command fails here and is not dereferenced.
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].number, 4);
        QCOMPARE(m_calls[0].title, QStringLiteral("Delta"));
        QCOMPARE(m_calls[0].mode, mode);
        QCOMPARE(m_calls[0].dates[0], D(2024, 3, 4));
        QCOMPARE(m_calls[0].dates[1], D(2024, 4, 14));  // a one-date report passes the other preset too
        QCOMPARE(m_calls[0].status, status);
        // The command's own text lasts only while the report is built; the recorded status above
        // shows it, and by now the default text is back.
        QCOMPARE(StatusPanelText(menu, 1), gDefaultStatusText);
        QVERIFY(messages.Shown().isEmpty());
        // The menu stays open for the next report.
        action->trigger();
        QCOMPARE(m_calls.size(), 2);
    }

    void reportWithoutDatesGetsEverything()
    {
        frmReports* menu = Open(QStringLiteral("frmA"), 9);
        // Alpha comes first so that the calendars are open and hold April dates. Choosing Beta
        // then has to shrink the form, hide calendars and labels, and keep those April dates out
        // of the request.
        Choose(menu, QStringLiteral("Alpha"));
        QCOMPARE(menu->HeightTwips(), frmReports::kCalendarHeight);
        Choose(menu, QStringLiteral("Beta"));
        QCOMPARE(menu->HeightTwips(), frmReports::kListHeight);
        QCOMPARE(menu->height(), frmReports::kListHeight / 15);
        QVERIFY(!Shown(menu, Calendar(menu, "calStartDate")));
        QVERIFY(!Shown(menu, Calendar(menu, "calEndDate")));
        QVERIFY(!Shown(menu, Label(menu, "lblStartDate")));
        QVERIFY(!Shown(menu, Label(menu, "lblEndDate")));
        ToolbarButton(menu, QStringLiteral("view"))->trigger();
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].number, 2);
        // Beta uses neither date and gets everything from 1900 up to today. That agrees with how
        // AlignToFamily treats code 0, not with its preset, which is today alone.
        QCOMPARE(m_calls[0].dates[0], D(1900, 1, 1));
        QCOMPARE(m_calls[0].dates[1], kToday);
    }

    void codesWithoutPresetAlign()
    {
        // The three choices build on one another, because the calendars keep their dates from one
        // selection to the next. Changing their order changes the expected dates.
        frmReports* menu = Open(QStringLiteral("frmE"), 1);
        // Entries are sorted by name; kRows has them as Kappa, Theta, Iota.
        QCOMPARE(Entries(menu), (QStringList{"Iota", "Kappa", "Theta"}));
        Choose(menu, QStringLiteral("Kappa"));  // this month, end date only
        QCOMPARE(Label(menu, "lblEndDate")->text(), QStringLiteral("Report for Month ending:"));
        QVERIFY(!Shown(menu, Calendar(menu, "calStartDate")));
        QVERIFY(Shown(menu, Calendar(menu, "calEndDate")));
        QVERIFY(Shown(menu, Label(menu, "lblEndDate")));
        QCOMPARE(Calendar(menu, "calEndDate")->selectedDate(), D(2024, 4, 30));
        // Stands for the user moving the end date. Theta has no preset and works from this date:
        // 20 May less six days gives 14 May as its start.
        Calendar(menu, "calEndDate")->setSelectedDate(D(2024, 5, 20));

        Choose(menu, QStringLiteral("Theta"));  // code 15: a week ending on the end date
        QCOMPARE(Label(menu, "lblStartDate")->text(), QStringLiteral("Report for Week of:"));
        QCOMPARE(Calendar(menu, "calStartDate")->selectedDate(), D(2024, 5, 14));
        QCOMPARE(Calendar(menu, "calEndDate")->selectedDate(), D(2024, 5, 20));

        Choose(menu, QStringLiteral("Iota"));  // code 95, both dates: nothing moves
        QCOMPARE(Label(menu, "lblStartDate")->text(), QStringLiteral("Begin Report on:"));
        QCOMPARE(Label(menu, "lblEndDate")->text(), QStringLiteral("Report on Records Through:"));
        QCOMPARE(Calendar(menu, "calStartDate")->selectedDate(), D(2024, 5, 14));
        QCOMPARE(Calendar(menu, "calEndDate")->selectedDate(), D(2024, 5, 20));
    }

    void fiscalYearFromTheDataDatabase()
    {
        // The shipped data database starts its fiscal year in July.
        TestSession().gDataConnection = std::make_unique<Connection>();
        // Built and opened before Form_Load, since the only frmF report, Lambda with code 40, is
        // selected during loading and needs the fiscal year at once. Open is not used here because
        // it would set the July rule by hand and bypass the database.
        TestSession().gDataConnection->Open(JetConnection(m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"))));
        gReportForm = QStringLiteral("frmF");
        TestSession().gUserAccess[0] = 1;
        ScriptedMessages messages;
        // Replaces the clock from init until the end of this test. 15 March 2024 comes before
        // July, so the fiscal year must be the one begun in 2023.
        platform::ScopedClock clock(QDateTime(D(2024, 3, 15), QTime(9, 0)));
        m_menu = new frmReports(TestSession());
        QVERIFY(m_menu->Form_Load());
        QCOMPARE(Calendar(m_menu, "calStartDate")->selectedDate(), D(2023, 7, 1));
        QCOMPARE(Calendar(m_menu, "calEndDate")->selectedDate(), D(2024, 6, 30));
        QVERIFY(messages.Shown().isEmpty());
    }

    void outputsOfferedBySettings()
    {
        gIniSettings.Opt1 = false;
        gIniSettings.Opt2 = true;
        // frmB has a single report, which is selected while loading. The outputs would then be
        // enabled, so a disabled PDF button can only come from the setting. The settings are
        // changed before Open so that this menu is loaded with them.
        frmReports* menu = Open(QStringLiteral("frmB"), 1);
        // isVisible on an action reads its own flag, so it can be checked before the window is
        // shown.
        QVERIFY(!ToolbarButton(menu, QStringLiteral("pdf"))->isVisible());
        QVERIFY(!MenuItem(menu, QStringLiteral("mnuPDF"))->isVisible());
        QVERIFY(ToolbarButton(menu, QStringLiteral("text"))->isVisible());
        QVERIFY(MenuItem(menu, QStringLiteral("mnuText"))->isVisible());
        QVERIFY(ToolbarButton(menu, QStringLiteral("print"))->isVisible());
        QVERIFY(ToolbarButton(menu, QStringLiteral("view"))->isVisible());
        QVERIFY(ToolbarButton(menu, QStringLiteral("return"))->isVisible());
        QVERIFY(!ToolbarButton(menu, QStringLiteral("pdf"))->isEnabled());

        menu->show();
        // Shortcuts reach their action only in the active window, so the key clicks have to wait
        // for it.
        QVERIFY(QTest::qWaitForWindowActive(menu));
        // Ctrl+F belongs to the PDF item and Ctrl+T to the text item. With PDF switched off,
        // neither the shortcut nor a direct call of its handler may start a report, while Ctrl+T
        // still does.
        QTest::keyClick(menu, Qt::Key_F, Qt::ControlModifier);
        menu->mnuPDF_Click();
        QVERIFY(m_calls.isEmpty());
        QTest::keyClick(menu, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].mode, 5);

        gIniSettings.Opt1 = true;
        gIniSettings.Opt2 = false;
        // The old menu was loaded with the earlier settings, so a new one is needed to see the
        // change.
        delete menu;
        menu = Open(QStringLiteral("frmB"), 1);
        QVERIFY(ToolbarButton(menu, QStringLiteral("pdf"))->isVisible());
        QVERIFY(!ToolbarButton(menu, QStringLiteral("text"))->isVisible());
        QVERIFY(!MenuItem(menu, QStringLiteral("mnuText"))->isVisible());
        menu->mnuText_Click();
        // Still the one call from Ctrl+T: the text handler called just above added none.
        QCOMPARE(m_calls.size(), 1);
    }

    void typingSelectsAReport()
    {
        frmReports* menu = Open(QStringLiteral("frmA"), 9);
        menu->show();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        List(menu)->setFocus();
        // The list finds an entry by its first letters. Comparing SelectedReport as well shows
        // that typing does more than move the highlight: the number, buttons and labels follow.
        QTest::keyClicks(List(menu), QStringLiteral("de"));
        QCOMPARE(List(menu)->currentText(), QStringLiteral("Delta"));
        QCOMPARE(menu->SelectedReport(), 4);  // the selection steps ran
        QVERIFY(ToolbarButton(menu, QStringLiteral("view"))->isEnabled());
        QCOMPARE(Label(menu, "lblStartDate")->text(), QStringLiteral("Report for Week of:"));
        QCOMPARE(StatusPanelText(menu, 1), QStringLiteral("Select a Report Name"));
    }

    // Through the hook every data form's Print calls: shown modally, run, returned.
    void printOpensTheMenuModally()
    {
        TestSession().gUserAccess[0] = 1;
        QStringList listed;
        bool modal = false;
        // gShowReportMenu does not return until the modal menu is closed, so the steps inside the
        // menu are queued beforehand and run from its event loop. Capturing by reference works
        // because the call returns before the locals go out of scope.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<frmReports*>(ScreenRegistry::Find(QStringLiteral("frmReports")));
            if (!menu)
                return;
            listed = Entries(menu);
            modal = menu->isVisible() && menu->windowModality() == Qt::ApplicationModal;
            ToolbarButton(menu, QStringLiteral("print"))->trigger();
            // Return ends the modal loop. Without it the call below would not come back and the
            // test would hang.
            ToolbarButton(menu, QStringLiteral("return"))->trigger();
        });
        // What the calling screen shows goes through the menu to report building unchanged.
        ReportRequest shown;
        // Each field gets a value of its own, so a field dropped or swapped on the way shows up in
        // the comparisons below.
        shown.socSecNo = QStringLiteral("123456789");
        shown.serviceID = 4;
        shown.authorizationID = 7;
        shown.note = {QStringLiteral("987654321"), 3};
        shown.userID = 11;
        QCOMPARE(gShowReportMenu(QStringLiteral("frmB"), shown), -1);
        QCOMPARE(gReportForm, QStringLiteral("frmB"));
        QCOMPARE(listed, QStringList{"Epsilon"});
        QVERIFY(modal);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].number, 5);
        QCOMPARE(m_calls[0].mode, 3);
        const ReportRequest& asked = m_calls[0].request;
        QCOMPARE(asked.title, QStringLiteral("Epsilon"));
        QCOMPARE(asked.socSecNo, shown.socSecNo);
        QCOMPARE(asked.serviceID, shown.serviceID);
        QCOMPARE(asked.authorizationID, shown.authorizationID);
        QCOMPARE(asked.note.socSecNo, shown.note.socSecNo);
        QCOMPARE(asked.note.sequence, shown.note.sequence);
        QCOMPARE(asked.userID, shown.userID);
        // Lets events still pending from the closing run before the check that the menu is
        // unloaded.
        QCoreApplication::processEvents();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmReports")));

        // Closing the window is Return as well; the next call loads the menu afresh.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* menu = ScreenRegistry::Find(QStringLiteral("frmReports"))) {
                listed = Entries(menu);
                menu->close();
            }
        });
        QCOMPARE(gShowReportMenu(QStringLiteral("frmE"), ReportRequest{}), -1);
        QCOMPARE(listed, (QStringList{"Iota", "Kappa", "Theta"}));
        QCoreApplication::processEvents();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmReports")));
    }

    void mainMenuReportsOfTheShippedCatalogue()
    {
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        Recordset rs;
        // The level condition matches the user type 3 given to Open. The query does not look at
        // IsActive, so the comparison also relies on the active rows that shippedCatalogueRows
        // checks for.
        rs.Open(QStringLiteral("SELECT ReportName FROM Reports WHERE ReportForm = 'MainMenu' AND UserLevel <= 3 "
                               "ORDER BY ReportName"),
                *gControlDB, adOpenStatic, adLockReadOnly);
        QStringList expected;
        for (; !rs.Eof(); rs.MoveNext())
            expected << rs.Value(0).toString();
        // Guards against two empty lists comparing equal if the catalogue came up empty.
        QVERIFY(expected.size() > 10);
        frmReports* menu = Open(QStringLiteral("MainMenu"), 3);
        QCOMPARE(Entries(menu), expected);
        QVERIFY(!Entries(menu).contains(QStringLiteral("Import Error Log")));  // administrators only
    }

    // The program's own registration: the main menu's Print Reports and a data
    // form's Print open the menu with their screen's rows.
    void registeredScreensOpenTheMenu()
    {
        RegisterScreens(TestSession());
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        TestSession().gUserAccess[0] = 9;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ReportName FROM Reports WHERE ReportForm = 'MainMenu' ORDER BY ReportName"),
                *gControlDB, adOpenStatic, adLockReadOnly);
        QStringList expected;
        for (; !rs.Eof(); rs.MoveNext())
            expected << rs.Value(0).toString();

        QStringList listed;
        // Queues one look at the menu followed by Return. It serves a single opening, so it has to
        // be called again before each command that shows the menu.
        auto listAndReturn = [&] {
            QTimer::singleShot(0, this, [&] {
                auto* menu = qobject_cast<frmReports*>(ScreenRegistry::Find(QStringLiteral("frmReports")));
                if (!menu)
                    return;
                listed = Entries(menu);
                menu->mnuReturn_Click();
            });
        };
        ScriptedMessages messages;
        auto* mainMenu = new MainMenu(TestSession());
        listAndReturn();
        // Blocks until the queued Return closes the menu, so the list has been filled by the next
        // line.
        MenuItem(mainMenu, QStringLiteral("mnuPrint"))->trigger();
        QCOMPARE(gReportForm, QStringLiteral("MainMenu"));
        QCOMPARE(listed, expected);
        delete mainMenu;

        auto* users = new frmUsers(TestSession());
        listAndReturn();
        users->mnuPrint();
        QCOMPARE(gReportForm, QStringLiteral("frmUsers"));
        QCOMPARE(listed, QStringList{QStringLiteral("Staff List")});
        delete users;
        QVERIFY(messages.Shown().isEmpty());
    }

    // Every row of the shipped catalogue names a registered calling screen,
    // a report report building knows and a date-range code with a preset.
    // (Which rows each data form prints is checked against its declaration
    // by tst_every_form.)
    void shippedCatalogueRows()
    {
        RegisterScreens(TestSession());
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        const QSet<int> userTypes{1, 3, 7, 9};
        // Reports that read the period ask for its dates; the others ignore
        // them. A statement reads the period when two periods give two
        // statements; a layout that reads its own rows, when it prints the
        // period.
        const auto readsPeriod = [](int number) {
            // A report without a statement is judged by its period label; the rest fall through to
            // the comparison of statements. The number must be registered, as the row is used
            // without a null check; the loop below checks that before calling this.
            if (const ReportRegistration* row = FindReportRegistration(number); !row->statement)
                return row->period != PeriodLabel::None && row->period != PeriodLabel::Cleared;
            ReportRequest request;
            request.number = number;
            request.socSecNo = QStringLiteral("123456789");
            request.serviceID = request.authorizationID = request.userID = 1;
            // The two periods differ in both start and end, so a statement that reads only one of
            // the dates still changes.
            request.start = QDate(2024, 3, 1);
            request.end = QDate(2024, 3, 31);
            const QString march = ReportSQL(request);
            request.start = QDate(2023, 7, 1);
            request.end = QDate(2024, 6, 30);
            return ReportSQL(request) != march;
        };
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Reports"), *gControlDB, adOpenStatic, adLockReadOnly);
        QSet<int> numbers;
        QSet<QString> pairs;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString form = rs.Value(QStringLiteral("ReportForm")).toString();
            const int number = rs.Value(QStringLiteral("ReportNumber")).toInt();
            const int range = rs.Value(QStringLiteral("DateRange")).toInt();
            // Builds the same number as dateUse elsewhere: 1 for the start, 2 for the end, 3 for
            // both. The flags are compared with zero because a true YESNO value can read as -1.
            const int use = (rs.Value(QStringLiteral("UseStartDate")).toInt() != 0 ? 1 : 0)
                + (rs.Value(QStringLiteral("UseEndDate")).toInt() != 0 ? 2 : 0);
            // Names the row in failure messages and also serves as the key for finding duplicates.
            const QString where = form + u' ' + QString::number(number);
            QVERIFY2(ScreenRegistry::IsRegistered(form), qPrintable(where));
            QVERIFY2(FindReportRegistration(number), qPrintable(where));
            QVERIFY2(reports::HasDateRangePreset(range), qPrintable(where));
            QVERIFY2(!rs.Value(QStringLiteral("ReportName")).toString().isEmpty(), qPrintable(where));
            QVERIFY2(rs.Value(QStringLiteral("IsActive")).toInt() != 0, qPrintable(where));
            QVERIFY2(userTypes.contains(rs.Value(QStringLiteral("UserLevel")).toInt()), qPrintable(where));
            // A null would read as 0 through toInt and pass for "not used", so both flags are
            // checked for null separately.
            QVERIFY2(!rs.Value(QStringLiteral("UseStartDate")).isNull(), qPrintable(where));
            QVERIFY2(!rs.Value(QStringLiteral("UseEndDate")).isNull(), qPrintable(where));
            // Asks for dates exactly when the report reads them, in both directions. Which of the
            // two dates is used is not compared.
            QVERIFY2((use != 0) == readsPeriod(number), qPrintable(where));
            // A report may be offered by several screens, but a screen may list it only once.
            QVERIFY2(!pairs.contains(where), qPrintable(where));
            // The contract reports show the contract-goals form first; offered
            // from the main menu only, they never run inside another data
            // form's command.
            if (ContractServiceOf(number) != 0)
                QVERIFY2(form == QLatin1String("MainMenu"), qPrintable(where));
            pairs.insert(where);
            numbers.insert(number);
        }
        // The catalogue lists every registered report, and only those.
        const QList<int> registered = ReportNumbers();
        // Comparing as sets fails both for a registered report without a row and for a row without
        // a registered report; a number listed under several forms counts once.
        QCOMPARE(numbers, QSet<int>(registered.cbegin(), registered.cend()));
    }
};

// This main creates a QApplication, which the widgets need, unlike the date tests, which do
// without one.
QTEST_MAIN(TestReportMenu)
#include "tst_reportmenu.moc"
