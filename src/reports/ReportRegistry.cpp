/*
 * Holds the table that ties each report number to its layout, statement, page set-up and label
 * handling, and answers the lookups made on it. Row fills the common fields, and small helpers add
 * what a few reports need beyond them. The table is built once on first use and is read-only
 * afterwards. A number leads to a row, the row's statement turns the request into SQL, and
 * SetUpReport applies the rest of the row to the layout. RegisterReportLayouts must run before
 * layouts are created by name.
 */
#include "reports/ReportRegistry.h"

#include "reports/base/ReportFrame.h"
#include "reports/casenotes/CaseNoteReportQueries.h"
#include "reports/clients/ClientPrintoutQueries.h"
#include "reports/contracts/ContractReportQueries.h"
#include "reports/matrices/MatrixReportQueries.h"
#include "reports/outcomes/OutcomePrintoutQueries.h"
#include "reports/placeretain/PlaceRetainQueries.h"
#include "reports/plans/PlanPrintoutQueries.h"
#include "reports/lists/ReferenceListQueries.h"
#include "reports/statistics/StatisticsReportQueries.h"
#include "reports/casenotes/rptBillingReview.h"
#include "reports/outcomes/rptCaseClosure.h"
#include "reports/casenotes/rptCaseNotes.h"
#include "reports/contracts/rptContracts.h"
#include "reports/lists/rptCounselors.h"
#include "reports/matrices/rptDCSMatrix.h"
#include "reports/statistics/rptDisabilities.h"
#include "reports/lists/rptDistricts.h"
#include "reports/statistics/rptEmployment.h"
#include "reports/lists/rptExpiredIntakes.h"
#include "reports/outcomes/rptFollowUp.h"
#include "reports/lists/rptImportErrors.h"
#include "reports/clients/rptIntake.h"
#include "reports/placeretain/rptPlaceRetain.h"
#include "reports/outcomes/rptPlacement.h"
#include "reports/clients/rptReleaseInfo.h"
#include "reports/clients/rptReleasePhoto.h"
#include "reports/matrices/rptSPLMatrix.h"
#include "reports/lists/rptStaffList.h"
#include "reports/statistics/rptStatistics.h"
#include "reports/outcomes/rptStatusReport.h"
#include "reports/outcomes/rptStatusReportALL.h"
#include "reports/plans/rptVSPCAST.h"
#include "reports/plans/rptVSPEPJDP.h"
#include "reports/plans/rptVSPJAR.h"
#include "reports/plans/rptVSPOST.h"
#include "rules/Formatting.h"

#include <algorithm>

