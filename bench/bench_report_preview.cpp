// The preview of a long report: fills a temporary data database with 2,000
// clients (the statistics tests' generated population) and 1,000,000 case
// notes over one year, then times, three runs each (fastest and slowest):
// - the case notes of every client for one month: the statements page 1
//   runs read to their end the fastest plain way (BareRead.h), and page 1 on
//   the screen (the layout run until its first page is finished, drawn at 96
//   dpi), both warm, both on the program's data connection (where a report
//   reads on the file database; a server's report streams on its own). Aim: page 1 within 1.5x the statements plus 100 ms, the
//   fastest run of each;
// - View through the report menu's own path (layout, statements, page
//   set-up) until the maximised preview window has painted page 1, against
//   the same aim;
// - the whole listing to PDF as the user waits for it: page 1 laid out as
//   the preview has it, then the report menu's PDF path (the rest laid out,
//   then written page by page under its progress bar), against a bare loop
//   drawing the same items on the same pages into a QPdfWriter (BarePdf.h).
//   Aim: within 1.5x the bare loop. Once each (INTAKE_BENCH_PDF_RUNS more);
// - the memory of the preview of the same listing (every page laid out, the
//   last one shown, the window closed): resident memory before, at the
//   highest and after. Aim: after within 50 MB of before. Before all of
//   these, the program's first report: resident memory before its View and
//   after its preview, laid out to the end, is closed (aim: within 20 MB).
//   "After" is once the program has gone on the moment after the close at
//   which it hands freed memory back.
// With INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced) the same notes are loaded into the server and timed there too.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_report_preview [clients] [notes per client]
#include "BarePdf.h"
#include "BareRead.h"
#include "BenchSupport.h"
#include "BenchView.h"
#include "StatisticsFixture.h"

#include "reports/base/ReportFrame.h"
#include "platform/data/connection/Connection.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportRun.h"
#include "platform/system/FreedMemoryReturn.h"
#include "platform/ui/ReportViewer.h"
#include "reportmenu/PrintReports.h"
#include "reports/ReportRegistry.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <malloc.h>

