#pragma once

#include "reports/statistics/StatisticsLayoutParts.h"

// Report 22: the distinct disability descriptions of the clients served in
// the report period, one to a line; a period without any prints the report
// without lines.
class rptDisabilities : public statistics::StatisticsLayout {
public:
    static constexpr QStringView kName = u"rptDisabilities";
    rptDisabilities();
};
