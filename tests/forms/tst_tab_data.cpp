// A record form's tab as data, without any window: which bound columns a
// save writes, the stamps of a client form's rows, a new row under a numbered
// key, an existing row written by its changed columns only with the check
// against another workstation's save, and the set read again after rows
// went. Every case runs on the file database and on the MariaDB test server.
#include "forms/template/TabData.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QTest>

#include <memory>

using namespace platform;

namespace {

// Each case builds the Jobs table afresh and opens two connections to it. A case takes a tab from
// JobsTab, opens its recordset on the first connection, puts values in through WriteBoxValue and
// saves with StoreRow; a new row also needs AddNew before the values and StampRow before the save.
// The second connection plays the other workstation, and Stored reads results back through it, so
// a value held only in the first recordset does not pass. The keys 1, 2 and 5 leave a gap, which
// tells numbering by the highest key (6) from numbering by row count (4).
const QString kFixture = QStringLiteral(
    "CREATE TABLE Jobs (JobID LONG NOT NULL, SocSecNo TEXT(9), ServiceID LONG, Title TEXT(20), Hours SHORT,\n"
    "  Wage CURRENCY, EnteredBy LONG, CONSTRAINT PK_Jobs PRIMARY KEY (JobID));\n"
    "INSERT INTO Jobs (JobID, SocSecNo, ServiceID, Title, Hours, Wage) VALUES (1, '111223333', 7, 'Clerk', 20, 9.5);\n"
    "INSERT INTO Jobs (JobID, SocSecNo, ServiceID, Title, Hours, Wage) VALUES (2, '111223333', 7, 'Baker', 30, 11);\n"
    "INSERT INTO Jobs (JobID, SocSecNo, ServiceID, Title, Hours, Wage) VALUES (5, '444556666', 8, 'Driver', 40, 14);\n");

// The order matters: cases that edit without moving rely on standing on job 1 after Open, and
// MoveLast has to reach job 5.
const QString kQuery = QStringLiteral("SELECT * FROM Jobs ORDER BY JobID");

FieldBinding Box(const char* column, FieldKind kind = FieldKind::Text)
{
    return {QStringLiteral("txt") + QString::fromLatin1(column), QString::fromLatin1(column), kind};
}

} // namespace

class TestTabData : public QObject {
    Q_OBJECT

public:
    explicit TestTabData(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Holds the case's files, so it has to outlive both connections.
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;
    std::unique_ptr<Connection> m_here;   // this workstation
    std::unique_ptr<Connection> m_other;  // another workstation

    // EnteredBy is left unbound on purpose: no box supplies it, so a value there comes from the
    // stamps. The tab is returned by value, and a case can add settings without touching another
    // case.
    TabData JobsTab() const
    {
        TabData tab;
        tab.SetQuery(kQuery);
        tab.SetGeneratedKey(QStringLiteral("Jobs"), QStringLiteral("JobID"));
        for (const FieldBinding& b : {Box("JobID", FieldKind::Number), Box("SocSecNo"), Box("ServiceID", FieldKind::Number),
                                      Box("Title"), Box("Hours", FieldKind::Number), Box("Wage")})
            tab.Bind(b);
        return tab;
    }

    // Opens a new recordset on each call, so it sees the row as it is now. A missing row gives a
    // text instead of null, which keeps it apart from an empty column when compared as text or
    // tested with isNull.
    QVariant Stored(int jobId, const QString& column)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Jobs WHERE JobID = ?"), *m_other, adOpenStatic, adLockReadOnly, {jobId});
        return rs.Eof() ? QStringLiteral("<no row>") : rs.Value(column);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_connect = FixtureConnection(m_backend, QStringLiteral("tab_data"), kFixture, *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_here = std::make_unique<Connection>();
        m_here->Open(m_connect);
        m_other = std::make_unique<Connection>();
        m_other->Open(m_connect);
    }

    void cleanup()
    {
        // Both connections close before the folder that holds the case's files goes.
        m_here.reset();
        m_other.reset();
        m_folder.reset();
    }

    // The expected results assume the set-up in the test below: JobID generated, Title a typed
    // key, Wage an own column, and a form with both client and plan. Title is the telling pair:
    // written while adding, left alone once the row is stored.
    void writesOnlyWhatTheBoxOwns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("written");
        QTest::newRow("numbered key, new row") << "JobID" << true << false;
        QTest::newRow("typed key, new row") << "Title" << true << true;
        QTest::newRow("typed key, stored row") << "Title" << false << false;
        QTest::newRow("own column") << "Wage" << true << false;
        QTest::newRow("client of a client form") << "SocSecNo" << true << false;
        QTest::newRow("plan of a plan form") << "ServiceID" << true << false;
        QTest::newRow("plain column") << "Hours" << false << true;
    }

    void writesOnlyWhatTheBoxOwns()
    {
        QFETCH(QString, column);
        QFETCH(bool, adding);
        QFETCH(bool, written);
        TabData tab = JobsTab();
        tab.AddKeyColumn(QStringLiteral("title"));  // names match whatever their case
        tab.AddOwnColumn(QStringLiteral("Wage"));
        RowOwner owner;
        // Only the flags are set, without keys: here they alone keep SocSecNo and ServiceID from
        // being written from their boxes.
        owner.client = owner.plan = true;
        QCOMPARE(tab.WritesFromBox(Box(column.toLatin1().constData()), adding, owner), written);
        QCOMPARE(tab.IsCountColumn(column), column == QLatin1String("JobID") || column == QLatin1String("Title"));
    }

