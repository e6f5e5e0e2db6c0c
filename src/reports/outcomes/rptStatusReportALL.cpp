/*
 * Prints status letters in groups: the group header carries the heading and the detail the letter,
 * both laid out by helpers. The contract number is read at the start of the run, before Format
 * puts it into each letter.
 */
#include "reports/outcomes/rptStatusReportALL.h"

#include "rules/Lookups.h"

using namespace report;
using namespace outcome;

namespace {
constexpr double kWidth = 9360;  // portrait letter with 1440 side margins

// Layout and filling are handed these same names, because FillStatusLetter has to find the
// controls that AddStatusLetter made.
const StatusLetterNames kNames{QStringLiteral("Label17"), QStringLiteral("txCSCSvcStartDate")};
} // namespace

rptStatusReportALL::rptStatusReportALL() : OutcomePrintout(kName.toString(), StartKind::Full)
{
    LogoPlacement = 2;  // centred in the full-width frame

    SetReportHeader(0);
    SetPageHeader(0);
    // One group per status report, each on a page of its own.
    Section* letter = AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("GroupKey"),
                               2760, 0);
    // The first group is exempt, so the report does not open with an empty page.
    letter->newPageEachButFirst = true;
    AddStatusLetterHeading(*this, *letter, kWidth);
    AddStatusLetter(*SetDetail(9000), kWidth, kNames);

    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    Section* footer = SetReportFooter(60);
    footer->AddLine(QStringLiteral("Line2"), 0, 30, kWidth, 30, 15);
}

void rptStatusReportALL::OwnReportStart()
{
    m_contractNumber = GetContractNumber(RunConnection());
}

void rptStatusReportALL::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    FillStatusLetter(*this, kNames, QStringLiteral("CSC # ") + m_contractNumber + QStringLiteral(" Job Placement Services"));
}
