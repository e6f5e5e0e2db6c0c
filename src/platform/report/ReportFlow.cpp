// The flow of a run: the sections of a report in print order, row by row,
// with group breaks, summaries, detail columns and sub-reports.
#include "platform/report/LayoutEngine.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/SectionStream.h"

namespace report::engine {

namespace {

// Null and invalid values are false and numbers are true when not zero. Text is tried as a number
// first, so "0" and "0.00" are false and "-1" is true; after that "false" in any case and blank
// text are false, and other text is true, "no" included.
bool Truthy(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::Long:
        return v.toDouble() != 0;
    default: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return !t.isEmpty();
    }
    }
}

// Group keys compare by their text, case included. Two nulls are the same key, but null and an
// empty string are not, so going from one to the other starts a new group.
bool SameKey(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    return a.toString() == b.toString();
}

} // namespace

// Reads at the report's current row, so Print sets the run state before it calls this. Totals are
// taken from the accumulators as they stand at that moment: a footer has to be bound before the
// next header of its group clears them.
void Engine::Bind(Report& report, Section& section)
{
    const int row = report.CurrentRow();
    const DataSource& data = report.DataControl;
    for (const auto& c : section.controls) {
        if (c->kind == ControlKind::Field) {
            if (c->summaryType == SummaryType::GrandTotal || c->summaryType == SummaryType::SubTotal) {
                const Accumulator a = accumulators.value(c.get());
                // Functions other than Sum print the count: after the amounts 5 and 7, Sum gives
                // 12 and the others give 2.
                c->SetValue(c->summaryFunc == SummaryFunc::Sum ? QVariant(a.sum) : QVariant(qlonglong(a.count)));
            } else if (!c->dataField.isEmpty() && c->summaryType == SummaryType::None) {
                c->SetValue(data.Value(row, c->dataField));
            }
        } else if (c->kind == ControlKind::CheckBox && !c->dataField.isEmpty()) {
            c->checked = Truthy(data.Value(row, c->dataField));
        }
    }
}

bool Engine::StartSubReport(Report& child, double width)
{
    child.PrintWidth = width;
    child.SetCancelled(false);
    child.SetRunState(-1, m_ctx.page);
    child.SetRun(&m_ctx);  // its look-ups read where the report's do
    if (!child.DataControl.Source.isEmpty()) {
        // The same child can be run again for another row of the outer report, so the rows of the
        // run before are dropped first. Rows handed over with SetRows survive this.
        child.DataControl.Reset();
        try {
            child.DataControl.Open(*m_ctx.ConnectionFor(child.DataControl.ConnectionString));
        } catch (const platform::DataError& e) {
            // Open records its own data errors in the source. One raised while getting the
            // connection is recorded here in the same way, so it does not end the outer report.
            child.DataControl.SetFailed(e.Description());
        }
    }
    // The child stands at its first row before ReportStart runs, so that hook can already read
    // fields; -1 means there is no row to read.
    child.SetRunState(child.DataControl.IsEmpty() ? -1 : 0, m_ctx.page);
    bool go = true;
    Hook(child, QStringLiteral("ReportStart"), [&] { go = child.ReportStart(); });
    return go && !child.Cancelled();  // an empty sub-report collapses
}

// Stacks a block under what the sub-report holds so far. Offsets inside a block count from its own
// top, so each is moved down by the height reached: a break at 200 in a block added at height 1000
// becomes 1200.
void SubReportContent::Add(Block&& b)
{
    // A group header that keeps together gives no break inside it nor
    // between it and what follows, so it is never left alone at a page foot.
    const double top = out.height;
    if (b.detail && out.firstRow < 0)
        out.firstRow = top + b.height;
    // One kept with what precedes it does not part from it at its blank top.
    const bool kept = keepWithPrevious;
    if (top > 0 && !kept)
        out.breaks.push_back(top);
    if (!b.keepWithNext)
        for (double v : kept ? BreaksBelowFirstItem(b) : b.breaks)
            out.breaks.push_back(top + v);
    keepWithPrevious = b.keepWithNext;
    // If levels 0, 1 and 2 are open and a header of level 1 arrives, the headings of 1 and 2 end
    // at its top and that of 0 stays open.
    if (b.groupLevel >= 0) {
        // A group's header or footer ends the groups open at its level and
        // inside it: at a footer's foot, at a header's top.
        for (auto open = openRepeats.lower_bound(b.groupLevel); open != openRepeats.end(); open = openRepeats.erase(open))
            out.repeats[open->second].to = b.groupFooter && open->first == b.groupLevel ? top + b.height : top;
        if (b.repeat && !b.groupFooter) {
            Block::Repeat heading;
            heading.from = top + b.height;
            heading.height = b.height;
            // The items are copied before the loop below shifts and moves them away, so the
            // heading keeps them relative to its own top.
            heading.items = b.items;
            // The place in out.repeats is kept as an index, which stays good when the vector
            // grows.
            openRepeats[b.groupLevel] = out.repeats.size();
            out.repeats.push_back(std::move(heading));
        }
    }
    for (Block::Repeat r : b.repeats) {
        r.from += top;
        r.to += top;
        out.repeats.push_back(std::move(r));
    }
    for (DrawItem& item : b.items) {
        Shift(item, 0, top);
        out.items.push_back(std::move(item));
    }
    for (double v : b.forced)
        out.forced.push_back(top + v);
    for (Block::Kept k : b.kept) {
        k.top += top;
        k.bottom += top;
        out.kept.push_back(std::move(k));
    }
    // At the very top of the sub-report there is nothing to part from, so the forced break is
    // dropped there.
    if (b.newPageBefore && top > 0)
        out.forced.push_back(top);
    out.height += b.height;
}

