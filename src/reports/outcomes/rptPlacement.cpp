/*
 * Prints a job record per row and works out its wages. The constructor lays out the form and
 * leaves the wage, address, hours and provider fields without a column; Format fills those for
 * each detail row, after the base frame has done its part. The wages come from WagesOf, which
 * turns one salary and its rate into an hourly, a monthly and a yearly figure and depends on
 * nothing but its arguments. Control names tie the constructor to Format and must agree in both.
 */
#include "reports/outcomes/rptPlacement.h"

#include "rules/Lookups.h"

#include <cmath>

using namespace report;
using namespace outcome;

namespace {
constexpr double kWidth = 10800;  // portrait letter with 720 side margins
// The part after the semicolon is for negative amounts, which print in parentheses: -5 as ($5.00).
const QString kMoney = QStringLiteral("$#,##0.00;($#,##0.00)");

// Text made of blanks alone counts as missing, just like null and the empty text.
bool Missing(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

namespace outcome {
Wages WagesOf(const QVariant& salary, const QVariant& rate, const QVariant& daysPerWeek, const QVariant& hoursPerDay)
{
    // The pay to its cent, as the money column keeps it; the month's and the
    // year's wage in money arithmetic (4.33 weeks a month), the hour's a rate.
    const platform::Money pay = platform::MoneyFromValue(salary).value_or(platform::Money());
    // The hourly wage is a plain double, while month and year stay in Money. A salary that gives
    // no money value counts as zero here, and so do the wages drawn from it.
    const double s = platform::MoneyAsDouble(pay);
    // Scales the pay by a fraction of whole numbers, so that 4.33 enters as 433/100 and not as an
    // inexact double. A result that MoneyScaled cannot give becomes zero.
    auto times = [&pay](qint64 numerator, qint64 denominator) {
        return platform::MoneyScaled(pay, numerator, denominator).value_or(platform::Money());
    };
    // A null rate turns into 0, which no case takes, so it ends in the default with all wages
    // zero.
    switch (rate.isNull() ? 0 : rate.toInt()) {
    case 1: {
        // A null factor counts as 0 and makes the whole product 0.
        const double product = (daysPerWeek.isNull() ? 0.0 : daysPerWeek.toDouble())
            * (hoursPerDay.isNull() ? 0.0 : hoursPerDay.toDouble());
        // 5 days of 7.5 hours give 37.5 and round to 38, while 5 days of 6.5 give 32.5 and round
        // to 32.
        const auto hours = qint64(std::nearbyint(product));  // the default rounding mode: a half to the even number
        // $15.00 an hour for 5 days of 8 hours: 40 * 433 / 100 = 173.2 hours a month, so $2,598.00
        // a month and $31,176.00 a year. The year is scaled from the pay itself, not from the
        // rounded month.
        return {s, times(hours * 433, 100), times(hours * 433 * 12, 100)};
    }
    // The hour is taken from a fixed week of 40 hours, whatever days and hours the row holds:
    // $500.00 a week gives $12.50 an hour, $2,165.00 a month and $25,980.00 a year.
    case 2: return {s / 40, times(433, 100), times(433 * 12, 100)};
    // 173.33 is 40 hours times 52 weeks over 12 months. $3,000.00 a month gives about $17.31 an
    // hour and $36,000.00 a year; the month is the pay unchanged.
    case 3: return {s / 173.33, pay, times(12, 1)};
    // The year is the pay unchanged, so it carries no rounding from the month: $10,000.00 gives
    // $833.33 a month and still $10,000.00 a year.
    case 4: return {s / 173.33 / 12, times(1, 12), pay};
    default: return {};
    }
}
} // namespace outcome

rptPlacement::rptPlacement() : OutcomePrintout(kName.toString(), StartKind::Full)
{
    SetReportHeader(0);

    // The logo and title head every page.
    Section* pageHeader = SetPageHeader(1755);
    AddLogoAndTitle(*pageHeader, kWidth, 0, 1170);
    AddPageHeaderLabel(*pageHeader, kWidth, 900);
    pageHeader->AddLine(QStringLiteral("Line5"), 0, 1650, kWidth, 1650, 30);

    Section* d = SetDetail(6000);
    CheckBox(*d, QStringLiteral("chkPlacement"), QStringLiteral("JOB PLACEMENT:"), 0, 120, 2700);
    CheckBox(*d, QStringLiteral("chkRetention"), QStringLiteral("JOB RETENTION"), 3000, 120, 2700);

    CaptionedField(*d, QStringLiteral("Client's Name:"), 0, 600, 1900, QStringLiteral("txtClientName"),
                   QStringLiteral("ClientName"), 8900);
    Control* disability = CaptionedField(*d, QStringLiteral("Disability:"), 0, 960, 1900,
                                         QStringLiteral("txtDisabilityDescription"),
                                         QStringLiteral("DisabilityDescription"), 8900);
    // Two lines of 285 twips end at 1530, clear of the next row at 1680.
    disability->height = 570;  // two lines

    CheckBox(*d, QStringLiteral("chkDRReferral"), QStringLiteral("Referral Source:  DR? "), 0, 1680, 2500,
             QStringLiteral("DRReferral"));
    CaptionedField(*d, QStringLiteral("ZOD Counselor Name:"), 2600, 1680, 2350, QStringLiteral("txtCounselorName"),
                   QStringLiteral("CounselorName"), 2300);
    CaptionedField(*d, QStringLiteral("District:"), 7350, 1680, 850, QStringLiteral("txtDistName"),
                   QStringLiteral("DistName"), 2600);

    CaptionedField(*d, QStringLiteral("Employer Name:"), 0, 2160, 1900, QStringLiteral("txtEmployerName"),
                   QStringLiteral("EmployerName"), 8900);
    // Has no column of its own, as Format joins it from four of them.
    CaptionedField(*d, QStringLiteral("Address:"), 0, 2520, 1900, QStringLiteral("txtAddress"), {}, 8900);
    CaptionedField(*d, QStringLiteral("Phone:"), 0, 2880, 1900, QStringLiteral("txtEmployerPhone"),
                   QStringLiteral("EmployerPhone"), 3000, QStringLiteral("(000) 000-0000"));
    CaptionedField(*d, QStringLiteral("Job Title:"), 5400, 2880, 1300, QStringLiteral("txtJobTitle"),
                   QStringLiteral("JobTitle"), 4100)
        ->canGrow = true;
    CaptionedField(*d, QStringLiteral("Job Start Date:"), 0, 3240, 1900, QStringLiteral("txtHireDate"),
                   QStringLiteral("HireDate"), 3000, QStringLiteral("mm/dd/yyyy"));
    CaptionedField(*d, QStringLiteral("Supervisor:"), 5400, 3240, 1300, QStringLiteral("txtSupervisorName"),
                   QStringLiteral("SupervisorName"), 4100);

    d->AddLabel(QStringLiteral("lblHoursDays"), QStringLiteral("Hours/Days Per Week:"), 0, 3720, 2300, 285, Times(10, true));
    // Neither box is bound to a column; Format ticks exactly one of the pair.
    CheckBox(*d, QStringLiteral("chk40hr5days"), QStringLiteral("40 hrs/5days"), 2300, 3720, 1700);
    CheckBox(*d, QStringLiteral("chkOtherHrsDays"), QStringLiteral("Other:  Days Per Week:"), 4100, 3720, 2500);
    d->AddField(QStringLiteral("txtDays"), {}, 6600, 3720, 700, 285, Arial(10));
    CaptionedField(*d, QStringLiteral("Hours Per Day:"), 7400, 3720, 1600, QStringLiteral("txtHours"), {}, 1800);

    // The three wages are not stored in the row as such, so these fields stay without a column
    // until Format has worked them out.
    CaptionedField(*d, QStringLiteral("Salary: Per Hour:"), 0, 4080, 1900, QStringLiteral("txtSalaryHr"), {}, 1700, kMoney);
    CaptionedField(*d, QStringLiteral("Per Month:"), 3700, 4080, 1200, QStringLiteral("txtSalaryMo"), {}, 1900, kMoney);
    CaptionedField(*d, QStringLiteral("Yearly:"), 7400, 4080, 900, QStringLiteral("txtSalaryYr"), {}, 2500, kMoney);

    CheckBox(*d, QStringLiteral("chkBenefits"), QStringLiteral("Benefits"), 0, 4560, 1500, QStringLiteral("Benefits"));
    CaptionedField(*d, QStringLiteral("SSDI:"), 2000, 4560, 700, QStringLiteral("txtSSDI"), QStringLiteral("SSDI"), 2000,
                   QStringLiteral("$#,##0.00"));
    CaptionedField(*d, QStringLiteral("SSI:"), 4900, 4560, 600, QStringLiteral("txtSSI"), QStringLiteral("SSI"), 2000,
                   QStringLiteral("$#,##0.00"));
    CaptionedField(*d, QStringLiteral("Other:"), 7700, 4560, 800, QStringLiteral("txtOtherAmt"), QStringLiteral("OtherAmt"),
                   2300, QStringLiteral("$#,##0.00"));

    CaptionedField(*d, QStringLiteral("How Job Was Found:"), 0, 5040, 2300, QStringLiteral("txtHowJobFound"),
                   QStringLiteral("HowJobFound"), 8500)
        ->canGrow = true;
    CaptionedField(*d, QStringLiteral("Primary Service Provider:"), 0, 5520, 2700, QStringLiteral("txtProviderName"), {},
                   8100);
    GrowEveryField(*d);

    // Name and date; the page numbering is not printed.
    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    Ctl(QStringLiteral("lblPageNumber")).visible = false;
    Ctl(QStringLiteral("txtPageCount")).visible = false;
    SetReportFooter(0);
}

void rptPlacement::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    SetPlanBoxes(*this, Field(QStringLiteral("ServiceID")));
    Ctl(QStringLiteral("txtProviderName"))
        .SetText(getPrimaryServiceProvider(RunConnection(), Request.socSecNo,
                                           PlanOf(Field(QStringLiteral("ServiceID")))));
    // With all four parts there, the line reads street; city, state and, after two spaces, the
    // ZIP. The separators stand in the order of the gaps, one fewer than the parts.
    Ctl(QStringLiteral("txtAddress"))
        .SetText(JoinPresent({Field(QStringLiteral("EmployerAddress")), Field(QStringLiteral("EmployerCity")),
                              Field(QStringLiteral("EmployerState")), Field(QStringLiteral("EmployerZIP"))},
                             {QStringLiteral("; "), QStringLiteral(", "), QStringLiteral("  ")}));

    const QVariant days = Field(QStringLiteral("DaysPerWeek"));
    const QVariant hours = Field(QStringLiteral("HoursPerDay"));
    const Wages w = WagesOf(Field(QStringLiteral("Salary")), Field(QStringLiteral("SalaryRate")), days, hours);
    // Goes in as a number, so the field's own format kMoney shapes it.
    Ctl(QStringLiteral("txtSalaryHr")).SetValue(w.hour);
    // In the money format (kMoney's) from the exact amounts.
    Ctl(QStringLiteral("txtSalaryMo")).SetText(platform::MoneyDisplayText(w.month));
    Ctl(QStringLiteral("txtSalaryYr")).SetText(platform::MoneyDisplayText(w.year));

    // Without hours per day the row prints as the full week, whatever its days say. Otherwise it
    // must be exactly 5 days of 8 hours: 4 days of 10 also make 40 hours but tick the other box.
    const bool fullWeek = Missing(hours) || (days.toDouble() == 5 && hours.toDouble() == 8);
    Ctl(QStringLiteral("chk40hr5days")).checked = fullWeek;
    Ctl(QStringLiteral("chkOtherHrsDays")).checked = !fullWeek;
    // Days and hours are spelled out only beside the other box; for the full week both are
    // emptied, so nothing stays from an earlier row.
    Ctl(QStringLiteral("txtDays")).SetText(fullWeek || days.isNull() ? QString() : days.toString());
    // Needs no test for null, because missing hours have already made this a full week.
    Ctl(QStringLiteral("txtHours")).SetText(fullWeek ? QString() : hours.toString());
}
