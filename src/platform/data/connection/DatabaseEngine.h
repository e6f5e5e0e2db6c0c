#pragma once

// What differs between the database engines, one small class per engine:
// the statements each needs for the same purpose and what each can do. A
// connection holds the one for its engine (Connection::Engine()); code above
// the data layer asks it for what it needs and never which engine is open.

#include "platform/data/types/Backend.h"
#include "platform/data/types/TableSchema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSqlDatabase;

namespace platform {

class Connection;
class ConnectionString;

// A view, trigger or index of a database and the engine's own statement
// that makes it.
struct SchemaObject {
    enum class Kind { Index, View, Trigger };
    Kind kind = Kind::Index;
    QString name;
    QString definition;
};

// A foreign key of a database: the table that holds it, its name, and the
// engine's own statements that make it and drop it.
struct ForeignKey {
    QString table;
    QString name;
    QString definition;
    QString drop;
};

// A statement another session runs on the same database now.
struct RunningStatement {
    qint64 session = 0;
    int seconds = 0;
    QString text;
};

// Whether the statement SQL names NAME as a whole word (bare, bracketed or
// quoted, in any case of letters): "FROM [Intake]" names Intake,
// "FROM Intake_Upgrade" does not.
bool DefinitionNames(const QString& sql, const QString& name);

// The parts of a CREATE TABLE body (between its outer parentheses) split at
// its top-level commas: a comma inside brackets, parentheses or quotes
// belongs to its part. Each part is trimmed.
QStringList TopLevelParts(const QString& body);
// The name a column definition (a part, or a line of a server's table text)
// starts with, its quotes ("", [], ``) taken off, and where the rest of the
// definition begins (REST); empty when a quoted name is not closed.
QString LeadingName(const QString& part, qsizetype& rest);

class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;
    DatabaseEngine(const DatabaseEngine&) = delete;
    DatabaseEngine& operator=(const DatabaseEngine&) = delete;

    // The one instance for an engine.
    static const DatabaseEngine& For(Backend backend);
    // The engine a connection string names: a Jet provider the file
    // database, a MySQL or MariaDB driver the server, any other driver or a
    // DSN ODBC. Throws DataError for a provider that is not available or a
    // string that names neither.
    static const DatabaseEngine& Named(const ConnectionString& connectionString);

    Backend Kind() const { return m_kind; }

    // The Qt SQL driver (plug-in) the engine is reached through.
    QString QtDriver() const { return m_qtDriver; }

    // Opens DB's database as CONNECTIONSTRING says and sets the connection
    // up for the program's statements. Throws DataError (and leaves DB
    // closed) when it cannot.
    virtual void Open(Connection& db, const ConnectionString& connectionString) const = 0;

    // What follows is said once here for a server reached through a plain
    // driver; an engine overrides only where it differs.

    // A statement that finds a lost connection and costs nothing. A file
    // database answers "SELECT 1" without reading its file, so it is asked
    // for COLUMN of TABLE where no row matches; a server answers over the
    // connection.
    virtual QString ProbeStatement(const QString& table, const QString& column) const;

    // Whether a rollback takes back a CREATE, ALTER or DROP TABLE. A server
    // commits each at once: a table it made must be dropped again by hand.
    virtual bool DefinitionsInTransactions() const { return false; }

    // The columns of TABLE's index named INDEX in their order (names
    // compared without regard to case), none when it has no such index;
    // nothing from an engine whose catalogue the data layer cannot read.
    virtual std::optional<QStringList> IndexColumns(Connection& db, const QString& table, const QString& index) const;
    // Whether TABLE has that index; an engine whose catalogue cannot be read says yes.
    bool HasIndex(Connection& db, const QString& table, const QString& index) const;

    // The file the database lies in; empty for a server.
    virtual QString DatabaseFile(const QSqlDatabase& db) const;

    // Whether the engine keeps its own list of connected users (a server's
    // session list); otherwise a roster file beside the database keeps it.
    virtual bool KeepsSessionList() const { return false; }

    // " = ?" for a comparison that is also true when both sides are Null.
    virtual QString NullSafeEquals() const;

    // An INSERT that gives every column of TABLE (quoted) its default.
    virtual QString InsertDefaults(const QString& quotedTable) const;

    // Inside a transaction, before the reads that decide a write: the SELECT
    // as it must run so that no other workstation changes what it reads until
    // the transaction ends (a file database is locked here through TABLE).
    virtual QString LockingRead(Connection& db, const QString& table, const QString& selectSql) const;

    // Renames TABLE to OLD and WORK to TABLE as one step: nobody reading
    // TABLE meanwhile finds it missing. OLD must not exist. Throws DataError
    // and leaves both tables as they were when either cannot be renamed.
    virtual void SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const = 0;

    // What a rebuild of TABLE (made anew under a work name, its rows copied,
    // the table dropped and the new one given its name) takes with it or
    // leaves broken, with the statements that make each again, in an order
    // they can be made in: the indexes on TABLE but its primary key, and
    // the triggers on it; on an engine that binds views to the table itself
    // rather than to its name, the views and triggers that name it too.
    // None where the data layer cannot read the catalogue.
    virtual QList<SchemaObject> ObjectsOnTable(Connection& db, const QString& table) const;

