/*
 * Builds the menus of a record form and sends every command, whatever item it comes from, to the
 * one runner the form gives. Each item that runs a command carries its number as a property, and
 * hiding items or asking what an item runs reads that property back. Toolbar keys are translated
 * to the same command and index pairs, so both ways in end at the same place. A depth count shared
 * by all forms tells whether a command is running; scopes raise it and a pause sets it aside.
 */
#include "forms/window/CommandBar.h"

#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "forms/window/DataControls.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Commands of every data form share one depth: a command never starts inside another.
int gCommandDepth = 0;

// On a menu item of the template: the command it runs.
const char* const kCommandProperty = "recordFormCommand";
// On an item of the screen's own: its place among the screen's commands.
const char* const kScreenIndexProperty = "screenCommandIndex";

} // namespace

bool IsCommandRunning() { return gCommandDepth > 0; }

// Each scope adds one and takes one away, so its end restores the depth it found, also when an
// exception leaves the command.
CommandScope::CommandScope() { ++gCommandDepth; }
CommandScope::~CommandScope() { --gCommandDepth; }

// The depth is put aside, not lowered by one: with a command running it goes from 1 to 0, a form
// opened meanwhile can run its own commands between 0 and 1, and the end of the pause sets 1
// again. Scopes opened during the pause must therefore have ended before it does.
CommandPause::CommandPause() : m_depth(gCommandDepth) { gCommandDepth = 0; }
CommandPause::~CommandPause() { gCommandDepth = m_depth; }

CommandBar::CommandBar(QMainWindow* form, Runner run) : QObject(form), m_form(form), m_run(std::move(run))
{
    using Command = RecordCommand;
    // Makes one template item and ties it to its command. The index reaches the runner unchanged
    // and stays 0 for commands that need none; here only the moves pass another.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key, Command command,
                       int index = 0) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setProperty(kCommandProperty, static_cast<int>(command));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, command, index] { m_run(command, index); });
        return a;
    };
    QMenuBar* bar = form->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, QStringLiteral("mnuNew"), QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), Command::New);
    item(file, QStringLiteral("mnuModify"), QStringLiteral("&Modify"), QKeySequence(Qt::CTRL | Qt::Key_M), Command::Modify);
    item(file, QStringLiteral("mnuSave"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), Command::Save);
    item(file, QStringLiteral("mnuCancel"), QStringLiteral("&Cancel"), QKeySequence(Qt::CTRL | Qt::Key_Z), Command::Cancel);
    item(file, QStringLiteral("mnuDelete"), QStringLiteral("Delete"), {}, Command::Delete)->setVisible(false);
    file->addSeparator();
    item(file, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), Command::Print)
        ->setEnabled(false);
    file->addSeparator();
    item(file, QStringLiteral("mnuReturn"), QStringLiteral("&Return to Main Menu"), QKeySequence(Qt::CTRL | Qt::Key_R),
         Command::Return);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // These items carry no command property, so CommandOf gives none for them and
    // HideCommandsNotOffered leaves them as they are.
    auto clip = [this, edit](const QString& name, const QString& caption, std::function<void(QLineEdit*)> op) {
        QAction* a = edit->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [op] {
            // The box is looked up at the moment of the click; when the focus is on anything but a
            // line edit, nothing happens.
            if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                op(e);
        });
        return a;
    };
    clip(QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), [](QLineEdit* e) { e->cut(); });
    clip(QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), [](QLineEdit* e) { e->copy(); });
    clip(QStringLiteral("mnuPaste"), QStringLiteral("&Paste"), [](QLineEdit* e) { e->paste(); })->setVisible(false);
    item(edit, QStringLiteral("mnuFind"), QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), Command::Find);
    item(edit, QStringLiteral("mnuFindNext"), QStringLiteral("Find N&ext"), QKeySequence(Qt::Key_F3), Command::FindNext);
    // A menu shows in the bar through its own action, so that action is hidden and the items
    // inside keep their own visibility.
    edit->menuAction()->setVisible(false);  // shown on the forms that search

    QMenu* navigation = bar->addMenu(QStringLiteral("&Navigation"));
    navigation->setObjectName(QStringLiteral("mnuNavigation"));
    const QStringList moves{QStringLiteral("&First Record"), QStringLiteral("&Prior Record"),
                            QStringLiteral("&Next Record"), QStringLiteral("&Last Record")};
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    // The index is the move: i = 2 makes mnuNavigateRecord_2, "Prior Record", on Ctrl+F6 and runs
    // Navigate with 2. The toolbar keys pass the Move constants with the same command, so the two
    // numberings must agree.
    for (int i = 1; i <= 4; ++i)
        item(navigation, QStringLiteral("mnuNavigateRecord_%1").arg(i), moves[i - 1],
             QKeySequence(Qt::CTRL | keys[i - 1]), Command::Navigate, i);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"), QKeySequence(Qt::Key_F1), Command::Help);
    item(help, QStringLiteral("mnuIndex"), QStringLiteral("&Index..."), {}, Command::Help)->setVisible(false);
    item(help, QStringLiteral("mnuSearchHelp"), QStringLiteral("&Search..."), {}, Command::Help)->setVisible(false);
    help->addSeparator();
    item(help, QStringLiteral("mnuWeb1"), QStringLiteral("Web1"), {}, Command::Web1)->setVisible(false);
    item(help, QStringLiteral("mnuWeb2"), QStringLiteral("Web2"), {}, Command::Web2)->setVisible(false);
    help->addSeparator();
    item(help, QStringLiteral("mnuAbout"), QStringLiteral("&About Program"), {}, Command::About);
}

