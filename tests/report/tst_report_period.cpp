// The period rule of every report statement, on SQLite and on the MariaDB
// server: a period takes its whole last day, so a row dated 15:30 on the last
// day is counted and listed, and a row dated on the day after is not. Client
// A's rows lie at 15:30 on the last day, client B's at midnight after it; each
// statement must name A alone (or add up A's figures alone).
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "reports/casenotes/CaseNoteReportQueries.h"
#include "reports/contracts/ContractReportQueries.h"
#include "reports/matrices/MatrixReportQueries.h"
#include "reports/outcomes/OutcomePrintoutQueries.h"
#include "reports/placeretain/PlaceRetainQueries.h"
#include "reports/lists/ReferenceListQueries.h"
#include "reports/statistics/StatisticsReportQueries.h"
#include "rules/PeriodSql.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>

using namespace platform;

namespace {

// The rows in kRows spell their dates out as literals, so this period and those rows must change
// together. With these bounds the last moment counted is just before 04/01/2026 00:00: A's 03/31
// 15:30 lies inside it, and B's midnight lies exactly on the excluded bound.
const QDate kStart(2026, 3, 1);
const QDate kEnd(2026, 3, 31);

// A: every dated value at 15:30 on the last day; B: at 00:00 on the day after.
const char* kRows = R"sql(
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (7, 'PLEE', 'Pat', 'Lee', 1);
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 1, 'North');
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (1, 1, 1, 'Kim', True);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (2, 1, 1, 'Lou', True);
INSERT INTO Intake (SocSecNo, FirstName, LastName, StatusID, ProgCSC, DateCurrSrv, DisabilityDescription) VALUES ('111111111', 'Ann', 'Adams', 1, True, #03/31/2026 15:30:00#, 'Low vision');
INSERT INTO Intake (SocSecNo, FirstName, LastName, StatusID, ProgCSC, DateCurrSrv, DisabilityDescription) VALUES ('222222222', 'Bob', 'Baker', 1, True, #04/01/2026#, 'Blind');
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle) VALUES (1, '111111111', 'Acme', 'Clerk');
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle) VALUES (2, '222222222', 'Bolt', 'Porter');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) VALUES (1, '111111111', 'D-1', 1, #03/31/2026 15:30:00#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) VALUES (2, '222222222', 'D-2', 1, #03/01/2026#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) VALUES (3, '111111111', 'D-3', 2, #04/01/2026#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) VALUES (4, '111111111', 'E-4', 1, #03/01/2026#, '2');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) VALUES (5, '222222222', 'E-5', 1, #03/01/2026#, '2');
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], JobRetention, OST, OSTContacts, OSTUnits, EPJDPContacts, EPJDPUnits, AuthorizationID) VALUES ('111111111', 1, 7, #03/31/2026 15:30:00#, True, True, 2, 3, 0, 0, 1);
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], JobRetention, OST, OSTContacts, OSTUnits, EPJDPContacts, EPJDPUnits, AuthorizationID) VALUES ('222222222', 1, 7, #04/01/2026#, True, True, 50, 60, 0, 0, 2);
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], EPJDP, OSTContacts, OSTUnits, EPJDPContacts, EPJDPUnits, AuthorizationID) VALUES ('111111111', 2, 7, #03/31/2026 15:30:00#, True, 0, 0, 4, 5, 4);
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], EPJDP, OSTContacts, OSTUnits, EPJDPContacts, EPJDPUnits, AuthorizationID) VALUES ('222222222', 2, 7, #04/01/2026#, True, 0, 0, 70, 80, 5);
INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, AuthorizationID) VALUES (1, '111111111', 1, #03/31/2026 15:30:00#, 1);
INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, AuthorizationID) VALUES (2, '222222222', 1, #04/01/2026#, 2);
)sql";

