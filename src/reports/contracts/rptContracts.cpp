/*
 * Lays out the contract performance report for one service and fills its header. The constructor
 * builds the sections and names their controls: the detail and total fields are bound to columns
 * of the report's rows, while the header's figures are unbound and written by name later. The
 * start step copies the requested service and dates into members, and it has to run before the
 * header is formatted because the header's queries read them there. Format then passes the report
 * header to the method that runs those queries and has the detail rows numbered. A control renamed
 * in the constructor must be renamed in the code that fills it too.
 */
#include "reports/contracts/rptContracts.h"

#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/report/ReportFormat.h"
#include "reports/contracts/ContractReportQueries.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"

#include <tuple>

using namespace report;

namespace {
// Measures are in 1/1440 inch: 11 inches are 15840, less two margins of 1080 leaves 13680.
constexpr double kWidth = 13680;  // landscape letter with 1080 side margins

// The performance grid: its columns and rows.
constexpr double kCaptions = 360, kGoals = 3690, kMonth = 4500, kYear = 5310, kPercent = 7470, kGridEnd = 9720;
// The rows lie 360 apart, so the last one ends at 3330 + 360 = 3690, where the frame of the two
// notes begins. Moving a row means moving that frame and the notes as well.
constexpr double kRow1 = 1890, kRow2 = 2250, kRow3 = 2610, kRow4 = 2970, kRow5 = 3330, kRowHeight = 360;

// 1234 prints as "1,234" and 0 as "0", so a zero stays visible here, unlike in the detail rows.
const QString kCounts = QStringLiteral("#,##0");
// The second section gives negative numbers their minus sign: -1234 prints as "-1,234".
const QString kSigned = QStringLiteral("#,##0;-#,##0");
// Two decimals are kept even for whole averages: 12 prints as "12.00".
const QString kAverage = QStringLiteral("#0.00");

// A label without a caption that frames cells.
void Frame(Section& s, const QString& name, double left, double top, double width, double height)
{
    s.AddLabel(name, {}, left, top, width, height)->border = true;
}

// A caption of the grid, centred in its column.
void Head(Section& s, const QString& name, const QString& caption, double left, double top, double width)
{
    // The text box starts 45 below the row's top and is 90 lower than the row, 270 of 360, which
    // keeps it clear of the frame above and below.
    s.AddLabel(name, caption, left, top + 45, width, kRowHeight - 90, Arial(10, true), HAlign::Center);
}

// A figure of the grid, centred in its column.
void Figure(Section& s, const QString& name, double left, double top, double width)
{
    s.AddField(name, {}, left, top + 45, width, kRowHeight - 90, Arial(10), kCounts)->align = HAlign::Center;
}

// A whole number of a goal or count: NULL is 0.
double NumberOf(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toDouble();
}

} // namespace