// A hidden footer adds no block, so its group's heading can still be open after the last row; it
// then reaches to the foot of the sub-report. Call it once, after the last Add.
void SubReportContent::Finish()
{
    for (const auto& [level, at] : openRepeats) {
        (void)level;
        out.repeats[at].to = out.height;
    }
    openRepeats.clear();
}

// Lays out the whole sub-report as one block. It runs on an engine of its own, so its totals do
// not mix with the outer report's. When StartSubReport says no, the result is an empty block and
// ReportEnd is not called.
Block Engine::RunSubReport(Report& child, double width)
{
    if (!StartSubReport(child, width))
        return {};
    Engine inner(m_ctx);
    SubReportContent content;
    inner.Flow(child, width, [&](Block&& b) { content.Add(std::move(b)); });
    content.Finish();
    Hook(child, QStringLiteral("ReportEnd"), [&] { child.ReportEnd(); });
    return std::move(content.out);
}

// Runs a report to its end in one go, handing blocks to the sink in print order. A caller that
// wants to pause between rows drives a SectionFlow by Step itself.
void Engine::Flow(Report& report, double width, const std::function<void(Block&&)>& sink)
{
    SectionFlow flow(*this, report, width, sink);
    while (flow.Step()) {
    }
}

SectionFlow::SectionFlow(Engine& engine, Report& report, double width, std::function<void(Block&&)> sink)
    : m_engine(engine), m_report(report), m_sink(std::move(sink))
{
    DataSource& data = report.DataControl;
    m_hasSource = data.HasSource();
    m_groups = report.GroupCount();
    m_instances.assign(size_t(m_groups), 0);

    // Summary controls and which group header resets each.
    for (Section* s : report.Sections()) {
        for (const auto& c : s->controls) {
            if (c->kind != ControlKind::Field
                || (c->summaryType != SummaryType::GrandTotal && c->summaryType != SummaryType::SubTotal))
                continue;
            // A subtotal that names no group and sits in a group footer belongs to that footer's
            // group. Groups are known here by the name of their header, which Row compares when it
            // clears the totals.
            QString group = c->summaryGroup;
            if (group.isEmpty() && s->kind == SectionKind::GroupFooter) {
                for (int g = 0; g < m_groups; ++g)
                    if (report.GroupFooterAt(g) == s)
                        group = report.GroupHeaderAt(g)->name;
            }
            // A grand total gets an empty group name, which no header clears, so it runs through
            // the whole report.
            m_summaries.emplace_back(c.get(), c->summaryType == SummaryType::SubTotal ? group : QString());
            m_engine.accumulators[c.get()] = {};
        }
    }

    // Detail columns, filled across then down.
    m_detail = report.Detail();
    // A column count of zero or less is taken as one, which also keeps the division below from
    // dividing by zero. A width of 9000 in 3 columns gives 3000 for each.
    m_columnCount = m_detail ? std::max(1, m_detail->columnCount) : 1;
    m_columnWidth = width / m_columnCount;
}

// The share of steps begun, such as 0.25 at step 25 of 100. The clamp covers the negative step of
// the report header and a row count that turns out too low.
double SectionFlow::Progress() const
{
    if (Done())
        return 1;
    // The rows may still be read forward: the source counts them.
    const int rows = m_rows >= 0 ? m_rows : m_hasSource ? m_report.DataControl.RowCount() : 1;
    return rows > 0 ? std::clamp(double(m_next) / rows, 0.0, 1.0) : 0;
}

bool SectionFlow::HasRow(int row) const
{
    if (!m_hasSource)
        return row == 0;  // no data source: the detail prints once
    return m_report.DataControl.HasRow(row);
}

