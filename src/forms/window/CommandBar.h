#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QAction;
class QMainWindow;
class QMenu;

// The record commands, as the toolbar keys and menu items name them; Screen
// is a command of the screen's own (its index: its place among them).
enum class RecordCommand {
    New, Modify, Save, Cancel, Delete, Print, Return, Navigate, Find, FindNext, Help, Web1, Web2, About, Screen
};

// A command of the screen's own (Spell Check, the case-note history, a
// view): an item of one of its own menus, built, enabled and run by the
// template like the template's own commands.
struct ScreenCommand {
    QString name;     // the item's object name ("mnuSpellCheck")
    QString caption;  // "&Spell Check"
    std::function<void()> run = {};
    QKeySequence shortcut = {};
    // Whether it may run now: asked each time the toolbar follows the record
    // mode, when its menu opens, after every command and before it runs
    // (refused with the not-available message when false). Unset: always.
    std::function<bool()> enabled = {};
    // A checked item (a view): whether its check mark shows now.
    std::function<bool()> checked = {};
    bool separatorBefore = false;
};

// A menu of the screen's own, among the template's menus.
struct ScreenMenu {
    QString name;     // "mnuTools"
    QString caption;  // "&Tools"
    QString before;   // the template's menu it stands before ("mnuHelp")
    QList<ScreenCommand> items = {};
    // The tab-stop option ends the menu, after a separator.
    bool tabStopOption = false;
};

// True while a command of any data form runs. Pumped window events (status
// pauses, UpdateToolBar) may deliver a second click or a timer tick in the
// middle of a command; those handlers look here and leave it alone.
bool IsCommandRunning();

// Marks a command running for its length; commands never nest.
class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};

// While a modal window runs from a command (the report menu from Print), the
// calling form takes no input, so its command no longer guards anything; the
// forms opened from that window must take their own commands.
class CommandPause {
public:
    CommandPause();
    ~CommandPause();
    CommandPause(const CommandPause&) = delete;
    CommandPause& operator=(const CommandPause&) = delete;

private:
    int m_depth;
};

// The menus of a record form (File, Edit, Navigation, Help) and the commands
// behind its menu items and toolbar keys. Every item that runs a command
// carries it, so the shortcut of a hidden item can be refused as its command.
class CommandBar : public QObject {
    Q_OBJECT

public:
    using Runner = std::function<void(RecordCommand, int index)>;

    // Builds the menus on the form's menu bar; items run their command through run.
    CommandBar(QMainWindow* form, Runner run);

    // A menu item (or a menu's own item) of the form by its name.
    QAction* Menu(const QString& name) const;
    void SetCaption(const QString& item, const QString& caption);

    // The command of a toolbar key ("new", "movenext", ...); none for keys
    // that run nothing on a record form ("open", "exit").
    static std::optional<std::pair<RecordCommand, int>> ToolbarCommand(const QString& key);
    // The command a menu item runs; none for items of no command (Cut, Copy).
    static std::optional<RecordCommand> CommandOf(const QAction* item);

    // Hides the items of the commands the form does not offer, and the
    // Navigation menu when moves are not offered; a hidden item's shortcut
    // does not fire either.
    void HideCommandsNotOffered(const std::function<bool(RecordCommand)>& offered);
    // Whether a menu item of the command is one the form's design hides.
    bool HiddenByDesign(RecordCommand command) const;

    // The screen's own menu, made before the template's menu it names (at
    // the end when the form has none); its items run RecordCommand::Screen
    // with their place among the screen's commands, from FIRST on.
    QMenu* AddScreenMenu(const ScreenMenu& menu, int first);
    // The place among the screen's commands of the item's; -1 for any other item.
    static int ScreenIndexOf(const QAction* item);

private:
    QMainWindow* m_form;
    Runner m_run;
};