rptContracts::rptContracts() : ReportFrame(kName.toString(), StartKind::Full)
{
    // The header is 4500 high to hold the whole grid and the notes frame, which ends at 3690 + 720
    // = 4410.
    Section* header = SetReportHeader(4500);
    AddLogoAndTitle(*header, kWidth);
    AddPeriodLabel(*header, kWidth, 0, 1440);
    // The period label is cut to 11340 so that the contract number, on the same line from 11340 to
    // the right edge, does not overlap it.
    Ctl(QStringLiteral("lblReportPeriod")).width = 11340;
    header->AddField(QStringLiteral("txtContractNumber"), {}, 11340, 1440, kWidth - 11340, 270, Arial(11, true))->align =
        HAlign::Right;
    header->AddLine(QStringLiteral("Line5"), 0, 1710, kWidth, 1710, 30);

    // The frames of the grid: the heads, the captions, the four columns of
    // figures, and the two summary lines.
    Frame(*header, QStringLiteral("Label20"), kCaptions, kRow1, kGridEnd - kCaptions, kRow3 - kRow1);
    // These five frames are 1080 high, the three rows from 2610 to 3690. They share their left and
    // right edges, so a column constant moves both neighbours together.
    Frame(*header, QStringLiteral("Label21"), kCaptions, kRow3, kGoals - kCaptions, 1080);
    Frame(*header, QStringLiteral("Label22"), kGoals, kRow3, kMonth - kGoals, 1080);
    Frame(*header, QStringLiteral("Label23"), kMonth, kRow3, kYear - kMonth, 1080);
    Frame(*header, QStringLiteral("Label24"), kYear, kRow3, kPercent - kYear, 1080);
    Frame(*header, QStringLiteral("Label25"), kPercent, kRow3, kGridEnd - kPercent, 1080);
    Frame(*header, QStringLiteral("Label26"), kCaptions, 3690, 9180, 720);

    // A field rather than a label, because the service's name is known once a row has been read.
    header->AddField(QStringLiteral("txtServiceName"), {}, kCaptions + 90, kRow1 + 45, kGoals - kCaptions - 180,
                     kRowHeight - 90, Arial(10, true));
    Head(*header, QStringLiteral("Label1"), QStringLiteral("CSC"), kGoals, kRow1, kMonth - kGoals);
    Head(*header, QStringLiteral("Label2"), QStringLiteral("This"), kMonth, kRow1, kYear - kMonth);
    Head(*header, QStringLiteral("Label3"), QStringLiteral("Year-to-date"), kYear, kRow1, kPercent - kYear);
    Head(*header, QStringLiteral("Label4"), QStringLiteral("% of Y-T-D"), kPercent, kRow1, kGridEnd - kPercent);
    header->AddLabel(QStringLiteral("Label5"), QStringLiteral("Services"), kCaptions + 90, kRow2 + 45,
                     kGoals - kCaptions - 180, kRowHeight - 90, Arial(10, true));
    Head(*header, QStringLiteral("Label6"), QStringLiteral("Goals"), kGoals, kRow2, kMonth - kGoals);
    Head(*header, QStringLiteral("Label7"), QStringLiteral("Month"), kMonth, kRow2, kYear - kMonth);
    Head(*header, QStringLiteral("Label8"), QStringLiteral("Unduplicated"), kYear, kRow2, kPercent - kYear);
    Head(*header, QStringLiteral("Label9"), QStringLiteral("Goal Completed"), kPercent, kRow2, kGridEnd - kPercent);

    header->AddLabel(QStringLiteral("Label10"), QStringLiteral("Total Clients Served"), kCaptions + 90, kRow3 + 45,
                     kGoals - kCaptions - 180, kRowHeight - 90, Arial(10));
    Figure(*header, QStringLiteral("txtCSCTotalClients"), kGoals, kRow3, kMonth - kGoals);
    Figure(*header, QStringLiteral("txtClientCount1"), kMonth, kRow3, kYear - kMonth);
    Figure(*header, QStringLiteral("txtClientCountYTD1"), kYear, kRow3, kPercent - kYear);
    Figure(*header, QStringLiteral("txtPctYTDTotalClients"), kPercent, kRow3, kGridEnd - kPercent);
    // The fourth row holds nothing but this caption. It heads the percentage below it, so in the
    // fifth row the year-to-date column shows the share of the monthly goal and not a count of
    // clients.
    header->AddLabel(QStringLiteral("Label11"), QStringLiteral("% of monthly goal"), kYear, kRow4 + 45, kPercent - kYear,
                     kRowHeight - 90, Arial(9, true), HAlign::Center);
    header->AddLabel(QStringLiteral("Label12"), QStringLiteral("Clients served per month"), kCaptions + 90, kRow5 + 45,
                     kGoals - kCaptions - 180, kRowHeight - 90, Arial(10));
    Figure(*header, QStringLiteral("txtCSCClientsMonth"), kGoals, kRow5, kMonth - kGoals);
    // Shows the same count as txtClientCount1, here beside the monthly goal instead of the total
    // one.
    Figure(*header, QStringLiteral("txtClientCount2"), kMonth, kRow5, kYear - kMonth);
    Figure(*header, QStringLiteral("txtPctMoGoal"), kYear, kRow5, kPercent - kYear);

    // The legend stands right of the grid, from 9720 + 180 = 9900 to the right edge, 3780 wide.
    header->AddLabel(QStringLiteral("Label13"), QStringLiteral("C = Contacts per month"), kGridEnd + 180, kRow2 + 45,
                     kWidth - kGridEnd - 180, kRowHeight - 90, Arial(9));
    header->AddLabel(QStringLiteral("Label14"), QStringLiteral("U = Unit & 1 Unit = 15 minutes"), kGridEnd + 180,
                     kRow3 + 45, kWidth - kGridEnd - 180, kRowHeight - 90, Arial(9));
    // The notes run from 3750 to 4035 and from 4110 to 4395, both inside the frame that ends at
    // 4410.
    header->AddField(QStringLiteral("txtNote1"), {}, kCaptions + 90, 3690 + 60, 9180 - 180, 285, Arial(10));
    header->AddField(QStringLiteral("txtNote2"), {}, kCaptions + 90, 4050 + 60, 9180 - 180, 285, Arial(10));

    // The column heads of the rows.
    Section* pageHeader = SetPageHeader(285);
    pageHeader->AddShape(QStringLiteral("Shape1"), 0, 0, 360, 285, QColor(224, 224, 224), true);
    pageHeader->AddShape(QStringLiteral("Shape2"), 360, 0, kWidth - 360, 285, QColor(224, 224, 224), true);
    pageHeader->AddLabel(QStringLiteral("lblRecordHead"), {}, 0, 30, 360, 225, Arial(9, true));
    // Cell edges of the column heads, before the text is inset. Each cell starts where the one
    // before it ends, as 360 + 1890 = 2250, and the last ends at 12240 + 1440 = 13680, the full
    // width.
    const struct {
        const char* name;
        const char* caption;
        double left, width;
        HAlign align;
    } heads[] = {
        {"lblLastName", "LAST NAME", 360, 1890, HAlign::Left},    {"lblFirstName", "FIRST NAME", 2250, 1890, HAlign::Left},
        {"lblContacts", "C", 4140, 720, HAlign::Center},          {"lblUnits", "U", 4860, 720, HAlign::Center},
        {"lblCounselor", "Counselor", 5580, 2520, HAlign::Left},  {"lblDistrict", "District", 8100, 1980, HAlign::Left},
        {"lblServiceDate", "Service Date", 10080, 2160, HAlign::Left}, {"lblDocNo", "DOC #", 12240, 1440, HAlign::Left},
    };
    // The inset of 60 on both sides puts LAST NAME at 420 with a width of 1770, the same box as
    // txtLastName in the detail. A column moved here has to be moved there too.
    for (const auto& h : heads)
        pageHeader->AddLabel(QString::fromLatin1(h.name), QString::fromLatin1(h.caption), h.left + 60, 30, h.width - 120,
                             225, Arial(9, true), h.align);

    // One row per client and authorization. Counts print "#" (a zero is an
    // empty cell); names, dates and document numbers print as stored.
    Section* detail = SetDetail(285);
    // Bound to no column, as the statement returns no row number.
    detail->AddField(QStringLiteral("txtRecord"), {}, 0, 30, 330, 225, Arial(8), QStringLiteral("#,##0"))->align = HAlign::Right;
    detail->AddField(QStringLiteral("txtLastName"), QStringLiteral("LastName"), 420, 30, 1770, 225, Arial(9));
    detail->AddField(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), 2310, 30, 1770, 225, Arial(9));
    detail->AddField(QStringLiteral("txtContacts"), QStringLiteral("Contacts"), 4140, 30, 720, 225, Arial(9), QStringLiteral("#"))
        ->align = HAlign::Center;
    detail->AddField(QStringLiteral("txtUnits"), QStringLiteral("Units"), 4860, 30, 720, 225, Arial(9), QStringLiteral("#"))
        ->align = HAlign::Center;
    // Prints the counselor's name for either contract, whatever the control's name suggests.
    detail->AddField(QStringLiteral("txtEPJDP"), QStringLiteral("CounselorName"), 5640, 30, 2400, 225, Arial(9));
    detail->AddField(QStringLiteral("Field4"), QStringLiteral("DistName"), 8160, 30, 1860, 225, Arial(9));
    // A full service period is 10 + 3 + 10 = 23 characters, and this field is not among those
    // shrunk below.
    detail->AddField(QStringLiteral("Field5"), QStringLiteral("ServiceDate"), 10140, 30, 2040, 225, Arial(9));
    detail->AddField(QStringLiteral("Field23"), QStringLiteral("DocNo"), 12300, 30, 1380, 225, Arial(9));
    // Long names and document numbers are set smaller first, never below
    // 7 pt, then wrap and the row grows.
    for (const char* name : {"txtLastName", "txtFirstName", "txtEPJDP", "Field4", "Field23"})
        detail->Find(QString::fromLatin1(name))->shrinkToFitSize = 7;

    AddPageFooter(*SetPageFooter(510), kWidth, 60, 240);

    // The totals of both counts over every row.
    Section* footer = SetReportFooter(330);
    // The rule spans the two count columns, from 4140 to 4860 + 720 = 5580.
    footer->AddLine(QStringLiteral("Line6"), 4140, 15, 5580, 15, 15);
    footer->AddLabel(QStringLiteral("Label15"), QStringLiteral("TOTALS:"), 2250, 60, 1830, 240, Arial(9, true), HAlign::Right);
    for (const auto& [name, column, left] : {std::tuple{"Field17", "Contacts", 4140.0}, std::tuple{"Field18", "Units", 4860.0}}) {
        // Left edge and width repeat those of the detail's count columns, so a total stands under
        // the figures it adds.
        Control* total = footer->AddField(QString::fromLatin1(name), QString::fromLatin1(column), left, 60, 720, 240,
                                          Arial(9, true), kCounts);
        total->align = HAlign::Center;
        total->summaryType = SummaryType::GrandTotal;
        total->summaryFunc = SummaryFunc::Sum;
    }
}

