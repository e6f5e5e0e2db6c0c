#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// Stand-in for the registry: per-user application settings (application,
// section, key) and machine-wide values (a key path and a value name), kept
// in settings files under one root folder that tests can move.
class SettingsStore {
public:
    static void SetRoot(const QString& folder);  // empty: the user's configuration folder
    static QString Root();

    // Per-user application settings; a missing key reads as the default.
    static QString GetSetting(const QString& application, const QString& section, const QString& key,
                              const QString& defaultValue = {});
    static void SaveSetting(const QString& application, const QString& section, const QString& key,
                            const QString& value);

    // Machine-wide values, e.g. ("SOFTWARE\\Company\\Intake\\3.10.0", "Key Press Time").
    static QVariant GetMachineValue(const QString& keyPath, const QString& valueName, const QVariant& defaultValue = {});
    static void SetMachineValue(const QString& keyPath, const QString& valueName, const QVariant& value);
};

} // namespace platform
