/*
 * Builds the sub-reports that the plan printouts share. The constructors place the controls, and
 * Format then fills those whose content needs more than a plain column. For its detail row,
 * subVSPCommon1 looks up the employer, creates a new chart and a new milestone list, and binds
 * both to the client and service held in Request. The milestone list numbers its entries with a
 * counter that ReportStart clears and Format raises, so its captions depend on the row order set
 * in PlaceLines. subVSPCommon2 is fixed text and signature lines, with no Format of its own.
 */
#include "reports/plans/subVSPCommon.h"

#include "reports/plans/VSPRows.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/report/ReportFormat.h"
#include "rules/SqlText.h"

using namespace report;
using namespace vsp;

// Expects a count from 1 up: the caller raises its counter before asking, so the first milestone
// passes 1.
QString MilestoneOrdinal(int count)
{
    switch (count) {
    case 1:
        return QStringLiteral("1st");
    case 2:
        return QStringLiteral("2nd");
    case 3:
        return QStringLiteral("3rd");
    default:
        return FormatValue(count, QStringLiteral("#")) + QStringLiteral("th");
    }
}

// ---------------------------------------------------------------------------

subVSPCommon1::subVSPCommon1() : VSPSubReport(QStringLiteral("subVSPCommon1"))
{
    Section* detail = SetDetail(0);
    Rows r(*detail);

    r.Label(QStringLiteral("Date:"), 0, 720);
    // Left without a column because the query may return the date under another name; Format fills
    // it through EntryDate().
    r.Field(QStringLiteral("txtEntryDate"), {}, 780, 1800, QStringLiteral("mm/dd/yyyy"));
    r.Next();
    // CSC and FFS have no column of their own: Format derives both from ProgCSC, so that one of
    // the two is ticked.
    r.Check(QStringLiteral("chkCSC"), QStringLiteral("CSC Client:"), {}, 0, 2400);
    r.Check(QStringLiteral("chkFFS"), QStringLiteral("FFS Client:"), {}, 2700, 2400);
    r.Next();
    // Names wrap in their columns; the rows below move down.
    r.Label(QStringLiteral("Client:"), 0, 1000);
    // Ends at 1060 + 4240 = 5300, which leaves 100 before the counselor's half of the row at 5400.
    // The other two-column rows keep to the same split.
    r.Field(QStringLiteral("txtClientName"), QStringLiteral("ClientName"), 1060, 4240)->canGrow = true;
    r.Label(QStringLiteral("Counselor:"), 5400, 1500);
    r.Field(QStringLiteral("txtCounselorName"), QStringLiteral("CounselorName"), 6960, kWidth - 6960)->canGrow = true;
    r.Next();
    r.Label(QStringLiteral("Employer:"), 0, 1400);
    // Employer name and phone come from a query of their own in ShowCurrentEmployer, not from the
    // plan's row, hence no column here.
    r.Field(QStringLiteral("txtEmployerName"), {}, 1460, 3840)->canGrow = true;
    r.Label(QStringLiteral("Employer Phone:"), 5400, 2400);
    r.Field(QStringLiteral("txtEmployerPhone"), {}, 7860, kWidth - 7860, QStringLiteral("(000) 000-0000"));
    r.Next();
    r.Line(QStringLiteral("Staffing:"));
    r.Label(QStringLiteral("Primary Service Provider (PSP):"), 0, 4200);
    r.Field(QStringLiteral("txtPSP"), QStringLiteral("PSP"), 4260, kWidth - 4260)->canGrow = true;
    r.Next();
    // The provider names stand above their captions, which follow in the next row, as on a signed
    // form.
    r.Field(QStringLiteral("txtSSP"), QStringLiteral("SSP"), 0, 5300)->canGrow = true;
    r.Field(QStringLiteral("txtTSP"), QStringLiteral("TSP"), 5400, 5400)->canGrow = true;
    r.Next();
    r.Label(QStringLiteral("Support Provider/title"), 0, 5300, Arial(12));
    r.Label(QStringLiteral("Support Provider/title"), 5400, 5400, Arial(12));
    r.Next();
    // Only an empty place for the chart: PlaceLines finds it by this name and gives it its content
    // while the detail is formatted. SubCommon4 below works the same way.
    r.SubReport(QStringLiteral("SubCommon3"));
    r.Line(QStringLiteral("OBJECTIVE and SERVICE AGREEMENT"), Bold());
    r.Line(QStringLiteral("Client stated objective:"), Bold());
    r.Field(QStringLiteral("txtClientObjectives"), QStringLiteral("ClientObjectives"), 0, kWidth)->canGrow = true;
    r.Next();
    r.Label(QStringLiteral("Does Objective Agree With IPE:"), 0, 4300, Bold());
    // The three answers share the one column StatusIPE, so they are left unbound and Format ticks
    // at most one of them.
    r.Check(QStringLiteral("chkAgreeIPE"), QStringLiteral("YES"), {}, 4400, 1100, Bold());
    r.Check(QStringLiteral("chkNoAgreeIPE"), QStringLiteral("NO"), {}, 5600, 1100, Bold());
    r.Check(QStringLiteral("chkNoIPE"), QStringLiteral("No IPE Provided"), {}, 6800, 4000, Bold());
    r.Next();
    r.SubReport(QStringLiteral("SubCommon4"));
    Control* steps = r.Label(
        QStringLiteral("The following will be the steps taken to achieve the client's stated objective.  It may be "
                       "determined that more or less steps are necessary to achieve the goals.  All modifications to "
                       "this VSP will be discussed with the client and/or referring party."),
        0, kWidth, Bold(16));
    // The wrapped text needs more than one row's height. The move of 1660 that follows must stay
    // larger than this 1600, or the rule would run through the text.
    steps->height = 1600;
    r.Next(1660);
    r.Rule();
    r.Line(QStringLiteral("ON-GOING PROCESS"), Bold());
    r.Check(QStringLiteral("chkIsWeeklyEmail"), QStringLiteral("Weekly Email Updates to ZOD Counselor"),
            QStringLiteral("IsWeeklyEmail"), 0, kWidth);
    r.Next();
    r.Check(QStringLiteral("chkIsMonthlyStatus"), QStringLiteral("Monthly Staffing with ZOD Counselor To Provide Updates"),
            QStringLiteral("IsMonthlyStatus"), 0, kWidth);
    r.Next();
    r.Label(QStringLiteral("Approximate hours per week:"), 0, 3700);
    r.Field(QStringLiteral("txtHrsPerWeek"), QStringLiteral("HrsPerWeek"), 3760, 1300)->canGrow = true;
    r.Label(QStringLiteral("Approximate hours per month:"), 5400, 3900);
    r.Field(QStringLiteral("txtHrsPerMonth"), QStringLiteral("HrsPerMonth"), 9360, 1440)->canGrow = true;
    r.Next();
    r.Rule();
    r.Close();
}

