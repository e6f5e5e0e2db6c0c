#include "reference/frmDRCounselors.h"

#include "forms/DataControls.h"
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

} // namespace

int frmDRCounselors::MaskForUserType(int userType)
{
    switch (userType) {
    case 3:
    case 9: return kEditMask;
    case 1:
    case 7: return kBrowseMask;
    default: return 0;
    }
}

frmDRCounselors::frmDRCounselors(QWidget* parent) : RecordForm(kName, kTitle, parent)
{
    setObjectName(kName);
    // Counselors are never deleted; cut, copy and paste stay hidden.
    DeclareScreenDesign(this, {.hiddenItems = {QStringLiteral("mnuDelete"), QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"),
                                               QStringLiteral("mnuPaste")},
                               .fixedBorder = true});
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    // The frame's caption is the one the screen has always shown.
    Frame1 = new QGroupBox(QStringLiteral("Department of Rehabilitaton Counselors"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: blue; }"));
    auto* form = new QFormLayout(Frame1);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    txtCounselorID = AddBox(form, Frame1, "txtCounselorID", QStringLiteral("Counselor ID:"));
    txtCounselorID->setAlignment(Qt::AlignRight);
    txtCounselorName = AddBox(form, Frame1, "txtCounselorName", QStringLiteral("Counselor Name:"));
    cboDistrict = AddList(form, Frame1, "cboDistrict", QStringLiteral("District:"));
    cboBranch = AddList(form, Frame1, "cboBranch", QStringLiteral("Branch:"));
    txtPhone = AddBox(form, Frame1, "txtPhone", QStringLiteral("Phone Number:"));
    cboJobTitle = AddList(form, Frame1, "cboJobTitle", QStringLiteral("Job Title:"));
    txtEmail = AddBox(form, Frame1, "txtEmail", QStringLiteral("EMail Address:"));
    chkIsActive = Named<QCheckBox>(Frame1, "chkIsActive");
    auto* activeLabel = new QLabel(QStringLiteral("Active Counselor:"), Frame1);
    activeLabel->setBuddy(chkIsActive);
    form->addRow(activeLabel, chkIsActive);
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

    // The screen decides what the signed-in user may do, whoever opened it.
    SetToolbarMask(MaskForUserType(gUserAccess[0]));
    SetCaller(QStringLiteral("MainMenu"));
    SetCaption(kTitle);
    SetFindCaption(QStringLiteral("&Find..."));
    SetQuery(0, CounselorListSql());
    SetGeneratedKey(0, QStringLiteral("DRCounselors"), QStringLiteral("DRCounselorID"));
    SetDuplicateKeyMessage(0, DuplicateCounselorMessage(), QStringLiteral("txtCounselorName"));
    // The district comes before the branch: choosing it fills the branch list.
    Bind(0, QStringLiteral("txtCounselorID"), QStringLiteral("DRCounselorID"));
    Bind(0, QStringLiteral("cboDistrict"), QStringLiteral("DistNo"), FieldKind::Combo);
    Bind(0, QStringLiteral("cboBranch"), QStringLiteral("BranchNo"), FieldKind::Combo);
    Bind(0, QStringLiteral("txtCounselorName"), QStringLiteral("CounselorName"));
    Bind(0, QStringLiteral("txtPhone"), QStringLiteral("Phone"), FieldKind::Phone);
    Bind(0, QStringLiteral("cboJobTitle"), QStringLiteral("JobTitleID"), FieldKind::Combo);
    Bind(0, QStringLiteral("txtEmail"), QStringLiteral("EMail"));
    Bind(0, QStringLiteral("chkIsActive"), QStringLiteral("IsActive"), FieldKind::Check);
    // The typed name is compared, never put into a statement.
    AddSearchOption(QStringLiteral("Search for Counselor's Full Name"), QStringLiteral("CounselorName"), QStringLiteral(">="),
                    SearchColumnType::Text);

    SetPrompt(QStringLiteral("txtCounselorID"), QStringLiteral("Counselor ID"));
    SetPrompt(QStringLiteral("txtCounselorName"), QStringLiteral("Please enter the Counselor Full Name"));
    SetPrompt(QStringLiteral("cboDistrict"), QStringLiteral("Please select a District Name"));
    SetPrompt(QStringLiteral("cboBranch"), QStringLiteral("Please select a Branch Name"));
    SetPrompt(QStringLiteral("txtPhone"), QStringLiteral("Please enter the Counselor Phone Number"));
    SetPrompt(QStringLiteral("cboJobTitle"), QStringLiteral("Please select a Job Title"));
    SetPrompt(QStringLiteral("txtEmail"), QStringLiteral("Please enter the Counselor Email Address"));
    SetPrompt(QStringLiteral("chkIsActive"), QStringLiteral("Counselor is Active"));
    SetFirstField(QStringLiteral("txtCounselorName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

Recordset& frmDRCounselors::RecordsetOf(int) { return gCounselorsRecordset; }

void frmDRCounselors::LoadComboBoxes()
{
    gLastAnswer = LoadComboBox(cboJobTitle, CounselorJobTitlesSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
    gLastAnswer = LoadComboBox(cboDistrict, CounselorDistrictsSql(), QStringLiteral("DistNo"), QStringLiteral("DistName"));
    cboDistrict->setCurrentIndex(-1);
    cboJobTitle->setCurrentIndex(-1);
}

void frmDRCounselors::showEvent(QShowEvent* event)
{
    // The commands are those of the user signed in when the screen loads.
    if (!IsLoaded())
        SetToolbarMask(MaskForUserType(gUserAccess[0]));
    RecordForm::showEvent(event);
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
