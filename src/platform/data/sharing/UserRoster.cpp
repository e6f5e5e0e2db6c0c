#include "platform/data/sharing/UserRoster.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr int kSlotSize = 64;
constexpr int kNameSize = 32;
constexpr int kMaxSlots = 255;
// One byte past the last slot guards the file's removal: an opening
// connection holds it shared while it checks the file and takes a slot, the
// closing one holds it alone while it checks that no slot is held and removes
// the file. It lies beyond the slots, so it never makes the file longer.
constexpr off_t kGateOffset = static_cast<off_t>(kMaxSlots) * kSlotSize;
// The roster names the database's clients: the owner and the owner's group
// (the workstations of one site) may read and write it, nobody else.
constexpr mode_t kRosterMode = 0660;
// Times an opening connection starts again because the file it opened was
// removed meanwhile; each time another connection has just left.
constexpr int kMaxReopens = 100;

// Open-file-description locks: two connections of one process conflict like
// two processes do, which plain record locks would not.
bool SetLock(int fd, off_t start, off_t length, short type, bool wait)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    lock.l_pid = 0;
    while (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (!wait || errno != EINTR)
            return false;
    }
    return true;
}

bool LockSlot(int fd, int index, short type)
{
    return SetLock(fd, static_cast<off_t>(index) * kSlotSize, kSlotSize, type, false);
}

// Whether some other open description holds a lock in the range.
bool RangeHeld(int fd, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    lock.l_pid = 0;
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return false;
    return lock.l_type != F_UNLCK;
}

bool SlotHeld(int fd, int index) { return RangeHeld(fd, static_cast<off_t>(index) * kSlotSize, kSlotSize); }

// Whether PATH still names the file open as FD (it was not removed and made anew).
bool StillNamed(int fd, const QByteArray& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

// A roster left by an older version may be readable by everyone: its owner
// takes that away (another user's file stays as it is).
void KeepFromOthers(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & S_IRWXO) != 0 && info.st_uid == ::geteuid())
        ::fchmod(fd, info.st_mode & 07770);
}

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

QString& MachineNameSet()
{
    static QString name;
    return name;
}

void SetRosterMachineName(const QString& name) { MachineNameSet() = name; }

QString WorkstationLine(const QString& machine, const QString& user) { return (machine + u' ' + user).trimmed(); }

QString RosterMachineName()
{
    if (!MachineNameSet().isEmpty())
        return MachineNameSet();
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
    const QByteArray path = QFile::encodeName(m_rosterPath);
    for (int attempt = 0; attempt < kMaxReopens; ++attempt) {
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kRosterMode);
        if (m_fd < 0)
            return false;
        KeepFromOthers(m_fd);
        if (!SetLock(m_fd, kGateOffset, 1, F_RDLCK, true))
            break;
        // The last connection out may have removed the file between our
        // opening it and taking the gate: a slot in it would be seen by nobody.
        if (!StillNamed(m_fd, path)) {
            ::close(m_fd);  // closing drops this description's locks
            m_fd = -1;
            continue;
        }
        m_index = TakeFreeSlot();
        SetLock(m_fd, kGateOffset, 1, F_UNLCK, false);
        if (m_index >= 0)
            return true;
        break;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return false;
}

int RosterSlot::TakeFreeSlot()
{
    const QByteArray record = Padded(RosterMachineName()) + Padded(RosterUserName());
    for (int i = 0; i < kMaxSlots; ++i) {
        if (!LockSlot(m_fd, i, F_WRLCK))
            continue;
        if (::pwrite(m_fd, record.constData(), kSlotSize, static_cast<off_t>(i) * kSlotSize) != kSlotSize) {
            LockSlot(m_fd, i, F_UNLCK);
            return -1;
        }
        return i;
    }
    return -1;
}

void RosterSlot::Release()
{
    if (m_fd < 0)
        return;
    if (m_index >= 0)
        LockSlot(m_fd, m_index, F_UNLCK);
    // The last connection to leave removes the roster, as the file database
    // did: only while it holds the gate alone (no connection is taking a
    // slot), no slot is held and the path still names this file.
    if (SetLock(m_fd, kGateOffset, 1, F_WRLCK, true)) {
        const QByteArray path = QFile::encodeName(m_rosterPath);
        if (!RangeHeld(m_fd, 0, kGateOffset) && StillNamed(m_fd, path))
            ::unlink(path.constData());
        SetLock(m_fd, kGateOffset, 1, F_UNLCK, false);
    }
    ::close(m_fd);
    m_fd = -1;
    m_index = -1;
}

RosterHold::~RosterHold() { Release(); }

bool RosterHold::Acquire(const QString& databasePath)
{
    Release();
    m_rosterPath = RosterPath(databasePath);
    const QByteArray path = QFile::encodeName(m_rosterPath);
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kRosterMode);
    if (m_fd < 0)
        return false;
    KeepFromOthers(m_fd);
    // The gate held alone: no connection is taking a slot, and none can.
    if (SetLock(m_fd, kGateOffset, 1, F_WRLCK, false) && !RangeHeld(m_fd, 0, kGateOffset) && StillNamed(m_fd, path))
        return true;
    ::close(m_fd);
    m_fd = -1;
    return false;
}

void RosterHold::Release()
{
    if (m_fd < 0)
        return;
    const QByteArray path = QFile::encodeName(m_rosterPath);
    if (!RangeHeld(m_fd, 0, kGateOffset) && StillNamed(m_fd, path))
        ::unlink(path.constData());
    ::close(m_fd);  // closing drops the gate
    m_fd = -1;
}

namespace {

// The machine and user names of the slots held now, in slot order; 0, or
// -10 when the roster cannot be read.
int HeldSlots(QList<std::pair<QString, QString>>& held, const QString& databasePath)
{
    held.clear();
    const QString path = RosterPath(databasePath);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? 0 : -10;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const int slotCount = size > 0 ? static_cast<int>((size + kSlotSize - 1) / kSlotSize) : 0;
    const auto name = [](const char* bytes) { return QString::fromLocal8Bit(bytes, static_cast<int>(qstrnlen(bytes, kNameSize))); };
    for (int i = 0; i < slotCount && i < kMaxSlots; ++i) {
        if (!SlotHeld(fd, i))
            continue;
        char record[kSlotSize] = {};
        if (::pread(fd, record, kSlotSize, static_cast<off_t>(i) * kSlotSize) <= 0)
            continue;
        held.append({name(record), name(record + kNameSize)});
    }
    ::close(fd);
    return 0;
}

} // namespace

int LDBUser_GetUsers(QStringList& users, const QString& databasePath, int options)
{
    users.clear();
    if (databasePath.isEmpty())
        return 0;
    if (options != 2)
        return -3;
    QList<std::pair<QString, QString>> held;
    if (const int failed = HeldSlots(held, databasePath); failed < 0)
        return failed;
    for (const auto& slot : std::as_const(held))
        users << slot.first;
    return static_cast<int>(users.size());
}

int RosterWorkstations(QStringList& lines, const QString& databasePath)
{
    lines.clear();
    if (databasePath.isEmpty())
        return 0;
    QList<std::pair<QString, QString>> held;
    if (const int failed = HeldSlots(held, databasePath); failed < 0)
        return failed;
    for (const auto& slot : std::as_const(held)) {
        const QString line = WorkstationLine(slot.first, slot.second);
        if (!lines.contains(line))
            lines << line;
    }
    return static_cast<int>(lines.size());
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
