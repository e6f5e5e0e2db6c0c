#pragma once

#include "forms/template/TabPart.h"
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
    QString FocusField(RecordCommand command) const override;
    // A new branch needs the district whose branches are shown.
    bool BeforeCommand(RecordCommand command) override;

private:
    int m_tab;
};
