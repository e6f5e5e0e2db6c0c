// The reader of older client databases: two real Access files (Jet 3 and
// Jet 4, tests/fixtures/mdb) read through libmdb, an SQLite file of the same
// kind of table, and files that are no database at all.
#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabase.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <functional>

using platform::DataError;
using platform::OlderDatabase;
using platform::OlderRow;

namespace {

// The path is built from the source directory compiled in as INTAKE_SOURCE_DIR, so the fixtures
// are found whatever directory the test is started from.
QString Fixture(const char* name) { return QStringLiteral(INTAKE_SOURCE_DIR "/tests/fixtures/mdb/") + QLatin1String(name); }

// The first row whose value equals VALUE wins, so the callers search by a key column. The result
// refers into ROWS: the vector has to be a named local that outlives it, not the temporary
// returned by Rows().
const OlderRow& RowWhere(const std::vector<OlderRow>& rows, const QString& column, const QVariant& value)
{
    for (const OlderRow& row : rows)
        if (row.Value(column) == value)
            return row;
    // qFatal ends the whole test program, so the function does not run off its end without a row
    // to return.
    qFatal("no row with that value");
}

// A file that cannot be opened gives an empty array, which differs from a real SHA-1 result of 20
// bytes.
QByteArray Sha1Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// An SQLite file built by the statements SQL, in DIR.
QString SqliteFile(const QTemporaryDir& dir, const char* sql)
{
    // The name is fixed, so a directory holds one such file. A second call with the same DIR would
    // open the first file again, and its CREATE TABLE would fail on the existing table; hence a
    // fresh QTemporaryDir in each test that builds one.
    const QString path = dir.filePath(QStringLiteral("older.db"));
    sqlite3* raw = nullptr;
    // sqlite3_open normally sets the handle even when it fails, which is why sqlite3_errmsg can
    // give the reason for either call.
    if (sqlite3_open(QFile::encodeName(path).constData(), &raw) != SQLITE_OK
        || sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("older file: %s", sqlite3_errmsg(raw));
    // The connection is closed before the path is handed out, so the reader meets a finished file
    // that nobody else holds open.
    sqlite3_close(raw);
    return path;
}

// The failure of an open or a read: its number and text (number 0 when
// nothing failed).
std::pair<long, QString> FailureOf(const std::function<void()>& action)
{
    // Only a DataError is turned into a result. Another kind of exception passes through and fails
    // the test in QTest, so it cannot be taken for one of the expected numbers.
    try {
        action();
    } catch (const DataError& e) {
        return {e.Number(), e.Description()};
    }
    return {0, {}};
}

} // namespace

// QTest runs the private slots as tests, in the order declared, apart from unreadableFiles_data,
// which supplies the rows for unreadableFiles. The tests share no fields: each opens its own
// database, so one can be run alone or moved.
class TestOlderDatabase : public QObject {
    Q_OBJECT

private slots:
    void jet3Tables();
    void jet3Values();
    void jet4DatesAndTexts();
    void sortedReads();
    void sqliteFile();
    void readsInBatches();
    void sqliteSortedInBatches();
    void unreadableFiles_data();
    void unreadableFiles();
    void missingTableAndColumn();
};

// Names with a blank and with a non-ASCII letter are listed as Access shows
// them, and their rows read.
void TestOlderDatabase::jet3Tables()
{
    const auto db = OlderDatabase::Open(Fixture("nwind.mdb"));
    QCOMPARE(db->Kind(), QStringLiteral("Jet 3"));
    // The name is spelled as UTF-8 bytes, which keeps the source ASCII. A hex escape runs on as
    // long as hex digits follow; here the "t" ends it.
    const QString umsaetze = QString::fromUtf8("Ums\xC3\xA4tze");
    // The order counts as well as the names: the list is not alphabetical, Categories coming after
    // Shippers, so a reader that sorted its tables would fail here.
    QCOMPARE(db->Tables(), (QStringList{QStringLiteral("Order Details"), QStringLiteral("Orders"),
                                        QStringLiteral("Products"), QStringLiteral("Shippers"),
                                        QStringLiteral("Categories"), QStringLiteral("Customers"),
                                        QStringLiteral("Employees"), QStringLiteral("Suppliers"), umsaetze}));
    QCOMPARE(db->Rows(QStringLiteral("Order Details")).size(), std::size_t(2155));
    QCOMPARE(db->Rows(QStringLiteral("Products")).size(), std::size_t(77));
    QCOMPARE(db->Rows(QStringLiteral("Orders")).size(), std::size_t(830));
    QCOMPARE(db->Rows(umsaetze).size(), std::size_t(830));
    // The table is asked for in lower case, while the column names must come back in the spelling
    // stored in the file.
    QCOMPARE(db->Columns(QStringLiteral("products")),
             (QStringList{QStringLiteral("ProductID"), QStringLiteral("ProductName"), QStringLiteral("SupplierID"),
                          QStringLiteral("CategoryID"), QStringLiteral("QuantityPerUnit"),
                          QStringLiteral("UnitPrice"), QStringLiteral("UnitsInStock"),
                          QStringLiteral("UnitsOnOrder"), QStringLiteral("ReorderLevel"),
                          QStringLiteral("Discontinued")}));
}

// Money exactly, yes/no as a boolean, dates with their four-digit year (1948,
// not 2048), memos whole, Null apart from text, names in any case.
void TestOlderDatabase::jet3Values()
{
    const auto db = OlderDatabase::Open(Fixture("nwind.mdb"));

    const auto products = db->Rows(QStringLiteral("Products"));
    // The key is given as an int. QVariant compares numbers by value across numeric types, so the
    // match does not depend on the integer type the reader delivers.
    const OlderRow& chai = RowWhere(products, QStringLiteral("ProductID"), 1);
    QCOMPARE(chai.Value(QStringLiteral("ProductName")), QVariant(QStringLiteral("Chai")));
    // Money arrives as a double, and the column name is given in lower case to show that the
    // lookup ignores case.
    QCOMPARE(chai.Value(QStringLiteral("unitprice")).typeId(), QMetaType::Double);
    QCOMPARE(chai.Value(QStringLiteral("UnitPrice")).toDouble(), 18.00);
    QCOMPARE(chai.Value(QStringLiteral("Discontinued")), QVariant(false));
    // Product 1 is false and product 5 true, so a reader that gave the same answer for every
    // yes/no field would fail one of the two checks.
    QCOMPARE(RowWhere(products, QStringLiteral("ProductID"), 5).Value(QStringLiteral("Discontinued")), QVariant(true));

    const auto orders = db->Rows(QStringLiteral("Orders"));
    const OlderRow& order = RowWhere(orders, QStringLiteral("OrderID"), 10330);
    // Both sides are QVariants, so the type has to agree too: a QDateTime at midnight would not
    // equal this QDate.
    QCOMPARE(order.Value(QStringLiteral("OrderDate")), QVariant(QDate(1994, 11, 16)));
    QCOMPARE(order.Value(QStringLiteral("Freight")).toDouble(), 12.75);
    // The text form would show digits left over from an inexact conversion, such as 12.750000001,
    // where a look at the rounded amount might not.
    QCOMPARE(order.Value(QStringLiteral("Freight")).toString(), QStringLiteral("12.75"));
    QCOMPARE(order.Value(QStringLiteral("ShipAddress")).toString(),
             QString::fromUtf8("Carrera 52 con Ave. Bol\xC3\xADvar #65-98 Llano Largo"));

    const auto employees = db->Rows(QStringLiteral("Employees"));
    const OlderRow& nancy = RowWhere(employees, QStringLiteral("EmployeeID"), 1);
    QCOMPARE(nancy.Value(QStringLiteral("FirstName")).toString(), QStringLiteral("Nancy"));
    QCOMPARE(nancy.Value(QStringLiteral("LastName")).toString(), QStringLiteral("Davolio"));
    QCOMPARE(nancy.Value(QStringLiteral("BirthDate")), QVariant(QDate(1948, 12, 8)));
    const QString notes = nancy.Value(QStringLiteral("Notes")).toString();
    // Start and end are checked instead of the whole memo: a memo cut off after its first part
    // would still pass the first check but not the second.
    QVERIFY2(notes.startsWith(QLatin1String("Education includes a BA")), qPrintable(notes));
    QVERIFY2(notes.endsWith(QLatin1String("Toastmasters International.")), qPrintable(notes));

    // A region that was never filled in is Null, not a text.
    const auto customers = db->Rows(QStringLiteral("Customers"));
    const QVariant region = RowWhere(customers, QStringLiteral("CustomerID"), QStringLiteral("ALFKI"))
                                .Value(QStringLiteral("Region"));
    // Null is an invalid QVariant. An empty text would be a valid one holding a QString, so
    // toString() alone could not tell the two apart.
    QVERIFY(!region.isValid());
}

// Dates from the year 632 to 9999 and before 1900; texts with line breaks.
void TestOlderDatabase::jet4DatesAndTexts()
{
    const auto db = OlderDatabase::Open(Fixture("DateTestDatabase.mdb"));
    QCOMPARE(db->Kind(), QStringLiteral("Jet 4"));
    const auto rows = db->Rows(QStringLiteral("DateTest"), {QStringLiteral("IDCol")});
    // The count covers six rows, while the table below compares five: the row with id 5 is counted
    // only.
    QCOMPARE(rows.size(), std::size_t(6));
    struct Expected {
        int id;
        // The third member is a QDate like the others, because the values expected from TimeCol
        // are dates as well.
        QDate dateTime, date, time;
        const char* longText;
        const char* shortText;
    };
    // In row 3 the three columns hold different years (1898, 1899, 1900), and in row 4 too (632,
    // 633, 634), so columns mixed up by the reader would show. Row 6 expects CR LF unchanged: the
    // reader does not turn it into a bare line feed.
    const Expected expected[] = {
        {1, QDate(2021, 12, 2), QDate(2021, 12, 2), QDate(2021, 12, 2), "Hello", "Hello"},
        {2, QDate(9999, 1, 1), QDate(9999, 1, 1), QDate(9999, 1, 1), "Year 9999", "Year 1999"},
        {3, QDate(1898, 1, 1), QDate(1899, 1, 1), QDate(1900, 1, 1), "Pre-1900 years", "Pre-1900 years"},
        {4, QDate(632, 1, 1), QDate(633, 1, 1), QDate(634, 1, 1), "Pre-1000 years", "Pre-1000 years"},
        {6, QDate(2021, 12, 2), QDate(2021, 12, 2), QDate(2021, 12, 2), "New line\r\nin field", "No new line"},
    };
    for (const Expected& e : expected) {
        const OlderRow& row = RowWhere(rows, QStringLiteral("IDCol"), e.id);
        QCOMPARE(row.Value(QStringLiteral("DateTimeCol")), QVariant(e.dateTime));
        QCOMPARE(row.Value(QStringLiteral("DateCol")), QVariant(e.date));
        QCOMPARE(row.Value(QStringLiteral("TimeCol")), QVariant(e.time));
        QCOMPARE(row.Value(QStringLiteral("LongTextCol")).toString(), QString::fromUtf8(e.longText));
        QCOMPARE(row.Value(QStringLiteral("ShortTextCol")).toString(), QString::fromUtf8(e.shortText));
    }
}

// ORDER BY as the file database sorts: Nulls first, text without regard to
// case, descending keys, then the next key.
void TestOlderDatabase::sortedReads()
{
    const auto db = OlderDatabase::Open(Fixture("nwind.mdb"));
    const auto orders = db->Rows(QStringLiteral("Orders"), {QStringLiteral("OrderDate DESC"), QStringLiteral("OrderID")});
    // Each row is compared with the one before it, so the loop starts at 1. Dates may stay equal
    // or fall; within one date the OrderID must rise strictly, which also rules out a row
    // delivered twice in a row.
    for (std::size_t i = 1; i < orders.size(); ++i) {
        const QDate before = orders[i - 1].Value(QStringLiteral("OrderDate")).toDate();
        const QDate after = orders[i].Value(QStringLiteral("OrderDate")).toDate();
        QVERIFY(before >= after);
        if (before == after)
            QVERIFY(orders[i - 1].Value(QStringLiteral("OrderID")).toInt() < orders[i].Value(QStringLiteral("OrderID")).toInt());
    }
    const auto customers = db->Rows(QStringLiteral("Customers"), {QStringLiteral("Region"), QStringLiteral("CustomerID")});
    // With Region ascending, the customers without one come first and the greatest text, WY, last.
    // Checking both ends shows the direction as well as the place of the Nulls.
    QVERIFY(!customers.front().Value(QStringLiteral("Region")).isValid());
    QCOMPARE(customers.back().Value(QStringLiteral("Region")).toString(), QStringLiteral("WY"));
}

// An SQLite file of the older table: the program's column types read as
// their values, opened read-only (the file is the same afterwards).
void TestOlderDatabase::sqliteFile()
{
    QTemporaryDir dir;
    // The rows are stored out of key order on purpose of the sorted read below. Employed uses -1
    // for yes as Access does, and char(233) makes the accented letter inside SQLite, so the
    // statement itself stays ASCII.
    const QString path = SqliteFile(dir, R"sql(
CREATE TABLE Intake (SocSecNo TEXT, FirstName TEXT, "Degree Field" TEXT, Employed YESNO NOT NULL DEFAULT 0,
  Birthdate DATETIME, EmpAmount CURRENCY, Dependents INTEGER, Notes TEXT);
INSERT INTO Intake VALUES ('222333444', 'zoe', 'Art', -1, '1948-12-08', 12.75, 2, '');
INSERT INTO Intake VALUES ('111222333', 'Ann', NULL, 0, '1899-01-01 10:30:00', NULL, NULL, NULL);
INSERT INTO Intake VALUES ('12345678', 'Jos' || char(233), 'Music', 0, NULL, 1032, 0, 'x');
)sql");
    // The hash is taken after the file is built and before the reader first opens it, so a change
    // made by opening alone would show.
    const QByteArray before = Sha1Of(path);

    {
        // The file has no password; one given anyway must not keep it from opening.
        const auto db = OlderDatabase::Open(path, QStringLiteral("a password"));
        QCOMPARE(db->Kind(), QStringLiteral("SQLite"));
        QCOMPARE(db->Tables(), QStringList{QStringLiteral("Intake")});
        QCOMPARE(db->Columns(QStringLiteral("INTAKE")).at(2), QStringLiteral("Degree Field"));
        // SocSecNo is text and sorts character by character: 111222333, 12345678, 222333444. As
        // numbers, 12345678 would come first. So rows[0] is Ann, rows[1] the third row inserted
        // and rows[2] zoe, the first inserted.
        const auto rows = db->Rows(QStringLiteral("Intake"), {QStringLiteral("SocSecNo")});
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].Value(QStringLiteral("socsecno")), QVariant(QStringLiteral("111222333")));
        QCOMPARE(rows[1].Value(QStringLiteral("SocSecNo")), QVariant(QStringLiteral("12345678")));
        QCOMPARE(rows[2].Value(QStringLiteral("SocSecNo")), QVariant(QStringLiteral("222333444")));

