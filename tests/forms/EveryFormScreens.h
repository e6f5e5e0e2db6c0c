#pragma once

// How tst_every_form opens the registered screens: as the screen registry
// makes them, for the test's client, shown as the active window and signed
// in as a user type; and what a data form's constructor tells of it.
#include "support/TestSession.h"
#include "forms/window/FormSetup.h"
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ProgramTerminated.h"
#include "state/Session.h"

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace everyform {

using platform::ScreenRegistry;
using Command = RecordForm::Command;

// The client the fixture gives every client form to show (Ann Adams).
inline const QString kClient = QStringLiteral("111223333");

// Signs in a user of the type for the length of a test.
inline void SignInAs(UserType type) { TestSession().gUserAccess[0] = static_cast<int>(type); }

// Shows the screen as the active window, where its shortcuts reach it;
// false when it is not (a screen may refuse to open and unload itself).
inline bool ShowActive(QWidget* screen)
{
    const QPointer<QWidget> shown(screen);
    screen->show();
    screen->activateWindow();
    for (int wait = 0; wait < 200 && shown && !shown->isActiveWindow(); ++wait)
        QTest::qWait(10);
    return shown && shown->isVisible() && shown->isActiveWindow();
}

// The items a hidden name stands for: the item, or every item of the menu.
inline QList<QAction*> ItemsOf(QWidget* screen, const QString& name)
{
    QAction* item = MenuItem(screen, name);
    if (!item)
        return {};
    if (QMenu* menu = item->menu())
        return menu->actions();
    return {item};
}

// The toolbar groups a screen offers and the File, Edit and Navigation items
// that carry their commands.
struct OfferedGroup { int bit; Command command; QStringList items; };
inline const QList<OfferedGroup>& OfferedGroups()
{
    static const QList<OfferedGroup> groups{
        {tbNew, Command::New, {"mnuNew"}}, {tbModify, Command::Modify, {"mnuModify"}},
        {tbSave, Command::Save, {"mnuSave"}}, {tbCancel, Command::Cancel, {"mnuCancel"}},
        {tbDelete, Command::Delete, {"mnuDelete"}}, {tbPrint, Command::Print, {"mnuPrint"}},
        {tbNavigation, Command::Navigate,
         {"mnuNavigateRecord_1", "mnuNavigateRecord_2", "mnuNavigateRecord_3", "mnuNavigateRecord_4"}},
        {tbSearch, Command::Find, {"mnuFind", "mnuFindNext"}}, {tbReturn, Command::Return, {"mnuReturn"}},
    };
    return groups;
}

// Loads a registered screen as the screen registry makes it; a record form
// loads its records too. Null when the screen ended the program.
inline QWidget* LoadScreen(const QString& name)
{
    QWidget* screen = nullptr;
    try {
        screen = ScreenRegistry::Load(name);
        if (auto* form = qobject_cast<RecordForm*>(screen))
            form->Form_Load();
    } catch (const ProgramTerminated&) {
        return nullptr;
    }
    return screen;
}

inline void UnloadScreen(const QString& name)
{
    ScreenRegistry::Unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A data form loaded for the client while a user of the type is signed in,
// and shown as the active window; when it goes the form unloads and the administrator signs in again.
struct FormSignedInAs {
    FormSignedInAs(const QString& form, UserType type) : name(form)
    {
        SignInAs(type);
        TestSession().gCurrentSocSecNo = kClient;  // the client forms open for her
        TestSession().gServiceID = 0;  // no plan chosen yet: the screen chooses its own
        screen = qobject_cast<RecordForm*>(LoadScreen(form));
        shown = screen && ShowActive(screen);
    }
    ~FormSignedInAs()
    {
        SignInAs(UserType::Administrator);
        TestSession().gCurrentSocSecNo.clear();
        UnloadScreen(name);
    }
    FormSignedInAs(const FormSignedInAs&) = delete;
    FormSignedInAs& operator=(const FormSignedInAs&) = delete;

    QString name;
    QPointer<RecordForm> screen;
    bool shown = false;  // loaded and shown as the active window
};


// What a data form's constructor gives away before it loads: its
// declaration, whether it shows a client (the header's Social Security
// number) and whether its design takes Print away.
struct FormFacts {
    ScreenDeclaration declared;
    bool showsClient = false;
    bool printHidden = false;
};

// The data forms among the registered screens (made once to see which are).
inline QMap<QString, FormFacts> DataForms()
{
    QMap<QString, FormFacts> forms;
    for (const QString& name : ScreenRegistry::Names()) {
        try {
            QWidget* screen = ScreenRegistry::Load(name);
            if (auto* form = qobject_cast<RecordForm*>(screen))
                forms.insert(name, {form->Declaration(), form->findChild<QWidget*>(QStringLiteral("txtSSN")) != nullptr,
                                    DeclaredScreenDesign(form).hiddenItems.contains(QStringLiteral("mnuPrint"))});
        } catch (const ProgramTerminated&) {
        }
        ScreenRegistry::Unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return forms;
}

} // namespace everyform
