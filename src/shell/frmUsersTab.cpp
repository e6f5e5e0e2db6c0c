/*
 * Edits one user's row: a field table describes the inputs, the layout code turns it into
 * controls, and the save is first checked and then completed with values the plain fields cannot
 * supply. The checks refuse a new user without a password and a login name another row holds, each
 * time leaving the typed text in place. The write step trims the texts, builds the full name,
 * stamps the time and hashes a typed password. Checking and writing shape the login name alike, so
 * the name tested is the name stored.
 */
#include "shell/frmUsersTab.h"

#include "forms/controls/FormRows.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "services/PasswordHash.h"
#include "shell/frmUsersData.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

using namespace platform;

namespace {

using Kind = RecordForm::FieldKind;

// The password box is not bound: the stored value is a hash, never shown.
const FieldSpec kFields[] = {
    {"txtID", "User ID:", "ID", Kind::Text, "Please enter Employee Number or 'NEW' for automatic assignment"},
    {"txtFirstName", "First Name:", "FirstName", Kind::Text, "Please enter your First Name"},
    {"txtLastName", "Last Name:", "LastName", Kind::Text, "Please enter your Last Name"},
    {"cboType", "User Type:", "UserType", Kind::Combo, "Select the type of User"},
    {"txtUserName", "User/Login Name:", "UserName", Kind::Upper, "Enter the User's Login ID"},
    {"txtPassword", "Password:", nullptr, Kind::Text, "Please enter your password"},
    {"txtExt", "Phone Number or Ext:", "Ext", Kind::Text, "Please enter your Phone Extension (optional)"},
    {"txtEmail", "Email Address:", "Email", Kind::Text, "Please enter your Email Address (optional)"},
    {"cboJobTitle", "Job Title:", "JobTitleID", Kind::Combo},
    {"txtUpdate", "Date of Last Update:", "DateOfLastUpdate", Kind::Date},
};

} // namespace

// Hands out the same table that Build turns into rows, so a change to kFields reaches both. A new
// entry also needs its own Get line in Build before the screen can use the control.
FieldTable frmUsers::UserTab::Fields() { return FieldTable(kFields); }

// Checks shows this only after UserNameTaken has found the name on another row; a failed lookup
// goes through SaveRefused instead.
QString frmUsers::DuplicateUserMessage()
{
    return QStringLiteral("This User already exists in the database.") + vbCrLf + QStringLiteral("Update Canceled.");
}

QString frmUsers::PasswordRequiredMessage() { return QStringLiteral("Password is a required field"); }

// Makes the two group boxes, the fields above and the note below. The controls are looked up by
// the names in kFields, so a name changed there must be changed in the matching Get call too, and
// the widget type asked for must suit the field's kind.
void frmUsers::UserTab::Build(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    m_screen.fraUserInfo = new QGroupBox(QStringLiteral("User Information"), page);
    m_screen.fraUserInfo->setObjectName(QStringLiteral("fraUserInfo"));
    auto* form = new QFormLayout(m_screen.fraUserInfo);
    const FieldControls made = AddFieldRows(form, m_screen.fraUserInfo, kFields);
    m_screen.txtID = made.Get<QLineEdit>("txtID");
    m_screen.txtID->setAlignment(Qt::AlignRight);
    m_screen.txtID->setMaximumWidth(120);
    m_screen.txtFirstName = made.Get<QLineEdit>("txtFirstName");
    m_screen.txtLastName = made.Get<QLineEdit>("txtLastName");
    m_screen.cboType = made.Get<QComboBox>("cboType");
    m_screen.txtUserName = made.Get<QLineEdit>("txtUserName");
    m_screen.txtPassword = made.Get<QLineEdit>("txtPassword");
    // The table makes this an ordinary text field; the masking is added here, so it must stay
    // after the Get that fetches the box.
    m_screen.txtPassword->setEchoMode(QLineEdit::Password);
    m_screen.txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    m_screen.txtExt = made.Get<QLineEdit>("txtExt");
    m_screen.txtEmail = made.Get<QLineEdit>("txtEmail");
    m_screen.cboJobTitle = made.Get<QComboBox>("cboJobTitle");
    m_screen.txtUpdate = made.Get<QLineEdit>("txtUpdate");
    m_screen.txtUpdate->setMaximumWidth(120);
    column->addWidget(m_screen.fraUserInfo);

    m_screen.fraNotes = new QGroupBox(page);
    m_screen.fraNotes->setObjectName(QStringLiteral("fraNotes"));
    auto* notes = new QVBoxLayout(m_screen.fraNotes);
    m_screen.lblNote = new QLabel(m_screen.fraNotes);
    m_screen.lblNote->setObjectName(QStringLiteral("lblNote"));
    m_screen.lblNote->setWordWrap(true);
    m_screen.lblNote->setText(QStringLiteral("To Inactivate a User Name, Select 'INACTIVE' from the 'User Type' ")
                              + QStringLiteral("Selection box"));
    notes->addWidget(m_screen.lblNote);
    column->addWidget(m_screen.fraNotes);
    column->addStretch(1);
}

