/*
 * Shared building blocks that place captioned fields, check boxes and signature lines on a report
 * section in common fonts. Other helpers turn row values into ticked plan boxes and joined text,
 * and the report start ends a run whose query failed.
 */
#include "reportlayouts/OutcomeLayoutParts.h"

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

Font Arial(double size, bool bold)
{
    Font f;
    f.size = size;
    f.bold = bold;
    return f;
}

Control* CaptionedField(Section& section, const QString& caption, double left, double top, double captionWidth,
                        const QString& name, const QString& dataField, double fieldWidth, const QString& format)
{
    // The caption takes the field's name with its first three characters replaced: txtDistName
    // gives lblDistName. The field starts where the caption's width ends.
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

void SignatureLine(Section& section, const QString& name, const QString& caption, double left, double top,
                   double width)
{
    section.AddLine(QStringLiteral("line") + name, left, top, left + width, top, 15);
    section.AddLabel(QStringLiteral("lbl") + name, caption, left, top + 30, width, 240, Arial(8));
}

int PlanOf(const QVariant& serviceID)
{
    return serviceID.isNull() ? 0 : serviceID.toInt();
}

void SetPlanBoxes(Report& layout, const QVariant& serviceID)
{
    // A null service counts as plan 0, so it clears both boxes, and so does any plan other than 4
    // or 5.
    const int plan = PlanOf(serviceID);
    layout.Ctl(QStringLiteral("chkPlacement")).checked = plan == 4;
    layout.Ctl(QStringLiteral("chkRetention")).checked = plan == 5;
}

QString JoinPresent(const QList<QVariant>& parts, const QStringList& separators)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).isNull() ? QString() : parts.at(i).toString().trimmed();
        if (part.isEmpty())
            continue;
        // The separator is the one just before this part, whatever was skipped: "A", null, "C"
        // with separators ", " and " " gives "A C". A missing separator counts as empty.
        if (!out.isEmpty())
            out += separators.value(i - 1);
        out += part;
    }
    return out;
}

bool OutcomePrintout::ReportStart()
{
    // Tested before the base start, which therefore never runs on a failed query.
    if (DataControl.Failed())
        throw ReportError(Name(), QStringLiteral("ReportStart"),
                          QStringLiteral("The report's query failed: ") + DataControl.Error());
    return ReportFrame::ReportStart();
}

} // namespace outcome
