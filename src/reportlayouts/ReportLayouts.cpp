#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptCaseClosure.h"
#include "reportlayouts/rptDCSMatrix.h"
#include "reportlayouts/rptFollowUp.h"
#include "reportlayouts/rptIntake.h"
#include "reportlayouts/rptPlacement.h"
#include "reportlayouts/rptReleaseInfo.h"
#include "reportlayouts/rptReleasePhoto.h"
#include "reportlayouts/rptSPLMatrix.h"
#include "reportlayouts/rptStaffList.h"
#include "reportlayouts/rptStatusReport.h"
#include "reportlayouts/rptVSPCAST.h"
#include "reportlayouts/rptVSPEPJDP.h"
#include "reportlayouts/rptVSPJAR.h"
#include "reportlayouts/rptVSPOST.h"

#include <QHash>

namespace {
using LayoutMaker = std::unique_ptr<ReportFrame> (*)();

template <typename Layout> std::unique_ptr<ReportFrame> Make() { return std::make_unique<Layout>(); }

// Every built layout by its name.
const QHash<QString, LayoutMaker>& Layouts()
{
    static const QHash<QString, LayoutMaker> layouts{
        {QStringLiteral("rptCaseClosure"), &Make<rptCaseClosure>},
        {QStringLiteral("rptDCSMatrix"), &Make<rptDCSMatrix>},
        {QStringLiteral("rptFollowUp"), &Make<rptFollowUp>},
        {QStringLiteral("rptIntake"), &Make<rptIntake>},
        {QStringLiteral("rptPlacement"), &Make<rptPlacement>},
        {QStringLiteral("rptReleaseInfo"), &Make<rptReleaseInfo>},
        {QStringLiteral("rptReleasePhoto"), &Make<rptReleasePhoto>},
        {QStringLiteral("rptSPLMatrix"), &Make<rptSPLMatrix>},
        {QStringLiteral("rptStaffList"), &Make<rptStaffList>},
        {QStringLiteral("rptStatusReport"), &Make<rptStatusReport>},
        {QStringLiteral("rptVSPCAST"), &Make<rptVSPCAST>},
        {QStringLiteral("rptVSPEPJDP"), &Make<rptVSPEPJDP>},
        {QStringLiteral("rptVSPJAR"), &Make<rptVSPJAR>},
        {QStringLiteral("rptVSPOST"), &Make<rptVSPOST>},
    };
    return layouts;
}
} // namespace

void RegisterReportLayouts()
{
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        const LayoutMaker make = Layouts().value(layoutName);
        return make ? make() : nullptr;
    });
}
