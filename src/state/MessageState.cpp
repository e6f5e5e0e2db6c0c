#include "state/MessageState.h"

#include "platform/system/MessageBox.h"
#include "state/FormState.h"

QString gScreenTitle = QStringLiteral("Program Login");
QString gDefaultStatusText;

QString MessageTitle(const QObject* window)
{
    QString title = platform::MessageBoxService::TitleFor(window);
    // No window active (the program's windows are behind another program's):
    // the box belongs to the form whose command runs.
    if (title.isEmpty() && !window && ActiveFormState())
        title = platform::MessageBoxService::TitleFor(ActiveFormState());
    return title.isEmpty() ? gScreenTitle : title;
}

int ShowMessage(const QString& text, int style, const QObject* window, qint32 helpContextId)
{
    if (helpContextId != 0)
        style |= vbMsgBoxHelpButton;
    return platform::MessageBoxService::Show(MessageRequest{text, style, MessageTitle(window), helpContextId, window});
}
