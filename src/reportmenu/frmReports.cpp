/*
 * Shows one calling screen's reports in a modal window and runs the chosen one for a period picked
 * on two calendars. ShowReportMenu stores the screen's name in gReportForm, gets the window from
 * ScreenRegistry, hands it the request, fills the list and then waits in a nested event loop.
 * Choosing a report sets the calendars, their captions and the window height from the settings
 * read with the list. The output commands pass through RunOutput to PrintReports, with m_running
 * blocking a second command and closing meanwhile. Return hides the window, ends the loop and
 * queues the actual unloading, while m_unloading tells the other handlers to stand back.
 */
#include "reportmenu/frmReports.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "state/MessageState.h"
#include "services/Pictures.h"
#include "state/ProgramIdentity.h"
#include "forms/template/RecordForm.h"
#include "state/ReportContext.h"
#include "forms/window/SetToolBar.h"
#include "forms/controls/FormRows.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/data/functions/VbFunctions.h"
#include "reportmenu/PrintReports.h"
#include "reportmenu/frmReportsData.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using platform::DataError;
using platform::Recordset;
using platform::ScreenRegistry;

namespace {

const QString kScreenName = QStringLiteral("frmReports");

// Fifteen twips make one pixel at 96 dots per inch, so kWidth 6720 becomes 448 pixels and
// kListHeight 2655 becomes 177.
int Pixels(int twips) { return twips / 15; }

// Yes/No columns hold -1 and 0; Null counts as no.
bool IsYes(const QVariant& value)
{
    if (platform::vb::IsNull(value) || !value.isValid())
        return false;
    return value.toInt() != 0;
}

// The event loop of the modal showing, so that Return can end it.
QEventLoop* g_modalLoop = nullptr;

} // namespace

frmReports::frmReports(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(kScreenName);
    setProperty("HelpContextID", kHelpContextId);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // The connection is looked up at each call, not captured now, so one opened later is used.
    // Without a connection the year starts on 1 January: 15 May 2024 gives 1 January 2024.
    FiscalYearStart = [this](const QDate& date) {
        return m_session.gDataConnection ? reports::FiscalYearStartFromSettings(*m_session.gDataConnection, date) : QDate(date.year(), 1, 1);
    };
    // The menus come after the screen, and SetToolbars later looks up menu items by name, so both
    // must be built before Form_Load runs.
    BuildScreen();
    BuildMenus();
    FixToLayout(this, QSize(Pixels(kWidth), Pixels(kCalendarHeight)));
}

void frmReports::BuildScreen()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    // One handler serves the whole toolbar: it reads the "key" property that SetToolbars puts on
    // each button and calls the same handler as the matching menu item. A new button needs its key
    // in both places.
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* button) {
        const QString key = button->property("key").toString();
        if (key == QLatin1String("print"))
            mnuPrint_Click();
        else if (key == QLatin1String("view"))
            mnuView_Click();
        else if (key == QLatin1String("pdf"))
            mnuPDF_Click();
        else if (key == QLatin1String("text"))
            mnuText_Click();
        else if (key == QLatin1String("return"))
            mnuReturn_Click();
    });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);

    fraSelection = Named<QGroupBox>(central, "fraSelection");
    fraSelection->setTitle(QStringLiteral("Report Selection"));
    auto* lblSelect = Named<QLabel>(fraSelection, "lblSelectReport");
    lblSelect->setText(QStringLiteral("Select Report:"));
    cboReportNames = Named<QComboBox>(fraSelection, "cboReportNames");
    cboReportNames->setToolTip(QStringLiteral("Select a Report Name from List"));
    cboReportNames->setEditable(false);
    cboReportNames->installEventFilter(this);
    // An index of -1 means that nothing is selected and is ignored. Qt signals only a changed
    // index, so picking the current report again leaves dates the user has altered as they are.
    connect(cboReportNames, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ReportSelected();
    });
    auto* selection = new QHBoxLayout(fraSelection);
    selection->addWidget(lblSelect);
    selection->addWidget(cboReportNames, 1);

    // The two calendars side by side, each with its caption above it.
    fraDates = Named<QGroupBox>(central, "fraDates");
    fraDates->setTitle(QStringLiteral("Report Data Date Range"));
    lblStartDate = Named<QLabel>(fraDates, "lblStartDate");
    lblEndDate = Named<QLabel>(fraDates, "lblEndDate");
    calStartDate = Named<QCalendarWidget>(fraDates, "calStartDate");
    calEndDate = Named<QCalendarWidget>(fraDates, "calEndDate");
    auto* dates = new QGridLayout(fraDates);
    dates->addWidget(lblStartDate, 0, 0);
    dates->addWidget(lblEndDate, 0, 1);
    dates->addWidget(calStartDate, 1, 0);
    dates->addWidget(calEndDate, 1, 1);
    dates->setColumnStretch(0, 1);
    dates->setColumnStretch(1, 1);
    dates->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(fraSelection);
    layout->addWidget(fraDates, 1);
    layout->addStretch(0);
    calStartDate->setToolTip(QStringLiteral("Report Start Date"));
    calEndDate->setToolTip(QStringLiteral("Report End Date"));
    for (QCalendarWidget* calendar : {calStartDate, calEndDate}) {
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        calendar->setGridVisible(false);
        calendar->setFirstDayOfWeek(Qt::Sunday);
        // The calendar moves an earlier date up to this minimum instead of refusing it.
        calendar->setMinimumDate(QDate(100, 1, 1));
        calendar->setSelectedDate(platform::Today());
    }
    lblStartDate->hide();
    lblEndDate->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    // This signal covers the whole application, so OnFocusChanged has to sort out the widgets of
    // other windows itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// Closing a window that holds the focus moves it while QWidget's part of the
