#pragma once

#include <QStringList>

namespace platform { class Connection; }

// The connected-users screen's statement on a database server, without any window.

// The workstations with a session on the connection's database, one
// "machine user" line each, however many sessions each holds. A session
// without the program's tag (another client) is named "host user" as the
// server names it; the client's port is left off the host.
QStringList ServerSessionUsers(platform::Connection& connection);
