#include "startup/frmLDBUsers.h"
#include "startup/frmLDBUsersData.h"
#include "forms/Twips.h"

#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/Connection.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/data/UserRoster.h"
#include "platform/data/VbFunctions.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QString kScreenName = QStringLiteral("frmLDBUsers");

// Roster answers that mean nobody is connected.
bool NobodyConnected(int answer) { return answer == 0 || answer == -2 || answer == -14; }
}

frmLDBUsers::frmLDBUsers(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("frmLDBUsers"));
    setFixedSize(Twips(0, 0, 4680, 3195).size());

    Label1_1 = new QLabel(QStringLiteral("Connected User IDs:"), this);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    Label1_1->setGeometry(Twips(120, 360, 2295, 255));
    lstUsers = new QListWidget(this);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    lstUsers->setGeometry(Twips(120, 600, 2535, 2010));
    Label1_0 = new QLabel(QStringLiteral("User Count:"), this);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    Label1_0->setGeometry(Twips(120, 2640, 855, 255));
    lblUserCount = new QLabel(QStringLiteral("#"), this);
    lblUserCount->setObjectName(QStringLiteral("lblUserCount"));
    lblUserCount->setGeometry(Twips(1080, 2640, 855, 255));
    // The measures were made for another system font: a caption wider than
    // its box keeps its full width and pushes the count to the right.
    if (Label1_0->sizeHint().width() > Label1_0->width()) {
        Label1_0->resize(Label1_0->sizeHint().width(), Label1_0->height());
        lblUserCount->move(Label1_0->geometry().right() + 8, lblUserCount->y());
    }
    cmdRefresh = new QPushButton(QStringLiteral("REFRESH"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setGeometry(Twips(3240, 600, 975, 375));
    cmdRefresh->setAutoDefault(false);
    cmdReturn = new QPushButton(QStringLiteral("RETURN"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setGeometry(Twips(3240, 1200, 975, 375));
    cmdReturn->setAutoDefault(false);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips(2880, 1680, 1695, 1455));
    lblNote = new QLabel(Frame1);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(Twips(120, 120, 1455, 1215));
    lblNote->setAlignment(Qt::AlignCenter);
    lblNote->setWordWrap(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Timer1, &QTimer::timeout, this, &frmLDBUsers::Timer1_Timer);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmLDBUsers::cmdRefresh_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmLDBUsers::cmdReturn_Click);

    // Loading.
    gScreenTitle = QStringLiteral("Logged Users - ") + gControlDBPath;
    setWindowTitle(gScreenTitle);
    m_databasePath = gNetworkFolder + QStringLiteral("IntakeDB.mdb");
    Timer1->setInterval(1000);
    lblNote->setText(QStringLiteral("The screen will be automatically refreshed every 4 seconds"));
    cmdRefresh->setToolTip(QStringLiteral("Re-query connections"));
    cmdReturn->setToolTip(QStringLiteral("Return to Server Update"));
    DisplayLDBUsers();
    if (!m_closed)
        Timer1->start();
}

int frmLDBUsers::RefreshInterval() const { return Timer1->interval(); }

int frmLDBUsers::ServerSessions(QStringList& users)
{
    users.clear();
    if (!gDataConnection || !gDataConnection->IsOpen())
        return -10;
    users = ServerSessionUsers(*gDataConnection);
    return static_cast<int>(users.size());
}

void frmLDBUsers::DisplayLDBUsers()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstUsers->clear();
    lblUserCount->setText(QStringLiteral("0"));
    try {
        QStringList users;
        const int answer = gDatabaseType == 5 ? ServerSessions(users)
                                              : platform::LDBUser_GetUsers(users, m_databasePath, 2);
        if (NobodyConnected(answer)) {
            lstUsers->addItem(QStringLiteral("No connections to Database"));
            CloseList();
        } else {
            // The roster file is the lock file: when the roster cannot read it
            // (-10) there is nothing else to read, so it is an error line too.
            if (answer < 0)
                lstUsers->addItem(QStringLiteral("Error:") + platform::LDBUser_GetError(answer) + u'('
                                  + platform::vb::Format(answer, QStringLiteral("##0")).toString() + u')');
            lblUserCount->setText(platform::vb::Format(answer, QStringLiteral("#,##0;-#,##0")).toString());
            for (const QString& user : users) {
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
    Timer1->setInterval(4000);
}

void frmLDBUsers::cmdRefresh_Click() { Timer1_Timer(); }

void frmLDBUsers::cmdReturn_Click() { CloseList(); }

void frmLDBUsers::CloseList()
{
    Timer1->stop();
    if (m_closed)
        return;
    m_closed = true;
    if (isVisible())
        done(QDialog::Rejected);
    // The registry's copy is unloaded once this handler has returned: deleting
    // the window inside its own timer or button handler is not safe.
    QPointer<frmLDBUsers> self(this);
    QTimer::singleShot(0, qApp, [self] {
        if (self && platform::ScreenRegistry::Find(kScreenName) == self.data())
            platform::ScreenRegistry::Unload(kScreenName);
    });
}

int frmLDBUsers::exec()
{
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
