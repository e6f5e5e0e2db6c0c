/*
 * Shows how far a long update has got and lets the user cancel its waits. The work reports through
 * the functions that Steps() and Stop() return, and each call handles pending events so that the
 * window repaints and clicks arrive. Cancel only sets a flag, which the work learns from Stop()'s
 * function. Both functions hold this window's pointer, so it must outlive them.
 */
#include "startup/UpdateProgressWindow.h"

#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "services/RunLog.h"
#include "state/MessageState.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

UpdateProgressWindow::UpdateProgressWindow(const QString& what, const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateProgress"));
    setWindowTitle(title.isEmpty() ? MessageTitle(parent) : title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    lblWhat = new QLabel(what, this);
    lblWhat->setObjectName(QStringLiteral("lblWhat"));
    lblWhat->setWordWrap(true);
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setWordWrap(true);  // a step may name a long statement of the server's
    barStep = new QProgressBar(this);
    barStep->setObjectName(QStringLiteral("barStep"));
    barStep->setRange(0, 100);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->hide();
    connect(cmdCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblWhat);
    layout->addWidget(lblStep);
    layout->addWidget(barStep);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    setMinimumWidth(440);
    // show() returns at once; handling events here lets the window appear before the work starts.
    show();
    raise();
    platform::DoEvents();
}

UpdateSteps UpdateProgressWindow::Steps()
{
    return [this](const QString& step, int percent) { Show(step, percent); };
}

StopWaiting UpdateProgressWindow::Stop()
{
    return [this](bool waiting) {
        cmdCancel->setVisible(waiting);
        // Events run before the flag is read, so a click already waiting counts in this answer.
        platform::DoEvents();
        return m_cancelled;
    };
}

void UpdateProgressWindow::Show(const QString& step, int percent)
{
    // A repeated step only moves the bar: the same text at 10 and then 20 percent is logged once.
    if (step != m_step) {
        m_step = step;
        lblStep->setText(step);
        WriteLog(step);  // as the update logs its status lines
        adjustSize();  // a longer step wraps onto more lines: the window grows to show them
    }
    if (percent < 0) {
        barStep->setRange(0, 0);  // a step that is not measured: the bar only moves
    } else {
        // Restores the measured range, since an unmeasured step before this one left it at 0 to 0.
        barStep->setRange(0, 100);
        barStep->setValue(percent);
    }
    platform::DoEvents();
}
