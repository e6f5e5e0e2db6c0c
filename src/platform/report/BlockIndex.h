#pragma once

// Finding a block's items and break points by height, for the paginator.
#include "platform/report/LayoutBlock.h"

#include <algorithm>
#include <vector>

namespace report::engine {

// The last of the ascending break points of a block that lies below FROM,
// within ROOM of it and above END; -1 when none does.
inline double LowestBreak(const std::vector<double>& breaks, double from, double room, double end)
{
    // The break points that fit form one run: after FROM, up to FROM + ROOM and before END.
    auto first = std::upper_bound(breaks.begin(), breaks.end(), from + 0.5);
    const auto before = std::lower_bound(first, breaks.end(), end);
    const auto past = std::partition_point(first, before, [&](double v) { return v - from <= room + 0.5; });
    return past != first ? *(past - 1) : -1;
}

// A block's items by their tops, so that a block many pages tall is copied
// page by page without walking all of its items for each page. The pages
// of one block are taken top to bottom.
struct BlockIndex {
    explicit BlockIndex(const Block& b) : block(b) { Extend(); }

    // Takes in the items added to the block since (a block laid out as it
    // is placed grows downward).
    void Extend()
    {
        const Block& b = block;
        const size_t had = byTop.size();
        if (had == b.items.size())
            return;
        const auto byItemTop = [&](size_t x, size_t y) { return ItemTop(b.items[x]) < ItemTop(b.items[y]); };
        for (size_t k = had; k < b.items.size(); ++k)
            byTop.push_back(k);
        std::stable_sort(byTop.begin() + long(had), byTop.end(), byItemTop);
        const size_t divisibleHad = divisible.size();
        for (size_t i = had; i < byTop.size(); ++i) {
            tops.push_back(ItemTop(b.items[byTop[i]]));
            if (Divisible(b.items[byTop[i]]))
                divisible.push_back(byTop[i]);
        }
        // New items above the old ones (not the case when it grows downward)
        // are merged in.
        if (had > 0 && tops[had] < tops[had - 1]) {
            std::inplace_merge(byTop.begin(), byTop.begin() + long(had), byTop.end(), byItemTop);
            for (size_t i = 0; i < byTop.size(); ++i)
                tops[i] = ItemTop(b.items[byTop[i]]);
        }
        if (divisibleHad > 0 && divisible.size() > divisibleHad
            && ItemTop(b.items[divisible[divisibleHad]]) < ItemTop(b.items[divisible[divisibleHad - 1]])) {
            std::inplace_merge(divisible.begin(), divisible.begin() + long(divisibleHad), divisible.end(), byItemTop);
            taken = 1e300;  // the next page taken starts over
        }
    }

    // The items whose tops lie in [FROM - 0.5, LIMIT + 0.5), by top.
    std::vector<size_t> Starting(double from, double limit) const
    {
        const auto lo = std::lower_bound(tops.begin(), tops.end(), from - 0.5);
        const auto hi = std::lower_bound(lo, tops.end(), limit + 0.5);
        return {byTop.begin() + (lo - tops.begin()), byTop.begin() + (hi - tops.begin())};
    }

    // The items a page takes of [FROM, TO), in the block's order: those that
    // start in it (or below it, on the block's last page) and the boxes and
    // upright rules begun above it that reach into it.
    std::vector<size_t> Select(double from, double to, bool last)
    {
        std::vector<size_t> out = Across(from);
        const auto lo = std::lower_bound(tops.begin(), tops.end(), from - 0.5);
        const auto hi = last ? tops.end() : std::lower_bound(lo, tops.end(), to - 0.5);
        out.insert(out.end(), byTop.begin() + (lo - tops.begin()), byTop.begin() + (hi - tops.begin()));
        std::sort(out.begin(), out.end());
        return out;
    }

    // The boxes and upright rules begun above FROM that reach below it.
    const std::vector<size_t>& Across(double from)
    {
        if (from < taken) {
            nextDivisible = 0;
            open.clear();
        }
        taken = from;
        for (; nextDivisible < divisible.size() && ItemTop(block.items[divisible[nextDivisible]]) < from - 0.5;
             ++nextDivisible)
            open.push_back(divisible[nextDivisible]);
        std::erase_if(open, [&](size_t k) { return ItemBottom(block.items[k]) <= from + 0.5; });
        return open;
    }

    const Block& block;
    std::vector<size_t> byTop;      // item indices by top
    std::vector<double> tops;       // their tops, ascending
    std::vector<size_t> divisible;  // the boxes and upright rules, by top
    size_t nextDivisible = 0;       // the first of them not yet begun above a page
    std::vector<size_t> open;       // those begun above the last page that may reach below it
    double taken = -1e300;          // the top of the last page taken
};

} // namespace report::engine
