#include "reference/frmDistricts.h"

#include "forms/DataControls.h"
#include "forms/FieldTable.h"
#include "forms/FormRows.h"
#include "forms/FormSetup.h"
#include "forms/SearchScreen.h"
#include "forms/SetToolBar.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "reference/frmDistrictsData.h"
#include "rules/Formatting.h"
#include "rules/SearchCriteria.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/SignedInUser.h"

#include <QAction>
#include <QApplication>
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

constexpr int kDistrictTab = 0;
constexpr int kBranchTab = 1;

// Administrators and data entry users change the offices; providers and
// view-only users browse and print; other types get no toolbar.
constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbDelete | tbPrint | tbNavigation | tbReturn;
constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
static_assert(kEditMask == 28328 && kBrowseMask == 168);

using Kind = RecordForm::FieldKind;

// The numbers identify an office: typed when it is added, never changed.
// A branch's district is the one whose branches are shown (WriteExtraColumns).
const FieldSpec kDistrictFields[] = {
    {"txtDistNo", "District Number:", "DistNo", Kind::Number, "Please enter the District Number", KeyField},
    {"txtDistName", "District Name:", "DistName", Kind::Text, "Please enter the District Name"},
    {"txtAddress1", "Address Line 1", "Address1", Kind::Text, "Please enter the Address Line 1"},
    {"txtAddress2", "Address Line 2:", "Address2", Kind::Text, "Please enter the Address Line 2"},
    // With a buddy the doubled ampersand shows as one.
    {"txtCity", "City, State && ZIP", "City", Kind::Text, "Please enter the City"},
    {"txtState", "", "State", Kind::Upper, "Please enter the State", BesideField},
    {"txtZIP", "", "ZIP", Kind::Text, "Please enter the Zipcode", BesideField},
    {"txtPhone1", "Phone Number 1:", "Phone1", Kind::Phone, "Please enter the Primary Phone Number"},
    {"txtPhone2", "Phone Number 2:", "Phone2", Kind::Phone, "Please enter the Alternate Phone Number"},
    {"txtFAX", "FAX Number:", "FAX", Kind::Phone, "Please enter the FAX Number"},
};
const FieldSpec kBranchFields[] = {
    {"txtBranchNo", "Branch Number:", "BranchNo", Kind::Number, "Please enter the Branch Number", KeyField},
    {"txtBranchName", "Branch Name:", "DistName", Kind::Text, "Please enter the Branch Name"},
    {"txtBranchAddress1", "Address Line 1", "Address1", Kind::Text, "Please enter the Address Line 1"},
    {"txtBranchAddress2", "Address Line 2:", "Address2", Kind::Text, "Please enter the Address Line 2"},
    {"txtBranchCity", "City, State && ZIP", "City", Kind::Text, "Please enter the City"},
    {"txtBranchState", "", "State", Kind::Upper, "Please enter the State", BesideField},
    {"txtBranchZIP", "", "ZIP", Kind::Text, "Please enter the Zipcode", BesideField},
    {"txtBranchPhone1", "Phone Number 1:", "Phone1", Kind::Phone, "Please enter the Primary Phone Number"},
    {"txtBranchPhone2", "Phone Number 2:", "Phone2", Kind::Phone, "Please enter the Alternate Phone Number"},
    {"txtBranchFAX", "FAX Number:", "FAX", Kind::Phone, "Please enter the FAX"},
};
// The boxes' widths in characters, in the order of either table.
constexpr int kWidths[] = {8, 40, 40, 40, 26, 4, 10, 16, 16, 16};
static_assert(std::size(kWidths) == std::size(kDistrictFields) && std::size(kWidths) == std::size(kBranchFields));

FieldTable FieldsOf(int tab) { return tab == kDistrictTab ? FieldTable(kDistrictFields) : FieldTable(kBranchFields); }

// A box as wide as about CHARS characters of the current font.
QLineEdit* Sized(QLineEdit* box, int chars)
{
    box->setMaximumWidth(box->fontMetrics().averageCharWidth() * chars + 12);
    return box;
}

} // namespace

