#pragma once

class Session;

#include <QDialog>
#include <QStringList>

#include <memory>

namespace platform { class Connection; }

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
// server database (driver type 5) from the server's sessions of the database,
// named by the tag each session of the program sets: on the data connection,
// or, told the server database's connection (as the update tells it, which
// keeps sessions of its own open while it waits), on a connection of its own
// and without this workstation.
class frmLDBUsers : public QDialog {
    Q_OBJECT

public:
    explicit frmLDBUsers(Session& session, QWidget* parent = nullptr);
    ~frmLDBUsers() override;

    // Lists who holds DATABASEPATH (a file database's path, or a server
    // database's connection; empty: the data connection's database) at once,
    // then at each tick of the timer.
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
    Session& m_session;
    // The shared database listed: the file, or the server's database and server.
    QString ListedDatabase() const;
    // The workstations with a session on the server database.
    int ServerSessions(QStringList& users);
    // Whether the list is of a server database (the data connection's or the one told).
    bool ListsServer() const;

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
    // The server database told, and the list's own connection to it.
    QString m_serverConnect;
    std::unique_ptr<platform::Connection> m_server;
    bool m_closed = false;
    bool m_listed = false;
};
