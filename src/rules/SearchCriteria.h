#pragma once

#include <QString>

// The find criterion a form builds from the search text for one of its
// search options. The text is quoted as a text literal, checked as a number,
// or read as a date (MM/DD/YYYY), so what the user typed never changes what
// the criterion does.
enum class SearchColumnType { Text, Number, Date };

// False, after telling the user, when the text does not fit the column.
bool BuildFindCriteria(const QString& column, const QString& comparison, SearchColumnType type, const QString& text,
                       QString* criteria);
