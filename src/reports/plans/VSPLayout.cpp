/*
 * Builds the frame the service-plan printouts share and turns a plan row's coded numbers into
 * ticked boxes. A derived constructor lays out the detail between BeginDetail and EndDetail; the
 * boxes placed by the Add methods have no data column. When the detail is formatted, Format
 * attaches two new sub-reports and then calls SetMarks, where a derived layout runs the Set
 * methods. Add and Set methods meet only through control names, so both must build the same ones.
 */
#include "reports/plans/VSPLayout.h"

#include "reports/plans/subVSPCommon.h"
#include "rules/ServicePlanLines.h"
#include "state/DataAccessState.h"

using namespace report;
using namespace vsp;

namespace {

// The column is read from the plan row and, with "chk" before it, also names the strategy's box.
struct Strategy {
    const char* column;
    const char* caption;
};
// In the order the plan form lists them.
constexpr Strategy kStrategies[] = {
    {"VSSOM", "Orientation & Mobility:"}, {"VSSESL", "ESL:"},
    {"VSSCounseling", "Counseling:"},     {"VSSTyping", "Typing:"},
    {"VSSSchooling", "Additional Schooling:"}, {"VSSCareer", "Career Closet:"},
    {"VSSImpressions", "First Impressions:"},  {"VSSOther", "Other:"},
};

// Position 0 is the box of the row's caption; positions 1 to 3 equal the stored interval codes, so
// the order matters.
const char* const kMeetingBoxes[] = {"chkMeetClient", "chkMeet1to3", "chkMeet2", "chkMeetMonth"};

// A sub-report bound as report building binds a main data control.
void Bind(ReportFrame& sub, const QString& sql)
{
    sub.BindStatement(sql);
}

} // namespace

VSPLayout::VSPLayout(const QString& name, const QString& planTable)
    : ReportFrame(name, StartKind::Full), m_planTable(planTable)
{
    Section* header = SetReportHeader(1965);
    AddLogoAndTitle(*header, kWidth);
    AddPeriodLabel(*header, kWidth, 0, 1590);
    header->AddLine(QStringLiteral("Line5"), 0, 1905, kWidth, 1905, 30);

    Section* pageHeader = SetPageHeader(60);
    pageHeader->AddLine(QStringLiteral("Line6"), 0, 30, kWidth, 30, 15);

    Section* footer = SetPageFooter(540);
    AddPageFooter(*footer, kWidth, 90, 270);

    SetReportFooter(0);
}

Rows VSPLayout::BeginDetail()
{
    Rows r(*SetDetail(0));
    r.SubReport(QStringLiteral("SubCommon1"));
    r.Rule();
    r.Line(QStringLiteral("SERVICE DELIVERY MODEL PROCESS"), Bold());
    r.Rule();
    return r;
}

// Close takes the section's height from the current row position, so it must follow the last row;
// a later row would lie below the section's end.
void VSPLayout::EndDetail(Rows& rows)
{
    rows.SubReport(QStringLiteral("SubCommon2"));
    rows.Close();
}

void VSPLayout::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    auto common = std::make_shared<subVSPCommon1>();
    // This sub-report needs the request set besides its statement; the agreement below gets a
    // statement alone.
    common->Request = Request;
    Bind(*common, GetVSPHeaderSQL(m_planTable, Request.socSecNo, Request.serviceID));
    Ctl(QStringLiteral("SubCommon1")).subReport = common;
    auto agreement = std::make_shared<subVSPCommon2>();
    Bind(*agreement, GetEntryDateSQL(m_planTable, Request.socSecNo, Request.serviceID));
    Ctl(QStringLiteral("SubCommon2")).subReport = agreement;
    SetMarks();
}

