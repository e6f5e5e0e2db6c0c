#pragma once

#include <QList>
#include <QString>
#include <utility>

// A job's pay period and working time, as the employer records keep them:
// the salary-rate list, the full-time preset, and the checks of the days
// worked per week and hours worked per day.

// The pay periods of the salary-rate list, as their item values.
enum SalaryRate { RateHour = 1, RateWeek = 2, RateMonth = 3, RateYear = 4 };

// The salary-rate list in its order: "Hour", "Week", "Month", "Year" with
// their item values.
QList<std::pair<QString, int>> SalaryRateItems();

// The full-time preset of a job: five days of eight hours.
inline constexpr int kFullTimeDays = 5;
inline constexpr int kFullTimeHours = 8;

// Whether choosing a pay period presets the days and hours to full time and
// locks them: every period but "Hour" does (a weekly, monthly or yearly pay
// is recorded as full time); "Hour" leaves both open with their values.
bool RateLocksDaysHours(const QString& rateCaption);

// The check of a days or hours box: the typed number rounded to the nearest
// whole number (a half to the even neighbour) must lie in low..high. An
// empty box counts as 0 (out of range); a text that is no number is told
// apart so the form can say so instead of failing.
enum class WholeNumberCheck { Ok, OutOfRange, NotANumber };
WholeNumberCheck CheckWholeNumber(const QString& text, int low, int high, int* rounded = nullptr);

// The warnings of the two checks.
QString DaysRangeMessage();
QString HoursRangeMessage();
