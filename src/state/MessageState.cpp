#include "state/MessageState.h"

#include "platform/system/MessageBox.h"

QString gScreenTitle = QStringLiteral("Program Login");
QString gDefaultStatusText;

int ShowMessage(const QString& text, int style)
{
    return MsgBox(text, style, gScreenTitle);
}
