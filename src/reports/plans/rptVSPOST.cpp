/*
 * Builds the OST plan form mostly from rows of check boxes, each row given as a list of captions
 * and a list of columns. The constructor works down the page between BeginDetail and EndDetail,
 * with Next moving on to a new row. The box txtCDCLevel is given no column; SetMarks fills it by
 * name from CDCLevel.
 */
#include "reports/plans/rptVSPOST.h"

using namespace vsp;

namespace {
// Turns plain literals into a QStringList, read as UTF-8 and kept in the order written, which the
// pairing of captions and columns relies on.
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}
} // namespace

rptVSPOST::rptVSPOST() : VSPLayout(kName.toString(), kPlanTable.toString())
{
    Rows r = BeginDetail();
    r.Checks(L({"Preliminary Phone Assessment"}), L({"SDMPrelimInterview"}));
    r.Next();
    r.Checks(L({"EligibilityTesting/Computer Skills Assessment"}), L({"SDMEligibilityTesting"}));
    r.Next();
    r.Rule();
    // The lists pair by position: "Large Print", third here, goes with SDMLargePrint, so both need
    // the same length and order.
    r.Checks(L({"Braille", "Audio", "Large Print", "CD-ROM (electronic)"}),
             L({"SDMBraille", "SDMAudio", "SDMLargePrint", "SDMCDROM"}));
    r.Next();
    r.Checks(L({"PC Power", "CAST", "One-on-One Training", "On-site Training"}),
             L({"SDMPCPower", "SDMCAST", "SDMTraining", "SDMOnSite"}));
    r.Next();
    r.Checks(L({"Computer Skills Training"}), L({"SDMSkills"}));
    r.Next();
    r.Label(QStringLiteral("Client's desired courses:"), 0, 3600, Bold());
    // The column is left empty because SetMarks supplies the text, finding the box by this name.
    r.Field(QStringLiteral("txtCDCLevel"), {}, 3660, 3000)->canGrow = true;
    r.Next();
    r.Checks(L({"Windows XP", "MS Word", "MS Outlook", "MS Internet Explorer"}), L({"CDCXP", "CDCWord", "CDCOutlook", "CDCIE"}));
    r.Next();
    r.Checks(L({"MS Excel", "MS Access", "Outlook Express", "PowerPoint"}),
             L({"CDCExcel", "CDCAccess", "CDCOutlookExpress", "CDCPP"}));
    r.Next();
    r.Check(QStringLiteral("chkCDCOther"), QStringLiteral("Other:"), QStringLiteral("CDCOther"), 0, 1300);
    // Begins 60 past the 1300 wide check box and ends at kWidth.
    r.Field(QStringLiteral("txtCDCOtherDescription"), QStringLiteral("CDCOtherDescription"), 1360, kWidth - 1360)
        ->canGrow = true;
    r.Next();
    r.Label(QStringLiteral("Access Technology Training:"), 0, 4400, Bold());
    r.Field(QStringLiteral("txtAccessTechnologyTraining"), QStringLiteral("AccessTechnologyTraining"), 4460, kWidth - 4460)
        ->canGrow = true;
    r.Next();
    r.Line(QStringLiteral("Notetaker:"), Bold());
    r.Checks(L({"Braille \"n\" Speak", "Braille Lite", "Voice NoteQT", "BrailleNoteBT"}),
             L({"NoteBnS", "NoteBL", "NoteVQT", "NoteBT"}));
    r.Next();
    r.Checks(L({"BrailleNote QT", "Millenium ME"}), L({"NoteQT", "NoteME"}), 0, 4);
    r.Next();
    r.Line(QStringLiteral("Braille Displays:"), Bold());
    r.Checks(L({"PowerBraille 40", "Braille Window 40", "Rabbit 40", "Alva Satillite 40/80"}),
             L({"DISPB40", "DISPW40", "DISPR40", "DISPAS40"}));
    r.Next();
    r.Label(QStringLiteral("Digital Recorder:"), 0, 2700, Bold());
    // Starts at 2700, where the label ends: no Next() comes between them, so both stand on one
    // row.
    r.Checks(L({"Parrott Voice Mate"}), L({"DRPVM"}), 2700);
    r.Next();
    r.Line(QStringLiteral("Adaptive Software:"), Bold());
    r.Checks(L({"JAWS", "WindowEyes", "ZoomText level 1", "ZoomText level 2"}), L({"ASJAWS", "ASWindowEyes", "ASZoom1", "ASZoom2"}));
    r.Next();
    r.Checks(L({"Magic", "SuperNova", "OutSpoken (MAC)", "Dragon/JawBone"}),
             L({"ASMagic", "ASSuperNova", "ASOutSpoken", "ASJawBone"}));
    r.Next();
    r.Checks(L({"Atlas Speaks", "Kurzweil OCR", "OpenBook OCR", "Dragon/ZoomBone"}),
             L({"ASAtlas", "ASKurzweil", "ASOpenBook", "ASZoomBone"}));
    r.Next();
    EndDetail(r);
}

void rptVSPOST::SetMarks()
{
    // Needs the control name exactly as the constructor gave it; renaming the box means changing
    // both places.
    SetLevelText(QStringLiteral("txtCDCLevel"), QStringLiteral("CDCLevel"));
}
