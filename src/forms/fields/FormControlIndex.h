#pragma once

#include <QList>
#include <QString>

class QWidget;

// A named control of a form with the name its field rules know it by (its
// object name without an array element's "_N").
struct FormControl {
    QWidget* control;
    QString ruleName;
};

// The controls of a form that the rules can govern, in the form's order,
// found once and kept until a control is added to the form or taken from
// it: showing a row locks, colours and empties them without walking the
// form's widgets and matching their names again.
QList<FormControl> IndexedFormControls(QWidget* form);
