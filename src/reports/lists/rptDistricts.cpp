/*
 * Prints each office as a group header, followed by one detail block per counselor and a double
 * rule. The constructor binds the plain columns of DistrictsSQL, while Format composes the office
 * title and the city line in the group header and decides the e-mail line in the detail. Grouping
 * relies on the query's order, which keeps the counselors of an office on consecutive rows.
 */
#include "reports/lists/rptDistricts.h"

#include "reports/common/OutcomeLayoutParts.h"

using namespace report;
namespace {
constexpr double kWidth = 9360;  // portrait letter with 1440 side margins
const QString kPhone = QStringLiteral("(000) 000-0000");
} // namespace

rptDistricts::rptDistricts() : ReportFrame(kName.toString(), StartKind::Full)
{
    reflist::AddCounselorListHeader(*this, kWidth);
    SetPageHeader(0);

    // One group per office name, in the order of the query.
    Section* office = AddGroup(QStringLiteral("DistrictHeader"), QStringLiteral("DistrictFooter"), QStringLiteral("DistName"), 2280, 315);
    // Like txtCityStateZip below, this has no column of its own, because its text is put together
    // from several columns in Format.
    office->AddField(QStringLiteral("txtDistrict"), {}, 0, 0, kWidth, 300, Arial(12, true));
    office->AddField(QStringLiteral("txtAddress1"), QStringLiteral("Address1"), 0, 360, 5400, 285, Arial(10));
    office->AddField(QStringLiteral("txtAddress2"), QStringLiteral("Address2"), 0, 720, 5400, 285, Arial(10));
    office->AddField(QStringLiteral("txtCityStateZip"), {}, 0, 1080, 5400, 285, Arial(10));
    office->AddField(QStringLiteral("txtPhone1"), QStringLiteral("Phone1"), 0, 1440, 3240, 285, Arial(10), kPhone);
    office->AddField(QStringLiteral("txtPhone2"), QStringLiteral("Phone2"), 3690, 1440, 3240, 285, Arial(10), kPhone);
    office->AddLabel(QStringLiteral("lblFAX"), QStringLiteral("FAX:"), 0, 1800, 720, 285, Arial(10));
    office->AddField(QStringLiteral("txtFAX"), QStringLiteral("FAX"), 720, 1800, 2520, 285, Arial(10), kPhone);
    // At 2250 the rule lies just inside the header's height of 2280. A line added to the address
    // block means moving the rule and raising that height together.
    office->AddLine(QStringLiteral("Line21"), 0, 2250, kWidth, 2250, 15);

    // The two text lines end at 450 + 285 = 735, which leaves 75 of the 810 as space before the
    // next counselor.
    Section* detail = SetDetail(810);
    detail->AddField(QStringLiteral("txtJobTitleShort"), QStringLiteral("JobTitleShort"), 0, 90, 810, 285, Arial(10, true));
    detail->AddField(QStringLiteral("txtCounselorName"), QStringLiteral("CounselorName"), 900, 90, kWidth - 900, 285, Arial(10, true));
    detail->AddField(QStringLiteral("txtPhone"), QStringLiteral("Phone"), 0, 450, 3240, 285, Arial(10), kPhone);
    detail->AddLabel(QStringLiteral("lblEmail"), QStringLiteral("Email:"), 3330, 450, 900, 285, Arial(10));
    detail->AddField(QStringLiteral("txtEmail"), QStringLiteral("Email"), 4230, 450, kWidth - 4230, 285, Arial(10));

    // The footer is fetched by the name of its group's header, not by its own name, so the string
    // must match the one given to AddGroup.
    Section* footer = GroupFooter(QStringLiteral("DistrictHeader"));
    footer->AddLine(QStringLiteral("Line22"), 0, 0, kWidth, 0, 15);
    footer->AddLine(QStringLiteral("Line23"), 0, 90, kWidth, 90, 15);

    reflist::AddTitleCodeFooter(*this, kWidth);
    SetReportFooter(0);
}

void rptDistricts::OwnReportStart()
{
    Ctl(QStringLiteral("lblFootNote")).SetCaption(reflist::TitleCodeNote(QStringLiteral("CODES:  "), 16));
}

void rptDistricts::Format(Section& section)
{
    ReportFrame::Format(section);
    // The office columns repeat on every counselor row of the office, so the row current at the
    // header supplies the whole address block.
    if (section.kind == SectionKind::GroupHeader) {
        // No "<unknown>" case is needed here, unlike in rptCounselors: the query drops counselors
        // whose DistName is null, so each row has an office.
        Ctl(QStringLiteral("txtDistrict"))
            .SetText(reflist::OfficeTitle(Field(QStringLiteral("DistName")), Field(QStringLiteral("DistNo")),
                                          Field(QStringLiteral("BranchNo"))));
        // The separators stand in the order of the gaps: a comma between city and state, two
        // blanks between state and ZIP, as in "Salem, OR  97301".
        Ctl(QStringLiteral("txtCityStateZip"))
            .SetText(outcome::JoinPresent({Field(QStringLiteral("City")), Field(QStringLiteral("State")), Field(QStringLiteral("ZIP"))},
                                          {QStringLiteral(", "), QStringLiteral("  ")}));
    } else if (section.kind == SectionKind::Detail) {
        reflist::ShowEmailLine(*this, Field(QStringLiteral("Email")));
    }
}
