/*
 * Lays out the whole plan form once, in the constructor, and leaves the marks that depend on the
 * kind of plan to SetMarks. The boxes given a column name are tied to that column. The three kind
 * boxes carry no column and are found by control name, so those names must be the same in both
 * methods.
 */
#include "reports/plans/rptVSPJAR.h"

using namespace vsp;

rptVSPJAR::rptVSPJAR() : VSPLayout(kName.toString(), kPlanTable.toString())
{
    Rows r = BeginDetail();
    r.Check(QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("Preliminary Phone Assessment (within 5 days of staffing)"),
            QStringLiteral("SDMPrelimInterview"), 0, kWidth);
    r.Next();
    r.Check(QStringLiteral("chkTechEval"), QStringLiteral("Technical Evaluation"), {}, 0, 3600);
    r.Check(QStringLiteral("chkRetention"), QStringLiteral("Job Retention"), {}, 3600, 3600);
    r.Check(QStringLiteral("chkAccommodation"), QStringLiteral("Accommodation"), {}, 7200, 3600);
    r.Next();
    // Caption and column are matched by position, 14 in each list. The loop below runs to the
    // length of this list and reads the other at the same index, so an entry added, removed or
    // moved here needs the same change there.
    const QStringList steps{
        QStringLiteral("Review All Client Documentation"), QStringLiteral("Job Task Analysis"),
        QStringLiteral("Functional Vision Assessment (If Low-Vision)"), QStringLiteral("Job Restructuring"),
        QStringLiteral("JAWS Scripting"), QStringLiteral("WindowEyes Configuration/Set Files"),
        QStringLiteral("Installation/Configuration"), QStringLiteral("Equipment Loan"),
        QStringLiteral("Refer to OST Program for Further Training"), QStringLiteral("Refer to Vocational Program for Assistance"),
        QStringLiteral("Written Report (Due 10 working days after on-site)"), QStringLiteral("Research"),
        QStringLiteral("Follow-up (30, 60, 90 day)"), QStringLiteral("Case Closure")};
    const QStringList columns{
        QStringLiteral("JARReview"), QStringLiteral("JARAnalysis"), QStringLiteral("JARAssessment"),
        QStringLiteral("JARRestructuring"), QStringLiteral("JARJaws"), QStringLiteral("JARWindowEyes"),
        QStringLiteral("JARInstallation"), QStringLiteral("JAREquipment"), QStringLiteral("JARReferOST"),
        QStringLiteral("JARReferVocational"), QStringLiteral("JARReport"), QStringLiteral("JARResearch"),
        QStringLiteral("JARFollowUp"), QStringLiteral("JARClosure")};
    for (int i = 0; i < steps.size(); ++i) {
        r.Checks({steps.at(i)}, {columns.at(i)}, kIndent);
        r.Next();
    }
    r.Check(QStringLiteral("chkJAROther"), QStringLiteral("Other:"), QStringLiteral("JAROther"), kIndent, 1300);
    // Starts 60 past the end of the 1300 wide check box and takes the width that remains up to
    // kWidth.
    r.Field(QStringLiteral("txtJAROtherDescription"), QStringLiteral("JAROtherDescription"), kIndent + 1360,
            kWidth - kIndent - 1360)
        ->canGrow = true;
    r.Next();
    EndDetail(r);
}

void rptVSPJAR::SetMarks()
{
    // The plan kind is the plan's service number: 5 job retention,
    // 6 technical evaluation, 7 accommodation; any other ticks none.
    const int kind = Code(QStringLiteral("ServiceID")).value_or(-1);
    // All three boxes are set on each call: 6 gives false, true, false, and a missing code, read
    // as -1, clears them all.
    Tick(QStringLiteral("chkRetention"), kind == 5);
    Tick(QStringLiteral("chkTechEval"), kind == 6);
    Tick(QStringLiteral("chkAccommodation"), kind == 7);
}
