#pragma once

#include <QString>

#include <functional>
#include <map>

enum class RecordCommand;

// What a tab does around one of the template's commands on it (New, Modify,
// Save, Cancel, Delete), by command in its TabSteps.
struct CommandSteps {
    // Before the command starts on the tab (never before Save: the tab
    // part's checks are Save's): false stops it, the step having told the
    // user why where it should.
    std::function<bool()> before = {};
    // The control the edit of New or Modify starts on; empty: the screen's
    // first field.
    QString focus = {};
    // Once the edit of New or Modify has begun (the tab's mode changed and
    // the focus set): values filled in as if typed (today's date), so Save
    // is offered at once and Cancel asks before they are dropped.
    std::function<void()> typed = {};
    // After the command, whether it went through or not: the tab's mode now
    // tells; modeBefore is the one it began in.
    std::function<void(int modeBefore)> after = {};
};

// What a tab does around the template's steps beside its row (its part
// shows, checks and writes the row itself), declared with its screen by tab
// (ScreenDeclaration::steps) as a field's events are declared with the
// field. The template runs them at the same points on every screen.
struct TabSteps {
    // Around the commands, by command.
    std::map<RecordCommand, CommandSteps> commands = {};
    // Before the tab is shown, with or without a row: the lists its values
    // are chosen from, the computed boxes the bindings do not empty. Not an edit.
    std::function<void()> showing = {};
    // After it was shown and its fields opened or locked by the mode: what
    // it shows beside the row, what the row allows.
    std::function<void()> shown = {};
    // The tab became the current one (after it was shown).
    std::function<void()> entered = {};

    // The steps of COMMAND; null when the tab declares none.
    const CommandSteps* Of(RecordCommand command) const
    {
        const auto it = commands.find(command);
        return it == commands.end() ? nullptr : &it->second;
    }
};
