#include "state/ReportContext.h"

QString gReportForm;
int gOutputMode = 0;  // no output command chosen yet in this run
int gReportNumber = 0;
std::array<QDate, 2> gReportDates;
