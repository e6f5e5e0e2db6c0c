/*
 * Supplies the salary-rate choices and checks typed days and hours against limits the caller
 * passes.
 */
#include "rules/JobHours.h"

#include <QLocale>

#include <cmath>

QList<std::pair<QString, int>> SalaryRateItems()
{
    return {{QStringLiteral("Hour"), RateHour},
            {QStringLiteral("Week"), RateWeek},
            {QStringLiteral("Month"), RateMonth},
            {QStringLiteral("Year"), RateYear}};
}

// The match is exact, so an empty caption or "hour" locks too.
bool RateLocksDaysHours(const QString& rateCaption) { return rateCaption != QStringLiteral("Hour"); }

WholeNumberCheck CheckWholeNumber(const QString& text, int low, int high, int* rounded)
{
    const QString typed = text.trimmed();
    // Blank text skips the parsing and stays 0.
    double n = 0;
    if (!typed.isEmpty()) {
        // A plain number as typed: optional sign, digits and at most one point.
        bool ok = false;
        n = QLocale::c().toDouble(typed, &ok);
        if (!ok || !std::isfinite(n))
            return WholeNumberCheck::NotANumber;
    }
    // Rounding comes before the range test: for 1 to 7, "7.5" becomes 8 and fails, while "0.6"
    // becomes 1 and passes.
    const double whole = std::nearbyint(n);  // half to even
    // Compared as a double, so a huge number is refused before the cast to int.
    if (whole < low || whole > high)
        return WholeNumberCheck::OutOfRange;
    if (rounded)
        *rounded = static_cast<int>(whole);
    return WholeNumberCheck::Ok;
}

QString DaysRangeMessage() { return QStringLiteral("Days Worked per Week must be in the range of  1 to 7 days"); }

QString HoursRangeMessage() { return QStringLiteral("Hours Worked per Day must be in the range of  1 to 24 hours"); }
