#pragma once

#include <QList>
#include <QString>
#include <functional>

// Message boxes: one service shows every one. Buttons, icons and answers keep
// the values the program's routines test for; a test installs an answerer
// that scripts each answer.
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;
};

namespace platform {

class MessageBoxService {
public:
    using Answerer = std::function<int(const MessageRequest&)>;
    // Installs an answerer (tests); an empty one restores the real dialog.
    static void SetAnswerer(Answerer answerer);
    // How a box is shown when no answerer is installed: the widget layer
    // installs its dialog; without one every box gives its default answer.
    static void SetPresenter(Answerer presenter);
    static int Show(const MessageRequest& request);
    // The answer a box gives when nobody can be asked: its default button.
    static int DefaultAnswer(int style);
    // The answers a style's buttons give, in their order.
    static QList<int> Buttons(int style);
};

} // namespace platform

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
