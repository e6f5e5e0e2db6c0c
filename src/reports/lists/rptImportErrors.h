#pragma once

#include "reports/lists/ReferenceListParts.h"

// Report 10, the error log of the legacy import: one group per error
// description, each logged error with the client's name, Social Security
// number, field name and value, and the group's "Error Count:".
class rptImportErrors : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptImportErrors";
    rptImportErrors();
};
