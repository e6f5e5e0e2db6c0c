// Lays out the staff list of 2,000 users (about 42 pages) and writes it to a
// PDF file, against the bare side: the same query read forward through the
// database engine's C interface (no Qt SQL) and a
// bare page loop drawing the same items (the same texts in the same fonts at
// the same places, the same lines) on QPdfWriter pages. Prints the times, the
// ratio and the highest resident memory (aim: a list of 1,000,000 users under
// 1 GB: the report's rows are read forward, its pages kept compact). With
// INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced), on the server instead of the file database.
// Run by hand: build/bench/bench_report [users] [rounds] [copy of the PDF]
#include "BarePdf.h"
#include "BareRead.h"
#include "BenchServer.h"
#include "BenchSupport.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TextMetrics.h"
#include "reports/ReportRegistry.h"
#include "reports/lists/rptStaffList.h"
#include "reportmenu/PrintReports.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Writes the users (and their eight job titles) into the database of CONNECT
// a few hundred rows a statement.
void FillUsers(const QString& connect, int users)
{
    platform::Connection c;
    c.Open(connect);
    c.Execute(QStringLiteral("CREATE TABLE UserNames (ID LONG NOT NULL PRIMARY KEY, FirstName TEXT(50), LastName TEXT(50), "
                             "UserType SHORT, Ext TEXT(50), Email TEXT(100), JobTitleID LONG)"));
    c.Execute(QStringLiteral("CREATE TABLE JobTitles (ID LONG NOT NULL PRIMARY KEY, JobTitle TEXT(100))"));
    for (int t = 1; t <= 8; ++t)
        c.Execute(QStringLiteral("INSERT INTO JobTitles (ID, JobTitle) VALUES (?, ?)"), {t, QStringLiteral("Job title number %1").arg(t)});
    c.BeginTrans();
    BatchInsert rows(c, QStringLiteral("INSERT INTO UserNames (ID, FirstName, LastName, UserType, Ext, Email, JobTitleID) VALUES "), 7);
    for (int u = 1; u <= users; ++u)
        rows.Add({u, QStringLiteral("First%1").arg(u), QStringLiteral("Last%1").arg(u, 7, 10, QChar(u'0')), 1,
                  u % 3 ? QVariant(QString::number(100 + u % 900)) : QVariant(), QStringLiteral("user%1@example.org").arg(u), 1 + u % 8});
    rows.Finish();
    c.CommitTrans();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RegisterReportLayouts();
    QTextStream out(stdout);
    const int users = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    // Rounds of each side: three, one for a list of more than 100,000 users.
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : users > 100000 ? 1 : 3;
    QTemporaryDir dir;
    bool serverFailed = false;
    QString connect = FreshBenchServer(out, &serverFailed);
    if (serverFailed)
        return 1;
    if (connect.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("bench.mdb"));
        QFile(path).open(QIODevice::WriteOnly);
        connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path;
    }
    QElapsedTimer fillTimer;
    fillTimer.start();
    FillUsers(connect, users);
    out << (connect.contains(QStringLiteral("Jet")) ? "file database" : "server") << ": " << users << " users written in "
        << fillTimer.elapsed() << " ms; resident memory " << QString::number(MemoryMb("VmRSS:"), 'f', 0) << " MB\n";
    out.flush();
    if (!ResetPeakMemory())
        out << "(the highest resident memory below counts the users' writing too)\n";
    TestSession().gDataConnect = connect;

    // The sides are run in turn, ROUNDS times; the fastest and the slowest
    // of each are given.
    report::Document document;
    MinMax layoutMs, reportMs, queryMs, bareMs;
    double reportPeakMb = -1;  // the highest resident memory after the first report, before the bare side
    qint64 rows = 0, drawn = 0;
    auto note = [](MinMax& range, double ms) {
        range.min = range.min < 0 ? ms : std::min(range.min, ms);
        range.max = std::max(range.max, ms);
    };
    for (int round = 0; round < rounds; ++round) {
        // The report: query, layout and PDF.
        QElapsedTimer timer;
        timer.start();
        {
            rptStaffList layout;
            ReportRequest staff;
            staff.number = 3;
            staff.title = QStringLiteral("Staff List");
            SetUpReport(layout, *FindReportRegistration(3), staff, ReportSQL(staff));
            report::ReportRun run(layout, nullptr);
            run.Finish();
            document = std::move(*run.Pages());
            const double layoutOnly = timer.nsecsElapsed() / 1e6;
            report::WritePdf(document, dir.filePath(QStringLiteral("report.pdf")), QStringLiteral("Staff List"));
            note(reportMs, timer.nsecsElapsed() / 1e6);
            note(layoutMs, layoutOnly);
        }
        if (reportPeakMb < 0)
            reportPeakMb = MemoryMb("VmHWM:");

        // The bare side: the query read forward through the engine's C
        // interface (sqlite3, or the MariaDB client library on a server)...
        timer.restart();
        {
            platform::Connection c;
            c.Open(connect);
            ReportRequest staff;
            staff.number = 3;
            rows = BareRead(c, {ReportSQL(staff)});
        }
        note(queryMs, timer.nsecsElapsed() / 1e6);
        // ...and a page loop drawing the same items, each font made once.
        timer.restart();
        drawn = DrawBarePdf(document, dir.filePath(QStringLiteral("bare.pdf")));
        note(bareMs, timer.nsecsElapsed() / 1e6);
    }
    qint64 items = 0;
    for (const report::Page& page : document.pages)
        items += qint64(page.items.size());

    out << "users: " << users << ", pages: " << document.pages.size() << ", items: " << items << " (" << drawn
        << " drawn bare), rows read bare: " << rows << "\n";
    out << "runs of each side: " << rounds << "\n";
    out << "bare query:       " << RangeText(queryMs) << "\n";
    out << "report layout:    " << RangeText(layoutMs) << " (query included)\n";
    out << "report to PDF:    " << RangeText(reportMs) << "\n";
    out << "bare PDF loop:    " << RangeText(bareMs) << "\n";
    out << "ratio report / (query + bare PDF), fastest runs: "
        << QString::number(reportMs.min / (queryMs.min + bareMs.min), 'f', 2) << "\n";
    out << "resident memory at its highest after the first report: " << QString::number(reportPeakMb, 'f', 0)
        << " MB (aim: under 1 GB); after the bare side too: " << QString::number(MemoryMb("VmHWM:"), 'f', 0) << " MB (pages "
        << document.pages.BytesInMemory() / 1024 << " KB in memory, " << document.pages.BytesOnDisk() / 1024
        << " KB in the temporary file)\n";
    out.flush();
    // A pasted run without a blank (a scanned reference) wrapped in a 2-inch
    // column of a 10-point field: the cut of each line costs about a line's
    // measuring, so ten times the characters take about ten times as long.
    for (const int length : {5000, 50000}) {
        QString word;
        while (word.size() < length)
            word += QStringLiteral("Featherstonehaughcholmondeley0123456789");
        word.truncate(length);
        qsizetype lines = 0;
        const MinMax wrapMs = ThreeRuns([&] {
            report::engine::TextMetrics metrics;  // no width measured before
            QElapsedTimer timer;
            timer.start();
            lines = report::engine::WrapText(word, metrics.FaceOf(report::Arial(10)), 2880, true).size();
            return timer.nsecsElapsed() / 1e6;
        });
        out << "one word of " << length << " characters wrapped into " << lines << " lines: " << RangeText(wrapMs) << "\n";
    }
    out.flush();
    if (argc > 3)
        QFile::copy(dir.filePath(QStringLiteral("report.pdf")), QString::fromLocal8Bit(argv[3]));
    return 0;
}
