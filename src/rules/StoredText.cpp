/*
 * Measures and cuts text by code points, while QString positions count UTF-16 units.
 */
#include "rules/StoredText.h"

#include <QTextBoundaryFinder>

int StoredLength(const QString& text)
{
    int count = 0;
    // A surrogate pair counts once, by its high half.
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

QString CutToStoredLength(const QString& text, int characters)
{
    if (characters <= 0)
        return {};
    if (StoredLength(text) <= characters)
        return text;
    // Cut at the last boundary between whole graphemes that still fits.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    int count = 0;
    // With a limit of 1, "e" plus a combining accent counts 2, so nothing is kept.
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        count += StoredLength(text.mid(kept, at - kept));
        if (count > characters)
            break;
        kept = at;
    }
    return text.left(kept);
}
