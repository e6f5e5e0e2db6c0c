#pragma once

#include "reports/statistics/StatisticsLayoutParts.h"

#include <memory>

namespace platform { class Recordset; }

// Report 21, the client statistics of a report period. The layout has no
// data of its own: its detail prints once, with the counts it reads when the
// run starts (client types, sex, veterans, current jobs) and nineteen
// sub-reports, each given its own statement then (eleven distributions of
// the clients, eight income sources).
class rptStatistics : public statistics::StatisticsLayout {
public:
    static constexpr QStringView kName = u"rptStatistics";
    rptStatistics();
    ~rptStatistics() override;
    bool ReportStart() override;
    void ReportEnd() override;

private:
    // Fills the counts and binds the sub-reports for the report period.
    void DetailFormat();
    // Opens SQL on the shared data connection as the layout's record set;
    // BOXES are set to 0 first, and each row is handed to ROW.
    template <typename RowHandler>
    void ReadCounts(const QString& sql, const QStringList& boxes, RowHandler&& row);
    void SetCount(const QString& box, const QVariant& count);

    std::unique_ptr<platform::Recordset> m_records;
};

// One distribution row: a description, "-" and the client count.
class subStatistics : public statistics::StatisticsLayout {
public:
    subStatistics();
};

// One income source: its name, "-", the client count and the amount.
class subBenefits : public statistics::StatisticsLayout {
public:
    subBenefits();
};
