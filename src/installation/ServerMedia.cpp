/*
 * Copies a release from its installation media and the program folder to the server's folder, then
 * lists what it copied with checksums. DetermineDiskCount has to run first, because the disk loop
 * goes by DiskCount. CopyDiskFiles then lists and copies each disk into "Setup/", copies the
 * program files beside it, and turns the result into Outcome. The steps share the file and folder
 * lists, which are rebuilt for each disk, and m_copied and CopyFailures, which grow over the whole
 * run. A failed copy does not stop the run, but a single entry in CopyFailures holds back the
 * program itself and the manifest.
 */
#include "installation/ServerInstallation.h"

#include "platform/data/functions/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "platform/system/PrivateFiles.h"
#include "platform/system/WindowHooks.h"
#include "services/NetworkUpdate.h"
#include "services/RunLog.h"
#include "services/VersionInfo.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/FolderPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace {

// The program files a server installation carries, by more than this many
// the folder is not a program folder.
constexpr int kMaxProgramFiles = 100;
// The largest value a qint16 holds, the type the disk count is cast to.
constexpr int kMaxDiskCount = 32767;

// Groups the digits with commas whatever the machine's own locale: 1234 becomes "1,234".
QString Counted(qsizetype n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n)); }

// The file of FOLDER named NAME in any case of letters; empty when none.
QString FileNamedAnyCase(const QString& folder, const QString& name)
{
    // The folder is listed and compared because opening the name directly would miss "LAYOUT.BIN"
    // on a file system that tells case apart. The path returned has the spelling found on the
    // disk.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return WithSeparator(folder) + file;
    return {};
}

// A copy that replaces the target; the copy on the share is writable by
// its owner and kept from others whatever the source allowed.
bool CopyReplacing(const QString& source, const QString& target)
{
    // QFile::copy does not overwrite, so an existing target has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    if (!QFile::copy(source, target))
        return false;
    // The copy takes over the source's permissions, so a file from a read-only medium would arrive
    // read-only and could hinder the next replacement.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    return platform::RestrictToOwnerAndGroup(target);
}

} // namespace

// Fills lstDirectories with every folder below the medium's root and lstFiles with what is to be
// copied. Folders below the top level go into both lists, so they count as entries: a root with
// a.txt and a folder D holding E and b.txt gives three entries, a.txt, D/E and D/b.txt, while D
// stands only in lstDirectories. Links are left out, so the walk cannot run in circles.
void ServerInstallation::CreateFleList(const QString& mediaFolder)
{
    lstDirectories.clear();
    lstFiles.clear();
    const QDir root(mediaFolder);
    if (mediaFolder.isEmpty() || !root.exists())
        return;  // no medium there: nothing listed, the count stays
    const QString base = WithSeparator(mediaFolder);
    const auto files = QDir::Files | QDir::NoSymLinks;
    const auto folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString& file : root.entryList(files, QDir::Name))
        lstFiles << base + file;
    for (const QString& folder : root.entryList(folders, QDir::Name))
        lstDirectories << base + folder;
    // Breadth first: the work list grows while it is walked.
    for (qsizetype i = 0; i < lstDirectories.size(); ++i) {
        // The entry is read by index and copied into path, since appending to the list below may
        // move its elements and leave a reference dangling.
        const QDir dir(lstDirectories.at(i));
        const QString path = lstDirectories.at(i) + u'/';
        for (const QString& folder : dir.entryList(folders, QDir::Name)) {
            // Appending at the end keeps parents ahead of their children, the order in which
            // CreateDirectoryStructure makes them.
            lstDirectories << path + folder;
            lstFiles << path + folder;
        }
        for (const QString& file : dir.entryList(files, QDir::Name))
            lstFiles << path + file;
    }
    FileCountText = Counted(lstFiles.size());
}

