#pragma once

#include <QColor>
#include <array>
#include <QString>

class QWidget;

// The kinds of control the field rules know, and the few properties they set
// on them, over Qt's widgets: a text box is a line or text edit, a list box a
// list view, an option button a radio button, a frame a group box and the tab
// control a tab widget. Elements of a control array are named "name_N"; they
// share the rule name "name".
enum class ControlKind { TextBox, ListBox, ComboBox, CheckBox, OptionButton, CommandButton, Frame, TabControl, Other };

ControlKind KindOf(const QWidget* control);
QString RuleName(const QWidget* control);

// Field colours, in the Windows order 0x00BBGGRR.
extern long gLockedColor;
extern std::array<long, 1> gEditColor;
extern long gOptionalColor;
QColor ColorFromBgr(long bgr);

// The kind tests of the field rules.
bool rtnCtlBackColor(const QWidget* control);  // governed by the rules
bool rtnCtlIsButton(const QWidget* control);   // switched by enabling
bool rtnCtlLockable(const QWidget* control);   // locked and coloured
// The same for a control of a kind found before.
bool rtnCtlBackColor(ControlKind kind);
bool rtnCtlIsButton(ControlKind kind);
bool rtnCtlLockable(ControlKind kind);

// Locked: the control shows its value but takes no typing or choosing.
void SetLocked(QWidget* control, bool locked);
bool IsLocked(const QWidget* control);
void SetBackColor(QWidget* control, long bgr);
long BackColor(const QWidget* control);       // -1 when never set
void SetTabStop(QWidget* control, bool tabStop);
bool TabStop(const QWidget* control);

// Whether the field must be filled before saving, as the rules last opened it
// (white) or a form set it; kept beside the colour rather than read from it.
void SetRequired(QWidget* control, bool required);
bool IsRequired(const QWidget* control);

// A one-line box's text as it is stored: pasted line breaks and tabs become
// blanks (a CR LF pair one blank), and the blanks left at either end of such
// a text are dropped; a text without them is returned as it is.
QString OneLine(const QString& text);

// The text of a text box or label, the chosen index of a list or combo box;
// a one-line box's text as OneLine gives it.
QString ControlText(const QWidget* control);
// Replaces the text of a text box or label; an unchanged text is left alone,
// so it raises no change event. A one-line box shows the start of its new
// text. Other controls are passed over.
void SetControlText(QWidget* control, const QString& text);
int ListIndex(const QWidget* control);
