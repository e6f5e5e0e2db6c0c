// The SQLite reader of OlderDatabase: a file of the same tables as the
// Access one, with this program's column types (YESNO, DATETIME, CURRENCY),
// opened read-only. Names are only ever those the file itself lists, quoted.
#include "platform/data/older/OlderDatabaseReaders.h"

#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace platform::older {

namespace {

QString Quoted(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QString& path)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            RaiseUnreadable(path, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

QString ColumnText(sqlite3_stmt* stmt, int i)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return QString::fromUtf8(text ? text : "", sqlite3_column_bytes(stmt, i));
}

// What a column's declared type says of its stored values, worked out once
// per column: yes/no, money, or dates (the first that the type names).
enum class Declared { Plain, YesNo, Money, Date };

Declared DeclaredKind(sqlite3_stmt* stmt, int i)
{
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(stmt, i)).toUpper();
    if (declared.contains(QLatin1String("YESNO")) || declared.contains(QLatin1String("BOOL")) ||
        declared == QLatin1String("BIT"))
        return Declared::YesNo;
    if (declared.contains(QLatin1String("CURRENCY")) || declared.contains(QLatin1String("DECIMAL")))
        return Declared::Money;
    if (declared.contains(QLatin1String("DATE")))
        return Declared::Date;
    return Declared::Plain;
}

// The short texts of one column read lately, each with the value it gave:
// the texts an older table repeats down a column ("Y", "CA", a county) are
// converted and held once, shared by the rows that have them.
class RecentTexts {
public:
    const QVariant* Find(const char* utf8, int size) const
    {
        if (size > kLongest)
            return nullptr;
        for (const Entry& entry : m_entries)
            if (entry.size == size && std::memcmp(entry.bytes, utf8, std::size_t(size)) == 0)
                return &entry.value;
        return nullptr;
    }
    void Keep(const char* utf8, int size, const QVariant& value)
    {
        if (size > kLongest)
            return;
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % kKept;
        entry.size = size;
        std::memcpy(entry.bytes, utf8, std::size_t(size));
        entry.value = value;
    }

private:
    static constexpr int kLongest = 24;
    static constexpr int kKept = 8;
    struct Entry {
        int size = -1;
        char bytes[kLongest] = {};
        QVariant value;
    };
    std::array<Entry, kKept> m_entries;
    int m_next = 0;
};

// Whether a date kept as text has a year of one or two digits ("3/5/25",
// or "03/05/25 00:00:00" as a conversion of an Access file writes dates).
bool HasShortYear(const QString& text)
{
    static const QRegularExpression written(
        QStringLiteral("^\\s*\\d{1,2}\\s*([/-])\\s*\\d{1,2}\\s*\\1\\s*\\d{1,2}(?:\\s|$)"));
    return written.match(text).hasMatch();
}

// A text as the declared type means it: a date kept as text as a date. A
// date with a short year stays its text: which century it means is for the
// caller to choose, as it chooses for a date kept in a text column.
QVariant TextValue(const char* utf8, int size, Declared kind)
{
    const QString text = QString::fromUtf8(utf8, size);
    if (kind == Declared::Date && !HasShortYear(text)) {
        const QVariant date = vb::ToDateValue(text);
        if (!vb::IsNull(date))
            return date;
    }
    return text;
}

// A stored value as the declared type means it: yes/no -1/0 as bool, dates
// kept as ISO text as dates, money rounded to its four places.
QVariant Value(sqlite3_stmt* stmt, int i, Declared kind, RecentTexts& recent)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(stmt, i);
        if (kind == Declared::YesNo)
            return QVariant(n != 0);
        if (kind == Declared::Money)
            return double(n);
        if (kind == Declared::Date)
            return vb::FromDateSerial(double(n));
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
        return n;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, i);
        if (kind == Declared::Money)
            return vb::Round(d, 4).toDouble();
        if (kind == Declared::Date)
            return vb::FromDateSerial(d);
        return d;
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        if (!text)
            text = "";
        if (const QVariant* known = recent.Find(text, size))
            return *known;
        QVariant value = TextValue(text, size, kind);
        recent.Keep(text, size, value);
        return value;
    }
    }
}

bool Step(sqlite3* db, sqlite3_stmt* stmt, const QString& path)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        RaiseUnreadable(path, QString::fromUtf8(sqlite3_errmsg(db)));
    return false;
}

