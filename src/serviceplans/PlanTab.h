#pragma once

#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"
#include "serviceplans/PlanForm.h"

// A tab of a plan screen: its page is laid out top to bottom, and the plan
// screen builds its frames on it from its own field tables. Every plan tab
// shows and writes the one plan row of the general tab. A list code that no
// item of its list carries is shown as a marked item of its own, so a save
// of the tab keeps it; an hours box of a stored row that holds no value
// stays without one unless the user emptied it.
class PlanForm::PlanTab : public ScreenTabPart<PlanForm> {
public:
    PlanTab(PlanForm& screen, int tab) : ScreenTabPart(screen), m_tab(tab) {}

    // The role of a list item standing for a stored code the list does not offer.
    static constexpr int kUnlistedRole = Qt::UserRole + 1;

    void Build(QWidget* page) override;
    // A code its list lacks shown as an item of its own; an entry date kept
    // as typed shown as the platform writes a date.
    void Show(platform::Recordset* row) override;
    void Write(platform::Recordset& rs, bool newRow) override;
    // New and Modify start on the field the plan screen names for the tab. A
    // New given up: the plan's row is read again, as another workstation may
    // have added it meanwhile (its Save was refused then). Before a row is
    // shown, the marked items the last row left are taken out of the tab's lists.
    TabSteps Steps();

private:
    void RemoveUnlistedItems();

    int m_tab;
};
