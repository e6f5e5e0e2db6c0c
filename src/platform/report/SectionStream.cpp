// Lays out a section's sub-reports a row at a time: the section is measured
// and arranged as a whole would be, with each sub-report not yet laid out
// standing empty; what lies above the sub-report under way is then where
// the whole layout puts it, and its rows follow below, until the last one
// is done and the rest of the section is arranged with every height known.
#include "platform/report/SectionStream.h"
#include "platform/report/SectionGeometry.h"

#include <algorithm>

namespace report::engine {

std::unique_ptr<SectionStream> SectionStream::Start(Engine& engine, Report& report, Section& section)
{
    // A section that waits for what follows it, or whose hook before
    // printing may set heights from a sub-report's, goes whole.
    if (!section.canGrow || section.kind == SectionKind::PageHeader || section.kind == SectionKind::PageFooter
        || section.keepWithNext || (section.kind == SectionKind::GroupHeader && section.keepTogether)
        || !report.BeforePrintDoesNothing())
        return nullptr;
    std::vector<Control*> shown;
    std::vector<size_t> streamed;
    for (const auto& c : section.controls) {
        if (!c->visible)
            continue;
        if (c->kind == ControlKind::SubReport && c->subReport)
            streamed.push_back(shown.size());
        shown.push_back(c.get());
    }
    if (streamed.empty())
        return nullptr;
    std::vector<Extent> extent;
    for (const Control* c : shown)
        extent.push_back(DesignExtent(*c, c->height));
    // Each sub-report has its height of the section to itself, and what
    // lies below it lies across it, so only its height moves what follows;
    // they run top first, as the whole layout runs them.
    for (size_t k = 0; k < streamed.size(); ++k) {
        const Extent& band = extent[streamed[k]];
        if (band.top >= section.height - 1 || (k > 0 && band.top < extent[streamed[k - 1]].top))
            return nullptr;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i == streamed[k])
                continue;
            const bool above = extent[i].bottom <= band.top + 0.5;
            const bool below = extent[i].top >= band.bottom - 0.5;
            if (!Across(band, extent[i]) || (!above && !below))
                return nullptr;
        }
        for (size_t b = 0; b < section.KeptTogether().size(); ++b) {
            const std::vector<const Control*>& kept = section.KeptTogether()[b];
            bool above = false, below = false;
            for (const Control* c : kept) {
                const auto at = std::find(shown.begin(), shown.end(), c);
                if (at == shown.end())
                    continue;
                if (c == shown[streamed[k]])
                    return nullptr;
                (extent[size_t(at - shown.begin())].bottom <= band.top + 0.5 ? above : below) = true;
            }
            // One kept with the rows above it may keep the list's last rows.
            if ((above && below) || (below && section.RowsKeptAbove()[b] > 0))
                return nullptr;
        }
    }

    std::unique_ptr<SectionStream> s(new SectionStream(engine, report, section));
    s->m_shown = std::move(shown);
    s->m_streamed = std::move(streamed);
    s->m_placed.assign(s->m_shown.size(), false);
    s->m_page = engine.m_ctx.page;
    engine.m_layout = report.Name();
    engine.m_section = section.name;
    engine.m_sectionGrows = section.canGrow;
    std::map<const Control*, Piece> subs;
    for (Control* c : s->m_shown) {
        s->m_designed.push_back(c->height);
        const bool later = c->kind == ControlKind::SubReport && c->subReport;
        s->m_pieces.push_back(later ? Piece{} : engine.MeasureControl(*c, c->height, subs));
        c->laidOutHeight = s->m_pieces.back().height;
    }
    report.BeforePrintStarting();
    Hook(report, section.name, [&] { report.BeforePrint(section); });
    report.BeforePrintDone();
    s->BeginPart();
    return s;
}

SectionStream::~SectionStream() = default;

double SectionStream::Ready() const
{
    return m_complete ? std::numeric_limits<double>::infinity() : m_top + m_content.out.height;
}

