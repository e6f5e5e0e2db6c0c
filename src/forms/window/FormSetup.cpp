#include "forms/window/FormSetup.h"

#include "forms/controls/FormRows.h"

#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "forms/window/Help.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "forms/window/SetToolBar.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScreenTitle.h"
#include "platform/data/functions/VbFunctions.h"
#include "rules/Formatting.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

// Sizes are kept in twips as designed; one pixel is 15 twips at 96 dots per inch.
int Pixels(int twips) { return twips / 15; }

QStatusBar* StatusBarOf(QWidget* window)
{
    return window ? window->findChild<QStatusBar*>(QStringLiteral("StatusBar1")) : nullptr;
}

QLabel* Panel(QStatusBar* bar, int panel)
{
    return bar ? bar->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel)) : nullptr;
}

void SetUpStatusBar(QStatusBar* bar, int windowWidthTwips)
{
    bar->setFixedHeight(Pixels(375));
    QFont font = bar->font();
    font.setBold(false);
    font.setPointSize(8);
    bar->setFont(font);
    bar->setSizeGripEnabled(false);
    const int widths[] = {windowWidthTwips - 3390, 530, 570, 1000, 880};
    for (int panel = 1; panel <= 5; ++panel) {
        QLabel* label = Panel(bar, panel);
        if (!label) {
            label = new QLabel(bar);
            label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(panel));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            if (panel == 1)
                bar->addWidget(label, 1);
            else
                bar->addPermanentWidget(label);
        }
        if (panel == 1)
            label->setText(gDefaultStatusText);
    }
    // The date and time panels are at least as wide as what they show; the
    // message panel gives up what they take beyond their designed widths.
    int extra = 0;
    for (int panel = 5; panel >= 1; --panel) {
        QLabel* label = Panel(bar, panel);
        const QString sample = panel == 4 ? QStringLiteral("00/00/0000") : panel == 5 ? QStringLiteral("00:00 AM") : QString();
        const int designed = Pixels(std::max(0, widths[panel - 1]));
        int width = designed;
        if (!sample.isEmpty())
            width = std::max(designed, label->fontMetrics().horizontalAdvance(sample) + 2 * label->frameWidth()
                                           + 2 * label->margin() + label->fontMetrics().averageCharWidth());
        else if (panel == 1)
            width = std::max(0, designed - extra);
        extra += width - designed;
        label->setMinimumWidth(width);
    }
    // The keyboard-state, date and time panels keep themselves current.
    auto refresh = [bar] {
        if (QLabel* date = Panel(bar, 4))
            date->setText(UsDateText(platform::Today()));
        if (QLabel* time = Panel(bar, 5))
            time->setText(platform::Now().time().toString(QStringLiteral("h:mm AP")));
    };
    refresh();
    if (!bar->findChild<QTimer*>(QStringLiteral("StatusBar1_Clock"))) {
        auto* clock = new QTimer(bar);
        clock->setObjectName(QStringLiteral("StatusBar1_Clock"));
        clock->setInterval(1000);
        QObject::connect(clock, &QTimer::timeout, bar, refresh);
        clock->start();
    }
}

QAction* Item(QWidget* window, const char* name) { return MenuItem(window, QString::fromLatin1(name)); }

void SetVisible(QAction* item, bool visible)
{
    if (item)
        item->setVisible(visible);
}

} // namespace

void InitializeForm(QWidget* window, int sizeKind, const QString& screenTitle)
{
    if (!window)
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
    QSize size = window->size();
    switch (sizeKind) {
    case 1: size = QSize(Pixels(9630), Pixels(7260)); break;
    case 2: size = QSize(Pixels(12030), Pixels(9060)); break;
    case 3: size = QSize(Pixels(15390), Pixels(11580)); break;
    default: break;
    }
    // A window laid out in code is never smaller than its layout needs at the current font.
    size = LayoutSize(window, size);
    window->setWindowTitle(gAppTitle + QStringLiteral(" - ") + screenTitle);
    platform::SetScreenTitle(window, screenTitle);
    // A fixed border keeps the size it is given.
    if (DeclaredScreenDesign(window).fixedBorder)
        window->setFixedSize(size);
    else
        window->resize(size);
    CenterForm(window);

    if (QStatusBar* bar = StatusBarOf(window))
        SetUpStatusBar(bar, size.width() * 15);

    const bool haveHelp = !gHelpFile.isEmpty() && QFileInfo(gHelpFile).isFile();
    if (haveHelp) {
        if (QAction* contents = Item(window, "mnuContents")) {
            contents->setText(QStringLiteral("&Contents..."));
            contents->setVisible(true);
        }
        SetVisible(Item(window, "mnuD30"), true);
    } else {
        for (const char* name : {"mnuContents", "mnuIndex", "mnuSearchHelp", "mnuD30"})
            SetVisible(Item(window, name), false);
    }
    if (QAction* web1 = Item(window, "mnuWeb1")) {
        if (gWeb1URL.isEmpty() || gWeb1Name.isEmpty()) {
            web1->setVisible(false);
        } else {
            web1->setText(gWeb1Name + QStringLiteral(" on the Web"));
            web1->setVisible(true);
        }
    }
    if (QAction* web2 = Item(window, "mnuWeb2")) {
        web2->setText(gWeb2Name + QStringLiteral(" on the Web"));
        web2->setVisible(true);
    }
    SetVisible(Item(window, "mnuD31"), true);

    for (QVariant& bookmark : RecordStateOf(window).bookmark)
        bookmark = QVariant();
    WriteLog(QStringLiteral("Form Loaded: ") + window->objectName());
}

void RestoreMousePointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void SetProgramDisplay(QWidget* window)
{
    if (!window)
        return;
    auto* label0 = window->findChild<QLabel*>(QStringLiteral("ProgramDisplay_0"));
    auto* label1 = window->findChild<QLabel*>(QStringLiteral("ProgramDisplay_1"));
    if (label0) {
        label0->setText(gCompanyShortName + QStringLiteral(" - ") + gAppTitle);
        label0->setAlignment(Qt::AlignCenter);
    }
    if (label1) {
        const QDate date = platform::vb::ToDateValue(gDatabaseDate).toDate();
        const QString shownDate = UsDateText(date);
        label1->setText(gVersionText + QStringLiteral(" (") + gExeDate + QStringLiteral(") ") + QStringLiteral("- ")
                        + gDatabaseVersion + QStringLiteral(" (") + shownDate + u')');
        label1->setAlignment(Qt::AlignCenter);
    }
}

void CenterForm(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

void UnloadAllForms() { platform::ScreenRegistry::UnloadAll(); }

bool IsFormLoaded(const QString& name) { return platform::ScreenRegistry::IsFormLoaded(name); }

void UnloadReportMenu()
{
    const QString name = QStringLiteral("frmReports");
    if (!IsFormLoaded(name))
        return;
    platform::ScreenRegistry::Unload(name);
    platform::DoEvents();
}

QString FoldStatusText(const QString& text)
{
    QString folded = text;
    folded.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    folded.replace(u'\n', u' ');
    folded.replace(u'\r', u' ');
    // One left-to-right pass: every pair of blanks becomes one.
    QString out;
    out.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size(); ++i) {
        if (folded[i] == u' ' && i + 1 < folded.size() && folded[i + 1] == u' ') {
            out += u' ';
            ++i;
            continue;
        }
        out += folded[i];
    }
    return out;
}

QString StatusPanelText(QWidget* window, int panel)
{
    const QLabel* label = Panel(StatusBarOf(window), panel);
    return label ? label->text() : QString();
}

void ShowStatusMessage(QWidget* window, const QVariant& text)
{
    if (text.isNull())
        return;
    QStatusBar* bar = StatusBarOf(window);
    QLabel* panel = Panel(bar, 1);
    if (!panel)
        return;  // no status bar: nothing shown, logged or paused
    // A toolbar button's description shown while the mouse rests on it
    // covers the panel: the message is shown now, not when the mouse moves.
    bar->clearMessage();
    const QString folded = FoldStatusText(text.toString());
    panel->setText(folded.isEmpty() ? gDefaultStatusText : folded);
    WriteLog(folded);
    // The pause lets the window paint, the message with all that changed
    // before it, once.
    platform::Pause(150);
}

void ShowNoRecordsMessage(const QObject* window)
{
    ShowMessage(QStringLiteral("There are no matching records in the Database") + u'\r'
        + QStringLiteral("Begin by adding new records"), vbOKOnly | vbInformation, window);
}

void MenuNotAvailable(const QObject* window)
{
    QApplication::beep();
    ShowMessage(QStringLiteral("This menu selection is not currently available"), vbOKOnly | vbInformation, window);
}

// ---------------------------------------------------------------- the screen's design

