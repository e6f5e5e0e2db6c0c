#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptCaseClosure.h"
#include "reportlayouts/rptFollowUp.h"
#include "reportlayouts/rptPlacement.h"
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
        return nullptr;
    });
}
