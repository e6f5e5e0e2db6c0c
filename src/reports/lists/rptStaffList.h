#pragma once

#include "reports/lists/ReferenceListParts.h"

// Report 3, the staff list: every user in two columns, filled across then
// down, each with a running number, the name with the extension, the e-mail
// address and the job title.
class rptStaffList : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptStaffList";
    rptStaffList();
    void Format(report::Section& section) override;
};
