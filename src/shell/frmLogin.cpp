#include "shell/frmLogin.h"
#include "forms/controls/FormRows.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "state/ProgramIdentity.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScreenTitle.h"
#include "shell/frmLoginData.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>

namespace {



// The picture beside the buttons: a padlock, drawn here so that no picture
// file has to travel with the program.
QPixmap PadlockPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPen shackle(QColor(90, 90, 100), s * 0.11);
    shackle.setCapStyle(Qt::FlatCap);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    QPainterPath arch;
    arch.moveTo(s * 0.30, s * 0.48);
    arch.lineTo(s * 0.30, s * 0.32);
    arch.arcTo(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.40), 180, -180);
    arch.lineTo(s * 0.70, s * 0.48);
    painter.drawPath(arch);
    QLinearGradient body(0, s * 0.45, 0, s * 0.92);
    body.setColorAt(0, QColor(240, 196, 64));
    body.setColorAt(1, QColor(196, 142, 24));
    painter.setPen(QPen(QColor(120, 84, 10), s * 0.03));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(s * 0.18, s * 0.45, s * 0.64, s * 0.47), s * 0.06, s * 0.06);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 50, 10));
    painter.drawEllipse(QPointF(s * 0.5, s * 0.62), s * 0.06, s * 0.06);
    painter.drawRect(QRectF(s * 0.475, s * 0.64, s * 0.05, s * 0.16));
    return picture;
}

const QString kScreenTitle = QStringLiteral("Login Screen");

// The text of a column, empty for a column without a value.
QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

