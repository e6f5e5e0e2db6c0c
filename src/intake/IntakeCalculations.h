#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// What the intake tabs compute, without any window: money texts, the monthly
// wage and the income total, the Employment tab's pay-period rule and its
// days and hours checks, and the reading of typed amounts.

// The money format of the amount, wage and total boxes: "$1,234.50", a
// negative amount in parentheses "($25.00)"; empty for no value.
QString FormatMoney(const QVariant& amount);

// The client's total monthly income: the wage plus every amount that holds a
// number (no value or an empty text adds nothing; a negative amount lowers
// the total), in money arithmetic of four decimal places.
double IncomeTotal(double wage, const QVariantList& amounts);

// The stored number of a typed amount: "$", thousands commas and blanks
// dropped, its sign kept ("-$5.00" and "($5.00)" are -5); an empty box is 0.
// False when the text is no number ("abc", "1.2.3", "1e3").
bool AmountValue(const QString& text, double* value = nullptr);

// The pay periods of the salary-rate list, as their item values.
enum SalaryRate { RateHour = 1, RateWeek = 2, RateMonth = 3, RateYear = 4 };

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
// The warning for a number box holding no number, naming the field.
QString NotANumberMessage(const QString& text, const QString& fieldDescription);