// window is being destroyed: this screen's part, already gone, must not hear it.
frmReports::~frmReports()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void frmReports::BuildMenus()
{
    // Creates one menu item and returns it for further set-up. An empty key sequence adds no
    // shortcut, and a null handler leaves the connecting to the caller, as for items whose action
    // is a lambda.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                       void (frmReports::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuPrint", QStringLiteral("&Print Report"), QKeySequence(Qt::CTRL | Qt::Key_P), &frmReports::mnuPrint_Click);
    item(file, "mnuView", QStringLiteral("&View Report"), QKeySequence(Qt::CTRL | Qt::Key_V), &frmReports::mnuView_Click);
    item(file, "mnuPDF", QStringLiteral("Create PDF &File"), QKeySequence(Qt::CTRL | Qt::Key_F), &frmReports::mnuPDF_Click);
    item(file, "mnuText", QStringLiteral("Create &Text File"), QKeySequence(Qt::CTRL | Qt::Key_T), &frmReports::mnuText_Click);
    file->addSeparator();
    item(file, "mnuReturn", QStringLiteral("&Return to Previous Form"), QKeySequence(Qt::CTRL | Qt::Key_R),
         &frmReports::mnuReturn_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // Help Topics (F1) shows the report menu's topic, as on every other window.
    QAction* contents = item(help, "mnuContents", QStringLiteral("Help &Topics"), QKeySequence(Qt::Key_F1), nullptr);
    connect(contents, &QAction::triggered, this, [] { rtnHelpContents(QString()); });
    item(help, "mnuIndex", QStringLiteral("&Index..."), {}, nullptr)->setVisible(false);
    item(help, "mnuSearchHelp", QStringLiteral("&Search..."), {}, nullptr)->setVisible(false);
    help->addSeparator();
    QAction* web1 = item(help, "mnuWeb1", QStringLiteral("Web1"), {}, nullptr);
    QAction* web2 = item(help, "mnuWeb2", QStringLiteral("Web2"), {}, nullptr);
    web1->setVisible(false);
    web2->setVisible(false);
    // The address is read when the item is triggered, so a value set after the menus were built
    // still counts.
    connect(web1, &QAction::triggered, this, [this] { OpenWithShell(gWeb1URL, this); });
    connect(web2, &QAction::triggered, this, [this] { OpenWithShell(gWeb2URL, this); });
    help->addSeparator();
    QAction* about = item(help, "mnuAbout", QStringLiteral("&About Program"), {}, nullptr);
    connect(about, &QAction::triggered, this, [] {
        if (ScreenRegistry::IsRegistered(QStringLiteral("frmAbout")))
            ScreenRegistry::ShowModal(QStringLiteral("frmAbout"));
    });
}

// Rebuilds the toolbar and makes the matching menu items visible. Form_Load must call it before
// hiding the PDF and text items, since a later call would show those menu items again.
void frmReports::SetToolbars()
{
    Toolbar1->clear();
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->addSeparator();
    Toolbar1->addSeparator();
    struct Button {
        const char* key;
        int picture;
        const char* tip;
        const char* menuItem;
    };
    const Button buttons[] = {{"print", 4, "Print Report", "mnuPrint"},
                              {"view", 5, "View Report", "mnuView"},
                              {"pdf", 22, "Create PDF File", "mnuPDF"},
                              {"text", 23, "Create Text File", "mnuText"},
                              {nullptr, 0, nullptr, nullptr},
                              {"return", 12, "Return", "mnuReturn"}};
    for (const Button& b : buttons) {
        // A null key in the table stands for a separator, here the gap before Return.
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* button = Toolbar1->addAction(PictureStoreImage(b.picture), QString::fromLatin1(b.tip));
        button->setObjectName(QStringLiteral("Toolbar1_") + QString::fromLatin1(b.key));
        button->setProperty("key", QString::fromLatin1(b.key));
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setStatusTip(QString::fromLatin1(b.tip));
        if (QAction* menuItem = MenuItem(this, QString::fromLatin1(b.menuItem)))
            menuItem->setVisible(true);
    }
}

// ToolbarButton is given a non-const window, hence the cast; the function only hands back the
// action found for the key.
QAction* frmReports::Output(const QString& key) const { return ToolbarButton(const_cast<frmReports*>(this), key); }

// Disabling reaches all four outputs. Enabling passes over PDF or text when its option is off:
// with Opt1 false, "on" is false and the pdf pair is skipped, staying disabled from the
// SetOutputs(false) in Form_Load.
void frmReports::SetOutputs(bool enabled)
{
    const std::pair<const char*, const char*> outputs[] = {
        {"print", "mnuPrint"}, {"view", "mnuView"}, {"pdf", "mnuPDF"}, {"text", "mnuText"}};
    for (const auto& [key, name] : outputs) {
        bool on = enabled;
        if (enabled && QLatin1String(key) == QLatin1String("pdf"))
            on = gIniSettings.Opt1;
        if (enabled && QLatin1String(key) == QLatin1String("text"))
            on = gIniSettings.Opt2;
        if (!enabled || on) {
            if (QAction* button = Output(QString::fromLatin1(key)))
                button->setEnabled(on);
            if (QAction* menuItem = MenuItem(this, QString::fromLatin1(name)))
                menuItem->setEnabled(on);
        }
    }
}

bool frmReports::Form_Load()
{
    const QString title = gAppTitle + QStringLiteral(" - Report Menu");
    InitializeForm(this, 0, title);
    setWindowTitle(title);
    SetToolbars();
    SetOutputs(false);
    // PDF and text output are offered only where the installation allows them.
    for (const auto& [key, name, offered] : {std::tuple{"pdf", "mnuPDF", gIniSettings.Opt1},
                                             std::tuple{"text", "mnuText", gIniSettings.Opt2}}) {
        if (QAction* button = Output(QString::fromLatin1(key)))
            button->setVisible(offered);
        if (QAction* menuItem = MenuItem(this, QString::fromLatin1(name)))
            menuItem->setVisible(offered);
    }
    // Set before the catalogue is read, so that a read error still leaves a loaded window:
    // ShowReportMenu then takes the Form_Activate path for it and does not repeat the set-up.
    m_loaded = true;

    try {
        m_hasUserLevel = ReportsHaveUserLevel();
        // Sizes the settings so that a report number is its own index: a highest number of 12
        // gives 13 entries, 0 to 12. A null or negative maximum leaves the vector alone, and
        // LoadReportNames enlarges it when needed.
        const QVariant maximum = HighestReportNumber();
        if (!platform::vb::IsNull(maximum) && maximum.isValid() && maximum.toInt() >= 0)
            m_reportSettings = QVector<ReportSetting>(maximum.toInt() + 1);
    } catch (const DataError& e) {
        // The error is reported and loading goes on. If the UserLevel check itself failed,
        // m_hasUserLevel keeps its initial true, so the list is still asked for with the user's
        // level.
        RestoreMousePointer();
        UnexpectedError(objectName() + QStringLiteral(":Form_Load"), e);
    }

    const bool listed = LoadReportNames();
    RestoreMousePointer();
    return listed;
}

// Fills the list and the date settings for gReportForm. Returns false after starting the unload
// when no rows came back; a single report is selected at once, otherwise the window shrinks to the
// list.
bool frmReports::LoadReportNames()
{
    // Recorded before anything can fail or show a message. An activation during a message box then
    // finds the names equal in Form_Activate and does not start a second load inside this one.
    m_listFormName = gReportForm;
    int rows = 0;
    try {
        const QList<ReportMenuRow> reports = ReadReportMenu(gReportForm, m_hasUserLevel, m_session.gUserAccess[0]);
        // Adding the first item to an empty combo box makes it current, which would run
        // ReportSelected halfway through the load. The blocker ends with the try block, so the
        // selection made further down does send its signal.
        const QSignalBlocker quiet(cboReportNames);
        cboReportNames->clear();
        for (const ReportMenuRow& report : reports) {
            // Counted before the name check: one named and one unnamed row give 2, so the only
            // listed report is not selected automatically.
            ++rows;
            const QVariant& name = report.name;
            if (platform::vb::IsNull(name) || name.toString().isEmpty())
                continue;
            const QVariant& number = report.number;
            const QVariant& range = report.dateRange;
            // A null number or date range ends the loop through the catch below, so the rows after
            // it are not listed.
            if (platform::vb::IsNull(number) || platform::vb::IsNull(range))
                throw DataError(94, QStringLiteral("Invalid use of Null"));
            const int reportNumber = number.toInt();
            cboReportNames->addItem(name.toString(), reportNumber);
            // A negative number is listed but gets no settings, as it cannot be an index;
            // ReportSelected does not enable the outputs for it.
            if (reportNumber < 0)
                continue;
            // Covers a number above the maximum read earlier, or a maximum that could not be read:
            // with 13 entries, report 15 enlarges the vector to 16.
            if (reportNumber >= m_reportSettings.size())
                m_reportSettings.resize(reportNumber + 1);
            ReportSetting& setting = m_reportSettings[reportNumber];
            // The flags are added up from zero, because a reload may meet an entry filled before
            // and would otherwise count its flags twice.
            setting.dateUse = 0;
            setting.dateRange = range.toInt();
            if (IsYes(report.useStartDate))
                setting.dateUse += reports::UseStart;
            if (IsYes(report.useEndDate))
                setting.dateUse += reports::UseEnd;
        }
        cboReportNames->setCurrentIndex(-1);
    } catch (const DataError& e) {
        RestoreMousePointer();
        UnexpectedError(objectName() + QStringLiteral(":Form_Activate"), e);
    }

    // Also reached when the read itself failed, since rows is then still 0: the error message is
    // followed by this one and the menu closes.
    if (rows == 0) {
        RestoreMousePointer();
        ShowMessage(QStringLiteral("There are no reports associated with this form"), vbInformation, this);
        mnuReturn_Click();
        return false;
    }
    // The count check covers a single row without a name, which leaves the combo box empty and
    // nothing to select.
    if (rows == 1 && cboReportNames->count() > 0) {
        cboReportNames->setCurrentIndex(0);  // runs the selection steps
    } else {
        ShowCalendar(calStartDate, false);
        ShowCalendar(calEndDate, false);
        SetHeight(kListHeight);
    }
    return true;
}

// Runs from ShowReportMenu for a window already loaded and from changeEvent at each activation.
// The name comparison keeps the list, the selection and the dates when the calling screen is still
// the same.
void frmReports::Form_Activate()
{
    if (m_loaded && !m_unloading && m_listFormName != gReportForm)
        LoadReportNames();
}

// A number outside the settings, including -1 before the first selection, gives 0, the same as a
// report with neither date flag.
int frmReports::DateUse(int reportNumber) const
{
    return reportNumber >= 0 && reportNumber < m_reportSettings.size() ? m_reportSettings[reportNumber].dateUse : 0;
}

int frmReports::DateRange(int reportNumber) const
{
    return reportNumber >= 0 && reportNumber < m_reportSettings.size() ? m_reportSettings[reportNumber].dateRange : 0;
}

// Applies the chosen report's settings to the calendars. m_selectedReport must be set first,
// because ResetCalendarDates and SetCalendarDates look up the date use and range through it.
void frmReports::ReportSelected()
{
    const int index = cboReportNames->currentIndex();
    if (index < 0)
        return;
    m_selectedReport = cboReportNames->itemData(index).toInt();
    if (m_selectedReport >= 0)
        SetOutputs(true);  // once enabled they stay enabled
    ShowCalendar(calStartDate, false);
    ShowCalendar(calEndDate, false);
    const int use = DateUse(m_selectedReport);
    // Comes before SetCalendarDates, which leaves the dates alone when the code has no preset; the
    // aligned dates from here then remain.
    ResetCalendarDates();
    switch (use) {
    case reports::UseNone:
        SetHeight(kListHeight);
        // The calendars are hidden but still supply the request's period, so it runs from the
        // earliest report date to today.
        calStartDate->setSelectedDate(reports::EarliestReportDate());
        calEndDate->setSelectedDate(platform::Today());
        break;
    case reports::UseStart:
        SetCalendarDates(DateRange(m_selectedReport));
        // Only the start can be picked, but the preset has set the end date as well, and the
        // hidden calendar's date goes into the request too.
        ShowCalendar(calStartDate, true);
        SetHeight(kCalendarHeight);
        break;
    case reports::UseEnd:
        SetCalendarDates(DateRange(m_selectedReport));
        ShowCalendar(calEndDate, true);
        SetHeight(kCalendarHeight);
        break;
    // Reached when both flags are set: their sum matches neither single case, so both calendars
    // are shown.
    default:
        SetCalendarDates(DateRange(m_selectedReport));
        ShowCalendar(calStartDate, true);
        ShowCalendar(calEndDate, true);
        SetHeight(kCalendarHeight);
        break;
    }
}

// Captions and dates are handled separately: a code without labels keeps the previous texts, and
// one without a preset keeps the current dates but may still have changed the captions.
void frmReports::SetCalendarDates(int code)
{
    if (const auto labels = reports::DateRangeLabels(code, DateUse(m_selectedReport))) {
        lblStartDate->setText(labels->start);
        lblEndDate->setText(labels->end);
    }
    const auto preset = reports::DateRangePreset(code, platform::Today(), FiscalYearStart);
    if (!preset)
        return;
    calStartDate->setSelectedDate(preset->start);
    calEndDate->setSelectedDate(preset->end);
}

void frmReports::ResetCalendarDates()
{
    const reports::ReportPeriod current{GetCalendarDate(calStartDate), GetCalendarDate(calEndDate)};
    const reports::ReportPeriod aligned = reports::AlignToFamily(DateRange(m_selectedReport),
                                                                 DateUse(m_selectedReport), current, platform::Today(),
                                                                 FiscalYearStart);
    calStartDate->setSelectedDate(aligned.start);
    calEndDate->setSelectedDate(aligned.end);
}

// A null calendar gives an invalid date, which RunSelectedReport reports as missing.
QDate frmReports::GetCalendarDate(QCalendarWidget* calendar) const
{
    return calendar ? calendar->selectedDate() : QDate();
}

// Shows or hides a calendar together with its caption, which is found by comparing the object name
// in capitals. Renaming a calendar would leave its caption behind. Returns true only for the two
// date calendars.
bool frmReports::ShowCalendar(QWidget* calendar, bool visible)
{
    if (!calendar)
        return false;
    calendar->setVisible(visible);
    // A hidden calendar also gives up keyboard focus.
    calendar->setFocusPolicy(visible ? Qt::StrongFocus : Qt::NoFocus);
    const QString name = calendar->objectName().toUpper();
    if (name == QLatin1String("CALSTARTDATE")) {
        lblStartDate->setVisible(visible);
        return true;
    }
    if (name == QLatin1String("CALENDDATE")) {
        lblEndDate->setVisible(visible);
        return true;
    }
    return false;
}

// Takes designed twips and keeps them in m_heightTwips, so HeightTwips does not depend on pixel
// rounding. With a window 500 pixels wide, kListHeight gives 500 by 177; a narrower one is brought
// up to 448.
void frmReports::SetHeight(int twips)
{
    m_heightTwips = twips;
    // The short window shows the report list only: the date frame goes with it.
    fraDates->setVisible(twips != kListHeight);
    // Only the height changes: the window keeps the width it has grown to.
    FixToLayout(this, QSize(std::max(Pixels(kWidth), width()), Pixels(twips)));
}

void frmReports::mnuView_Click() { RunOutput(OutputView, QStringLiteral("Displaying")); }

void frmReports::mnuPrint_Click() { RunOutput(OutputPrint, QStringLiteral("Printing")); }

void frmReports::mnuPDF_Click()
{
    // The handler can be called without the menu or toolbar, so the option is tested here as well
    // as in SetOutputs.
    if (!gIniSettings.Opt1)
        return;
    RunOutput(OutputPdf, QStringLiteral("Creating PDF File ") + gExeName.toUpper() + QStringLiteral(".PDF"));
}

void frmReports::mnuText_Click()
{
    if (!gIniSettings.Opt2)
        return;
    RunOutput(OutputText, QStringLiteral("Creating Text File ") + gExeName.toUpper() + QStringLiteral(".TXT"));
}

// Marks the menu as busy for the length of one output command. A command arriving meanwhile is
// dropped, not kept for later, and mnuReturn_Click and closeEvent test the same flag, so the
// window stays until the report is done.
void frmReports::RunOutput(int mode, const QString& status)
{
    // A second command reached through events pumped by a running report waits its turn.
    if (m_running || m_unloading)
        return;
    m_running = true;
    ShowStatusMessage(this, status);
    RunSelectedReport(mode);
    QPointer<frmReports> self(this);
    if (self) {
        ShowStatusMessage(this, QString(""));
        m_running = false;
    }
}

// Checks the selection and the dates, then runs the report. Each failed check shows a message,
// moves the focus to the control concerned and leaves without printing.
void frmReports::RunSelectedReport(int outputMode)
{
    const int index = cboReportNames->currentIndex();
    // The outputs stay enabled when the list is reloaded for another screen, so a command can
    // arrive with nothing selected.
    if (index < 0) {
        ShowMessage(QStringLiteral("You must Select a report"), vbExclamation, this);
        cboReportNames->setFocus();
        return;
    }
    // Both dates are checked even if only one calendar is visible, since both go into the request.
    if (DateUse(m_selectedReport) != reports::UseNone) {
        if (!GetCalendarDate(calStartDate).isValid()) {
            ShowMessage(QStringLiteral("A Start Date is Required"), vbExclamation, this);
            calStartDate->setFocus();
            return;
        }
        if (!GetCalendarDate(calEndDate).isValid()) {
            ShowMessage(QStringLiteral("An End Date is Required"), vbExclamation, this);
            calEndDate->setFocus();
            return;
        }
    }
    // Works on a copy, so what the calling screen passed in stays unchanged for the next run; only
    // the five fields below are replaced.
    ReportRequest request = m_request;
    request.number = cboReportNames->itemData(index).toInt();
    request.title = cboReportNames->itemText(index);
    request.start = GetCalendarDate(calStartDate);
    request.end = GetCalendarDate(calEndDate);
    request.outputMode = outputMode;
    // The session keeps ownership of the connection; PrintReports gets a plain pointer.
    PrintReports(request, m_session.gDataConnection.get());
    RestoreMousePointer();
}

// The common way out for the menu item, the toolbar, the window's close button and an empty report
// list.
void frmReports::mnuReturn_Click()
{
    if (m_running)
        return;  // reached through events pumped while a report is being built
    RestoreMousePointer();
    Unload();
}

void frmReports::Unload()
{
    // Set before hide(), because hiding can send focus and activation events whose handlers test
    // this flag.
    m_unloading = true;
    hide();
    // Lets ShowModal return. During loading there may be no loop yet, and the pointer is then
    // null.
    if (g_modalLoop)
        g_modalLoop->quit();
    // Unloaded once the running handler has returned: it may still run on this window.
    QPointer<frmReports> self(this);
    QMetaObject::invokeMethod(
        qApp,
        [self] {
            // By the time this runs, the window may be gone or another menu may be registered
            // under the same name; the comparison keeps that newer one from being unloaded.
            if (self && ScreenRegistry::Find(kScreenName) == self.data())
                ScreenRegistry::Unload(kScreenName);
        },
        Qt::QueuedConnection);
}

bool frmReports::IsUnloading() const { return m_unloading; }

// Blocks the caller in a local event loop until Unload ends it. The outer loop's pointer is saved
// and put back, so a nested showing does not lose it.
void frmReports::ShowModal()
{
    if (m_unloading)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    QEventLoop* outer = g_modalLoop;
    g_modalLoop = &loop;
    // Showing the window can activate it, reload the list and unload it again before the loop
    // starts. A quit() sent before exec() has no effect, so entering the loop then would wait
    // without end.
    if (!m_unloading && isVisible())
        loop.exec();
    // Touches no member, as the window may already have been destroyed while the loop ran.
    g_modalLoop = outer;
}

// A window already unloading or hidden simply closes, and a running report refuses the close.
// Otherwise closing takes the same route as Return, so the modal loop ends and the unload is
// queued.
void frmReports::closeEvent(QCloseEvent* event)
{
    if (m_unloading || isHidden()) {
        event->accept();
        return;
    }
    if (m_running) {
        event->ignore();
        return;
    }
    mnuReturn_Click();
    event->accept();
}

void frmReports::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event comes for both gaining and losing activation; only gaining it may reload the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Passes typed characters in the report list to ComboKeyPress. Enter becomes 13, other keys give
// the first character of their text, and keys without text, such as the arrows, stay 0 and go
// straight to the combo box.
bool frmReports::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboReportNames && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations are not typing and must get through, for instance as menu
        // shortcuts.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QMainWindow::eventFilter(watched, event);
        int keyAscii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyAscii = 13;
        else if (!key->text().isEmpty())
            keyAscii = key->text().at(0).unicode();
        if (keyAscii != 0) {
            ComboKeyPress(cboReportNames, keyAscii);
            // A zero here means the key is used up, so the combo box does not receive it.
            if (keyAscii == 0)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmReports::OnFocusChanged(QWidget* now)
{
    // The focus is null when it leaves the application; a widget of another window is not this
    // status bar's concern.
    if (!now || now->window() != this || m_unloading)
        return;
    if (now == cboReportNames)
        ShowStatusMessage(this, QStringLiteral("Select a Report Name"));
    else if (now == calStartDate || calStartDate->isAncestorOf(now))
        ShowStatusMessage(this, QStringLiteral("Select a Report Start Date"));
    else if (now == calEndDate || calEndDate->isAncestorOf(now))
        ShowStatusMessage(this, QStringLiteral("Select a Report Ending Date"));
}

bool ShowReportMenu(const QString& formName, const ReportRequest& request)
{
    // Must come first: loading and activating both read the screen's name from this global.
    gReportForm = formName;
    // Unloading is queued, so a menu closed a moment ago can still be registered. It is removed
    // now, so that the request does not go to a window on its way out.
    if (auto* previous = qobject_cast<frmReports*>(ScreenRegistry::Find(kScreenName)); previous && previous->IsUnloading())
        ScreenRegistry::Unload(kScreenName);
    auto* menu = qobject_cast<frmReports*>(ScreenRegistry::Load(kScreenName));
    if (!menu)
        return false;
    menu->SetRequest(request);
    // Form_Activate returns nothing, so for a loaded window the unloading flag tells whether its
    // list came up empty.
    const bool listed = menu->IsLoaded() ? (menu->Form_Activate(), !menu->IsUnloading()) : menu->Form_Load();
    if (!listed || menu->IsUnloading()) {
        // The screen has no reports: the menu went away while loading.
        if (ScreenRegistry::Find(kScreenName) == menu)
            ScreenRegistry::Unload(kScreenName);
        return false;
    }
    menu->ShowModal();
    return true;
}

void InstallReportMenu()
{
    // The hook expects a number: -1 once the menu has been shown and closed, 0 when it was not
    // shown.
    gShowReportMenu = [](const QString& formName, const ReportRequest& request) {
        return ShowReportMenu(formName, request) ? -1 : 0;
    };
}
