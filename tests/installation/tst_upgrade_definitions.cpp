// The shared database's upgrade keeps what a site declared on a table it
// rebuilds (keys and checks in the table's own statement, a NOT NULL column
// without a default, the counter past deleted rows), and gives an older
// database the client table's change counters with their triggers as a new
// database has them; an account without the right to make triggers still
// completes the update, the reason in the run log. On both engines.
#include "databases/ColumnLineClauses.h"
#include "databases/ShippedDataDefinitions.h"
#include "installation/DatabaseUpgradeTesting.h"
#include "platform/data/connection/ChangeMark.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/TableSchema.h"
#include "services/CloseDatabases.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace platform;
using namespace upgrade_testing;

class UpgradeDefinitionsTest : public UpgradeTestCase {
    Q_OBJECT

public:
    using UpgradeTestCase::UpgradeTestCase;

private slots:
    void cleanup()
    {
        rtnCloseDatabase(TestSession());
        gNetworkFolder.clear();
    }

    // A site's own keys and checks written in Intake's statement (a foreign
    // key to the marital statuses, a check, a key of its own table), a NOT
    // NULL column without a default and an older counter: the rebuild keeps
    // each as the site declared it, every row carried, and the counter goes
    // on where it was (the number of a client's deleted note is not given
    // again).
    void siteDeclarationsOnTheRebuiltTableKept()
    {
        const bool file = m_backend == QLatin1String("sqlite");
        // An older Intake (first names of 30 characters) with its first
        // client, and no case-note table: the site's older one is made below.
        QString older = ShippedWithout({QStringLiteral("CaseNotes")});
        const QString firstName = QStringLiteral("  FirstName TEXT(50),\n  MidInit");
        QCOMPARE(older.count(firstName), 1);
        older.replace(firstName, QStringLiteral("  FirstName TEXT(30),\n  MidInit"));
        older += QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, City, EnteredBy, EntryDate) "
                                "VALUES ('123456789', 'Maria Guadalupe', 'Rodriguez-Villanueva', 'Sacramento', 1, #03/04/98#);\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("upgrade_definitions"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        const QString clients = QStringLiteral("SELECT SocSecNo, FirstName, LastName, MaritalID, CaseWorker FROM Intake ORDER BY SocSecNo");
        const QString intakeKeys = file ? QStringLiteral("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('Intake') ORDER BY 1")
                                        : QStringLiteral("SELECT REFERENCED_TABLE_NAME, COLUMN_NAME, REFERENCED_COLUMN_NAME "
                                                         "FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
                                                         "AND TABLE_NAME = 'intake' AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY 1");
        const QString caseWorker = file ? QStringLiteral("SELECT type, \"notnull\", dflt_value FROM pragma_table_info('Intake') "
                                                         "WHERE name = 'CaseWorker'")
                                        : QStringLiteral("SELECT COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS "
                                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'intake' "
                                                         "AND COLUMN_NAME = 'CaseWorker'");
        const QString notes = QStringLiteral("SELECT CaseNoteID, SocSecNo, CaseNote FROM CaseNotes ORDER BY CaseNoteID");
        QString rowsBefore;
        QString keysBefore;
        QString columnBefore;
        QString notesBefore;
        {
            Connection db;
            db.Open(connect);
            if (file) {
                // The site's Intake, rewritten as the site's tool writes a table
                // again: its own key and check in the table's statement.
                QSqlQuery made = db.RunNative(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Intake'"), {}, true);
                QVERIFY(made.next());
                QString sql = made.value(0).toString();
                made = QSqlQuery();
                // The site's column after the others, its key and check after the table's own.
                const qsizetype key = sql.indexOf(QStringLiteral("CONSTRAINT PK_Intake"));
                QVERIFY(key > 0);
                sql.insert(key, QStringLiteral("CaseWorker VARCHAR(40) NOT NULL COLLATE NOCASE,\n  "));
                // A check and a reference on shipped columns' own lines.
                for (const auto& [column, clause] :
                     {std::pair{QStringLiteral("LastName"), QStringLiteral(" CHECK (LastName <> '')")},
                      std::pair{QStringLiteral("CountyID"), QStringLiteral(" REFERENCES Counties (CountyID) ON DELETE SET NULL")}}) {
                    const qsizetype at = sql.indexOf(QRegularExpression(QStringLiteral("\\n\\s*") + column + QStringLiteral("\\s")));
                    QVERIFY2(at > 0, qPrintable(column));
                    sql.insert(sql.indexOf(u',', at), clause);
                }
                sql.insert(sql.lastIndexOf(u')'), QStringLiteral(",\n  CONSTRAINT fk_intake_marital FOREIGN KEY (MaritalID) "
                                                                  "REFERENCES MaritalStatus (MaritalID),\n  "
                                                                  "CHECK (length(SocSecNo) = 9)"));
                for (const QString& statement :
                     {QStringLiteral("ALTER TABLE Intake RENAME TO Intake_Site"), sql,
                      QStringLiteral("INSERT INTO Intake SELECT *, 'Okafor, Chidinma' FROM Intake_Site"),
                      QStringLiteral("DROP TABLE Intake_Site")})
                    db.RunNative(statement, {}, true);
            } else {
                for (const char* statement :
                     {"ALTER TABLE intake ADD COLUMN CaseWorker VARCHAR(40) NOT NULL",
                      "UPDATE intake SET CaseWorker = 'Okafor, Chidinma'",
                      "ALTER TABLE intake ADD CONSTRAINT fk_intake_marital FOREIGN KEY (MaritalID) REFERENCES maritalstatus (MaritalID)",
                      "ALTER TABLE intake ADD CONSTRAINT ck_intake_socsecno CHECK (length(SocSecNo) = 9)"})
                    db.RunNative(QString::fromLatin1(statement), {}, true);
                // A check on a shipped column's own line (the server keeps it there).
                QSqlQuery type = db.RunNative(QStringLiteral("SELECT COLUMN_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = "
                                                             "DATABASE() AND TABLE_NAME = 'intake' AND COLUMN_NAME = 'LastName'"),
                                              {}, true);
                QVERIFY(type.next());
                db.RunNative(QStringLiteral("ALTER TABLE intake MODIFY LastName ") + type.value(0).toString()
                                 + QStringLiteral(" NULL CHECK (LastName <> '')"),
                             {}, true);
            }
            db.Execute(QStringLiteral("UPDATE Intake SET MaritalID = 2 WHERE SocSecNo = '123456789'"));
            db.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, MaritalID, EnteredBy, CaseWorker) "
                                      "VALUES ('987654321', 'Theodora', 'Nguyen-Whitfield', 4, 1, 'Okafor, Chidinma')"));
            // An older note table: no date index, its counter past its last note.
            db.Execute(QStringLiteral("CREATE TABLE CaseNotes (CaseNoteID COUNTER, SocSecNo TEXT(9) NOT NULL, Sequence LONG NOT NULL, "
                                      "ProviderID LONG, [Date] DATETIME, CaseNote MEMO)"));
            for (int n = 1; n <= 3; ++n)
                db.Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], CaseNote) "
                                          "VALUES ('123456789', ?, 4, #10/02/98#, ?)"),
                           {n, QStringLiteral("Met with Rodriguez-Villanueva, Maria Guadalupe (note %1).").arg(n)});
            db.Execute(QStringLiteral("DELETE FROM CaseNotes WHERE Sequence = 3"));
            rowsBefore = RowsOf(db, clients);
            keysBefore = NativeRows(db, intakeKeys);
            columnBefore = NativeRows(db, caseWorker);
            notesBefore = RowsOf(db, notes);
        }
        QCOMPARE(keysBefore.toLower(), file ? QStringLiteral("counties,countyid,countyid|maritalstatus,maritalid,maritalid")
                                            : QStringLiteral("maritalstatus,maritalid,maritalid"));
        QCOMPARE(rowsBefore, QStringLiteral("123456789,Maria Guadalupe,Rodriguez-Villanueva,2,Okafor, Chidinma|"
                                            "987654321,Theodora,Nguyen-Whitfield,4,Okafor, Chidinma"));

        Connection after;
        UpdateAndOpenRebuilt(after, connect);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(after.Schema(QStringLiteral("CaseNotes")).Column(QStringLiteral("CaseNoteID")));
        QCOMPARE(RowsOf(after, clients), rowsBefore);
        QCOMPARE(NativeRows(after, intakeKeys), keysBefore);
        QCOMPARE(NativeRows(after, caseWorker), columnBefore);
        QCOMPARE(RowsOf(after, notes), notesBefore);
        // The key and the NOT NULL column still refuse what they refused.
        QVERIFY_THROWS_EXCEPTION(DataError, after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, MaritalID, EnteredBy, "
                                                                         "CaseWorker) VALUES ('555443333', 'Ames', 99, 1, 'Okafor')")));
        QVERIFY_THROWS_EXCEPTION(DataError, after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, EnteredBy) "
                                                                         "VALUES ('555443333', 'Ames', 1)")));
        // The site's checks, on the table and on a shipped column's line, and
        // (on the file) its reference on a shipped column's line.
        QVERIFY_THROWS_EXCEPTION(DataError, after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, EnteredBy, "
                                                                         "CaseWorker) VALUES ('5554', 'Ames', 1, 'Okafor')")));
        QVERIFY_THROWS_EXCEPTION(DataError, after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, EnteredBy, "
                                                                         "CaseWorker) VALUES ('555443334', '', 1, 'Okafor')")));
        if (file)
            QVERIFY_THROWS_EXCEPTION(DataError, after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, CountyID, "
                                                                             "EnteredBy, CaseWorker) VALUES ('555443334', 'Ames', 9999, 1, "
                                                                             "'Okafor')")));
        after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, MaritalID, EnteredBy, CaseWorker) "
                                     "VALUES ('555443333', 'Ames', 1, 1, 'Okafor, Chidinma')"));
        // The next note's number follows the deleted one's.
        after.Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], CaseNote) "
                                     "VALUES ('555443333', 1, 4, #11/30/99#, 'First meeting.')"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT CaseNoteID FROM CaseNotes WHERE SocSecNo = '555443333'")), QStringLiteral("4"));
    }

    // What a site writes on a shipped column's own line, as the table's own
    // constraints; what the shipped line has already, and the words of a
    // default or comment that look like a clause, are not.
    void columnLineClauses_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shippedLine");
        QTest::addColumn<QStringList>("clauses");
        const QString shipped = QStringLiteral("\"LastName\" VARCHAR(50)");
        QTest::newRow("server check") << QStringLiteral("`LastName` varchar(50) DEFAULT NULL CHECK (`LastName` <> '')")
                                      << QStringLiteral("`LastName` varchar(50) DEFAULT NULL")
                                      << QStringList{QStringLiteral("CONSTRAINT \"LastName\" CHECK (`LastName` <> '')")};
        QTest::newRow("named, nested") << QStringLiteral("\"LastName\" VARCHAR(50) CONSTRAINT ck_name CHECK (length(trim(LastName)) > 1)")
                                       << shipped
                                       << QStringList{QStringLiteral("CONSTRAINT ck_name CHECK (length(trim(LastName)) > 1)")};
        QTest::newRow("reference with actions")
            << QStringLiteral("\"LastName\" VARCHAR(50) NOT NULL REFERENCES Names (Name) ON DELETE SET NULL ON UPDATE CASCADE "
                              "DEFAULT 'x'")
            << shipped
            << QStringList{QStringLiteral("FOREIGN KEY (\"LastName\") REFERENCES Names (Name) ON DELETE SET NULL ON UPDATE CASCADE")};
        QTest::newRow("unique and check") << QStringLiteral("\"LastName\" VARCHAR(50) UNIQUE CHECK (LastName <> 'it''s)')")
                                          << shipped
                                          << QStringList{QStringLiteral("UNIQUE (\"LastName\")"),
                                                         QStringLiteral("CONSTRAINT \"LastName\" CHECK (LastName <> 'it''s)')")};
        QTest::newRow("words in a default and a comment")
            << QStringLiteral("`LastName` varchar(50) DEFAULT 'CHECK (x) REFERENCES y' COMMENT 'unique (per site)'")
            << QStringLiteral("`LastName` varchar(50) DEFAULT NULL") << QStringList{};
        QTest::newRow("shipped already") << QStringLiteral("\"LastName\" VARCHAR(50) CHECK (LastName <> '')")
                                         << QStringLiteral("\"LastName\" VARCHAR(50) CHECK (LastName  <>  '')") << QStringList{};
        QTest::newRow("no line") << QString() << shipped << QStringList{};
    }
    void columnLineClauses()
    {
        QFETCH(QString, line);
        QFETCH(QString, shippedLine);
        QFETCH(QStringList, clauses);
        QCOMPARE(ColumnLineClauses(QStringLiteral("\"LastName\""), line, shippedLine), clauses);
    }

    // An older database without the client table's change counters: the
    // update makes them as a new database has them, so a second
    // connection's client added, deleted or renamed moves the counter (a
    // change of another column does not), and a server's workstations then
    // check their client lists by it.
    void olderDatabaseGetsTheChangeCounters()
    {
        QString older = ShippedWithout({QStringLiteral("ChangeCounters")});
        QVERIFY(!older.contains(QStringLiteral("TR_Intake_")));
        older += QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy) "
                                "VALUES ('123456789', 'Maria Guadalupe', 'Rodriguez-Villanueva', 1);\n"
                                "INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy) "
                                "VALUES ('987654321', 'Theodora', 'Nguyen-Whitfield', 1);\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("upgrade_definitions"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        {
            Connection db;
            db.Open(connect);
            QVERIFY(!db.TableExists(QStringLiteral("ChangeCounters")));
            QVERIFY(!TriggerExists(db, QStringLiteral("Intake"), QStringLiteral("TR_Intake_Added")));
        }

        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;

        Connection reader;
        reader.Open(connect);
        for (const ShippedTrigger& trigger : ShippedTriggers())
            QVERIFY2(TriggerExists(reader, trigger.table, trigger.name), qPrintable(trigger.name));
        QCOMPARE(ShippedTriggers().size(), 3);
        const auto counter = [&] { return RowsOf(reader, QStringLiteral("SELECT Changes FROM ChangeCounters WHERE TableName = 'Intake'")); };
        QCOMPARE(counter(), QStringLiteral("0"));
        if (m_backend == QLatin1String("mariadb"))
            QVERIFY(ChangeMarkOfConnection(reader, QStringLiteral("Intake")));
        Connection other;  // another workstation
        other.Open(connect);
        other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy) VALUES ('555443333', 'Lee', 'Ames', 1)"));
        QCOMPARE(counter(), QStringLiteral("1"));
        other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = '987654321'"));
        QCOMPARE(counter(), QStringLiteral("2"));
        other.Execute(QStringLiteral("UPDATE Intake SET City = 'Sacramento' WHERE SocSecNo = '123456789'"));
        QCOMPARE(counter(), QStringLiteral("2"));
        other.Execute(QStringLiteral("UPDATE Intake SET LastName = 'Rodriguez-Villanueva de Ortiz' WHERE SocSecNo = '123456789'"));
        QCOMPARE(counter(), QStringLiteral("3"));
    }

    // An update run by an account without the right to make triggers: it
    // completes (the change counters' table is there, its triggers are not,
    // so the workstations check their client lists by a count), and the run
    // log says which trigger could not be made and why.
    void updateWithoutTheRightToMakeTriggersCompletes()
    {
        if (m_backend == QLatin1String("sqlite"))
            QSKIP("the file database has no accounts");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade_grants"),
                                              ShippedWithout({QStringLiteral("ChangeCounters")}), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        const QString account = QStringLiteral("intake_no_triggers");
        const QString password = QStringLiteral("Sacramento-1998!");
        {
            Connection admin;
            admin.Open(connect);
            for (const QString& statement :
                 {QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(account),
                  QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'").arg(account, password),
                  QStringLiteral("GRANT ALL PRIVILEGES ON database_upgrade_grants.* TO '%1'@'127.0.0.1'").arg(account),
                  QStringLiteral("REVOKE TRIGGER ON database_upgrade_grants.* FROM '%1'@'127.0.0.1'").arg(account)})
                admin.RunNative(statement, {}, true);
        }
        auto dropAccount = qScopeGuard([&] {
            Connection admin;
            admin.Open(connect);
            admin.RunNative(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(account), {}, true);
        });
        ConnectionString limited = ConnectionString::Parse(connect);
        limited.Set(QStringLiteral("UID"), account);
        limited.Set(QStringLiteral("PWD"), password);
        rtnCloseDatabase(TestSession());
        TestSession().gDataConnect = limited.ToString(ConnectionString::Quoting::Odbc);
        ResetRunLog();  // this run's log, in this test's folder

        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;

        Connection after;
        after.Open(connect);
        QVERIFY(after.TableExists(QStringLiteral("ChangeCounters")));
        QVERIFY(!TriggerExists(after, QStringLiteral("Intake"), QStringLiteral("TR_Intake_Added")));
        QVERIFY(!ChangeMarkOfConnection(after, QStringLiteral("Intake")));  // the count stays the check
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT Version FROM INIFile")), QStringLiteral("3.11.0"));
        CloseLogFile();
        QFile log(LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY2(logged.contains(QStringLiteral("Shared database update: trigger not made: TR_Intake_Added on Intake (TRIGGER "
                                                "command denied")),
                 qPrintable(logged.right(2000)));
        QVERIFY(logged.contains(QStringLiteral("to make again: CREATE TRIGGER TR_Intake_Renamed")));
    }

};

INTAKE_TEST_MAIN_EACH_BACKEND(UpgradeDefinitionsTest)

#include "tst_upgrade_definitions.moc"
