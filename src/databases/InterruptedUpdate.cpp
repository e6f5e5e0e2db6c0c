#include "databases/InterruptedUpdate.h"

#include "databases/ConnectStrings.h"
#include "databases/ServerUpdateBackup.h"
#include "databases/ServerUpdateRecord.h"
#include "databases/ShippedDataDefinitions.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/SharedSettingsRow.h"
#include "services/PasswordHash.h"
#include "state/UserType.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>

using platform::DataError;

namespace {

const QString kMaintenanceVersion = QStringLiteral("0.0");

// A file that holds a database: SQLite's header, not an empty or cut file.
bool HoldsDatabase(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// How old a backup may be, without the update's record, to be taken for the
// backup of an update that was cut short: an update makes its backup and
// goes on at once; a site may start again some days after a power cut.
constexpr int kDaysAnUnrecordedBackupCounts = 7;

// The date and the suffix's place of a backup name ("CL20140305" + suffix +
// ".MDB": no suffix, "A" to "Z", then numbers from 27 on); false for any
// other name.
bool BackupNameParts(const QString& fileName, QDate& date, int& suffix)
{
    static const QRegularExpression name(QStringLiteral("^[A-Z]{2}(\\d{8})([A-Z]|\\d+)?\\.MDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = name.match(fileName);
    if (!match.hasMatch())
        return false;
    date = QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd"));
    const QString tail = match.captured(2).toUpper();
    if (tail.isEmpty())
        suffix = 0;
    else if (tail.at(0).isLetter())
        suffix = tail.at(0).unicode() - u'A' + 1;
    else
        suffix = tail.toInt();
    return date.isValid();
}

QString StoredVersion(const QString& live, const QString& password);

// The newest backup the update names in FOLDER (by the date in its name,
// then by its suffix), when an update made it: it holds a whole database
// that says "0.0" (the update marks the database before it copies it) and
// is no more than a few days old. Empty when there is none.
QString UnrecordedBackup(const QString& folder, const QString& password)
{
    QString newest;
    QDate newestDate;
    int newestSuffix = -1;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        QDate date;
        int suffix = 0;
        if (!BackupNameParts(file.fileName(), date, suffix))
            continue;
        if (newest.isEmpty() || date > newestDate || (date == newestDate && suffix > newestSuffix)) {
            newest = file.absoluteFilePath();
            newestDate = date;
            newestSuffix = suffix;
        }
    }
    if (newest.isEmpty() || newestDate.daysTo(platform::Today()) > kDaysAnUnrecordedBackupCounts)
        return {};
    if (!HoldsDatabase(newest) || StoredVersion(newest, password) != kMaintenanceVersion)
        return {};
    return newest;
}

// The number of rows of every table of the database of DB, by table name.
QMap<QString, qint64> RowCounts(platform::Connection& db)
{
    QMap<QString, qint64> counts;
    QStringList tables;
    QSqlQuery names = db.RunNative(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                  "AND name NOT LIKE 'sqlite%'"),
                                   {}, true);
    while (names.next())
        tables << names.value(0).toString();
    names = QSqlQuery();
    for (const QString& table : std::as_const(tables)) {
        QSqlQuery count = db.RunNative(QStringLiteral("SELECT count(*) FROM ") + db.QuoteName(table), {}, true);
        counts.insert(table.toLower(), count.next() ? count.value(0).toLongLong() : -1);
    }
    return counts;
}

// The live database after the update was finished or undone: it passes the
// engine's check of the whole file, and holds every row of the backup
// (exactly those rows where the backup was put back, at least those where
// the update was finished: it may add the program's own look-up rows).
void VerifyLiveDatabase(const QString& live, const QString& backup, const QString& password, bool undone)
{
    const QString keep = backup.isEmpty() ? QString()
                                          : QStringLiteral(" The backup '") + backup + QStringLiteral("' is kept as it was.");
    platform::Connection db;
    db.Open(MakeConnectString(2, live, password, {}, {}));
    QSqlQuery check = db.RunNative(QStringLiteral("PRAGMA integrity_check"), {}, true);
    const QString result = check.next() ? check.value(0).toString() : QString();
    check = QSqlQuery();
    if (result != QLatin1String("ok"))
        throw DataError(platform::err::UnrecognizedFormat,
                        QStringLiteral("The database '") + live + QStringLiteral("' does not pass the check of its file (")
                            + result + QStringLiteral(").") + keep);
    if (backup.isEmpty())
        return;
    const QMap<QString, qint64> now = RowCounts(db);
    db.Close();
    platform::Connection old;
    old.Open(MakeConnectString(2, backup, password, {}, {}));
    const QMap<QString, qint64> before = RowCounts(old);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const qint64 rows = now.value(it.key(), -1);
        if (rows < 0 || (undone ? rows != it.value() : rows < it.value()))
            throw DataError(platform::err::UnrecognizedFormat,
                            QStringLiteral("The database '") + live + QStringLiteral("' does not hold every row of the table ")
                                + it.key() + QStringLiteral(" (%1 of %2).").arg(qMax<qint64>(rows, 0)).arg(it.value()) + keep);
    }
}

QString VersionOf(platform::Connection& db)
{
    platform::Recordset rs;
    OpenSharedSettingsRow(rs, db, QStringLiteral("Version"));
    return rs.Eof() ? QString() : rs.Value(QStringLiteral("Version")).toString();
}

QString StoredVersion(const QString& live, const QString& password)
{
    try {
        platform::Connection db;
        db.Open(MakeConnectString(2, live, password, {}, {}));
        return VersionOf(db);
    } catch (const DataError&) {
        return {};  // what does not open is for the opening's own messages
    }
}

void Stamp(const QString& connect, const QString& version, bool upgrade)
{
    platform::Connection db;
    db.Open(connect);
    if (upgrade)
        LogNotKept(AddMissingShippedDefinitions(db));
    StampDatabaseVersion(db, version);
    db.Close();
}

QString LiveConnect(const InterruptedUpdate& found, const QString& password)
{
    return found.connect.isEmpty() ? MakeConnectString(2, found.live, password, {}, {}) : found.connect;
}

// Holds the update's record while a finish or undo runs, so that another
// workstation finds an update running and waits; a finish or undo cut
// short in its turn leaves the record for the next start.
class RecordHold {
public:
    explicit RecordHold(const InterruptedUpdate& found)
    {
        UpdateRecord record = found.record;
        if (record.backup.isEmpty())
            record.backup = found.backup;
        if (found.connect.isEmpty())
            m_file.Begin(found.live, record);
        else
            m_server.Begin(found.connect, record);
    }
    void Remove()
    {
        m_file.Remove();
        m_server.Remove();
    }

private:
    UpdateRecordHold m_file;
    ServerUpdateRecordHold m_server;
};

// A server database's work tables go before anything else reads its tables.
void RemoveWorkTables(const InterruptedUpdate& found)
{
    if (found.connect.isEmpty())
        return;
    platform::Connection db;
    db.Open(found.connect);
    RemoveLeftoverWorkTables(db);
    db.Close();
}

// A server database's own backup: an undo puts back what the update
// changed; a finish makes again the site's keys a cut left down.
void PutBackServerChanges(const InterruptedUpdate& found, bool undo)
{
    if (found.connect.isEmpty())
        return;
    platform::Connection db;
    db.Open(found.connect);
    if (undo)
        UndoServerUpdateChanges(db);
    else
        RemakeRecordedKeys(db);
    db.Close();
}

} // namespace

