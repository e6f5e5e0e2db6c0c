#pragma once

#include "platform/data/types/Backend.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/types/TableSchema.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlQuery;
class QSqlError;

namespace platform {

class DataError;
class ConnectionString;
class RosterSlot;
class LockWait;

// One open database: the shared data database, a short-lived connection with
// the same string, or the control database. The connection string names the
// engine: a Jet provider opens the SQLite file of "Data Source"; a MySQL
// driver opens a MariaDB/MySQL server; any other ODBC driver goes through Qt's
// ODBC driver. Every statement is written in the file-database dialect and
// translated here for the engine.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Open(const QString& connectionString);
    void Close();
    bool IsOpen() const;

    // A connection opened for one long read of much of the file (a report's
    // rows where no connection is shared) reads through a memory map of it,
    // where the file lies on a disk of this workstation: no copy of each page.
    // The program's long-lived connections read through their page cache
    // only, so the pages of a large file they pass over are not kept in the
    // program's memory. Nothing for a server, or a file on a network share.
    void ReadInBulk();

    // This connection for as long as it lives, for one who keeps reading on
    // it later (a report laid out while the user reads) when the program may
    // close its database meanwhile: the pointer empties when it goes. For the
    // thread the connection is used on.
    std::weak_ptr<Connection> Watch() { return std::shared_ptr<Connection>(m_alive, this); }

    QString GetConnectionString() const { return m_connectionString; }
    // Which engine is open, for the data layer itself; code above it asks
    // Engine() for what it needs instead.
    Backend GetBackend() const { return m_engine->Kind(); }
    // What differs between the engines, for the engine that is open.
    const DatabaseEngine& Engine() const { return *m_engine; }
    int ConnectionTimeout = 30;  // seconds; used for server connections
    // How long a statement on a shared file database waits for another
    // workstation's lock before it fails as locked (milliseconds); the user
    // is told of the wait well before, with Cancel (LockWait.h). A server's
    // row lock is waited for as long (for the connections opened after it is set).
    static inline int BusyTimeoutMs = 5000;

    // Runs a statement that returns no rows; the result is the number of rows
    // it changed. Values are bound to "?" in order.
    long long Execute(const QString& sql, const QVariantList& parameters = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_transactionDepth > 0; }

    // Inside a transaction, before reading the rows that decide a write (the
    // highest key, whether other rows still use a row): returns the SELECT as
    // it must run so that no other workstation changes what it reads until
    // the transaction ends. The file database takes the file's write lock
    // now, through `table` (another workstation waits at most the busy
    // timeout); the server locks the rows and the gaps the statement reads.
    // Outside a transaction the statement is returned as given.
    QString LockingRead(const QString& table, const QString& selectSql);

    // Column kinds, sizes and primary key of a table; cached for the
    // connection's life. An unknown table gives an invalid schema.
    const TableSchema& Schema(const QString& table);
    bool TableExists(const QString& table);
    // The table a "no such table" failure names; empty for any other failure.
    static QString MissingTable(const DataError& error);
    // The table a failure of a damaged table names, where the engine names it
    // (the server does; the file database does not); empty for any other failure.
    static QString DamagedTable(const DataError& error);
    // What went wrong around the program, for the user: the cause in plain
    // words, naming the damaged table where the engine named it.
    static QString FailureInPlainWords(const DataError& error);

    // The statement as the engine receives it.
    QString Translate(const QString& jetSql) const;

    // For the data layer: runs a translated, prepared statement and maps
    // failures to DataError.
    // A connection the server dropped is opened again once, with the stored
    // connection string, and the statement run again (not inside a transaction).
    QSqlQuery Run(const QString& jetSql, const QVariantList& parameters, bool forwardOnly);
    // The same for a statement already written for the engine.
    QSqlQuery RunNative(const QString& sql, const QVariantList& parameters, bool forwardOnly);
    // For a reader of the driver's own handle: runs READ (which throws the
    // DataError of MapError when it fails) with Run's care for a connection
    // the server dropped: opened again once and READ run again.
    void RunReader(const std::function<void()>& read);
    // A name quoted for the engine.
    QString QuoteName(const QString& name) const;
    QSqlDatabase& Database() { return m_db; }
    const QSqlDatabase& Database() const { return m_db; }

    // Converts a value for binding: dates to the storage form, yes/no to -1/0.
    QVariant ToStorage(const QVariant& value) const;

    DataError MapError(const QSqlError& error, const QString& sql) const;

    // A readable description of the data layer and its drivers.
    static QString DataLayerVersion();

    // The program names its tables in differing case ("Intake", "INTAKE"),
    // so a server must compare table names without regard to case: its
    // lower_case_table_names must be 1. Given the server's value, why the
    // server is refused; empty when it will do.
    static QString TableNameCaseRefusal(const QVariant& lowerCaseTableNames);

private:
    // The engines open the connection and set up what each keeps of it.
    friend class DatabaseEngine;
    friend class SqliteEngine;
    friend class MariaDbEngine;
    friend class OdbcEngine;

    QSqlQuery RunOnce(const QString& sql, const QVariantList& parameters, bool forwardOnly) const;
    // After a lost connection: opens it again; false when the failure was another one.
    bool ReopenAfterLoss(const DataError& error);
    void Reopen();  // a lost connection opened again, or err::NetworkError

    QSqlDatabase m_db;
    QString m_name;
    QString m_connectionString;
    const DatabaseEngine* m_engine = &DatabaseEngine::For(Backend::SQLite);
    bool m_localFile = false;  // a file database on a disk of this workstation
    int m_transactionDepth = 0;
    bool m_lost = false;  // the connection went away and could not be opened again yet
    QHash<QString, TableSchema> m_schemas;
    std::unique_ptr<RosterSlot> m_roster;  // this connection's slot in a shared file's roster
    std::unique_ptr<LockWait> m_lockWait;  // a file database's wait for another workstation's lock
    std::shared_ptr<void> m_alive = std::make_shared<char>();  // what Watch()'s pointers share
};

} // namespace platform