// Two table-driven tests share one database. periodText checks the condition's wording without
// touching the database; lastDayCounts runs each report statement and compares one column of its
// result. Qt Test calls initTestCase first, then each _data function before the test of the same
// name, which runs once for each row of the table. The connection is opened once and the tests
// just read through it, so no row depends on the ones before it.
class TestReportPeriod : public QObject {
    Q_OBJECT

public:
    explicit TestReportPeriod(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Declared before m_connection, so it is destroyed after it: the connection is gone before the
    // folder that was handed to its fixture.
    TestFolder m_folder;
    Connection m_connection;

private slots:
    void initTestCase()
    {
        // The shipped statements come first in the text and the rows of clients A and B follow, so
        // the fixture is added on top of the shipped data and not the other way round.
        const QString connect = FixtureConnection(m_backend, QStringLiteral("report_period"),
                                                  ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        // An empty connection string means there is no server to test on. QSKIP leaves the
        // function here, so Open does not see the empty string, and a skip in initTestCase skips
        // all the test functions of this run instead of failing them.
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_connection.Open(connect);
    }

    // The condition's text: the upper bound is the day after the last day,
    // also across a month's, a leap February's and a year's end.
    void periodText_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("month") << kStart << kEnd << QStringLiteral("N.[Date]>=#03/01/2026# AND N.[Date]<#04/01/2026#");
        // Start and end on the same day still give a range of a full day, 03/05 up to but not
        // including 03/06. An upper bound equal to the end date would leave it empty.
        QTest::newRow("one day") << QDate(2026, 3, 5) << QDate(2026, 3, 5)
                                 << QStringLiteral("N.[Date]>=#03/05/2026# AND N.[Date]<#03/06/2026#");
        // 2024 has a February 29, and the day after it is 03/01. The start in the same month shows
        // that the two bounds are worked out separately.
        QTest::newRow("leap February") << QDate(2024, 2, 1) << QDate(2024, 2, 29)
                                       << QStringLiteral("N.[Date]>=#02/01/2024# AND N.[Date]<#03/01/2024#");
        // Adding the day changes day, month and year at once: 12/31/2025 becomes 01/01/2026.
        QTest::newRow("year end") << QDate(2025, 7, 1) << QDate(2025, 12, 31)
                                  << QStringLiteral("N.[Date]>=#07/01/2025# AND N.[Date]<#01/01/2026#");
    }

    void periodText()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, expected);
        // The comparison is of exact text, so spacing, the month-first order and the zero-padded
        // dates between # signs are all part of what is checked.
        QCOMPARE(PeriodCondition(QStringLiteral("N.[Date]"), start, end), expected);
    }

    // Each row holds a finished statement, the values to bind to it, the one column to read, and
    // that column's expected values joined by "|" in the order the statement returns them. An
    // empty expected text stands for no rows at all.
    void lastDayCounts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameters");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        const QString a = QStringLiteral("111111111");
        // A has two notes on the last day, both by provider 7, yet is expected once: the matrix
        // has to give one row for the client, not one for each note.
        QTest::newRow("1 my clients matrix") << MyClientsMatrixSQL(7, kStart, kEnd) << QVariantList{}
                                             << QStringLiteral("SocSecNo") << a;
        QTest::newRow("4 service matrix") << ServiceMatrixSQL(kStart, kEnd) << QVariantList{}
                                          << QStringLiteral("SocSecNo") << a;
        QTest::newRow("31 placement matrix") << PlacementMatrixSQL(kStart, kEnd) << QVariantList{}
                                          << QStringLiteral("SocSecNo") << a;
        // A's two notes carry 3 and 0 OST units, so the total is 3. B's 60 units would show up as
        // a second value or in a larger sum.
        QTest::newRow("4 service matrix units") << ServiceMatrixSQL(kStart, kEnd) << QVariantList{}
                                                << QStringLiteral("TotOSTUnits") << QStringLiteral("3");
        // The same statement read through another column: A's notes carry 0 and 5 EPJDP units, B's
        // second note 80.
        QTest::newRow("4 service matrix EPJDP units") << ServiceMatrixSQL(kStart, kEnd) << QVariantList{}
                                                      << QStringLiteral("TotEPJDPUnits") << QStringLiteral("5");
        QTest::newRow("27 notes by provider") << CaseNotesAllSQL(kStart, kEnd) << QVariantList{}
                                              << QStringLiteral("Sequence") << QStringLiteral("1|2");
        // One row for each note, so A's number is expected twice.
        QTest::newRow("28 notes by client") << CaseNotesByClientSQL(kStart, kEnd) << QVariantList{}
                                            << QStringLiteral("SocSecNo") << a + u'|' + a;
        // Both of B's notes are dated 04/01, so asking for B by number must still find nothing.
        // The null QString compares equal to the empty join.
        QTest::newRow("7 a client's notes") << ClientCaseNotesSQL(QStringLiteral("222222222"), kStart, kEnd)
                                            << QVariantList{} << QStringLiteral("SocSecNo") << QString();
        QTest::newRow("7 the last day's notes") << ClientCaseNotesSQL(a, kStart, kEnd) << QVariantList{}
                                                << QStringLiteral("Sequence") << QStringLiteral("1|2");
        QTest::newRow("26 my notes") << MyCaseNotesSQL(a, 7, kStart, kEnd) << QVariantList{}
                                     << QStringLiteral("Sequence") << QStringLiteral("1|2");
        // The same client and period as the row above with a provider who wrote none of the notes:
        // the provider has to narrow the result as well as the dates.
        QTest::newRow("26 another provider's") << MyCaseNotesSQL(a, 8, kStart, kEnd) << QVariantList{}
                                               << QStringLiteral("Sequence") << QString();
        // The note shown, whatever the period: B's note of the day after.
        QTest::newRow("6 the current note") << CurrentCaseNoteSQL(QStringLiteral("222222222"), 2) << QVariantList{}
                                            << QStringLiteral("EPJDPUnits") << QStringLiteral("80");
        QTest::newRow("30 status reports") << StatusReportAllSQL(kStart, kEnd) << QVariantList{}
                                           << QStringLiteral("GroupKey") << QStringLiteral("1");
        // B's authorization D-2 starts on 03/01, inside the period, while B's note on it is dated
        // 04/01. Judging by the authorization's start would therefore bring in Baker; the date of
        // the note has to decide.
        QTest::newRow("24 contract rows") << ContractReportSQL(1, kStart, kEnd) << QVariantList{}
                                          << QStringLiteral("LastName") << QStringLiteral("Adams");
        QTest::newRow("24 contract clients") << ContractClientsSQL(1, kStart, kEnd) << QVariantList{}
                                             << QStringLiteral("SocSecNo") << a;
        // Contacts and units are figures of the notes: A's note on D-1 has 2 contacts and 3 units.
        // Letting in B's note would add 50 and 60, or give a second row.
        QTest::newRow("24 contract contacts") << ContractSumsSQL(1, kStart, kEnd) << QVariantList{}
                                              << QStringLiteral("Contacts") << QStringLiteral("2");
        QTest::newRow("24 contract units") << ContractSumsSQL(1, kStart, kEnd) << QVariantList{}
                                           << QStringLiteral("Units") << QStringLiteral("3");
        // With 2 as the first argument the expected figures move to A's EPJDP note on E-4, with
        // its 4 contacts. E-4 and E-5 both start on 03/01, so the authorizations' own dates cannot
        // tell A from B here.
        QTest::newRow("25 contract rows") << ContractReportSQL(2, kStart, kEnd) << QVariantList{}
                                          << QStringLiteral("DocNo") << QStringLiteral("E-4");
        QTest::newRow("25 contract clients") << ContractClientsSQL(2, kStart, kEnd) << QVariantList{}
                                             << QStringLiteral("SocSecNo") << a;
        QTest::newRow("25 contract contacts") << ContractSumsSQL(2, kStart, kEnd) << QVariantList{}
                                              << QStringLiteral("Contacts") << QStringLiteral("4");
        QTest::newRow("22 statistics disabilities") << DisabilitiesSQL(kStart, kEnd) << QVariantList{}
                                                 << QStringLiteral("DisabilityDescription")
                                                 << QStringLiteral("Low vision");
        QTest::newRow("23 statistics employment") << EmploymentSQL(kStart, kEnd) << QVariantList{}
                                               << QStringLiteral("EmployerName") << QStringLiteral("Acme");
        // This statement takes a ready-made period clause instead of two dates, so the row covers
        // StatisticsPeriodClause as well. Both clients have status 1, and a count of 2 or a second
        // row would mean that B was let in.
        QTest::newRow("21 statistics client types") << ClientTypesSQL(StatisticsPeriodClause(kStart, kEnd))
                                                 << QVariantList{} << QStringLiteral("RecCount")
                                                 << QStringLiteral("1");
        QTest::newRow("34 placed and retained") << PlaceRetainDepartmentSQL(kStart, kEnd) << QVariantList{}
                                                << QStringLiteral("SocSecNo") << a;
        QTest::newRow("35 placed by disability") << PlaceRetainAllClientsSQL(kStart, kEnd) << QVariantList{}
                                                 << QStringLiteral("SocSecNo") << a;
        // One row for each of A's authorizations: its counselor and service.
        QTest::newRow("32 expired intakes") << ExpiredIntakesSQL(kStart, kEnd) << QVariantList{}
                                            << QStringLiteral("SocSecNo") << QStringList(3, a).join(u'|');
        // A's notes of the last day count as served after it: one row for each
        // of their authorizations (D-1 OST, E-4 EPJDP).
        QTest::newRow("33 served after the period") << ServedAfterPeriodSQL(kStart, kEnd) << QVariantList{}
                                                    << QStringLiteral("Service") << QStringLiteral("EPJDP|OST");
        // The one row that binds a parameter, the client's number. A has authorizations 1 and 4
        // with Kim, dated 03/31 15:30 and 03/01, and authorization 3 with Lou, dated 04/01. Lou
        // falls outside the period, and Kim must be named once although two authorizations match.
        QTest::newRow("counselors of the period") << DRCounselorNamesSQL(kStart, kEnd) << QVariantList{a}
                                                  << QStringLiteral("CounselorName") << QStringLiteral("Kim");
    }

    void lastDayCounts()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameters);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // Local to each row of the table, so the recordset is destroyed before the next statement
        // runs, also when the comparison below fails and returns early.
        Recordset rs;
        rs.Open(sql, m_connection, adOpenStatic, adLockReadOnly, parameters);
        QStringList values;
        // An opened recordset stands on its first row, or at Eof when there is none, so an empty
        // result skips the loop and leaves the list empty.
        for (; !rs.Eof(); rs.MoveNext())
            values << Render(rs.Value(column));
        // Joining the values checks their number, their order and any duplicates in one
        // comparison: a row too many shows as an extra part, such as "1|2|2" instead of "1|2".
        QCOMPARE(values.join(u'|'), expected);
    }
};

} // namespace

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included at the end, after the class is complete.
INTAKE_TEST_MAIN_EACH_BACKEND(TestReportPeriod)

#include "tst_report_period.moc"
