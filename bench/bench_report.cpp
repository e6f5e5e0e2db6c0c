// Lays out the staff list of 2,000 users (about 42 pages) and writes it to a
// PDF file, against the bare side: the same query read forward-only and a
// bare page loop drawing the same items (the same texts in the same fonts at
// the same places, the same lines) on QPdfWriter pages. Prints the times and
// the ratio. Run by hand: build/bench/bench_report [users]
#include "BenchSupport.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportRun.h"
#include "reports/ReportRegistry.h"
#include "reports/lists/rptStaffList.h"
#include "reports/PrintReports.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlRecord>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RegisterReportLayouts();
    QTextStream out(stdout);
    const int users = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile(path).open(QIODevice::WriteOnly);
    const QString connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path;
    {
        platform::Connection c;
        c.Open(connect);
        c.Execute(QStringLiteral("CREATE TABLE UserNames (ID LONG NOT NULL PRIMARY KEY, FirstName TEXT(50), LastName TEXT(50), "
                                 "UserType SHORT, Ext TEXT(50), Email TEXT(100), JobTitleID LONG)"));
        c.Execute(QStringLiteral("CREATE TABLE JobTitles (ID LONG NOT NULL PRIMARY KEY, JobTitle TEXT(100))"));
        for (int t = 1; t <= 8; ++t)
            c.Execute(QStringLiteral("INSERT INTO JobTitles (ID, JobTitle) VALUES (?, ?)"), {t, QStringLiteral("Job title number %1").arg(t)});
        c.BeginTrans();
        for (int u = 1; u <= users; ++u)
            c.Execute(QStringLiteral("INSERT INTO UserNames (ID, FirstName, LastName, UserType, Ext, Email, JobTitleID) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                      {u, QStringLiteral("First%1").arg(u), QStringLiteral("Last%1").arg(u, 5, 10, QChar(u'0')),
                       u % 3 ? QVariant(QString::number(100 + u % 900)) : QVariant(), QStringLiteral("user%1@example.org").arg(u), 1 + u % 8});
        c.CommitTrans();
    }
    gDataConnect = connect;

    // Each side is run three times, alternating, and the best time counts.
    report::Document document;
    double layoutMs = -1, reportMs = -1, queryMs = -1, bareMs = -1;
    qint64 values = 0, drawn = 0;
    auto best = [](double& slot, double ms) { slot = slot < 0 ? ms : std::min(slot, ms); };
    for (int round = 0; round < 3; ++round) {
        // The report: query, layout and PDF.
        QElapsedTimer timer;
        timer.start();
        {
            rptStaffList layout;
            ReportRequest staff;
            staff.number = 3;
            staff.title = QStringLiteral("Staff List");
            SetUpReport(layout, *FindReportRegistration(3), staff, ReportSQL(staff));
            report::ReportRun run(layout);
            run.Finish();
            document = std::move(*run.Pages());
            const double layoutOnly = timer.nsecsElapsed() / 1e6;
            report::WritePdf(document, dir.filePath(QStringLiteral("report.pdf")), QStringLiteral("Staff List"));
            const double whole = timer.nsecsElapsed() / 1e6;
            if (reportMs < 0 || whole < reportMs) {
                reportMs = whole;
                layoutMs = layoutOnly;
            }
        }

        // The bare side: the query, forward-only...
        timer.restart();
        values = 0;
        {
            platform::Connection c;
            c.Open(connect);
            QSqlQuery query(c.Database());
            query.setForwardOnly(true);
            ReportRequest staff;
            staff.number = 3;
            query.exec(c.Translate(ReportSQL(staff)));
            const int columns = query.record().count();
            while (query.next())
                for (int i = 0; i < columns; ++i)
                    values += query.value(i).isNull() ? 0 : 1;
        }
        best(queryMs, timer.nsecsElapsed() / 1e6);
        // ...and a page loop drawing the same items, each font made once.
        timer.restart();
        drawn = 0;
        {
            QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
            writer.setResolution(1440);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), document.orientation, QMarginsF()));
            QPainter p(&writer);
            QHash<QString, QFont> fonts;
            for (size_t page = 0; page < document.pages.size(); ++page) {
                if (page > 0)
                    writer.newPage();
                for (const report::DrawItem& item : document.pages[page].items) {
                    ++drawn;
                    if (item.kind == report::DrawItem::Line) {
                        p.setPen(QPen(item.fore, std::max(item.penWidth, 1.0)));
                        p.drawLine(item.p1, item.p2);
                        continue;
                    }
                    if (item.kind == report::DrawItem::Rect) {
                        p.setPen(item.frame ? QPen(item.fore, std::max(item.penWidth, 1.0)) : QPen(Qt::NoPen));
                        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                        p.drawRect(item.rect);
                        continue;
                    }
                    if (item.kind != report::DrawItem::Text) {
                        --drawn;  // the staff list has no pictures or check boxes
                        continue;
                    }
                    const QString key = QStringLiteral("%1/%2/%3%4%5").arg(item.font.family).arg(item.font.size)
                                            .arg(item.font.bold).arg(item.font.italic).arg(item.font.underline);
                    auto font = fonts.find(key);
                    if (font == fonts.end())
                        font = fonts.insert(key, report::ToQFont(item.font));
                    p.setFont(*font);
                    p.setPen(item.fore);
                    const int align = item.align == report::HAlign::Right ? Qt::AlignRight
                        : item.align == report::HAlign::Center            ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
                    p.drawText(item.rect, align | Qt::AlignTop | Qt::TextSingleLine, item.text);
                }
            }
        }
        best(bareMs, timer.nsecsElapsed() / 1e6);
    }
    qint64 items = 0;
    for (const report::Page& page : document.pages)
        items += qint64(page.items.size());

    out << "users: " << users << ", pages: " << document.pages.size() << ", items: " << items << " (" << drawn
        << " drawn bare), values read bare: " << values << "\n";
    out << "bare query:       " << queryMs << " ms\n";
    out << "report layout:    " << layoutMs << " ms (query included)\n";
    out << "report to PDF:    " << reportMs << " ms\n";
    out << "bare PDF loop:    " << bareMs << " ms\n";
    out << "ratio report / (query + bare PDF): " << QString::number(reportMs / (queryMs + bareMs), 'f', 2) << "\n";
    out << "resident memory at its highest: " << QString::number(MemoryMb("VmHWM:"), 'f', 0) << " MB (pages "
        << document.pages.BytesInMemory() / 1024 << " KB in memory, " << document.pages.BytesOnDisk() / 1024
        << " KB in the temporary file)\n";
    out.flush();
    return 0;
}
