/*
 * Gives report building a way to create a layout object from its name. A table pairs each name
 * with a function that makes the matching class, and RegisterReportLayouts installs a lookup over
 * that table as the layout catalogue. The registration has to run before a layout is requested,
 * since until then the catalogue has nothing to ask.
 */
#include "reports/ReportLayouts.h"

#include "forms/ReportFrame.h"
#include "reports/rptBillingReview.h"
#include "reports/rptCaseClosure.h"
#include "reports/rptCaseNotes.h"
#include "reports/rptContracts.h"
#include "reports/rptCounselors.h"
#include "reports/rptDCSMatrix.h"
#include "reports/rptDisabilities.h"
#include "reports/rptDistricts.h"
#include "reports/rptEmployment.h"
#include "reports/rptExpiredIntakes.h"
#include "reports/rptFollowUp.h"
#include "reports/rptImportErrors.h"
#include "reports/rptIntake.h"
#include "reports/rptPlaceRetain.h"
#include "reports/rptPlacement.h"
#include "reports/rptReleaseInfo.h"
#include "reports/rptReleasePhoto.h"
#include "reports/rptSPLMatrix.h"
#include "reports/rptStaffList.h"
#include "reports/rptStatistics.h"
#include "reports/rptStatusReport.h"
#include "reports/rptStatusReportALL.h"
#include "reports/rptVSPCAST.h"
#include "reports/rptVSPEPJDP.h"
#include "reports/rptVSPJAR.h"
#include "reports/rptVSPOST.h"

#include <QHash>

namespace {
using LayoutMaker = std::unique_ptr<ReportFrame> (*)();

// Gives every layout class a maker of the same signature, so that plain function pointers fit in
// one table. The new object is handed over as a ReportFrame, and the caller owns it.
template <typename Layout> std::unique_ptr<ReportFrame> Make() { return std::make_unique<Layout>(); }

// Every built layout by its name.
const QHash<QString, LayoutMaker>& Layouts()
{
    // Built on the first lookup and kept until the program ends. The keys are matched exactly,
    // including case, so rptStatusReportALL is not found as rptStatusReportAll. A new layout needs
    // its header included above and a line here.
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

// Installing the catalogue replaces whichever one was set before; the table itself is not built
// until the first name is looked up.
void RegisterReportLayouts()
{
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        // For an unknown name value() returns a null pointer and adds nothing to the table, so the
        // test below is what keeps a wrong name from calling through null; the caller gets nullptr
        // and has to check for it.
        const LayoutMaker make = Layouts().value(layoutName);
        return make ? make() : nullptr;
    });
}
