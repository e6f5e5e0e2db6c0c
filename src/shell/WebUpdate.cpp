/*
 * Checks the update site for a newer release and, if the user agrees, installs it or passes the
 * download to the browser. The menu check and the timed check both run through
 * mnuUpdateCheck_Click, which reads the tab-separated version.txt, compares versions and asks the
 * user. InstallAutomatically then fetches, verifies and unpacks an archive and writes a shell
 * script that copies the files after the program has ended; if it returns instead of throwing,
 * ManualDownload takes over. The switch, interval and last date of the timed check live in
 * gIniSettings, and the switch must be stored there before rtnSetAutoUpdates is called.
 */
#include "shell/WebUpdate.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "services/Launching.h"
#include "services/NetworkUpdate.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "rules/Cipher.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Clock.h"
#include "platform/system/Pause.h"
#include "platform/system/PrivateFiles.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <zip.h>

namespace {

// In milliseconds, and used twice by HttpGet: as the limit on a silent connection and as the limit
// on the whole request.
int gNetworkTimeoutMs = 30000;
const QString kCrLf = QStringLiteral("\r\n");

// An address needs a host and the http or https scheme, so a file path, another scheme or an empty
// text never reaches the network manager.
bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// The status and body mean something only when answered is true. Otherwise status stays 0, which
// falls outside the 200 to 299 range the callers test for.
struct WebReply {
    bool answered = false;  // the server replied at all
    int status = 0;         // HTTP status
    QByteArray body;
};

// One GET through a local event loop, bounded by the network timeout.
WebReply HttpGet(const QString& address)
{
    WebReply result;
    const QUrl url(address);
    // A refused address looks to the callers just like a server that did not reply.
    if (!IsWebAddress(url))
        return result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The names fetched, such as version.txt, stay the same from release to release, so a cached
    // copy could hide a new one.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(gNetworkTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The transfer timeout above runs out only when no bytes move for that long, while this timer
    // bounds the whole request: at 30000 a body still arriving after 30 seconds is cut off.
    // Aborting makes the reply emit finished, which ends the loop.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(gNetworkTimeoutMs);
    // If the reply has already finished, its signal has passed and nothing would end the loop.
    // User input is held back while waiting, so a click cannot start a second check inside this
    // one.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The attribute is missing when no HTTP response arrived, for example when the host was not
    // found or the connection was refused.
    if (status.isValid()) {
        result.answered = true;
        result.status = status.toInt();
        result.body = reply->readAll();
    }
    // The reply is a child of the manager; deleting it here takes it off the manager's list before
    // the manager itself is destroyed.
    delete reply;
    return result;
}

// The site's text at ADDRESS: empty when nothing could be read. A page the
// server reports as missing reads as "File Not Found", as the check expects.
QString OpenURL(const QString& address)
{
    const WebReply reply = HttpGet(address);
    if (!reply.answered)
        return {};
    // Only these two codes mean "missing". Another error, such as 500, gives an empty text, which
    // the check treats as having no connection.
    if (reply.status == 404 || reply.status == 410)
        return QStringLiteral("File Not Found");
    if (reply.status < 200 || reply.status >= 300)
        return {};
    return QString::fromUtf8(reply.body);
}

// The text is dropped when no window of the program is active.
void Status(const QString& text)
{
    if (QWidget* window = QApplication::activeWindow())
        ShowStatusMessage(window, text);
}

// Holds the hourglass while the check works.
class BusyPointer {
public:
    BusyPointer() { Busy(); }
    ~BusyPointer() { Normal(); }
    void Busy()
    {
        // Qt keeps override cursors on a stack, so each one set must be restored exactly once. The
        // flag makes a repeated Busy or Normal harmless and lets the destructor run after an early
        // Normal.
        if (!m_busy && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_busy = true;
        }
    }
    void Normal()
    {
        if (m_busy) {
            QApplication::restoreOverrideCursor();
            m_busy = false;
        }
    }
private:
    bool m_busy = false;
};

// Fields count from 1, and a number outside the list gives an empty text: asking for field 8 of a
// six-field line yields "" instead of an index error.
QString Field(const QStringList& fields, int number)
{
    return number >= 1 && number <= fields.size() ? fields.at(number - 1) : QString();
}

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens it again. The text it's becomes 'it'\''s'.
QString ShellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// Files an update never replaces: the databases, their lock files and backups.
bool IsProtectedFile(const QString& name)
{
    // The first half matches the ending of the name, the second a file or folder whose name begins
    // with backup. So data/Clients.MDB, old.bk12 and backup1/list.txt match, while mybackup.txt
    // does not.
    static const QRegularExpression pattern(QStringLiteral(R"((\.(mdb|cfg|ldb|laccdb|bak|bk\d*|sqlite|db)$)|(^|/)backup)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// The manual download: instructions first, then the download page in the browser.
void ManualDownload(const QString& updateFolder, const QStringList& fields, const QString& title)
{
    // Field 3 names the instructions page, relative to the update folder; when it is missing or
    // blank the download starts without instructions.
    if (fields.size() >= 3 && !Field(fields, 3).trimmed().isEmpty()) {
        // A missing instructions page shows nothing; its error page is no instruction.
        const WebReply reply = HttpGet(updateFolder + Field(fields, 3).trimmed());
        const QString instructions =
            reply.status >= 200 && reply.status < 300 ? QString::fromUtf8(reply.body) : QString();
        if (!instructions.isEmpty()) {
            WriteLog(QStringLiteral("Upgrade instructions displayed"));
            MsgBox(instructions + QStringLiteral("We suggest using the following download directory: ") + UpdatesFolder()
                       + kCrLf,
                   vbInformation, title);
        }
    }
    // Field 2 names the file to download. If it is missing, the address is that of the update
    // folder itself.
    const QString address = updateFolder + Field(fields, 2);
    WriteLog(QStringLiteral("File download initiated: ") + address);
    ShellOpen(address);
}

// Removes the contents but keeps the folder itself; a folder that does not exist is left
// uncreated.
void EmptyFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(entry.absoluteFilePath());
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(entry.absoluteFilePath()).removeRecursively();
}

const QString kDownloadFailed = QStringLiteral(
    "An error occured while downloading the application update files.\r\nPlease try the Update Process again.  If the "
    "problem persists, Please contact Technical Support.");

// Downloads, verifies and unpacks the update, writes the installer script,
// closes the databases, starts the script and ends the program. Returns only
// when the automatic installation cannot go on (the caller then offers the
// manual download).
void InstallAutomatically(const QString& updateFolder, const QStringList& fields, const QString& title)
{
    const QString updates = UpdatesFolder();
    EmptyFolder(updates);
    // The script that installs the update runs from here: owner and group only.
    platform::MakePrivateFolder(updates);
    platform::RestrictToOwnerAndGroup(updates);
    // No unpacker or updater program is downloaded here: the archive is
    // unpacked by the program itself and the installer is a script it writes.
    const QStringList downloads{QStringLiteral("ReadMe.txt"), QStringLiteral("Update.zip"),
                                QStringLiteral("version.txt")};
    for (int index = 0; index < downloads.size(); ++index) {
        // The first failure ends the installation, and the number logged counts from 1: a failed
        // Update.zip is logged as 2.
        if (!InternetGetFile(updateFolder + downloads.at(index), updates + downloads.at(index), true)) {
            WriteLog(kDownloadFailed + u' ' + QString::number(index + 1));
            return;
        }
        Status(QStringLiteral("File Download %1 of %2 Completed").arg(index + 1).arg(downloads.size()));
    }

    const QString archive = updates + QStringLiteral("Update.zip");
    // The comparison below is exact, so the published value is trimmed and put in lower case;
    // FileSha256 has to deliver lower-case hex as well.
    const QString published = Field(fields, 8).trimmed().toLower();
    const QString actual = FileSha256(archive);
    // A SHA-256 in hex is 64 characters long, so a version.txt without field 8 fails here too.
    // This test must stay ahead of the unpacking, so that nothing is taken from an archive that
    // does not match.
    if (published.size() != 64 || actual.isEmpty() || actual != published) {
        WriteLog(QStringLiteral("Update.zip failed its SHA-256 check (published '") + published
                 + QStringLiteral("', downloaded '") + actual + QStringLiteral("'): Standard Process used"));
        QFile::remove(archive);
        MsgBox(QStringLiteral("The downloaded update files could not be verified, so nothing was installed.")
                   + kCrLf + kCrLf + QStringLiteral("Please try the Update Process again.  If the problem persists, ")
                   + QStringLiteral("Please contact Technical Support."),
               vbExclamation, title);
        return;
    }

    const std::optional<QStringList> files = UnpackArchive(archive, updates);
    // No value means the archive could not be read or unpacked, an empty list that each entry was
    // skipped. In both cases the script would have nothing dependable to copy.
    if (!files || files->isEmpty()) {
        WriteLog(QStringLiteral("modUpdates:Unable to unpack ") + archive + QStringLiteral(": Standard Process used"));
        return;
    }

    const QString script = updates + QStringLiteral("Update.sh");
    // The text goes to a temporary file that takes the script's name only on commit, so a failed
    // write leaves no half script behind.
    QSaveFile out(script);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(UpdateScriptText(QCoreApplication::applicationPid(), *files).toUtf8()) < 0 || !out.commit()) {
        WriteLog(QStringLiteral("modUpdates:Unable to write ") + script + QStringLiteral(": Standard Process used"));
        return;
    }
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup);

    WriteLog(QStringLiteral("Calling '") + script);
    // From here on there is no return to the manual download: the databases are closed and the
    // exception below leaves through mnuUpdateCheck_Click, which passes it on.
    CloseAllDatabases();
    CloseDataConnection();
    ShellAndWait(QStringLiteral("/bin/sh"), {script}, vbNormalFocus, updates);
    // The script finishes the installation once this program has ended.
    throw ProgramTerminated(0);
}

} // namespace

