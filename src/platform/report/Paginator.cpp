// Placing laid-out blocks on pages: what fits where, where a block that
// does not fit is cut or moved whole, what goes with what, and the page
// furniture of every page.
#include "platform/report/Paginator.h"
#include "platform/report/ReportFormat.h"

#include <limits>

namespace report::engine {

namespace {

// The page count's text items get their text once the total is known.
void MarkPageCount(Block& b, const Control& c)
{
    for (DrawItem& item : b.items) {
        if (item.kind == DrawItem::Text && item.rect.left() == c.left && item.text == c.text) {
            item.pageCount = true;
            item.format = c.outputFormat;
        }
    }
}

// Where to cut a stretch without a break point that is taller than a
// page: at the lowest item top up to which every item begun is whole
// above LIMIT, so nothing is drawn below the body; -1 when the first
// item does not fit.
double FallbackCut(const BlockIndex& index, double from, double limit)
{
    std::vector<std::pair<double, double>> solid;  // top, bottom of items a cut may not divide
    for (size_t k : index.Starting(from, limit))
        if (!Divisible(index.block.items[k]))
            solid.emplace_back(ItemTop(index.block.items[k]), ItemBottom(index.block.items[k]));
    std::sort(solid.begin(), solid.end());
    double cut = -1;
    double reach = from;  // the lowest bottom of the items begun so far
    for (const auto& [top, bottom] : solid) {
        if (top > from + 0.5 && reach <= limit + 0.5)
            cut = top;
        reach = std::max(reach, bottom);
    }
    if (reach <= limit + 0.5 && limit > from + 0.5)
        cut = limit;
    return cut > from + 0.5 ? cut : -1;
}

// How far below FROM the items of [FROM, END) reach, within it (those
// starting at END belong to what follows).
double Inked(BlockIndex& index, double from, double end)
{
    double reach = 0;
    const auto take = [&](size_t k) { reach = std::max(reach, std::min(ItemBottom(index.block.items[k]), end) - from); };
    for (size_t k : index.Across(from))
        take(k);
    for (size_t k : index.Starting(from, end - 1))
        take(k);
    return reach;
}

// Whether a frame begun above Y (and below FROM, the top of the page's
// part) runs on below it.
bool FramedAcross(BlockIndex& index, double from, double y)
{
    const auto framed = [&](size_t k) {
        const DrawItem& item = index.block.items[k];
        return item.kind == DrawItem::Rect && item.frame && ItemTop(item) < y - 0.5 && ItemBottom(item) > y + 0.5;
    };
    const std::vector<size_t>& open = index.Across(from);
    if (std::any_of(open.begin(), open.end(), framed))
        return true;
    const std::vector<size_t> starting = index.Starting(from, y);
    return std::any_of(starting.begin(), starting.end(), framed);
}

void Cut(DrawItem& item, double top, double bottom)
{
    if (item.kind == DrawItem::Rect) {
        item.rect.setTop(top);
        item.rect.setBottom(bottom);
    } else {
        item.p1.setY(top);
        item.p2.setY(bottom);
    }
}

} // namespace

Paginator::Paginator(Report& report, Engine& engine, RunContext& ctx, Document& doc)
    : m_report(report), m_engine(engine), m_ctx(ctx), m_doc(doc)
{
    const QSizeF paper = report.Page.PaperSize();
    m_left = report.Page.leftMargin;
    m_bodyTop = report.Page.topMargin;
    m_footerTop = paper.height() - report.Page.bottomMargin;
    if (Section* f = report.PageFooter(); f && f->visible)
        m_footerTop -= f->height;
    m_bodyBottom = m_footerTop;
}

void Paginator::Place(Block&& b)
{
    if (!m_page)
        StartPage();
    if (b.keepWithNext) {
        m_pending.push_back(std::move(b));
        return;
    }
    PlacePending(b);
    PlaceOne(std::move(b));
}

bool Paginator::Place(SectionStream& stream, bool first)
{
    if (first) {
        if (!m_page)
            StartPage();
        m_stream = &stream;
        m_streamPlacing = false;
    }
    Block& b = stream.block;
    if (!m_streamPlacing) {
        // A group header waiting for it goes with what moves first:
        // all of it when it may move whole, else its first part.
        if (!m_pending.empty() && !stream.Complete()
            && (b.breaks.empty()
                || (!b.splitAcrossPages && !OnlyTitle() && stream.Ready() <= BodyHeight() - PendingHeight() + 1.5)))
            return false;
        PlacePending(b, stream.Complete());
        BeginPlacing(b);
        m_streamPlacing = true;
    }
    if (!Continue())
        return false;
    EndPlacing(b);
    m_stream = nullptr;
    return true;
}

void Paginator::BreakBefore(bool breakBefore)
{
    if (breakBefore && m_page && m_hasBody && m_pending.empty())
        NewPage();
}

void Paginator::Finish()
{
    if (!m_page)
        StartPage();
    for (Block& p : m_pending)
        PlaceOne(std::move(p));
    m_pending.clear();
    if (m_pageHeaderDeferred)
        PlacePageHeader();
    FinishPage();
}

// The body of the page being filled, or of a page that follows it when
// that is taller (page 1 gives room to the report header): what moves
// to the next page fits there.
double Paginator::BodyHeight() const
{
    return std::max(m_bodyBottom - m_pageBodyTop, m_bodyBottom - m_bodyTop - m_pageHeaderHeight);
}

// Whether the page holds nothing but its title: the report header,
// short as a title is (one filling most of the page is a cover). What
// follows it splits below it rather than leave it alone on the page.
bool Paginator::OnlyTitle() const
{
    return m_titleOnly && m_y - m_bodyTop < (m_bodyBottom - m_bodyTop) / 2;
}

void Paginator::StartPage()
{
    m_current = Page();
    m_page = &m_current;
    m_ctx.page = int(m_doc.pages.size()) + 1;
    m_y = m_bodyTop;
    m_pageBodyTop = m_bodyTop;
    m_hasBody = false;
    m_titleOnly = false;
    m_newPagePending = false;
    m_padTop = 0;
    if (m_ctx.page == 1 && m_report.ReportHeader() && m_report.ReportHeader()->visible)
        m_pageHeaderDeferred = true;  // the report header comes first on page 1
    else
        PlacePageHeader();
}

// The page header or footer, bound and formatted for the page; none when
// it is hidden.
std::optional<Block> Paginator::PageSection(Section& section)
{
    const int row = m_report.CurrentRow();
    m_report.SetRunState(row, m_ctx.page);
    m_engine.Bind(m_report, section);
    Hook(m_report, section.name, [&] { m_report.Format(section); });
    if (!section.visible)
        return std::nullopt;
    Block b = m_engine.LayoutSection(m_report, section);
    for (const auto& c : section.controls)
        if (c->kind == ControlKind::Field && c->summaryType == SummaryType::PageCount)
            MarkPageCount(b, *c);
    return b;
}

void Paginator::PlacePageHeader()
{
    const double start = m_y;
    m_pageHeaderDeferred = false;
    if (Section* header = m_report.PageHeader()) {
        if (std::optional<Block> b = PageSection(*header)) {
            Append(*b, 0, b->height);
            m_y += b->height;
        }
    }
    // Open groups whose header repeats on every page.
    for (const auto& [level, repeat] : m_repeats) {
        (void)level;
        Append(repeat, 0, repeat.height);
        m_y += repeat.height;
    }
    m_pageBodyTop = m_y;
    m_pageHeaderHeight = m_y - start;
}

void Paginator::FinishPage()
{
    if (Section* footer = m_report.PageFooter()) {
        if (std::optional<Block> b = PageSection(*footer)) {
            const double y = m_y;
            m_y = m_footerTop;
            Append(*b, 0, b->height);
            m_y = y;
        }
    }
    // A finished page goes to the document, which keeps it compact.
    m_doc.pages.push_back(m_current);
    m_current = Page();
    m_page = nullptr;
}

void Paginator::NewPage()
{
    FinishPage();
    StartPage();
}

// Copies the items of B lying in [from, to) to the page at the current position.
void Paginator::Append(const Block& b, double from, double to)
{
    BlockIndex index(b);
    Append(index, from, to);
}

void Paginator::Append(BlockIndex& index, double from, double to)
{
    const Block& b = index.block;
    // A section still being laid out has no last page yet.
    const bool growing = m_stream && &b == &m_stream->block && !m_stream->Complete();
    const bool last = !growing && to >= b.height - 0.5;
    for (size_t k : index.Select(from, to, last)) {
        const DrawItem& item = b.items[k];
        const double top = ItemTop(item);
        const double bottom = ItemBottom(item);
        // Boxes and upright rules that span a page break are cut there,
        // each page drawing its own part.
        // A frame cut there keeps its rules off the text inside it,
        // reaching a little into the margin beyond the break.
        DrawItem placed = item;
        const bool framed = item.kind == DrawItem::Rect && item.frame;
        const double padTop = framed ? m_padTop : 0, padBottom = framed ? m_padBottom : 0;
        if (Divisible(item) && top < from - 0.5 && bottom > from + 0.5) {
            const double end = last || bottom <= to + 0.5 ? bottom : to + padBottom;
            Cut(placed, from - padTop, end);
        } else if (Divisible(item) && !last && bottom > to + 0.5) {
            Cut(placed, top, to + padBottom);
        }
        Shift(placed, m_left, m_y - from);
        m_page->items.push_back(std::move(placed));
    }
}

double Paginator::PendingHeight() const
{
    double h = 0;
    for (const Block& p : m_pending)
        h += p.height;
    return h;
}

// How much of NEXT goes to a page with the group headers before it: all
// of it up to its first page-break control when it moves whole (it may
// not split, and it fits a page with them), else its first part.
double Paginator::FirstMove(const Block& next, double heads, bool complete) const
{
    double end = complete ? next.height : std::numeric_limits<double>::infinity();
    for (double f : next.forced)
        if (f > 0.5) {
            end = std::min(end, f);
            break;
        }
    if (!next.splitAcrossPages && heads + end <= BodyHeight() + 0.5
        && (!OnlyTitle() || m_y + heads + end <= m_bodyBottom + 0.5))
        return end;
    for (double v : next.breaks)
        if (v > 0.5 && v < end)
            end = std::min(end, v);
    return end;
}

// The group headers waiting for NEXT go to the page its start goes to.
void Paginator::PlacePending(Block& next, bool complete)
{
    if (m_pending.empty())
        return;
    // A page break of any of them, or of what follows, comes before them all.
    bool breakFirst = next.newPageBefore;
    for (Block& p : m_pending) {
        breakFirst = breakFirst || p.newPageBefore;
        p.newPageBefore = false;
        // The groups they start end the ones that repeat at their level.
        if (p.groupLevel >= 0 && !p.groupFooter)
            m_repeats.erase(m_repeats.lower_bound(p.groupLevel), m_repeats.end());
    }
    next.newPageBefore = false;
    if (breakFirst && m_hasBody)
        NewPage();
    // The headers part from it nowhere above its first item.
    if (complete)
        next.breaks = BreaksBelowFirstItem(next);
    const double heads = PendingHeight();
    const double need = heads + FirstMove(next, heads, complete);
    if (m_hasBody && m_y + need > m_bodyBottom + 0.5 && need <= BodyHeight() + 0.5)
        NewPage();
    std::vector<Block> pending = std::move(m_pending);
    m_pending.clear();
    m_headPage = m_ctx.page;
    m_headName = pending.back().section;
    m_headIsRow = pending.back().detail;
    for (Block& p : pending)
        PlaceOne(std::move(p));
    m_headed = true;
}

void Paginator::PlaceOne(Block&& b)
{
    BeginPlacing(b);
    Continue();
    EndPlacing(b);
}

void Paginator::BeginPlacing(Block& b)
{
    if (b.groupLevel >= 0 && !b.groupFooter)
        m_repeats.erase(m_repeats.lower_bound(b.groupLevel), m_repeats.end());
    if (!m_page)
        StartPage();
    if (m_newPagePending && m_hasBody)
        NewPage();
    m_newPagePending = false;
    if (b.newPageBefore && m_hasBody)
        NewPage();
    if (m_pageHeaderDeferred && !b.isReportHeader)
        PlacePageHeader();
    m_block = &b;
    m_index.emplace(b);
    m_from = 0;
    m_forced = 0;
    // Headers just placed stay with its start: it does not move away
    // from them to the next page, it splits below them.
    m_keepStart = m_headed;
    m_headed = false;
}

// Places the block begun as far as it is laid out; true once it is
// placed whole. A section still being laid out is placed only as far as
// every choice it makes (what fits, where it breaks) is final.
bool Paginator::Continue()
{
    Block& b = *m_block;
    BlockIndex& index = *m_index;
    const bool streaming = m_stream && m_block == &m_stream->block;
    const bool complete = !streaming || m_stream->Complete();
    const double height = complete ? b.height : std::numeric_limits<double>::infinity();
    const double ready = complete ? height : m_stream->Ready();
    index.Extend();
    // A section laid out as it is placed finds its breaks in order.
    const bool breaksSorted = streaming || std::is_sorted(b.breaks.begin(), b.breaks.end());
    double& from = m_from;
    size_t& forced = m_forced;
    while (from < height - 0.5 || (from == 0 && height == 0)) {
        // A page-break control ends the part that goes on this page.
        double end = height;
        while (forced < b.forced.size() && b.forced[forced] <= from + 0.5)
            ++forced;
        if (forced < b.forced.size())
            end = b.forced[forced];
        // A part going on on a new page inside a sub-report's group
        // starts below the group's heading, printed again.
        if (from > 0.5 && !m_hasBody && m_repeatedPage != m_ctx.page)
            RepeatHeadings(b, from);
        // A part going on with a framed box begun on the page before
        // starts its frame's inset below the page's top.
        if (from > 0.5 && !m_hasBody && !m_padTop && FramedAcross(index, from, from)) {
            m_padTop = kFramedTextMargin;
            m_y += m_padTop;
        }
        const double room = m_bodyBottom - m_y;
        // Not laid out far enough to tell whether the rest fits here, or
        // on a page of its own, or where the lowest break that fits is.
        const bool movable = m_hasBody && !b.splitAcrossPages && !(m_keepStart && from == 0) && !OnlyTitle();
        const double look = movable ? BodyHeight() : room;
        if (end == std::numeric_limits<double>::infinity() && ready <= from + std::max(look, room) + 1.5)
            return false;
        const double rest = end - from;
        // A part ended by a page-break control whose foot is blank fits
        // where its last item ends, and a block's blank foot fits
        // anywhere: a blank never goes to a page of its own.
        if (rest <= room + 0.5
            || (end < height + 0.5 && Inked(index, from, end) <= (end < height - 0.5 ? room : 0) + 0.5)) {
            from == 0 ? AppendFirst(index, end) : Append(index, from, end);
            m_y += std::min(rest, std::max(room, 0.0));
            Filled(b);
            from = end;
            if (end < height - 0.5) {
                NewPage();
            }
            if (height == 0)
                break;
            continue;
        }
        if (movable && rest <= BodyHeight() + 0.5) {
            NewPage();
            continue;
        }
        // Split at the lowest break point that fits.
        double cut = breaksSorted ? LowestBreak(b.breaks, from, room, end) : -1;
        if (!breaksSorted)
            for (double v : b.breaks)
                if (v > from + 0.5 && v - from <= room + 0.5 && v < end)
                    cut = v;
        // A break inside a framed box leaves room for the frame's inset
        // below its last line on this page.
        m_padBottom = 0;
        if (cut > 0 && cut - from > room - kFramedTextMarginBelow + 0.5 && FramedAcross(index, from, cut)) {
            const double higher = breaksSorted ? LowestBreak(b.breaks, from, room - kFramedTextMarginBelow, end) : -1;
            if (higher > 0)
                cut = higher;
        }
        if (cut > 0 && cut - from <= room - kFramedTextMarginBelow + 0.5)
            m_padBottom = kFramedTextMarginBelow;
        if (cut < 0) {
            // No break point fits: a stretch taller than a page is cut
            // between whole items, here or at the top of the next page.
            const double limit = std::min(end, from + std::max(room, 1.0));
            cut = FallbackCut(index, from, limit);
            if (cut < 0 && m_hasBody) {
                NewPage();
                continue;
            }
            if (cut < 0)
                cut = limit;  // an item taller than the body runs past it
        }
        for (const Block::Kept& k : b.kept)
            if (k.top < cut - 0.5 && k.bottom > cut + 0.5)
                m_ctx.Fault(k.fault);
        from == 0 ? AppendFirst(index, cut) : Append(index, from, cut);
        m_padBottom = 0;
        m_y += cut - from;
        Filled(b);
        from = cut;
        // The rest of the block is blank: it ends on this page.
        if (end >= height - 0.5 && Inked(index, from, end) <= 0.5) {
            from = end;
            continue;
        }
        NewPage();
    }
    return true;
}

// The headings of B's sub-report groups that a page break at AT falls
// inside, outer first, at the top of the page's body.
void Paginator::RepeatHeadings(const Block& b, double at)
{
    m_repeatedPage = m_ctx.page;
    std::vector<const Block::Repeat*> open;
    for (const Block::Repeat& r : b.repeats)
        if (r.from < at + 0.5 && r.to > at + 0.5)
            open.push_back(&r);
    std::stable_sort(open.begin(), open.end(), [](const Block::Repeat* x, const Block::Repeat* y) { return x->from < y->from; });
    for (const Block::Repeat* r : open) {
        for (DrawItem item : r->items) {
            Shift(item, m_left, m_y);
            m_page->items.push_back(std::move(item));
        }
        m_y += r->height;
    }
}

// Part of B went to the page: it has a body, a title alone when B is
// the report header and nothing was there before it.
void Paginator::Filled(const Block& b)
{
    m_titleOnly = b.isReportHeader ? !m_hasBody : false;
    m_hasBody = true;
}

// The first part of a block goes to the page: one kept with the group
// headers above it that lands on a later page than they did (its start
// taller than the room below them) is recorded as a heading parted from
// its first row, a group footer at a page's top as parted from its rows.
void Paginator::AppendFirst(BlockIndex& index, double to)
{
    if (m_keepStart && m_ctx.page != m_headPage && !m_headIsRow)
        m_ctx.Fault({m_report.Name(), m_headName, {}, QStringLiteral("parted from its first row")});
    // A group's footer (its count, its closing rule) opening a page has
    // left its rows on the page before.
    if (m_block->groupFooter && m_block->height > 0 && !m_hasBody && m_ctx.page > 1)
        m_ctx.Fault({m_report.Name(), m_block->section, {}, QStringLiteral("parted from its last row")});
    m_keepStart = false;
    Append(index, 0, to);
}

void Paginator::EndPlacing(Block& b)
{
    m_index.reset();
    m_block = nullptr;
    if (b.isReportHeader && m_pageHeaderDeferred)
        PlacePageHeader();
    if (b.groupLevel >= 0) {
        // A group that ends, or a new instance, replaces what repeats.
        m_repeats.erase(m_repeats.lower_bound(b.groupLevel), m_repeats.end());
        if (b.repeat && !b.groupFooter) {
            Block copy;
            copy.height = b.height;
            copy.items = b.items;
            m_repeats.emplace(b.groupLevel, std::move(copy));
        }
    }
    if (b.newPageAfter)
        m_newPagePending = true;
}

} // namespace report::engine
