#include "services/RunLog.h"

#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/data/sharing/UserRoster.h"
#include "platform/system/Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <optional>
#include <sys/utsname.h>

QString gLogReport;

QStringList gOsReleaseFiles = {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};

std::function<QString()> gLogWorkstation = [] { return platform::RosterMachineName(); };

namespace {

// The run log stays open from the first line until every file is closed.
QFile& LogFile()
{
    static QFile file;
    return file;
}

// The log and its copy hold clients' data: the owner and the owner's group
// (the workstations sharing the program folder) may read them, nobody else.
constexpr QFileDevice::Permissions kLogPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

void KeepFromOthers(QFile& file)
{
    const QFileDevice::Permissions now = file.permissions();
    const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (now & others)
        file.setPermissions(now & ~others);
}

// The workstation's part of the log's file name: the machine name, with any
// character that does not belong in a file name replaced.
QString WorkstationSuffix()
{
    QString name = gLogWorkstation ? gLogWorkstation() : QString();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.' && c != u'_')
            c = u'_';
    return name.isEmpty() ? QString() : u'-' + name;
}

// Copies the previous log aside, kept from other users like the log itself.
void CopyLog(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate, kLogPermissions))
        return;
    KeepFromOthers(target);
    while (!source.atEnd()) {
        const QByteArray block = source.read(64 * 1024);
        if (block.isEmpty() || target.write(block) != block.size())
            break;
    }
}

// The time of day of the previous line of this run (never reset during a run).
std::optional<QTime> g_lastLogTime;
// Once this run has started its log, reopening appends to it: closing the
// databases in the middle of a run must not wipe the lines written so far.
bool g_runLogStarted = false;
// The log is being opened: a line asked for meanwhile (while the OS line's
// message is up) is dropped rather than opening the log a second time.
bool g_opening = false;

// Error numbers as the log and the error report print them: a leading blank
// for numbers that are not negative.
QString NumberText(long number)
{
    return number >= 0 ? u' ' + QString::number(number) : QString::number(number);
}

// The system's long time format, as every time in the log is written.
QString LongTime(const QTime& time)
{
    return platform::vb::Format(time, QStringLiteral("Long Time")).toString();
}

QByteArray Bytes(const QString& text) { return text.toUtf8(); }

// Line ends inside a logged text become CR LF, whatever the caller used.
QStringList TextLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}

QString ExecutableTime()
{
    QFileInfo exe(gProgramFolder + ExecutableFileName(gExeName));
    if (!exe.isFile() && QCoreApplication::instance())
        exe = QFileInfo(QCoreApplication::applicationFilePath());
    if (!exe.isFile())
        return {};
    return LongTime(exe.lastModified().time());
}

// The release file of the system as name/value pairs ("KEY=value", values
// possibly quoted), or nothing when no release file can be read.
std::optional<QMap<QString, QString>> ReadOsRelease()
{
    for (const QString& path : gOsReleaseFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QMap<QString, QString> values;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const qsizetype equals = line.indexOf(u'=');
            if (line.startsWith(u'#') || equals <= 0)
                continue;
            QString value = line.mid(equals + 1);
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            values.insert(line.left(equals), value);
        }
        return values;
    }
    return std::nullopt;
}

int SecondsOfDay(const QTime& time) { return time.msecsSinceStartOfDay() / 1000; }

QString ElapsedBetween(const QTime& previous, const QTime& now)
{
    int seconds = SecondsOfDay(now) - SecondsOfDay(previous);
    if (seconds < 0)
        seconds += 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// Opens the run log: examines what is there, then starts the file (the first
// time in a run) or appends to it (after the files were closed during the run),
// writing the header, the OS line and the examination report.
bool OpenLog()
{
    if (g_opening)
        return false;
    struct Opening {
        Opening() { g_opening = true; }
        ~Opening() { g_opening = false; }
    } opening;
    const QString path = LogFilePath();
    gLogReport.clear();
    TestForTermination(path);
    QFile& log = LogFile();
    log.setFileName(path);
    // Every line goes to the end of the file in one write, whatever else has
    // the file open; the first opening of a run starts the file afresh.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, kLogPermissions))
        return false;
    KeepFromOthers(log);
    if (!g_runLogStarted && !log.resize(0)) {
        log.close();
        return false;
    }
    g_runLogStarted = true;
    const QString header = QStringLiteral("Program: ") + gExeName + QStringLiteral("; Version: ") + gVersionText
        + QStringLiteral("; Date: ") + gExeDate + QStringLiteral("; Time: ") + ExecutableTime() + vbCrLf
        + QStringLiteral("OS: ") + GetOSVersion() + vbCrLf + gLogReport + vbCrLf;
    const QByteArray bytes = Bytes(header);
    if (log.write(bytes) != bytes.size() || !log.flush()) {
        log.close();
        return false;
    }
    return true;
}

} // namespace

QString LogFilePath() { return gProgramFolder + gExeName + WorkstationSuffix() + QStringLiteral(".log"); }

