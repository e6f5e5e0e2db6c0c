#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>
#include <string_view>

// The VBA / Jet built-in functions, with their VBA meaning, so that statements
// and application code written against them give the same answers on every
// backend.
//
// Conventions shared by every function here:
//  - A null QVariant (invalid, or QVariant::isNull()) is the database Null.
//    Functions that pass Null through in VBA do so here; where VBA raises a
//    run-time error (bad argument, overflow, type mismatch) the result is a
//    null QVariant too and the caller decides what to report.
//  - Dates come back as QDate when the time of day is midnight and as
//    QDateTime otherwise. A QDateTime here is a wall-clock value without a
//    time zone (it carries Qt::UTC only so that no daylight-saving rule can
//    shift or invalidate it); application code should read date() and time()
//    rather than convert it.
//  - Date arguments may be QDate, QDateTime, date text (ISO storage form,
//    M/D/YYYY, D-Mon-YY, ...) or a number taken as a date serial
//    (day 0 = 1899-12-30, the fraction is the time of day).
//  - Text comparison is case-insensitive, as Jet compares text.
//  - Numeric text is accepted wherever a number is expected.
namespace platform::vb {

// True for the database Null.
bool IsNull(const QVariant& value);
// True when the value is held as a number (yes/no included), not as text.
bool IsNumberType(const QVariant& value);

// -- Dates as values ----------------------------------------------------------

// A date in the form the program stores dates, "YYYY-MM-DD" or
// "YYYY-MM-DD HH:MM:SS", read straight from its UTF-8 text, as the registered
// date functions get column values. Any other text gives nullopt: the date
// functions then read it their general way, which gives the same parts for
// every text read here.
struct DateParts {
    int year = 0, month = 0, day = 0;
    int secs = 0;  // seconds since midnight
};
std::optional<DateParts> ReadStoredDate(std::string_view utf8);
// The same for a text already held as a QString.
std::optional<DateParts> ReadStoredDate(QStringView text);

// Parses a value into a QDate (midnight) or QDateTime, or a null QVariant
// when it is not a date Jet would accept.
QVariant ToDateValue(const QVariant& value);
// The storage form of a date: "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" when it
// has a time of day. A null QString when the value is not a date.
QString ToIsoText(const QVariant& value);
// Date serial <-> date, as the database stored dates internally.
double ToDateSerial(const QDate& date, const QTime& time = QTime(0, 0));
QVariant FromDateSerial(double serial);

// -- Decisions and Null -------------------------------------------------------

QVariant IIf(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse);
QVariant Nz(const QVariant& value);                             // Null -> ""
QVariant Nz(const QVariant& value, const QVariant& valueIfNull);
QVariant IsNullJet(const QVariant& value);                      // true / false

// -- Formatting ---------------------------------------------------------------

QVariant Format(const QVariant& value);                         // same as CStr
QVariant Format(const QVariant& value, const QVariant& pattern);

// -- Date parts and arithmetic -------------------------------------------------

QVariant Year(const QVariant& date);
QVariant Month(const QVariant& date);
QVariant Day(const QVariant& date);
QVariant Hour(const QVariant& date);
QVariant Minute(const QVariant& date);
QVariant Second(const QVariant& date);
QVariant Weekday(const QVariant& date);                         // Sunday = 1
// Intervals: "yyyy" "q" "m" "y" "d" "w" "ww" "h" "n" "s".
QVariant DatePart(const QVariant& interval, const QVariant& date);
QVariant DateAdd(const QVariant& interval, const QVariant& number, const QVariant& date);
QVariant DateDiff(const QVariant& interval, const QVariant& date1, const QVariant& date2);
QVariant DateSerial(const QVariant& year, const QVariant& month, const QVariant& day);
QVariant DateValue(const QVariant& value);
QVariant CDate(const QVariant& value);
QVariant Now();
QVariant Date();

// -- Conversions ----------------------------------------------------------------

QVariant CStr(const QVariant& value);
QVariant CInt(const QVariant& value);   // int, round half to even, -32768..32767
QVariant CLng(const QVariant& value);   // int, round half to even, 32-bit range
QVariant CDbl(const QVariant& value);
QVariant Val(const QVariant& text);     // double
QVariant Str(const QVariant& number);

// -- Text -----------------------------------------------------------------------

QVariant Left(const QVariant& text, const QVariant& length);
QVariant Right(const QVariant& text, const QVariant& length);
QVariant Mid(const QVariant& text, const QVariant& start);
QVariant Mid(const QVariant& text, const QVariant& start, const QVariant& length);
QVariant Len(const QVariant& text);
QVariant Trim(const QVariant& text);
QVariant LTrim(const QVariant& text);
QVariant RTrim(const QVariant& text);
QVariant UCase(const QVariant& text);
QVariant LCase(const QVariant& text);
QVariant InStr(const QVariant& text, const QVariant& search);
QVariant InStr(const QVariant& start, const QVariant& text, const QVariant& search);
// compare: 0 = binary (case-sensitive), 1 = text (case-insensitive).
QVariant InStr(const QVariant& start, const QVariant& text, const QVariant& search,
               const QVariant& compare);
QVariant Space(const QVariant& count);
QVariant String(const QVariant& count, const QVariant& character);
QVariant Replace(const QVariant& text, const QVariant& find, const QVariant& replacement);
// start: the result begins at that position; count: replacements to make
// (-1 = all); compare as for InStr.
QVariant Replace(const QVariant& text, const QVariant& find, const QVariant& replacement,
                 const QVariant& start, const QVariant& count = QVariant(-1),
                 const QVariant& compare = QVariant(1));

// -- Numbers --------------------------------------------------------------------

QVariant Abs(const QVariant& number);
QVariant Int(const QVariant& number);   // toward minus infinity; a date loses its time
QVariant Fix(const QVariant& number);   // toward zero; a date loses its time
QVariant Round(const QVariant& number);
QVariant Round(const QVariant& number, const QVariant& digits);  // half to even
QVariant Sgn(const QVariant& number);

} // namespace platform::vb
