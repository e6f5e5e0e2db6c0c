/*
 * Lists logged errors under their description and closes each group with a count, entirely through
 * bound fields and a summary control. There is no Format override, so every value comes straight
 * from a column of ImportErrorsSQL. The query sorts by Description first, which keeps the rows of
 * a group together; a different leading sort column would split groups and their counts.
 */
#include "reports/lists/rptImportErrors.h"

using namespace report;
namespace {
constexpr double kWidth = 10800;  // portrait letter with 720 side margins
// Left edges of the four columns, shared by heads and detail, so changing one moves both and
// resizes the column before it.
constexpr double kFullName = 630, kSocSecNo = 4410, kField = 5760, kValue = 7920;
} // namespace

rptImportErrors::rptImportErrors() : ReportFrame(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(1800);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    AddPeriodLabel(*header, kWidth, 0, 1440);
    // A thick rule with a thin one 75 below it; the second, at 1785, still fits the header's
    // height of 1800.
    header->AddLine(QStringLiteral("Line5"), 0, 1710, kWidth, 1710, 30);
    header->AddLine(QStringLiteral("Line6"), 0, 1785, kWidth, 1785, 15);

    Section* heads = SetPageHeader(450);
    heads->AddLabel(QStringLiteral("lblClientName"), QStringLiteral("Client Name"), kFullName, 90, kSocSecNo - kFullName, 270, Arial(10, true));
    heads->AddLabel(QStringLiteral("lblSocSecNo"), QStringLiteral("Soc Sec No"), kSocSecNo, 90, kField - kSocSecNo, 270, Arial(10, true));
    heads->AddLabel(QStringLiteral("lblErrorField"), QStringLiteral("Field Name"), kField, 90, kValue - kField, 270, Arial(10, true));
    heads->AddLabel(QStringLiteral("lblErrorValue"), QStringLiteral("Field Value"), kValue, 90, kWidth - kValue, 270, Arial(10, true));

    // One group per description, in the order of the query.
    Section* group = AddGroup(QStringLiteral("DocumentHeader"), QStringLiteral("DocumentFooter"), QStringLiteral("Description"), 465, 270);
    // A kind of error whose rows go on on the next page is named again at its top.
    group->repeatOnNewPage = true;
    group->AddLine(QStringLiteral("Line2"), 0, 0, kWidth, 0, 15);
    // Blank for an error code without a description: the query's LEFT JOIN keeps such rows, and
    // they form a group of their own.
    group->AddField(QStringLiteral("txtDescription"), QStringLiteral("Description"), 0, 90, kWidth, 285, Arial(10, true));
    group->AddLine(QStringLiteral("Line3"), 0, 450, kWidth, 450, 15);

    Section* detail = SetDetail(270);
    // Stays empty when no intake row has the error's number, while the other fields still print.
    // The 90 taken off the width keeps neighboring columns apart.
    detail->AddField(QStringLiteral("txtFullName"), QStringLiteral("FullName"), kFullName, 0, kSocSecNo - kFullName - 90, 255, Arial(9));
    detail->AddField(QStringLiteral("txtSocSecNo"), QStringLiteral("SocSecNo"), kSocSecNo, 0, kField - kSocSecNo - 90, 255, Arial(9));
    detail->AddField(QStringLiteral("txtErrorField"), QStringLiteral("ErrorField"), kField, 0, kValue - kField - 90, 255, Arial(9));
    // Takes the full remaining width, 10800 - 7920 = 2880, as no column follows that would need a
    // gap.
    detail->AddField(QStringLiteral("txtErrorValue"), QStringLiteral("ErrorValue"), kValue, 0, kWidth - kValue, 255, Arial(9));

    Section* footer = GroupFooter(QStringLiteral("DocumentHeader"));
    footer->AddLabel(QStringLiteral("lblErrorCount"), QStringLiteral("Error Count:"), 0, 0, 1350, 255, Arial(9, true));
    // Every logged error counts, also one logged without a client number.
    Control* count = footer->AddField(QStringLiteral("Field1"), QStringLiteral("ErrorID"), 1350, 0, 1440, 255, Arial(9, true),
                                      QStringLiteral("#,##0"));
    // These three settings work together: the count covers the rows of the named group only, so
    // groups of 3 and 2 errors print 3 and 2, not a running 5. The group name must equal the
    // header name given to AddGroup.
    count->summaryType = SummaryType::SubTotal;
    count->summaryFunc = SummaryFunc::Count;
    count->summaryGroup = QStringLiteral("DocumentHeader");

    AddPageFooter(*SetPageFooter(510), kWidth, 90, 270);
    // Zero height: the report ends without a grand total over all groups.
    SetReportFooter(0);
}
