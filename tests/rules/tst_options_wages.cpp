// The two user options, the monthly wage of the current job and the legacy
// import's error log.
#include "services/ErrorReport.h"
#include "rules/ImportErrors.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "databases/UserOptions.h"
#include "rules/Wages.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QTest>

using namespace platform;

namespace {

// The tables the routines read, as the data database holds them.
const char* kEmployers = R"sql(
CREATE TABLE Employers (
  EmployerID LONG NOT NULL,
  SocSecNo TEXT(9),
  EmployerPhone TEXT(20),
  EmployerName TEXT(50),
  JobTitle TEXT(50),
  HireDate DATETIME,
  TermDate DATETIME,
  Salary CURRENCY,
  SalaryRate SHORT,
  DaysPerWeek SHORT,
  HoursPerDay SHORT,
  CONSTRAINT PK_Employers PRIMARY KEY (EmployerID)
);
)sql";

// No column is required and there is no key, so one client may have several rows and ErrorValue
// may be null. importErrorLog depends on both when it logs a missing value.
const char* kErrorTable = R"sql(
CREATE TABLE ErrorTable (
  SocSecNo TEXT(9),
  ErrorCode SHORT,
  ErrorField TEXT(50),
  ErrorValue TEXT(255)
);
)sql";

} // namespace

