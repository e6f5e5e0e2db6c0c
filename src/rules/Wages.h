#pragma once

#include "platform/data/types/Money.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform { class Connection; }

// The monthly wage of a client's current job (an Employers row without
// TermDate): hourly Salary x DaysPerWeek x HoursPerDay x 4.33, weekly
// Salary x 4.33, monthly Salary, yearly Salary / 12, rounded to the four
// decimal places of a money value. When the client has several current jobs,
// the one hired last counts (then the highest EmployerID). A client without a
// current job, an unknown rate, or a job whose pay or (for an hourly rate)
// days or hours are not filled in give $0.00. Read on DATA (a screen's data
// connection, or a report run's own).
platform::Money GetSalary(platform::Connection& data, const QString& socSecNo);

// The same rule for one job's columns.
platform::Money MonthlyWage(const QVariant& salary, const QVariant& salaryRate, const QVariant& daysPerWeek,
                            const QVariant& hoursPerDay);

// The largest pay for one period of the rate whose monthly wage stays
// within the largest amount a box shows (kLargestAmount): a pay by the hour
// counts its days and hours. None for a rate, days or hours that make no
// wage (the wage rule then gives 0).
std::optional<platform::Money> LargestPay(const QVariant& salaryRate, const QVariant& daysPerWeek,
                                          const QVariant& hoursPerDay);
