#pragma once

#include "forms/template/RecordForm.h"

class Session;

class QGroupBox;
class QLabel;
class QLineEdit;

// The contract goals of one service (1 OST, 2 EPJDP): how many
// clients the contract expects in the fiscal year and in a month. Report
// building shows it modally before a contract report so that the goals can be
// corrected first; leaving it (Return or the close box) lets the report go on.
// It shows the one row of the service and never adds or deletes rows.
//
// Data entry users and administrators change the goals; every other user type
// only looks at them and returns.
class frmContracts : public RecordForm {
    Q_OBJECT

public:
    explicit frmContracts(Session& session, int service = 0, QWidget* parent = nullptr);

    // The service whose goals the screen shows; report building tells it
    // before it shows the screen.
    Q_INVOKABLE void ShowGoalsOf(int service);

private:
    class ContractTab;

    int m_service = 0;  // the service whose row the record set holds
    QGroupBox* fraContracts = nullptr;
    QLineEdit* txtServiceType = nullptr;
    QLineEdit* txtCSCTotalClients = nullptr;
    QLineEdit* txtCSCClientsMonth = nullptr;
    QLineEdit* txtContractNumber = nullptr;
    QLabel* lblContractNumber = nullptr;
    QLabel* lblView = nullptr;
    QLabel* Label2 = nullptr;
};
