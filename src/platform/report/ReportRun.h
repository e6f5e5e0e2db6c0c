#pragma once

// A run of a layout laid out a few pages at a time: the preview shows page 1
// as soon as it is finished and lays out the rest while the user reads; a
// PDF is written page by page.
#include "platform/report/Report.h"

#include <memory>

namespace report {

class ReportRun {
public:
    // Opens the layout's data and runs its report start; a failing hook
    // raises ReportError. READON, when given, is the connection the run reads
    // on where a data source names its database and the engine allows
    // (RunContext::ConnectionFor); it may close before the run ends. OWNER,
    // when given, keeps the layout alive as long as the run.
    ReportRun(Report& report, platform::Connection* readOn, std::shared_ptr<Report> owner = {});
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Lays out until PAGES more pages are finished, MS milliseconds have
    // passed (-1: no limit) or the run is over; true once it is over. A
    // failing hook raises ReportError and ends the run.
    bool Advance(int pages, int ms = -1);
    // Lays out the rest.
    void Finish() { Advance(-1); }
    bool Done() const;
    // How much of the report's rows is laid out, 0 to 1.
    double Progress() const;

    Report& Layout() const { return m_report; }
    // The pages finished so far; its page count is known once Done().
    const std::shared_ptr<Document>& Pages() const { return m_document; }

private:
    void EndState();  // the run is over: its context goes, the layout is told
    struct State;
    Report& m_report;
    std::shared_ptr<Report> m_owner;
    std::shared_ptr<Document> m_document;
    std::unique_ptr<State> m_state;
    bool m_done = false;
    bool m_busy = false;  // a hook's message box lets the preview ask again
};

} // namespace report