// Whether the detail of ROW is the last of a group whose footer prints
// something (a count, a closing rule): that footer follows it.
bool SectionFlow::ClosesGroup(int row) const
{
    // With several columns a detail waits in a shared band, so a single row is not tied to the
    // footer.
    if (!m_hasSource || m_columnCount > 1)
        return false;
    const DataSource& data = m_report.DataControl;
    const bool last = !data.HasRow(row + 1);
    bool changed = last;
    // Once a level has changed, the groups inside it close too, so changed stays true for the
    // inner levels. The last row of the data closes them all.
    for (int g = 0; g < m_groups; ++g) {
        if (!changed) {
            const QString field = m_report.GroupHeaderAt(g)->groupField;
            changed = !SameKey(data.Value(row, field), data.Value(row + 1, field));
        }
        const Section* footer = m_report.GroupFooterAt(g);
        if (changed && footer && footer->visible && footer->height > 0 && !footer->controls.empty())
            return true;
    }
    return false;
}

// Joins the waiting details side by side into one block, the k-th moved right by k column widths.
// The band is as high as its tallest part: heights 300 and 500 give 500. An incomplete band is
// sent as it is.
void SectionFlow::FlushColumns()
{
    if (m_columns.empty())
        return;
    Block row;
    // Print flushes the band before it adds a detail that asks for a new page, so only the first
    // one can carry that mark.
    row.newPageBefore = m_columns.front().newPageBefore;
    row.detail = true;
    for (size_t k = 0; k < m_columns.size(); ++k) {
        for (DrawItem& item : m_columns[k].items) {
            Shift(item, m_columnWidth * double(k), 0);
            row.items.push_back(std::move(item));
        }
        row.height = std::max(row.height, m_columns[k].height);
        row.newPageAfter = row.newPageAfter || m_columns[k].newPageAfter;
    }
    m_columns.clear();
    m_sink(std::move(row));
}

// Takes one section from data to blocks. The order matters: the page number is read after
// beforeSection, values are bound before Format so that Format can read or change them, and
// visibility is checked last because Format may hide the section. A hidden section has thus still
// been bound and formatted.
void SectionFlow::Print(Section* section, int row, bool extraBreak)
{
    if (!section)
        return;
    Report& report = m_report;
    if (m_engine.beforeSection)
        m_engine.beforeSection(*section, section->newPageBefore || extraBreak);
    report.SetRunState(row, m_engine.Page());
    m_engine.Bind(report, *section);
    Hook(report, section->name, [&] { report.Format(*section); });
    if (report.Cancelled())
        return;
    if (!section->visible)
        return;
    const bool columns = section->kind == SectionKind::Detail && m_columnCount > 1;
    if (streamSink && !columns) {
        // A section with sub-reports goes to the pages a part at a time.
        if (auto stream = SectionStream::Start(m_engine, report, *section)) {
            Mark(stream->block, *section, extraBreak);
            // Details still waiting in columns come earlier in print order, so they go out before
            // the stream does. Setting m_stream then makes Step hold back the rest of its queue.
            FlushColumns();
            m_stream = std::move(stream);
            m_streamBegun = false;
            return;
        }
    }
    Block b = m_engine.LayoutSection(report, *section);
    Mark(b, *section, extraBreak);
    if (columns) {
        // A detail that starts a new page also starts a new band; otherwise it would share one
        // with rows meant for the page before.
        if (b.newPageBefore)
            FlushColumns();
        m_columns.push_back(std::move(b));
        if (int(m_columns.size()) == m_columnCount)
            FlushColumns();
        return;
    }
    FlushColumns();
    m_sink(std::move(b));
}

void SectionFlow::Mark(Block& b, const Section& section, bool extraBreak) const
{
    b.newPageBefore = section.newPageBefore || extraBreak;
    b.newPageAfter = section.newPageAfter;
    // A detail is kept with what follows when it is the last before a printing footer; Row sets
    // m_closesGroup around that one Print.
    b.keepWithNext = section.keepWithNext || (section.kind == SectionKind::GroupHeader && section.keepTogether)
        || (section.kind == SectionKind::Detail && m_closesGroup);
    b.splitAcrossPages = section.splitAcrossPages;
    b.isReportHeader = section.kind == SectionKind::ReportHeader;
    b.section = section.name;
    b.detail = section.kind == SectionKind::Detail;
    for (int g = 0; g < m_groups; ++g) {
        if (m_report.GroupHeaderAt(g) == &section) {
            b.groupLevel = g;
            b.repeat = section.repeatOnNewPage;
        } else if (m_report.GroupFooterAt(g) == &section) {
            b.groupLevel = g;
            b.groupFooter = true;
        }
    }
}

