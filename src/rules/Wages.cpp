#include "rules/Wages.h"

#include "rules/BoxLimits.h"
#include "services/ErrorReport.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/Money.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"

#include <QVariant>

#include <algorithm>

using namespace platform;

namespace {

// Weeks in a month, as the wage rule counts them: 4.33, in hundredths.
constexpr qint64 kWeeksPerMonthHundredths = 433;

// PAY times NUMERATOR / DENOMINATOR, kept to the four places of a money
// value; $0.00 beyond the range of money.
Money MoneyValue(Money pay, qint64 numerator, qint64 denominator)
{
    return MoneyScaled(pay, numerator, denominator).value_or(Money());
}

} // namespace

Money MonthlyWage(const QVariant& salary, const QVariant& salaryRate, const QVariant& daysPerWeek,
                  const QVariant& hoursPerDay)
{
    // The pay is taken to its cent, never through a double: the monthly
    // wage of $1,234,567.895 a month is that amount, not a cent less.
    const std::optional<Money> pay = MoneyFromValue(salary);
    const QVariant rate = vb::CLng(salaryRate);
    if (!pay || rate.isNull())
        return {};
    switch (rate.toInt()) {
    case 1: {
        const QVariant days = vb::CLng(daysPerWeek);
        const QVariant hours = vb::CLng(hoursPerDay);
        if (days.isNull() || hours.isNull())
            return {};
        return MoneyValue(*pay, qint64(days.toInt()) * hours.toInt() * kWeeksPerMonthHundredths, 100);
    }
    case 2:
        return MoneyValue(*pay, kWeeksPerMonthHundredths, 100);
    case 3:
        return MoneyValue(*pay, 1, 1);
    case 4:
        return MoneyValue(*pay, 1, 12);
    default:
        return {};
    }
}

std::optional<Money> LargestPay(const QVariant& salaryRate, const QVariant& daysPerWeek, const QVariant& hoursPerDay)
{
    const QVariant rate = vb::CLng(salaryRate);
    if (rate.isNull())
        return std::nullopt;
    // The monthly wage of a pay of one cent, in ten-thousandths.
    qint64 perCent = 0;
    switch (rate.toInt()) {
    case 1: {
        const QVariant days = vb::CLng(daysPerWeek);
        const QVariant hours = vb::CLng(hoursPerDay);
        if (days.isNull() || hours.isNull() || days.toInt() <= 0 || hours.toInt() <= 0)
            return std::nullopt;
        perCent = qint64(days.toInt()) * hours.toInt() * kWeeksPerMonthHundredths;
        break;
    }
    case 2: perCent = kWeeksPerMonthHundredths; break;
    case 3:
    case 4: return kLargestMoney;  // a month's or a year's pay is no more than its box takes
    default: return std::nullopt;
    }
    Money pay = Money::FromCents(std::min(kLargestMoney.Units() / perCent, kLargestMoney.Units() / Money::kUnitsPerCent));
    // The wage rounds half to even: step down while the rounding lifts it over.
    while (pay > Money() && MonthlyWage(MoneyStorageText(pay), rate, daysPerWeek, hoursPerDay) > kLargestMoney)
        pay -= Money::FromCents(1);
    return pay;
}

Money GetSalary(Connection& data, const QString& socSecNo)
{
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Salary, SalaryRate, DaysPerWeek, HoursPerDay ") + QStringLiteral("FROM Employers ")
                    + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("AND TermDate IS NULL ")
                    + QStringLiteral("ORDER BY HireDate DESC, EmployerID DESC"),
                data, adOpenStatic, adLockReadOnly, {socSecNo});
        Money wage;
        if (!rs.Eof())
            wage = MonthlyWage(rs.Value(QStringLiteral("Salary")), rs.Value(QStringLiteral("SalaryRate")),
                               rs.Value(QStringLiteral("DaysPerWeek")), rs.Value(QStringLiteral("HoursPerDay")));
        rs.Close();
        return wage;
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("GetSalary"), e);
    }
}
