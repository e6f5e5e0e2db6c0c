#include "platform/ui/ScreenRegistry.h"

#include "platform/ui/MessageBoxDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QThread>
#include <QTimer>

namespace platform {

namespace {
QHash<QString, ScreenRegistry::Factory>& Factories()
{
    static QHash<QString, ScreenRegistry::Factory> factories;
    return factories;
}
QHash<QString, QPointer<QWidget>>& Loaded()
{
    static QHash<QString, QPointer<QWidget>> loaded;
    return loaded;
}
// Names in the order their windows were loaded.
QStringList& LoadOrder()
{
    static QStringList order;
    return order;
}
// Window names compare exactly, letter case included.
QString Key(const QString& name) { return name; }
}

void ScreenRegistry::Register(const QString& name, Factory factory)
{
    // The first screen brings the widget side of the layer below with it.
    static const bool installed = (InstallWidgetServices(), true);
    Q_UNUSED(installed);
    Factories().insert(Key(name), std::move(factory));
}

bool ScreenRegistry::IsRegistered(const QString& name) { return Factories().contains(Key(name)); }

QStringList ScreenRegistry::Names()
{
    QStringList names = Factories().keys();
    names.sort();
    return names;
}

QWidget* ScreenRegistry::Find(const QString& name) { return Loaded().value(Key(name)).data(); }

bool ScreenRegistry::IsFormLoaded(const QString& name) { return Find(name) != nullptr; }

QWidget* ScreenRegistry::Load(const QString& name)
{
    if (QWidget* existing = Find(name))
        return existing;
    const auto factory = Factories().value(Key(name));
    if (!factory)
        return nullptr;
    QWidget* window = factory();
    if (!window)
        return nullptr;
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    Loaded().insert(Key(name), window);
    LoadOrder().removeAll(Key(name));
    LoadOrder().append(Key(name));
    return window;
}

QWidget* ScreenRegistry::Show(const QString& name)
{
    QWidget* window = Load(name);
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return window;
}

int ScreenRegistry::ShowModal(const QString& name)
{
    QWidget* window = Load(name);
    if (!window)
        return -1;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return 0;
}

void ScreenRegistry::Hide(const QString& name)
{
    if (QWidget* window = Find(name))
        window->hide();
}

namespace {

// An unloaded window is hidden at once and its timers stopped.
void Retire(QWidget* window)
{
    for (QTimer* timer : window->findChildren<QTimer*>())
        timer->stop();
    window->hide();
}

// While an event loop runs, the unload may come from one of the window's own
// handlers (a menu command that logs off), so the object itself goes only
// once control is back in the event loop.
void DeleteWhenSafe(const QPointer<QWidget>& window)
{
    if (!window)
        return;
    if (QThread::currentThread()->loopLevel() > 0)
        window->deleteLater();
    else
        delete window.data();
}

} // namespace

void ScreenRegistry::Unload(const QString& name)
{
    LoadOrder().removeAll(Key(name));
    QPointer<QWidget> window = Loaded().take(Key(name));
    if (!window)
        return;
    // The window is unloaded at once: a Load makes a new one.
    Retire(window);
    DeleteWhenSafe(window);
}

void ScreenRegistry::UnloadFromHandler(QWidget* window)
{
    if (!window)
        return;
    for (auto it = Loaded().begin(); it != Loaded().end();) {
        if (it.value() == window) {
            LoadOrder().removeAll(it.key());
            it = Loaded().erase(it);
        } else {
            ++it;
        }
    }
    Retire(window);
    // Deleted once the running handler has returned.
    QMetaObject::invokeMethod(qApp, [gone = QPointer<QWidget>(window)] { DeleteWhenSafe(gone); }, Qt::QueuedConnection);
}

void ScreenRegistry::UnloadAll()
{
    // From the most recently loaded back to the first; a window that went
    // with another one is skipped.
    while (!LoadOrder().isEmpty())
        Unload(LoadOrder().last());
}

} // namespace platform
