#pragma once

class Session;

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace platform { class Recordset; }

// The login screen: signs a user in against UserNames of the data database
// and is the only writer of the signed-in user's globals. The caller shows it
// modally; when the show returns a user is signed in. Every other way out
// (Cancel, the close box, Escape, the fourth failed attempt) ends the program:
// exec() then throws ProgramTerminated once its event loop has ended, so the
// exception never travels through Qt's event handling.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    // Failed attempts allowed in one showing before the program ends.
    static constexpr int kLoginLimit = 4;
    // The help topic of the HELP button.
    static constexpr qint32 kHelpContextId = 3202;

    explicit frmLogin(Session& session, QWidget* parent = nullptr);

    int exec() override;

    // OK: checks the typed name and password. On success it sets every
    // signed-in user's global and unloads the screen; otherwise it reports the
    // problem and leaves the screen open, or ends the program (throws
    // ProgramTerminated) at the attempt limit.
    void ValidateLogin();
    // Cancel: unloads the screen and ends the program (throws ProgramTerminated).
    void cmdCancel_Click();
    void cmdHelp_Click();

    int FailedAttempts() const { return m_failedAttempts; }

public slots:
    // Escape and the close box do what Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    void Form_Load();
    void cmdOkay_Click();
    void FailedSignOn();
    void SignIn(const platform::Recordset& user);
    long PlaceholderUserOf(long managerId);
    void Unload();
    // Runs a command from a button or key; an end of the program inside the
    // modal loop closes the loop and is raised again by exec().
    template <typename Command> void RunCommand(Command command);

    QGroupBox* fraLogin;
    QLabel* lblUsername;
    QLineEdit* txtUserName;
    QLabel* Label1;
    QLineEdit* txtPassword;
    QPushButton* cmdOkay;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QLabel* Image1;

    qint16 m_failedAttempts = 0;
    bool m_inExec = false;
    bool m_unloaded = false;
    bool m_terminated = false;
    int m_exitCode = 0;
};
