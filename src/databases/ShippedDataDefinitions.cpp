#include "databases/ShippedDataDefinitions.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

using platform::Connection;
using platform::DataError;

namespace {

// What the data database of today has that older ones may lack.
const QStringList kAddedTables{QStringLiteral("ErrorCodes"), QStringLiteral("ZipCodes")};
struct AddedIndex {
    const char* table;
    const char* index;
};
constexpr AddedIndex kAddedIndexes[] = {{"Intake", "IX_Intake_Name"}};

// The table a statement makes, fills or indexes; empty for any other statement.
QString TableOf(const QString& statement)
{
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+\\[?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(QStringLiteral("^INSERT\\s+INTO\\s+\\[?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+\\w+\\s+ON\\s+\\[?(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&create, &insert, &index}) {
        const QRegularExpressionMatch match = pattern->match(statement);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QString IndexOf(const QString& statement)
{
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = index.match(statement);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Runs the statements that make TABLE as one piece of work: a failure takes
// back what it made (a server commits a CREATE TABLE at once, so the table
// is dropped again).
void AddTable(Connection& db, const QString& table, const QStringList& statements)
{
    db.BeginTrans();
    try {
        for (const QString& statement : statements)
            db.Execute(statement);
        db.CommitTrans();
    } catch (const DataError&) {
        try {
            db.RollbackTrans();
        } catch (const DataError&) {
        }
        if (db.GetBackend() != platform::Backend::SQLite) {
            try {
                db.Execute(QStringLiteral("DROP TABLE ") + table);
            } catch (const DataError&) {
            }
        }
        throw;
    }
}

} // namespace

QStringList SplitStatements(const QString& text, bool splitOnSemicolon)
{
    QStringList statements;
    QString current;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        if (!splitOnSemicolon) {
            statements.append(trimmed);
            continue;
        }
        QString kept = line;
        if (kept.endsWith(u'\r'))
            kept.chop(1);
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + kept;
        if (trimmed.endsWith(u';')) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

const QStringList& ShippedDataStatements()
{
    static const QStringList statements = [] {
        QFile file(QStringLiteral(":/db/data.sql"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return SplitStatements(QString::fromUtf8(file.readAll()));
    }();
    return statements;
}

QStringList ShippedTableStatements(const QString& table)
{
    QStringList found;
    for (const QString& statement : ShippedDataStatements())
        if (TableOf(statement).compare(table, Qt::CaseInsensitive) == 0)
            found << statement;
    // Only a table the shipped text makes is made.
    if (found.isEmpty() || !found.first().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
        return {};
    return found;
}

QString ShippedIndexStatement(const QString& index)
{
    for (const QString& statement : ShippedDataStatements())
        if (IndexOf(statement).compare(index, Qt::CaseInsensitive) == 0)
            return statement;
    return {};
}

bool IndexExists(Connection& db, const QString& table, const QString& index)
{
    QString sql;
    switch (db.GetBackend()) {
    case platform::Backend::SQLite:
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                             "AND name = ? COLLATE NOCASE");
        break;
    case platform::Backend::MariaDB:
        sql = QStringLiteral("SELECT INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME = ? AND INDEX_NAME = ?");
        break;
    case platform::Backend::ODBC:
        return true;
    }
    QSqlQuery found = db.RunNative(sql, {db.GetBackend() == platform::Backend::MariaDB ? table.toLower() : table, index}, true);
    return found.next();
}

QStringList AddMissingShippedDefinitions(Connection& db)
{
    QStringList added;
    for (const QString& table : kAddedTables) {
        if (db.TableExists(table))
            continue;
        const QStringList statements = ShippedTableStatements(table);
        if (statements.isEmpty())
            throw DataError(platform::err::TableNotFound,
                            QStringLiteral("The program holds no definition of the table '") + table + u'\'');
        AddTable(db, table, statements);
        added << table;
    }
    for (const AddedIndex& wanted : kAddedIndexes) {
        const QString table = QString::fromLatin1(wanted.table);
        const QString index = QString::fromLatin1(wanted.index);
        if (IndexExists(db, table, index))
            continue;
        const QString statement = ShippedIndexStatement(index);
        if (statement.isEmpty())
            throw DataError(platform::err::ItemNotFound,
                            QStringLiteral("The program holds no definition of the index '") + index + u'\'');
        db.Execute(statement);
        added << index;
    }
    return added;
}