// Takes effect with the next HttpGet; a request under way keeps the limits it started with.
void SetNetworkTimeout(int milliseconds) { gNetworkTimeoutMs = milliseconds; }

// Counts delimiters plus one, ignoring case: "a;b;" has three fields, the last one empty. An empty
// text or an empty delimiter counts as one field.
int CountFields(const QString& text, const QString& delimiter)
{
    if (text.isEmpty() || delimiter.isEmpty())
        return 1;
    return static_cast<int>(text.count(delimiter, Qt::CaseInsensitive)) + 1;
}

// Picks digits by position, so the text must have a one- or two-digit first part, a two-digit
// second part and a four-digit last part. "1.23.0045" has 9 characters and gives "012345";
// "12.34.0056" gives "123456".
QString ReleaseCode(const QString& versionText)
{
    if (versionText.size() == 9)
        return u'0' + versionText.left(1) + versionText.mid(2, 2) + versionText.right(2);
    return versionText.left(2) + versionText.mid(3, 2) + versionText.right(2);
}

// Returns -1, 0 or 1, comparing part by part. Numbers compare by value, so 1.9 is older than 1.10,
// and missing parts count as 0, so 2.1 equals 2.1.0. If either part is no number, both compare as
// text; an empty version therefore ranks below any numbered one.
int CompareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.trimmed().split(u'.');
    const QStringList right = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString l = i < left.size() ? left.at(i).trimmed() : QStringLiteral("0");
        const QString r = i < right.size() ? right.at(i).trimmed() : QStringLiteral("0");
        bool lok = false, rok = false;
        const qulonglong ln = l.toULongLong(&lok);
        const qulonglong rn = r.toULongLong(&rok);
        if (lok && rok) {
            if (ln != rn)
                return ln < rn ? -1 : 1;
        } else if (const int c = QString::compare(l, r); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

// Ends in a slash, because the callers append file names directly.
QString UpdateFolderAddress() { return gWeb2URL + u'/' + gExeName.toUpper() + u'/'; }

// Relies on gProgramFolder ending in a slash, and ends in one itself for the same reason.
QString UpdatesFolder() { return gProgramFolder + QStringLiteral("Updates/"); }

QString RequestPageAddress(const QString& versionText, const QString& processorId)
{
    // Each value is percent-encoded: the enciphered names may hold ";", "&",
    // "#" or blanks, which would otherwise split or cut the address.
    auto value = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // The parameters are parted by semicolons rather than ampersands. User and company are put in
    // lower case before the cipher, so the way their capitals were typed does not change what is
    // sent.
    return gWeb2URL + QStringLiteral("/cgi/updates.pl") + QStringLiteral("?product=")
           + value(gIniSettings.ProductFamily + u'-' + ReleaseCode(versionText) + QStringLiteral("-U"))
           + QStringLiteral(";UN=") + value(rtnCipher(gIniSettings.User.toLower(), 0, 3)) + QStringLiteral(";CO=")
           + value(rtnCipher(gIniSettings.Company.toLower(), 0, 3)) + QStringLiteral(";CPU=") + value(processorId);
}

// Joins vendor, family, model and stepping with hyphens, as in "V-6-158-10"; a part that was not
// found leaves its place empty. The result is empty when the file cannot be read or the first
// three parts are all missing.
QString GetProcessorID()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The last processor listed wins, as every processor of a machine is alike.
    QString vendor, family, model, stepping;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(u'\n')) {
        const QString key = line.section(u':', 0, 0).trimmed();
        const QString value = line.section(u':', 1).trimmed();
        // Each value goes by one of two names, as x86 and ARM kernels label them differently. The
        // key must match as a whole, otherwise the "model name" line would overwrite "model".
        if (key == u"vendor_id" || key == u"CPU implementer")
            vendor = value;
        else if (key == u"cpu family" || key == u"CPU architecture")
            family = value;
        else if (key == u"model" || key == u"CPU part")
            model = value;
        else if (key == u"stepping" || key == u"CPU variant")
            stepping = value;
    }
    if (vendor.isEmpty() && family.isEmpty() && model.isEmpty())
        return {};
    return QStringList{vendor, family, model, stepping}.join(u'-');
}

