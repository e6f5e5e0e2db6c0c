/*
 * Writes the run log and ends the program, either on an unexpected error or at the user's wish.
 * Both endings log first, so the entry is written before the message box waits for an answer, then
 * close the databases and throw ProgramTerminated, with code 1 for an error and 0 for the user's
 * choice.
 */
#include "common/ErrorReport.h"

#include "common/MessageState.h"
#include "common/ProgramIdentity.h"
#include "platform/DataError.h"
#include "platform/MessageBox.h"
#include "startup/modOpenDatabases.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

void WriteLog(const QString& text)
{
    // Without a folder or a writable file the line is dropped silently, so a failing log cannot
    // stop the program from ending.
    if (gProgramFolder.isEmpty())
        return;
    // The parts are joined as they are: the folder must bring its own closing separator.
    QFile log(gProgramFolder + gExeName + QStringLiteral(".log"));
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&log);
    out << text << ": " << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) << '\n';
}

void UnexpectedError(const QString& tag, long number, const QString& description)
{
    gMessageText = QStringLiteral("Unexpected Error in ") + tag + vbCrLf + QStringLiteral("Error: ")
        + QString::number(number) + QStringLiteral(";  ") + description + vbCrLf + QStringLiteral("Terminating ")
        + gAppTitle + vbCrLf + QStringLiteral("Record this error information and contact Tech Support") + vbCrLf + vbCrLf
        + QStringLiteral("Press 'OK' to display the Error Log before terminating, or ")
        + QStringLiteral("press 'CANCEL' to terminate the application without viewing ") + QStringLiteral("the log.");
    WriteLog(gMessageText);
    gLastAnswer = MsgBox(gMessageText, vbOKCancel | vbCritical | vbDefaultButton2, gScreenTitle);
    CloseAllDatabases();
    rtnCloseDatabase();
    throw ProgramTerminated(1);
}

void UnexpectedError(const QString& tag, const platform::DataError& error)
{
    UnexpectedError(tag, error.Number(), error.Description());
}

void TerminatedByUser(int reason)
{
    WriteLog(QStringLiteral("Program terminated by user (%1)").arg(reason));
    MsgBox(QStringLiteral("Program") + QStringLiteral(" terminated by user"), vbOKOnly | vbInformation, gScreenTitle);
    CloseAllDatabases();
    rtnCloseDatabase();
    throw ProgramTerminated(0);
}
