#pragma once

#include <QList>
#include <QString>
#include <functional>

class QObject;

// Message boxes: one service shows every one. Buttons, icons and answers keep
// the values the program's routines test for; a test installs an answerer
// that scripts each answer.
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbMsgBoxHelpButton = 16384  // a Help button beside the others: opens the box's help topic
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;
    qint32 helpContextId = 0;  // the topic of the Help button (vbMsgBoxHelpButton)
    // The window the box belongs to: the box stands over it and, without a
    // title of its own, carries that window's title.
    const QObject* parent = nullptr;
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
    // What the Help button of a box does: the help layer installs the opening
    // of a help topic by its context id. Without one the button does nothing.
    static void SetHelpOpener(std::function<void(qint32)> opener);
    static void OpenHelp(qint32 contextId);
    // Where a box without a title of its own takes it from: the widget layer
    // installs the reading of a window's title (the window given, else the
    // active one). Without one, or with no window open, the title is empty.
    static void SetTitleSource(std::function<QString(const QObject*)> source);
    static QString TitleFor(const QObject* window);
};

} // namespace platform

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
// The same with a Help button that opens the help at the context id; the box
// stays until one of its other buttons answers it.
int MsgBox(const QString& prompt, int style, const QString& title, qint32 helpContextId);
