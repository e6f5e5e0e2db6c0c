#pragma once

#include <QString>

// A text as a literal of the file-database dialect: between apostrophes, each
// apostrophe inside doubled, so that a name such as O'Brien stays one value
// and can never end the literal early. Used only where a statement has to be
// handed on as text (report queries); statements the program runs itself bind
// their values as parameters instead.
QString QuoteSQL(const QString& text);
