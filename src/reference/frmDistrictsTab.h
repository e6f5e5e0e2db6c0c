#pragma once

#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"
#include "reference/frmDistricts.h"

// The fields of one office, a tab of its own for the district offices and
// for the branch offices. A new office's numbers are typed once: a district
// is its own branch 0, a branch belongs to the district whose branches are
// shown, and no branch takes the number 0.
class frmDistricts::OfficeTab : public ScreenTabPart<frmDistricts> {
public:
    OfficeTab(frmDistricts& screen, int tab) : ScreenTabPart(screen), m_tab(tab) {}

    void Build(QWidget* page) override;
    bool Checks() override;
    void Write(platform::Recordset& rs, bool newRow) override;
    // New starts on the office's number, Modify on its name (the number
    // never changes); a new branch needs the district whose branches are shown.
    static TabSteps Steps(const frmDistricts& screen, int tab);

private:
    int m_tab;
};