void rptContracts::OwnReportStart()
{
    // Kept in members because the header's queries need the service and both dates when the header
    // is formatted.
    m_service = Request.serviceID;
    m_start = Request.start;
    m_end = Request.end;
    Ctl(QStringLiteral("txtContractNumber")).SetText(QStringLiteral("CSC # ") + GetContractNumber(RunConnection()));
}

void rptContracts::Format(Section& section)
{
    // The base class handles the section first; the report's own figures are written after it.
    ReportFrame::Format(section);
    if (section.kind == SectionKind::ReportHeader)
        FormatReportHeader();
    else if (section.kind == SectionKind::Detail)
        NumberRow();
}

long rptContracts::CountRows(platform::Connection& data, const QString& sql) const
{
    try {
        platform::Recordset rs;
        rs.Open(sql, data, platform::adOpenStatic, platform::adLockReadOnly);
        // Rows are counted by stepping through them, so the result does not depend on a record
        // count from the driver. The client statement is DISTINCT, which makes one row one client.
        long rows = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++rows;
        rs.Close();
        return rows;
    } catch (const platform::DataError& e) {
        // Turned into a report error so the run ends; returning 0 instead would look like a period
        // without clients.
        throw ReportError(Name(), QStringLiteral("ReportHeader"), QStringLiteral("The report's query failed: ") + e.Description());
    }
}