// The section arranged with the sub-reports done so far: what lies above
// the next one goes to the block, with its breaks and page breaks.
void SectionStream::BeginPart()
{
    const size_t next = m_streamed[m_part];
    Arranged a = m_engine.Arrange(m_report, m_section, m_shown, m_designed, m_pieces);
    m_top = a.tops[next];
    const double bandTop = DesignExtent(*m_shown[next], m_designed[next]).top;
    std::vector<Span> spans;
    std::vector<double> candidates;
    block.forced.clear();
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const bool done = std::find(m_streamed.begin(), m_streamed.begin() + long(m_part), i) != m_streamed.begin() + long(m_part);
        const bool coming = !done && std::find(m_streamed.begin(), m_streamed.end(), i) != m_streamed.end();
        if (coming || (!done && DesignExtent(*m_shown[i], m_designed[i]).bottom > bandTop + 0.5))
            continue;
        AddSpans(*m_shown[i], m_pieces[i], a.tops[i], spans, candidates);
        for (double f : m_pieces[i].forced)
            block.forced.push_back(a.tops[i] + f);
        if (!m_placed[i]) {
            for (size_t k = a.items[i].first; k < a.items[i].second; ++k)
                block.items.push_back(std::move(a.block.items[k]));
            m_placed[i] = true;
        }
    }
    std::sort(block.forced.begin(), block.forced.end());
    // A break inside the sub-report's rows is one of the section's unless
    // something above reaches down over it.
    m_reach = -std::numeric_limits<double>::infinity();
    for (const Span& span : spans)
        if (span.bottom - span.top > 1)
            m_reach = std::max(m_reach, span.bottom);
    block.breaks.clear();
    for (double b : a.block.breaks)
        if (b < m_top + 0.5)
            block.breaks.push_back(b);
    // The sub-report's top is a break when nothing above reaches over it,
    // also while it stands empty at the section's foot: the rows above it
    // stay on their page when only its rows move to the next.
    if (m_top > 0.5 && m_reach <= m_top + 0.5 && (block.breaks.empty() || block.breaks.back() < m_top - 0.5))
        block.breaks.push_back(m_top);
    // A heading kept with the list's first row: no break below its top
    // until that row ends (when the list prints nothing, the section is
    // arranged again before anything below it is placed).
    m_keepFirstRow = false;
    for (const Section::KeptWithFirstRow& kept : m_section.KeptWithFirstRows()) {
        if (kept.subReport != m_shown[next])
            continue;
        double top = m_top;
        for (size_t i = 0; i < m_shown.size(); ++i)
            if (std::find(kept.controls.begin(), kept.controls.end(), m_shown[i]) != kept.controls.end())
                top = std::min(top, a.tops[i]);
        std::erase_if(block.breaks, [&](double b) { return b > top + 0.5; });
        m_keepFirstRow = true;
    }
    block.kept.clear();
    for (Block::Kept& k : a.block.kept)
        if (k.bottom <= m_top + 0.5)
            block.kept.push_back(std::move(k));
    m_started = false;
    m_takenBreaks = m_takenForced = m_takenKept = m_takenRepeats = 0;
    m_openRepeats.clear();
    m_contentReach = 0;
}

void SectionStream::More()
{
    if (m_complete)
        return;
    Control& c = *m_shown[m_streamed[m_part]];
    // The sub-report sees the page its section started on, as it does laid out whole.
    struct PageBack {
        int& slot;
        int value;
        ~PageBack() { slot = value; }
    } restore{m_engine.m_ctx.page, m_engine.m_ctx.page};
    m_engine.m_ctx.page = m_page;
    if (!m_started) {
        m_started = true;
        m_child = c.subReport;
        if (!m_engine.StartSubReport(*m_child, c.width)) {
            EndPart();
            return;
        }
        m_inner = std::make_unique<Engine>(m_engine.m_ctx);
        m_flow = std::make_unique<SectionFlow>(*m_inner, *m_child, c.width,
                                               [this](Block&& b) { m_content.Add(std::move(b)); });
        return;
    }
    m_flow->Step();
    if (m_flow->Done())
        m_content.Finish();
    TakeContent();
    if (m_flow->Done()) {
        Hook(*m_child, QStringLiteral("ReportEnd"), [&] { m_child->ReportEnd(); });
        EndPart();
    }
}

