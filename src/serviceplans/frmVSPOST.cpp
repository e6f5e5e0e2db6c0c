/*
 * Builds the two training tabs of the occupational skills plan screen out of seven small field
 * tables. A table matches one frame on the screen: AddRows puts its boxes into that frame, and
 * once the page is complete the page's tables are declared on it in a loop. Page 1 takes four
 * tables and page 2 three. kScreen gives PlanForm the captions, the level choices and two switches
 * for this screen. A box moved between frames must move in its table and in the rows together.
 */
#include "clientforms/LookupControls.h"
#include "serviceplans/frmVSPOST.h"

#include "serviceplans/PlanLists.h"
#include "state/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

using Kind = RecordForm::FieldKind;

// Position decides which member a value reaches, so the item list has to stand between the two
// switches. The names beside the captions give one box for each tab: chkDISPB40, the first box of
// kDisplayFields, goes with Training, Page 2. cboCDCLevel is the one combo box in the tables below
// and gets its choices here.
const PlanScreen kScreen{
    QStringLiteral("frmVSPOST"),
    QStringLiteral("Occupational Skills Training Vocational Service Plan"),
    QStringLiteral("VSPOST"),
    19,
    {QStringLiteral("General Information"), QStringLiteral("Training, Page 1"), QStringLiteral("Training, Page 2"),
     QStringLiteral("Milestones && RASI")},
    {QStringLiteral("txtEntryDate"), QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("chkDISPB40"),
     QStringLiteral("txtPersonResponsible_0")},
    MilestonePrompt::Described,
    true,  // Tab reaches the tab strip after the last milestone date
    {{"cboCDCLevel", SkillLevelItems}},
    true,  // the entry date as typed
};

// Tab 1, the service delivery model process and the training given.
const FieldSpec kSdmFields[] = {
    {"chkSDMPrelimInterview", "Preliminary Phone Assessment", "SDMPrelimInterview", Kind::Check,
     "Preliminary Phone Assessment?", CaptionOnBox},
    {"chkSDMEligibilityTesting", "Eligibility Testing/Computer Skills Assessment", "SDMEligibilityTesting", Kind::Check,
     "CAST Eligibility Testing?", CaptionOnBox},
};
// Nine check boxes, shown in a row of four and a row of five. In this table, as in the others
// here, the column is the box name without its three-letter prefix: chkSDMAudio goes with
// SDMAudio.
const FieldSpec kTrainingFields[] = {
    {"chkSDMBraille", "Braille", "SDMBraille", Kind::Check, "Braille?", CaptionOnBox},
    {"chkSDMAudio", "Audio", "SDMAudio", Kind::Check, "Audio?", CaptionOnBox},
    {"chkSDMLargePrint", "Large Print", "SDMLargePrint", Kind::Check, "Large Print?", CaptionOnBox},
    {"chkSDMCDROM", "CD-ROM (electronic)", "SDMCDROM", Kind::Check, "CD-ROM (electronic)?", CaptionOnBox},
    {"chkSDMPCPower", "PC Power", "SDMPCPower", Kind::Check, "PC Power?", CaptionOnBox},
    {"chkSDMCAST", "CAST", "SDMCAST", Kind::Check, "CAST?", CaptionOnBox},
    {"chkSDMTraining", "One-on-One Training", "SDMTraining", Kind::Check, "One-on-One Training?", CaptionOnBox},
    {"chkSDMOnSite", "On-site Training", "SDMOnSite", Kind::Check, "On-site Training?", CaptionOnBox},
    {"chkSDMSkills", "Computer Skills Training", "SDMSkills", Kind::Check, "Computer Skills Training?", CaptionOnBox},
};

// Tab 1, the courses the client asks for, at a training level.
const FieldSpec kCourseFields[] = {
    {"cboCDCLevel", "Level:", "CDCLevel", Kind::Combo, "Please select a Training Level"},
    {"chkCDCXP", "Windows XP", "CDCXP", Kind::Check, "Windows XP?", CaptionOnBox},
    {"chkCDCWord", "MS Word", "CDCWord", Kind::Check, "MS Word?", CaptionOnBox},
    {"chkCDCOutlook", "MS Outlook", "CDCOutlook", Kind::Check, "MS Outlook?", CaptionOnBox},
    {"chkCDCIE", "MS Internet Explorer", "CDCIE", Kind::Check, "MS Internet Explorer?", CaptionOnBox},
    {"chkCDCExcel", "MS Excel", "CDCExcel", Kind::Check, "MS Excel?", CaptionOnBox},
    {"chkCDCAccess", "MS Access", "CDCAccess", Kind::Check, "MS Access?", CaptionOnBox},
    {"chkCDCOutlookExpress", "Outlook Express", "CDCOutlookExpress", Kind::Check, "Outlook Express?", CaptionOnBox},
    {"chkCDCPP", "Power Point", "CDCPP", Kind::Check, "Power Point?", CaptionOnBox},
    {"chkCDCOther", "Other:", "CDCOther", Kind::Check, "Other?", CaptionOnBox},
    {"txtCDCOtherDescription", "", "CDCOtherDescription", Kind::Text, "Please enter the Other Description"},
    {"txtAccessTechnologyTraining", "Access Technology Training:", "AccessTechnologyTraining", Kind::Text,
     "Please enter the Access Technology Training"},
};

