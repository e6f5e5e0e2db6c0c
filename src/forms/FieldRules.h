#pragma once

#include <QString>
#include <QVariant>
#include <array>

class QWidget;

// Which control of a data form may be edited, in which record mode and on
// which tab, is data: the rows of FormFieldsDisabled in the control database.
// The rows of the form that loaded them last are held here.
constexpr int kMaxFieldRules = 500;
extern std::array<QString, kMaxFieldRules + 1> gFieldNames;      // elements 1 to gFieldCount
extern std::array<qint16, kMaxFieldRules + 1> gFieldDisableOn;
extern std::array<qint16, kMaxFieldRules + 1> gFieldTabNumber;
extern qint16 gFieldCount;

// Loads the form's rows (the form's object name is its FormName) and gives
// its controls their help topic, tool tip and text length.
void LoadFieldsDisabled(QWidget* form);
void SetHelpContextID(QWidget* form, const QString& fieldName, int helpId);
void SetToolTipText(QWidget* form, const QString& fieldName, const QString& text);
void SetMaxLength(QWidget* form, const QString& fieldName, const QVariant& fieldSize);

// Locks or opens, colours and puts in or out of the tab order every control
// of the form by the loaded rows and the tab's record mode; then shows the
// tab's mode on the toolbar with no unsaved changes.
void EnableDisableFormFields(QWidget* form, bool enable, int tab, bool keepTabStops);

// The first loaded row for a control's rule name; 0 when there is none.
int FirstRuleRow(const QString& name);

// The controls of a form that the rules can govern, in the form's order.
QList<QWidget*> FormControls(QWidget* form);
