/*
 * Checks the date text, then hands the client, date and captions to the history window, which it
 * reaches only through the screen registry, a property and object names. A window already visible
 * is told to list again through its DisplayFields method; a hidden one is simply shown.
 */
#include "clientforms/CaseNoteHistoryOpener.h"

#include "platform/data/functions/VbFunctions.h"
#include "platform/system/WindowHooks.h"
#include "platform/ui/ScreenRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

void ShowCaseNoteHistory(const QString& socSecNo, const QString& dateText, const QString& firstName,
                         const QString& lastName)
{
    const QVariant date = platform::vb::ToDateValue(dateText.trimmed());
    if (dateText.trimmed().isEmpty() || date.isNull()) {
        platform::Beep();
        return;
    }
    QWidget* window = platform::ScreenRegistry::Load(QStringLiteral("frmCaseNoteHistory"));
    if (!window)
        return;
    // The window's client: its "socSecNo" property (the window lives in a
    // subsystem folder, out of this folder's sight).
    window->setProperty("socSecNo", socSecNo);
    // Filled before DisplayFields is invoked or the window is shown, so that the listing can read
    // the new date.
    if (auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtDate")))
        box->setText(dateText.trimmed());
    window->setWindowTitle(QStringLiteral("Case Note History for ") + firstName + QLatin1Char(' ') + lastName);
    // The fixed locale keeps the month name English whatever the system's language: 5 March 2024
    // gives "March 2024".
    if (auto* frame = window->findChild<QGroupBox*>(QStringLiteral("fraCaseNoteHistory")))
        frame->setTitle(QStringLiteral("Provider's Case Note History for ")
                        + QLocale(QLocale::English, QLocale::UnitedStates).toString(date.toDate(), QStringLiteral("MMMM yyyy")));
    if (window->isVisible()) {
        // Already open: listed again for the new month.
        QMetaObject::invokeMethod(window, "DisplayFields");
        window->raise();
        window->activateWindow();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->repaint();
}
