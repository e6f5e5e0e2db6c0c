// Record sets on both engines: navigation, bookmarks, Find, changes written
// back by key, and two workstations changing the same row.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace platform;

namespace {
// Both tests and expected values lean on these rows. The order by SocSecNo is also the order by
// LastName when case is ignored, each nullable kind of gap occurs once (baker has no Wage, Clark
// no BirthDate), and Visits adds up to 3 + 0 + 7 + 1 = 11. Changing a row means going through the
// expected values of the tests below.
const char* kFixture = R"sql(
CREATE TABLE Clients (
  SocSecNo TEXT(9) NOT NULL,
  LastName TEXT(30),
  FirstName TEXT(30),
  BirthDate DATETIME,
  Wage CURRENCY,
  IsActive YESNO,
  Visits LONG,
  CONSTRAINT PK_Clients PRIMARY KEY (SocSecNo)
);
INSERT INTO Clients VALUES ('111111111', 'Adams', 'Ann', #01/15/1970#, 12.5, True, 3);
INSERT INTO Clients VALUES ('222222222', 'baker', 'Bob', #02/28/1980#, NULL, False, 0);
INSERT INTO Clients VALUES ('333333333', 'Clark', 'Cid', NULL, 8.25, True, 7);
INSERT INTO Clients VALUES ('444444444', 'Davis', 'Dee', #12/31/1999#, 20, False, 1);
CREATE TABLE Notes (
  ID COUNTER,
  SocSecNo TEXT(9),
  NoteText MEMO,
  EntryDate DATETIME
);
)sql";

// The folder must live as long as any connection made from connect, so both are kept in one
// object. An empty connect means that the asked engine cannot be tested here.
struct Fixture {
    TestFolder folder;
    QString connect;
};
} // namespace

// Each test comes as a pair: the _data function fills a table of cases and Qt Test runs the test
// once for each row of it. Because the engine is a column of that table, the same steps and the
// same expected values hold for SQLite and MariaDB. The one test for the file database alone has
// no table and builds its own fixture.
class TestRecordset : public QObject {
    Q_OBJECT

    QString m_backend;
    std::unique_ptr<Fixture> m_fixture;

    // Builds the fixture for the engine named in the current data row and returns false when there
    // is no server for it. The skip stays with the caller, because QSKIP leaves only the function
    // it is written in. A test that calls this needs a "backend" column, or QFETCH has nothing to
    // fetch.
    bool Prepare()
    {
        QFETCH(QString, backend);
        // A new fixture for every data row, so that rows changed by one case are not met by the
        // next. The former one is destroyed here; by then the connections and record sets of the
        // earlier run, being locals of the test, are gone.
        m_fixture = std::make_unique<Fixture>();
        m_fixture->connect = FixtureConnection(backend, QStringLiteral("rs_test"), QString::fromUtf8(kFixture), m_fixture->folder);
        return !m_fixture->connect.isEmpty();
    }

    // For the tests whose cases differ in the engine alone. Tests with further columns declare
    // "backend" themselves, since each of their rows must fill all columns at once.
    static void Backends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("mariadb") << QStringLiteral("mariadb");
    }

private slots:
    void navigation_data() { Backends(); }
    void navigation()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY LastName"), c);
        QCOMPARE(rs.RecordCount(), 4L);
        // A set with rows opens on its first row, so reading may start without MoveFirst.
        QVERIFY(!rs.Bof() && !rs.Eof());
        // Text sorts without regard to case: "baker" between Adams and Clark.
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Adams"));
        // Positions count from 1, while the row index of ValueAt, used further down, counts from
        // 0.
        QCOMPARE(rs.AbsolutePosition(), 1L);
        rs.MoveNext();
        // The field is asked for in lower case here and as "LastName" above: names of fields are
        // matched without regard to case.
        QCOMPARE(rs.Value(QStringLiteral("lastname")).toString(), QStringLiteral("baker"));
        rs.MoveLast();
        QCOMPARE(rs.AbsolutePosition(), 4L);
        // Stepping off the last row is allowed and ends at EOF; only the next step from there
        // fails. A loop of the form "until Eof, MoveNext" depends on this.
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(DataError, rs.MoveNext());
        try {
            // Reading at EOF must fail with its own number and not give back an empty value, which
            // a caller could not tell from a stored null.
            rs.Value(QStringLiteral("LastName"));
            QFAIL("a field at EOF must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::NoCurrentRecord);
        }
        rs.MoveFirst();
        // The same holds at the front: one step back from the first row gives BOF without an
        // error, and the set can still be positioned from there, as the next lines do.
        rs.MovePrevious();
        QVERIFY(rs.Bof());
        rs.SetAbsolutePosition(3);
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("333333333"));

        // Values come back in the program's types: dates as dates, yes/no as -1/0.
        rs.MoveFirst();
        QCOMPARE(rs.Value(QStringLiteral("BirthDate")).toDate(), QDate(1970, 1, 15));
        QCOMPARE(rs.Value(QStringLiteral("IsActive")).toInt(), -1);
        QCOMPARE(rs.Value(QStringLiteral("Wage")).toDouble(), 12.5);
        try {
            // The set stands on a valid row here, so the error can only come from the name, and it
            // must differ from the one for a missing current row.
            rs.Value(QStringLiteral("NoSuchColumn"));
            QFAIL("an unknown field must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::ItemNotFound);
        }

        Recordset empty;
        empty.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '000000000'"), c);
        // A set without rows is at both ends at once, and its position is -1 instead of 0.
        QVERIFY(empty.Eof() && empty.Bof());
        QCOMPARE(empty.RecordCount(), 0L);
        QCOMPARE(empty.AbsolutePosition(), -1L);

        rs.Close();
        try {
            rs.MoveFirst();
            QFAIL("a closed record set must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::RecordsetClosed);
        }
    }

    void bookmarksAndFind_data() { Backends(); }
    void bookmarksAndFind()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c);
        rs.MoveNext();
        // Keeps the place of 222222222. The mark is used twice: to come back after MoveLast, and
        // further down as the starting point of a Find.
        const QVariant second = rs.Bookmark();
        rs.MoveLast();
        rs.SetBookmark(second);
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("222222222"));

