#pragma once

// Where the controls of a section lie as designed and where a laid-out
// section may be cut: shared by the whole layout of a section and by the
// one that lays out its sub-reports as the pages take them.
#include "platform/report/LayoutBlock.h"

#include <algorithm>
#include <vector>

namespace report::engine {

// A control's box as designed, in section coordinates.
struct Extent {
    double left = 0, right = 0, top = 0, bottom = 0;
};

inline Extent DesignExtent(const Control& c, double height)
{
    if (c.kind == ControlKind::Line)
        return {std::min(c.left, c.x2), std::max(c.left, c.x2), std::min(c.top, c.y2), std::max(c.top, c.y2)};
    return {c.left, c.left + c.width, c.top, c.top + height};
}

// Whether two boxes share some width (one above the other).
inline bool Across(const Extent& a, const Extent& b)
{
    return a.left < b.right - 0.5 && b.left < a.right - 0.5;
}

// A stretch of a laid-out section that a page break may not cut.
struct Span {
    double top = 0, bottom = 0;
};

// Where a laid-out control lies and where it may be cut: a box that is cut
// and drawn on both pages (shapes, upright rules) holds nothing; a growing
// text or a sub-report only between its own break points; any other control
// over its whole height. Its top, bottom and break points are the places a
// section break may go.
inline void AddSpans(const Control& c, const Piece& piece, double top, std::vector<Span>& spans, std::vector<double>& candidates)
{
    candidates.push_back(top);
    candidates.push_back(top + piece.height);
    const bool upright = c.kind == ControlKind::Line && c.x2 == c.left;
    if (c.kind == ControlKind::Shape || upright)
        return;
    double from = top;
    for (double b : piece.breaks) {
        candidates.push_back(top + b);
        spans.push_back({from, top + b});
        from = top + b;
    }
    double bottom = top + std::max(piece.height, piece.reach);
    for (const DrawItem& item : piece.items)
        bottom = std::max(bottom, top + ItemBottom(item));
    spans.push_back({from, bottom});
}

// The heights strictly inside the section where no span is cut.
inline std::vector<double> FreeBreaks(std::vector<Span> spans, std::vector<double> candidates, double height)
{
    // The spans' insides (less half a twip at each end) merged into
    // disjoint stretches, then the candidates walked beside them.
    std::vector<Span> inside;
    for (const Span& s : spans)
        if (s.bottom - s.top > 1)
            inside.push_back({s.top + 0.5, s.bottom - 0.5});
    std::sort(inside.begin(), inside.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<Span> merged;
    for (const Span& s : inside) {
        if (!merged.empty() && s.top < merged.back().bottom)
            merged.back().bottom = std::max(merged.back().bottom, s.bottom);
        else
            merged.push_back(s);
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<double> breaks;
    size_t k = 0;
    for (double y : candidates) {
        if (y <= 0.5 || y >= height - 0.5 || (!breaks.empty() && y - breaks.back() < 0.5))
            continue;
        while (k < merged.size() && merged[k].bottom <= y)
            ++k;
        if (k < merged.size() && merged[k].top < y)
            continue;  // a control spans this height
        breaks.push_back(y);
    }
    return breaks;
}

} // namespace report::engine
