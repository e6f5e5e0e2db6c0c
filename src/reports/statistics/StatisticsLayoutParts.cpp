/*
 * Puts the same heading and footers on whichever ReportFrame the caller passes in, keeping no
 * state of its own; Bind just forwards the statement.
 */
#include "reports/statistics/StatisticsLayoutParts.h"


using namespace report;

namespace statistics {

void AddReportHeader(ReportFrame& layout)
{
    Section* header = layout.SetReportHeader(2250);
    layout.AddLogoAndTitle(*header, kWidth);
    layout.AddPeriodLabel(*header, kWidth, 0, 1590);
    // The rule at 1920 stands 60 above the second heading line at 1980.
    header->AddLine(QStringLiteral("Line5"), 0, 1920, kWidth, 1920, 30);
    layout.AddPageHeaderLabel(*header, kWidth, 1980);
}

void AddFooters(ReportFrame& layout)
{
    layout.AddPageFooter(*layout.SetPageFooter(540), kWidth, 90, 270);
    Section* footer = layout.SetReportFooter(0);
    footer->AddLine(QStringLiteral("Line3"), 0, 0, kWidth, 0, 15)->visible = false;
}

void Bind(ReportFrame& layout, const QString& sql)
{
    layout.BindStatement(sql);
}

} // namespace statistics
