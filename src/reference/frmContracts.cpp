#include "reference/frmContracts.h"

#include "forms/controls/ControlKinds.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/recordset/Recordset.h"
#include "reference/frmContractsData.h"
#include "reference/frmContractsTab.h"
#include "state/Session.h"

#include <QLineEdit>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmContracts");
const QString kTitle = QStringLiteral("Department of Rehabilitation Contracts");

} // namespace

frmContracts::frmContracts(Session& session, int service, QWidget* parent) : RecordForm(session, kName, kTitle, parent), m_service(service)
{
    setObjectName(kName);
    // No rows are added, deleted, printed, searched or moved between here.
    // Data entry users and administrators change the goals; the other user
    // types look at them and return to the report.
    constexpr int kEditMask = tbModify | tbSave | tbCancel | tbReturn;
    static_assert(kEditMask == 19464);
    Declare({.offered = OnlyDataEntryEdits(tbReturn, kEditMask),
             .design = {.hiddenItems = {QStringLiteral("mnuNew"), QStringLiteral("mnuDelete"), QStringLiteral("mnuPrint"),
                                        QStringLiteral("mnuEdit"), QStringLiteral("mnuNavigation")}},
             // Shown by report building while the report menu waits for it.
             .returnKeepsReportMenu = true,
             // The one row of the service shown, read anew each time the screen loads.
             .rows = {RowsSource([this] { return TabRows{ContractGoalsSql(), {m_service}}; }).In(gContractsRecordset)}});
    auto* central = new QWidget(this);
    SetTabPart(0, std::make_unique<ContractTab>(*this), central);
    setCentralWidget(central);

    SetCaption(kTitle);
    SetOwnColumn(0, QStringLiteral("CSCTotalClients"));
    SetOwnColumn(0, QStringLiteral("CSCClientsMonth"));
    SetFirstField(QStringLiteral("txtCSCTotalClients"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

void frmContracts::ShowGoalsOf(int service)
{
    if (service == m_service)
        return;
    m_service = service;
    // Loaded already (shown for the other contract report): its row is read anew.
    if (IsLoaded()) {
        MakeActive();
        LoadFields();
    }
}
