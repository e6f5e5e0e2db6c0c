#pragma once

#include <QString>

class QWidget;
enum class RecordCommand;

namespace platform {
class Recordset;
}

// One tab of a record screen behind one small interface, as the intake
// form's tabs are: the part builds its frames on the tab's page, shows what
// the bindings do not, checks and writes what is its own, and gives a new
// row its defaults. The template routes the tab's steps to its part, so a
// screen built from parts overrides none of those steps itself. Where the
// tab's rows come from is declared with the screen (RowsSource), and a
// field's own events with the field (FieldEvents).
class TabPart {
public:
    virtual ~TabPart() = default;

    // Creates the tab's frames and controls on its page and declares its
    // fields; called once, while the screen is constructed.
    virtual void Build(QWidget* page) = 0;
    // After the bound columns of rs's current row were shown.
    virtual void Display(platform::Recordset&) {}
    // When the display finds no row: what the tab shows without one (not an edit).
    virtual void ShownWithoutRow() {}
    // The tab's own checks on Save, before the required fields; false
    // refuses the save (the part has told the user).
    virtual bool Checks() { return true; }
    // Columns the bindings do not write, just before the row is stored;
    // newRow when the row is being added.
    virtual void Write(platform::Recordset&, bool /*newRow*/) {}
    // A new row: defaults shown before the mode changes (not an edit), and
    // after the focus is set those that count as typing (Save is offered).
    virtual void NewDefaults() {}
    virtual void NewEdits() {}
    // The control the command (New, Modify) focuses; empty: the screen's
    // first field.
    virtual QString FocusField(RecordCommand) const { return {}; }
    // ---- Steps around the template's own ----
    // Before New, Modify, Cancel or Delete starts on the tab: false stops
    // the command (the part has told the user why, where it should).
    virtual bool BeforeCommand(RecordCommand) { return true; }
    // After New, Modify, Cancel, Save or Delete on the tab, whether it went
    // through or not: the tab's mode now tells, modeBefore is the one it began in.
    virtual void AfterCommand(RecordCommand, int /*modeBefore*/) {}
    // Before the tab is shown, with or without a row (the lists its values are
    // chosen from, the computed boxes the bindings do not empty); not an edit.
    virtual void BeforeShow() {}
    // After the tab was shown, with or without a row, and its fields opened or
    // locked by the mode (what it shows beside the row, what the row allows).
    virtual void AfterShow() {}
    // The tab became the current one (after it was shown).
    virtual void Entered() {}
};

// A tab part of one screen, reaching the screen it belongs to.
template <typename Screen>
class ScreenTabPart : public TabPart {
public:
    explicit ScreenTabPart(Screen& screen) : m_screen(screen) {}

protected:
    Screen& m_screen;
};
