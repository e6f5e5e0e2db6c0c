// The legacy import from the main menu's Tools command: an older client
// database of the old structure imported row by row into the data database
// (every record stage and error code), older files refused before anything
// is deleted, a failure half-way leaving the data database as it was, the
// users and databases the import refuses, older values as sites wrote them
// read back as Client Intake shows them, and the command gone once clients
// are in. Run on SQLite and MariaDB.
#include "forms/clientlist/ClientList.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/SetToolBar.h"
#include "import/ImportRunTest.h"
#include "import/OlderClients.h"
#include "import/OlderIntakeFile.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/system/Clock.h"
#include "reports/clients/ClientPrintoutQueries.h"
#include "rules/Wages.h"
#include "services/RunLog.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTabWidget>

using namespace platform;
using namespace import_run;

class TestImportRun : public ImportRunTest {
    Q_OBJECT
public:
    explicit TestImportRun(QString backend) : ImportRunTest(std::move(backend), QStringLiteral("import_data")) {}

private slots:
    void importsEveryClientRowByRow();
    void storesTheShippedLookupRows();
    void logsEachStatusLine();
    void proposesNoOpenDataDatabase_data();
    void proposesNoOpenDataDatabase();
    void refusesAnOlderFileBeforeDeleting_data();
    void refusesAnOlderFileBeforeDeleting();
    void failureHalfWayLeavesTheDatabaseAsItWas();
    void noAnswerOrNoFileChangesNothing_data();
    void noAnswerOrNoFileChangesNothing();
    void refusesWhoMayNotImport_data();
    void refusesWhoMayNotImport();
    void opensClientIntakeOnTheLastClientImported_data();
    void opensClientIntakeOnTheLastClientImported();
    void importsNumbersWithoutTheirLeadingZeros_data();
    void importsNumbersWithoutTheirLeadingZeros();
    void carriesOverTwoDigitYearsAmountsAndPhones();
    void keepsOlderValuesAsSitesWroteThem();
    void offersTheImportOnlyIntoAnEmptyDatabase();
    void importsHundredsOfClientsInOrder();
    void failureInALaterStatementLeavesTheDatabaseAsItWas();
};

