#pragma once

#include <QString>

// The report queries, without any window.

// The report's SQL in the file-database dialect, empty when the report has no
// query here (yet).
QString ReportSQL(int reportNumber);
