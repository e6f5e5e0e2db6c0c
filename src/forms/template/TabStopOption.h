#pragma once

#include <functional>

class QMenu;
class QWidget;

// The tab-stop option of the client forms that offer it ("mnuTabStop" in
// their Tools menu): whether the disabled fields keep their tab stops. The
// user's choice is kept as a user option and read when the form loads.
class TabStopOption {
public:
    bool Keep() const { return m_keep; }
    // Adds the item to menu; choosing it switches the option and applies it
    // to the form's current tab (tab() gives it) at once.
    void AddItem(QMenu* menu, QWidget* form, std::function<int()> tab);
    // At load: the stored option, applied to the tab when the form offers it.
    void Load(QWidget* form, int tab);

private:
    // The form's fields of the tab enabled or disabled by its mode, with the option.
    void Apply(QWidget* form, int tab) const;

    bool m_keep = false;
};
