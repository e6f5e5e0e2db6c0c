#pragma once

#include "clientforms/CaseAuthorizationList.h"
#include "clientforms/ClientPlanForm.h"

#include <memory>

class Session;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;

// How a client with a job placement or job retention plan got the job: for
// the chosen plan, the date the form was filled out, whether the department
// referred the client, the authorization billed, the employer and how the
// job was found (tab 0); and the client's employers, the newest hire first,
// with the pay and the days and hours worked (tab 1). An employer entered on
// tab 1 is saved first and then chosen for the placement on tab 0.
//
// Opened from the client intake form, which stays open behind it, for the
// client current then; a client without a job plan is told so and the screen
// closes at once. New is offered while the tab shown holds no row, and
// again right after the user changes tab: that is how a further placement of
// a plan, or a further employer, is added. Placements are never deleted.
//
// The screen keeps its own employer rows: the intake form's employment tab,
// open behind it, keeps its own.
class frmPlacement : public ClientPlanForm {
    Q_OBJECT

public:
    explicit frmPlacement(Session& session, QWidget* parent = nullptr);

protected:
    // New waits on the case and the tab's rows; Modify of a placement on a
    // chosen case.
    bool RecordAllows(Command command, int tab) const override;
    void FormLoaded() override;

private:
    // The two tabs, each built from a part of its own (frmPlacementTabs.h).
    class PlacementTab;
    class EmployerTab;
    static constexpr int kPlacementTab = 0;
    static constexpr int kEmployerTab = 1;

    // The chosen plan's primary service provider and the heading by plan.
    void ShowPlan();
    // The client's employers for tab 0's list; the placement's choice stays.
    void FillEmployerList();
    long PlanServiceCode() const;

    std::unique_ptr<CaseAuthorizationList> m_authorizations;
    // Set by a change of tab, until the next display: New is offered then
    // whatever the tab holds.
    bool m_newAfterTabChange = false;

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* fraEmployment = nullptr;
    QLabel* lblEmployment = nullptr;
    QLabel* lblNote = nullptr;
    QLineEdit* txtEntryDate = nullptr;
    QCheckBox* chkDRReferral = nullptr;
    QComboBox* cboAuthorizationNo = nullptr;
    QLineEdit* txtServiceDates = nullptr;
    QLineEdit* txtDistrict = nullptr;
    QLineEdit* txtServiceCode = nullptr;
    QComboBox* cboEmployers = nullptr;
    QLineEdit* txtProvider = nullptr;
    QPlainTextEdit* txtHowJobFound = nullptr;
    QComboBox* cboSalaryRate = nullptr;
};
