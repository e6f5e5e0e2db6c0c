#include "shell/frmPassword.h"

#include "services/ErrorReport.h"
#include "forms/FormRows.h"
#include "forms/SetToolBar.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "state/SignedInUser.h"
#include "forms/DataControls.h"
#include "shell/frmPasswordData.h"
#include "platform/data/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/data/Recordset.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace platform;

frmPassword::frmPassword(QWidget* parent)
    : RecordForm(QStringLiteral("frmPassword"), QStringLiteral("Update Password Screen"), parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Change User Password"));  // until the set-up gives the program's caption
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    Frame1 = new QGroupBox(QStringLiteral("Password Information"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(Frame1);
    txtUserName = AddBox(form, Frame1, "txtUserName", QStringLiteral("Logon User ID:"));
    txtFirstName = AddBox(form, Frame1, "txtFirstName", QStringLiteral("First Name:"));
    txtLastName = AddBox(form, Frame1, "txtLastName", QStringLiteral("Last Name:"));
    txtPassword = AddBox(form, Frame1, "txtPassword", QStringLiteral("Password:"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    txtExt = AddBox(form, Frame1, "txtExt", QStringLiteral("Phone Extension:"));
    txtUpdate = AddBox(form, Frame1, "txtUpdate", QStringLiteral("Date of Last Update:"));
    txtUpdate->setMaximumWidth(120);
    column->addWidget(Frame1);
    column->addStretch(1);
    setCentralWidget(central);

    constexpr int kMask = tbModify | tbSave | tbCancel | tbReturn;
    static_assert(kMask == 19464);
    SetToolbarMask(kMask);
    SetCaller(QStringLiteral("MainMenu"));
    // The login name and the password are shown by DisplayExtra: neither is
    // written back from its box.
    Bind(0, QStringLiteral("txtFirstName"), QStringLiteral("FirstName"));
    Bind(0, QStringLiteral("txtLastName"), QStringLiteral("LastName"));
    Bind(0, QStringLiteral("txtExt"), QStringLiteral("Ext"));
    Bind(0, QStringLiteral("txtUpdate"), QStringLiteral("DateOfLastUpdate"), FieldKind::Date);
    SetPrompt(QStringLiteral("txtFirstName"), QStringLiteral("Please enter your First Name"));
    SetPrompt(QStringLiteral("txtLastName"), QStringLiteral("Please enter your Last Name"));
    SetPrompt(QStringLiteral("txtPassword"), QStringLiteral("Please enter your password"));
    SetPrompt(QStringLiteral("txtExt"), QStringLiteral("Please enter your Phone Extension (optional)"));
    SetFirstField(QStringLiteral("txtFirstName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

Recordset& frmPassword::RecordsetOf(int) { return gUsersRecordset; }

void frmPassword::LoadFields()
{
    // The signed-in user's row, read when the screen opens (the login may have
    // changed who that is since the screen was made).
    SetQuery(0, OwnInformationSql(), {static_cast<qlonglong>(gUserID)});
    RecordForm::LoadFields();
}

void frmPassword::DisplayExtra(int, Recordset& rs)
{
    txtUserName->setText(rs.Value(QStringLiteral("UserName")).toString());
    txtPassword->clear();  // the stored password is a hash: never shown
}

void frmPassword::UpdateFields()
{
    if (RecordModeOf(0) != ModeModify)
        return;
    Recordset& rs = gUsersRecordset;
    try {
        const QString first = txtFirstName->text().trimmed();
        const QString last = txtLastName->text().trimmed();
        const QString password = txtPassword->text().trimmed();
        QString hash;
        if (!password.isEmpty()) {
            hash = HashPassword(password);
            if (hash.isEmpty())
                throw DataError(7, QStringLiteral("Out of memory while protecting the password."));
        }
        rs.SetValue(QStringLiteral("DateOfLastUpdate"), Now());
        rs.SetValue(QStringLiteral("FirstName"), first);
        rs.SetValue(QStringLiteral("LastName"), last);
        // The full name follows the first and last name, as user maintenance keeps it.
        rs.SetValue(QStringLiteral("Name"), first + u' ' + last);
        if (!hash.isEmpty())
            rs.SetValue(QStringLiteral("Password"), hash);
        rs.SetValue(QStringLiteral("Ext"), txtExt->text().trimmed());
        rs.Update();
        if (RecordBookmarkOf(0).isValid())
            rs.SetBookmark(RecordBookmarkOf(0));
        DisplayFields();
        ShowRecordPosition(this, 0);
    } catch (const DataError& e) {
        // The typed values stay on screen and the row keeps its stored values;
        // the user can save again or cancel. Nothing of the password is logged.
        SaveRefused(rs, e, QStringLiteral("frmPassword:UpdateFields"));
    }
}
