#pragma once

#include "reports/base/ReportFrame.h"

#include <QVariant>

// What the two consent forms share: their frame (logo, title, rule, page
// footer), their type faces and the blank-value rule of a form to be filled
// in by hand.
namespace consent {

constexpr double kWidth = 10800;  // portrait letter with 720 side margins

report::Font Times(double size, bool bold = false);

// The report header, empty page header, page footer and report footer.
void BuildFrame(ReportFrame& layout);

// A value is missing when it is NULL or empty (also when there is no row).
bool Missing(const QVariant& value);
// The value's text, or COUNT underscores when it is missing.
QString TextOrBlank(const QVariant& value, int count);

// Two signature lines at TOP captioned "Client Signature" and "Date Signed",
// kept on a page with the ROWSABOVE rows of the form above them.
void AddSignatureLines(report::Section& detail, double top, int rowsAbove);

// A check box bound to a yes/no column, its caption in Times New Roman.
report::Control* AddCheck(report::Section& detail, const QString& name, const QString& column,
                          const QString& caption, double left, double top, double width);

} // namespace consent

