/*
 * Builds a stacked block per counselor from the columns that CounselorsSQL selects. The
 * constructor lays out the sections and binds most fields to a column by name, so a renamed column
 * in the query has to be renamed here too. Format then handles what a binding alone does not: the
 * e-mail line and the office, decided anew for each detail row.
 */
#include "reports/lists/rptCounselors.h"

using namespace report;
namespace {
constexpr double kWidth = 9360;  // portrait letter with 1440 side margins
} // namespace

rptCounselors::rptCounselors() : ReportFrame(kName.toString(), StartKind::Full)
{
    reflist::AddCounselorListHeader(*this, kWidth);

    Section* heads = SetPageHeader(360);
    heads->AddLabel(QStringLiteral("lblCounselorName"), QStringLiteral("Counselor Name"), 0, 45, 5400, 270, Arial(10, true));
    heads->AddLabel(QStringLiteral("lblTitleHead"), QStringLiteral("Title"), 6390, 45, 900, 270, Arial(10, true));
    heads->AddLabel(QStringLiteral("lblTelephone"), QStringLiteral("Telephone"), 7290, 45, kWidth - 7290, 270, Arial(10, true));

    Section* detail = SetDetail(975);
    detail->AddField(QStringLiteral("txtCounselorName"), QStringLiteral("CounselorName"), 0, 90, 5490, 285, Arial(10, true));
    detail->AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Title:"), 5580, 90, 810, 285, Arial(10));
    detail->AddField(QStringLiteral("txtJobTitleShort"), QStringLiteral("JobTitleShort"), 6390, 90, 900, 285, Arial(10));
    detail->AddField(QStringLiteral("txtPhone"), QStringLiteral("Phone"), 7290, 90, kWidth - 7290, 285, Arial(10),
                     QStringLiteral("(000) 000-0000"));
    detail->AddLabel(QStringLiteral("lblEmail"), QStringLiteral("Email:"), 0, 450, 990, 285, Arial(10));
    // Ends at 4680, 90 short of the office field that starts at 4770 on the same line.
    detail->AddField(QStringLiteral("txtEmail"), QStringLiteral("Email"), 990, 450, 4770 - 990 - 90, 285, Arial(10));
    // Bound to no column: Format writes the text for each row.
    detail->AddField(QStringLiteral("txtDistrict"), {}, 4770, 450, kWidth - 4770, 285, Arial(10));
    detail->AddLine(QStringLiteral("Line21"), 0, 900, kWidth, 900, 15);

    reflist::AddTitleCodeFooter(*this, kWidth);
    SetReportFooter(0);
}

void rptCounselors::OwnReportStart()
{
    Ctl(QStringLiteral("lblFootNote")).SetCaption(reflist::TitleCodeNote(QStringLiteral("TITLE:   "), 13));
}

void rptCounselors::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    reflist::ShowEmailLine(*this, Field(QStringLiteral("Email")));
    // This is the office's number from Districts, not the counselor's own. The query's LEFT JOIN
    // leaves it null when no office matches, even if the counselor's row has a branch number, so
    // null here means an unlisted office.
    const QVariant branchNo = Field(QStringLiteral("BranchNo"));
    Ctl(QStringLiteral("txtDistrict"))
        .SetText(branchNo.isNull() ? QStringLiteral("<unknown>")
                                   : reflist::OfficeTitle(Field(QStringLiteral("DistName")), Field(QStringLiteral("DistNo")), branchNo));
}