// Returns true only once the complete body is stored at the path; any status outside 200 to 299
// counts as a failure.
bool InternetGetFile(const QString& address, const QString& path, bool deleteFirst)
{
    const QString downloading = QStringLiteral("Downloading Program Updates...");
    Status(downloading);
    WriteLog(downloading + u' ' + address);
    if (deleteFirst && QFile::exists(path))
        QFile::remove(path);
    platform::Pause(100);
    // A file still here is an old one that could not be deleted, or one the caller did not ask to
    // delete. It must not pass for the new download, so the fetch is not attempted.
    if (QFile::exists(path)) {
        WriteLog(QStringLiteral("modUpdates:InternetGetFile:Unable to delete files"));
        return false;
    }
    const WebReply reply = HttpGet(address);
    if (!reply.answered || reply.status < 200 || reply.status >= 300) {
        if (reply.status == 404)
            WriteLog(QStringLiteral("modUPdates:InternetGetFile:File not found: ") + address);
        return false;
    }
    // The body reaches its final name only on commit, so a short write or a full disk leaves no
    // partial file at the path.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() || !out.commit())
        return false;
    const QString complete = QStringLiteral("Program Update Download Complete");
    Status(complete);
    WriteLog(complete);
    return QFile::exists(path);
}

// Returns the paths written, relative to the folder, which become the copy list of the installer
// script. Skipped entries are logged and do not fail the archive; an entry that cannot be read or
// written does, and ends the loop.
std::optional<QStringList> UnpackArchive(const QString& archive, const QString& folder)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return std::nullopt;
    const QDir target(folder);
    // The closing slash matters for the prefix test below: without it, a sibling folder such as
    // Updates2 would count as lying inside Updates.
    const QString root = QDir::cleanPath(target.absolutePath()) + u'/';
    QStringList written;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const char* rawName = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (!rawName)
            continue;
        const QString name = QString::fromUtf8(rawName);
        if (name.endsWith(u'/'))
            continue;  // folders come with their files
        // Cleaning resolves the dots before the test. With the root /p/Updates/, the entry ../x
        // becomes /p/x and is skipped, while a/../b becomes /p/Updates/b and is accepted as b.
        const QString destination = QDir::cleanPath(root + name);
        if (QDir::isAbsolutePath(name) || name.contains(u'\\') || !destination.startsWith(root)) {
            WriteLog(QStringLiteral("modUpdates:Skipped archive entry outside the Updates folder: ") + name);
            continue;
        }
        const QString relative = destination.mid(root.size());
        // The test uses the cleaned relative path, so detours in the entry's name do not hide a
        // protected file. Update.sh is refused because InstallAutomatically writes its own script
        // under that name.
        if (IsProtectedFile(relative) || IsNeverCopied(QFileInfo(relative).fileName())
            || relative.compare(QStringLiteral("Update.sh"), Qt::CaseInsensitive) == 0) {
            WriteLog(QStringLiteral("modUpdates:Skipped archive entry: ") + name);
            continue;
        }
        platform::MakePrivateFolder(QFileInfo(destination).absolutePath());
        zip_file_t* entry = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        QSaveFile out(destination);
        if (!entry || !out.open(QIODevice::WriteOnly)) {
            ok = false;
        } else {
            char buffer[65536];
            zip_int64_t read = 0;
            // zip_fread gives the number of bytes, 0 at the end of the entry and -1 on an error
            // such as a checksum mismatch.
            while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0)
                if (out.write(buffer, read) != read) {
                    ok = false;
                    break;
                }
            // Commit runs only when the entry was read to its end without error; otherwise the
            // unfinished temporary file is discarded and the destination stays as it was.
            ok = ok && read == 0 && out.commit();
        }
        if (entry)
            zip_fclose(entry);
        if (ok)
            written << relative;
    }
    // Closes the archive without writing anything back to it.
    zip_discard(zip);
    if (!ok)
        return std::nullopt;
    return written;
}