    // The views whose definition names TABLE.
    virtual QStringList ViewsNaming(Connection& db, const QString& table) const;

    // The foreign keys a rebuild of TABLE would tie to the replaced table
    // or lose: those of other tables referring to TABLE and those of TABLE
    // itself, on an engine that binds them to the table rather than to its
    // name (none on the file database, whose keys name the table).
    virtual QList<ForeignKey> ForeignKeysTiedTo(Connection& db, const QString& table) const;

    // Every column of TABLE as the table declares it, in the engine's own
    // words (quoted name, type and size, nullability, default, and what the
    // column's own line adds: a check, a reference), as ALTER TABLE ... ADD
    // COLUMN takes it, by the column's name in lower case; empty where the
    // engine cannot tell.
    virtual QHash<QString, QString> ColumnDefinitions(Connection& db, const QString& table) const;

    // The constraints TABLE declares in its own statement beside its primary
    // key (FOREIGN KEY, CHECK, UNIQUE), which a table made anew under the
    // shipped statement would not have, in the engine's own words as CREATE
    // TABLE takes them; none where the engine keeps them apart (a server's
    // foreign keys are taken down and made again by ForeignKeysTiedTo).
    virtual QStringList TableConstraints(Connection& db, const QString& table) const;

    // Makes COPY a copy of TABLE: its columns as declared, its rows, its
    // counter (KeepCounter) and, where index names belong to a table (a
    // server), its indexes.
    virtual void CopyTable(Connection& db, const QString& table, const QString& copy) const = 0;
    // Gives TO, which holds the rows of FROM, the counter of FROM: the next
    // number its counter column gives is the one FROM would give, so the
    // number of a row deleted since is not given again. Nothing where
    // either has no counter.
    virtual void KeepCounter(Connection& db, const QString& from, const QString& to) const;
    // Drops the index INDEX of TABLE when it is there.
    virtual void DropIndex(Connection& db, const QString& table, const QString& index) const;

    // The statements other sessions run on the connected database now (a
    // server's process list); none where the engine keeps no such list.
    virtual QList<RunningStatement> StatementsRunning(Connection& db) const;

    // Gives the table FROM the name TO; the views and triggers naming
    // either are neither checked nor changed, so a view naming TO reads the
    // renamed table.
    virtual void RenameTable(Connection& db, const QString& from, const QString& to) const = 0;

    // A lock named NAME (within the connected database) that the
    // connection's session holds until it closes, also when its process
    // ends: true when taken. An engine without such locks says false; a file
    // database keeps the like in a locked file beside it.
    virtual bool TakeSessionLock(Connection& db, const QString& name) const;
    // Whether another session holds the lock NAME now.
    virtual bool SessionLockHeld(Connection& db, const QString& name) const;

    // Whether a read takes its rows at once and finishes its statement, so
    // that other statements may run on the connection meanwhile (the file
    // database); otherwise its rows stream and hold the connection until the
    // last is read (a server), and a long read needs a connection of its own.
    virtual bool TakesRowsAtOnce() const { return false; }

    // How many rows one INSERT gives where many rows are written in a row
    // (a VALUES list, DEFAULT for a column a row does not give) for a table
    // of COLUMNS columns: at least 1.
    virtual int RowsPerInsert(int columns) const;

    // Gives back the memory of the connection's cache of the database's
    // pages that no open statement holds (a long read filled it); nothing
    // where the engine keeps no such cache in the program.
    virtual void ReleaseCacheMemory(Connection& db) const;

    // Sets DB up for one long read of much of the database (Connection::ReadInBulk).
    virtual void ReadInBulk(Connection& db) const;

    // Whether a connection that was lost is opened again behind the user's
    // back, with its own connection string (a server that restarted or
    // dropped an idle connection).
    virtual bool ReopensLostConnection() const { return true; }

    // Whether a statement without parameters goes to the engine as it is,
    // sparing the round trip of preparing it first.
    virtual bool RunsUnprepared() const { return false; }

    // A date or date and time as the engine stores it when bound.
    virtual QVariant DateForStorage(const QVariant& value) const;

    // A name quoted for the engine.
    virtual QString QuoteName(const QString& name) const;

    // The error number of a failure the engine reported with CODE and TEXT
    // for the failures the program tells apart (duplicate key, missing
    // column or table, required field, syntax, a deadlock); GeneralFailure
    // for any other.
    virtual long ErrorNumber(int code, const QString& text) const;

    // Whether the database's file exists but this workstation may not write
    // it (made read-only while the program runs); never for a server.
    virtual bool FileReadOnly(const QSqlDatabase& db) const;

    // Column kinds, sizes and primary key of TABLE; an invalid schema for
    // an unknown table.
    virtual TableSchema ReadSchema(QSqlDatabase& db, const QString& table) const;

protected:
    DatabaseEngine(Backend kind, const QString& qtDriver) : m_kind(kind), m_qtDriver(qtDriver) {}

