// A record set read by its keys holds what the same set read whole holds:
// every value of every row, as it is shown, found, changed, added, deleted
// and read again; only the rows asked for are read whole. On both engines.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QTest>

#include <algorithm>
#include <tuple>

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
  Remarks MEMO,
  CONSTRAINT PK_Clients PRIMARY KEY (SocSecNo)
);
INSERT INTO Clients VALUES ('111111111', 'Adams', 'Ann', #01/15/1970#, 12.5, True, 3, 'first');
INSERT INTO Clients VALUES ('222222222', 'baker', 'Bob', #02/28/1980#, NULL, False, 0, NULL);
INSERT INTO Clients VALUES ('333333333', 'Clark', 'Cid', NULL, 8.25, True, 7, 'Zoë Ñúñez');
INSERT INTO Clients VALUES ('444444444', 'Davis', 'Dee', #12/31/1999#, 20, False, 1, '');
INSERT INTO Clients VALUES ('555555555', 'Adams', 'Abe', #06/01/1960#, 9, True, 2, 'second');
CREATE TABLE Codes (
  Code TEXT(60) NOT NULL,
  Label TEXT(60),
  CONSTRAINT PK_Codes PRIMARY KEY (Code)
);
INSERT INTO Codes VALUES ('000000001', 'a nine-digit number with its zeros');
INSERT INTO Codes VALUES ('0', 'b one digit');
INSERT INTO Codes VALUES ('1234567890123456', 'c sixteen digits');
INSERT INTO Codes VALUES ('12345678901234567', 'd seventeen digits');
INSERT INTO Codes VALUES ('Rodriguez-Villanueva, Maria Guadalupe', 'e a long text');
INSERT INTO Codes VALUES ('12-34', 'f digits and a dash');
INSERT INTO Codes VALUES ('Zoë', 'g beyond ASCII');
CREATE TABLE Counts (
  Num LONG NOT NULL,
  Label TEXT(30),
  CONSTRAINT PK_Counts PRIMARY KEY (Num)
);
INSERT INTO Counts VALUES (-5, 'a below zero');
INSERT INTO Counts VALUES (0, 'b zero');
INSERT INTO Counts VALUES (268435456, 'c past 28 bits');
INSERT INTO Counts VALUES (2147483647, 'd the largest');
CREATE TABLE Numbers (
  Code TEXT(20) NOT NULL,
  Label TEXT(60),
  CONSTRAINT PK_Numbers PRIMARY KEY (Code)
);
INSERT INTO Numbers VALUES ('001234567', 'a zeros before');
INSERT INTO Numbers VALUES ('1234567', 'b no zeros');
INSERT INTO Numbers VALUES ('0001234567', 'c more zeros');
INSERT INTO Numbers VALUES ('9007199254740993', 'd past what a double holds');
INSERT INTO Numbers VALUES ('9007199254740992', 'e what a double holds');
INSERT INTO Numbers VALUES ('0', 'f zero');
INSERT INTO Numbers VALUES ('00', 'g two zeros');
INSERT INTO Numbers VALUES ('1234567890123456', 'h sixteen digits');
)sql";

// Every table of the fixture: its name, its key and an order of its rows.
const std::tuple<const char*, const char*, const char*> kEveryTable[] = {
    {"Clients", "SocSecNo", "LastName, FirstName"}, {"Codes", "Code", "Label"}, {"Counts", "Num", "Label"},
    {"Numbers", "Code", "Label"}};

// Every value of the current row, typed, as the forms read it.
QString OneRow(const Recordset& rs)
{
    QStringList values;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QVariant v = rs.Value(i);
        values << (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + u':' + v.toString());
    }
    return values.join(u'|');
}

// Every row, first to last.
QStringList AllRows(Recordset& rs)
{
    QStringList rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        rows << OneRow(rs);
    return rows;
}
} // namespace

class TestKeyset : public QObject {
    Q_OBJECT

    TestFolder m_folder;
    QString m_connect;

    static void Backends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("mariadb") << QStringLiteral("mariadb");
    }

    bool Prepare()
    {
        QFETCH(QString, backend);
        m_connect = FixtureConnection(backend, QStringLiteral("keyset_test"), QString::fromUtf8(kFixture), m_folder);
        return !m_connect.isEmpty();
    }

    static void OpenWhole(Recordset& rs, Connection& c)
    {
        rs.Open(QStringLiteral("SELECT * FROM Clients ORDER BY LastName, FirstName"), c);
    }
    // TABLE read whole in ORDER, and by its KEY in the same order.
    static void OpenBothWays(Connection& c, const char* table, const char* key, const QString& order, Recordset& whole,
                             Recordset& keyed)
    {
        whole.Open(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), order), c);
        keyed.OpenKeyset(QString::fromLatin1(table), QString::fromLatin1(key), order, c);
    }
    static void OpenByKeys(Recordset& rs, Connection& c)
    {
        rs.OpenKeyset(QStringLiteral("Clients"), QStringLiteral("SocSecNo"), QStringLiteral("LastName, FirstName"), c);
    }

