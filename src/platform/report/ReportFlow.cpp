// The flow of a run: the sections of a report in print order, row by row,
// with group breaks, summaries, detail columns and sub-reports.
#include "platform/report/LayoutEngine.h"
#include "platform/report/ReportFormat.h"

namespace report::engine {

namespace {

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

bool SameKey(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    return a.toString() == b.toString();
}

} // namespace

void Engine::Bind(Report& report, Section& section)
{
    const int row = report.CurrentRow();
    const DataSource& data = report.DataControl;
    for (const auto& c : section.controls) {
        if (c->kind == ControlKind::Field) {
            if (c->summaryType == SummaryType::GrandTotal || c->summaryType == SummaryType::SubTotal) {
                const Accumulator a = accumulators.value(c.get());
                c->SetValue(c->summaryFunc == SummaryFunc::Sum ? QVariant(a.sum) : QVariant(qlonglong(a.count)));
            } else if (!c->dataField.isEmpty() && c->summaryType == SummaryType::None) {
                c->SetValue(data.Value(row, c->dataField));
            }
        } else if (c->kind == ControlKind::CheckBox && !c->dataField.isEmpty()) {
            c->checked = Truthy(data.Value(row, c->dataField));
        }
    }
}

Block Engine::RunSubReport(Report& child, double width)
{
    Block out;
    child.PrintWidth = width;
    child.SetCancelled(false);
    child.SetRunState(-1, m_ctx.page);
    if (!child.DataControl.Source.isEmpty()) {
        child.DataControl.Reset();
        try {
            child.DataControl.Open(*m_ctx.ConnectionFor(child.DataControl.ConnectionString));
        } catch (const platform::DataError& e) {
            child.DataControl.SetFailed(e.Description());
        }
    }
    child.SetRunState(child.DataControl.IsEmpty() ? -1 : 0, m_ctx.page);
    bool go = true;
    Hook(child, QStringLiteral("ReportStart"), [&] { go = child.ReportStart(); });
    if (!go || child.Cancelled())
        return out;  // an empty sub-report collapses
    Engine inner(m_ctx);
    // A group header that keeps together gives no break inside it nor
    // between it and what follows, so it is never left alone at a page foot.
    bool keepWithPrevious = false;
    inner.Flow(child, width, [&](Block&& b) {
        const double top = out.height;
        if (top > 0 && !keepWithPrevious)
            out.breaks.push_back(top);
        keepWithPrevious = b.keepWithNext;
        for (DrawItem& item : b.items) {
            Shift(item, 0, top);
            out.items.push_back(std::move(item));
        }
        if (!b.keepWithNext)
            for (double v : b.breaks)
                out.breaks.push_back(top + v);
        for (double v : b.forced)
            out.forced.push_back(top + v);
        for (Block::Kept k : b.kept) {
            k.top += top;
            k.bottom += top;
            out.kept.push_back(std::move(k));
        }
        if (b.newPageBefore && top > 0)
            out.forced.push_back(top);
        out.height += b.height;
    });
    Hook(child, QStringLiteral("ReportEnd"), [&] { child.ReportEnd(); });
    return out;
}

void Engine::Flow(Report& report, double width, const std::function<void(Block&&)>& sink)
{
    DataSource& data = report.DataControl;
    const bool hasSource = data.HasSource();
    const int rows = hasSource ? data.RowCount() : 1;  // no data source: the detail prints once
    const int groups = report.GroupCount();
    std::vector<int> instances(size_t(groups), 0);

    // Summary controls and which group header resets each.
    std::vector<std::pair<Control*, QString>> summaries;
    for (Section* s : report.Sections()) {
        for (const auto& c : s->controls) {
            if (c->kind != ControlKind::Field
                || (c->summaryType != SummaryType::GrandTotal && c->summaryType != SummaryType::SubTotal))
                continue;
            QString group = c->summaryGroup;
            if (group.isEmpty() && s->kind == SectionKind::GroupFooter) {
                for (int g = 0; g < groups; ++g)
                    if (report.GroupFooterAt(g) == s)
                        group = report.GroupHeaderAt(g)->name;
            }
            summaries.emplace_back(c.get(), c->summaryType == SummaryType::SubTotal ? group : QString());
            accumulators[c.get()] = {};
        }
    }

    // Detail columns, filled across then down.
    std::vector<Block> columns;
    Section* detail = report.Detail();
    const int columnCount = detail ? std::max(1, detail->columnCount) : 1;
    const double columnWidth = width / columnCount;
    auto flushColumns = [&] {
        if (columns.empty())
            return;
        Block row;
        row.newPageBefore = columns.front().newPageBefore;
        for (size_t k = 0; k < columns.size(); ++k) {
            for (DrawItem& item : columns[k].items) {
                Shift(item, columnWidth * double(k), 0);
                row.items.push_back(std::move(item));
            }
            row.height = std::max(row.height, columns[k].height);
            row.newPageAfter = row.newPageAfter || columns[k].newPageAfter;
        }
        columns.clear();
        sink(std::move(row));
    };

    auto print = [&](Section* section, int row, bool extraBreak = false) {
        if (!section)
            return;
        if (beforeSection)
            beforeSection(*section, section->newPageBefore || extraBreak);
        report.SetRunState(row, m_ctx.page);
        Bind(report, *section);
        Hook(report, section->name, [&] { report.Format(*section); });
        if (report.Cancelled())
            return;
        if (!section->visible)
            return;
        Block b = LayoutSection(report, *section);
        b.newPageBefore = section->newPageBefore || extraBreak;
        b.newPageAfter = section->newPageAfter;
        b.keepWithNext = section->keepWithNext || (section->kind == SectionKind::GroupHeader && section->keepTogether);
        b.splitAcrossPages = section->splitAcrossPages;
        b.isReportHeader = section->kind == SectionKind::ReportHeader;
        for (int g = 0; g < groups; ++g) {
            if (report.GroupHeaderAt(g) == section) {
                b.groupLevel = g;
                b.repeat = section->repeatOnNewPage;
            } else if (report.GroupFooterAt(g) == section) {
                b.groupLevel = g;
                b.groupFooter = true;
            }
        }
        if (section->kind == SectionKind::Detail && columnCount > 1) {
            if (b.newPageBefore)
                flushColumns();
            columns.push_back(std::move(b));
            if (int(columns.size()) == columnCount)
                flushColumns();
            return;
        }
        flushColumns();
        sink(std::move(b));
    };

    print(report.ReportHeader(), rows > 0 ? 0 : -1);
    for (int r = 0; r < rows && !report.Cancelled(); ++r) {
        int first = 0;
        if (r > 0 && hasSource) {
            first = groups;
            for (int g = 0; g < groups; ++g) {
                const QString field = report.GroupHeaderAt(g)->groupField;
                if (!SameKey(data.Value(r, field), data.Value(r - 1, field))) {
                    first = g;
                    break;
                }
            }
            for (int g = groups - 1; g >= first; --g)
                print(report.GroupFooterAt(g), r - 1);
        }
        for (int g = first; g < groups; ++g) {
            Section* header = report.GroupHeaderAt(g);
            for (auto& [c, group] : summaries)
                if (!group.isEmpty() && group == header->name)
                    accumulators[c] = {};
            const bool extra = header->newPageEachButFirst && instances[size_t(g)] > 0;
            ++instances[size_t(g)];
            print(header, hasSource ? r : -1, extra);
        }
        if (hasSource) {
            for (auto& [c, group] : summaries) {
                const QVariant v = data.Value(r, c->dataField);
                Accumulator& a = accumulators[c];
                if (!v.isNull() && v.isValid()) {
                    ++a.count;
                    bool ok = false;
                    const double d = v.toDouble(&ok);
                    if (ok)
                        a.sum += d;
                }
            }
        }
        print(detail, hasSource ? r : -1);
    }
    if (!report.Cancelled()) {
        flushColumns();
        for (int g = groups - 1; g >= 0 && rows > 0; --g)
            print(report.GroupFooterAt(g), hasSource ? rows - 1 : -1);
        print(report.ReportFooter(), hasSource ? rows : -1);
        flushColumns();
    }
}


} // namespace report::engine