        QCOMPARE(rows[2].Value(QStringLiteral("Employed")), QVariant(true));
        QCOMPARE(rows[0].Value(QStringLiteral("Employed")), QVariant(false));
        // A stored date without a time gives a QDate, while the one with 10:30:00 gives a value
        // that keeps its time, checked in the next lines.
        QCOMPARE(rows[2].Value(QStringLiteral("Birthdate")), QVariant(QDate(1948, 12, 8)));
        QCOMPARE(rows[0].Value(QStringLiteral("Birthdate")).toDateTime().date(), QDate(1899, 1, 1));
        QCOMPARE(rows[0].Value(QStringLiteral("Birthdate")).toDateTime().time(), QTime(10, 30));
        QCOMPARE(rows[2].Value(QStringLiteral("EmpAmount")).toDouble(), 12.75);
        QCOMPARE(rows[2].Value(QStringLiteral("Dependents")), QVariant(2));
        QCOMPARE(rows[2].Value(QStringLiteral("Degree Field")), QVariant(QStringLiteral("Art")));
        QCOMPARE(rows[1].Value(QStringLiteral("FirstName")).toString(), QString::fromUtf8("Jos\xC3\xA9"));
        // A zero-length text is present; Null is not.
        QCOMPARE(rows[2].Value(QStringLiteral("Notes")).typeId(), QMetaType::QString);
        QVERIFY(rows[2].Value(QStringLiteral("Notes")).toString().isEmpty());
        QVERIFY(!rows[0].Value(QStringLiteral("Notes")).isValid());
        QVERIFY(!rows[0].Value(QStringLiteral("Degree Field")).isValid());
    }
    // The block above has ended, so the database is closed by now and a write made while closing
    // would be noticed too.
    QCOMPARE(Sha1Of(path), before);
}

