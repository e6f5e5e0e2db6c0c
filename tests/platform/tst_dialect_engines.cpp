// Statements written in the file-database dialect, run through the data layer
// on SQLite and on a MariaDB server: each must return the same rows on both.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QTest>

using namespace platform;

namespace {

// Each row is there for particular cases. Bob's missing LastName separates the Null rules of &, +,
// IsNull and Nz, and his Note holds quotes, &, +, True and a #date# inside a text, which must come
// back untouched. Row 3 has a time of day, so it passes neither BirthDate < #12/31/1999# nor loses
// its 10:30:00 when read plain. The expected texts are worked out from these values (12.5 + 8 +
// 20.25 gives the Sum 40.75), so changing a row means reworking them.
const char* kFixture = R"sql(
CREATE TABLE People (
  ID LONG NOT NULL,
  FirstName TEXT(30),
  LastName TEXT(30),
  BirthDate DATETIME,
  Active YESNO,
  Wage CURRENCY,
  Note MEMO,
  CONSTRAINT PK_People PRIMARY KEY (ID)
);
INSERT INTO People VALUES (1, 'Ann', 'Adams', #01/15/1970#, True, 12.5, NULL);
INSERT INTO People VALUES (2, 'Bob', NULL, #02/28/1980#, False, 8, 'It''s "quoted" & + True #1/1/2020#');
INSERT INTO People VALUES (3, 'cid', 'Clark', #12/31/1999 10:30:00 AM#, True, 20.25, 'x');
)sql";

} // namespace

// Qt Test calls statements_data() once to build the table of cases, then statements() once for
// each row of it, pairing the two by the _data suffix. A row carries everything its run needs, so
// the runs share no members and the outcome doesn't hang on their order.
class TestDialectEngines : public QObject {
    Q_OBJECT

private slots:
    void statements_data()
    {
        // QFETCH in statements() looks these columns up by name and type, so a column renamed or
        // retyped here must change there too.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // Expected text puts | between rows and a comma between columns; <null> is a Null, while
        // an empty text leaves nothing, as in Adams,,<null>. For UPDATE, DELETE and INSERT it is
        // the count of rows affected. Some less obvious results: & takes Null as empty where +
        // yields Null; DateDiff 'yyyy' counts year boundaries, so 12/31/1999 to 06/01/2000 is 1;
        // DateAdd stops at the month's end, 01/31 to 02/28; month 13 of 2021 is January 2022.
        const QList<std::pair<const char*, const char*>> cases = {
            {"SELECT ID FROM People WHERE BirthDate >= #01/01/1980# ORDER BY ID", "2|3"},
            {"SELECT ID FROM People WHERE BirthDate < #12/31/1999# ORDER BY ID", "1|2"},
            {"SELECT BirthDate FROM People WHERE ID = 3", "1999-12-31 10:30:00"},
            {"SELECT ID FROM People WHERE Active = True ORDER BY ID", "1|3"},
            {"SELECT ID FROM People WHERE Active = False", "2"},
            {"SELECT FirstName & ' ' & LastName AS N FROM People ORDER BY ID", "Ann Adams|Bob |cid Clark"},
            {"SELECT FirstName + ' ' + LastName AS N FROM People ORDER BY ID", "Ann Adams|<null>|cid Clark"},
            {"SELECT FirstName + LastName + '.' AS N, Trim(FirstName) + LastName AS T FROM People WHERE ID = 1",
             "AnnAdams.,AnnAdams"},
            {"SELECT ID + 1 & ' ' & LastName AS N, ID * 2 & '$' AS W FROM People WHERE ID = 1", "2 Adams,2$"},
            {"SELECT ID FROM People WHERE IsNull(LastName)", "2"},
            {"SELECT ID FROM People WHERE IsNull(LastName) = True", "2"},
            {"SELECT TOP 2 ID FROM People ORDER BY ID DESC", "3|2"},
            {"SELECT ID FROM People WHERE ID IN (SELECT TOP 1 ID FROM People ORDER BY ID)", "1"},
            {"SELECT IIf(Active, 'yes', 'no') AS A FROM People ORDER BY ID", "yes|no|yes"},
            {"SELECT Nz(LastName, '-') AS L FROM People ORDER BY ID", "Adams|-|Clark"},
            // Nested: the file database runs these as IFNULL and CASE where the
            // condition is a comparison, the registered functions elsewhere.
            {"SELECT IIf(LastName Is Null, IIf(Active, 'none, active', 'none'), Nz(Note, 'no note')) & '.' AS N, "
             "Abs(Nz(Active, 0)) + Abs(-Wage) AS A, IIf(Nz(Wage, 0) > 10 And Active = True, -1, Abs(-ID)) AS I "
             "FROM People ORDER BY ID",
             "no note.,13.5,-1|none.,8,2|x.,21.25,-1"},
            {"SELECT Sum(IIf(Nz(BirthDate, #1/1/1900#) < #1/1/1990#, 1, 0)) AS S, Sum(Abs(Nz(Active, 0))) AS F, "
             "Nz(Max(IIf(Active, Null, Note))) AS M FROM People",
             "2,2,It's \"quoted\" & + True #1/1/2020#"},
            {"SELECT Year(BirthDate) AS Y, Month(BirthDate) AS M, Day(BirthDate) AS D FROM People WHERE ID = 1", "1970,1,15"},
            {"SELECT Format(BirthDate, 'mm/dd/yyyy') AS F FROM People WHERE ID = 3", "12/31/1999"},
            // Every row's date, with and without a time of day, in the
            // shown form and joined into a span.
            {"SELECT Format(BirthDate, 'mm/dd/yyyy') & ' - ' & Format(BirthDate, 'mm/dd/yyyy') AS F FROM People ORDER BY ID",
             "01/15/1970 - 01/15/1970|02/28/1980 - 02/28/1980|12/31/1999 - 12/31/1999"},
            {"SELECT DateDiff('d', #01/01/2020#, #03/01/2020#) AS D FROM People WHERE ID = 1", "60"},
            {"SELECT DateDiff('yyyy', BirthDate, #06/01/2000#) AS D FROM People WHERE ID = 3", "1"},
            {"SELECT Format(DateAdd('m', 1, #01/31/2021#), 'mm/dd/yyyy') AS D FROM People WHERE ID = 1", "02/28/2021"},
            {"SELECT Format(DateSerial(2021, 13, 1), 'mm/dd/yyyy') AS D FROM People WHERE ID = 1", "01/01/2022"},
            {"SELECT Format(CDate(Str(Month(BirthDate)) + '/01/' + Str(Year(BirthDate))), 'mm/dd/yyyy') AS F FROM People "
             "WHERE ID = 1",
             "01/01/1970"},
            {"SELECT Left(LastName, 2) AS L, Len(FirstName) AS N, Mid(FirstName, 2, 2) AS M FROM People WHERE ID = 3",
             "Cl,3,id"},
            // Whole names, none, past the end, a Null, a date's month and
            // characters beyond ASCII, each counted as one.
            {"SELECT Left(LastName, 40) AS W, Left(LastName, 0) AS Z, Left(Note, 4) AS N, Left(BirthDate, 7) AS M, "
             "Left('Muñoz-Peña, José', 10) AS A FROM People ORDER BY ID",
             "Adams,,<null>,1970-01,Muñoz-Peña|<null>,<null>,It's,1980-02,Muñoz-Peña|Clark,,x,1999-12,Muñoz-Peña"},
            {"SELECT UCase(FirstName) AS U, LCase(LastName) AS L, Trim('  x ') AS T FROM People WHERE ID = 3",
             "CID,clark,x"},
            {"SELECT InStr(LastName, 'AM') AS P FROM People WHERE ID = 1", "3"},
            {"SELECT ID FROM People WHERE LastName = 'ADAMS'", "1"},
            {"SELECT ID FROM People WHERE FirstName LIKE 'c%'", "3"},
            {"SELECT Note FROM People WHERE ID = 2", "It's \"quoted\" & + True #1/1/2020#"},
            {"SELECT Count(*) AS C FROM People WHERE Note LIKE '%True%'", "1"},
            {"SELECT ID FROM People WHERE [People.LastName] = 'Clark'", "3"},
            {"SELECT Sum(Wage) AS S FROM People", "40.75"},
            {"SELECT COUNT (ID) AS RCnt FROM People", "3"},
            {"SELECT Max (ID) + 1 AS MaxID, IIf (Min (ID) = 1, 'one', 'other') AS M FROM People", "4,one"},
            {"SELECT CInt(Wage) AS W, Int(Wage) AS I FROM People WHERE ID = 3", "20,20"},
            {"SELECT ID FROM People WHERE Wage > 10 AND Active = True ORDER BY LastName DESC", "3|1"},
            {"SELECT ID FROM People WHERE ID Mod 2 = 1 ORDER BY ID", "1|3"},
            {"SELECT \"Text in double quotes\" AS T FROM People WHERE ID = 1", "Text in double quotes"},
            {"SELECT 'C:\\data\\x' AS P FROM People WHERE ID = 1", "C:\\data\\x"},
            {"UPDATE People SET Active = False, BirthDate = #07/04/1976# WHERE ID = 3", "1"},
            {"DELETE * FROM People WHERE Active = False", "1"},
            {"INSERT INTO People (ID, FirstName, Active) VALUES (4, 'Dee', True)", "1"},
        };
        // The statement goes in as an argument of the row name's format, so the % of a LIKE
        // pattern is not taken for a placeholder. Statements and results are decoded as UTF-8
        // because some hold letters such as ñ.
        for (const char* backend : {"sqlite", "mariadb"})
            for (const auto& [statement, expected] : cases)
                QTest::addRow("%s: %s", backend, statement)
                    << QString::fromLatin1(backend) << QString::fromUtf8(statement) << QString::fromUtf8(expected);
    }

    void statements()
    {
        QFETCH(QString, backend);
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        TestFolder folder;
        // Called again for every row, since the cases count on the untouched fixture: the UPDATE
        // makes row 3 inactive, and were that still so for the DELETE of inactive people, it would
        // remove 2 rows instead of 1.
        const QString connect = FixtureConnection(backend, QStringLiteral("dialect_test"), QString::fromUtf8(kFixture), folder);
        // An empty connect string means the backend can't be had here; the skip ends this row
        // only, and the other rows still run.
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        // Declared outside the try because the handler needs it to translate the statement, and
        // after folder so that it is destroyed first.
        Connection c;
        c.Open(connect);
        try {
            // The test is case-sensitive, so a new query must begin with SELECT in capitals or it
            // is run through Execute and compared as a count.
            if (statement.startsWith(QLatin1String("SELECT"))) {
                Recordset rs;
                rs.Open(statement, c, adOpenStatic, adLockReadOnly);
                // Rows are compared as one text, so their order matters: a case that returns
                // several rows needs an ORDER BY.
                QCOMPARE(Rows(rs), expected);
            } else {
                QCOMPARE(QString::number(c.Execute(statement)), expected);
            }
        } catch (const DataError& e) {
            // Shows the statement as translated, beside the error, to tell a wrong translation
            // from a wrong expectation. Description and statement go into one arg() call, which
            // fills both places at once, so a %3 within the description is not replaced.
            QFAIL(qPrintable(QStringLiteral("error %1: %2\n%3").arg(e.Number()).arg(e.Description(), c.Translate(statement))));
        }
    }
};

// No case needs a window, so the guiless main runs without a GUI application. The moc include
// below is needed because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestDialectEngines)
#include "tst_dialect_engines.moc"
