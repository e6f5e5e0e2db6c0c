// The legacy import of older files as sites bring them: an Access file
// converted into SQLite, whose typed date columns hold dates with two-digit
// years and a time of day as the converter writes them; and older values the
// import changes or leaves behind, each change in the log: income amounts
// that are no plain number, years of two digits, a site's own columns and
// tables, a number that two clients share (the second kept in the log),
// and texts cut to their new columns. Run on SQLite and MariaDB.
#include "import/ImportRunTest.h"
#include "import/OlderClients.h"
#include "import/OlderIntakeFile.h"
#include "platform/system/Clock.h"

#include <QTest>

using namespace platform;
using namespace import_run;

namespace {

// The log without the columns the older edition never had, as report 10
// lists it: number, code, older column, value.
QStringList LoggedRows()
{
    const QString rows = Query(QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable "
                                              "WHERE ErrorCode <> 19 ORDER BY ErrorID"));
    return rows.isEmpty() ? QStringList() : Lines(rows);
}

} // namespace

class TestImportConverted : public ImportRunTest {
    Q_OBJECT
public:
    explicit TestImportConverted(QString backend)
        : ImportRunTest(std::move(backend), QStringLiteral("import_converted_data")) {}

private slots:
    void importsTwoDigitYearsOfTypedDateColumns();
    void logsWhatItChanges_data();
    void logsWhatItChanges();
};

// Typed date columns of a converted file hold "MM/DD/YY HH:MM:SS": each date
// takes the century the import chooses for a past event (a birth date one
// that makes the client of working age), logged as a date typed with a
// two-digit year is, and a birth date of 1929 is no birth date to come.
void TestImportConverted::importsTwoDigitYearsOfTypedDateColumns()
{
    platform::ScopedClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    QHash<QString, QString> typed;
    for (const char* column : {"Birthdate", "DateCurrSrv", "FirstDate", "LastEyeExam", "LastDRExam", "EmpStartDate",
                               "HireDate", "PrevLastDate"})
        typed.insert(QLatin1String(column), QStringLiteral("DATETIME"));
    {
        OlderIntakeFile older(OlderPath(), {}, typed);
        older.Add(Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva", {
            {"Birthdate", "03/05/25 00:00:00"}, {"DateCurrSrv", "01/01/29 00:00:00"}, {"FirstDate", "03/15/98 00:00:00"},
            {"LastEyeExam", "1999-11-30"}, {"LastDRExam", "06/03/05 00:00:00"},
            {"Employed", "Y"}, {"EmpName", "Sacramento Tire Co"}, {"EmpStartDate", "04/01/96 00:00:00"},
            {"PrevEmployer", "Fresno Bakery"}, {"PrevLastDate", "06/15/05 00:00:00"}, {"PrevEmpLong", "2 YRS"}}));
        older.Add(Client("523456790", "Bartholomew", "Okonkwo-Fitzgerald", {
            {"Birthdate", "01/01/29 00:00:00"}, {"DateCurrSrv", "2001-02-03"}, {"FirstDate", "12/30/99 00:00:00"}}));
        older.Add(Client("523456791", "Li", "Nguyen", {
            {"Birthdate", "07/04/76 00:00:00"}, {"DateCurrSrv", "12/08/1948"}, {"HireDate", "11/02/98 00:00:00"},
            {"EmpName", "Delta Cannery"}}));
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, Birthdate, DateCurrSrv, FirstDate, LastEyeExam, LastDRExam "
                                        "FROM Intake ORDER BY SocSecNo"))),
             QStringList({"523456789,1925-03-05,1929-01-01,1998-03-15,1999-11-30,2005-06-03",
                          "523456790,1929-01-01,2001-02-03,1999-12-30,<null>,<null>",
                          "523456791,1976-07-04,1948-12-08,<null>,<null>,<null>"}));
    QCOMPARE(Lines(Query(QStringLiteral("SELECT SocSecNo, EmployerName, HireDate, TermDate FROM Employers "
                                        "ORDER BY EmployerID"))),
             QStringList({"523456789,Sacramento Tire Co,1996-04-01,<null>",
                          "523456789,Fresno Bakery,2003-06-15,2005-06-15",
                          "523456791,Delta Cannery,1998-11-02,<null>"}));
    QCOMPARE(LoggedRows(),
             QStringList({"523456789,22,EmpStartDate,04/01/96 00:00:00", "523456789,22,Birthdate,03/05/25 00:00:00",
                          "523456789,22,DateCurrSrv,01/01/29 00:00:00", "523456789,22,FirstDate,03/15/98 00:00:00",
                          "523456789,22,LastDRExam,06/03/05 00:00:00",
                          "523456790,22,Birthdate,01/01/29 00:00:00", "523456790,22,FirstDate,12/30/99 00:00:00",
                          "523456791,9,Employed,N", "523456791,22,HireDate,11/02/98 00:00:00"}));
}