namespace {

const char* const kHiddenItems = "screenDesignHiddenItems";
const char* const kFixedBorder = "screenDesignFixedBorder";
const char* const kStandIn = "screenDesignStandIn";   // on a menu item: the action that takes its shortcut
const char* const kWatched = "screenDesignWatched";   // on an action: its visibility is followed
const char* const kBorderKept = "screenDesignBorderKept";  // on a window: its fixed size follows its layout

// The item of the menu that holds ITEM (none for a top menu or an item in no menu).
const QAction* ParentMenuItem(const QAction* item)
{
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu->menuAction();
    return nullptr;
}

// An item's name: its own, or its menu's for the item of a menu.
QString ItemName(const QAction* item)
{
    if (auto* menu = item->menu<QMenu*>())
        return menu->objectName();
    return item->objectName();
}

// Every menu item of the window, the items of the menus among them.
QList<QAction*> MenuItems(const QWidget* window)
{
    QList<QAction*> items;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        items << menu->menuAction();
        items << menu->actions();
    }
    return items;
}

// A window of fixed size still grows with what its layout comes to need
// (rows shown, values filled in after loading); only the user cannot resize it.
class FixedBorderKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->layout()) {
                const QSize needed = window->size().expandedTo(window->layout()->totalMinimumSize());
                if (needed != window->size())
                    window->setFixedSize(needed);
            }
        return false;
    }
};

// Each stand-in takes its item's shortcut while the item is out of sight.
void SyncStandIns(const QWidget* window)
{
    for (QAction* item : MenuItems(window))
        if (auto* standIn = qobject_cast<QAction*>(item->property(kStandIn).value<QObject*>()))
            standIn->setEnabled(!MenuItemShown(item));
}

// A shortcut of an item out of sight is taken by a stand-in on the window,
// which does nothing with it (Qt would hand the key of a hidden item on to
// the box that has the focus); enabled by SyncStandIns.
void AddStandIn(QWidget* window, QAction* item)
{
    auto* standIn = new QAction(window);
    standIn->setShortcuts(item->shortcuts());
    standIn->setShortcutContext(Qt::WindowShortcut);
    window->addAction(standIn);
    item->setProperty(kStandIn, QVariant::fromValue(static_cast<QObject*>(standIn)));
}

} // namespace

void DeclareScreenDesign(QWidget* window, const ScreenDesign& design)
{
    if (!window)
        return;
    window->setProperty(kHiddenItems, design.hiddenItems);
    window->setProperty(kFixedBorder, design.fixedBorder);
    for (QAction* item : MenuItems(window))
        if (design.hiddenItems.contains(ItemName(item)))
            item->setVisible(false);
    if (!design.fixedBorder)
        return;
    const Qt::WindowType type = window->windowType() == Qt::Widget ? Qt::Window : window->windowType();
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(LayoutSize(window, window->size()));
    if (!window->property(kBorderKept).toBool()) {
        window->setProperty(kBorderKept, true);
        window->installEventFilter(new FixedBorderKeeper(window));
    }
}

ScreenDesign DeclaredScreenDesign(const QWidget* window)
{
    if (!window)
        return {};
    return {window->property(kHiddenItems).toStringList(), window->property(kFixedBorder).toBool()};
}

bool HiddenByDesign(const QWidget* window, const QAction* item)
{
    const QStringList hidden = DeclaredScreenDesign(window).hiddenItems;
    for (const QAction* a = item; a && !hidden.isEmpty(); a = ParentMenuItem(a))
        if (hidden.contains(ItemName(a)))
            return true;
    return false;
}

bool MenuItemShown(const QAction* item)
{
    if (!item || !item->isVisible())
        return false;
    const QAction* parent = ParentMenuItem(item);
    return !parent || MenuItemShown(parent);
}

void ApplyScreenDesign(QWidget* window)
{
    if (!window)
        return;
    const QStringList hidden = DeclaredScreenDesign(window).hiddenItems;
    for (QAction* item : MenuItems(window)) {
        if (hidden.contains(ItemName(item)))
            item->setVisible(false);
        if (!item->menu() && !item->shortcut().isEmpty() && !item->property(kStandIn).isValid())
            AddStandIn(window, item);
        if (!item->property(kWatched).toBool()) {
            item->setProperty(kWatched, true);
            QObject::connect(item, &QAction::visibleChanged, window, [window, item] {
                // A declared item stays hidden, whatever shows it later (a toolbar, a mode).
                if (item->isVisible() && DeclaredScreenDesign(window).hiddenItems.contains(ItemName(item)))
                    item->setVisible(false);
                else
                    SyncStandIns(window);
            });
        }
    }
    SyncStandIns(window);
}
