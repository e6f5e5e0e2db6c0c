#include "platform/data/recordset/ServerBinaryRows.h"

#include "platform/data/handle/ServerClient.h"

#include <errmsg.h>

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

// Writes VALUE in WIDTH digits at OUT (at least WIDTH: an hour of a TIME
// may take three); returns the end.
char* PutDigits(char* out, unsigned long value, int width)
{
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = n; i < width; ++i)
        *out++ = '0';
    while (n)
        *out++ = digits[--n];
    return out;
}

// A fraction of a second as the server writes it: DECIMALS digits of the
// microseconds after a point, none for a column without them.
char* PutFraction(char* out, unsigned long microseconds, unsigned decimals)
{
    if (decimals == 0 || decimals > 6)
        return out;
    *out++ = '.';
    char six[6];
    PutDigits(six, microseconds % 1000000, 6);
    return std::copy(six, six + decimals, out);
}

char* PutDate(char* out, const MYSQL_TIME& t)
{
    out = PutDigits(out, t.year, 4);
    *out++ = '-';
    out = PutDigits(out, t.month, 2);
    *out++ = '-';
    return PutDigits(out, t.day, 2);
}

char* PutTime(char* out, unsigned long hours, const MYSQL_TIME& t, unsigned decimals)
{
    out = PutDigits(out, hours, 2);
    *out++ = ':';
    out = PutDigits(out, t.minute, 2);
    *out++ = ':';
    out = PutDigits(out, t.second, 2);
    return PutFraction(out, t.second_part, decimals);
}

// Decimals of a floating column at or past this: none fixed (the server
// writes the number by its shortest digits).
constexpr unsigned kFloatingDecimals = 31;
// The significant digits the server writes of a FLOAT without fixed decimals.
constexpr int kFloatDigits = 6;

} // namespace

double BinaryRows::TextValue(const Column& column)
{
    // The server writes a floating number with its column's fixed decimals,
    // else a FLOAT rounded to six digits (the digits a FLOAT holds for sure)
    // and a DOUBLE to seventeen, which read back as the same double; a
    // reader of that text reads it as a double.
    const bool single = column.receive == Receive::Float;
    const double value = single ? double(column.value.single) : column.value.real;
    char digits[400];  // the widest double with 30 decimals
    std::to_chars_result written{};
    if (column.decimals < kFloatingDecimals)
        written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, int(column.decimals));
    else if (single)
        written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, kFloatDigits);
    else
        return value;
    double read = value;
    if (written.ec == std::errc())
        std::from_chars(digits, written.ptr, read);
    return read;
}

namespace {

// The days of MONTH of YEAR (from 1 on) in the proleptic Gregorian
// calendar; 0 where there is no such month.
unsigned DaysInMonth(qint64 year, qint64 month)
{
    static constexpr unsigned char kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kMonthDays[month - 1] + (month == 2 && leap ? 1u : 0u);
}

} // namespace

// Counted here rather than by QDate: a day in every third column of a row
// is common, and QDate's calendar checks cost more than the count.
qint64 BinaryRows::WholeDay(const MYSQL_TIME& t)
{
    const qint64 year = t.year, month = t.month;
    if (t.day < 1 || t.day > DaysInMonth(year, month))
        return 0;
    // Days of the proleptic Gregorian calendar from 1 March of year 0,
    // the year taken to begin in March so that a leap day falls last.
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = y / 400, yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + t.day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 kJulianDayOfMarch1Year0 = 1721120;
    return era * 146097 + dayOfEra + kJulianDayOfMarch1Year0;
}

void BinaryRows::StartMonth(Column& c, unsigned year, unsigned month)
{
    c.dayYear = year;
    c.dayMonth = month;
    c.monthDays = DaysInMonth(year, month);
    MYSQL_TIME first{};
    first.year = year;
    first.month = month;
    first.day = 1;
    c.monthStart = c.monthDays ? WholeDay(first) : 0;
}

BinaryRows::BinaryRows(MYSQL* mysql) : m_mysql(mysql), m_stmt(mysql_stmt_init(mysql)) {}

BinaryRows::~BinaryRows()
{
    if (m_meta)
        mysql_free_result(m_meta);
    if (m_stmt)
        mysql_stmt_close(m_stmt);  // the rows not read are passed over
}

bool BinaryRows::Run(const char* sql, unsigned long length)
{
    if (!m_stmt || mariadb_stmt_execute_direct(m_stmt, sql, length) != 0)
        return false;
    m_meta = mysql_stmt_result_metadata(m_stmt);
    m_count = m_meta ? mysql_num_fields(m_meta) : 0;
    m_fields = m_count ? mysql_fetch_fields(m_meta) : nullptr;
    Bind();
    return true;
}