void TestImportConverted::logsWhatItChanges_data()
{
    QTest::addColumn<QStringList>("typed");         // "column TYPE" of the older Intake
    QTest::addColumn<QStringList>("siteColumns");   // the site's own columns of the older Intake
    QTest::addColumn<QStringList>("siteTables");    // statements of the site's own tables
    QTest::addColumn<QVariantList>("clients");
    QTest::addColumn<QString>("query");             // what was stored
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("logged");

    const QString maria = QStringLiteral("523456789");
    QTest::newRow("income amounts by the wage's rule")
        << QStringList{QStringLiteral("VA CURRENCY")} << QStringList() << QStringList()
        << QVariantList{Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva", {
               {"GA", "-500"}, {"SSI", "12.5K"}, {"SSDI", "$1,200.00"}, {"VA", -75.5}, {"Unknown", "250"},
               {"Pension", "300-400"}})}
        << QStringLiteral("SELECT SocSecNo, GA, SSI, SSDI, VA, Other, Pension FROM Income")
        << QStringList{maria + ",0,12500,1200,0,250,300"}
        << QStringList{maria + ",29,GA,-500", maria + ",29,Pension,300-400", maria + ",29,SSI,12.5K",
                       maria + ",29,VA,-75.5"};
    QTest::newRow("a job's amount in thousands")
        << QStringList() << QStringList() << QStringList()
        << QVariantList{Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva", {
               {"Employed", "Y"}, {"EmpName", "Delta Cannery"}, {"EmpStartDate", "1/15/1999"}, {"EmpAmount", "12K"}})}
        << QStringLiteral("SELECT SocSecNo, Salary, SalaryRate FROM Employers")
        << QStringList{maria + ",12000,4"} << QStringList();
    QTest::newRow("years of two digits")
        << QStringList{QStringLiteral("PrevSrvYear2 TEXT")} << QStringList() << QStringList()
        << QVariantList{Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva",
                               {{"PrevSrvYear1", 99}, {"PrevSrvYear2", "01"}}),
                        Client("523456790", "Bartholomew", "Okonkwo-Fitzgerald", {{"PrevSrvYear1", 1998}})}
        << QStringLiteral("SELECT SocSecNo, PrevSrvYear1, PrevSrvYear2 FROM Intake ORDER BY SocSecNo")
        << QStringList{maria + ",1999,2001", "523456790,1998,<null>"}
        << QStringList{maria + ",22,PrevSrvYear1,99", maria + ",22,PrevSrvYear2,01"};
    QTest::newRow("a site's own columns and tables")
        << QStringList() << QStringList{QStringLiteral("Case Worker"), QStringLiteral("Site.Flag")}
        << QStringList{QStringLiteral("CREATE TABLE SiteNotes (ID INTEGER, Note TEXT)"),
                       QStringLiteral("CREATE TABLE \"Referral Sources\" (Name TEXT)")}
        << QVariantList{Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva",
                               {{"Case Worker", "J. Ortiz"}, {"Site.Flag", "X"}})}
        << QStringLiteral("SELECT SocSecNo, LastName FROM Intake")
        << QStringList{maria + ",Rodriguez-Villanueva"}
        << QStringList{"<null>,30,Case Worker,Intake", "<null>,30,Site.Flag,Intake", "<null>,31,SiteNotes,<null>",
                       "<null>,31,Referral Sources,<null>"};
    // The walk meets "012345678" first; the number that lost its zero is the
    // same client number, so that row stays in the log, every value of it.
    QTest::newRow("a number two clients share")
        << QStringList{QStringLiteral("DateCurrSrv DATETIME")} << QStringList() << QStringList()
        << QVariantList{Client("012345678", "Ann", "Able"),
                        QVariantHash{{"SocSecNo", "12345678"}, {"FirstName", "Kit"}, {"LastName", "Kane"},
                                     {"Address", "2250 North Watt Avenue"}, {"DateCurrSrv", "2001-02-03"},
                                     {"Dependents", 2}, {"Employed", "Y"}, {"EmpName", "Delta Cannery"}}}
        << QStringLiteral("SELECT SocSecNo, FirstName, (SELECT COUNT(*) FROM Employers) AS Jobs FROM Intake")
        << QStringList{"012345678,Ann,0"}
        << QStringList{"012345678,20,SocSecNo,Kit Kane", "012345678,20,SocSecNo,12345678", "012345678,20,FirstName,Kit",
                       "012345678,20,LastName,Kane", "012345678,20,Address,2250 North Watt Avenue",
                       "012345678,20,Dependents,2", "012345678,20,DateCurrSrv,02/03/2001", "012345678,20,Employed,Y",
                       "012345678,20,EmpName,Delta Cannery"};
    const QString meds = QStringLiteral("Metformin 500 mg twice daily with meals; Lisinopril 10 mg every morning; "
                                        "Atorvastatin 20 mg at bedtime; Timolol 0.5% eye drops one drop each eye "
                                        "twice daily; Latanoprost 0.005% one drop at night; Aspirin 81 mg daily; "
                                        "Vitamin D3 1000 IU daily; Calcium 600 mg twice daily");  // 269
    QTest::newRow("texts cut between words, whole in the log")
        << QStringList() << QStringList() << QStringList()
        << QVariantList{Client("523456789", "Maria Guadalupe", "Rodriguez-Villanueva", {
               {"HomeSys", "Pentium"}, {"HomeRam", "64MB of RAM installed"},
               {"HomePhone", "916 555 1234 / 916 555 5678"}, {"CurrMeds", meds}})}
        << QStringLiteral("SELECT HomePhone, CurrMeds, (SELECT RAM FROM Technology) AS RAM FROM Intake")
        << QStringList{"916 555 1234," + meds.left(meds.indexOf(QLatin1String(" mg twice daily"), 240)) + ",64MB of RAM"}
        << QStringList{maria + ",26,HomeRam,64MB of RAM installed",
                       maria + ",28,HomePhone,916 555 1234 / 916 555 5678",
                       maria + ",26,HomePhone,916 555 1234 / 916 555 5678", maria + ",26,CurrMeds," + meds.left(255),
                       maria + ",26,CurrMeds," + meds.mid(255)};
}

void TestImportConverted::logsWhatItChanges()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, siteColumns);
    QFETCH(QStringList, siteTables);
    QFETCH(QVariantList, clients);
    QFETCH(QString, query);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, logged);
    platform::ScopedClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    {
        QHash<QString, QString> types;
        for (const QString& column : typed)
            types.insert(column.section(u' ', 0, -2), column.section(u' ', -1));
        OlderIntakeFile older(OlderPath(), {}, types, siteColumns);
        for (const QString& sql : siteTables)
            older.Execute(sql);
        for (const QVariant& client : clients)
            older.Add(client.toHash());
    }
    ChooseImport();
    QCOMPARE(m_reports, QStringList{QStringLiteral("10 Import Error Log")});
    QCOMPARE(Lines(Query(query)), stored);
    QCOMPARE(LoggedRows(), logged);
}

INTAKE_TEST_MAIN_EACH_BACKEND(TestImportConverted)
#include "tst_import_converted.moc"
#include "moc_ImportRunTest.cpp"