// The whole run over an older database whose Intake lacks one column of the
// new table (Goals) besides the two the older edition never had.
void TestImportRun::importsEveryClientRowByRow()
{
    SeedEarlierRows();
    {
        OlderIntakeFile older(OlderPath(), {QStringLiteral("Goals")});
        AddClients(older);
    }
    ChooseImport();
    QCOMPARE(m_messages->Prompts(), QStringList{kQuestion});
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    // The last client imported, with the zero its number lost in the older file.
    QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("012345678"));
    QCOMPARE(StatusPanelText(ScreenRegistry::Find(QStringLiteral("MainMenu")), 1), gDefaultStatusText);
    QVERIFY(!QApplication::overrideCursor());

    QCOMPARE(Lines(Query(QStringLiteral("SELECT EmployerID, SocSecNo, EmployerName, EmployerState, JobTitle, HireDate, "
                                  "TermDate, Benefits, Salary, SalaryRate, DaysPerWeek FROM Employers ORDER BY EmployerID"))),
             QStringList({"1,100000001,Acme,VT,Typist,1999-01-15,<null>,-1,8.5,1,<null>",
                    "2,100000001,Bolt Co,<null>,Welder,1996-06-15,1998-06-15,0,1200,3,<null>",
                    "3,100000003,Deli,<null>,<null>,<null>,<null>,0,6,0,<null>",
                    "4,100000004,<null>,<null>,Clerk,<null>,1900-01-01,0,5.75,1,<null>",
                    "5,100000005,Old Inc,<null>,<null>,<null>,1900-01-01,0,0,0,<null>",
                    "6,100000006,<null>,<null>,Cook,<null>,1998-01-01,0,0,0,<null>",
                    "7,100000007,<null>,<null>,<null>,2000-03-01,<null>,0,0,0,<null>",
                    "8,100000011,Y Corp,<null>,<null>,<null>,<null>,0,0,0,<null>",
                    "9,100000016,Two Jobs Inc,<null>,<null>,<null>,<null>,0,12000,4,<null>",
                    "10,100000016,n,<null>,<null>,1996-12-15,1998-06-15,0,0,0,<null>",
                    "11,012345678,X Corp,<null>,<null>,<null>,<null>,0,0,0,<null>"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, Location, System, RAM, CDROM, Network, AccessTech, OpSysVer, "
                                  "BrailleID FROM Technology ORDER BY SocSecNo, Location"))),
             QStringList({"012345678,1,Mac,<null>,0,0,<null>,<null>,0", "100000001,1,PC,64MB,-1,0,<null>,98,3", "100000001,2,<null>,<null>,0,0,JAWS,95,0",
                    "100000005,1,<null>,<null>,0,0,ZoomText,<null>,0",
                    "100000012,2,<null>,<null>,0,0,Magnifier,<null>,0"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, ADFC, PensionLong, Other, OtherDescription, WCompLong, WagesLong "
                                  "FROM Income ORDER BY SocSecNo"))),
             QStringList({"012345678,5,<null>,<null>,<null>,<null>,<null>", "100000001,100,2 yrs,50,gifts,1 yr,3 mo", "100000002,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000003,<null>,<null>,<null>,<null>,<null>,<null>", "100000004,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000005,<null>,<null>,<null>,<null>,<null>,<null>", "100000006,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000007,<null>,<null>,<null>,<null>,<null>,<null>", "100000008,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000009,<null>,<null>,<null>,<null>,<null>,<null>", "100000011,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000012,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000014,<null>,<null>,<null>,<null>,<null>,<null>", "100000015,<null>,<null>,<null>,<null>,<null>,<null>",
                    "100000016,<null>,<null>,<null>,<null>,<null>,<null>"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, FirstName, Sex, StatusID, MaritalID, CountyID, EthnicID, EducationID, "
                                  "DisabilityDescription, EdDegree, Birthdate, DateCurrSrv, Dependents, Employed, "
                                  "Citizen, VET, Email, EnteredBy, PriDisableID, Goals FROM Intake ORDER BY SocSecNo"))),
             QStringList({"012345678,Ivy,F,1,1,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000001,Ann,F,2,2,5,4,3,Low vision Deaf,Art,1960-03-04,2001-02-03,2,-1,-1,0,<null>,<null>,<null>,<null>",
                    "100000002,Bob,<null>,<null>,0,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,-1,-1,0,<null>,<null>,<null>,<null>",
                    "100000003,Cal,F,1,1,5,0,0,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000004,Dee,F,1,1,4,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000005,Eve,F,1,1,0,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000006,Fay,F,1,1,0,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000007,Gus,F,1,1,5,1,3,Low vision,Art,<null>,2001-02-03,2,-1,-1,0,<null>,<null>,<null>,<null>",
                    "100000008,Hal,F,1,1,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000009,hal,F,1,1,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000011,Kim,F,1,1,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000012,Lee,F,1,0,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000014,Mo,F,1,1,5,1,3, Blind,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000015,Ned,F,2,6,0,1,3,Low vision,Art,1960-03-04,2001-02-03,2,0,-1,0,<null>,<null>,<null>,<null>",
                    "100000016,Ora,F,1,1,5,1,3,Low vision,Art,1960-03-04,2001-02-03,2,-1,-1,0,<null>,<null>,<null>,<null>"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable ORDER BY ErrorID"))),
             QStringList({"<null>,19,PriDisableID,<null>", "<null>,19,SecDisableID,<null>", "<null>,19,Goals,<null>",
                    "100000008,10,SocSecNo,Hal Hunt", "100000009,10,SocSecNo,hal HUNT",
                    "000000000,21,SocSecNo,Jay Jones",
                    "100000002,8,Employed,Y", "100000002,18,Status,", "100000002,11,Sex,MALE",
                    "100000002,12,Marital,SINGLE ",
                    "100000003,9,Employed,N", "100000003,6,HireDate,<null>", "100000003,2,Wages,MIN WAGE",
                    "100000003,16,Ethnic,<null>", "100000003,17,Education,PhD",
                    "100000004,4,PrevLastDate,<null>", "100000004,3,PrevWage,5.75-6.00",
                    "100000005,4,PrevLastDate,unknown", "100000005,5,PrevEmpLong,LONG", "100000005,13,Braille,Y 2",
                    "100000005,14,County,Nowhere", "100000006,3,PrevWage,unknown", "100000006,15,County,<null>",
                    "100000007,7,EmpState,California", "100000007,7,Birthdate,N/A",
                    // The first client of a number imported, the second logged with every value it holds.
                    "100000011,9,Employed,N", "100000011,6,HireDate,<null>",
                    "100000011,20,SocSecNo,Kit Kane", "100000011,20,SocSecNo,100000011", "100000011,20,FirstName,Kit",
                    "100000011,20,LastName,Kane", "100000011,20,Sex,F", "100000011,20,Marital,Single",
                    "100000011,20,State,VT", "100000011,20,ZIP,05401", "100000011,20,County,Essex",
                    "100000011,20,Birthdate,03/04/1960", "100000011,20,Dependents,2",
                    "100000011,20,DateCurrSrv,02/03/2001", "100000011,20,Status,New", "100000011,20,Ethnic,White",
                    "100000011,20,Education,GED", "100000011,20,Degree Field,Art",
                    "100000011,20,PrimDisable,Low vision", "100000011,20,SecDisable,None", "100000011,20,Citizen,Y",
                    "100000011,20,Employed,N", "100000011,20,VET,no", "100000011,20,PrevEmployer,Z Corp",
                    "100000016,7,EmpStartDate,N/A",
                    "10000001A,21,SocSecNo,Lou Lind",
                    "012345678,1,SocSecNo,12345678", "012345678,9,Employed,N", "012345678,6,HireDate,<null>"}));
    // Why each of those clients was not imported, in the shipped words.
    QCOMPARE(Lines(Query(QStringLiteral("SELECT ErrorValue, Description FROM ErrorTable LEFT JOIN ErrorCodes "
                                        "ON ErrorTable.ErrorCode = ErrorCodes.ID "
                                        "WHERE ErrorCode <> 10 AND ErrorField = 'SocSecNo' ORDER BY ErrorID"))),
             QStringList({"Jay Jones,Social Security number is longer than 9 characters, not digits, or all zeros: client not imported",
                          "Kit Kane,Social Security number occurs more than once: client not imported",
                          "100000011,Social Security number occurs more than once: client not imported",
                          "Lou Lind,Social Security number is longer than 9 characters, not digits, or all zeros: client not imported",
                          "12345678,Social Security number not kept as 9 digits: imported with its leading zeros or without its dashes"}));
}

