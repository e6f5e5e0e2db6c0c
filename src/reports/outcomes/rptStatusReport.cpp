#include "reports/outcomes/rptStatusReport.h"

#include "rules/Lookups.h"

using namespace report;
using namespace outcome;

namespace {
constexpr double kWidth = 9360;  // portrait letter with 1440 side margins

const StatusLetterNames kNames{QStringLiteral("lblContractNumber"), QStringLiteral("txtCSCSvcStartDate")};
} // namespace

rptStatusReport::rptStatusReport() : OutcomePrintout(kName.toString(), StartKind::LogoOnly)
{
    LogoPlacement = 2;  // centred in the full-width frame

    AddStatusLetterHeading(*this, *SetReportHeader(2760), kWidth);
    AddStatusLetter(*SetDetail(9000), kWidth, kNames);

    // Page numbering only.
    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    Ctl(QStringLiteral("Line1")).visible = false;
    Ctl(QStringLiteral("lblReportName")).visible = false;
    Ctl(QStringLiteral("lblReportDate")).visible = false;
    SetReportFooter(0);
}

void rptStatusReport::OwnReportStart()
{
    m_contractNumber = GetContractNumber(RunConnection());
}

void rptStatusReport::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    // Each letter after the first starts on a page of its own.
    section.newPageBefore = CurrentRow() > 0;
    FillStatusLetter(*this, kNames, QStringLiteral("CSC # ") + m_contractNumber);
}