// The script polls with kill -0, which sends no signal and only tells whether the process still
// exists, so no file is replaced while the program runs. Both folders are made absolute so that
// they do not depend on the directory the script is started in.
QString UpdateScriptText(qint64 pid, const QStringList& files)
{
    const QString updates = QDir::cleanPath(QFileInfo(UpdatesFolder()).absoluteFilePath());
    const QString program = QDir::cleanPath(QFileInfo(gProgramFolder).absoluteFilePath());
    QStringList lines;
    lines << QStringLiteral("#!/bin/sh")
          << QStringLiteral("# Installs the update unpacked beside this script once the program has ended.")
          << QStringLiteral("echo \"Waiting for the program to close\"")
          << QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done").arg(pid)
          << QStringLiteral("echo \"Running Update Application\"")
          << QStringLiteral("updates=") + ShellQuote(updates) << QStringLiteral("program=") + ShellQuote(program)
          << QStringLiteral("status=0");
    for (const QString& file : files) {
        const QString quoted = ShellQuote(file);
        // The one argument fills all three places. A failed mkdir or cp sets the status to 1, yet
        // the remaining files are still copied. The quoted name joins the quoted variable into a
        // single word, as in "$program"/'lib/a.so'.
        lines << QStringLiteral("mkdir -p \"$(dirname \"$program\"/%1)\" && cp -f \"$updates\"/%1 \"$program\"/%1 || status=1")
                     .arg(quoted);
    }
    // After any failed copy the script ends with an error and does not start the program;
    // otherwise exec replaces the shell with the updated program.
    lines << QStringLiteral("if [ \"$status\" -ne 0 ]; then echo \"The update could not be installed completely\" >&2; exit 1; fi")
          << QStringLiteral("cd \"$program\" && exec \"$program\"/") + ShellQuote(ExecutableFileName(gExeName));
    return lines.join(u'\n') + u'\n';
}