// Returns the first column that fits, in the order the query gives them. The prefix test includes
// the colon, so "EntryDate:1" fits but a column named "EntryDateOld" would not.
QVariant subVSPCommon1::EntryDate() const
{
    // The header joins several tables that have an EntryDate column; SQLite
    // names the one selected "EntryDate:1" when it flattens the joins.
    for (const QString& column : DataControl.Columns())
        if (column.compare(QLatin1String("EntryDate"), Qt::CaseInsensitive) == 0
            || column.startsWith(QLatin1String("EntryDate:"), Qt::CaseInsensitive))
            return Field(column);
    // Without such a column the result is an invalid QVariant, which Format passes on to the date
    // box.
    return {};
}

void subVSPCommon1::ShowCurrentEmployer()
{
    // An employer row without a termination date is a current job; the
    // first one the database gives is shown, no order being imposed.
    platform::Recordset rs;
    // The pieces join to "WHERE SocSecNo =? AND TermDate IS NULL", with the client's number passed
    // as a parameter rather than written into the text.
    rs.Open(QStringLiteral("SELECT EmployerName, EmployerPhone ") + QStringLiteral("FROM Employers ")
                + QStringLiteral("WHERE SocSecNo =?") + QStringLiteral(" ") + QStringLiteral("AND TermDate IS NULL"),
            RunConnection(), platform::adOpenStatic, platform::adLockReadOnly, {Request.socSecNo});
    Control& name = Ctl(QStringLiteral("txtEmployerName"));
    Control& phone = Ctl(QStringLiteral("txtEmployerPhone"));
    // At the end right after opening means no current job. The return matters, since there is no
    // row to read the values from.
    if (rs.Eof()) {
        name.SetText(QStringLiteral("<none>"));
        phone.SetText(QStringLiteral("<none>"));
        return;
    }
    const QVariant n = rs.Value(QStringLiteral("EmployerName"));
    const QVariant p = rs.Value(QStringLiteral("EmployerPhone"));
    name.SetText(n.isNull() ? QString() : n.toString());
    // The stored phone, shown through the box's format when it is ten digits.
    phone.SetValue(p.isNull() ? QVariant(QString()) : QVariant(p.toString()));
}