// Each test builds its tables in a TestFolder of its own, but the code under test works on shared
// state: the session, gIniSettings, gProgramFolder, the settings root and gImportErrorRecordset.
// cleanup puts that state back, so the rows can run in whatever order they are selected.
class TestOptionsWages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetPauseScale(0); }

    // Qt Test calls this after each data row, also when a QCOMPARE has failed and returned early
    // from the test. That is why the closing is done here and not at the end of the test
    // functions.
    void cleanup()
    {
        // The import tests open this global record set on the session's connection, so it is
        // closed before the connection under it goes.
        gImportErrorRecordset.Close();
        CloseAllDatabases();
        rtnCloseDatabase(TestSession());
        TestSession().gDataConnect.clear();
        // A fresh value drops the option flags read for the last row, so the next row cannot pass
        // on flags left in memory.
        gIniSettings = IniSettings();
        TestSession().gCurrentSocSecNo.clear();
        gProgramFolder.clear();
        // userOptions points the root into its local TestFolder, which is already out of scope
        // here. An empty root drops that path.
        SettingsStore::SetRoot(QString());
    }

    // The same option appears under two spellings of its key, so the key has to be matched without
    // regard to case.
    void userOptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("designCaption");
        // The test only compares this with 21, to decide which half of the stored pair should be
        // set. The value itself is not passed to the code under test.
        QTest::addColumn<int>("position");  // UOpt0 or UOpt1 in the settings row
        QTest::newRow("tab stop") << QStringLiteral("Opt0") << QStringLiteral("&Enable Tab Stop on Disabled Fields") << 21;
        QTest::newRow("tab stop, capitals") << QStringLiteral("OPT0") << QStringLiteral("&Enable Tab Stop on Disabled Fields") << 21;
        QTest::newRow("voice") << QStringLiteral("Opt1") << QStringLiteral("&Enable Voice on Tab Selection") << 22;
        QTest::newRow("voice, mixed case") << QStringLiteral("oPt1") << QStringLiteral("&Enable Voice on Tab Selection") << 22;
    }
    // Takes one option through a full round: off at first, on, seen by a second item, off again.
    // The control database is opened again after each switch, so that the comparison is with what
    // was saved and not only with the caption.
    void userOptions()
    {
        QFETCH(QString, key);
        QFETCH(QString, designCaption);
        QFETCH(int, position);
        TestFolder folder;
        gProgramFolder = folder.Path();
        SettingsStore::SetRoot(folder.Path() + QStringLiteral("settings"));
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        // Reads the global at the time of the call, so each use must follow an OpenControlDatabase
        // that has loaded the settings row. The first flag belongs to Opt0, the second to Opt1.
        auto stored = [] { return std::pair{gIniSettings.UOpt0, gIniSettings.UOpt1}; };
        const bool isOpt0 = position == 21;
        // Cuts off the first word: in "&Enable Voice on Tab Selection" the space is at index 7, so
        // the name starts at 8 and is "Voice on Tab Selection". The expected "&Disable " captions
        // are built from it.
        const QString name = designCaption.mid(designCaption.indexOf(u' ') + 1);

        QAction item(designCaption);
        // In a newly built control database the option is off, so the load returns false and
        // leaves the design caption as it is.
        QVERIFY(!rtnLoadOption(&item, key));
        QCOMPARE(item.text(), designCaption);

        // Switched on: the caption offers to switch it off, and the row holds it.
        QVERIFY(rtnSetOption(&item, key));
        QCOMPARE(item.text(), QStringLiteral("&Disable ") + name);
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        // Checks both flags, so a switch that also changed the other option would fail. The outer
        // parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(stored(), (std::pair{isOpt0, !isOpt0}));

        // A form loading later shows the stored state on its design caption.
        QAction later(designCaption);
        QVERIFY(rtnLoadOption(&later, key));
        QCOMPARE(later.text(), QStringLiteral("&Disable ") + name);

        // Switched off again.
        QVERIFY(!rtnSetOption(&later, key));
        QCOMPARE(later.text(), designCaption);
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QCOMPARE(stored(), (std::pair{false, false}));

        // A key of no option switches the caption and stores nothing.
        QString caption = designCaption;
        // This overload works on a plain string. It returns true although nothing is saved, so the
        // result tells the new state of the caption and not that a row was written.
        QVERIFY(rtnSetOption(caption, QStringLiteral("Opt2")));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QCOMPARE(stored(), (std::pair{false, false}));
    }

    // The expected amounts follow from the rate code: 1 is hourly, 2 weekly, 3 monthly and 4
    // yearly, with 4.33 weeks to a month. A job counts only while its TermDate is null, and of
    // several the latest HireDate wins.
    void monthlyWage_data()
    {
        // Jobs: EmployerID, SocSecNo, Salary, SalaryRate, DaysPerWeek, HoursPerDay, HireDate, TermDate.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<double>("expected");
        const QString c = QStringLiteral("123456789");
        // Builds the VALUES list in the column order of the INSERT in monthlyWage. The tail goes
        // in as raw SQL, so NULL and #date# literals can be written in it; the last two arguments
        // are filled in one pass, so a percent sign in them would not be taken for a place marker.
        auto job = [&](int id, const char* values) { return QStringLiteral("%1, '%2', %3").arg(id).arg(c, QLatin1String(values)); };
        // The lambda runs once per backend; the suffix s keeps the row names of the backends
        // apart.
        AddRowsPerBackend([&](const QString& b, const QByteArray& s) {
            QTest::newRow(QByteArray("no employer") + s) << b << QStringList{} << 0.0;
            // 10 an hour x 8 hours x 5 days x 4.33 weeks = 1,732.00.
            QTest::newRow(QByteArray("hourly") + s) << b << QStringList{job(1, "10, 1, 5, 8, #1/5/2004#, NULL")} << 1732.0;
            // 400 x 4.33 = 1,732.00. Days and hours are null to show that only the hourly rate
            // needs them.
            QTest::newRow(QByteArray("weekly") + s) << b << QStringList{job(1, "400, 2, NULL, NULL, #1/5/2004#, NULL")} << 1732.0;
            QTest::newRow(QByteArray("monthly") + s) << b << QStringList{job(1, "2100.55, 3, NULL, NULL, #1/5/2004#, NULL")} << 2100.55;
            QTest::newRow(QByteArray("yearly") + s) << b << QStringList{job(1, "30000, 4, NULL, NULL, #1/5/2004#, NULL")} << 2500.0;
            // 1000 / 12 = 83.3333: the wage keeps four decimal places and is not rounded to cents.
            QTest::newRow(QByteArray("yearly, four places") + s) << b << QStringList{job(1, "1000, 4, NULL, NULL, #1/5/2004#, NULL")} << 83.3333;
            QTest::newRow(QByteArray("rate 0") + s) << b << QStringList{job(1, "400, 0, 5, 8, #1/5/2004#, NULL")} << 0.0;
            QTest::newRow(QByteArray("no rate") + s) << b << QStringList{job(1, "400, NULL, 5, 8, #1/5/2004#, NULL")} << 0.0;
            QTest::newRow(QByteArray("every job ended") + s) << b << QStringList{job(1, "400, 2, 5, 8, #1/5/2004#, #6/30/2005#")} << 0.0;
            QTest::newRow(QByteArray("ended job and current job") + s) << b << QStringList{job(1, "2000, 3, NULL, NULL, #1/5/2004#, NULL"),
                                job(2, "9000, 3, NULL, NULL, #1/5/2003#, #1/4/2004#")} << 2000.0;
            QTest::newRow(QByteArray("latest hire counts") + s) << b << QStringList{job(1, "400, 2, NULL, NULL, #1/5/2004#, NULL"),
                                job(2, "2000, 3, NULL, NULL, #3/1/2006#, NULL")} << 2000.0;
            // The later hire has the lower EmployerID here, so choosing the highest ID would give
            // 1,732 and fail.
            QTest::newRow(QByteArray("latest hire counts, lower id") + s) << b << QStringList{job(1, "2000, 3, NULL, NULL, #3/1/2006#, NULL"),
                                job(2, "400, 2, NULL, NULL, #1/5/2004#, NULL")} << 2000.0;
            // With equal hire dates the higher EmployerID decides: job 2 with 2,000, not job 1
            // with 1,732.
            QTest::newRow(QByteArray("same hire date: last entered") + s) << b << QStringList{job(1, "400, 2, NULL, NULL, #3/1/2006#, NULL"),
                                job(2, "2000, 3, NULL, NULL, #3/1/2006#, NULL")} << 2000.0;
            // Job 5 has the higher ID but no hire date. The dated job still wins, so the ID may
            // break ties only after the dates are compared.
            QTest::newRow(QByteArray("no hire date counts last") + s) << b << QStringList{job(5, "400, 2, NULL, NULL, NULL, NULL"),
                                job(2, "2000, 3, NULL, NULL, #3/1/2006#, NULL")} << 2000.0;
            QTest::newRow(QByteArray("another client's job") + s) << b << QStringList{QStringLiteral("1, '999999999', 5000, 3, NULL, NULL, #1/5/2004#, NULL")} << 0.0;
            QTest::newRow(QByteArray("no pay entered") + s) << b << QStringList{job(1, "NULL, 3, NULL, NULL, #1/5/2004#, NULL")} << 0.0;
            QTest::newRow(QByteArray("hourly without hours") + s) << b << QStringList{job(1, "10, 1, 5, NULL, #1/5/2004#, NULL")} << 0.0;
            // Cents a double loses: 17.35 x 40 x 4.33 is 3,005.02, not 3,005.0199999...
            QTest::newRow(QByteArray("hourly, to the cent") + s) << b << QStringList{job(1, "17.35, 1, 5, 8, #1/5/2004#, NULL")} << 3005.02;
            QTest::newRow(QByteArray("monthly, a million") + s) << b << QStringList{job(1, "1234567.89, 3, NULL, NULL, #1/5/2004#, NULL")}
                                                                << 1234567.89;
        });
        // A site's older pay kept as text, with "$" and "," (only the file
        // database's currency column keeps a text).
        QTest::newRow("older text pay [sqlite]") << QStringLiteral("sqlite")
                                                 << QStringList{job(1, "'$1,234,567.89', 3, NULL, NULL, #1/5/2004#, NULL")} << 1234567.89;
    }
    // Loads the jobs of one row into a new Employers table and asks for the wage of the fixed
    // client 123456789, the number that job() writes.
    void monthlyWage()
    {
        QFETCH(QString, backend);
        QFETCH(QStringList, jobs);
        QFETCH(double, expected);
        QString statements = QString::fromLatin1(kEmployers);
        for (const QString& values : jobs)
            statements += QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, Salary, SalaryRate, DaysPerWeek, HoursPerDay, "
                                         "HireDate, TermDate) VALUES (%1);\n").arg(values);
        // An empty result from the fixture means that the row's backend has no server, so the row
        // is skipped and not failed.
        TestFolder folder;
        if (OpenSharedDataFixture(backend, QStringLiteral("wage_test"), statements, folder).isEmpty())
            QSKIP("no MariaDB test server");
        // Both sides are compared as stored money text, so the double in the data row goes through
        // MoneyFromValue first and binary rounding cannot decide the result.
        QCOMPARE(MoneyStorageText(GetSalary(*TestSession().gDataConnection, QStringLiteral("123456789"))), MoneyStorageText(*MoneyFromValue(expected)));
        // A typed number cannot change the statement.
        QCOMPARE(GetSalary(*TestSession().gDataConnection, QStringLiteral("1' OR '1'='1")), Money());
    }

    void importErrors_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("logged");
        QTest::newRow("money text") << QVariant(QStringLiteral("$1,250.50")) << 1250.5 << false;
        QTest::newRow("words after") << QVariant(QStringLiteral("12.50 per hr")) << 12.5 << false;
        QTest::newRow("a million to the cent") << QVariant(QStringLiteral("$1,234,567.89")) << 1234567.89 << false;
        // The number ends at the hyphen, giving 10, and the text is logged because a range has no
        // single wage. The second point in the next row also ends the number, at 1.2, but logs
        // nothing.
        QTest::newRow("range") << QVariant(QStringLiteral("10-12")) << 10.0 << true;
        QTest::newRow("second point") << QVariant(QStringLiteral("1.2.3")) << 1.2 << false;
        QTest::newRow("null") << QVariant() << 0.0 << false;
        QTest::newRow("empty") << QVariant(QString()) << 0.0 << false;
        QTest::newRow("no digits") << QVariant(QStringLiteral("minimum wage")) << 0.0 << false;
        QTest::newRow("a number") << QVariant(8.75) << 8.75 << false;
    }
    // Converts one imported wage and then looks in ErrorTable for the row it should or should not
    // have left.
    void importErrors()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        QFETCH(bool, logged);
        TestFolder folder;
        OpenSharedDataFixture(QStringLiteral("sqlite"), QStringLiteral("IntakeDB"), QString::fromLatin1(kErrorTable), folder);
        // Must be open before the conversion: the log writes through this global record set, and
        // importErrorLog shows that logging throws without it.
        gImportErrorRecordset.Open(QStringLiteral("ErrorTable"), *TestSession().gDataConnection, adOpenDynamic, adLockPessimistic);
        // CurrencyFromText is given only the value; the client number reaches the log through the
        // callback made here.
        QCOMPARE(MoneyStorageText(CurrencyFromText(value, ImportErrorLogFor(QStringLiteral("555443333")))), MoneyStorageText(*MoneyFromValue(expected)));
        // A second record set reads the table anew, so the count shows what was really written and
        // not what the log's own set holds.
        Recordset rows;
        rows.Open(QStringLiteral("SELECT * FROM ErrorTable"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(rows.RecordCount(), logged ? 1L : 0L);
        if (logged) {
            QCOMPARE(rows.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("555443333"));
            QCOMPARE(rows.Value(QStringLiteral("ErrorCode")).toInt(), 3);
            QCOMPARE(rows.Value(QStringLiteral("ErrorField")).toString(), QStringLiteral("PrevWage/Wages"));
            // The log keeps the whole imported text, "10-12", not just the part that was left
            // unread.
            QCOMPARE(rows.Value(QStringLiteral("ErrorValue")).toString(), value.toString());
        }
    }

    void importErrorLog()
    {
        TestFolder folder;
        OpenSharedDataFixture(QStringLiteral("sqlite"), QStringLiteral("IntakeDB"), QString::fromLatin1(kErrorTable), folder);
        // Without the import's record set open the failure goes to the import.
        QVERIFY_THROWS_EXCEPTION(DataError, LogImportErrorFor(QStringLiteral("111223333"), 1, QStringLiteral("Sex"), QStringLiteral("X")));
        gImportErrorRecordset.Open(QStringLiteral("ErrorTable"), *TestSession().gDataConnection, adOpenDynamic, adLockPessimistic);
        // An invalid QVariant stands for a missing value and must arrive as null, not as empty
        // text.
        LogImportErrorFor(QStringLiteral("111223333"), 7, QStringLiteral("BirthDate"), QVariant());
        LogImportErrorFor(QStringLiteral("444556666"), 12, QStringLiteral("Phone"), QStringLiteral("O'Neil's phone"));
        Recordset rows;
        rows.Open(QStringLiteral("SELECT * FROM ErrorTable ORDER BY ErrorCode"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        // Two rows also prove that the call that threw left nothing behind. Sorting by ErrorCode
        // puts 7 before 12, so the checks don't depend on the order of insertion.
        QCOMPARE(rows.RecordCount(), 2L);
        QCOMPARE(rows.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("111223333"));
        QCOMPARE(rows.Value(QStringLiteral("ErrorField")).toString(), QStringLiteral("BirthDate"));
        QVERIFY(rows.Value(QStringLiteral("ErrorValue")).isNull());
        rows.MoveNext();
        QCOMPARE(rows.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("444556666"));
        QCOMPARE(rows.Value(QStringLiteral("ErrorCode")).toInt(), 12);
        QCOMPARE(rows.Value(QStringLiteral("ErrorValue")).toString(), QStringLiteral("O'Neil's phone"));
    }
};

// The .moc include has to follow because a Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestOptionsWages)
#include "tst_options_wages.moc"
