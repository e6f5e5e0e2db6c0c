/*
 * Registers the functions of one static table on an SQLite connection and carries their arguments
 * and results between SQLite values and QVariants. A call enters through one of two callbacks, and
 * Invoke finds the table row in SQLite's user data. It tries the row's quick path, if there is
 * one, and otherwise converts the arguments, runs the row's function and converts the result back.
 * The argument types of a call decide which route serves it, so a quick path has to give the same
 * answer as the general one. SQLite keeps the address of a row, not a copy, so the table has to
 * outlive the connections.
 */
#include "platform/data/functions/SqliteJetFunctions.h"

#include "platform/data/functions/VbFunctions.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <string_view>

namespace platform {

namespace {

// The longest argument list in the table, Replace with six. Invoke copies no more arguments than
// this, so a row with a larger argc needs a larger value here.
constexpr int kMaxArgs = 6;

using Args = std::array<QVariant, kMaxArgs>;
using Function = QVariant (*)(const Args&);
// Gives the result straight from SQLite's values where that is the common
// case and the answer is plainly the same; false leaves the call to Function.
using QuickPath = bool (*)(sqlite3_context*, sqlite3_value**);

// Abs of a stored number, as vb::Abs gives it; text, the smallest integer
// and infinities go the general way.
bool QuickAbs(sqlite3_context* context, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return true;
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
        // The smallest 64-bit integer has no positive counterpart, so negating it would overflow.
        // Nothing has been written to the context yet, so the general way can still answer.
        if (i == std::numeric_limits<sqlite3_int64>::min())
            return false;
        sqlite3_result_int64(context, i < 0 ? -i : i);
        return true;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(argv[0]);
        if (!std::isfinite(d))
            return false;
        sqlite3_result_double(context, std::fabs(d));
        return true;
    }
    default:
        return false;
    }
}

// Left of a stored text whose first characters are plain ASCII: those bytes
// as they are (the months compared on dates' "YYYY-MM", run for every pair a
// join tries). Other text, numbers, Null and a negative length go the
// general way.
bool QuickLeft(sqlite3_context* context, sqlite3_value** argv) {
    // The types are checked before a value is read as text, because such a read can convert a
    // number in place and change the type that FromSqlite would see afterwards.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_INTEGER)
        return false;
    const sqlite3_int64 wanted = sqlite3_value_int64(argv[1]);
    if (wanted < 0)
        return false;
    // Read the text before asking its size, as SQLite requires.
    const auto* text = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    // The smaller of the two is taken in 64 bits and only then narrowed, so a length like
    // 5000000000 becomes the byte count instead of wrapping. Left of "2024-03-15" with 7 takes 7
    // bytes and gives "2024-03".
    const int taken = int(std::min<sqlite3_int64>(wanted, bytes));
    // A byte below 0x80 is a whole character in UTF-8, so a cut after these bytes cannot split
    // one. Only the part taken matters: "abcé" with length 3 is answered here, with length 4 it
    // meets the first byte of é and goes the general way.
    for (int i = 0; i < taken; ++i)
        if (text[i] >= 0x80)
            return false;  // counted in characters, not bytes
    sqlite3_result_text(context, reinterpret_cast<const char*>(text), taken, SQLITE_TRANSIENT);
    return true;
}

// A part of a date column's value in its stored form.
template <int (*piece)(const vb::DateParts&)>
bool QuickDatePart(sqlite3_context* context, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return false;
    // Read the text before asking its size, as SQLite requires.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto parts = vb::ReadStoredDate(std::string_view(text, std::size_t(sqlite3_value_bytes(argv[0]))));
    if (!parts)
        return false;
    // The template argument picks the part at compile time, so Year, Month and Day share this body
    // and differ only in the accessor. When the text could not be read, the return above has left
    // the context untouched.
    sqlite3_result_int(context, piece(*parts));
    return true;
}

