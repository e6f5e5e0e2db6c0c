#pragma once

#include "forms/controls/ControlKinds.h"

#include <QList>
#include <QString>

class QWidget;

// A named control of a form with the name its field rules know it by (its
// object name without an array element's "_N").
struct FormControl {
    QWidget* control;
    QString ruleName;
    ControlKind kind;  // a widget keeps its class
    // The first row of the field rules for the rule name, as last found
    // (RuleRowOf): kept with the rules it was found in, until they are read again.
    mutable int ruleRow = 0;
    mutable const void* ruleSet = nullptr;
    mutable quint64 ruleGeneration = 0;
};

struct FieldRuleSet;

// The first row of RULES for the control's rule name; 0 when there is none.
// Found once for the rules as read, not by a walk of the rows on every row shown.
int RuleRowOf(const FormControl& control, const FieldRuleSet& rules);

// The controls of a form that the rules can govern, in the form's order,
// found once and kept until a control is added to the form or taken from
// it: showing a row locks, colours and empties them without walking the
// form's widgets and matching their names again. Keep the list returned in a
// const variable while walking it (the rows found are kept in it).
QList<FormControl> IndexedFormControls(QWidget* form);
