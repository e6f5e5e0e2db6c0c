#include "forms/window/SetToolBar.h"

#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/Pause.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include <utility>

namespace {

enum class SwitchValue { Given, Record, Navigation };

struct Button {
    const char* key;
    int picture;        // index in the picture store
    const char* tip;    // "+" marks a tool tip that ends with the type word
};

struct Group {
    int bit;
    QList<Button> buttons;
    const char* shownItem;            // made visible when the group is built
    QList<const char*> switchedItems; // in the order they are switched after the buttons
    SwitchValue value;
};

// The groups in the order the toolbar is built and switched.
const QList<Group>& Groups()
{
    static const QList<Group> groups = {
        {tbNew, {{"new", 0, "New +"}}, "mnuNew", {"mnuNew"}, SwitchValue::Given},
        {tbOpen, {{"open", 1, "Open +"}}, nullptr, {"mnuOpen"}, SwitchValue::Given},
        {tbModify, {{"modify", 21, "Modify +"}}, "mnuModify", {"mnuModify"}, SwitchValue::Record},
        {tbSave, {{"save", 2, "Save +"}}, "mnuSave", {"mnuSave"}, SwitchValue::Given},
        {tbCancel, {{"cancel", 15, "Cancel Changes"}}, "mnuCancel", {"mnuCancel"}, SwitchValue::Given},
        {tbDelete, {{"delete", 3, "Delete Record"}}, "mnuDelete", {"mnuDelete"}, SwitchValue::Record},
        {tbEdit, {{"cut", 17, "Cut Field"}, {"copy", 18, "Copy Field"}, {"paste", 19, "Paste Field"}}, "mnuEdit",
         {"mnuCut", "mnuCopy", "mnuPaste"}, SwitchValue::Record},
        {tbPrint, {{"print", 4, "Print Reports"}}, "mnuPrint", {"mnuPrint"}, SwitchValue::Record},
        {tbPreview, {{"preview", 5, "Print Preview"}}, "mnuPrintPreview", {"mnuPreview"}, SwitchValue::Record},
        {tbNavigation,
         {{"movefirst", 6, "Move to First Record"}, {"moveprior", 7, "Move to Prior Record"},
          {"movenext", 8, "Move to Next Record"}, {"movelast", 9, "Move to Last Record"}},
         "mnuNavigation", {"mnuNavigateRecord_1", "mnuNavigateRecord_2", "mnuNavigateRecord_3", "mnuNavigateRecord_4",
                           "mnuNavigation"},
         SwitchValue::Navigation},
        {tbSearch, {{"search", 10, "Search for Record"}, {"findnext", 11, "Find Next Record"}}, nullptr,
         {"mnuFind", "mnusearch", "mnuFindNext"}, SwitchValue::Navigation},
        {tbReturn, {{"return", 12, "Return"}}, nullptr, {"mnuReturn"}, SwitchValue::Given},
        {tbExit, {{"exit", 13, "Exit "}}, nullptr, {"mnuExit"}, SwitchValue::Given},
        {tbHelp, {{"help", 14, "Help"}}, nullptr, {"mnuHelp"}, SwitchValue::Given},
    };
    return groups;
}

const Group* GroupOf(int bit)
{
    for (const Group& g : Groups())
        if (g.bit == bit)
            return &g;
    return nullptr;
}

void SetEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace

namespace {

// Counts the actions and containers added to a window's commands'
// containers (the window itself, its menu bars, menus and toolbars), and
// follows the containers added. An object is told to its parent while it is
// still being made, before it is an action or a menu: what was added is
// looked at when the window's commands are next looked up (a toolbar's own
// animations of its buttons, made and gone meanwhile, do not count).
class AdditionsWatch : public QObject {
public:
    explicit AdditionsWatch(QWidget* form) : QObject(form)
    {
        form->installEventFilter(this);
        FollowContainers(form);
    }
    quint64 Additions()
    {
        for (const QPointer<QObject>& added : std::exchange(m_added, {}))
            if (added && (qobject_cast<QAction*>(added) || IsContainer(added))) {
                ++m_additions;
                FollowContainers(added);
            }
        return m_additions;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child != this)
                m_added.append(child);
        return QObject::eventFilter(watched, event);
    }

private:
    static bool IsContainer(const QObject* object)
    {
        return qobject_cast<const QMenu*>(object) || qobject_cast<const QMenuBar*>(object) || qobject_cast<const QToolBar*>(object);
    }
    void FollowContainers(QObject* object)
    {
        if (IsContainer(object))
            object->installEventFilter(this);  // once each: installed again, it is only moved to the front
        for (QObject* child : object->children())
            FollowContainers(child);
    }

