/*
 * Supplies the layout cursor used by the intake printout and the four sub-reports that are built
 * with it. Rows keeps a position: captions, values and ticks are put there and push it to the
 * right, while Next, At and Rule move it on purpose. The sub-reports bind plain columns in their
 * constructors and, where a text has to be worked out, set named controls in Format when a detail
 * is formatted. Income also needs the client number in Request, which has to be set before it is
 * formatted.
 */
#include "reports/clients/rptIntakeSubReports.h"

#include "platform/report/ReportFormat.h"
#include "platform/report/ReportRender.h"
#include "reports/clients/rptReleaseCommon.h"
#include "rules/IncomeTotal.h"
#include "rules/Wages.h"
#include "services/ErrorReport.h"
#include "services/ProgramTerminated.h"

#include <QFontMetricsF>

#include <cmath>

using namespace report;

namespace intake_layout {

namespace {

// The part after the semicolon is for negative amounts: -12.5 prints as ($12.50).
const QString kMoney = QStringLiteral("$#,##0.00;($#,##0.00)");
// Points: an amount or a document number too wide for its box is set down to
// this size rather than broken over two lines.
constexpr double kSmallestFigure = 6;

bool IsEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

// Captions are measured with this font, so another size or weight shifts whatever follows a
// caption on its row.
Font CaptionFont()
{
    Font f;
    f.size = 8;
    f.bold = true;
    return f;
}

Font ValueFont()
{
    Font f;
    f.size = 9;
    return f;
}

namespace {
constexpr double kGap = 90;  // between a caption and its value, and between pairs
}

// Measures the text, rounds up and adds 30, then moves the cursor past the label and half a gap. A
// text measured at 812.3 gets a box of 843, and from position 0 the next control starts at 888.
// Names take a running number shared by captions and headings, so two "Phone:" captions still get
// different names.
Control* Rows::Text(const QString& text, const Font& font, const QString& prefix)
{
    const double width = std::ceil(QFontMetricsF(ToQFont(font)).horizontalAdvance(text)) + 30;
    Control* c = m_s.AddLabel(prefix + QString::number(++m_labels), text, m_x, m_y, width, 255, font);
    c->wordWrap = false;
    m_x += width + kGap / 2;
    return c;
}

Control* Rows::Caption(const QString& text)
{
    return Text(text, CaptionFont(), QStringLiteral("lblCaption"));
}

Control* Rows::Heading(const QString& text)
{
    Font f = CaptionFont();
    f.size = 9;
    f.underline = true;
    return Text(text, f, QStringLiteral("lblHeading"));
}

// Cuts the width to what is left of the row, so a caller can ask for kWidth and get the rest. The
// cursor then moves on by the width and a full gap: a field 990 wide at 0 puts the next control at
// 1080. Without a name the control is called "txt" plus its column, so City gives txtCity; an
// unbound field needs a name for Format to find it.
Control* Rows::Value(const QString& column, double width, const QString& format, const QString& name)
{
    width = std::min(width, kWidth - m_x);
    Control* c = m_s.AddField(name.isEmpty() ? QStringLiteral("txt") + column : name, column, m_x, m_y, width, 255,
                              ValueFont(), format);
    // A value longer than its box wraps there; the rows below move down.
    c->canGrow = true;
    m_x += width + kGap;
    return c;
}

// The box comes after its own caption and takes 200 plus a double gap, 380 in all. Nothing is cut
// at the right edge here, so the caller must keep a long row within kWidth.
Control* Rows::Check(const QString& caption, const QString& column, const QString& name)
{
    Caption(caption);
    Control* c = m_s.Add(ControlKind::CheckBox, name.isEmpty() ? QStringLiteral("chk") + column : name, m_x, m_y, 200, 255);
    c->dataField = column;
    m_x += 200 + kGap * 2;
    return c;
}

Control* Rows::Computed(const QString& name, double width)
{
    Control* c = m_s.AddLabel(name, {}, m_x, m_y, width, 255, ValueFont());
    c->canGrow = true;
    m_x += width + kGap;
    return c;
}

// Expects the row above to be closed with Next; the line would otherwise run through its controls,
// which are 255 high. From a position of 300 the line lies at 360 and the next row starts at 435,
// back at the left edge.
void Rows::Rule(const QString& name)
{
    m_s.AddLine(name, 0, m_y + 60, kWidth, m_y + 60, 15);
    m_y += 135;
    m_x = 0;
}

// --- SubIncome -------------------------------------------------------------

SubIncome::SubIncome() : ReportFrame(QStringLiteral("SubIncome"), StartKind::SubReport)
{
    RaiseFailedStatement();
    Section* d = SetDetail(1755);
    Rows r(*d, 45);
    r.Heading(QStringLiteral("INCOME/BENEFITS:"));
    r.At(5400).Caption(QStringLiteral("Total Monthly Income:"));
    r.Value({}, 1800, kMoney, QStringLiteral("txtTotalIncome"))->font.bold = true;
    r.Next();
    // Pairs of amount and how long, two to a row.
    const struct { const char* caption; const char* amount; const char* howLong; } pairs[] = {
        {"SSDI:", "SSDI", "SSDILong"}, {"GA:", "GA", "GALong"},
        {"SSI:", "SSI", "SSILong"}, {"Pension:", "Pension", "PensionLong"},
        {"AFDC:", "ADFC", "ADFCLong"}, {"VA:", "VA", "VALong"},
        {"Wages:", nullptr, "WagesLong"}, {"Work Comp:", "WComp", "WCompLong"},
    };
    // Even entries start at 0 and odd ones at 5400, with the amount 990 further right. Pension is
    // entry 3: its caption is at 5400, its amount at 6390, and the row is closed after it.
    for (int i = 0; i < 8; ++i) {
        const double x = (i % 2) * 5400;
        const auto& p = pairs[i];
        r.At(x).Caption(QString::fromLatin1(p.caption));
        // Wages have no amount column: their entry holds a null pointer, and the field becomes
        // txtSalary for Format to fill.
        if (p.amount)
            r.At(x + 990).Value(QString::fromLatin1(p.amount), 1350, QStringLiteral("$#,##0.00"))->shrinkToFitSize = kSmallestFigure;
        else
            r.At(x + 990).Value({}, 1350, kMoney, QStringLiteral("txtSalary"))->shrinkToFitSize = kSmallestFigure;
        r.Caption(QStringLiteral("How Long:"));
        r.Value(QString::fromLatin1(p.howLong), 1980);
        if (i % 2 == 1)
            r.Next();
    }
    r.Caption(QStringLiteral("Unknown:"));
    r.At(990).Value(QStringLiteral("Other"), 1350, QStringLiteral("$#,##0.00"))->shrinkToFitSize = kSmallestFigure;
    r.Caption(QStringLiteral("Other:"));
    r.Value(QStringLiteral("OtherDescription"), 2970);
    r.At(7830).Caption(QStringLiteral("How Long:"));
    r.Value(QStringLiteral("OtherLong"), 1980);
    r.Next();
    r.Rule(QStringLiteral("lineIncome"));
}


void SubIncome::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    platform::Money wage;
    bool wageKnown = false;
    // The flag is set after GetSalary returns, so a call that does not get through leaves it
    // false. Then neither wages nor total is written, since a total without the wages would look
    // complete and could be too low.
    PassOver([&] {
        wage = GetSalary(RunConnection(), Request.socSecNo);
        wageKnown = true;
    });
    if (!wageKnown)
        return;
    // In the money format (kMoney's) from the exact amount: $1,234,567.895 shows .90.
    PassOver([&] { Ctl(QStringLiteral("txtSalary")).SetText(platform::MoneyDisplayText(wage)); });
    // The total is made from the wage itself and the row's eight amounts, not from the printed
    // texts, so rounding for display does not enter into it.
    PassOver([&] {
        QVariantList amounts;
        for (const char* column : {"SSDI", "SSI", "ADFC", "Other", "GA", "Pension", "VA", "WComp"})
            amounts << Field(QString::fromLatin1(column));
        Ctl(QStringLiteral("txtTotalIncome")).SetText(platform::MoneyDisplayText(IncomeTotal(wage, amounts)));
    });
}

// --- subAuthorization ------------------------------------------------------

subAuthorization::subAuthorization() : ReportFrame(QStringLiteral("subAuthorization"), StartKind::SubReport)
{
    RaiseFailedStatement();
    Section* d = SetDetail(855);
    Rows r(*d, 30);
    // The document number has the rest of its row: one of 50 characters
    // prints whole on one line at the values' size.
    r.Check(QStringLiteral("DR Auth:"), QStringLiteral("DRAuth"));
    r.Caption(QStringLiteral("Doc #:"));
    r.Value(QStringLiteral("DocNo"), kWidth)->shrinkToFitSize = kSmallestFigure;
    r.Next();
    r.Caption(QStringLiteral("Dates of Service:"));
    r.Value(QStringLiteral("CSCSvcStartDate"), 1080, QStringLiteral("mm/dd/yyyy"));
    r.Caption(QStringLiteral("-"));
    r.Value(QStringLiteral("CSCSvcEndDate"), 1080, QStringLiteral("mm/dd/yyyy"));
    r.Caption(QStringLiteral("Service Code:"));
    r.Value({}, 720, {}, QStringLiteral("txtServiceCode"));
    r.Caption(QStringLiteral("Dist No:"));
    r.Value(QStringLiteral("DistNo"), 630);
    r.Next();
    r.Caption(QStringLiteral("DR Counselor:"));
    r.Value(QStringLiteral("CounselorName"), 3600);
    r.Caption(QStringLiteral("Dist Phone:"));
    r.Value(QStringLiteral("Phone"), 1530, QStringLiteral("(000) 000-0000"));
}


void subAuthorization::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    // The service code is kept as a number in text.
    const QString code = Field(QStringLiteral("ServiceCode")).toString().trimmed();
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    // Codes 1 and 2 have a text; other values stay blank. "2" and "02" both print 3-69, while "2A"
    // fails the conversion and prints nothing.
    QString shown;
    if (isNumber && number == 1)
        shown = QStringLiteral("3-40");
    else if (isNumber && number == 2)
        shown = QStringLiteral("3-69");
    Ctl(QStringLiteral("txtServiceCode")).SetText(shown);
}

