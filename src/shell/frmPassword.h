#pragma once

#include "forms/template/RecordForm.h"

class Session;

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
    explicit frmPassword(Session& session, QWidget* parent = nullptr);

private:
    class OwnInformation;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtExt = nullptr;
    QLineEdit* txtUpdate = nullptr;
};
