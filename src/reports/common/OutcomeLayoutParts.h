#pragma once

#include "reports/base/ReportFrame.h"

#include <QVariant>

// What the four client outcome printouts (case closure, placement, follow-up,
// status report) share: their type faces, the rows of caption and value their
// details are made of and the plan boxes.
namespace outcome {

// Captions, check-box texts and the closure reason are set in Times New
// Roman; data fields, signature captions and the page furniture in Arial.
report::Font Times(double size = 10, bool bold = false);

// A caption (Times, bold) and, right of it, a field bound to DATAFIELD (Arial).
report::Control* CaptionedField(report::Section& section, const QString& caption, double left, double top,
                                double captionWidth, const QString& name, const QString& dataField,
                                double fieldWidth, const QString& format = {});
// A check box with its text in Times, bound to DATAFIELD when one is given.
report::Control* CheckBox(report::Section& section, const QString& name, const QString& caption, double left,
                          double top, double width, const QString& dataField = {});
// A signature rule with its caption (Arial) under it, named "line" and
// "lbl" + NAME; the layout keeps its signature block together.
void SignatureLine(report::Section& section, const QString& name, const QString& caption, double left,
                   double top, double width);
// The names of the rule and caption of signature line NAME, for keeping
// them together with what is signed beside them.
QStringList SignatureNames(const QString& name);
// Every field of SECTION grows with its text (names, places, reasons):
// a value longer than its box wraps there and what lies below moves down.
void GrowEveryField(report::Section& section);

// "JOB PLACEMENT:" for plan 4, "JOB RETENTION" for plan 5, neither otherwise.
void SetPlanBoxes(report::Report& layout, const QVariant& serviceID);

// The parts that hold text, joined by their separators: "12 Oak St; Davis, CA  95616",
// or "Davis, CA" when street and ZIP are missing. SEPARATORS[i] goes before PARTS[i + 1].
QString JoinPresent(const QList<QVariant>& parts, const QStringList& separators);

// A plan number of a row, 0 when there is none.
int PlanOf(const QVariant& serviceID);

// The status-report letter to the department, as the status-report
// printouts share it: the heading (logo centred over the width, the second
// heading line, the title and a rule) and the detail rows (contract line,
// office, counselor, client, document number, plan, service dates, the
// reasons and services, the evaluation date, the provider, the entry date
// and the signature lines). The letter's dates print without an output
// format. CONTRACTLINE and STARTDATE name the contract line and the start
// date's field.
struct StatusLetterNames {
    QString contractLine;
    QString startDate;
};
void AddStatusLetterHeading(ReportFrame& layout, report::Section& section, double width);
void AddStatusLetter(report::Section& detail, double width, const StatusLetterNames& names);
// The computed parts of the letter of the current row: the full name of the
// user who entered it and the contract line's caption.
void FillStatusLetter(report::Report& layout, const StatusLetterNames& names, const QString& contractLine);

// A layout of the outcome printouts; its sub-reports (the billing review's
// lists) end the run when their statement could not be run, as the
// printouts themselves do.
class OutcomePrintout : public ReportFrame {
public:
    OutcomePrintout(const QString& name, StartKind kind) : ReportFrame(name, kind) { RaiseFailedStatement(); }
};

} // namespace outcome