private slots:
    void holdsWhatTheWholeSetHolds_data() { Backends(); }
    void holdsWhatTheWholeSetHolds()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        Recordset whole, keyed;
        OpenWhole(whole, c);
        OpenByKeys(keyed, c);
        // Opened: the keys only, no row read whole.
        QCOMPARE(keyed.RecordCount(), 5L);
        QCOMPARE(keyed.MemoryUse().valueBytes, 0);
        QCOMPARE(keyed.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("555555555"));
        QCOMPARE(keyed.MemoryUse().valueBytes, 0);
        // Shown: that row alone is read.
        QCOMPARE(keyed.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Abe"));
        const qint64 oneRow = keyed.MemoryUse().valueBytes;
        QVERIFY(oneRow > 0);
        keyed.MoveLast();
        keyed.MovePrevious();
        QCOMPARE(OneRow(keyed), [&] { whole.MoveLast(); whole.MovePrevious(); return OneRow(whole); }());
        QVERIFY(keyed.MemoryUse().valueBytes > oneRow);
        QCOMPARE(AllRows(keyed), AllRows(whole));
        for (const QString& field : {QStringLiteral("SocSecNo"), QStringLiteral("Visits")})
            for (long row = 0; row < 5; ++row)
                QCOMPARE(keyed.ValueAt(row, keyed.FieldIndex(field)), whole.ValueAt(row, whole.FieldIndex(field)));
    }

    // Find by the key reads no row but the one found; by another column,
    // forward and back, it finds what the whole set finds.
    void finds_data() { Backends(); }
    void finds()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        Recordset keyed;
        OpenByKeys(keyed, c);
        keyed.Find(QStringLiteral("SocSecNo = '333333333'"));
        QCOMPARE(keyed.AbsolutePosition(), 4L);
        QCOMPARE(keyed.MemoryUse().valueBytes, 0);
        QCOMPARE(keyed.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Clark"));
        const struct {
            const char* criterion;
            SearchDirection direction;
            long from;
            long found;  // 0: not found
        } cases[] = {
            {"LastName = 'Adams'", adSearchForward, 1, 1},
            {"LastName = 'Adams'", adSearchForward, 2, 2},
            {"Visits > 2", adSearchForward, 3, 4},
            {"FirstName LIKE 'D*'", adSearchBackward, 5, 5},
            {"Remarks LIKE '*Ñ*'", adSearchForward, 1, 4},
            {"Wage = 20", adSearchBackward, 3, 0},
        };
        for (const auto& test : cases) {
            Recordset whole, fresh;
            OpenWhole(whole, c);
            OpenByKeys(fresh, c);
            for (Recordset* rs : {&whole, &fresh}) {
                rs->SetAbsolutePosition(test.from);
                rs->Find(QString::fromUtf8(test.criterion), 0, test.direction);
                const bool found = !rs->Eof() && !rs->Bof();
                QCOMPARE(found ? rs->AbsolutePosition() : 0L, test.found);
            }
            if (test.found)
                QCOMPARE(OneRow(fresh), OneRow(whole));
        }
    }

    // Among thousands of clients (enough that the index is sorted by
    // buckets), Find by key lands on the client's row, and a name many
    // clients share (written in another case) is found forward and back
    // from anywhere as a walk down the rows finds it.
    void findsAmongThousands_data() { Backends(); }
    void findsAmongThousands()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        const QStringList names{QStringLiteral("Rodriguez-Villanueva"), QStringLiteral("McDonald"), QStringLiteral("O'Brien"),
                                QStringLiteral("Nguyen"), QStringLiteral("Smith"), QStringLiteral("Zoë Ñúñez"),
                                QStringLiteral("van der Berg"), QStringLiteral("Lee")};
        constexpr int kClients = 6000;
        c.BeginTrans();
        for (int i = 0; i < kClients; ++i)
            c.Execute(QStringLiteral("INSERT INTO Clients (SocSecNo, LastName, FirstName, Visits) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("%1").arg(i * 104729 + 7, 9, 10, QLatin1Char('0')),
                       i % 11 == 0 ? names[i % 3] : names[i % names.size()], QStringLiteral("First%1").arg(i), i % 13});
        c.CommitTrans();
        Recordset whole, keyed;
        OpenWhole(whole, c);
        OpenByKeys(keyed, c);
        QStringList keys, lastNames;
        for (whole.MoveFirst(); !whole.Eof(); whole.MoveNext()) {
            keys << whole.Value(QStringLiteral("SocSecNo")).toString();
            lastNames << whole.Value(QStringLiteral("LastName")).toString().toLower();
        }
        QCOMPARE(keyed.RecordCount(), long(keys.size()));
        for (qsizetype at = 0; at < keys.size(); at += 97) {
            keyed.MoveFirst();
            keyed.Find(QStringLiteral("SocSecNo = '%1'").arg(keys[at]));
            QCOMPARE(keyed.AbsolutePosition(), long(at + 1));
        }
        keyed.MoveFirst();
        keyed.Find(QStringLiteral("SocSecNo = '000000008'"));
        QVERIFY(keyed.Eof());
        for (const QString& name : {QStringLiteral("MCDONALD"), QStringLiteral("o'brien"), QStringLiteral("ZOË ÑÚÑEZ")}) {
            const QString criterion = QStringLiteral("LastName = '%1'").arg(QString(name).replace(u'\'', QStringLiteral("''")));
            for (long from = 1; from <= keyed.RecordCount(); from += 613) {
                long forward = 0, backward = 0;
                for (long row = from; row <= long(keys.size()) && !forward; ++row)
                    forward = lastNames[row - 1] == name.toLower() ? row : 0;
                for (long row = from; row >= 1 && !backward; --row)
                    backward = lastNames[row - 1] == name.toLower() ? row : 0;
                for (Recordset* rs : {&whole, &keyed}) {
                    rs->SetAbsolutePosition(from);
                    rs->Find(criterion, 0, adSearchForward);
                    QCOMPARE(rs->Eof() ? 0L : rs->AbsolutePosition(), forward);
                    rs->SetAbsolutePosition(from);
                    rs->Find(criterion, 0, adSearchBackward);
                    QCOMPARE(rs->Bof() ? 0L : rs->AbsolutePosition(), backward);
                }
            }
        }
    }

    // Keys of every form (digits with their leading zeros, more digits than
    // a word holds, long texts, numbers past 28 bits) come back as the whole
    // set holds them, and Find by the key lands on each without reading a row.
    void keysOfEveryForm_data() { Backends(); }
    void keysOfEveryForm()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        const struct {
            const char* table;
            const char* key;
            bool text;
        } tables[] = {{"Codes", "Code", true}, {"Counts", "Num", false}};
        for (const auto& table : tables) {
            Recordset whole, keyed;
            OpenBothWays(c, table.table, table.key, QStringLiteral("Label"), whole, keyed);
            QCOMPARE(keyed.RecordCount(), whole.RecordCount());
            const int field = keyed.FieldIndex(QString::fromLatin1(table.key));
            for (long row = 0; row < whole.RecordCount(); ++row) {
                const QVariant key = whole.ValueAt(row, field);
                QCOMPARE(keyed.ValueAt(row, field), key);
                QCOMPARE(keyed.ValueAt(row, field).typeId(), key.typeId());
                const QString literal = table.text ? u'\'' + key.toString() + u'\'' : key.toString();
                keyed.MoveLast();
                keyed.Find(QStringLiteral("%1 = %2").arg(QLatin1String(table.key), literal), 0, adSearchBackward);
                QCOMPARE(keyed.AbsolutePosition(), row + 1);
            }
            QCOMPARE(keyed.MemoryUse().valueBytes, 0);
            keyed.MoveFirst();
            keyed.Find(QStringLiteral("%1 = %2").arg(QLatin1String(table.key), table.text ? "'000000002'" : "7"));
            QVERIFY(keyed.Eof());
        }
    }

    // Find by the key, which looks through the keys without an index, lands
    // where the same Find of the set read whole (through its index) lands,
    // from every row, both ways, with a skip and a start bookmark, also
    // after a client added and one deleted: digits with and without leading
    // zeros compare as texts with a text and as numbers with a number, whole
    // numbers with any text that reads as one, 16 and 17 digits, numbers
    // wider than a double holds exactly, texts in the byte store, beyond
    // ASCII and in another case.
    void keyFindsAsTheIndexFinds_data() { Backends(); }
    void keyFindsAsTheIndexFinds()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        const struct {
            const char* table;
            const char* criterion;
            const char* first;  // the label found forward from the first row; empty: none
        } cases[] = {
            {"Numbers", "Code = 1234567", "a zeros before"},
            {"Numbers", "Code = '1234567'", "b no zeros"},
            {"Numbers", "Code = '001234567'", "a zeros before"},
            {"Numbers", "Code = '0001234567'", "c more zeros"},
            {"Numbers", "Code = '01234567'", ""},
            {"Numbers", "Code = 1234567.5", ""},
            {"Numbers", "Code = ' 1234567'", ""},
            {"Numbers", "Code = 0", "f zero"},
            {"Numbers", "Code = -0", "f zero"},
            {"Numbers", "Code = '00'", "g two zeros"},
            {"Numbers", "Code = 9007199254740992", "d past what a double holds"},
            {"Numbers", "Code = '9007199254740992'", "e what a double holds"},
            {"Numbers", "Code = 1234567890123456", "h sixteen digits"},
            {"Numbers", "Code = '1234567890123456'", "h sixteen digits"},
            {"Numbers", "Code = '12345678901234567'", ""},
            {"Numbers", "Code = 'Rodriguez-Villanueva, Maria Guadalupe'", ""},
            {"Codes", "Code = 1", "a nine-digit number with its zeros"},
            {"Codes", "Code = '1'", ""},
            {"Codes", "Code = '000000001'", "a nine-digit number with its zeros"},
            {"Codes", "Code = 0", "b one digit"},
            {"Codes", "Code = 12345678901234567", "d seventeen digits"},
            {"Codes", "Code = '12345678901234567'", "d seventeen digits"},
            {"Codes", "Code = 'RODRIGUEZ-VILLANUEVA, MARIA GUADALUPE'", "e a long text"},
            {"Codes", "Code = 'zoË'", "g beyond ASCII"},
            {"Codes", "Code = '12-34'", "f digits and a dash"},
            {"Counts", "Num = 268435456", "c past 28 bits"},
            {"Counts", "Num = '268435456'", "c past 28 bits"},
            {"Counts", "Num = '0000268435456'", "c past 28 bits"},
            {"Counts", "Num = 268435456.0", "c past 28 bits"},
            {"Counts", "Num = -5", "a below zero"},
            {"Counts", "Num = '-5'", "a below zero"},
            {"Counts", "Num = '00'", "b zero"},
            {"Counts", "Num = 2147483647", "d the largest"},
            {"Counts", "Num = 2147483648", ""},
            {"Counts", "Num = 'abc'", ""},
        };
        const auto keyOf = [](const char* table) { return QLatin1String(table) == QLatin1String("Counts") ? QStringLiteral("Num") : QStringLiteral("Code"); };
        const auto label = [](Recordset& rs, bool found) { return found ? rs.Value(QStringLiteral("Label")).toString() : QString(); };
        // Every start, both ways, with and without a start bookmark: the keyed
        // set and the whole set land on the same row.
        const auto sameEverywhere = [&](Recordset& keyed, Recordset& whole, const QString& criterion) {
            QCOMPARE(keyed.RecordCount(), whole.RecordCount());
            for (long from = 1; from <= keyed.RecordCount(); ++from) {
                for (const SearchDirection direction : {adSearchForward, adSearchBackward}) {
                    for (const long skip : {0L, 1L}) {
                        QString landed[2];
                        int at = 0;
                        for (Recordset* rs : {&keyed, &whole}) {
                            rs->SetAbsolutePosition(from);
                            if (skip)
                                rs->Find(criterion, skip, direction, rs->Bookmark());
                            else
                                rs->Find(criterion, 0, direction);
                            landed[at++] = label(*rs, !rs->Eof() && !rs->Bof());
                        }
                        QVERIFY2(landed[0] == landed[1],
                                 qPrintable(QStringLiteral("%1 from %2 %3 skip %4: by keys \"%5\", whole \"%6\"")
                                                .arg(criterion).arg(from).arg(int(direction)).arg(skip).arg(landed[0], landed[1])));
                    }
                }
            }
        };
        for (const auto& test : cases) {
            const QString table = QString::fromLatin1(test.table), criterion = QString::fromUtf8(test.criterion);
            Recordset keyed, whole;
            keyed.OpenKeyset(table, keyOf(test.table), QStringLiteral("Label"), c);
            whole.Open(QStringLiteral("SELECT * FROM %1 ORDER BY Label").arg(table), c);
            keyed.Find(criterion);
            QCOMPARE(keyed.MemoryUse().valueBytes, 0);  // the keys alone were looked at
            QCOMPARE(label(keyed, !keyed.Eof()), QString::fromUtf8(test.first));
            sameEverywhere(keyed, whole, criterion);
        }

        // A client added and one deleted while the set is open.
        Recordset keyed;
        keyed.OpenKeyset(QStringLiteral("Numbers"), QStringLiteral("Code"), QStringLiteral("Label"), c);
        keyed.Find(QStringLiteral("Code = '1234567'"));
        keyed.Delete();
        keyed.AddNew();
        keyed.SetValue(QStringLiteral("Code"), QStringLiteral("01234567"));
        keyed.SetValue(QStringLiteral("Label"), QStringLiteral("i Rodriguez-Villanueva, Maria Guadalupe"));
        keyed.Update();
        keyed.MoveFirst();
        keyed.Find(QStringLiteral("Code = '01234567'"));
        QCOMPARE(label(keyed, !keyed.Eof()), QStringLiteral("i Rodriguez-Villanueva, Maria Guadalupe"));
        keyed.MoveFirst();
        keyed.Find(QStringLiteral("Code = '1234567'"));
        QVERIFY(keyed.Eof());
        keyed.MoveLast();
        keyed.Find(QStringLiteral("Code = 1234567"), 1, adSearchBackward);
        QCOMPARE(label(keyed, !keyed.Bof()), QStringLiteral("c more zeros"));
        Recordset whole;
        whole.Open(QStringLiteral("SELECT * FROM Numbers ORDER BY Label"), c);
        for (const auto& test : cases)
            if (QLatin1String(test.table) == QLatin1String("Numbers"))
                sameEverywhere(keyed, whole, QString::fromUtf8(test.criterion));
        for (const char* criterion : {"Code = '01234567'", "Code = 1234567", "Code = '1234567'"})
            sameEverywhere(keyed, whole, QString::fromLatin1(criterion));
    }

    // A row's bookmark stays its own while rows around it are deleted and
    // added, in a set read whole and in one read by keys: the deleted rows'
    // bookmarks are refused, positions and the count follow.
    void bookmarksOutliveDeletes_data() { Backends(); }
    void bookmarksOutliveDeletes()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        Recordset whole, keyed;
        OpenByKeys(keyed, c);
        const auto check = [](Recordset& rs, const QList<std::pair<QVariant, QString>>& kept, const QList<QVariant>& deleted) {
            for (const auto& [bookmark, key] : kept) {
                rs.SetBookmark(bookmark);
                QCOMPARE(rs.Value(QStringLiteral("SocSecNo")).toString(), key);
            }
            for (const QVariant& bookmark : deleted) {
                try {
                    rs.SetBookmark(bookmark);
                    QFAIL("a deleted row's bookmark was taken");
                } catch (const DataError& e) {
                    QCOMPARE(e.Number(), err::BookmarkInvalid);
                }
            }
            QCOMPARE(rs.RecordCount(), long(kept.size()));
        };
        Recordset* sets[] = {&keyed, &whole};
        for (Recordset* rs : sets) {
            if (rs == &whole)
                OpenWhole(whole, c);  // the rows as the keyed set left them
            QList<std::pair<QVariant, QString>> kept;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                kept.append({rs->Bookmark(), rs->Value(QStringLiteral("SocSecNo")).toString()});
            QList<QVariant> deleted;
            // The second row, then what is now the last, then the first.
            for (const long position : {2L, rs->RecordCount() - 1, 1L}) {
                rs->SetAbsolutePosition(position);
                const QVariant bookmark = rs->Bookmark();
                const qsizetype at = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == bookmark; }) - kept.begin();
                rs->Delete();
                deleted.append(bookmark);
                kept.removeAt(at);
                check(*rs, kept, deleted);
            }
            rs->AddNew();
            rs->SetValue(QStringLiteral("SocSecNo"), rs == &keyed ? QStringLiteral("777777777") : QStringLiteral("888888888"));
            rs->SetValue(QStringLiteral("LastName"), QStringLiteral("Rodriguez-Villanueva"));
            rs->Update();
            rs->MoveLast();
            kept.append({rs->Bookmark(), rs->Value(QStringLiteral("SocSecNo")).toString()});
            check(*rs, kept, deleted);
            for (long position = 1; position <= rs->RecordCount(); ++position) {
                rs->SetAbsolutePosition(position);
                QCOMPARE(rs->Value(QStringLiteral("SocSecNo")).toString(), kept[position - 1].second);
            }
            rs->MoveFirst();
            rs->Find(QStringLiteral("SocSecNo = '%1'").arg(kept.last().second));
            QCOMPARE(rs->AbsolutePosition(), rs->RecordCount());
        }
    }

    // Changed, added, deleted and read again, as the whole set is; another
    // workstation's delete after the keys were read leaves the key alone.
    // Resync reads a row not read yet once, as it is stored now (changed at
    // another workstation since the keys were read); a row read before is
    // read again; a row deleted meanwhile is told, its key kept.
    void resyncReadsTheRowAsStored_data() { Backends(); }
    void resyncReadsTheRowAsStored()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        Connection other;
        other.Open(m_connect);
        Recordset keyed, shown;
        OpenByKeys(keyed, c);
        OpenByKeys(shown, c);
        QCOMPARE(keyed.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("555555555"));
        other.Execute(QStringLiteral("UPDATE Clients SET FirstName = 'Abraham', Visits = 12 WHERE SocSecNo = '555555555'"));
        QVERIFY(keyed.Resync());
        QCOMPARE(keyed.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Abraham"));
        QCOMPARE(keyed.Value(QStringLiteral("Visits")).toInt(), 12);
        // Read once: it holds what a row shown (read once) holds.
        QCOMPARE(OneRow(shown), OneRow(keyed));
        QCOMPARE(keyed.MemoryUse().valueBytes, shown.MemoryUse().valueBytes);

        other.Execute(QStringLiteral("UPDATE Clients SET FirstName = 'Abe' WHERE SocSecNo = '555555555'"));
        QVERIFY(keyed.Resync());
        QCOMPARE(keyed.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Abe"));

        // The keys alone lead to the row: it is not read on the way.
        for (keyed.MoveFirst(); keyed.Value(QStringLiteral("SocSecNo")).toString() != QLatin1String("444444444");)
            keyed.MoveNext();
        other.Execute(QStringLiteral("DELETE FROM Clients WHERE SocSecNo = '444444444'"));
        QVERIFY(!keyed.Resync());
        QCOMPARE(keyed.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("444444444"));
        QCOMPARE(keyed.Value(QStringLiteral("LastName")), QVariant());
    }

    // The row shown is read again at each client shown: each read gives the
    // row as stored at that moment, with a site's own columns (its own
    // key of another table, a picture), holds no read that keeps another
    // workstation from writing, and follows the connection when it is
    // closed and opened again.
    void rowsReadAgainAsStoredEachTime_data() { Backends(); }
    void rowsReadAgainAsStoredEachTime()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        {
            Connection site;
            site.Open(m_connect);
            site.Execute(QStringLiteral("CREATE TABLE SiteOffices (OfficeID LONG NOT NULL, Name TEXT(40), "
                                        "CONSTRAINT PK_SiteOffices PRIMARY KEY (OfficeID))"));
            site.Execute(QStringLiteral("INSERT INTO SiteOffices VALUES (7, 'St. Albans')"));
            site.Execute(QStringLiteral("ALTER TABLE Clients ADD COLUMN SiteOfficeID LONG"));
            site.Execute(QStringLiteral("ALTER TABLE Clients ADD COLUMN Photo LONGBINARY"));
        }
        const QByteArray photo("\x89PNG\r\n\x1a\n\0\xff\xfe", 11);
        Connection c;
        c.Open(m_connect);
        Connection other;
        other.Open(m_connect);
        Recordset keyed;
        OpenByKeys(keyed, c);
        auto standOn = [&](const char* key) {
            for (keyed.MoveFirst(); keyed.Value(QStringLiteral("SocSecNo")).toString() != QLatin1String(key);)
                keyed.MoveNext();
        };
        const QStringList names{QStringLiteral("Rodriguez-Villanueva"), QStringLiteral("O'Brien"), QStringLiteral("Zoë-Ñúñez")};
        for (int round = 0; round < 3; ++round) {
            for (const char* key : {"111111111", "333333333"}) {
                // Written at another workstation while this one has read the row before.
                other.Execute(QStringLiteral("UPDATE Clients SET LastName = ?, SiteOfficeID = ?, Photo = ? WHERE SocSecNo = ?"),
                              {names[round], round == 1 ? QVariant() : QVariant(7), round == 2 ? QVariant() : QVariant(photo),
                               QString::fromLatin1(key)});
                standOn(key);
                QVERIFY(keyed.Resync());
                QCOMPARE(keyed.Value(QStringLiteral("LastName")).toString(), names[round]);
                QCOMPARE(keyed.Value(QStringLiteral("SiteOfficeID")), round == 1 ? QVariant() : QVariant(7));
                QCOMPARE(keyed.Value(QStringLiteral("Photo")).toByteArray(), round == 2 ? QByteArray() : photo);
                QCOMPARE(keyed.Value(QStringLiteral("SocSecNo")).toString(), QString::fromLatin1(key));
            }
            if (round == 0) {
                c.Close();
                c.Open(m_connect);
            }
        }
        // What a whole read of the table gives, row for row.
        Recordset whole;
        OpenWhole(whole, c);
        standOn("333333333");
        whole.Find(QStringLiteral("SocSecNo = '333333333'"));
        QCOMPARE(OneRow(keyed), OneRow(whole));
        // Gone at another workstation: told as before, its key kept.
        other.Execute(QStringLiteral("DELETE FROM Clients WHERE SocSecNo = '333333333'"));
        QVERIFY(!keyed.Resync());
        QCOMPARE(keyed.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("333333333"));
        QCOMPARE(keyed.Value(QStringLiteral("Photo")), QVariant());
    }

    // A row read again by its key (the kept statement) holds every value
    // as the whole set holds it, typed: texts of digits with their zeros,
    // numbers past what a double holds, negative and large whole numbers,
    // dates, amounts, yes/no, empty and missing texts, letters beyond ASCII.
    void rowsReadAgainKeepEveryValue_data() { Backends(); }
    void rowsReadAgainKeepEveryValue()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        for (const auto& [table, key, order] : kEveryTable) {
            Recordset whole, keyed;
            OpenBothWays(c, table, key, QString::fromLatin1(order), whole, keyed);
            QCOMPARE(keyed.RecordCount(), whole.RecordCount());
            for (whole.MoveFirst(), keyed.MoveFirst(); !whole.Eof(); whole.MoveNext(), keyed.MoveNext()) {
                const QString expected = OneRow(whole);
                QCOMPARE(OneRow(keyed), expected);  // read once
                for (int again = 0; again < 2; ++again) {
                    QVERIFY(keyed.Resync());
                    QCOMPARE(OneRow(keyed), expected);
                }
            }
        }
    }

    void changes_data() { Backends(); }
    void changes()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
        Connection c;
        c.Open(m_connect);
        Recordset keyed;
        OpenByKeys(keyed, c);
        keyed.Find(QStringLiteral("SocSecNo = '222222222'"));
        keyed.SetValue(QStringLiteral("LastName"), QStringLiteral("Baxter"));
        keyed.SetValue(QStringLiteral("Wage"), 15);
        keyed.Update();
        keyed.AddNew();
        keyed.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("666666666"));
        keyed.SetValue(QStringLiteral("LastName"), QStringLiteral("Evans"));
        keyed.Update();
        QCOMPARE(keyed.RecordCount(), 6L);
        keyed.Find(QStringLiteral("SocSecNo = '666666666'"), 0, adSearchForward, keyed.Bookmark());
        QCOMPARE(keyed.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Evans"));
        keyed.MoveFirst();
        keyed.Find(QStringLiteral("SocSecNo = '444444444'"));
        keyed.Delete();
        keyed.MoveFirst();
        keyed.Find(QStringLiteral("SocSecNo = '444444444'"));
        QVERIFY(keyed.Eof());
        {
            Connection other;
            other.Open(m_connect);
            other.Execute(QStringLiteral("DELETE FROM Clients WHERE SocSecNo = '111111111'"));
        }
        keyed.MoveFirst();
        keyed.Find(QStringLiteral("SocSecNo = '111111111'"));
        QVERIFY(!keyed.Eof());
        QCOMPARE(keyed.Value(QStringLiteral("LastName")), QVariant());

        Recordset whole;
        OpenWhole(whole, c);
        keyed.Requery();
        QCOMPARE(keyed.MemoryUse().valueBytes, 0);
        QCOMPARE(AllRows(keyed), AllRows(whole));
        QCOMPARE(keyed.RecordCount(), 4L);
    }
};

QTEST_MAIN(TestKeyset)
#include "tst_keyset.moc"