// A read a batch at a time gives the rows of a whole read, in its order,
// with only the columns asked for (named in any case).
void TestOlderDatabase::readsInBatches()
{
    const auto db = OlderDatabase::Open(Fixture("nwind.mdb"));
    const QStringList order = {QStringLiteral("OrderDate DESC"), QStringLiteral("OrderID")};
    QList<int> whole;
    for (const OlderRow& row : db->Rows(QStringLiteral("Orders"), order))
        whole << row.Value(QStringLiteral("OrderID")).toInt();
    // The sort uses OrderDate, which is not among the columns asked for: a key must work without
    // appearing in the rows.
    const auto reader = db->Read(QStringLiteral("orders"), order, {QStringLiteral("orderid"), QStringLiteral("Freight")});
    QList<int> batched;
    // An empty batch is the only sign of the end, so the loop asks until one comes. With at most 7
    // rows a batch, the 830 orders take at least 119 calls that return rows.
    for (auto batch = reader->Next(7); !batch.empty(); batch = reader->Next(7)) {
        QVERIFY(batch.size() <= 7);
        for (const OlderRow& row : batch) {
            // The names were asked for as "orderid" and "Freight" but come back as the file spells
            // them, and OrderDate is absent.
            QCOMPARE(row.ColumnNames(), (QStringList{QStringLiteral("OrderID"), QStringLiteral("Freight")}));
            batched << row.Value(QStringLiteral("OrderID")).toInt();
            if (row.Value(QStringLiteral("OrderID")).toInt() == 10330)
                QCOMPARE(row.Value(QStringLiteral("Freight")).toDouble(), 12.75);
        }
    }
    QCOMPARE(batched, whole);
    // Equal lists alone would also pass if both reads stopped early in the same place; the known
    // count excludes that.
    QCOMPARE(batched.size(), 830);

    // In stored order, memos whole, across batches.
    const auto employees = db->Read(QStringLiteral("Employees"), {}, {QStringLiteral("Notes"), QStringLiteral("EmployeeID")});
    int read = 0;
    for (auto batch = employees->Next(2); !batch.empty(); batch = employees->Next(2))
        for (const OlderRow& row : batch) {
            ++read;
            if (row.Value(QStringLiteral("EmployeeID")).toInt() == 1)
                QVERIFY(row.Value(QStringLiteral("Notes")).toString().endsWith(QLatin1String("Toastmasters International.")));
        }
    // The count proves that the loop ran and, with batches of 2, that no row was lost or repeated
    // between calls.
    QCOMPARE(read, 9);
    // Next is not called here: an unknown column has to fail in Read itself, before a caller
    // starts on the rows.
    const auto [column, columnText] = FailureOf([&] { db->Read(QStringLiteral("Orders"), {}, {QStringLiteral("Nope")}); });
    QCOMPARE(column, long(platform::err::ItemNotFound));
}

