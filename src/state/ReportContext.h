#pragma once

#include "state/ReportRequest.h"

#include <QString>

// The report context: the screen whose reports the report menu lists. What
// a report prints travels in its ReportRequest.
extern QString gReportForm;

