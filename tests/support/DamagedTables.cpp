/*
 * Spoils chosen pages of a closed SQLite file. Damage asks SQLite for the page size and root page
 * through a short-lived read-only Reader, then overwrites pages as plain file bytes, without
 * SQLite taking part. For a table, TreePages parses the b-tree to list its pages; for an index,
 * ClientIndex picks one, by the query plan where it can, and only its root page is written. Every
 * Reader is closed before the writing starts.
 */
#include "support/DamagedTables.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <functional>

namespace damage {

namespace {

// A read-only look at the file through SQLite itself, closed when done.
class Reader {
public:
    explicit Reader(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, so it has to be closed.
            // The null left behind makes Rows return nothing, and closing null in the destructor
            // does nothing.
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Reader() { sqlite3_close(m_db); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The rows of SQL (TEXT bound to its one "?", when given), each row's
    // columns as texts.
    QList<QStringList> Rows(const QString& sql, const QString& text = {}) const
    {
        QList<QStringList> rows;
        sqlite3_stmt* statement = nullptr;
        // A failed prepare leaves no statement to finalize, and the caller sees the same empty
        // list as for a query without rows.
        if (!m_db || sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return rows;
        // Must outlive the stepping below: SQLITE_STATIC makes SQLite use these bytes in place
        // instead of copying them.
        const QByteArray bound = text.toUtf8();
        // The test is for null, not empty: the default argument means there is no "?" to bind,
        // while an empty text that is not null is still bound.
        if (!text.isNull())
            sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            // A NULL column arrives as a null pointer, which fromUtf8 turns into a null string, so
            // later columns keep their positions.
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            rows << row;
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

// Doubles inner quotes, so a"b becomes "a""b" and stays one identifier. Names are put into the SQL
// this way because a "?" can only stand for a value.
QString Quoted(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

int PageSize(const Reader& file)
{
    const QList<QStringList> rows = file.Rows(QStringLiteral("PRAGMA page_size"));
    return rows.isEmpty() ? 0 : rows.first().first().toInt();
}

// Gives 0 when there is no such entry; SQLite numbers pages from 1, so callers can take 0 as
// absent.
int RootPage(const Reader& file, const QString& type, const QString& name)
{
    const QList<QStringList> rows = file.Rows(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = '%1' AND name = ? COLLATE NOCASE").arg(type), name);
    return rows.isEmpty() ? 0 : rows.first().first().toInt();
}

// Bytes 0x01 0x2C read with width 2 give 1 * 256 + 44 = 300. Reading stops at the end of the
// bytes, and the cast to quint8 keeps bytes from 0x80 up from being sign-extended.
quint32 BigEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width && at + i < bytes.size(); ++i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// Overwrites each page with garbage that no page type begins with.
bool Overwrite(const QString& path, int pageSize, const QList<int>& pages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (const int page : pages) {
        // Seeded by the page number, so a given page gets the same garbage on every run.
        QRandomGenerator garbage(quint32(page) * 7919u);
        QByteArray bytes(pageSize, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = static_cast<char>(garbage.bounded(256));
        // A b-tree page starts with its type: 2, 5, 10 or 13. A random byte could hit one of
        // these, so 99 is set instead.
        bytes[0] = char(0x63);
        // Pages count from 1: with 4096-byte pages, page 3 starts at byte 8192. The 64-bit product
        // keeps large files from overflowing an int.
        if (!file.seek(qint64(page - 1) * pageSize) || file.write(bytes) != pageSize)
            return false;
    }
    return file.flush();
}

} // namespace

QList<int> TreePages(const QString& path, int root)
{
    int pageSize = 0;
    {
        const Reader file(path);
        pageSize = PageSize(file);
    }
    QFile file(path);
    if (pageSize <= 0 || root <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    QList<int> pages;
    QSet<int> seen;
    const std::function<void(int)> walk = [&](int page) {
        // The set of seen pages ends the walk where pages point back at each other, and a child
        // number of 0 is dropped.
        if (page <= 0 || seen.contains(page) || !file.seek(qint64(page - 1) * pageSize))
            return;
        seen.insert(page);
        pages << page;
        const QByteArray bytes = file.read(pageSize);
        const int header = page == 1 ? 100 : 0;  // the first page begins with the file's header
        const int type = bytes.size() > header ? static_cast<quint8>(bytes.at(header)) : 0;
        // Types 2 and 5 are the interior pages of indexes and tables; only these have children.
        // The page itself is already listed by now.
        if (type != 2 && type != 5)
            return;  // a leaf
        const int cells = int(BigEndian(bytes, header + 3, 2));
        // An interior page's two-byte cell pointers start 12 bytes after its header begins, and
        // each cell opens with its four-byte left child. If the second pointer, at offset 14,
        // holds 4000, the child's number is in bytes 4000 to 4003. Each level keeps its own copy
        // of the page, so the seeks of deeper levels do no harm.
        for (int i = 0; i < cells; ++i)
            walk(int(BigEndian(bytes, BigEndian(bytes, header + 12 + 2 * i, 2), 4)));
        walk(int(BigEndian(bytes, header + 8, 4)));  // the right-most child
    };
    walk(root);
    return pages;
}

QString ClientIndex(const QString& path, const QString& table)
{
    const Reader file(path);
    bool clientColumn = false;
    for (const QStringList& column : file.Rows(QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table))))
        clientColumn = clientColumn || column.value(1).compare(QLatin1String("SocSecNo"), Qt::CaseInsensitive) == 0;
    // Without the column the query below could not be prepared, so such tables go straight to the
    // index list.
    if (clientColumn) {
        static const QRegularExpression index(QStringLiteral(R"(USING (?:COVERING )?INDEX (\S+))"));
        for (const QStringList& step : file.Rows(
                 QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE SocSecNo = ?").arg(Quoted(table)),
                 QStringLiteral("111223333"))) {
            // Column 3 of the plan is its description: "SEARCH Intake USING INDEX
            // sqlite_autoindex_Intake_1 (SocSecNo=?)" yields sqlite_autoindex_Intake_1. A full
            // scan or an INTEGER PRIMARY KEY lookup does not match and falls through to the list.
            const QRegularExpressionMatch match = index.match(step.value(3));
            if (match.hasMatch())
                return match.captured(1);
        }
    }
    // index_list: seq, name, unique, origin ("pk" for the primary key), partial.
    const QList<QStringList> indexes = file.Rows(QStringLiteral("PRAGMA index_list(%1)").arg(Quoted(table)));
    for (const QStringList& index : indexes)
        if (index.value(3) == QLatin1String("pk"))
            return index.value(1);
    return indexes.isEmpty() ? QString() : indexes.last().value(1);
}

QString Damage(const QString& path, const QString& table, Kind kind)
{
    QString what;
    int root = 0;
    int pageSize = 0;
    {
        const Reader file(path);
        pageSize = PageSize(file);
        if (kind == Kind::TablePages) {
            root = RootPage(file, QStringLiteral("table"), table);
            what = QStringLiteral("table ") + table;
        }
    }
    if (kind == Kind::Index) {
        const QString index = ClientIndex(path, table);
        if (index.isEmpty())
            return {};
        const Reader file(path);
        root = RootPage(file, QStringLiteral("index"), index);
        what = QStringLiteral("index ") + index;
    }
    if (root <= 0 || pageSize <= 0)
        return {};
    // An index is found through its root page: that page alone is enough.
    const QList<int> pages = kind == Kind::Index ? QList<int>{root} : TreePages(path, root);
    if (!Overwrite(path, pageSize, pages))
        return {};
    // Page 12 alone gives ", page 12"; pages 12 and 15 give ", pages 12 15".
    QStringList numbers;
    for (const int page : pages)
        numbers << QString::number(page);
    return what + (pages.size() == 1 ? QStringLiteral(", page ") : QStringLiteral(", pages ")) + numbers.join(u' ');
}

} // namespace damage