void rptContracts::FormatReportHeader()
{
    // A pointer, because a reference could not be bound inside the try block and still be used
    // after it.
    platform::Connection* run = nullptr;
    try {
        run = &RunConnection();
    } catch (const platform::DataError&) {
        throw ReportError(Name(), QStringLiteral("ReportHeader"), QStringLiteral("The data connection is not open."));
    }
    platform::Connection& data = *run;
    // The service of the rows.
    Ctl(QStringLiteral("txtServiceName")).SetText(ContractServiceName(Field(QStringLiteral("ServiceCode"))));
    // Emptied first, since the steps below skip a field when its count, goal or row is missing,
    // and it must then print blank.
    for (const char* name : {"txtClientCount1", "txtClientCount2", "txtClientCountYTD1", "txtNote1", "txtNote2",
                             "txtCSCTotalClients", "txtCSCClientsMonth", "txtPctYTDTotalClients", "txtPctMoGoal"})
        Ctl(QString::fromLatin1(name)).SetText({});

    // The goals stored when the report runs (after the goals screen); no row
    // leaves them empty, an empty goal is 0.
    double totalGoal = 0, monthGoal = 0;
    try {
        platform::Recordset rs;
        rs.Open(ContractGoalsReportSQL(m_service), data, platform::adOpenStatic, platform::adLockReadOnly);
        // Without a row both goals stay 0, and the percentages at the end are skipped along with
        // the goals.
        if (!rs.Eof()) {
            totalGoal = NumberOf(rs.Value(QStringLiteral("CSCTotalClients")));
            monthGoal = NumberOf(rs.Value(QStringLiteral("CSCClientsMonth")));
            Ctl(QStringLiteral("txtCSCTotalClients")).SetValue(totalGoal);
            Ctl(QStringLiteral("txtCSCClientsMonth")).SetValue(monthGoal);
        }
        rs.Close();
    } catch (const platform::DataError& e) {
        throw ReportError(Name(), QStringLiteral("ReportHeader"), QStringLiteral("The report's query failed: ") + e.Description());
    }

    // Distinct clients served in the period and since the fiscal year began.
    const long monthCount = CountRows(data, ContractClientsSQL(m_service, m_start, m_end));
    // No clients leaves both cells empty instead of printing 0.
    if (monthCount > 0) {
        Ctl(QStringLiteral("txtClientCount1")).SetValue(qlonglong(monthCount));
        Ctl(QStringLiteral("txtClientCount2")).SetValue(qlonglong(monthCount));
    }
    // The fiscal year is the one looked up for the period's end date, not its start. If the text
    // is no valid date, the year's query is not run and its count stays 0.
    const QDate yearStart = ParseUsDate(GetFYStartDate(data, m_end));
    long yearCount = 0;
    if (yearStart.isValid()) {
        // Clients are distinct over the whole span, so someone served in three months counts once.
        // The figure can therefore be lower than the monthly counts added up.
        yearCount = CountRows(data, ContractClientsSQL(m_service, yearStart, m_end));
        if (yearCount > 0)
            Ctl(QStringLiteral("txtClientCountYTD1")).SetValue(qlonglong(yearCount));
    }

    // The period's contacts and units, and what they make per client.
    double contacts = 0, units = 0;
    try {
        platform::Recordset rs;
        rs.Open(ContractSumsSQL(m_service, m_start, m_end), data, platform::adOpenStatic,
                platform::adLockReadOnly);
        // A sum without GROUP BY returns one row even when no note matches; its sums are then
        // NULL, which NumberOf reads as 0.
        if (!rs.Eof()) {
            contacts = NumberOf(rs.Value(QStringLiteral("Contacts")));
            units = NumberOf(rs.Value(QStringLiteral("Units")));
        }
        rs.Close();
    } catch (const platform::DataError& e) {
        throw ReportError(Name(), QStringLiteral("ReportHeader"), QStringLiteral("The report's query failed: ") + e.Description());
    }
    // With 120 contacts, 300 units and 25 clients the notes begin "120/25" and "300/25".
    const QString perClients = u'/' + FormatValue(double(monthCount), kSigned);
    QString note1 = FormatValue(contacts, kSigned) + perClients;
    QString note2 = FormatValue(units, kSigned) + perClients;
    // Without a client there is no average: the line keeps its other parts.
    if (monthCount != 0) {
        // In that example the averages are 120 / 25 = "4.80" contacts and 300 / 25 = "12.00"
        // units. The check above also prevents a division by zero.
        note1 += QStringLiteral(" = an average of ") + FormatValue(contacts / double(monthCount), kAverage);
        note2 += QStringLiteral(" = an average of ") + FormatValue(units / double(monthCount), kAverage);
        // A unit is 15 minutes, so four make an hour: 300 / 4 / 25 = "3.00" hours.
        note2 += QStringLiteral(" Units or ") + FormatValue(units / 4 / double(monthCount), kAverage);
    }
    Ctl(QStringLiteral("txtNote1")).SetText(note1 + QStringLiteral(" contacts per client per month"));
    Ctl(QStringLiteral("txtNote2")).SetText(note2 + QStringLiteral(" hours per client per month"));

    // Each count against its goal; a goal of 0 leaves its percentage empty.
    if (totalGoal != 0)
        Ctl(QStringLiteral("txtPctYTDTotalClients"))
            .SetText(FormatValue(double(yearCount) / totalGoal * 100, QStringLiteral("#0")) + QStringLiteral(" %"));
    // 30 clients against a monthly goal of 40 print "75 %"; a goal that is exceeded prints more
    // than 100.
    if (monthGoal != 0)
        Ctl(QStringLiteral("txtPctMoGoal"))
            .SetText(FormatValue(double(monthCount) / monthGoal * 100, QStringLiteral("#0")) + QStringLiteral(" %"));
}
