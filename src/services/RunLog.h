#pragma once

// The run log: one file per workstation in the program folder, its header,
// the examination of the previous run's log and the copy kept of a log that
// recorded an unexpected error.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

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
