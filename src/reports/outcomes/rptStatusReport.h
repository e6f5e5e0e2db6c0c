#pragma once

#include "reports/common/OutcomeLayoutParts.h"

// Report 18, the status report of authorized services: one letter to the
// department per status report of the plan, headed by the contract number,
// with the authorization's branch, counselor, document number and service
// dates, the reasons and services, and signature lines.
class rptStatusReport : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptStatusReport";
    rptStatusReport();
    void Format(report::Section& section) override;

protected:
    void OwnReportStart() override;

private:
    QString m_contractNumber;  // read once per run
};
