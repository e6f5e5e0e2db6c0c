#pragma once

#include "forms/ReportFrame.h"

// What the period statistics layouts (client statistics, disabilities,
// employment) and their sub-reports share: the page width, the type face,
// the report header and page footer furniture, and a start that tells a
// statement that could not be run apart from one without rows.
namespace statistics {

constexpr double kWidth = 10800;  // portrait letter with 720 side margins

report::Font Arial(double size = 10, bool bold = false);

// Top to bottom: the logo, the title, the period, a rule and the (empty)
// second heading line.
void AddReportHeader(ReportFrame& layout);
// The family's page footer and a report footer whose only rule is hidden.
void AddFooters(ReportFrame& layout);

// Binds a layout's data control to SQL as report building binds a report's.
void Bind(ReportFrame& layout, const QString& sql);

// A layout of this family: a statement the database refused ends the run
// with its error (message and run log, by report building); only a
// statement that ran and found nothing is treated as empty. WHAT names the
// statement in the message (the sub-report control it fills).
class StatisticsLayout : public ReportFrame {
public:
    using ReportFrame::ReportFrame;
    bool ReportStart() override;
    QString What;
};

} // namespace statistics