namespace {

// Each layout class gets its own instance of this function, whose address fits the plain function
// pointer in makeLayout. Each call makes a new object that the caller owns.
template <typename Layout> std::unique_ptr<ReportFrame> Make() { return std::make_unique<Layout>(); }

// The page fields of a registration, grouped so that a row can name them with one constant; Row
// copies them over one by one.
struct PageSetUp {
    int orientation;
    int paper;
    int sideMargins;
};
// Margins are in twips, 1440 to the inch: 720 is half an inch, 1080 three quarters and 1440 a full
// inch.
constexpr PageSetUp kPortrait{1, 0, 720};
constexpr PageSetUp kPortraitWideMargins{1, 0, 1440};
constexpr PageSetUp kLandscape{2, 0, 1080};
// Paper 5 makes SetUpReport choose legal; the 0 in the other constants leaves the default paper.
constexpr PageSetUp kLegalLandscape{2, 5, 720};

// These are set during static initialisation and copied into the rows later, when the table is
// first used. A lookup made from another file's static initialiser could copy them while still
// empty, and the labels would then not be found.
const QString kPeriod = ReportFrame::kPeriodLabel.toString();
const QString kPageHeader = ReportFrame::kPageHeaderLabel.toString();

// Makes a row for one layout class, taking both name and maker from that class so that the two
// cannot disagree. The statement is a plain function pointer, so a lambda passed here cannot
// capture; whatever varies must come from the request. Header, own period text, contract service
// and page breaks keep their defaults, and helpers that need them set them on the returned row.
template <typename Layout>
ReportRegistration Row(QList<int> numbers, QString (*statement)(const ReportRequest&),
                       PageSetUp page, PeriodLabel period, QStringList periodLabels = {}, QStringList cleared = {})
{
    ReportRegistration row;
    row.numbers = std::move(numbers);
    row.layout = Layout::kName.toString();
    row.makeLayout = &Make<Layout>;
    row.statement = statement;
    row.orientation = page.orientation;
    row.paper = page.paper;
    row.sideMargins = page.sideMargins;
    // Cleared and None both leave periodLabels unfilled, but SetUpReport also empties the page
    // header label for every kind except None.
    row.period = period;
    row.periodLabels = std::move(periodLabels);
    row.clearedLabels = std::move(cleared);
    return row;
}


// A plan printout selects the current client's plan from the table its
// layout prints.
template <typename Layout> ReportRegistration PlanRow(int number)
{
    return Row<Layout>({number},
                       [](const ReportRequest& r) {
                           // Layout is a template parameter and not a captured variable, so this
                           // lambda still converts to a function pointer while each plan report
                           // reads its own table.
                           return PlanPrintoutSQL(Layout::kPlanTable.toString(), r.socSecNo, r.serviceID);
                       },
                       kPortrait, PeriodLabel::Cleared, {}, {kPeriod});
}

// Statements that several rows share.
QString ServiceMatrix(const ReportRequest& r) { return ServiceMatrixSQL(r.start, r.end); }

// "Previously Active: March 2024 - May 2024": the end is the first day after the period.
QString PreviouslyActiveText(const ReportRequest& r)
{
    // The last day of the period counts (the statement takes it whole), so
    // a period ending on the first of a month ends in that month.
    return QStringLiteral("Previously Active: ") + UsMonthText(r.start) + QStringLiteral(" - ") + UsMonthText(r.end);
}

// Reports 24 and 25 share everything but the service number stored in the row.
ReportRegistration ContractRow(int number, int service)
{
    ReportRegistration row = Row<rptContracts>({number},
                                               [](const ReportRequest& r) { return ContractReportSQL(r.serviceID, r.start, r.end); },
                                               kLandscape, PeriodLabel::Month, {kPeriod});
    // The statement reads the service from the request and not from this field. ContractServiceOf
    // hands the field out, so for report 24 a caller can get 1 from it.
    row.contractService = service;
    return row;
}

// Report 30 is headed by what it lists, not by its menu title.
ReportRegistration StatusReportAllRow()
{
    ReportRegistration row = Row<rptStatusReportALL>({30},
                                                     [](const ReportRequest& r) { return StatusReportAllSQL(r.start, r.end); },
                                                     kPortraitWideMargins, PeriodLabel::Cleared, {}, {kPageHeader});
    // SetUpReport puts this in the report header in place of the request's title; lblReportName
    // still shows the title.
    row.header = QStringLiteral("Status Report of Authorized Requested Services");
    return row;
}

// Both reports built here print the same layout and period text and differ only in the statement
// passed in.
ReportRegistration ExpiredIntakesRow(int number, QString (*statement)(const ReportRequest&))
{
    ReportRegistration row = Row<rptExpiredIntakes>({number}, statement, kLandscape,
                                                    PeriodLabel::Own, {kPeriod});
    // Needed because the kind is Own: without this function SetUpReport would set the period label
    // to empty text.
    row.ownPeriodText = &PreviouslyActiveText;
    return row;
}

// Report 28 lists every client, each after the first on a page of its own.
ReportRegistration CaseNotesByClientRow()
{
    ReportRegistration row = Row<rptCaseNotes>({28},
                                               [](const ReportRequest& r) { return CaseNotesByClientSQL(r.start, r.end); },
                                               kPortraitWideMargins, PeriodLabel::Cleared, {}, {kPeriod});
    // SetUpReport passes this on to the layout's first group header, and only if the layout has a
    // group. Reports 6, 7 and 26 use the same layout without it.
    row.newPageEachGroup = true;
    return row;
}

// Lists the reports in number order for reading; lookups do not depend on it. A number must stand
// in one row only, because FindReportRegistration stops at the first match and a second row would
// never be reached.
QList<ReportRegistration> BuildRegistrations()
{
    using P = PeriodLabel;
    using R = const ReportRequest&;
    // Reports 4 and 5 run the same statement and differ in the label: for March 2024 the first
    // shows "Month/Year: March, 2024", taken from the start date alone, and the second shows both
    // dates. Reports 21 and 29 pass nullptr as statement, so ReportSQL returns empty text for them
    // and SetUpReport binds nothing.
    return {
        Row<rptDCSMatrix>({1}, [](R r) { return MyClientsMatrixSQL(r.userID, r.start, r.end); },
                          kLandscape, P::Month, {kPeriod}),
        Row<rptReleaseInfo>({2}, [](R r) { return ReleaseInfoSQL(r.socSecNo); }, kPortrait,
                            P::Cleared, {}, {kPageHeader}),
        Row<rptStaffList>({3}, [](R) { return StaffListSQL(); }, kPortrait, P::None),
        Row<rptDCSMatrix>({4}, &ServiceMatrix, kLandscape,
                          P::Month, {kPeriod}),
        Row<rptDCSMatrix>({5}, &ServiceMatrix, kLandscape,
                          P::Period, {kPeriod}),
        Row<rptCaseNotes>({6}, [](R r) { return CurrentCaseNoteSQL(r.note.socSecNo, r.note.sequence); },
                          kPortraitWideMargins, P::Cleared, {}, {kPeriod}),
        Row<rptCaseNotes>({7}, [](R r) { return ClientCaseNotesSQL(r.socSecNo, r.start, r.end); },
                          kPortraitWideMargins, P::Cleared, {}, {kPeriod}),
        Row<rptReleasePhoto>({8}, [](R r) { return ReleasePhotoSQL(r.socSecNo); }, kPortrait,
                             P::Cleared, {}, {kPageHeader}),
        Row<rptCaseClosure>({9}, [](R r) { return CaseClosureSQL(r.socSecNo, r.serviceID); },
                            kPortrait, P::Cleared, {}, {kPageHeader}),
        Row<rptImportErrors>({10}, [](R) { return ImportErrorsSQL(); }, kPortrait, P::Cleared,
                             {}, {kPeriod}),
        Row<rptIntake>({11}, [](R r) { return IntakeRecordSQL(r.socSecNo); }, kPortrait, P::Cleared,
                       {}, {kPeriod}),
        Row<rptPlacement>({12}, [](R r) { return PlacementSQL(r.socSecNo, r.serviceID); },
                          kPortrait, P::Cleared, {}, {kPageHeader}),
        Row<rptDistricts>({13}, [](R) { return DistrictsSQL(); }, kPortraitWideMargins,
                          P::Cleared, {}, {kPeriod}),
        Row<rptFollowUp>({14}, [](R r) { return FollowUpSQL(r.socSecNo, r.serviceID, r.authorizationID); }, kPortrait,
                         P::Cleared, {}, {kPageHeader}),
        Row<rptCounselors>({15}, [](R) { return CounselorsSQL(); }, kPortraitWideMargins,
                           P::Cleared, {}, {kPeriod}),
        PlanRow<rptVSPCAST>(16),
        PlanRow<rptVSPJAR>(17),
        Row<rptStatusReport>({18}, [](R r) { return StatusReportSQL(r.socSecNo, r.serviceID, r.note.sequence); },
                             kPortraitWideMargins, P::Cleared, {}, {kPageHeader}),
        PlanRow<rptVSPOST>(19),
        PlanRow<rptVSPEPJDP>(20),
        Row<rptStatistics>({21}, nullptr, kPortrait, P::Period, {kPeriod}, {kPageHeader}),
        Row<rptDisabilities>({22}, [](R r) { return DisabilitiesSQL(r.start, r.end); },
                             kPortrait, P::Period, {kPeriod}, {kPageHeader}),
        Row<rptEmployment>({23}, [](R r) { return EmploymentSQL(r.start, r.end); }, kPortrait,
                           P::Period, {kPeriod}, {kPageHeader}),
        ContractRow(24, 1),
        ContractRow(25, 2),
        Row<rptCaseNotes>({26}, [](R r) { return MyCaseNotesSQL(r.socSecNo, r.userID, r.start, r.end); },
                          kPortraitWideMargins, P::Cleared, {}, {kPeriod}),
        Row<rptCaseNotesAll>({27}, [](R r) { return CaseNotesAllSQL(r.start, r.end); },
                             kPortraitWideMargins, P::Period, {kPeriod}),
        CaseNotesByClientRow(),
        Row<rptBillingReview>({29}, nullptr, kPortrait, P::Cleared, {}, {kPeriod, kPageHeader}),
        StatusReportAllRow(),
        Row<rptSPLMatrix>({31}, [](R r) { return PlacementMatrixSQL(r.start, r.end); }, kPortrait,
                          P::Period, {kPeriod}),
        ExpiredIntakesRow(32, [](R r) { return ExpiredIntakesSQL(r.start, r.end); }),
        ExpiredIntakesRow(33, [](R r) { return ServedAfterPeriodSQL(r.start, r.end); }),
        Row<rptPlaceRetainZOD>({34}, [](R r) { return PlaceRetainDepartmentSQL(r.start, r.end); },
                               kLegalLandscape, P::Period, {kPeriod}),
        Row<rptPlaceRetain>({35}, [](R r) { return PlaceRetainAllClientsSQL(r.start, r.end); },
                            kLegalLandscape, P::Period, {kPeriod}),
    };
}

const QList<ReportRegistration>& Registrations()
{
    // Never changed after it is built, so the row addresses that FindReportRegistration returns
    // stay valid until the program ends.
    static const QList<ReportRegistration> rows = BuildRegistrations();
    return rows;
}

} // namespace

