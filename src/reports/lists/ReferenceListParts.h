#pragma once

#include "reports/base/ReportFrame.h"

#include <QVariant>

// What the list layouts (staff list, import error log, offices and
// counselors, CSC clients of a period) share: the office title and e-mail
// line of the two counselor lists with their title-code footnote.
namespace reflist {


// "Sacramento/005" for a district office (branch 0, the district number in
// three digits), "Sacramento/03" for a branch (the branch number in two).
QString OfficeTitle(const QVariant& distName, const QVariant& distNo, const QVariant& branchNo);

// lblEmail and txtEmail are shown only for an address of more than 12
// characters; an empty address prints no e-mail line.
void ShowEmailLine(report::Report& layout, const QVariant& email);

// The head of the two counselor lists: logo, title at 0, 1,170, the period
// label at 0, 1,440 (emptied by report building) and a rule at 1,710.
void AddCounselorListHeader(ReportFrame& layout, double width);

// The page footer of the two counselor lists: lblFootNote (filled at report
// start), a rule and the standard report name, page number and print date.
void AddTitleCodeFooter(ReportFrame& layout, double width);

// The footnote that explains the title codes: LEAD opens it and INDENT
// blanks line up its second line.
QString TitleCodeNote(const QString& lead, int indent);

} // namespace reflist
