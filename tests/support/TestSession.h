#pragma once

#include "state/Session.h"

// The session a test program's screens, start-up and report runs work on,
// as the entry point's is for the program: made at its first use, and
// closed by the error report and every other ending as the program's is.
Session& TestSession();
