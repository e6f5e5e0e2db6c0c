/*
 * Builds the billing review from a parent layout without rows of its own and one sub-report per
 * program. The parent's constructor places the headings, the two sub-report areas and the page
 * break between them. ReportStart then has DetailFormat make a subAuthorizationReview for each
 * area and bind it to that program's statement. Within a sub-report one column table drives both
 * the column heads and the row fields, so the two stay aligned. Its provider and client groups
 * rely on the order in which BillingReviewSQL returns the rows.
 */
#include "reports/casenotes/rptBillingReview.h"

#include "reports/casenotes/rptCaseNotes.h"
#include "reports/casenotes/CaseNoteReportQueries.h"

using namespace report;
using namespace outcome;

namespace {

constexpr double kWidth = 10800;  // portrait letter with 720 side margins
constexpr double kRow = 255;

// The column heads of a client and the fields of its rows, left to right.
struct Column {
    const char* head;
    // The detail field's name. The head label's name is made from it, so it must stay unique from
    // the fourth character on.
    const char* name;
    const char* field;
    double left;
    double width;
    const char* format;
};
// A column has to end before the next begins: Note Date runs from 360 to 1660 and Case Note #
// starts at 1800. The last one ends at 8760 + 1500 = 10260, inside the 10800 of kWidth.
const Column kColumns[] = {
    {"Note Date", "txtDate", "Date", 360, 1300, "mm/dd/yyyy"},
    {"Case Note #", "txtSequence", "Sequence", 1800, 1200, "0"},
    {"Authorization #", "Field1", "DocNo", 3120, 2400, ""},
    {"Dates of Service", "txtDateOfService", "DatesOfService", 5640, 3000, ""},
    {"Service Type", "txtServiceType", "ServiceType", 8760, 1500, ""},
};

} // namespace

subAuthorizationReview::subAuthorizationReview()
    : OutcomePrintout(QStringLiteral("subAuthorizationReview"), StartKind::SubReport)
{
    // Added before the client group, so it is the outer one.
    Section* provider = AddGroup(QStringLiteral("ProviderHeader"), QStringLiteral("ProviderFooter"),
                                 QStringLiteral("ProviderID"), 465, 0);
    provider->newPageEachButFirst = true;  // each provider after the first on a new page
    provider->AddLine(QStringLiteral("Line1"), 0, 30, kWidth, 30, 15);
    casenote_layout::CaptionedValue(*provider, QStringLiteral("lblProviderName"), QStringLiteral("Provider Name:"), 0, 90,
                                    QStringLiteral("txtProviderName"), QStringLiteral("ProviderName"), 6000)
        ->font.bold = true;
    provider->AddLine(QStringLiteral("Line2"), 0, 405, kWidth, 405, 15);

    // The column heads stand at 375 and are 255 high, so they end at 630 within the 660 of this
    // header.
    Section* client = AddGroup(QStringLiteral("ClientHeader"), QStringLiteral("ClientFooter"),
                               QStringLiteral("SocSecNo"), 660, 60);
    // A client whose notes go on on the next page has its heading and
    // column heads printed again at the top of that page.
    client->repeatOnNewPage = true;
    casenote_layout::CaptionedValue(*client, QStringLiteral("lblClientName"), QStringLiteral("Client Name:"), 0, 60,
                                    QStringLiteral("txtClientFullName"), QStringLiteral("ClientFullName"), 4000);
    casenote_layout::CaptionedValue(*client, QStringLiteral("lblSocSecNo"), QStringLiteral("Soc Sec No:"), 5640, 60,
                                    QStringLiteral("txtSocSecNo"), QStringLiteral("SocSecNo"), 1300,
                                    QStringLiteral("000-00-0000"));
    for (const Column& c : kColumns) {
        // Swaps the three-letter prefix for "lbl": "txtDate" gives "lblDate", and "Field1" gives
        // "lblld1".
        Control* head = client->AddLabel(QStringLiteral("lbl") + QString::fromLatin1(c.name).mid(3),
                                         QString::fromLatin1(c.head), c.left, 375, c.width, kRow, Arial(9, true));
        head->font.underline = true;
    }
    GroupFooterAt(1)->AddLine(QStringLiteral("Line3"), 0, 30, kWidth, 30, 15);

    // The row of 255 has 15 above and 15 below it, 285 in all.
    Section* d = SetDetail(kRow + 30);
    for (const Column& c : kColumns)
        d->AddField(QString::fromLatin1(c.name), QString::fromLatin1(c.field), c.left, 15, c.width, kRow, Arial(9),
                    QString::fromLatin1(c.format));
}

// LogoOnly because this layout has no rows: under Full an empty result would stop the run before
// the sub-reports print.
rptBillingReview::rptBillingReview() : ReportFrame(kName.toString(), StartKind::LogoOnly)
{
    Section* header = SetReportHeader(2010);
    AddLogoAndTitle(*header, kWidth, 90);
    AddPeriodLabel(*header, kWidth, 90, 1590);
    header->AddLine(QStringLiteral("Line5"), 0, 1890, kWidth, 1890, 30);
    AddPageHeaderLabel(*header, kWidth, 1200);
    SetPageHeader(0);

    // Printed once: the two programs, OST from a new page.
    Section* d = SetDetail(1560);
    d->AddLabel(QStringLiteral("lblEPJDP"), QStringLiteral("EPJDP Case Notes with no DocNo but Doc Available"), 0, 60,
                kWidth, 330, Arial(12, true));
    d->Add(ControlKind::SubReport, QStringLiteral("SubReportA"), 0, 450, kWidth, 240);
    // Has to lie between the two parts: the first area ends at 450 + 240 = 690 and the OST heading
    // starts at 780.
    d->Add(ControlKind::PageBreak, QStringLiteral("PageBreak1"), 0, 720, kWidth, 0);
    d->AddLabel(QStringLiteral("lblOST"), QStringLiteral("OST Case Notes with no DocNo but Doc Available"), 0, 780,
                kWidth, 330, Arial(12, true));
    d->Add(ControlKind::SubReport, QStringLiteral("SubReportB"), 0, 1170, kWidth, 240);

    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    Section* footer = SetReportFooter(60);
    footer->AddLine(QStringLiteral("Line2"), 0, 30, kWidth, 30, 15);
}

bool rptBillingReview::ReportStart()
{
    // When the family's start handler refuses the run, no sub-report is made or bound.
    if (!ReportFrame::ReportStart())
        return false;
    // Not passed over: a review without its lists must not print.
    DetailFormat();
    return true;
}

void rptBillingReview::DetailFormat()
{
    // The control names must match those added in the constructor. BillingReviewSQL tests for
    // "OST" and treats any other text as EPJDP.
    const std::pair<const char*, const char*> programs[] = {{"SubReportA", "EPJDP"}, {"SubReportB", "OST"}};
    for (const auto& [control, program] : programs) {
        // A new layout for each area, since each one carries its own statement.
        auto sub = std::make_shared<subAuthorizationReview>();
        sub->BindStatement(BillingReviewSQL(QString::fromLatin1(program)));
        Ctl(QString::fromLatin1(control)).subReport = std::move(sub);
    }
}
