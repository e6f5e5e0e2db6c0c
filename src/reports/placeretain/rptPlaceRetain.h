#pragma once

#include "reports/base/ReportFrame.h"
#include "platform/data/types/Money.h"

#include <QStringList>
#include <QVariant>

// The placement and retention lists on landscape legal paper: one numbered
// row per current job with the job, the monthly and yearly wage, the working
// hours, the client's income and, at the end, the totals. rptPlaceRetain
// (report 35) lists every client without names; rptPlaceRetainZOD (report 34,
// the department's version) adds the counselor and client-name columns and
// narrows the disability and position columns to make room.

namespace placeretain {

// An amount as a number for a box's format.
double FromCurrency(platform::Money amount);

// The wages of one job and its hours text. Rates: 1 per hour (the week's
// hours rounded half to even), 2 per week, 3 per month, 4 per year; any
// other rate has no wage (known is false). A missing salary, days or hours
// count as 0.
struct JobWages {
    bool known = false;
    platform::Money month, year;
    QString hours;  // "8/5" for an hourly job of at least one hour a week
};
JobWages WagesOfJob(const QVariant& salary, const QVariant& rate, const QVariant& hoursPerDay,
                    const QVariant& daysPerWeek);

// The wage boxes' format: whole dollars, negative amounts in parentheses.
inline const QString kWageFormat = QStringLiteral("$#,##0;($#,##0)");

class PlaceRetainLayout : public ReportFrame {
public:
    PlaceRetainLayout(const QString& name, bool department);

    void Format(report::Section& section) override;
    void BeforePrint(report::Section& section) override;

protected:
    void OwnReportStart() override;

private:
    void FormatDetail();

    bool m_department;
    QStringList m_cells;     // every detail cell
    QStringList m_measured;  // the cells whose text sets the row's height
    platform::Money m_totalMonth, m_totalYear, m_totalSSI, m_totalSSDI, m_totalOther;
};

} // namespace placeretain

// Report 35: every client's current jobs, ordered by disability.
class rptPlaceRetain : public placeretain::PlaceRetainLayout {
public:
    static constexpr QStringView kName = u"rptPlaceRetain";
    rptPlaceRetain() : PlaceRetainLayout(kName.toString(), false) {}
};

// Report 34: the fee-type CSC clients' current jobs, ordered by name, with
// their counselors for the period.
class rptPlaceRetainZOD : public placeretain::PlaceRetainLayout {
public:
    static constexpr QStringView kName = u"rptPlaceRetainZOD";
    rptPlaceRetainZOD() : PlaceRetainLayout(kName.toString(), true) {}
};
