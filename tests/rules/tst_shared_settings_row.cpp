// The shared settings row of the data database (INIFile) when the table also
// holds another program's row, stored first: every reader (the fiscal-year
// start of the reports, the contract number, the status test, the version
// shown) reads the row the company settings screen writes, on SQLite and on
// the MariaDB server.
#include "databases/DataDatabase.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "reference/frmSetupData.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "startup/TestDatabaseStatusData.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QTest>

using namespace platform;

class TestSharedSettingsRow : public QObject {
    Q_OBJECT

public:
    explicit TestSharedSettingsRow(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;
    QString m_connect;

private slots:
    void initTestCase()
    {
        m_connect = FixtureConnection(m_backend, QStringLiteral("shared_settings"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        gExeName = QStringLiteral("Intake");
    }

    void init()
    {
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(m_connect);
        TestSession().gDataConnect = m_connect;
        Connection& c = *TestSession().gDataConnection;
        c.Execute(QStringLiteral("DELETE FROM INIFile"));
        const QString insert = QStringLiteral(
            "INSERT INTO INIFile (Version, UpdateAppDir, FYStartMonth, ContractNumber, ProgramName) VALUES (?, '', ?, ?, ?)");
        c.Execute(insert, {QStringLiteral("9.9.9"), 1, QStringLiteral("X-OTHER"), QStringLiteral("Placement")});
        c.Execute(insert, {QStringLiteral("3.10.0"), 7, QStringLiteral("C-77"), QStringLiteral("Intake")});
    }

    void cleanup() { TestSession().gDataConnection.reset(); }

    void everyReaderReadsTheProgramsRow()
    {
        ScriptedMessages messages;
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2024, 8, 15)), QStringLiteral("07/01/2024"));
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2024, 3, 15)), QStringLiteral("07/01/2023"));
        QCOMPARE(GetContractNumber(*TestSession().gDataConnection), QStringLiteral("C-77"));
        const SharedSettingsRow row = ReadSharedSettings(TestSession());
        QCOMPARE(int(row.found), int(SharedSettingsRow::Found::Row));
        QCOMPARE(row.version, QStringLiteral("3.10.0"));
        gDatabaseVersion.clear();
        ReadServerINI(TestSession());
        QCOMPARE(gDatabaseVersion, QStringLiteral("3.10.0"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // What the company settings screen writes is what the reports then read;
    // the other program's row stays as it was.
    void whatTheSettingsScreenWritesIsRead()
    {
        Recordset settings;
        OpenCompanySettings(TestSession(), settings);
        QCOMPARE(settings.RecordCount(), 1L);
        settings.SetValue(QStringLiteral("FYStartMonth"), 10);
        settings.SetValue(QStringLiteral("ContractNumber"), QStringLiteral("C-88"));
        settings.Update();
        settings.Close();
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2024, 8, 15)), QStringLiteral("10/01/2023"));
        QCOMPARE(GetContractNumber(*TestSession().gDataConnection), QStringLiteral("C-88"));
        Recordset other;
        other.Open(QStringLiteral("SELECT FYStartMonth, ContractNumber FROM INIFile WHERE ProgramName = 'Placement'"),
                   *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(Rows(other), QStringLiteral("1,X-OTHER"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestSharedSettingsRow)
#include "tst_shared_settings_row.moc"