// --- subEmployer -----------------------------------------------------------

subEmployer::subEmployer() : ReportFrame(QStringLiteral("subEmployer"), StartKind::SubReport)
{
    RaiseFailedStatement();
    Section* d = SetDetail(1440);
    Rows r(*d, 45);
    r.Caption(QStringLiteral("Employer:"));
    r.Value(QStringLiteral("EmployerName"), 4320);
    r.At(5760).Caption(QStringLiteral("Position:"));
    r.Value(QStringLiteral("JobTitle"), 4230);
    r.Next();
    r.Caption(QStringLiteral("Address:"));
    r.Value(QStringLiteral("EmployerAddress"), 3780);
    r.Caption(QStringLiteral("City:"));
    r.Value(QStringLiteral("EmployerCity"), 2070);
    r.Caption(QStringLiteral("State:"));
    r.Value(QStringLiteral("EmployerState"), 360);
    r.Caption(QStringLiteral("ZIP:"));
    r.Value(QStringLiteral("EmployerZIP"), 990);
    r.Next();
    r.Caption(QStringLiteral("Phone:"));
    r.Value(QStringLiteral("EmployerPhone"), 1530, QStringLiteral("(000) 000-0000"));
    r.Caption(QStringLiteral("Salary:"));
    r.Computed(QStringLiteral("lblRateType"), 2880);
    r.Check(QStringLiteral("Benefits?:"), QStringLiteral("Benefits"));
    r.Next();
    r.Caption(QStringLiteral("Supervisor:"));
    r.Value(QStringLiteral("SupervisorName"), 3780);
    r.Caption(QStringLiteral("Supervisor Phone:"));
    r.Value(QStringLiteral("SupervisorPhone"), 1530, QStringLiteral("(000) 000-0000"));
    r.Next();
    // Captions are named by a running number; this one and the termination caption are renamed
    // because Format looks them up to show or hide them.
    r.Caption(QStringLiteral("Hire Date:"))->name = QStringLiteral("lblHireDate");
    r.Value(QStringLiteral("HireDate"), 990, QStringLiteral("mm/dd/yyyy"));
    r.At(2880).Caption(QStringLiteral("Last Day Worked:"))->name = QStringLiteral("lblTermDate");
    r.Value(QStringLiteral("TermDate"), 990, QStringLiteral("mm/dd/yyyy"));
}


