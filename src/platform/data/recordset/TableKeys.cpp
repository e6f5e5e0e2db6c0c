#include "platform/data/recordset/TableKeys.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace platform {

namespace {

// How often a new row is tried again after another workstation took its key.
constexpr int kInsertAttempts = 10;

struct KeyNames {
    QString table;
    QString field;
    QString scope;  // empty: the key is numbered over the whole table
};

bool IsPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A column of the table as the database names it, or DataError 3265.
QString CheckedColumn(const TableSchema& schema, const QString& table, const QString& name)
{
    const ColumnInfo* column = IsPlainName(name) ? schema.Column(name) : nullptr;
    if (!column)
        throw DataError(err::ItemNotFound,
                        QStringLiteral("The column '%1' is not a column of the table '%2'.").arg(name, table),
                        QStringLiteral("GenerateID"));
    return column->name;
}

// The table and columns as the database names them, or DataError when any
// is not a plain name of the connected database.
KeyNames CheckedNames(Connection& connection, const QString& table, const QString& field, const QString& scope = {})
{
    if (!IsPlainName(table) || !connection.TableExists(table))
        throw DataError(err::TableNotFound,
                        QStringLiteral("The table '%1' is not a table of the database.").arg(table), QStringLiteral("GenerateID"));
    const TableSchema& schema = connection.Schema(table);
    KeyNames names{table, CheckedColumn(schema, table, field), QString()};
    if (!scope.isEmpty())
        names.scope = CheckedColumn(schema, table, scope);
    return names;
}

// The highest key + 1, among the rows of the scope's value when the key has
// a scope (the value bound, unless it is null).
QString NextKeySql(const KeyNames& names, const QVariant& scopeValue = {})
{
    QString sql = QStringLiteral("SELECT MAX(") + names.field + QStringLiteral(") + 1 AS MaxID ") + QStringLiteral("FROM ")
        + names.table;
    if (!names.scope.isEmpty())
        sql += QStringLiteral(" WHERE ") + names.scope + (vb::IsNull(scopeValue) ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
    return sql + QStringLiteral(";");
}

QVariantList NextKeyParameters(const KeyNames& names, const QVariant& scopeValue)
{
    if (names.scope.isEmpty() || vb::IsNull(scopeValue))
        return {};
    return {scopeValue};
}

// MaxID of the first row, or the start value when it holds nothing.
qint32 ReadNextKey(Connection& connection, const QString& sql, qint32 startValue, const QVariantList& parameters = {})
{
    Recordset rs;
    rs.Open(sql, connection, adOpenStatic, adLockReadOnly, parameters);
    qint32 key = startValue;
    if (!rs.Eof()) {
        const QVariant maxId = rs.Value(QStringLiteral("MaxID"));
        if (!vb::IsNull(maxId)) {
            const QVariant whole = vb::CLng(maxId);
            if (whole.isNull())
                throw DataError(6, QStringLiteral("Overflow"), QStringLiteral("GenerateID"));
            key = whole.toInt();
        }
    }
    rs.Close();
    return key;
}

} // namespace

qint32 NextKey(Connection& connection, const QString& table, const QString& field, qint32 startValue)
{
    return ReadNextKey(connection, NextKeySql(CheckedNames(connection, table, field)), startValue);
}

qint32 InsertWithGeneratedID(Connection& connection, const QString& table, const QString& field,
                             const std::function<void(qint32 key)>& insert, qint32 startValue, const KeyScope& scope)
{
    const KeyNames names = CheckedNames(connection, table, field, scope.column);
    const QString nextKey = NextKeySql(names, scope.value);
    const QVariantList parameters = NextKeyParameters(names, scope.value);
    const bool nested = connection.InTransaction();
    const QString savepoint = QStringLiteral("GeneratedKey");

    qint32 lastTried = 0;
    for (int attempt = 1;; ++attempt) {
        if (nested)
            connection.Execute(QStringLiteral("SAVEPOINT ") + savepoint);
        else
            connection.BeginTrans();
        try {
            // Locked while the highest key is read, so a second workstation
            // waits for the first to store its row instead of taking the same
            // key (on the server, the scope's rows and the gap after them).
            qint32 key = ReadNextKey(connection, connection.LockingRead(names.table, nextKey), startValue, parameters);
            if (attempt > 1 && lastTried < std::numeric_limits<qint32>::max())
                key = std::max(key, lastTried + 1);
            lastTried = key;
            insert(key);
            if (nested)
                connection.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            else
                connection.CommitTrans();
            return key;
        } catch (const DataError& e) {
            if (nested) {
                connection.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
                connection.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            } else {
                connection.RollbackTrans();
            }
            // Another workstation stored the key first, or the server broke
            // a deadlock with it (at once, without waiting): the whole attempt
            // is made again. A lock not granted in time is no duplicate: the
            // save has waited once, and the caller says the database is busy.
            const bool again = e.Number() == err::DuplicateKey || e.Number() == err::WriteConflict;
            if (again && attempt < kInsertAttempts) {
                // Two workstations that broke a deadlock at once would meet
                // again at once: each waits a moment of its own first.
                if (e.Number() == err::WriteConflict)
                    std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(1, 5 * attempt + 2)));
                continue;
            }
            throw;
        } catch (...) {
            if (nested) {
                connection.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
                connection.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            } else {
                connection.RollbackTrans();
            }
            throw;
        }
    }
}

qint32 UpdateWithGeneratedID(Recordset& recordset, Connection& connection, const QString& table, const QString& field,
                             qint32 startValue, const KeyScope& scope)
{
    return InsertWithGeneratedID(
        connection, table, field,
        [&](qint32 key) {
            recordset.SetValue(field, key);
            recordset.Update();
        },
        startValue, scope);
}

} // namespace platform