// The row belongs to the table, so callers must not delete it, and they must check for nullptr
// before using it.
const ReportRegistration* FindReportRegistration(int reportNumber)
{
    for (const ReportRegistration& row : Registrations())
        if (row.numbers.contains(reportNumber))
            return &row;
    return nullptr;
}

QList<int> ReportNumbers()
{
    QList<int> numbers;
    for (const ReportRegistration& row : Registrations())
        numbers << row.numbers;
    // Sorted here so that callers get ascending numbers even if rows are added out of order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString ReportSQL(const ReportRequest& request)
{
    // Empty text has two causes, an unknown number or a row without a statement; a caller who must
    // tell them apart has to look up the row.
    const ReportRegistration* row = FindReportRegistration(request.number);
    return row && row->statement ? row->statement(request) : QString();
}

int ContractServiceOf(int reportNumber)
{
    const ReportRegistration* row = FindReportRegistration(reportNumber);
    // An unknown number and a report that is not a contract report both give 0.
    return row ? row->contractService : 0;
}

void RegisterReportLayouts()
{
    // The first row with the name is enough, since rows made for the same class carry the same
    // maker: rptDCSMatrix is found at report 1 and serves 4 and 5 too. What differs between such
    // reports is not in the new object; SetUpReport applies it from the row found by number.
    SetReportLayoutCatalogue([](const QString& layoutName) -> std::unique_ptr<ReportFrame> {
        for (const ReportRegistration& row : Registrations())
            if (row.layout == layoutName)
                return row.makeLayout();
        return nullptr;
    });
}
