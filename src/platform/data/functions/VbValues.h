#pragma once

// What the VBA / Jet functions share inside the data layer: dates as a
// wall-clock moment, numbers as whole or real, the coercions from any value
// to either, and the US English text forms of both. Not part of the public
// API (VbFunctions.h is).

#include "platform/data/functions/VbFunctions.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace platform::vb::detail {

// Output is always US English, whatever the machine's locale.
inline constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
inline constexpr std::array<const char*, 7> kDayNames = {  // indexed by Weekday() - 1
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

inline constexpr qint64 kSecsPerDay = 86400;
// Guards against building absurd strings from a stray argument (Space(1E9)).
inline constexpr qint64 kMaxBuiltText = 64 * 1024 * 1024;

QDate SerialEpoch();
QDate FirstDate();
QDate LastDate();
qint64 FloorDiv(qint64 a, qint64 b);
qint64 FloorMod(qint64 a, qint64 b);
// Round half to even, as VBA's integer conversions and Round() do.
double RoundHalfEven(double x);

bool IsIntegerType(const QVariant& v);
bool IsFloatType(const QVariant& v);
bool IsDateType(const QVariant& v);
bool IsTextType(const QVariant& v);

// Dates: a wall-clock moment without a time zone.
struct Moment {
    QDate date;
    int secs = 0;  // seconds since midnight, 0..86399
};

bool InRange(const QDate& d);
qint64 AbsoluteSecs(const Moment& m);
std::optional<Moment> FromAbsoluteSecs(qint64 secs);
QVariant MakeDate(const Moment& m);
double SerialOf(const Moment& m);
std::optional<Moment> MomentFromSerial(double serial);
// A year written with two digits (or fewer) read as the file database reads it.
int ExpandYear(int year, qsizetype digits);
std::optional<Moment> ParseDateText(QString text);
std::optional<Moment> MomentOfDateType(const QVariant& v);

// Numbers.
struct Number {
    bool isInteger = false;
    qint64 integer = 0;
    double real = 0;

    double Value() const { return isInteger ? double(integer) : real; }
    static Number FromInteger(qint64 i) { return Number{true, i, 0}; }
    static Number FromReal(double d) { return Number{false, 0, d}; }
};

// &H / &O literals are 16-bit when they fit, then 32-bit, as VBA types
// them: &HFFFF is -1.
qint64 SignedRadixValue(quint64 value);
std::optional<Number> ParseNumericText(const QString& raw);
QString TextOf(const QVariant& v);
// A value as a number. Dates count as their serial; date text only when
// acceptDateText, which is how date columns (stored as text) reach numeric
// conversions.
std::optional<Number> ToNumber(const QVariant& v, bool acceptDateText);
std::optional<Moment> ToMoment(const QVariant& v);
// A whole-number argument (a length, a count, a year): converted as the
// VBA converts to Long, rounding half to even.
std::optional<qint64> ToWhole(const QVariant& v, qint64 min, qint64 max);
std::optional<qint64> ToLong(const QVariant& v);
bool IsZero(const Number& n);
bool IsNegative(const Number& n);

// Text forms of numbers and dates.
QString RealText(double d);
QString NumberText(const Number& n);
int WeekdayOf(const QDate& d);  // Sunday = 1
QString TwoDigits(int v);
QString LongTimeText(int secs);   // h:mm:ss AM
QString ShortDateText(const QDate& d);
// The date of day zero shows as a time alone, a midnight as a date alone.
QString DateTimeText(const Moment& m, QString (*dateText)(const QDate&));
QString PlainDateText(const QDate& d);

} // namespace platform::vb::detail