// Older marital statuses and Braille levels, read back through the shipped
// look-up rows that the stored codes name.
void TestImportRun::storesTheShippedLookupRows()
{
    const QList<std::pair<const char*, const char*>> marital = {
        {"Single", "Single"},       {"NO", "Single"},          {"M", "Married"},
        {"married", "Married"},     {"Y", "Married"},          {"SEPARATED", "Married"},
        {"DIVORCED", "Divorced"},   {"widowed", "Widowed"},    {"DOM. PART.", "Domestic Partner"}};
    const QList<std::pair<const char*, const char*>> braille = {
        {"N", "None"},          {"no", "None"},         {"Y", "Learning"},
        {"Y-1", "Learning"},    {"Y-2", "Grade 1 (Uncontracted)"}, {"Y1-2", "Grade 1 (Uncontracted)"},
        {"Y-3", "Grade 2 (Contracted)"}, {"Y-4", "Nemeth Code"}, {"Y40", "Nemeth Code"}};
    QStringList maritalRows, brailleRows;
    {
        OlderIntakeFile older(OlderPath());
        int number = 200000001;
        for (const auto& [text, status] : marital) {
            older.Add(Client(QByteArray::number(number++).constData(), text, "Marital", {{"Marital", text}}));
            maritalRows << QString::fromLatin1(text) + u',' + QLatin1String(status);
        }
        for (const auto& [text, level] : braille) {
            older.Add(Client(QByteArray::number(number++).constData(), "Braille", text,
                             {{"HomeSys", text}, {"HomeBraille", text}}));
            brailleRows << QString::fromLatin1(text) + u',' + QLatin1String(level);
        }
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    QCOMPARE(Lines(Query(QStringLiteral("SELECT Intake.FirstName, MaritalStatus.Status FROM Intake LEFT JOIN MaritalStatus "
                                        "ON Intake.MaritalID = MaritalStatus.MaritalID "
                                        "WHERE Intake.LastName = 'Marital' ORDER BY Intake.SocSecNo"))),
             maritalRows);
    QCOMPARE(Lines(Query(QStringLiteral("SELECT Technology.System, Braille.BrailleLevel FROM Technology LEFT JOIN Braille "
                                        "ON Technology.BrailleID = Braille.BrailleID ORDER BY Technology.SocSecNo"))),
             brailleRows);
    // Beyond the two columns the older edition never had, nothing is logged.
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM ErrorTable WHERE ErrorCode <> 19")), QStringLiteral("0"));
}

// Every older client's status line goes to the run log as well, also for
// the clients whose number is not imported.
void TestImportRun::logsEachStatusLine()
{
    {
        OlderIntakeFile older(OlderPath());
        AddClients(older);
    }
    ResetRunLog();
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    CloseLogFile();
    QFile log(LogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QStringList logged;
    for (const QString& line : QString::fromUtf8(log.readAll()).split(u'\n'))
        if (const qsizetype at = line.indexOf(QLatin1String("Importing Data for")); at >= 0)
            logged << line.mid(at, line.indexOf(QLatin1String("'..."), at) + 4 - at);  // without its time
    logged.sort();
    QStringList expected;
    for (const char* name : {"Ann Able", "Bob Baker", "Cal Cole", "Dee Dunn", "Eve Eton", "Fay Ford", "Gus Gray",
                             "Hal Hunt", "hal HUNT", "Ivy Irwin", "Jay Jones", "Kim King", "Kit Kane", "Lou Lind",
                             "Lee Lamb", "Mo Moss", "Ned Nash", "Ora Owen"})
        expected << QStringLiteral("Importing Data for '%1'...").arg(QLatin1String(name));
    expected.sort();
    QCOMPARE(logged, expected);
}

void TestImportRun::proposesNoOpenDataDatabase_data()
{
    QTest::addColumn<QString>("databaseFolder");  // below the test's folder; "*" for another folder
    QTest::addColumn<bool>("openFileThere");      // the data database the program has open lies there
    QTest::newRow("the data database's folder") << QString() << true;
    QTest::newRow("the data database's file, as its data source") << QStringLiteral("IntakeDB.mdb") << true;
    QTest::newRow("another folder") << QStringLiteral("*") << false;
}

void TestImportRun::proposesNoOpenDataDatabase()
{
    QFETCH(QString, databaseFolder);
    QFETCH(bool, openFileThere);
    QTemporaryDir other;
    QFile(other.filePath(QStringLiteral("IntakeDB.mdb"))).open(QIODevice::WriteOnly);
    gDatabaseFolder = databaseFolder == QLatin1String("*") ? other.path() + u'/' : m_folder->Path() + databaseFolder;
    m_chosenFile.clear();
    ChooseImport();
    const QString proposed = QDir(m_dialogFolder).filePath(m_proposedFile);
    const bool fileDatabase = m_backend == QLatin1String("sqlite");
    QVERIFY(QFileInfo(m_dialogFolder).isDir());
    QVERIFY2(QFileInfo(proposed).canonicalFilePath() != QFileInfo(m_folder->Path() + QStringLiteral("IntakeDB.mdb")).canonicalFilePath()
                 || !fileDatabase,
             qPrintable(proposed));
    QCOMPARE(m_proposedFile, openFileThere && fileDatabase ? QString() : QStringLiteral("IntakeDB.mdb"));
}

void TestImportRun::refusesAnOlderFileBeforeDeleting_data()
{
    QTest::addColumn<QString>("fixture");   // a file of tests/fixtures/mdb, or empty for an older file built here
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("says");
    QTest::newRow("a column a job reads") << QString() << QStringList{QStringLiteral("PrevWage")}
        << QStringLiteral("The Intake table of the selected database lacks the columns: PrevWage.");
    QTest::newRow("columns the run and the income read")
        << QString() << QStringList{QStringLiteral("LastName"), QStringLiteral("WCLong"), QStringLiteral("WorkOS Ver")}
        << QStringLiteral("The Intake table of the selected database lacks the columns: LastName, WorkOS Ver, WCLong.");
    QTest::newRow("a Jet 3 file without Intake") << QStringLiteral("nwind.mdb") << QStringList()
        << QStringLiteral("The selected database has no Intake table.");
    QTest::newRow("a Jet 4 file without Intake") << QStringLiteral("DateTestDatabase.mdb") << QStringList()
        << QStringLiteral("The selected database has no Intake table.");
    QTest::newRow("a file that is no database") << QStringLiteral("README.md") << QStringList()
        << QStringLiteral("The selected database could not be opened: ");
    // A copy of this program's own data database (its file, not the one open).
    QTest::newRow("this program's own database") << QStringLiteral("<own>") << QStringList()
        << QStringLiteral("The selected database is already this program's own data database, not an older client database.");
}

void TestImportRun::refusesAnOlderFileBeforeDeleting()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, says);
    SeedEarlierRows();
    if (fixture.isEmpty()) {
        OlderIntakeFile older(OlderPath(), leftOut);
        AddClients(older);
    } else if (fixture == QLatin1String("<own>")) {
        m_chosenFile = m_folder->Build(QStringLiteral("Copy of IntakeDB.mdb"), QStringLiteral("data.sql"));
    } else {
        m_chosenFile = QStringLiteral(INTAKE_SOURCE_DIR "/tests/fixtures/mdb/") + fixture;
    }
    ChooseImport();
    QCOMPARE(m_messages->Prompts().size(), 2);
    QCOMPARE(m_messages->Prompts().at(0), kQuestion);
    QVERIFY2(m_messages->Prompts().at(1).startsWith(says), qPrintable(m_messages->Prompts().at(1)));
    QVERIFY(m_messages->Prompts().at(1).endsWith(kNothingChanged));
    QCOMPARE(AllRows(), EarlierRows());
    QVERIFY(m_reports.isEmpty());
}

