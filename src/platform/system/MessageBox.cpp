/*
 * Routes each message box request to whichever handler is installed and returns the button value
 * it gives. The handlers, the title source and the help opener are process-wide functions, empty
 * until another layer sets them. Both MsgBox forms build a request and pass it to Show, which
 * works without a user interface by answering with the default button.
 */
#include "platform/system/MessageBox.h"

#include <QList>

namespace platform {

namespace {
MessageBoxService::Answerer& CurrentAnswerer()
{
    static MessageBoxService::Answerer answerer;
    return answerer;
}
MessageBoxService::Answerer& CurrentPresenter()
{
    static MessageBoxService::Answerer presenter;
    return presenter;
}

std::function<QString(const QObject*)>& CurrentTitleSource()
{
    static std::function<QString(const QObject*)> source;
    return source;
}

std::function<void(qint32)>& CurrentHelpOpener()
{
    static std::function<void(qint32)> opener;
    return opener;
}

QList<int> ButtonsOf(int style)
{
    // The low three bits hold the button set; icon and default-button flags lie above them.
    // vbYesNo with vbQuestion is 36, and 36 & 7 gives 4, vbYesNo again.
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

} // namespace

void MessageBoxService::SetAnswerer(Answerer answerer) { CurrentAnswerer() = std::move(answerer); }

int MessageBoxService::DefaultAnswer(int style)
{
    const QList<int> buttons = ButtonsOf(style);
    const int index = (style & 0x300) >> 8;
    // vbYesNo with vbDefaultButton2 is 260, giving index 1 and so vbNo. An index past the last
    // button, such as vbDefaultButton3 on a two-button box, falls back to the first.
    return buttons.value(index, buttons.first());
}

QList<int> MessageBoxService::Buttons(int style) { return ButtonsOf(style); }

void MessageBoxService::SetHelpOpener(std::function<void(qint32)> opener) { CurrentHelpOpener() = std::move(opener); }

void MessageBoxService::OpenHelp(qint32 contextId)
{
    if (CurrentHelpOpener())
        CurrentHelpOpener()(contextId);
}

void MessageBoxService::SetTitleSource(std::function<QString(const QObject*)> source)
{
    CurrentTitleSource() = std::move(source);
}

QString MessageBoxService::TitleFor(const QObject* window)
{
    return CurrentTitleSource() ? CurrentTitleSource()(window) : QString();
}

void MessageBoxService::SetPresenter(Answerer presenter) { CurrentPresenter() = std::move(presenter); }

int MessageBoxService::Show(const MessageRequest& request)
{
    // An answerer comes before the presenter, so a scripted test opens no dialog even where one is
    // installed.
    if (CurrentAnswerer())
        return CurrentAnswerer()(request);
    if (CurrentPresenter())
        return CurrentPresenter()(request);
    return DefaultAnswer(request.style);
}

} // namespace platform

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return platform::MessageBoxService::Show(MessageRequest{prompt, style, title, 0});
}

int MsgBox(const QString& prompt, int style, const QString& title, qint32 helpContextId)
{
    return platform::MessageBoxService::Show(MessageRequest{prompt, style | vbMsgBoxHelpButton, title, helpContextId});
}
