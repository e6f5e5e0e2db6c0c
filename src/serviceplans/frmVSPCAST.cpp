/*
 * Describes the CAST plan screen as data and builds its two middle tabs from that data. kScreen
 * hands PlanForm the screen's captions and choices, and the field tables give each box its name,
 * caption, column, kind and prompt. PlanForm is set up first; then each Build method lays the
 * boxes of a table out in rows inside a frame and declares the same table on the same page. Boxes
 * are matched by name, so a name must be spelled alike in the table, in the rows and wherever
 * kScreen mentions it.
 */
#include "clientforms/LookupControls.h"
#include "serviceplans/frmVSPCAST.h"

#include "serviceplans/PlanLists.h"
#include "state/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Kind = RecordForm::FieldKind;

// The values go to PlanScreen by position, so the false must be written out to reach the combo box
// lists after it. Tab captions and box names run in step: the third pair is Job Preparation and
// chkJPCMethods, the first box of kJpcFields. Qt shows a doubled && as one ampersand and takes a
// single one for a shortcut mark.
const PlanScreen kScreen{
    QStringLiteral("frmVSPCAST"),
    QStringLiteral("CAST Vocational Service Plan"),
    QStringLiteral("VSPCAST"),
    16,
    {QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"), QStringLiteral("Job Preparation"),
     QStringLiteral("Milestones && RASI")},
    {QStringLiteral("txtEntryDate"), QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("chkJPCMethods"),
     QStringLiteral("txtPersonResponsible_0")},
    MilestonePrompt::Described,
    false,
    {{"cboCPPMeetingInterval", MeetingIntervalItems}},
};

// Tab 1, the service delivery model process; its check boxes stand right of
// their captions.
const FieldSpec kSdmFields[] = {
    {"chkSDMPrelimInterview", "Preliminary Phone Assessment", "SDMPrelimInterview", Kind::Check,
     "Preliminary Phone Assessment?", CaptionOnBox},
    {"chkSDMEligibilityTesting", "CAST Eligibility Testing", "SDMEligibilityTesting", Kind::Check,
     "CAST Eligibility Testing?", CaptionOnBox},
    {"txtSDMVisionAssessmentDate", "Functional Vision Assessment Date:", "SDMVisionAssessmentDate", Kind::Date,
     "Please enter the Functional Vision Assess. Date"},
    {"chkSDMTechEvalReferral", "Referral to Technical Evaluation", "SDMTechEvalReferral", Kind::Check,
     "Referral to Tech Evaluation?", CaptionOnBox},
};

// Tab 2, the job preparation courses (captions as the department writes them).
const FieldSpec kJpcFields[] = {
    {"chkJPCMethods", "Customer Service Methods ant Techniques", "JPCMethods", Kind::Check, "Customer Service Methods",
     CaptionOnBox},
    {"chkJPCAttitude", "Developing a Positive Work Attitude", "JPCAttitude", Kind::Check, "Positive Work Attitude",
     CaptionOnBox},
    {"chkJPCTimeManagement", "Time Management for Effective Job Performance", "JPCTimeManagement", Kind::Check,
     "Time Management", CaptionOnBox},
    {"chkJPCTelephone", "Telephone (Role-Play)", "JPCTelephone", Kind::Check, "Telephone (Role-Play)", CaptionOnBox},
    {"chkJPCConflict", "Conflict Resolution", "JPCConflict", Kind::Check, "Conflict Resolution", CaptionOnBox},
    {"chkJPCCalming", "Calming Upset Customers", "JPCCalming", Kind::Check, "Calming Upset Customers", CaptionOnBox},
    {"chkJPCRolePlay", "Role-Play Upset Customers", "JPCRolePlay", Kind::Check, "Role-Play Upset Customers",
     CaptionOnBox},
    {"chkJPCMath", "Business Math", "JPCMath", Kind::Check, "Business Math", CaptionOnBox},
    {"chkJPCCommunication", "Effective Communication Skills for the Workplace", "JPCCommunication", Kind::Check,
     "Effective Communication Skills", CaptionOnBox},
    {"chkJPCDiversity", "Diversity", "JPCDiversity", Kind::Check, "Diversity", CaptionOnBox},
    {"chkJPCDress", "Dress for Success", "JPCDress", Kind::Check, "Dress for Success", CaptionOnBox},
    {"chkJPCLetters", "Cover && Thank You Letters", "JPCLetters", Kind::Check, "Cover & Thank You Letters",
     CaptionOnBox},
    {"chkJPCAssertiveness", "Assertiveness", "JPCAssertiveness", Kind::Check, "Assertiveness", CaptionOnBox},
    {"chkJPCStress", "Stress Management in the Workplace", "JPCStress", Kind::Check, "Stress Management",
     CaptionOnBox},
    {"chkJPCListening", "Active Listening Techniques", "JPCListening", Kind::Check, "Active Listening Techniques",
     CaptionOnBox},
};

