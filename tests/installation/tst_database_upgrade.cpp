// The shared database's upgrade gives an older data database what it lacks
// of today's definitions: the look-up tables of the legacy import and its
// error log (ErrorCodes with its shipped rows, ZipCodes) and the client
// list's name index; the import error log's query then runs on it. A
// database that has them keeps them as they are. On both engines.
#include "installation/ServerInstallation.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "services/CloseDatabases.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/FormTesting.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace platform;

namespace {

// The shipped statements without those that make, fill or index NAMES.
QString ShippedWithout(const QStringList& names)
{
    QString kept;
    QString statement;
    for (const QString& line : ShippedStatements("data.sql").split(u'\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        statement += line + u'\n';
        if (!line.trimmed().endsWith(u';'))
            continue;
        bool drop = false;
        for (const QString& name : names)
            drop = drop
                || statement.contains(QRegularExpression(QStringLiteral("(TABLE|INTO|INDEX|ON)\\s+") + name + QStringLiteral("\\b")));
        if (!drop)
            kept += statement;
        statement.clear();
    }
    return kept;
}

// ErrorCodes' rows as data.sql ships them, "ID,Description" joined by "|".
QString ShippedErrorCodes()
{
    static const QRegularExpression row(
        QStringLiteral("INSERT INTO ErrorCodes \\(ID, Description\\) VALUES \\((\\d+), '((?:[^']|'')*)'\\);"));
    QStringList rows;
    for (auto it = row.globalMatch(ShippedStatements("data.sql")); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        rows << match.captured(1) + u',' + match.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return rows.join(u'|');
}

QString RowsOf(Connection& db, const QString& sql)
{
    Recordset rs;
    rs.Open(sql, db, adOpenStatic, adLockReadOnly);
    return Rows(rs);
}

} // namespace

class DatabaseUpgradeTest : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    // Whether the database has the client list's name index, asked of the engine itself.
    bool HasNameIndex(Connection& db)
    {
        const bool file = m_backend == QLatin1String("sqlite");
        QSqlQuery found = db.RunNative(
            file ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'IX_Intake_Name'")
                 : QStringLiteral("SELECT INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = 'intake' AND INDEX_NAME = 'IX_Intake_Name'"),
            {}, true);
        return found.next();
    }

private slots:
    void cleanup()
    {
        rtnCloseDatabase();
        gNetworkFolder.clear();
    }

    void olderDatabaseBroughtUpToDate_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("without all three") << QStringList{"ErrorCodes", "ZipCodes", "IX_Intake_Name"};
        QTest::newRow("without the error codes") << QStringList{"ErrorCodes"};
        QTest::newRow("without the name index") << QStringList{"IX_Intake_Name"};
        QTest::newRow("complete") << QStringList{};
    }
    void olderDatabaseBroughtUpToDate()
    {
        QFETCH(QStringList, missing);
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), ShippedWithout(missing), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        {
            Connection before;
            before.Open(connect);
            QCOMPARE(before.TableExists(QStringLiteral("ErrorCodes")), !missing.contains(QStringLiteral("ErrorCodes")));
            QCOMPARE(HasNameIndex(before), !missing.contains(QStringLiteral("IX_Intake_Name")));
            // What the site keeps in a table it has stays.
            if (!missing.contains(QStringLiteral("ErrorCodes")))
                before.Execute(QStringLiteral("INSERT INTO ErrorCodes (ID, Description) VALUES (99, 'Kept by the site')"));
            if (!missing.contains(QStringLiteral("ZipCodes")))
                before.Execute(QStringLiteral("INSERT INTO ZipCodes (ZipCode, COUNTY) VALUES ('95814', 'Sacramento')"));
        }

        ScriptedMessages messages;
        gNetworkFolder = m_folder.Path();  // the share holding the file database
        ServerInstallation run;
        run.FolderText = m_folder.Path();
        run.MoveIntervalMs = 1;
        QVERIFY(run.UpdateNetworkDatabase());
        run.StampVersion(QStringLiteral("3.11.0"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'\n')));

        Connection after;
        after.Open(connect);
        const QString shipped = ShippedErrorCodes();
        QVERIFY(shipped.startsWith(QStringLiteral("1,Social Security number")));
        const QString codes = RowsOf(after, QStringLiteral("SELECT ID, Description FROM ErrorCodes ORDER BY ID"));
        const QString zips = RowsOf(after, QStringLiteral("SELECT ZipCode, COUNTY FROM ZipCodes"));
        if (missing.contains(QStringLiteral("ErrorCodes")))
            QCOMPARE(codes, shipped);
        else
            QCOMPARE(codes, shipped + QStringLiteral("|99,Kept by the site"));
        QCOMPARE(zips, missing.contains(QStringLiteral("ZipCodes")) ? QString() : QStringLiteral("95814,Sacramento"));
        QVERIFY(HasNameIndex(after));

        // The import error log's query and the import's county look-up run on it.
        after.Execute(QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                                     "VALUES ('123456789', 15, 'County', '')"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT Description, ErrorTable.SocSecNo, ErrorField FROM (ErrorTable "
                                              "LEFT JOIN ErrorCodes ON ErrorTable.ErrorCode = ErrorCodes.ID) "
                                              "LEFT JOIN INTAKE ON ErrorTable.SocSecNo = INTAKE.SocSecNo "
                                              "ORDER BY Description, FirstName, LastName")),
                 QStringLiteral("No county, and the ZIP code gives none,123456789,County"));
        RowsOf(after, QStringLiteral("SELECT Counties.CountyID FROM ZipCodes LEFT JOIN Counties "
                                     "ON ZipCodes.COUNTY = Counties.CountyName WHERE ZipCodes.ZipCode = '95814'"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(DatabaseUpgradeTest)

#include "tst_database_upgrade.moc"
