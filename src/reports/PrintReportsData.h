#pragma once

#include "state/ReportRequest.h"

#include <QString>

// The report queries, without any window.

// The requested report's SQL in the file-database dialect, built from the
// request alone; empty when the report has no query here (yet).
QString ReportSQL(const ReportRequest& request);
