#pragma once

#include <QDialog>

class Session;

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The log-off warning: tells the user why the program must close, counts
// down 30 seconds in 1-second steps and then closes every database and every
// window. An administrator (user type 9) may instead stop the count and
// choose another database ("Use Local DB").
//
// The status test shows it modally as its own dialog, not through the screen
// registry: the log-off unloads every registered window, and a registered
// warning would be deleted inside its own timer or button handler.
//
// A log-off inside the warning's modal loop closes the databases at once but
// unloads the windows only after that loop has returned, back in the handler
// that showed the warning (a main-menu command, the main menu's timer): a
// window deleted inside the nested loop would pull the main menu and its
// menus away under that handler.
//
// The warning never ends the program itself (no exception may leave a timer
// or click handler); the caller does that once it has what it needs.
enum class LogoffResult {
    LoggedOff,           // every database and window has been closed
    ChoseOtherDatabase,  // the administrator chose "Use Local DB"
};

class frmLogoff : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCountdownMs = 30000;
    static constexpr int kTickMs = 1000;

    // REASON opens the message, before the program's name and the countdown.
    explicit frmLogoff(Session& session, const QString& reason = {}, QWidget* parent = nullptr);

    int exec() override;

    // One tick of the countdown: adds the timer's interval to the elapsed
    // time and logs off when the full 30 seconds have passed.
    void Timer1_Timer();
    void cmdLogoff_Click();
    void cmdLocalDB_Click();
    // Closes every database and window (the windows after the modal loop,
    // when the log-off comes from inside it); the modal show of the caller returns.
    void LogoffNow();

    bool LoggedOff() const { return m_loggedOff; }
    bool ChoseOtherDatabase() const { return m_choseOther; }
    LogoffResult Result() const { return m_choseOther ? LogoffResult::ChoseOtherDatabase : LogoffResult::LoggedOff; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& m_session;
    QLabel* lblMessage = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdLogoff = nullptr;
    QPushButton* cmdLocalDB = nullptr;
    QTimer* Timer1 = nullptr;
    bool m_loggedOff = false;
    bool m_choseOther = false;
    bool m_inExec = false;
    bool m_unloadPending = false;
};

// Shows the warning with REASON modally and returns what the user chose. A
// warning that ended some other way still logs off: nobody stays on the database.
LogoffResult ShowLogoffWarning(Session& session, const QString& reason);
