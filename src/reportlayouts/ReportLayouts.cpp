#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptIntake.h"
#include "reportlayouts/rptReleaseInfo.h"
#include "reportlayouts/rptReleasePhoto.h"
#include "reportlayouts/rptStaffList.h"

void RegisterReportLayouts()
{
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        if (layoutName == QLatin1String("rptStaffList"))
            return std::make_unique<rptStaffList>();
        if (layoutName == QLatin1String("rptReleaseInfo"))
            return std::make_unique<rptReleaseInfo>();
        if (layoutName == QLatin1String("rptReleasePhoto"))
            return std::make_unique<rptReleasePhoto>();
        if (layoutName == QLatin1String("rptIntake"))
            return std::make_unique<rptIntake>();
        return nullptr;
    });
}
