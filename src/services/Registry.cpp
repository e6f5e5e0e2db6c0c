/*
 * Keeps typed registry values as text in the settings store, with the type carried by a prefix.
 * SetRegistryValue passes its work to WriteRegValue, which encodes the value and reads it back to
 * detect a refusal; GetRegistryValue undoes the encoding. Both directions must map root, path and
 * value name through the same two helpers, or a written value would not be found again.
 */
#include "services/Registry.h"

#include "platform/system/SettingsStore.h"

#include <QRegularExpression>

using platform::SettingsStore;

namespace {

const QString kDwordPrefix = QStringLiteral("dword:");
const QString kExpandPrefix = QStringLiteral("expand:");
const QString kStringPrefix = QStringLiteral("sz:");

QString StoreKeyPath(RegistryRoot root, const QString& keyPath)
{
    if (root == HKEY_CLASSES_ROOT)
        return QStringLiteral("HKEY_CLASSES_ROOT\\") + keyPath;
    return keyPath;
}

QString StoreValueName(const QString& valueName)
{
    return valueName.isEmpty() ? QStringLiteral("(Default)") : valueName;
}

// Windows-style %NAME% references; an unknown name stays as written.
QString ExpandEnvironment(const QString& text)
{
    // A name needs at least one character, so "%%" stays as written. With X set to 1, "a%X%b"
    // gives "a", then "1", then the tail "b"; text that comes out of a variable is not expanded
    // again.
    static const QRegularExpression reference(QStringLiteral("%([^%]+)%"));
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QByteArray name = m.captured(1).toLocal8Bit();
        out += qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariable(name.constData()) : m.captured(0);
        from = m.capturedEnd();
    }
    out += text.mid(from);
    // The result is cut to 254 characters without any sign to the caller.
    return out.left(254);
}

} // namespace

bool GetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& valueName, QString& value)
{
    const QVariant stored = SettingsStore::GetMachineValue(StoreKeyPath(root, keyPath), StoreValueName(valueName));
    if (!stored.isValid()) {
        value.clear();
        return false;
    }
    QString text = stored.toString();
    // The value is read into a buffer of 1,024 bytes: a longer one counts as unreadable.
    if (text.toUtf8().size() >= 1024) {
        // The size counts the type prefix too: 1,023 bytes pass, 1,024 do not.
        value.clear();
        return false;
    }
    if (text.endsWith(QChar(0)))
        text.chop(1);
    if (text.startsWith(kDwordPrefix)) {
        // "dword:000000ff" becomes "&h000000FF": only the digits are put in upper case.
        bool ok = false;
        const quint32 number = text.mid(kDwordPrefix.size()).toUInt(&ok, 16);
        if (ok)
            value = QStringLiteral("&h") + QStringLiteral("%1").arg(number, 8, 16, QChar(u'0')).toUpper();
        // A number that cannot be read leaves the value as it was, as for
        // any type the program does not know.
    } else if (text.startsWith(kExpandPrefix)) {
        value = ExpandEnvironment(text.mid(kExpandPrefix.size()));
    } else if (text.startsWith(kStringPrefix)) {
        // Just one "sz:" is removed, so a string that itself began with it comes back whole.
        value = text.mid(kStringPrefix.size());
    } else {
        value = text;
    }
    // True is also returned for an unreadable number, where VALUE still holds what the caller put
    // in.
    return true;
}

long WriteRegValue(const RegistryKey& key, const QString& valueName, int valueType, const QString& value)
{
    QString stored;
    switch (valueType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        // A plain string "dword:5" is stored as "sz:dword:5"; without the extra prefix it would be
        // read back as a number.
        stored = value;
        if (valueType == REG_EXPAND_SZ)
            stored.prepend(kExpandPrefix);
        else if (value.startsWith(kDwordPrefix) || value.startsWith(kExpandPrefix) || value.startsWith(kStringPrefix))
            stored.prepend(kStringPrefix);
        break;
    case REG_DWORD: {
        // The text as a 32-bit number ("&h" hexadecimal or decimal).
        const QString t = value.trimmed();
        // Parsing in 64 bits accepts both "&hFFFFFFFF" and "-1", which are each stored as
        // ffffffff. Larger numbers keep their low 32 bits, and text that is no number is written
        // as 0.
        bool ok = false;
        qint64 number = t.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                                 : t.toLongLong(&ok);
        if (!ok)
            number = 0;
        stored = kDwordPrefix + QStringLiteral("%1").arg(static_cast<quint32>(number), 8, 16, QChar(u'0'));
        break;
    }
    default:
        return 0;
    }
    const QString path = StoreKeyPath(key.root, key.path);
    const QString name = StoreValueName(valueName);
    SettingsStore::SetMachineValue(path, name, stored);
    // The store reports nothing itself; a value that does not read back was refused.
    if (SettingsStore::GetMachineValue(path, name).toString() != stored)
        return 5;
    return 0;
}

bool SetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& valueName, QString& value,
                      int valueType)
{
    const RegistryKey key{root, keyPath};
    // An empty path is refused before anything is written. VALUE is emptied on failure, so a
    // caller that still needs the text must keep its own copy.
    if (keyPath.isEmpty() || WriteRegValue(key, valueName, valueType, value) != 0) {
        value.clear();
        return false;
    }
    return true;
}
