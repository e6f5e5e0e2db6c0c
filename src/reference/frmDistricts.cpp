/*
 * Runs a screen of two tabs over one table of offices: districts on the first tab, the branches of
 * a single district on the second. The constructor declares the commands, the two global
 * recordsets, the search options and one OfficeTab part per tab, and the base RecordForm works
 * from these. Districts have to be loaded first, because the branch query is bound to the DistNo
 * of the current district row. m_branchDistrict remembers whose branches are loaded; adding a
 * branch, storing it and wording its duplicate message all depend on it. Before a delete, the
 * stored row's numbers are used to count what still refers to the office.
 */
#include "reference/frmDistricts.h"

#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "reference/frmDistrictsData.h"
#include "reference/frmDistrictsTab.h"
#include "rules/Formatting.h"
#include "rules/SearchCriteria.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmDistricts");
const QString kTitle = QStringLiteral("District and Branch Offices");

// These values are the pages' positions in the tab widget, the order of the rows and steps lists
// given to Declare, and the index into the per-tab record state. Changing one means changing all
// of these together, and the same pair in the tab part's source.
constexpr int kDistrictTab = 0;
constexpr int kBranchTab = 1;

// Administrators and data entry users change the offices; providers and
// view-only users browse and print; other types get no toolbar.
constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbDelete | tbPrint | tbNavigation | tbReturn;
constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
// Pins the masks to their numeric values, so a changed tb constant or a dropped flag stops the
// build instead of quietly changing which commands a user type is offered.
static_assert(kEditMask == 28328 && kBrowseMask == 168);

} // namespace

