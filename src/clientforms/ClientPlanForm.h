#pragma once

#include "clientforms/ClientHeaderRows.h"
#include "forms/template/RecordForm.h"

#include <QList>
#include <QString>

#include <functional>

class Session;

class QComboBox;
class QGroupBox;
class QVBoxLayout;
struct FieldSpec;

// What a screen kept per case reads when it loads and when it follows
// another client, declared once in its constructor.
struct CaseDeclaration {
    // Fills the screen's own list of the client's cases (a loader that
    // chooses the only case loads its rows at once).
    std::function<void(QComboBox* list, const QString& client)> cases = {};
    // The screen's other lists for the client, filled before its cases, so
    // the rows of a case chosen at once show in them.
    std::function<void(const QString& client)> lists = {};
    // No case is the program's chosen plan while the screen lists its cases.
    bool clearsChosenPlan = false;
    // The row's position shown in the status bar each time the screen
    // becomes active again (the follow-ups are paged with the toolbar only).
    bool positionOnActivation = false;
};

// A client form kept per case: the client's header above, the "Select Case"
// frame with the screen's own list of the client's plans, and the rows of
// the case chosen there. Opened from the client intake form for the client
// current then; a client without a plan for the screen is told so and the
// screen closes at once. The case is the screen's own: choosing another one
// with unsaved typing asks first, and a new row belongs to the client and
// case the screen shows, whatever another window has made current since.
class ClientPlanForm : public RecordForm {
    Q_OBJECT

public:
    ClientPlanForm(Session& session, const QString& formName, const QString& title, QWidget* parent = nullptr);

    // The reports print the client of the header and the screen's case. A
    // client made current elsewhere meanwhile is noted as one the screen
    // printed its own client over (see Form_Activate).
    ReportRequest ReportContext() const override;

    void FieldChange(QWidget* control) override;

    // The declared lists, the case chosen afresh in the screen's own list.
    void LoadComboBoxes() override;

protected:
    // What the screen reads per case (see CaseDeclaration).
    void DeclareCases(CaseDeclaration cases) { m_cases = std::move(cases); }
    // A tab's rows for the declaration: its statement takes the client and
    // the case the screen shows (ServiceID 0 while none is chosen, which
    // finds no rows), or the client alone for rows kept per client.
    std::function<TabRows()> RowsOfCase(const QString& sql);
    std::function<TabRows()> RowsOfClient(const QString& sql);
    // The header's four boxes, on a grid added to column.
    void BuildClientHeader(QWidget* parent, QVBoxLayout* column);
    // The frame holding the plan list made from caseField ("Select Case" unless
    // the screen names it otherwise).
    QGroupBox* BuildCaseFrame(QWidget* parent, const FieldSpec& caseField,
                              const QString& frameName = QStringLiteral("fraCase"),
                              const QString& caption = QStringLiteral("Select Case"));
    // A frame's own title in blue (the captions inside keep their colour).
    static void BlueTitle(QGroupBox* frame);
    // The warning that refuses a client without a plan for the screen (none:
    // the screen lists plans whether or not the client has rows in them).
    void SetRefusal(const QString& message) { m_refusal = message; }
    // Controls the screen shows but the user never types in: their changes
    // mark nothing (the header boxes are always among them).
    void SetShownOnly(QList<QWidget*> controls) { m_shownOnly += controls; }

    // A case chosen in the list (by the user or because it is the only one):
    // it becomes the screen's case and its rows are loaded.
    virtual void cboServicePlan_Click();
    // After the case changed to PlanKey() (by the user or because it is the
    // only one), before its rows are loaded.
    virtual void PlanChosen() {}
    // The screen's case made the program's chosen plan again at every
    // activation.
    void MakePlanCurrent();

    // Back from the report menu, or activated again later, the screen stays
    // on the client it printed while another client is current; it follows
    // once yet another client is made current.
    void Form_Activate() override;
    // A client made current by another window since: shown now, its plans
    // listed again (an unsaved edit is dropped only when the user agrees).
    void ShowFollowedClient();

    QComboBox* cboServicePlan = nullptr;
    ClientHeaderBoxes m_header;

private:
    void RefuseClientWithoutPlan();

    CaseDeclaration m_cases;
    QString m_refusal;
    QList<QWidget*> m_shownOnly;
    bool m_refused = false;
    mutable QString m_printedOver;  // the current client when the screen printed another
};