// An SQLite file sorted as the file database sorts: Null first, texts
// without regard to case (accented letters too), equal keys in stored
// order; and a date kept as text with a two-digit year left as written.
void TestOlderDatabase::sqliteSortedInBatches()
{
    QTemporaryDir dir;
    const QString path = SqliteFile(dir, R"sql(
CREATE TABLE Intake (SocSecNo TEXT, LastName TEXT, Birthdate DATETIME);
INSERT INTO Intake VALUES ('5', 'okonkwo', '1948-12-08');
INSERT INTO Intake VALUES ('1', 'Zamora', '03/05/25 00:00:00');
INSERT INTO Intake VALUES ('2', NULL, '3-5-25');
INSERT INTO Intake VALUES ('3', 'Okonkwo', '12/08/1948');
INSERT INTO Intake VALUES ('4', 'Ábrego', NULL);
INSERT INTO Intake VALUES ('6', 'abrego', '1/1/29');
)sql");
    const auto db = OlderDatabase::Open(path);
    // Without a third argument the rows carry the columns of the table, so SocSecNo and Birthdate
    // can be read below although only lastname is named.
    const auto reader = db->Read(QStringLiteral("Intake"), {QStringLiteral("lastname")});
    QStringList order, birthdates;
    for (auto batch = reader->Next(4); !batch.empty(); batch = reader->Next(4))
        for (const OlderRow& row : batch) {
            order << row.Value(QStringLiteral("SocSecNo")).toString();
            const QVariant born = row.Value(QStringLiteral("Birthdate"));
            // Values read as dates are written in ISO form and others as their own text, so the
            // list shows which were converted. Null becomes an empty text.
            birthdates << (born.typeId() == QMetaType::QDate ? born.toDate().toString(Qt::ISODate)
                                                             : born.toString());
        }
    // Null (2) leads, then abrego (6). Rows 5 and 3 differ only in case, so they are equal keys
    // and keep their stored order. Ábrego (4) comes after Zamora (1): case is ignored, but an
    // accented letter is not sorted as its plain one.
    QCOMPARE(order, (QStringList{"2", "6", "5", "3", "1", "4"}));
    // In the order just checked: 12/08/1948 is read month first and becomes 1948-12-08, the same
    // as the ISO text of row 5. The three two-digit years stay text, and the last entry is the
    // Null of row 4.
    QCOMPARE(birthdates, (QStringList{"3-5-25", "1/1/29", "1948-12-08", "1948-12-08", "03/05/25 00:00:00", ""}));
}

