#pragma once

#include "rules/Lookups.h"

#include <QList>
#include <QString>

// The follow-up screen's statements, without any window. Values are bound as
// parameters; the statements are in the file-database dialect.

// The follow-ups of a client's case in entry-date order; binds the client's
// number and the case's ServiceID (0 when no case is chosen: no rows).
QString FollowUpRowsSql();
