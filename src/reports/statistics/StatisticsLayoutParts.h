#pragma once

#include "reports/base/ReportFrame.h"

// What the period statistics layouts (client statistics, disabilities,
// employment) and their sub-reports share: the page width, the report header
// and page footer furniture, and sub-reports that fail the run when their
// statement could not be run.
namespace statistics {

constexpr double kWidth = 10800;  // portrait letter with 720 side margins


// Top to bottom: the logo, the title, the period, a rule and the (empty)
// second heading line.
void AddReportHeader(ReportFrame& layout);
// The family's page footer and a report footer whose only rule is hidden.
void AddFooters(ReportFrame& layout);

// Binds a layout's data control to SQL as report building binds a report's.
void Bind(ReportFrame& layout, const QString& sql);

// A layout of this family; its sub-reports end the run when their statement
// could not be run (a report of zeros would pass for a true one), named by
// the sub-report control they fill (QueryName).
class StatisticsLayout : public ReportFrame {
public:
    StatisticsLayout(const QString& name, StartKind kind) : ReportFrame(name, kind) { RaiseFailedStatement(); }
};

} // namespace statistics