// Binds the sub-report to this client's lines for this service and puts it in the named place. The
// table name goes into the SQL as it stands, so callers must pass a fixed name, never data. The
// order by Sequence decides the milestone numbers: rows with Sequence 10, 20 and 30 print as 1st,
// 2nd and 3rd.
void subVSPCommon1::PlaceLines(const QString& control, const QString& table, std::shared_ptr<ReportFrame> lines)
{
    lines->BindStatement(QStringLiteral("SELECT * ") + QStringLiteral("FROM ") + table + QStringLiteral(" ")
                         + QStringLiteral("WHERE SocSecNo=") + QuoteSQL(Request.socSecNo) + QStringLiteral(" ")
                         + QStringLiteral("AND ServiceID=") + QString::number(Request.serviceID) + QStringLiteral(" ")
                         + QStringLiteral("ORDER BY Sequence"));
    // The binding has to come first, because the move leaves this pointer empty.
    Ctl(control).subReport = std::move(lines);
}

void subVSPCommon1::Format(Section& section)
{
    // The base class goes first, so that the values set below are the last ones written to their
    // controls.
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    Ctl(QStringLiteral("txtEntryDate")).SetValue(EntryDate());
    ShowCurrentEmployer();
    // Fresh chart and milestones for every header row, numbered from "1st".
    PlaceLines(QStringLiteral("SubCommon3"), QStringLiteral("RASI"), std::make_shared<subVSPCommon3>());
    PlaceLines(QStringLiteral("SubCommon4"), QStringLiteral("Milestones"), std::make_shared<subVSPCommon4>());

    // A null ProgCSC counts as false, so such a plan is ticked FFS.
    const QVariant csc = Field(QStringLiteral("ProgCSC"));
    const bool isCsc = !csc.isNull() && csc.toBool();
    Ctl(QStringLiteral("chkCSC")).checked = isCsc;
    Ctl(QStringLiteral("chkFFS")).checked = !isCsc;

    // 0 no IPE provided, 1 the objective agrees with it, 2 it does not;
    // any other value ticks none of the three.
    bool known = false;
    const QVariant ipe = Field(QStringLiteral("StatusIPE"));
    // toInt returns 0 for text that is no number, which alone would read as "No IPE Provided"; the
    // known flag prevents that. For a null the conversion is skipped and known stays false.
    const int status = ipe.isNull() ? -1 : ipe.toInt(&known);
    Ctl(QStringLiteral("chkNoIPE")).checked = known && status == 0;
    Ctl(QStringLiteral("chkAgreeIPE")).checked = known && status == 1;
    Ctl(QStringLiteral("chkNoAgreeIPE")).checked = known && status == 2;
}

// ---------------------------------------------------------------------------

subVSPCommon2::subVSPCommon2() : VSPSubReport(QStringLiteral("subVSPCommon2"))
{
    Section* detail = SetDetail(0);
    Rows r(*detail);
    // At 16 points the opening sentence does not fit beside the heading: it
    // goes on in the box below, which starts with its last word rather than
    // leave that word alone on a line of the first box.
    r.Label(QStringLiteral("Service Agreement:"), 0, 3500, Bold(16));
    r.Label(QStringLiteral("I have participated in determining and agree with"), 3560, kWidth - 3560, Arial(16))
        ->height = 800;
    // Moves 20 more than the 800 high box, so the sentence runs on closely in the next one.
    r.Next(820);
    Control* agreement = r.Label(
        QStringLiteral("the objective and actions to be taken in my rehabilitation plan and will try my best to meet the "
                       "objectives.  I also understand that it is my responsibility to cooperate with the plan of "
                       "action and make every effort to achieve the stated goals.  I am aware that my referral "
                       "source (if applicable) will receive progress updates."),
        0, kWidth, Arial(16));
    agreement->height = 2300;
    r.Next(2500);
    // Signature lines run from the caption to the right margin, along the
    // foot of the caption's box (below its letters): no page break can fall
    // between a caption and its line.
    auto signature = [&](const QString& caption, double captionWidth, double lineEnd) {
        r.Label(caption, 0, captionWidth);
        const double foot = r.Top() + kRow - 30;
        // The position in the name keeps the lines apart, as each call stands 640 lower than the
        // one before. For "Date:" the line runs from 800 + 60 = 860 to half the width.
        detail->AddLine(QStringLiteral("lineSign") + QString::number(int(r.Top())), captionWidth + 60, foot, lineEnd,
                        foot, 15);
        r.Next(640);
    };
    // Must be collected before the first signature() call: at this point the section holds just
    // the heading and the agreement text.
    QStringList agreementBlock;
    for (const auto& c : detail->controls)
        agreementBlock << c->name;
    signature(QStringLiteral("Client Signature:"), 2400, kWidth);
    signature(QStringLiteral("Primary Service Provider Signature:"), 4800, kWidth);
    signature(QStringLiteral("Date:"), 800, kWidth / 2);
    r.Close();
    // The agreement is signed as a whole: a page without room for all of
    // it, from the heading to the date line, leaves it to the next page.
    detail->KeepTogether(agreementBlock);
    // Whatever was added since then is a signature control. The test goes by name, so a later
    // control that reused a name from the block would be missed.
    QStringList signatures;
    for (const auto& c : detail->controls)
        if (!agreementBlock.contains(c->name))
            signatures << c->name;
    detail->KeepWithRowsAbove(signatures, 1);
}

