// The record set's reader of the MariaDB server: the statement goes on the
// Qt driver's own connection, prepared and run at once so that the rows come
// in the server's binary form (a statement the server will not prepare goes
// as text), the rows stream in (nothing buffered but the row at hand) and
// each value goes into the store typed as the Qt driver types it: texts as
// their UTF-8 bytes, numbers as they are, dates kept in the storage form
// "YYYY-MM-DD[ HH:MM:SS]" the file database uses (a whole day by its day
// number), so that no value passes through the local time zone. A value
// reads the same whichever form its row came in.
#include "platform/data/recordset/ServerRows.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/handle/ServerClient.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/recordset/ServerBinaryRows.h"

#include <QDate>
#include <QDateTime>

#include <mysql.h>

#include <charconv>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// How a column's values are read: the type the Qt driver gives them.
enum class Form { Integer, Unsigned, Bits, Real, Date, DateTime, Text, Bytes };

Form FormOf(const MYSQL_FIELD& field)
{
    if (WholeNumberType(field.type))
        return field.type == MYSQL_TYPE_LONGLONG && (field.flags & UNSIGNED_FLAG) ? Form::Unsigned : Form::Integer;
    switch (field.type) {
    case MYSQL_TYPE_BIT:
        return Form::Bits;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return Form::Real;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return Form::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return Form::DateTime;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        return (field.flags & BINARY_FLAG) ? Form::Bytes : Form::Text;
    default:
        return Form::Text;  // time of day, enumerations, sets: their text
    }
}

int Digits(const char* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// An integer of at most nine digits as the server writes it ("-42"), read
// digit by digit: nearly every key, count and code of a row. False for
// anything else, which the general reading takes.
bool ShortInteger(const char* p, unsigned long n, qint64* value)
{
    const bool negative = n > 1 && p[0] == '-';
    unsigned long i = negative ? 1 : 0;
    if (n == i || n - i > 9)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const unsigned digit = static_cast<unsigned char>(p[i]) - unsigned('0');
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    *value = negative ? -v : v;
    return true;
}

// A DATE or DATETIME as the server writes it: "YYYY-MM-DD", then
// " HH:MM:SS" and a fraction of a second. An invalid date (the server's
// zero date) gives an invalid QDate; TIME is left invalid without a time.
void ParseServerDate(const char* p, unsigned long n, QDate* date, QTime* time)
{
    *date = QDate();
    *time = QTime();
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return;
    *date = QDate(Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2));
    if (n < 19 || p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return;
    int msecs = 0;
    if (n > 20 && p[19] == '.') {
        // Microseconds: the driver keeps milliseconds.
        const int digits = static_cast<int>(std::min<unsigned long>(n - 20, 3));
        msecs = Digits(p + 20, digits);
        for (int i = digits; i < 3; ++i)
            msecs *= 10;
    }
    *time = QTime(Digits(p + 11, 2), Digits(p + 14, 2), Digits(p + 17, 2), msecs);
}

// Whether a server date starts with a valid "YYYY-MM-DD", as ParseServerDate
// reads it, without building the date.
bool HoldsValidDate(const char* p, unsigned long n)
{
    return n >= 10 && p[4] == '-' && p[7] == '-' && QDate::isValid(Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2));
}

// The day number of a server date's "YYYY-MM-DD" of the years 1 to 9999;
// 0 for any other text.
qint64 ServerDay(const char* p)
{
    if (p[4] != '-' || p[7] != '-')
        return 0;
    const int year = Digits(p, 4);
    const QDate date(year, Digits(p + 5, 2), Digits(p + 8, 2));
    return year >= 1 && date.isValid() ? date.toJulianDay() : 0;
}

// Whether a server DATETIME of 19 characters is a whole day ("... 00:00:00").
bool AtMidnight(const char* p, unsigned long n)
{
    return n == 19 && std::memcmp(p + 10, " 00:00:00", 9) == 0;
}

