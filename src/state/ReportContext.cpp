/*
 * Defines the one shared report screen name, empty until assigned.
 */
#include "state/ReportContext.h"


QString gReportForm;
