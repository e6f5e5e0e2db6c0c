/*
 * Connects layout names to the classes that build them. A static table maps each name to a plain
 * function that constructs one layout, and registration hands the report catalogue a lookup over
 * that table. A request by name thus runs through the lookup to the maker and returns a new layout
 * owned by the caller, or null for a name the table lacks. A new layout needs its header included
 * and a row in the table.
 */
#include "reportlayouts/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reportlayouts/rptBillingReview.h"
#include "reportlayouts/rptCaseClosure.h"
#include "reportlayouts/rptCaseNotes.h"
#include "reportlayouts/rptContracts.h"
#include "reportlayouts/rptCounselors.h"
#include "reportlayouts/rptDCSMatrix.h"
#include "reportlayouts/rptDisabilities.h"
#include "reportlayouts/rptDistricts.h"
#include "reportlayouts/rptEmployment.h"
#include "reportlayouts/rptExpiredIntakes.h"
#include "reportlayouts/rptFollowUp.h"
#include "reportlayouts/rptImportErrors.h"
#include "reportlayouts/rptIntake.h"
#include "reportlayouts/rptPlaceRetain.h"
#include "reportlayouts/rptPlacement.h"
#include "reportlayouts/rptReleaseInfo.h"
#include "reportlayouts/rptReleasePhoto.h"
#include "reportlayouts/rptSPLMatrix.h"
#include "reportlayouts/rptStaffList.h"
#include "reportlayouts/rptStatistics.h"
#include "reportlayouts/rptStatusReport.h"
#include "reportlayouts/rptStatusReportALL.h"
#include "reportlayouts/rptVSPCAST.h"
#include "reportlayouts/rptVSPEPJDP.h"
#include "reportlayouts/rptVSPJAR.h"
#include "reportlayouts/rptVSPOST.h"

#include <QHash>

namespace {
using LayoutMaker = std::unique_ptr<ReportFrame> (*)();

// Gives every layout class the same function signature, so makers of different types fit in one
// table. The class must derive from ReportFrame and be constructible without arguments.
template <typename Layout> std::unique_ptr<ReportFrame> Make() { return std::make_unique<Layout>(); }

// Every built layout by its name.
const QHash<QString, LayoutMaker>& Layouts()
{
    // Built on the first lookup and kept until the program ends, so the reference returned stays
    // valid. Keys are matched exactly, including case, and a repeated name would keep only one of
    // its rows.
    static const QHash<QString, LayoutMaker> layouts{
        {QStringLiteral("rptBillingReview"), &Make<rptBillingReview>},
        {QStringLiteral("rptCaseClosure"), &Make<rptCaseClosure>},
        {QStringLiteral("rptCaseNotes"), &Make<rptCaseNotes>},
        {QStringLiteral("rptCaseNotesAll"), &Make<rptCaseNotesAll>},
        {QStringLiteral("rptContracts"), &Make<rptContracts>},
        {QStringLiteral("rptCounselors"), &Make<rptCounselors>},
        {QStringLiteral("rptDCSMatrix"), &Make<rptDCSMatrix>},
        {QStringLiteral("rptDisabilities"), &Make<rptDisabilities>},
        {QStringLiteral("rptDistricts"), &Make<rptDistricts>},
        {QStringLiteral("rptEmployment"), &Make<rptEmployment>},
        {QStringLiteral("rptExpiredIntakes"), &Make<rptExpiredIntakes>},
        {QStringLiteral("rptFollowUp"), &Make<rptFollowUp>},
        {QStringLiteral("rptImportErrors"), &Make<rptImportErrors>},
        {QStringLiteral("rptIntake"), &Make<rptIntake>},
        {QStringLiteral("rptPlaceRetain"), &Make<rptPlaceRetain>},
        {QStringLiteral("rptPlaceRetainZOD"), &Make<rptPlaceRetainZOD>},
        {QStringLiteral("rptPlacement"), &Make<rptPlacement>},
        {QStringLiteral("rptReleaseInfo"), &Make<rptReleaseInfo>},
        {QStringLiteral("rptReleasePhoto"), &Make<rptReleasePhoto>},
        {QStringLiteral("rptSPLMatrix"), &Make<rptSPLMatrix>},
        {QStringLiteral("rptStaffList"), &Make<rptStaffList>},
        {QStringLiteral("rptStatistics"), &Make<rptStatistics>},
        {QStringLiteral("rptStatusReport"), &Make<rptStatusReport>},
        {QStringLiteral("rptStatusReportALL"), &Make<rptStatusReportALL>},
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
    // Captures nothing and can therefore outlive this call; the table is not built until the first
    // name is looked up.
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        // An unknown name yields a null function pointer, which must be tested before the call
        // below.
        const LayoutMaker make = Layouts().value(layoutName);
        return make ? make() : nullptr;
    });
}