// With silent set, the boxes for a failed connection and for no updates are left out; the offer of
// a new version is still shown.
void mnuUpdateCheck_Click(bool silent)
{
    try {
        BusyPointer pointer;
        Status(QStringLiteral("Checking for Program Updates..."));
        // The test is a hook that may be unset, in which case the check goes on. A logged-off
        // database ends it before any request is made.
        if (gTestDatabaseStatus && gTestDatabaseStatus() == DatabaseStatus::LoggedOff)
            return;

        const QString versionText = ProgramVersionText();
        const QString updateFolder = UpdateFolderAddress();
        WriteLog(QStringLiteral("Checking for Program Updates"));
        // The boxes of the check carry its own title.
        const QString title = gAppTitle + QStringLiteral(" - Checking for Updates");

        // Nothing from this request is used here; the decision rests on version.txt alone.
        OpenWithShell(RequestPageAddress(versionText, GetProcessorID()));

        const QString reply = OpenURL(updateFolder + QStringLiteral("version.txt"));
        auto finish = [] { Status(QString()); };
        if (reply.isEmpty()) {
            WriteLog(QStringLiteral("No Internet Connection"));
            if (!silent)
                MsgBox(QStringLiteral("There was a problem accessing the internet update web site.") + kCrLf + kCrLf
                           + QStringLiteral("Make sure that you have an active internet connection and try again.")
                           + kCrLf + kCrLf
                           + QStringLiteral("Should the problem persist, please contact Technical Support by going "
                                            "to our web site.")
                           + kCrLf,
                       vbExclamation, title);
            return finish();
        }
        // A server may send its error page with a successful status, so the text itself is
        // searched. The "File Not Found" that OpenURL returns for 404 and 410 is caught here as
        // well.
        if (reply.contains(QStringLiteral("File Not Found"), Qt::CaseInsensitive)
            || reply.contains(QStringLiteral("Page Not Found"), Qt::CaseInsensitive)) {
            WriteLog(QStringLiteral("No Updates Available"));
            if (!silent)
                MsgBox(QStringLiteral("There are no program updates available for ") + gAppTitle + u'.' + kCrLf + kCrLf
                           + QStringLiteral("Please check back another time"),
                       vbInformation, title);
            return finish();
        }

        // The tab-separated fields used are: 1 the version, 2 the download, 3 the instructions
        // page, 4 a page requested once the user accepts, 7 the mark for automatic installation
        // and 8 the SHA-256 of Update.zip.
        const QStringList fields = reply.split(u'\t');
        const QString released = Field(fields, 1).trimmed();
        if (CompareVersions(released, versionText) <= 0)
            return finish();

        // The ordinary pointer returns while the question is open; the hourglass comes back only
        // after a yes.
        pointer.Normal();
        WriteLog(QStringLiteral("A new version is available: ") + released);
        const int answer =
            MsgBox(QStringLiteral("A new version (V") + released + QStringLiteral(") ") + QStringLiteral(" of the ")
                       + gAppTitle + QStringLiteral(" has been released.") + kCrLf + kCrLf
                       + QStringLiteral("This program version is V") + versionText + u'.' + kCrLf + kCrLf
                       + QStringLiteral("Would you like to download an update for this application now?"),
                   vbQuestion | vbYesNo, title);
        if (answer != vbYes) {
            WriteLog(QStringLiteral("Application Update offer declined"));
            return finish();
        }
        pointer.Busy();
        // The text that comes back is discarded; only the request itself matters here.
        if (fields.size() >= 4)
            OpenURL(updateFolder + Field(fields, 4));

        // Automatic installation needs both a non-blank field 7 and the DB.mdb database beside the
        // program; otherwise the user gets the manual download.
        const bool automatic = !Field(fields, 7).trimmed().isEmpty()
                               && QFile::exists(gProgramFolder + gExeName + QStringLiteral("DB.mdb"));
        if (automatic)
            InstallAutomatically(updateFolder, fields, title);
        // Reached when automatic installation was not possible or gave up; a successful one has
        // already left through ProgramTerminated.
        ManualDownload(updateFolder, fields, title);
        finish();
    } catch (const ProgramTerminated&) {
        // Passed on ahead of the other handlers, so that the planned end of the program is not
        // reported as an error.
        throw;
    } catch (const platform::DataError& e) {
        UnexpectedError(QStringLiteral("modUpdates:mnuUpdateCheck_Click"), e);
    } catch (const std::exception& e) {
        UnexpectedError(QStringLiteral("modUpdates:mnuUpdateCheck_Click"), 0, QString::fromLocal8Bit(e.what()));
    }
}

