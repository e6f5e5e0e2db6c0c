#include "databases/SharedDatabaseFiles.h"

#include "databases/ConnectStrings.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::DataError;

namespace {

constexpr long kFileExists = 58;
constexpr long kPathFileAccess = 75;
constexpr mode_t kOwnerAndGroup = 0660;
constexpr qint64 kChunk = 1 << 20;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void Fail(long number, const QString& what, const QString& path)
{
    throw DataError(number, what + QStringLiteral(" '") + path + QStringLiteral("': ") + QString::fromLocal8Bit(strerror(errno)));
}

// A new, empty work file for the owner and the group only: its mode is set
// on the open descriptor, so neither the umask nor a moment of wider access
// comes in between.
int CreateWorkFile(const QString& work)
{
    QFile::remove(work);  // left by a run that was cut short
    const int fd = ::open(Native(work).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerAndGroup);
    if (fd < 0)
        Fail(kPathFileAccess, QStringLiteral("Unable to create the work file"), work);
    if (::fchmod(fd, kOwnerAndGroup) != 0) {
        ::close(fd);
        QFile::remove(work);
        Fail(kPathFileAccess, QStringLiteral("Unable to restrict the work file"), work);
    }
    return fd;
}

// Makes what was written to PATH (a file or a folder's entries) last a power cut.
bool Sync(const QString& path)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

QString Folder(const QString& file) { return QFileInfo(file).absolutePath(); }

// What SQLite keeps beside a database file while it writes: the rollback
// journal, and the write-ahead log with its index.
QStringList CompanionFiles(const QString& file)
{
    return {file + QStringLiteral("-journal"), file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
}

// Before another file takes the name TARGET: a journal that a write cut short
// left beside the old file is rolled back on the old file (its first reader
// does that), and whatever is left of the companions goes. A journal left
// beside the name would otherwise be played back into the new file, with the
// old file's pages. A file another connection is writing is refused.
void SettleCompanions(const QString& target)
{
    const QStringList companions = CompanionFiles(target);
    if (std::none_of(companions.begin(), companions.end(), [](const QString& f) { return QFileInfo::exists(f); }))
        return;
    if (QFileInfo(target).isFile()) {
        try {
            platform::Connection db;
            db.Open(MakeConnectString(2, target, {}, {}, {}));
            db.RunNative(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, true);
            db.Close();
        } catch (const DataError& e) {
            // Only a file that is no database goes with its companions
            // unread; one held by another connection is left as it is.
            if (e.Number() != platform::err::UnrecognizedFormat)
                throw;
        }
    }
    for (const QString& companion : companions)
        if (QFileInfo::exists(companion) && !QFile::remove(companion))
            Fail(kPathFileAccess, QStringLiteral("Unable to remove the journal"), companion);
    Sync(Folder(target));
}

QByteArray RecordText(const UpdateRecord& record)
{
    return "OldVersion=" + record.oldVersion.toUtf8() + "\nNewVersion=" + record.newVersion.toUtf8() + "\nBackup="
        + record.backup.toUtf8() + '\n';
}

bool LockWhole(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

QString UpdateWorkFile(const QString& file) { return Folder(file) + QStringLiteral("/DBTemp.mdb"); }

void RemoveWorkFiles(const QString& file)
{
    const QString work = UpdateWorkFile(file);
    QStringList files = CompanionFiles(work);
    files.prepend(work);
    bool removed = false;
    for (const QString& leftover : std::as_const(files))
        if (QFileInfo::exists(leftover) || QFileInfo(leftover).isSymLink())
            removed = QFile::remove(leftover) || removed;
    if (removed)
        Sync(Folder(file));
}

namespace {

// While the engine compacts, how much of the copy is written: the work
// file's size against the source's (a compacted copy is no larger).
struct CompactionWatch {
    const CopyProgress* progress;
    QString work;
    qint64 total;
    int told = -1;
};

int TellCompaction(void* data)
{
    auto* watch = static_cast<CompactionWatch*>(data);
    const int percent = int(std::min<qint64>(99, QFileInfo(watch->work).size() * 100 / std::max<qint64>(1, watch->total)));
    if (percent != watch->told) {
        watch->told = percent;
        (*watch->progress)(percent);
    }
    return 0;
}

// Engine steps between two looks at the work file.
constexpr int kStepsBetweenLooks = 20000;

} // namespace

QString CompactToWorkFile(const QString& source, const QString& target, const QString& password,
                          const CopyProgress& progress)
{
    const QString work = UpdateWorkFile(target);
    ::close(CreateWorkFile(work));
    try {
        platform::Connection db;
        db.Open(MakeConnectString(2, source, password, {}, {}));
        CompactionWatch watch{&progress, work, QFileInfo(source).size()};
        sqlite3* engine = nullptr;
        if (progress) {
            const QVariant handle = db.Database().driver()->handle();
            if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                engine = *static_cast<sqlite3* const*>(handle.data());
            if (engine) {
                // A small page cache writes the copy out as it goes, so its
                // size tells how far it has come.
                db.RunNative(QStringLiteral("PRAGMA cache_size = -4096"), {}, true);
                sqlite3_progress_handler(engine, kStepsBetweenLooks, TellCompaction, &watch);
            }
        }
        // VACUUM INTO writes into an empty file: the mode made above stays.
        db.RunNative(QStringLiteral("VACUUM INTO ?"), {work}, true);
        if (engine)
            sqlite3_progress_handler(engine, 0, nullptr, nullptr);
        if (progress)
            progress(100);
        db.Close();
        if (!Sync(work))
            Fail(kPathFileAccess, QStringLiteral("Unable to write the work file"), work);
    } catch (const DataError&) {
        QFile::remove(work);  // a copy cut short is no database
        throw;
    }
    return work;
}

QString CopyToWorkFile(const QString& source, const QString& target, const CopyProgress& progress)
{
    const QString work = UpdateWorkFile(target);
    const int fd = CreateWorkFile(work);
    QFile in(source);
    bool copied = in.open(QIODevice::ReadOnly);
    const qint64 total = std::max<qint64>(1, in.size());
    int told = -1;
    while (copied && !in.atEnd()) {
        if (const int percent = int(in.pos() * 100 / total); progress && percent != told)
            progress(told = percent);
        const QByteArray chunk = in.read(kChunk);
        qint64 written = 0;
        while (copied && written < chunk.size()) {
            const ssize_t n = ::write(fd, chunk.constData() + written, size_t(chunk.size() - written));
            copied = n > 0;
            written += copied ? n : 0;
        }
        copied = copied && in.error() == QFileDevice::NoError;
    }
    copied = copied && ::fsync(fd) == 0;
    ::close(fd);
    if (copied && progress)
        progress(100);
    if (!copied) {
        QFile::remove(work);
        throw DataError(kPathFileAccess, QStringLiteral("Unable to copy '") + source + QStringLiteral("' to '") + work + u'\'');
    }
    return work;
}

void PutInPlace(const QString& work, const QString& target)
{
    if (QFileInfo(target).isSymLink()) {
        errno = EEXIST;
        Fail(kFileExists, QStringLiteral("File already exists:"), target);
    }
    SettleCompanions(target);
    for (const QString& companion : CompanionFiles(work))
        QFile::remove(companion);  // the work file is complete: nothing of it is pending
    if (::rename(Native(work).constData(), Native(target).constData()) != 0)
        Fail(kPathFileAccess, QStringLiteral("Unable to put the new copy in place of"), target);
    Sync(Folder(target));  // the new name itself outlasts a power cut
}

QString UpdateRecordPath(const QString& live) { return live + QStringLiteral("-update"); }

UpdateRecordHold::~UpdateRecordHold()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void UpdateRecordHold::Begin(const QString& live, const UpdateRecord& record)
{
    m_path = UpdateRecordPath(live);
    m_fd = ::open(Native(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerAndGroup);
    if (m_fd < 0)
        Fail(kPathFileAccess, QStringLiteral("Unable to write the update record"), m_path);
    if (::fchmod(m_fd, kOwnerAndGroup) != 0 || !LockWhole(m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        Fail(kPathFileAccess, QStringLiteral("Another update holds the update record"), m_path);
    }
    Write(record);
}

void UpdateRecordHold::Write(const UpdateRecord& record)
{
    if (m_fd < 0)
        return;
    const QByteArray text = RecordText(record);
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, text.constData(), size_t(text.size()), 0) != text.size()
        || ::fsync(m_fd) != 0)
        Fail(kPathFileAccess, QStringLiteral("Unable to write the update record"), m_path);
}

void UpdateRecordHold::Remove()
{
    if (m_fd < 0)
        return;
    QFile::remove(m_path);
    ::close(m_fd);
    m_fd = -1;
}

bool ReadUpdateRecord(const QString& live, UpdateRecord& record, bool& running)
{
    const QString path = UpdateRecordPath(live);
    const int fd = ::open(Native(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    running = !LockWhole(fd);
    QFile file;
    QByteArray text;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        text = file.readAll();
    ::close(fd);  // lets the lock go again
    record = {};
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype at = line.indexOf('=');
        const QByteArray key = line.left(at);
        const QString value = QString::fromUtf8(line.mid(at + 1));
        if (key == "OldVersion")
            record.oldVersion = value;
        else if (key == "NewVersion")
            record.newVersion = value;
        else if (key == "Backup")
            record.backup = value;
    }
    return true;
}

void RemoveUpdateRecord(const QString& live) { QFile::remove(UpdateRecordPath(live)); }
