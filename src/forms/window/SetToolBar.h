#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// The toolbar of every data form and its File, Edit and Navigation menu items,
// kept in step with the record mode of the form's current tab.
//
// A form holds a QToolBar named "Toolbar1" and its menu items as QActions
// named after the items ("mnuNew", "mnuNavigateRecord_1" for element 1 of a
// control array; a parent menu by its QMenu's name). Toolbar buttons are
// QActions whose "key" property holds the button key ("new", "movefirst", ...).

// Button groups: one bit each, both for building and for switching.
enum ToolbarGroup : int {
    tbModify = 0x4000, tbNew = 0x2000, tbOpen = 0x1000, tbSave = 0x0800, tbCancel = 0x0400, tbDelete = 0x0200,
    tbEdit = 0x0100, tbPrint = 0x0080, tbPreview = 0x0040, tbNavigation = 0x0020, tbSearch = 0x0010,
    tbReturn = 0x0008, tbExit = 0x0004, tbHelp = 0x0002
};

// The picture store: a picture by its index (the main menu's pictures).
using PictureSource = std::function<QIcon(int index)>;

void SetToolbars(const PictureSource& pictures, QWidget* form, int mask, int imageSize);
void UpdateToolBar(QWidget* form, bool changed, int tab);
// While one is held, UpdateToolBar runs no window events of its own: a step
// that shows a whole page (a tab chosen) lets them run once, when it ends,
// instead of painting the page half-way through and again at its end.
class ToolbarEventsHeld {
public:
    ToolbarEventsHeld();
    ~ToolbarEventsHeld();
    ToolbarEventsHeld(const ToolbarEventsHeld&) = delete;
    ToolbarEventsHeld& operator=(const ToolbarEventsHeld&) = delete;
};
// While one is held for FORM, UpdateToolBar of that form only takes the
// changed flag: a display that brings the toolbar up to date itself, once at
// its end, does not have its steps do it before as well.
class ToolbarUpdateDeferred {
public:
    explicit ToolbarUpdateDeferred(QWidget* form);
    ~ToolbarUpdateDeferred();
    ToolbarUpdateDeferred(const ToolbarUpdateDeferred&) = delete;
    ToolbarUpdateDeferred& operator=(const ToolbarUpdateDeferred&) = delete;

private:
    QWidget* m_before;
};
void SetToolbarMode(QWidget* form, int mode, int tab);
// A form whose New, Modify or Delete waits on a condition of its own beyond
// the mask and the mode (one row per client and plan, a placement's plan
// chosen): while no record is being entered, the button and the menu item of
// each of those groups are switched off while CONDITION (the group's bit, the
// tab) is false. They stay in sight: only what a user is never offered is hidden.
void SetRecordCondition(QWidget* form, std::function<bool(int group, int tab)> condition);
// A form that prints on a tab showing no record (a plan's lines tab prints the
// chosen plan): the toolbar's Print follows CONDITION while the tab has none.
void SetPrintWithoutRecordCondition(QWidget* form, std::function<bool(int tab)> condition);
// A form with commands of its own (Spell Check, the case-note history):
// FOLLOW brings their menu items up to date each time the toolbar follows
// the record mode.
void SetOwnCommandsFollow(QWidget* form, std::function<void()> follow);
void EnableDisableToolbars(QWidget* form, bool enable, int mask, int tab);

// The form's toolbar button with that key, or its menu item of that name
// (element > 0 for a control array); nullptr when the form has none.
QAction* ToolbarButton(QWidget* form, const QString& key);
QAction* MenuItem(QWidget* form, const QString& name, int element = 0);
