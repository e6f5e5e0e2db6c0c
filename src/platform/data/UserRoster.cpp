/*
 * Keeps a lock file beside a database that tells who has it open. A connection takes the first
 * free slot through RosterSlot::Acquire, holds a write lock on that slot's byte range and writes
 * its machine and user names there; the lock, not the bytes, means that the slot is in use.
 * LDBUser_GetUsers walks the slots, asks which are locked and reads the machine name from those.
 * Release drops the lock and removes the file when nobody else holds a lock in it.
 */
#include "platform/data/UserRoster.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSlotSize = 64;
constexpr int kNameSize = 32;
constexpr int kMaxSlots = 255;

// Open-file-description locks: two connections of one process conflict like
// two processes do, which plain record locks would not.
bool LockSlot(int fd, int index, short type, int command)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(index) * kSlotSize;
    lock.l_len = kSlotSize;
    lock.l_pid = 0;
    return fcntl(fd, command, &lock) == 0;
}

// Asks whether a write lock could be placed, without placing it. The kernel sets l_type to F_UNLCK
// when nothing stands in the way, so another value means that an open description other than fd
// holds the slot.
bool SlotHeld(int fd, int index)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(index) * kSlotSize;
    lock.l_len = kSlotSize;
    lock.l_pid = 0;
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return false;
    return lock.l_type != F_UNLCK;
}

// Cuts to 31 bytes so that a zero byte always ends the name; two such fields fill a slot, 32 + 32
// = 64.
QByteArray Padded(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit().left(kNameSize - 1);
    bytes.append(QByteArray(kNameSize - bytes.size(), '\0'));
    return bytes;
}

} // namespace

QString RosterPath(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".ldb");
}

QString RosterMachineName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

QString RosterUserName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user.isEmpty() ? QStringLiteral("Admin") : user;
}

RosterSlot::~RosterSlot() { Release(); }

bool RosterSlot::Acquire(const QString& databasePath)
{
    Release();
    m_rosterPath = RosterPath(databasePath);
    m_fd = ::open(QFile::encodeName(m_rosterPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return false;
    for (int i = 0; i < kMaxSlots; ++i) {
        if (!LockSlot(m_fd, i, F_WRLCK, F_OFD_SETLK))
            continue;
        const QByteArray record = Padded(RosterMachineName()) + Padded(RosterUserName());
        if (::pwrite(m_fd, record.constData(), kSlotSize, static_cast<off_t>(i) * kSlotSize) != kSlotSize) {
            LockSlot(m_fd, i, F_UNLCK, F_OFD_SETLK);
            break;
        }
        m_index = i;
        return true;
    }
    ::close(m_fd);
    m_fd = -1;
    return false;
}

void RosterSlot::Release()
{
    if (m_fd < 0)
        return;
    if (m_index >= 0)
        LockSlot(m_fd, m_index, F_UNLCK, F_OFD_SETLK);
    // The last connection to leave removes the roster, as the file database did.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    // The own slot is free by now, and length 0 reaches to the end of the file, so this succeeds
    // only when no other description holds a slot. F_OFD_SETLK does not wait.
    if (fcntl(m_fd, F_OFD_SETLK, &whole) == 0) {
        ::unlink(QFile::encodeName(m_rosterPath).constData());
        whole.l_type = F_UNLCK;
        fcntl(m_fd, F_OFD_SETLK, &whole);
    }
    ::close(m_fd);
    m_fd = -1;
    m_index = -1;
}

int LDBUser_GetUsers(QStringList& users, const QString& databasePath, int options)
{
    users.clear();
    if (databasePath.isEmpty())
        return 0;
    if (options != 2)
        return -3;
    const QString path = RosterPath(databasePath);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? 0 : -10;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Rounds up, so a partly written last slot still counts: 100 bytes give (100 + 63) / 64 = 2
    // slots.
    const int slotCount = size > 0 ? static_cast<int>((size + kSlotSize - 1) / kSlotSize) : 0;
    for (int i = 0; i < slotCount && i < kMaxSlots; ++i) {
        if (!SlotHeld(fd, i))
            continue;
        // Reads the first of the two fields, which is the machine name.
        char record[kNameSize] = {};
        if (::pread(fd, record, kNameSize, static_cast<off_t>(i) * kSlotSize) <= 0)
            continue;
        users << QString::fromLocal8Bit(record, static_cast<int>(qstrnlen(record, kNameSize)));
    }
    ::close(fd);
    return static_cast<int>(users.size());
}

QString LDBUser_GetError(int code)
{
    switch (code) {
    case -3: return QStringLiteral("Only the users logged on now can be listed");
    case -10: return QStringLiteral("The roster of connected users cannot be read");
    default: return QStringLiteral("Unknown roster error");
    }
}

} // namespace platform
