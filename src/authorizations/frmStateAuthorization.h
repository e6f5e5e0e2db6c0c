#pragma once

#include "clientforms/ClientListHeader.h"
#include "forms/template/RecordForm.h"

class Session;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The department's service authorizations of one client at a time: the
// client is chosen in the screen's own client list (which makes it the
// current client), and its authorizations are paged in document-number
// order. Data entry users and administrators add, change and delete them;
// providers and view-only users browse and print; other user types browse.
//
// A new authorization is numbered when it is saved (the highest ID plus one)
// and belongs to the client the screen shows, whatever client another window
// has made current since. An authorization that case notes, status reports,
// follow-ups or placements still point at is not deleted.
//
// A counselor who has become inactive and a service code other than OST (1)
// and EPJDP (2) are shown as stored and kept by a save that leaves them.
class frmStateAuthorization : public RecordForm {
    Q_OBJECT

public:
    explicit frmStateAuthorization(Session& session, QWidget* parent = nullptr);

    void LoadComboBoxes() override;
    QStringList DeleteRefusal(int tab) override;

protected:
    void FormLoaded() override;

private:
    void BuildHeader(QWidget* central, QVBoxLayout* column);
    // The client list's choice: the chosen client becomes current and its
    // authorizations are loaded.
    void cboClients_Click();
    // The authorization's fields, a tab part of their own (frmStateAuthorizationTab.h).
    class AuthorizationTab;
    // The client's authorizations read again (the header shows the client).
    void LoadClient();
    // New is offered only while a client is shown.
    void OfferNewForClient();
    bool CanEdit() const;

    ClientListHeader m_clientList;
    QComboBox* cboClients = nullptr;
    QGroupBox* fraStateAuthorization = nullptr;
    QLineEdit* txtDistrictName = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QLineEdit* txtID = nullptr;
    QComboBox* cboDRCounselor = nullptr;
    QLineEdit* txtCSCSvcStartDate = nullptr;
    QLineEdit* txtCSCSvcEndDate = nullptr;
    QComboBox* cboServiceCode = nullptr;
    QCheckBox* chkDRAuth = nullptr;
    QLineEdit* txtEntryDate = nullptr;
};
