#pragma once

#include "databases/InterruptedUpdate.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// What finishing or undoing a cut-short update is doing while the start
// waits for it: the update's own status lines ("Compacting Database...")
// and how far the step has come, as the update shows them. The window goes
// with the object.
class UpdateProgressWindow : public QDialog {
    Q_OBJECT

public:
    // TITLE: the title of the question that started the finish or undo
    // (empty: the title this program's messages have now).
    explicit UpdateProgressWindow(const QString& what, const QString& title = {}, QWidget* parent = nullptr);

    // The steps' receiver for FinishInterruptedUpdate / UndoInterruptedUpdate.
    UpdateSteps Steps();
    void Show(const QString& step, int percent);
    // Their wait for a statement the server still runs: Cancel is offered
    // while it lasts, and its press stops the wait.
    StopWaiting Stop();

private:
    QLabel* lblWhat = nullptr;
    QLabel* lblStep = nullptr;
    QProgressBar* barStep = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString m_step;
    bool m_cancelled = false;
};
