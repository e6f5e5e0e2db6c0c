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

// The longest start of TEXT from FROM that fits WIDTH, at least one
// character. Starts are tried outward from HINT (the last line's length) in
// doubling steps, then the bound is halved down: only starts near a line's
// length are measured, however long the rest of the text is.
qsizetype LongestFit(const QString& text, qsizetype from, const QFontMetricsF& metrics, double width, qsizetype hint)
{
    const qsizetype rest = text.size() - from;
    auto fits = [&](qsizetype n) { return metrics.horizontalAdvance(text.mid(from, n)) <= width; };
    qsizetype good = 1;        // the longest start known to fit (one character always goes)
    qsizetype bad = rest + 1;  // the shortest start known not to
    hint = std::clamp<qsizetype>(hint, 1, rest);
    if (fits(hint)) {
        good = hint;
        for (qsizetype step = 1; good < rest && bad > rest; step *= 2) {
            const qsizetype n = std::min(good + step, rest);
            (fits(n) ? good : bad) = n;
        }
        if (good == rest)
            return rest;
    } else {
        bad = hint;
        for (qsizetype step = 1; good == 1 && bad - step > 1; step *= 2) {
            const qsizetype n = bad - step;
            (fits(n) ? good : bad) = n;
        }
    }
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

// Where a word wider than the line may be broken, given FIT, the longest
// start of TEXT from FROM that fits: after a separator of its parts (a
// document number's dashes and slashes, an address's dots), else between
// any two letters.
qsizetype WordCut(const QString& text, qsizetype from, qsizetype fit)
{
    if (fit >= text.size() - from)
        return fit;
    for (qsizetype i = fit; i > 1; --i) {
        const QChar c = text.at(from + i - 1);
        if (!c.isLetterOrNumber() && text.at(from + i).isLetterOrNumber())
            return i;
    }
    return fit;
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
            // A word wider than a line of its own is broken over lines; each
            // line's cut is found by measuring starts of about a line's length.
            if (lineAdvance > 0.98 * width && line.trimmed().size() > 1 && !fits(line)) {
                const QString whole = line.trimmed();
                const QString tail = word.back().isSpace() ? QStringLiteral(" ") : QString();
                qsizetype from = 0;
                qsizetype fit = LongestFit(whole, from, face.metrics, width, 1);
                for (;;) {
                    const qsizetype cut = WordCut(whole, from, fit);
                    lines << whole.mid(from, cut);
                    const qsizetype restStart = from + cut;
                    for (from = restStart; from < whole.size() && whole.at(from).isSpace(); ++from) {
                    }
                    if (whole.size() - from > 1) {
                        fit = LongestFit(whole, from, face.metrics, width, fit);
                        if (fit < whole.size() - from)
                            continue;
                    }
                    line = whole.mid(restStart) + tail;
                    lineAdvance = face.metrics.horizontalAdvance(line);
                    break;
                }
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

double WordFittedSize(const QString& text, Font f, double width, TextMetrics& metrics)
{
    constexpr double kSmallest = 7;
    if (f.size <= kSmallest || text.isEmpty())
        return f.size;
    TextMetrics::Face& face = metrics.FaceOf(f);
    if (!text.contains(u'\n') && TextMetrics::Advance(face, text) <= width)
        return f.size;
    QString widest;
    double widestAdvance = 0;
    for (qsizetype i = 0, start = 0; i < text.size(); ++i) {
        if (!BreakAfter(text, i))
            continue;
        const QString word = text.mid(start, i + 1 - start).trimmed();
        start = i + 1;
        const double advance = TextMetrics::Advance(face, word);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = word;
        }
    }
    if (widestAdvance <= width)
        return f.size;
    const double own = f.size;
    for (f.size -= 0.5; f.size >= kSmallest; f.size -= 0.5)
        if (TextMetrics::Advance(metrics.FaceOf(f), widest) <= width)
            return f.size;
    // Broken at any size, it keeps its own: set smaller only to break anyway
    // it would take more lines, none of them easier to read.
    return own;
}

} // namespace report::engine