void StampDatabaseVersion(platform::Connection& db, const QString& version)
{
    platform::Recordset rs;
    OpenSharedSettingsRow(rs, db, QStringLiteral("*"), platform::adOpenKeyset, platform::adLockOptimistic);
    if (!rs.Eof()) {
        rs.SetValue(QStringLiteral("Version"), version);
        rs.Update();
    }
    rs.Close();
}

InterruptedUpdate FindInterruptedUpdate(const QString& live, const QString& password)
{
    InterruptedUpdate found;
    found.live = live;
    bool running = false;
    const bool recorded = ReadUpdateRecord(live, found.record, running);
    found.recorded = recorded;
    if (running)
        return found;  // the update is under way: the status test tells of maintenance
    const QString folder = QFileInfo(live).absolutePath();
    if (!recorded && !QFileInfo(folder).isDir())
        return found;
    found.backup = found.record.backup;
    if (!found.backup.isEmpty() && !HoldsDatabase(found.backup))
        found.backup.clear();
    if (!HoldsDatabase(live)) {
        // Without the update's record only a backup that update made counts.
        if (found.backup.isEmpty() && !recorded)
            found.backup = UnrecordedBackup(folder, password);
        if (!found.backup.isEmpty()) {
            found.kind = InterruptedUpdate::Kind::DatabaseAside;
            found.liveMissing = !QFileInfo::exists(live);
        }
        return found;
    }
    found.storedVersion = StoredVersion(live, password);
    if (recorded || found.storedVersion == kMaintenanceVersion)
        found.kind = InterruptedUpdate::Kind::VersionReset;
    return found;
}

