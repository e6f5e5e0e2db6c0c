#pragma once

#include <QString>

// The case-closure screen's statements, without any window. Values are bound
// as parameters; the statements are in the file-database dialect.

// The closures of a client's case, earliest close date first; binds the
// client's number and the case's ServiceID (0 while no case is chosen: no
// rows). A case has at most one.
QString ClosureRowsSql();
