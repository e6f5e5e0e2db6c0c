// The import's error log in the shipped data database, on the embedded
// database and on MariaDB: the converters' rows written through
// LogImportErrorFor, a Social Security number of the wrong length kept whole,
// and the error log report's query naming each code by its shipped text.
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/ImportErrors.h"
#include "rules/LegacyConverters.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace platform;

// Runs one import-log scenario against the database engine named in the constructor. initTestCase
// builds the shipped database and puts its connection in the session, the test opens the shared
// error record set on that connection, writes four rows through it and reads them back with the
// report's join. The record set outlives the test function, so cleanupTestCase closes it before
// the connection it works on is released.
class TestImportErrorLog : public QObject {
    Q_OBJECT

public:
    explicit TestImportErrorLog(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;

private slots:
    void initTestCase()
    {
        const QString connect = FixtureConnection(m_backend, QStringLiteral("import_log_test"),
                                                   ShippedStatements("data.sql"), m_folder);
        // The skip comes before the session is touched, so without a server no connection is
        // created and the test function does not run.
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnect = connect;
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(connect);
        gDatabaseType = m_backend == QLatin1String("mariadb") ? 5 : 2;
    }

    void cleanupTestCase()
    {
        // cleanupTestCase also runs after a skipped start, when the record set was not opened; the
        // state check covers that case.
        if (gImportErrorRecordset.State() != adStateClosed)
            gImportErrorRecordset.Close();
        TestSession().gDataConnection.reset();
    }

    void convertersLogThroughTheRunsLog()
    {
        gImportErrorRecordset.Open(QStringLiteral("ErrorTable"), *TestSession().gDataConnection, adOpenDynamic, adLockPessimistic);
        const QString wrongLength = QStringLiteral("1234567890");
        // The ten digits serve as both the row's client number and the logged value, so the report
        // must show them uncut in both columns.
        LogImportErrorFor(wrongLength, 1, QStringLiteral("SocSecNo"), wrongLength);
        // The converters below take this log as an argument, so their rows carry 222334444 without
        // the current client's number being set.
        const ImportErrorLog log = ImportErrorLogFor(QStringLiteral("222334444"));
        QCOMPARE(ConvertBrailleCode(QStringLiteral("Y 2"), log), 0);
        QCOMPARE(SetSalary(6, QStringLiteral("MIN WAGE"), StageCurrentJob, RateYear, log).salary,
                 platform::Money::FromCents(600));
        QCOMPARE(SetTermDate(QVariant(), log), QDate());

        Recordset report;
        // Left joins keep log rows that have no client in INTAKE. Adding a null name with + gives
        // null, which is why FullName is expected as <null>.
        report.Open(QStringLiteral("SELECT Description, [FirstName]+' '+[LastName] AS FullName, "
                                   "ErrorTable.SocSecNo, ErrorField, ErrorValue "
                                   "FROM (ErrorTable "
                                   "LEFT JOIN ErrorCodes ON ErrorTable.ErrorCode = ErrorCodes.ID) "
                                   "LEFT JOIN INTAKE ON ErrorTable.SocSecNo = INTAKE.SocSecNo "
                                   "ORDER BY Description, FirstName, LastName"),
                    *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        // Rows come back sorted by description, not in the order logged: the Social Security
        // number row was written first and is expected last.
        QCOMPARE(Rows(report),
                 QStringLiteral("Braille level not recognized,<null>,222334444,Braille,Y 2|"
                                "Current job: wage unknown, minimum or unreadable,<null>,222334444,Wages,MIN WAGE|"
                                "Previous job: last day unknown or unreadable: stored as 01/01/1900, the job stays a previous job,"
                                "<null>,222334444,PrevLastDate,<null>|"
                                "Social Security number not kept as 9 digits: imported with its leading zeros or without "
                                "its dashes,<null>,1234567890,SocSecNo,1234567890"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestImportErrorLog)

#include "tst_import_error_log.moc"
