#pragma once

// The pages of a printed form where its signature block stands without a
// row of the form above it: the form's last rows went to the page before
// and left the signatures alone. A signature block is found by its caption
// (a text naming a signature); what prints at the same place on every page
// (a page's header) is no row of the form, nor is what sits within the
// block's own height above the caption (the rule, the entry date beside it).
#include "platform/report/Report.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>

inline QStringList SignaturesParted(const report::Document& d)
{
    using report::DrawItem;
    constexpr double kBlockAbove = 300;  // the rule and a date just above the caption
    QSet<std::pair<QString, int>> furniture;
    for (size_t p = 0; p < d.pages.size(); ++p) {
        QSet<std::pair<QString, int>> here;
        for (const DrawItem& item : d.pages.Read(p)->items)
            if (item.kind == DrawItem::Text)
                here.insert({item.text, qRound(item.rect.top())});
        furniture = p == 0 ? here : furniture.intersect(here);
    }
    if (d.pages.size() < 2)
        furniture.clear();
    QStringList out;
    for (size_t p = 0; p < d.pages.size(); ++p) {
        const std::shared_ptr<const report::Page> page = d.pages.Read(p);
        const std::vector<DrawItem>& items = page->items;
        double caption = -1;
        for (const DrawItem& item : items)
            if (item.kind == DrawItem::Text && item.text.contains(QLatin1String("Signature")))
                caption = caption < 0 ? item.rect.top() : std::min(caption, item.rect.top());
        if (caption < 0)
            continue;
        const bool rowAbove = std::any_of(items.begin(), items.end(), [&](const DrawItem& item) {
            return item.kind == DrawItem::Text && !item.text.trimmed().isEmpty()
                && item.rect.bottom() <= caption - kBlockAbove
                && !furniture.contains({item.text, qRound(item.rect.top())});
        });
        if (!rowAbove)
            out << QStringLiteral("page %1 of %2: the signatures without the form's last rows").arg(p + 1).arg(d.pages.size());
    }
    return out;
}
