/*
 * Lays out the CAST plan form once, in the constructor, and fills in its computed boxes for each
 * plan row. Boxes given a column name take their state from the data; the strategy and meeting
 * boxes have none and depend on SetMarks, which the base class calls while formatting the detail.
 */
#include "reports/plans/rptVSPCAST.h"

using namespace vsp;

rptVSPCAST::rptVSPCAST() : VSPLayout(kName.toString(), kPlanTable.toString())
{
    Rows r = BeginDetail();
    // A single caption gets the full width even when it counts as crowded: these 81 characters
    // need 330 + 150 * 81 = 12480, and 10800 * 12480 / 12480 is again 10800.
    r.Checks({QStringLiteral("Preliminary Phone Assessment/Set up Initial Interview (within 5 days of staffing)")},
             {QStringLiteral("SDMPrelimInterview")});
    r.Next();
    r.Checks({QStringLiteral("CAST Eligibility Testing")}, {QStringLiteral("SDMEligibilityTesting")});
    r.Next();
    // The box is bound to the date itself: ticked when a date is stored.
    r.Check(QStringLiteral("chkVisionAssessment"), QStringLiteral("Functional Vision Assessment Date (If Low-Vision):"),
            QStringLiteral("SDMVisionAssessmentDate"), 0, 7600);
    r.Field(QStringLiteral("txtSDMVisionAssessmentDate"), QStringLiteral("SDMVisionAssessmentDate"), 7660, 1800,
            QStringLiteral("mm/dd/yyyy"));
    r.Next();
    r.Checks({QStringLiteral("Referral to Technical Evaluation")}, {QStringLiteral("SDMTechEvalReferral")});
    r.Next();
    AddStrategyRows(r);
    // Line ties this heading to the row added next, so it stays on the page of the first course.
    r.Line(QStringLiteral("Client requires the following job preparation courses/workshops:"), Bold());
    const QStringList courses{
        QStringLiteral("Customer Service Methods and Techniques"), QStringLiteral("Developing a Positive Work Attitude"),
        QStringLiteral("Time Management for Effective Job Performance"), QStringLiteral("Telephone (Role-Play)"),
        QStringLiteral("Conflict Resolution"), QStringLiteral("Calming Upset Customers"),
        QStringLiteral("Role-Play Upset Customers"), QStringLiteral("Business Math"),
        QStringLiteral("Effective Communication Skills for the Workplace"), QStringLiteral("Diversity"),
        QStringLiteral("Dress for Success"), QStringLiteral("Cover & Thank You Letters"), QStringLiteral("Assertiveness"),
        QStringLiteral("Stress Management in the Workplace"), QStringLiteral("Active Listening Techniques")};
    // Paired with the courses by position: a course added or moved there needs the same change
    // here, since the loop below runs to the number of courses.
    const QStringList columns{
        QStringLiteral("JPCMethods"), QStringLiteral("JPCAttitude"), QStringLiteral("JPCTimeManagement"),
        QStringLiteral("JPCTelephone"), QStringLiteral("JPCConflict"), QStringLiteral("JPCCalming"),
        QStringLiteral("JPCRolePlay"), QStringLiteral("JPCMath"), QStringLiteral("JPCCommunication"),
        QStringLiteral("JPCDiversity"), QStringLiteral("JPCDress"), QStringLiteral("JPCLetters"),
        QStringLiteral("JPCAssertiveness"), QStringLiteral("JPCStress"), QStringLiteral("JPCListening")};
    for (int i = 0; i < courses.size(); ++i) {
        r.Checks({courses.at(i)}, {columns.at(i)});
        r.Next();
    }
    r.Line(QStringLiteral("Client Preparation Process:"), Bold());
    AddMeetingRow(r);
    // Must come last, as it adds the agreement and fixes the detail's height.
    EndDetail(r);
}

void rptVSPCAST::SetMarks()
{
    SetStrategies();
    SetMeetingInterval();
}
