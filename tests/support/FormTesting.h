#pragma once

// What the form tests share: the set-up of a form over the shipped databases
// on one backend, the clean-up after each case, the small helpers that drive
// a form by object name as a user would. The main() that runs a test class
// once per backend is in TestSupport.h.
#include "support/TestSupport.h"

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QComboBox;
class QGroupBox;
class SearchScreen;
class QLineEdit;
class QWidget;

// The program as a form test runs it: no pauses, the settings, the run log
// and the program's names kept in FOLDER; then the data database NAME built
// from STATEMENTS on BACKEND ("sqlite"/"mariadb") and made the program's
// data database (gDatabaseType, TestSession().gDataConnect). Returns its connection string,
// or empty when the backend is not there: the caller skips.
QString StartFormTest(const QString& backend, const QString& name, const QString& statements, TestFolder& folder);

// What a form test run once per backend holds: the backend's name
// ("sqlite"/"mariadb"), a throw-away folder and the data database's
// connection string.
class FormTestCase : public QObject {
public:
    explicit FormTestCase(QString backend) : m_backend(std::move(backend)) {}

protected:
    QString m_backend;
    TestFolder m_folder;
    QString m_connect;
};

// The control database built in FOLDER from the shipped control.sql and
// opened as gControlDB.
void OpenControlFile(TestFolder& folder);

// What a delete shows when the user answers Yes and another workstation's
// lock refuses it.
QStringList DeleteRefusedAsLockedPrompts();

// The program's data connection (TestSession().gDataConnection) opened on CONNECT.
void OpenDataConnection(const QString& connect);
// The same, giving up on a lock held at another workstation after 0.1 s
// (1 s on the server), so a test of a refused statement runs soon.
void OpenDataConnectionGivingUpSoon(const QString& connect);

// A FORM made with ARGS and shown; a warning when it is not exposed.
template <typename Form, typename... Args> std::unique_ptr<Form> ShowForm(Args&&... args)
{
    std::unique_ptr<Form> form;
    if constexpr (std::is_constructible_v<Form, Session&, Args...>)
        form = std::make_unique<Form>(TestSession(), std::forward<Args>(args)...);
    else
        form = std::make_unique<Form>(std::forward<Args>(args)...);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("form not exposed");
    return form;
}

// After a case: every screen unloaded and the deletes it left run.
void UnloadScreens();

// Processes the events due and the deletes they left.
void Settle();

// An empty window of that object name, standing in for a screen a test
// registers (the intake form behind a screen opened from it).
QWidget* Stub(const char* name);

// A form's box or list by object name.
QLineEdit* Box(QWidget* form, const char* name);
QComboBox* List(QWidget* form, const char* name);

// Types TEXT into a box as the user does: focus, select all, delete, keys.
void Type(QWidget* form, const char* name, const QString& text);

// Makes the list's item of that text current (none when it has no such item).
void Choose(QWidget* form, const char* name, const QString& text);
// A list's items, "text=data" each, "|" between them.
QString Items(const QComboBox* list);
// How many pixels of the frame's title band are drawn blue (a blue heading).
int BluePixelsInTitle(QGroupBox* frame);

// Runs ACTION on the search dialog once it is showing modally. The dialog
// may let pending events run before it shows itself, so this waits until it
// is visible rather than for a fixed time (a loaded machine would otherwise
// act too early and leave the dialog waiting for ever).
void WhileSearchShown(std::function<void(SearchScreen*)> action);
// Answers the search dialog once it shows: TEXT typed, then the option of
// that number chosen, or Cancel for a negative OPTION.
void WhenSearchShows(const QString& text, int option);

// Clicks a toolbar button as the user does; false when it is not on the
// toolbar or not enabled (then nothing is clicked).
bool Click(QWidget* form, const char* key);
// Whether a toolbar button is there and enabled.
bool Enabled(QWidget* form, const char* key);