QAction* CommandBar::Menu(const QString& name) const { return MenuItem(m_form, name); }

void CommandBar::SetCaption(const QString& item, const QString& caption)
{
    // A name the form has no item for is passed over, so callers need not check first.
    if (QAction* a = Menu(item))
        a->setText(caption);
}

std::optional<std::pair<RecordCommand, int>> CommandBar::ToolbarCommand(const QString& key)
{
    using Command = RecordCommand;
    // Built once, at the first call. The four move keys share Navigate and differ only in the
    // index.
    static const QHash<QString, std::pair<Command, int>> keys = {
        {QStringLiteral("new"), {Command::New, 0}},
        {QStringLiteral("modify"), {Command::Modify, 0}},
        {QStringLiteral("save"), {Command::Save, 0}},
        {QStringLiteral("delete"), {Command::Delete, 0}},
        {QStringLiteral("cancel"), {Command::Cancel, 0}},
        {QStringLiteral("movefirst"), {Command::Navigate, MoveFirstRecord}},
        {QStringLiteral("moveprior"), {Command::Navigate, MovePriorRecord}},
        {QStringLiteral("movenext"), {Command::Navigate, MoveNextRecord}},
        {QStringLiteral("movelast"), {Command::Navigate, MoveLastRecord}},
        {QStringLiteral("search"), {Command::Find, 0}},
        {QStringLiteral("findnext"), {Command::FindNext, 0}},
        {QStringLiteral("print"), {Command::Print, 0}},
        {QStringLiteral("return"), {Command::Return, 0}},
        {QStringLiteral("help"), {Command::Help, 0}},
    };
    const auto it = keys.constFind(key);
    if (it == keys.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<RecordCommand> CommandBar::CommandOf(const QAction* item)
{
    const QVariant runs = item->property(kCommandProperty);
    // Must come before the conversion: a missing property would convert to 0, which is New, and an
    // item such as Cut would pass for that command.
    if (!runs.isValid())
        return std::nullopt;
    return static_cast<RecordCommand>(runs.toInt());
}

void CommandBar::HideCommandsNotOffered(const std::function<bool(RecordCommand)>& offered)
{
    // The search goes through the whole form, so items of the screen's own menus are asked about
    // as well, as Screen. Items are only hidden here, never shown again, and those without a
    // command are skipped.
    for (QAction* item : m_form->findChildren<QAction*>())
        if (const std::optional<RecordCommand> command = CommandOf(item); command && !offered(*command))
            item->setVisible(false);
    // A menu of moves alone goes with them.
    if (!offered(RecordCommand::Navigate))
        if (QAction* moves = Menu(QStringLiteral("mnuNavigation")))
            moves->setVisible(false);
}

bool CommandBar::HiddenByDesign(RecordCommand command) const
{
    // One hidden item is enough, even for a command with several, as Help has. The leading colons
    // pick the free function, which the member of the same name would otherwise cover.
    for (const QAction* item : m_form->findChildren<QAction*>())
        if (CommandOf(item) == command && ::HiddenByDesign(m_form, item))
            return true;
    return false;
}

// Items are numbered on from first, and separators take no number: three items with first = 2 get
// 2, 3 and 4. The next menu must then start at 5, or two items would run the same command.
QMenu* CommandBar::AddScreenMenu(const ScreenMenu& declared, int first)
{
    QMenuBar* bar = m_form->menuBar();
    auto* menu = new QMenu(declared.caption, m_form);
    menu->setObjectName(declared.name);
    int index = first;
    for (const ScreenCommand& command : declared.items) {
        if (command.separatorBefore)
            menu->addSeparator();
        QAction* a = menu->addAction(command.caption);
        a->setObjectName(command.name);
        a->setProperty(kCommandProperty, static_cast<int>(RecordCommand::Screen));
        a->setProperty(kScreenIndexProperty, index);
        if (!command.shortcut.isEmpty())
            a->setShortcut(command.shortcut);
        // Only an item that declares a check state can show a mark; the state itself is not asked
        // for here.
        a->setCheckable(bool(command.checked));
        // The index is captured by value, so each item keeps its own number while the loop counts
        // on.
        connect(a, &QAction::triggered, this, [this, index] { m_run(RecordCommand::Screen, index); });
        ++index;
    }
    // Without the named menu the null action makes insertMenu append at the end of the bar.
    const auto* before = m_form->findChild<QMenu*>(declared.before);
    bar->insertMenu(before ? before->menuAction() : nullptr, menu);
    return menu;
}

int CommandBar::ScreenIndexOf(const QAction* item)
{
    const QVariant index = item->property(kScreenIndexProperty);
    // The answer for other items is -1 because 0 is a possible place.
    return index.isValid() ? index.toInt() : -1;
}