void TestOlderDatabase::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("says");

    QFile nwind(Fixture("nwind.mdb"));
    QVERIFY(nwind.open(QIODevice::ReadOnly));
    // The cut cases are taken from a real file, so their beginnings are genuine Access data.
    // left() returns everything when asked for more than there is, so the fixture must stay longer
    // than 300000 bytes.
    const QByteArray jet = nwind.readAll();

    // A missing file has a number of its own, GeneralFailure; the files that exist but cannot be
    // read share UnrecognizedFormat and differ in their text.
    QTest::newRow("missing") << QByteArray() << long(platform::err::GeneralFailure)
                             << QStringLiteral("there is no such file");
    QTest::newRow("text") << QByteArray("Name,Phone\nAnn,555-1234\n") << long(platform::err::UnrecognizedFormat)
                          << QStringLiteral("neither an Access (.mdb) nor an SQLite database");
    QTest::newRow("empty file") << QByteArray()
                                << long(platform::err::UnrecognizedFormat)
                                << QStringLiteral("neither an Access (.mdb) nor an SQLite database");
    QTest::newRow("Access header only") << jet.left(100) << long(platform::err::UnrecognizedFormat)
                                        << QStringLiteral("cut short");
    QTest::newRow("Access file cut short") << jet.left(300000) << long(platform::err::UnrecognizedFormat)
                                           << QStringLiteral("cut short");
    QTest::newRow("Access catalog lost") << jet.left(8192) << long(platform::err::UnrecognizedFormat)
                                         << QStringLiteral("list of tables cannot be read");
    // The length 16 is given because the signature is 15 characters and a zero byte; without it
    // the array would end before the zero. The file thus starts like SQLite, and the 200 letters
    // after it make it fail later.
    QTest::newRow("SQLite header, no database") << QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x')
                                                << long(platform::err::UnrecognizedFormat)
                                                << QStringLiteral("cannot be read as an older client database");
}

