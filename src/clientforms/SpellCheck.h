#pragma once

class QWidget;

// The Spell Check command of the case-notes and status-report forms: checks
// the text box's text with the spelling dialog and puts the corrected text
// back. When the dictionary cannot be opened the user is told and the text
// stays as it is. Unless quiet, "Spell Check is complete" follows.
// The text box may be a QLineEdit, QTextEdit or QPlainTextEdit.
void SpellCheck(QWidget* textBox, bool quiet);
