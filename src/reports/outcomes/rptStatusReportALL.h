#pragma once

#include "reports/common/OutcomeLayoutParts.h"

// Report 30: every status report entered in the period, each as the letter
// to the department's branch on a page of its own, headed by the logo and
// "Status Report of Authorized Requested Services".
class rptStatusReportALL : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptStatusReportALL";
    rptStatusReportALL();
    void Format(report::Section& section) override;

protected:
    void OwnReportStart() override;

private:
    QString m_contractNumber;  // read once per run
};
