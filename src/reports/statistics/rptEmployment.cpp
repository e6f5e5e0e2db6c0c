/*
 * Prints each job as a row of two lines, the job's own columns above and the client's disability
 * below. The constructor places the controls and binds most of them to columns of the record. The
 * benefits box is left unbound, and Format fills it for each detail row.
 */
#include "reports/statistics/rptEmployment.h"

using namespace report;
using namespace statistics;

namespace {
// Left edges and widths of the columns.
constexpr double kEmployer = 0, kEmployerWidth = 3420;
// Each column begins 90 after the right edge of the one before (0 + 3420 + 90 = 3510); only
// Benefits stands further off, 360 after Rate.
constexpr double kTitle = 3510, kTitleWidth = 2790;
constexpr double kSalary = 6390, kSalaryWidth = 1350;
constexpr double kRate = 7830, kRateWidth = 1170;
constexpr double kBenefits = 9360, kBenefitsWidth = 1440;

// A yes/no value: -1 (or any number but 0) and true; NULL is no.
bool IsTrue(const QVariant& v)
{
    // This test comes first so that a missing value never reaches the conversions below.
    if (!v.isValid() || v.isNull())
        return false;
    bool number = false;
    // Text such as "true" is no number, so toBool decides it; -1 converts and counts as yes
    // because it is not 0.
    const double n = v.toDouble(&number);
    return number ? n != 0 : v.toBool();
}
} // namespace

rptEmployment::rptEmployment() : StatisticsLayout(kName.toString(), StartKind::Full)
{
    AddReportHeader(*this);

    Section* pageHeader = SetPageHeader(390);
    const Font head = Arial(10, true);
    pageHeader->AddLabel(QStringLiteral("Label1"), QStringLiteral("Employer Name"), kEmployer, 30, kEmployerWidth, 270, head);
    pageHeader->AddLabel(QStringLiteral("Label2"), QStringLiteral("Job Title"), kTitle, 30, kTitleWidth, 270, head);
    // One heading covers both salary and rate: 7830 + 1170 - 6390 = 2610 wide.
    pageHeader->AddLabel(QStringLiteral("Label3"), QStringLiteral("Salary"), kSalary, 30, kRate + kRateWidth - kSalary, 270, head);
    pageHeader->AddLabel(QStringLiteral("Label4"), QStringLiteral("Benefits?"), kBenefits, 30, kBenefitsWidth, 270, head);
    pageHeader->AddLine(QStringLiteral("Line6"), 0, 330, kWidth, 330, 15);

    Section* d = SetDetail(660);
    const Font value = Arial(10);
    // Long names and titles wrap in their columns; the row grows with them.
    d->AddField(QStringLiteral("txtEmployerName"), QStringLiteral("EmployerName"), kEmployer, 30, kEmployerWidth, 255, value)
        ->canGrow = true;
    d->AddField(QStringLiteral("txtJobTitle"), QStringLiteral("JobTitle"), kTitle, 30, kTitleWidth, 255, value)
        ->canGrow = true;
    d->AddField(QStringLiteral("txtSalary"), QStringLiteral("Salary"), kSalary, 30, kSalaryWidth, 255, value,
                QStringLiteral("$#,##0.00"))
        ->align = HAlign::Right;
    d->AddField(QStringLiteral("txtRate"), QStringLiteral("Rate"), kRate, 30, kRateWidth, 255, value);
    // Bound to no column: Format writes YES or NO here.
    d->AddField(QStringLiteral("txtBenefits"), {}, kBenefits, 30, kBenefitsWidth, 255, value);
    d->AddLabel(QStringLiteral("Label5"), QStringLiteral("Disability:"), 360, 315, 1080, 255, Arial(9, true));
    Control* disability = d->AddField(QStringLiteral("DisabilityDescription"), QStringLiteral("DisabilityDescription"), 1440,
                                      315, kWidth - 1440, 255, Arial(9));
    disability->canGrow = true;

    AddFooters(*this);
}

void rptEmployment::Format(Section& section)
{
    // The base class formats every kind of section, so its call stands ahead of the test for the
    // detail.
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    Ctl(QStringLiteral("txtBenefits")).SetText(IsTrue(Field(QStringLiteral("Benefits"))) ? QStringLiteral("YES")
                                                                                         : QStringLiteral("NO"));
}
