#pragma once

#include <QString>

// The registry as the program uses it, kept in the settings store's
// machine-wide values (platform::SettingsStore): the machine-wide root under
// its own key paths ("SOFTWARE\...") and the file-type root under
// "HKEY_CLASSES_ROOT\...". A key's default value has the value name "(Default)".
//
// Values keep their type in their stored text, in the form registry exports
// use: "dword:00000105" for a 32-bit number, "expand:" before an expandable
// text; any other text is a plain string (one that would look like a typed
// value is stored behind "sz:").
enum RegistryRoot : unsigned {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_LOCAL_MACHINE = 0x80000002u
};

enum RegistryValueType { REG_SZ = 1, REG_EXPAND_SZ = 2, REG_DWORD = 4 };

// An open key: its root and path.
struct RegistryKey {
    RegistryRoot root = HKEY_LOCAL_MACHINE;
    QString path;
};

// Reads one value as text into VALUE: a string as it is, an expandable string
// with its %NAME% references expanded, a 32-bit number as "&h" and eight
// hexadecimal digits. False (and VALUE emptied) when the key or value is missing.
bool GetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& valueName, QString& value);

// Creates the key when needed and writes one value; false (and VALUE emptied)
// when it cannot be written.
bool SetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& valueName, QString& value,
                      int valueType);

// Writes one value into an open key: 0 on success (also for a type it does not
// write), else the system's code for a refused write (5, access denied).
long WriteRegValue(const RegistryKey& key, const QString& valueName, int valueType, const QString& value);