bool ServerInstallation::DetermineDiskCount()
{
    Status(QStringLiteral("Determining which files to copy..."));
    gSourceFolder = SourceDrive;
    DiskCount = 0;  // read from these media or not at all
    const QString layout = FileNamedAnyCase(gSourceFolder, QStringLiteral("Layout.bin"));
    QFile file(layout);
    if (!layout.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // Upper case throughout lets the searches below match the name in any case of letters.
        const QByteArray text = file.readAll().toUpper();
        // The last "DATA" that a character still follows names the last cabinet.
        const qsizetype at = text.size() >= 5 ? text.lastIndexOf("DATA", text.size() - 5) : -1;
        if (at >= 0) {
            const qsizetype dot = text.indexOf('.', at);
            if (dot >= 0) {
                // The number lies between "DATA" and the next dot: in "DATA12.CAB" the dot is 6
                // places after the start, so 6 - 4 = 2 characters are taken, "12".
                const QByteArray number = text.mid(at + 4, dot - at - 4);
                qsizetype digits = 0;
                while (digits < number.size() && number.at(digits) >= '0' && number.at(digits) <= '9')
                    ++digits;
                // Only leading digits count, and at most nine of them, which cannot overflow. No
                // digits, or ten and more, give 0.
                const long long count = digits > 0 && digits < 10 ? number.left(digits).toLongLong() : 0;
                // A count of 32768 would turn negative in the cast, so it becomes 0 and ends in
                // the message below.
                DiskCount = count <= kMaxDiskCount ? static_cast<qint16>(count) : qint16(0);
            }
        }
    }
    if (DiskCount > 0)
        return true;
    ShowMessage(QStringLiteral("Unable to determine the number of installation disks from '") + gSourceFolder
               + QStringLiteral("Layout.bin'") + vbCrLf
               + QStringLiteral("Please ensure you have the correct disk and/or location specified"),
           vbOKOnly | vbExclamation, this);
    return false;
}

// The second button, No, is the default, so a stray Enter does not abandon the installation.
int ServerInstallation::ConfirmExitInstall()
{
    platform::Beep();
    return ShowMessage(QStringLiteral("The Server Installation process has not been completed") + vbCrLf
                      + QStringLiteral("Do you want to exit without completing the install?"),
                  vbYesNo | vbExclamation | vbDefaultButton2, this);
}

// Picks files by name alone. The program and the updater must match exactly, while the database
// ending and the shipped suffixes match in any case of letters.
QStringList ServerInstallation::ProgramFiles(const QString& programFolder, bool update)
{
    const QString program = ExecutableFileName(gExeName);
    const QString updater = ExecutableFileName(QStringLiteral("UpdApp"));
    static const QStringList kShipped = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("png")};
    QStringList names;
    const QStringList files = QDir(programFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const bool database = name.endsWith(QLatin1String("DB.MDB"), Qt::CaseInsensitive);
        const bool carried = name == program || name == updater || database
            || kShipped.contains(QFileInfo(name).suffix().toLower());
        // An update leaves out files ending in DB.MDB, so it does not copy over a database of the
        // same name on the server.
        if (carried && !(update && database))
            names << name;
    }
    return names;
}

void ServerInstallation::CreateDirectoryStructure()
{
    Status(QStringLiteral("Creating Directory Structure on Server..."));
    for (const QString& folder : std::as_const(lstDirectories)) {
        // Cutting off gSourceFolder's length leaves the path within the medium: with "D:/",
        // "D:/docs/img" becomes "Setup/docs/img".
        const QString full = NetworkFolder + QStringLiteral("Setup/") + folder.mid(gSourceFolder.size());
        if (QFileInfo(full).isDir())
            continue;
        if (platform::MakePrivateFolder(full))
            Status(QStringLiteral("Creating Directory ") + full + QStringLiteral("..."));
        else
            CopyFailures << full;
    }
}

