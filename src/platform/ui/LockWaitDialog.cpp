/*
 * Shows a notice while a database statement waits for a lock, and reports whether the wait was
 * cancelled. InstallLockWaitDialog hands over Waiting and Over as the notice's two callbacks.
 * Waiting makes the dialog when there is none, updates its text, runs events for a moment and
 * returns false once the dialog's cancel flag is set; Over takes the dialog down. Both reach the
 * current dialog through Shown().
 */
#include "platform/ui/LockWaitDialog.h"

#include "platform/data/sharing/LockWait.h"
#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// The QPointer turns null by itself when the dialog is destroyed, for example along with its
// parent window; the next call of Waiting then makes a new one instead of using a dead pointer.
QPointer<LockWaitDialog>& Shown()
{
    static QPointer<LockWaitDialog> dialog;
    return dialog;
}

// While the wait runs its window's events, nothing else of the program may
// run: the waiting statement is still inside its connection. The user's input
// reaches only the notice (Cancel); timers wait until the statement is over.
class HoldOthersBack : public QObject {
public:
    explicit HoldOthersBack(QWidget* notice) : m_notice(notice) {}

protected:
    // Returning true drops the event before its receiver sees it. Types not listed, such as paint
    // events, pass for any receiver, so windows can still redraw.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return !Inside(receiver);
        default:
            return false;
        }
    }

private:
    bool Inside(QObject* receiver) const
    {
        for (QObject* o = receiver; o; o = o->parent())
            if (o == m_notice)
                return true;
        return false;
    }
    QWidget* m_notice;
};

bool Waiting(const QString& database, int waitedMs)
{
    // True while the events below are being run. A call of Waiting made from inside them updates
    // the text and returns, without a second filter or a nested run of events.
    static bool pumping = false;
    // Widgets need a QApplication; without one there is no notice and the wait goes on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    if (!Shown()) {
        auto* dialog = new LockWaitDialog(QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        Shown() = dialog;
    }
    LockWaitDialog* dialog = Shown();
    dialog->Tell(database, waitedMs);
    if (!dialog->isVisible())
        dialog->show();
    if (!pumping) {
        pumping = true;
        HoldOthersBack filter(dialog);
        qApp->installEventFilter(&filter);
        // Comes back when no events are left or after about 10 ms, so that control soon returns to
        // the waiting code.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        qApp->removeEventFilter(&filter);
        pumping = false;
    }
    return !dialog->Cancelled();
}

void Over()
{
    if (LockWaitDialog* dialog = Shown()) {
        // Cleared first, so that the next wait gets a new dialog: m_cancelled is never reset, and
        // a dialog used again after a cancel would end that wait at once.
        Shown() = nullptr;
        dialog->hide();
        dialog->deleteLater();
    }
}

} // namespace

LockWaitDialog::LockWaitDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgLockWait"));
    setWindowTitle(MessageBoxService::TitleFor(parent));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    lblWaiting = new QLabel(this);
    lblWaiting->setObjectName(QStringLiteral("lblWaiting"));
    lblWaiting->setWordWrap(true);
    lblWaited = new QLabel(this);
    lblWaited->setObjectName(QStringLiteral("lblWaited"));
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);  // how long the other workstation takes is not known
    bar->setTextVisible(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Stop waiting: what you were doing is not done"));
    // Sets the flag and leaves the dialog open; Waiting reads the flag after running events, and
    // Over removes the dialog.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblWaited, 1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblWaiting);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void LockWaitDialog::reject() { m_cancelled = true; }  // Escape stops waiting as Cancel does

void LockWaitDialog::closeEvent(QCloseEvent* event)
{
    m_cancelled = true;  // the window goes when the wait is over
    event->ignore();
}

void LockWaitDialog::Tell(const QString& database, int waitedMs)
{
    lblWaiting->setText(QStringLiteral("Waiting for another workstation: it is using the database '") + database
                        + QStringLiteral("' now."));
    // Whole seconds, rounded down: 2700 ms reads as "Waited 2 s".
    lblWaited->setText(QStringLiteral("Waited %1 s").arg(waitedMs / 1000));
}

void InstallLockWaitDialog() { SetLockWaitNotice({Waiting, Over}); }

} // namespace platform
