// Record sets on both engines: navigation, bookmarks, Find, changes written
// back by key, and two workstations changing the same row.
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace platform;

namespace {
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

struct Fixture {
    TestFolder folder;
    QString connect;
};
} // namespace

class TestRecordset : public QObject {
    Q_OBJECT

    QString m_backend;
    std::unique_ptr<Fixture> m_fixture;

    bool Prepare()
    {
        QFETCH(QString, backend);
        m_fixture = std::make_unique<Fixture>();
        m_fixture->connect = FixtureConnection(backend, QStringLiteral("rs_test"), QString::fromUtf8(kFixture), m_fixture->folder);
        return !m_fixture->connect.isEmpty();
    }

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
        QVERIFY(!rs.Bof() && !rs.Eof());
        // Text sorts without regard to case: "baker" between Adams and Clark.
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Adams"));
        QCOMPARE(rs.AbsolutePosition(), 1L);
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("lastname")).toString(), QStringLiteral("baker"));
        rs.MoveLast();
        QCOMPARE(rs.AbsolutePosition(), 4L);
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(DataError, rs.MoveNext());
        try {
            rs.Value(QStringLiteral("LastName"));
            QFAIL("a field at EOF must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::NoCurrentRecord);
        }
        rs.MoveFirst();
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
            rs.Value(QStringLiteral("NoSuchColumn"));
            QFAIL("an unknown field must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::ItemNotFound);
        }

        Recordset empty;
        empty.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '000000000'"), c);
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
        const QVariant second = rs.Bookmark();
        rs.MoveLast();
        rs.SetBookmark(second);
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("222222222"));

        rs.MoveFirst();
        rs.Find(QStringLiteral("LastName = 'CLARK'"));  // text compares without regard to case
        QCOMPARE(rs.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Cid"));
        rs.Find(QStringLiteral("Visits > 0"), 1);  // skip the current row
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Davis"));
        rs.Find(QStringLiteral("LastName LIKE 'b*'"), 0, adSearchBackward);
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("baker"));
        rs.Find(QStringLiteral("BirthDate = #12/31/1999#"), 0, adSearchForward, second);
        QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("444444444"));
        rs.MoveFirst();
        rs.Find(QStringLiteral("LastName = 'Nobody'"));
        QVERIFY(rs.Eof());
        try {
            rs.Find(QStringLiteral("LastName is something odd"));
            QFAIL("a criterion that cannot be read must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::SearchCriterion);
        }
    }

    void changes_data() { Backends(); }
    void changes()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_fixture->connect);
        {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c);
            rs.MoveNext();
            rs.SetValue(QStringLiteral("FirstName"), QStringLiteral("Robert"));
            rs.SetValue(QStringLiteral("BirthDate"), QStringLiteral("03/04/1981"));  // typed dates read MM/DD/YYYY
            rs.SetValue(QStringLiteral("IsActive"), true);
            QCOMPARE(rs.GetEditMode(), int(adEditInProgress));
            rs.Update();
            QCOMPARE(rs.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Robert"));

            // A value that does not fit its column is refused before anything is written.
            for (const auto& [field, value] : {std::pair{QStringLiteral("Visits"), QVariant(QStringLiteral("many"))},
                                               std::pair{QStringLiteral("SocSecNo"), QVariant(QStringLiteral("1234567890"))},
                                               std::pair{QStringLiteral("BirthDate"), QVariant(QStringLiteral("13/45/2000"))}}) {
                try {
                    rs.SetValue(field, value);
                    QFAIL(qPrintable(QStringLiteral("%1 accepted %2").arg(field, value.toString())));
                } catch (const DataError& e) {
                    QCOMPARE(e.Number(), err::MultipleStepErrors);
                }
            }
            rs.CancelUpdate();

            rs.AddNew();
            QVERIFY(!rs.Eof());
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("555555555"));
            rs.SetValue(QStringLiteral("LastName"), QStringLiteral("Evans"));
            rs.Update();
            QCOMPARE(rs.RecordCount(), 5L);
            // The saved row is shown.
            QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Evans"));
            QCOMPARE(rs.Value(QStringLiteral("IsActive")).toInt(), 0);  // the column's default

            rs.AddNew();
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("111111111"));
            try {
                rs.Update();
                QFAIL("a duplicate key must fail");
            } catch (const DataError& e) {
                QCOMPARE(e.Number(), err::DuplicateKey);
            }
            rs.CancelUpdate();
            QCOMPARE(rs.RecordCount(), 5L);

            rs.MoveFirst();
            rs.Delete();
            QCOMPARE(rs.RecordCount(), 4L);
            rs.MoveNext();  // the row after the deleted one
            QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("222222222"));
        }
        Recordset check;
        check.Open(QStringLiteral("SELECT * FROM Clients ORDER BY SocSecNo"), c, adOpenStatic, adLockReadOnly);
        QCOMPARE(check.RecordCount(), 4L);
        QCOMPARE(check.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Robert"));
        QCOMPARE(check.Value(QStringLiteral("BirthDate")).toDate(), QDate(1981, 3, 4));
        QCOMPARE(check.Value(QStringLiteral("IsActive")).toInt(), -1);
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
            QCOMPARE(notes.Value(QStringLiteral("ID")).toInt(), i + 1);
        }

        // A computed column cannot be changed; a joined record set still reads.
        Recordset joined;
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
        const QList<std::pair<QString, long>> cases = {
            {QStringLiteral("SELECT NoSuchColumn FROM Clients"), err::TooFewParameters},
            {QStringLiteral("SELECT * FROM NoSuchTable"), err::TableNotFound},
            {QStringLiteral("SELECT FROM WHERE"), err::SyntaxError},
        };
        for (const auto& [sql, number] : cases) {
            try {
                Recordset rs;
                rs.Open(sql, c);
                QFAIL(qPrintable(sql));
            } catch (const DataError& e) {
                QCOMPARE(e.Number(), number);
                QVERIFY(!e.Description().isEmpty());
            }
        }
        try {
            c.Execute(QStringLiteral("INSERT INTO Clients (SocSecNo) VALUES ('111111111')"));
            QFAIL("a duplicate key must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::DuplicateKey);
        }
        Connection closed;
        QVERIFY_THROWS_EXCEPTION(DataError, closed.Execute(QStringLiteral("SELECT 1")));
        Connection missing;
        try {
            missing.Open(JetConnection(m_fixture->folder.Path() + QStringLiteral("nothing-here.mdb")));
            QFAIL("a missing database file must not be created");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::GeneralFailure);
            QVERIFY(!QFile::exists(m_fixture->folder.Path() + QStringLiteral("nothing-here.mdb")));
        }
        try {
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
            b.Update();
            QFAIL("the second save must fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::RowChangedByOther);
        }
        // The typed value stays for the user to see; nothing was written.
        QCOMPARE(b.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clarkson"));
        b.CancelUpdate();
        b.Requery();
        QCOMPARE(b.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clarke"));

        // A change to another column of the same row is not a conflict.
        Recordset c2;
        c2.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '333333333'"), second);
        a.SetValue(QStringLiteral("Visits"), 8);
        a.Update();
        c2.SetValue(QStringLiteral("FirstName"), QStringLiteral("Sid"));
        c2.Update();
        Recordset check;
        check.Open(QStringLiteral("SELECT * FROM Clients WHERE SocSecNo = '333333333'"), first);
        QCOMPARE(check.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clarke"));
        QCOMPARE(check.Value(QStringLiteral("Visits")).toInt(), 8);
        QCOMPARE(check.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Sid"));

        // A row deleted elsewhere cannot be saved over.
        first.Execute(QStringLiteral("DELETE * FROM Clients WHERE SocSecNo = '333333333'"));
        check.SetValue(QStringLiteral("Visits"), 9);
        QVERIFY_THROWS_EXCEPTION(DataError, check.Update());
    }
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
