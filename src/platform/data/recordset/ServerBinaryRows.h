#pragma once

// A statement's rows from the MariaDB server over its binary protocol: the
// statement is prepared and run in one go, and each row arrives with its
// numbers and dates as the server holds them, with no text to write on the
// server's side and none to parse on ours. Each value is handed out either
// as a number or as the very bytes the server sends for it as text (texts,
// bytes, decimals, times of day, a date that is not a whole valid day), so
// that a reader of text rows reads it the same.

#include <QtGlobal>

#include <mysql.h>

#include <vector>

namespace platform {

// One value of the row at hand. Its bytes last until the next row.
struct BinaryCell {
    enum class Kind { Null, Integer, Unsigned, Real, Day, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;    // Integer; Day: the day number of a whole valid day
    quint64 unsignedValue = 0;
    double real = 0;
    const char* bytes = nullptr;  // Text: as the server writes the value
    unsigned long length = 0;
};

class BinaryRows {
public:
    explicit BinaryRows(MYSQL* mysql);
    ~BinaryRows();
    BinaryRows(const BinaryRows&) = delete;
    BinaryRows& operator=(const BinaryRows&) = delete;

    // Sends SQL prepared and run at once. False when the server takes it so
    // not (a statement it cannot prepare, a syntax error, a lost
    // connection): the caller then sends it as text, which fails as it
    // always did where it fails.
    bool Run(const char* sql, unsigned long length);
    // The columns of the rows (none: a statement without rows) and their fields.
    unsigned ColumnCount() const { return m_count; }
    const MYSQL_FIELD* Fields() const { return m_fields; }
    // Reads the next row; false past the last one. On a failure (the rows
    // broke off) false with ErrorNumber() set.
    bool Next();
    // A value of the row read, made when it is asked for: the row is taken
    // in one pass, from the buffers the library has just written. Inline for
    // the values nearly every row holds (whole numbers, texts that fit,
    // whole days): a call for each cell costs as much as the value.
    BinaryCell Cell(unsigned column)
    {
        Column& c = m_columns[column];
        BinaryCell cell;
        if (c.null)
            return cell;
        switch (c.receive) {
        case Receive::Integer:
            cell.kind = BinaryCell::Kind::Integer;
            cell.integer = c.value.integer;
            return cell;
        case Receive::Bytes:
            if (c.length > c.buffer.size())
                break;
            cell.kind = BinaryCell::Kind::Text;
            cell.bytes = c.buffer.data();
            cell.length = c.length;
            return cell;
        case Receive::Date:
        case Receive::DateTime: {
            const MYSQL_TIME& t = c.value.time;
            const bool midnight = t.hour == 0 && t.minute == 0 && t.second == 0 && t.second_part == 0;
            if (c.receive == Receive::Date || (midnight && c.decimals == 0)) {
                if (const qint64 day = DayOf(c, t)) {
                    cell.kind = BinaryCell::Kind::Day;
                    cell.integer = day;
                    return cell;
                }
            }
            break;
        }
        default:
            break;
        }
        return OtherCell(column);
    }
    unsigned ErrorNumber() const;
    const char* ErrorText() const;

private:
    // How a column is received.
    enum class Receive { Integer, Unsigned, Float, Double, Date, DateTime, Time, Bytes };
    struct Column {
        Receive receive = Receive::Bytes;
        unsigned decimals = 0;  // written after the point: of a second, of a floating number
        union {
            long long integer;
            float single;
            double real;
            MYSQL_TIME time;
        } value{};
        std::vector<char> buffer;  // bytes: what fits at once, read again whole when longer
        unsigned long length = 0;
        my_bool null = 0;
        my_bool error = 0;
        char text[40] = {};  // a date or time written out as the server writes it
        // The month of the column's last date: the days of a month follow
        // one another, so most dates are counted from their month's first.
        unsigned dayYear = 0, dayMonth = 0;  // none: the zero date's, which has no days
        unsigned monthDays = 0;              // 0: not a month of the calendar
        qint64 monthStart = 0;               // the day number of its first day
    };
    // The day number (as QDate counts them) of a valid day of the years
    // from 1 on; 0 for any other.
    static qint64 WholeDay(const MYSQL_TIME& t);
    // As WholeDay, by the column's month.
    static qint64 DayOf(Column& c, const MYSQL_TIME& t)
    {
        if (t.year != c.dayYear || t.month != c.dayMonth)
            StartMonth(c, t.year, t.month);
        return t.day >= 1 && t.day <= c.monthDays ? c.monthStart + t.day - 1 : 0;
    }
    static void StartMonth(Column& c, unsigned year, unsigned month);
    void Bind();
    // Any other value: a number, a date as the server writes it, a text
    // longer than its buffer.
    BinaryCell OtherCell(unsigned column);
    // A value too long for its buffer, read whole.
    bool TakeLonger(unsigned column);
    // A FLOAT or DOUBLE as a reader of the server's text reads it.
    static double TextValue(const Column& column);

    MYSQL* m_mysql;
    MYSQL_STMT* m_stmt = nullptr;
    MYSQL_RES* m_meta = nullptr;
    const MYSQL_FIELD* m_fields = nullptr;
    unsigned m_count = 0;
    std::vector<Column> m_columns;
    std::vector<MYSQL_BIND> m_binds;
    bool m_failed = false;
    bool m_rebind = false;  // a buffer grew during the row: bound before the next
};

} // namespace platform
