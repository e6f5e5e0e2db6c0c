#pragma once

#include "reports/plans/VSPLayout.h"

// Report 17, the access technology plan (job retention, technical evaluation or
// accommodation) of the current client as a filled-in plan form.
class rptVSPJAR : public VSPLayout {
public:
    static constexpr QStringView kName = u"rptVSPJAR";
    static constexpr QStringView kPlanTable = u"VSPJAR";
    rptVSPJAR();

protected:
    void SetMarks() override;
};
