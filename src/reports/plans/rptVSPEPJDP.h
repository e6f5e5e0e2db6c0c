#pragma once

#include "reports/plans/VSPLayout.h"

// Report 20, the EPJDP plan of the current client as a filled-in plan form.
class rptVSPEPJDP : public VSPLayout {
public:
    static constexpr QStringView kName = u"rptVSPEPJDP";
    static constexpr QStringView kPlanTable = u"VSPEPJDP";
    rptVSPEPJDP();

protected:
    void SetMarks() override;
};
