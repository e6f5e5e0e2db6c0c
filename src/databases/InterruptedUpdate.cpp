#include "databases/InterruptedUpdate.h"

#include "databases/ConnectStrings.h"
#include "databases/ShippedDataDefinitions.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "rules/SharedSettingsRow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using platform::DataError;

namespace {

const QString kMaintenanceVersion = QStringLiteral("0.0");

// A file that holds a database: SQLite's header, not an empty or cut file.
bool HoldsDatabase(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// The newest backup the update names "XX" + date (+ suffix) + ".MDB" in FOLDER.
QString NewestBackup(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^[A-Z]{2}\\d{8}(?:[A-Z]|\\d+)?\\.MDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString newest;
    QDateTime newestTime;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        if (!name.match(file.fileName()).hasMatch() || !HoldsDatabase(file.absoluteFilePath()))
            continue;
        if (newest.isEmpty() || file.lastModified() > newestTime) {
            newest = file.absoluteFilePath();
            newestTime = file.lastModified();
        }
    }
    return newest;
}

QString StoredVersion(const QString& live, const QString& password)
{
    try {
        platform::Connection db;
        db.Open(MakeConnectString(2, live, password, {}, {}));
        platform::Recordset rs;
        OpenSharedSettingsRow(rs, db, QStringLiteral("Version"));
        return rs.Eof() ? QString() : rs.Value(QStringLiteral("Version")).toString();
    } catch (const DataError&) {
        return {};  // what does not open is for the opening's own messages
    }
}

void Stamp(const QString& live, const QString& password, const QString& version, bool upgrade)
{
    platform::Connection db;
    db.Open(MakeConnectString(2, live, password, {}, {}));
    if (upgrade)
        AddMissingShippedDefinitions(db);
    StampDatabaseVersion(db, version);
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
    if (running)
        return found;  // the update is under way: the status test tells of maintenance
    const QString folder = QFileInfo(live).absolutePath();
    if (!recorded && !QFileInfo(folder).isDir())
        return found;
    found.backup = found.record.backup;
    if (!found.backup.isEmpty() && !HoldsDatabase(found.backup))
        found.backup.clear();
    if (!HoldsDatabase(live)) {
        if (found.backup.isEmpty())
            found.backup = NewestBackup(folder);
        if (!found.backup.isEmpty()) {
            found.kind = InterruptedUpdate::Kind::DatabaseAside;
            found.liveMissing = !QFileInfo::exists(live);
        }
        return found;
    }
    if (recorded || StoredVersion(live, password) == kMaintenanceVersion)
        found.kind = InterruptedUpdate::Kind::VersionReset;
    return found;
}

void FinishInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const QString& version)
{
    if (found.kind == InterruptedUpdate::Kind::DatabaseAside)
        PutInPlace(CompactToWorkFile(found.backup, found.live, password), found.live);
    const QString stamped = found.record.newVersion.isEmpty() ? version : found.record.newVersion;
    Stamp(found.live, password, stamped, true);
    RemoveUpdateRecord(found.live);
}

void UndoInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const QString& version)
{
    if (!found.backup.isEmpty())
        PutInPlace(CopyToWorkFile(found.backup, found.live), found.live);
    const QString stamped = found.record.oldVersion.isEmpty() ? version : found.record.oldVersion;
    Stamp(found.live, password, stamped, false);
    RemoveUpdateRecord(found.live);
}
