#pragma once

#include "reports/common/OutcomeLayoutParts.h"

#include "platform/data/types/Money.h"

#include <QVariant>

// Report 12, the job placement or retention record: one page part per
// placement of the plan, with the employer, the wage worked out per hour,
// month and year, the hours, the client's income and the plan's provider.
class rptPlacement : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptPlacement";
    rptPlacement();
    void Format(report::Section& section) override;
};

namespace outcome {
// The wage per hour, month and year for a salary at a rate (1 hour, 2 week,
// 3 month, 4 year); an hourly rate counts days x hours a week, rounded to a
// whole number (a half to the even one). Any other rate, or none, gives 0.
struct Wages {
    double hour = 0;  // a rate, shown to the cent
    platform::Money month, year;
};
Wages WagesOf(const QVariant& salary, const QVariant& rate, const QVariant& daysPerWeek, const QVariant& hoursPerDay);
}
