#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <exception>
#include <functional>

namespace platform { class DataError; }

// Thrown once the program has decided to end (the error report, the user's
// refusal to go on, a forced log-off): the entry point catches it, unloads
// every window and leaves with the code it carries.
class ProgramTerminated : public std::exception {
public:
    explicit ProgramTerminated(int exitCode = 0) : m_exitCode(exitCode) {}
    int ExitCode() const { return m_exitCode; }
    const char* what() const noexcept override { return "program terminated"; }

private:
    int m_exitCode;
};

// The one error report: shows the error, writes it to the run log, closes the
// databases, offers to open the log and ends the program (by throwing
// ProgramTerminated(1)). It never returns.
[[noreturn]] void UnexpectedError(const QString& tag, long number, const QString& description);
[[noreturn]] void UnexpectedError(const QString& tag, const platform::DataError& error);

// The user chose to end the program at one of the start-up prompts (reason 2:
// no database was given). Closes everything, says so and ends the program by
// throwing ProgramTerminated(0).
[[noreturn]] void TerminatedByUser(int reason);

// Appends one time-stamped line to the run log; never fails towards its caller.
void WriteLog(const QString& text);

// Closes the run log (every open file of the program is closed by
// CloseAllDatabases, the run log among them). The next WriteLog opens it
// again, examines it and goes on appending to the current run's log.
void CloseLogFile();

// The run log and the copy kept of the last log that recorded an error. Each
// workstation sharing the program folder keeps its own pair, named after the
// machine: program folder + base name + "-" + machine name + ".log" (and
// + "Error.log"), e.g. "Intake-frontdesk.log" and "Intake-frontdeskError.log".
// Both are readable by the owner and the owner's group only.
QString LogFilePath();
QString ErrorLogPath();

// Examines the previous log at PATH: fills gLogReport and copies a log that
// holds an unexpected error to ErrorLogPath().
void TestForTermination(const QString& path);
// "HH:MM:SS" from the previous line's time of day to now (the log clock),
// counting on across midnight.
QString FormatElapsedTime(const QTime& previous);
// The OS line of the log header: the OS environment value, then the system's
// product name, build, version and update level, separated by tabs.
QString GetOSVersion();
// A value of the system-information table read by GetOSVersion, or "<Error>"
// when it is missing or longer than 255 characters.
QString QueryRegString(const QMap<QString, QString>& key, const QString& valueName);

// The examination report written at the head of the log.
extern QString gLogReport;

// Hooks. Tests replace them; the program keeps the defaults.
// The clock of the log lines (default: now).
extern std::function<QDateTime()> gLogClock;
// Opens the log in the desktop's text viewer after the error report (default:
// the desktop's handler for the file); the program does not wait for it.
extern std::function<void(const QString& path)> gOpenLogViewer;
// The machine name in the log's file name (default: the machine's host name,
// as the roster of connected users shows it).
extern std::function<QString()> gLogWorkstation;
// Where the OS line reads the system's release (default "/etc/os-release",
// then "/usr/lib/os-release"); a test may point it at its own file.
extern QStringList gOsReleaseFiles;

// Forgets the current run's log state, as at the start of the program: the
// next line replaces the file and starts with "Log started: ". For tests that
// play several runs in one process.
void ResetRunLog();
