#pragma once

#include <QString>

// The queries of the four service-plan printouts, without any window.

// Every column of the plan row of the client and plan in TABLE, the plan
// table the printout reads (VSPCAST, VSPJAR, VSPOST or VSPEPJDP). The report
// period plays no part: the printout is the same whatever period the menu
// shows.
QString PlanPrintoutSQL(const QString& table, const QString& socSecNo, int serviceID);