// Texts ordered as the file database orders them: without regard to case,
// plain ASCII compared in place.
constexpr const char* kCollation = "OLDER_NOCASE";

int CompareWithoutCase(void*, int aSize, const void* aBytes, int bSize, const void* bBytes)
{
    const auto* a = static_cast<const unsigned char*>(aBytes);
    const auto* b = static_cast<const unsigned char*>(bBytes);
    const int common = std::min(aSize, bSize);
    for (int i = 0; i < common; ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80)
            return QString::fromUtf8(static_cast<const char*>(aBytes), aSize)
                .compare(QString::fromUtf8(static_cast<const char*>(bBytes), bSize), Qt::CaseInsensitive);
        const int x = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i];
        const int y = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
        if (x != y)
            return x - y;
    }
    return aSize - bSize;
}

// One statement stepped a row at a time; the statement's sorter (for a
// sorted read) keeps to SQLite's own memory limit.
class SqliteReader final : public OlderRowReader {
public:
    SqliteReader(sqlite3* db, const QString& sql, const QString& path)
        : m_db(db), m_statement(db, sql, path), m_path(path)
    {
        sqlite3_stmt* stmt = m_statement.get();
        const int count = sqlite3_column_count(stmt);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names << QString::fromUtf8(sqlite3_column_name(stmt, i));
            m_kinds.push_back(DeclaredKind(stmt, i));
        }
        m_columns = OlderDatabase::MakeColumns(names);
        m_recent.resize(std::size_t(count));
    }

protected:
    bool NextRow(QVariant* values) override
    {
        sqlite3_stmt* stmt = m_statement.get();
        if (!Step(m_db, stmt, m_path))
            return false;
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            values[i] = Value(stmt, int(i), m_kinds[i], m_recent[i]);
        return true;
    }

private:
    sqlite3* m_db;
    Statement m_statement;
    QString m_path;
    std::vector<Declared> m_kinds;
    std::vector<RecentTexts> m_recent;
};

class SqliteDatabase final : public OlderDatabase {
public:
    SqliteDatabase(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}
    ~SqliteDatabase() override { sqlite3_close(m_db); }

    QString Kind() const override { return QStringLiteral("SQLite"); }

    QStringList Tables() const override
    {
        Statement stmt(m_db,
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                       m_path);
        QStringList names;
        while (Step(stmt))
            names << ColumnText(stmt.get(), 0);
        return names;
    }

protected:
    QStringList ReadColumns(const QString& exactTable) const override
    {
        Statement stmt(m_db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(Quoted(exactTable)), m_path);
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i)
            names << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
        return names;
    }

    std::unique_ptr<OlderRowReader> OpenReader(const QString& exactTable, const QStringList& exactColumns,
                                               const std::vector<SortKey>& keys) const override
    {
        QStringList selected, order;
        for (const QString& column : exactColumns)
            selected << Quoted(column);
        for (const SortKey& key : keys)
            order << Quoted(key.column) + QStringLiteral(" COLLATE ") + QLatin1String(kCollation)
                    + (key.descending ? QStringLiteral(" DESC") : QString());
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(u','), Quoted(exactTable));
        if (order.isEmpty())
            return std::make_unique<SqliteReader>(m_db, sql, m_path);
        // Rows of equal keys in stored order; a table without row numbers
        // has none to keep.
        const QString sorted = sql + QStringLiteral(" ORDER BY ") + order.join(u',');
        sqlite3_stmt* probe = nullptr;
        const QByteArray withRowid = (sorted + QStringLiteral(", rowid")).toUtf8();
        const bool hasRowid = sqlite3_prepare_v2(m_db, withRowid.constData(), -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        return std::make_unique<SqliteReader>(m_db, hasRowid ? sorted + QStringLiteral(", rowid") : sorted, m_path);
    }

private:
    bool Step(const Statement& stmt) const
    {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            RaiseUnreadable(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }

    sqlite3* m_db;
    QString m_path;
};

} // namespace

std::unique_ptr<OlderDatabase> OpenSqlite(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        RaiseUnreadable(path, why);
    }
    sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, CompareWithoutCase, nullptr);
    auto database = std::make_unique<SqliteDatabase>(db, path);
    database->Tables();  // a damaged file fails here, not later
    return database;
}

} // namespace platform::older
