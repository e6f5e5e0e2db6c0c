#pragma once

#include "forms/template/RecordForm.h"

class QGroupBox;
class QLineEdit;

// The signed-in user's own information: first and last name, password and
// telephone extension. The login name is shown and never stored.
//
// The password box never shows the stored password (a hash); a typed password
// is stored as its hash and an empty box keeps the current one.
class frmPassword : public RecordForm {
    Q_OBJECT

public:
    explicit frmPassword(QWidget* parent = nullptr);

    platform::Recordset& RecordsetOf(int tab) override;
    void LoadFields() override;
    // Stores the row; a store the database refuses leaves the typed values on
    // screen in modify mode, so the user may try again or cancel.
    void UpdateFields() override;

protected:
    void DisplayExtra(int tab, platform::Recordset& rs) override;

private:
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtExt = nullptr;
    QLineEdit* txtUpdate = nullptr;
};
