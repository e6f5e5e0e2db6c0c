#include "platform/report/TextMetrics.h"

#include <QTextLayout>

#include <algorithm>

namespace report::engine {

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
        QTextLayout layout(paragraph, face.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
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
