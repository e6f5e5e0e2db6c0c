#include "authorizations/frmStateAuthorization.h"

#include "authorizations/frmStateAuthorizationData.h"
#include "clientforms/ClientListHeader.h"
#include "forms/ControlKinds.h"
#include "forms/DataControls.h"
#include "forms/FieldTable.h"
#include "forms/FormRows.h"
#include "forms/FormSetup.h"
#include "forms/SelectionLists.h"
#include "forms/SetToolBar.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmStateAuthorization");

// The toolbars by user type: providers and view-only users browse and print;
// data entry users and administrators also add, change and delete.
constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
static_assert(kBrowseMask == 168);
constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbDelete | tbPrint | tbNavigation | tbReturn;
static_assert(kEditMask == 28328);

// A list item that shows a stored value the list does not offer; its text
// as stored (service code) is kept beside it.
constexpr int kStoredOnlyRole = Qt::UserRole + 1;
constexpr int kStoredTextRole = Qt::UserRole + 2;

using Kind = RecordForm::FieldKind;

// The document number is the department's own text: shown and saved as typed.
// The service code is a text column shown as the department's code: the
// screen shows and writes it itself.
const FieldSpec kFields[] = {
    {"txtDistrictName", "District Name:", nullptr, Kind::Text, "District Name"},
    {"txtDocNo", "Document Number:", "DocNo", Kind::Text, "Please enter the Document Number"},
    {"txtID", "State Authorization ID:", "ID", Kind::Text, "State Authorization ID"},
    {"cboDRCounselor", "Assigned ZOD Counselor:", "DRCounselorID", Kind::Combo, "Please select a DR Counselor Name"},
    {"txtCSCSvcStartDate", "Service Start Date:", "CSCSvcStartDate", Kind::Date, "Please enter the Date Service Begins"},
    {"txtCSCSvcEndDate", "Service End Date:", "CSCSvcEndDate", Kind::Date, "Please enter the Date Service Ends"},
    {"cboServiceCode", "Service Code:", nullptr, Kind::Combo, "Please select a Service Code"},
    {"chkDRAuth", "DR Authorized?", "DRAuth", Kind::Check, "Authorized by Dept of Rehab?", CaptionOnBox},
    {"txtEntryDate", "Date Entered:", "EntryDate", Kind::Date, "Please enter the Date Form Completed"},
};

bool IsStoredOnly(const QComboBox* list, int index)
{
    return index >= 0 && list->itemData(index, kStoredOnlyRole).toBool();
}

} // namespace

