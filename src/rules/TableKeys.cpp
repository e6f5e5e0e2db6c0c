#include "rules/TableKeys.h"

#include "services/ErrorReport.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/VbFunctions.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

using namespace platform;

namespace {

// How often a new row is tried again after another workstation took its key.
constexpr int kInsertAttempts = 10;
// A lock the database could not get in time, or a deadlock it broke.
constexpr long kLockedByOtherUser = 3260;

void DefaultPointer()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

struct KeyNames {
    QString table;
    QString field;
};

// The table and column as the database names them, or DataError when either
// is not a plain name of the connected database.
KeyNames CheckedNames(Connection& connection, const QString& table, const QString& field)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(table).hasMatch() || !connection.TableExists(table))
        throw DataError(err::TableNotFound,
                        QStringLiteral("The table '%1' is not a table of the database.").arg(table), QStringLiteral("GenerateID"));
    const TableSchema& schema = connection.Schema(table);
    const ColumnInfo* column = plain.match(field).hasMatch() ? schema.Column(field) : nullptr;
    if (!column)
        throw DataError(err::ItemNotFound,
                        QStringLiteral("The column '%1' is not a column of the table '%2'.").arg(field, table),
                        QStringLiteral("GenerateID"));
    return {table, column->name};
}

QString NextKeySql(const KeyNames& names)
{
    return QStringLiteral("SELECT MAX(") + names.field + QStringLiteral(") + 1 AS MaxID ") + QStringLiteral("FROM ")
        + names.table + QStringLiteral(";");
}

// MaxID of the first row, or the start value when it holds nothing.
qint32 ReadNextKey(Connection& connection, const QString& sql, qint32 startValue)
{
    Recordset rs;
    rs.Open(sql, connection, adOpenStatic, adLockReadOnly);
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

qint32 GenerateID(const QString& table, const QString& field, int flag)
{
    Q_UNUSED(flag);
    try {
        Connection connection;
        connection.ConnectionTimeout = 30;
        connection.Open(gDataConnect);
        const KeyNames names = CheckedNames(connection, table, field);
        const qint32 key = ReadNextKey(connection, CleanSQL(NextKeySql(names)), 1);
        connection.Close();
        return key;
    } catch (const DataError& e) {
        if (e.Number() == err::ObjectNotSet)
            return 1;
        DefaultPointer();
        UnexpectedError(QStringLiteral("GenerateID"), e);
    }
}

qint32 GenerateID2(const QString& table, const QString& field, qint32 startValue)
{
    try {
        if (!gDataConnection || !gDataConnection->IsOpen())
            throw DataError(err::ObjectNotSet, QStringLiteral("The data connection is not open."));
        const KeyNames names = CheckedNames(*gDataConnection, table, field);
        return ReadNextKey(*gDataConnection, NextKeySql(names), startValue);
    } catch (const DataError& e) {
        DefaultPointer();
        UnexpectedError(QStringLiteral("GenerateID2"), e);
    }
}

qint32 InsertWithGeneratedID(Connection& connection, const QString& table, const QString& field,
                             const std::function<void(qint32 key)>& insert, qint32 startValue)
{
    const KeyNames names = CheckedNames(connection, table, field);
    // The data layer writes the statement for the connection's own engine. A
    // server database locks the end of the key's index while the highest key
    // is read, so a second workstation waits for the first to store its row.
    const bool server = connection.GetBackend() == Backend::MariaDB;
    const QString nextKeySql = server
        ? QStringLiteral("SELECT MAX(") + names.field + QStringLiteral(") + 1 AS MaxID FROM ") + names.table
            + QStringLiteral(" FOR UPDATE")
        : NextKeySql(names);
    // A statement that changes nothing but makes SQLite take the write lock at
    // once: without it two workstations could both read the same highest key
    // and the second would fail on the lock rather than on the key.
    const QString takeWriteLock = QStringLiteral("UPDATE ") + names.table + QStringLiteral(" SET ") + names.field
        + QStringLiteral(" = ") + names.field + QStringLiteral(" WHERE 1 = 0");
    const bool nested = connection.InTransaction();
    const QString savepoint = QStringLiteral("GeneratedKey");

    qint32 lastTried = 0;
    for (int attempt = 1;; ++attempt) {
        if (nested)
            connection.Execute(QStringLiteral("SAVEPOINT ") + savepoint);
        else
            connection.BeginTrans();
        try {
            if (connection.GetBackend() == Backend::SQLite)
                connection.Execute(takeWriteLock);
            qint32 key = ReadNextKey(connection, nextKeySql, startValue);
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
            // Another workstation stored the key first, or the database gave
            // up waiting for it: the whole attempt is made again.
            if ((e.Number() == err::DuplicateKey || e.Number() == kLockedByOtherUser) && attempt < kInsertAttempts)
                continue;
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
                             qint32 startValue)
{
    return InsertWithGeneratedID(
        connection, table, field,
        [&](qint32 key) {
            recordset.SetValue(field, key);
            recordset.Update();
        },
        startValue);
}
