#pragma once

class QWidget;

namespace platform {
class Recordset;
}

// One tab of a record screen behind one small interface, as the intake
// form's tabs are: the part builds its frames on the tab's page, shows what
// the bindings do not, checks and writes what is its own, and gives a new
// row its defaults. The template routes the tab's row to its part, so a
// screen built from parts overrides none of those steps itself. Where the
// tab's rows come from is declared with the screen (RowsSource), what the
// tab does around the commands and its showing too (TabSteps), and a
// field's own events with the field (FieldEvents).
class TabPart {
public:
    virtual ~TabPart() = default;

    // Creates the tab's frames and controls on its page and declares its
    // fields; called once, while the screen is constructed.
    virtual void Build(QWidget* page) = 0;
    // After the bound columns of the row were shown: what the bindings do
    // not show. Row is null when the tab shows no row: what it shows
    // without one. Not an edit.
    virtual void Show(platform::Recordset* /*row*/) {}
    // The tab's own checks on Save, before the required fields; false
    // refuses the save (the part has told the user).
    virtual bool Checks() { return true; }
    // Columns the bindings do not write, just before the row is stored;
    // newRow when the row is being added.
    virtual void Write(platform::Recordset&, bool /*newRow*/) {}
    // A new row's defaults, shown before the mode changes (not an edit).
    virtual void NewDefaults() {}
};

// A tab part of one screen, reaching the screen it belongs to.
template <typename Screen>
class ScreenTabPart : public TabPart {
public:
    explicit ScreenTabPart(Screen& screen) : m_screen(screen) {}

protected:
    Screen& m_screen;
};
