// Lays out the staff list of 2,000 users (about 42 pages) and writes it to a
// PDF file, against the bare query and a bare PDF page loop that draws the
// same texts, and prints the times and ratios. Run by hand:
// build/bench/bench_report [users]
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "reportlayouts/ReportLayouts.h"
#include "reportlayouts/rptStaffList.h"
#include "reports/PrintReports.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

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

    QElapsedTimer timer;
    // The bare query, read into a record set.
    timer.start();
    QStringList texts;
    {
        platform::Connection c;
        c.Open(connect);
        platform::Recordset rs;
        rs.Open(ReportSQL(3), c, platform::adOpenStatic, platform::adLockReadOnly);
        while (!rs.Eof()) {
            texts << rs.Value(QStringLiteral("FullName")).toString() << rs.Value(QStringLiteral("EMail")).toString()
                  << rs.Value(QStringLiteral("Title")).toString();
            rs.MoveNext();
        }
    }
    const double queryMs = timer.nsecsElapsed() / 1e6;

    // The report: query, layout and PDF.
    timer.restart();
    rptStaffList layout;
    SetUpReport(layout, *FindReportCase(3), 3, QStringLiteral("Staff List"), ReportSQL(3));
    const report::Document document = report::RunReport(layout);
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    report::WritePdf(document, dir.filePath(QStringLiteral("report.pdf")), QStringLiteral("Staff List"));
    const double reportMs = timer.nsecsElapsed() / 1e6;

    // A bare PDF loop of the same texts on as many pages.
    timer.restart();
    {
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&writer);
        p.setFont(report::ToQFont(report::Font{}));
        const int perPage = int(texts.size() / std::max<size_t>(1, document.pages.size())) + 1;
        for (int i = 0; i < texts.size(); ++i) {
            if (i > 0 && i % perPage == 0)
                writer.newPage();
            p.drawText(QPointF(720 + (i % 2) * 5400, 720 + (i % perPage) * 100), texts.at(i));
        }
    }
    const double bareMs = timer.nsecsElapsed() / 1e6;

    out << "users: " << users << ", pages: " << document.pages.size() << "\n";
    out << "bare query:       " << queryMs << " ms\n";
    out << "report layout:    " << layoutMs << " ms (query included)\n";
    out << "report to PDF:    " << reportMs << " ms\n";
    out << "bare PDF loop:    " << bareMs << " ms\n";
    out << "ratio report / (query + bare PDF): " << reportMs / (queryMs + bareMs) << "\n";
    out.flush();
    return 0;
}