    quint64 m_additions = 1;
    QList<QPointer<QObject>> m_added;
};

// The toolbar buttons and menu items a window's commands were looked up by
// (key or name): showing a record looks up the same few dozen each time, so
// each is searched for among the window's controls once. An entry counts
// only while what it names still carries that name; a name the window does
// not use (a command it lacks) is known missing until something is added
// where its commands are.
struct CommandIndex {
    struct Found {
        QPointer<QObject> named;  // the action or the menu whose name or key was looked up
        QAction* action = nullptr;
        quint64 missingAt = 0;  // the additions counted when it was found missing; 0: not missing
    };
    QHash<QString, Found> items;
    QHash<QString, Found> buttons;
    AdditionsWatch* watch = nullptr;  // the window's own: it goes with the window
};

CommandIndex& IndexOf(QWidget* form)
{
    static QHash<const QObject*, CommandIndex> indexes;
    auto it = indexes.find(form);
    if (it == indexes.end()) {
        QObject::connect(form, &QObject::destroyed, [form] { indexes.remove(form); });
        it = indexes.insert(form, {});
        it->watch = new AdditionsWatch(form);
    }
    return *it;
}

QAction* FindToolbarButton(QWidget* form, const QString& key)
{
    auto* toolbar = form->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    if (!toolbar)
        return nullptr;
    for (QAction* action : toolbar->actions())
        if (action->property("key").toString() == key)
            return action;
    return nullptr;
}

// The first action named NAME below PARENT and, while none is found, the
// first menu, each as QObject::findChild finds it (the direct children first,
// then each child's own in order), in one walk: a name the form does not use
// (a command it lacks) is looked up at each record shown.
void FindNamed(const QObject* parent, const QString& name, QAction*& action, QMenu*& menu)
{
    const QObjectList& children = parent->children();
    for (QObject* child : children) {
        if (child->objectName() != name)
            continue;
        if (auto* a = qobject_cast<QAction*>(child))
            action = a;
        else if (auto* m = qobject_cast<QMenu*>(child); m && !menu)
            menu = m;
        if (action)
            return;
    }
    for (QObject* child : children) {
        FindNamed(child, name, action, menu);
        if (action)
            return;
    }
}

CommandIndex::Found FindMenuItem(QWidget* form, const QString& objectName)
{
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    FindNamed(form, objectName, action, menu);
    if (action)
        return {action, action};
    if (menu)
        return {menu, menu->menuAction()};
    return {};
}

} // namespace

QAction* ToolbarButton(QWidget* form, const QString& key)
{
    if (!form)
        return nullptr;
    CommandIndex::Found& found = IndexOf(form).buttons[key];
    // A button taken off the toolbar (a toolbar built again) is no longer shown anywhere.
    if (!found.named || found.named->property("key").toString() != key || found.action->associatedObjects().isEmpty()) {
        QAction* action = FindToolbarButton(form, key);
        found = {action, action};
    }
    return found.action;
}

QAction* MenuItem(QWidget* form, const QString& name, int element)
{
    if (!form)
        return nullptr;
    const QString objectName = element > 0 ? name + u'_' + QString::number(element) : name;
    CommandIndex& index = IndexOf(form);
    CommandIndex::Found& found = index.items[objectName];
    if (found.named && found.named->objectName() == objectName)
        return found.action;
    const quint64 additions = index.watch->Additions();
    if (found.missingAt == additions)
        return nullptr;
    found = FindMenuItem(form, objectName);
    if (!found.named)
        found.missingAt = additions;
    return found.named ? found.action : nullptr;
}