// Whatever the file holds, the reader says so clearly and never crashes.
void TestOlderDatabase::unreadableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(long, number);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // The content is stored under an .mdb name in every case, the SQLite one included, so the
    // expected answers cannot come from the extension.
    const QString path = dir.filePath(QStringLiteral("Intake.mdb"));
    // "missing" and "empty file" both have empty content; the row's name decides between writing
    // no file and writing one of zero bytes.
    if (!content.isEmpty() || QByteArray(QTest::currentDataTag()) != "missing") {
        // The file object lives in this block only, so it is flushed and closed before the reader
        // opens the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Opening, listing and reading are one action, because damage may show only at a later step: a
    // file can open and still fail when its tables are listed or read.
    const auto [failure, text] = FailureOf([&] {
        const auto db = OlderDatabase::Open(path);
        for (const QString& table : db->Tables())
            db->Rows(table);
    });
    // If nothing failed the number is 0, so a damaged file read without complaint fails here.
    QCOMPARE(failure, number);
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Intake.mdb")), qPrintable(text));
}

// A table or column the older file lacks stops the reading with the
// numbers the import's error handling knows.
void TestOlderDatabase::missingTableAndColumn()
{
    const auto db = OlderDatabase::Open(Fixture("DateTestDatabase.mdb"));
    const auto [table, tableText] = FailureOf([&] { db->Rows(QStringLiteral("Intake")); });
    QCOMPARE(table, long(platform::err::TableNotFound));
    QVERIFY(tableText.contains(QStringLiteral("Intake")));
    const auto rows = db->Rows(QStringLiteral("datetest"));
    // Asking a row for a column it lacks raises an error instead of giving Null, so a misspelled
    // name cannot pass for an empty field.
    const auto [column, columnText] = FailureOf([&] { rows.front().Value(QStringLiteral("SocSecNo")); });
    QCOMPARE(column, long(platform::err::ItemNotFound));
    QVERIFY(columnText.contains(QStringLiteral("SocSecNo")));
    // A sort key is checked like a column: an unknown one fails the read and is not skipped.
    const auto [sortKey, sortText] = FailureOf([&] { db->Rows(QStringLiteral("DateTest"), {QStringLiteral("Nope")}); });
    QCOMPARE(sortKey, long(platform::err::ItemNotFound));
    // The columns a caller needs can be checked before anything is read.
    QCOMPARE(db->MissingColumns(QStringLiteral("DateTest"),
                                {QStringLiteral("idcol"), QStringLiteral("SocSecNo"), QStringLiteral("LongTextCol"),
                                 QStringLiteral("Degree Field")}),
             (QStringList{QStringLiteral("SocSecNo"), QStringLiteral("Degree Field")}));
    // Even with no columns to check, a missing table is an error; an empty answer would read as
    // "nothing missing".
    const auto [noTable, noTableText] = FailureOf([&] { db->MissingColumns(QStringLiteral("Intake"), {}); });
    QCOMPARE(noTable, long(platform::err::TableNotFound));
}

// No test here shows a window, so the main function without a GUI is enough and the tests run
// without a display.
QTEST_GUILESS_MAIN(TestOlderDatabase)
#include "tst_older_database.moc"