// The value the Qt driver gives a server date: a QDate, or a date and time
// in local time; an invalid one is NULL.
QVariant DriverDate(Form form, const char* p, unsigned long n)
{
    QDate date;
    QTime time;
    ParseServerDate(p, n, &date, &time);
    if (!date.isValid())
        return {};
    if (form == Form::Date)
        return date;
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

quint64 BitsValue(const char* p, unsigned long n)
{
    quint64 value = 0;
    for (unsigned long i = 0; i < n; ++i)
        value = (value << 8) | static_cast<quint8>(p[i]);
    return value;
}

// A result streamed from the server, freed on every way out (the rows not
// yet read are skipped, so the connection is ready for its next statement).
class StreamedResult {
public:
    explicit StreamedResult(MYSQL_RES* result) : m_result(result) {}
    ~StreamedResult()
    {
        if (m_result)
            mysql_free_result(m_result);
    }
    StreamedResult(const StreamedResult&) = delete;
    StreamedResult& operator=(const StreamedResult&) = delete;
    MYSQL_RES* get() const { return m_result; }

private:
    MYSQL_RES* m_result;
};

struct ServerColumn {
    QString name;
    QString table;
    Form form;
};

} // namespace

void Recordset::LoadServer(const QString& jetSql)
{
    const QString sql = m_connection->Translate(jetSql);
    const QByteArray statement = sql.toUtf8();
    using Place = Store::Place;
    auto storeValue = [this](const Place& row, int i, Form form, const char* p, unsigned long n) {
        switch (form) {
        case Form::Integer: {
            qint64 v = 0;
            if (ShortInteger(p, n, &v) || std::from_chars(p, p + n, v).ec == std::errc())
                m_store.SetInteger(row, i, v);
            else
                m_store.SetText(row, i, p, n);
            break;
        }
        case Form::Unsigned: {
            quint64 v = 0;
            if (std::from_chars(p, p + n, v).ec == std::errc())
                m_store.SetCell(row, i, QVariant::fromValue<qulonglong>(v));
            else
                m_store.SetText(row, i, p, n);
            break;
        }
        case Form::Bits:
            m_store.SetCell(row, i, QVariant::fromValue<qulonglong>(BitsValue(p, n)));
            break;
        case Form::Real: {
            double v = 0;
            if (std::from_chars(p, p + n, v).ec == std::errc())
                m_store.SetReal(row, i, v);
            else
                m_store.SetNull(row, i);
            break;
        }
        case Form::Date:
        case Form::DateTime:
            // Whole days are kept by their day number, whole seconds in
            // their storage form, only checked; with a fraction of a second,
            // the driver's value. An invalid date is NULL either way.
            if (n != 10 && n != 19) {
                m_store.SetCell(row, i, DriverDate(form, p, n));
            } else if (n == 10 || AtMidnight(p, n)) {
                // A whole day as the file database keeps it ("YYYY-MM-DD").
                if (const qint64 day = ServerDay(p))
                    m_store.SetDay(row, i, day);
                else if (HoldsValidDate(p, n))
                    m_store.SetText(row, i, p, 10);
                else
                    m_store.SetNull(row, i);
            } else if (HoldsValidDate(p, n)) {
                m_store.SetText(row, i, p, n);
            } else {
                m_store.SetNull(row, i);
            }
            break;
        case Form::Text:
            m_store.SetText(row, i, p, n);
            break;
        case Form::Bytes:
            m_store.SetCell(row, i, QByteArray(p, static_cast<qsizetype>(n)));
            break;
        }
    };
    std::vector<ServerColumn> columns;
    // The schema of the columns' tables is read on this same connection, so
    // only once the rows are in.
    auto readColumns = [&](const MYSQL_FIELD* fields, unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            columns.push_back({QString::fromUtf8(fields[i].name, static_cast<qsizetype>(fields[i].name_length)),
                               QString::fromUtf8(fields[i].table, static_cast<qsizetype>(fields[i].table_length)),
                               FormOf(fields[i])});
        m_store.columns = static_cast<int>(count);
    };
    m_connection->RunReader([&] {
        m_store.clear();
        columns.clear();
        MYSQL* mysql = ServerHandle(*m_connection);
        if (!mysql)
            throw ClosedConnection();
        BinaryRows binary(mysql);
        if (binary.Run(statement.constData(), static_cast<unsigned long>(statement.size()))) {
            readColumns(binary.Fields(), binary.ColumnCount());
            const unsigned count = binary.ColumnCount();
            while (binary.Next()) {
                const Place row = m_store.BeginRow();
                for (unsigned i = 0; i < count; ++i) {
                    const BinaryCell cell = binary.Cell(i);
                    const int field = static_cast<int>(i);
                    switch (cell.kind) {
                    case BinaryCell::Kind::Null: m_store.SetNull(row, field); break;
                    case BinaryCell::Kind::Integer: m_store.SetInteger(row, field, cell.integer); break;
                    case BinaryCell::Kind::Unsigned:
                        m_store.SetCell(row, field, QVariant::fromValue<qulonglong>(cell.unsignedValue));
                        break;
                    case BinaryCell::Kind::Real: m_store.SetReal(row, field, cell.real); break;
                    case BinaryCell::Kind::Day: m_store.SetDay(row, field, cell.integer); break;
                    case BinaryCell::Kind::Text: storeValue(row, field, columns[i].form, cell.bytes, cell.length); break;
                    }
                }
            }
            if (binary.ErrorNumber() != 0)  // the rows broke off: a lost connection, say
                throw ServerError(*m_connection, binary.ErrorNumber(), binary.ErrorText(), sql);
            return;
        }
        // A statement the server would not prepare goes as text.
        if (mysql_real_query(mysql, statement.constData(), static_cast<unsigned long>(statement.size())) != 0)
            throw ServerError(*m_connection, mysql, sql);
        const StreamedResult result(mysql_use_result(mysql));
        if (!result.get() && mysql_field_count(mysql) != 0)
            throw ServerError(*m_connection, mysql, sql);
        const unsigned count = result.get() ? mysql_num_fields(result.get()) : 0;  // none: a statement without rows
        readColumns(count ? mysql_fetch_fields(result.get()) : nullptr, count);
        while (MYSQL_ROW values = count ? mysql_fetch_row(result.get()) : nullptr) {
            const unsigned long* lengths = mysql_fetch_lengths(result.get());
            const Place row = m_store.BeginRow();
            for (unsigned i = 0; i < count; ++i) {
                if (values[i])
                    storeValue(row, static_cast<int>(i), columns[i].form, values[i], lengths[i]);
                else
                    m_store.SetNull(row, static_cast<int>(i));
            }
        }
        if (mysql_errno(mysql) != 0)  // the rows broke off: a lost connection, say
            throw ServerError(*m_connection, mysql, sql);
        });
    for (const ServerColumn& column : columns)
        AddFieldMeta(column.name, column.table, column.name, nullptr);
    // A date outside a date column (an expression's) is handed out as the
    // driver types it, not in its storage form.
    for (int field = 0; field < static_cast<int>(columns.size()); ++field) {
        const Form form = columns[static_cast<size_t>(field)].form;
        if ((form != Form::Date && form != Form::DateTime) || m_fields[field].info.kind == ColumnKind::DateTime)
            continue;
        for (long row = 0; row < m_store.rows(); ++row) {
            if (m_store.TypeAt(row, field) != Text)
                continue;
            size_t length = 0;
            const char* text = m_store.TextAt(row, field, &length);
            m_store.SetCell(row, field, DriverDate(form, text, static_cast<unsigned long>(length)));
        }
    }
}