// ---------------------------------------------------------------------------

namespace {
// Column i and heading i belong to the same quarter of the chart, so the two lists must stay in
// step.
const QStringList kRasiColumns{QStringLiteral("PersonResponsible"), QStringLiteral("PersonAuthority"),
                               QStringLiteral("PersonSupport"), QStringLiteral("PersonInformed")};
const QStringList kRasiHeads{QStringLiteral("Responsible for:"), QStringLiteral("Has the Authority:"),
                             QStringLiteral("Will provide Support:"), QStringLiteral("Needs to be Informed:")};
constexpr double kQuarter = kWidth / 4;
} // namespace

subVSPCommon3::subVSPCommon3() : VSPSubReport(QStringLiteral("subVSPCommon3"))
{
    Section* header = SetReportHeader(330);
    Section* detail = SetDetail(300);
    // Controls are numbered from 1 and lists from 0: i = 2 places txtColumn3 and txtPerson3 at
    // half the width. The 60 taken off each width is the gap between neighbours.
    for (int i = 0; i < 4; ++i) {
        header->AddField(QStringLiteral("txtColumn%1").arg(i + 1), {}, kQuarter * i, 30, kQuarter - 60, 270, Bold(12));
        Control* cell = detail->AddField(QStringLiteral("txtPerson%1").arg(i + 1), kRasiColumns.at(i), kQuarter * i, 15,
                                         kQuarter - 60, 270, Arial(12));
        cell->canGrow = true;
    }
    SetReportFooter(0);
}

bool subVSPCommon3::ReportStart()
{
    m_counter = 0;
    return ReportFrame::ReportStart();
}

void subVSPCommon3::Format(Section& section)
{
    ReportFrame::Format(section);
    // The headings are written here because the constructor made their boxes without a column.
    if (section.kind == SectionKind::ReportHeader) {
        for (int i = 0; i < 4; ++i)
            Ctl(QStringLiteral("txtColumn%1").arg(i + 1)).SetText(kRasiHeads.at(i));
    } else if (section.kind == SectionKind::Detail) {
        ++m_counter;
    }
}

// ---------------------------------------------------------------------------

subVSPCommon4::subVSPCommon4() : VSPSubReport(QStringLiteral("subVSPCommon4"))
{
    // Each milestone is a group of its own (its number is unique within the
    // plan) whose header keeps together with the detail below it: the
    // milestone's text and its date print on one page.
    Section* milestone = AddGroup(QStringLiteral("MilestoneHeader"), QStringLiteral("MilestoneFooter"),
                                  QStringLiteral("Sequence"), 0, 0);
    milestone->keepTogether = true;
    Rows m(*milestone);
    // Needs a fixed name because Format looks the label up to replace this first caption with the
    // counted one.
    m.NamedLabel(QStringLiteral("lblMilestone"), QStringLiteral("1st Milestone:"), 0, 2300, Bold());
    m.Field(QStringLiteral("txtMilestone"), QStringLiteral("Milestone"), 2360, kWidth - 2360)->canGrow = true;
    m.Next();
    m.Close();
    Section* detail = SetDetail(0);
    Rows r(*detail);
    r.Label(QStringLiteral("Date to be Completed:"), 0, 3300, Bold());
    r.Field(QStringLiteral("txtMilestoneDate"), QStringLiteral("MilestoneDate"), 3360, 1800, QStringLiteral("mm/dd/yyyy"));
    r.Next(kRow + 60);
    r.Close();
}

bool subVSPCommon4::ReportStart()
{
    // Cleared at each start, so that a further run of the same object begins again at "1st".
    m_counter = 0;
    return ReportFrame::ReportStart();
}

void subVSPCommon4::Format(Section& section)
{
    ReportFrame::Format(section);
    // Detail sections must not count, or each milestone would raise the number twice.
    if (section.kind != SectionKind::GroupHeader)
        return;
    // Raised before use: at the third header it goes from 2 to 3 and the caption becomes "3rd
    // Milestone:".
    ++m_counter;
    Ctl(QStringLiteral("lblMilestone")).SetCaption(MilestoneOrdinal(m_counter) + QStringLiteral(" Milestone:"));
}