// The rows laid out since the last call go to the block below what was there.
void SectionStream::TakeContent()
{
    Block& out = m_content.out;
    const double left = m_shown[m_streamed[m_part]]->left;
    for (DrawItem& item : out.items) {
        m_contentReach = std::max(m_contentReach, ItemBottom(item));
        Shift(item, left, m_top);
        block.items.push_back(std::move(item));
    }
    out.items.clear();
    // The breaks inside a first row kept with a heading are not the
    // section's: none is taken before that row is laid out.
    const bool rowDue = m_keepFirstRow && out.firstRow < 0 && !m_flow->Done();
    if (m_keepFirstRow && !rowDue)
        m_reach = std::max(m_reach, m_top + (out.firstRow >= 0 ? out.firstRow : out.height));
    for (; !rowDue && m_takenBreaks < out.breaks.size(); ++m_takenBreaks) {
        const double y = m_top + out.breaks[m_takenBreaks];
        if (y > 0.5 && y >= m_reach - 0.5 && (block.breaks.empty() || y - block.breaks.back() >= 0.5))
            block.breaks.push_back(y);
    }
    const size_t forced = block.forced.size();
    for (; m_takenForced < out.forced.size(); ++m_takenForced)
        block.forced.push_back(m_top + out.forced[m_takenForced]);
    std::sort(block.forced.begin() + long(forced), block.forced.end());
    for (; m_takenKept < out.kept.size(); ++m_takenKept) {
        Block::Kept k = out.kept[m_takenKept];
        k.top += m_top;
        k.bottom += m_top;
        block.kept.push_back(std::move(k));
    }
    // A group heading is taken as soon as it is laid out: a page break in
    // its rows repeats it before the group ends.
    std::erase_if(m_openRepeats, [&](const std::pair<size_t, size_t>& open) {
        const double to = out.repeats[open.first].to;
        block.repeats[open.second].to = m_top + to;
        return to != std::numeric_limits<double>::infinity();
    });
    for (; m_takenRepeats < out.repeats.size(); ++m_takenRepeats) {
        if (out.repeats[m_takenRepeats].to == std::numeric_limits<double>::infinity())
            m_openRepeats.emplace_back(m_takenRepeats, block.repeats.size());
        block.repeats.push_back(ShiftedRepeat(out.repeats[m_takenRepeats], left, m_top));
    }
}

// The sub-report is done: its height is known, and the section is arranged
// again for the next one, or whole.
void SectionStream::EndPart()
{
    const size_t done = m_streamed[m_part];
    m_flow.reset();
    m_inner.reset();
    m_child.reset();
    Piece& piece = m_pieces[done];
    Block& out = m_content.out;
    piece.height = out.height;
    piece.breaks = std::move(out.breaks);
    piece.forced = std::move(out.forced);
    piece.kept = std::move(out.kept);
    piece.firstRow = out.firstRow;
    piece.repeats = std::move(out.repeats);
    piece.reach = m_contentReach;
    m_shown[done]->laidOutHeight = piece.height;
    m_placed[done] = true;
    m_content = {};
    if (++m_part < m_streamed.size()) {
        BeginPart();
        return;
    }
    Arranged a = m_engine.Arrange(m_report, m_section, m_shown, m_designed, std::move(m_pieces));
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (!m_placed[i])
            for (size_t k = a.items[i].first; k < a.items[i].second; ++k)
                block.items.push_back(std::move(a.block.items[k]));
    block.height = a.block.height;
    block.breaks = std::move(a.block.breaks);
    block.forced = std::move(a.block.forced);
    block.kept = std::move(a.block.kept);
    block.repeats = std::move(a.block.repeats);
    m_complete = true;
}

} // namespace report::engine
