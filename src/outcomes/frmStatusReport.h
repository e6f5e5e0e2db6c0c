#pragma once

#include "clientforms/CaseAuthorizationList.h"
#include "clientforms/ClientPlanForm.h"

#include <QVariant>

#include <memory>

class Session;

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// The status reports of a client's authorized requested services: per
// service plan, dated reports that name the authorization they report on,
// why services are incomplete, the services in progress and the date by
// which the written evaluation is due.
//
// Opened from the client intake form for the client current then, which it
// hides while open and shows again on Return. The plan is chosen in the
// screen's own list of every service plan; its reports are paged in
// Sequence order, opening on the last. New and Modify need a chosen plan:
// the authorization list they offer is the client's authorizations of the
// plan's service code whose whole months cover the entry date. Reports are
// numbered over the whole table when saved. Types 3 and 9 also delete;
// types without a toolbar only browse and print.
//
// Every shown report is read against the client's whole authorization list,
// so a Modify and Save keeps the report's authorization. Cancel leaves no
// plan chosen (and so nothing to modify or delete); Delete shows the next
// report of the plan.
class frmStatusReport : public ClientPlanForm {
    Q_OBJECT

public:
    explicit frmStatusReport(Session& session, QWidget* parent = nullptr);

    // The report prints the screen's case and the status report shown.
    ReportRequest ReportContext() const override;

protected:
    // The plan chosen in the list: it becomes the screen's plan and its
    // reports are loaded; with unsaved typing the user is asked first.
    void cboServicePlan_Click() override;

private:
    // The report's fields, a tab part of their own.
    class ReportTab;
    // The Tools menu: Spell Check only while editing, the case-note history
    // only with an entry date.
    QList<ScreenMenu> OwnMenus();
    // The authorization chosen (after the template took the change).
    void cboAuthorizationNo_Click();
    void txtEntryDate_Change();
    long PlanServiceCode() const;
    // New, Modify and Delete only with a chosen plan.
    void ApplyPlanRule();
    void mnuSpellCheck();
    void mnuCaseNoteHistory();

    long m_shownReport = 0;  // Sequence of the report shown; 0 while none is shown
    std::unique_ptr<CaseAuthorizationList> m_authorizations;
    QGroupBox* fraServicePlan = nullptr;
    QGroupBox* fraGeneralInfo = nullptr;
    QLineEdit* txtEntryDate = nullptr;
    QLineEdit* txtSequence = nullptr;
    QComboBox* cboAuthorizationNo = nullptr;
    QLineEdit* txtServiceDates = nullptr;
    QLineEdit* txtDistrict = nullptr;
    QLineEdit* txtServiceCode = nullptr;
    QPlainTextEdit* txtIncompleteReason = nullptr;
    QPlainTextEdit* txtServicesInProgress = nullptr;
    QLineEdit* txtWrittenEvaluationDate = nullptr;
};