// A stored date in the program's own shown form, "mm/dd/yyyy" (the billing
// review's dates of service, on every row). Any other format, a text that
// is not a stored date and years before 1000 go the general way.
bool QuickDateFormat(sqlite3_context* context, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_TEXT)
        return false;
    const auto* format = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // The format is compared byte for byte, so "MM/DD/YYYY" or a trailing blank already goes the
    // general way.
    if (std::string_view(format, std::size_t(sqlite3_value_bytes(argv[1]))) != "mm/dd/yyyy")
        return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string_view stored(text, std::size_t(sqlite3_value_bytes(argv[0])));
    // The size is tested first because the index 4 is only valid in a text that long.
    if (stored.size() < 10 || stored[4] != '-')
        return false;  // only the stored form, "YYYY-MM-DD..."
    const auto parts = vb::ReadStoredDate(stored);
    if (!parts || parts->year < 1000 || parts->year > 9999)
        return false;
    char shown[11];
    // Writes the digits from right to left and fills the width with zeros: value 3 at width 2
    // writes '3', then '0', giving "03". A value wider than the width would lose its leading
    // digits, hence the limits on the year above.
    const auto digits = [&shown](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            shown[at + i] = char('0' + value % 10);
    };
    digits(0, parts->month, 2);
    shown[2] = '/';
    digits(3, parts->day, 2);
    shown[5] = '/';
    digits(6, parts->year, 4);
    // The length is passed, so the buffer needs no terminator. SQLITE_TRANSIENT makes SQLite copy
    // the text, which is necessary as `shown` ends with this function.
    sqlite3_result_text(context, shown, 10, SQLITE_TRANSIENT);
    return true;
}

// Named functions rather than lambdas in the table, because QuickDatePart takes its accessor as a
// template argument.
int YearOf(const vb::DateParts& d) { return d.year; }
int MonthOf(const vb::DateParts& d) { return d.month; }
int DayOf(const vb::DateParts& d) { return d.day; }

// One name with one argument count. A function that takes optional arguments has a row for each
// count, as Mid has for 2 and 3, so `call` knows which places of Args are filled.
struct JetFunction {
    const char* name;
    int argc;
    // Lets SQLite reuse a result for the same arguments within a statement. It has to be false
    // where the answer depends on something else, as with Now and Date, which read the clock.
    bool deterministic;
    bool hasStringForm;  // also registered as name$, which never returns Null
    Function call;
    // Returns true only after it has set the result. On false it must have set nothing, because
    // Invoke then computes the call again from the same arguments.
    QuickPath quick = nullptr;
};

