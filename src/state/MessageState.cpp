#include "state/MessageState.h"

#include "platform/system/MessageBox.h"

QString gScreenTitle = QStringLiteral("Program Login");
QString gMessageText;
int gLastAnswer = 0;
QString gDefaultStatusText;

int ShowMessage(const QString& text, int style)
{
    return MsgBox(text, style, gScreenTitle);
}
