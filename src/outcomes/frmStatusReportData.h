#pragma once

#include "rules/Lookups.h"

#include <QList>
#include <QString>

// The status-report screen's statements, without any window. Values are
// bound as parameters; the statements are in the file-database dialect.

// Every service plan, for the plan list: key ServiceID, text ServiceDescription.
QString StatusReportPlanListSql();
// A client's status reports of one plan in Sequence order; binds the
// client's number and the plan's ServiceID (0 when none is chosen: no rows).
QString StatusReportRowsSql();

QList<LookupItem> StatusReportPlanItems(platform::Connection& data);
