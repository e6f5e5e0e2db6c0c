// The shared database's upgrade gives an older data database what it lacks
// of today's definitions: the look-up tables of the legacy import and its
// error log (ErrorCodes with its shipped rows, ZipCodes), the client list's
// name index, and the shipped structure of a table whose columns fall short
// (an older ErrorTable), keeping its rows; the import error log's query then
// runs on it. A database that has them keeps them as they are; one that
// lacks a look-up table the upgrade cannot make up is refused unchanged. A
// site's own views, triggers and indexes on a rebuilt table are made again.
// What a rebuild cut short leaves (its work table, the table it replaced)
// goes before a finish or undo; only an active administrator's name and
// password answer for one. On both engines.
#include "databases/InterruptedUpdate.h"
#include "databases/ServerUpdateRecord.h"
#include "databases/ShippedDataDefinitions.h"
#include "services/PasswordHash.h"
#include "installation/ServerInstallation.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/TableSchema.h"
#include "services/CloseDatabases.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/FormTesting.h"
#include "installation/DatabaseUpgradeTesting.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace platform;
using namespace upgrade_testing;

class DatabaseUpgradeTest : public UpgradeTestCase {
    Q_OBJECT

public:
    using UpgradeTestCase::UpgradeTestCase;

private slots:
    void cleanup()
    {
        rtnCloseDatabase(TestSession());
        gNetworkFolder.clear();
    }

