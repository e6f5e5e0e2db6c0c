#pragma once

#include <QStringList>

namespace platform { class Connection; }

// Who is connected to a database on a server, without any window: the
// connected-users list reads it, and the update waits until nobody but this
// workstation is left.

// The workstations with a session on the connection's database, one
// "machine user" line each, however many sessions each holds. A session
// without the program's tag (another client, or an account that cannot
// write the tags) is named "host user" as the server names it; the client's
// port is left off the host. With OTHERS-ONLY, this workstation's own
// sessions are left out: those tagged with its machine and user names, and
// untagged ones from the reading session's host and account. The server
// shows an account the sessions of other accounts only with the right to
// see them (PROCESS).
QStringList ServerWorkstations(platform::Connection& connection, bool othersOnly = false);