QString ErrorLogPath() { return gProgramFolder + gExeName + WorkstationSuffix() + QStringLiteral("Error.log"); }

void CloseLogFile()
{
    if (LogFile().isOpen())
        LogFile().close();
}

void ResetRunLog()
{
    CloseLogFile();
    g_lastLogTime.reset();
    g_runLogStarted = false;
    gLogReport.clear();
}

void WriteLog(const QString& text)
{
    // No program folder yet: there is nowhere to keep a log.
    if (gProgramFolder.isEmpty())
        return;
    try {
        QFile& log = LogFile();
        if (!log.isOpen() && !OpenLog())
            return;
        const QDateTime now = platform::Now();

        QString out;
        QString elapsed;
        if (g_lastLogTime)
            elapsed = ElapsedBetween(*g_lastLogTime, now.time());
        else
            out += QStringLiteral("Log started: ") + now.date().toString(QStringLiteral("MM/dd/yyyy")) + vbCrLf;

        // The time of day begins at column 50; a last line that already
        // reaches it moves the time to the next line.
        const QStringList lines = TextLines(text);
        out += lines.join(vbCrLf) + QStringLiteral(": ");
        const qsizetype used = lines.last().size() + 2;
        if (used >= 50)
            out += vbCrLf + QString(49, u' ');
        else
            out += QString(49 - used, u' ');
        out += LongTime(now.time());
        if (!elapsed.isEmpty())
            out += QStringLiteral(" Elapsed: ") + elapsed;
        out += vbCrLf;

        const QByteArray bytes = Bytes(out);
        if (log.write(bytes) != bytes.size() || !log.flush()) {
            // The line is lost; the next call opens the log again.
            log.close();
            return;
        }
        g_lastLogTime = now.time();
    } catch (...) {
        // Logging never fails towards its caller.
    }
}

void TestForTermination(const QString& path)
{
    gLogReport = QStringLiteral("Examining Error File: '") + path + u'\'' + vbCrLf;
    QFile old(path);
    if (!old.exists())
        return;
    if (!old.open(QIODevice::ReadOnly)) {
        const long number = old.error() == QFileDevice::PermissionsError ? 70 : 75;
        gLogReport += QStringLiteral("TestForTermination Error Detected: ") + NumberText(number) + vbCrLf;
        return;
    }
    bool marked = false;
    while (!old.atEnd()) {
        const QString line = QString::fromUtf8(old.readLine());
        if (!marked) {
            marked = line.left(20).toUpper() == QLatin1String("UNEXPECTED ERROR IN ");
        } else if (line.left(11).toUpper() == QLatin1String("TERMINATING")) {
            break;
        }
    }
    old.close();
    if (!marked) {
        gLogReport += QStringLiteral("No Errors Found in Error Log.") + vbCrLf;
        return;
    }
    const QString copy = ErrorLogPath();
    gLogReport += QStringLiteral("Errors Found in Error Log ") + vbCrLf;
    QFile::remove(copy);
    gLogReport += QStringLiteral("Copying '") + path + QStringLiteral("' to '") + copy + u'\'' + vbCrLf;
    CopyLog(path, copy);  // a failed copy is passed over
}

QString FormatElapsedTime(const QTime& previous) { return ElapsedBetween(previous, platform::Now().time()); }

QString QueryRegString(const QMap<QString, QString>& key, const QString& valueName)
{
    const auto found = key.constFind(valueName);
    if (found == key.constEnd() || found->size() > 255)
        return QStringLiteral("<Error>");
    return *found;
}

QString GetOSVersion()
{
    // The system's own description stands where the Windows version keys
    // would be read: the release file and the kernel's name.
    std::optional<QMap<QString, QString>> key = ReadOsRelease();
    if (!key) {
        MsgBox(QStringLiteral("Error opening key."), vbOKOnly, gAppTitle);
        return {};
    }
    QString pretty = key->value(QStringLiteral("PRETTY_NAME"));
    if (pretty.isEmpty())
        pretty = key->value(QStringLiteral("NAME"));
    QMap<QString, QString> values;
    if (!pretty.isEmpty())
        values.insert(QStringLiteral("ProductName"), pretty);
    if (key->contains(QStringLiteral("VERSION_ID")))
        values.insert(QStringLiteral("CurrentVersion"), key->value(QStringLiteral("VERSION_ID")));
    struct utsname system {};
    if (uname(&system) == 0) {
        values.insert(QStringLiteral("CurrentBuildNumber"), QString::fromLocal8Bit(system.release));
        values.insert(QStringLiteral("CSDVersion"), QString::fromLocal8Bit(system.version));
    }
    return qEnvironmentVariable("OS") + u'\t' + QueryRegString(values, QStringLiteral("ProductName")) + u'\t'
        + QueryRegString(values, QStringLiteral("CurrentBuildNumber")) + u'\t'
        + QueryRegString(values, QStringLiteral("CurrentVersion")) + u'\t'
        + QueryRegString(values, QStringLiteral("CSDVersion"));
}

