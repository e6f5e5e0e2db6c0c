#include "shell/frmUsers.h"

#include "services/ErrorReport.h"
#include "forms/FieldTable.h"
#include "forms/FormRows.h"
#include "forms/SetToolBar.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "forms/SelectionLists.h"
#include "shell/frmUsersData.h"
#include "platform/data/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/data/Recordset.h"
#include "state/DataAccessState.h"
#include "state/UserType.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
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

// A transaction on a connection, rolled back unless it was committed.
class SaveTransaction {
public:
    explicit SaveTransaction(Connection& connection) : m_connection(connection) { m_connection.BeginTrans(); }
    ~SaveTransaction()
    {
        if (!m_open)
            return;
        try {
            m_connection.RollbackTrans();
        } catch (const DataError&) {
        }
    }
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
    void Commit()
    {
        m_connection.CommitTrans();
        m_open = false;
    }

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace

frmUsers::frmUsers(QWidget* parent)
    : RecordForm(QStringLiteral("frmUsers"), QStringLiteral("Update Users Screen"), parent)
{
    setObjectName(QStringLiteral("frmUsers"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    fraUserInfo = new QGroupBox(QStringLiteral("User Information"), central);
    fraUserInfo->setObjectName(QStringLiteral("fraUserInfo"));
    auto* form = new QFormLayout(fraUserInfo);
    const FieldControls made = AddFieldRows(form, fraUserInfo, kFields);
    txtID = made.Get<QLineEdit>("txtID");
    txtID->setAlignment(Qt::AlignRight);
    txtID->setMaximumWidth(120);
    txtFirstName = made.Get<QLineEdit>("txtFirstName");
    txtLastName = made.Get<QLineEdit>("txtLastName");
    cboType = made.Get<QComboBox>("cboType");
    txtUserName = made.Get<QLineEdit>("txtUserName");
    txtPassword = made.Get<QLineEdit>("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    txtExt = made.Get<QLineEdit>("txtExt");
    txtEmail = made.Get<QLineEdit>("txtEmail");
    cboJobTitle = made.Get<QComboBox>("cboJobTitle");
    txtUpdate = made.Get<QLineEdit>("txtUpdate");
    txtUpdate->setMaximumWidth(120);
    column->addWidget(fraUserInfo);

    fraNotes = new QGroupBox(central);
    fraNotes->setObjectName(QStringLiteral("fraNotes"));
    auto* notes = new QVBoxLayout(fraNotes);
    lblNote = new QLabel(fraNotes);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setText(QStringLiteral("To Inactivate a User Name, Select 'INACTIVE' from the 'User Type' ")
                     + QStringLiteral("Selection box"));
    notes->addWidget(lblNote);
    column->addWidget(fraNotes);
    column->addStretch(1);
    setCentralWidget(central);

    constexpr int kMask = tbNew | tbModify | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
    static_assert(kMask == 27816);
    Declare({.offered = EveryType(kMask), .caller = QStringLiteral("MainMenu")});
    SetQuery(0, UserListSql());
    SetGeneratedKey(0, QStringLiteral("UserNames"), QStringLiteral("ID"));
    DeclareFields(0, kFields);
    SetFirstField(QStringLiteral("txtFirstName"));
    // Modify starts on the user's type, the change most often made.
    SetFocusFields(0, QStringLiteral("txtFirstName"), QStringLiteral("cboType"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

QString frmUsers::DuplicateUserMessage()
{
    return QStringLiteral("This User already exists in the database.") + vbCrLf + QStringLiteral("Update Canceled.");
}

QString frmUsers::PasswordRequiredMessage() { return QStringLiteral("Password is a required field"); }

QString frmUsers::LastAdministratorMessage()
{
    return QStringLiteral("At least one active administrator must remain.") + vbCrLf + QStringLiteral("Update Canceled.");
}

Recordset& frmUsers::RecordsetOf(int) { return gUsersRecordset; }

void frmUsers::LoadComboBoxes()
{
    LoadComboBox(cboType, UserTypesListSql(), QStringLiteral("ID"), QStringLiteral("UserType"));
    LoadComboBox(cboJobTitle, JobTitlesListSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
}

void frmUsers::NewRecordDefaults() { txtID->setText(QStringLiteral("NEW")); }

bool frmUsers::FormChecks()
{
    const bool adding = RecordModeOf(0) == ModeNew;
    if (adding && txtPassword->text().trimmed().isEmpty()) {
        // An empty box keeps the current password; a new user has none to keep.
        QApplication::beep();
        ShowMessage(PasswordRequiredMessage(), vbOKOnly | vbExclamation);
        txtPassword->setFocus();
        return false;
    }
    // Login names identify the user at sign-in, so two rows may not share one
    // (text compares without regard to case, as the login does).
    // The table does not refuse them itself; the typed values stay on screen.
    const QString userName = txtUserName->text().trimmed().toUpper();
    if (userName.isEmpty())
        return true;
    try {
        if (!UserNameTaken(userName, adding ? std::nullopt : std::optional(gUsersRecordset.Value(QStringLiteral("ID")))))
            return true;
    } catch (const DataError& e) {
        // The check could not read the names (locked, lost connection): the
        // save is refused the same way as the store itself would be.
        SaveRefused(gUsersRecordset, e, QStringLiteral("frmUsers:UpdateFields"));
        return false;
    }
    QApplication::beep();
    ShowMessage(DuplicateUserMessage(), vbOKOnly | vbExclamation);
    txtUserName->setFocus();
    return false;
}

void frmUsers::WriteExtraColumns(int, Recordset& rs)
{
    // The login name is stored without the blanks typed around it; the login
    // drops them from the typed name too.
    rs.SetValue(QStringLiteral("UserName"), txtUserName->text().trimmed().toUpper());
    const QString first = txtFirstName->text().trimmed();
    const QString last = txtLastName->text().trimmed();
    rs.SetValue(QStringLiteral("DateOfLastUpdate"), Now());
    rs.SetValue(QStringLiteral("FirstName"), first);
    rs.SetValue(QStringLiteral("LastName"), last);
    rs.SetValue(QStringLiteral("Name"), first + u' ' + last);
    rs.SetValue(QStringLiteral("Ext"), txtExt->text().trimmed());
    const QString password = txtPassword->text().trimmed();
    if (!password.isEmpty()) {
        const QString hash = HashPassword(password);
        if (hash.isEmpty())
            throw DataError(7, QStringLiteral("Out of memory while protecting the password."));
        rs.SetValue(QStringLiteral("Password"), hash);
    }
    const QVariant type = GetComboValue(cboType);
    if (!type.isNull() && type.toInt() > 0)
        rs.SetValue(QStringLiteral("IsActive"), true);
}

void frmUsers::DisplayExtra(int, Recordset&)
{
    // The stored password is a hash: the box stays empty.
    txtPassword->clear();
}

void frmUsers::UpdateFields()
{
    // Only a change that takes type 9 from a stored user can leave the
    // program without an administrator. The administrators are counted in
    // the database when Save is chosen, inside the transaction that stores
    // the change and with their rows locked until it ends: of two
    // workstations that each demote one of the last two, the second waits for
    // the first and is then refused.
    const QVariant type = GetComboValue(cboType);
    const bool demoting = RecordModeOf(0) == ModeModify && (type.isNull() || UserTypeOf(type.toInt()) != UserType::Administrator);
    if (!demoting) {
        RecordForm::UpdateFields();
        return;
    }
    std::optional<SaveTransaction> transaction;
    try {
        transaction.emplace(*gDataConnection);
        if (IsLastAdministrator()) {
            transaction.reset();
            QApplication::beep();
            ShowMessage(LastAdministratorMessage(), vbOKOnly | vbExclamation);
            cboType->setFocus();
            return;  // the typed values and the mode stay
        }
    } catch (const DataError& e) {
        transaction.reset();
        UnexpectedError(QStringLiteral("frmUsers:UpdateFields"), e);
    }
    RecordForm::UpdateFields();
    if (RecordModeOf(0) != ModeBrowse)
        return;  // not stored: the transaction rolls back what was written
    try {
        transaction->Commit();
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("frmUsers:UpdateFields"), e);
    }
}

bool frmUsers::IsLastAdministrator()
{
    return IsOnlyAdministrator(*gDataConnection, gUsersRecordset.Value(QStringLiteral("ID")).toLongLong());
}
