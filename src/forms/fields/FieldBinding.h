#pragma once

#include <QString>

// How a control of a record form shows and stores its column.
enum class FieldKind {
    Text,    // as text
    Date,    // shown MM/DD/YYYY, stored as the date or empty
    Phone,   // shown formatted, stored as its digits (0 when empty)
    SSN,     // shown nnn-nn-nnnn, stored as its digits
    Zip,     // shown and stored as 12345 or 12345-6789
    Number,  // stored through NumericText
    Money,   // shown in the money format, stored to the cent as its absolute value (rules/MoneyBox)
    Upper,   // as text, upper case when the field is left
    Combo,   // the selected item's key
    Check    // yes/no
};

// A control of a form bound to a column of its tab's record set.
struct FieldBinding {
    QString control;
    QString column;
    FieldKind kind = FieldKind::Text;
};
