#pragma once

#include <QString>

// Lengths as a text column counts them: in characters (code points), where
// the screens' text counts an emoji as two. A letter and its combining
// accent are two characters, as the column keeps them.
int StoredLength(const QString& text);

// The longest start of TEXT that a column of CHARACTERS holds without
// parting a character from its accents or an emoji from its halves.
QString CutToStoredLength(const QString& text, int characters);
