#pragma once

#include "reports/lists/ReferenceListParts.h"

// Report 15, the active counselors: name, title code, telephone, e-mail (when
// it is a real address) and office, "<unknown>" when the counselor's office
// is not in the list of offices; the title codes explained at the foot of
// every page.
class rptCounselors : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptCounselors";
    rptCounselors();
    void Format(report::Section& section) override;

protected:
    void OwnReportStart() override;
};
