/*
 * Builds the one middle tab of the access technology plan screen, with a frame for the phone
 * assessment and a frame for the activities. PlanForm is set up from kScreen, two prompts are
 * reworded, and BuildStrategiesTab then makes the boxes from the two field tables and declares
 * them on page 1. With no combo box in the tables, kScreen carries no item lists.
 */
#include "serviceplans/frmVSPJAR.h"
#include "state/Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Kind = RecordForm::FieldKind;

// Three captions and three box names, one of each for a tab, so the RASI tab is page 2 here. The
// list stops after the milestone wording, and the members that follow keep their defaults.
const PlanScreen kScreen{
    QStringLiteral("frmVSPJAR"),
    QStringLiteral("Access Technology Services Vocational Service Plan"),
    QStringLiteral("VSPJAR"),
    17,
    {QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"),
     QStringLiteral("Milestones && RASI")},
    {QStringLiteral("txtEntryDate"), QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("txtPersonResponsible_0")},
    MilestonePrompt::Described,
};

// Tab 1, the service delivery model process.
const FieldSpec kSdmFields[] = {
    {"chkSDMPrelimInterview", "Preliminary Phone Assessment", "SDMPrelimInterview", Kind::Check,
     "Preliminary Phone Assessment?", CaptionOnBox},
};

// Tab 1, the activities, row by row, the left one first (captions and
// prompts as the department writes them).
const FieldSpec kActivityFields[] = {
    {"chkJARReview", "Review All Client Documentation", "JARReview", Kind::Check, "Review Client Documentation",
     CaptionOnBox},
    {"chkJARAnalysis", "Job Task Analysis", "JARAnalysis", Kind::Check, "Job Task Analysis", CaptionOnBox},
    {"chkJARAssessment", "Functional Vision Assessment (If Low-Vision)", "JARAssessment", Kind::Check,
     "Functional Vision Assessment", CaptionOnBox},
    {"chkJARRestructuring", "Job Restructuring", "JARRestructuring", Kind::Check, "Job Restructuring", CaptionOnBox},
    {"chkJARJaws", "JAWS Scripting", "JARJaws", Kind::Check, "JAWS Scripting", CaptionOnBox},
    {"chkJARWindowEyes", "WindowEyes Configuration/Set Files", "JARWindowEyes", Kind::Check, "WindowEyes Configuation",
     CaptionOnBox},
    {"chkJARInstallation", "Installation/Configuration", "JARInstallation", Kind::Check, "Installation/Configuration",
     CaptionOnBox},
    {"chkJAREquipment", "Equipment Loan", "JAREquipment", Kind::Check, "Equipment Loan", CaptionOnBox},
    {"chkJarReferOST", "Refer to OST Program for Further Training", "JARReferOST", Kind::Check, "Refer to OST Program",
     CaptionOnBox},
    {"chkJARVocational", "Refer to Vocational Program for Assistance", "JARReferVocational", Kind::Check,
     "Refer to Vocational Program", CaptionOnBox},
    {"chkJARReport", "Written Report (Due 10 working days after on-site)", "JARReport", Kind::Check, "Written Report",
     CaptionOnBox},
    {"chkJARResearch", "Research", "JARResearch", Kind::Check, "Research", CaptionOnBox},
    {"chkJARFollowUp", "Follow-Up (30, 60, 90 day)", "JARFollowUp", Kind::Check, "Follow-Up", CaptionOnBox},
    {"chkJARClosure", "Case Closure", "JARClosure", Kind::Check, "Case Closure", CaptionOnBox},
    {"chkJAROther", "Other:", "JAROther", Kind::Check, "Other Action", CaptionOnBox},
    {"txtOtherDescription", "", "JAROtherDescription", Kind::Text, "Please enter the Other Description"},
};

} // namespace

// The two prompts belong to boxes found in neither table of this file, so setting them does not
// depend on BuildStrategiesTab having run.
frmVSPJAR::frmVSPJAR(Session& session, QWidget* parent) : PlanForm(session, kScreen, parent)
{
    // This screen's own wording of two general prompts.
    SetPrompt(QStringLiteral("txtEntryDate"), QStringLiteral("Please enter the Entry Date"));
    SetPrompt(QStringLiteral("chkIsMonthlyStatus"), QStringLiteral("onthly Staffing with ZOD?"));
    BuildStrategiesTab();
}

void frmVSPJAR::BuildStrategiesTab()
{
    QGroupBox* sdm = AddFrame(1, "fraSDM", QString());
    AddHeading(sdm, QStringLiteral("Service Delivery Model Process"));
    AddRows(sdm, kSdmFields, {{"chkSDMPrelimInterview"}}, {QStringLiteral("chkSDMPrelimInterview")});

    QGroupBox* activities = AddFrame(1, "fraActivities", QString());
    AddHeading(activities, QStringLiteral("Activities"));
    // Eight rows of two take up the 16 entries in table order. Names must match the table letter
    // for letter, as in chkJarReferOST with its small letters. Do not work out a column from a box
    // name here: chkJARVocational goes with JARReferVocational, and txtOtherDescription with
    // JAROtherDescription.
    const FieldControls made = AddRows(activities, kActivityFields,
                                       {{"chkJARReview", "chkJARAnalysis"},
                                        {"chkJARAssessment", "chkJARRestructuring"},
                                        {"chkJARJaws", "chkJARWindowEyes"},
                                        {"chkJARInstallation", "chkJAREquipment"},
                                        {"chkJarReferOST", "chkJARVocational"},
                                        {"chkJARReport", "chkJARResearch"},
                                        {"chkJARFollowUp", "chkJARClosure"},
                                        {"chkJAROther", "txtOtherDescription"}});
    // The Other text takes most of its row: a description reads whole.
    auto* other = made.Get<QLineEdit>("txtOtherDescription");
    // The least width is that of 24 capital Ms in the box's own font: at 10 pixels each, 240
    // pixels. It is a minimum, so the box can still grow.
    other->setMinimumWidth(other->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    // The row's layout is not handed back by AddRows, so every horizontal layout in the frame is
    // tried. setStretchFactor changes nothing and returns false where the box is not in that
    // layout, so only the Other row is affected.
    for (auto* line : activities->findChildren<QHBoxLayout*>())
        line->setStretchFactor(other, 4);
    // Follows the second frame, so the spare height falls below both.
    qobject_cast<QVBoxLayout*>(Page(1)->layout())->addStretch(1);
    DeclareFields(1, kSdmFields);
    // Both tables go on page 1, where their frames stand.
    DeclareFields(1, kActivityFields);
}
