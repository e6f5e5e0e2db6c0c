#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// "Logged Users": who has the shared data database open, shown to the
// administrator while the server installation waits for everybody to leave.
// It lists at once when told the database, refreshes 1 second later and then
// every 4 seconds, and closes itself when nobody is connected any more.
//
// One line per workstation ("machine user"), however many connections it
// holds: a file database is listed from its roster (the slots held now), a
// server database (driver type 5) from the server's sessions of the database
// on the data connection, named by the tag each session of the program sets.
class frmLDBUsers : public QDialog {
    Q_OBJECT

public:
    explicit frmLDBUsers(QWidget* parent = nullptr);

    // Lists who holds DATABASEPATH (a file database's path; a server database
    // lists its sessions) at once, then at each tick of the timer.
    Q_INVOKABLE void ListUsersOf(const QString& databasePath);

    // Rebuilds the list; closes the window when nobody is connected.
    void DisplayLDBUsers();
    void Timer1_Timer();
    void cmdRefresh_Click();
    void cmdReturn_Click();
    // Closes the window (and unloads it when the screen registry holds it).
    void CloseList();

    // A refresh during loading may already have closed the window: it is then
    // never shown.
    int exec() override;

    bool Closed() const { return m_closed; }
    QString DatabasePath() const { return m_databasePath; }
    int RefreshInterval() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The shared database listed: the file, or the server's database and server.
    QString ListedDatabase() const;
    // The workstations with a session on the connected server database.
    static int ServerSessions(QStringList& users);

    QLabel* Label1_1 = nullptr;
    QListWidget* lstUsers = nullptr;
    QLabel* Label1_0 = nullptr;
    QLabel* lblUserCount = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdReturn = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblNote = nullptr;
    QTimer* Timer1 = nullptr;
    QString m_databasePath;
    bool m_closed = false;
    bool m_listed = false;
};