frmDistricts::frmDistricts(QWidget* parent) : RecordForm(kName, kTitle, parent)
{
    setObjectName(kName);
    SetTabCount(2);
    SetCaption(kTitle);
    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask),
             .design = {.hiddenItems = {QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste")},
                        .fixedBorder = true},
             .caller = QStringLiteral("MainMenu")});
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
    for (int tab : {kDistrictTab, kBranchTab}) {
        auto* page = new QWidget(SSTab1);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(BuildOfficeFrame(page, tab));
        pageLayout->addStretch(1);
        SSTab1->addTab(page, tab == kDistrictTab ? QStringLiteral("District Offices") : QStringLiteral("Branch Offices"));
    }
    column->addWidget(SSTab1);
    setCentralWidget(central);

    for (int tab : {kDistrictTab, kBranchTab})
        DeclareFields(tab, FieldsOf(tab));
    // New starts on the number; Modify on the name, as the number never changes.
    SetFocusFields(kDistrictTab, QStringLiteral("txtDistNo"), QStringLiteral("txtDistName"));
    SetFocusFields(kBranchTab, QStringLiteral("txtBranchNo"), QStringLiteral("txtBranchName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

QGroupBox* frmDistricts::BuildOfficeFrame(QWidget* parent, int tab)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(tab == kDistrictTab ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    auto* form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const FieldTable fields = FieldsOf(tab);
    const FieldControls made = AddFieldRows(form, frame, fields);
    int i = 0;
    for (const FieldSpec& field : fields)
        Sized(made.Get<QLineEdit>(field.name), kWidths[i++]);
    made.Get<QLineEdit>(fields.begin()->name)->setAlignment(Qt::AlignRight);  // the office's number
    return frame;
}

QString frmDistricts::NoDistrictMessage()
{
    return QStringLiteral("There is no district to add a branch to.") + vbCrLf
        + QStringLiteral("Please add the district on the District Offices tab first.");
}

QString frmDistricts::BranchZeroMessage()
{
    return QStringLiteral("The Branch Number cannot be 0.") + vbCrLf
        + QStringLiteral("Number 0 is the district office itself; please enter the branch's own number.");
}

Recordset& frmDistricts::RecordsetOf(int tab) { return tab == kBranchTab ? gBranchesRecordset : gDistrictsRecordset; }

// ---------------------------------------------------------------- loading

void frmDistricts::LoadFields()
{
    SetQuery(kDistrictTab, DistrictListSql());
    RecordForm::LoadFields();  // the districts, the first one shown
    LoadFieldsBranches();
    if (CurrentTab() == kBranchTab)
        DisplayFields();
    ShowRecordPosition(this, CurrentTab());  // "Dataset is Empty" without a district
}

void frmDistricts::LoadFieldsBranches()
{
    try {
        if (gBranchesRecordset.IsOpen())
            gBranchesRecordset.Close();
        m_branchDistrict = QVariant();
        Recordset& districts = gDistrictsRecordset;
        if (!districts.IsOpen() || districts.Eof() || districts.Bof()) {
            // No district: no branches, and none can be added.
            RecordState().count[kBranchTab] = 0;
            RecordState().position[kBranchTab] = 0;
            RecordState().bookmark[kBranchTab] = QVariant();
            RecordState().mode[kBranchTab] = ModeNoRecord;
            return;
        }
        const QVariant district = districts.Value(QStringLiteral("DistNo"));
        gBranchesRecordset.Open(BranchListSql(), *gDataConnection, adOpenKeyset, adLockOptimistic, {district});
        m_branchDistrict = district;
        DataControl(this, CountRecords, gBranchesRecordset, kBranchTab);
    } catch (const DataError& e) {
        if (e.Number() != err::NoCurrentRecord && e.Number() != err::RecordsetClosed)
            UnexpectedError(kName + QStringLiteral(":LoadFieldsBranches"), e);
    }
}

void frmDistricts::TabChanged(int tab)
{
    if (tab == kBranchTab) {
        // The branches of the district now current, read again each time.
        LoadFieldsBranches();
        DisplayFields();
    }
    // The tab's caption gives way to the position of the row it shows.
    ShowRecordPosition(this, tab);
}

// ---------------------------------------------------------------- commands

void frmDistricts::mnuNew()
{
    if (CurrentTab() == kBranchTab && !m_branchDistrict.isValid()) {
        QApplication::beep();
        ShowMessage(NoDistrictMessage(), vbOKOnly | vbExclamation);
        return;
    }
    RecordForm::mnuNew();
}

bool frmDistricts::FormChecks()
{
    // BranchNo 0 is the district's own row: a branch never takes it.
    if (CurrentTab() != kBranchTab || RecordModeOf(kBranchTab) != ModeNew)
        return true;
    auto* number = findChild<QLineEdit*>(QStringLiteral("txtBranchNo"));
    bool ok = false;
    const double typed = number->text().trimmed().toDouble(&ok);
    if (!ok || std::nearbyint(typed) != 0)
        return true;  // not a number: the box's own check tells
    QApplication::beep();
    ShowMessage(BranchZeroMessage(), vbOKOnly | vbExclamation);
    number->setFocus();
    return false;
}

void frmDistricts::WriteExtraColumns(int tab, Recordset& rs)
{
    if (RecordModeOf(tab) != ModeNew)
        return;  // the numbers of a stored office never change
    if (tab == kDistrictTab)
        rs.SetValue(QStringLiteral("BranchNo"), 0);
    else
        rs.SetValue(QStringLiteral("DistNo"), m_branchDistrict);
}

QStringList frmDistricts::DeleteRefusal(int tab)
{
    Recordset& rs = RecordsetOf(tab);
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return {};  // no current row: the template says so
    const OfficeUse use =
        ReadOfficeUse(*gDataConnection, rs.Value(QStringLiteral("DistNo")), rs.Value(QStringLiteral("BranchNo")));
    if (!use.InUse())
        return {};
    return {OfficeInUseMessage(tab == kDistrictTab, use)};
}