// A row the data database refuses half-way (the fifth client's set-up):
// the error report, and every table as it was before the import.
void TestImportRun::failureHalfWayLeavesTheDatabaseAsItWas()
{
    SeedEarlierRows();
    {
        OlderIntakeFile older(OlderPath());
        AddClients(older);
    }
    RefuseTechnologyOf(QStringLiteral("100000005"));
    TestSession().gCurrentSocSecNo = QStringLiteral("999999999");
    m_messages->Answer(vbYes).Answer(vbCancel);
    auto* menu = qobject_cast<MainMenu*>(ScreenRegistry::Load(QStringLiteral("MainMenu")));
    QVERIFY_THROWS_EXCEPTION(ProgramTerminated, menu->mnuImport_Click());
    QCOMPARE(m_messages->Prompts().size(), 2);
    QVERIFY2(m_messages->Prompts().at(1).startsWith(QStringLiteral("Unexpected Error in MainMenu:mnuImport_Click")),
             qPrintable(m_messages->Prompts().at(1)));
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("999999999"));  // no client of the run became current
    UnloadScreens();
    OpenDataConnection(m_connect);
    QCOMPARE(AllRows(), EarlierRows());
}

void TestImportRun::noAnswerOrNoFileChangesNothing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("No") << int(vbNo) << QStringList{kQuestion};
    QTest::newRow("Cancel in the dialog")
        << int(vbYes) << QStringList{kQuestion, QStringLiteral("No Database was selected to import")};
}

void TestImportRun::noAnswerOrNoFileChangesNothing()
{
    QFETCH(int, answer);
    QFETCH(QStringList, prompts);
    SeedEarlierRows();
    m_chosenFile.clear();
    ChooseImport(answer);
    QCOMPARE(m_messages->Prompts(), prompts);
    QCOMPARE(AllRows(), EarlierRows());
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(StatusPanelText(ScreenRegistry::Find(QStringLiteral("MainMenu")), 1), gDefaultStatusText);
    QVERIFY(!QApplication::overrideCursor());
}

void TestImportRun::refusesWhoMayNotImport_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("beforeTheQuestion");  // a statement run before the command, or empty
    QTest::addColumn<QString>("whileChoosing");      // a statement another workstation runs meanwhile
    QTest::addColumn<QStringList>("prompts");
    const QString addClient = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName) VALUES ('999999999', 'Earlier')");
    QTest::newRow("a user who is no administrator") << 3 << QString() << QString() << QStringList{kNotAvailable};
    QTest::newRow("a database holding clients")
        << 9 << addClient << QString()
        << QStringList{kNotAvailable + QStringLiteral("\r\nThe database already holds client records: records are "
                                                      "imported into an empty database only.")};
    QTest::newRow("clients added meanwhile")
        << 9 << QString() << addClient
        << QStringList{kQuestion, QStringLiteral("The database already holds client records: records are imported "
                                                 "into an empty database only.") + kNothingChanged};
    QTest::newRow("the administrator's rights taken meanwhile")
        << 9 << QString() << QStringLiteral("UPDATE UserNames SET UserType = 1 WHERE ID = 1")
        << QStringList{kQuestion, QStringLiteral("Only an administrator can import client records.") + kNothingChanged};
}

void TestImportRun::refusesWhoMayNotImport()
{
    QFETCH(int, userType);
    QFETCH(QString, beforeTheQuestion);
    QFETCH(QString, whileChoosing);
    QFETCH(QStringList, prompts);
    SeedEarlierRows();
    {
        OlderIntakeFile older(OlderPath());
        AddClients(older);
    }
    TestSession().gUserAccess[0] = userType;
    if (!beforeTheQuestion.isEmpty())
        TestSession().gDataConnection->Execute(beforeTheQuestion);
    if (!whileChoosing.isEmpty())
        m_whileChoosing = [whileChoosing] {
            Connection other;  // another workstation
            other.Open(TestSession().gDataConnect);
            other.Execute(whileChoosing);
        };
    ChooseImport();
    QCOMPARE(m_messages->Prompts(), prompts);
    const bool clientAdded = beforeTheQuestion.startsWith(QLatin1String("INSERT")) || whileChoosing.startsWith(QLatin1String("INSERT"));
    QCOMPARE(AllRows(), (clientAdded ? QStringLiteral("999999999,Earlier") : QString()) + EarlierRows());
    QVERIFY(m_reports.isEmpty());
}

void TestImportRun::opensClientIntakeOnTheLastClientImported_data()
{
    QTest::addColumn<QVariantList>("lastRows");  // the older clients after the one imported
    QTest::addColumn<QStringList>("logged");     // their rows of the log, ErrorCode and ErrorValue
    const QVariant null;
    QTest::newRow("its number again")
        << QVariantList{Client("12345678", "Kit", "Kane")} << QStringList{"012345678,20,Kit Kane", "012345678,20,12345678"};
    QTest::newRow("a number with a letter")
        << QVariantList{Client("98765432A", "Lou", "Lind")} << QStringList{"98765432A,21,Lou Lind"};
    QTest::newRow("a number too long for the new column")
        << QVariantList{Client("9876543210", "Lou", "Lind")} << QStringList{"9876543210,21,Lou Lind"};
    QTest::newRow("no last name")
        << QVariantList{Client("987654321", "Cher", "", {{"LastName", null}})} << QStringList{"987654321,25,Cher "};
    QTest::newRow("no first name, blanks for a last one")
        << QVariantList{Client("987654321", "", "   ", {{"FirstName", null}})} << QStringList{"987654321,25,    "};
}

// After an import whose last older row is refused, Client Intake opens on the
// last client imported, which lost the leading zero of its number in the
// older file, and the client list reaches it.
void TestImportRun::opensClientIntakeOnTheLastClientImported()
{
    QFETCH(QVariantList, lastRows);
    QFETCH(QStringList, logged);
    {
        OlderIntakeFile older(OlderPath());
        older.Add(Client("12345678", "Maria Guadalupe", "Rodriguez-Villanueva"));
        for (const QVariant& row : lastRows)
            older.Add(row.toHash());
    }
    TestSession().gCurrentSocSecNo = QStringLiteral("555667777");  // a client of the emptied tables
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("012345678"));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorValue FROM ErrorTable "
                                        "WHERE ErrorCode IN (20, 21, 25) AND ErrorField = 'SocSecNo' ORDER BY ErrorID"))),
             logged);
    QCOMPARE(Query(QStringLiteral("SELECT SocSecNo, LastName FROM Intake")), QStringLiteral("012345678,Rodriguez-Villanueva"));

    gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    auto* form = qobject_cast<frmIntake*>(ScreenRegistry::Load(QStringLiteral("frmIntake")));
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    Settle();
    QCOMPARE(m_messages->Prompts(), QStringList{kQuestion});  // no error report
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtSSN"))->text(), QStringLiteral("012-34-5678"));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("cboClients"))->currentText(),
             QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
    QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("012345678"));
}

