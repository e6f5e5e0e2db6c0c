#pragma once

#include "reports/base/ReportFrame.h"

#include <QDate>

// Reports 24 and 25, the contract performance of the OST and the EPJDP
// contract for a month: a header that measures the period against the
// contract's goals (distinct clients served this month and in the fiscal
// year to date, each against its goal, and the average contacts, units and
// hours per client), then one numbered row per client and authorization with
// the contacts and units of its notes, the counselor, office, service period
// and document number, and the totals of both counts.
//
// The header's figures come from queries of their own; a query the database
// refuses ends the run with its error, as the report's own query does, rather
// than printing blank or partial figures or "Nothing to report".
class rptContracts : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptContracts";
    rptContracts();
    void Format(report::Section& section) override;

protected:
    void OwnReportStart() override;

private:
    void FormatReportHeader();
    // The number of rows of a statement; a failure ends the run.
    long CountRows(platform::Connection& data, const QString& sql) const;

    int m_service = 0;   // 1 OST, 2 EPJDP: the report's own contract
    QDate m_start, m_end;
};
