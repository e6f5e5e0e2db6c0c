#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace platform {
class Connection;
class DataError;
class Recordset;
}

// One way of showing and storing dates, Social Security numbers, phone
// numbers and numbers on every screen, and a few small helpers.

// Dates as the screens show and read them: MM/DD/YYYY whatever the locale.
//
// The date a typed or stored value holds, or an invalid date when it holds
// none: a date value, the storage form (2004-03-15) or a date text. Numeric
// date texts are always read month first (3/15/04, 03/15/2004), whatever the
// machine's locale; a text without a year takes the current year, and two-digit
// years 00-29 are 2000-2029, 30-99 are 1930-1999. Numbers, a time of day alone
// and impossible days (2/30/2004) are no dates.
QDate ParseUsDate(const QVariant& value);
// "MM/DD/YYYY"; empty for an invalid date.
QString UsDateText(const QDate& date);
// "MM/DD/YY"; empty for an invalid date.
QString UsShortDateText(const QDate& date);
// The month alone, "MM/YYYY"; empty for an invalid date.
QString UsMonthText(const QDate& date);
// A value's date as "MM/DD/YYYY", or empty when the value is no date (as
// ParseUsDate reads it).
QString FormatDateValue(const QVariant& value);
// Whether the text is a whole date (one FormatDateValue turns into a date).
bool IsWholeDate(const QString& text);

// Nine characters (after trimming) as nnn-nn-nnnn; "0" as empty; anything
// else trimmed and otherwise unchanged.
QString FormatSSN(const QString& text);

// A ZIP code: five digits as "12345", nine as "12345-6789" (whatever was typed
// between them); any other text trimmed and otherwise unchanged, so a foreign
// postal code is never mangled.
QString FormatZIP(const QString& text);

// A phone number as typed or stored, without its separators "(", ")", "-",
// "." and blanks: 7 characters as (000) nnn-nnnn, 8 as n-nnn-nnnn, 10 as
// (nnn) nnn-nnnn; any other length as it remains, or empty when its leading
// number is zero (a stored 0, or no number at all). Letters stay where they
// were typed: "5551234x12" shows as "(555) 123-4x12".
// The flag is kept for the callers' sake and changes nothing.
QString FormatPhoneNumber(const QVariant& value, int flag = 0);

// A stored phone as its box shows it: through FormatPhoneNumber, but for a
// text that is no number of 10 or 7 digits (kept as an older database wrote
// it, "555-12345", "+44 20 7946 0958"), shown as written for the user to
// correct when Save asks: the phone format would show another number, or
// none, which Save would then store.
QString PhoneBoxText(const QVariant& value);

// Whether a phone or fax box may be stored: empty, or (separators aside)
// digits, with at most an extension after them ("555-1234 x12"). A text
// without digits where the number stands ("abc", "555-CALL-NOW") is no phone
// number and is refused rather than stored as its stray digits.
bool IsPhoneText(const QString& text);

// A number box's text as a plain number ("$1,234.50" gives "1234.50",
// "($5.00)" and "-$5" give "-5.00" and "-5"), an empty text for an empty box,
// or nothing when the text is no number ("1e3", "12abc", "1.2.3", "1,23").
std::optional<QString> NumberBoxText(const QString& text);

// The stored form of a number box: the number 0 (an int) for an empty box,
// otherwise the text of its digits and points ("$1,234.50" gives "1234.50"),
// or an empty text when it holds neither. A money amount keeps its sign: a
// leading minus ("-$5.00") or the accounting form "($5.00)" gives "-5.00".
// The flag is kept for the callers' sake and changes nothing.
QVariant NumericText(const QVariant& value, int flag = 0);

// The money format of amount, wage, total and salary boxes: "$1,234.50", a
// negative amount in parentheses "($25.00)"; empty for no value.
QString FormatMoney(const QVariant& amount);
// The warning for a number box holding no number, naming the field.
QString NotANumberMessage(const QString& text, const QString& fieldDescription);

// The stored form of a phone or fax box: the number 0 for an empty box,
// otherwise its digits only ("(555) 123-4567" gives "5551234567").
QVariant PhoneNumberText(const QVariant& value);

// The leading number of a value's text, rounded half to even to a 32-bit
// whole number ("42 years" gives 42, "abc" 0, Null 0). A number outside the
// 32-bit range throws platform::DataError 6 (overflow) for the caller.
qint32 LongValue(const QVariant& value);

// The one message for a row whose key already exists: shows the error and
// cancels the record set's pending new row or change so the form can go on.
void ShowDuplicateRecordError(platform::Recordset& recordset, const platform::DataError& error);
// The message text alone (lines joined by CR LF).
QString DuplicateRecordMessage(long number, const QString& description);

// The first day of the fiscal year that holds the date, as "MM/01/YYYY", from
// FYStartMonth of the data database's shared settings row. A database without
// that column keeps the fiscal year in January; a row whose month is missing
// or outside 1..12 is reported to the user and the year begins in January.
// Empty for an invalid date. Read on DATA (a screen's data connection, or a
// report run's own).
QString GetFYStartDate(platform::Connection& data, const QDate& date);

// Splits a delimited text: fields becomes count + 1 elements, element 0
// unused, the pieces stored from element 1 on (two delimiters in a row give
// an empty field). The text after the last delimiter is stored only when its
// field number equals count. A text with more delimiters than count throws
// platform::DataError 9 (subscript out of range).
void SplitText(const QString& text, QStringList& fields, qint16 count, QChar delimiter);

// Sorts values[0..last] ascending in place (last < 0: the whole list).
// Numbers by value, dates by time, texts by character codes; a comparison
// with a Null counts as "not greater", so Nulls stay where they are.
void ShellSort(QVariantList& values, int last = -1);