void TestImportRun::importsNumbersWithoutTheirLeadingZeros_data()
{
    QTest::addColumn<QString>("columnType");  // of the older SocSecNo
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QString>("current");  // the client imported last, in the older file's order
    const QString other = QStringLiteral("111223333");
    QTest::newRow("eight characters") << QStringLiteral("TEXT") << QVariant(QStringLiteral("12345678"))
                                      << QStringLiteral("012345678")
                                      << QStringList{QStringLiteral("012345678,1,SocSecNo,12345678")}
                                      << QStringLiteral("012345678");
    QTest::newRow("seven characters") << QStringLiteral("TEXT") << QVariant(QStringLiteral("2345678"))
                                      << QStringLiteral("002345678")
                                      << QStringList{QStringLiteral("002345678,1,SocSecNo,2345678")}
                                      << QStringLiteral("002345678");
    // A number column cannot keep leading zeros: they come back unlogged.
    QTest::newRow("a whole-number column") << QStringLiteral("INTEGER") << QVariant(12345678)
                                           << QStringLiteral("012345678") << QStringList() << other;
    QTest::newRow("a number column") << QStringLiteral("REAL") << QVariant(1234567.0)
                                     << QStringLiteral("001234567") << QStringList() << other;
    QTest::newRow("nine digits in a number column") << QStringLiteral("INTEGER") << QVariant(987654321)
                                                    << QStringLiteral("987654321") << QStringList()
                                                    << QStringLiteral("987654321");
}

// The client and every row of it under the number imported; the older
// client's other rows in the older file keep theirs.
void TestImportRun::importsNumbersWithoutTheirLeadingZeros()
{
    QFETCH(QString, columnType);
    QFETCH(QVariant, number);
    QFETCH(QString, imported);
    QFETCH(QStringList, logged);
    QFETCH(QString, current);
    {
        OlderIntakeFile older(OlderPath(), {}, {{QStringLiteral("SocSecNo"), columnType}});
        QVariantHash row = Client("", "Guadalupe", "Rodriguez-Villanueva", {
            {"Employed", "Y"}, {"EmpName", "Sacramento Tire Co"}, {"EmpStartDate", "3/1/1999"},
            {"PrevEmployer", "Fresno Bakery"}, {"PrevLastDate", "1998"}, {"WorkAccTech", "JAWS"}});
        row.insert(QStringLiteral("SocSecNo"), number);
        older.Add(row);
        older.Add(Client("111223333", "Ann", "Able"));
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    const QString n = imported;
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, FirstName FROM Intake ORDER BY LastName"))),
             QStringList({"111223333,Ann", n + ",Guadalupe"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT EmployerID, SocSecNo FROM Employers ORDER BY EmployerID"))),
             QStringList({"1," + n, "2," + n}));
    QCOMPARE(Query(QStringLiteral("SELECT SocSecNo, Location FROM Technology")), n + QStringLiteral(",2"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM Income WHERE SocSecNo = '%1'").arg(n)), QStringLiteral("1"));
    QCOMPARE(Query(QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable "
                                  "WHERE ErrorCode <> 19 ORDER BY ErrorID")),
             logged.join(u'|'));
    QCOMPARE(TestSession().gCurrentSocSecNo, current);
}

// Older dates written with two-digit years, amounts below zero, phone numbers
// with extensions, and previous jobs whose days cannot be read, as a site's
// database of the late nineties holds them; the day of the import is fixed.
void TestImportRun::carriesOverTwoDigitYearsAmountsAndPhones()
{
    platform::ScopedClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    {
        OlderIntakeFile older(OlderPath(), {}, {{QStringLiteral("EmpAmount"), QStringLiteral("REAL")},
                                                {QStringLiteral("PrevEmpAmount"), QStringLiteral("REAL")}});
        older.Add(Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva", {
            {"Birthdate", "1/1/29"}, {"LastEyeExam", "6/3/29"}, {"HomePhone", "(916) 555-0101"},
            {"Employed", "Y"}, {"EmpName", "Sacramento Tire Co"}, {"EmpStartDate", "4/1/26"}, {"EmpAmount", -500},
            {"WorkPhoneCopy", "(916) 555-0000 x12"}, {"SupvPhone", "916.555.0199 ext. 7"},
            {"PrevEmployer", "Fresno Bakery"}, {"PrevLastDate", "6/15/29"}, {"PrevEmpLong", "2 YRS"}}));
        older.Add(Client("523456790", "Bartholomew", "Okonkwo-Fitzgerald", {
            {"Birthdate", "3/5/25"}, {"Employed", "Y"}, {"EmpName", "Delta Cannery"}, {"EmpStartDate", "11/2/98"},
            {"Wages", "8-10/HR"}, {"PrevEmployer", "Stockton Press"}, {"PrevLastDate", "6/15/05"},
            {"PrevEmpLong", "18 MOS"}, {"PrevEmpAmount", -1200}}));
        older.Add(Client("523456791", "Li", "Nguyen", {
            {"Birthdate", "7/4/76"}, {"PrevPosition", "Clerk"}, {"PrevLastDate", "12/30/1899"},
            {"PrevEmpLong", "unknown"}}));
        older.Add(Client("523456792", "Ana", "Silva", {{"Birthdate", "2/14/2031"}}));
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, Birthdate, LastEyeExam, HomePhone FROM Intake ORDER BY SocSecNo"))),
             QStringList({"523456789,1929-01-01,1929-06-03,9165550101", "523456790,1925-03-05,<null>,<null>",
                          "523456791,1976-07-04,<null>,<null>", "523456792,<null>,<null>,<null>"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, EmployerName, HireDate, TermDate, Salary, SalaryRate, "
                                        "EmployerPhone, SupervisorPhone FROM Employers ORDER BY EmployerID"))),
             QStringList({"523456789,Sacramento Tire Co,2026-04-01,<null>,0,0,9165550000,9165550199",
                          "523456789,Fresno Bakery,<null>,1900-01-01,0,0,<null>,<null>",
                          "523456790,Delta Cannery,1998-11-02,<null>,8,1,<null>,<null>",
                          "523456790,Stockton Press,2003-12-15,2005-06-15,0,0,<null>,<null>",
                          "523456791,<null>,<null>,1900-01-01,0,0,<null>,<null>"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable "
                                        "WHERE ErrorCode NOT IN (19) ORDER BY ErrorID"))),
             QStringList({"523456789,24,WorkPhoneCopy,(916) 555-0000 x12", "523456789,22,EmpStartDate,4/1/26",
                          "523456789,24,SupvPhone,916.555.0199 ext. 7",
                          "523456789,3,EmpAmount,-500", "523456789,4,PrevLastDate,6/15/29",
                          "523456789,22,Birthdate,1/1/29", "523456789,22,LastEyeExam,6/3/29",
                          "523456790,22,EmpStartDate,11/2/98",
                          "523456790,3,Wages,8-10/HR", "523456790,3,PrevEmpAmount,-1200",
                          "523456790,22,Birthdate,3/5/25",
                          "523456791,4,PrevLastDate,12/30/1899",
                          "523456792,23,Birthdate,2/14/2031"}));
    // What the log says of each, in the shipped words.
    QCOMPARE(Lines(Query(QStringLiteral("SELECT DISTINCT ErrorCode, Description FROM ErrorTable LEFT JOIN ErrorCodes "
                                        "ON ErrorTable.ErrorCode = ErrorCodes.ID WHERE ErrorCode IN (3, 22, 23, 24) "
                                        "ORDER BY ErrorCode"))),
             QStringList({"3,Pay unknown, minimum, a range or minus: PrevWage/PrevEmpAmount previous job, Wages/EmpAmount current",
                          "22,Date with a two-digit year: check the century",
                          "23,Birth date in the future: left empty",
                          "24,Phone extension not carried over: number imported without it"}));
}

