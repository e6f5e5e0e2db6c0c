#pragma once

#include "forms/template/TabPart.h"
#include "reference/frmDRCounselors.h"

// The fields of one counselor, the screen's only tab. A new counselor is
// numbered ("NEW"), active, and given the department's mail domain.
class frmDRCounselors::CounselorTab : public ScreenTabPart<frmDRCounselors> {
public:
    using ScreenTabPart::ScreenTabPart;

    void Build(QWidget* page) override;
    void NewDefaults() override;
};
