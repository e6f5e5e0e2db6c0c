#pragma once

class QLineEdit;
class QString;

// A one-line box's length limit counts characters as a text column does:
// an emoji, two units of the box's text, counts one. Kept as the box's text
// changes, whoever set the limit (a field rule, the column).
void CountLimitInCharacters(QLineEdit* box);
// Sets the box's limit to CHARACTERS as a column counts them.
void LimitInCharacters(QLineEdit* box, int characters);
// The characters a one-line box holds in all (the column's size), as counted above.
int CharactersHeld(const QLineEdit* box);
// Before TEXT is put into the box (shown or pasted), so that the box's own
// limit cuts none of it that the column holds.
void MakeRoomInCharacters(QLineEdit* box, const QString& text);