        rs.MoveFirst();
        // With no skip given, the search begins with the current row itself, so a match on the row
        // already shown counts.
        rs.Find(QStringLiteral("LastName = 'CLARK'"));  // text compares without regard to case
        QCOMPARE(rs.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Cid"));
        // Clark, the current row, has 7 visits and would match again. Skipping one row starts the
        // search at Davis, whose 1 visit satisfies the criterion.
        rs.Find(QStringLiteral("Visits > 0"), 1);  // skip the current row
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Davis"));
        // Runs from Davis towards the first row and passes Clark before it stops at baker, the
        // nearest match in that direction.
        rs.Find(QStringLiteral("LastName LIKE 'b*'"), 0, adSearchBackward);
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("baker"));
        // The last argument makes the search start at the bookmarked row, 222222222. Row 333333333
        // has no BirthDate; a null there must be passed over without an error on the way to
        // 444444444.
        rs.Find(QStringLiteral("BirthDate = #12/31/1999#"), 0, adSearchForward, second);
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("444444444"));
        rs.MoveFirst();
        // A forward search without a match does not stay where it was: it ends at EOF. Callers
        // test Eof before they read a field.
        rs.Find(QStringLiteral("LastName = 'Nobody'"));
        QVERIFY(rs.Eof());
        try {
            // The set is still at EOF from the search before, yet the error expected is the one
            // for the criterion, so a text that cannot be read is reported as such even where no
            // row is left to compare.
            rs.Find(QStringLiteral("LastName is something odd"));
            QFAIL("a criterion that cannot be read must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::SearchCriterion);
        }
    }

    // Values come back as they were read, whatever their size: numbers at
    // and beyond 28 and 32 bits, reals, empty, long and non-ASCII texts;
    // also after a row is changed and after the set is read again.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        // 15 characters with accents and a check mark followed by 300 times x make 315. It holds
        // no apostrophe, so it can be put between quotes in a statement as it is.
        const QString longText = QStringLiteral("Zoë, ünïcode ✓ ") + QString(300, u'x');
        // The numbers sit on both sides of a limit: 134217727 is 2^27 - 1 and -134217728 is -2^27,
        // the ends of the signed 28-bit range, each followed by its neighbour just outside.
        // 2147483648 is 2^31, one more than a signed 32-bit number holds, and -1099511627776 is
        // -2^40.
        const std::pair<const char*, QVariant> cases[] = {
            {"134217727", QVariant(qlonglong(134217727))},
            {"134217728", QVariant(qlonglong(134217728))},
            {"-134217728", QVariant(qlonglong(-134217728))},
            {"-134217729", QVariant(qlonglong(-134217729))},
            {"2147483648", QVariant(qlonglong(2147483648LL))},
            {"-1099511627776", QVariant(qlonglong(-1099511627776LL))},
            {"0", QVariant(qlonglong(0))},
            {"-1", QVariant(qlonglong(-1))},
            {"2.5", QVariant(2.5)},
            {"''", QVariant(QString(QStringLiteral("")))},
            {"'Zoë'", QVariant(QStringLiteral("Zoë"))},
        };
        for (const char* backend : {"sqlite", "mariadb"}) {
            // The engine is part of the row's name, which keeps the names of the two rounds apart.
            // The expression is converted from UTF-8 because one of them contains an accented
            // letter; reading it as Latin-1 would garble it.
            for (const auto& [expression, expected] : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(backend), QString::fromUtf8(expression))))
                    << QString::fromLatin1(backend) << QString::fromUtf8(expression) << expected;
            // Named by hand, as the expression itself would make a name of more than 300
            // characters.
            QTest::newRow(qPrintable(QStringLiteral("%1: long text").arg(QLatin1String(backend))))
                << QString::fromLatin1(backend) << QStringLiteral("'") + longText + QStringLiteral("'") << QVariant(longText);
        }
    }
    void valuesRoundTrip()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        Connection c;
        c.Open(m_fixture->connect);
        Recordset rs;
        // The expression becomes a computed column without a table column behind it, so its type
        // must come from the value. It gives the same value in all four rows, next to a real
        // column.
        rs.Open(QStringLiteral("SELECT %1 AS V, SocSecNo FROM Clients ORDER BY SocSecNo").arg(expression), c);
        QCOMPARE(rs.RecordCount(), 4L);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs.Value(QStringLiteral("V"));
            // The expected type picks the comparison, and only the converted value is compared.
            // Whether the types agree as well is checked in walkAfterChanges.
            if (expected.typeId() == QMetaType::QString)
                QCOMPARE(v.toString(), expected.toString());
            else if (expected.typeId() == QMetaType::Double)
                QCOMPARE(v.toDouble(), expected.toDouble());
            else
                QCOMPARE(v.toLongLong(), expected.toLongLong());
        }

        // The same value written into a row, read back, and read again.
        Recordset notes;
        // The table is empty at first. Ordering by the counter keeps the three rows in the order
        // they were added, also after the Requery below.
        notes.Open(QStringLiteral("SELECT * FROM Notes ORDER BY ID"), c);
        for (int i = 0; i < 3; ++i) {
            notes.AddNew();
            // Gives 111111110, 111111111 and 111111112, nine characters each, so a row can be told
            // by its key when its text equals a neighbour's.
            notes.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("11111111%1").arg(i));
            notes.SetValue(QStringLiteral("NoteText"), QStringLiteral("first"));
            notes.Update();
        }
        notes.MoveFirst();
        notes.MoveNext();
        // Only the middle row is changed. Its text can become empty or much longer than "first",
        // and the rows before and after it must keep theirs. Numbers are written as text here, 2.5
        // as "2.5".
        notes.SetValue(QStringLiteral("NoteText"), expected.toString());
        notes.Update();
        // The first pass reads the rows as the set holds them after its own Update; the Requery at
        // its end makes the second pass read what was stored.
        for (int pass = 0; pass < 2; ++pass) {
            notes.MoveFirst();
            QCOMPARE(notes.Value(QStringLiteral("NoteText")).toString(), QStringLiteral("first"));
            QCOMPARE(notes.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("111111110"));
            notes.MoveNext();
            QCOMPARE(notes.Value(QStringLiteral("NoteText")).toString(), expected.toString());
            QCOMPARE(notes.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("111111111"));
            notes.MoveNext();
            QCOMPARE(notes.Value(QStringLiteral("NoteText")).toString(), QStringLiteral("first"));
            QCOMPARE(notes.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("111111112"));
            notes.Requery();
        }
    }

    // An equality Find gives the row a walk through every row would give,
    // also after the rows changed since an earlier Find of the same column.
    void findEqual_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("change");     // what happens between the two finds
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("skip");
        QTest::addColumn<QString>("expected");   // SocSecNo found; empty: none
        struct Case {
            const char* name;
            const char* change;
            const char* criterion;
            int direction;
            int skip;
            const char* expected;
        };
        // Plain int, because the table column is declared as int; the test casts it back to
        // SearchDirection before it searches.
        const int fwd = adSearchForward, back = adSearchBackward;
        // Skip counts from the row the search starts at. "Text past the match" starts at Adams,
        // skips it and finds no other. "New row, same name, next" skips three rows, so Clark at
        // 333333333 lies behind the start and the added 555555555 is found; without the skip the
        // earlier row wins. In "changed to another's name" 444444444 has become the second Adams,
        // and skipping one row passes the first.
        const Case cases[] = {
            {"text without regard to case", "", "LastName = 'BAKER'", fwd, 0, "222222222"},
            {"text with an apostrophe", "", "LastName = 'O''Neil'", fwd, 0, ""},
            {"text backward", "", "LastName = 'adams'", back, 0, "111111111"},
            {"text past the match", "", "LastName = 'Adams'", fwd, 1, ""},
            {"null criterion finds nothing", "", "Wage = Null", fwd, 0, ""},
            {"number among nulls", "", "Wage = 8.25", fwd, 0, "333333333"},
            {"number as text", "", "Visits = '7'", fwd, 0, "333333333"},
            {"number with a fraction", "", "Visits = 7.5", fwd, 0, ""},
            {"text column against a number", "", "SocSecNo = 333333333", fwd, 0, "333333333"},
            {"yes/no", "", "IsActive = -1", fwd, 1, "333333333"},
            {"date", "", "BirthDate = #12/31/1999#", fwd, 0, "444444444"},
            {"after a new row", "add", "LastName = 'evans'", fwd, 0, "555555555"},
            {"new row, same name, next", "add clark", "LastName = 'clark'", fwd, 3, "555555555"},
            {"new row, same name, first", "add clark", "LastName = 'clark'", fwd, 0, "333333333"},
            {"old value after a change", "update", "LastName = 'Clark'", fwd, 0, ""},
            {"new value after a change", "update", "LastName = 'COLE'", fwd, 0, "333333333"},
            {"number after a change", "update", "Visits = 70", fwd, 0, "333333333"},
            {"changed back", "update twice", "LastName = 'clark'", fwd, 0, "333333333"},
            {"changed to another's name", "update twice", "LastName = 'adams'", fwd, 1, "444444444"},
            {"deleted row", "delete", "LastName = 'Adams'", fwd, 0, ""},
            {"row after the deleted one", "delete", "LastName = 'Davis'", fwd, 0, "444444444"},
            {"deleted row backward", "delete", "LastName = 'baker'", back, 0, "222222222"},
            {"after a requery", "requery", "LastName = 'zed'", fwd, 0, "444444444"},
            {"old value after a requery", "requery", "LastName = 'Davis'", fwd, 0, ""},
        };
        for (const char* backend : {"sqlite", "mariadb"})
            for (const Case& c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(backend), QLatin1String(c.name))))
                    << QString::fromLatin1(backend) << QString::fromLatin1(c.change) << QString::fromLatin1(c.criterion)
                    << c.direction << c.skip << QString::fromLatin1(c.expected);
    }
    void findEqual()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        QFETCH(QString, change);
        QFETCH(QString, criterion);
        QFETCH(int, direction);
        QFETCH(int, skip);
        QFETCH(QString, expected);
        Connection c;
        c.Open(m_fixture->connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c);
        // Finds of every column first, so that what they built meets the change.
        for (const char* warm : {"LastName = 'Davis'", "Visits = 1", "Wage = 20", "IsActive = 0", "SocSecNo = '111111111'"})
            rs.Find(QString::fromLatin1(warm));
        // The warming searches leave the set at EOF: the first four end on 444444444, and the last
        // one looks forward from there for 111111111. The branches that change or delete a row
        // therefore go to the first row before anything else; AddNew does not need a current row.
        if (change == QLatin1String("add") || change == QLatin1String("add clark")) {
            rs.AddNew();
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("555555555"));
            rs.SetValue(QStringLiteral("LastName"), change == QLatin1String("add") ? QStringLiteral("Evans") : QStringLiteral("Clark"));
            rs.Update();
        } else if (change == QLatin1String("update")) {
            rs.MoveFirst();
            rs.Find(QStringLiteral("SocSecNo = '333333333'"));
            rs.SetValue(QStringLiteral("LastName"), QStringLiteral("Cole"));
            rs.SetValue(QStringLiteral("Visits"), 70);
            rs.Update();
        } else if (change == QLatin1String("update twice")) {
            rs.MoveFirst();
            rs.Find(QStringLiteral("SocSecNo = '333333333'"));
            rs.SetValue(QStringLiteral("LastName"), QStringLiteral("Cole"));
            // The set stays on the saved row, so the next SetValue changes the same one. The name
            // goes from Clark to Cole and back, and a search must find the row once more under its
            // first name.
            rs.Update();
            rs.SetValue(QStringLiteral("LastName"), QStringLiteral("Clark"));
            rs.Update();
            // Searches on from 333333333 without MoveFirst, which is enough because Davis is in
            // the row after it. Once renamed, two rows carry the name Adams.
            rs.Find(QStringLiteral("LastName = 'Davis'"));
            rs.SetValue(QStringLiteral("LastName"), QStringLiteral("Adams"));
            rs.Update();
        } else if (change == QLatin1String("delete")) {
            rs.MoveFirst();
            // Nothing moves the set off the deleted row here. The MoveFirst or MoveLast below must
            // land on a remaining row, which for MoveFirst is 222222222.
            rs.Delete();
        } else if (change == QLatin1String("requery")) {
            // Written past the record set, straight through the connection, so the set learns of
            // it only by Requery. What the earlier searches built from the old values must not
            // outlive that call: Zed has to be found and Davis not.
            c.Execute(QStringLiteral("UPDATE Clients SET LastName = 'Zed' WHERE SocSecNo = '444444444'"));
            rs.Requery();
        }
        // Each search starts at the end it runs away from, so without a skip it can reach every
        // row.
        if (direction == adSearchForward)
            rs.MoveFirst();
        else
            rs.MoveLast();
        rs.Find(criterion, skip, SearchDirection(direction));
        if (expected.isEmpty()) {
            // A search that fails is left past the end it was heading for: EOF going forward, BOF
            // going backward.
            QVERIFY(direction == adSearchForward ? rs.Eof() : rs.Bof());
        } else {
            QVERIFY(!rs.Eof() && !rs.Bof());
            QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), expected);
        }
    }

    // A LIKE Find: * and % any run, ? and _ one character, without regard to
    // case; everything else stands for itself. Every match, in order.
    void findLike_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("expected");
        // The pattern must cover the whole value: 'Adam' does not match Adams. The dot in 'a.ams'
        // is a plain dot, where a regular expression would have matched. A number is compared as
        // its shortest text, so '*5' finds 12.5 and 8.25 but not 20, and the null Wage matches
        // nothing.
        const std::pair<const char*, QStringList> cases[] = {
            {"LastName LIKE 'b*'", {QStringLiteral("222222222")}},
            {"LastName LIKE '%A%'", {QStringLiteral("111111111"), QStringLiteral("222222222"), QStringLiteral("333333333"),
                                     QStringLiteral("444444444")}},
            {"FirstName LIKE 'c_d'", {QStringLiteral("333333333")}},
            {"FirstName LIKE 'd?e'", {QStringLiteral("444444444")}},
            {"LastName LIKE 'a.ams'", {}},
            {"LastName LIKE 'Adam'", {}},
            {"SocSecNo LIKE '3?3*'", {QStringLiteral("333333333")}},
            {"Wage LIKE '*5'", {QStringLiteral("111111111"), QStringLiteral("333333333")}},
        };
        for (const char* backend : {"sqlite", "mariadb"})
            for (const auto& [criterion, expected] : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(backend), QLatin1String(criterion))))
                    << QString::fromLatin1(backend) << QString::fromLatin1(criterion) << expected;
    }
    void findLike()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        QFETCH(QString, criterion);
        QFETCH(QStringList, expected);
        Connection c;
        c.Open(m_fixture->connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c);
        QStringList found;
        // The first search may match the row the set opened on. Each further one skips one row;
        // without that it would stop at the same match again and the loop would not end.
        for (rs.Find(criterion); !rs.Eof(); rs.Find(criterion, 1))
            found << rs.Value(QStringLiteral("SocSecNo")).toString();
        QCOMPARE(found, expected);
    }

    void changes_data() { Backends(); }
    void changes()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        {
            // This set lives only in the inner block. The checks after it read through a set
            // opened afresh, so they see what reached the database and not what this one kept.
            Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c);
            rs.MoveNext();
            rs.SetValue(QStringLiteral("FirstName"), QStringLiteral("Robert"));
            rs.SetValue(QStringLiteral("BirthDate"), QStringLiteral("03/04/1981"));  // typed dates read MM/DD/YYYY
            // Set as a C++ bool; the fresh set below reads it as -1, the value a yes/no column
            // gives for true.
            rs.SetValue(QStringLiteral("IsActive"), true);
            // The first SetValue on a row starts the edit by itself; no call is needed to begin
            // one.
            QCOMPARE(rs.GetEditMode(), int(adEditInProgress));
            rs.Update();
            QCOMPARE(rs.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Robert"));

            // A value that does not fit its column is refused before anything is written.
            for (const auto& [field, value] : {std::pair{QStringLiteral("Visits"), QVariant(QStringLiteral("many"))},
                                               std::pair{QStringLiteral("SocSecNo"), QVariant(QStringLiteral("1234567890"))},
                                               std::pair{QStringLiteral("BirthDate"), QVariant(QStringLiteral("13/45/2000"))}}) {
                // One value for each kind of misfit: a word in a number column, ten characters in
                // a key of nine, and a date with month 13. The error comes from SetValue itself,
                // so a caller can tell which field was wrong, which it could not from a failing
                // Update.
                try {
                    rs.SetValue(field, value);
                    QFAIL(qPrintable(QStringLiteral("%1 accepted %2").arg(field, value.toString())));
                } catch (const DataError& e) {
                    QCOMPARE(e.Number(), err::MultipleStepErrors);
                }
            }
            // Ends whatever edit the refused values may have left open, so that AddNew starts from
            // a row without pending changes.
            rs.CancelUpdate();

            rs.AddNew();
            // The new row is the current one before it is saved, so its fields can be set at once.
            QVERIFY(!rs.Eof());
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("555555555"));
            rs.SetValue(QStringLiteral("LastName"), QStringLiteral("Evans"));
            rs.Update();
            QCOMPARE(rs.RecordCount(), 5L);
            // The saved row is shown.
            QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Evans"));
            QCOMPARE(rs.Value(QStringLiteral("IsActive")).toInt(), 0);  // the column's default

            rs.AddNew();
            // This key belongs to Adams. Unlike the refused values above, it fits its column, so
            // the clash only shows when Update writes the row.
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("111111111"));
            try {
                rs.Update();
                QFAIL("a duplicate key must fail");
            } catch (const DataError& e) {
                QCOMPARE(e.Number(), err::DuplicateKey);
            }
            // A failed Update leaves the new row pending. Cancelling drops it, and the count is
            // back at the 5 saved rows.
            rs.CancelUpdate();
            QCOMPARE(rs.RecordCount(), 5L);

            rs.MoveFirst();
            rs.Delete();
            // The count falls at once although the set still stands on the place of the deleted
            // row. That is why the following MoveNext reaches 222222222 and does not jump over it.
            QCOMPARE(rs.RecordCount(), 4L);
            rs.MoveNext();  // the row after the deleted one
            QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("222222222"));
        }
        Recordset check;
        check.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c, adOpenStatic, adLockReadOnly);
        // Four again: the four of the fixture, plus Evans, less Adams. 222222222 is now the first
        // row, so the values read next are those of the changed client.
        QCOMPARE(check.RecordCount(), 4L);
        QCOMPARE(check.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Robert"));
        QCOMPARE(check.Value(QStringLiteral("BirthDate")).toDate(), QDate(1981, 3, 4));
        QCOMPARE(check.Value(QStringLiteral("IsActive")).toInt(), -1);
        // Opened read-only, the set refuses the value when it is set, before any Update.
        QVERIFY_THROWS_EXCEPTION(DataError, check.SetValue(QStringLiteral("LastName"), QStringLiteral("x")));

        // A counter key is given by the database and read back.
        Recordset notes;
        notes.Open(QStringLiteral("SELECT * FROM Notes"), c);
        for (int i = 0; i < 2; ++i) {
            notes.AddNew();
            notes.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("222222222"));
            notes.SetValue(QStringLiteral("NoteText"), QStringLiteral("Called the client; it's fine"));
            notes.SetValue(QStringLiteral("EntryDate"), QDate(2026, 12, 14));
            notes.Update();
            // The test does not set ID. The table is new, so the two rows get 1 and 2, and the
            // number must be readable right after Update for a caller that needs the key of the
            // row it just added.
            QCOMPARE(notes.Value(QStringLiteral("ID")).toInt(), i + 1);
        }

        // A computed column cannot be changed; a joined record set still reads.
        Recordset joined;
        // Each note belongs to 222222222, whose first name was changed to Robert above, so the
        // joined name also depends on that save. The ampersand joins texts here and must work on
        // both engines.
        joined.Open(QStringLiteral("SELECT Notes.ID, Clients.LastName & ', ' & Clients.FirstName AS FullName "
                                   "FROM Notes INNER JOIN Clients ON Notes.SocSecNo = Clients.SocSecNo ORDER BY Notes.ID"),
                    c);
        QCOMPARE(joined.Value(QStringLiteral("FullName")).toString(), QStringLiteral("baker, Robert"));
        QVERIFY_THROWS_EXCEPTION(DataError, joined.SetValue(QStringLiteral("FullName"), QStringLiteral("x")));
    }

    void statementErrors_data() { Backends(); }
    void statementErrors()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        // An unknown column is reported as a missing parameter, since a name that is not a column
        // is taken for a parameter without a value. An unknown table and a broken statement have
        // numbers of their own, the same on both engines.
        const QList<std::pair<QString, long>> cases = {
            {QStringLiteral("SELECT NoSuchColumn FROM Clients"), err::TooFewParameters},
            {QStringLiteral("SELECT * FROM NoSuchTable"), err::TableNotFound},
            {QStringLiteral("SELECT FROM WHERE"), err::SyntaxError},
        };
        for (const auto& [sql, number] : cases) {
            try {
                // Made inside the try block, so each statement meets a new set and none is
                // affected by the failure before it.
                Recordset rs;
                rs.Open(sql, c);
                QFAIL(qPrintable(sql));
            } catch (const DataError& e) {
                QCOMPARE(e.Number(), number);
                QVERIFY(!e.Description().isEmpty());
            }
        }
        try {
            // The same number as when Update of a record set meets a duplicate key, so callers can
            // handle both ways of writing alike.
            c.Execute(QStringLiteral("INSERT INTO Clients (SocSecNo) VALUES ('111111111')"));
            QFAIL("a duplicate key must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::DuplicateKey);
        }
        Connection closed;
        QVERIFY_THROWS_EXCEPTION(DataError, closed.Execute(QStringLiteral("SELECT 1")));
        Connection missing;
        try {
            // SQLite by default creates a file that is not there when it is opened. A mistyped
            // path would then look like an empty database, so the test also checks that no file
            // appeared.
            missing.Open(JetConnection(m_fixture->folder.Path() + QStringLiteral("nothing-here.mdb")));
            QFAIL("a missing database file must not be created");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::GeneralFailure);
            QVERIFY(!QFile::exists(m_fixture->folder.Path() + QStringLiteral("nothing-here.mdb")));
        }
        try {
            // The same Connection object is used again: a failed Open must leave it fit for
            // another try with a different string.
            missing.Open(QStringLiteral("Provider=MSDAORA.1;Password=p;User ID=u;Data Source=s;Persist Security Info=True"));
            QFAIL("the Oracle provider is not available");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::ProviderNotAvailable);
        }
    }

    void conflict_data() { Backends(); }
    void conflict()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        // Two connections stand for two workstations. Both sets read the row while its LastName is
        // still Clark, which is what makes the second save a conflict.
        Connection first, second;
        first.Open(m_fixture->connect);
        second.Open(m_fixture->connect);
        Recordset a, b;
        a.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '333333333'"), first);
        b.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '333333333'"), second);
        a.SetValue(QStringLiteral("LastName"), QStringLiteral("Clarke"));
        a.Update();
        b.SetValue(QStringLiteral("LastName"), QStringLiteral("Clarkson"));
        try {
            // This set still takes the stored name to be Clark, but Clarke is there now, so the
            // save is refused and Clarkson does not overwrite it.
            b.Update();
            QFAIL("the second save must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::RowChangedByOther);
        }
        // The typed value stays for the user to see; nothing was written.
        QCOMPARE(b.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clarkson"));
        // Cancelling drops the typed Clarkson, but the set then still holds what it read at first.
        // Only the Requery brings in the other workstation's Clarke.
        b.CancelUpdate();
        b.Requery();
        QCOMPARE(b.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clarke"));

        // A change to another column of the same row is not a conflict.
        Recordset c2;
        // Read after Clarke was saved and before Visits changes, so Visits is the one column in
        // which this set is out of date.
        c2.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '333333333'"), second);
        a.SetValue(QStringLiteral("Visits"), 8);
        a.Update();
        c2.SetValue(QStringLiteral("FirstName"), QStringLiteral("Sid"));
        // Must succeed though Visits has gone from 7 to 8 in the meantime. The set must not write
        // its old 7 back either: the check below expects both the 8 and the new first name.
        c2.Update();
        Recordset check;
        check.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '333333333'"), first);
        QCOMPARE(check.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clarke"));
        QCOMPARE(check.Value(QStringLiteral("Visits")).toInt(), 8);
        QCOMPARE(check.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Sid"));

        // A row deleted elsewhere cannot be saved over.
        first.Execute(QStringLiteral("DELETE * FROM Clients WHERE SocSecNo = '333333333'"));
        // The value itself is accepted, since the set still holds the row. It is Update that finds
        // no stored row for the key and must fail instead of passing over it in silence.
        check.SetValue(QStringLiteral("Visits"), 9);
        QVERIFY_THROWS_EXCEPTION(DataError, check.Update());
    }

    // The file database keeps its rollback journal and reads through a page
    // cache and, for a connection reading in bulk on a disk of this
    // workstation, a memory map; what another workstation writes is read at
    // once all the same.
    void fileDatabaseSeesOtherWorkstationsThroughItsCache()
    {
        // No Prepare here: the test has no data table to fetch an engine from, and page cache,
        // journal and memory map are settings of the file database.
        TestFolder folder;
        const QString connect = FixtureConnection(QStringLiteral("sqlite"), QStringLiteral("rs_cache"),
                                                  QString::fromUtf8(kFixture), folder);
        Connection first, second;
        first.Open(connect);
        second.Open(connect);
        // Asks through the first connection, as the cache and map sizes belong to a connection and
        // not to the file. The record set ends with each call, so no open reading is left to hold
        // off the other connection's commit.
        auto pragma = [&](const char* name) {
            Recordset rs;
            rs.Open(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)), first, adOpenForwardOnly, adLockReadOnly);
            return rs.Value(0).toString();
        };
        QCOMPARE(pragma("journal_mode"), QStringLiteral("delete"));
        // SQLite takes a negative size as KiB rather than pages: 65536 KiB are 64 MiB.
        QCOMPARE(pragma("cache_size"), QStringLiteral("-65536"));
        QCOMPARE(pragma("mmap_size").toLongLong(), 0);  // a long-lived connection keeps no map of the file
        // From here on the first connection reads through a map as well as its cache, so the
        // counts below test both against the other connection's writes.
        first.ReadInBulk();
        QVERIFY(pragma("mmap_size").toLongLong() > 0);  // the test folder lies on a local disk

        // Opens a new record set on each call. What could be out of date is then only what the
        // connection itself keeps, which is what this test is about.
        auto count = [&] {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT Count(*), Sum(Visits) FROM Clients"), first, adOpenForwardOnly, adLockReadOnly);
            return QStringLiteral("%1,%2").arg(rs.Value(0).toLongLong()).arg(rs.Value(1).toLongLong());
        };
        QCOMPARE(count(), QStringLiteral("4,11"));
        // One transaction around all the writes: the reader sees the rows either before or after
        // all of them, and the 2000 inserts need a single commit.
        second.BeginTrans();
        // The keys run from 900000000 to 900001999: a 9 and the counter padded to eight digits.
        // They fill the nine characters of the column and clash with none of the four clients.
        for (int i = 0; i < 2000; ++i)  // pages enough to move the table's tree
            second.Execute(QStringLiteral("INSERT INTO Clients (SocSecNo, LastName, Visits) VALUES (?, ?, 1)"),
                           {QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0')), QString(200, u'x')});
        second.Execute(QStringLiteral("UPDATE Clients SET Visits = 100 WHERE SocSecNo = '111111111'"));
        second.CommitTrans();
        // 4 + 2000 rows. The visits were 11; Adams goes from 3 to 100, which makes 108, and each
        // new row adds 1, giving 2108.
        QCOMPARE(count(), QStringLiteral("2004,2108"));
    }

    // A walk reads every cell of a set whose rows changed as a set read
    // afresh reads them, in the same types: a row taken out before the
    // others, rows changed (a note past a one-byte length, one cleared, a
    // date given a time of day, a yes/no turned off, a number past what a
    // cell holds in its word) and a row added; a deleted current row and an
    // edit still answer as before.
    void walkAfterChanges_data() { Backends(); }
    void walkAfterChanges()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        c.Execute(QStringLiteral("CREATE TABLE Visits (SocSecNo TEXT(9) NOT NULL, Note MEMO, Seen DATETIME, Paid CURRENCY, "
                                 "Kept YESNO, Minutes LONG, CONSTRAINT PK_Visits PRIMARY KEY (SocSecNo))"));
        c.Execute(QStringLiteral("INSERT INTO Visits VALUES ('111111111', 'first visit', #01/15/2020#, 12.5, True, 30)"));
        c.Execute(QStringLiteral("INSERT INTO Visits VALUES ('222222222', NULL, #02/28/2021#, NULL, False, 45)"));
        c.Execute(QStringLiteral("INSERT INTO Visits VALUES ('333333333', 'left early', NULL, 8.25, True, 15)"));
        c.Execute(QStringLiteral("INSERT INTO Visits VALUES ('444444444', 'no show', #12/31/1999#, 0, False, 0)"));
        const QString sql = QStringLiteral("SELECT * FROM Visits ORDER BY SocSecNo");
        // 53 characters taken four times make 212, against the 7 of "no show" which they replace,
        // so the new text cannot fit in the place of the old one.
        const QString longNote = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe: called twice. ").repeated(4);
        Recordset rs;
        rs.Open(sql, c);
        rs.Delete();  // 111111111: every later row's bookmark lies past one taken out
        rs.MoveNext();
        rs.MoveNext();  // 333333333
        // An empty QVariant stands for null, so this clears the note; an empty string would be
        // stored as a text.
        rs.SetValue(QStringLiteral("Note"), QVariant());
        // Given in UTC, as the value read back is compared with a UTC time below. A local time
        // would depend on the clock settings of the machine.
        rs.SetValue(QStringLiteral("Seen"), QDateTime(QDate(1968, 2, 29), QTime(13, 45, 10), Qt::UTC));
        rs.SetValue(QStringLiteral("Kept"), 0);
        rs.SetValue(QStringLiteral("Minutes"), 2000000000);
        rs.Update();
        rs.MoveNext();  // 444444444
        rs.SetValue(QStringLiteral("Note"), longNote);
        rs.SetValue(QStringLiteral("Paid"), 21.75);
        rs.Update();
        rs.AddNew();
        // The highest key, so the row added at the end of this set is also the last one in the
        // order of the fresh set. The row by row comparison needs that.
        rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("555555555"));
        rs.SetValue(QStringLiteral("Note"), QStringLiteral("O'Neil, Siobhan"));
        rs.SetValue(QStringLiteral("Seen"), QDate(2001, 9, 11));
        rs.SetValue(QStringLiteral("Paid"), 9.5);
        rs.SetValue(QStringLiteral("Kept"), -1);
        rs.SetValue(QStringLiteral("Minutes"), 1);
        rs.Update();

        Recordset fresh;
        fresh.Open(sql, c, adOpenStatic, adLockReadOnly);
        QCOMPARE(rs.RecordCount(), fresh.RecordCount());
        // Four rows, one deleted and one added. Both counts are checked first, because the walk
        // below moves the two sets together and ends when the changed one does.
        QCOMPARE(rs.RecordCount(), 4L);
        fresh.MoveFirst();
        long row = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), fresh.MoveNext(), ++row) {
            for (int field = 0; field < rs.FieldCount(); ++field) {
                const QVariant walked = rs.Value(field), expected = fresh.Value(field);
                const QString where = QStringLiteral("row %1, %2").arg(row).arg(rs.FieldName(field));
                // The types are compared too, since two QVariants can be equal with different
                // types, such as a whole number and a real of the same value.
                QVERIFY2(walked == expected && walked.typeId() == expected.typeId(),
                         qPrintable(where + QStringLiteral(": ") + walked.toString() + QStringLiteral(" against ") + expected.toString()));
                // Reads the same cell by its row index, counted from 0, and must agree with the
                // walk. After the deletion, index 0 is 222222222.
                QVERIFY2(rs.ValueAt(row, field) == walked, qPrintable(where));
            }
        }
        // The rows are now 222222222, 333333333, 444444444 and 555555555, so position 3 is the row
        // with the long note and position 2 the one whose note was cleared.
        rs.SetAbsolutePosition(3);
        QCOMPARE(rs.Value(QStringLiteral("Note")).toString(), longNote);
        QCOMPARE(rs.Value(QStringLiteral("Paid")).toDouble(), 21.75);
        rs.SetAbsolutePosition(2);
        QCOMPARE(rs.Value(QStringLiteral("Seen")).toDateTime(), QDateTime(QDate(1968, 2, 29), QTime(13, 45, 10), Qt::UTC));
        QCOMPARE(rs.Value(QStringLiteral("Kept")).toInt(), 0);
        QCOMPARE(rs.Value(QStringLiteral("Minutes")).toLongLong(), 2000000000LL);
        QVERIFY(rs.Value(QStringLiteral("Note")).isNull());

        rs.SetValue(QStringLiteral("Note"), QStringLiteral("came back"));  // an edit answers with its own value
        QCOMPARE(rs.Value(QStringLiteral("Note")).toString(), QStringLiteral("came back"));
        // The edit was not saved, so the field must answer with the stored null again and not with
        // the typed text.
        rs.CancelUpdate();
        QVERIFY(rs.Value(QStringLiteral("Note")).isNull());
        rs.Delete();
        try {
            // After Delete the set stays on the place of the row that is gone. There is nothing to
            // read, but MoveNext still knows the row that follows.
            rs.Value(0);
            QFAIL("a deleted current row must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::NoCurrentRecord);
        }
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("444444444"));
        // Fields count from 0, so FieldCount is the first index past the last field.
        QVERIFY_THROWS_EXCEPTION(DataError, rs.Value(rs.FieldCount()));
    }

    // A set whose store outgrows its first block (more than a mebibyte of
    // cells and of texts) reads, finds, keeps bookmarks and takes changes
    // across the point where it grew, and is read again the same.
    void largeSet_data() { Backends(); }
    void largeSet()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        c.Execute(QStringLiteral("INSERT INTO Notes (SocSecNo, NoteText) VALUES ('111111111', 'a note of some length')"));
        // 2^17 = 131072 rows.
        constexpr long kRows = 1L << 17;
        // Each statement copies the whole table into itself and so doubles it: 1, 2, 4 and so on,
        // 17 statements in all instead of 131071 single inserts.
        for (long n = 1; n < kRows; n *= 2)
            c.Execute(QStringLiteral("INSERT INTO Notes (SocSecNo, NoteText) SELECT SocSecNo, NoteText FROM Notes"));
        const QString sql = QStringLiteral("SELECT * FROM Notes ORDER BY ID");
        qlonglong early = 0, late = 0, last = 0;
        {
            Recordset ids;
            ids.Open(sql, c, adOpenKeyset, adLockReadOnly);
            QCOMPARE(ids.RecordCount(), kRows);
            // The IDs are looked up by position instead of being worked out, since a server may
            // leave gaps in a counter when one statement adds many rows. Index 1000 is position
            // 1001; index kRows - 1000 is 130072, position 130073.
            early = ids.ValueAt(1000, 0).toLongLong();
            late = ids.ValueAt(kRows - 1000, 0).toLongLong();
            last = ids.ValueAt(kRows - 1, 0).toLongLong();
        }
        c.Execute(QStringLiteral("UPDATE Notes SET NoteText = 'needle early' WHERE ID = ?"), {early});
        c.Execute(QStringLiteral("UPDATE Notes SET NoteText = 'needle late' WHERE ID = ?"), {late});

        Recordset rs;
        rs.Open(sql, c);
        QCOMPARE(rs.RecordCount(), kRows);
        qlonglong previous = 0;
        long row = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
            const qlonglong id = rs.Value(0).toLongLong();
            // The IDs need only rise, not follow each other without a gap. A row read twice or out
            // of order fails here; a row left out fails at the count after the loop.
            QVERIFY2(id > previous, qPrintable(QStringLiteral("row %1").arg(row)));
            previous = id;
            const QString text = id == early ? QStringLiteral("needle early")
                : id == late                 ? QStringLiteral("needle late")
                                             : QStringLiteral("a note of some length");
            // EntryDate was not set in any row, so a value in it would mean that a cell was read
            // from the wrong place.
            if (rs.Value(QStringLiteral("NoteText")).toString() != text
                || rs.Value(QStringLiteral("SocSecNo")).toString() != QStringLiteral("111111111")
                || !rs.Value(QStringLiteral("EntryDate")).isNull())
                QFAIL(qPrintable(QStringLiteral("row %1 reads wrong").arg(row)));
        }
        QCOMPARE(row, kRows);

        rs.MoveFirst();
        rs.Find(QStringLiteral("NoteText = 'Needle Late'"));
        QCOMPARE(rs.Value(0).toLongLong(), late);
        const QVariant lateMark = rs.Bookmark();
        // From position 130073 back to 1001, almost the whole set. The bookmark taken before must
        // then lead all the way forward again.
        rs.Find(QStringLiteral("ID = %1").arg(early), 0, adSearchBackward);
        QCOMPARE(rs.AbsolutePosition(), 1001L);
        rs.SetBookmark(lateMark);
        QCOMPARE(rs.Value(QStringLiteral("NoteText")).toString(), QStringLiteral("needle late"));

        rs.AddNew();
        rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("222222222"));
        rs.SetValue(QStringLiteral("NoteText"), QStringLiteral("added after growth"));
        rs.Update();
        QCOMPARE(rs.RecordCount(), kRows + 1);
        rs.MoveFirst();
        rs.Find(QStringLiteral("NoteText = 'added after growth'"));
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("222222222"));

        rs.MoveFirst();
        rs.Find(QStringLiteral("ID = %1").arg(early));
        rs.Delete();
        // Positions count the remaining rows. The row after the deleted one moves up into its
        // place, so the position is 1001 as before.
        rs.MoveNext();
        QCOMPARE(rs.AbsolutePosition(), 1001L);
        rs.MoveFirst();
        rs.Find(QStringLiteral("NoteText = 'needle early'"));
        QVERIFY(rs.Eof());
        rs.MoveFirst();
        rs.Find(QStringLiteral("ID = %1").arg(last));
        // This row was the last one read, at position 131072. One row before it is gone, so it is
        // now at 131071; the added row comes after it.
        QCOMPARE(rs.AbsolutePosition(), kRows - 1);

        rs.Requery();
        // One row added and one deleted leave the first count.
        QCOMPARE(rs.RecordCount(), kRows);
        // The added row got the highest ID, so it comes last when the set is read again by ID.
        // Field 2 is NoteText, after ID and SocSecNo.
        QCOMPARE(rs.ValueAt(kRows - 1, 2).toString(), QStringLiteral("added after growth"));
        // Searches without MoveFirst, although the set stood near its end before. This relies on
        // Requery going back to the front of the set.
        rs.Find(QStringLiteral("NoteText = 'needle late'"));
        QCOMPARE(rs.Value(0).toLongLong(), late);
        // One less than the 130073 at which it was first read, since the deleted early row came
        // before it: 130072.
        QCOMPARE(rs.AbsolutePosition(), kRows - 1000);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file included after it
// is required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