// Works in two passes, first copying each entry, then checking each against its target. Names go
// into copied relative to NetworkFolder, the form WriteReleaseFiles needs.
void ServerInstallation::XCopyFiles(QStringList& copied)
{
    CreateDirectoryStructure();
    qsizetype position = 0;
    for (const QString& entry : std::as_const(lstFiles)) {
        // The callback gets the position counted from 0, the status text below counts from 1.
        if (copyingEntry)
            copyingEntry(position);
        ++position;
        const QString relative = QStringLiteral("Setup/") + entry.mid(gSourceFolder.size());
        const QString target = NetworkFolder + relative;
        Status(QStringLiteral("Copying file ") + Counted(position) + QStringLiteral(" of ") + FileCountText
               + QStringLiteral(": ") + entry);
        const QFileInfo source(entry);
        if (source.isDir()) {
            if (!platform::MakePrivateFolder(target))
                CopyFailures << entry;
        } else if (!source.isFile() || !CopyReplacing(entry, target)) {
            CopyFailures << entry;  // gone from the disk since it was listed, or not written
        } else {
            copied << relative;
        }
    }
    // The disk counts as copied only when every entry listed is at its target.
    bool whole = true;
    for (const QString& entry : std::as_const(lstFiles)) {
        const QFileInfo source(entry);
        const QFileInfo target(NetworkFolder + QStringLiteral("Setup/") + entry.mid(gSourceFolder.size()));
        // Files are compared by size, not by content. An entry no longer on the medium is neither
        // folder nor file and counts as missing.
        const bool there = source.isDir() ? target.isDir()
                                          : source.isFile() && target.isFile() && target.size() == source.size();
        // The first pass may have recorded this entry already; it is not to be reported twice.
        if (!there && !CopyFailures.contains(entry))
            CopyFailures << entry;
        whole = whole && there;
    }
    if (whole)
        Status(QStringLiteral("Server Files successfully copied"));
}

bool ServerInstallation::WriteReleaseFiles(const QStringList& copied)
{
    const QString program = ExecutableFileName(gExeName);
    if (copied.contains(program)
        && !(WriteFileVersionInfo(NetworkFolder + program)
             && platform::RestrictToOwnerAndGroup(VersionSidecarPath(NetworkFolder + program))))
        return false;
    // The workstations' update copies only what this list names, by its sums.
    QByteArray text = "# SHA-256 sums of the release's files\n";
    // A file found on two disks was copied twice but gets one line, and sorting makes the order
    // independent of the disks.
    QStringList sorted = copied;
    sorted.removeDuplicates();
    sorted.sort();
    for (const QString& relative : std::as_const(sorted)) {
        // The sum is taken from the server's copy, so it describes the file the workstations will
        // read.
        const QString sum = FileSha256(NetworkFolder + relative);
        if (sum.isEmpty())
            return false;
        text += sum.toLatin1() + "  " + relative.toUtf8() + '\n';
    }
    // The manifest is kept from others before its sums are written: the
    // workstations run what it lists.
    QSaveFile manifest(NetworkFolder + QStringLiteral("manifest.sha256"));
    // QSaveFile writes to a temporary file and takes the manifest's name only at commit. If an
    // earlier step fails, the chain stops before that and a previous manifest stays in place.
    return manifest.open(QIODevice::WriteOnly)
        && manifest.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::WriteGroup)
        && manifest.write(text) == text.size() && manifest.commit()
        && platform::RestrictToOwnerAndGroup(NetworkFolder + QStringLiteral("manifest.sha256"));
}

