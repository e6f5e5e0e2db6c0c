#pragma once

#include <QString>
#include <QVariant>
#include <array>

class QObject;
class QWidget;

// Which control of a data form may be edited, in which record mode and on
// which tab, is data: the rows of FormFieldsDisabled in the control database.
constexpr int kMaxFieldRules = 500;

// One form's rows, elements 1 to count. Each form keeps its own.
struct FieldRuleSet {
    std::array<QString, kMaxFieldRules + 1> names;
    std::array<qint16, kMaxFieldRules + 1> disableOn{};
    std::array<qint16, kMaxFieldRules + 1> tabNumber{};
    qint16 count = 0;

    // The first row for a control's rule name; 0 when there is none.
    int FirstRow(const QString& name) const;
};

// The rules of the form given (none loaded: an empty set).
const FieldRuleSet& RulesOf(const QObject* form);
// The program-wide names below view the rules of the form that loaded or
// became active last; this switches them to the form's own (no reading).
void MakeFieldRulesActive(const QObject* form);
FieldRuleSet& ActiveFieldRules();

template <typename T, std::array<T, kMaxFieldRules + 1> FieldRuleSet::*Member>
class ActiveRuleArray {
public:
    T& operator[](int i) const { return (ActiveFieldRules().*Member)[i]; }
};
class ActiveRuleCount {
public:
    operator qint16() const { return ActiveFieldRules().count; }
};
inline constexpr ActiveRuleArray<QString, &FieldRuleSet::names> gFieldNames{};  // elements 1 to gFieldCount
inline constexpr ActiveRuleArray<qint16, &FieldRuleSet::disableOn> gFieldDisableOn{};
inline constexpr ActiveRuleArray<qint16, &FieldRuleSet::tabNumber> gFieldTabNumber{};
inline constexpr ActiveRuleCount gFieldCount{};

// Loads the form's rows into its own rules (the form's object name is its
// FormName), makes them the active ones, and gives its controls their help
// topic, tool tip and text length.
void LoadFieldsDisabled(QWidget* form);
void SetHelpContextID(QWidget* form, const QString& fieldName, int helpId);
void SetToolTipText(QWidget* form, const QString& fieldName, const QString& text);
void SetMaxLength(QWidget* form, const QString& fieldName, const QVariant& fieldSize);

// Locks or opens, colours and puts in or out of the tab order every control
// of the form by the loaded rows and the tab's record mode; then shows the
// tab's mode on the toolbar with no unsaved changes.
void EnableDisableFormFields(QWidget* form, bool enable, int tab, bool keepTabStops);

// The first row of the active rules for a control's rule name; 0 when there is none.
int FirstRuleRow(const QString& name);

// The controls of a form that the rules can govern, in the form's order.
QList<QWidget*> FormControls(QWidget* form);