    // Runs the engine's own STATEMENTS as one step: in the transaction DB is
    // in, or in one of their own, rolled back when any fails (the DataError
    // goes on to the caller).
    static void RunAsOneStep(Connection& db, const QStringList& statements);

    // DB's database made for this engine's driver (WHAT names the engine for
    // the user when the driver is not installed), not yet open.
    QSqlDatabase& AddDatabase(Connection& db, const QString& what) const;
    // Opens DB's database as set up; failing, removes it and raises FAILURE
    // ("Could not open file 'x'") with the driver's reason after a colon.
    static void OpenOrThrow(Connection& db, const QString& failure);

private:
    Backend m_kind;
    QString m_qtDriver;
};

// The embedded file database (SQLite).
class SqliteEngine final : public DatabaseEngine {
public:
    SqliteEngine() : DatabaseEngine(Backend::SQLite, QStringLiteral("QSQLITE")) {}
    void Open(Connection& db, const ConnectionString& connectionString) const override;
    QString ProbeStatement(const QString& table, const QString& column) const override;
    bool DefinitionsInTransactions() const override { return true; }
    std::optional<QStringList> IndexColumns(Connection& db, const QString& table, const QString& index) const override;
    QString DatabaseFile(const QSqlDatabase& db) const override;
    QString LockingRead(Connection& db, const QString& table, const QString& selectSql) const override;
    void SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const override;
    QList<SchemaObject> ObjectsOnTable(Connection& db, const QString& table) const override;
    QStringList ViewsNaming(Connection& db, const QString& table) const override;
    QHash<QString, QString> ColumnDefinitions(Connection& db, const QString& table) const override;
    QStringList TableConstraints(Connection& db, const QString& table) const override;
    void CopyTable(Connection& db, const QString& table, const QString& copy) const override;
    void KeepCounter(Connection& db, const QString& from, const QString& to) const override;
    void DropIndex(Connection& db, const QString& table, const QString& index) const override;
    void RenameTable(Connection& db, const QString& from, const QString& to) const override;
    bool TakesRowsAtOnce() const override { return true; }
    void ReleaseCacheMemory(Connection& db) const override;
    void ReadInBulk(Connection& db) const override;
    bool ReopensLostConnection() const override { return false; }
    QVariant DateForStorage(const QVariant& value) const override;
    bool FileReadOnly(const QSqlDatabase& db) const override;
    TableSchema ReadSchema(QSqlDatabase& db, const QString& table) const override;
};

// A MariaDB or MySQL server.
class MariaDbEngine final : public DatabaseEngine {
public:
    MariaDbEngine() : DatabaseEngine(Backend::MariaDB, QStringLiteral("QMYSQL")) {}
    void Open(Connection& db, const ConnectionString& connectionString) const override;
    std::optional<QStringList> IndexColumns(Connection& db, const QString& table, const QString& index) const override;
    bool KeepsSessionList() const override { return true; }
    QString NullSafeEquals() const override;
    QString InsertDefaults(const QString& quotedTable) const override;
    QString LockingRead(Connection& db, const QString& table, const QString& selectSql) const override;
    void SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const override;
    QList<SchemaObject> ObjectsOnTable(Connection& db, const QString& table) const override;
    QStringList ViewsNaming(Connection& db, const QString& table) const override;
    QList<ForeignKey> ForeignKeysTiedTo(Connection& db, const QString& table) const override;
    QHash<QString, QString> ColumnDefinitions(Connection& db, const QString& table) const override;
    QStringList TableConstraints(Connection& db, const QString& table) const override;
    void CopyTable(Connection& db, const QString& table, const QString& copy) const override;
    void KeepCounter(Connection& db, const QString& from, const QString& to) const override;
    void DropIndex(Connection& db, const QString& table, const QString& index) const override;
    QList<RunningStatement> StatementsRunning(Connection& db) const override;
    void RenameTable(Connection& db, const QString& from, const QString& to) const override;
    bool TakeSessionLock(Connection& db, const QString& name) const override;
    bool SessionLockHeld(Connection& db, const QString& name) const override;
    int RowsPerInsert(int columns) const override;
    bool RunsUnprepared() const override { return true; }
    QString QuoteName(const QString& name) const override;
    long ErrorNumber(int code, const QString& text) const override;
    TableSchema ReadSchema(QSqlDatabase& db, const QString& table) const override;
};

// A server reached through an ODBC driver: statements pass as written, and
// what the data layer cannot find out of it is taken as there.
class OdbcEngine final : public DatabaseEngine {
public:
    OdbcEngine() : DatabaseEngine(Backend::ODBC, QStringLiteral("QODBC")) {}
    void Open(Connection& db, const ConnectionString& connectionString) const override;
    void SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const override;
    void CopyTable(Connection& db, const QString& table, const QString& copy) const override;
    void RenameTable(Connection& db, const QString& from, const QString& to) const override;
};

} // namespace platform
