/*
 * Turns one search text into a column, comparison and literal, with the column type choosing how
 * the text is checked and written. A text that does not fit ends in a message and false, and the
 * caller's criteria string is then left untouched.
 */
#include "rules/SearchCriteria.h"

#include "state/MessageState.h"
#include "platform/system/MessageBox.h"
#include "platform/data/functions/VbFunctions.h"
#include "rules/Formatting.h"

#include <QDate>

bool BuildFindCriteria(const QString& column, const QString& comparison, SearchColumnType type, const QString& text,
                       QString* criteria)
{
    const QString head = column + u' ' + comparison + u' ';
    switch (type) {
    case SearchColumnType::Text: {
        QString quoted = text;
        quoted.replace(u'\'', QStringLiteral("''"));
        *criteria = head + u'\'' + quoted + u'\'';
        return true;
    }
    case SearchColumnType::Number: {
        bool ok = false;
        // QString reads numbers in the C locale whatever the user's settings: "1.5" passes, while
        // "1,5" and an empty text are refused.
        const double number = text.trimmed().toDouble(&ok);
        if (!ok) {
            ShowMessage(QStringLiteral("'") + text + QStringLiteral("' is not a number") + vbCrLf
                + QStringLiteral("Please enter a number to search for"), vbOKOnly | vbExclamation);
            return false;
        }
        *criteria = head + QString::number(number, 'g', 15);
        return true;
    }
    case SearchColumnType::Date: {
        // Only the day is kept; a time typed with it is dropped.
        const QDate date = platform::vb::ToDateValue(text.trimmed()).toDate();
        if (!date.isValid()) {
            ShowMessage(QStringLiteral("'") + text + QStringLiteral("' is not a date") + vbCrLf
                + QStringLiteral("Please enter a date as MM/DD/YYYY to search for"), vbOKOnly | vbExclamation);
            return false;
        }
        *criteria = head + u'#' + UsDateText(date) + u'#';
        return true;
    }
    }
    return false;
}
