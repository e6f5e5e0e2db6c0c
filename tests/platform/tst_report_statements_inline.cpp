// The file database runs Nz and IIf as SQLite's own IFNULL and CASE. Every
// report statement, run over the report tests' generated databases, gives the
// same rows, values and value types that way as through the registered Jet
// functions; and IIf's condition reads the same as the registered IIf reads
// it for every kind of value a statement may hand it.
#include "report/CaseNoteFixture.h"
#include "report/MatrixFixture.h"
#include "report/StatisticsFixture.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/dialect/SqlDialect.h"
#include "reports/ReportRegistry.h"
#include "support/TestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using platform::Backend;
using platform::JetCalls;
using platform::TranslateSql;

namespace {

// The rows of a statement with each value's SQLite type, or its error.
QString RowsOf(platform::Connection& connection, const QString& sql)
{
    QSqlQuery query(connection.Database());
    if (!query.exec(sql))
        return QStringLiteral("error: ") + query.lastError().text();
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i) {
            const QVariant v = query.value(i);
            values << (v.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(v.typeName()) + u':' + v.toString());
        }
        rows << values.join(u',');
    }
    return rows.join(u'|');
}

struct Database {
    QString statements;
    ReportRequest request;  // a client, plan, note and user of its rows
};

ReportRequest WideRequest(const QString& ssn, long authorization, long user)
{
    ReportRequest r;
    r.start = QDate(2020, 1, 1);
    r.end = QDate(2026, 12, 31);
    r.socSecNo = ssn;
    r.serviceID = 1;
    r.authorizationID = authorization;
    r.note = {ssn, 1};
    r.userID = user;
    return r;
}

// The report tests' generated databases: the service matrices', the case
// note reports' and the client statistics'.
Database GeneratedDatabase(int which)
{
    if (which == 0) {
        const auto f = matrixfixture::MakeFixture();
        return {f.Statements(), WideRequest(f.clients.first().ssn, f.clients.first().authorization, f.providers.first().id)};
    }
    if (which == 1) {
        const auto f = casenote_fixture::Generate();
        return {f.Statements(), WideRequest(f.clients.first().ssn, f.authorizations.first().id, f.providers.first().id)};
    }
    const auto f = statfix::MakeFixture(90);
    return {f.Statements(), WideRequest(f.clients.first().ssn, 0, 1)};
}

} // namespace

class TestReportStatementsInline : public QObject {
    Q_OBJECT

private slots:
    void reportStatementsGiveTheSameRows_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("service matrices") << 0;
        QTest::newRow("case notes") << 1;
        QTest::newRow("client statistics") << 2;
    }

    void reportStatementsGiveTheSameRows()
    {
        QFETCH(int, which);
        auto [rows, request] = GeneratedDatabase(which);
        TestFolder folder;
        platform::Connection connection;
        connection.Open(JetConnection(folder.BuildFromText(QStringLiteral("IntakeDB.mdb"),
                                                           ShippedStatements("data.sql") + rows)));
        int inlined = 0, withRows = 0;
        for (int number : ReportNumbers()) {
            request.number = number;
            const QString jet = ReportSQL(request);
            if (jet.isEmpty())
                continue;
            const QString inlineSql = TranslateSql(jet, Backend::SQLite);
            const QString registeredSql = TranslateSql(jet, Backend::SQLite, JetCalls::Registered);
            const QString got = RowsOf(connection, inlineSql);
            QVERIFY2(!got.startsWith(QLatin1String("error:")), qPrintable(QString::number(number) + u' ' + got));
            QCOMPARE(got, RowsOf(connection, registeredSql));
            if (inlineSql != registeredSql) {
                ++inlined;
                withRows += got.isEmpty() ? 0 : 1;
            }
        }
        // The comparison means something: statements with Nz or IIf return rows.
        QVERIFY(inlined >= 5);
        QVERIFY(withRows >= 1);
    }

    // IIf(condition, 1, 0) against the registered IIf, over a value of each
    // kind: where the translation keeps the registered call the two are the
    // same statement, which is how a bare text condition ('True', '5abc',
    // ' -1 ') keeps Jet's reading.
    void conditionsReadAsJetReadsThem()
    {
        TestFolder folder;
        platform::Connection connection;
        connection.Open(JetConnection(folder.BuildFromText(
            QStringLiteral("IntakeDB.mdb"),
            u"CREATE TABLE V (ID INTEGER, X VARCHAR(20), N INTEGER, R DOUBLE);\n"_s)));
        const QStringList values{u"NULL"_s,   u"0"_s,        u"1"_s,    u"-1"_s,  u"0.5"_s,   u"'-1'"_s,
                                 u"'0'"_s,    u"'True'"_s,   u"'5abc'"_s, u"' -1 '"_s, u"''"_s, u"'$5'"_s,
                                 u"X'01'"_s,  u"'abc'"_s};
        int id = 0;
        for (const QString& v : values)
            connection.Execute(QStringLiteral("INSERT INTO V (ID, X, N, R) VALUES (%1, %2, %2, %2)").arg(++id).arg(v));
        const QStringList conditions{
            u"X"_s,        u"N"_s,           u"R"_s,          u"X = N"_s,          u"X <> 0"_s,
            u"N > 0"_s,    u"X Is Null"_s,   u"X Is Not Null"_s, u"IsNull(N)"_s,   u"Not X"_s,
            u"X And N"_s,  u"X Or R"_s,      u"N In (-1, 1)"_s, u"X Like '-%'"_s, u"R Between -1 And 1"_s,
            u"Nz(X, 0) <> 0"_s, u"Nz(N) = ''"_s, u"(N = 1)"_s,  u"N + 0"_s,        u"X & ''"_s};
        int inlined = 0;
        for (const QString& condition : conditions) {
            const QString jet = QStringLiteral("SELECT ID, IIf(%1, 1, 0) FROM V ORDER BY ID").arg(condition);
            const QString inlineSql = TranslateSql(jet, Backend::SQLite);
            inlined += inlineSql.contains(QLatin1String("CASE WHEN")) ? 1 : 0;
            QCOMPARE(RowsOf(connection, inlineSql), RowsOf(connection, TranslateSql(jet, Backend::SQLite, JetCalls::Registered)));
        }
        QCOMPARE(inlined, 14);
    }
};

QTEST_MAIN(TestReportStatementsInline)
#include "tst_report_statements_inline.moc"
