#pragma once

#include "reports/lists/ReferenceListParts.h"

// Report 13, the department's offices with their active counselors: per
// office its title, address and numbers, then each counselor with title
// code, telephone and (when it is a real address) e-mail; the title codes
// explained at the foot of every page.
class rptDistricts : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptDistricts";
    rptDistricts();
    void Format(report::Section& section) override;

protected:
    void OwnReportStart() override;
};
