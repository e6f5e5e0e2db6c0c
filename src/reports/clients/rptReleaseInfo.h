#pragma once

#include "reports/base/ReportFrame.h"

// Report 2, the authorization for the release of information: the client's
// newest release with what may be released and to whom, or a blank form with
// the client's name to be filled in by hand; lines for the client's signature.
class rptReleaseInfo : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptReleaseInfo";
    rptReleaseInfo();
    void Format(report::Section& section) override;
};
