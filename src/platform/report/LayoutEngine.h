#pragma once

// The layout engine: binds each section instance to its row, runs the
// layout's hooks, measures growing text and sub-reports and pushes what lies
// below a grown control down. Placing the blocks on pages is the paginator's.
#include "platform/report/LayoutBlock.h"
#include "platform/report/RunContext.h"

#include <QHash>

#include <functional>
#include <map>

namespace report::engine {

class Engine {
public:
    explicit Engine(RunContext& ctx) : m_ctx(ctx) {}

    // Runs the sections of a report in print order, handing each laid-out
    // block to SINK. Page sections are left to the caller.
    void Flow(Report& report, double width, const std::function<void(Block&&)>& sink);

    // Called before a section instance is formatted with the page break it
    // has been declared to take, so that its events see the page it starts.
    std::function<void(Section& section, bool breakBefore)> beforeSection;

    Block LayoutSection(Report& report, Section& section);
    void Bind(Report& report, Section& section);
    Block RunSubReport(Report& child, double width);

    QHash<const Control*, Accumulator> accumulators;

private:
    Piece MeasureControl(Control& c, double height, std::map<const Control*, Piece>& subs);
    Piece MeasureText(const Control& c, double height);

    RunContext& m_ctx;
    // The section being laid out: where a cut value is reported, and
    // whether its fields may grow.
    QString m_layout, m_section;
    bool m_sectionGrows = true;
};

} // namespace report::engine
