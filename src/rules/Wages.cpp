#include "rules/Wages.h"

#include "services/ErrorReport.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/VbFunctions.h"
#include "state/DataAccessState.h"

#include <QVariant>

using namespace platform;

namespace {

// Weeks in a month, as the wage rule counts them.
constexpr double kWeeksPerMonth = 4.33;

double MoneyValue(double amount) { return vb::Round(amount, 4).toDouble(); }

} // namespace

double MonthlyWage(const QVariant& salary, const QVariant& salaryRate, const QVariant& daysPerWeek,
                   const QVariant& hoursPerDay)
{
    const QVariant pay = vb::CDbl(salary);
    const QVariant rate = vb::CLng(salaryRate);
    if (pay.isNull() || rate.isNull())
        return 0;
    const double amount = pay.toDouble();
    switch (rate.toInt()) {
    case 1: {
        const QVariant days = vb::CLng(daysPerWeek);
        const QVariant hours = vb::CLng(hoursPerDay);
        if (days.isNull() || hours.isNull())
            return 0;
        return MoneyValue(amount * double(qint64(days.toInt()) * hours.toInt()) * kWeeksPerMonth);
    }
    case 2:
        return MoneyValue(amount * kWeeksPerMonth);
    case 3:
        return MoneyValue(amount);
    case 4:
        return MoneyValue(amount / 12.0);
    default:
        return 0;
    }
}

double GetSalary(const QString& socSecNo)
{
    try {
        if (!gDataConnection || !gDataConnection->IsOpen())
            throw DataError(err::ObjectNotSet, QStringLiteral("The data connection is not open."));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Salary, SalaryRate, DaysPerWeek, HoursPerDay ") + QStringLiteral("FROM Employers ")
                    + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("AND TermDate IS NULL ")
                    + QStringLiteral("ORDER BY HireDate DESC, EmployerID DESC"),
                *gDataConnection, adOpenStatic, adLockReadOnly, {socSecNo});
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