    void newRowIsNumberedAndStampedForItsOwner()
    {
        TabData tab = JobsTab();
        Recordset rs;
        tab.Open(rs, *m_here);
        // None of these keys occur in the fixture, so finding them in the stored row proves that
        // they came from the owner. JobID is never written here either.
        RowOwner owner{.client = true, .clientKey = QStringLiteral("777889999"), .plan = true, .planKey = 9, .userId = 42};
        rs.AddNew();
        tab.WriteBoxValue(rs, Box("Title"), QStringLiteral("Cook"), false);
        tab.WriteBoxValue(rs, Box("Hours", FieldKind::Number), QVariant(), true);
        tab.StampRow(rs, true, owner);
        tab.StoreRow(rs, *m_here, true);
        QCOMPARE(Stored(6, QStringLiteral("Title")).toString(), QStringLiteral("Cook"));  // the highest key + 1
        QCOMPARE(Stored(6, QStringLiteral("SocSecNo")).toString(), QStringLiteral("777889999"));
        QCOMPARE(Stored(6, QStringLiteral("ServiceID")).toInt(), 9);
        QCOMPARE(Stored(6, QStringLiteral("EnteredBy")).toInt(), 42);
        QVERIFY2(Stored(6, QStringLiteral("Hours")).isNull(), "an empty number box stores no value");
    }

    void emptyNumberBoxesStoreZeroWhereTheTabSaysSo()
    {
        TabData tab = JobsTab();
        tab.SetEmptyNumbersAsZero();
        Recordset rs;
        tab.Open(rs, *m_here);
        // Without AddNew, the save goes to the row the set stands on after Open, job 1.
        tab.WriteBoxValue(rs, Box("Hours", FieldKind::Number), 0, true);
        tab.StoreRow(rs, *m_here, false);
        QCOMPARE(Stored(1, QStringLiteral("Hours")).toInt(), 0);
    }

    void storedRowKeepsAnotherWorkstationsColumns()
    {
        TabData tab = JobsTab();
        Recordset rs;
        tab.Open(rs, *m_here);
        // Comes after Open, so the recordset still holds 20 hours while the table has 25.
        m_other->Execute(QStringLiteral("UPDATE Jobs SET Hours = 25 WHERE JobID = 1"));
        // This workstation changes the title only: the other's hours stand.
        tab.WriteBoxValue(rs, Box("Title"), QStringLiteral("Head clerk"), false);
        // Writing back the value that was read must not count as a change. If it did, the save
        // would either put 20 over the 25 or be refused.
        tab.WriteBoxValue(rs, Box("Hours", FieldKind::Number), 20, false);  // as read, unchanged
        tab.StoreRow(rs, *m_here, false);
        QCOMPARE(Stored(1, QStringLiteral("Title")).toString(), QStringLiteral("Head clerk"));
        QCOMPARE(Stored(1, QStringLiteral("Hours")).toInt(), 25);
    }

    void changeOfAColumnAnotherWorkstationChangedIsRefused()
    {
        TabData tab = JobsTab();
        Recordset rs;
        tab.Open(rs, *m_here);
        m_other->Execute(QStringLiteral("UPDATE Jobs SET Title = 'Teller' WHERE JobID = 1"));
        tab.WriteBoxValue(rs, Box("Title"), QStringLiteral("Head clerk"), false);
        // The row was read with the title Clerk and now holds Teller, so the save has to throw.
        // QFAIL is reached only if it does not, and comparing the number keeps a different data
        // error from passing as the refusal.
        try {
            tab.StoreRow(rs, *m_here, false);
            QFAIL("the save overwrote another workstation's change");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::RowChangedByOther);
        }
        // The refusal alone is not enough: the other workstation's title must still be in the
        // table.
        QCOMPARE(Stored(1, QStringLiteral("Title")).toString(), QStringLiteral("Teller"));
    }

    void requeryStandsNearTheRowItStoodOn()
    {
        Recordset rs;
        // The tab is a temporary that is gone after this line; the recordset and the static
        // Requery work on without it.
        JobsTab().Open(rs, *m_here);
        rs.MoveLast();
        m_other->Execute(QStringLiteral("DELETE FROM Jobs WHERE JobID = 5"));
        // The set stood on the third of three rows, job 5. With that row gone, the position falls
        // back to the last one left: row 2 of 2, job 2.
        RowPosition now = TabData::Requery(rs);
        QCOMPARE(now.count, 2L);
        QCOMPARE(now.position, 2L);
        QCOMPARE(rs.Value(QStringLiteral("JobID")).toInt(), 2);
        QVERIFY(now.bookmark.isValid());
        // With no rows left there is nothing to stand on: count and position are both 0, and the
        // bookmark is invalid.
        m_other->Execute(QStringLiteral("DELETE FROM Jobs"));
        now = TabData::Requery(rs);
        QCOMPARE(now.count, 0L);
        QCOMPARE(now.position, 0L);
        QVERIFY(!now.bookmark.isValid());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestTabData)
#include "tst_tab_data.moc"
