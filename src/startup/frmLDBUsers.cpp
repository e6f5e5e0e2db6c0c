/*
 * Shows who is connected to a database and keeps the list current with a timer. ListUsersOf
 * decides between a server, asked for its sessions, and a file, whose roster is read;
 * DisplayLDBUsers then fills the list, at first directly and later from the timer or REFRESH. The
 * window closes through CloseList, also by itself when nobody is connected, and m_closed makes
 * that happen once. exec starts the listing if the caller has not done so.
 */
#include "startup/frmLDBUsers.h"
#include "forms/controls/FormRows.h"
#include "databases/ConnectedWorkstations.h"

#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/data/sharing/UserRoster.h"
#include "platform/data/functions/VbFunctions.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Also the key under which CloseList looks for this window in the screen registry.
const QString kScreenName = QStringLiteral("frmLDBUsers");

// Roster answers that mean nobody is connected.
bool NobodyConnected(int answer) { return answer == 0 || answer == -2 || answer == -14; }
}

frmLDBUsers::frmLDBUsers(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_session(session)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("frmLDBUsers"));

    Label1_1 = new QLabel(QStringLiteral("Connected User IDs:"), this);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    lstUsers = new QListWidget(this);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    Label1_0 = new QLabel(QStringLiteral("User Count:"), this);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    lblUserCount = new QLabel(QStringLiteral("#"), this);
    lblUserCount->setObjectName(QStringLiteral("lblUserCount"));
    cmdRefresh = new QPushButton(QStringLiteral("REFRESH"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setAutoDefault(false);
    cmdReturn = new QPushButton(QStringLiteral("RETURN"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAutoDefault(false);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblNote = new QLabel(Frame1);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignCenter);
    lblNote->setWordWrap(true);
    (new QVBoxLayout(Frame1))->addWidget(lblNote);

    // The list with its caption above and the count below; the buttons and
    // the note on the right.
    auto* count = new QHBoxLayout;
    count->addWidget(Label1_0);
    count->addWidget(lblUserCount, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(cmdRefresh);
    right->addWidget(cmdReturn);
    right->addStretch(1);
    right->addWidget(Frame1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1_1, 0, 0);
    grid->addWidget(lstUsers, 1, 0);
    grid->addLayout(count, 2, 0);
    grid->addLayout(right, 1, 1, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Timer1, &QTimer::timeout, this, &frmLDBUsers::Timer1_Timer);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmLDBUsers::cmdRefresh_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmLDBUsers::cmdReturn_Click);

    // Loading.
    setWindowTitle(QStringLiteral("Logged Users - ") + ListedDatabase());
    // Only the first wait is one second; Timer1_Timer then sets 4000, which gives the four seconds
    // the note speaks of.
    Timer1->setInterval(1000);
    lblNote->setText(QStringLiteral("The screen will be automatically refreshed every 4 seconds"));
    // Word wrap cannot break inside a word, so the label is kept at least as wide as this long
    // one.
    lblNote->setMinimumWidth(lblNote->fontMetrics().horizontalAdvance(QStringLiteral("automatically")));
    // Comes after the note has its text and width, so the layout is measured with them; the size
    // passed works out at 312 by 213.
    FixToLayout(this, QSize(4680 / 15, 3195 / 15));
    cmdRefresh->setToolTip(QStringLiteral("Re-query connections"));
    cmdReturn->setToolTip(QStringLiteral("Return to Server Update"));
}

frmLDBUsers::~frmLDBUsers() = default;

void frmLDBUsers::ListUsersOf(const QString& databasePath)
{
    // A connection string names a server; anything else is a file.
    const bool server = !platform::ConnectionString::Parse(databasePath).Value(QStringLiteral("Server")).isEmpty();
    // At most one of the two members is filled. "Server=db1;Database=Intake" goes to
    // m_serverConnect, while C:/Data/Intake.mdb has no Server value and goes to m_databasePath.
    m_serverConnect = server ? databasePath : QString();
    m_databasePath = server ? QString() : databasePath;
    // Titled by the shared database it lists.
    setWindowTitle(QStringLiteral("Logged Users - ") + ListedDatabase());
    m_listed = true;
    // This first listing may find nobody and close the window at once, so the timer is started
    // only if the window is still open afterwards.
    DisplayLDBUsers();
    if (!m_closed)
        Timer1->start();
}

int frmLDBUsers::RefreshInterval() const { return Timer1->interval(); }

namespace {

// Whether the open database is a server that lists its own sessions; the
// roster file beside a file database lists who has the file open.
bool ServerKeepsSessions(const Session& session)
{
    return session.gDataConnection && session.gDataConnection->IsOpen() && session.gDataConnection->Engine().KeepsSessionList();
}

} // namespace

bool frmLDBUsers::ListsServer() const { return !m_serverConnect.isEmpty() || ServerKeepsSessions(m_session); }

QString frmLDBUsers::ListedDatabase() const
{
    if (!ListsServer())
        return m_databasePath;
    // The session's connection can be dereferenced here: with m_serverConnect empty, ListsServer
    // is true only if that connection exists and is open. The title part then reads, for example,
    // "Intake on db1".
    const platform::ConnectionString cs = platform::ConnectionString::Parse(
        m_serverConnect.isEmpty() ? m_session.gDataConnection->GetConnectionString() : m_serverConnect);
    return cs.Value(QStringLiteral("Database")) + QStringLiteral(" on ") + cs.Value(QStringLiteral("Server"));
}

int frmLDBUsers::ServerSessions(QStringList& users)
{
    users.clear();
    if (!m_serverConnect.isEmpty()) {
        if (!m_server) {
            // Opened in a local first: if Open throws, m_server stays empty and the next refresh
            // tries again. Once open, the connection is reused by each refresh until CloseList
            // releases it.
            auto server = std::make_unique<platform::Connection>();
            server->Open(m_serverConnect);
            m_server = std::move(server);
        }
        users = ServerWorkstations(*m_server, true);
        return static_cast<int>(users.size());
    }
    // The answer -10 is not among those that mean nobody is connected, so a closed data connection
    // shows as an error line and the window stays open.
    if (!m_session.gDataConnection || !m_session.gDataConnection->IsOpen())
        return -10;
    users = ServerWorkstations(*m_session.gDataConnection);
    return static_cast<int>(users.size());
}

void frmLDBUsers::DisplayLDBUsers()
{
    // Override cursors are stacked, so each one set needs one restore. The catch-all below makes
    // sure the restore is reached even when the query throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstUsers->clear();
    lblUserCount->setText(QStringLiteral("0"));
    try {
        QStringList users;
        const int answer = ListsServer() ? ServerSessions(users) : platform::RosterWorkstations(users, m_databasePath);
        if (NobodyConnected(answer)) {
            lstUsers->addItem(QStringLiteral("No connections to Database"));
            // With nobody connected the window closes itself. During the first listing it is not
            // visible yet, and exec then returns without showing it.
            CloseList();
        } else {
            // The roster file is the lock file: when the roster cannot read it
            // (-10) there is nothing else to read, so it is an error line too.
            if (answer < 0)
                lstUsers->addItem(QStringLiteral("Error:") + platform::LDBUser_GetError(answer) + u'('
                                  + platform::vb::Format(answer, QStringLiteral("##0")).toString() + u')');
            // A negative answer is shown as it is, with its minus sign, beside the error line in
            // the list.
            lblUserCount->setText(platform::vb::Format(answer, QStringLiteral("#,##0;-#,##0")).toString());
            for (const QString& user : users) {
                // The first empty name ends the list, even if further entries follow.
                if (user.isEmpty())
                    break;
                lstUsers->addItem(user);
            }
        }
    } catch (...) {
        // A failed refresh ends quietly; the list keeps what it has.
    }
    QApplication::restoreOverrideCursor();
}

void frmLDBUsers::Timer1_Timer()
{
    DisplayLDBUsers();
    // REFRESH comes through here too, and setting the interval of a running timer restarts it, so
    // the next automatic refresh follows four seconds after a manual one.
    Timer1->setInterval(4000);
}

void frmLDBUsers::cmdRefresh_Click() { Timer1_Timer(); }

void frmLDBUsers::cmdReturn_Click() { CloseList(); }

void frmLDBUsers::CloseList()
{
    // Stopped before anything else, so no further refresh starts while the window is going away.
    Timer1->stop();
    if (m_closed)
        return;
    // Set before done(), so that a close event arriving in the course of closing returns early and
    // does not release and unload twice.
    m_closed = true;
    m_server.reset();
    if (isVisible())
        done(QDialog::Rejected);
    // The registry's copy is unloaded once this handler has returned: deleting
    // the window inside its own timer or button handler is not safe.
    QPointer<frmLDBUsers> self(this);
    // The call waits in the event loop with qApp as its context, and the QPointer turns null if
    // the window is deleted first. Comparing with the registry's entry leaves a window alone that
    // the registry does not own, or a newer one under the same name.
    QTimer::singleShot(0, qApp, [self] {
        if (self && platform::ScreenRegistry::Find(kScreenName) == self.data())
            platform::ScreenRegistry::Unload(kScreenName);
    });
}

int frmLDBUsers::exec()
{
    if (!m_listed)
        ListUsersOf(m_databasePath);  // told no database: the data connection's sessions, or nobody
    // The listing may have closed the window before it was shown; entering the modal loop now
    // would display a list that is already finished.
    if (m_closed)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmLDBUsers::closeEvent(QCloseEvent* event)
{
    // The close box does what RETURN does.
    CloseList();
    event->accept();
}
