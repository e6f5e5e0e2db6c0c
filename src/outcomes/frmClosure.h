#pragma once

#include "clientforms/ClientPlanForm.h"

class Session;

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// The closure of one of a client's cases (a service plan): when and why it
// was closed, when the client and the department counselor were told, and
// when the form was filled in; beside it, for information, the case's
// primary service provider and the client's counselor.
//
// Opened from the client intake form for the client current then, which it
// hides until Return. The case is chosen in the screen's own list of every
// plan the client has rows in (chosen by itself when there is only one). A
// case has at most one closure: New is offered only while the chosen case has
// none, and a shown closure is changed with Modify. Closures are never
// deleted. A client without any plan is told so and the screen closes at once.
//
// A new closure belongs to the client and case the screen shows, whatever
// another window has made current since. View-only users browse and print.
class frmClosure : public ClientPlanForm {
    Q_OBJECT

public:
    explicit frmClosure(Session& session, QWidget* parent = nullptr);

private:
    // The closure's fields, a tab part of their own.
    class ClosureTab;
    // The case's provider and the client's counselor, for the screen's client and case.
    void ShowProviderAndCounselor();

    QGroupBox* fraClosure = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtCloseDate = nullptr;
    QLineEdit* txtDRCounselor = nullptr;
    QPlainTextEdit* txtClosureReason = nullptr;
    QLineEdit* txtClientNotificationDate = nullptr;
    QLineEdit* txtCounselorNotificationDate = nullptr;
    QLineEdit* txtProvider = nullptr;
    QLineEdit* txtEntryDate = nullptr;
};
