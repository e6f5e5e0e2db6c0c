#pragma once

#include "clientforms/ClientPlanForm.h"

class Session;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// The follow-up of a client's job placement or job retention case: the 30-,
// 60- and 90-day follow-up dates, whether the follow-up closes the case and
// why, the services given, whether and when the department counselor was
// notified, the authorization it is done under and the date entered.
//
// Opened from the client intake form for the client current then; the case
// is chosen in the screen's own list of the client's job plans (chosen by
// itself when there is only one). A case has at most one follow-up: New is
// offered only while the chosen case has none, and a shown follow-up is
// changed with Modify. Follow-ups are never deleted. A client without a job
// case is told so and the screen closes at once.
//
// A new follow-up belongs to the client and case the screen shows, whatever
// another window has made current since; a client made current elsewhere is
// shown when the screen becomes active again. The follow-up report prints the
// screen's case and the authorization of the follow-up shown (or just
// chosen). View-only users browse and print.
class frmFollowUp : public ClientPlanForm {
    Q_OBJECT

public:
    explicit frmFollowUp(Session& session, QWidget* parent = nullptr);

    // The report prints the screen's case and the shown row's authorization.
    ReportRequest ReportContext() const override;

private:
    // The follow-up's fields, a tab part of their own.
    class FollowUpTab;
    // The authorization chosen in the list: its block is shown and it
    // becomes the authorization the report prints (after the template took
    // the change, through the tab part's field hook).
    void cboAuthorizationNo_Click();
    // The case's primary service provider, for the screen's client.
    QString CaseProvider() const;

    long m_authorizationId = 0;
    QGroupBox* fraFollowUp = nullptr;
    QComboBox* cboAuthorizationNo = nullptr;
    QLineEdit* txtServiceDates = nullptr;
    QLineEdit* txtDistrict = nullptr;
    QLineEdit* txtServiceCode = nullptr;
    QLineEdit* txtDate30Day = nullptr;
    QLineEdit* txtDate60Day = nullptr;
    QLineEdit* txtDate90Day = nullptr;
    QCheckBox* chkCaseClosure = nullptr;
    QPlainTextEdit* txtCaseClosureExplain = nullptr;
    QPlainTextEdit* txtFollowUpServices = nullptr;
    QCheckBox* chkDrCounselorNotified = nullptr;
    QLineEdit* txtDrCounselorNotifyDate = nullptr;
    QLineEdit* txtProvider = nullptr;
    QLineEdit* txtEntryDate = nullptr;
};
