/*
 * Prepares the program's global state for form tests, then works forms through the object names of
 * their widgets. StartFormTest must come first: it sets the folders and names, and its connection
 * string is what the data connection is opened on. Answers to the search dialog run from timers
 * armed before it opens, because the code that shows it modally waits until it closes.
 */
#include "support/FormTesting.h"

#include <QGroupBox>
#include <QImage>

#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

#include <memory>

QString StartFormTest(const QString& backend, const QString& name, const QString& statements, TestFolder& folder)
{
    platform::SetPauseScale(0);
    platform::SettingsStore::SetRoot(folder.Path() + QStringLiteral("settings"));
    gProgramFolder = folder.Path();  // the run log stays in the test's folder
    gExeName = QStringLiteral("Intake");
    gAppTitle = QStringLiteral("Intake");
    const QString connect = FixtureConnection(backend, name, statements, folder);
    // Leaves here before the database type and connection string are set, so both keep their
    // former values.
    if (connect.isEmpty())
        return {};
    gDatabaseType = backend == QLatin1String("mariadb") ? 5 : 2;
    TestSession().gDataConnect = connect;
    return connect;
}

void OpenControlFile(TestFolder& folder)
{
    gControlDB = std::make_unique<platform::Connection>();
    gControlDB->Open(JetConnection(folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
}

void OpenDataConnection(const QString& connect)
{
    TestSession().gDataConnection = std::make_unique<platform::Connection>();
    TestSession().gDataConnection->Open(connect);
}

QStringList DeleteRefusedAsLockedPrompts()
{
    return {QStringLiteral("Are you sure you want to delete this record?"),
            QStringLiteral("The record could not be deleted.\r\n"
                           "The database is busy: another workstation kept it locked longer than this one waits.")};
}

void OpenDataConnectionGivingUpSoon(const QString& connect)
{
    // The former timeout comes back when this function is left, even by an exception, so 100 ms is
    // in force only while this connection opens.
    const QScopedValueRollback busy(platform::Connection::BusyTimeoutMs, 100);
    OpenDataConnection(connect);
}

void UnloadScreens()
{
    platform::ScreenRegistry::UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* Stub(const char* name)
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void Settle()
{
    QCoreApplication::processEvents();
    // Outside a running event loop processEvents leaves deleteLater's events pending, so they are
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QLineEdit* Box(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }

QComboBox* List(QWidget* form, const char* name) { return form->findChild<QComboBox*>(QString::fromLatin1(name)); }

void Type(QWidget* form, const char* name, const QString& text)
{
    QLineEdit* box = Box(form, name);
    box->setFocus();
    box->selectAll();
    // Key events rather than setText, so the box reports the change as a user's edit (textEdited)
    // and keyClicks starts from an empty box.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void Choose(QWidget* form, const char* name, const QString& text)
{
    QComboBox* list = List(form, name);
    list->setCurrentIndex(list->findText(text));
}

// Items Yes with data 1 and No with data 0 give "Yes=1|No=0"; an item without data ends at its
// "=".
QString Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i) + u'=' + list->itemData(i).toString();
    return items.join(u'|');
}

void WhileSearchShown(std::function<void(SearchScreen*)> action)
{
    // Each timer fires once and arms the next while the dialog is not visible. The action is
    // captured by value because this function has returned by the time it runs.
    QTimer::singleShot(20, [action] {
        auto* dialog = static_cast<SearchScreen*>(platform::ScreenRegistry::Find(QStringLiteral("SearchScreen")));
        if (!dialog || !dialog->isVisible()) {
            WhileSearchShown(action);
            return;
        }
        action(dialog);
    });
}

void WhenSearchShows(const QString& text, int option)
{
    WhileSearchShown([text, option](SearchScreen* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(text);
        if (option < 0)
            dialog->CancelSearch();
        else
            dialog->ChooseOption(option);
    });
}

bool Click(QWidget* form, const char* key)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    if (!button || !button->isEnabled())
        return false;
    button->trigger();
    return true;
}

bool Enabled(QWidget* form, const char* key)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    return button && button->isEnabled();
}

int BluePixelsInTitle(QGroupBox* frame)
{
    const QImage shown = frame->grab().toImage();
    // The band is the font's height plus 4 rows: a height of 16 checks rows 0 to 19, or fewer if
    // the frame is shorter.
    const int band = frame->fontMetrics().height() + 4;
    int blue = 0;
    for (int y = 0; y < band && y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // Red and green must be low as well, so white and grey do not count. The limits leave
            // room for smoothed edges: blue mixed with a quarter of white, about (64, 64, 255),
            // still counts.
            if (pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100)
                ++blue;
        }
    return blue;
}
