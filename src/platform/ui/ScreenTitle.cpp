/*
 * Keeps a title for message boxes as a dynamic property on a window and finds it again by walking
 * up the parent chain from the object that asks. The first title set also registers MessageTitleOf
 * as the title source of the message box service. An object that belongs to no window takes its
 * title from the modal or active window.
 */
#include "platform/ui/ScreenTitle.h"

#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr const char* kScreenTitle = "screenTitle";
}

void SetScreenTitle(QWidget* window, const QString& title)
{
    // A window with a screen title titles its boxes from then on.
    static const bool installed = (MessageBoxService::SetTitleSource(MessageTitleOf), true);
    Q_UNUSED(installed);
    if (window)
        window->setProperty(kScreenTitle, title);
}

QString ScreenTitleOf(const QObject* object)
{
    // The walk ends at the first top-level widget, so an untitled dialog gives its own caption,
    // not its owner's title.
    for (const QObject* at = object; at; at = at->parent()) {
        const QVariant title = at->property(kScreenTitle);
        if (title.isValid())
            return title.toString();
        if (const auto* widget = qobject_cast<const QWidget*>(at); widget && widget->isWindow())
            return widget->windowTitle();
    }
    return {};
}

QWidget* WindowOf(const QObject* object)
{
    for (const QObject* at = object; at; at = at->parent())
        if (const auto* widget = qobject_cast<const QWidget*>(at))
            return widget->window();
    return nullptr;
}

QString MessageTitleOf(const QObject* object)
{
    if (object && WindowOf(object))
        return ScreenTitleOf(object);
    return ScreenTitleOf(WindowForMessages());
}

QWidget* WindowForMessages()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace platform
