#include "reference/frmDRCounselors.h"

#include "forms/DataControls.h"
#include "forms/FieldTable.h"
#include "forms/FormRows.h"
#include "forms/FormSetup.h"
#include "forms/SelectionLists.h"
#include "forms/SetToolBar.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/system/MessageBox.h"
#include "reference/frmDRCounselorsData.h"
#include "services/ErrorReport.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/SignedInUser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmDRCounselors");
const QString kTitle = QStringLiteral("DR Counselors");

constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbSearch | tbReturn;
constexpr int kBrowseMask = tbPrint | tbNavigation | tbSearch | tbReturn;
static_assert(kEditMask == 27832 && kBrowseMask == 184);

// The branch list's first item: the district office itself.
const QString kDistrictOffice = QStringLiteral("District Office");

QString DuplicateCounselorMessage()
{
    return QStringLiteral("This Counselor already exists in the database.") + vbCrLf + QStringLiteral("Update Canceled.");
}

using Kind = RecordForm::FieldKind;

// The district comes before the branch: choosing it fills the branch list.
const FieldSpec kFields[] = {
    {"txtCounselorID", "Counselor ID:", "DRCounselorID", Kind::Text, "Counselor ID"},
    {"txtCounselorName", "Counselor Name:", "CounselorName", Kind::Text, "Please enter the Counselor Full Name"},
    {"cboDistrict", "District:", "DistNo", Kind::Combo, "Please select a District Name"},
    {"cboBranch", "Branch:", "BranchNo", Kind::Combo, "Please select a Branch Name"},
    {"txtPhone", "Phone Number:", "Phone", Kind::Phone, "Please enter the Counselor Phone Number"},
    {"cboJobTitle", "Job Title:", "JobTitleID", Kind::Combo, "Please select a Job Title"},
    {"txtEmail", "EMail Address:", "EMail", Kind::Text, "Please enter the Counselor Email Address"},
    {"chkIsActive", "Active Counselor:", "IsActive", Kind::Check, "Counselor is Active"},
};

} // namespace

frmDRCounselors::frmDRCounselors(QWidget* parent) : RecordForm(kName, kTitle, parent)
{
    setObjectName(kName);
    // Counselors are never deleted; cut, copy and paste stay hidden.
    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask),
             .design = {.hiddenItems = {QStringLiteral("mnuDelete"), QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"),
                                        QStringLiteral("mnuPaste")},
                        .fixedBorder = true},
             .caller = QStringLiteral("MainMenu")});
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    // The frame's caption is the one the screen has always shown.
    Frame1 = new QGroupBox(QStringLiteral("Department of Rehabilitaton Counselors"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: blue; }"));
    auto* form = new QFormLayout(Frame1);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const FieldControls made = AddFieldRows(form, Frame1, kFields);
    txtCounselorID = made.Get<QLineEdit>("txtCounselorID");
    txtCounselorID->setAlignment(Qt::AlignRight);
    txtCounselorName = made.Get<QLineEdit>("txtCounselorName");
    cboDistrict = made.Get<QComboBox>("cboDistrict");
    cboBranch = made.Get<QComboBox>("cboBranch");
    txtPhone = made.Get<QLineEdit>("txtPhone");
    cboJobTitle = made.Get<QComboBox>("cboJobTitle");
    txtEmail = made.Get<QLineEdit>("txtEmail");
    chkIsActive = made.Get<QCheckBox>("chkIsActive");
    // Widths as designed (in twips / 15), grown with the font.
    const int em = fontMetrics().averageCharWidth();
    txtCounselorID->setMinimumWidth(std::max(65, em * 8));
    txtCounselorName->setMinimumWidth(std::max(193, em * 26));
    for (QComboBox* list : {cboDistrict, cboBranch, cboJobTitle})
        list->setMinimumWidth(std::max(209, em * 28));
    txtPhone->setMinimumWidth(std::max(89, em * 15));
    txtEmail->setMinimumWidth(std::max(209, em * 28));
    column->addWidget(Frame1);
    column->addStretch(1);
    setCentralWidget(central);

    SetCaption(kTitle);
    SetFindCaption(QStringLiteral("&Find..."));
    SetQuery(0, CounselorListSql());
    SetGeneratedKey(0, QStringLiteral("DRCounselors"), QStringLiteral("DRCounselorID"));
    SetDuplicateKeyMessage(0, DuplicateCounselorMessage(), QStringLiteral("txtCounselorName"));
    DeclareFields(0, kFields);
    // The typed name is compared, never put into a statement.
    AddSearchOption(QStringLiteral("Search for Counselor's Full Name"), QStringLiteral("CounselorName"), QStringLiteral(">="),
                    SearchColumnType::Text);

    SetFirstField(QStringLiteral("txtCounselorName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

Recordset& frmDRCounselors::RecordsetOf(int) { return gCounselorsRecordset; }

void frmDRCounselors::LoadComboBoxes()
{
    LoadComboBox(cboJobTitle, CounselorJobTitlesSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
    LoadComboBox(cboDistrict, CounselorDistrictsSql(), QStringLiteral("DistNo"), QStringLiteral("DistName"));
    cboDistrict->setCurrentIndex(-1);
    cboJobTitle->setCurrentIndex(-1);
}

void frmDRCounselors::FormLoaded()
{
    ReadCounselorEmailDomain();
    FixToLayout(this, QSize(642, 484));
}

void frmDRCounselors::NewRecordDefaults()
{
    txtCounselorID->setText(QStringLiteral("NEW"));
    txtEmail->setText(u'@' + gCounselorEmailDomain);
    chkIsActive->setChecked(true);
}

void frmDRCounselors::FieldChange(QWidget* control)
{
    if (control == cboDistrict)
        FillBranches();
    RecordForm::FieldChange(control);
}

void frmDRCounselors::FillBranches()
{
    // A district chosen while a counselor is edited; while the screen fills
    // or clears its fields the mode is held at browse.
    const bool choosing = RecordModeOf(0) == ModeModify || RecordModeOf(0) == ModeNew;
    {
        const QSignalBlocker quiet(cboBranch);
        cboBranch->clear();
    }
    const QVariant district = GetComboValue(cboDistrict);
    if (district.isNull())
        return;
    try {
        const QList<BranchItem> branches = ReadBranches(*gDataConnection, district.toInt());
        const QSignalBlocker quiet(cboBranch);
        cboBranch->addItem(kDistrictOffice, 0);
        for (const BranchItem& branch : branches)
            cboBranch->addItem(branch.name, branch.branchNo);
        cboBranch->setCurrentIndex(-1);
    } catch (const DataError& e) {
        UnexpectedError(kName + QStringLiteral(":cboDistrict_Click"), e);
    }
    // A branch number names a branch of one district: another district
    // starts at its district office. A shown counselor's branch is shown
    // by its own column.
    if (choosing)
        SetComboElement(cboBranch, 0, 0);
}
