#pragma once

#include "forms/template/RecordForm.h"

class Session;

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// User maintenance: an administrator browses the program's users one at a
// time, adds users and changes them. Users are never deleted; a user is
// retired by giving it a type whose code is 0 or less.
//
// Passwords are kept as hashes: the password box never shows the stored
// value, a typed password is stored as its hash, and an empty box keeps the
// current password (a new user must be given one).
//
// At least one administrator (type 9) always remains: a change that would
// take the type from the last one is refused when it is saved.
class frmUsers : public RecordForm {
    Q_OBJECT

public:
    explicit frmUsers(Session& session, QWidget* parent = nullptr);

    void LoadComboBoxes() override;

    // The messages of the form.
    static QString DuplicateUserMessage();
    static QString PasswordRequiredMessage();
    static QString LastAdministratorMessage();

private:
    class UserTab;

    // True when the row being changed is the only administrator left in the
    // database; the caller holds the transaction that stores the change.
    bool IsLastAdministrator();
    // Inside the save's transaction: a change that would leave no
    // administrator is refused.
    SaveRefusal KeepsAnAdministrator(bool adding);

    QGroupBox* fraUserInfo = nullptr;
    QGroupBox* fraNotes = nullptr;
    QLabel* lblNote = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QComboBox* cboType = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtExt = nullptr;
    QLineEdit* txtEmail = nullptr;
    QComboBox* cboJobTitle = nullptr;
    QLineEdit* txtUpdate = nullptr;
};