void BinaryRows::Bind()
{
    m_columns.resize(m_count);
    m_binds.assign(m_count, MYSQL_BIND());
    for (unsigned i = 0; i < m_count; ++i) {
        const MYSQL_FIELD& field = m_fields[i];
        Column& column = m_columns[i];
        MYSQL_BIND& bind = m_binds[i];
        bind.length = &column.length;
        bind.is_null = &column.null;
        bind.error = &column.error;
        bind.buffer = &column.value;
        bind.is_unsigned = (field.flags & UNSIGNED_FLAG) ? 1 : 0;
        column.decimals = field.decimals;
        if (WholeNumberType(field.type)) {
            column.receive = field.type == MYSQL_TYPE_LONGLONG && bind.is_unsigned ? Receive::Unsigned : Receive::Integer;
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer_length = sizeof column.value.integer;
            continue;
        }
        switch (field.type) {
        case MYSQL_TYPE_FLOAT:
            column.receive = Receive::Float;
            bind.buffer_type = MYSQL_TYPE_FLOAT;
            bind.buffer_length = sizeof column.value.single;
            break;
        case MYSQL_TYPE_DOUBLE:
            column.receive = Receive::Double;
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer_length = sizeof column.value.real;
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIME:
            column.receive = field.type == MYSQL_TYPE_TIME ? Receive::Time
                : field.type == MYSQL_TYPE_DATE || field.type == MYSQL_TYPE_NEWDATE ? Receive::Date
                                                                                  : Receive::DateTime;
            bind.buffer_type = field.type == MYSQL_TYPE_NEWDATE ? MYSQL_TYPE_DATE : field.type;
            bind.buffer_length = sizeof column.value.time;
            break;
        default:
            // Texts, bytes, decimals, bits, enumerations: the bytes sent. A
            // value longer than the buffer is read again whole.
            column.receive = Receive::Bytes;
            column.buffer.resize(std::clamp<unsigned long>(field.length, 16, 4096));
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = column.buffer.data();
            bind.buffer_length = static_cast<unsigned long>(column.buffer.size());
            break;
        }
    }
    if (m_count && mysql_stmt_bind_result(m_stmt, m_binds.data()) != 0)
        m_failed = true;
}

bool BinaryRows::Next()
{
    if (m_failed || m_count == 0)
        return false;
    // A buffer grown for a longer value is bound once its row is read: a
    // new binding forgets where the row's values lie.
    if (m_rebind) {
        m_rebind = false;
        if (mysql_stmt_bind_result(m_stmt, m_binds.data()) != 0) {
            m_failed = true;
            return false;
        }
    }
    const int code = mysql_stmt_fetch(m_stmt);
    if (code == MYSQL_NO_DATA)
        return false;
    if (code != 0 && code != MYSQL_DATA_TRUNCATED) {
        m_failed = true;
        return false;
    }
    return true;
}

BinaryCell BinaryRows::OtherCell(unsigned i)
{
    Column& column = m_columns[i];
    BinaryCell cell;
    const MYSQL_TIME& t = column.value.time;
    switch (column.receive) {
    case Receive::Integer:
        break;  // Cell takes every one
    case Receive::Unsigned:
        cell.kind = BinaryCell::Kind::Unsigned;
        cell.unsignedValue = static_cast<quint64>(column.value.integer);
        return cell;
    case Receive::Float:
    case Receive::Double:
        cell.kind = BinaryCell::Kind::Real;
        cell.real = TextValue(column);
        return cell;
    case Receive::Date:
    case Receive::DateTime: {
        // Not a whole valid day: as the server writes it.
        char* end = PutDate(column.text, t);
        if (column.receive == Receive::DateTime) {
            *end++ = ' ';
            end = PutTime(end, t.hour, t, column.decimals);
        }
        cell.kind = BinaryCell::Kind::Text;
        cell.bytes = column.text;
        cell.length = static_cast<unsigned long>(end - column.text);
        return cell;
    }
    case Receive::Time: {
        char* end = column.text;
        if (t.neg)
            *end++ = '-';
        end = PutTime(end, t.day * 24ul + t.hour, t, column.decimals);
        cell.kind = BinaryCell::Kind::Text;
        cell.bytes = column.text;
        cell.length = static_cast<unsigned long>(end - column.text);
        return cell;
    }
    case Receive::Bytes:
        // Longer than its buffer (one that fits is taken inline).
        if (!TakeLonger(i))
            return cell;  // NULL: the rows end with the failure at the next row
        cell.kind = BinaryCell::Kind::Text;
        cell.length = column.length;
        cell.bytes = column.buffer.data();
        return cell;
    }
    return cell;
}

bool BinaryRows::TakeLonger(unsigned i)
{
    // The whole value read again, into a buffer that from now on holds
    // values of that length.
    Column& column = m_columns[i];
    column.buffer.resize(column.length);
    MYSQL_BIND whole = m_binds[i];
    whole.buffer = column.buffer.data();
    whole.buffer_length = column.length;
    if (mysql_stmt_fetch_column(m_stmt, &whole, i, 0) != 0) {
        m_failed = true;
        return false;
    }
    m_binds[i].buffer = whole.buffer;
    m_binds[i].buffer_length = whole.buffer_length;
    m_rebind = true;
    return true;
}

// A failure the server sends among the rows (a damaged table, say) may be
// left on the connection rather than on the statement.
unsigned BinaryRows::ErrorNumber() const
{
    if (m_stmt && mysql_stmt_errno(m_stmt) != 0)
        return mysql_stmt_errno(m_stmt);
    if (mysql_errno(m_mysql) != 0)
        return mysql_errno(m_mysql);
    return m_failed ? CR_UNKNOWN_ERROR : 0;
}

const char* BinaryRows::ErrorText() const
{
    if (m_stmt && mysql_stmt_errno(m_stmt) != 0)
        return mysql_stmt_error(m_stmt);
    return mysql_error(m_mysql);
}

} // namespace platform
