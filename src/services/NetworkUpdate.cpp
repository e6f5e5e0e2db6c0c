/*
 * Brings the installed program up to date from a release in a network folder, either file by file
 * through a separate updater program or by running the release's setup. UpdateApplication settles
 * the folder, reads the manifest of SHA-256 sums and has StageVerified copy files into the staging
 * folder and check the copies. A refused file ends the attempt through ShowRefusal, which empties
 * that folder again. Once the files have passed, the databases are closed, the other program is
 * started from the local copies or to install them, and ProgramTerminated ends this one.
 */
#include "services/NetworkUpdate.h"

#include "services/ErrorReport.h"
#include "services/Launching.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"
#include "platform/system/PrivateFiles.h"
#include "platform/system/SettingsStore.h"
#include "services/CloseDatabases.h"
#include "platform/system/FolderPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

using platform::DataError;

namespace {

const QString kManifestName = QStringLiteral("manifest.sha256");
constexpr long kFileAccessError = 75;
constexpr long kPathNotFound = 76;

// A relative path that stays inside the folder it is relative to.
bool IsSafeRelativePath(const QString& path)
{
    // The path must already use forward slashes. "Setup/Disk1/x" passes; "/x", "C:x", "a//b", "a/"
    // and "../x" do not.
    if (path.isEmpty() || path.startsWith(u'/') || (path.size() > 1 && path[1] == u':'))
        return false;
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// Copies FOLDER + RELATIVE into the staging folder and checks the copy's sum
// against the manifest. The staged path, or empty when the file is refused.
QString StageVerified(const QString& folder, const QString& relative, const QHash<QString, QString>& manifest)
{
    // This refusal leaves no line in the log, unlike the two below. An empty result means refused;
    // a copy that fails throws DataError instead.
    if (IsNeverCopied(QFileInfo(relative).fileName()))
        return {};
    // The lookup is case-sensitive and takes the path relative to the release folder, with forward
    // slashes, as ReadUpdateManifest stores it.
    const auto expected = manifest.constFind(relative);
    if (expected == manifest.constEnd()) {
        WriteLog(QStringLiteral("Update refused: '") + relative + QStringLiteral("' is not in the update manifest"));
        return {};
    }
    const QString target = UpdateStagingFolder() + relative;
    platform::MakePrivateFolder(QFileInfo(target).absolutePath());  // the staged program runs from here
    // QFile::copy does not overwrite, so a file left at the target would make the copy fail.
    QFile::remove(target);
    if (!QFile::copy(folder + relative, target))
        throw DataError(kFileAccessError, QStringLiteral("Unable to copy '") + folder + relative + QStringLiteral("' to '")
                                              + target + u'\'');
    // The copy is what will be used, so the copy is what is checked.
    if (FileSha256(target) != *expected) {
        QFile::remove(target);
        WriteLog(QStringLiteral("Update refused: '") + relative
                 + QStringLiteral("' does not match its checksum in the update manifest"));
        return {};
    }
    return target;
}

void ClearStagingFolder()
{
    QDir staging(UpdateStagingFolder());
    if (staging.exists())
        staging.removeRecursively();
}

void ShowRefusal(const QString& folder, const QString& relative, const QString& tail)
{
    // Files that passed before the refused one are removed as well, so no partial release stays
    // behind.
    ClearStagingFolder();
    const QString text = QStringLiteral("The update in '") + folder + QStringLiteral("' could not be verified.") + vbCrLf
        + u'\'' + relative + QStringLiteral("' is missing from its manifest or does not match its checksum.") + vbCrLf
        + vbCrLf + tail;
    ShowMessage(text, vbOKOnly | vbExclamation);
}

void CloseEverything()
{
    CloseAllDatabases();
    CloseDataConnection();
    CloseLogFile();
}

// Unlike EndProgram(int), this closes no database; CloseEverything has to run first. The exit code
// 0 marks a normal end.
[[noreturn]] void EndProgram()
{
    platform::UnloadAllWindows();
    throw ProgramTerminated(0);
}

} // namespace

// Ends in a slash because callers append relative paths to it directly; gProgramFolder must end in
// a separator for the same reason.
QString UpdateStagingFolder() { return gProgramFolder + QStringLiteral("UpdateFiles/"); }

QString UpdateListPath() { return gProgramFolder + gExeName + QStringLiteral(".dat"); }

// Keeps a site's own data out of an update: databases with their lock and journal files, settings,
// backups, logs, and the update's own manifest and list.
bool IsNeverCopied(const QString& fileName)
{
    static const QStringList neverSuffixes = {
        QStringLiteral("mdb"),    QStringLiteral("accdb"),      QStringLiteral("cfg"),    QStringLiteral("ldb"),
        QStringLiteral("laccdb"), QStringLiteral("bak"),        QStringLiteral("bk"),     QStringLiteral("old"),
        QStringLiteral("db"),     QStringLiteral("sqlite"),     QStringLiteral("sqlite3"), QStringLiteral("db-journal"),
        QStringLiteral("db-wal"), QStringLiteral("db-shm"),     QStringLiteral("log")};
    // Everything is compared in lower case, so new entries in the list must be lower case and
    // without the dot.
    const QString lower = fileName.toLower();
    if (lower.endsWith(u'~') || lower == kManifestName || lower == (gExeName + QStringLiteral(".dat")).toLower())
        return true;
    const qsizetype dot = lower.lastIndexOf(u'.');
    // Only the text after the last dot counts: "data.db-wal" gives "db-wal", hence the journal
    // endings are listed whole. A name without a dot passes.
    return dot >= 0 && neverSuffixes.contains(lower.mid(dot + 1));
}

QString FileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// Returns sums in lower case, as FileSha256 writes them, keyed by relative path. A manifest that
// cannot be opened gives an empty table, and StageVerified then refuses whatever it is asked for.
QHash<QString, QString> ReadUpdateManifest(const QString& manifestPath)
{
    QHash<QString, QString> sums;
    QSet<QString> conflicting;
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sums;
    // 64 hex digits, a blank, a second blank or an asterisk, then the path to the end of the line,
    // blanks included.
    static const QRegularExpression line(QStringLiteral("^([0-9A-Fa-f]{64}) [ *](.+)$"));
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).remove(u'\r').remove(u'\n');
        if (text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) {
            WriteLog(QStringLiteral("Update manifest line ignored: ") + text);
            continue;
        }
        QString path = m.captured(2);
        path.replace(u'\\', u'/');
        if (!IsSafeRelativePath(path)) {
            WriteLog(QStringLiteral("Update manifest line ignored: ") + text);
            continue;
        }
        const QString sum = m.captured(1).toLower();
        // A path listed twice with the same sum is harmless; with two different sums neither can
        // be believed. Such paths are only noted here and removed after the loop, so that a third
        // line cannot bring one back.
        if (sums.contains(path) && sums.value(path) != sum)
            conflicting.insert(path);
        sums.insert(path, sum);
    }
    for (const QString& path : conflicting)
        sums.remove(path);
    return sums;
}

