#include "platform/report/TextMetrics.h"


#include <algorithm>

namespace report::engine {

namespace {

// Where a line may end after position I of TEXT: after a run of blanks, or
// after a hyphen joining two words or figures ("Rodriguez-Villanueva",
// "DOR-2024").
bool BreakAfter(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (i + 1 >= text.size())
        return true;
    const QChar next = text.at(i + 1);
    if (c.isSpace())
        return !next.isSpace();
    return c == u'-' && i > 0 && text.at(i - 1).isLetterOrNumber() && next.isLetterOrNumber();
}

// Where a word wider than the line may be broken: after a separator of its
// parts (a document number's dashes and slashes, an address's dots), else
// between any two letters. The longest start of WORD that fits WIDTH,
// at least one character.
qsizetype WordCut(const QString& word, const QFontMetricsF& metrics, double width)
{
    qsizetype fits = 1;
    while (fits < word.size() && metrics.horizontalAdvance(word.left(fits + 1)) <= width)
        ++fits;
    if (fits >= word.size())
        return fits;
    for (qsizetype i = fits; i > 1; --i) {
        const QChar c = word.at(i - 1);
        if (!c.isLetterOrNumber() && word.at(i).isLetterOrNumber())
            return i;
    }
    return fits;
}

} // namespace

QStringList WrapText(const QString& text, TextMetrics::Face& face, double width, bool wrap)
{
    QStringList lines;
    if (!text.contains(u'\r') && !text.contains(u'\n')) {
        // One paragraph, as most fields are.
        if (!wrap || TextMetrics::Advance(face, text) <= width)
            return {text};
    }
    QString t = text;
    t.remove(u'\r');
    const QStringList paragraphs = t.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (!wrap || TextMetrics::Advance(face, paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        // Lines end between words; a word goes whole to a line of its own
        // when it fits one, and is broken only when it is wider than a line.
        QString line;
        double lineAdvance = 0;  // the sum of its words' widths: the line is measured whole only near the edge
        qsizetype start = 0;
        auto fits = [&](const QString& s) { return face.metrics.horizontalAdvance(s.trimmed()) <= width; };
        for (qsizetype i = 0; i < paragraph.size(); ++i) {
            if (!BreakAfter(paragraph, i))
                continue;
            const QString word = paragraph.mid(start, i + 1 - start);
            start = i + 1;
            const double advance = TextMetrics::Advance(face, word);
            const double estimate = lineAdvance + TextMetrics::Advance(face, word.trimmed());
            if (line.isEmpty() || estimate <= 0.98 * width || (estimate <= 1.02 * width && fits(line + word))) {
                line += word;
                lineAdvance += advance;
            } else {
                lines << line.trimmed();
                line = word;
                lineAdvance = advance;
            }
            // A word wider than a line of its own is broken over lines.
            while (lineAdvance > 0.98 * width && line.trimmed().size() > 1 && !fits(line)) {
                const QString whole = line.trimmed();
                const qsizetype cut = WordCut(whole, face.metrics, width);
                lines << whole.left(cut);
                line = whole.mid(cut) + (word.back().isSpace() ? QStringLiteral(" ") : QString());
                lineAdvance = face.metrics.horizontalAdvance(line);
            }
        }
        if (!line.trimmed().isEmpty() || lines.isEmpty())
            lines << line.trimmed();
    }
    return lines;
}


double FittedSize(const Control& c, double width, TextMetrics& metrics)
{
    if (c.shrinkToFitSize <= 0 || c.shrinkToFitSize >= c.font.size)
        return c.font.size;
    const QStringList paragraphs = QString(c.text).remove(u'\r').split(u'\n');
    Font f = c.font;
    for (; f.size > c.shrinkToFitSize; f.size -= 0.5) {
        TextMetrics::Face& face = metrics.FaceOf(f);
        const bool fits = std::all_of(paragraphs.begin(), paragraphs.end(),
                                      [&](const QString& p) { return TextMetrics::Advance(face, p) <= width; });
        if (fits)
            return f.size;
    }
    return c.shrinkToFitSize;
}

} // namespace report::engine
