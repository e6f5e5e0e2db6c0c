#pragma once

#include <QString>

// A path on a mounted network share in its network form ("//server/share/..."),
// where the system can tell; any other path comes back unchanged.
QString GetUNCName(const QString& path);

// True for a path on this machine's own disks (not a network form).
bool IsLocalDrivePath(const QString& path);

// The short form of a path: the path itself, since this system has no short
// names. The file is created empty first when it does not exist (callers
// name a file they are about to write); a file that cannot be created ends
// in the error report.
QString GetShortFilePath(const QString& path);