// An older database as a site of the late nineties kept it: numbers with the
// input mask's dashes, previous jobs whose last day is unknown or no date,
// names, addresses, medications, employers and set-ups longer than the new
// columns, phone numbers with a long-distance 1 or of other lengths, and
// dates of service and exams with two-digit years. Every client is read back
// as the program finds it: the client list, the monthly wage of the income
// tab, the intake printout's current and prior jobs, the phone boxes, and
// the error log under its shipped headings.
void TestImportRun::keepsOlderValuesAsSitesWroteThem()
{
    platform::ScopedClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    const QString longFirst = QStringLiteral("Maria Guadalupe Esperanza de los Angeles Villanuevas");  // 52
    const QString longAddress = QStringLiteral("Apartment 14B, Building 3, Sacramento Valley Senior Housing Cooperative, "
                                               "2250 North Watt Avenue Extension");  // 107
    const QString longMeds = QStringLiteral("Metformin 500 mg twice daily with meals; Lisinopril 10 mg every morning; "
                                            "Atorvastatin 20 mg at bedtime; Timolol 0.5% eye drops one drop each eye "
                                            "twice daily; Latanoprost 0.005% one drop at night; Aspirin 81 mg daily; "
                                            "Vitamin D3 1000 IU daily; Calcium 600 mg twice daily");  // 280
    const QString longEmployer = QStringLiteral("Sacramento Regional Transit District Maintenance and Operations");
    const QString longSystem = QStringLiteral("Gateway 2000 P5-90 Pentium tower with 17-inch monitor and speakers");
    {
        // Dates of service kept as texts, as an older form's boxes wrote them.
        OlderIntakeFile older(OlderPath(), {}, {{QStringLiteral("DateCurrSrv"), QStringLiteral("TEXT")},
                                                {QStringLiteral("FirstDate"), QStringLiteral("TEXT")}});
        older.Add(Client("523-45-6701", longFirst.toUtf8().constData(), "Rodriguez-Villanueva", {
            {"Address", longAddress}, {"CurrMeds", longMeds},
            {"HomePhone", "+1 916 555 1234"}, {"WorkPhone", "1-800-555-0199"}, {"EmergPhone", "555-12345"},
            {"MDPhone", "+44 20 7946 0958"},
            {"DateCurrSrv", "1/1/29"}, {"FirstDate", "3/15/98"}, {"LastEyeExam", "6/3/05"}, {"LastDRExam", "11/30/99"},
            {"Employed", "Y"}, {"EmpName", longEmployer}, {"EmpStartDate", "4/1/96"}, {"EmpAmount", "9.50"},
            {"Wages", "/HR"}, {"SupvPhone", "916 555 000"},
            {"PrevEmployer", "Fresno Bakery"}, {"PrevLastDate", "UNKNOWN"}, {"PrevEmpAmount", "12500"},
            {"HomeSys", longSystem}}));
        older.Add(Client("523 45 6702", "Bartholomew", "Okonkwo-Fitzgerald", {
            {"PrevEmployer", "Stockton Press"}, {"PrevLastDate", "13/45/1999"}, {"PrevEmpLong", "2 YRS"},
            {"PrevWage", "$12,500/YR"}}));
        // One number written both ways, and one that is no number.
        older.Add(Client("523456703", "Kimberly", "King-Harrington"));
        older.Add(Client("523-45-6703", "Kit", "Kane"));
        older.Add(Client("52-345-6704", "Lou", "Lind"));
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    const QString maria = QStringLiteral("523456701"), bart = QStringLiteral("523456702");

    // The clients as the client lists show them.
    ClientListModel* list = SharedClientList(TestSession());
    QVERIFY(list);
    QStringList listed;
    for (int row = 0; row < list->rowCount(); ++row)
        listed << list->data(list->index(row)).toString();
    QCOMPARE(listed, QStringList({"Kane, Kit", "Okonkwo-Fitzgerald, Bartholomew",
                                  "Rodriguez-Villanueva, Maria Guadalupe Esperanza de los Angeles"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, Address, CurrMeds, HomePhone, WorkPhone, EmergPhone, MDPhone, "
                                        "DateCurrSrv, FirstDate, LastEyeExam, LastDRExam FROM Intake ORDER BY SocSecNo"))),
             QStringList({maria + ",Apartment 14B, Building 3, Sacramento Valley Senior Housing Cooperative, 2250 North Watt "
                                  "Avenue," + longMeds.left(longMeds.indexOf(QLatin1String(" mg twice daily"), 240))
                              + ",9165551234,8005550199,555-12345,+44 20 7946 0958,1929-01-01,1998-03-15,2005-06-03,1999-11-30",
                          bart + ",<null>,<null>,<null>,<null>,<null>,<null>,2001-02-03,<null>,<null>,<null>",
                          "523456703,<null>,<null>,<null>,<null>,<null>,<null>,2001-02-03,<null>,<null>,<null>"}));
    // Client Intake shows each phone kept as written, so its Save asks for
    // it (never storing another number, or none); a number as the phone
    // format shows it.
    gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    TestSession().gCurrentSocSecNo = maria;
    auto* form = qobject_cast<frmIntake*>(ScreenRegistry::Load(QStringLiteral("frmIntake")));
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    Settle();
    const QList<std::pair<const char*, const char*>> boxes = {
        {"txtEmergPhone", "555-12345"}, {"txtMDPhone", "+44 20 7946 0958"}, {"txtSupervisorPhone", "916 555 000"},
        {"txtWorkPhone", "(800) 555-0199"}, {"txtHomePhone", "(916) 555-1234"}};
    auto* tabs = form->findChild<QTabWidget*>();
    QVERIFY(tabs);
    QHash<QString, QString> seen;  // each box as its tab shows it
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        Settle();
        for (const auto& [name, shown] : boxes)
            if (auto* box = tabs->currentWidget()->findChild<QLineEdit*>(QLatin1String(name)); box && box->isVisible())
                seen[QLatin1String(name)] = box->text();
    }
    for (const auto& [name, shown] : boxes) {
        QCOMPARE(seen.value(QLatin1String(name)), QLatin1String(shown));
        QCOMPARE(PhoneBoxError(QLatin1String(shown), QStringLiteral("Phone Number")).isEmpty(), shown[0] == '(');
    }
    ScreenRegistry::Unload(QStringLiteral("frmIntake"));

    // The jobs: a previous job stays one whatever its last day.
    QCOMPARE(Lines(Query(QStringLiteral("SELECT EmployerID, SocSecNo, EmployerName, HireDate, TermDate, Salary, SalaryRate, "
                                        "SupervisorPhone FROM Employers ORDER BY EmployerID"))),
             QStringList({"1," + bart + ",Stockton Press,<null>,1900-01-01,12500,4,<null>",
                          "2," + maria + ",Sacramento Regional Transit District Maintenance,1996-04-01,<null>,9.5,1,916 555 000",
                          "3," + maria + ",Fresno Bakery,<null>,1900-01-01,12500,4,<null>"}));
    TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET DaysPerWeek = 5, HoursPerDay = 8 WHERE EmployerID = 2"));
    QCOMPARE(GetSalary(*TestSession().gDataConnection, maria), platform::Money::FromCents(164540));  // 9.50 an hour, 40 hours a week: the current job alone
    QCOMPARE(GetSalary(*TestSession().gDataConnection, bart), platform::Money());                   // no current job
    QCOMPARE(Query(IntakeEmployersSQL(maria, true)).section(u',', 3, 3), QStringLiteral("Sacramento Regional Transit District Maintenance"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM (%1) AS Jobs").arg(IntakeEmployersSQL(bart, true))), QStringLiteral("0"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM (%1) AS Jobs").arg(IntakeEmployersSQL(bart, false))), QStringLiteral("1"));
    QCOMPARE(Query(QStringLiteral("SELECT SocSecNo, Location, System FROM Technology")),
             maria + QStringLiteral(",1,Gateway 2000 P5-90 Pentium tower with 17-inch"));

    // The log: every older value the new record does not hold as written,
    // under the heading report 10 prints; a text longer than the log's
    // column (255 characters) in pieces; the second client of a number with
    // every value it holds.
    const QString cut = QStringLiteral("Text longer than its new column: cut to fit; the whole older text is logged here");
    const QString date = QStringLiteral("Date with a two-digit year: check the century");
    const QString number =
        QStringLiteral("Social Security number not kept as 9 digits: imported with its leading zeros or without its dashes");
    const QString lastDay =
        QStringLiteral("Previous job: last day unknown or unreadable: stored as 01/01/1900, the job stays a previous job");
    const QString kept = QStringLiteral("Phone number not of 10 or 7 digits: kept as written; correct it on the form");
    const QString one = QStringLiteral("Phone number of 11 digits: the leading 1 dropped");
    const QString twice = QStringLiteral("Social Security number occurs more than once: client not imported");
    QCOMPARE(Lines(Query(QStringLiteral("SELECT ErrorTable.SocSecNo, ErrorField, ErrorValue, Description FROM ErrorTable "
                                        "LEFT JOIN ErrorCodes ON ErrorTable.ErrorCode = ErrorCodes.ID "
                                        "WHERE ErrorCode NOT IN (19) ORDER BY ErrorID"))),
             QStringList({"52-345-6704,SocSecNo,Lou Lind,Social Security number is longer than 9 characters, not digits, "
                          "or all zeros: client not imported",
                          bart + ",SocSecNo,523 45 6702," + number,
                          bart + ",PrevLastDate,13/45/1999," + lastDay,
                          maria + ",SocSecNo,523-45-6701," + number,
                          maria + ",EmpName," + longEmployer + u',' + cut,
                          maria + ",EmpStartDate,4/1/96," + date,
                          maria + ",SupvPhone,916 555 000," + kept,
                          maria + ",PrevLastDate,UNKNOWN," + lastDay,
                          maria + ",HomeSys," + longSystem + u',' + cut,
                          maria + ",FirstName," + longFirst + u',' + cut,
                          maria + ",Address," + longAddress + u',' + cut,
                          maria + ",HomePhone,+1 916 555 1234," + one,
                          maria + ",WorkPhone,1-800-555-0199," + one,
                          maria + ",DateCurrSrv,1/1/29," + date,
                          maria + ",FirstDate,3/15/98," + date,
                          maria + ",EmergPhone,555-12345," + kept,
                          maria + ",LastEyeExam,6/3/05," + date,
                          maria + ",MDPhone,+44 20 7946 0958," + kept,
                          maria + ",LastDRExam,11/30/99," + date,
                          maria + ",CurrMeds," + longMeds.left(255) + u',' + cut,
                          maria + ",CurrMeds," + longMeds.mid(255) + u',' + cut,
                          "523456703,SocSecNo,523-45-6703," + number,
                          "523456703,SocSecNo,Kimberly King-Harrington," + twice,
                          "523456703,SocSecNo,523456703," + twice, "523456703,FirstName,Kimberly," + twice,
                          "523456703,LastName,King-Harrington," + twice, "523456703,Sex,F," + twice,
                          "523456703,Marital,Single," + twice, "523456703,State,VT," + twice,
                          "523456703,ZIP,05401," + twice, "523456703,County,Essex," + twice,
                          "523456703,Birthdate,03/04/1960," + twice, "523456703,Dependents,2," + twice,
                          "523456703,DateCurrSrv,2001-02-03," + twice, "523456703,Status,New," + twice,
                          "523456703,Ethnic,White," + twice, "523456703,Education,GED," + twice,
                          "523456703,Degree Field,Art," + twice, "523456703,Goals,work," + twice,
                          "523456703,PrimDisable,Low vision," + twice, "523456703,SecDisable,None," + twice,
                          "523456703,Citizen,Y," + twice, "523456703,Employed,N," + twice, "523456703,VET,no," + twice}));
}

