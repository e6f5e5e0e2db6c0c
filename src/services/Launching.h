#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// Window styles a program is started in. The desktop decides how a started
// program's window opens; the style is kept for the callers' sake.
enum ShellWindowStyle { vbNormalFocus = 1, vbMinimizedFocus = 2, vbMaximizedFocus = 3 };

// Starts PROGRAM with ARGUMENTS (each handed over as it is, never through a
// command interpreter) and does not wait for it. Writes the start to the run
// log; a program that cannot be started is reported. The process id, or 0
// when nothing was started.
qint64 ShellAndWait(const QString& program, const QStringList& arguments = {}, int windowStyle = vbNormalFocus,
                    const QString& workingFolder = {});

// Opens a document with the program for its file type: the open command an
// administrator registered for the type (registry, file-type root: "." +
// EXTENSION -> type -> type + "\shell\open\command"), otherwise the desktop's
// own handler for the file. True when the document was handed to a program.
bool ShellOpenDocument(const QString& extension, const QString& document);

// The command line as the run log shows it: the program (quoted when it holds
// a blank), a blank, then the arguments.
QString CommandLineText(const QString& program, const QStringList& arguments);

// Hooks. Tests replace them to watch what would be started.
// Starts a program without waiting (default: QProcess::startDetached).
extern std::function<bool(const QString& program, const QStringList& arguments, const QString& workingFolder,
                          qint64* pid)>
    gStartProcess;
// Hands a file or web address to the desktop (default: QDesktopServices::openUrl).
extern std::function<bool(const QUrl& url)> gOpenDesktopUrl;
