/*
 * Translates paths under a mounted network share into their "//server/..." form by reading the
 * kernel's mount table, and tells local paths from network ones. When no translation can be made,
 * the path comes back as given. A separate helper makes sure a file exists before its path is
 * used.
 */
#include "services/UncPaths.h"

#include "services/ErrorReport.h"

#include <QFile>
#include <QTextStream>

namespace {

bool IsNetworkFileSystem(const QString& type)
{
    return type == QLatin1String("cifs") || type == QLatin1String("smb3") || type == QLatin1String("smbfs")
        || type.startsWith(QLatin1String("nfs"));
}

// Mount tables escape blanks and other characters as \ooo.
QString Unescape(const QString& field)
{
    // Three octal digits after a backslash make one character: "My\040Files" becomes "My Files".
    // Anything else is copied as it stands.
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

QString GetUNCName(const QString& path)
{
    if (path.isEmpty() || !path.startsWith(u'/') || path.startsWith(QLatin1String("//")))
        return path;
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly | QIODevice::Text))
        return path;
    QString bestMount, bestSource;
    QTextStream in(&mounts);
    while (!in.atEnd()) {
        // The first three fields are the source, the mount point and the file system type.
        const QStringList f = in.readLine().split(u' ');
        if (f.size() < 3 || !IsNetworkFileSystem(f[2]))
            continue;
        const QString mountPoint = Unescape(f[1]);
        // The added slash keeps a mount at /mnt/data from claiming /mnt/database.
        const bool under = path == mountPoint || path.startsWith(mountPoint.endsWith(u'/') ? mountPoint : mountPoint + u'/');
        // With nested mounts the longest mount point wins, being the one nearest the file.
        if (under && mountPoint.size() > bestMount.size()) {
            bestMount = mountPoint;
            bestSource = Unescape(f[0]);
        }
    }
    if (bestMount.isEmpty())
        return path;
    // "server:/export" (NFS) and "//server/share" (SMB) both become "//server/...".
    QString share = bestSource;
    if (!share.startsWith(QLatin1String("//"))) {
        const qsizetype colon = share.indexOf(u':');
        if (colon < 0)
            return path;
        share = QStringLiteral("//") + share.left(colon) + share.mid(colon + 1);
    }
    if (share.endsWith(u'/'))
        share.chop(1);
    // The rest of the path keeps its leading slash: /mnt/s/a.txt on a share mounted at /mnt/s
    // becomes "//server/export/a.txt".
    return share + path.mid(bestMount.endsWith(u'/') ? bestMount.size() - 1 : bestMount.size());
}

bool IsLocalDrivePath(const QString& path)
{
    if (path.size() > 1 && path[1] == u':')
        return true;
    return path.startsWith(u'/') && !path.startsWith(QLatin1String("//"));
}

QString GetShortFilePath(const QString& path)
{
    QFile file(path);
    // Only a missing file is opened for writing, since opening an existing one this way would
    // empty it.
    if (path.isEmpty() || (!file.exists() && !file.open(QIODevice::WriteOnly)))
        UnexpectedError(QStringLiteral("GetShortFilePath:'") + path + u'\'', 75, QStringLiteral("Path/File access error"));
    file.close();
    return path;
}