namespace {

// The program going on after a preview closed until it has handed the freed
// memory back.
void StandAfterClosing()
{
    QElapsedTimer stood;
    stood.start();
    while (stood.elapsed() < platform::kFreedMemoryReturnMs + 250) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

const QDate kYearStart(2024, 7, 1);
const QDate kYearEnd(2025, 6, 30);

// The clients, then NOTES case notes each over the year, a few hundred a
// statement.
void Fill(const statfix::Fixture& fixture, int notesPerClient)
{
    platform::Connection& c = *TestSession().gDataConnection;
    c.BeginTrans();
    for (const QString& statement : fixture.Statements().split(u'\n', Qt::SkipEmptyParts))
        c.Execute(statement.chopped(1));
    BatchInsert notes(c, QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, "
                                        "OSTUnits, EPJDP, CaseNote, EntryDate) VALUES "),
                      10);
    QRandomGenerator random(20241201);
    const int days = int(kYearStart.daysTo(kYearEnd)) + 1;
    for (const statfix::Client& client : fixture.clients) {
        for (int n = 1; n <= notesPerClient; ++n) {
            const QDate date = kYearStart.addDays(random.bounded(days));
            const bool ost = random.bounded(2);
            notes.Add({client.ssn, n, 1 + random.bounded(5), date, ost ? -1 : 0, ost ? 1 : 0,
                       ost ? 1 + random.bounded(8) : 0, ost ? 0 : -1,
                       QStringLiteral("Met with the client at the job site about the placement plan."), date});
        }
    }
    notes.Finish();
    c.CommitTrans();
}

std::shared_ptr<ReportFrame> Listing(const QDate& start, const QDate& end)
{
    ReportRequest request;
    request.number = 28;
    request.title = QStringLiteral("Case Notes");
    request.start = start;
    request.end = end;
    const ReportRegistration& registration = *FindReportRegistration(28);
    std::shared_ptr<ReportFrame> layout(CreateReportLayout(registration.layout).release());
    SetUpReport(*layout, registration, request, ReportSQL(request));
    return layout;
}

void TimeListing(const QString& engine, QTextStream& out)
{
    const QDate monthStart(2025, 3, 1), monthEnd(2025, 3, 31);
    // The program's first report: resident memory before View and after its
    // preview, laid out to its last page, is closed (what the report read
    // into the data connection's page cache is given back).
    {
        ReportRequest request;
        request.number = 28;
        request.title = QStringLiteral("Case Notes");
        request.start = monthStart;
        request.end = monthEnd;
        request.outputMode = OutputView;
        // As a program just started on this database: the data connection
        // opened afresh, the heap the writing of the notes left given back.
        TestSession().gDataConnection = std::make_unique<platform::Connection>();
        TestSession().gDataConnection->Open(TestSession().gDataConnect);
        malloc_trim(0);
        const double before = MemoryMb("VmRSS:");
        double highest = before;
        PrintReports(request, TestSession().gDataConnection.get());
        QPointer<report::ReportViewer> viewer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::ReportViewer*>(w); v && v->isVisible())
                viewer = v;
        int pages = 0;
        if (viewer) {
            while (viewer && !viewer->LaidOut()) {
                QApplication::processEvents();
                highest = std::max(highest, MemoryMb("VmRSS:"));
            }
            if (viewer) {
                viewer->ShowLastPage();
                pages = viewer->PageIndex() + 1;
                viewer->close();
            }
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StandAfterClosing();
        const double after = MemoryMb("VmRSS:");
        out << '[' << engine << "] the first report's preview (" << pages << " pages, laid out to the end, then closed): resident "
            << QString::number(before, 'f', 0) << " MB before View, " << QString::number(highest, 'f', 0) << " MB at the highest, "
            << QString::number(after, 'f', 0) << " MB after closing: " << QString::number(after - before, 'f', 0)
            << " MB more (aim: within 20)\n";
        out.flush();
    }
    auto firstPage = [&](QStringList* statements) {
        QElapsedTimer t;
        t.start();
        auto layout = Listing(monthStart, monthEnd);
        report::ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
        run.Advance(1);
        report::RenderPage(*run.Pages(), 0, 96.0);
        const double ms = t.nsecsElapsed() / 1e6;
        if (statements)
            RanStatements(*layout, *statements);
        return ms;
    };
    // What page 1 ran, found on a run of its own (which warms the page-1
    // side as the bare read below warms its own).
    QStringList statements;
    firstPage(&statements);
    qint64 rows = BareRead(*TestSession().gDataConnection, statements);
    const MinMax bare = ThreeRuns([&] {
        QElapsedTimer t;
        t.start();
        rows = BareRead(*TestSession().gDataConnection, statements);
        return t.nsecsElapsed() / 1e6;
    });
    const MinMax page1 = ThreeRuns([&] { return firstPage(nullptr); });
    const double aim = 1.5 * bare.min + 100;
    out << '[' << engine << "] case notes of every client, month (" << rows << " notes, " << statements.size()
        << " statement(s)): statements read bare " << RangeText(bare) << ", page 1 on the screen " << RangeText(page1)
        << "; aim on the fastest runs " << QString::number(aim, 'f', 0) << " ms: page 1 "
        << (page1.min <= aim ? "within" : "NOT within") << " (" << QString::number(page1.min, 'f', 0) << " ms)\n";
    out.flush();

    // View through the report menu's path until the window painted page 1.
    ReportRequest request;
    request.number = 28;
    request.title = QStringLiteral("Case Notes");
    request.start = monthStart;
    request.end = monthEnd;
    auto view = [&] { return ViewToFirstPage(request); };
    view();
    const MinMax shown = ThreeRuns(view);
    out << '[' << engine << "] View to page 1 painted in the preview window " << RangeText(shown) << ": page 1 "
        << (shown.min <= aim ? "within" : "NOT within") << " the aim (" << QString::number(shown.min, 'f', 0) << " ms)\n";
    out.flush();

    // The whole listing to PDF, as the report menu writes it.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.pdf"));
        const QString barePath = dir.filePath(QStringLiteral("bare.pdf"));
        gPdfFileDialog = [&](const QString&, const QString&, const QString&, const QString&) { return path; };
        const int runs = std::max(1, qEnvironmentVariableIntValue("INTAKE_BENCH_PDF_RUNS"));
        MinMax written, drawnBare;
        size_t pages = 0;
        qint64 items = 0;
        for (int i = 0; i < runs; ++i) {
            QFile::remove(path);
            QElapsedTimer t;
            t.start();
            auto layout = Listing(monthStart, monthEnd);
            const QString file = AskPdfFile(layout->Name());
            auto run = std::make_shared<report::ReportRun>(*layout, TestSession().gDataConnection.get(), layout);
            run->Advance(1);
            CreatePDFFile(run, file);
            const double ms = t.nsecsElapsed() / 1e6;
            written.min = written.min < 0 ? ms : std::min(written.min, ms);
            written.max = std::max(written.max, ms);
            const std::shared_ptr<const report::Document> document = run->Pages();
            pages = document->pages.size();
            t.restart();
            items = DrawBarePdf(*document, barePath);
            const double bare = t.nsecsElapsed() / 1e6;
            drawnBare.min = drawnBare.min < 0 ? bare : std::min(drawnBare.min, bare);
            drawnBare.max = std::max(drawnBare.max, bare);
        }
        gPdfFileDialog = {};
        const double ratio = written.min / drawnBare.min;
        out << '[' << engine << "] every client's notes for the month to PDF (" << pages << " pages, " << items
            << " items, " << runs << " run(s)): " << RangeText(written) << ", the bare loop drawing them "
            << RangeText(drawnBare) << "; ratio " << QString::number(ratio, 'f', 2) << " (aim 1.5: "
            << (ratio <= 1.5 ? "within" : "NOT within") << ")\n";
        out.flush();
    }

