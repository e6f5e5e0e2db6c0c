#pragma once

#include <QStringList>

namespace platform { class Connection; }

// The connected-users screen's statement on a database server, without any window.

// The server's sessions on the connection's database, one "host user" line
// each; the client's port is left off the host.
QStringList ServerSessionUsers(platform::Connection& connection);
