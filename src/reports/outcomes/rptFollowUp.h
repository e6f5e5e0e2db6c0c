#pragma once

#include "reports/common/OutcomeLayoutParts.h"

// Report 14, the follow-up record: the 30-, 60- and 90-day follow-ups of the
// plan with the authorization's counselor, district and document number,
// the closure and the services, and signature lines.
class rptFollowUp : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptFollowUp";
    rptFollowUp();
    void Format(report::Section& section) override;
};
