#pragma once

// A section instance whose sub-reports are laid out a row at a time as the
// pages take them, so that a list many pages long shows its first page
// before its last row is read. Each part lands where the whole layout of
// the section puts it: the controls above a sub-report, its rows, then what
// lies below it, pushed down by its height once that is known.
#include "platform/report/LayoutEngine.h"

#include <limits>
#include <memory>
#include <vector>

namespace report::engine {

class SectionStream {
public:
    // Measures SECTION, just formatted, and lays out what lies above its
    // first sub-report; null when the section is laid out whole instead
    // (no sub-report, or one whose place depends on its height: a control
    // beside it, a frame around it, a block kept together across it, a
    // section that waits for what follows it, heights set before printing).
    static std::unique_ptr<SectionStream> Start(Engine& engine, Report& report, Section& section);
    ~SectionStream();

    // Section coordinates: the items laid out so far, the breaks, page
    // breaks and kept blocks that are final; the height once complete.
    Block block;
    // Everything above this height is final; infinite once complete.
    double Ready() const;
    bool Complete() const { return m_complete; }
    // Lays out the next row of the sub-report under way, or the next part
    // of the section.
    void More();

private:
    SectionStream(Engine& engine, Report& report, Section& section) : m_engine(engine), m_report(report), m_section(section) {}
    void BeginPart();
    void TakeContent();
    void EndPart();

    Engine& m_engine;
    Report& m_report;
    Section& m_section;
    std::vector<Control*> m_shown;
    std::vector<double> m_designed;
    std::vector<Piece> m_pieces;        // sub-reports' without their items, handed over already
    std::vector<bool> m_placed;         // per control: its items are in the block
    std::vector<size_t> m_streamed;     // the sub-reports laid out a row at a time, top first
    size_t m_part = 0;                  // the one under way
    int m_page = 1;                     // the page the section started on, as its sub-reports see it
    double m_top = 0;                   // the top of the one under way
    double m_reach = 0;                 // where the spans of what lies above it end
    double m_contentReach = 0;          // the lowest bottom of its items, below its top
    bool m_started = false;             // its report start has run
    bool m_keepFirstRow = false;        // a heading above is kept with its first row
    bool m_complete = false;
    std::shared_ptr<Report> m_child;
    std::unique_ptr<Engine> m_inner;
    std::unique_ptr<SectionFlow> m_flow;
    SubReportContent m_content;
    size_t m_takenBreaks = 0, m_takenForced = 0, m_takenKept = 0, m_takenRepeats = 0;
    // The repeated headings taken while their group was still being laid
    // out: where each is in the content and in the block.
    std::vector<std::pair<size_t, size_t>> m_openRepeats;
};

} // namespace report::engine
