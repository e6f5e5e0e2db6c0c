#pragma once

#include <QString>

class QSqlDatabase;

namespace platform {

// Who a server session is: the server names every session of the program by
// the account and the address it came from, alike for every workstation
// behind one address or account. Each session therefore puts its machine and
// user name in a small table of the database, keyed by the server's own
// session number, so the connected-users list can name the workstation. A
// row whose session has ended is never listed and is cleared by the next
// session of the same account. A server that refuses the table leaves the
// session untagged: it is listed as the server names it.
void TagServerSession(QSqlDatabase& db);

// The table of the tags.
inline constexpr const char* kSessionTagTable = "WorkstationSessions";

} // namespace platform
