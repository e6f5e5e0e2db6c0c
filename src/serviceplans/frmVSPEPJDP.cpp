/*
 * Sets out the EPJDP plan screen as tables and turns them into the two middle tabs. kScreen goes
 * to PlanForm for the screen as a whole, while the three field tables hold the boxes of the
 * service delivery, job preparation and client preparation frames. Each table is used twice:
 * AddRows makes its boxes in the rows given, and DeclareFields then declares them on the page they
 * stand on. The box name ties the two uses together, and the combo boxes are tied to their choices
 * in kScreen by name as well.
 */
#include "clientforms/LookupControls.h"
#include "serviceplans/frmVSPEPJDP.h"

#include "serviceplans/PlanLists.h"
#include "state/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Kind = RecordForm::FieldKind;

// Values are taken by position, so the order here must follow PlanScreen's members. There are four
// captions and four box names, one of each for a tab: the third tab pairs Job Preparation with
// chkJPCADA, the first box of kJpcFields. This screen takes the Numbered milestone prompts, as in
// "Please enter Milestone 2". Both combo boxes in the tables below, cboCPPMeetingInterval and
// cboSDMLevel, have their item lists here; a new combo box would need its own pair.
const PlanScreen kScreen{
    QStringLiteral("frmVSPEPJDP"),
    QStringLiteral("EPJDP Vocational Service Plan"),
    QStringLiteral("VSPEPJDP"),
    20,
    {QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"), QStringLiteral("Job Preparation"),
     QStringLiteral("Milestones && RASI")},
    {QStringLiteral("txtEntryDate"), QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("chkJPCADA"),
     QStringLiteral("txtPersonResponsible_0")},
    MilestonePrompt::Numbered,
    false,
    {{"cboCPPMeetingInterval", MeetingIntervalItems}, {"cboSDMLevel", SkillLevelItems}},
};

// Tab 1, the service delivery model process.
const FieldSpec kSdmFields[] = {
    {"chkSDMPrelimInterview", "Preliminary Phone Assessment", "SDMPrelimInterview", Kind::Check,
     "Preliminary Phone Assessment?", CaptionOnBox},
    {"chkSDMTesting", "Vocational Assessment/Skills Assessment / Training", "SDMTesting", Kind::Check,
     "Vocational Assessment", CaptionOnBox},
    {"cboSDMLevel", "Skill Level:", "SDMLevel", Kind::Combo, "Please select a Training Level"},
    {"chkSDMWindow", "Windows", "SDMWindow", Kind::Check, "Windows?", CaptionOnBox},
    {"chkSDMWord", "Word", "SDMWord", Kind::Check, "Word?", CaptionOnBox},
    {"chkSDMExcel", "Excel", "SDMExcel", Kind::Check, "Excel?", CaptionOnBox},
    {"chkSDMAccess", "Access", "SDMAccess", Kind::Check, "Access?", CaptionOnBox},
    {"chkSDMInternet", "Internet", "SDMInternet", Kind::Check, "Internet?", CaptionOnBox},
    {"txtSDMVisionAssessmentDate", "Functional Vision Assessment Date:", "SDMVisionAssessmentDate", Kind::Date,
     "Please enter the Functional Vision Assess. Date"},
    {"chkSDMReferralOST", "Referral to OST Program", "SDMReferralOST", Kind::Check, "Referral to OST Program?",
     CaptionOnBox},
    {"chkSDMReferralEvaluation", "Referral to Technical Evaluation", "SDMReferralEvaluation", Kind::Check,
     "Referral to Technical Eval?", CaptionOnBox},
    {"chkSDMMentor", "Request ZOR to Mentor", "SDMMentor", Kind::Check, "Request ZOR to Mentor", CaptionOnBox},
    {"chkSDMInterview", "Request ZOR to provide information interview", "SDMInterview", Kind::Check,
     "Request ZOR Interview", CaptionOnBox},
    {"chkSDMResume", "Present Resume to ZOR", "SDMResume", Kind::Check, "Present Resume to ZOR?", CaptionOnBox},
};

