// The rows a record set reads from the MariaDB server equal those it reads
// from the file database: every kind of column with its NULL, dates with and
// without a time, money, yes/no, long and non-ASCII text, wide integers and
// blobs; each column's field information is what the server has always
// given; failures keep their numbers; and a set read from the server is
// changed, added to and read again as before.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/recordset/ForwardRows.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <memory>

#include <mysql.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

const char* kFixture = R"sql(
CREATE TABLE Typed (
  ID LONG NOT NULL,
  DateOnly DATETIME,
  Stamp DATETIME,
  Money CURRENCY,
  Flag YESNO,
  Name TEXT(60),
  Notes MEMO,
  Big BIGINT,
  Ratio DOUBLE,
  Bytes LONGBINARY,
  CONSTRAINT PK_Typed PRIMARY KEY (ID)
);
INSERT INTO Typed (ID, DateOnly, Stamp, Money, Flag, Name, Big, Ratio)
  VALUES (1, #03/04/2021#, #03/04/2021 13:14:15#, 1234.5678, True, 'Adams', 5000000000, 3.14159);
INSERT INTO Typed (ID, DateOnly, Stamp, Money, Flag, Name, Big, Ratio)
  VALUES (2, #12/30/1899#, #12/31/1999 23:59:59#, -0.01, False, '', -9000000000, -2.5);
INSERT INTO Typed (ID) VALUES (3);
CREATE TABLE Counted (
  ID COUNTER,
  Label TEXT(20)
);
INSERT INTO Counted (Label) VALUES ('one');
CREATE TABLE Whole (
  ID LONG NOT NULL,
  N LONG,
  B BIGINT,
  CONSTRAINT PK_Whole PRIMARY KEY (ID)
);
INSERT INTO Whole (ID, N, B) VALUES (1, 0, 999999999);
INSERT INTO Whole (ID, N, B) VALUES (2, -1, -999999999);
INSERT INTO Whole (ID, N, B) VALUES (3, 123456789, 1000000000);
INSERT INTO Whole (ID, N, B) VALUES (4, -2147483648, -1000000000);
INSERT INTO Whole (ID, N, B) VALUES (5, 2147483647, 9223372036854775807);
)sql";

// A text longer than 64 KiB, and one outside ASCII.
QString LongText()
{
    QString text;
    for (int i = 0; text.size() < 70000; ++i)
        text += QStringLiteral("Line %1 of the counselor's long note. ").arg(i);
    return text;
}
const QString kForeign = QStringLiteral("Zoë Ñúñez 日本");
const QByteArray kBytes("\x00\x01\xfe\xff binary", 11);

QString Describe(const QVariant& v)
{
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(v.metaType().name() ? v.metaType().name() : "invalid"),
                                      Render(v));
}

// Every value of every row of a statement, in order.
QList<QVariantList> ReadAll(Connection& c, const QString& sql)
{
    QList<QVariantList> rows;
    Recordset rs;
    rs.Open(sql, c);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row.append(rs.Value(i));
        rows.append(row);
    }
    return rows;
}

// The server drops connection C, as after a time-out or a restart; ADMIN asks it to.
void DropConnection(Connection& c, Connection& admin)
{
    const QList<QVariantList> id = ReadAll(c, QStringLiteral("SELECT CONNECTION_ID() AS Id"));
    admin.Execute(QStringLiteral("KILL %1").arg(id[0][0].toLongLong()));
}

// A field's information as one line: name, kind, size, required, counter.
QString InfoLine(const ColumnInfo& info)
{
    return QStringLiteral("%1 kind=%2 size=%3 notNull=%4 auto=%5")
        .arg(info.name)
        .arg(int(info.kind))
        .arg(info.size)
        .arg(int(info.notNull))
        .arg(int(info.autoNumber));
}

QStringList InfoLines(Connection& c, const QString& sql)
{
    Recordset rs;
    rs.Open(sql, c);
    QStringList lines;
    for (int i = 0; i < rs.FieldCount(); ++i)
        lines << rs.FieldName(i) + QStringLiteral(": ") + InfoLine(rs.FieldInfo(i));
    return lines;
}