InterruptedUpdate FindInterruptedServerUpdate(const QString& connect)
{
    InterruptedUpdate found;
    found.connect = connect;
    found.live = ParseDBConnect(connect, QStringLiteral("database="));
    try {
        platform::Connection db;
        db.Open(connect);
        bool running = false;
        found.recorded = ReadServerUpdateRecord(db, found.record, running);
        if (running)
            return found;  // the update is under way: the status test tells of maintenance
        found.workTables = LeftoverWorkTables(db);
        found.storedVersion = VersionOf(db);
        found.stillRunning = UpdateStatementsStillRunning(db);
    } catch (const DataError&) {
        return found;  // what does not open or read is for the opening's own messages
    }
    if (found.recorded || !found.workTables.isEmpty() || found.storedVersion == kMaintenanceVersion)
        found.kind = InterruptedUpdate::Kind::VersionReset;
    return found;
}

QString UsersConnect(const InterruptedUpdate& found, const QString& password)
{
    if (found.kind == InterruptedUpdate::Kind::DatabaseAside)
        return MakeConnectString(2, found.backup, password, {}, {});
    return LiveConnect(found, password);
}

bool IsAdministratorSignOn(const QString& connect, const QString& userName, const QString& typed)
{
    const QString name = userName.trimmed();
    if (name.isEmpty() || typed.isEmpty())
        return false;
    platform::Connection db;
    db.Open(connect);
    platform::Recordset users;
    users.Open(QStringLiteral("SELECT Password FROM UserNames WHERE UCase(UserName) = ? AND UserType = ?"), db,
               platform::adOpenStatic, platform::adLockReadOnly,
               {name.toUpper(), static_cast<int>(UserType::Administrator)});
    bool matched = false;
    for (; !users.Eof(); users.MoveNext())
        matched = VerifyPassword(users.Value(QStringLiteral("Password")).toString(), typed) || matched;
    return matched;
}

namespace {

void Tell(const UpdateSteps& steps, const QString& step, int percent = -1)
{
    if (steps)
        steps(step, percent);
}

// A statement of the update cut short that the server still runs holds
// the tables a finish or undo changes: the wait for it is shown, and ends
// by Cancel (STOP) or after StatementWaitLimitMs before anything changed.
void WaitForStatementsStillRunning(const InterruptedUpdate& found, const UpdateSteps& steps, const StopWaiting& stop)
{
    constexpr int kPollMs = 250;
    if (found.connect.isEmpty())
        return;
    platform::Connection db;
    db.Open(found.connect);
    QElapsedTimer waited;
    waited.start();
    for (QStringList running = UpdateStatementsStillRunning(db); !running.isEmpty();
         running = UpdateStatementsStillRunning(db)) {
        Tell(steps, QStringLiteral("Waiting %1 s for the update's statement still running on the server: ")
                        .arg(waited.elapsed() / 1000)
                        + running.first());
        const bool cancelled = stop && stop(true);
        if (cancelled || waited.elapsed() >= StatementWaitLimitMs) {
            if (stop)
                stop(false);
            throw DataError(platform::err::LockedByOtherUser,
                            QStringLiteral("the server still runs the update's statement ") + running.first()
                                + (cancelled ? QStringLiteral(", and the wait for it was cancelled.")
                                             : QStringLiteral(", which has outlasted the %1 a finish or undo waits for it.")
                                                   .arg(StatementWaitLimitMs % 60000 == 0
                                                            ? QStringLiteral("%1 minutes").arg(StatementWaitLimitMs / 60000)
                                                            : QStringLiteral("%1 seconds").arg(StatementWaitLimitMs / 1000.0)))
                                + QStringLiteral(" Nothing was changed: the question comes again at the next start."));
        }
        QThread::msleep(kPollMs);
    }
    if (stop)
        stop(false);
    db.Close();
}

CopyProgress Measured(const UpdateSteps& steps, const QString& step)
{
    if (!steps)
        return {};
    return [steps, step](int percent) { steps(step, percent); };
}

} // namespace

void FinishInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const QString& version,
                             const UpdateSteps& steps, const StopWaiting& stop)
{
    RecordHold hold(found);
    WaitForStatementsStillRunning(found, steps, stop);
    const bool file = found.connect.isEmpty();
    // A copy the cut-short update was writing is of no use now.
    if (file)
        RemoveWorkFiles(found.live);
    if (found.kind == InterruptedUpdate::Kind::DatabaseAside) {
        const QString step = QStringLiteral("Compacting Database...");
        Tell(steps, step, 0);
        const QString work = CompactToWorkFile(found.backup, found.live, password, Measured(steps, step));
        Tell(steps, QStringLiteral("Putting the compacted Database in place..."));
        PutInPlace(work, found.live);
    }
    RemoveWorkTables(found);
    PutBackServerChanges(found, false);
    const QString stamped = found.record.newVersion.isEmpty() ? version : found.record.newVersion;
    Tell(steps, QStringLiteral("Updating Database Structure..."));
    Stamp(LiveConnect(found, password), stamped, true);
    if (file) {
        Tell(steps, QStringLiteral("Checking the Database..."));
        VerifyLiveDatabase(found.live, found.backup, password, false);
    }
    hold.Remove();
}

void UndoInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const UpdateSteps& steps,
                           const StopWaiting& stop)
{
    if (!found.CanUndo())
        throw DataError(platform::err::ItemNotFound,
                        QStringLiteral("nothing records the version the database had before the update, so it cannot be "
                                       "put back as it was."));
    RecordHold hold(found);
    WaitForStatementsStillRunning(found, steps, stop);
    const bool file = found.connect.isEmpty();
    if (file)
        RemoveWorkFiles(found.live);
    if (!found.backup.isEmpty()) {
        const QString step = QStringLiteral("Copying the backup of the Database...");
        Tell(steps, step, 0);
        const QString work = CopyToWorkFile(found.backup, found.live, Measured(steps, step));
        Tell(steps, QStringLiteral("Putting the backup of the Database in place..."));
        PutInPlace(work, found.live);
    }
    RemoveWorkTables(found);
    if (!found.connect.isEmpty())
        Tell(steps, QStringLiteral("Putting back the tables the update changed..."));
    PutBackServerChanges(found, true);
    Tell(steps, QStringLiteral("Updating Database Version ID..."));
    Stamp(LiveConnect(found, password), found.record.oldVersion, false);
    if (file) {
        Tell(steps, QStringLiteral("Checking the Database..."));
        VerifyLiveDatabase(found.live, found.backup, password, true);
    }
    hold.Remove();
}

QString DescribeBackup(const QString& backup)
{
    QDate date;
    int suffix = 0;
    if (!BackupNameParts(QFileInfo(backup).fileName(), date, suffix))
        return {};
    const qint64 days = date.daysTo(platform::Today());
    return QStringLiteral("made ") + date.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(", ")
        + (days == 0 ? QStringLiteral("today") : days == 1 ? QStringLiteral("1 day ago") : QStringLiteral("%1 days ago").arg(days));
}
