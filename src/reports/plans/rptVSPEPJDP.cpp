/*
 * Lays out the VSPEPJDP plan form and computes the marks that no single column supplies. The
 * constructor places the rows in print order, leaving the vision, strategy, meeting and
 * industry-heading boxes and the level text without a data column. SetMarks fills these in from
 * the current plan row, finding them by control name. The industry columns are kept in one list,
 * which serves both the layout and the test for the heading's tick.
 */
#include "reports/plans/rptVSPEPJDP.h"

using namespace vsp;

namespace {
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The order counts: the constructor takes positions 0 to 4 for the first industry row and 5 to 8
// for the second, and places the last, JDILaw, by hand.
const QStringList kIndustries = L({"JDITechnology", "JDIManufacturing", "JDISales", "JDIEducation", "JDIBusiness",
                                   "JDIEntertainment", "JDIHealth", "JDISocial", "JDIGovernment", "JDILaw"});
} // namespace

rptVSPEPJDP::rptVSPEPJDP() : VSPLayout(kName.toString(), kPlanTable.toString())
{
    Rows r = BeginDetail();
    r.Checks(L({"Preliminary Phone Assessment/Set up Initial Interview (within 5 days of staffing)"}), L({"SDMPrelimInterview"}));
    r.Next();
    r.Checks(L({"Vocational Assessment /Skills Assessment / Training"}), L({"SDMTesting"}));
    r.Next();
    r.Label(QStringLiteral("Client's Computer Application Knowledge And Level:"), kIndent, 6600);
    // No column is bound because the stored level is a number; SetMarks writes its word here.
    r.Field(QStringLiteral("txtSDMLevel"), {}, kIndent + 6660, kWidth - kIndent - 6660)->canGrow = true;
    r.Next();
    // Five columns share 10800 - 360, so each is 2088 wide. The longest caption, Internet, needs
    // 330 + 150 * 8 = 1530, so the boxes stay evenly spaced.
    r.Checks(L({"Windows", "Word", "Excel", "Access", "Internet"}),
             L({"SDMWindow", "SDMWord", "SDMExcel", "SDMAccess", "SDMInternet"}), kIndent);
    r.Next();
    // Left unbound, unlike the date field beside it: SetMarks decides the tick.
    r.Check(QStringLiteral("chkVisionAssessment"), QStringLiteral("Functional Vision Assessment Date (If Low-Vision):"), {},
            kIndent, 7600);
    r.Field(QStringLiteral("txtSDMVisionAssessmentDate"), QStringLiteral("SDMVisionAssessmentDate"), kIndent + 7660, 1800,
            QStringLiteral("mm/dd/yyyy"));
    r.Next();
    const QStringList steps = L({"Referral to OST Program", "Referral to Technical Evaluation", "Request ZOR to Mentor",
                                 "Request ZOR to provide information interview", "Present Resume to ZOR"});
    const QStringList stepColumns = L({"SDMReferralOST", "SDMReferralEvaluation", "SDMMentor", "SDMInterview", "SDMResume"});
    for (int i = 0; i < steps.size(); ++i) {
        r.Checks({steps.at(i)}, {stepColumns.at(i)}, kIndent);
        r.Next();
    }
    AddStrategyRows(r);
    r.Line(QStringLiteral("Client requires the following TKV job preparation courses/workshops:"), Bold());
    // The four lists go together by position: entry i of left and right share a row, each with its
    // own column name.
    const QStringList left = L({"\"Working\" with the ADA", "Accomplishments & Strengths", "Master Application",
                                "Thank You Letters", "Power Questions", "Informational Interview"});
    const QStringList leftColumns = L({"JPCADA", "JPCAccomplishments", "JPCMaster", "JPCThankYou", "JPCPower", "JPCInterview"});
    const QStringList right = L({"Dress for Success", "Resume Writing", "Cover Letters", "Job Search",
                                 "Legal & Illegal Questions", "Review Tape, Review Applications"});
    const QStringList rightColumns = L({"JPCDress", "JPCResume", "JPCCover", "JPCSearch", "JPCLegal", "JPCReview"});
    for (int i = 0; i < left.size(); ++i) {
        // Each half is 5400 wide, enough for captions of up to 33 characters. A longer one would
        // make Checks divide that row by caption length, and its second box would no longer line
        // up with the others.
        r.Checks({left.at(i), right.at(i)}, {leftColumns.at(i), rightColumns.at(i)});
        r.Next();
    }
    r.Checks(L({"Introduction to Access Technology"}), L({"JPCIntroduction"}));
    r.Next();
    r.Checks(L({"Accommodation:  The Employee's and Employer's Responsibilities"}), L({"JPCAccommodation"}));
    r.Next();
    r.Checks(L({"Interview Skills, Video Tape Mock Interview"}), L({"JPCSkills"}));
    r.Next();
    r.Line(QStringLiteral("Client Preparation Process:"), Bold());
    r.Checks(L({"Develop and/or rewrite resume, cover letter, master application"}), L({"CPPDevelop"}));
    r.Next();
    r.Checks(L({"Perform mock interviews"}), L({"CPPMock"}));
    r.Next();
    AddMeetingRow(r);
    // The industries print as one list with their heading, on one page.
    const size_t industries = r.Mark();
    r.Check(QStringLiteral("chkJDIIndustries"), QStringLiteral("Job Develop in the following Industries:"), {}, 0, kWidth);
    r.Next();
    // Manufacturing needs 2280 but an equal share is 2088, so this row is divided by caption
    // length: the five need 8400 together, and Manufacturing gets 10440 * 2280 / 8400, about 2834.
    r.Checks(L({"Technology", "Manufacturing", "Sales", "Education", "Business"}), kIndustries.mid(0, 5), kIndent);
    r.Next();
    r.Checks(L({"Entertainment", "Health Care", "Social Services", "Federal/State"}), kIndustries.mid(5, 4), kIndent);
    r.Next();
    // With a fifth of 2088, Other: starts at 2448 and its text at 3408, whose width of 7392 ends
    // exactly at the right margin.
    const double fifth = (kWidth - kIndent) / 5;
    r.Check(QStringLiteral("chkJDILaw"), QStringLiteral("Law"), QStringLiteral("JDILaw"), kIndent, fifth);
    r.Label(QStringLiteral("Other:"), kIndent + fifth, 900);
    // A long other industry wraps inside the margin.
    r.Field(QStringLiteral("txtJDIOtherDescription"), QStringLiteral("JDIOtherDescription"), kIndent + fifth + 960,
            kWidth - kIndent - fifth - 960)
        ->canGrow = true;
    r.Next();
    // Called before EndDetail so that the group holds just the industry rows and not the service
    // agreement.
    r.KeepTogetherSince(industries);
    EndDetail(r);
}

void rptVSPEPJDP::SetMarks()
{
    const QVariant vision = Field(QStringLiteral("SDMVisionAssessmentDate"));
    // A date column holding only blanks counts as no date, just as NULL does.
    Tick(QStringLiteral("chkVisionAssessment"), !vision.isNull() && !vision.toString().trimmed().isEmpty());
    SetLevelText(QStringLiteral("txtSDMLevel"), QStringLiteral("SDMLevel"));
    SetStrategies();
    SetMeetingInterval();
    // The heading is ticked when any industry is chosen or another is named.
    bool any = false;
    // Covers all ten industries, including JDILaw, which has its own row; a NULL column counts as
    // not chosen.
    for (const QString& column : kIndustries) {
        const QVariant v = Field(column);
        any = any || (!v.isNull() && v.toBool());
    }
    const QVariant other = Field(QStringLiteral("JDIOtherDescription"));
    any = any || (!other.isNull() && !other.toString().isEmpty());
    Tick(QStringLiteral("chkJDIIndustries"), any);
}
