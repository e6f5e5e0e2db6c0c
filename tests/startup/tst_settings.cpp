// The control database's settings row, the cipher it is kept in, connection
// strings, the SQL dialect values and the start-up connection loop.
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "rules/Cipher.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/ServerSecrets.h"
#include "platform/system/SettingsStore.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTest>

using namespace platform;

namespace {

// Puts the program's globals back to their start-up values, since the tests share one process and
// would otherwise see each other's settings. The folder must end with a separator, because names
// are appended to it directly, as in programFolder + "settings".
void ResetState(const QString& programFolder)
{
    CloseAllDatabases();
    rtnCloseDatabase(TestSession());
    gIniSettings = IniSettings();
    gUseINIFile = false;
    TestSession().gDataConnect.clear();
    // -1 is no driver number, so a later check for 2 shows that the opening itself chose the
    // driver.
    gProviderIndex = -1;
    gDatabaseFolder.clear();
    gNetworkFolder.clear();
    gProgramFolder = programFolder;
    gExeName = QStringLiteral("Intake");
    gAppTitle = QStringLiteral("Client Intake");
    // The tests install lambdas that capture their local variables by reference. Both hooks are
    // emptied here because calling one after its test has returned would reach variables that no
    // longer exist.
    gShowDatabaseDialog = nullptr;
    gTestDatabaseStatus = nullptr;
    // Settings and server passwords are redirected below the same folder, so what a test saves
    // stays with that test's files.
    SettingsStore::SetRoot(programFolder + QStringLiteral("settings"));
    ServerSecrets::SetFolder(programFolder + QStringLiteral("secrets"));
}

// The enciphered text at a position of the settings row, deciphered.
QString StoredSetting(int position)
{
    // Reads the table itself and not gIniSettings, so a test sees what was really written.
    // gControlDB must be open, and the value comes from the row the recordset stands on after
    // opening.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM INI"), *gControlDB, adOpenStatic, adLockReadOnly);
    // Direction 1 deciphers. The settings row is read with table 1, so another table here would
    // give unreadable text.
    return rtnCipher(rs.Value(position).toString(), 1, 1);
}

} // namespace