// Tab 1, the notetakers.
const FieldSpec kNotetakerFields[] = {
    {"chkNoteBnS", "Braille \"n\" Speak", "NoteBnS", Kind::Check, "Braille 'n' Speak?", CaptionOnBox},
    {"chkNoteBL", "Braille Lite", "NoteBL", Kind::Check, "Braille Lite?", CaptionOnBox},
    {"chkNoteVQT", "Voice NoteQT", "NoteVQT", Kind::Check, "Voice Note QT?", CaptionOnBox},
    {"chkNoteBT", "BrailleNoteBT", "NoteBT", Kind::Check, "Braille Note BT?", CaptionOnBox},
    {"chkNoteQT", "BrailleNote QT", "NoteQT", Kind::Check, "Braille Note QT?", CaptionOnBox},
    {"chkNoteME", "Millenium ME", "NoteME", Kind::Check, "Millenium ME?", CaptionOnBox},
};

// Tab 2, the Braille displays, the digital recorder and the adaptive
// software (names as the department writes them).
const FieldSpec kDisplayFields[] = {
    {"chkDISPB40", "PowerBraille 40", "DISPB40", Kind::Check, "Power Braille 40?", CaptionOnBox},
    {"chkDISPW40", "Braille Window 40", "DISPW40", Kind::Check, "Braille Window 40?", CaptionOnBox},
    {"chkDISPR40", "Rabbit 40", "DISPR40", Kind::Check, "Rabbit 40?", CaptionOnBox},
    {"chkDISPAS40", "Alva Satallite 40/80", "DISPAS40", Kind::Check, "Alva Satillite 40/80?", CaptionOnBox},
};
// A table even for a single box, so that the recorder goes through AddRows and DeclareFields in
// the same way as the other frames.
const FieldSpec kRecorderFields[] = {
    {"chkDRPVM", "Parrott Voice Mate", "DRPVM", Kind::Check, "Parrott Voice Mate?", CaptionOnBox},
};
// The twelve entries are in screen order, four to a row; the first four, JAWS to ZoomText Level 2,
// make the top row.
const FieldSpec kSoftwareFields[] = {
    {"chkASJAWS", "JAWS", "ASJAWS", Kind::Check, "JAWS?", CaptionOnBox},
    {"chkASWindowEyes", "WindowEyes", "ASWindowEyes", Kind::Check, "WindowEyes?", CaptionOnBox},
    {"chkASZoom1", "ZoomText Level 1", "ASZoom1", Kind::Check, "Zoom Text Level 1?", CaptionOnBox},
    {"chkASZoom2", "ZoomText Level 2", "ASZoom2", Kind::Check, "Zoom Text Level 2?", CaptionOnBox},
    {"chkASMagic", "Magic", "ASMagic", Kind::Check, "Magic?", CaptionOnBox},
    {"chkASSuperNova", "SuperNova", "ASSuperNova", Kind::Check, "SuperNova?", CaptionOnBox},
    {"chkASOutSpoken", "OutSpoken (MAC)", "ASOutSpoken", Kind::Check, "Outspoken (MAC)?", CaptionOnBox},
    {"chkASJawBone", "Dragon/JawBone", "ASJawBone", Kind::Check, "Dragon/JawBone?", CaptionOnBox},
    {"chkASAtlas", "Atlas Speaks", "ASAtlas", Kind::Check, "Atlas Speaks?", CaptionOnBox},
    {"chkASKurzweil", "Kurzweil OCR", "ASKurzweil", Kind::Check, "Kurzweil OCR?", CaptionOnBox},
    {"chkASOpenBook", "OpenBook OCR", "ASOpenBook", Kind::Check, "OpenBook OCR?", CaptionOnBox},
    {"chkASZoomBone", "Dragon/ZoomBone", "ASZoomBone", Kind::Check, "Dragon/ZoomBone?", CaptionOnBox},
};

// Adds a stretch that takes the spare height, so the frames above it stay together at the top. It
// must be called once the page has all its frames, because a later one would come after the
// stretch. The layout has to be a QVBoxLayout: for another kind the cast yields null, and there is
// no test for that.
void EndPage(QWidget* page) { qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1); }

} // namespace

