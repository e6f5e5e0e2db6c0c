#pragma once

// The engine's laid-out pieces: what a control, a section instance or a
// stack of them contributes to a page before it is placed.
#include "platform/report/Report.h"

#include <QPointF>

#include <algorithm>
#include <limits>
#include <vector>

namespace report::engine {

// A laid-out section instance (or a stack of them): items relative to the
// block's top-left, with the heights at which it may be split across pages.
struct Block {
    double height = 0;
    std::vector<DrawItem> items;
    std::vector<double> breaks;   // allowed split points, 0 < b < height
    std::vector<double> forced;   // page-break controls
    bool keepWithNext = false;
    bool splitAcrossPages = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool isReportHeader = false;
    bool detail = false;          // a detail row
    double firstRow = -1;         // a sub-report's content: where its first detail row ends
    int groupLevel = -1;          // a group header's or footer's level, outer = 0
    bool groupFooter = false;
    bool repeat = false;          // a group header printed again on following pages
    QString section;              // the section it was laid out from
    // The stretches of controls kept together, with the fault that tells
    // of a page break that had to cut one (a block taller than a page).
    struct Kept {
        double top = 0, bottom = 0;
        LayoutFault fault;
    };
    std::vector<Kept> kept;
    // A sub-report's group headings that print again at the top of a page
    // when a page break falls inside their group: the heading's items (its
    // top at 0, across as in the block) and the stretch of the block where
    // a break repeats it, from the heading's foot to the group's end.
    struct Repeat {
        double from = 0;
        double to = std::numeric_limits<double>::infinity();  // open while the group is laid out
        double height = 0;
        std::vector<DrawItem> items;
    };
    std::vector<Repeat> repeats;
};

inline void Shift(DrawItem& item, double dx, double dy)
{
    item.rect.translate(dx, dy);
    item.p1 += QPointF(dx, dy);
    item.p2 += QPointF(dx, dy);
}

// A sub-report's repeated heading, its content placed DX across and DY down.
inline Block::Repeat ShiftedRepeat(Block::Repeat r, double dx, double dy)
{
    r.from += dy;
    r.to += dy;
    for (DrawItem& item : r.items)
        Shift(item, dx, 0);
    return r;
}

inline double ItemTop(const DrawItem& item)
{
    return item.kind == DrawItem::Line ? std::min(item.p1.y(), item.p2.y()) : item.rect.top();
}

inline double ItemBottom(const DrawItem& item)
{
    return item.kind == DrawItem::Line ? std::max(item.p1.y(), item.p2.y()) : item.rect.bottom();
}

// The breaks of B below the top of its first item: one above it parts
// nothing of B from what precedes it, and would leave what is kept with B
// (a heading) alone at a page's foot.
inline std::vector<double> BreaksBelowFirstItem(const Block& b)
{
    double first = b.height;
    for (const DrawItem& item : b.items)
        first = std::min(first, ItemTop(item));
    std::vector<double> out;
    for (double v : b.breaks)
        if (v > first + 0.5)
            out.push_back(v);
    return out;
}

// Boxes and upright rules: a page break may cut them, each page drawing its part.
inline bool Divisible(const DrawItem& item)
{
    return item.kind == DrawItem::Rect || (item.kind == DrawItem::Line && item.p1.x() == item.p2.x());
}

struct Accumulator {
    double sum = 0;
    long count = 0;
};

// What one control contributes: items relative to the control's top-left.
struct Piece {
    std::vector<DrawItem> items;
    double height = 0;
    std::vector<double> breaks;
    std::vector<double> forced;
    std::vector<Block::Kept> kept;  // a sub-report's blocks kept together
    std::vector<Block::Repeat> repeats;  // a sub-report's group headings repeated on following pages
    // The lowest bottom of its items when they were handed over before the
    // piece was measured whole (a sub-report laid out as the pages take it).
    double reach = 0;
    double firstRow = -1;  // a sub-report: where its first detail row ends
};

} // namespace report::engine
