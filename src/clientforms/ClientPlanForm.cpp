#include "clientforms/ClientPlanForm.h"

#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/fields/FieldRules.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "platform/system/MessageBox.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace platform;

ClientPlanForm::ClientPlanForm(Session& session, const QString& formName, const QString& title, QWidget* parent)
    : RecordForm(session, formName, title, parent)
{
    SetClientForm(true);
    SetPlanForm(true);
    m_client.SetShowFollowedClient([this] { ShowFollowedClient(); });
    for (const auto& [control, prompt] : ClientHeaderPrompts())
        SetPrompt(control, prompt);
}

void ClientPlanForm::BuildClientHeader(QWidget* parent, QVBoxLayout* column)
{
    auto* grid = new QGridLayout;
    // Shown, never typed: the field rules lock the boxes.
    m_header = AddClientHeaderRows(grid, parent, 0, false);
    SetShownOnly({m_header.txtSSN, m_header.txtFirstName, m_header.txtHomePhone, m_header.txtLastName});
    column->addLayout(grid);
}

void ClientPlanForm::BlueTitle(QGroupBox* frame)
{
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: blue; }").arg(frame->objectName()));
}

QGroupBox* ClientPlanForm::BuildCaseFrame(QWidget* parent, const FieldSpec& caseField, const QString& frameName,
                                          const QString& caption)
{
    auto* fraCase = new QGroupBox(caption, parent);
    fraCase->setObjectName(frameName);
    auto* caseRow = new QFormLayout(fraCase);
    caseRow->setLabelAlignment(Qt::AlignRight);
    const FieldSpec fields[] = {caseField};
    cboServicePlan = AddFieldRows(caseRow, fraCase, fields).Get<QComboBox>(caseField.name);
    return fraCase;
}

void ClientPlanForm::Form_Activate()
{
    if (!m_printedOver.isEmpty() && CurrentSession().gCurrentSocSecNo != m_printedOver)
        m_printedOver.clear();  // another client since: followed as usual
    if (m_printedOver.isEmpty())
        RecordForm::Form_Activate();
    else
        MakeFieldRulesActive(this);
    // Inside the template's question whether to follow another client, the
    // question's own activation changes nothing.
    if (m_refused || IsCommandRunning())
        return;
    if (!m_refusal.isEmpty() && cboServicePlan && cboServicePlan->count() == 0) {
        // Refused once the window system has finished making the screen
        // active: unloading it from inside its own activation would leave the
        // window system holding a window that is gone.
        m_refused = true;
        QMetaObject::invokeMethod(this, &ClientPlanForm::RefuseClientWithoutPlan, Qt::QueuedConnection);
        return;
    }
    MakePlanCurrent();
    if (m_cases.positionOnActivation && isVisible() && cboServicePlan && cboServicePlan->count() > 0)
        ShowRecordPosition(this, CurrentTab());
}

void ClientPlanForm::RefuseClientWithoutPlan()
{
    hide();
    RestoreMousePointer();
    ShowMessage(m_refusal, vbOKOnly | vbExclamation);
    mnuReturn();
}

void ClientPlanForm::ShowFollowedClient()
{
    {
        BrowseModeHold hold(RecordState(), 0);
        for (QLineEdit* box : {m_header.txtSSN, m_header.txtFirstName, m_header.txtHomePhone, m_header.txtLastName})
            box->clear();  // a client without an intake row shows none
    }
    LoadFieldsIntake();
    LoadComboBoxes();
    LoadFields();
}

void ClientPlanForm::LoadComboBoxes()
{
    // The case is chosen in the screen's own list, never taken from another window.
    SetPlanKey(0);
    if (m_cases.clearsChosenPlan)
        CurrentSession().gServiceID = 0;
    if (m_cases.lists)
        m_cases.lists(ClientKey());
    if (m_cases.cases)
        m_cases.cases(cboServicePlan, ClientKey());
}

std::function<TabRows()> ClientPlanForm::RowsOfCase(const QString& sql)
{
    return [this, sql] { return TabRows{sql, {ClientKey(), PlanKey()}}; };
}

std::function<TabRows()> ClientPlanForm::RowsOfClient(const QString& sql)
{
    return [this, sql] { return TabRows{sql, {ClientKey()}}; };
}

void ClientPlanForm::MakePlanCurrent()
{
    if (PlanKey() > 0)
        CurrentSession().gServiceID = PlanKey();
}

ReportRequest ClientPlanForm::ReportContext() const
{
    // This screen's case, whatever another window has made current since.
    ReportRequest request = RecordForm::ReportContext();
    request.serviceID = PlanKey();
    if (CurrentSession().gCurrentSocSecNo != ClientKey())
        m_printedOver = CurrentSession().gCurrentSocSecNo;
    return request;
}

void ClientPlanForm::FieldChange(QWidget* control)
{
    if (control && control == cboServicePlan) {
        cboServicePlan_Click();
        return;
    }
    if (m_shownOnly.contains(control))
        return;
    RecordForm::FieldChange(control);
}

void ClientPlanForm::cboServicePlan_Click()
{
    const QVariant value = GetComboValue(cboServicePlan);
    if (value.isNull())
        return;
    MakeActive();
    // Another case drops an unsaved New or Modify only when the user agrees;
    // kept, the list shows the screen's case again.
    if (value.toInt() != PlanKey() && !ConfirmAbandonChanges(this, CurrentTab())) {
        const QSignalBlocker quiet(cboServicePlan);
        cboServicePlan->setCurrentIndex(PlanKey() > 0 ? cboServicePlan->findData(PlanKey()) : -1);
        return;
    }
    SetPlanKey(value.toInt());
    CurrentSession().gServiceID = PlanKey();
    PlanChosen();
    LoadFields();
    // A screen that adds rows on one tab only offers New there for this case.
    ShowNewForTab(CurrentTab());
}
