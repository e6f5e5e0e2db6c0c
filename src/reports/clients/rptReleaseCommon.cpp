/*
 * Lays out the parts around a consent form's detail and the small pieces inside it. Each form's
 * constructor calls BuildFrame first, adds its own detail, and ends with AddSignatureLines.
 * Missing and TextOrBlank work later, while a row is printed, and keep no state between calls.
 */
#include "reports/clients/rptReleaseCommon.h"

#include "platform/report/ReportFormat.h"

using namespace report;

namespace consent {

Font Times(double size, bool bold)
{
    Font f;
    f.family = QStringLiteral("Times New Roman");
    f.size = size;
    f.bold = bold;
    return f;
}

// The logo and title stand in the report header, and the page header has no height, so pages after
// the first begin directly with the detail.
void BuildFrame(ReportFrame& layout)
{
    Section* header = layout.SetReportHeader(1980);
    layout.AddLogoAndTitle(*header, kWidth, 0, 1170);
    header->AddLine(QStringLiteral("Line2"), 0, 1620, kWidth, 1620, 30);
    layout.AddPageHeaderLabel(*header, kWidth, 1680);

    layout.SetPageHeader(0);
    layout.AddPageFooter(*layout.SetPageFooter(540), kWidth, 90, 270);
    layout.SetReportFooter(0);
}

// Nothing is trimmed, so a text of spaces counts as present and gets no underscores.
bool Missing(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// With a count of 12, a NULL date becomes twelve underscores.
QString TextOrBlank(const QVariant& value, int count)
{
    if (Missing(value))
        return QString(count, u'_');
    // Dates print as every other date does (MM/DD/YYYY).
    return FormatValue(value, {});
}

// The client's rule ends at 6120 and the date's runs from 7200 to 10800, a gap of 1080 between
// them.
void AddSignatureLines(Section& detail, double top, int rowsAbove)
{
    detail.AddLine(QStringLiteral("lineClientSignature"), 0, top, 6120, top, 15);
    detail.AddLabel(QStringLiteral("lblClientSignature"), QStringLiteral("Client Signature"), 0, top + 45, 6120, 240,
                    Arial(9));
    detail.AddLine(QStringLiteral("lineDateSigned"), 7200, top, kWidth, top, 15);
    detail.AddLabel(QStringLiteral("lblDateSigned"), QStringLiteral("Date Signed"), 7200, top + 45, kWidth - 7200, 240,
                    Arial(9));
    // The client signs and dates on one page: the rules and their captions
    // move together, with the form's closing rows above them.
    detail.KeepWithRowsAbove({QStringLiteral("lineClientSignature"), QStringLiteral("lblClientSignature"),
                              QStringLiteral("lineDateSigned"), QStringLiteral("lblDateSigned")},
                             rowsAbove);
}

Control* AddCheck(Section& detail, const QString& name, const QString& column, const QString& caption, double left,
                  double top, double width)
{
    Control* c = detail.Add(ControlKind::CheckBox, name, left, top, width, 270);
    c->dataField = column;
    c->text = caption;
    c->font = Times(11);
    return c;
}

} // namespace consent

