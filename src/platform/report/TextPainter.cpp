#include "platform/report/TextPainter.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace report {

namespace {

// Laid-out texts kept per painter before they are dropped: bounds the memory
// of a report whose texts never repeat.
constexpr size_t kMaxTexts = 20000;

// Characters whose single-line layout is plain left-to-right text, also
// where the painter leaves the direction to the text.
bool PlainCharacter(char16_t c)
{
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x250);
}

} // namespace

bool TextPainter::Covers(const QString& text) const
{
    if (text.isEmpty() || m_painter.layoutDirection() == Qt::RightToLeft)
        return false;
    // Spaces at either end move right-aligned and centred text in ways only
    // the painter's own routine knows.
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return PlainCharacter(c.unicode()); });
}

const TextPainter::LaidOut& TextPainter::LayOut(const Font& face, const QString& text)
{
    // Texts in a row mostly share a face: the last one is tried first.
    if (m_lastFace >= m_faces.size() || !(m_faces[m_lastFace].first == face)) {
        auto faceIt = std::find_if(m_faces.begin(), m_faces.end(), [&](const auto& f) { return f.first == face; });
        if (faceIt == m_faces.end()) {
            m_faces.emplace_back(face, Texts());
            faceIt = std::prev(m_faces.end());
        }
        m_lastFace = size_t(faceIt - m_faces.begin());
    }
    Texts& texts = m_faces[m_lastFace].second;
    if (auto it = texts.find(text); it != texts.end())
        return *it->second;
    if (m_count >= kMaxTexts) {
        for (auto& f : m_faces)
            f.second.clear();
        m_count = 0;
    }
    // As the painter's routine lays out one line: no wrapping, left-aligned
    // within its own width, the line at the top.
    auto laid = std::make_unique<LaidOut>();
    laid->layout.setText(text);
    laid->layout.setFont(m_painter.font());
    QTextOption option;
    option.setTextDirection(m_painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    laid->layout.setTextOption(option);
    laid->layout.setCacheEnabled(true);
    laid->layout.beginLayout();
    QTextLine line = laid->layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid->layout.endLayout();
    laid->naturalWidth = line.naturalTextWidth();
    laid->advance = line.horizontalAdvance();
    laid->height = line.ascent() + line.descent();
    ++m_count;
    return *texts.emplace(text, std::move(laid)).first->second;
}

void TextPainter::Draw(const Font& face, const QRectF& box, Qt::Alignment horizontal, const QString& text)
{
    if (!Covers(text)) {
        m_painter.drawText(box, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), text);
        return;
    }
    const LaidOut& laid = LayOut(face, text);
    auto offset = [&](double width) {
        if (horizontal & Qt::AlignRight)
            return box.width() - width;
        if (horizontal & Qt::AlignHCenter)
            return (box.width() - width) / 2;
        return 0.0;
    };
    // A text wider or taller than its box is clipped to it.
    const QRectF bounds(box.x() + offset(laid.naturalWidth), box.y(), laid.naturalWidth, laid.height);
    const bool clip = !box.contains(bounds);
    if (clip) {
        m_painter.save();
        m_painter.setClipRect(box, Qt::IntersectClip);
    }
    laid.layout.lineAt(0).draw(&m_painter, QPointF(box.x() + offset(laid.advance), box.y()));
    if (clip)
        m_painter.restore();
}

} // namespace report
