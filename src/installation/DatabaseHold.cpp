#include "installation/DatabaseHold.h"

#include "databases/SharedDatabaseFiles.h"
#include "platform/data/types/DataError.h"
#include "platform/data/sharing/UserRoster.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using platform::DataError;

namespace {

// SQLite's lock bytes of a database file (pending, reserved and the shared
// range): a connection reading or writing holds some of them.
constexpr off_t kSqliteLockStart = 0x40000000;
constexpr off_t kSqliteLockLength = 2 + 510;

} // namespace

// Holds SQLite's lock bytes of a file for as long as it lives, so no
// connection reads or writes the file meanwhile.
class SqliteFileLock {
public:
    ~SqliteFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Acquire(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0)
            return false;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kSqliteLockStart;
        lock.l_len = kSqliteLockLength;
        return ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    }

private:
    int m_fd = -1;
};

struct DatabaseHold::Locks {
    platform::RosterHold roster;
    SqliteFileLock file;
};

DatabaseHold::DatabaseHold() : m_locks(std::make_unique<Locks>()) {}

DatabaseHold::~DatabaseHold() = default;

QString DatabaseHold::Acquire(const QString& live)
{
    if (!m_locks->roster.Acquire(live))
        return QStringLiteral("The database is open at a workstation");
    if (!m_locks->file.Acquire(live))
        return QStringLiteral("The database is in use");
    return {};
}

QString SetAsideUnusedDatabase(const QString& live, const QString& backup, std::unique_ptr<DatabaseHold>& hold)
{
    hold = std::make_unique<DatabaseHold>();
    QString why = hold->Acquire(live);
    if (why.isEmpty() && QFileInfo::exists(backup))
        why = QStringLiteral("File already exists");
    if (why.isEmpty()) {
        try {
            PutInPlace(CopyToWorkFile(live, backup), backup);
        } catch (const DataError& e) {
            why = e.Description();
        }
    }
    if (!why.isEmpty())
        hold.reset();
    return why;
}

