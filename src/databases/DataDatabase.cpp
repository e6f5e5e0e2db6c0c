#include "databases/DataDatabase.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/IntakeRecordsets.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "databases/StartupSeams.h"
#include "databases/ConnectStrings.h"
#include "databases/ShippedDataDefinitions.h"
#include "rules/Formatting.h"
#include "rules/SharedSettingsRow.h"
#include "services/VersionInfo.h"

#include <QFileInfo>

#include <utility>

using namespace platform;

namespace {
// The version the database's own settings row holds; null without one.
QString StoredVersion(Connection& connection)
{
    try {
        Recordset rs;
        OpenSharedSettingsRow(rs, connection, QStringLiteral("*"));
        if (!rs.Eof()) {
            const QVariant version = rs.Value(QStringLiteral("Version"));
            if (!version.isNull())
                return version.toString();
        }
    } catch (const DataError&) {
    }
    return {};
}

// A release value's parts (ParseVersionNumber).
constexpr qint32 kReleaseOfMajor = 1000000;
constexpr qint32 kReleaseOfMinor = 10000;

void RenewSharedRecordsets()
{
    for (Recordset* rs : {&gUsersRecordset, &gCounselorsRecordset, &gDistrictsRecordset, &gBranchesRecordset})
        *rs = Recordset();
    gIntakeRecordset = std::make_unique<Recordset>();
    gIncomeRecordset.reset();
    gEmployersRecordset.reset();
    gTechnologyRecordset.reset();
}

// The database the connection string names: the file, or the server's database.
QString DatabaseLocation(const QString& connect)
{
    const QString file = ParseDBConnect(connect, QStringLiteral("Data Source="));
    return file.isEmpty() ? ParseDBConnect(connect, QStringLiteral("database=")) : file;
}

// A new connection opened with the session's gDataConnect. While another workstation holds
// the database locked the user may try again (Retry) or end the program (Cancel).
std::unique_ptr<Connection> OpenWhileBusyElsewhere(const Session& session)
{
    for (;;) {
        auto connection = std::make_unique<Connection>();
        connection->ConnectionTimeout = 30;
        try {
            connection->Open(session.gDataConnect);
            return connection;
        } catch (const DataError& e) {
            if (e.Number() != err::LockedByOtherUser)
                throw;
        }
        const int answer = ShowMessage(QStringLiteral("The data database '") + DatabaseLocation(session.gDataConnect)
                                           + QStringLiteral("' is busy at another workstation.") + vbCrLf
                                           + QStringLiteral("Respond 'RETRY' to try again, or 'CANCEL' to exit program"),
                                       vbRetryCancel | vbExclamation);
        if (answer != vbRetry)
            TerminatedByUser(2);
    }
}
} // namespace

const QStringList& DataTables()
{
    return ShippedTables();
}

QStringList MissingTablesOf(Connection& connection)
{
    QStringList missing;
    for (const QString& table : DataTables())
        if (!TableMayBeMissing(table) && !connection.TableExists(table))
            missing << table;
    return missing;
}

bool TableMayBeMissing(const QString& table)
{
    return table.compare(QLatin1String("ChangeCounters"), Qt::CaseInsensitive) == 0;
}

bool IsOlderRelease(const QString& version)
{
    const qint32 shared = ParseVersionNumber(version) / kReleaseOfMinor;
    const qint32 program = (INTAKE_VERSION_MAJOR * kReleaseOfMajor + INTAKE_VERSION_MINOR * kReleaseOfMinor) / kReleaseOfMinor;
    return shared > 0 && shared < program;
}

QStringList TablesTheUpdateAdds(Connection& connection)
{
    QStringList adds = MissingTablesOf(connection);
    for (const QString& table : MissingUnrestorableTables(connection))
        adds.removeAll(table);
    return adds;
}

