#pragma once

#include <QString>
#include <QVariant>

class QWidget;
class QStatusBar;

// The set-up every window gets when it loads, the status bar's prompts and
// the small window services around them.

// Size kinds: 0 the designed size, 1 642 x 484, 2 802 x 604, 3 1026 x 772 pixels.
void InitializeForm(QWidget* window, int sizeKind);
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

void ShowNoRecordsMessage();
void MenuNotAvailable();