frmDistricts::frmDistricts(Session& session, QWidget* parent) : RecordForm(session, kName, kTitle, parent)
{
    setObjectName(kName);
    SetTabCount(2);
    SetCaption(kTitle);
    // The rows and steps lists are in tab order, districts first. Both recordsets are globals
    // rather than members, so the loaders below close and reopen them in place.
    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask),
             .reports = {13},
             .design = {.hiddenItems = {QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste")},
                        .fixedBorder = true},
             .caller = QStringLiteral("MainMenu"),
             .rows = {RowsSource::Held(gDistrictsRecordset), RowsSource::Held(gBranchesRecordset)},
             .steps = {OfficeTab::Steps(*this, kDistrictTab), OfficeTab::Steps(*this, kBranchTab)}});
    SetFindCaption(QStringLiteral("&Find..."));
    // Find searches the districts whichever tab is current; the Branch
    // Offices tab keeps showing the branches it loaded.
    SetSearchTab(kDistrictTab);
    AddSearchOption(QStringLiteral("Search for District Name"), QStringLiteral("DistName"), QStringLiteral("LIKE"),
                    SearchColumnType::Text);
    AddSearchOption(QStringLiteral("Search for District Number"), QStringLiteral("DistNo"), QStringLiteral("="),
                    SearchColumnType::Number);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // One part class serves both tabs; the tab number handed to it selects the field table, the
    // extra check and the half of the key it writes.
    for (int tab : {kDistrictTab, kBranchTab}) {
        auto* page = new QWidget(SSTab1);
        SetTabPart(tab, std::make_unique<OfficeTab>(*this, tab), page);
        SSTab1->addTab(page, tab == kDistrictTab ? QStringLiteral("District Offices") : QStringLiteral("Branch Offices"));
    }
    column->addWidget(SSTab1);
    setCentralWidget(central);
    // A pair of numbers stored already: the message names the office.
    SetDuplicateKeyMessage(kDistrictTab, [this] { return DuplicateOfficeMessage(kDistrictTab); }, QStringLiteral("txtDistNo"));
    SetDuplicateKeyMessage(kBranchTab, [this] { return DuplicateOfficeMessage(kBranchTab); }, QStringLiteral("txtBranchNo"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

QString frmDistricts::NoDistrictMessage()
{
    return QStringLiteral("There is no district to add a branch to.") + vbCrLf
        + QStringLiteral("Please add the district on the District Offices tab first.");
}

// Names the office from the text still in the boxes, because the refused row was never stored. A
// branch tab has no box for the district number, so that part comes from m_branchDistrict. With 7
// typed on the first tab the text starts "District 7 already exists."
QString frmDistricts::DuplicateOfficeMessage(int tab) const
{
    // Finds the box by its object name, which must match the name in the tab's field table; a box
    // that is not found gives an empty number and the message is still built.
    auto typed = [this](const char* box) {
        const auto* number = findChild<QLineEdit*>(QString::fromLatin1(box));
        return number ? number->text().trimmed() : QString();
    };
    const QString office = tab == kDistrictTab
        ? QStringLiteral("District ") + typed("txtDistNo")
        : QStringLiteral("Branch ") + typed("txtBranchNo") + QStringLiteral(" of District ") + m_branchDistrict.toString();
    return office + QStringLiteral(" already exists.") + vbCrLf + vbCrLf
        + QStringLiteral("Adding this record would cause a duplicate record to be added to the database.") + vbCrLf
        + QStringLiteral("Add Canceled:  Unable to save information");
}

QString frmDistricts::BranchZeroMessage()
{
    return QStringLiteral("The Branch Number cannot be 0.") + vbCrLf
        + QStringLiteral("Number 0 is the district office itself; please enter the branch's own number.");
}

// ---------------------------------------------------------------- loading

void frmDistricts::LoadFields()
{
    // Set before the base load, which reads the districts with it.
    SetQuery(kDistrictTab, DistrictListSql());
    RecordForm::LoadFields();  // the districts, the first one shown
    // Has to follow the base load: it takes DistNo from the district row that load made current.
    LoadFieldsBranches();
    // The base load ran before the branches were read again, so a branch tab in front needs its
    // boxes filled once more from the new rows.
    if (CurrentTab() == kBranchTab)
        DisplayFields();
    ShowRecordPosition(this, CurrentTab());  // "Dataset is Empty" without a district
}

// Reopens the branch recordset for the current district. m_branchDistrict is emptied before the
// district is looked at and set again after Open has succeeded, so a failed open leaves it invalid
// and New on the branch tab is refused.
void frmDistricts::LoadFieldsBranches()
{
    try {
        if (gBranchesRecordset.IsOpen())
            gBranchesRecordset.Close();
        m_branchDistrict = QVariant();
        Recordset& districts = gDistrictsRecordset;
        // IsOpen is asked first so that a closed recordset is never asked for Eof or Bof.
        if (!districts.IsOpen() || districts.Eof() || districts.Bof()) {
            // No district: no branches, and none can be added.
            RecordState().count[kBranchTab] = 0;
            // DataControl is not reached on this path, so count, position, bookmark and mode left
            // from an earlier district are reset by hand.
            RecordState().position[kBranchTab] = 0;
            RecordState().bookmark[kBranchTab] = QVariant();
            RecordState().mode[kBranchTab] = ModeNoRecord;
            return;
        }
        const QVariant district = districts.Value(QStringLiteral("DistNo"));
        // The list in braces fills the single ? of BranchListSql. Keyset with optimistic locking
        // lets the rows be edited through this same recordset.
        gBranchesRecordset.Open(BranchListSql(), *CurrentSession().gDataConnection, adOpenKeyset, adLockOptimistic, {district});
        m_branchDistrict = district;
        DataControl(this, CountRecords, gBranchesRecordset, kBranchTab);
    } catch (const DataError& e) {
        // A missing current row or a closed recordset is passed over as nothing to show. Other
        // errors go to ScreenTableMissing first, and those it does not claim are reported as
        // unexpected.
        if (e.Number() != err::NoCurrentRecord && e.Number() != err::RecordsetClosed && !ScreenTableMissing(this, e))
            UnexpectedError(kName + QStringLiteral(":LoadFieldsBranches"), e);
    }
}

void frmDistricts::TabChanged(int tab)
{
    // The branch rows depend on a choice made on the other tab, so they cannot be kept: after
    // moving from district 10 to district 20, choosing Branch Offices must read the rows with
    // DistNo 20. The district tab keeps its recordset and its current row.
    if (tab == kBranchTab) {
        // The branches of the district now current, read again each time.
        LoadFieldsBranches();
        DisplayFields();
    }
    // The tab's caption gives way to the position of the row it shows.
    ShowRecordPosition(this, tab);
}

// ---------------------------------------------------------------- commands

QStringList frmDistricts::DeleteRefusal(int tab)
{
    // An empty list means no objection; otherwise the list holds one text naming what uses the
    // office.
    Recordset& rs = RecordsetOf(tab);
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return {};  // no current row: the template says so
    // The numbers come from the stored row, not from the boxes. The row's BranchNo decides what is
    // counted, so the same call serves both tabs.
    const OfficeUse use =
        ReadOfficeUse(*CurrentSession().gDataConnection, rs.Value(QStringLiteral("DistNo")), rs.Value(QStringLiteral("BranchNo")));
    if (!use.InUse())
        return {};
    // The tab affects just the wording here, "district" or "branch"; the counts are already
    // settled.
    return {OfficeInUseMessage(tab == kDistrictTab, use)};
}