// Keeps a stored 0 apart from no value, because 0 is a real level in SetLevelText. The callers
// turn an empty result into -1, which matches none of their codes.
std::optional<int> VSPLayout::Code(const QString& column) const
{
    const QVariant v = Field(column);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const int code = v.toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

void VSPLayout::AddStrategyRows(Rows& r)
{
    r.Label(QStringLiteral("VOCATIONAL SKILLS STRATEGIES:"), 0, 5000, Bold());
    r.Label(QStringLiteral("Client it is recommended that external"), 5060, kWidth - 5060);
    r.Next();
    // Longer than the page is wide at 14 points: it wraps to a second line.
    r.Label(QStringLiteral("courses and/or resources be accessed while receiving services or before receiving Services"),
            0, kWidth)
        ->height = 2 * kRow;
    r.Next(2 * kRow);
    for (const Strategy& s : kStrategies) {
        const QString box = QStringLiteral("chk") + QLatin1String(s.column);
        const bool other = qstrcmp(s.column, "VSSOther") == 0;
        // The other strategy's box is only 1300 wide, so its free text can run from 1360 to 6360,
        // short of the During box at 6600.
        r.Check(box, QLatin1String(s.caption), {}, 0, other ? 1300 : 4000);
        if (other)
            r.Field(QStringLiteral("txtVSSOtherDescription"), QStringLiteral("VSSOtherDescription"), 1360, 5000)
                ->canGrow = true;
        r.Check(box + QStringLiteral("During"), QStringLiteral("During"), {}, 6600, 1700);
        r.Check(box + QStringLiteral("Before"), QStringLiteral("Before"), {}, 8500, 1700);
        r.Next();
    }
}

void VSPLayout::SetStrategies()
{
    // 1: used during the services, 2: before them; 0 or anything else: none.
    for (const Strategy& s : kStrategies) {
        const QString box = QStringLiteral("chk") + QLatin1String(s.column);
        const std::optional<int> code = Code(QLatin1String(s.column));
        const int c = code.value_or(-1);
        // For example, VSSESL = 2 ticks chkVSSESL and chkVSSESLBefore and clears chkVSSESLDuring.
        // Each box is set either way, so no tick stays from an earlier row.
        Tick(box, c == 1 || c == 2);
        Tick(box + QStringLiteral("During"), c == 1);
        Tick(box + QStringLiteral("Before"), c == 2);
    }
}

void VSPLayout::AddMeetingRow(Rows& r)
{
    const char* const captions[] = {"Meet with Client:", "1-3 week", "every 2 wks", "1x mo"};
    const double lefts[] = {0, 3000, 5400, 7800};
    const double widths[] = {2940, 2340, 2340, 2340};
    for (int i = 0; i < 4; ++i)
        r.Check(QLatin1String(kMeetingBoxes[i]), QLatin1String(captions[i]), {}, lefts[i], widths[i]);
    r.Next();
}

void VSPLayout::SetMeetingInterval()
{
    // 1 "1-3 times a Week", 2 "every 2 weeks", 3 "monthly"; 0 or anything
    // else ticks none of the four.
    const int c = Code(QStringLiteral("CPPMeetingInterval")).value_or(-1);
    const bool known = c >= 1 && c <= 3;
    // The caption's box goes with any known interval: 2 ticks chkMeetClient and chkMeet2, while
    // NULL clears all four.
    Tick(QLatin1String(kMeetingBoxes[0]), known);
    for (int i = 1; i <= 3; ++i)
        Tick(QLatin1String(kMeetingBoxes[i]), c == i);
}

void VSPLayout::SetLevelText(const QString& control, const QString& column)
{
    static const QStringList words{QStringLiteral("Beginner"), QStringLiteral("Intermediate"), QStringLiteral("Advanced")};
    // Levels count from 0: 0 gives Beginner and 2 gives Advanced, while NULL, 3 or a negative
    // number empties the text.
    const int c = Code(column).value_or(-1);
    Ctl(control).SetText(c >= 0 && c < words.size() ? words.at(c) : QString());
}
