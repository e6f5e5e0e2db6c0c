/*
 * Runs a modal countdown that ends in one of two outcomes, logging off or choosing another
 * database, each recorded by its own flag. The constructor closes the DAO databases, the first
 * show starts the timer, and the last tick, the LOGOFF button or the close box leads to LogoffNow.
 * The first outcome wins, because later ticks and clicks see a flag and return. Windows are
 * unloaded only once exec has left its nested loop.
 */
#include "startup/frmLogoff.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "state/ProgramIdentity.h"
#include "platform/data/functions/VbFunctions.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "state/Session.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmLogoff::frmLogoff(Session& session, const QString& reason, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("frmLogoff"));
    setWindowTitle(QStringLiteral("Logoff Warning"));
    setModal(true);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = lblMessage->font();
    font.setPointSizeF(9.75);
    lblMessage->setFont(font);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    cmdLogoff = new QPushButton(QStringLiteral("LOGOFF"), this);
    cmdLogoff->setObjectName(QStringLiteral("cmdLogoff"));
    cmdLogoff->setAutoDefault(false);
    cmdLocalDB = new QPushButton(QStringLiteral("Use Local DB"), this);
    cmdLocalDB->setObjectName(QStringLiteral("cmdLocalDB"));
    cmdLocalDB->setAutoDefault(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLocalDB);
    buttons->addWidget(cmdLogoff);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage, 1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(Timer1, &QTimer::timeout, this, &frmLogoff::Timer1_Timer);
    connect(cmdLogoff, &QPushButton::clicked, this, &frmLogoff::cmdLogoff_Click);
    connect(cmdLocalDB, &QPushButton::clicked, this, &frmLogoff::cmdLocalDB_Click);

    // Loading: the count starts empty; every DAO database (the control
    // database among them) closes now, while the data connection stays open
    // until the log-off.
    ProgressBar1->setRange(0, kCountdownMs);
    ProgressBar1->setValue(0);
    Timer1->setInterval(kTickMs);
    CloseAllDatabases();
    // The seconds come from the bar's own range, 30000 / 1000 = 30, so the message and the
    // countdown agree.
    lblMessage->setText(reason + gAppTitle + QStringLiteral(" will terminate automatically in ")
                        + platform::vb::Format(ProgressBar1->maximum() / 1000, QStringLiteral("#,##0")).toString()
                        + QStringLiteral(" seconds."));
    cmdLocalDB->setVisible(session.SignedInUserType() == UserType::Administrator);

    // Sized last, because the message text and the visibility of the local database button both
    // affect the size hint.
    setFixedSize(440, qMax(200, sizeHint().height()));
    CenterForm(this);
}

int frmLogoff::exec()
{
    // LogoffNow reads this flag to decide whether the windows can go at once or must wait for the
    // loop to return.
    m_inExec = true;
    const int result = QDialog::exec();
    m_inExec = false;
    if (m_unloadPending) {
        m_unloadPending = false;
        UnloadAllForms();
    }
    return result;
}

void frmLogoff::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A repeated show neither restarts a running count nor starts one after an outcome has been
    // reached.
    if (!m_loggedOff && !m_choseOther && !Timer1->isActive())
        Timer1->start();
    activateWindow();
    setFocus();
}

void frmLogoff::Timer1_Timer()
{
    if (m_loggedOff || m_choseOther)
        return;
    // Steps of 1000 reach 30000 on the 30th tick. The cap matters because QProgressBar ignores a
    // value above its maximum, and the test below would then never be met.
    ProgressBar1->setValue(qMin(ProgressBar1->value() + Timer1->interval(), ProgressBar1->maximum()));
    if (ProgressBar1->value() >= ProgressBar1->maximum())
        LogoffNow();
}

void frmLogoff::cmdLogoff_Click() { LogoffNow(); }

void frmLogoff::LogoffNow()
{
    if (m_loggedOff || m_choseOther)
        return;  // a tick or a click arriving while the warning closes
    // Set before anything is closed, so a close event raised on the way out cannot start a second
    // log-off.
    m_loggedOff = true;
    Timer1->stop();
    WriteLog(QStringLiteral("Logging off: closing every database and window"));
    // This leaves the data connection open, which is why rtnCloseDatabase follows.
    CloseAllDatabases();
    rtnCloseDatabase(m_session);
    if (m_inExec)
        m_unloadPending = true;  // once the modal loop has returned
    else
        UnloadAllForms();
    done(QDialog::Rejected);
}

void frmLogoff::cmdLocalDB_Click()
{
    if (m_loggedOff || m_choseOther)
        return;
    // Stopped before the interval becomes 0, since a running timer would otherwise fire
    // continuously.
    Timer1->stop();
    Timer1->setInterval(0);
    ProgressBar1->setValue(0);
    // Loading the warning closed the control database; the database dialog needs it.
    OpenControlDatabase(m_session);
    // Must be set before the dialog ends: closeEvent logs off when neither flag is set.
    m_choseOther = true;
    done(QDialog::Accepted);
}

void frmLogoff::closeEvent(QCloseEvent* event)
{
    // The close box logs off at once; the close is never cancelled.
    if (!m_loggedOff && !m_choseOther)
        LogoffNow();
    event->accept();
}

void frmLogoff::keyPressEvent(QKeyEvent* event)
{
    // Escape would quietly reject the dialog: the warning has no cancel.
    if (event->key() == Qt::Key_Escape) {
        // Marked as handled, so the key does not travel on to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

LogoffResult ShowLogoffWarning(Session& session, const QString& reason)
{
    // The local object outlives exec, so its flags can still be read. A log-off forced after exec
    // finds the loop ended and unloads the windows directly.
    frmLogoff warning(session, reason);
    warning.exec();
    if (!warning.LoggedOff() && !warning.ChoseOtherDatabase())
        warning.LogoffNow();
    return warning.Result();
}
