#pragma once

#include <QString>

// A path on a mounted network share in its network form ("//server/share/..."),
// where the system can tell; any other path comes back unchanged.
QString GetUNCName(const QString& path);

// True for a path on this machine's own disks (not a network form).
bool IsLocalDrivePath(const QString& path);
