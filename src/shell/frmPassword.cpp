#include "shell/frmPassword.h"

#include "services/ErrorReport.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/SetToolBar.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "state/SignedInUser.h"
#include "forms/window/DataControls.h"
#include "shell/frmPasswordData.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace platform;

namespace {

using Kind = RecordForm::FieldKind;

// The login name and the password are shown by DisplayExtra: neither is
// written back from its box.
const FieldSpec kFields[] = {
    {"txtUserName", "Logon User ID:"},
    {"txtFirstName", "First Name:", "FirstName", Kind::Text, "Please enter your First Name"},
    {"txtLastName", "Last Name:", "LastName", Kind::Text, "Please enter your Last Name"},
    {"txtPassword", "Password:", nullptr, Kind::Text, "Please enter your password"},
    {"txtExt", "Phone Extension:", "Ext", Kind::Text, "Please enter your Phone Extension (optional)"},
    {"txtUpdate", "Date of Last Update:", "DateOfLastUpdate", Kind::Date},
};

} // namespace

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
    const FieldControls made = AddFieldRows(form, Frame1, kFields);
    txtUserName = made.Get<QLineEdit>("txtUserName");
    txtFirstName = made.Get<QLineEdit>("txtFirstName");
    txtLastName = made.Get<QLineEdit>("txtLastName");
    txtPassword = made.Get<QLineEdit>("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    txtExt = made.Get<QLineEdit>("txtExt");
    txtUpdate = made.Get<QLineEdit>("txtUpdate");
    txtUpdate->setMaximumWidth(120);
    column->addWidget(Frame1);
    column->addStretch(1);
    setCentralWidget(central);

    constexpr int kMask = tbModify | tbSave | tbCancel | tbReturn;
    static_assert(kMask == 19464);
    // One row, the user's own: nothing to move between.
    Declare({.offered = EveryType(kMask),
             .reports = {3},
             .design = {.hiddenItems = {QStringLiteral("mnuNavigation")}},
             .caller = QStringLiteral("MainMenu")});
    DeclareFields(0, kFields);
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
