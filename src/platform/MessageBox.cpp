/*
 * Turns a style-coded message request into an answer code. MsgBox packs its arguments and Show
 * takes the answer from the first source that applies: the installed answerer, the style's default
 * button when no QApplication is running, or a real dialog. One button list, decoded from the
 * style, both builds the dialog and translates the click back into a code.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
// Built on first use, so an answerer can be set even during static initialisation; it is empty
// until then, which Show tests for.
MessageBoxService::Answerer& CurrentAnswerer()
{
    static MessageBoxService::Answerer answerer;
    return answerer;
}

QList<int> ButtonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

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
} // namespace

void MessageBoxService::SetAnswerer(Answerer answerer) { CurrentAnswerer() = std::move(answerer); }

int MessageBoxService::DefaultAnswer(int style)
{
    const QList<int> buttons = ButtonsOf(style);
    // Bits 8 and 9 hold the default button's position. Yes/No/Cancel with 0x100 gives index 1, so
    // vbNo; an index past the list, such as 2 with only two buttons, falls back to the first.
    const int index = (style & 0x300) >> 8;
    return buttons.value(index, buttons.first());
}

int MessageBoxService::Show(const MessageRequest& request)
{
    if (CurrentAnswerer())
        return CurrentAnswerer()(request);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return DefaultAnswer(request.style);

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
    const QList<int> buttons = ButtonsOf(request.style);
    for (int answer : buttons)
        box.addButton(StandardFor(answer));
    box.setDefaultButton(StandardFor(DefaultAnswer(request.style)));
    if (buttons.contains(vbCancel))
        box.setEscapeButton(StandardFor(vbCancel));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : buttons)
        if (StandardFor(answer) == clicked)
            return answer;
    // Reached when the clicked button matches none of the offered answers: Cancel where it is
    // offered, else the first button.
    return buttons.contains(vbCancel) ? vbCancel : buttons.first();
}

} // namespace platform

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return platform::MessageBoxService::Show(MessageRequest{prompt, style, title});
}
