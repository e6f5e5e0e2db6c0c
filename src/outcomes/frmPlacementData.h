#pragma once

#include "rules/Lookups.h"

#include <QList>
#include <QString>

class Session;

// The placement screen's statements, without any window. Values are bound as
// parameters; the statements are in the file-database dialect.

// The placements of a client's job plan, earliest entry date first; binds
// the client's number and the plan's ServiceID (0 while no plan is chosen:
// no rows).
QString PlacementRowsSql();
// The client's employers, the newest hire date first; binds the client's number.
QString PlacementEmployerRowsSql();

// The client's employers for the employer list, by name: key EmployerID,
// text EmployerName trimmed; an employer without a name is not listed.
QList<LookupItem> PlacementEmployerItems(const Session& session, const QString& socSecNo);