// Tab 2, the job preparation courses (captions as the department writes them).
const FieldSpec kJpcFields[] = {
    {"chkJPCADA", "'Working' with the ADA", "JPCADA", Kind::Check, "'Working' with the ADA", CaptionOnBox},
    {"chkJPCDress", "Dress for Success", "JPCDress", Kind::Check, "Dress for Success", CaptionOnBox},
    {"chkJPCAccomplishments", "Accomplishments and Strenghts", "JPCAccomplishments", Kind::Check,
     "Accomplishments & Strengths", CaptionOnBox},
    {"chkJPCResume", "Resume Writing", "JPCResume", Kind::Check, "Resume Writing", CaptionOnBox},
    {"chkJPCMaster", "Master Application", "JPCMaster", Kind::Check, "Master Application?", CaptionOnBox},
    {"chkJPCCover", "Cover Letters", "JPCCover", Kind::Check, "Cover Letters", CaptionOnBox},
    {"chkJPCThankYou", "Thank You Letters", "JPCThankYou", Kind::Check, "Thank You Letters", CaptionOnBox},
    {"chkJPCSearch", "Job Search", "JPCSearch", Kind::Check, "Job Search", CaptionOnBox},
    {"chkJPCPower", "Power Questions", "JPCPower", Kind::Check, "Power Questions", CaptionOnBox},
    {"chkJPCLegal", "Legal and Illegal Questions", "JPCLegal", Kind::Check, "Legal & Illegal Questions", CaptionOnBox},
    {"chkJPCInterview", "Information Interview", "JPCInterview", Kind::Check, "Information Interview", CaptionOnBox},
    {"chkJPCReview", "Review Tape, Review Applications", "JPCReview", Kind::Check, "Review Tape, Review Apps",
     CaptionOnBox},
    {"chkJPCIntroduction", "Introduction to Access Technology", "JPCIntroduction", Kind::Check,
     "Introduction to Access Tech", CaptionOnBox},
    {"chkJPCSkills", "Interview Skillls, Video Tape Mock Interview", "JPCSkills", Kind::Check,
     "Interview Skills, Video Tape", CaptionOnBox},
    {"chkJPCAccommodation", "Accommodation: The Employee's and Employer's Responsibilities", "JPCAccommodation",
     Kind::Check, "Accommodation", CaptionOnBox},
};

// Tab 2, the client preparation process and the industries a job is sought in.
const FieldSpec kCppFields[] = {
    {"chkCPPDevelop", "Develop and/or rewrite resume, cover letter, master application", "CPPDevelop", Kind::Check,
     "Develop and/or rewrite Resume", CaptionOnBox},
    {"chkCPPMock", "Perform mock interviews", "CPPMock", Kind::Check, "Perform Mock Interviews", CaptionOnBox},
    {"cboCPPMeetingInterval", "Meet With Client:", "CPPMeetingInterval", Kind::Combo,
     "Please select a Interval to Meet with Client"},
    {"chkJDITechnology", "Technology", "JDITechnology", Kind::Check, "Technology?", CaptionOnBox},
    {"chkJDIManufacturing", "Manufacturing", "JDIManufacturing", Kind::Check, "Manufacturing?", CaptionOnBox},
    {"chkJDISales", "Sales", "JDISales", Kind::Check, "Sales?", CaptionOnBox},
    {"chkJDIEducation", "Education", "JDIEducation", Kind::Check, "Education?", CaptionOnBox},
    {"chkJDIBusiness", "Business", "JDIBusiness", Kind::Check, "Business?", CaptionOnBox},
    {"chkJDIEntertainment", "Entertainment", "JDIEntertainment", Kind::Check, "Entertainment?", CaptionOnBox},
    {"chkJDIHealth", "Health Care", "JDIHealth", Kind::Check, "Health Care?", CaptionOnBox},
    {"chkJDISocial", "Social Services", "JDISocial", Kind::Check, "Social Services?", CaptionOnBox},
    {"chkJDIGovernment", "Federal/State", "JDIGovernment", Kind::Check, "Federal/State?", CaptionOnBox},
    {"chkJDILaw", "Law", "JDILaw", Kind::Check, "Law?", CaptionOnBox},
    {"txtJDIOtherDescription", "Other:", "JDIOtherDescription", Kind::Text, "Please enter the Other Strategy Description"},
};

} // namespace

// The tabs can be filled here because PlanForm's constructor has already run with kScreen. Pages
// count from 0, so Processes && Strategies is page 1 and Job Preparation is page 2. The order of
// the two calls does not matter, as each works on its own page.
frmVSPEPJDP::frmVSPEPJDP(Session& session, QWidget* parent) : PlanForm(session, kScreen, parent)
{
    BuildStrategiesTab();
    BuildJobPreparationTab();
}

