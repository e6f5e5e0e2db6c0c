#include "services/ErrorReport.h"

#include "services/CloseDatabases.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

std::function<void(const QString&)> gOpenLogViewer = [](const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};

namespace {

// The error report is running: a failure inside its own clean-up must not
// start a second report.
bool g_inErrorReport = false;

// Error numbers as the report prints them: a leading blank for numbers that
// are not negative.
QString NumberText(long number)
{
    return number >= 0 ? u' ' + QString::number(number) : QString::number(number);
}

void Quietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        // The shut-down goes on whatever fails on the way.
    }
}

void RestorePointer()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

} // namespace

void UnexpectedError(const QString& tag, long number, const QString& description)
{
    if (g_inErrorReport)
        throw ProgramTerminated(1);
    struct Running {
        Running() { g_inErrorReport = true; }
        ~Running() { g_inErrorReport = false; }
    } running;
    RestorePointer();
    // The error's own text; an error that brought none gets the general one.
    const QString errorText = description.trimmed().isEmpty()
        ? QStringLiteral("Application-defined or object-defined error") : description;
    const QString text = QStringLiteral("Unexpected Error in ") + tag + vbCrLf + QStringLiteral("Error: ") + NumberText(number)
        + QStringLiteral(";  ") + errorText + vbCrLf + QStringLiteral("Terminating ") + gAppTitle + vbCrLf
        + QStringLiteral("Record this error information and contact Tech Support") + vbCrLf + vbCrLf
        + QStringLiteral("Press 'OK' to display the Error Log before terminating, or ")
        + QStringLiteral("press 'CANCEL' to terminate the application without viewing ") + QStringLiteral("the log.");
    const int answer = ShowMessage(text, vbOKCancel | vbCritical | vbDefaultButton2);

    // From here on every step goes on when one fails.
    Quietly([&text] { WriteLog(text); });
    // Closing every file also completes the log on disk before it is shown.
    Quietly([] { CloseAllDatabases(); });
    Quietly([] { CloseDataConnection(); });
    CloseLogFile();
    if (answer == vbOK) {
        Quietly([] {
            ShowMessage(QStringLiteral("Opening Error Log for viewing.") + vbCrLf
                       + QStringLiteral("Be sure to print the log for future reference."),
                   vbOKOnly | vbInformation);
        });
        Quietly([] {
            if (gOpenLogViewer && QFileInfo::exists(LogFilePath()))
                gOpenLogViewer(LogFilePath());
        });
    }
    Quietly([] { platform::UnloadAllWindows(); });
    throw ProgramTerminated(1);
}

void UnexpectedError(const QString& tag, const platform::DataError& error)
{
    UnexpectedError(tag, error.Number(), error.Description());
}

void TerminatedByUser(int reason)
{
    Q_UNUSED(reason);  // the one reason today: no database was given
    Quietly([] { CloseAllDatabases(); });
    Quietly([] { CloseDataConnection(); });
    CloseLogFile();
    RestorePointer();
    platform::Beep();
    ShowMessage(QStringLiteral("Program") + QStringLiteral(" terminated by user"), vbOKOnly | vbExclamation);
    Quietly([] { platform::UnloadAllWindows(); });
    throw ProgramTerminated(0);
}