frmLogin::frmLogin(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_session(session)
{
    setObjectName(QStringLiteral("frmLogin"));
    setModal(true);
    platform::SetScreenTitle(this, kScreenTitle);  // the title of its boxes

    QFont bold = font();
    bold.setBold(true);

    fraLogin = Named<QGroupBox>(this, "fraLogin");
    lblUsername = Named<QLabel>(fraLogin, "lblUsername");
    lblUsername->setText(QStringLiteral("UserName"));
    txtUserName = Named<QLineEdit>(fraLogin, "txtUserName");
    Label1 = Named<QLabel>(fraLogin, "Label1");
    Label1->setText(QStringLiteral("Password"));
    txtPassword = Named<QLineEdit>(fraLogin, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    for (QLabel* label : {lblUsername, Label1}) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* fields = new QFormLayout(fraLogin);
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addRow(lblUsername, txtUserName);
    fields->addRow(Label1, txtPassword);

    Image1 = Named<QLabel>(this, "Image1");
    Image1->setPixmap(PadlockPicture(840 / 15));

    cmdOkay = Named<QPushButton>(this, "cmdOkay");
    cmdOkay->setText(QStringLiteral("OK"));
    cmdCancel = Named<QPushButton>(this, "cmdCancel");
    cmdCancel->setText(QStringLiteral("Cancel"));
    cmdHelp = Named<QPushButton>(this, "cmdHelp");
    cmdHelp->setText(QStringLiteral("HELP"));

    // The sign-on boxes with the padlock beside them, the buttons below.
    auto* top = new QHBoxLayout;
    top->addWidget(fraLogin, 1);
    top->addWidget(Image1, 0, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdOkay, cmdCancel, cmdHelp}) {
        button->setMinimumWidth(1215 / 15);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    FixToLayout(this, QSize(5280 / 15, 2280 / 15));
    cmdHelp->setProperty("HelpContextID", kHelpContextId);
    // F1 opens the same topic as the HELP button.
    setProperty("HelpContextID", kHelpContextId);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &frmLogin::cmdHelp_Click);
    // Enter in a box moves on (the boxes' filter takes it); a focused button
    // answers Enter itself, and no button answers it for the whole dialog.
    for (QPushButton* button : {cmdOkay, cmdCancel, cmdHelp}) {
        button->setAutoDefault(true);
        button->setDefault(false);
    }

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOkay);
    setTabOrder(cmdOkay, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);
    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);

    connect(cmdOkay, &QPushButton::clicked, this, [this] { RunCommand([this] { cmdOkay_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunCommand([this] { cmdCancel_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { RunCommand([this] { cmdHelp_Click(); }); });

    Form_Load();
}

void frmLogin::Form_Load()
{
    CenterForm(this);
    m_failedAttempts = 0;
    m_unloaded = false;
    m_terminated = false;
    txtUserName->clear();
    txtPassword->clear();
    // The main menu loads (without showing) while the login opens, so its own
    // loading runs before anybody has signed in.
    platform::ScreenRegistry::Load(QStringLiteral("MainMenu"));
    platform::SetScreenTitle(this, kScreenTitle);
    setWindowTitle(gAppTitle + QStringLiteral(" - ") + kScreenTitle);
    SetProgramDisplay(this);
    RestoreMousePointer();
    txtUserName->setFocus();
}

int frmLogin::exec()
{
    if (m_unloaded)
        Form_Load();  // shown again before the previous showing was unloaded
    m_inExec = true;
    const int result = QDialog::exec();
    m_inExec = false;
    if (m_unloaded)
        deleteLater();  // posted outside the modal loop, so it cannot end it early
    if (m_terminated) {
        m_terminated = false;
        throw ProgramTerminated(m_exitCode);
    }
    return result;
}

template <typename Command>
void frmLogin::RunCommand(Command command)
{
    try {
        command();
    } catch (const ProgramTerminated& end) {
        if (!m_inExec)
            throw;
        m_terminated = true;
        m_exitCode = end.ExitCode();
        QDialog::done(QDialog::Rejected);
    }
}

void frmLogin::Unload()
{
    m_unloaded = true;
    if (m_inExec) {
        QDialog::done(result());
    } else {
        hide();
        deleteLater();
    }
}

void frmLogin::cmdOkay_Click() { ValidateLogin(); }

void frmLogin::cmdCancel_Click()
{
    RestoreMousePointer();
    setResult(QDialog::Rejected);
    Unload();
    throw ProgramTerminated(0);
}

void frmLogin::reject()
{
    RunCommand([this] { cmdCancel_Click(); });
}

void frmLogin::cmdHelp_Click() { ShowContextHelp(kHelpContextId); }

void frmLogin::ValidateLogin()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Login names are stored without blanks around them; blanks typed around
    // the name are dropped (the password is taken as typed).
    const QString userName = txtUserName->text().trimmed();
    const QString password = txtPassword->text();
    if (userName.isEmpty()) {
        RestoreMousePointer();
        QApplication::beep();
        ShowMessage(QStringLiteral("A Login Name is required"), vbOKOnly, this);
        txtUserName->setFocus();
        return;
    }
    if (password.isEmpty()) {
        RestoreMousePointer();
        QApplication::beep();
        ShowMessage(QStringLiteral("A password is required"), vbOKOnly, this);
        txtPassword->setFocus();
        return;
    }

    platform::Recordset& users = gUsersRecordset;
    try {
        if (!m_session.gDataConnection)
            throw platform::DataError(platform::err::ObjectNotSet, QStringLiteral("There is no data connection."));
        // The name is bound, never pasted into the statement, and compared
        // without regard to letter case on every database.
        OpenLoginCandidates(m_session, users, userName);

        // The stored value is a hash: every row of that name is checked
        // against the typed password.
        QVariant matched;
        int matches = 0;
        bool anyRow = false;
        for (users.MoveFirst(); !users.Eof(); users.MoveNext()) {
            anyRow = true;
            if (VerifyPassword(Text(users.Value(QStringLiteral("Password"))), password)) {
                if (++matches == 1)
                    matched = users.Bookmark();
            }
        }
        if (!anyRow) {
            // An unknown name costs as much time as a wrong password, so the
            // answer's speed does not tell which names exist.
            static const QString decoy = HashPassword(QStringLiteral("decoy"));
            VerifyPassword(decoy, password);
        }

        if (matches == 0) {
            users.Close();
            FailedSignOn();
            return;
        }
        if (matches > 1) {
            // Two users with the same name and password: the program cannot
            // tell who is signing in, so it says so rather than guess.
            users.Close();
            RestoreMousePointer();
            QApplication::beep();
            ShowMessage(QStringLiteral("More than one user has the login name \"%1\" with this password.").arg(userName)
                       + vbCrLf + QStringLiteral("Please ask your administrator to give each user a login name of its own."),
                   vbOKOnly | vbExclamation, this);
            txtUserName->setFocus();
            return;
        }

        users.SetBookmark(matched);
        SignIn(users);
        users.Close();
        m_session.gUnassignedUserID = m_session.gManagerID != 0 ? PlaceholderUserOf(m_session.gManagerID) : 0;
    } catch (const platform::DataError& error) {
        if (users.IsOpen())
            users.Close();
        RestoreMousePointer();
        UnexpectedError(QStringLiteral("ValidateLogin"), error);
    }

    setResult(QDialog::Accepted);
    Unload();
    RestoreMousePointer();
}

void frmLogin::SignIn(const platform::Recordset& user)
{
    // Every value is taken from the row that signed in; a column without a
    // value clears what the session held, so a user signing in after another one never
    // keeps the previous user's extension, department or manager.
    m_session.gUserID = user.Value(QStringLiteral("ID")).toLongLong();
    m_session.gUserDepartmentNo = user.Value(QStringLiteral("DepartmentNo")).toInt();
    m_session.gUserName = Text(user.Value(QStringLiteral("UserName")));
    m_session.gUserFullName = (Text(user.Value(QStringLiteral("FirstName"))) + u' ' + Text(user.Value(QStringLiteral("LastName"))))
                                  .trimmed();
    m_session.gUserAccess[0] = user.Value(QStringLiteral("UserType")).toInt();
    m_session.gUserExt = Text(user.Value(QStringLiteral("Ext")));
    m_session.gUserAccess[1] = user.Value(QStringLiteral("Manager")).toInt();
    m_session.gManagerID = user.Value(QStringLiteral("MgrID")).toLongLong();
}

// The first placeholder user ("UNASSIGNED0" to "UNASSIGNED9") of the manager;
// 0 when the manager has none.
long frmLogin::PlaceholderUserOf(long managerId) { return PlaceholderUserId(m_session, gUsersRecordset, managerId); }

void frmLogin::FailedSignOn()
{
    ++m_failedAttempts;
    txtPassword->clear();
    RestoreMousePointer();
    QApplication::beep();
    MsgBox(QStringLiteral("Login Error!") + vbCrLf + QStringLiteral("Unable to locate a User with a matching password (")
               + QString::number(m_failedAttempts) + u')',
           vbOKOnly | vbExclamation, MessageTitle(this));
    if (m_failedAttempts < kLoginLimit) {
        txtUserName->setFocus();
        return;
    }
    QApplication::beep();
    ShowMessage(QStringLiteral("Login limit exceeded.  Terminating"), vbOKOnly | vbCritical, this);
    WriteLog(QStringLiteral("Login limit exceeded: the program ends."));
    setResult(QDialog::Rejected);
    Unload();
    throw ProgramTerminated(1);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtUserName || watched == txtPassword)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyAscii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyAscii = 13;
        else if (key->key() == Qt::Key_Backspace)
            keyAscii = 8;
        if (keyAscii != 0) {
            HandleKeyPress(keyAscii, static_cast<QWidget*>(watched));
            if (keyAscii == 0)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