// Queues what row R prints. If there are groups 0, 1 and 2 and row 7 differs from row 6 in group
// 1, the queue is footer 2, footer 1, header 1, header 2 and the detail. Row 0 opens the groups
// without closing one.
void SectionFlow::Row(int r)
{
    const DataSource& data = m_report.DataControl;
    int first = 0;
    if (r > 0 && m_hasSource) {
        // Starting at m_groups means no break: neither loop below then queues anything.
        first = m_groups;
        for (int g = 0; g < m_groups; ++g) {
            const QString field = m_report.GroupHeaderAt(g)->groupField;
            if (!SameKey(data.Value(r, field), data.Value(r - 1, field))) {
                first = g;
                break;
            }
        }
        // Footers run at the row before, the last of the group they close, so their fields show
        // that group's values.
        for (int g = m_groups - 1; g >= first; --g)
            m_todo.push_back([this, g, r] { Print(m_report.GroupFooterAt(g), r - 1); });
    }
    for (int g = first; g < m_groups; ++g) {
        m_todo.push_back([this, g, r] {
            Section* header = m_report.GroupHeaderAt(g);
            // The old footers stand earlier in the queue and have printed their totals by now; the
            // new group's first row is added after this, in the detail's entry.
            for (auto& [c, group] : m_summaries)
                if (!group.isEmpty() && group == header->name)
                    m_engine.accumulators[c] = {};
            // The count is read before it is raised, so the first header of the run asks for no
            // extra page. It is not set back when an outer group changes.
            const bool extra = header->newPageEachButFirst && m_instances[size_t(g)] > 0;
            ++m_instances[size_t(g)];
            Print(header, m_hasSource ? r : -1, extra);
        });
    }
    m_todo.push_back([this, r] {
        if (m_hasSource) {
            const DataSource& data = m_report.DataControl;
            // The row is added before its detail prints, so a total bound in the detail already
            // includes it.
            for (auto& [c, group] : m_summaries) {
                const QVariant v = data.Value(r, c->dataField);
                Accumulator& a = m_engine.accumulators[c];
                // Nulls are left out. Text that is not a number counts but adds nothing: 5, null
                // and "x" give a count of 2 and a sum of 5.
                if (!v.isNull() && v.isValid()) {
                    ++a.count;
                    bool ok = false;
                    const double d = v.toDouble(&ok);
                    if (ok)
                        a.sum += d;
                }
            }
        }
        // The last row of a group stays on the page of the group's footer,
        // which never starts a page alone.
        m_closesGroup = ClosesGroup(r);
        Print(m_detail, m_hasSource ? r : -1);
        m_closesGroup = false;
    });
}

// The sections of step STEP, in print order.
void SectionFlow::Queue(int step)
{
    if (step < 0) {
        m_todo.push_back([this] { Print(m_report.ReportHeader(), HasRow(0) ? 0 : -1); });
    } else if (HasRow(step)) {
        Row(step);
    } else {
        // Past the last row: how many there were is known now.
        m_rows = step;
        m_ended = true;
        if (m_report.Cancelled())
            return;
        m_todo.push_back([this] {
            FlushColumns();
            // Without rows no group header was printed, so no footer is either.
            for (int g = m_groups - 1; g >= 0 && m_rows > 0; --g)
                Print(m_report.GroupFooterAt(g), m_hasSource ? m_rows - 1 : -1);
        });
        // The report footer runs one past the last row, where given and streamed sources yield
        // null for a field; its totals come from the accumulators.
        m_todo.push_back([this] { Print(m_report.ReportFooter(), m_hasSource ? m_rows : -1); });
        m_todo.push_back([this] { FlushColumns(); });
    }
}

SectionFlow::~SectionFlow() = default;

// Does one piece of work and tells whether more is left: either the next part of a streamed
// section, or the queue of one row up to its end or to a section that starts a stream.
bool SectionFlow::Step()
{
    if (Done())
        return false;
    if (m_report.Cancelled()) {
        m_ended = true;
        m_todo.clear();
        m_stream.reset();
        return false;
    }
    if (m_stream) {
        // One more row of the sub-report under way, and what of it the pages take.
        if (m_streamBegun)
            m_stream->More();
        const bool first = !m_streamBegun;
        m_streamBegun = true;
        // The sink answers true when it is through with the stream; the next call then goes on
        // with what is left in the queue.
        if (streamSink(*m_stream, first))
            m_stream.reset();
        return !Done();
    }
    // A new row is queued only when the one before is used up, so the sections after a streamed
    // one keep their place.
    if (m_todo.empty())
        Queue(m_next++);
    while (!m_todo.empty() && !m_stream) {
        // The entry is taken off the queue before it runs, so if it starts a stream, just the
        // entries after it remain.
        const std::function<void()> next = std::move(m_todo.front());
        m_todo.pop_front();
        next();
    }
    return !Done();
}

} // namespace report::engine
