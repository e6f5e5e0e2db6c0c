#pragma once

#include "forms/fields/FieldBinding.h"
#include "forms/fields/FieldValidation.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace platform {
struct ColumnInfo;
}

// A bound control's value shown from its column, and read back for its column.
void ShowBoundValue(QWidget* control, const FieldBinding& binding, const QVariant& value);
QVariant BoundValue(const QWidget* control, const FieldBinding& binding);

// What is wrong with a typed box for its column (empty: it may be stored): a
// date, phone or ZIP that is none, a number the column or the box's kind
// cannot take (see NumberBoxError), a value longer than the text column holds
// as the save writes it. The description names the box in the message.
QString TypedBoxError(const QWidget* control, const FieldBinding& binding, const platform::ColumnInfo* column,
                      const QString& description, NumberBox box);
QString TooLongError(const QWidget* control, const FieldBinding& binding, const platform::ColumnInfo* column,
                     const QString& description);

// A one-line text box takes no more characters than its text column holds.
// Boxes shown formatted (a phone, a date) hold more than they store: Save
// measures what they store instead.
void LimitBoxToColumn(QWidget* control, const FieldBinding& binding, const platform::ColumnInfo* column);

// A box that was left shows its value in its kind's format (a date, phone,
// SSN, ZIP, upper case); what is no phone stays as typed for Save to refuse.
void FormatLeftBox(QWidget* control, const FieldBinding& binding);

bool IsTextControl(const QWidget* control);
// A line break typed into a box of several lines that takes typing.
bool InsertLineBreak(QWidget* control);
