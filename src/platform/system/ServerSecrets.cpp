/*
 * Keeps server passwords in one INI file, each under a key built from server, database and user.
 * Store and Lookup work out the path and the key in the same way, so a password is found again
 * only while the folder given to SetFolder stays the same. Store readies the folder and the file's
 * permissions before it writes; Lookup just reads.
 */
#include "platform/system/ServerSecrets.h"

#include "platform/system/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
QString g_folder;

// Case is ignored for server and database but kept for the user: ("SRV", "Intake", "Ann") becomes
// "srv%7Cintake%7CAnn".
QString EntryKey(const QString& server, const QString& database, const QString& user)
{
    // QSettings keys may not hold "/" or "\"; percent-encoding keeps them apart.
    const QString raw = server.toLower() + u'|' + database.toLower() + u'|' + user;
    return QString::fromLatin1(raw.toUtf8().toPercentEncoding());
}
}

void ServerSecrets::SetFolder(const QString& folder) { g_folder = folder; }

QString ServerSecrets::FilePath()
{
    const QString folder = g_folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/intake")
        : g_folder;
    return folder + QStringLiteral("/server-credentials.ini");
}

void ServerSecrets::Store(const QString& server, const QString& database, const QString& user, const QString& password)
{
    const QString path = FilePath();
    MakePrivateFolder(QFileInfo(path).absolutePath());
    {
        // An empty file is made and narrowed to its owner first, so that the password goes into a
        // file that already has these permissions.
        QFile touch(path);
        if (!touch.exists() && touch.open(QIODevice::WriteOnly))
            touch.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings store(path, QSettings::IniFormat);
    store.setValue(QStringLiteral("passwords/") + EntryKey(server, database, user), password);
    store.sync();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A missing file or entry reads as an empty string, just as a stored empty password does.
QString ServerSecrets::Lookup(const QString& server, const QString& database, const QString& user)
{
    const QString path = FilePath();
    if (!QFile::exists(path))
        return {};
    QSettings store(path, QSettings::IniFormat);
    return store.value(QStringLiteral("passwords/") + EntryKey(server, database, user)).toString();
}

} // namespace platform