void subEmployer::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    // The salary with its rate; no pay (0 or empty) prints nothing.
    const QVariant salary = Field(QStringLiteral("Salary"));
    Control& rate = Ctl(QStringLiteral("lblRateType"));
    if (IsEmptyValue(salary) || salary.toDouble() == 0) {
        rate.SetCaption({});
    } else {
        // A salary of 12.5 with rate 1 reads "$12.50 per hour". A missing or unlisted rate leaves
        // the amount without a period.
        QString caption = FormatValue(salary, kMoney) + u' ';
        switch (Field(QStringLiteral("SalaryRate")).toInt()) {
        case 1: caption += QStringLiteral("per hour"); break;
        case 2: caption += QStringLiteral("per week"); break;
        case 3: caption += QStringLiteral("per month"); break;
        case 4: caption += QStringLiteral("per year"); break;
        default: break;
        }
        rate.SetCaption(caption);
    }
    // Visibility is set both ways, since the same controls serve one employer after another. The
    // current block selects rows without a TermDate, so this caption stays hidden there.
    Ctl(QStringLiteral("lblTermDate")).visible = !IsEmptyValue(Field(QStringLiteral("TermDate")));
    Ctl(QStringLiteral("lblHireDate")).visible = !IsEmptyValue(Field(QStringLiteral("HireDate")));
}

