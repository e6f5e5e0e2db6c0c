/*
 * Supplies building blocks for outcome layouts and, from them, a complete status letter.
 * AddStatusLetterHeading and AddStatusLetter place the controls; FillStatusLetter later writes the
 * two values that no column supplies, and must be given the same names as AddStatusLetter. The
 * other functions place captioned fields, check boxes and signature lines, or turn row values into
 * check marks and joined text.
 */
#include "reports/common/OutcomeLayoutParts.h"

#include "rules/Lookups.h"

using namespace report;

namespace outcome {

namespace {
constexpr double kRowHeight = 285;
}

Font Times(double size, bool bold)
{
    Font f;
    f.family = QStringLiteral("Times New Roman");
    f.size = size;
    f.bold = bold;
    return f;
}

// The label's name comes from the field's by replacing its first three characters, so
// "txtDistName" gives "lblDistName"; NAME needs a prefix of that length. The field is returned so
// that a caller can adjust it further.
Control* CaptionedField(Section& section, const QString& caption, double left, double top, double captionWidth,
                        const QString& name, const QString& dataField, double fieldWidth, const QString& format)
{
    section.AddLabel(QStringLiteral("lbl") + name.mid(3), caption, left, top, captionWidth, kRowHeight, Times(10, true));
    return section.AddField(name, dataField, left + captionWidth, top, fieldWidth, kRowHeight, Arial(10), format);
}

Control* CheckBox(Section& section, const QString& name, const QString& caption, double left, double top,
                  double width, const QString& dataField)
{
    Control* box = section.Add(ControlKind::CheckBox, name, left, top, width, kRowHeight);
    box->text = caption;
    box->font = Times(10, true);
    box->dataField = dataField;
    return box;
}

// TOP is the height of the rule itself; the caption hangs 30 below it.
void SignatureLine(Section& section, const QString& name, const QString& caption, double left, double top,
                   double width)
{
    section.AddLine(QStringLiteral("line") + name, left, top, left + width, top, 15);
    section.AddLabel(QStringLiteral("lbl") + name, caption, left, top + 30, width, 240, Arial(8));
}

// Must give the same two names as SignatureLine, since they are used to keep its controls together
// on a page.
QStringList SignatureNames(const QString& name)
{
    return {QStringLiteral("line") + name, QStringLiteral("lbl") + name};
}

// Reaches only the fields already in the section, so it is called after the last one is added.
// Labels and check boxes keep their height.
void GrowEveryField(Section& section)
{
    for (const auto& c : section.controls)
        if (c->kind == ControlKind::Field)
            c->canGrow = true;
}

// NULL becomes 0, which matches neither plan box.
int PlanOf(const QVariant& serviceID)
{
    return serviceID.isNull() ? 0 : serviceID.toInt();
}

// Both boxes are set on every call, so a mark from an earlier row does not stay. Any service other
// than 4 or 5 clears both.
void SetPlanBoxes(Report& layout, const QVariant& serviceID)
{
    const int plan = PlanOf(serviceID);
    layout.Ctl(QStringLiteral("chkPlacement")).checked = plan == 4;
    layout.Ctl(QStringLiteral("chkRetention")).checked = plan == 5;
}

// Separator i - 1 belongs in front of part i and is used only if some text precedes it. With the
// parts "A", NULL, "C" and the separators ", " and " - ", the result is "A - C": the separator of
// the skipped part goes with it.
QString JoinPresent(const QList<QVariant>& parts, const QStringList& separators)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).isNull() ? QString() : parts.at(i).toString().trimmed();
        if (part.isEmpty())
            continue;
        // value() gives an empty string past the end of the list, so parts beyond the last
        // separator are joined directly.
        if (!out.isEmpty())
            out += separators.value(i - 1);
        out += part;
    }
    return out;
}

namespace {
// A caption above a framed text that grows with a long text.
void TextUnder(Section& d, double width, const QString& caption, const QString& name, const QString& field, double top)
{
    d.AddLabel(QStringLiteral("lbl") + name.mid(3), caption, 0, top, width, 285, Times(11, true));
    Control* box = d.AddField(name, field, 0, top + 330, width, 1150, Arial(10));
    box->border = true;
    box->canGrow = true;
}
} // namespace

// The logo is looked up after AddLogoAndTitle has run, then stretched to the full width and
// centered in it.
void AddStatusLetterHeading(ReportFrame& layout, Section& section, double width)
{
    layout.AddLogoAndTitle(section, width, 0, 2100);
    Control* logo = section.Find(QStringLiteral("imgCompanyLogo"));
    logo->width = width;
    logo->height = 1980;
    logo->anchor = ImageAnchor::Center;
    layout.AddPageHeaderLabel(section, width, 1740);
    section.AddLine(QStringLiteral("Line5"), 0, 2640, width, 2640, 30);
}

