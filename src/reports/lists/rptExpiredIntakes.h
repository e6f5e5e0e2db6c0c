#pragma once

#include "reports/lists/ReferenceListParts.h"

// Reports 32 and 33, the CSC clients of a period: a numbered line per client
// and authorization with the service, the counselor and the providers of the
// client's plans, each provider named once, in ascending order.
class rptExpiredIntakes : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptExpiredIntakes";
    rptExpiredIntakes();
    void Format(report::Section& section) override;

protected:
    void OwnReportStart() override;
};

// The provider names of a row, the empty ones left out, sorted by their
// characters' codes, each name once, joined with "; ".
QString ProviderList(const QVariantList& names);