// By the time this body runs, PlanForm has been constructed from kScreen, and pages 1 and 2 can be
// filled. Each method completes its own page, so neither needs the other to have run.
frmVSPOST::frmVSPOST(Session& session, QWidget* parent) : PlanForm(session, kScreen, parent)
{
    BuildTrainingPage1();
    BuildTrainingPage2();
}

// Fills page 1 with four frames in the order they are read: the process, the training, the courses
// and the notetakers. Frames appear in the order they are added, so moving a block moves its frame
// on the screen.
void frmVSPOST::BuildTrainingPage1()
{
    QGroupBox* sdm = AddFrame(1, "fraSDM", QString());
    AddHeading(sdm, QStringLiteral("Service Delivery Model Process"));
    // The last argument names both boxes of this frame. The other frames on the page give no such
    // list, although they hold check boxes too.
    AddRows(sdm, kSdmFields, {{"chkSDMPrelimInterview", "chkSDMEligibilityTesting"}},
            {QStringLiteral("chkSDMPrelimInterview"), QStringLiteral("chkSDMEligibilityTesting")});

    QGroupBox* training = AddFrame(1, "fraTraining", QString());
    // This is the one frame on the page without a heading of its own; it follows straight on from
    // the process frame.
    AddRows(training, kTrainingFields,
            {{"chkSDMBraille", "chkSDMAudio", "chkSDMLargePrint", "chkSDMCDROM"},
             {"chkSDMPCPower", "chkSDMCAST", "chkSDMTraining", "chkSDMOnSite", "chkSDMSkills"}});

    QGroupBox* courses = AddFrame(1, "fraDesiredCourses", QString());
    AddHeading(courses, QStringLiteral("Client's Desired  Courses:"));
    // The level has the first row to itself and stands above the courses it applies to. The last
    // row keeps the Other check box next to its description and ends with the access technology
    // text, which makes 1, 4, 4 and 3 boxes for the 12 entries.
    AddRows(courses, kCourseFields,
            {{"cboCDCLevel"},
             {"chkCDCXP", "chkCDCWord", "chkCDCOutlook", "chkCDCIE"},
             {"chkCDCExcel", "chkCDCAccess", "chkCDCOutlookExpress", "chkCDCPP"},
             {"chkCDCOther", "txtCDCOtherDescription", "txtAccessTechnologyTraining"}});

    QGroupBox* notetaker = AddFrame(1, "fraNotetaker", QString());
    AddHeading(notetaker, QStringLiteral("Notetaker:"));
    AddRows(notetaker, kNotetakerFields,
            {{"chkNoteBnS", "chkNoteBL", "chkNoteVQT", "chkNoteBT"}, {"chkNoteQT", "chkNoteME"}});
    // The notetaker frame is the last one on this page, so the stretch can go in now.
    EndPage(Page(1));
    // The four arrays have different lengths and so different types, which a braced list in a loop
    // cannot mix. Wrapping each in a FieldTable gives them one type. The list lives until the loop
    // ends, so the reference stays valid throughout. A new frame on this page needs its table
    // added here as well.
    for (const FieldTable& fields : {FieldTable(kSdmFields), FieldTable(kTrainingFields), FieldTable(kCourseFields),
                                     FieldTable(kNotetakerFields)})
        DeclareFields(1, fields);
}

// Fills page 2 in the same way, with the Braille displays, the recorder and the adaptive software
// from top to bottom.
void frmVSPOST::BuildTrainingPage2()
{
    QGroupBox* displays = AddFrame(2, "fraBrailleDisplays", QString());
    AddHeading(displays, QStringLiteral("Braille Displays:"));
    AddRows(displays, kDisplayFields, {{"chkDISPB40", "chkDISPW40", "chkDISPR40", "chkDISPAS40"}});

    QGroupBox* recorder = AddFrame(2, "fraDigitalRecorder", QString());
    AddHeading(recorder, QStringLiteral("Digital Recorder:"));
    AddRows(recorder, kRecorderFields, {{"chkDRPVM"}});

    QGroupBox* software = AddFrame(2, "fraAdaptiveSoftware", QString());
    AddHeading(software, QStringLiteral("Adaptive Software:"));
    // Three rows of four use up the 12 entries of kSoftwareFields. A further program would need a
    // table entry and a place in one of these rows.
    AddRows(software, kSoftwareFields,
            {{"chkASJAWS", "chkASWindowEyes", "chkASZoom1", "chkASZoom2"},
             {"chkASMagic", "chkASSuperNova", "chkASOutSpoken", "chkASJawBone"},
             {"chkASAtlas", "chkASKurzweil", "chkASOpenBook", "chkASZoomBone"}});
    EndPage(Page(2));
    // Declares the three tables on page 2, the page number their frames were given above. The
    // display table comes first, which keeps the order of the fields the same as on the screen.
    for (const FieldTable& fields : {FieldTable(kDisplayFields), FieldTable(kRecorderFields), FieldTable(kSoftwareFields)})
        DeclareFields(2, fields);
}