void SetToolbars(const PictureSource& pictures, QWidget* form, int mask, int imageSize)
{
    auto* toolbar = form ? form->findChild<QToolBar*>(QStringLiteral("Toolbar1")) : nullptr;
    if (!toolbar)
        return;
    toolbar->setIconSize(QSize(imageSize, imageSize));
    const QString typeWord = (mask & tbOpen) ? QStringLiteral("File") : QStringLiteral("Record");
    int imageNumber = 0;
    auto addGroup = [&](int bit) {
        const Group* group = GroupOf(bit);
        if (!(mask & bit) || !group)
            return;
        for (const Button& b : group->buttons) {
            QString tip = QString::fromLatin1(b.tip);
            if (tip.endsWith(u'+'))
                tip = tip.chopped(1) + typeWord;
            else if (bit == tbExit)
                tip += gAppTitle;
            auto* action = new QAction(pictures ? pictures(b.picture) : QIcon(), tip, toolbar);
            action->setProperty("key", QString::fromLatin1(b.key));
            action->setProperty("imageNumber", ++imageNumber);
            action->setProperty("pictureIndex", b.picture);
            action->setObjectName(QStringLiteral("Toolbar1_") + QString::fromLatin1(b.key));
            action->setToolTip(tip);
            action->setStatusTip(tip);  // the button's description
            toolbar->addAction(action);
        }
        if (group->shownItem)
            if (QAction* item = MenuItem(form, QString::fromLatin1(group->shownItem)))
                item->setVisible(true);
    };
    toolbar->addSeparator();
    for (int bit : {tbNew, tbOpen, tbModify, tbSave, tbCancel, tbDelete})
        addGroup(bit);
    if (mask & tbEdit) {
        toolbar->addSeparator();
        addGroup(tbEdit);
    }
    if (mask & tbPrint) {
        toolbar->addSeparator();
        addGroup(tbPrint);
    }
    addGroup(tbPreview);
    if (mask & tbNavigation) {
        toolbar->addSeparator();
        addGroup(tbNavigation);
    }
    if (mask & tbSearch) {
        toolbar->addSeparator();
        addGroup(tbSearch);
    }
    toolbar->addSeparator();
    addGroup(tbReturn);
    addGroup(tbExit);
    if (mask & tbHelp) {
        toolbar->addSeparator();
        addGroup(tbHelp);
    }
    // A separator is drawn only between two groups of buttons: not first,
    // not last, and once where two come together.
    QAction* gap = nullptr;
    bool buttonBefore = false;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (buttonBefore)
                gap = action;
        } else if (action->isVisible()) {
            if (gap)
                gap->setVisible(true);
            gap = nullptr;
            buttonBefore = true;
        }
    }
    toolbar->setMovable(false);    // one fixed row the user cannot rearrange
    toolbar->setFloatable(false);
}

