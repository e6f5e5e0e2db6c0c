// Fills a temporary data database with a generated population of clients
// (the statistics tests' fixture, 5,000 clients by default) and times the
// client statistics of a half year, the report with its nineteen sub-reports
// laid out into pages, against the bare statements it runs (each opened and
// read to its end). Prints the times and the ratio.
// Run by hand: build/bench/bench_statistics [clients]
#include "BenchSupport.h"
#include "StatisticsFixture.h"

#include "forms/ReportFrame.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/report/Report.h"
#include "reportlayouts/ReportLayouts.h"
#include "reports/PrintReports.h"
#include "reports/StatisticsReportQueries.h"
#include "state/DataAccessState.h"
#include "state/ReportContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTemporaryDir dir;
    if (!PrepareBenchProgram(dir.path() + u'/', QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;
    RegisterReportLayouts();

    const statfix::Fixture fixture = statfix::MakeFixture(clients);
    gDataConnection->BeginTrans();
    for (const QString& statement : fixture.Statements().split(u'\n', Qt::SkipEmptyParts))
        gDataConnection->Execute(statement.chopped(1));
    gDataConnection->CommitTrans();
    gReportDates = {fixture.start, fixture.end};

    std::unique_ptr<ReportFrame> layout = CreateReportLayout(QStringLiteral("rptStatistics"));
    SetUpReport(*layout, *FindReportCase(21), 21, QStringLiteral("Client Statistics"), {});
    size_t pages = 0;
    const double reportMs = Best([&] {
        QElapsedTimer t;
        t.start();
        pages = report::RunReport(*layout).pages.size();
        return t.nsecsElapsed() / 1e6;
    });

    const QString period = StatisticsPeriodClause(fixture.start, fixture.end);
    QStringList statements{ClientTypesSQL(period), SexSQL(period), VeteransSQL(period), EmployedSQL(period)};
    for (const StatisticsDistribution& d : StatisticsDistributions(period))
        statements << d.sql;
    for (const QString& column : IncomeColumns())
        statements << IncomeSQL(column, period);
    const double bareMs = Best([&] {
        QElapsedTimer t;
        t.start();
        for (const QString& sql : statements) {
            platform::Recordset rs;
            rs.Open(sql, *gDataConnection, platform::adOpenStatic, platform::adLockReadOnly);
            while (!rs.Eof())
                rs.MoveNext();
        }
        return t.nsecsElapsed() / 1e6;
    });
    out << clients << " clients, " << pages << " pages: report " << reportMs << " ms, bare statements " << bareMs
        << " ms, ratio " << reportMs / bareMs << '\n';
    // The connections close while the database drivers are still there.
    layout.reset();
    gDataConnection.reset();
    gListConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return 0;
}
