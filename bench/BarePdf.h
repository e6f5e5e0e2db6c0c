#pragma once

// The bare side of writing a report to PDF: a page loop drawing the laid-out
// pages' items (the same texts in the same fonts at the same places, the same
// lines, rectangles, pictures and check boxes) straight onto QPdfWriter
// pages, each font made once, each text shaped once per font (its glyphs
// drawn again wherever it repeats), nothing else kept.
#include "platform/report/ReportRender.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

// Draws every page of DOCUMENT into the PDF file PATH; returns the items drawn.
inline qint64 DrawBarePdf(const report::Document& document, const QString& path)
{
    qint64 drawn = 0;
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(document.paperKind == report::Paper::Legal ? QPageSize::Legal : QPageSize::Letter),
                                     document.orientation, QMarginsF()));
    QPainter p(&writer);
    // A text shaped in one font: its one line, and its width.
    struct Shaped {
        std::unique_ptr<QTextLayout> layout;
        double width = 0;
    };
    struct Face {
        report::Font face;
        QFont font;
        std::unordered_map<QString, Shaped> texts;
    };
    std::deque<Face> fonts;  // a face stays where it is while others are added
    auto faceOf = [&](const report::Font& font) -> Face& {
        for (Face& made : fonts)
            if (made.face == font)
                return made;
        fonts.push_back({font, report::ToQFont(font), {}});
        return fonts.back();
    };
    auto shaped = [&](Face& face, const QString& text) -> const Shaped& {
        auto found = face.texts.find(text);
        if (found != face.texts.end())
            return found->second;
        auto layout = std::make_unique<QTextLayout>(text, face.font, &writer);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout->endLayout();
        const double width = line.horizontalAdvance();
        return face.texts.emplace(text, Shaped{std::move(layout), width}).first->second;
    };
    for (size_t page = 0; page < document.pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        for (const report::DrawItem& item : document.pages[page].items) {
            ++drawn;
            switch (item.kind) {
            case report::DrawItem::Line:
                p.setPen(QPen(item.fore, std::max(item.penWidth, 1.0)));
                p.drawLine(item.p1, item.p2);
                break;
            case report::DrawItem::Rect:
                p.setPen(item.frame ? QPen(item.fore, std::max(item.penWidth, 1.0)) : QPen(Qt::NoPen));
                p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                p.drawRect(item.rect);
                break;
            case report::DrawItem::Image:
                p.drawImage(item.rect, item.image);
                break;
            case report::DrawItem::CheckBox:
                p.setPen(QPen(item.fore, 15));
                p.setBrush(Qt::NoBrush);
                p.drawRect(item.rect);
                if (item.checked) {
                    const QRectF r = item.rect.adjusted(30, 30, -30, -30);
                    p.drawLine(r.topLeft(), r.bottomRight());
                    p.drawLine(r.topRight(), r.bottomLeft());
                }
                break;
            case report::DrawItem::Text: {
                Face& face = faceOf(item.font);
                p.setFont(face.font);
                p.setPen(item.fore);
                if (item.angle != 0) {
                    p.save();
                    p.translate(item.rect.bottomLeft());
                    p.rotate(-item.angle);
                    p.drawText(QPointF(0, -QFontMetricsF(p.font()).descent()), item.text);
                    p.restore();
                    break;
                }
                const Shaped& text = shaped(face, item.text);
                const double x = item.align == report::HAlign::Right ? item.rect.right() - text.width
                    : item.align == report::HAlign::Center          ? item.rect.left() + (item.rect.width() - text.width) / 2
                                                                    : item.rect.left();
                text.layout->lineAt(0).draw(&p, QPointF(x, item.rect.top()));
                break;
            }
            }
        }
    }
    return drawn;
}