QString MissingTablesText(const QString& location, const QStringList& missing)
{
    return QStringLiteral("The data database '") + location + QStringLiteral("' lacks ")
        + (missing.size() == 1 ? QStringLiteral("the table ") : QStringLiteral("the tables "))
        + missing.join(QStringLiteral(", ")) + QStringLiteral(".") + vbCrLf
        + QStringLiteral("The screens and reports that use ") + (missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))
        + QStringLiteral(" cannot be opened.  Please contact Information Services.");
}

QStringList MissingDataTables(Connection& connection)
{
    QStringList missing;
    for (const QString& table : {QStringLiteral("UserNames"), QStringLiteral("UserTypes"), QStringLiteral("Intake")})
        if (!connection.TableExists(table))
            missing << table;
    return missing;
}

QString NotDatabaseFileText(const QString& location)
{
    return QStringLiteral("The database '") + location + QStringLiteral("' is not a ") + gAppTitle
        + QStringLiteral(" data database: it is not a database file the program can open.");
}

QString NotDataDatabaseText(const QString& location, const QStringList& missing)
{
    QString tables = missing.value(0);
    if (missing.size() > 1)
        tables = missing.mid(0, missing.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + missing.last();
    return QStringLiteral("The database '") + location + QStringLiteral("' is not a ") + gAppTitle
        + QStringLiteral(" data database: it has no ") + tables + QStringLiteral(" table.");
}

long rtnOpenDatabase(Session& session) { return rtnOpenDatabase(session, nullptr); }

long rtnOpenDatabase(Session& session, const std::function<void()>& store)
{
    try {
        SetSQLGlobals(session.gDataConnect);
        // The new connection replaces the old one only once it is open and
        // holds the data database's tables.
        std::unique_ptr<Connection> connection;
        try {
            connection = OpenWhileBusyElsewhere(session);
        } catch (const DataError& e) {
            // A file that is no database at all is refused as one without
            // the data tables is: never stored, and the location asked for.
            if (e.Number() == err::UnrecognizedFormat)
                throw DataError(err::TableNotFound, NotDatabaseFileText(DatabaseLocation(session.gDataConnect)));
            if (store)
                store();
            throw;
        }
        const QStringList missing = MissingDataTables(*connection);
        if (!missing.isEmpty())
            throw DataError(err::TableNotFound, NotDataDatabaseText(DatabaseLocation(session.gDataConnect), missing));
        if (store)
            store();
        RenewSharedRecordsets();
        session.gDataConnection = std::move(connection);
        ReadServerINI(session);
        // A data database short of some other table still opens; what it
        // lacks is told once per run (start-up opens the database twice).
        static QString told;
        QStringList absent = MissingTablesOf(*session.gDataConnection);
        if (!absent.isEmpty() && IsOlderRelease(StoredVersion(*session.gDataConnection))) {
            // The older-release notice says the update adds these.
            const QStringList adds = TablesTheUpdateAdds(*session.gDataConnection);
            for (const QString& table : adds)
                absent.removeAll(table);
        }
        if (!absent.isEmpty()) {
            const QString text = MissingTablesText(DatabaseLocation(session.gDataConnect), absent);
            WriteLog(text);
            if (std::exchange(told, text) != text)
                ShowMessage(text, vbOKOnly | vbExclamation);
        }
        return 0;
    } catch (const DataError& e) {
        const int answer = ShowMessage(e.Description() + vbCrLf + QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program"),
                                       vbOKCancel | vbExclamation);
        if (answer == vbCancel)
            TerminatedByUser(2);
        return e.Number();
    }
}


void ReadServerINI(const Session& session)
{
    if (!session.gDataConnection)
        return;
    // No settings row or no version: the version shown stays as it was.
    if (const QString version = StoredVersion(*session.gDataConnection); !version.isNull())
        gDatabaseVersion = version;
    // The date beside the version: the day the shared database file last changed.
    const QString file = ParseDBConnect(session.gDataConnect, QStringLiteral("Data Source="));
    const QFileInfo info(file);
    gDatabaseDate = info.isFile() ? UsShortDateText(info.lastModified().date()) : QString();
    SetDatabaseLabel(0, QStringLiteral("Server Database Location:"));
    SetDatabaseLabel(1, gDatabaseFolder);
}

