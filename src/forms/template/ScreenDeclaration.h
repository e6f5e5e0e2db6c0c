#pragma once

#include "forms/window/CommandBar.h"
#include "forms/window/FormSetup.h"
#include "forms/template/RowsSource.h"
#include "forms/template/TabSteps.h"
#include "forms/template/TabData.h"
#include "forms/template/UserTypeMasks.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// What a record screen offers and hides, declared once in its constructor.
// The template reads it: the toolbar is built from the signed-in user's mask,
// the File items and menus follow it (out of sight is only what the user is
// never offered; the shortcut of an item out of sight does nothing), and the
// design check of every registered screen reads it back.
struct ScreenDeclaration {
    // The toolbar mask by the signed-in user's type; the File items follow
    // it. A command outside it is out of sight for that type: its key does
    // nothing, and a call asking for it is refused with the not-available
    // message. A type offered nothing is offered no Print either; a command
    // that changes data must still be offered to the type the user's row
    // holds when the command runs.
    UserTypeMask offered = EveryType(0);
    // The reports Print lists, by their numbers in the report registration.
    // Each needs a row of the report catalogue (Reports, db/control.sql) for
    // this screen: the report menu lists those rows, and Print is offered
    // only where one of them is for the signed-in user's type. A screen
    // naming none has no Print.
    QList<int> reports = {};
    // Commands the screen never runs, whatever the user's type (follow-ups
    // are never deleted, a closure has nothing to move between): their menu
    // items are out of sight, their keys do nothing, and a call asking for
    // one is refused with the not-available message.
    QList<RecordCommand> notOffered = {};
    // Menus out of sight whose commands still run from the toolbar (the
    // follow-ups are paged with the toolbar only); their keys do nothing.
    QStringList menusHidden = {};
    // The menu items the screen does not have, and its border: an absent
    // item's key does nothing.
    ScreenDesign design = {};
    // The screen that opened this one: hidden while it is open and shown
    // again on Return.
    QString caller = {};
    // The caller stays open behind the screen (the main menu is hidden
    // instead) and is shown again when the screen unloads.
    bool callerStaysBehind = false;
    // Return leaves a report menu open: the screen is shown by report
    // building itself, while the menu waits for it. Otherwise Return
    // unloads a report menu left open.
    bool returnKeepsReportMenu = false;
    // One row per client and plan: New only while a plan is chosen and the
    // plan has no row yet (a shown row is changed with Modify).
    bool oneRowPerPlan = false;
    // The tabs New adds rows on; on the others New is out of sight (and
    // refused). Empty: every tab.
    QList<int> newOnTabs = {};
    // The tab whose Print is offered for the chosen plan while the tab shows
    // no row (a plan's lines tab prints the plan). Below 0: none.
    int printsPlanOnTab = -1;
    // Where the rows of the screen's tabs come from, by tab (RowsSource): a
    // record set of its own (its statement built each time the records load,
    // so it follows the client, plan or view shown then), another tab's rows,
    // data of its own, or a save step. A tab not listed has a record set of
    // its own on the query the screen gives it.
    QList<RowsSource> rows = {};
    // What each tab does around the commands on it and its showing, by tab
    // (TabSteps): a tab not listed does nothing beside the template's steps.
    QList<TabSteps> steps = {};
    // A step of the screen's own inside the save's transaction, just before
    // the tab's row is written (a rule over other rows, whose reads lock what
    // they read: the last administrator kept). A refusal it returns refuses
    // the save: nothing is written, the typed values and the mode stay, the
    // user is told and the focus goes to the field it names.
    std::function<SaveRefusal(int tab, bool adding)> savingInTransaction = {};
    // The records open on the current tab's last row (the newest), not its first.
    bool opensOnLastRow = false;
    // The screen's own menus (Tools, View) and their commands, built by the
    // template when the screen declares them and run through RunCommand.
    QList<ScreenMenu> menus = {};
    // Controls that belong to no record (a header's client list and boxes):
    // a change of them is no edit of the tab shown.
    QStringList outsideRecords = {};
    // Print's reports are for the client the screen shows, on a screen that
    // chooses its client itself rather than following the current one.
    bool printsShownClient = false;
    // As a tab is chosen, its name as the status bar shows it ("Income Tab").
    std::function<void(const QString& name)> tabChosen = {};
    // The screen's own last steps once Return was not held back by an edit,
    // and when the screen is refused before it loads (openedBy).
    std::function<void()> returning = {};
    // The user types that may open the screen at all (the server
    // installation: administrators); empty: every type. Anyone else is told
    // the selection is not available, whoever showed the screen, and it
    // unloads without loading.
    QList<UserType> openedBy = {};
};
