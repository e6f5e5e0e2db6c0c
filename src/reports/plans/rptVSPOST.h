#pragma once

#include "reports/plans/VSPLayout.h"

// Report 19, the OST plan of the current client as a filled-in plan form.
class rptVSPOST : public VSPLayout {
public:
    static constexpr QStringView kName = u"rptVSPOST";
    static constexpr QStringView kPlanTable = u"VSPOST";
    rptVSPOST();

protected:
    void SetMarks() override;
};
