#pragma once

class QWidget;

// The Spell Check command of the case-notes and status-report forms: checks
// the text box's text with the spelling dialog and puts the corrected text
// back. When the dictionary cannot be opened the user is told and the text
// stays as it is. Unless quiet, "Spell Check is complete" follows a check run
// to its end, titled as the box's window titles its messages; a check the
// user stopped (Cancel) keeps the corrections made up to then and says nothing.
// The text box may be a QLineEdit, QTextEdit or QPlainTextEdit.
// True when the check ran to its end.
bool SpellCheck(QWidget* textBox, bool quiet);
