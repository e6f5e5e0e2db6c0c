#include "reference/frmDRCounselors.h"

#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/LookupFailure.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "reference/frmDRCounselorsData.h"
#include "reference/frmDRCounselorsTab.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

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

frmDRCounselors::frmDRCounselors(Session& session, QWidget* parent) : RecordForm(session, kName, kTitle, parent)
{
    setObjectName(kName);
    // Counselors are never deleted; cut, copy and paste stay hidden.
    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask),
             .reports = {13, 15},
             .design = {.hiddenItems = {QStringLiteral("mnuDelete"), QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"),
                                        QStringLiteral("mnuPaste")},
                        .fixedBorder = true},
             .caller = QStringLiteral("MainMenu"),
             .rows = {RowsSource::Held(gCounselorsRecordset)}});
    auto* central = new QWidget(this);
    SetTabPart(0, std::make_unique<CounselorTab>(*this), central);
    setCentralWidget(central);

    SetCaption(kTitle);
    SetFindCaption(QStringLiteral("&Find..."));
    SetQuery(0, CounselorListSql());
    SetGeneratedKey(0, QStringLiteral("DRCounselors"), QStringLiteral("DRCounselorID"));
    SetDuplicateKeyMessage(0, DuplicateCounselorMessage(), QStringLiteral("txtCounselorName"));
    // The typed name is compared, never put into a statement.
    AddSearchOption(QStringLiteral("Search for Counselor's Full Name"), QStringLiteral("CounselorName"), QStringLiteral(">="),
                    SearchColumnType::Text);

    SetFirstField(QStringLiteral("txtCounselorName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

void frmDRCounselors::LoadComboBoxes()
{
    LoadComboBox(CurrentSession(), cboJobTitle, CounselorJobTitlesSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
    LoadComboBox(CurrentSession(), cboDistrict, CounselorDistrictsSql(), QStringLiteral("DistNo"), QStringLiteral("DistName"));
    // The branches are read from the same table, once a district is shown.
    MarkListUnread(cboBranch, ListUnread(cboDistrict));
    cboDistrict->setCurrentIndex(-1);
    cboJobTitle->setCurrentIndex(-1);
}

void frmDRCounselors::FormLoaded()
{
    ReadCounselorEmailDomain();
    FixToLayout(this, QSize(642, 484));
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
    // Without the districts there are no branches to offer either: the
    // counselor's branch stays as stored, as the district does.
    MarkListUnread(cboBranch, ListUnread(cboDistrict));
    const QVariant district = GetComboValue(cboDistrict);
    if (district.isNull())
        return;
    try {
        const QList<BranchItem> branches = ReadBranches(*CurrentSession().gDataConnection, district.toInt());
        const QSignalBlocker quiet(cboBranch);
        cboBranch->addItem(kDistrictOffice, 0);
        for (const BranchItem& branch : branches)
            cboBranch->addItem(branch.name, branch.branchNo);
        cboBranch->setCurrentIndex(-1);
    } catch (const DataError& e) {
        MarkListUnread(cboBranch);
        TellLookupFailure(e, this);
        return;
    }
    // A branch number names a branch of one district: another district
    // starts at its district office. A shown counselor's branch is shown
    // by its own column.
    if (choosing)
        SetComboElement(cboBranch, 0, 0);
}
