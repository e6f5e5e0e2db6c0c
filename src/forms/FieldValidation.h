#pragma once

#include <QString>

class QWidget;

// Checks the current tab's required fields and text lengths before Save: the
// first field in error gets a message and the focus, and the answer is false.
bool ValidFields(QWidget* form, int tab);
bool ErrorField(QWidget* form, QWidget* control, bool required, const QString& description, int largestLength);

// Empties the governed controls of one tab (rows for every tab are left alone).
void ClearFormFields(QWidget* form, int tab);
