#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {

// "Waiting for another workstation": shown while a statement waits for a
// lock that another workstation holds on the shared file database, with
// Cancel to stop waiting (the statement then fails as busy, and its command
// says so). It is the notice of platform::LockWaitNotice.
class LockWaitDialog : public QDialog {
    Q_OBJECT

public:
    explicit LockWaitDialog(QWidget* parent = nullptr);

    void Tell(const QString& database, int waitedMs);
    bool Cancelled() const { return m_cancelled; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lblWaiting = nullptr;
    QLabel* lblWaited = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool m_cancelled = false;
};

// Installs the dialog as the notice of a lock wait.
void InstallLockWaitDialog();

} // namespace platform
