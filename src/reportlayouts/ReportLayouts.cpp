#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptStaffList.h"
#include "reportlayouts/rptVSPCAST.h"
#include "reportlayouts/rptVSPEPJDP.h"
#include "reportlayouts/rptVSPJAR.h"
#include "reportlayouts/rptVSPOST.h"

void RegisterReportLayouts()
{
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        if (layoutName == QLatin1String("rptStaffList"))
            return std::make_unique<rptStaffList>();
        if (layoutName == QLatin1String("rptVSPCAST"))
            return std::make_unique<rptVSPCAST>();
        if (layoutName == QLatin1String("rptVSPJAR"))
            return std::make_unique<rptVSPJAR>();
        if (layoutName == QLatin1String("rptVSPOST"))
            return std::make_unique<rptVSPOST>();
        if (layoutName == QLatin1String("rptVSPEPJDP"))
            return std::make_unique<rptVSPEPJDP>();
        return nullptr;
    });
}
