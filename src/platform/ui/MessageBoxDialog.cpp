#include "platform/ui/MessageBoxDialog.h"

#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"
#include "platform/ui/ScreenRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

int ShowDialog(const MessageRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return MessageBoxService::DefaultAnswer(request.style);

    QMessageBox box;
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
    box.setDefaultButton(StandardFor(MessageBoxService::DefaultAnswer(request.style)));
    if (buttons.contains(vbCancel))
        box.setEscapeButton(StandardFor(vbCancel));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : buttons)
        if (StandardFor(answer) == clicked)
            return answer;
    return buttons.contains(vbCancel) ? vbCancel : buttons.first();
}

} // namespace

void InstallWidgetServices()
{
    MessageBoxService::SetPresenter(ShowDialog);
    SetWindowHooks([] { ScreenRegistry::UnloadAll(); },
                   [] {
                       if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                           QApplication::beep();
                   });
}

} // namespace platform