// Every name and argument count the statements may use. Deliberately absent:
// date() with arguments and two-argument trim/ltrim/rtrim, which stay SQLite's.
const JetFunction kFunctions[] = {
    // Decisions and Null
    {"IIf", 3, true, false, [](const Args& a) { return vb::IIf(a[0], a[1], a[2]); }},
    {"Nz", 1, true, false, [](const Args& a) { return vb::Nz(a[0]); }},
    {"Nz", 2, true, false, [](const Args& a) { return vb::Nz(a[0], a[1]); }},
    {"JetIsNull", 1, true, false, [](const Args& a) { return vb::IsNullJet(a[0]); }},
    // Formatting
    {"Format", 1, true, true, [](const Args& a) { return vb::Format(a[0]); }},
    {"Format", 2, true, true, [](const Args& a) { return vb::Format(a[0], a[1]); }, QuickDateFormat},
    // Dates
    {"Year", 1, true, false, [](const Args& a) { return vb::Year(a[0]); }, QuickDatePart<YearOf>},
    {"Month", 1, true, false, [](const Args& a) { return vb::Month(a[0]); }, QuickDatePart<MonthOf>},
    {"Day", 1, true, false, [](const Args& a) { return vb::Day(a[0]); }, QuickDatePart<DayOf>},
    {"Hour", 1, true, false, [](const Args& a) { return vb::Hour(a[0]); }},
    {"Minute", 1, true, false, [](const Args& a) { return vb::Minute(a[0]); }},
    {"Second", 1, true, false, [](const Args& a) { return vb::Second(a[0]); }},
    {"Weekday", 1, true, false, [](const Args& a) { return vb::Weekday(a[0]); }},
    {"DatePart", 2, true, false, [](const Args& a) { return vb::DatePart(a[0], a[1]); }},
    {"DateAdd", 3, true, false, [](const Args& a) { return vb::DateAdd(a[0], a[1], a[2]); }},
    {"DateDiff", 3, true, false, [](const Args& a) { return vb::DateDiff(a[0], a[1], a[2]); }},
    {"DateSerial", 3, true, false, [](const Args& a) { return vb::DateSerial(a[0], a[1], a[2]); }},
    {"DateValue", 1, true, false, [](const Args& a) { return vb::DateValue(a[0]); }},
    {"CDate", 1, true, false, [](const Args& a) { return vb::CDate(a[0]); }},
    {"Now", 0, false, false, [](const Args&) { return vb::Now(); }},
    {"Date", 0, false, false, [](const Args&) { return vb::Date(); }},
    // Conversions
    {"CStr", 1, true, false, [](const Args& a) { return vb::CStr(a[0]); }},
    {"CInt", 1, true, false, [](const Args& a) { return vb::CInt(a[0]); }},
    {"CLng", 1, true, false, [](const Args& a) { return vb::CLng(a[0]); }},
    {"CDbl", 1, true, false, [](const Args& a) { return vb::CDbl(a[0]); }},
    {"Val", 1, true, false, [](const Args& a) { return vb::Val(a[0]); }},
    {"Str", 1, true, true, [](const Args& a) { return vb::Str(a[0]); }},
    // Text
    {"Left", 2, true, true, [](const Args& a) { return vb::Left(a[0], a[1]); }, QuickLeft},
    {"Right", 2, true, true, [](const Args& a) { return vb::Right(a[0], a[1]); }},
    {"Mid", 2, true, true, [](const Args& a) { return vb::Mid(a[0], a[1]); }},
    {"Mid", 3, true, true, [](const Args& a) { return vb::Mid(a[0], a[1], a[2]); }},
    {"Len", 1, true, false, [](const Args& a) { return vb::Len(a[0]); }},
    {"Trim", 1, true, true, [](const Args& a) { return vb::Trim(a[0]); }},
    {"LTrim", 1, true, true, [](const Args& a) { return vb::LTrim(a[0]); }},
    {"RTrim", 1, true, true, [](const Args& a) { return vb::RTrim(a[0]); }},
    {"UCase", 1, true, true, [](const Args& a) { return vb::UCase(a[0]); }},
    {"LCase", 1, true, true, [](const Args& a) { return vb::LCase(a[0]); }},
    {"InStr", 2, true, false, [](const Args& a) { return vb::InStr(a[0], a[1]); }},
    {"InStr", 3, true, false, [](const Args& a) { return vb::InStr(a[0], a[1], a[2]); }},
    {"InStr", 4, true, false, [](const Args& a) { return vb::InStr(a[0], a[1], a[2], a[3]); }},
    {"Space", 1, true, true, [](const Args& a) { return vb::Space(a[0]); }},
    {"String", 2, true, true, [](const Args& a) { return vb::String(a[0], a[1]); }},
    {"Replace", 3, true, false, [](const Args& a) { return vb::Replace(a[0], a[1], a[2]); }},
    {"Replace", 4, true, false, [](const Args& a) { return vb::Replace(a[0], a[1], a[2], a[3]); }},
    {"Replace", 5, true, false,
     [](const Args& a) { return vb::Replace(a[0], a[1], a[2], a[3], a[4]); }},
    {"Replace", 6, true, false,
     [](const Args& a) { return vb::Replace(a[0], a[1], a[2], a[3], a[4], a[5]); }},
    // Numbers
    {"Abs", 1, true, false, [](const Args& a) { return vb::Abs(a[0]); }, QuickAbs},
    {"Int", 1, true, false, [](const Args& a) { return vb::Int(a[0]); }},
    {"Fix", 1, true, false, [](const Args& a) { return vb::Fix(a[0]); }},
    {"Round", 1, true, false, [](const Args& a) { return vb::Round(a[0]); }},
    {"Round", 2, true, false, [](const Args& a) { return vb::Round(a[0], a[1]); }},
    {"Sgn", 1, true, false, [](const Args& a) { return vb::Sgn(a[0]); }},
};