// Every row STATEMENT hands through ReadByHandle, each value as its kind
// and what it holds ("I:1", "R:2.5", "T:Adams", "-" for NULL), values by
// ",", rows by "|"; a text longer than 40 characters by its length and ends.
QString HandleRows(Connection& c, const QString& statement, int columns, int stopAfter = -1)
{
    QStringList rows;
    ReadByHandle(c, statement, columns, [&](const HandleValue* values) {
        QStringList row;
        for (int i = 0; i < columns; ++i) {
            const HandleValue& v = values[i];
            switch (v.kind) {
            case HandleValue::Kind::Null: row << QStringLiteral("-"); break;
            case HandleValue::Kind::Integer: row << QStringLiteral("I:%1").arg(v.integer); break;
            case HandleValue::Kind::Real: row << QStringLiteral("R:") + QString::number(v.real, 'g', 12); break;
            case HandleValue::Kind::Text:
                row << (v.text.size() > 40 ? QStringLiteral("T:%1 chars %2..%3")
                                                 .arg(v.text.size())
                                                 .arg(v.text.first(10).toString(), v.text.last(10).toString())
                                           : QStringLiteral("T:") + v.text.toString());
            }
        }
        rows << row.join(u',');
        return stopAfter < 0 || rows.size() < stopAfter;
    });
    return rows.join(u'|');
}

struct Database {
    TestFolder folder;
    QString connect;
};

} // namespace

class TestServerRows : public QObject {
    Q_OBJECT

public:
    explicit TestServerRows(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;

    // The fixture on BACKEND with the values that go through parameters:
    // the long text, the non-ASCII name and the bytes. Empty to skip.
    static std::unique_ptr<Database> Build(const QString& backend)
    {
        auto db = std::make_unique<Database>();
        db->connect = FixtureConnection(backend, QStringLiteral("server_rows_test"), QString::fromUtf8(kFixture), db->folder);
        if (db->connect.isEmpty())
            return nullptr;
        Connection c;
        c.Open(db->connect);
        c.Execute(QStringLiteral("UPDATE Typed SET Notes = ?, Bytes = ? WHERE ID = 1"), {LongText(), kBytes});
        c.Execute(QStringLiteral("UPDATE Typed SET Name = ? WHERE ID = 2"), {kForeign});
        return db;
    }

private slots:
    // Every cell of the table, type and value, as the file database gives it.
    void values_as_on_the_file_database()
    {
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        const auto file = Build(QStringLiteral("sqlite"));
        Connection c, f;
        c.Open(db->connect);
        f.Open(file->connect);
        const QString sql = QStringLiteral("SELECT * FROM Typed ORDER BY ID");
        const QList<QVariantList> rows = ReadAll(c, sql), expected = ReadAll(f, sql);
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r)
            for (int i = 0; i < rows[r].size(); ++i) {
                const QString where = QStringLiteral("row %1 column %2").arg(r + 1).arg(i);
                QVERIFY2(rows[r][i].typeId() == expected[r][i].typeId(),
                         qPrintable(where + u' ' + Describe(rows[r][i]) + QStringLiteral(" against ") + Describe(expected[r][i])));
                QVERIFY2(rows[r][i] == expected[r][i], qPrintable(where));
            }
        // What the file database gives, spelled out.
        const QVariantList first = rows[0], second = rows[1], third = rows[2];
        QCOMPARE(first[1], QVariant(QDate(2021, 3, 4)));
        QCOMPARE(first[2], QVariant(QDateTime(QDate(2021, 3, 4), QTime(13, 14, 15), Qt::UTC)));
        QCOMPARE(first[3], QVariant(1234.5678));
        QCOMPARE(first[4], QVariant(-1));
        QCOMPARE(first[6], QVariant(LongText()));
        QCOMPARE(first[7], QVariant::fromValue<qlonglong>(5000000000LL));
        QCOMPARE(first[8], QVariant(3.14159));
        QCOMPARE(first[9], QVariant(kBytes));
        QCOMPARE(second[1], QVariant(QDate(1899, 12, 30)));
        QCOMPARE(second[3], QVariant(-0.01));
        QCOMPARE(second[4], QVariant(0));
        QCOMPARE(second[5], QVariant(kForeign));
        QCOMPARE(second[7], QVariant::fromValue<qlonglong>(-9000000000LL));
        QCOMPARE(third[4], QVariant(0));  // yes/no is never NULL
        for (int i : {1, 2, 3, 5, 6, 7, 8, 9})
            QVERIFY2(third[i].isNull() && !third[i].isValid(), qPrintable(QString::number(i)));
    }

