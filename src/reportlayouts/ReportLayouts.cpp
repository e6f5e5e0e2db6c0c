#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptStaffList.h"

void RegisterReportLayouts()
{
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        if (layoutName == QLatin1String("rptStaffList"))
            return std::make_unique<rptStaffList>();
        return nullptr;
    });
}
