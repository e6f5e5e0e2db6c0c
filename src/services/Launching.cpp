/*
 * Starts other programs and opens documents with no command interpreter in between.
 * ShellOpenDocument looks up the open command registered for a file type, cuts it down with
 * ProgramPart and hands program, switches and document to ShellAndWait; without such a command the
 * desktop gets the file. ShellAndWait starts the program detached through gStartProcess, so
 * nothing here learns when or how a started program ends.
 */
#include "services/Launching.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "services/Registry.h"
#include "platform/system/MessageBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

std::function<bool(const QString&, const QStringList&, const QString&, qint64*)> gStartProcess =
    [](const QString& program, const QStringList& arguments, const QString& workingFolder, qint64* pid) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        return process.startDetached(pid);
    };

std::function<bool(const QUrl&)> gOpenDesktopUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

namespace {

// Serves the log text only; programs are started from the unquoted list. Text that already holds a
// quote stays as it is.
QString QuotedWhenBlank(const QString& text)
{
    if (text.contains(u' ') && !text.contains(u'"'))
        return u'"' + text + u'"';
    return text;
}

// The program and its own switches from a registered open command, without
// the document placeholder or a DDE switch.
QString ProgramPart(const QString& command)
{
    // "/opt/My Viewer/view" -r "%1" becomes "/opt/My Viewer/view" -r, and the caller adds the
    // document as the last argument. DDE switches are looked for only in a command without a
    // placeholder.
    QString part = command;
    if (part.contains(QLatin1String("\"%1\""), Qt::CaseInsensitive))
        part.remove(QStringLiteral("\"%1\""), Qt::CaseInsensitive);
    else if (part.contains(QLatin1String("%1")))
        part.remove(QStringLiteral("%1"));
    else {
        part.remove(QStringLiteral("-DDE"), Qt::CaseInsensitive);
        part.remove(QStringLiteral("/DDE"), Qt::CaseInsensitive);
    }
    part = part.trimmed();
    // An unquoted program path with blanks in it is one program, not a
    // program and switches.
    if (part.contains(u' ') && !part.startsWith(u'"') && QFileInfo(part).isFile())
        part = u'"' + part + u'"';
    part.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return part;
}

} // namespace

QString CommandLineText(const QString& program, const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << QuotedWhenBlank(argument);
    return QuotedWhenBlank(program) + u' ' + quoted.join(u' ');
}

qint64 ShellAndWait(const QString& program, const QStringList& arguments, int windowStyle, const QString& workingFolder)
{
    Q_UNUSED(windowStyle);
    if (program.isEmpty())
        return 0;
    WriteLog(program + QStringLiteral(" Process Started"));
    WriteLog(CommandLineText(program, arguments));
    // The id doubles as the success flag: callers read 0 as not started, so a started program must
    // never return 0.
    qint64 pid = 0;
    const bool started = gStartProcess && gStartProcess(program, arguments, workingFolder, &pid);
    if (!started) {
        pid = 0;
        const QString text = QStringLiteral("Error trying to launch application ") + program;
        ShowMessage(text, vbOKOnly | vbCritical);
    } else if (pid <= 0) {
        pid = 1;  // started, but the system gave no id: still a success
    }
    // Written after a failed start as well: it marks the end of the attempt, not of the started
    // program.
    WriteLog(program + QStringLiteral(" Process Complete"));
    return pid;
}

bool ShellOpenDocument(const QString& extension, const QString& document)
{
    // The extension comes without its dot. Each lookup runs only when the one before gave a value,
    // so a missing type or a blank command counts as not registered.
    QString fileType, command;
    const bool registered = GetRegistryValue(HKEY_CLASSES_ROOT, u'.' + extension, QString(), fileType)
        && !fileType.isEmpty()
        && GetRegistryValue(HKEY_CLASSES_ROOT, fileType + QStringLiteral("\\shell\\open\\command"), QString(), command)
        && !command.trimmed().isEmpty();
    // Without a document nothing is started and the answer is true, registered or not.
    if (document.isEmpty())
        return true;

    if (!registered) {
        // No program named for the type: the desktop's own handler opens it.
        const bool opened = gOpenDesktopUrl && gOpenDesktopUrl(QUrl::fromLocalFile(document));
        if (opened)
            WriteLog(document + QStringLiteral(" Opened"));
        return opened;
    }

    const QString programPart = ProgramPart(command);
    QStringList words = QProcess::splitCommand(programPart);
    if (!words.isEmpty()) {
        const QString program = words.takeFirst();
        words << document;  // the document is one argument, whatever it holds
        if (ShellAndWait(program, words, vbMaximizedFocus) != 0)
            return true;
    }
    // Reached when the command splits into no words, or after a failed start, which ShellAndWait
    // has already reported by program name; this message shows the registered command with its
    // switches.
    const QString text = QStringLiteral("Error trying to launch application ") + programPart;
    ShowMessage(text, vbOKOnly | vbCritical);
    return false;
}