// Tab 2, the client preparation process: how often the client is met.
const FieldSpec kCppFields[] = {
    {"cboCPPMeetingInterval", "Meet With Client:", "CPPMeetingInterval", Kind::Combo,
     "Please select a Interval to Meet with Client"},
};

// Spare height gathers in this stretch at the foot of the page. A frame added later would land
// below it, so the call follows the page's last frame. The page must already have a QVBoxLayout,
// since the result of the cast is used at once.
void EndPage(QWidget* page) { qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1); }

} // namespace

// PlanForm's constructor runs before this body, so the pages exist when the Build methods ask for
// them by number. Pages count from 0: the two methods fill 1 and 2.
frmVSPCAST::frmVSPCAST(Session& session, QWidget* parent) : PlanForm(session, kScreen, parent)
{
    BuildStrategiesTab();
    BuildJobPreparationTab();
    // This program's entry date is asked for by its name.
    SetPrompt(QStringLiteral("txtEntryDate"), QStringLiteral("Please enter the Entry Date"));
}

void frmVSPCAST::BuildStrategiesTab()
{
    QGroupBox* sdm = AddFrame(1, "fraSDM", QString());
    AddHeading(sdm, QStringLiteral("Service Delivery Model Process"));
    // Each inner list is one row from left to right. The last argument names the three check boxes
    // and leaves out the date box.
    const FieldControls made = AddRows(sdm, kSdmFields,
                                       {{"chkSDMPrelimInterview", "chkSDMEligibilityTesting"},
                                        {"txtSDMVisionAssessmentDate", "chkSDMTechEvalReferral"}},
                                       {QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("chkSDMEligibilityTesting"),
                                        QStringLiteral("chkSDMTechEvalReferral")});
    auto* date = made.Get<QLineEdit>("txtSDMVisionAssessmentDate");
    // The sample is 11 characters, one more than mm/dd/yyyy, measured in the box's own font, with
    // 16 pixels added. A fixed width keeps the row from stretching the box.
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);

    AddStrategiesFrame(1);
    EndPage(Page(1));
    DeclareFields(1, kSdmFields);
    // These fields belong to the frame from AddStrategiesFrame, so both calls must name the same
    // page.
    DeclareFields(1, StrategyFields());
}

void frmVSPCAST::BuildJobPreparationTab()
{
    QGroupBox* jpc = AddFrame(2, "fraJPC", QString());
    AddHeading(jpc, QStringLiteral("Job Preparation Courses"));
    // The 15 courses make seven pairs and one row of its own. A new course needs an entry in
    // kJpcFields and a place in a row.
    AddRows(jpc, kJpcFields,
            {{"chkJPCMethods", "chkJPCAttitude"},
             {"chkJPCTimeManagement", "chkJPCTelephone"},
             {"chkJPCConflict", "chkJPCCalming"},
             {"chkJPCRolePlay", "chkJPCMath"},
             {"chkJPCCommunication", "chkJPCDiversity"},
             {"chkJPCDress", "chkJPCLetters"},
             {"chkJPCAssertiveness", "chkJPCStress"},
             {"chkJPCListening"}});

    QGroupBox* cpp = AddFrame(2, "fraCPP", QString());
    AddHeading(cpp, QStringLiteral("Client Preparation Process"));
    // The choices for this box come from kScreen, which pairs its name with MeetingIntervalItems.
    AddRows(cpp, kCppFields, {{"cboCPPMeetingInterval"}});
    EndPage(Page(2));
    DeclareFields(2, kJpcFields);
    DeclareFields(2, kCppFields);
}