// Puts in the word that the field's own prompt names for automatic numbering.
void frmUsers::UserTab::NewDefaults() { m_screen.txtID->setText(QStringLiteral("NEW")); }

// Returns true to let the save go on and false to stop it. The password is tested first because
// that needs no database; only then is the login name looked up.
bool frmUsers::UserTab::Checks()
{
    // The argument is the tab's index; this screen has one tab, so it is 0.
    const bool adding = m_screen.RecordModeOf(0) == ModeNew;
    // Blanks alone count as empty, just as in Write: three typed spaces would leave a new user
    // with no hash stored, so they are refused here.
    if (adding && m_screen.txtPassword->text().trimmed().isEmpty()) {
        // An empty box keeps the current password; a new user has none to keep.
        QApplication::beep();
        ShowMessage(PasswordRequiredMessage(), vbOKOnly | vbExclamation);
        m_screen.txtPassword->setFocus();
        return false;
    }
    // Login names identify the user at sign-in, so two rows may not share one
    // (text compares without regard to case, as the login does).
    // The table does not refuse them itself; the typed values stay on screen.
    const QString userName = m_screen.txtUserName->text().trimmed().toUpper();
    // Without a name there is nothing to compare, so the database is not asked.
    if (userName.isEmpty())
        return true;
    try {
        // When editing, the current row's ID is left out of the search. Otherwise user 7, saved
        // with an unchanged login name and only a new phone extension, would be reported as a
        // duplicate of himself. A new user has no row yet, so nothing is left out.
        if (!UserNameTaken(m_screen.CurrentSession(), userName, adding ? std::nullopt : std::optional(gUsersRecordset.Value(QStringLiteral("ID")))))
            return true;
    } catch (const DataError& e) {
        // The check could not read the names (locked, lost connection): the
        // save is refused the same way as the store itself would be.
        m_screen.SaveRefused(gUsersRecordset, e, QStringLiteral("frmUsers:UpdateFields"));
        return false;
    }
    QApplication::beep();
    ShowMessage(DuplicateUserMessage(), vbOKOnly | vbExclamation);
    m_screen.txtUserName->setFocus();
    return false;
}

// Fills the row with the values that need more than a copy from their control. The second argument
// is not used: new and existing rows are written alike.
void frmUsers::UserTab::Write(Recordset& rs, bool)
{
    // The login name is stored without the blanks typed around it; the login
    // drops them from the typed name too.
    rs.SetValue(QStringLiteral("UserName"), m_screen.txtUserName->text().trimmed().toUpper());
    const QString first = m_screen.txtFirstName->text().trimmed();
    const QString last = m_screen.txtLastName->text().trimmed();
    rs.SetValue(QStringLiteral("DateOfLastUpdate"), Now());
    rs.SetValue(QStringLiteral("FirstName"), first);
    rs.SetValue(QStringLiteral("LastName"), last);
    // The full name is kept in a column of its own, built from the trimmed parts: " Ann " and
    // "Lee" give "Ann Lee". It has to be rewritten whenever either part is, or the columns would
    // disagree.
    rs.SetValue(QStringLiteral("Name"), first + u' ' + last);
    rs.SetValue(QStringLiteral("Ext"), m_screen.txtExt->text().trimmed());
    const QString password = m_screen.txtPassword->text().trimmed();
    // With an empty box the Password column is not touched, which is how an existing user keeps
    // the old one. The hash is made from the trimmed text, so " abc " and "abc" are the same
    // password here.
    if (!password.isEmpty()) {
        const QString hash = HashPassword(password);
        // An empty hash means hashing failed. Throwing before SetValue keeps an empty value from
        // replacing the stored hash.
        if (hash.isEmpty())
            throw DataError(7, QStringLiteral("Out of memory while protecting the password."));
        rs.SetValue(QStringLiteral("Password"), hash);
    }
    const QVariant type = GetComboValue(m_screen.cboType);
    if (!type.isNull() && type.toInt() > 0)
        rs.SetValue(QStringLiteral("IsActive"), true);
}

// Clearing matters for the next save as well as for display: Write takes any text in the box as a
// new password, so text typed for one user could otherwise be hashed into the next user's row.
void frmUsers::UserTab::Show(Recordset* row)
{
    if (!row)
        return;
    // The stored password is a hash: the box stays empty.
    m_screen.txtPassword->clear();
}
