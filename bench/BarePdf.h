#pragma once

// The bare side of writing a report to PDF: a page loop drawing the laid-out
// pages' items (the same texts in the same fonts at the same places, the same
// lines, rectangles, pictures and check boxes) straight onto QPdfWriter
// pages, each font made once, nothing else kept.
#include "platform/report/ReportRender.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <utility>
#include <vector>

// Draws every page of DOCUMENT into the PDF file PATH; returns the items drawn.
inline qint64 DrawBarePdf(const report::Document& document, const QString& path)
{
    qint64 drawn = 0;
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(document.paperKind == report::Paper::Legal ? QPageSize::Legal : QPageSize::Letter),
                                     document.orientation, QMarginsF()));
    QPainter p(&writer);
    std::vector<std::pair<report::Font, QFont>> fonts;
    auto fontOf = [&](const report::Font& font) -> const QFont& {
        for (const auto& [face, made] : fonts)
            if (face == font)
                return made;
        fonts.emplace_back(font, report::ToQFont(font));
        return fonts.back().second;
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
                p.setFont(fontOf(item.font));
                p.setPen(item.fore);
                if (item.angle != 0) {
                    p.save();
                    p.translate(item.rect.bottomLeft());
                    p.rotate(-item.angle);
                    p.drawText(QPointF(0, -QFontMetricsF(p.font()).descent()), item.text);
                    p.restore();
                    break;
                }
                const int align = item.align == report::HAlign::Right ? Qt::AlignRight
                    : item.align == report::HAlign::Center            ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
                p.drawText(item.rect, align | Qt::AlignTop | Qt::TextSingleLine, item.text);
                break;
            }
            }
        }
    }
    return drawn;
}
