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
            // waits for the first to store its row instead of taking the same key.
            qint32 key = ReadNextKey(connection, connection.LockingRead(names.table, NextKeySql(names)), startValue);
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
            if (again && attempt < kInsertAttempts)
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
