#pragma once

#include <QString>

// The queries of the four service-plan printouts, without any window.

// The plan table a plan printout reads (16 VSPCAST, 17 VSPJAR, 19 VSPOST,
// 20 VSPEPJDP), empty for any other report number.
QString PlanPrintoutTable(int reportNumber);

// Every column of the plan row of the client and plan in that report's plan
// table; empty for a report number that is not a plan printout. The report
// period plays no part: the printout is the same whatever period the menu
// shows.
QString PlanPrintoutSQL(int reportNumber, const QString& socSecNo, int serviceID);
