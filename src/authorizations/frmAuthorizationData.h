#pragma once

#include <QString>

// The release-of-information form's data, without any window.

// The client's releases of information, newest first (the row the printout
// prints comes first), each with its own row number ReleaseAuthID so that a
// change is written to the row shown. The client is bound (one parameter).
QString ReleaseAuthSql();
