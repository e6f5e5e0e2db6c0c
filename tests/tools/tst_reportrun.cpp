// reportrun takes every field of a report request as an option: the
// signed-in user that reports 1 and 26 print for, the client and the period.
#include "support/FormTesting.h"
#include "support/TestSupport.h"
#include "platform/data/connection/ConnectionString.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Two providers, each with notes of their own client in March 2024, and one
// note of Pat's client by Quinn.
const char* const kFixture = R"(
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (4, 'PPRO', 'Pat', 'Provider', 1, 0);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (5, 'QOTH', 'Quinn', 'Other', 1, 0);
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('111223333', 'Ann', 'Adams');
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('222334444', 'Bob', 'Baker');
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], Evaluation, CaseNote) VALUES ('111223333', 1, 4, #03/05/2024#, True, 'Pat met Ann');
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], Evaluation, CaseNote) VALUES ('111223333', 2, 5, #03/06/2024#, True, 'Quinn called Ann');
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], Evaluation, CaseNote) VALUES ('222334444', 1, 5, #03/07/2024#, True, 'Quinn met Bob');
)";

} // namespace

// Each test starts the built reportrun program as a process of its own and judges it by exit code,
// standard error and output file.
class TestReportRun : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("reportrun"),
                                  ShippedStatements("data.sql") + QString::fromLatin1(kFixture), m_folder);
        // QSKIP in initTestCase skips every test of the class, so none runs without a connection
        // string.
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
    }

    // Each run names the user (and for report 26 the client); the text
    // output holds that user's rows only. Without a user, report 1 has
    // nothing to report and writes nothing.
    void reportsOfTheNamedUser_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        // The fixture's notes are of 5 to 7 March 2024. Without these options reportrun takes the
        // current month up to today, which would miss them.
        const QStringList march{QStringLiteral("--start"), QStringLiteral("03/01/2024"), QStringLiteral("--end"),
                                QStringLiteral("03/31/2024")};
        // User 4 wrote only the note of Ann Adams; Bob Baker's one note is Quinn's, so his name
        // must not appear.
        QTest::newRow("report 1 for Pat") << march + QStringList{"--user", "4", "1"} << 0
                                          << QStringList{"Pat Provider", "Adams"} << QStringList{"Quinn", "Baker"};
        // Quinn has a note of each client. The search is for a case-sensitive substring, so any
        // word beginning with "Pat" in the report would fail this row as well.
        QTest::newRow("report 1 for Quinn") << march + QStringList{"--user", "5", "1"} << 0
                                            << QStringList{"Quinn Other", "Adams", "Baker"} << QStringList{"Pat"};
        // Without --user the request's userID is 0. Run returns 3 for a cancelled report before it
        // writes, and the test then ends without reading the two lists.
        QTest::newRow("report 1 without a user") << march + QStringList{"1"} << 3 << QStringList{} << QStringList{};
        // Both options must filter: the first note fails on the user, the third on the client, and
        // only the second fits both.
        QTest::newRow("report 26, Quinn's notes of Ann")
            << march + QStringList{"--client", "111223333", "--user", "5", "26"} << 0 << QStringList{"Quinn called Ann"}
            << QStringList{"Pat met Ann", "Quinn met Bob"};
    }
    void reportsOfTheNamedUser()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        const QString output = m_folder.Path() + QStringLiteral("report.txt");
        // The rows share one output name. A report left by the row before would fail the check
        // that a cancelled run writes nothing, or pass for this run's output.
        QFile::remove(output);
        QProcess tool;
        const QString data = GivePasswordThroughEnvironment(tool, m_connect);
        // The options end with the report number, so appending the output gives the order NUMBER
        // OUTPUT. The .txt name selects the text output, which can be searched.
        tool.start(QStringLiteral(INTAKE_REPORTRUN), QStringList{QStringLiteral("--data"), data} + options + QStringList{output});
        QVERIFY(tool.waitForStarted(-1));
        QVERIFY(tool.waitForFinished(-1));
        QVERIFY2(tool.exitCode() == exitCode, qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
        QFile file(output);
        if (exitCode != 0) {
            QVERIFY(!file.exists());
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Runs of blanks and line breaks become one blank, so a phrase is found however the text
        // output spaces it.
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        for (const QString& expected : printed)
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        for (const QString& other : notPrinted)
            QVERIFY2(!text.contains(other), qPrintable(other + u'\n' + text));
    }

    // A server's password is never taken from the arguments, where every
    // user's process list shows it; from a file it is.
    void serverPasswordNeverInTheArguments()
    {
        if (m_backend != QLatin1String("mariadb"))
            QSKIP("a database file has no password");
        const QString output = m_folder.Path() + QStringLiteral("staff.txt");
        const QString passwordFile = m_folder.Path() + QStringLiteral("server-password");
        QFile::remove(output);
        QProcess refused;
        // The connection string goes in with its password, which must not be empty:
        // WithServerPassword refuses only a non-empty PWD or Password.
        refused.start(QStringLiteral(INTAKE_REPORTRUN), {QStringLiteral("--data"), m_connect, QStringLiteral("3"), output});
        QVERIFY(refused.waitForFinished(-1));
        QCOMPARE(refused.exitCode(), 2);
        // Exit code 2 also stands for a wrong call, so the message has to show that the password
        // was the reason.
        QVERIFY(QString::fromLocal8Bit(refused.readAllStandardError()).contains(QStringLiteral("process list")));
        QVERIFY(!QFile::exists(output));

        QProcess fromFile;
        const QString data = GivePasswordThroughEnvironment(fromFile, m_connect);
        // With the password still in the environment, the run could succeed even if
        // --password-file were ignored.
        fromFile.setProcessEnvironment(QProcessEnvironment::systemEnvironment());  // the password only in the file
        QFile file(passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(platform::ConnectionString::Parse(m_connect).Value(QStringLiteral("PWD")).toUtf8() + '\n');
        // Closing flushes the buffered line to disk before the tool starts and reads it.
        file.close();
        fromFile.start(QStringLiteral(INTAKE_REPORTRUN),
                       {QStringLiteral("--data"), data, QStringLiteral("--password-file"), passwordFile, QStringLiteral("3"), output});
        QVERIFY(fromFile.waitForFinished(-1));
        QVERIFY2(fromFile.exitCode() == 0, qPrintable(QString::fromLocal8Bit(fromFile.readAllStandardError())));
        QVERIFY(QFile::exists(output));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestReportRun)
#include "tst_reportrun.moc"
