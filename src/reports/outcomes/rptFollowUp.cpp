#include "reports/outcomes/rptFollowUp.h"

#include "rules/Lookups.h"

using namespace report;
using namespace outcome;

namespace {
constexpr double kWidth = 10800;  // portrait letter with 720 side margins
const QString kDate = QStringLiteral("mm/dd/yyyy");

// A framed box of several lines that grows with a long text.
void LargeBox(Section& d, const QString& caption, const QString& name, const QString& field, double top)
{
    // The label takes the field's name with its first three letters swapped, so
    // txtFollowUpServices gets lblFollowUpServices; NAME must start with a three-letter prefix.
    d.AddLabel(QStringLiteral("lbl") + name.mid(3), caption, 0, top, 2400, 285, Times(10, true));
    // The box ends 1400 twips below TOP. With tops of 2220 and 3720 that leaves 100 twips before
    // whatever follows, the row at 5220 included.
    Control* box = d.AddField(name, field, 0, top + 300, kWidth, 1100, Arial(10));
    box->border = true;
    box->canGrow = true;
}
} // namespace

rptFollowUp::rptFollowUp() : OutcomePrintout(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(300);
    AddPageHeaderLabel(*header, kWidth, 0);

    // The logo and title head every page.
    Section* pageHeader = SetPageHeader(1755);
    AddLogoAndTitle(*pageHeader, kWidth, 0, 1170);
    pageHeader->AddLine(QStringLiteral("Line5"), 0, 1650, kWidth, 1650, 30);

    Section* d = SetDetail(6900);
    const double dayLeft[] = {0, 3600, 7200};
    const char* days[] = {"30", "60", "90"};
    // For the first pass this makes Is30Day and txtDate30Day, the latter bound to the column
    // Date30Day. Box and date take 1500 + 1900 of the 3600 twips between columns. The box gets no
    // column of its own, because Format ticks it from the date.
    for (int i = 0; i < 3; ++i) {
        const QString day = QString::fromLatin1(days[i]);
        CheckBox(*d, QStringLiteral("Is%1Day").arg(day), QStringLiteral("(%1) Date:").arg(day), dayLeft[i], 120, 1500);
        d->AddField(QStringLiteral("txtDate%1Day").arg(day), QStringLiteral("Date%1Day").arg(day), dayLeft[i] + 1500, 120,
                    1900, 285, Arial(10), kDate);
    }
    CheckBox(*d, QStringLiteral("chkPlacement"), QStringLiteral("JOB PLACEMENT:"), 0, 600, 2700);
    CheckBox(*d, QStringLiteral("chkRetention"), QStringLiteral("JOB RETENTION"), 3000, 600, 2700);

    CaptionedField(*d, QStringLiteral("Client's Name:"), 0, 1080, 1900, QStringLiteral("txtClientName"),
                   QStringLiteral("ClientName"), 8900);
    CaptionedField(*d, QStringLiteral("ZOD Counselor Name:"), 0, 1440, 2400, QStringLiteral("txtCounselorName"),
                   QStringLiteral("CounselorName"), 3900);
    CaptionedField(*d, QStringLiteral("District:"), 6500, 1440, 900, QStringLiteral("txtDistName"),
                   QStringLiteral("DistName"), 3400);
    CheckBox(*d, QStringLiteral("chkIsCaseClosure"), QStringLiteral("Case Closure:"), 0, 1800, 2100,
             QStringLiteral("IsCaseClosure"));
    // The document number has the rest of the row, under the retention box:
    // one of 50 characters prints on one line.
    CaptionedField(*d, QStringLiteral("Authorization No:"), 3000, 1800, 1800, QStringLiteral("txtDocNo"),
                   QStringLiteral("DocNo"), kWidth - 4800);

    LargeBox(*d, QStringLiteral("Explain:"), QStringLiteral("txtCaseClosureExplain"), QStringLiteral("CaseClosureExplain"), 2220);
    LargeBox(*d, QStringLiteral("Follow-Up Services:"), QStringLiteral("txtFollowUpServices"),
             QStringLiteral("FollowUpServices"), 3720);

    CheckBox(*d, QStringLiteral("chkDRCounselorNotified"), QStringLiteral("ZOD Counselor Notified (If Applicable):"), 0,
             5220, 4000, QStringLiteral("DRCounselorNotified"));
    CaptionedField(*d, QStringLiteral("Date:"), 4200, 5220, 700, QStringLiteral("txtDRCounselorNotifyDate"),
                   QStringLiteral("DRCounselorNotifyDate"), 2000, kDate);
    // No column is given, since Format looks the name up.
    CaptionedField(*d, QStringLiteral("Primary Service Provider:"), 0, 5580, 2700, QStringLiteral("txtProviderName"), {},
                   4500);
    CaptionedField(*d, QStringLiteral("Entry Date:"), 7300, 5580, 1200, QStringLiteral("txtEntryDate"),
                   QStringLiteral("EntryDate"), 2300);

    SignatureLine(*d, QStringLiteral("ProviderSignature"), QStringLiteral("Primary Service Provider Signature"), 0, 6480, 6000);
    // Starts 1300 twips after the first line's end and runs to the right edge: 7300 + 3500 =
    // 10800.
    SignatureLine(*d, QStringLiteral("DateSigned"), QStringLiteral("Date Signed"), 7300, 6480, 3500);
    // Both signature lines and their captions print together, on one page,
    // with the form's last two rows above them: a page never holds them alone.
    d->KeepWithRowsAbove(SignatureNames(QStringLiteral("ProviderSignature")) + SignatureNames(QStringLiteral("DateSigned")), 2);
    // Stands after the last control of the detail, as it is handed the section alone and can reach
    // only what is already in it.
    GrowEveryField(*d);

    // Name and date; the page numbering is not printed.
    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    // These two controls come from AddPageFooter, so they can be looked up only after that call.
    Ctl(QStringLiteral("lblPageNumber")).visible = false;
    Ctl(QStringLiteral("txtPageCount")).visible = false;
    SetReportFooter(0);
}

void rptFollowUp::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    SetPlanBoxes(*this, Field(QStringLiteral("ServiceID")));
    // Null and the empty text count alike as no counselor; the notice then takes the name's place
    // on the form.
    const QVariant counselor = Field(QStringLiteral("CounselorName"));
    if (counselor.isNull() || counselor.toString().isEmpty())
        Ctl(QStringLiteral("txtCounselorName")).SetText(QStringLiteral("NO AUTHORIZATION # !"));
    // Looked up again for each row, from the client of the request and the plan in the row's
    // ServiceID, so rows of different plans can show different providers.
    Ctl(QStringLiteral("txtProviderName"))
        .SetText(getPrimaryServiceProvider(RunConnection(), Request.socSecNo,
                                           PlanOf(Field(QStringLiteral("ServiceID")))));
    // A follow-up counts as made when its date is there: a row with only Date60Day filled ticks
    // Is60Day alone. All three boxes are set on each row, ticked or not, so no tick stays from the
    // row before.
    for (const char* day : {"30", "60", "90"}) {
        const QVariant date = Field(QStringLiteral("Date%1Day").arg(QLatin1String(day)));
        Ctl(QStringLiteral("Is%1Day").arg(QLatin1String(day))).checked = !date.isNull() && !date.toString().isEmpty();
    }
}
