#pragma once

#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"
#include "outcomes/frmPlacement.h"

// The placement screen's two tabs, each a part of its own: the placement of
// the chosen case (tab 0) and the client's employers (tab 1).

class frmPlacement::PlacementTab : public ScreenTabPart<frmPlacement> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The case list, the placement's fields and its authorization list.
    void Build(QWidget* page) override;
    // A new placement shows the case's provider.
    void NewDefaults() override;
    // New and Modify start on the entry date; a new placement's is today's,
    // filled in as its first entry (Save is offered at once). Modify begun:
    // the authorizations of the placement's entry date, its own kept. Before
    // a placement is shown the client's authorizations are listed, so its
    // own is among them; after it, the plan's provider and heading, with or
    // without a placement. New is offered right after the tab is chosen,
    // whatever it holds.
    TabSteps Steps();
    // A retyped entry date may have dropped the placement's authorization:
    // told before the placement is stored without it. A box that holds no
    // date is told by the date check instead.
    bool Checks() override;
    // The authorization list shows the chosen one's dates, district and code
    // and keeps the choice; a typed entry date lists the authorizations of
    // that date.
    void AuthorizationChosen();
    void EntryDateTyped();
};

class frmPlacement::EmployerTab : public ScreenTabPart<frmPlacement> {
public:
    using ScreenTabPart::ScreenTabPart;

    void Build(QWidget* page) override;
    // The numbered key, the salary as money, the days and hours as stored.
    void Show(platform::Recordset* row) override;
    // The salary, then the days, then the hours; each keeps its text and the mode stays.
    bool Checks() override;
    // The phones as the digits they show and the days and hours as whole numbers.
    void Write(platform::Recordset& rs, bool newRow) override;
    // New and Modify start on the employer's name. A new job starts as full
    // time, filled in as typed; no rate is chosen and nothing is locked by
    // one. An employer saved here can be chosen for the placement at once;
    // the plan and the placement's choice stay as they are. New waits on the
    // tab's rows again once it shows a row, and is offered right after the
    // tab is chosen, whatever it holds.
    TabSteps Steps();
    // A salary rate chosen while editing locks or opens the boxes it rules.
    void SalaryRateChosen();

private:
    QLineEdit* Box(const char* name) const;
};
