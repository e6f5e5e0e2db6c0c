// The server setting the program relies on, checked when it connects.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "support/TestSupport.h"

#include <QTest>

// Checks which values of the server's table-name setting are refused, first on bare values and
// then against a live server. The table-driven half needs no database; the other opens a real
// connection and skips or fails when no test server is named.
class TestServerSettings : public QObject {
    Q_OBJECT

private slots:
    void tableNameCase_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("refused");
        QTest::newRow("1: compared without case") << QVariant(1) << false;
        // The value may arrive as text, so "1" must pass just as the number does.
        QTest::newRow("1 as text") << QVariant(QStringLiteral("1")) << false;
        QTest::newRow("0: case-sensitive names") << QVariant(0) << true;
        QTest::newRow("2: stored as given") << QVariant(2) << true;
        // An invalid QVariant stands for a setting that could not be read, and that alone is no
        // refusal.
        QTest::newRow("not read") << QVariant() << false;
    }
    void tableNameCase()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, refused);
        const QString refusal = platform::Connection::TableNameCaseRefusal(setting);
        // An empty refusal means the setting is accepted.
        QCOMPARE(!refusal.isEmpty(), refused);
        if (refused) {
            QVERIFY2(refusal.contains(QStringLiteral("lower_case_table_names is ") + setting.toString()), qPrintable(refusal));
            QVERIFY2(refusal.contains(QStringLiteral("needs lower_case_table_names=1")), qPrintable(refusal));
        }
    }

    // The test server runs as the program needs: the check lets it in, and
    // a table named in another case than it was made in is found.
    void serverWithTheSettingConnects()
    {
        const QString server = MariaDbTestConnection();
        if (server.isEmpty()) {
            // QFAIL returns from the test, so the skip below is reached only where a server is
            // optional.
            if (MariaDbServerRequired())
                QFAIL("CI=true and no MariaDB test server (INTAKE_TEST_MYSQL is not set)");
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        }
        platform::Connection connection;
        connection.Open(server);
        // Clears a table left by a run that stopped early, which would make the CREATE fail.
        connection.Execute(QStringLiteral("DROP TABLE IF EXISTS CaseCheck"));
        connection.Execute(QStringLiteral("CREATE TABLE CaseCheck (ID INTEGER)"));
        connection.Execute(QStringLiteral("INSERT INTO CASECHECK (ID) VALUES (1)"));
        // A third spelling must reach the one row inserted through the second, so the count is 1.
        QCOMPARE(connection.Execute(QStringLiteral("DELETE FROM casecheck")), 1LL);
        connection.Execute(QStringLiteral("DROP TABLE CaseCheck"));
    }
};

QTEST_GUILESS_MAIN(TestServerSettings)
#include "tst_server_settings.moc"
