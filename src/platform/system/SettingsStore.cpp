/*
 * Reads and writes settings as INI files under Root(): one file per application in its "user"
 * folder, and machine.ini for machine values. Each call opens its own QSettings on a path built
 * from g_root, so SetRoot has to come before the first call that should use the new folder. The
 * two writers make the folder, write, sync and then narrow the file's permissions; the readers
 * fall back on the caller's default.
 */
#include "platform/system/SettingsStore.h"

#include "platform/system/PrivateFiles.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
QString g_root;

// QSettings separates groups with "/", so the path "SOFTWARE\Company" with the value name "Size"
// is stored as "SOFTWARE/Company/Size".
QString GroupKey(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}
}

void SettingsStore::SetRoot(const QString& folder) { g_root = folder; }

QString SettingsStore::Root()
{
    if (!g_root.isEmpty())
        return g_root;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/intake");
}

QString SettingsStore::GetSetting(const QString& application, const QString& section, const QString& key,
                                  const QString& defaultValue)
{
    QSettings s(Root() + QStringLiteral("/user/") + application + QStringLiteral(".ini"), QSettings::IniFormat);
    return s.value(section + u'/' + key, defaultValue).toString();
}

void SettingsStore::SaveSetting(const QString& application, const QString& section, const QString& key,
                                const QString& value)
{
    MakePrivateFolder(Root() + QStringLiteral("/user"));
    const QString file = Root() + QStringLiteral("/user/") + application + QStringLiteral(".ini");
    QSettings s(file, QSettings::IniFormat);
    s.setValue(section + u'/' + key, value);
    // The file has to be on disk before the next step: RestrictToOwnerAndGroup returns false for a
    // path that does not exist.
    s.sync();
    RestrictToOwnerAndGroup(file);  // later writes keep the file's permissions
}

QVariant SettingsStore::GetMachineValue(const QString& keyPath, const QString& valueName, const QVariant& defaultValue)
{
    QSettings s(Root() + QStringLiteral("/machine.ini"), QSettings::IniFormat);
    return s.value(GroupKey(keyPath) + u'/' + valueName, defaultValue);
}

void SettingsStore::SetMachineValue(const QString& keyPath, const QString& valueName, const QVariant& value)
{
    MakePrivateFolder(Root());
    QSettings s(Root() + QStringLiteral("/machine.ini"), QSettings::IniFormat);
    s.setValue(GroupKey(keyPath) + u'/' + valueName, value);
    s.sync();
    RestrictToOwnerAndGroup(Root() + QStringLiteral("/machine.ini"));
}

} // namespace platform
