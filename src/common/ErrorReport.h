#pragma once

#include <QString>
#include <exception>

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
// databases and ends the program.
[[noreturn]] void UnexpectedError(const QString& tag, long number, const QString& description);
[[noreturn]] void UnexpectedError(const QString& tag, const platform::DataError& error);

// The user chose to end the program (reason 2: refused to give a database).
[[noreturn]] void TerminatedByUser(int reason);

// Appends a line to the run log.
void WriteLog(const QString& text);
