#pragma once

#include "platform/data/types/Money.h"
#include "rules/JobHours.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The legacy import's value converters: an older client database keeps yes/no
// answers, Braille levels, wages and dates as free texts, and these turn them
// into the typed values of the new records. Each takes a value as the older
// database holds it (Null, a number or a text; a number is read by its text)
// and never asks anything or stops the import: a value that cannot be carried
// over is reported to the log given, as one import error row (code, older
// column, value), and a fallback is returned. The run passes the log of the
// client it imports (ImportErrorLogFor);
// the converters themselves keep no state. The date converters count from
// TODAY when it is given (a run reads the clock once), else from the
// program's clock.

// Where a converter reports a value it cannot carry over.
using ImportErrorLog = std::function<void(qint16 code, const QString& field, const QVariant& value)>;

// The record being built while a client is imported; the wage conversion
// logs under the current or the previous job's column by it.
enum ImportRecordStage {
    StageCurrentJob = 1,
    StagePreviousJob = 2,
    StageHomeTechnology = 3,
    StageWorkTechnology = 4,
    StageIncome = 6,
    StageIntake = 7
};

// Employers.SalaryRate when the older pay names no period.
inline constexpr int RateNone = 0;

// Yes when the text begins with "Y" or "X" in either case ("yes", "X");
// no for any other text, an empty one, one with a leading blank, and Null.
// An older column that already is yes/no keeps its value.
bool IsYesFlag(const QVariant& value);

// The shipped Braille row (Technology.BrailleID) of an older level, compared
// whole in capitals: "N" and "NO" 1 None; "Y", "Y1", "Y-1" 2 Learning;
// "Y/2", "Y1-2", "Y-2", "Y-2-3" 3 Grade 1; "Y-3" 4 Grade 2; "Y-4", "Y40" 5
// Nemeth Code ("Y 2" names none). Null gives 0 (no row) quietly; any other
// text, an empty one included, gives 0 and logs code 13 ("Braille").
int ConvertBrailleCode(const QVariant& value, const ImportErrorLog& log);

// The pay period an amount suggests: 10000 and up a year, 1032 to below
// 10000 a month, 240 to below 1032 a week, 1 to below 100 an hour, anything
// else (100 to below 240 included) none. A text is taken by the number it
// reads as ("$1,500"); a text that is no number gives none.
int WagePeriodCode(const QVariant& amount);

// Money from an older amount or wage text: the digits and points of its text
// up to its first "-", read as a number (0 when there are none, "1.2.3"
// reads 1.2); the "-" logs code 3 with the whole value, under FIELD (the
// older column the value came from). A number is taken as it is, but for a
// negative one: read by its text, -500 is 0 with a code-3 row. Beyond the
// range of money (922,337,203,685,477.5807) it throws platform::DataError 6.
platform::Money CurrencyFromText(const QVariant& value, const ImportErrorLog& log,
                                 const QString& field = QStringLiteral("PrevWage/Wages"));

// An older money value as the import reads every amount, of pay and of
// income alike: a number as it is, but for a negative one, which is read by
// its text; a text by its digits and points up to its first "-" (as
// CurrencyFromText reads it), times 1000 when a capital K follows the
// number ("12.5K" is 12,500; the K of "WK" is none). Beyond the range of
// money it throws platform::DataError 6.
struct OlderAmount {
    platform::Money value;
    bool minus = false;      // a "-" ended the reading ("-500", "5.75-6.00")
    bool thousands = false;  // a K made thousands of the number
    bool plain = true;       // a number, or a text of one ("$1,200.00")
};
OlderAmount ReadOlderAmount(const QVariant& value);

// An income amount for its money column, read as ReadOlderAmount reads it:
// an older text that is no plain number is logged with code 29 under FIELD
// with the older value ("12.5K" stored as 12,500; "-500" as 0); an amount
// beyond the range of money is logged with code 7 and not stored (Null).
// Null and an empty text give Null, quietly.
QVariant IncomeAmount(const QVariant& value, const QString& field, const ImportErrorLog& log);

struct SalaryResult {
    platform::Money salary;
    int salaryRate = RateNone;
};

// A job's salary and pay period from its older amount and wage text, each
// read as ReadOlderAmount reads it: the larger of the two money values. The period starts as the one given (the
// employer record gives a year), becomes the amount's band, then the first
// of the letters H, W, M, Y in the wage text. A capital K right after the
// wage's number is thousands ("12.5K" is 12,500; the K of "WK" is none). A
// wage text saying unknown or minimum is logged as the older row holds it
// (code 2 "Wages" for the current job, code 3 "PrevWage" for the previous
// one) and leaves no period. When the wage's value is taken, its band is the
// period. A value beyond the range of money logs the same row and gives 0.
// A "-" in the amount or the wage is logged with code 3 under the older
// column it stands in (EmpAmount or Wages for the current job, PrevEmpAmount
// or PrevWage for the previous one), so the row says which job it was.
SalaryResult SetSalary(const QVariant& amount, const QVariant& wageText, int recordStage, int salaryRate,
                       const ImportErrorLog& log);