frmStateAuthorization::frmStateAuthorization(QWidget* parent) : RecordForm(kName, QStringLiteral("State Authorization"), parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildHeader(central, column);
    BuildFields(central, column);
    column->addStretch(1);
    setCentralWidget(central);

    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask), .caller = QStringLiteral("MainMenu")});
    SetReturnCaption(QStringLiteral("&Return to Previous Form"));
    SetClientForm(true);
    SetGeneratedKey(0, QStringLiteral("StateAuthorization"), QStringLiteral("ID"));
    DeclareFields(0, kFields);
    SetPrompt(QStringLiteral("cboClients"), QStringLiteral("Please select a Client Name"));
    for (const auto& [control, prompt] : ClientListHeader::BoxPrompts())
        SetPrompt(control, prompt);
    SetFirstField(QStringLiteral("txtDocNo"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

void frmStateAuthorization::BuildHeader(QWidget* central, QVBoxLayout* column)
{
    m_clientList.Build(central, column, [this] { cboClients_Click(); });
    cboClients = m_clientList.cboClients;
}

void frmStateAuthorization::BuildFields(QWidget* central, QVBoxLayout* column)
{
    fraStateAuthorization = new QGroupBox(QStringLiteral("State Authorization Information"), central);
    fraStateAuthorization->setObjectName(QStringLiteral("fraStateAuthorization"));
    auto* form = new QFormLayout(fraStateAuthorization);
    form->setLabelAlignment(Qt::AlignRight);
    const FieldControls made = AddFieldRows(form, fraStateAuthorization, kFields);
    txtDistrictName = made.Get<QLineEdit>("txtDistrictName");
    txtDocNo = made.Get<QLineEdit>("txtDocNo");
    txtID = made.Get<QLineEdit>("txtID");
    txtID->setAlignment(Qt::AlignRight);
    cboDRCounselor = made.Get<QComboBox>("cboDRCounselor");
    txtCSCSvcStartDate = made.Get<QLineEdit>("txtCSCSvcStartDate");
    txtCSCSvcEndDate = made.Get<QLineEdit>("txtCSCSvcEndDate");
    cboServiceCode = made.Get<QComboBox>("cboServiceCode");
    chkDRAuth = made.Get<QCheckBox>("chkDRAuth");
    txtEntryDate = made.Get<QLineEdit>("txtEntryDate");
    for (QLineEdit* narrow : {txtID, txtCSCSvcStartDate, txtCSCSvcEndDate, txtEntryDate})
        narrow->setMaximumWidth(120);
    cboServiceCode->setMaximumWidth(120);
    column->addWidget(fraStateAuthorization);
}

bool frmStateAuthorization::CanEdit() const { return (ToolbarMask() & tbNew) != 0; }

// ---------------------------------------------------------------- loading

void frmStateAuthorization::LoadComboBoxes()
{
    gLastAnswer = m_clientList.Fill();
    // The client current when the screen opens is chosen; its rows load next.
    m_clientList.Select(ClientKey());
    gLastAnswer = LoadComboBox(cboDRCounselor, ActiveCounselorsSql(), QStringLiteral("DRCounselorID"),
                               QStringLiteral("CounselorName"));
    cboDRCounselor->setCurrentIndex(-1);
    cboServiceCode->clear();
    cboServiceCode->addItem(QStringLiteral("40"), 1);
    cboServiceCode->addItem(QStringLiteral("69"), 2);
    cboServiceCode->setCurrentIndex(-1);
}

void frmStateAuthorization::LoadFields()
{
    LoadFieldsIntake();
    SetQuery(0, ClientAuthorizationsSql(), {ClientKey()});
    RecordForm::LoadFields();
}

void frmStateAuthorization::FormLoaded()
{
    OfferNewForClient();
}

void frmStateAuthorization::ShowFollowedClient()
{
    // A client made current by another window since: chosen in the list too.
    m_clientList.Select(ClientKey());
    LoadFields();
}

void frmStateAuthorization::cboClients_Click()
{
    MakeActive();
    const QString chosen = m_clientList.ChosenClient();
    if (chosen.isEmpty())
        return;
    if (chosen == ClientKey() && RecordModeOf(0) != ModeModify && RecordModeOf(0) != ModeNew)
        return;
    if (IsCommandRunning() || !ConfirmAbandonChanges(this, 0)) {
        m_clientList.Select(ClientKey());  // the record being edited stays, and so does its client
        return;
    }
    gCurrentSocSecNo = chosen;
    SetClientKey(chosen);
    LoadFields();
}

// ---------------------------------------------------------------- showing a row

void frmStateAuthorization::DisplayFields()
{
    {
        BrowseModeHold hold(RecordState(), 0);
        RemoveStoredOnlyItems(cboDRCounselor);
        RemoveStoredOnlyItems(cboServiceCode);
    }
    RecordForm::DisplayFields();
    OfferNewForClient();
}

void frmStateAuthorization::RemoveStoredOnlyItems(QComboBox* list)
{
    for (int i = list->count() - 1; i >= 0; --i)
        if (IsStoredOnly(list, i))
            list->removeItem(i);
}

void frmStateAuthorization::DisplayExtra(int, Recordset& rs)
{
    BrowseModeHold hold(RecordState(), 0);
    ShowStoredCounselor(rs.Value(QStringLiteral("DRCounselorID")));
    ShowStoredServiceCode(rs.Value(QStringLiteral("ServiceCode")));
}

void frmStateAuthorization::ShowStoredCounselor(const QVariant& value)
{
    if (value.isNull() || GetComboValue(cboDRCounselor) == QVariant(value.toInt()))
        return;
    // A counselor no longer in the list of active counselors.
    const qlonglong id = value.toLongLong();
    const std::optional<QString> name = CounselorName(id);
    const QString text = name ? *name + QStringLiteral(" (inactive)") : QString::number(id) + QStringLiteral(" (not on file)");
    cboDRCounselor->addItem(text, static_cast<int>(id));
    cboDRCounselor->setItemData(cboDRCounselor->count() - 1, true, kStoredOnlyRole);
    cboDRCounselor->setCurrentIndex(cboDRCounselor->count() - 1);
}

void frmStateAuthorization::ShowStoredServiceCode(const QVariant& value)
{
    const QString code = value.isNull() ? QString() : value.toString().trimmed();
    if (code.isEmpty()) {
        cboServiceCode->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < cboServiceCode->count(); ++i)
        if (!IsStoredOnly(cboServiceCode, i) && QString::number(cboServiceCode->itemData(i).toInt()) == code) {
            cboServiceCode->setCurrentIndex(i);
            return;
        }
    // A code the department's list does not hold: shown and kept as stored.
    cboServiceCode->addItem(code, code.toInt());
    const int added = cboServiceCode->count() - 1;
    cboServiceCode->setItemData(added, true, kStoredOnlyRole);
    cboServiceCode->setItemData(added, code, kStoredTextRole);
    cboServiceCode->setCurrentIndex(added);
}

void frmStateAuthorization::OfferNewForClient()
{
    if (!ClientKey().isEmpty())
        return;
    // Until a client is chosen there is no one to add an authorization for.
    EnableDisableToolbars(this, false, tbNew, 0);
}

void frmStateAuthorization::FieldChange(QWidget* control)
{
    if (control == cboClients)
        return;  // handled by the list's own choice
    if (control == cboDRCounselor) {
        const QVariant counselor = GetComboValue(cboDRCounselor);
        txtDistrictName->setText(counselor.isNull() ? QString() : getDistrictName(counselor.toLongLong()));
    }
    RecordForm::FieldChange(control);
}

// ---------------------------------------------------------------- commands

void frmStateAuthorization::mnuNew()
{
    if (ClientKey().isEmpty()) {
        MenuNotAvailable();
        return;
    }
    RecordForm::mnuNew();
}

void frmStateAuthorization::NewRecordDefaults()
{
    RemoveStoredOnlyItems(cboDRCounselor);
    RemoveStoredOnlyItems(cboServiceCode);
    cboDRCounselor->setCurrentIndex(-1);
    cboServiceCode->setCurrentIndex(-1);
}

void frmStateAuthorization::NewRecordEdits()
{
    // Today's date is filled in as typed: it counts as a change.
    txtEntryDate->setText(UsDateText(Today()));
}

void frmStateAuthorization::WriteExtraColumns(int, Recordset& rs)
{
    const int index = cboServiceCode->currentIndex();
    QVariant code;
    if (IsStoredOnly(cboServiceCode, index))
        code = cboServiceCode->itemData(index, kStoredTextRole).toString();
    else if (index >= 0)
        code = QString::number(cboServiceCode->itemData(index).toInt());
    rs.SetValue(QStringLiteral("ServiceCode"), code);
}

void frmStateAuthorization::mnuDelete()
{
    if (RecordModeOf(0) != ModeBrowse)
        return;  // only a row shown in browse mode is deleted
    RecordForm::mnuDelete();
}

QStringList frmStateAuthorization::DeleteRefusal(int tab)
{
    const QString usedBy = AuthorizationUsedBy(RecordsetOf(tab).Value(QStringLiteral("ID")).toLongLong());
    if (usedBy.isEmpty())
        return {};
    return {QStringLiteral("This record may not be deleted because the Authorization Number ")
                + QStringLiteral("is currently being used by at least one ") + usedBy,
            QStringLiteral("Delete function canceled")};
}
