#pragma once

#include <sqlite3.h>

namespace platform {

// Registers the Jet built-in functions (IIf, Nz, Format, DateAdd,
// DateDiff, Mid, InStr, CInt, ...) on an SQLite connection, with the meaning
// they have in platform::vb. Names are case-insensitive in SQLite, and these
// take precedence over SQLite's own functions of the same name and argument
// count; SQLite's date(X, ...) and two-argument trim/ltrim/rtrim stay as they
// are. Dates go in and come out as ISO text, Yes/No results as -1 / 0.
//
// Two names need care in statements: LEFT and RIGHT are join keywords to
// SQLite's parser, so they must be quoted ("Left"(s, 2)); and Jet's IsNull(x)
// is registered as JetIsNull(x) because ISNULL is an operator in SQLite.
// The string forms Format$, Left$, Mid$, ... are registered as well; they give
// "" where the plain form gives Null.
void RegisterJetFunctions(sqlite3* db);

} // namespace platform
