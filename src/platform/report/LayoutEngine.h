#pragma once

// The layout engine: binds each section instance to its row, runs the
// layout's hooks, measures growing text and sub-reports and pushes what lies
// below a grown control down. Placing the blocks on pages is the paginator's.
#include "platform/report/LayoutBlock.h"
#include "platform/report/RunContext.h"

#include <QHash>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace report::engine {

class SectionStream;

// A laid-out section and where each of its shown controls went.
struct Arranged {
    Block block;
    std::vector<double> tops;                      // per control, its laid-out top
    std::vector<std::pair<size_t, size_t>> items;  // per control, its items in block.items
};

// A sub-report's sections stacked into one block as they are laid out,
// with the breaks allowed between them.
struct SubReportContent {
    Block out;
    bool keepWithPrevious = false;  // the last section stays with the next one
    std::map<int, size_t> openRepeats;  // per group level, its heading repeated (in out.repeats) while it lasts
    void Add(Block&& b);
    // The rows are done: the groups still open end at the foot.
    void Finish();
};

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
    // The push-down, the grown frames and the break points of a section
    // whose controls SHOWN (designed as DESIGNED) measured as PIECES.
    Arranged Arrange(Report& report, const Section& section, const std::vector<Control*>& shown,
                     const std::vector<double>& designed, std::vector<Piece> pieces);
    void Bind(Report& report, Section& section);
    Block RunSubReport(Report& child, double width);
    // Opens a sub-report's data and runs its report start: false when it
    // prints nothing.
    bool StartSubReport(Report& child, double width);

    QHash<const Control*, Accumulator> accumulators;
    // The page the run is on.
    int Page() const { return m_ctx.page; }

private:
    friend class SectionStream;
    Piece MeasureControl(Control& c, double height, std::map<const Control*, Piece>& subs);
    Piece MeasureText(const Control& c, double height);

    RunContext& m_ctx;
    // The section being laid out: where a cut value is reported, and
    // whether its fields may grow.
    QString m_layout, m_section;
    bool m_sectionGrows = true;
};

// The sections of a report in print order, laid out a row at a time, so a
// run can hand over its first pages before its last rows are read.
class SectionFlow {
public:
    SectionFlow(Engine& engine, Report& report, double width, std::function<void(Block&&)> sink);

    ~SectionFlow();

    // Where a section goes whose sub-reports are laid out as the pages take
    // them: called on each step with the section until it answers that all
    // of it is placed. Without it every section is laid out whole.
    std::function<bool(SectionStream& stream, bool first)> streamSink;

    // Lays out the next step: the report header, one row's group footers,
    // group headers and detail, or the closing footers; or, while a section
    // with sub-reports is placed, the sub-report's next row. False once all
    // are done.
    bool Step();
    bool Done() const { return m_ended && m_todo.empty() && !m_stream; }
    // How much of the rows is laid out, 0 to 1.
    double Progress() const;

private:
    void FlushColumns();
    void Print(Section* section, int row, bool extraBreak = false);
    void Mark(Block& b, const Section& section, bool extraBreak) const;
    void Row(int r);
    void Queue(int step);
    bool HasRow(int row) const;
    bool ClosesGroup(int row) const;

    Engine& m_engine;
    Report& m_report;
    std::function<void(Block&&)> m_sink;
    bool m_hasSource = false;
    int m_rows = -1;               // known once the rows are read to their end
    bool m_ended = false;          // the closing footers are queued (or the run cancelled)
    int m_groups = 0;
    int m_next = -1;               // -1: the report header; 0..rows-1: a row; rows: the end
    std::vector<int> m_instances;  // per group level, the instances printed so far
    std::vector<std::pair<Control*, QString>> m_summaries;  // and the group header resetting each
    std::vector<Block> m_columns;  // detail columns waiting for their row
    Section* m_detail = nullptr;
    int m_columnCount = 1;
    double m_columnWidth = 0;
    // What is left of the step under way, in order: the sections after one
    // whose sub-reports are being placed wait for it.
    std::deque<std::function<void()>> m_todo;
    std::unique_ptr<SectionStream> m_stream;
    bool m_streamBegun = false;
    bool m_closesGroup = false;    // the detail being printed is followed by a group footer that prints
};

} // namespace report::engine