// Fills page 1 from top to bottom: the service delivery frame, the strategies frame, then the
// stretch. The fields are declared last, when the boxes of both frames have been made.
void frmVSPEPJDP::BuildStrategiesTab()
{
    QGroupBox* sdm = AddFrame(1, "fraSDM", QString());
    AddHeading(sdm, QStringLiteral("Service Delivery Model Process"));
    // The 14 boxes of kSdmFields stand in five rows of 2, 6, 1, 3 and 2. The second row keeps the
    // skill level together with the five programs it is chosen beside, Windows to Internet. The
    // last argument names seven of the twelve check boxes; those five programs are left out of it,
    // so a check box added to the table must be considered for this list too.
    const FieldControls made = AddRows(sdm, kSdmFields,
                                       {{"chkSDMPrelimInterview", "chkSDMTesting"},
                                        {"cboSDMLevel", "chkSDMWindow", "chkSDMWord", "chkSDMExcel", "chkSDMAccess",
                                         "chkSDMInternet"},
                                        {"txtSDMVisionAssessmentDate"},
                                        {"chkSDMReferralOST", "chkSDMReferralEvaluation", "chkSDMMentor"},
                                        {"chkSDMInterview", "chkSDMResume"}},
                                       {QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("chkSDMTesting"),
                                        QStringLiteral("chkSDMReferralOST"), QStringLiteral("chkSDMReferralEvaluation"),
                                        QStringLiteral("chkSDMMentor"), QStringLiteral("chkSDMInterview"),
                                        QStringLiteral("chkSDMResume")});
    // AddRows returns the controls it made, and the date box is fetched from them by its table
    // name as a QLineEdit, the type needed to set its width.
    auto* date = made.Get<QLineEdit>("txtSDMVisionAssessmentDate");
    // The width comes from the box's own font: 11 sample characters, one more than mm/dd/yyyy, and
    // 16 pixels on top. If the sample measured 70 pixels, the box would be fixed at 86, and the
    // layout could neither stretch nor squeeze it.
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);

    AddStrategiesFrame(1);
    // The stretch takes up the spare height below both frames. It has to follow
    // AddStrategiesFrame, or that frame would be placed under the gap. The cast relies on the page
    // having a QVBoxLayout.
    qobject_cast<QVBoxLayout*>(Page(1)->layout())->addStretch(1);
    DeclareFields(1, kSdmFields);
    // The strategy fields have no table in this file. They are declared on page 1 because their
    // frame was put there; moving the frame means changing both page numbers.
    DeclareFields(1, StrategyFields());
}

// Fills page 2 with the courses above and the client preparation below, then declares both tables
// on that page.
void frmVSPEPJDP::BuildJobPreparationTab()
{
    QGroupBox* jpc = AddFrame(2, "fraJPC", QString());
    AddHeading(jpc, QStringLiteral("Job Preparation Courses"));
    // Fifteen courses, two to a row, leave chkJPCAccommodation, the longest caption, alone in the
    // eighth row. The rows follow the order of kJpcFields, so table and screen can be checked
    // against each other line by line.
    AddRows(jpc, kJpcFields,
            {{"chkJPCADA", "chkJPCDress"},
             {"chkJPCAccomplishments", "chkJPCResume"},
             {"chkJPCMaster", "chkJPCCover"},
             {"chkJPCThankYou", "chkJPCSearch"},
             {"chkJPCPower", "chkJPCLegal"},
             {"chkJPCInterview", "chkJPCReview"},
             {"chkJPCIntroduction", "chkJPCSkills"},
             {"chkJPCAccommodation"}});

    QGroupBox* cpp = AddFrame(2, "fraCPP", QString());
    AddHeading(cpp, QStringLiteral("Client Preparation Process"));
    // One table serves two subjects in this frame: the first two rows hold the preparation steps
    // and the meeting interval, the last two the ten industries and the text box for another one.
    // The rows hold 2, 1, 6 and 5 boxes, which accounts for all 14 entries of kCppFields.
    AddRows(cpp, kCppFields,
            {{"chkCPPDevelop", "chkCPPMock"},
             {"cboCPPMeetingInterval"},
             {"chkJDITechnology", "chkJDIManufacturing", "chkJDISales", "chkJDIEducation", "chkJDIBusiness",
              "chkJDIEntertainment"},
             {"chkJDIHealth", "chkJDISocial", "chkJDIGovernment", "chkJDILaw", "txtJDIOtherDescription"}});
    // Placed after the second frame so that both frames stay at the top of the page and the empty
    // space falls beneath them.
    qobject_cast<QVBoxLayout*>(Page(2)->layout())->addStretch(1);
    DeclareFields(2, kJpcFields);
    DeclareFields(2, kCppFields);
}