QVariant ServerCell(const MYSQL_FIELD& field, const char* p, unsigned long n, bool dateColumn)
{
    if (!p)
        return {};
    const Form form = FormOf(field);
    switch (form) {
    case Form::Integer: {
        qint64 v = 0;
        if (std::from_chars(p, p + n, v).ec == std::errc())
            return QVariant::fromValue<qlonglong>(v);
        return QString::fromUtf8(p, static_cast<qsizetype>(n));
    }
    case Form::Unsigned: {
        quint64 v = 0;
        if (std::from_chars(p, p + n, v).ec == std::errc())
            return QVariant::fromValue<qulonglong>(v);
        return QString::fromUtf8(p, static_cast<qsizetype>(n));
    }
    case Form::Bits:
        return QVariant::fromValue<qulonglong>(BitsValue(p, n));
    case Form::Real: {
        double v = 0;
        if (std::from_chars(p, p + n, v).ec == std::errc())
            return v;
        return {};
    }
    case Form::Date:
    case Form::DateTime:
        if (!dateColumn || (n != 10 && n != 19))
            return DriverDate(form, p, n);
        if (HoldsValidDate(p, n))
            return QString::fromLatin1(p, static_cast<qsizetype>(n));
        return {};
    case Form::Text:
        return QString::fromUtf8(p, static_cast<qsizetype>(n));
    case Form::Bytes:
        return QByteArray(p, static_cast<qsizetype>(n));
    }
    return {};
}

} // namespace platform
