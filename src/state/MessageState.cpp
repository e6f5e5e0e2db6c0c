#include "state/MessageState.h"

QString gScreenTitle = QStringLiteral("Program Login");
QString gMessageText;
int gLastAnswer = 0;
QString gDefaultStatusText;
