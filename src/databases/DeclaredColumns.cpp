/*
 * Finds the kind, text size and NOT NULL rule of a column by parsing the text of the shipped
 * CREATE TABLE statement, without asking a database. DeclaredColumn hands the table's first
 * shipped statement to ColumnsOf, which reads it line by line and has JetKind turn each type word
 * into a kind. The parsed columns stay in one static hash, shared by all callers under a mutex.
 */
#include "databases/DeclaredColumns.h"

#include "databases/ShippedDataDefinitions.h"
#include "platform/data/types/TableSchema.h"

#include <QHash>
#include <QRegularExpression>

#include <mutex>

using platform::ColumnInfo;
using platform::ColumnKind;

namespace {

// The kind of a column type as the shipped statements write it (the
// file-database names).
ColumnKind JetKind(const QString& type)
{
    static const QHash<QString, ColumnKind> kinds{
        {QStringLiteral("TEXT"), ColumnKind::Text},         {QStringLiteral("VARCHAR"), ColumnKind::Text},
        {QStringLiteral("CHAR"), ColumnKind::Text},         {QStringLiteral("MEMO"), ColumnKind::Memo},
        {QStringLiteral("LONGTEXT"), ColumnKind::Memo},     {QStringLiteral("BYTE"), ColumnKind::Byte},
        {QStringLiteral("SHORT"), ColumnKind::Integer},     {QStringLiteral("SMALLINT"), ColumnKind::Integer},
        {QStringLiteral("LONG"), ColumnKind::Long},         {QStringLiteral("INT"), ColumnKind::Long},
        {QStringLiteral("INTEGER"), ColumnKind::Long},      {QStringLiteral("COUNTER"), ColumnKind::Long},
        {QStringLiteral("AUTOINCREMENT"), ColumnKind::Long}, {QStringLiteral("YESNO"), ColumnKind::YesNo},
        {QStringLiteral("BIT"), ColumnKind::YesNo},         {QStringLiteral("DATETIME"), ColumnKind::DateTime},
        {QStringLiteral("DATE"), ColumnKind::DateTime},     {QStringLiteral("CURRENCY"), ColumnKind::Currency},
        {QStringLiteral("MONEY"), ColumnKind::Currency},    {QStringLiteral("DOUBLE"), ColumnKind::Double},
        {QStringLiteral("FLOAT"), ColumnKind::Double},      {QStringLiteral("SINGLE"), ColumnKind::Single},
        {QStringLiteral("REAL"), ColumnKind::Single},
    };
    // A type word not listed gives Other; ColumnsOf drops such a column, so DeclaredColumn answers
    // null for it.
    return kinds.value(type.toUpper(), ColumnKind::Other);
}

// The columns of one CREATE TABLE statement, by lower-case name.
QHash<QString, ColumnInfo> ColumnsOf(const QString& create)
{
    // Captures the name without brackets, the type word and a size if given: "[Code] TEXT(10) NOT
    // NULL" yields Code, TEXT and 10.
    static const QRegularExpression line(QStringLiteral("^\\s*\\[?(\\w+)\\]?\\s+([A-Za-z]+)\\s*(?:\\(\\s*(\\d+))?"));
    QHash<QString, ColumnInfo> columns;
    const qsizetype open = create.indexOf(u'(');
    if (open < 0)
        return columns;
    // Relies on one column per line: of two on the same line only the first would be read.
    for (const QString& part : create.mid(open + 1).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(part);
        if (!m.hasMatch() || m.captured(1).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
            continue;
        ColumnInfo info;
        info.name = m.captured(1);
        info.kind = JetKind(m.captured(2));
        if (info.kind == ColumnKind::Text)
            info.size = m.captured(3).isEmpty() ? 255 : m.captured(3).toInt();  // a TEXT without a size holds 255
        info.notNull = part.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive);
        // A line such as "PRIMARY KEY (ID)" also fits the pattern, with KEY as its type, and is
        // dropped here as Other.
        if (info.kind != ColumnKind::Other)
            columns.insert(info.name.toLower(), info);
    }
    return columns;
}

} // namespace

const ColumnInfo* DeclaredColumn(const QString& table, const QString& column)
{
    // Read once per table and kept: the declarations never change while the program runs.
    static std::mutex guard;
    static QHash<QString, QHash<QString, ColumnInfo>> tables;
    const std::lock_guard lock(guard);
    const QString key = table.toLower();
    auto found = tables.find(key);
    if (found == tables.end()) {
        const QStringList statements = ShippedTableStatements(table);
        // An unknown table is kept as an empty hash, so it is not looked up again.
        found = tables.insert(key, statements.isEmpty() ? QHash<QString, ColumnInfo>() : ColumnsOf(statements.first()));
    }
    // The pointer stays good after the lock is released because a table's own hash is not changed
    // once stored.
    const auto c = found->constFind(column.toLower());
    return c == found->constEnd() ? nullptr : &*c;
}
