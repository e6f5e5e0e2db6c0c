#pragma once

#include "reports/common/OutcomeLayoutParts.h"

// Report 9, the case closure: the client's closure of the chosen plan with
// the counselor, the plan's name and its primary service provider. Prints
// as a blank form for a client without a closure.
class rptCaseClosure : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptCaseClosure";
    rptCaseClosure();
    void Format(report::Section& section) override;
};
