#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAction;
class QObject;
class QWidget;
class QStatusBar;

// The set-up every window gets when it loads, the status bar's prompts and
// the small window services around them.

// Size kinds: 0 the designed size, 1 642 x 484, 2 802 x 604, 3 1026 x 772 pixels.
// The caption is the program title and the screen's title; the screen title
// is also the title of the window's message boxes.
void InitializeForm(QWidget* window, int sizeKind, const QString& screenTitle);
void SetProgramDisplay(QWidget* window);
void CenterForm(QWidget* window);
void UnloadAllForms();
bool IsFormLoaded(const QString& name);
// A report menu still loaded when its caller leaves is unloaded, and the
// events that follow run (Return of the forms, the main menu's commands).
void UnloadReportMenu();
// InitializeForm leaves the hourglass on; the load handler calls this when done.
void RestoreMousePointer();

// Shows a one-line text in panel 1 of the window's status bar ("StatusBar1"),
// writes it to the run log and pauses 150 ms; an empty text shows the default
// hint, a null one does nothing.
void ShowStatusMessage(QWidget* window, const QVariant& text);
QString FoldStatusText(const QString& text);
// The text of a panel (1 to 5) of the window's status bar.
QString StatusPanelText(QWidget* window, int panel);

// The two fixed boxes of the data forms, carrying the title of WINDOW (the
// form that shows them, also while it loads behind another window), or of the
// active window without one.
void ShowNoRecordsMessage(const QObject* window = nullptr);
void MenuNotAvailable(const QObject* window = nullptr);

// What a screen's design hides of its menus and whether its border is fixed,
// declared once by the screen (in its constructor; a record screen as part
// of its ScreenDeclaration) and applied for it: the
// record-form template hides the items when the form loads and keeps them
// hidden; a hidden item's shortcut does nothing (the screen has no such item).
struct ScreenDesign {
    QStringList hiddenItems = {};  // menu items or whole menus, by object name
    bool fixedBorder = false;  // not resizable, no minimize or maximize button
};
// Keeps the declaration with the window and hides the items it names that
// the window has now; a fixed border takes effect at once (the window's
// flags, and its size fixed as it stands; InitializeForm fixes the size it
// gives, and the window still grows with what its layout comes to need).
void DeclareScreenDesign(QWidget* window, const ScreenDesign& design);
// What the window declared (nothing hidden and a sizable border when it did not).
ScreenDesign DeclaredScreenDesign(const QWidget* window);
// Whether the menu item is one the window's design hides, by itself or with its menu.
bool HiddenByDesign(const QWidget* window, const QAction* item);
// Hides the declared items and keeps them hidden; the shortcut of every menu
// item that is not shown (hidden, or in a hidden menu), declared or not, does
// nothing while the item stays out of sight: it neither runs the item's
// command nor reaches the box that has the focus.
void ApplyScreenDesign(QWidget* window);
// A menu item is shown when it and every menu above it are visible.
bool MenuItemShown(const QAction* item);
