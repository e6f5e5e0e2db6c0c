/*
 * Lays out and fills the wide job lists on landscape legal paper, in a general and a department
 * form. One column table drives both: the constructor walks it to place heads, cells and totals,
 * and notes the cell names that BeforePrint needs. During a run OwnReportStart clears the totals,
 * Format fills each detail row and adds to them, BeforePrint evens out the row's height, and the
 * report footer prints the sums. Money is added up in exact amounts and turned into doubles only
 * for display.
 */
#include "reports/placeretain/rptPlaceRetain.h"

#include "platform/report/ReportFormat.h"
#include "reports/placeretain/PlaceRetainQueries.h"

#include <cmath>

using namespace report;

namespace placeretain {

namespace {

constexpr double kWidth = 18720;       // landscape legal with 720 side margins
constexpr double kLine = 270;          // one text line
constexpr double kHeadHeight = 1440;   // the column heads' boxes
constexpr double kSmallestFigure = 6;  // points: an amount too wide for its column is set down to this

// Box is a framed upright head, Slanted one set at 45 degrees between rising rules, and None
// leaves the space above the column free.
enum class Head { Box, Slanted, None };

// One column of the detail with its head. Widths in twips; a width of 0
// leaves the column out of that layout.
struct Column {
    // Also the source of other names: the head's label and the total in the footer are built from
    // it.
    const char* name;
    const char* head;
    const char* dataField;
    // Each of the two width columns adds up to kWidth, 18720. A change to one width must be made
    // good in another of the same layout, or the row misses the right edge.
    double width;            // rptPlaceRetain
    double departmentWidth;  // rptPlaceRetainZOD
    Head kind;
    HAlign align;
    bool measured;           // grows with its text and sets the row's height
    const char* format;
};

// Stands in print order from left to right. The slanted columns must stay next to each other,
// because one base line is drawn from the first to the last. In both layouts they begin at 10800.
// Field2 at the end keeps 1260 twips free for the heads that lean out to the right.
const Column kColumns[] = {
    {"txtRecord", "", "", 360, 360, Head::Box, HAlign::Right, false, ""},
    {"txtDRCounselor", "Counselor", "", 0, 1890, Head::Box, HAlign::Left, true, ""},
    {"txtClientName", "LName, FName", "ClientName", 0, 1890, Head::Box, HAlign::Left, true, ""},
    {"txtDisabilityDescription", "Primary Disability", "DisabilityDescription", 5130, 2160, Head::Box, HAlign::Left, true, ""},
    {"txtJobTitle", "Position", "JobTitle", 3060, 2250, Head::Box, HAlign::Left, true, ""},
    {"txtEmployerName", "Company", "EmployerName", 2250, 2250, Head::Box, HAlign::Left, true, ""},
    {"txtSalaryMo", "Monthly Salary", "", 1350, 1350, Head::Slanted, HAlign::Right, false, ""},
    {"txtSalaryYr", "Yearly Salary", "", 1260, 1260, Head::Slanted, HAlign::Right, false, ""},
    {"txtHours", "Hours", "", 810, 810, Head::Slanted, HAlign::Center, false, ""},
    {"txtSSI", "SSI", "SSI", 810, 810, Head::Slanted, HAlign::Right, false, "$#,##0"},
    {"txtSSDI", "SSDI", "SSDI", 810, 810, Head::Slanted, HAlign::Right, false, "$#,##0"},
    {"txtOther", "Other", "", 810, 810, Head::Slanted, HAlign::Right, false, "$#,##0"},
    {"txtBenefits", "Benefits", "", 810, 810, Head::Slanted, HAlign::Center, false, ""},
    {"Field2", "", "", 1260, 1260, Head::None, HAlign::Left, false, ""},
};

// A value of a money or number column, or none.
bool NumberOf(const QVariant& v, double& out)
{
    // OUT is left as it was for a null, so callers set it to 0 beforehand.
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

// A value that reads as a number is true when it is not 0, so -1 counts as well as 1. Other texts,
// such as "true", go to toBool, and null is false.
bool IsTrue(const QVariant& v)
{
    double d = 0;
    if (NumberOf(v, d))
        return d != 0;
    return v.isValid() && !v.isNull() && v.toBool();
}

} // namespace

double FromCurrency(platform::Money amount)
{
    return platform::MoneyAsDouble(amount);
}

// Picks a pair of fractions by the rate and applies them to the pay at the end. The result stays
// unknown, with no wages worked out, when the rate is missing, unreadable or outside 1 to 4.
JobWages WagesOfJob(const QVariant& salary, const QVariant& rate, const QVariant& hoursPerDay,
                    const QVariant& daysPerWeek)
{
    JobWages w;
    double r = 0, days = 0, hours = 0;
    if (!NumberOf(rate, r))
        return w;
    // The pay to its cent, as the money column keeps it, and the wages
    // worked out from it in money arithmetic (rounded half to even).
    const platform::Money pay = platform::MoneyFromValue(salary).value_or(platform::Money());
    constexpr qint64 kWeeksPerMonthHundredths = 433;
    // Both denominators start at 1, so a case that sets only the multiplier takes whole multiples
    // of the pay.
    qint64 monthTimes = 0, monthPer = 1, yearTimes = 0, yearPer = 1;
    // Any fraction in the rate is cut off before the choice.
    switch (int(r)) {
    case 1: {
        // A null or unreadable value leaves 0, so the week has no hours and both wages come to
        // zero, yet the result still counts as known.
        NumberOf(daysPerWeek, days);
        NumberOf(hoursPerDay, hours);
        const double week = std::nearbyint(days * hours);
        // For 5 days of 8 hours this is 40 * 433 = 17320 hundredths, or 173.2 hours a month;
        // $15.00 an hour then makes $2,598.00 a month and $31,176.00 a year.
        monthTimes = qint64(week) * kWeeksPerMonthHundredths;
        monthPer = 100;
        yearTimes = monthTimes * 12;
        yearPer = 100;
        // Reads hours a day over days a week, as in 8/5. Only an hourly rate gets this text, and
        // only when the rounded week has at least one hour.
        if (week >= 1)
            w.hours = FormatValue(hours, QStringLiteral("0")) + u'/' + FormatValue(days, QStringLiteral("0"));
        break;
    }
    case 2:
        // $500.00 a week gives 500 * 4.33 = $2,165.00 a month and twelve times that, $25,980.00, a
        // year.
        monthTimes = kWeeksPerMonthHundredths;
        monthPer = 100;
        yearTimes = kWeeksPerMonthHundredths * 12;
        yearPer = 100;
        break;
    case 3:
        // The divisor stays 1, so the month is the pay itself.
        monthTimes = 1;
        yearTimes = 12;
        break;
    case 4:
        monthTimes = 1;
        monthPer = 12;
        yearTimes = 1;
        break;
    default:
        return w;
    }
    w.known = true;
    w.month = platform::MoneyScaled(pay, monthTimes, monthPer).value_or(platform::Money());
    // Scaled from the pay and not from the month, which may already be rounded: $10,000.00 a year
    // gives $833.33 a month but stays $10,000.00 here, not $9,999.96. A result that MoneyScaled
    // cannot give becomes zero.
    w.year = platform::MoneyScaled(pay, yearTimes, yearPer).value_or(platform::Money());
    return w;
}

// Walks kColumns once, placing the head in the page header and the cell in the detail at the same
// left edge, so the two cannot drift apart. Footer totals are then set under the cells already
// placed.
PlaceRetainLayout::PlaceRetainLayout(const QString& name, bool department)
    : ReportFrame(name, StartKind::Full), m_department(department)
{
    Section* header = SetReportHeader(2160);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    AddPeriodLabel(*header, 12240, 0, 1620);
    Control* assigned = header->AddField(QStringLiteral("txtAssignedTo"), {}, 12240, 1620, kWidth - 12240, kLine,
                                         Arial(11, true));
    assigned->align = HAlign::Right;
    header->AddLine(QStringLiteral("Line5"), 0, 2040, kWidth, 2040, 30);

    Section* heads = SetPageHeader(kHeadHeight + 30);
    Section* detail = SetDetail(kLine);
    const Font headFont = Arial(10, true);
    double left = 0;
    // The left edge of the first slanted head and the right edge of the last, found on the way
    // through the table and used for the base line, the closing rule and the footer's label.
    double wagesLeft = 0, slantedRight = 0;
    int slanted = 0;
    for (const Column& column : kColumns) {
        const double width = department ? column.departmentWidth : column.width;
        // A column left out gets no control at all. txtDRCounselor is therefore there only in the
        // department layout, and looking it up needs the test on m_department.
        if (width <= 0)
            continue;
        const QString fieldName = QString::fromLatin1(column.name);
        // txtSalaryMo gives the label lblSalaryMo; a name without the prefix, such as Field2, is
        // kept whole.
        const QString suffix = fieldName.startsWith(QLatin1String("txt")) ? fieldName.mid(3) : fieldName;
        const QString head = QString::fromLatin1(column.head);
        switch (column.kind) {
        case Head::Box: {
            Control* box = heads->AddLabel(QStringLiteral("lbl") + suffix, head, left, 0, width, kHeadHeight, headFont,
                                           HAlign::Center);
            box->alignBottom = true;
            box->border = true;
            break;
        }
        case Head::Slanted: {
            if (slanted == 0)
                wagesLeft = left;
            // A rule rising from the column's left edge, the head parallel to
            // it in the middle of the band up to the next rule.
            const double rise = std::min(kHeadHeight, kWidth - left);
            // Running as far right as up gives the 45 degrees of the text. The counter numbers the
            // rules lineHead1 to lineHead7, one for each slanted column, and the closing rule
            // takes the next number.
            heads->AddLine(QStringLiteral("lineHead%1").arg(++slanted), left, kHeadHeight, left + rise, kHeadHeight - rise);
            Control* text = heads->AddLabel(QStringLiteral("lbl") + suffix, head, left + width / 2 + 160, 0, width,
                                            kHeadHeight - 60, headFont);
            text->angle = 45;
            // A wrapped head would not stay between its two rules, so the text keeps to one line.
            text->wordWrap = false;
            break;
        }
        case Head::None:
            break;
        }
        Control* cell = detail->AddField(fieldName, QString::fromLatin1(column.dataField), left, 0, width, kLine,
                                         Arial(10), QString::fromLatin1(column.format));
        cell->align = column.align;
        cell->border = true;
        cell->padding = 45;
        cell->canGrow = column.measured;
        // An amount keeps to one line: a large one is set smaller.
        if (column.align == HAlign::Right && !column.measured && column.kind == Head::Slanted)
            cell->shrinkToFitSize = kSmallestFigure;
        if (column.measured)
            m_measured << fieldName;
        // Holds every cell of the row, while m_measured holds only those whose text may set the
        // height. BeforePrint reads both, so a cell added elsewhere would not follow the row.
        m_cells << fieldName;
        if (column.kind == Head::Slanted)
            slantedRight = left + width;
        left += width;
    }
    // The rule that closes the last slanted head, and the heads' base line.
    const double rise = std::min(kHeadHeight, kWidth - slantedRight);
    // The last slanted column ends at 17460, which leaves 1260 twips to the edge. The rise is cut
    // to that, so this rule keeps its angle but stops short of the top of the band.
    heads->AddLine(QStringLiteral("lineHead%1").arg(++slanted), slantedRight, kHeadHeight, slantedRight + rise,
                   kHeadHeight - rise);
    heads->AddLine(QStringLiteral("lineHeadBase"), wagesLeft, kHeadHeight, slantedRight, kHeadHeight);
    // Report 34 also binds the other income, which every row overwrites.
    if (department)
        Ctl(QStringLiteral("txtOther")).dataField = QStringLiteral("Other");

    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);

