#pragma once

#include <QString>

class Session;

namespace platform { class Recordset; }

// The login's statements on UserNames, without any window.

// Opens USERS on the active users of a login name, compared without regard
// to letter case; the name is bound.
void OpenLoginCandidates(const Session& session, platform::Recordset& users, const QString& userName);

// The first placeholder user ("UNASSIGNED0" to "UNASSIGNED9") of the manager,
// read through USERS; 0 when the manager has none.
long PlaceholderUserId(const Session& session, platform::Recordset& users, long managerId);
