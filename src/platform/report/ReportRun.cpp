// A run of a layout: opens its data, runs its report start, flows its
// sections onto pages a step at a time and runs its report end.
#include "platform/report/ReportRun.h"
#include "platform/report/Paginator.h"

#include <QElapsedTimer>

namespace report {

using namespace engine;

// Members are built in declared order and destroyed in reverse: the engine works on ctx, the
// paginator on both, and the flow hands its blocks to the paginator. The context, which owns the
// run's connections, therefore goes last.
struct ReportRun::State {
    State(Report& report, Document& doc, std::weak_ptr<platform::Connection> data)
        : report(report), ctx(std::move(data)), engine(ctx), pages(report, engine, ctx, doc),
          flow(engine, report, report.PrintWidth, [this](Block&& b) { pages.Place(std::move(b)); })
    {
        flow.streamSink = [this](SectionStream& stream, bool first) { return pages.Place(stream, first); };
        // A detail section set in several columns gets no page break from here; all other sections
        // do.
        engine.beforeSection = [this](Section& section, bool breakBefore) {
            if (section.kind != SectionKind::Detail || section.columnCount <= 1)
                pages.BreakBefore(breakBefore);
        };
    }
    // The report's rows read forward are finished before the run's
    // connections close, however the run ends.
    ~State() { report.DataControl.Close(); }
    Report& report;
    RunContext ctx;
    Engine engine;
    Paginator pages;
    SectionFlow flow;
};

ReportRun::ReportRun(Report& report, platform::Connection* readOn, std::shared_ptr<Report> owner)
    : m_report(report), m_owner(std::move(owner)), m_document(std::make_shared<Document>())
{
    Document& doc = *m_document;
    doc.paper = report.Page.PaperSize();
    doc.orientation = report.Page.orientation;
    doc.paperKind = report.Page.paper;
    doc.margins = QMarginsF(report.Page.leftMargin, report.Page.topMargin, report.Page.rightMargin, report.Page.bottomMargin);
    doc.pages.SetComplete(false);
    // Set before State is built, since its flow takes this width when it is constructed.
    report.PrintWidth = report.Page.PrintableWidth();
    report.SetCancelled(false);

    // The run's context comes first: the data source opens on its connection.
    std::weak_ptr<platform::Connection> given;
    if (readOn)
        given = readOn->Watch();
    auto context = std::make_unique<RunContext>(given);
    DataSource& data = report.DataControl;
    if (!data.Source.isEmpty()) {
        data.Reset();
        try {
            data.OpenForward(*context->ConnectionFor(data.ConnectionString));
        } catch (const platform::DataError& e) {
            // A failed opening doesn't end the run: the error is kept on the data source and the
            // report start still runs.
            data.SetFailed(e.Description());
        }
    }
    report.SetRunState(data.IsEmpty() ? -1 : 0, 1);
    // The hook below may already look up data through RunConnection, which needs this context.
    report.SetRun(context.get());
    bool go = true;
    try {
        Hook(report, QStringLiteral("ReportStart"), [&] { go = report.ReportStart(); });
    } catch (...) {
        report.SetRun(nullptr);
        data.Close();  // before its connection closes
        throw;
    }
    if (!go || report.Cancelled()) {
        report.SetRun(nullptr);
        data.Close();
        doc.cancelled = true;
        doc.pages.SetComplete(true);
        // No State exists after a cancelled start, so m_done must be set: Advance and Progress
        // test it before they touch m_state.
        m_done = true;
        return;
    }
    m_state = std::make_unique<State>(report, doc, given);
    // Moving the map keeps each Connection at its address, so rows already open on one can still
    // be read.
    m_state->ctx.connections = std::move(context->connections);
    // Copied because the report start may have closed the given connection, and the new context
    // would then not know its database.
    m_state->ctx.dataConnect = context->dataConnect;
    // The swap leaves false in the temporary context, so its destructor doesn't release the given
    // connection's cache while the run goes on.
    std::swap(m_state->ctx.readOnData, context->readOnData);
    report.SetRun(&m_state->ctx);
}

ReportRun::~ReportRun()
{
    // Only a run dropped before its end still has a State; the layout must let go of the context
    // before that is destroyed.
    if (m_state)
        m_report.SetRun(nullptr);
}

bool ReportRun::Done() const
{
    return m_done;
}

double ReportRun::Progress() const
{
    return m_done ? 1.0 : m_state->flow.Progress();
}

bool ReportRun::Advance(int pages, int ms)
{
    if (m_done)
        return true;
    if (m_busy)
        return false;
    m_busy = true;
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{m_busy};
    Document& doc = *m_document;
    QElapsedTimer timer;
    timer.start();
    // With 3 pages finished and 2 asked for, the target is 5; a negative count sets no limit.
    const size_t target = pages < 0 ? SIZE_MAX : doc.pages.size() + size_t(pages);
    try {
        while (!m_state->flow.Done()) {
            m_state->flow.Step();
            // Tested after the step, so even a limit of 0 ms makes progress. If that step was the
            // last, the next call does the finishing.
            if (doc.pages.size() >= target || (ms >= 0 && timer.elapsed() >= ms))
                return false;
        }
        m_done = true;
        if (m_report.Cancelled()) {
            doc.cancelled = true;
            doc.pages.clear();
            EndState();
            return true;
        }
        m_state->pages.Finish();
        Hook(m_report, QStringLiteral("ReportEnd"), [&] { m_report.ReportEnd(); });
        // Taken out before EndState destroys the context that holds them.
        doc.faults = std::move(m_state->ctx.faults);
        doc.pages.SetComplete(true);
        EndState();  // the run's connections and measured texts go with it
    } catch (...) {
        // The pages laid out so far stay in the document, and a later Advance returns true instead
        // of trying again.
        m_done = true;
        EndState();
        doc.pages.SetComplete(true);
        throw;
    }
    return true;
}

void ReportRun::EndState()
{
    m_report.SetRun(nullptr);
    m_state.reset();
}

platform::Connection& Report::RunConnection() const
{
    // Null both outside a run and in a run given no connection; either raises the error below.
    platform::Connection* connection = m_run ? m_run->LookUpConnection() : nullptr;
    if (!connection)
        throw platform::DataError(platform::err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return *connection;
}

Document RunReport(Report& report, platform::Connection* data)
{
    ReportRun run(report, data);
    run.Finish();
    return std::move(*run.Pages());
}

} // namespace report
