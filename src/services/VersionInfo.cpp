/*
 * Supplies version strings for a file, from compiled-in values when it is the running program and
 * from a text sidecar otherwise, and writes such sidecars. Reading and writing share one table of
 * names, whose order is also the index order of gFileVersionInfo. Results are left in that global
 * array, so each read replaces the previous file's strings. A separate function turns a dotted
 * version into a number that can be compared.
 */
#include "services/VersionInfo.h"

#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/MessageBox.h"
#include "platform/data/functions/VbFunctions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <cmath>
#include <limits>

std::array<QString, 9> gFileVersionInfo;

namespace {

// These serve as array order, as placeholders for strings not found and as keys in the sidecar.
// ProgramVersionStrings must list its values in the same order.
const std::array<const char*, 9> kVersionNames = {"CompanyName",      "FileDescription", "FileVersion",
                                                  "InternalName",     "LegalCopyright",  "OriginalFileName",
                                                  "ProductName",      "ProductVersion",  "OLESelfRegister"};

bool IsRunningProgram(const QString& path)
{
    if (!QCoreApplication::instance())
        return false;
    // Canonical paths resolve symbolic links, so a link to the program counts as the program. A
    // file that does not exist yields an empty path and never matches.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString other = QFileInfo(path).canonicalFilePath();
    return !other.isEmpty() && other == self;
}

// The running program's version strings; OLESelfRegister is not one of them.
std::array<QString, 9> ProgramVersionStrings()
{
    const QString company = CompanyText();
    return {company,
            gAppTitle,
            ProgramVersionText(),
            gExeName,
            QStringLiteral("Copyright (C) ") + company.section(u';', 0, 0).trimmed(),
            ExecutableFileName(gExeName),
            gAppTitle,
            ProgramVersionText(),
            QString()};
}

} // namespace

QString VersionSidecarPath(const QString& path) { return path + QStringLiteral(".version"); }

void ReadFileVersionInfo(const QString& path)
{
    // Resetting every element first means an early return leaves the bare names, not the strings
    // of the file read before.
    for (std::size_t i = 0; i < kVersionNames.size(); ++i)
        gFileVersionInfo[i] = QString::fromLatin1(kVersionNames[i]);

    if (IsRunningProgram(path)) {
        const std::array<QString, 9> own = ProgramVersionStrings();
        // Empty strings are passed over, so OLESelfRegister keeps its placeholder.
        for (std::size_t i = 0; i < own.size(); ++i)
            if (!own[i].isEmpty())
                gFileVersionInfo[i] = own[i];
        return;
    }

    const QString sidecar = VersionSidecarPath(path);
    if (!QFileInfo(path).exists() || !QFileInfo(sidecar).isFile()) {
        const QString text = QStringLiteral("No Version information is available for file '") + path + u'\'' + vbCrLf
            + QStringLiteral("Please ensure that the proper file name was entered.") + vbCrLf
            + QStringLiteral("You will be given an opportunity to enter the information manually");
        ShowMessage(text, vbOKOnly | vbInformation);
        return;
    }
    QFile file(sidecar);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MsgBox(QStringLiteral("GetFileVersionInfo failed."), vbOKOnly, gAppTitle);
        return;
    }
    QHash<QString, QString> strings;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // This drops comments, lines without an equals sign and lines with nothing before it.
        if (line.startsWith(u'#') || equals <= 0)
            continue;
        // The split is at the first equals sign, so "ProductName = A=B" gives "productname" and
        // "A=B". Keys are lower-cased to match in any case, and a repeated name keeps its last
        // value.
        strings.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    if (strings.isEmpty()) {
        MsgBox(QStringLiteral("VerQueryValue failed."), vbOKOnly, gAppTitle);
        return;
    }
    for (std::size_t i = 0; i < kVersionNames.size(); ++i) {
        const auto found = strings.constFind(QString::fromLatin1(kVersionNames[i]).toLower());
        if (found != strings.constEnd()) {
            // The string up to its first null character.
            const qsizetype nul = found->indexOf(QChar(0));
            gFileVersionInfo[i] = nul < 0 ? *found : found->left(nul);
        }
    }
}

bool WriteFileVersionInfo(const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure on the way
    // leaves an existing sidecar untouched.
    QSaveFile file(VersionSidecarPath(path));
    // For the owner and the group only, as every file the program writes,
    // whatever the umask.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::WriteGroup))
        return false;
    const std::array<QString, 9> own = ProgramVersionStrings();
    QByteArray text = "# Version information of " + QFileInfo(path).fileName().toUtf8() + '\n';
    for (std::size_t i = 0; i < own.size(); ++i)
        if (!own[i].isEmpty())
            text += QByteArray(kVersionNames[i]) + '=' + own[i].toUtf8() + '\n';
    file.write(text);
    // An earlier write error also makes commit return false, which is why the result of write is
    // not tested.
    return file.commit();
}

// "2.5.13" gives 2,000,000 + 50,000 + 13 = 2,050,013. Numbers sort like versions only while the
// minor part stays below 100 and the revision below 10,000.
qint32 ParseVersionNumber(const QString& text)
{
    // At most three parts; a fourth is ignored and missing ones count as 0.
    const QStringList pieces = text.split(u'.');
    double parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < pieces.size(); ++i) {
        const QVariant value = platform::vb::Val(pieces[i]);
        parts[i] = value.isNull() ? 0.0 : value.toDouble();
    }
    const double result =
        std::round(std::round(std::round(parts[0] * 1000000.0) + parts[1] * 10000.0) + parts[2]);
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined. "3000.0.0" would be 3,000,000,000, above the limit of 2,147,483,647, and gives 0.
    if (!std::isfinite(result) || result > std::numeric_limits<qint32>::max()
        || result < std::numeric_limits<qint32>::min())
        return 0;
    return static_cast<qint32>(result);
}
