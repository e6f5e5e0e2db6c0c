#pragma once

#include "reports/plans/VSPLayout.h"

// Report 16, the CAST plan of the current client as a filled-in plan form.
class rptVSPCAST : public VSPLayout {
public:
    static constexpr QStringView kName = u"rptVSPCAST";
    static constexpr QStringView kPlanTable = u"VSPCAST";
    rptVSPCAST();

protected:
    void SetMarks() override;
};
