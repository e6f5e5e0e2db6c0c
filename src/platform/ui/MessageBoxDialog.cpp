#include "platform/ui/MessageBoxDialog.h"

#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"
#include "platform/ui/LockWaitDialog.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScreenTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {
QMessageBox::StandardButton StandardFor(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// A box of a short text is as narrow as its text, and the title bar then cuts
// its screen's title short ("Employment Informa… cement & Retention"). The
// box is made wide enough for the title, often bold, beside the window's
// icon and three buttons (each about two lines wide), within the screen.
void KeepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont bold = box.font();
    bold.setBold(true);
    int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 8 * QFontMetrics(box.font()).height();
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int ShowDialog(const MessageRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return MessageBoxService::DefaultAnswer(request.style);

    const std::unique_ptr<QMessageBox> shown = BuildMessageBox(request);
    QMessageBox& box = *shown;
    box.exec();
    // Help opens the box's topic and leaves the box to be answered.
    while (box.standardButton(box.clickedButton()) == QMessageBox::Help) {
        MessageBoxService::OpenHelp(request.helpContextId);
        box.exec();
    }
    const QList<int> buttons = MessageBoxService::Buttons(request.style);
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : buttons)
        if (StandardFor(answer) == clicked)
            return answer;
    return buttons.contains(vbCancel) ? vbCancel : buttons.first();
}

} // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request)
{
    // The box stands over its window (a box asked for without one, over the
    // active window).
    QWidget* window = WindowOf(request.parent);
    if (!window)
        window = WindowForMessages();
    auto shown = std::make_unique<QMessageBox>(window);
    QMessageBox& box = *shown;
    box.setWindowTitle(request.title);
    // Lines are joined with CR LF in the program's texts.
    QString text = request.prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    switch (request.style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const QList<int> buttons = MessageBoxService::Buttons(request.style);
    for (int answer : buttons)
        box.addButton(StandardFor(answer));
    if (request.style & vbMsgBoxHelpButton)
        box.addButton(QMessageBox::Help);
    box.setDefaultButton(StandardFor(MessageBoxService::DefaultAnswer(request.style)));
    if (buttons.contains(vbCancel))
        box.setEscapeButton(StandardFor(vbCancel));
    else if (buttons.size() == 1)
        box.setEscapeButton(StandardFor(buttons.first()));  // never the Help button
    KeepTitleWhole(box);
    return shown;
}

void InstallWidgetServices()
{
    MessageBoxService::SetPresenter(ShowDialog);
    MessageBoxService::SetTitleSource(MessageTitleOf);
    InstallLockWaitDialog();
    SetWindowHooks([] { ScreenRegistry::UnloadAll(); },
                   [] {
                       if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                           QApplication::beep();
                   });
}

} // namespace platform
