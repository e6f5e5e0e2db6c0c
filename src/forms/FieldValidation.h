#pragma once

#include <QString>

class QWidget;
namespace platform { struct ColumnInfo; }

// Checks the current tab's required fields and text lengths before Save: the
// first field in error gets a message and the focus, and the answer is false.
bool ValidFields(QWidget* form, int tab);
bool ErrorField(QWidget* form, QWidget* control, bool required, const QString& description, int largestLength);

// Empties the governed controls of one tab (rows for every tab are left alone).
void ClearFormFields(QWidget* form, int tab);

// The checks of a typed box before its value is stored; each gives the
// message to show, or an empty text when the box may be stored. An empty box
// passes: whether it must be filled is the required-field check's business.
// A date box must hold a date ("'13/01/2024' is not a valid date.").
QString DateBoxError(const QString& text);
// A phone or fax box must hold a phone number (see IsPhoneText) without an
// extension: the box keeps digits only, so an extension would be stored
// joined to the number. The extension's message names the box by its
// description.
QString PhoneBoxError(const QString& text, const QString& description = QStringLiteral("phone number"));
// A number box must hold a number that its column can hold (no column: any
// number); a whole-number column takes no fraction, and a count (contacts,
// units, dependents) nothing below 0. The field is named by its description.
enum class NumberBox { Signed, Count };
QString NumberBoxError(const QString& text, const platform::ColumnInfo* column, const QString& description,
    NumberBox box = NumberBox::Signed);

// Shows a box check's message and puts the focus on the box; true when there
// was a message (the box is refused).
bool RefuseBox(QWidget* box, const QString& message);
