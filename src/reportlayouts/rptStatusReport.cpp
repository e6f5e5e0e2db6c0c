/*
 * Lays out a status letter, one per row of the report's data, with the client, the requested
 * services, their progress and two signature lines. The constructor places all controls once; most
 * are bound to columns by name. The report start fetches the contract number, and formatting each
 * detail section then fills in the two texts no column supplies: the contract caption and the
 * service provider's name.
 */
#include "reportlayouts/rptStatusReport.h"

#include "rules/Lookups.h"

using namespace report;
using namespace outcome;

namespace {
constexpr double kWidth = 9360;  // portrait letter with 1440 side margins

// A caption above a framed text that grows with a long text.
void TextUnder(Section& d, const QString& caption, const QString& name, const QString& field, double top)
{
    d.AddLabel(QStringLiteral("lbl") + name.mid(3), caption, 0, top, kWidth, 285, Times(11, true));
    // The box starts 330 below the caption's top, 45 clear of its 285 height. With top 2640 it
    // runs from 2970 to 4120 before growing, ahead of the next caption at 4320.
    Control* box = d.AddField(name, field, 0, top + 330, kWidth, 1150, Arial(10));
    box->border = true;
    box->canGrow = true;
}
} // namespace

rptStatusReport::rptStatusReport() : OutcomePrintout(QStringLiteral("rptStatusReport"), StartKind::LogoOnly)
{
    LogoPlacement = 2;  // centred in the full-width frame

    Section* header = SetReportHeader(2760);
    AddLogoAndTitle(*header, kWidth, 0, 2100);
    // The logo exists only once AddLogoAndTitle has run, so the lookup has to follow it; its size
    // is then replaced so that it can be centred across the full width.
    Control* logo = header->Find(QStringLiteral("imgCompanyLogo"));
    logo->width = kWidth;
    logo->height = 1980;
    logo->anchor = ImageAnchor::Center;
    AddPageHeaderLabel(*header, kWidth, 1740);
    header->AddLine(QStringLiteral("Line5"), 0, 2640, kWidth, 2640, 30);

    Section* d = SetDetail(9000);
    d->AddLabel(QStringLiteral("lblContractNumber"), QStringLiteral("CSC # "), 0, 120, kWidth, 300, Times(12, true));
    // Caption and field widths add up to the page width here: 4200 + 5160 = 9360. Changing a
    // caption's width means changing the field's too, or the field leaves the right edge.
    CaptionedField(*d, QStringLiteral("TO: Department of Rehabilitation Branch:"), 0, 600, 4200,
                   QStringLiteral("txtDistName"), QStringLiteral("DistName"), kWidth - 4200);
    CaptionedField(*d, QStringLiteral("Counselor's Name:"), 0, 960, 2200, QStringLiteral("txtCounselorName"),
                   QStringLiteral("CounselorName"), kWidth - 2200);
    CaptionedField(*d, QStringLiteral("Client's Name:"), 0, 1320, 2200, QStringLiteral("txtClientName"),
                   QStringLiteral("ClientName"), 4200);
    // Shares the row with the client's name, which ends at 2200 + 4200 = 6400, and itself ends at
    // 6500 + 700 + 2160 = 9360.
    CaptionedField(*d, QStringLiteral("DO#:"), 6500, 1320, 700, QStringLiteral("txtDocNo"), QStringLiteral("DocNo"), 2160);
    CaptionedField(*d, QStringLiteral("Services Requested:"), 0, 1680, 2200, QStringLiteral("txtServiceDescription"),
                   QStringLiteral("ServiceDescription"), kWidth - 2200);
    CaptionedField(*d, QStringLiteral("Date Requested:"), 0, 2040, 2200, QStringLiteral("txtCSCSvcStartDate"),
                   QStringLiteral("CSCSvcStartDate"), 2200);
    CaptionedField(*d, QStringLiteral("Expiration Date:"), 4800, 2040, 2000, QStringLiteral("txtCSCSvcEndDate"),
                   QStringLiteral("CSCSvcEndDate"), 2560);

    TextUnder(*d, QStringLiteral("Services cannot be completed at this time.  Reason:"), QStringLiteral("txtIncompleteReason"),
              QStringLiteral("IncompleteReason"), 2640);
    TextUnder(*d, QStringLiteral("Services in Progress:"), QStringLiteral("txtServicesInProgress"),
              QStringLiteral("ServicesInProgress"), 4320);
    CaptionedField(*d, QStringLiteral("Services completed.  Written evaluation to be submitted:"), 0, 6000, 5400,
                   QStringLiteral("txtWrittenEvaluationDate"), QStringLiteral("WrittenEvaluationDate"), 2400);
    // Bound to no column, because Format writes the name looked up from EnteredBy.
    CaptionedField(*d, QStringLiteral("Service Provider:"), 0, 6480, 2200, QStringLiteral("txtServiceProvider"), {}, 4000);

    // The entry date stands, without a caption, just above the "Date Signed" line.
    d->AddField(QStringLiteral("txtEntryDate"), QStringLiteral("EntryDate"), 6300, 7920, 3060, 285, Arial(10));
    SignatureLine(*d, QStringLiteral("ProviderSignature"), QStringLiteral("Service Provider Signature"), 0, 8280, 5400);
    SignatureLine(*d, QStringLiteral("DateSigned"), QStringLiteral("Date Signed"), 6300, 8280, 3060);

    // Page numbering only.
    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    // These controls come from the shared helpers, so they can be hidden only after those have
    // run.
    Ctl(QStringLiteral("Line1")).visible = false;
    Ctl(QStringLiteral("lblReportName")).visible = false;
    Ctl(QStringLiteral("lblReportDate")).visible = false;
    SetReportFooter(0);
}

void rptStatusReport::OwnReportStart()
{
    // Kept for the whole run, so every letter carries the same number without a lookup per row.
    m_contractNumber = GetContractNumber();
}

void rptStatusReport::Format(Section& section)
{
    // The base formatting runs for every section and comes first, so the texts set below are the
    // last ones written.
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    // Each letter after the first starts on a page of its own.
    section.newPageBefore = CurrentRow() > 0;
    const QVariant enteredBy = Field(QStringLiteral("EnteredBy"));
    // A null EnteredBy leaves the provider blank; without the test it would convert to 0 and be
    // looked up as a user.
    Ctl(QStringLiteral("txtServiceProvider")).SetText(enteredBy.isNull() ? QString() : GetFullUserName(enteredBy.toLongLong()));
    // Replaces the constructor's caption, which holds only the "CSC # " prefix.
    Ctl(QStringLiteral("lblContractNumber")).SetCaption(QStringLiteral("CSC # ") + m_contractNumber);
}
