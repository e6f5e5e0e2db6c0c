#include "rules/Wages.h"

#include "services/ErrorReport.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/Money.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"
#include "state/DataAccessState.h"

#include <QVariant>

using namespace platform;

namespace {

// Weeks in a month, as the wage rule counts them: 4.33, in hundredths.
constexpr qint64 kWeeksPerMonthHundredths = 433;

// PAY times NUMERATOR / DENOMINATOR, kept to the four places of a money value.
double MoneyValue(Money pay, qint64 numerator, qint64 denominator)
{
    const std::optional<Money> wage = MoneyScaled(pay, numerator, denominator);
    return wage ? MoneyAsDouble(*wage) : 0;
}

} // namespace

double MonthlyWage(const QVariant& salary, const QVariant& salaryRate, const QVariant& daysPerWeek,
                   const QVariant& hoursPerDay)
{
    // The pay is taken to its cent, never through a double: the monthly
    // wage of $1,234,567.895 a month is that amount, not a cent less.
    const std::optional<Money> pay = MoneyFromValue(salary);
    const QVariant rate = vb::CLng(salaryRate);
    if (!pay || rate.isNull())
        return 0;
    switch (rate.toInt()) {
    case 1: {
        const QVariant days = vb::CLng(daysPerWeek);
        const QVariant hours = vb::CLng(hoursPerDay);
        if (days.isNull() || hours.isNull())
            return 0;
        return MoneyValue(*pay, qint64(days.toInt()) * hours.toInt() * kWeeksPerMonthHundredths, 100);
    }
    case 2:
        return MoneyValue(*pay, kWeeksPerMonthHundredths, 100);
    case 3:
        return MoneyValue(*pay, 1, 1);
    case 4:
        return MoneyValue(*pay, 1, 12);
    default:
        return 0;
    }
}

double GetSalary(const QString& socSecNo)
{
    if (!gDataConnection || !gDataConnection->IsOpen())
        UnexpectedError(QStringLiteral("GetSalary"),
                        DataError(err::ObjectNotSet, QStringLiteral("The data connection is not open.")));
    return GetSalary(*gDataConnection, socSecNo);
}

double GetSalary(Connection& data, const QString& socSecNo)
{
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Salary, SalaryRate, DaysPerWeek, HoursPerDay ") + QStringLiteral("FROM Employers ")
                    + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("AND TermDate IS NULL ")
                    + QStringLiteral("ORDER BY HireDate DESC, EmployerID DESC"),
                data, adOpenStatic, adLockReadOnly, {socSecNo});
        double wage = 0;
        if (!rs.Eof())
            wage = MonthlyWage(rs.Value(QStringLiteral("Salary")), rs.Value(QStringLiteral("SalaryRate")),
                               rs.Value(QStringLiteral("DaysPerWeek")), rs.Value(QStringLiteral("HoursPerDay")));
        rs.Close();
        return wage;
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("GetSalary"), e);
    }
}