    // The listing previewed to its last page, then closed.
    MinMax after, peak;
    int pages = 0;
    double before = 0;
    for (int i = 0; i < 3; ++i) {
        before = MemoryMb("VmRSS:");
        double highest = before;
        {
            auto layout = Listing(monthStart, monthEnd);
            auto run = std::make_shared<report::ReportRun>(*layout, TestSession().gDataConnection.get(), layout);
            run->Advance(1);
            auto* viewer = new report::ReportViewer(run, QStringLiteral("Case Notes"));
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->show();
            const std::shared_ptr<const report::Document> document = run->Pages();
            layout.reset();
            run.reset();
            while (!viewer->LaidOut()) {
                QApplication::processEvents();
                highest = std::max(highest, MemoryMb("VmRSS:"));
            }
            pages = int(document->pages.size());
            viewer->ShowPage(pages - 1);
            viewer->close();
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StandAfterClosing();
        const double now = MemoryMb("VmRSS:");
        after.min = after.min < 0 ? now - before : std::min(after.min, now - before);
        after.max = std::max(after.max, now - before);
        peak.min = peak.min < 0 ? highest - before : std::min(peak.min, highest - before);
        peak.max = std::max(peak.max, highest - before);
    }
    out << '[' << engine << "] preview of every client's notes for the month (" << pages << " pages): resident "
        << QString::number(before, 'f', 0) << " MB before, " << QString::number(peak.min, 'f', 0) << " to "
        << QString::number(peak.max, 'f', 0) << " MB more while open, " << QString::number(after.min, 'f', 0) << " to "
        << QString::number(after.max, 'f', 0) << " MB more after closing (aim under 50)\n";
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int notesPerClient = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    QTemporaryDir dir;
    if (!PrepareBenchProgram(dir.path() + u'/', QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;
    RegisterReportLayouts();
    SignInBenchUser();
    const statfix::Fixture fixture = statfix::MakeFixture(clients, 20240101, kYearStart, kYearEnd);
    QElapsedTimer fill;
    fill.start();
    Fill(fixture, notesPerClient);
    out << "[sqlite] " << clients << " clients, " << qint64(clients) * notesPerClient << " case notes (filled in "
        << fill.elapsed() / 1000.0 << " s)\n";
    TimeListing(QStringLiteral("sqlite"), out);
    if (!qEnvironmentVariableIsEmpty("INTAKE_BENCH_MYSQL")) {
        if (!UseBenchServer(QStringLiteral(INTAKE_DB_FOLDER), out))
            return 1;
        SignInBenchUser();
        Fill(fixture, notesPerClient);
        TimeListing(QStringLiteral("server"), out);
    }
    // The connections close while the database drivers are still there.
    TestSession().gDataConnection.reset();
    TestSession().gListConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return 0;
}
