#pragma once

#include "reports/statistics/StatisticsLayoutParts.h"

// Report 23: the current jobs of the clients served in the report period,
// each with its employer, title, salary and rate, whether it has benefits,
// and the client's disability on a second line.
class rptEmployment : public statistics::StatisticsLayout {
public:
    static constexpr QStringView kName = u"rptEmployment";
    rptEmployment();
    void Format(report::Section& section) override;
};
