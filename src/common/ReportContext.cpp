/*
 * Defines the shared report settings; both dates start out null.
 */
#include "common/ReportContext.h"

QString gReportForm;
int gOutputMode = OutputView;
int gReportNumber = 0;
std::array<QDate, 2> gReportDates;