// --- subTechnology ---------------------------------------------------------

subTechnology::subTechnology() : ReportFrame(QStringLiteral("subTechnology"), StartKind::SubReport)
{
    RaiseFailedStatement();
    Section* d = SetDetail(1395);
    Rows r(*d, 45);
    r.Caption(QStringLiteral("System:"));
    r.Value(QStringLiteral("System"), 4320);
    r.At(5760).Caption(QStringLiteral("RAM:"));
    r.Value(QStringLiteral("RAM"), 1800);
    r.Next();
    r.Caption(QStringLiteral("HD Size:"));
    r.Value(QStringLiteral("HDSize"), 1440);
    r.Check(QStringLiteral("CDROM?"), QStringLiteral("CDROM"));
    r.Caption(QStringLiteral("Monitor:"));
    r.Value(QStringLiteral("Monitor"), 3600);
    r.Next();
    r.Caption(QStringLiteral("OS:"));
    r.Value(QStringLiteral("OPSystem"), 2340);
    r.Caption(QStringLiteral("Version:"));
    r.Value(QStringLiteral("OpSysVer"), 990);
    r.Check(QStringLiteral("Network?:"), QStringLiteral("Network"));
    r.Caption(QStringLiteral("Braille:"));
    // Braille is the level's text, which the statement joins in under this name; the technology
    // row refers to it by BrailleID.
    r.Value(QStringLiteral("Braille"), 2700);
    r.Next();
    r.Caption(QStringLiteral("Apps Used:"));
    // The fixed column makes both long texts start one below the other and run to the right edge.
    r.At(1620).Value(QStringLiteral("AppsUsed"), kWidth - 1620)->canGrow = true;
    r.Next();
    r.Caption(QStringLiteral("Access Technology:"));
    r.At(1620).Value(QStringLiteral("AccessTech"), kWidth - 1620)->canGrow = true;
}


} // namespace intake_layout
