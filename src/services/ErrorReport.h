#pragma once

#include "services/ProgramTerminated.h"
#include "services/RunLog.h"

#include <QString>
#include <functional>

namespace platform { class DataError; }

// The one error report: shows the error, writes it to the run log, closes the
// databases, offers to open the log and ends the program (by throwing
// ProgramTerminated(1)). It never returns.
[[noreturn]] void UnexpectedError(const QString& tag, long number, const QString& description);
[[noreturn]] void UnexpectedError(const QString& tag, const platform::DataError& error);

// The user chose to end the program at one of the start-up prompts (reason 2:
// no database was given). Closes everything, says so and ends the program by
// throwing ProgramTerminated(0).
[[noreturn]] void TerminatedByUser(int reason);

// Opens the log in the desktop's text viewer after the error report (default:
// the desktop's handler for the file); the program does not wait for it.
extern std::function<void(const QString& path)> gOpenLogViewer;
