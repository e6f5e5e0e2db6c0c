#pragma once

// Places laid-out blocks on pages, with the page header and footer of every
// page, the repeated group headers and the page breaks.
#include "platform/report/BlockIndex.h"
#include "platform/report/LayoutEngine.h"
#include "platform/report/SectionStream.h"

#include <map>
#include <optional>

namespace report::engine {

// Places blocks on pages, with the page header and footer of every page.
// A run hands it each laid-out block in print order, and each section laid
// out as the pages take it, then finishes the last page.
class Paginator {
public:
    Paginator(Report& report, Engine& engine, RunContext& ctx, Document& doc);

    // Places a laid-out block; one kept with what follows waits for it.
    void Place(Block&& b);

    // Places what a section whose sub-reports are laid out as the pages take
    // them has laid out so far (FIRST: the first time); true once all of it
    // is placed. It lands as the whole section would.
    bool Place(SectionStream& stream, bool first);

    // A declared page break is taken before the section is formatted, unless
    // a group header waits to go with it.
    void BreakBefore(bool breakBefore);

    // Places what still waits and finishes the last page.
    void Finish();

private:
    double BodyHeight() const;
    bool OnlyTitle() const;
    void StartPage();
    std::optional<Block> PageSection(Section& section);
    void PlacePageHeader();
    void FinishPage();
    void NewPage();
    void Append(const Block& b, double from, double to);
    void Append(BlockIndex& index, double from, double to);
    double PendingHeight() const;
    double FirstMove(const Block& next, double heads, bool complete) const;
    void PlacePending(Block& next, bool complete = true);
    void PlaceOne(Block&& b);
    void BeginPlacing(Block& b);
    bool Continue();
    void RepeatHeadings(const Block& b, double at);
    void Filled(const Block& b);
    void AppendFirst(BlockIndex& index, double to);
    void EndPlacing(Block& b);

    Report& m_report;
    Engine& m_engine;
    RunContext& m_ctx;
    Document& m_doc;
    Page m_current;                 // the page being filled
    Page* m_page = nullptr;         // it, while a page is open
    double m_left = 0, m_bodyTop = 0, m_bodyBottom = 0, m_footerTop = 0, m_pageBodyTop = 0;
    double m_y = 0;
    double m_pageHeaderHeight = 0;  // the page header's, with the group headers repeated below it
    bool m_hasBody = false;
    bool m_titleOnly = false;  // the body holds the report header alone
    bool m_newPagePending = false;
    bool m_pageHeaderDeferred = false;
    std::vector<Block> m_pending;
    bool m_headed = false;     // group headers were just placed for the next block
    bool m_keepStart = false;  // the block being placed starts below headers kept with it
    double m_padTop = 0;       // this page's part of the block starts below a frame's inset
    double m_padBottom = 0;    // the part going to this page ends inside a frame: its inset below
    int m_headPage = 0;        // where the last group headers went, and the innermost one
    QString m_headName;
    bool m_headIsRow = false;  // what waited was a group's last row for its footer, not a heading
    std::map<int, Block> m_repeats;
    // The block being placed, and how far.
    Block* m_block = nullptr;
    std::optional<BlockIndex> m_index;
    double m_from = 0;
    size_t m_forced = 0;
    SectionStream* m_stream = nullptr;  // the section being laid out as it is placed
    bool m_streamPlacing = false;
    int m_repeatedPage = 0;  // the last page a sub-report's group headings were repeated on
};

} // namespace report::engine