// Tests in three layers: pure text functions (cipher, connection strings, SQL), then the settings
// row in a control database, then the start-up loop that connects the data database. Tests that
// need files call ResetState first, because it sets the program folder to be searched, then build
// the databases and only then open them. Functions ending in _data supply the rows for the test of
// the same name.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even when a check failed and
    // the function returned early, so a failure does not leak its globals into the next test.
    void cleanup() { ResetState(QString()); }

    // The table numbers match those tested for permutation below. The last row holds only
    // characters outside 35 to 126: spaces (32), ! (33), a double quote (34) and two accented
    // letters.
    void cipher_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("table");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0;
        QTest::newRow("settings text") << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x y/IntakeDB.mdb") << 1;
        QTest::newRow("update fields") << QStringLiteral("licensed user ~#{}") << 3;
        QTest::newRow("outside the range") << QStringLiteral("  !\"\u00e9\u00fc") << 1;
    }
    // Checks the round trip for one text and table: direction 0 enciphers, direction 1 restores
    // the text, and the length stays the same because characters are replaced one for one.
    void cipher()
    {
        QFETCH(QString, text);
        QFETCH(int, table);
        const QString enciphered = rtnCipher(text, 0, table);
        QCOMPARE(enciphered.size(), text.size());
        QCOMPARE(rtnCipher(enciphered, 1, table), text);
        for (int i = 0; i < text.size(); ++i) {
            const ushort code = text[i].unicode();
            // Only codes 35 (#) to 126 (~) are enciphered, and the result must stay in that range.
            // An "a" (97) may become another character from # to ~, while a space (32) must come
            // out as a space.
            if (code >= 35 && code <= 126)
                QVERIFY(enciphered[i].unicode() >= 35 && enciphered[i].unicode() <= 126);
            else
                QCOMPARE(enciphered[i], text[i]);  // passes unchanged
        }
        // A direction other than 0 and 1, here 2, hands the text back as it was.
        QCOMPARE(rtnCipher(text, 2, table), text);  // no such direction
    }

    // Two characters enciphered to the same one could not be told apart when deciphering, so each
    // table must map the whole range without a collision.
    void cipherTablesArePermutations()
    {
        for (int table : {0, 1, 3}) {
            QString all;
            for (int code = 35; code <= 126; ++code)
                all += QChar(code);
            const QString enciphered = rtnCipher(all, 0, table);
            QSet<QChar> distinct(enciphered.begin(), enciphered.end());
            // 126 - 35 + 1 = 92 characters go in. The set drops duplicates, so a size of 92 proves
            // that no two share a result.
            QCOMPARE(distinct.size(), 92);
            QVERIFY(rtnCipher(QStringLiteral("a"), 0, table) != rtnCipher(QStringLiteral("A"), 0, table));
        }
        // The table number must matter: a text enciphered with table 0 cannot be expected to come
        // back with table 1.
        QVERIFY(rtnCipher(QStringLiteral("secret"), 0, 0) != rtnCipher(QStringLiteral("secret"), 0, 1));
    }

    // Expected strings are compared character by character, so the order of the options and the
    // closing semicolon count. They differ by driver: the SQL Server string ends in a semicolon,
    // the Jet ones do not.
    void connectionStrings_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("jet 3.51") << 1 << QStringLiteral("//srv/share/IntakeDB.mdb") << QString()
                                  << QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;"
                                                    "Data Source=//srv/share/IntakeDB.mdb;Mode=ReadWrite");
        // A password adds its own option between Data Source and Mode. The row above, without one,
        // has no such option.
        QTest::newRow("jet 4 password") << 2 << QStringLiteral("/data/IntakeDB.mdb") << QStringLiteral("pw")
                                        << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                                          "Data Source=/data/IntakeDB.mdb;JET OLEDB:Database Password=pw;"
                                                          "Mode=ReadWrite");
        QTest::newRow("sql server") << 3 << QStringLiteral("Intake") << QStringLiteral("pw")
                                    << QStringLiteral("UID=user;PWD=pw;DRIVER={SQL Server};SERVER=srv;DATABASE=Intake;");
        // Oracle's Data Source carries the server, "srv", and not the source argument, which is
        // therefore empty in this row.
        QTest::newRow("oracle") << 4 << QString() << QStringLiteral("pw")
                                << QStringLiteral("Provider=MSDAORA.1;Password=pw;User ID=user;Data Source=srv;"
                                                  "Persist Security Info=True");
        QTest::newRow("mysql") << 5 << QStringLiteral("intake") << QStringLiteral("pw")
                               << QStringLiteral("DRIVER=MySQL ODBC Driver;SERVER=srv;DATABASE=intake;UID=user;PWD=pw;"
                                                 "OPTION=165932");
        // A driver number outside 1 to 5 gives an empty string, not an error.
        QTest::newRow("unknown") << 6 << QStringLiteral("x") << QString() << QString();
    }
    void connectionStrings()
    {
        QFETCH(int, driver);
        QFETCH(QString, source);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        TestFolder folder;
        ResetState(folder.Path());
        // The control database is opened directly and not through OpenControlDatabase, which would
        // also load the settings and look for a default data database.
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        // Server and user are passed for every driver, but the two Jet strings contain neither.
        QCOMPARE(MakeConnectString(driver, source, password, QStringLiteral("srv"), QStringLiteral("user")), expected);
    }

    void hostileValuesStayValues_data()
    {
        QTest::addColumn<int>("driver");
        QTest::newRow("file") << 2;
        QTest::newRow("sql server") << 3;
        QTest::newRow("oracle") << 4;
        QTest::newRow("mysql") << 5;
    }
    // Builds a string from values full of separators and quoting characters, parses it again and
    // expects each value back whole. This ties MakeConnectString and ConnectionString::Parse
    // together: a change to the quoting in one must be matched in the other.
    void hostileValuesStayValues()
    {
        QFETCH(int, driver);
        TestFolder folder;
        ResetState(folder.Path());
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        // Written without quoting, the semicolon would end the value and Provider=Evil would be
        // read as an option of its own. The server value below does the same with DATABASE.
        const QString source = QStringLiteral("db;Provider=Evil");
        // Holds the separator, the equals sign, both kinds of quote and both braces, so simply
        // wrapping the value in one quote character is not enough.
        const QString password = QStringLiteral("p;w=\"x'}{");
        const QString server = QStringLiteral("host;DATABASE=other");
        const QString user = QStringLiteral("u}=1;");
        const QString s = MakeConnectString(driver, source, password, server, user);
        const ConnectionString parsed = ConnectionString::Parse(s);
        if (driver == 2) {
            QCOMPARE(parsed.Value(QStringLiteral("Data Source")), source);
            // The provider must still be the driver's own, although the source value contains the
            // text of another one.
            QCOMPARE(parsed.Value(QStringLiteral("Provider")), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
            QCOMPARE(parsed.Value(QStringLiteral("JET OLEDB:Database Password")), password);
        } else if (driver == 4) {
            QCOMPARE(parsed.Value(QStringLiteral("Password")), password);
            QCOMPARE(parsed.Value(QStringLiteral("User ID")), user);
            // For Oracle the server is found under Data Source, and the source argument is not
            // looked for.
            QCOMPARE(parsed.Value(QStringLiteral("Data Source")), server);
        } else {
            QCOMPARE(parsed.Value(QStringLiteral("PWD")), password);
            QCOMPARE(parsed.Value(QStringLiteral("UID")), user);
            QCOMPARE(parsed.Value(QStringLiteral("SERVER")), server);
            QCOMPARE(parsed.Value(QStringLiteral("DATABASE")), source);
        }
        // No option was added: every key is one the driver's string has.
        int providers = 0;
        // Each comparison adds 1 or 0. A count of 2 would mean that the Provider text inside the
        // source value had become an option beside the driver's own.
        for (const auto& part : parsed.Parts())
            providers += part.first.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0;
        QVERIFY(providers <= 1);
        // Only drivers 3 and 5 have a SERVER option, so only there must the lookup return the
        // whole of "host;DATABASE=other". For 2 and 4 the result has to differ from the server.
        QCOMPARE(ParseDBConnect(s, QStringLiteral("Server=")) == server, driver == 3 || driver == 5);
    }

    // The key is passed with its equals sign and matched in any case, while the value comes back
    // with its case unchanged. A missing key gives an empty string.
    void parseDBConnect_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                           "Data Source=/srv/Data/IntakeDB.mdb;Mode=ReadWrite");
        QTest::newRow("data source") << jet << QStringLiteral("Data Source=") << QStringLiteral("/srv/Data/IntakeDB.mdb");
        QTest::newRow("any case") << jet << QStringLiteral("DATA SOURCE=") << QStringLiteral("/srv/Data/IntakeDB.mdb");
        QTest::newRow("absent") << jet << QStringLiteral("Server=") << QString();
        QTest::newRow("database any case") << QStringLiteral("DRIVER=MySQL;SERVER=h;DATABASE=intake;UID=u;PWD=p;OPTION=3")
                                           << QStringLiteral("database=") << QStringLiteral("intake");
        QTest::newRow("last value without ;") << QStringLiteral("DRIVER={SQL Server};SERVER=h") << QStringLiteral("Server=")
                                              << QStringLiteral("h");
        // Empty parts, a key without a value, a value without a key and an open quote must neither
        // fail nor yield a value. "Server" has no equals sign here, so the lookup finds nothing.
        QTest::newRow("malformed") << QStringLiteral("=;;Server;=x;\"unterminated") << QStringLiteral("Server=") << QString();
    }
    void parseDBConnect()
    {
        QFETCH(QString, connect);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ParseDBConnect(connect, key), expected);
    }

    // The connection string alone decides the database type and the words that follow DELETE: Jet
    // gets "* FROM", the servers "FROM".
    void sqlGlobals_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("deleteFrom");
        QTest::newRow("jet") << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x;") << 2 << QStringLiteral("* FROM");
        QTest::newRow("oracle") << QStringLiteral("Provider=MSDAORA.1;Password=p;") << 4 << QStringLiteral("FROM");
        // The MySQL driver is recognised in lower case and with a version inside its name, unlike
        // the Jet provider name, whose case matters.
        QTest::newRow("mysql lower case") << QStringLiteral("DRIVER={mysql odbc 5.1 driver};SERVER=h;") << 5 << QStringLiteral("FROM");
        // A string with only a DSN names neither provider nor driver. It gives type 1 and leaves
        // the delete words empty.
        QTest::newRow("dsn only") << QStringLiteral("DSN=intake;") << 1 << QString();
        QTest::newRow("sql server") << QStringLiteral("UID=u;PWD=p;DRIVER={SQL Server};SERVER=h;DATABASE=d;") << 3
                                    << QStringLiteral("FROM");
    }
    void sqlGlobals()
    {
        QFETCH(QString, connect);
        QFETCH(int, type);
        QFETCH(QString, deleteFrom);
        TestSession().gDataConnect = connect;
        SetSQLGlobals(TestSession().gDataConnect);
        // QCOMPARE needs the same type on both sides, hence the conversion to int.
        QCOMPARE(int(gDatabaseType), type);
        QCOMPARE(gSqlDeleteFrom, deleteFrom);
    }

    // An unrecognised provider is reported in a message box, and Cancel there ends the program,
    // which the test sees as a ProgramTerminated exception.
    void unknownProviderEndsInTheErrorReport()
    {
        ScriptedMessages messages;
        // The answer must be queued before the call, because the box is shown while SetSQLGlobals
        // is still running.
        messages.Answer(vbCancel);
        TestSession().gDataConnect = QStringLiteral("Provider=microsoft.jet.oledb.4.0;Data Source=x;");  // wrong case is not Jet
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, SetSQLGlobals(TestSession().gDataConnect));
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY(messages.Shown().first().prompt.startsWith(QStringLiteral("Unexpected Error in SetSQLGlobals")));
    }

    // The SQL is written in Jet's form and rewritten for the other types. The spacing in the
    // expected texts is exact: operators are replaced in place and the blanks around them stay.
    void cleanSQL_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // For Jet even the square brackets and the closing semicolon remain.
        QTest::newRow("jet unchanged") << 2 << QStringLiteral("SELECT [ID] FROM T WHERE IsActive=True;")
                                       << QStringLiteral("SELECT [ID] FROM T WHERE IsActive=True;");
        // Oracle loses the brackets and the closing semicolon, but True stays as written.
        QTest::newRow("oracle") << 4 << QStringLiteral("SELECT [ID] FROM [T] WHERE A=True;")
                                << QStringLiteral("SELECT ID FROM T WHERE A=True");
        // Each + of the join becomes a comma inside concat(), so "LastName +', '+FirstName" turns
        // into "concat(LastName ,', ',FirstName)". The alias after AS stays outside.
        QTest::newRow("mysql alias join")
            << 5 << QStringLiteral("SELECT SocSecNo, LastName +', '+FirstName AS ClientName FROM Intake")
            << QStringLiteral("SELECT SocSecNo, concat(LastName ,', ',FirstName) AS ClientName FROM Intake");
        QTest::newRow("mysql bracket join")
            << 5 << QStringLiteral("SELECT ID, [FirstName]+' '+[LastName] AS FullName FROM UserNames")
            << QStringLiteral("SELECT ID, concat(FirstName,' ',LastName) AS FullName FROM UserNames");
        // In ORDER BY a join becomes separate sort columns and the literal between them is
        // dropped: [LastName]+', '+[FirstName] gives LastName,FirstName.
        QTest::newRow("mysql order join")
            << 5 << QStringLiteral("SELECT ID, Name FROM UserNames ORDER BY [LastName]+', '+[FirstName]")
            << QStringLiteral("SELECT ID, Name FROM UserNames ORDER BY LastName,FirstName");
        // True becomes -1, the value Jet uses for it, and False becomes 0, whatever the case of
        // the word.
        QTest::newRow("mysql booleans") << 5 << QStringLiteral("SELECT * FROM T WHERE IsActive=True AND X=false")
                                        << QStringLiteral("SELECT * FROM T WHERE IsActive=-1 AND X=0");
        // Both & and + count as joins, and each column gets a concat() of its own, bounded by the
        // comma between the columns.
        QTest::newRow("mysql two joins") << 5
            << QStringLiteral("SELECT ID, A & ' ' & B AS AB, C + '-' + D AS CD FROM T")
            << QStringLiteral("SELECT ID, concat(A , ' ' , B) AS AB, concat(C , '-' , D) AS CD FROM T");
        // A join inside a function call is wrapped within the parentheses, so trim() still
        // receives one argument.
        QTest::newRow("mysql trim join") << 5 << QStringLiteral("SELECT ID, trim(FirstName + ' ' + LastName) AS N FROM U")
                                         << QStringLiteral("SELECT ID, trim(concat(FirstName , ' ' , LastName)) AS N FROM U");
        // Quoted texts and longer words stay as written.
        QTest::newRow("mysql word with true") << 5 << QStringLiteral("SELECT IsTrueValue FROM T WHERE N = 'a+b true'")
                                              << QStringLiteral("SELECT IsTrueValue FROM T WHERE N = 'a+b true'");
        QTest::newRow("mysql no joins") << 5 << QStringLiteral("SELECT [A] FROM [T] WHERE B = False")
                                        << QStringLiteral("SELECT A FROM T WHERE B = 0");
    }
    void cleanSQL()
    {
        QFETCH(int, type);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // The type is passed in, so this test does not depend on gDatabaseType or on a connection.
        QCOMPARE(CleanSQLFor(sql, type), expected);
    }

    // Follows a first start from two files in the program folder to an open data database, then a
    // second start that finds the connection the first one saved.
    void openShippedControlDatabase()
    {
        TestFolder folder;
        ResetState(folder.Path());
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        // No answer is queued. The object only records, so that the test can show that no box
        // appeared.
        ScriptedMessages messages;
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(!gUseINIFile);
        QCOMPARE(gControlDBPath, folder.Path() + QStringLiteral("Intake.CFG"));
        QCOMPARE(gScreenTitle, QStringLiteral("Client Intake - Initialization"));
        QCOMPARE(gIniSettings.Company, QStringLiteral("Vocational Services Center"));
        QVERIFY(gIniSettings.Opt1 && gIniSettings.Opt2 && !gIniSettings.Opt3);
        QCOMPARE(int(gIniSettings.Interval), 30);
        // A date missing from the row is loaded as an invalid QDate.
        QVERIFY(!gIniSettings.LastDate.isValid());
        // No connection was stored: the default database was found and connected without a question.
        QVERIFY(messages.Shown().isEmpty());
        QCOMPARE(gProviderIndex, 2);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source=")), folder.Path() + QStringLiteral("IntakeDB.mdb"));
        // After this call gDatabaseFolder holds the full path of the file. After
        // rtnOpenNetworkDatabase it holds only the folder, as the later tests check.
        QCOMPARE(gDatabaseFolder, folder.Path() + QStringLiteral("IntakeDB.mdb"));
        QCOMPARE(int(gDatabaseType), 2);
        QCOMPARE(gDatabaseVersion, QStringLiteral("3.10.0"));
        // The connection that was found is written back at once: the driver number at position 6
        // and the connection string at position 7.
        QCOMPARE(StoredSetting(6), QStringLiteral("2"));
        QCOMPARE(StoredSetting(7), TestSession().gDataConnect);
        // Web link 2 falls back to the built-in address; the stored value stays empty.
        QVERIFY(!gWeb2URL.isEmpty());
        QVERIFY(gIniSettings.WebSite2.isEmpty());

        // A second open reloads everything from the row.
        gIniSettings.Interval = 99;
        // The 99 was set only in memory and never saved, so the stored 30 must replace it.
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QCOMPARE(int(gIniSettings.Interval), 30);
        QCOMPARE(gProviderIndex, 2);
        QCOMPARE(gScreenTitle, QStringLiteral("Client Intake - Initialization"));
    }

    // Intake.mdb is used while it is the only control database. Once Intake.CFG exists beside it,
    // the next opening takes that one.
    void cfgWinsOverMdb()
    {
        TestFolder folder;
        ResetState(folder.Path());
        folder.Build(QStringLiteral("Intake.mdb"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QCOMPARE(gControlDBPath, folder.Path() + QStringLiteral("Intake.mdb"));
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QCOMPARE(gControlDBPath, folder.Path() + QStringLiteral("Intake.CFG"));
    }

    // rtnSaveINIData takes a group and an item and writes only the fields they select. Comparing
    // the whole row after each save shows that its neighbours were left alone.
    void saveGroups()
    {
        TestFolder folder;
        ResetState(folder.Path());
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        // Deciphers positions 0 to 34. Each call reads the table again, so it reflects the latest
        // save.
        auto row = [] {
            QStringList values;
            for (int i = 0; i < 35; ++i)
                values << StoredSetting(i);
            return values;
        };
        const QStringList before = row();

        gIniSettings.Opt3 = true;
        rtnSaveINIData(2, 3);
        QStringList expected = before;
        // Group 2, item 3 is Opt3 at position 11. A true flag is stored as the text "-1".
        expected[11] = QStringLiteral("-1");
        QCOMPARE(row(), expected);

        // Opt0 changes in memory only. Neither of the two calls below selects a field, so the row
        // must still equal the previous one.
        gIniSettings.Opt0 = true;
        rtnSaveINIData(2, 7);  // no such item
        rtnSaveINIData(5, 0);  // no such group
        QCOMPARE(row(), expected);

        gIniSettings.Interval = 30;
        gIniSettings.LastDate = QDate(2026, 12, 14);
        // Group 4 saves the interval and the date together, at positions 17 and 18. The date is
        // stored as month/day/year text.
        rtnSaveINIData(4, 0);
        expected[17] = QStringLiteral("30");
        expected[18] = QStringLiteral("12/14/2026");
        QCOMPARE(row(), expected);

        gIniSettings.UOpt1 = true;
        rtnSaveINIData(64, 1);
        // Opening again replaces the values in memory with the row, so the flags checked below
        // come from what was saved and not from the assignments above.
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(gIniSettings.UOpt1);
        QVERIFY(gIniSettings.Opt1);
        QCOMPARE(gIniSettings.LastDate, QDate(2026, 12, 14));
        QVERIFY(gIniSettings.Opt3);
    }

    // With no INI table, the settings come from INIFile, where they are stored by column name and
    // not enciphered. gUseINIFile records this, and saving then goes to the same table.
    void iniFileTable()
    {
        TestFolder folder;
        ResetState(folder.Path());
        // An older settings table kept plainly by name, without the later columns.
        folder.BuildFromText(QStringLiteral("Intake.CFG"), QStringLiteral(
            "CREATE TABLE INIFile (ID COUNTER, [User] TEXT(50), Company TEXT(50), Version TEXT(20), ProviderIndex INTEGER,\n"
            "  dbConnect MEMO, Opt0 YESNO, Opt1 YESNO, Opt2 YESNO, Opt3 YESNO, Website TEXT(100), WebName TEXT(100),\n"
            "  TechSupportEmail TEXT(100), MDACVersion TEXT(20), [Interval] INTEGER, LastDate DATETIME);\n"
            "INSERT INTO INIFile ([User], Company, Version, ProviderIndex, dbConnect, Opt0, Opt1, Opt2, Opt3, [Interval])\n"
            "  VALUES ('u', 'c', '3.9.0', NULL, '', False, False, True, False, 14);\n"
            "CREATE TABLE DataProviders (ID LONG, Description TEXT(100), IsSupported YESNO, ProviderName TEXT(100));\n"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(gUseINIFile);
        QCOMPARE(gIniSettings.Version, QStringLiteral("3.9.0"));
        QVERIFY(!gIniSettings.Opt1 && gIniSettings.Opt2);
        QCOMPARE(int(gIniSettings.Interval), 14);
        // Columns this table lacks load as false or empty text instead of failing.
        QVERIFY(!gIniSettings.UOpt1 && gIniSettings.ProductFamily.isEmpty());
        QVERIFY(TestSession().gDataConnect.isEmpty());  // no supported driver: nothing connected
        gIniSettings.Opt1 = true;
        rtnSaveINIData(2, 1);
        // Flipped back in memory after the save, so the true value found after reopening can only
        // have come from the table.
        gIniSettings.Opt1 = false;
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(gIniSettings.Opt1);
    }

    // Traces one round of the connection loop: the stored path fails, OK to the question, OK to
    // the notice, the dialog supplies a working database, and the second attempt connects.
    void failingStoredConnectionAsksThenOpensTheDialog()
    {
        TestFolder folder;
        ResetState(folder.Path());
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        // The name matters: a file called IntakeDB.mdb in the program folder would be connected by
        // OpenControlDatabase, and there would be nothing left to fail.
        const QString data = folder.Build(QStringLiteral("Shared.mdb"), QStringLiteral("data.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);  // no IntakeDB.mdb: nothing connected
        QVERIFY(!TestSession().gDataConnection);
        TestSession().gDataConnect = JetConnection(folder.Path() + QStringLiteral("missing/IntakeDB.mdb"));
        gDatabaseFolder = folder.Path() + QStringLiteral("missing/");
        int dialogShown = 0;
        // Plays the part of the location dialog: it hands back its choice through the two globals
        // that the loop reads on its next attempt.
        gShowDatabaseDialog = [&] {
            ++dialogShown;
            TestSession().gDataConnect = JetConnection(data);
            gDatabaseFolder = data;
        };
        int statusTests = 0;
        gTestDatabaseStatus = [&] {
            ++statusTests;
            return DatabaseStatus::Usable;
        };
        ScriptedMessages messages;
        messages.Answer(vbOK).Answer(vbOK);
        rtnOpenNetworkDatabase(TestSession());
        QCOMPARE(dialogShown, 1);
        const QStringList prompts = messages.Prompts();
        QCOMPARE(prompts.size(), 2);
        QVERIFY(prompts[0].endsWith(QStringLiteral("\r\nRespond 'OK' to try again, or 'CANCEL' to exit program")));
        QCOMPARE(prompts[1], QStringLiteral("Network Database is not available\r\nPlease supply the database connection information"));
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(DatabaseLabel(0), QStringLiteral("Using Local Database"));
        QCOMPARE(DatabaseLabel(1), data);  // as it is: a Linux path is case-sensitive
        // The dialog supplied the path of the file. The loop has cut it down to the folder.
        QCOMPARE(gDatabaseFolder, folder.Path());
        QCOMPARE(statusTests, 0);  // the database lies in the program folder
        // The connection that worked has replaced the stored one, so the next start uses it
        // without asking.
        QCOMPARE(StoredSetting(7), TestSession().gDataConnect);
        QCOMPARE(SettingsStore::GetSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("ADIR")),
                 folder.Path());
    }

    // A dialog closed without a choice leads to a question. The sequence is dialog, question with
    // OK, dialog, question with Cancel, closing message: two dialogs and three messages.
    void noLocationAndCancelEndsTheProgram()
    {
        TestFolder folder;
        ResetState(folder.Path());
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        int dialogShown = 0;
        gShowDatabaseDialog = [&] { ++dialogShown; };
        ScriptedMessages messages;
        messages.Answer(vbOK).Answer(vbCancel);
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, rtnOpenNetworkDatabase(TestSession()));
        QCOMPARE(dialogShown, 2);
        const QStringList prompts = messages.Prompts();
        QCOMPARE(prompts.size(), 3);
        QCOMPARE(prompts[0], QStringLiteral("You have not selected a database location\r\nRespond 'OK' to try again or 'CANCEL' to exit program"));
        QCOMPARE(prompts[2], QStringLiteral("Program terminated by user"));
    }

    // A default database is connected only if exactly one driver is switched on, it is a file
    // driver (1 or 2) and IntakeDB.mdb exists. With "2,5" the choice is open, so nothing is
    // connected.
    void defaultDatabaseOnlyWhenUnambiguous_data()
    {
        QTest::addColumn<QString>("supported");  // driver numbers switched on
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("connected");
        QTest::newRow("driver 2 and the file") << QStringLiteral("2") << true << true;
        QTest::newRow("driver 1 and the file") << QStringLiteral("1") << true << true;
        QTest::newRow("two drivers") << QStringLiteral("2,5") << true << false;
        QTest::newRow("server driver only") << QStringLiteral("5") << true << false;
        QTest::newRow("no file") << QStringLiteral("2") << false << false;
        QTest::newRow("none") << QString() << true << false;
    }
    void defaultDatabaseOnlyWhenUnambiguous()
    {
        QFETCH(QString, supported);
        QFETCH(bool, fileThere);
        QFETCH(bool, connected);
        TestFolder folder;
        ResetState(folder.Path());
        const QString cfg = folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        {
            // The inner block closes this connection before OpenControlDatabase opens the same
            // file.
            Connection c;
            c.Open(JetConnection(cfg));
            c.Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = False"));
            // Skipping empty parts makes the "none" row run the loop zero times, where an empty
            // part would have been turned into driver 0.
            for (const QString& id : supported.split(u',', Qt::SkipEmptyParts))
                c.Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = True WHERE ID = ?"), {id.toInt()});
        }
        if (fileThere)
            folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        ScriptedMessages messages;
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(messages.Shown().isEmpty());  // never a question
        QCOMPARE(TestSession().gDataConnection != nullptr, connected);
        QCOMPARE(gDatabaseFolder.isEmpty(), !connected);
        if (connected)
            QCOMPARE(gProviderIndex, supported.toInt());
        // Without a database, start-up goes straight to the location dialog.
        int dialogShown = 0;
        // Supplies a database under another name, which the search for the default does not find.
        // In the connected rows it must not be called.
        gShowDatabaseDialog = [&] {
            ++dialogShown;
            if (gDatabaseFolder.isEmpty()) {
                TestSession().gDataConnect = JetConnection(folder.Build(QStringLiteral("Other.mdb"), QStringLiteral("data.sql")));
                gDatabaseFolder = folder.Path();
            }
        };
        rtnOpenNetworkDatabase(TestSession());
        QCOMPARE(dialogShown, connected ? 0 : 1);
        QVERIFY(messages.Shown().isEmpty());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }

    // The data database lies outside the program folder, which brings in the status test, and it
    // has only three tables, which brings in the message about missing ones.
    void sharedDatabaseElsewhereIsTestedAndKeepsItsVersion()
    {
        TestFolder program, share;
        ResetState(program.Path());
        program.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        // A data database without its settings row still opens; the tables
        // it lacks are named.
        const QString data = share.BuildFromText(QStringLiteral("IntakeDB.mdb"),
                                                 QStringLiteral("CREATE TABLE UserNames (ID LONG, UserName TEXT(50));\n"
                                                                "CREATE TABLE UserTypes (UserType LONG);\n"
                                                                "CREATE TABLE Intake (SocSecNo TEXT(11));\n"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        TestSession().gDataConnect = JetConnection(data);
        gDatabaseFolder = data;
        // A recognisable value set beforehand: if the opening touched the version without a
        // settings row to read it from, the check at the end would notice.
        gDatabaseVersion = QStringLiteral("3.9.1");
        int statusTests = 0;
        gTestDatabaseStatus = [&] {
            ++statusTests;
            return DatabaseStatus::Usable;
        };
        ScriptedMessages messages;
        rtnOpenNetworkDatabase(TestSession());
        // The expected list is worked out from the program's own table list, minus the three
        // tables created above and those it can do without. Removing entries keeps the order, on
        // which the message text depends.
        QStringList absent = DataTables();
        for (const char* present : {"UserNames", "UserTypes", "Intake"})
            absent.removeAll(QString::fromLatin1(present));
        absent.removeIf(TableMayBeMissing);  // not named: the program works without them
        QCOMPARE(messages.Prompts(), QStringList{MissingTablesText(data, absent)});
        QVERIFY(messages.Prompts().first().contains(QLatin1String("INIFile, JobTitles, ServicePlans, Districts")));
        // Tested once here, while a database inside the program folder is not tested.
        QCOMPARE(statusTests, 1);
        QCOMPARE(gDatabaseVersion, QStringLiteral("3.9.1"));  // unchanged: no settings row to read
        QCOMPARE(gDatabaseFolder, share.Path());
    }

    // The password is split off when the connection is saved: the row keeps the rest of the
    // string, and the secrets store keeps the password under server, database and user.
    void serverPasswordStaysOutOfTheSettings()
    {
        TestFolder folder;
        ResetState(folder.Path());
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        // The semicolon in the password means it must be taken out as a whole quoted value.
        // Cutting at the first semicolon would lose the "x".
        gIniSettings.dbConnect = MakeConnectString(5, QStringLiteral("intake"), QStringLiteral("s3cret;x"),
                                                   QStringLiteral("db.example"), QStringLiteral("staff"));
        gIniSettings.ProviderIndex = 5;
        // Group 1 saves the connection, so the string that holds the password passes through here
        // on its way to the row.
        rtnSaveINIData(1, 0);
        const QString stored = StoredSetting(7);
        QVERIFY(!stored.contains(QStringLiteral("s3cret")));
        QCOMPARE(ParseDBConnect(stored, QStringLiteral("SERVER=")), QStringLiteral("db.example"));
        QCOMPARE(ServerSecrets::Lookup(QStringLiteral("db.example"), QStringLiteral("intake"), QStringLiteral("staff")),
                 QStringLiteral("s3cret;x"));
        // The mask keeps only the read rights of group and others, and an empty result means that
        // neither may read the file.
        QCOMPARE(QFile::permissions(ServerSecrets::FilePath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }
};

// Runs with a QCoreApplication and no window system, so a test added here must not create widgets.
// Message boxes are answered by ScriptedMessages and the dialog by a lambda.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
