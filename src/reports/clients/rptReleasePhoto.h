#pragma once

#include "reports/base/ReportFrame.h"

// Report 8, the release of photographs and video tapes: the client's newest
// photo release (date and place) or a blank form with the client's name, and
// lines for the client's signature.
class rptReleasePhoto : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptReleasePhoto";
    rptReleasePhoto();
    void Format(report::Section& section) override;
};
