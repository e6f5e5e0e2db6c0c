#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptCaseClosure.h"
#include "reportlayouts/rptFollowUp.h"
#include "reportlayouts/rptIntake.h"
#include "reportlayouts/rptPlacement.h"
#include "reportlayouts/rptReleaseInfo.h"
#include "reportlayouts/rptReleasePhoto.h"
#include "reportlayouts/rptStaffList.h"
#include "reportlayouts/rptStatusReport.h"

void RegisterReportLayouts()
{
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        if (layoutName == QLatin1String("rptStaffList"))
            return std::make_unique<rptStaffList>();
        if (layoutName == QLatin1String("rptCaseClosure"))
            return std::make_unique<rptCaseClosure>();
        if (layoutName == QLatin1String("rptPlacement"))
            return std::make_unique<rptPlacement>();
        if (layoutName == QLatin1String("rptFollowUp"))
            return std::make_unique<rptFollowUp>();
        if (layoutName == QLatin1String("rptStatusReport"))
            return std::make_unique<rptStatusReport>();
        if (layoutName == QLatin1String("rptReleaseInfo"))
            return std::make_unique<rptReleaseInfo>();
        if (layoutName == QLatin1String("rptReleasePhoto"))
            return std::make_unique<rptReleasePhoto>();
        if (layoutName == QLatin1String("rptIntake"))
            return std::make_unique<rptIntake>();
        return nullptr;
    });
}