// After an import the Tools command goes at once; chosen again (by its key
// before the menu followed), it says why, under the main menu's title, as
// the import's own messages are.
void TestImportRun::offersTheImportOnlyIntoAnEmptyDatabase()
{
    gScreenTitle = QStringLiteral("Client Intake - Initialization");  // as the start-up left it
    {
        OlderIntakeFile older(OlderPath());
        older.Add(Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva"));
    }
    auto* menu = qobject_cast<MainMenu*>(ScreenRegistry::Load(QStringLiteral("MainMenu")));
    QVERIFY(menu);
    menu->SetMenusForUserType(UserType::Administrator);
    QVERIFY(MenuItem(menu, QStringLiteral("mnuTools"))->isVisible());
    m_chosenFile.clear();
    ChooseImport();  // no file chosen: still offered
    QVERIFY(MenuItem(menu, QStringLiteral("mnuTools"))->isVisible());
    m_chosenFile = OlderPath();
    ChooseImport();
    QVERIFY(!MenuItem(menu, QStringLiteral("mnuTools"))->isVisible());
    menu->mnuImport_Click();
    QCOMPARE(m_messages->Prompts(),
             QStringList({kQuestion, QStringLiteral("No Database was selected to import"), kQuestion,
                          kNotAvailable + QStringLiteral("\r\nThe database already holds client records: records are "
                                                         "imported into an empty database only.")}));
    for (const MessageRequest& shown : m_messages->Shown())
        QCOMPARE(shown.title, QStringLiteral("Main Menu"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM Intake")), QStringLiteral("1"));
}

INTAKE_TEST_MAIN_EACH_BACKEND(TestImportRun)
// More clients than a server takes in one statement: every row written, each
// job and set-up with its client's values, and the error log in the order
// the run logged it.
void TestImportRun::importsHundredsOfClientsInOrder()
{
    {
        OlderIntakeFile older(OlderPath());
        AddManyClients(older);
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("200000700"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*), MIN(SocSecNo), MAX(SocSecNo) FROM Intake")),
             QStringLiteral("700,200000001,200000700"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM Employers")), QStringLiteral("700"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM Technology")), QStringLiteral("350"));
    QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM Income")), QStringLiteral("700"));
    // The employer numbers follow the clients, the current job before the previous one.
    QCOMPARE(Lines(Query(QStringLiteral("SELECT EmployerID, SocSecNo, EmployerName, HireDate, TermDate, Salary, SalaryRate "
                                        "FROM Employers WHERE EmployerID IN (1, 2, 699, 700) ORDER BY EmployerID"))),
             Lines(QStringLiteral("1,200000002,Employer 2,1999-01-15,<null>,9.25,1|2,200000002,Former Co,1996-06-15,1998-06-15,0,0|"
                                  "699,200000700,Employer 700,1999-01-15,<null>,9.25,1|700,200000700,Former Co,1996-06-15,1998-06-15,0,0")));
    QCOMPARE(Query(QStringLiteral("SELECT SocSecNo, Location, System, BrailleID FROM Technology WHERE SocSecNo = '200000388'")),
             QStringLiteral("200000388,1,PC,2"));
    QCOMPARE(Query(QStringLiteral("SELECT SocSecNo, CountyID FROM Intake WHERE SocSecNo IN ('200000699', '200000700') "
                                  "ORDER BY SocSecNo")),
             QStringLiteral("200000699,5|200000700,0"));
    // The log's rows of code 14, one for each seventh client, in the run's order.
    QStringList expected;
    for (int c = 7; c <= 700; c += 7)
        expected << QStringLiteral("%1,Nowhere %2").arg(200000000 + c).arg(c);
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, ErrorValue FROM ErrorTable WHERE ErrorCode = 14 ORDER BY ErrorID"))),
             expected);
}

// A row the data database refuses near the end of a long run (after the
// first statements of rows have gone in): every table as it was.
void TestImportRun::failureInALaterStatementLeavesTheDatabaseAsItWas()
{
    SeedEarlierRows();
    {
        OlderIntakeFile older(OlderPath());
        AddManyClients(older);
    }
    RefuseTechnologyOf(QStringLiteral("200000690"));
    TestSession().gCurrentSocSecNo = QStringLiteral("999999999");
    m_messages->Answer(vbYes).Answer(vbCancel);
    auto* menu = qobject_cast<MainMenu*>(ScreenRegistry::Load(QStringLiteral("MainMenu")));
    QVERIFY_THROWS_EXCEPTION(ProgramTerminated, menu->mnuImport_Click());
    QVERIFY2(m_messages->Prompts().at(1).startsWith(QStringLiteral("Unexpected Error in MainMenu:mnuImport_Click")),
             qPrintable(m_messages->Prompts().at(1)));
    QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("999999999"));
    UnloadScreens();
    OpenDataConnection(m_connect);
    QCOMPARE(AllRows(), EarlierRows());
}

#include "tst_import_run.moc"
#include "moc_ImportRunTest.cpp"