    void olderDatabaseBroughtUpToDate_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("without all four") << QStringList{"ErrorCodes", "ZipCodes", "IX_Intake_Name", "IX_CaseNotes_Date"};
        QTest::newRow("without the error codes") << QStringList{"ErrorCodes"};
        QTest::newRow("without the name index") << QStringList{"IX_Intake_Name"};
        QTest::newRow("without the notes' date index") << QStringList{"IX_CaseNotes_Date"};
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
            QCOMPARE(HasNoteDateIndex(before), !missing.contains(QStringLiteral("IX_CaseNotes_Date")));
            // What the site keeps in a table it has stays.
            if (!missing.contains(QStringLiteral("ErrorCodes")))
                before.Execute(QStringLiteral("INSERT INTO ErrorCodes (ID, Description) VALUES (99, 'Kept by the site')"));
            if (!missing.contains(QStringLiteral("ZipCodes")))
                before.Execute(QStringLiteral("INSERT INTO ZipCodes (ZipCode, COUNTY) VALUES ('95814', 'Sacramento')"));
        }

        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;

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
        QVERIFY(HasNoteDateIndex(after));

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

    // A database of an earlier release whose client name index and notes'
    // date index were made on fewer columns: the upgrade makes both anew as
    // shipped, and a site's own index beside them stays as it is.
    void earlierIndexesMadeAnew()
    {
        const QString older = ShippedWithout({QStringLiteral("IX_Intake_Name"), QStringLiteral("IX_CaseNotes_Date")})
            + QStringLiteral("CREATE INDEX IX_Intake_Name ON Intake (LastName, FirstName);\n"
                             "CREATE INDEX IX_CaseNotes_Date ON CaseNotes (SocSecNo, [Date]);\n"
                             "CREATE INDEX IX_Site_Intake_Last ON Intake (LastName);\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        const auto columns = [&connect](const QString& table, const QString& index) {
            Connection db;
            db.Open(connect);
            return db.Engine().IndexColumns(db, table, index).value_or(QStringList{QStringLiteral("?")}).join(u',');
        };
        QCOMPARE(columns(QStringLiteral("Intake"), QStringLiteral("IX_Intake_Name")), QStringLiteral("LastName,FirstName"));

        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(columns(QStringLiteral("Intake"), QStringLiteral("IX_Intake_Name")), QStringLiteral("LastName,FirstName,SocSecNo"));
        QCOMPARE(columns(QStringLiteral("CaseNotes"), QStringLiteral("IX_CaseNotes_Date")), QStringLiteral("Date"));
        QCOMPARE(columns(QStringLiteral("Intake"), QStringLiteral("IX_Site_Intake_Last")), QStringLiteral("LastName"));
    }

    // An older release's import error log: a nine-character number and no
    // ErrorID. The upgrade gives it the shipped structure with its rows, so
    // the import logs a number as the older file gives it and report 10's
    // key column is there.
    void olderErrorTableTakesTheShippedStructure()
    {
        const QString older = ShippedWithout({QStringLiteral("ErrorTable")})
            + QStringLiteral("CREATE TABLE ErrorTable (\n  SocSecNo TEXT(9),\n  ErrorCode SHORT,\n"
                             "  ErrorField TEXT(50),\n  ErrorValue TEXT(255),\n  SiteNote TEXT(40)\n);\n"
                             "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue, SiteNote) "
                             "VALUES ('111223333', 12, 'Marital', 'X', 'asked the counselor');\n"
                             // An error code of an older release's list, and one of its own texts.
                             "DELETE FROM ErrorCodes WHERE ID >= 20;\n"
                             "UPDATE ErrorCodes SET Description = 'Site wording' WHERE ID = 1;\n"
                             // Headings as an earlier release worded them.
                             "UPDATE ErrorCodes SET Description = 'Previous job: wage unknown, minimum or unreadable; "
                             "or a range or minus in the pay the field names' WHERE ID = 3;\n"
                             "UPDATE ErrorCodes SET Description = 'Previous job: last day cannot be read' WHERE ID = 4;\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");

        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;

        Connection after;
        after.Open(connect);
        QCOMPARE(after.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("SocSecNo"))->size, 20);
        QVERIFY(after.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));
        {
            // As the import logs: through a record set on the table.
            Recordset log;
            log.Open(QStringLiteral("ErrorTable"), after, adOpenDynamic, adLockPessimistic);
            log.AddNew();
            log.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("123-45-6789"));
            log.SetValue(QStringLiteral("ErrorCode"), 1);
            log.SetValue(QStringLiteral("ErrorField"), QStringLiteral("SocSecNo"));
            log.SetValue(QStringLiteral("ErrorValue"), QStringLiteral("123-45-6789"));
            log.Update();
        }
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT ErrorTable.SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable "
                                              "ORDER BY ErrorTable.ErrorID")),
                 QStringLiteral("111223333,12,Marital,X|123-45-6789,1,SocSecNo,123-45-6789"));
        QVERIFY(HasIndex(after, QStringLiteral("errortable"), QStringLiteral("IX_ErrorTable_SocSecNo")));
        // A column the site added keeps its values.
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT SiteNote FROM ErrorTable WHERE ErrorCode = 12")),
                 QStringLiteral("asked the counselor"));
        // The codes this release logs are there; the site's wording stays.
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT ID, Description FROM ErrorCodes WHERE ID IN (1, 20, 21) "
                                              "ORDER BY ID"))
                     .section(u'|', 0, 0),
                 QStringLiteral("1,Site wording"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT Count(*) FROM ErrorCodes WHERE ID IN (20, 21)")), QStringLiteral("2"));
        // A heading still worded as an earlier release shipped it says what
        // this release logs under its code (which job's pay, a kept last day).
        const QStringList shipped = ShippedErrorCodes().split(u'|');
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT ID, Description FROM ErrorCodes WHERE ID IN (3, 4) ORDER BY ID")),
                 (shipped.filter(QRegularExpression(QStringLiteral("^[34],")))).join(u'|'));
        QVERIFY(RowsOf(after, QStringLiteral("SELECT Description FROM ErrorCodes WHERE ID = 3")).contains(QStringLiteral("current")));
    }

    // Columns a site added to an older table, named as people name them (a
    // blank, a point, a word the engines reserve), come through the rebuild
    // with their values; the update completes and leaves no work table.
    void siteColumnsWithBlanksSurviveTheRebuild()
    {
        const QString note = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe: referred 03/04/98 by the district "
                                            "office; asked for a braille display and a job coach. ")
                                 .repeated(6);
        const QString older = ShippedWithout({QStringLiteral("ErrorTable")})
            + QStringLiteral("CREATE TABLE ErrorTable (\n  SocSecNo TEXT(9),\n  ErrorCode SHORT,\n"
                             "  ErrorField TEXT(50),\n  ErrorValue TEXT(255),\n  [Case MEMO] MEMO,\n"
                             "  [Referral No.] TEXT(12),\n  [Order] LONG\n);\n"
                             "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue, [Case MEMO], "
                             "[Referral No.], [Order]) VALUES ('111223333', 12, 'Marital', 'X', '")
            + note + QStringLiteral("', 'R-98-0042', 7);\n"
                                    "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                                    "VALUES ('222334444', 15, 'County', '');\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");

        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;

        Connection after;
        after.Open(connect);
        QVERIFY(after.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));  // rebuilt
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT SocSecNo, [Referral No.], [Order] FROM ErrorTable ORDER BY SocSecNo")),
                 QStringLiteral("111223333,R-98-0042,7|222334444,<null>,<null>"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT [Case MEMO] FROM ErrorTable WHERE SocSecNo = '111223333'")), note);
        QCOMPARE(WorkTables(after), QStringList());
    }

    // A rebuild that fails (an older CaseNotes without its row number holds
    // one note twice, which the shipped unique index refuses) leaves the
    // table and its rows as they were, and no work table behind; a second
    // try fails the same way rather than on a table left by the first.
    void failedRebuildLeavesNoWorkTable()
    {
        QString older = ShippedWithout({QStringLiteral("CaseNotes")})
            + QStringLiteral("CREATE TABLE CaseNotes (\n  SocSecNo TEXT(9) NOT NULL,\n  Sequence LONG NOT NULL,\n"
                             "  ProviderID LONG,\n  [Date] DATETIME,\n  CaseNote MEMO,\n  [Site Flag] TEXT(1)\n);\n");
        for (int copy = 0; copy < 2; ++copy)
            older += QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], CaseNote, [Site Flag]) "
                                    "VALUES ('111223333', 1, 4, #10/02/98#, 'Met with Rodriguez-Villanueva, Maria "
                                    "Guadalupe at the branch office.', 'Y');\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        Connection db;
        db.Open(connect);
        const QString rows = RowsOf(db, QStringLiteral("SELECT SocSecNo, Sequence, [Date], CaseNote, [Site Flag] FROM CaseNotes"));
        QVERIFY(rows.startsWith(QStringLiteral("111223333,1,1998-10-02")));
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY_THROWS_EXCEPTION(DataError, AddMissingShippedDefinitions(db));
            Connection fresh;  // what another workstation sees
            fresh.Open(connect);
            QCOMPARE(WorkTables(fresh), QStringList());
            QVERIFY(!fresh.Schema(QStringLiteral("CaseNotes")).Column(QStringLiteral("CaseNoteID")));
            QCOMPARE(RowsOf(fresh, QStringLiteral("SELECT SocSecNo, Sequence, [Date], CaseNote, [Site Flag] FROM CaseNotes")),
                     rows);
        }
    }

    // An older Intake (first names of 30 characters) with the site's own
    // objects on it: a view, a view over that view, an index, a trigger
    // writing to the site's own table, and a view of a table the site has
    // since dropped. The rebuild keeps the rows and makes each object again
    // on the rebuilt table; the broken view is named with its reason, and
    // a broken view that names another table holds nothing up.
    void siteObjectsKeptThroughTheRebuild()
    {
        const bool file = m_backend == QLatin1String("sqlite");
        QString older = OlderIntake();
        QVERIFY(!older.isEmpty());
        older += QStringLiteral(
            "INSERT INTO Intake (SocSecNo, FirstName, LastName, City, EnteredBy, EntryDate) "
            "VALUES ('987654321', 'Theodora', 'Nguyen-Whitfield', 'West Sacramento', 1, #11/30/99#);\n"
            "INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy) VALUES ('555443333', 'Lee', 'Ames', 1);\n"
            "CREATE TABLE SiteAudit (SocSecNo TEXT(9), Note TEXT(60));\n"
            "CREATE TABLE Referrals (SocSecNo TEXT(9), Agency TEXT(60));\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        const QString clients = QStringLiteral("SELECT SocSecNo, FirstName, LastName, City, EntryDate FROM Intake ORDER BY SocSecNo");
        QString rowsBefore;
        {
            Connection site;
            site.Open(connect);
            QCOMPARE(site.Schema(QStringLiteral("Intake")).Column(QStringLiteral("FirstName"))->size, 30);
            for (const QString& statement :
                 {QStringLiteral("CREATE VIEW vClients AS SELECT SocSecNo, LastName, FirstName, City FROM Intake "
                                 "WHERE City IS NOT NULL"),
                  QStringLiteral("CREATE VIEW vClientCities AS SELECT City, COUNT(*) AS Clients FROM vClients GROUP BY City"),
                  QStringLiteral("CREATE INDEX IX_Site_Intake_City ON Intake (City, LastName)"),
                  file ? QStringLiteral("CREATE TRIGGER trgIntakeCity AFTER UPDATE OF City ON Intake BEGIN "
                                        "INSERT INTO SiteAudit (SocSecNo, Note) VALUES (NEW.SocSecNo, 'moved to ' || NEW.City); END")
                       : QStringLiteral("CREATE TRIGGER trgIntakeCity AFTER UPDATE ON Intake FOR EACH ROW "
                                        "INSERT INTO SiteAudit (SocSecNo, Note) VALUES (NEW.SocSecNo, CONCAT('moved to ', NEW.City))"),
                  QStringLiteral("CREATE VIEW vOldReferrals AS SELECT Intake.SocSecNo, LastName, Agency FROM Intake "
                                 "INNER JOIN Referrals ON Intake.SocSecNo = Referrals.SocSecNo"),
                  QStringLiteral("CREATE VIEW vReferralAgencies AS SELECT DISTINCT Agency FROM Referrals"),
                  QStringLiteral("DROP TABLE Referrals")})
                site.RunNative(statement, {}, true);
            rowsBefore = RowsOf(site, clients);
        }
        QVERIFY(rowsBefore.startsWith(QStringLiteral("123456789,Maria Guadalupe,Rodriguez-Villanueva,Sacramento,1998-03-04")));

        ScriptedMessages messages;
        gNetworkFolder = m_folder.Path();
        ServerInstallation run(TestSession());
        run.FolderText = m_folder.Path();
        run.MoveIntervalMs = 1;
        QVERIFY(run.UpdateNetworkDatabase());
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'\n')));
        // Only the view the site broke itself, and only the one naming Intake, is told.
        QCOMPARE(run.NotKept.size(), 1);
        // The view named, with the engine's reason.
        static const QRegularExpression told(QStringLiteral("^view vOldReferrals \\(.{12,}\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(told.match(run.NotKept.first()).hasMatch(), qPrintable(run.NotKept.first()));

        Connection after;
        after.Open(connect);
        QCOMPARE(after.Schema(QStringLiteral("Intake")).Column(QStringLiteral("FirstName"))->size, 50);  // rebuilt
        QCOMPARE(RowsOf(after, clients), rowsBefore);
        QCOMPARE(WorkTables(after), QStringList());
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT LastName, City FROM vClients ORDER BY LastName")),
                 QStringLiteral("Nguyen-Whitfield,West Sacramento|Rodriguez-Villanueva,Sacramento"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT City, Clients FROM vClientCities ORDER BY City")),
                 QStringLiteral("Sacramento,1|West Sacramento,1"));
        QVERIFY(HasIndex(after, QStringLiteral("intake"), QStringLiteral("IX_Site_Intake_City")));
        QVERIFY(HasNameIndex(after));
        // The trigger writes again, on the rebuilt table; the copy fired none.
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT COUNT(*) FROM SiteAudit")), QStringLiteral("0"));
        after.Execute(QStringLiteral("UPDATE Intake SET City = 'Fresno' WHERE SocSecNo = '555443333'"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT SocSecNo, Note FROM SiteAudit")), QStringLiteral("555443333,moved to Fresno"));
        // A long first name now fits.
        after.Execute(QStringLiteral("UPDATE Intake SET FirstName = 'Maria Guadalupe Esperanza del Carmen' "
                                     "WHERE SocSecNo = '123456789'"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT FirstName FROM vClients WHERE SocSecNo = '123456789'")),
                 QStringLiteral("Maria Guadalupe Esperanza del Carmen"));
    }

    // The site's own columns on an older Intake (a photo of any bytes, a
    // flag that must be set with its default, an amount with cents) and the
    // site's own table whose foreign key refers to Intake. The update
    // rebuilds Intake and completes: every row, byte for byte, and every
    // definition of the site's are the same, and the key refers to the
    // rebuilt table, so a new client can be referred.
    void siteColumnsAndKeysKeptThroughTheRebuild()
    {
        const bool file = m_backend == QLatin1String("sqlite");
        QString older = OlderIntake();
        QVERIFY(!older.isEmpty());
        older += QStringLiteral(
            "INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy) VALUES ('987654321', 'Theodora', 'Nguyen-Whitfield', 1);\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        // A photo as a camera writes it: every byte value, a zero among them.
        QByteArray photo = QByteArray::fromHex("FFD8FFE000104A464946000101");
        for (int b = 255; b >= 0; --b)
            photo += char(b);
        // The site's own definitions, as the engine itself reports them.
        const QString definitions = file ? QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('Intake') "
                                                          "WHERE name IN ('Photo', 'Active', 'Fee') ORDER BY name")
                                         : QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT "
                                                          "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                          "AND TABLE_NAME = 'intake' AND COLUMN_NAME IN ('Photo', 'Active', 'Fee') "
                                                          "ORDER BY COLUMN_NAME");
        const QString keyTarget = file ? QStringLiteral("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('siterefs')")
                                       : QStringLiteral("SELECT REFERENCED_TABLE_NAME, COLUMN_NAME, REFERENCED_COLUMN_NAME "
                                                        "FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
                                                        "AND TABLE_NAME = 'siterefs' AND REFERENCED_TABLE_NAME IS NOT NULL");
        const QString clients = QStringLiteral("SELECT SocSecNo, FirstName, LastName, Active, Fee FROM Intake ORDER BY SocSecNo");
        QString definitionsBefore;
        QString rowsBefore;
        {
            Connection site;
            site.Open(connect);
            for (const QString& statement :
                 file ? QStringList{QStringLiteral("ALTER TABLE Intake ADD COLUMN Photo BLOB"),
                                    QStringLiteral("ALTER TABLE Intake ADD COLUMN Active INT NOT NULL DEFAULT 1"),
                                    QStringLiteral("ALTER TABLE Intake ADD COLUMN Fee DECIMAL(10,2)"),
                                    QStringLiteral("CREATE TABLE siterefs (RefID INTEGER PRIMARY KEY, SocSecNo VARCHAR(9) NOT NULL "
                                                   "REFERENCES Intake (SocSecNo), Agency VARCHAR(60))")}
                      : QStringList{QStringLiteral("ALTER TABLE intake ADD COLUMN Photo LONGBLOB, ADD COLUMN Active INT NOT NULL "
                                                   "DEFAULT 1, ADD COLUMN Fee DECIMAL(10,2)"),
                                    QStringLiteral("CREATE TABLE siterefs (RefID INT AUTO_INCREMENT PRIMARY KEY, SocSecNo VARCHAR(9) "
                                                   "NOT NULL, Agency VARCHAR(60), CONSTRAINT fk_siterefs_intake FOREIGN KEY "
                                                   "(SocSecNo) REFERENCES intake (SocSecNo)) ENGINE=InnoDB")})
                site.RunNative(statement, {}, true);
            site.RunNative(QStringLiteral("UPDATE Intake SET Photo = ?, Active = 0, Fee = 1234.56 WHERE SocSecNo = '123456789'"),
                           {photo}, true);
            site.RunNative(QStringLiteral("INSERT INTO siterefs (SocSecNo, Agency) VALUES ('123456789', "
                                          "'Department of Rehabilitation - Sacramento District')"),
                           {}, true);
            definitionsBefore = NativeRows(site, definitions);
            rowsBefore = RowsOf(site, clients);
            QCOMPARE(NativeRows(site, keyTarget).toLower(), QStringLiteral("intake,socsecno,socsecno"));
        }
        QCOMPARE(definitionsBefore, file ? QStringLiteral("Active,INT,1,1|Fee,DECIMAL(10,2),0,|Photo,BLOB,0,")
                                         : QStringLiteral("Active,int(11),NO,1|Fee,decimal(10,2),YES,NULL|Photo,longblob,YES,NULL"));
        QCOMPARE(rowsBefore, QStringLiteral("123456789,Maria Guadalupe,Rodriguez-Villanueva,0,1234.56|"
                                            "987654321,Theodora,Nguyen-Whitfield,1,<null>"));

        Connection after;
        UpdateAndOpenRebuilt(after, connect);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(NativeRows(after, definitions), definitionsBefore);
        QCOMPARE(RowsOf(after, clients), rowsBefore);
        QSqlQuery stored = after.RunNative(QStringLiteral("SELECT Photo FROM Intake WHERE SocSecNo = '123456789'"), {}, true);
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toByteArray(), photo);
        stored = QSqlQuery();
        QCOMPARE(NativeRows(after, keyTarget).toLower(), QStringLiteral("intake,socsecno,socsecno"));
        QCOMPARE(NativeRows(after, QStringLiteral("SELECT SocSecNo, Agency FROM siterefs")),
                 QStringLiteral("123456789,Department of Rehabilitation - Sacramento District"));
        // A new client takes the site's default and can be referred; a number
        // no client has is still refused by the key.
        after.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy) "
                                     "VALUES ('555443333', 'Lee', 'Ames', 1)"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT Active FROM Intake WHERE SocSecNo = '555443333'")), QStringLiteral("1"));
        after.RunNative(QStringLiteral("INSERT INTO siterefs (SocSecNo, Agency) VALUES ('555443333', 'Goodwill')"), {}, true);
        QVERIFY_THROWS_EXCEPTION(DataError, after.RunNative(QStringLiteral("INSERT INTO siterefs (SocSecNo, Agency) "
                                                                           "VALUES ('000000001', 'Nobody')"),
                                                            {}, true));
    }

    // A site's foreign key that cannot be made again on the rebuilt table
    // (it refers to a column whose type the rebuild changes) stops the
    // update: the table keeps its structure, rows and key, no work table
    // is left, and the failure names the key and its table.
    void siteKeyThatCannotBeMadeAgainStopsTheUpdate()
    {
        if (m_backend == QLatin1String("sqlite"))
            QSKIP("the file database's keys name the table and are never taken down");
        const QString older = ShippedWithout({QStringLiteral("ErrorTable")})
            + QStringLiteral("CREATE TABLE ErrorTable (\n  SocSecNo TEXT(9),\n  ErrorCode LONG,\n"
                             "  ErrorField TEXT(50),\n  ErrorValue TEXT(255)\n);\n"
                             "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                             "VALUES ('111223333', 12, 'Marital', 'Separated-Reconciling');\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        Connection db;
        db.Open(connect);
        for (const char* statement :
             {"CREATE INDEX IX_Site_ErrorCode ON errortable (ErrorCode)",
              "CREATE TABLE siteerrornotes (ErrorCode INT, Note VARCHAR(80), CONSTRAINT fk_site_errorcode FOREIGN KEY "
              "(ErrorCode) REFERENCES errortable (ErrorCode)) ENGINE=InnoDB",
              "INSERT INTO siteerrornotes VALUES (12, 'Ask the counselor before closing')"})
            db.RunNative(QString::fromLatin1(statement), {}, true);
        const QString rows = QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorValue FROM ErrorTable");
        try {
            AddMissingShippedDefinitions(db);
            QFAIL("the update went on without the site's key");
        } catch (const DataError& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("foreign key fk_site_errorcode of the table siteerrornotes")),
                     qPrintable(e.Description()));
        }
        Connection fresh;  // what another workstation sees
        fresh.Open(connect);
        QCOMPARE(WorkTables(fresh), QStringList());
        QVERIFY(!fresh.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));
        QCOMPARE(RowsOf(fresh, rows), QStringLiteral("111223333,12,Separated-Reconciling"));
        QCOMPARE(fresh.Engine().ForeignKeysTiedTo(fresh, QStringLiteral("ErrorTable")).size(), 1);
        QVERIFY_THROWS_EXCEPTION(DataError, fresh.RunNative(QStringLiteral("INSERT INTO siteerrornotes VALUES (99, 'x')"), {}, true));
    }

    // A rebuild of ErrorTable ended by the process's end: its work table
    // left beside the table, or the replaced table left after the swap, or
    // (with a server's two renames torn apart) only the replaced table
    // left. The work tables go, the table stays or takes its name back with
    // its rows, and the update can then run to its end.
    void leftoversOfACutShortRebuildGo_data()
    {
        QTest::addColumn<bool>("work");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("tableThere");
        QTest::newRow("work table left") << true << false << true;
        QTest::newRow("replaced table left") << false << true << true;
        QTest::newRow("both left") << true << true << true;
        QTest::newRow("only the replaced table") << false << true << false;
    }
    void leftoversOfACutShortRebuildGo()
    {
        QFETCH(bool, work);
        QFETCH(bool, replaced);
        QFETCH(bool, tableThere);
        const QString older = ShippedWithout({QStringLiteral("ErrorTable")})
            + QStringLiteral("CREATE TABLE ErrorTable (\n  SocSecNo TEXT(9),\n  ErrorCode SHORT,\n"
                             "  ErrorField TEXT(50),\n  ErrorValue TEXT(255)\n);\n"
                             "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                             "VALUES ('111223333', 12, 'Marital', 'Separated-Reconciling');\n");
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"), older, m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        const QString rows = QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorValue FROM ErrorTable");
        {
            Connection db;
            db.Open(connect);
            if (work) {
                db.Execute(QStringLiteral("CREATE TABLE ErrorTable_Upgrade (ErrorID COUNTER, SocSecNo TEXT(20))"));
                db.Execute(QStringLiteral("INSERT INTO ErrorTable_Upgrade (SocSecNo) VALUES ('111223333')"));
            }
            if (replaced && tableThere)
                db.Execute(QStringLiteral("CREATE TABLE ErrorTable_Older (SocSecNo TEXT(9))"));
            if (replaced && !tableThere)
                db.Engine().RenameTable(db, QStringLiteral("ErrorTable"), QStringLiteral("ErrorTable_Older"));
        }
        {
            Connection db;
            db.Open(connect);
            QCOMPARE(WorkTables(db).size(), int(work) + int(replaced));
            QCOMPARE(LeftoverWorkTables(db).size(), int(work) + int(replaced));
            RemoveLeftoverWorkTables(db);
        }
        Connection after;
        after.Open(connect);
        QCOMPARE(WorkTables(after), QStringList());
        QCOMPARE(LeftoverWorkTables(after), QStringList());
        QCOMPARE(RowsOf(after, rows), QStringLiteral("111223333,12,Separated-Reconciling"));
        after.Close();
        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;
        Connection updated;
        updated.Open(connect);
        QVERIFY(updated.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));
        QCOMPARE(RowsOf(updated, rows), QStringLiteral("111223333,12,Separated-Reconciling"));
        QCOMPARE(WorkTables(updated), QStringList());
    }

    // Who may answer for an update cut short: the sign-in's own check of an
    // active administrator's name and password against the stored hash.
    void onlyAnActiveAdministratorAnswers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("administrator") << "ADMIN" << "Sacramento-1998!" << true;
        QTest::newRow("name in lower case with blanks") << "  admin " << "Sacramento-1998!" << true;
        QTest::newRow("second administrator") << "Rodriguez-Villanueva" << "Guadalupe 03/04/98" << true;
        QTest::newRow("wrong password") << "ADMIN" << "sacramento-1998!" << false;
        QTest::newRow("caseworker") << "NGUYEN-WHITFIELD" << "Theodora#2026" << false;
        QTest::newRow("retired administrator") << "AMES" << "Lee-Ames" << false;
        QTest::newRow("unknown name") << "NOBODY" << "Sacramento-1998!" << false;
        QTest::newRow("empty password") << "ADMIN" << "" << false;
    }
    void onlyAnActiveAdministratorAnswers()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        const QString connect =
            StartFormTest(m_backend, QStringLiteral("database_upgrade"), ShippedStatements("data.sql"), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        {
            Connection db;
            db.Open(connect);
            db.Execute(QStringLiteral("UPDATE UserNames SET [Password] = ? WHERE UserName = 'ADMIN'"),
                       {HashPassword(QStringLiteral("Sacramento-1998!"))});
            const QString insert = QStringLiteral("INSERT INTO UserNames (ID, UserName, [Password], FirstName, LastName, "
                                                  "UserType, Manager) VALUES (?, ?, ?, ?, ?, ?, 0)");
            db.Execute(insert, {2, QStringLiteral("Rodriguez-Villanueva"), HashPassword(QStringLiteral("Guadalupe 03/04/98")),
                                QStringLiteral("Maria Guadalupe"), QStringLiteral("Rodriguez-Villanueva"), 9});
            db.Execute(insert, {3, QStringLiteral("NGUYEN-WHITFIELD"), HashPassword(QStringLiteral("Theodora#2026")),
                                QStringLiteral("Theodora"), QStringLiteral("Nguyen-Whitfield"), 1});
            db.Execute(insert, {4, QStringLiteral("AMES"), HashPassword(QStringLiteral("Lee-Ames")), QStringLiteral("Lee"),
                                QStringLiteral("Ames"), 0});
        }
        QCOMPARE(IsAdministratorSignOn(connect, name, password), accepted);
    }

    // A look-up table that only the site's own rows can fill is not made up:
    // the update stops with a message and the database keeps its version.
    void missingLookupTableStopsTheUpdate()
    {
        const QString connect = StartFormTest(m_backend, QStringLiteral("database_upgrade"),
                                              ShippedWithout({QStringLiteral("MaritalStatus")}), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        QString before;
        {
            Connection db;
            db.Open(connect);
            before = RowsOf(db, QStringLiteral("SELECT Version FROM INIFile"));
        }
        QVERIFY(!before.isEmpty());
        const auto backups = [&] { return QDir(m_folder.Path()).entryList({QStringLiteral("*.MDB")}, QDir::Files); };
        const QStringList backupsBefore = backups();

        ScriptedMessages messages;
        gNetworkFolder = m_folder.Path();
        ServerInstallation run(TestSession());
        run.FolderText = m_folder.Path();
        run.MoveIntervalMs = 1;
        QVERIFY(!run.UpdateNetworkDatabase());
        QCOMPARE(run.Outcome, -1);
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY2(messages.Prompts().first().startsWith(
                     QStringLiteral("The shared database lacks the table MaritalStatus, which this release cannot restore.")),
                 qPrintable(messages.Prompts().first()));

        Connection after;
        after.Open(connect);
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT Version FROM INIFile")), before);
        QVERIFY(!after.TableExists(QStringLiteral("MaritalStatus")));
        QCOMPARE(backups(), backupsBefore);  // nothing was moved or copied
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(DatabaseUpgradeTest)

#include "tst_database_upgrade.moc"
