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
// screen built from parts overrides none of those steps itself.
class TabPart {
public:
    virtual ~TabPart() = default;

    // Creates the tab's frames and controls on its page and declares its
    // fields; called once, while the screen is constructed.
    virtual void Build(QWidget* page) = 0;
    // After the bound columns of rs's current row were shown.
    virtual void Display(platform::Recordset&) {}
    // After the tab's fields were emptied by a display: the computed boxes
    // the bindings do not empty (an age, a wage and total).
    virtual void Cleared() {}
    // After Cleared, when the display finds no row: what the tab shows without one.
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
    // A field on the tab's page changed (by typing or by code), and one was left.
    virtual void FieldChanged(QWidget*) {}
    virtual void FieldLeft(QWidget*) {}
};

// A tab part of one screen, reaching the screen it belongs to.
template <typename Screen>
class ScreenTabPart : public TabPart {
public:
    explicit ScreenTabPart(Screen& screen) : m_screen(screen) {}

protected:
    Screen& m_screen;
};