// A date that lies in the past (a birth date, a day of an earlier job), read
// month before day. A year of one or two digits ("6/15/29", "3-5-25") takes
// the latest century that does not put the date after today: 1929 and 2025
// in 2026. SHORT-YEAR tells whether the year was written so. Nothing for a
// value that reads as no date, or as a date after today.
std::optional<QDate> ReadPastDate(const QVariant& value, bool* shortYear = nullptr, const QDate& today = {});

// An older date of a past event for a date column copied as it stands: a
// date with a one- or two-digit year becomes the date ReadPastDate gives,
// logged with code 22 under FIELD with the older text, as its century was
// chosen; any other value is returned unchanged for the column to read.
QVariant PastDateValue(const QVariant& value, const QString& field, const ImportErrorLog& log,
                       const QDate& today = {});

// The client's birth date. A year of one or two digits takes the latest
// century in which the client is at least 14 today ("3/5/25" is 1925, not a
// one-year-old); the result is logged with code 22 ("Birthdate") when it
// makes the client younger than 18 or older than 89, where the other century
// may have been meant. A date after today (a four-digit year) is no birth
// date: Null, with code 23. A value that reads as no date is returned
// unchanged, for the column to refuse; Null stays Null.
QVariant BirthDate(const QVariant& value, const ImportErrorLog& log, const QDate& today = {});

// An older phone number as the program keeps phone numbers, its digits alone
// ("(916) 555-0000" gives "9165550000"), when they are 10 or, without the
// area code, 7. A long-distance 1 in front of ten digits ("+1 916 555 1234",
// "1-800-555-0199") is dropped and logged with code 27 under FIELD with the
// whole older text. An extension after the number ("x12", "ext. 12") has no
// place there: it is logged with code 24, and the number is kept without it.
// Any other text ("555-12345", "+44 20 7946 0958", "see memo") is kept as
// the older database holds it, for someone to correct on the form (whose
// Save names such a box), and logged with code 28. A number is returned
// unchanged.
QVariant PhoneFromOlder(const QVariant& value, const QString& field, const ImportErrorLog& log);

// TEXT cut to WIDTH characters at the last word's end within the width:
// before a blank, dash, comma or slash, none of which is left at the end,
// but never between the groups of one number ("916 555 1234", "555-0199").
// A text with no such place is cut where the width ends. A text of WIDTH or
// fewer characters is returned as it is.
QString TextCutToWidth(const QString& text, int width);

// A year kept with one or two digits ("99", "01", '99, or the number 99):
// the latest year with those last digits that is not after this year (1999,
// 2001), logged with code 22 under FIELD with the older value. Nothing for
// any other value, which its column takes as it stands.
std::optional<int> YearFromOlder(const QVariant& value, const QString& field, const ImportErrorLog& log,
                                 const QDate& today = {});

// The previous job's last working day: a date after 1960 and not after
// today, as written (month before day; a two-digit year as ReadPastDate
// reads it, so "6/15/29" is 1929 and no last day); a bare four-digit year
// such as 1998 is its first of January, whatever the year, and a bare
// two-digit year ("05") when that is after 1960. Otherwise, and for Null or
// an unknown day, no date (an invalid QDate) with code 4 ("PrevLastDate");
// the import then stores the job's fallback last day (UnknownLastDay).
QDate SetTermDate(const QVariant& value, const ImportErrorLog& log, const QDate& today = {});

// The last day stored for a previous job whose last day is not known: a job
// without one is the client's current job, so an earlier job keeps a day,
// the earliest a date box takes, that no real last day has.
QDate UnknownLastDay();

// The previous job's first working day from its older length, counted back
// from the job's last day: each number in the unit of the word after it by
// its first letter, years, months, weeks or days ("2 YRS", "18 MOS",
// "1 YEAR 6 MONTHS", "90 DAYS"), or a date typed in its place ("5/1995" being
// its first of the month; two-digit years as for the last day); a day in 1950
// or earlier is not taken. No date (an invalid QDate) when it cannot be
// worked out: quietly for an empty, unknown or "N/A" length, a length to be
// counted back from a last day that is not known (a typed date is still
// taken), or a day counted back to 1950 or earlier; with code 5
// ("PrevEmpLong") for a length with no number of years, months, weeks or
// days (a date of 1960 or earlier typed as the length is still taken when it
// is after 1950) or that counts back beyond the calendar.
QDate CalcStartDate(const QVariant& length, const QDate& termDate, const ImportErrorLog& log,
                    const QDate& today = {});
