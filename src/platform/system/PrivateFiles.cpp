#include "platform/system/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace platform {

void KeepNewFilesFromOthers()
{
    ::umask(::umask(0) | S_IRWXO);
}

bool MakePrivateFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    // Each missing part is made here, not by QDir::mkpath, so that none of
    // them takes the process's umask: mkdir's mode is only ever narrowed by it.
    QStringList missing;
    QString part = path;
    while (!part.isEmpty() && !QFileInfo::exists(part)) {
        missing.prepend(part);
        const QString parent = QFileInfo(part).path();
        if (parent == part)
            break;
        part = parent;
    }
    for (const QString& each : missing) {
        if (::mkdir(QFile::encodeName(each).constData(), 0770) != 0 && !QFileInfo(each).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

bool RestrictToOwnerAndGroup(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions now = QFile::permissions(path);
    return (now & others) == 0 || QFile::setPermissions(path, now & ~others);
}

} // namespace platform
