#pragma once

// Draws the single-line texts of report pages where QPainter::drawText(box,
// alignment | Qt::AlignTop | Qt::TextSingleLine, text) puts them, laying each
// text out once per face: a long report repeats its dates, codes, names and
// figures on every page, and laying a text out (shaping it) costs more than
// drawing it. Texts the shortcut does not cover (control characters, spaces
// at either end, scripts beyond Latin, a painter set right to left) are
// handed to QPainter::drawText itself.

#include "platform/report/ReportModel.h"

#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace report {

class TextPainter {
public:
    explicit TextPainter(QPainter& painter) : m_painter(painter) {}

    // Draws TEXT in the painter's current font, whose layout face is FACE.
    void Draw(const Font& face, const QRectF& box, Qt::Alignment horizontal, const QString& text);

private:
    struct LaidOut {
        QTextLayout layout;
        double naturalWidth = 0;
        double advance = 0;
        double height = 0;
    };
    using Texts = std::unordered_map<QString, std::unique_ptr<LaidOut>>;

    bool Covers(const QString& text) const;
    const LaidOut& LayOut(const Font& face, const QString& text);

    QPainter& m_painter;
    std::vector<std::pair<Font, Texts>> m_faces;
    size_t m_lastFace = 0;
    size_t m_count = 0;
};

} // namespace report
