#include "shell/frmPassword.h"

#include "services/ErrorReport.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/SetToolBar.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "forms/window/DataControls.h"
#include "shell/frmPasswordData.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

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

// The login name and the password are shown by the screen's part: neither is
// written back from its box, and the part writes the other columns itself.
const FieldSpec kFields[] = {
    {"txtUserName", "Logon User ID:"},
    {"txtFirstName", "First Name:", "FirstName", Kind::Text, "Please enter your First Name"},
    {"txtLastName", "Last Name:", "LastName", Kind::Text, "Please enter your Last Name"},
    {"txtPassword", "Password:", nullptr, Kind::Text, "Please enter your password"},
    {"txtExt", "Phone Extension:", "Ext", Kind::Text, "Please enter your Phone Extension (optional)"},
    {"txtUpdate", "Date of Last Update:", "DateOfLastUpdate", Kind::Date},
};

} // namespace

// The user's own row: the login name and the password shown as the part
// shows them, the names trimmed and the password stored as its hash.
class frmPassword::OwnInformation : public ScreenTabPart<frmPassword> {
public:
    using ScreenTabPart::ScreenTabPart;

    void Build(QWidget*) override {}  // the screen lays out its own fields

    void Show(Recordset* row) override
    {
        if (!row)
            return;
        Recordset& rs = *row;
        m_screen.txtUserName->setText(rs.Value(QStringLiteral("UserName")).toString());
        m_screen.txtPassword->clear();  // the stored password is a hash: never shown
    }

    // A save the database refuses leaves the typed values on screen in
    // modify mode, so the user may try again or cancel; nothing of the
    // password is logged.
    void Write(Recordset& rs, bool) override
    {
        const QString first = m_screen.txtFirstName->text().trimmed();
        const QString last = m_screen.txtLastName->text().trimmed();
        const QString password = m_screen.txtPassword->text().trimmed();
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
        rs.SetValue(QStringLiteral("Ext"), m_screen.txtExt->text().trimmed());
    }
};

frmPassword::frmPassword(Session& session, QWidget* parent)
    : RecordForm(session, QStringLiteral("frmPassword"), QStringLiteral("Update Password Screen"), parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Change User Password"));  // until the set-up gives the program's caption
    auto* central = new QWidget(this);
    SetTabPart(0, std::make_unique<OwnInformation>(*this), central);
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
             .caller = QStringLiteral("MainMenu"),
             // The signed-in user's row, read when the screen opens (the login
             // may have changed who that is since the screen was made).
             .rows = {RowsSource([this] { return TabRows{OwnInformationSql(), {static_cast<qlonglong>(CurrentSession().gUserID)}}; })
                          .In(gUsersRecordset)}});
    DeclareFields(0, kFields);
    for (const char* column : {"FirstName", "LastName", "Ext", "DateOfLastUpdate"})
        SetOwnColumn(0, QString::fromLatin1(column));
    SetFirstField(QStringLiteral("txtFirstName"));
    resize(642, 484);  // 9,630 by 7,260 twips
}