// Copies an SQLite value into a QVariant of the matching type. SQL Null reaches the default case
// and becomes an invalid QVariant. Text and blobs are taken with their length, so zero bytes
// inside them survive.
QVariant FromSqlite(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        // Read the text before asking its size, as SQLite requires.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QString::fromUtf8(text, sqlite3_value_bytes(value));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArray(data, sqlite3_value_bytes(value));
    }
    default:
        return {};
    }
}

// The UTF-8 bytes live only until this function returns, so SQLite is told to take its own copy.
void ResultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// Null is settled before the switch on the type, so the cases below can assume a real value.
// SQLite has no date or Boolean type, which is why those become text and integers here.
void ToSqlite(sqlite3_context* context, const QVariant& result) {
    if (vb::IsNull(result)) {
        sqlite3_result_null(context);
        return;
    }
    switch (result.typeId()) {
    case QMetaType::Bool:
        sqlite3_result_int64(context, result.toBool() ? -1 : 0);
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        ResultText(context, vb::ToIsoText(result));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        sqlite3_result_int64(context, result.toLongLong());
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const quint64 u = result.toULongLong();
        // SQLite's integers are signed. An unsigned value above 9223372036854775807 goes out as a
        // double, which keeps its size but not its last digits.
        if (u <= quint64(std::numeric_limits<sqlite3_int64>::max()))
            sqlite3_result_int64(context, sqlite3_int64(u));
        else
            sqlite3_result_double(context, double(u));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(context, result.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = result.toByteArray();
        sqlite3_result_blob64(context, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        ResultText(context, result.toString());
        return;
    }
}

// Runs one call for both callbacks. A quick path writes straight to the context, so the string
// form leaves it out: its result has to be looked at first, to turn a Null into "".
void Invoke(sqlite3_context* context, int argc, sqlite3_value** argv, bool stringForm) {
    const auto* function = static_cast<const JetFunction*>(sqlite3_user_data(context));
    if (function->quick && !stringForm && function->quick(context, argv))
        return;
    // SQLite is C code and exceptions must not pass through its frames, so they end here as SQL
    // errors and the statement fails with their message.
    try {
        Args args;
        // Places beyond argc stay invalid QVariants, the same as a Null argument.
        for (int i = 0; i < argc && i < kMaxArgs; ++i)
            args[std::size_t(i)] = FromSqlite(argv[i]);
        QVariant result = function->call(args);
        if (stringForm && vb::IsNull(result))
            result = QStringLiteral("");
        ToSqlite(context, result);
    } catch (const std::bad_alloc&) {
        // This handler has to come before the one for std::exception, its base class, or SQLite
        // would report a general error instead of being out of memory.
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// SQLite passes only the table row back, not the name used in the statement. The plain name and
// the name with '$' share a row, so each needs a callback of its own.
void CallFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    Invoke(context, argc, argv, false);
}

void CallStringForm(sqlite3_context* context, int argc, sqlite3_value** argv) {
    Invoke(context, argc, argv, true);
}

void Register(sqlite3* db, const JetFunction& function, const QByteArray& name,
              void (*callback)(sqlite3_context*, int, sqlite3_value**)) {
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    if (function.deterministic)
        flags |= SQLITE_DETERMINISTIC;
    // The row is handed over as user data and comes back in Invoke. The three null pointers are
    // the step and final callbacks, which a scalar function does not have, and the destructor,
    // which a static row does not need.
    const int rc = sqlite3_create_function_v2(db, name.constData(), function.argc, flags,
                                              const_cast<JetFunction*>(&function), callback,
                                              nullptr, nullptr, nullptr);
    // A failure is logged and the loop goes on, so one function that cannot be registered does not
    // take the others with it.
    if (rc != SQLITE_OK)
        qWarning("Could not register the SQL function %s/%d: %s", name.constData(), function.argc,
                 sqlite3_errmsg(db));
}

} // namespace

// SQLite keeps functions per connection, so this has to run for each one that is opened, before
// statements use the functions. A null connection is ignored.
void RegisterJetFunctions(sqlite3* db) {
    if (!db)
        return;
    for (const JetFunction& function : kFunctions) {
        Register(db, function, QByteArray(function.name), CallFunction);
        if (function.hasStringForm)
            Register(db, function, QByteArray(function.name) + '$', CallStringForm);
    }
}

} // namespace platform