// The contract line and the start date take their control names from NAMES; the other names are
// fixed.
void AddStatusLetter(Section& d, double width, const StatusLetterNames& names)
{
    // A long letter starts under its heading and goes on on the next page,
    // rather than leaving the heading alone on page 1.
    d.splitAcrossPages = true;
    d.AddLabel(names.contractLine, QStringLiteral("CSC # "), 0, 120, width, 300, Times(12, true));
    CaptionedField(d, QStringLiteral("TO: Department of Rehabilitation Branch:"), 0, 600, 4200,
                   QStringLiteral("txtDistName"), QStringLiteral("DistName"), width - 4200);
    CaptionedField(d, QStringLiteral("Counselor's Name:"), 0, 960, 2200, QStringLiteral("txtCounselorName"),
                   QStringLiteral("CounselorName"), width - 2200);
    CaptionedField(d, QStringLiteral("Client's Name:"), 0, 1320, 2200, QStringLiteral("txtClientName"),
                   QStringLiteral("ClientName"), 4200);
    // The document number has a row of its own: one of 50 characters prints
    // on one line at the letter's size.
    CaptionedField(d, QStringLiteral("DO#:"), 0, 1680, 2200, QStringLiteral("txtDocNo"), QStringLiteral("DocNo"),
                   width - 2200)
        ->shrinkToFitSize = 7;
    CaptionedField(d, QStringLiteral("Services Requested:"), 0, 2040, 2200, QStringLiteral("txtServiceDescription"),
                   QStringLiteral("ServiceDescription"), width - 2200);
    CaptionedField(d, QStringLiteral("Date Requested:"), 0, 2400, 2200, names.startDate,
                   QStringLiteral("CSCSvcStartDate"), 2200);
    CaptionedField(d, QStringLiteral("Expiration Date:"), 4800, 2400, 2000, QStringLiteral("txtCSCSvcEndDate"),
                   QStringLiteral("CSCSvcEndDate"), width - 6800);

    // The caption stands at 3000 and its box runs from 3330 to 4480, which leaves 200 before the
    // next caption at 4680.
    TextUnder(d, width, QStringLiteral("Services cannot be completed at this time.  Reason:"),
              QStringLiteral("txtIncompleteReason"), QStringLiteral("IncompleteReason"), 3000);
    TextUnder(d, width, QStringLiteral("Services in Progress:"), QStringLiteral("txtServicesInProgress"),
              QStringLiteral("ServicesInProgress"), 4680);
    CaptionedField(d, QStringLiteral("Services completed.  Written evaluation to be submitted:"), 0, 6360, 5400,
                   QStringLiteral("txtWrittenEvaluationDate"), QStringLiteral("WrittenEvaluationDate"), 2400);
    // Has no column: the row holds only the user's number, and FillStatusLetter turns it into a
    // name.
    CaptionedField(d, QStringLiteral("Service Provider:"), 0, 6840, 2200, QStringLiteral("txtServiceProvider"), {}, 4000);

    // The entry date stands, without a caption, just above the "Date Signed" line.
    d.AddField(QStringLiteral("txtEntryDate"), QStringLiteral("EntryDate"), 6300, 8280, width - 6300, 285, Arial(10));
    SignatureLine(d, QStringLiteral("ProviderSignature"), QStringLiteral("Service Provider Signature"), 0, 8640, 5400);
    SignatureLine(d, QStringLiteral("DateSigned"), QStringLiteral("Date Signed"), 6300, 8640, width - 6300);
    // The signatures and the date print together, on one page, with the
    // letter's last two rows above them: a page never holds the signatures alone.
    d.KeepWithRowsAbove(QStringList{QStringLiteral("txtEntryDate")} + SignatureNames(QStringLiteral("ProviderSignature"))
                            + SignatureNames(QStringLiteral("DateSigned")),
                        2);
    // Names, reasons and dates wrap in their boxes; what lies below moves down.
    GrowEveryField(d);
}

// Reads the current row, so it belongs to the formatting of a row. Without a recorded user the
// name is set to empty and no lookup is made.
void FillStatusLetter(Report& layout, const StatusLetterNames& names, const QString& contractLine)
{
    const QVariant enteredBy = layout.Field(QStringLiteral("EnteredBy"));
    layout.Ctl(QStringLiteral("txtServiceProvider"))
        .SetText(enteredBy.isNull() ? QString() : GetFullUserName(layout.RunConnection(), enteredBy.toLongLong()));
    layout.Ctl(names.contractLine).SetCaption(contractLine);
}

} // namespace outcome
