#pragma once

#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"
#include "serviceplans/PlanForm.h"

// The RASI tab: the plan's lines, kept in tables of their own by the
// client and plan. They are shown whether or not the plan has its row, and
// changed with Modify and Save once it has: Save writes the changed lines
// by their key.
class PlanForm::RasiPart : public ScreenTabPart<PlanForm> {
public:
    RasiPart(PlanForm& screen, int tab) : ScreenTabPart(screen), m_tab(tab) {}

    void Build(QWidget* page) override;
    // New and Modify start on the field the plan screen names for the tab;
    // more lines stored than the tab shows are told in the status bar once shown.
    TabSteps Steps();

    // The lines are the tab's rows: read, shown and stored by the part.
    OwnData Lines()
    {
        return {.hasOwner = [this] { return HasOwner(); },
                .load = [this] { return Load(); },
                .show = [this] { Show(); },
                .save = [this] { return Save(); }};
    }

private:
    // More lines stored than the tab shows: told in the status bar.
    void TellMoreLines();
    // The plan's row: lines belong to a plan that is stored.
    bool HasOwner();
    // The plan's lines read again; a failure is told and shows none.
    bool Load();
    void Show();
    // The typed lines against those read when the edit began: what changed
    // and what another workstation may have saved since.
    bool Save();

    int m_tab;
};