// The caption names what a click will do, the opposite of the current state. rtnToggleAutoUpdates
// reads the state back from its second character, so changing the wording or the ampersand changes
// the toggle.
QString AutoUpdateCaption(bool on)
{
    return (on ? QStringLiteral("&Disable") : QStringLiteral("&Enable")) + QStringLiteral(" Automatic Updates");
}

bool AutomaticCheckDue(const QDate& today, std::optional<int> interval, const QDate& lastDate)
{
    if (!lastDate.isValid())
        return true;
    // The day the interval runs out already counts: after a check on the 1st with an interval of
    // 7, the 8th is due. Without a stored interval 30 days apply, and without a valid last date
    // the check is due at once.
    return lastDate.addDays(interval.value_or(30)) <= today;
}

bool AutomaticCheckDue(const QDate& today)
{
    return AutomaticCheckDue(today, gIniSettings.Interval, gIniSettings.LastDate);
}

// The result tells whether automatic updates are switched on, not whether a check ran or found
// anything. The menu item may be null; then only its caption is left out.
bool rtnSetAutoUpdates(QAction* menuItem)
{
    try {
        if (!gIniSettings.Opt3) {
            if (menuItem)
                menuItem->setText(AutoUpdateCaption(false));
            return false;
        }
        if (menuItem)
            menuItem->setText(AutoUpdateCaption(true));
        const QDate today = platform::Today();
        if (!AutomaticCheckDue(today))
            return true;
        // The date is stored before the check, whatever the check's outcome.
        gIniSettings.LastDate = today;
        // Since the date is already saved, a check that finds no connection is not repeated until
        // the interval has passed again.
        rtnSaveINIData(4, 0);
        mnuUpdateCheck_Click(true);
        return true;
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const platform::DataError& e) {
        UnexpectedError(QStringLiteral("modUpdates:rtnSetAutoUpdates"), e);
    } catch (const std::exception& e) {
        UnexpectedError(QStringLiteral("modUpdates:rtnSetAutoUpdates"), 0, QString::fromLocal8Bit(e.what()));
    }
}

bool rtnToggleAutoUpdates(QAction* menuItem)
{
    try {
        // Character 1 follows the ampersand: "&Disable" gives D, so updates are on and this click
        // turns them off, while "&Enable" turns them on. Without a menu item the result is on.
        const bool on = !(menuItem && menuItem->text().mid(1, 1) == u"D");
        if (menuItem)
            menuItem->setText(AutoUpdateCaption(on));
        // Must be set before rtnSetAutoUpdates runs, since that reads Opt3 and would otherwise put
        // the caption back and return.
        gIniSettings.Opt3 = on;
        rtnSaveINIData(2, 3);
        // Switching on also runs the silent check straight away if one is due.
        if (on)
            rtnSetAutoUpdates(menuItem);
        return on;
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const platform::DataError& e) {
        UnexpectedError(QStringLiteral("modUpdates:rtnSetAutoUpdates"), e);
    } catch (const std::exception& e) {
        UnexpectedError(QStringLiteral("modUpdates:rtnSetAutoUpdates"), 0, QString::fromLocal8Bit(e.what()));
    }
}