namespace {
// A condition a form set on its commands (asked with a group's bit and the
// tab), kept as a child of the form (found by its name: the class has no
// meta-object of its own).
class ConditionHolder : public QObject {
public:
    using Condition = std::function<bool(int group, int tab)>;
    ConditionHolder(QWidget* form, const char* name, Condition condition) : QObject(form), allows(std::move(condition))
    {
        setObjectName(QLatin1String(name));
    }
    static ConditionHolder* Of(const QWidget* form, const char* name)
    {
        return static_cast<ConditionHolder*>(form->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
    }
    static void Set(QWidget* form, const char* name, Condition condition)
    {
        delete Of(form, name);
        new ConditionHolder(form, name, std::move(condition));
    }
    Condition allows;
};
constexpr const char* kRecordCondition = "RecordConditionHolder";
constexpr const char* kPrintCondition = "PrintWithoutRecordConditionHolder";
constexpr const char* kOwnCommands = "OwnCommandsHolder";
} // namespace

void SetRecordCondition(QWidget* form, std::function<bool(int group, int tab)> condition)
{
    ConditionHolder::Set(form, kRecordCondition, std::move(condition));
}

void SetPrintWithoutRecordCondition(QWidget* form, std::function<bool(int tab)> condition)
{
    ConditionHolder::Set(form, kPrintCondition, [condition = std::move(condition)](int, int tab) { return condition(tab); });
}

void SetOwnCommandsFollow(QWidget* form, std::function<void()> follow)
{
    ConditionHolder::Set(form, kOwnCommands, [follow = std::move(follow)](int, int) {
        follow();
        return true;
    });
}

namespace {
int g_eventsHeld = 0;
} // namespace

ToolbarEventsHeld::ToolbarEventsHeld() { ++g_eventsHeld; }

ToolbarEventsHeld::~ToolbarEventsHeld() { --g_eventsHeld; }

namespace {
QWidget* g_updateDeferredFor = nullptr;
} // namespace

ToolbarUpdateDeferred::ToolbarUpdateDeferred(QWidget* form) : m_before(std::exchange(g_updateDeferredFor, form)) {}

ToolbarUpdateDeferred::~ToolbarUpdateDeferred() { g_updateDeferredFor = m_before; }

namespace {
// What the toolbar of a form was last set for (tab, mode, changed, fewer than
// two records), kept on the form.
constexpr const char* kToolbarShown = "toolbarShownFor";
QString ToolbarState(const FormRecordState& state, int tab)
{
    return QStringLiteral("%1 %2 %3 %4").arg(tab).arg(state.mode[tab]).arg(int(state.changed)).arg(int(state.count[tab] < 2));
}
} // namespace

void UpdateToolBar(QWidget* form, bool changed, int tab)
{
    FormRecordState& state = RecordStateOf(form);  // the state of the form given
    state.changed = changed;
    if (form && form == g_updateDeferredFor)
        return;  // the display brings it up to date at its end
    const bool valid = tab >= 0 && tab < static_cast<int>(gRecordMode.size());
    // The screen is brought up to date first, except for a move between
    // records in browse mode, which leaves the toolbar as it was and is
    // painted once, by the status message that follows the move.
    const bool moving = valid && form && state.mode[tab] == ModeBrowse
        && form->property(kToolbarShown).toString() == ToolbarState(state, tab);
    if (!moving && g_eventsHeld == 0)
        platform::DoEvents();
    // The mode is read after the events ran: one changed meanwhile is the one shown.
    if (!valid)
        return;
    SetToolbarMode(form, state.mode[tab], tab);
    if (form)
        form->setProperty(kToolbarShown, ToolbarState(state, tab));
}

void SetToolbarMode(QWidget* form, int mode, int tab)
{
    const bool changed = RecordStateOf(form).changed;  // the state of the form given
    // A form whose commands wait on conditions of their own (one row per
    // plan, a plan chosen): off, not out of sight, while they do not hold.
    // Asked first, so that such a command is switched once, not switched on
    // by the mode and off again (each switch repaints its button and menu).
    int refused = 0;
    if (const ConditionHolder* condition = ConditionHolder::Of(form, kRecordCondition);
        condition && (mode == ModeBrowse || mode == ModeNoRecord))
        for (int group : {tbNew, tbModify, tbDelete})
            if (!condition->allows(group, tab))
                refused |= group;
    switch (mode) {
    case ModeBrowse:
        EnableDisableToolbars(form, true, 0x72F0 & ~refused, tab);
        EnableDisableToolbars(form, false, 0x0D00 | refused, tab);
        break;
    case ModeModify:
    case ModeNew:
        EnableDisableToolbars(form, true, 0x0500, tab);
        EnableDisableToolbars(form, changed, 0x0800, tab);
        EnableDisableToolbars(form, false, 0x72F0, tab);
        break;
    case ModeNoRecord:
        EnableDisableToolbars(form, true, 0x2000 & ~refused, tab);
        EnableDisableToolbars(form, false, 0x5FF0 | refused, tab);
        break;
    default:
        break;
    }
    // A form that prints on a tab showing no record of its own.
    const ConditionHolder* prints = ConditionHolder::Of(form, kPrintCondition);
    if (prints && mode == ModeNoRecord && prints->allows(tbPrint, tab)) {
        SetEnabled(ToolbarButton(form, QStringLiteral("print")), true);
        SetEnabled(MenuItem(form, QStringLiteral("mnuPrint")), true);
    }
    // The form's own commands follow the mode and the record shown.
    if (const ConditionHolder* own = ConditionHolder::Of(form, kOwnCommands))
        own->allows(0, tab);
}

void EnableDisableToolbars(QWidget* form, bool enable, int mask, int tab)
{
    if (!form || tab < 0 || tab >= static_cast<int>(gRecordCount.size()))
        return;
    const FormRecordState& state = RecordStateOf(form);  // the state of the form given
    const bool recordValue = state.mode[tab] == ModeNoRecord ? false : enable;
    const bool navigationValue = state.count[tab] < 2 ? false : enable;
    for (const Group& group : Groups()) {
        if (!(mask & group.bit))
            continue;
        const bool value = group.value == SwitchValue::Record ? recordValue
            : group.value == SwitchValue::Navigation          ? navigationValue
                                                              : enable;
        // Buttons and their menu items are switched together.
        if (group.bit == tbSearch) {
            SetEnabled(MenuItem(form, QStringLiteral("mnuFind")), value);
            SetEnabled(ToolbarButton(form, QStringLiteral("search")), value);
            SetEnabled(MenuItem(form, QStringLiteral("mnusearch")), value);
            SetEnabled(ToolbarButton(form, QStringLiteral("findnext")), value);
            SetEnabled(MenuItem(form, QStringLiteral("mnuFindNext")), value);
            continue;
        }
        for (const Button& b : group.buttons)
            SetEnabled(ToolbarButton(form, QString::fromLatin1(b.key)), value);
        for (const char* item : group.switchedItems)
            SetEnabled(MenuItem(form, QString::fromLatin1(item)), value);
    }
}
