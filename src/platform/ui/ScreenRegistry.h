#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace platform {

// Every screen exists once and is shown, hidden and unloaded by its name.
// Screens register a factory; the first Show or Load makes the window.
class ScreenRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static void Register(const QString& name, Factory factory);
    static bool IsRegistered(const QString& name);
    static QStringList Names();  // every registered name, sorted

    static QWidget* Load(const QString& name);  // makes it without showing it; nullptr when unknown
    static QWidget* Show(const QString& name);
    static int ShowModal(const QString& name);  // the dialog's result; -1 when unknown
    static void Hide(const QString& name);
    // Forgets, hides and stops the window at once. Inside an event loop the
    // object is deleted later, when control returns to that loop, so a
    // handler of the window (or of its menus) that unloads it can finish.
    // A modal dialog's own loop counts as a loop of its own: unloading a
    // window from inside a dialog that the window's handler opened must wait
    // until the dialog has returned.
    static void Unload(const QString& name);
    // For a window's own handler that unloads it: forgets and hides the
    // window at once (a Load or Show of the name right after makes a new
    // one) and deletes the object once control is back in the event loop,
    // since the handler still runs on it.
    static void UnloadFromHandler(QWidget* window);
    static void UnloadAll();
    static bool IsFormLoaded(const QString& name);
    static QWidget* Find(const QString& name);   // the loaded window, or nullptr
};

} // namespace platform