    // Whole numbers of every length and sign, as the server writes them,
    // come out as the numbers they are: the short ones are read digit by
    // digit, the longer ones and those at the ends of their types the long way.
    void whole_numbers_of_every_length()
    {
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        const QList<QVariantList> rows = ReadAll(c, QStringLiteral("SELECT N, B FROM Whole ORDER BY ID"));
        const QList<QList<qlonglong>> expected{{0, 999999999LL},
                                               {-1, -999999999LL},
                                               {123456789, 1000000000LL},
                                               {-2147483648LL, -1000000000LL},
                                               {2147483647LL, 9223372036854775807LL}};
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r)
            for (int i = 0; i < 2; ++i)
                QVERIFY2(rows[r][i] == QVariant::fromValue<qlonglong>(expected[r][i]),
                         qPrintable(QStringLiteral("row %1: ").arg(r + 1) + Describe(rows[r][i])));
    }

    // Rows read straight from the engine's handle (the client list's way)
    // are the same on both engines: numbers as numbers, dates in their
    // storage form, a long note and a name outside ASCII whole; the reading
    // stops when asked to, and the connection goes on to its next statement.
    void rows_read_by_handle()
    {
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        QVERIFY(ReadsByHandle(c));
        const QString text = LongText();
        const QString note = QStringLiteral("T:%1 chars %2..%3").arg(text.size()).arg(text.first(10), text.last(10));
        const QString sql =
            QStringLiteral("SELECT ID, Name, Money, Ratio, DateOnly, Stamp, Flag, Big, Notes, Name + ', ' + Name AS Joined "
                           "FROM Typed ORDER BY ID");
        // The server keeps a date column's time of day, midnight included.
        const QString midnight = m_backend == QLatin1String("mariadb") ? QStringLiteral(" 00:00:00") : QString();
        QCOMPARE(HandleRows(c, sql, 10),
                 QStringLiteral("I:1,T:Adams,R:1234.5678,R:3.14159,T:2021-03-04") + midnight
                     + QStringLiteral(",T:2021-03-04 13:14:15,I:-1,I:5000000000,") + note + QStringLiteral(",T:Adams, Adams|I:2,T:")
                     + kForeign + QStringLiteral(",R:-0.01,R:-2.5,T:1899-12-30") + midnight
                     + QStringLiteral(",T:1999-12-31 23:59:59,I:0,I:-9000000000,-,T:") + kForeign + QStringLiteral(", ") + kForeign
                     + QStringLiteral("|I:3,-,-,-,-,-,I:0,-,-,-"));
        QCOMPARE(HandleRows(c, QStringLiteral("SELECT ID FROM Typed ORDER BY ID"), 1, 1), QStringLiteral("I:1"));
        QCOMPARE(HandleRows(c, QStringLiteral("SELECT Label FROM Counted"), 1), QStringLiteral("T:one"));
        try {
            HandleRows(c, QStringLiteral("SELECT * FROM NoSuchTable"), 1);
            QFAIL("a missing table was read");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::TableNotFound);
        }
        QCOMPARE(HandleRows(c, QStringLiteral("SELECT Count(*) FROM Typed"), 1), QStringLiteral("I:3"));
    }

    // A server connection dropped before the rows are read by handle is
    // opened again and the rows read once.
    void rows_read_by_handle_after_a_lost_connection()
    {
        if (m_backend != QLatin1String("mariadb"))
            QSKIP("the file database is never dropped by a server");
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c, admin;
        c.Open(db->connect);
        admin.Open(db->connect);
        DropConnection(c, admin);
        QCOMPARE(HandleRows(c, QStringLiteral("SELECT ID FROM Typed ORDER BY ID"), 1), QStringLiteral("I:1|I:2|I:3"));
    }

    // The field information of each column, and the values of expressions,
    // as each engine has always given them.
    void field_information_as_before_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("onFile");
        QTest::addColumn<QStringList>("onServer");
        const QStringList table{
            QStringLiteral("ID: ID kind=4 size=0 notNull=1 auto=0"),
            QStringLiteral("DateOnly: DateOnly kind=6 size=0 notNull=0 auto=0"),
            QStringLiteral("Stamp: Stamp kind=6 size=0 notNull=0 auto=0"),
            QStringLiteral("Money: Money kind=7 size=0 notNull=0 auto=0"),
            QStringLiteral("Flag: Flag kind=5 size=0 notNull=1 auto=0"),
            QStringLiteral("Name: Name kind=0 size=60 notNull=0 auto=0"),
            QStringLiteral("Notes: Notes kind=1 size=0 notNull=0 auto=0"),
            QStringLiteral("Big: Big kind=4 size=0 notNull=0 auto=0"),
            QStringLiteral("Ratio: Ratio kind=8 size=0 notNull=0 auto=0"),
            QStringLiteral("Bytes: Bytes kind=10 size=0 notNull=0 auto=0")};
        QTest::newRow("table") << QStringLiteral("SELECT * FROM Typed ORDER BY ID") << table << table;
        // The server names an aliased table by its alias: such columns are computed there.
        QStringList aliased{QStringLiteral("Key1: %1 kind=4 size=0 notNull=1 auto=0"),
                            QStringLiteral("Name: Name kind=%1 size=%2 notNull=0 auto=0")};
        QStringList computed;
        for (const char* name : {"Twice", "Latest", "LatestStamp", "Total"})
            computed << QStringLiteral("%1: %1 kind=10 size=0 notNull=0 auto=0").arg(QLatin1String(name));
        QTest::newRow("alias and expressions")
            << QStringLiteral("SELECT t.ID AS Key1, t.Name, ID * 2 AS Twice, Max(DateOnly) AS Latest, Max(Stamp) AS LatestStamp, "
                              "Sum(Money) AS Total FROM Typed t GROUP BY t.ID, t.Name ORDER BY t.ID")
            << (QStringList{aliased[0].arg(QStringLiteral("ID")), aliased[1].arg(0).arg(60)} + computed)
            << (QStringList{QStringLiteral("Key1: Key1 kind=10 size=0 notNull=0 auto=0"), aliased[1].arg(10).arg(0)} + computed);
        QTest::newRow("counter") << QStringLiteral("Counted")
                                 << QStringList{QStringLiteral("ID: ID kind=4 size=0 notNull=0 auto=1"),
                                                QStringLiteral("Label: Label kind=0 size=20 notNull=0 auto=0")}
                                 << QStringList{QStringLiteral("ID: ID kind=4 size=0 notNull=1 auto=1"),
                                                QStringLiteral("Label: Label kind=0 size=20 notNull=0 auto=0")};
    }
    void field_information_as_before()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, onFile);
        QFETCH(QStringList, onServer);
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        QCOMPARE(InfoLines(c, sql), m_backend == QLatin1String("mariadb") ? onServer : onFile);
    }

    // An expression's date is a date (with its time) on the server, as the
    // driver has always handed it out; the file database gives its text.
    void dates_of_expressions()
    {
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        const QList<QVariantList> rows =
            ReadAll(c, QStringLiteral("SELECT Max(DateOnly) AS Latest, Max(Stamp) AS LatestStamp FROM Typed WHERE ID = 1"));
        if (m_backend == QLatin1String("mariadb")) {
            QCOMPARE(rows[0][0], QVariant(QDateTime(QDate(2021, 3, 4), QTime(0, 0))));
            QCOMPARE(rows[0][0].toDateTime().timeSpec(), Qt::LocalTime);
            QCOMPARE(rows[0][1], QVariant(QDateTime(QDate(2021, 3, 4), QTime(13, 14, 15))));
        } else {
            QCOMPARE(rows[0][0], QVariant(QStringLiteral("2021-03-04")));
            QCOMPARE(rows[0][1], QVariant(QStringLiteral("2021-03-04 13:14:15")));
        }
    }

    // A server date no calendar holds (the zero date, a day 0) is NULL, in a
    // column and in an expression; a fraction of a second is kept; a valid
    // date of a column keeps its value.
    void dates_the_calendar_cannot_hold()
    {
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        if (m_backend != QLatin1String("mariadb"))
            QSKIP("the file database keeps no dates of its own");
        Connection c;
        c.Open(db->connect);
        c.Execute(QStringLiteral("UPDATE Typed SET DateOnly = '2021-03-00', Stamp = '0000-00-00 00:00:00' WHERE ID = 3"));
        const QList<QVariantList> columns = ReadAll(c, QStringLiteral("SELECT DateOnly, Stamp FROM Typed ORDER BY ID"));
        QCOMPARE(columns[0][0], QVariant(QDate(2021, 3, 4)));
        QCOMPARE(columns[1][1], QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC)));
        QVERIFY2(columns[2][0].isNull() && columns[2][1].isNull(), qPrintable(Describe(columns[2][0]) + u' ' + Describe(columns[2][1])));
        const QList<QVariantList> expressions = ReadAll(
            c, QStringLiteral("SELECT CAST('0000-00-00' AS DATE) AS Zero, CAST('2021-03-00' AS DATE) AS NoDay, "
                              "CAST('2021-02-28' AS DATE) AS LastDay, "
                              "CAST('2021-03-04 13:14:15.250' AS DATETIME(3)) AS Fraction"));
        QVERIFY2(expressions[0][0].isNull() && expressions[0][1].isNull(),
                 qPrintable(Describe(expressions[0][0]) + u' ' + Describe(expressions[0][1])));
        QCOMPARE(expressions[0][2], QVariant(QDate(2021, 2, 28)));
        QCOMPARE(expressions[0][3], QVariant(QDateTime(QDate(2021, 3, 4), QTime(13, 14, 15, 250))));
    }

    // Failures keep their numbers: a missing table, a missing column, a
    // statement the engine cannot read; the server refuses two statements in
    // one (the file database reads the first alone).
    void failures_keep_their_numbers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<long>("number");
        QTest::newRow("missing table") << QStringLiteral("SELECT * FROM NoSuchTable") << err::TableNotFound;
        QTest::newRow("missing column") << QStringLiteral("SELECT NoSuchColumn FROM Typed") << err::TooFewParameters;
        QTest::newRow("syntax") << QStringLiteral("SELECT FROM WHERE Typed") << err::SyntaxError;
        QTest::newRow("two statements") << QStringLiteral("SELECT ID FROM Typed; DELETE FROM Typed") << err::SyntaxError;
    }
    void failures_keep_their_numbers()
    {
        QFETCH(QString, sql);
        QFETCH(long, number);
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        Recordset rs;
        const bool firstAlone = m_backend == QLatin1String("sqlite") && sql.contains(u';');
        try {
            rs.Open(sql, c);
            QVERIFY2(firstAlone, "the statement was read");
            QCOMPARE(rs.RecordCount(), 3L);
            rs.Close();
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), number);
            if (number == err::TableNotFound)
                QCOMPARE(Connection::MissingTable(e).toLower(), QStringLiteral("nosuchtable"));
        }
        QVERIFY(!rs.IsOpen());
        // The connection is ready for the next statement, and nothing was deleted.
        QCOMPARE(ReadAll(c, QStringLiteral("SELECT Count(*) FROM Typed"))[0][0].toLongLong(), 3LL);
    }

    // A connection the server dropped: opened again and the rows read, as
    // before; inside a transaction the loss is the caller's to hear of.
    void a_lost_connection()
    {
        if (m_backend != QLatin1String("mariadb"))
            QSKIP("the file database is never dropped by a server");
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c, admin;
        c.Open(db->connect);
        admin.Open(db->connect);
        DropConnection(c, admin);
        QCOMPARE(ReadAll(c, QStringLiteral("SELECT * FROM Typed ORDER BY ID")).size(), 3);
        c.BeginTrans();
        DropConnection(c, admin);
        try {
            ReadAll(c, QStringLiteral("SELECT * FROM Typed ORDER BY ID"));
            QFAIL("the rows were read on a dropped connection");
        } catch (const DataError& e) {
            QCOMPARE(CauseOf(e), FailureCause::ConnectionLost);
        }
    }

    // Each value a walk hands out equals what the same row gives read
    // afresh every other way: again by its key, in a set read by its keys,
    // read forward, and after another column of the row was saved (whose
    // check compares the value held with the row as stored).
    void values_read_every_way_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        const QDate day(2021, 3, 4);
        QTest::newRow("date") << u"Opened"_s << QVariant(day) << QVariant(day);
        QTest::newRow("date at midnight") << u"Seen"_s << QVariant(QDateTime(day, QTime(0, 0))) << QVariant(day);
        QTest::newRow("time of day") << u"Seen"_s << QVariant(QDateTime(day, QTime(13, 14, 15)))
                                     << QVariant(QDateTime(day, QTime(13, 14, 15), Qt::UTC));
        QTest::newRow("a second before midnight") << u"Seen"_s << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)))
                                                  << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC));
        QTest::newRow("day zero") << u"Opened"_s << QVariant(QDate(1899, 12, 30)) << QVariant(QDate(1899, 12, 30));
        QTest::newRow("leap day") << u"Opened"_s << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
        QTest::newRow("first day kept") << u"Opened"_s << QVariant(QDate(1000, 1, 1)) << QVariant(QDate(1000, 1, 1));
        QTest::newRow("last day kept") << u"Opened"_s << QVariant(QDate(9999, 12, 31)) << QVariant(QDate(9999, 12, 31));
        QTest::newRow("no date") << u"Opened"_s << QVariant() << QVariant();
        QTest::newRow("money") << u"Fee"_s << QVariant(1234.5678) << QVariant(1234.5678);
        QTest::newRow("money below a cent") << u"Fee"_s << QVariant(-0.01) << QVariant(-0.01);
        QTest::newRow("decimal") << u"Rate"_s << QVariant(98765.43) << QVariant(98765.43);
        QTest::newRow("yes") << u"Active"_s << QVariant(true) << QVariant(-1);
        QTest::newRow("no") << u"Active"_s << QVariant(false) << QVariant(0);
        QTest::newRow("site's binary code") << u"SiteCode"_s << QVariant(QByteArray("\x00\x07\xfe\xff", 4))
                                            << QVariant(QByteArray("\x00\x07\xfe\xff", 4));
        QTest::newRow("photo") << u"Photo"_s << QVariant(kBytes) << QVariant(kBytes);
        QTest::newRow("long note") << u"Notes"_s << QVariant(LongText()) << QVariant(LongText());
        QTest::newRow("long name") << u"Name"_s << QVariant(u"Rodriguez-Villanueva, Maria Guadalupe"_s)
                                   << QVariant(u"Rodriguez-Villanueva, Maria Guadalupe"_s);
        QTest::newRow("name outside ASCII") << u"Name"_s << QVariant(kForeign) << QVariant(kForeign);
        QTest::newRow("older date as text") << u"Name"_s << QVariant(u"03/04/21"_s) << QVariant(u"03/04/21"_s);
        QTest::newRow("number wider than its word") << u"Big"_s << QVariant(5000000000LL)
                                                    << QVariant::fromValue<qlonglong>(5000000000LL);
        QTest::newRow("negative wide number") << u"Big"_s << QVariant(-9000000000LL)
                                              << QVariant::fromValue<qlonglong>(-9000000000LL);
        QTest::newRow("small number") << u"Big"_s << QVariant(-42) << QVariant::fromValue<qlonglong>(-42);
    }
    void values_read_every_way()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        TestFolder folder;
        const QString connect = FixtureConnection(m_backend, QStringLiteral("server_rows_cases"), QStringLiteral(R"sql(
CREATE TABLE Cases (
  ID LONG NOT NULL,
  Opened DATETIME,
  Seen DATETIME,
  Fee CURRENCY,
  Rate DECIMAL(12,2),
  Active YESNO,
  SiteCode VARBINARY(8),
  Photo LONGBINARY,
  Notes MEMO,
  Name TEXT(60),
  Big BIGINT,
  Label TEXT(20),
  CONSTRAINT PK_Cases PRIMARY KEY (ID)
);
INSERT INTO Cases (ID, Opened, Seen, Label) VALUES (1, #05/06/2020#, #05/06/2020 08:00:00#, 'before');
INSERT INTO Cases (ID, Label) VALUES (2, 'case');
INSERT INTO Cases (ID, Opened, Label) VALUES (3, #12/31/1999#, 'after');
)sql"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(connect);
        c.Execute(QStringLiteral("UPDATE Cases SET %1 = ? WHERE ID = 2").arg(column), {stored});
        const QString sql = QStringLiteral("SELECT * FROM Cases ORDER BY ID");
        auto check = [&](const QVariant& value, const char* how) {
            QVERIFY2(value.typeId() == expected.typeId() && value == expected,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(QLatin1String(how), Describe(value), Describe(expected))));
        };
        Recordset walk;
        walk.Open(sql, c);
        walk.MoveNext();
        check(walk.Value(column), "walked");
        // The rows on either side keep their own values.
        walk.MovePrevious();
        QCOMPARE(walk.Value(QStringLiteral("Opened")), QVariant(QDate(2020, 5, 6)));
        QCOMPARE(walk.Value(QStringLiteral("Seen")), QVariant(QDateTime(QDate(2020, 5, 6), QTime(8, 0), Qt::UTC)));
        walk.MoveLast();
        QCOMPARE(walk.Value(QStringLiteral("Opened")), QVariant(QDate(1999, 12, 31)));
        walk.MovePrevious();
        QVERIFY(walk.Resync());
        check(walk.Value(column), "read again by its key");

        Recordset keyed;
        keyed.OpenKeyset(QStringLiteral("Cases"), QStringLiteral("ID"), QStringLiteral("ID"), c);
        keyed.MoveNext();
        check(keyed.Value(column), "in a set read by its keys");

        ForwardRows forward;
        forward.Open(sql, c);
        QVERIFY(forward.Next() && forward.Next());
        check(forward.Value(int(forward.Columns().indexOf(column))), "read forward");
        forward.Close();

        // Another column saved, a date written again as it is: the date held
        // passes the check against the row as stored, and the row read
        // afresh still holds the value.
        Recordset found;
        found.Open(sql, c);
        found.Find(QStringLiteral("Label = 'case'"));
        QVERIFY(!found.Eof());
        found.SetValue(QStringLiteral("Label"), QStringLiteral("saved"));
        if (column == u"Opened" || column == u"Seen")
            found.SetValue(column, stored);
        found.Update();
        const QList<QVariantList> afresh = ReadAll(c, QStringLiteral("SELECT %1, Label FROM Cases WHERE ID = 2").arg(column));
        check(afresh[0][0], "after a save");
        QCOMPARE(afresh[0][1], QVariant(QStringLiteral("saved")));
        if (expected.typeId() == QMetaType::QDate) {
            // Found by its date, among dates on either side.
            found.MoveFirst();
            found.Find(QStringLiteral("%1 = #%2#").arg(column, expected.toDate().toString(QStringLiteral("MM/dd/yyyy"))));
            QVERIFY(!found.Eof());
            QCOMPARE(found.Value(QStringLiteral("ID")), QVariant::fromValue<qlonglong>(2));
        }
    }

    // Every kind of column the server has, at its edges, reads in a walk as
    // it reads from the server's text rows (read forward): floating numbers
    // of both widths (many, from a fixed seed) and with fixed decimals,
    // decimals, times of day with three-digit hours and fractions, dates
    // with a day or month 0, the zero date and timestamp, fractions of a
    // second, bits, years, unsigned and extreme whole numbers, enumerations,
    // texts and bytes beyond 64 KiB, NULL in every column; and expressions.
    void every_server_type_as_its_text_rows()
    {
        if (m_backend != QLatin1String("mariadb"))
            QSKIP("the file database keeps no such types");
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        MYSQL* mysql = ServerHandle(c);
        QVERIFY(mysql);
        auto run = [&](const QString& sql) {
            const QByteArray utf8 = sql.toUtf8();
            return mysql_real_query(mysql, utf8.constData(), static_cast<unsigned long>(utf8.size())) == 0;
        };
        QVERIFY(run(u"SET SESSION sql_mode = 'ALLOW_INVALID_DATES'"_s));
        QVERIFY2(run(u"CREATE TABLE Kinds (ID INT NOT NULL PRIMARY KEY, F FLOAT, D DOUBLE, DF DOUBLE(10,2), "
                     "FF FLOAT(7,4), M DECIMAL(30,10), T TIME, T3 TIME(3), DA DATE, DT DATETIME, DT6 DATETIME(6), "
                     "TS TIMESTAMP NULL, B12 BIT(12), B64 BIT(64), Y YEAR, TU TINYINT UNSIGNED, SM SMALLINT, "
                     "MI MEDIUMINT, IU INT UNSIGNED, BU BIGINT UNSIGNED, BI BIGINT, E ENUM('first','second'), "
                     "S SET('x','y'), C CHAR(10), V VARCHAR(40), LT LONGTEXT, LB LONGBLOB, VB VARBINARY(8))"_s),
                 mysql_error(mysql));
        const QString columns = u"ID, F, D, DF, FF, M, T, T3, DA, DT, DT6, TS, B12, B64, Y, TU, SM, MI, IU, BU, BI, E, S, C, V, VB"_s;
        const QStringList edges{
            u"1, 0.1, 0.30000000000000004, 1234.56, 1.2345, '12345678901234567890.0123456789', '12:34:56', "
            "'01:02:03.450', '2021-03-04', '2021-03-04 00:00:00', '2021-03-04 13:14:15.123456', '2021-03-04 13:14:15', "
            "b'101010101010', 18446744073709551615, 2021, 255, -32768, -8388608, 4294967295, 18446744073709551615, "
            "-9223372036854775808, 'second', 'x,y', 'padded', 'Rodriguez-Villanueva, Maria Guadalupe', 0x0007FEFF"_s,
            u"2, -3.40282e38, 1.7976931348623157e308, -0.01, -999.9999, -0.0000000001, '-838:59:59', '-00:00:01.500', "
            "'0000-00-00', '0000-00-00 00:00:00', '2021-03-04 00:00:00.000000', '0000-00-00 00:00:00', 0, 0, 0, 0, "
            "32767, 8388607, 0, 0, 9223372036854775807, 'first', '', '', '', ''"_s,
            u"3, 1.17549e-38, 2.2250738585072014e-308, 0, 0, 0, '838:59:59', '100:00:00.001', '2021-03-00', "
            "'2021-00-00 10:00:00', '1999-12-31 23:59:59.999999', '1999-12-31 23:59:59', b'1', 1, 1901, 1, -1, -1, 1, 1, "
            "-1, 'first', 'y', 'a', '03/04/21', 0x00"_s,
            u"4, 3.14159, -2.5, 99999999.99, 0.0001, 98765.43, '00:00:00', '23:59:59.999', '2021-02-30', "
            "'2021-02-30 00:00:00', '2021-02-30 12:00:00.5', NULL, NULL, NULL, 2155, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL"_s,
            u"5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1000-01-01', '9999-12-31 00:00:00', NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"_s,
            u"6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '0001-01-01', '0001-01-01 00:00:00', NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"_s};
        for (const QString& row : edges)
            QVERIFY2(run(u"INSERT INTO Kinds (%1) VALUES (%2)"_s.arg(columns, row)), mysql_error(mysql));
        QVERIFY(run(u"INSERT INTO Kinds (ID) VALUES (7)"_s));
        // Leap days of the calendar's every rule, and the days that only look like them.
        QVERIFY2(run(u"INSERT INTO Kinds (ID, DA, DT) VALUES (8, '2000-02-29', '2100-02-29 00:00:00'), "
                     "(9, '1900-02-29', '2024-02-29 00:00:00'), (10, '1600-02-29', '0004-02-29 00:00:00'), "
                     "(11, '2023-02-29', '0100-02-29 00:00:00'), (12, '2021-12-31', '0001-12-31 00:00:00'), "
                     "(13, '2021-04-31', '1999-03-01 00:00:00'), (14, '2021-11-31', '2400-02-29 00:00:00')"_s),
                 mysql_error(mysql));
        // Floating numbers over many magnitudes, at the digits each width holds.
        QRandomGenerator random(69);
        QStringList floats;
        for (int id = 100; id < 400; ++id) {
            const double value = (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-30, 30));
            floats << u"(%1, %2, %3)"_s.arg(id).arg(value, 0, 'g', 9).arg(value, 0, 'g', 17);
        }
        QVERIFY2(run(u"INSERT INTO Kinds (ID, F, D) VALUES "_s + floats.join(u',')), mysql_error(mysql));
        QByteArray blob(100000, Qt::Uninitialized);
        for (qsizetype i = 0; i < blob.size(); ++i)
            blob[i] = static_cast<char>(random.bounded(256));
        c.Execute(u"UPDATE Kinds SET LT = ?, LB = ? WHERE ID = 1"_s, {LongText() + kForeign, blob});
        c.Execute(u"UPDATE Kinds SET LT = ?, LB = ? WHERE ID = 2"_s, {QString(), QByteArray("")});

        auto compare = [&](const QString& sql) {
            Recordset walk;
            walk.Open(sql, c);
            ForwardRows forward;
            forward.Open(sql, c);
            int rows = 0;
            for (; !walk.Eof(); walk.MoveNext(), ++rows) {
                QVERIFY2(forward.Next(), qPrintable(sql));
                for (int i = 0; i < walk.FieldCount(); ++i) {
                    const QVariant a = walk.Value(i), b = forward.Value(i);
                    const QString where = u"%1, row %2, %3: %4 against %5"_s.arg(sql).arg(rows + 1).arg(walk.FieldName(i),
                                                                                                Describe(a), Describe(b));
                    QVERIFY2(a.typeId() == b.typeId() && a.isNull() == b.isNull(), qPrintable(where));
                    if (a.typeId() == QMetaType::Double)
                        QVERIFY2(a.toDouble() == b.toDouble(), qPrintable(where + u" (%1)"_s.arg(a.toDouble() - b.toDouble())));
                    else
                        QVERIFY2(a == b, qPrintable(where));
                }
            }
            QVERIFY(!forward.Next());
            QVERIFY(rows > 0);
        };
        compare(u"SELECT * FROM Kinds ORDER BY ID"_s);
        compare(u"SELECT NULL AS Nothing, 1.5 AS Exact, 1e0 / 3 AS Third, CAST(0.1 AS FLOAT) AS Single, "
                "SEC_TO_TIME(-43200.25) AS Tm, CAST('2021-03-04' AS DATE) AS Dd, "
                "CAST('2021-03-04 00:00:00' AS DATETIME) AS Dm, CAST('2021-03-04 10:11:12' AS DATETIME) AS Dt, "
                "'text' AS Lit, CAST('ab' AS BINARY) AS Bin, 18446744073709551615 AS Big, -1 AS Neg, "
                "Max(DA) AS Latest, Min(T3) AS Earliest, Count(*) AS Counted, Sum(F) AS Floats FROM Kinds"_s);
    }

    // A set read from the server is changed, added to and read again.
    void changed_added_and_read_again()
    {
        const auto db = Build(m_backend);
        if (!db)
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(db->connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Typed ORDER BY ID"), c);
        rs.Find(QStringLiteral("ID = 2"));
        QVERIFY(!rs.Eof());
        rs.SetValue(QStringLiteral("Stamp"), QDateTime(QDate(2022, 5, 6), QTime(7, 8, 9)));
        rs.SetValue(QStringLiteral("Flag"), true);
        rs.Update();
        rs.AddNew();
        rs.SetValue(QStringLiteral("ID"), 4);
        rs.SetValue(QStringLiteral("DateOnly"), QDate(2023, 1, 2));
        rs.SetValue(QStringLiteral("Name"), kForeign);
        rs.Update();
        // Dates given as they are stored are no change.
        rs.MoveFirst();
        rs.SetValue(QStringLiteral("DateOnly"), QDate(2021, 3, 4));
        rs.SetValue(QStringLiteral("Stamp"), QDateTime(QDate(2021, 3, 4), QTime(13, 14, 15)));
        QCOMPARE(rs.KeepOnlyChanges(), 0);
        rs.Requery();
        QCOMPARE(rs.RecordCount(), 4L);
        rs.Find(QStringLiteral("ID = 2"));
        QCOMPARE(rs.Value(QStringLiteral("Stamp")), QVariant(QDateTime(QDate(2022, 5, 6), QTime(7, 8, 9), Qt::UTC)));
        QCOMPARE(rs.Value(QStringLiteral("Flag")), QVariant(-1));
        rs.Find(QStringLiteral("DateOnly = #01/02/2023#"), 0, adSearchForward, QVariant());
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(QStringLiteral("Name")), QVariant(kForeign));
        QCOMPARE(rs.Value(QStringLiteral("ID")), QVariant::fromValue<qlonglong>(4));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestServerRows)

#include "tst_server_rows.moc"
