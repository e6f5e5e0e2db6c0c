#pragma once

#include "rules/Lookups.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Session;

class QComboBox;
class QCheckBox;
class QWidget;

// Selection lists whose items carry the row's key, type-ahead in them, and
// the keyboard handling shared by every field of the data forms.

// Fills the list with the items (text, key as item data) and leaves nothing
// selected; filling raises no choice of the form.
void FillList(QComboBox* list, const QList<LookupItem>& items);
// Fills the list from the query on the session's lists' connection; 0 when filled to
// the end, -1 when the loading stopped early. A first item beginning with "<"
// has the key -1, any other first item 0; a null first item adds nothing.
int LoadComboBox(Session& session, QComboBox* list, const QString& query, const QString& keyColumn, const QString& displayColumn,
                 const QVariant& firstItem = QVariant());
// Selects the item of the key without marking the record as changed.
int SetComboElement(QComboBox* list, const QVariant& value, int tab);
// The row of the first item of that key, -1 when none has it: through the
// shared client list's own hash, else by a scan.
int FindComboKey(const QComboBox* list, qint64 key);
// The selected item's key; empty (null) when nothing is selected.
QVariant GetComboValue(const QComboBox* list);

int GetKeyPressTime();
// Type-ahead: keyAscii is the typed character; it becomes 0 when handled.
void ComboKeyPress(QComboBox* list, int& keyAscii);
// Enter moves to the next field; Backspace removes the selected text, or
// without a selection the character before the caret.
void HandleKeyPress(int& keyAscii, QWidget* control);
void SelectFieldText();
bool IsChecked(const QCheckBox* box);