    Section* footer = SetReportFooter(600);
    footer->AddLine(QStringLiteral("Line6"), 0, 60, kWidth, 60, 30);
    // Ends 90 twips left of the first wage column: 2880 back, 2790 wide.
    footer->AddLabel(QStringLiteral("lblTotals"), QStringLiteral("TOTALS:"), wagesLeft - 2880, 180, 2790, kLine, headFont,
                     HAlign::Right);
    // Takes position and width from the cells, so the totals follow any change in the table. The
    // cells must already exist, and the five columns need a width in both layouts.
    for (const char* name : {"txtSalaryMo", "txtSalaryYr", "txtSSI", "txtSSDI", "txtOther"}) {
        const Control& cell = Ctl(QString::fromLatin1(name));
        Control* total = footer->AddField(QStringLiteral("txtTot") + QString::fromLatin1(name).mid(3), {}, cell.left, 180,
                                          cell.width, kLine, Arial(10), QStringLiteral("$#,##0"));
        total->align = HAlign::Right;
        total->shrinkToFitSize = kSmallestFigure;
    }
}

void PlaceRetainLayout::OwnReportStart()
{
    // Without this a second run of the same report would start from the sums of the first.
    m_totalMonth = m_totalYear = m_totalSSI = m_totalSSDI = m_totalOther = platform::Money();
}

void PlaceRetainLayout::Format(Section& section)
{
    ReportFrame::Format(section);
    switch (section.kind) {
    case SectionKind::ReportHeader:
        // Has no column, and is set to an empty text here.
        Ctl(QStringLiteral("txtAssignedTo")).SetText({});
        break;
    case SectionKind::Detail:
        FormatDetail();
        break;
    case SectionKind::ReportFooter:
        // By the time the report footer is formatted the rows have added their amounts. The
        // field's format then rounds the exact sum to whole dollars.
        Ctl(QStringLiteral("txtTotSalaryMo")).SetValue(FromCurrency(m_totalMonth));
        Ctl(QStringLiteral("txtTotSalaryYr")).SetValue(FromCurrency(m_totalYear));
        Ctl(QStringLiteral("txtTotSSI")).SetValue(FromCurrency(m_totalSSI));
        Ctl(QStringLiteral("txtTotSSDI")).SetValue(FromCurrency(m_totalSSDI));
        Ctl(QStringLiteral("txtTotOther")).SetValue(FromCurrency(m_totalOther));
        break;
    default:
        break;
    }
}

// Fills the cells that need working out and adds the row to the totals. Each call advances the row
// number and the sums, so it must run once for each row.
void PlaceRetainLayout::FormatDetail()
{
    NumberRow();

    const JobWages wages = WagesOfJob(Field(QStringLiteral("Salary")), Field(QStringLiteral("SalaryRate")),
                                      Field(QStringLiteral("HoursPerDay")), Field(QStringLiteral("DaysPerWeek")));
    Ctl(QStringLiteral("txtSalaryMo")).SetText(FormatValue(FromCurrency(wages.month), kWageFormat));
    Ctl(QStringLiteral("txtSalaryYr")).SetText(FormatValue(FromCurrency(wages.year), kWageFormat));
    Ctl(QStringLiteral("txtHours")).SetText(wages.hours);
    if (wages.known) {
        // Exact cents are added, not the figures as printed, so the column's rounding does not
        // build up in the total.
        m_totalMonth += wages.month;
        m_totalYear += wages.year;
    }

    // Amounts as the money columns keep them, older texts ("$1,200.00") included.
    auto amountOf = [this](const char* column) {
        return platform::MoneyFromValue(Field(QString::fromLatin1(column))).value_or(platform::Money());
    };
    platform::Money other;
    // The cell shows all six kinds of income together, the column Other being just one of them: GA
    // of 200.00 and Pension of 150.75 make 350.75, printed as $351. Amounts that are missing or
    // unreadable count as zero.
    for (const char* column : {"ADFC", "GA", "Pension", "VA", "WComp", "Other"})
        other += amountOf(column);
    Ctl(QStringLiteral("txtOther")).SetValue(FromCurrency(other));
    m_totalOther += other;

    // Only the sum is kept here, because the cells of SSI and SSDI are bound to their columns.
    m_totalSSI += amountOf("SSI");
    m_totalSSDI += amountOf("SSDI");

    Ctl(QStringLiteral("txtBenefits")).SetText(IsTrue(Field(QStringLiteral("Benefits"))) ? QStringLiteral("Yes")
                                                                                          : QStringLiteral("No"));
    if (m_department) {
        // Runs one query for each row, over the period of the request. Several names come back
        // joined in one text, which the cell takes by growing.
        const QVariant client = Field(QStringLiteral("SocSecNo"));
        Ctl(QStringLiteral("txtDRCounselor"))
            .SetText(client.isNull() ? QString()
                                     : getDRCounselorNames(RunConnection(), client.toString(), Request.start, Request.end));
    }
}

// Works on heights known only after the texts are laid out, which is why it is not part of Format.
// It starts again from one line on each row, so a tall row does not stretch the next.
void PlaceRetainLayout::BeforePrint(Section& section)
{
    if (section.kind != SectionKind::Detail)
        return;
    // Every cell of the row takes the height of its tallest text, at least one line.
    double height = kLine;
    for (const QString& name : m_measured) {
        const double grown = Ctl(name).laidOutHeight;
        // A text of 540.2 twips gives a row of 541; rounding down would cut into its last line.
        if (grown > height)
            height = std::ceil(grown);  // whole twips that still hold the text
    }
    // Cells that do not grow by themselves are included, so that the borders of the whole row end
    // at the same height.
    for (const QString& name : m_cells)
        Ctl(name).height = height;
}

} // namespace placeretain
