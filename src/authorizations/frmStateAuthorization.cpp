#include "authorizations/frmStateAuthorization.h"

#include "authorizations/frmStateAuthorizationData.h"
#include "authorizations/frmStateAuthorizationTab.h"
#include "clientforms/ClientListHeader.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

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

} // namespace

frmStateAuthorization::frmStateAuthorization(Session& session, QWidget* parent) : RecordForm(session, kName, QStringLiteral("State Authorization"), parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildHeader(central, column);
    AuthorizationTab& fields = SetTabPart(0, std::make_unique<AuthorizationTab>(*this), central);
    column->addWidget(fields.Frame());
    column->addStretch(1);
    setCentralWidget(central);
    // A client made current by another window since: chosen in the list too.
    m_client.SetShowFollowedClient([this] {
        m_clientList.Select(ClientKey());
        LoadClient();
    });

    // Providers and view-only users browse; data entry users and
    // administrators edit.
    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask),
             .reports = {32},
             .caller = QStringLiteral("MainMenu"),
             .rows = {[this] { return TabRows{ClientAuthorizationsSql(), {ClientKey()}}; }},
             .steps = {fields.Steps()},
             .outsideRecords = {QStringLiteral("cboClients")}});
    SetReturnCaption(QStringLiteral("&Return to Previous Form"));
    SetClientForm(true);
    SetGeneratedKey(0, QStringLiteral("StateAuthorization"), QStringLiteral("ID"));
    SetPrompt(QStringLiteral("cboClients"), QStringLiteral("Please select a Client Name"));
    for (const auto& [control, prompt] : ClientListHeader::BoxPrompts())
        SetPrompt(control, prompt);
    SetFirstField(QStringLiteral("txtDocNo"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

void frmStateAuthorization::BuildHeader(QWidget* central, QVBoxLayout* column)
{
    m_clientList.Build(CurrentSession(), central, column, [this] { cboClients_Click(); });
    cboClients = m_clientList.cboClients;
}

bool frmStateAuthorization::CanEdit() const { return (ToolbarMask() & tbNew) != 0; }

// ---------------------------------------------------------------- loading

void frmStateAuthorization::LoadComboBoxes()
{
    // The client current when the screen opens is shown at once and its rows
    // load next; the whole list is read aside and put in place when read.
    m_clientList.ShowFirst(ClientKey());
    LoadComboBox(CurrentSession(), cboDRCounselor, ActiveCounselorsSql(), QStringLiteral("DRCounselorID"),
                               QStringLiteral("CounselorName"));
    cboDRCounselor->setCurrentIndex(-1);
    cboServiceCode->clear();
    cboServiceCode->addItem(QStringLiteral("40"), 1);
    cboServiceCode->addItem(QStringLiteral("69"), 2);
    cboServiceCode->setCurrentIndex(-1);
}

void frmStateAuthorization::LoadClient()
{
    LoadFieldsIntake();
    LoadFields();
}

void frmStateAuthorization::FormLoaded()
{
    OfferNewForClient();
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
    CurrentSession().gCurrentSocSecNo = chosen;
    SetClientKey(chosen);
    LoadClient();
}

// ---------------------------------------------------------------- showing a row

void frmStateAuthorization::OfferNewForClient()
{
    if (!ClientKey().isEmpty())
        return;
    // Until a client is chosen there is no one to add an authorization for.
    EnableDisableToolbars(this, false, tbNew, 0);
}

// ---------------------------------------------------------------- commands

QStringList frmStateAuthorization::DeleteRefusal(int tab)
{
    const QString usedBy = AuthorizationUsedBy(CurrentSession(), RecordsetOf(tab).Value(QStringLiteral("ID")).toLongLong());
    if (usedBy.isEmpty())
        return {};
    return {QStringLiteral("This record may not be deleted because the Authorization Number ")
                + QStringLiteral("is currently being used by at least one ") + usedBy,
            QStringLiteral("Delete function canceled")};
}