void UpdateApplication(bool fullInstallation)
{
    try {
        const QString tail = QStringLiteral("Contact Information Services if ") + gExeName
            + QStringLiteral(" fails to start properly") + vbCrLf + gExeName + QStringLiteral(" is terminating");

        // The folder already in use goes first, then the stored NDIR setting, then gUpdateAppDir.
        // The choice is written back to gNetworkFolder, so a later call starts from it.
        QString folder = gNetworkFolder;
        if (folder.isEmpty())
            folder = platform::SettingsStore::GetSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"));
        if (folder.isEmpty())
            folder = gUpdateAppDir;
        folder = WithSeparator(folder);
        gNetworkFolder = folder;

        const QString exeName = ExecutableFileName(gExeName);
        const QString updater = gProgramFolder + ExecutableFileName(QStringLiteral("UpdApp"));
        // The file-by-file route needs the program in the release and the updater installed here.
        // If either is missing, or a full installation is asked for, control goes on to the setup
        // route below.
        if (!folder.isEmpty() && QFileInfo(folder + exeName).isFile() && !fullInstallation && QFileInfo(updater).isFile()) {
            ShowMessage(gExeName + QStringLiteral(" will be updated to the current version automatically.") + vbCrLf
                       + QStringLiteral("Re-run the application to use the new program version.") + vbCrLf + vbCrLf + tail,
                   vbOKOnly | vbInformation);

            // Stage and check every file of the release before anything is listed.
            const QDir network(folder);
            if (!network.exists())
                throw DataError(kPathNotFound, QStringLiteral("Path not found: '") + folder + u'\'');
            const QHash<QString, QString> manifest = ReadUpdateManifest(folder + kManifestName);
            // Emptied before the first copy, so that nothing from an earlier attempt mixes with
            // this release.
            ClearStagingFolder();
            QStringList lines;
            // The program itself goes first and is required: without a manifest entry for it the
            // update stops, whereas other unlisted files are merely passed over.
            const QString stagedProgram = StageVerified(folder, exeName, manifest);
            if (stagedProgram.isEmpty()) {
                ShowRefusal(folder, exeName, tail);
                return;
            }
            // One line per file, the staged copy and then its destination: for a file x, "<program
            // folder>UpdateFiles/x, <program folder>x".
            lines << stagedProgram + QStringLiteral(", ") + gProgramFolder + exeName;
            // Only files directly in the release folder are taken, not subfolders or symbolic
            // links.
            const QFileInfoList files =
                network.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
            for (const QFileInfo& file : files) {
                const QString name = file.fileName();
                if (name == exeName || IsNeverCopied(name) || !manifest.contains(name))
                    continue;
                const QString staged = StageVerified(folder, name, manifest);
                // Names that are unlisted or never copied were skipped above, so an empty result
                // here means the checksum did not match.
                if (staged.isEmpty()) {
                    // A release with one wrong file is not installed at all.
                    ShowRefusal(folder, name, tail);
                    return;
                }
                lines << staged + QStringLiteral(", ") + gProgramFolder + name;
            }

            // QSaveFile writes to a temporary file and puts it in place on commit, so a failed
            // write never leaves half a list under the real name.
            QSaveFile list(UpdateListPath());
            QByteArray text;
            for (const QString& l : lines)
                text += l.toUtf8() + "\r\n";
            if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size() || !list.commit())
                throw DataError(kFileAccessError, QStringLiteral("Unable to write '") + UpdateListPath() + u'\'');

            // ShellAndWait does not wait, so the updater runs beside this program for a moment;
            // the databases have to be closed before it starts.
            CloseEverything();
            ShellAndWait(updater, {}, vbNormalFocus);
            EndProgram();
        }

        const QString setupName = ExecutableFileName(QStringLiteral("Setup"));
        const QString firstSetup = QStringLiteral("Setup/Disk1/") + setupName;
        const QString secondSetup = QStringLiteral("Setup/") + setupName;
        QString setup;
        if (!folder.isEmpty() && QFileInfo(folder + firstSetup).isFile())
            setup = firstSetup;
        else if (!folder.isEmpty() && QFileInfo(folder + secondSetup).isFile())
            setup = secondSetup;

        // When both places lack a setup, the message names the second one, Setup/, not
        // Setup/Disk1/.
        if (setup.isEmpty()) {
            const QString text = QStringLiteral("Unable to locate the Setup Installation file at '") + folder + secondSetup
                + QStringLiteral("'.") + vbCrLf + QStringLiteral("A full installation must be done manually.");
            ShowMessage(text, vbOKOnly | vbInformation);
            return;
        }
        const QString text = QStringLiteral("Respond 'YES' to run Install Shield to re-install the application for you.") + vbCrLf
            + QStringLiteral("-or-") + vbCrLf + QStringLiteral("Respond 'NO' to skip the installation process") + vbCrLf
            + vbCrLf + QStringLiteral("You may re-run ") + gExeName
            + QStringLiteral(" after the new installation is complete.") + vbCrLf + vbCrLf + tail;
        if (ShowMessage(text, vbYesNo) != vbYes)
            return;
        ClearStagingFolder();
        // The manifest has to list the setup with its subfolder, for that relative path is the
        // key; the staged copy keeps the same subfolder.
        const QString stagedSetup = StageVerified(folder, setup, ReadUpdateManifest(folder + kManifestName));
        if (stagedSetup.isEmpty()) {
            ShowRefusal(folder, setup, tail);
            return;
        }
        CloseEverything();
        // The verified copy runs from the setup folder, where its media lie.
        ShellAndWait(stagedSetup, {}, vbMinimizedFocus, QFileInfo(folder + setup).absolutePath());
        // ProgramTerminated is no DataError, so it passes the handler below and reaches the
        // caller.
        EndProgram();
    } catch (const DataError& e) {
        // Copy, path and list failures end here. UnexpectedError does not return, so after one of
        // them the program ends rather than going on with a partly prepared update.
        UnexpectedError(QStringLiteral("UpdateApplication"), e);
    }
}