// Returns false only when the operator confirms leaving; copy failures just collect in
// CopyFailures.
bool ServerInstallation::CopySetupDisks()
{
    m_copied.clear();
    QStringList& copied = m_copied;
    for (int disk = 1; disk <= DiskCount; ++disk) {
        if (disk == 1) {
            // The list shown may be of another disk (the folder last used
            // held a later one): the first disk is listed afresh too.
            CreateFleList(gSourceFolder);
            if (filesListed)
                filesListed();
            XCopyFiles(copied);
            continue;
        }
        // Asks until the right disk is in or the operator leaves. Disk 3, for example, is known by
        // its DATA3.CAB; any other disk gives a beep and the same question.
        for (;;) {
            const QString text = QStringLiteral("Please insert installation disk number ") + QString::number(disk)
                + QStringLiteral(" in drive ") + gSourceFolder + QStringLiteral(" and press 'OK' when ready");
            if (MsgBox(text, vbOKCancel | vbInformation, gAppTitle) == vbOK) {
                if (FileNamedAnyCase(gSourceFolder, QStringLiteral("DATA%1.CAB").arg(disk)).isEmpty()) {
                    platform::Beep();
                    continue;
                }
                Status(QStringLiteral("Copying Disk Number %1...").arg(disk));
                // Each disk holds files of its own: the disk in the drive is listed afresh.
                CreateFleList(gSourceFolder);
                if (filesListed)
                    filesListed();
                XCopyFiles(copied);
                break;
            }
            // No to leaving asks for the same disk again.
            if (ConfirmExitInstall() == vbYes) {
                Outcome = vbYes;
                return false;
            }
        }
    }
    return true;
}

void ServerInstallation::CopyProgramFiles()
{
    QStringList programFiles = ProgramFiles(gProgramFolder, IsUpdate);
    // Exactly 100 files still pass. With 101 none is copied, and the single failure entry names
    // the folder.
    if (programFiles.size() > kMaxProgramFiles) {
        CopyFailures << QStringLiteral("more than %1 program files in '%2'").arg(kMaxProgramFiles).arg(gProgramFolder);
        return;
    }
    // The program itself goes last, and only once everything else is on the
    // share: a copy that fails leaves the share's program with its version file.
    const QString program = ExecutableFileName(gExeName);
    if (programFiles.removeAll(program) > 0)
        programFiles << program;
    Status(QStringLiteral("Copying Program Execution Files..."));
    for (const QString& name : std::as_const(programFiles)) {
        // CopyFailures also holds what failed on the setup disks, so a file missing there keeps
        // the program back too.
        if (name == program && !CopyFailures.isEmpty())
            break;
        Status(QStringLiteral("Copying Program Execution Files...[") + name + u']');
        if (CopyReplacing(gProgramFolder + name, NetworkFolder + name))
            m_copied << name;
        else
            CopyFailures << gProgramFolder + name;
    }
    // A failed version file is reported under the manifest's name as well, since both come from
    // the one call.
    if (CopyFailures.isEmpty() && !WriteReleaseFiles(m_copied))
        CopyFailures << NetworkFolder + QStringLiteral("manifest.sha256");
}

void ServerInstallation::StartCopy()
{
    Status(QStringLiteral("Copying Setup Files..."));
    CopyFailures.clear();
    // The closing separator matters because target paths are cut by this length: without it
    // "D:/disk/a.txt" would leave "/a.txt" instead of "a.txt".
    gSourceFolder = WithSeparator(gSourceFolder);
}

// When the operator leaves, Outcome stays vbYes as CopySetupDisks set it, and neither program
// files nor a report follow.
void ServerInstallation::CopyDiskFiles()
{
    StartCopy();
    if (!CopySetupDisks())
        return;  // left unfinished at the operator's wish
    CopyProgramFiles();
    ReportCopyFailures();
}

void ServerInstallation::ReportCopyFailures()
{
    if (!CopyFailures.isEmpty()) {
        WriteLog(QStringLiteral("Server installation: not copied: ") + CopyFailures.join(QStringLiteral(", ")));
        // The log gets the full list, the message the first ten: 12 failures show ten lines and
        // "...", exactly ten show no dots.
        const QStringList shown = CopyFailures.mid(0, 10);
        ShowMessage(QStringLiteral("The following could not be copied to the Server:") + vbCrLf + shown.join(vbCrLf)
                   + (CopyFailures.size() > shown.size() ? vbCrLf + QStringLiteral("...") : QString()),
               vbOKOnly | vbExclamation, this);
        Outcome = -1;
        return;
    }
    Outcome = 0;
}
