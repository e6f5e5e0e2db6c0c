/*
 * Doubles inner apostrophes before adding the outer pair: O'Brien becomes 'O''Brien'.
 */
#include "rules/SqlText.h"

QString QuoteSQL(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}
