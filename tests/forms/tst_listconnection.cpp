// The selection lists read through one connection of their own, kept open
// from one list to the next, on the file database and on the server.
#include "forms/controls/SelectionLists.h"
#include "services/CloseDatabases.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QComboBox>
#include <QSqlDatabase>

namespace {

QString Titles(const QStringList& titles)
{
    QString sql = QStringLiteral("CREATE TABLE Titles (ID LONG, Title TEXT(50));\n");
    for (int i = 0; i < titles.size(); ++i)
        sql += QStringLiteral("INSERT INTO Titles VALUES (%1, '%2');\n").arg(i + 1).arg(titles[i]);
    return sql;
}

QStringList Filled()
{
    QComboBox list;
    list.addItem(QStringLiteral("stale"), 99);
    if (LoadComboBox(TestSession(), &list, QStringLiteral("SELECT ID, Title FROM TITLES ORDER BY ID"), QStringLiteral("ID"),
                     QStringLiteral("Title"))
        != 0)
        return {QStringLiteral("failed")};
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

QStringList OpenConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.sort();
    return names;
}

} // namespace

class TestListConnection : public FormTestCase {
    Q_OBJECT
public:
    using FormTestCase::FormTestCase;

private slots:
    void init()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("lists_one"), Titles({"Counselor", "Assistant"}), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        OpenDataConnection(m_connect);
    }
    void cleanup() { rtnCloseDatabase(TestSession()); }

    // Filling lists one after another opens one connection beside the data
    // connection, and the next lists use it.
    void listsShareOneConnection()
    {
        const QStringList before = OpenConnections();
        QCOMPARE(Filled(), (QStringList{"Counselor", "Assistant"}));
        const QStringList afterFirst = OpenConnections();
        QCOMPARE(afterFirst.size(), before.size() + 1);  // the lists' connection stays open
        QCOMPARE(Filled(), (QStringList{"Counselor", "Assistant"}));
        QCOMPARE(Filled(), (QStringList{"Counselor", "Assistant"}));
        QCOMPARE(OpenConnections(), afterFirst);  // and is the one the next lists read on
    }

    // Another data database: the next list reads it, on a new connection
    // that replaces the old one.
    void followsTheDataConnection()
    {
        QCOMPARE(Filled(), (QStringList{"Counselor", "Assistant"}));
        const QStringList first = OpenConnections();
        const QString other = FixtureConnection(m_backend, QStringLiteral("lists_two"), Titles({"Coordinator"}), m_folder);
        TestSession().gDataConnect = other;
        OpenDataConnection(other);
        QCOMPARE(Filled(), (QStringList{"Coordinator"}));
        QCOMPARE(OpenConnections().size(), first.size());  // the first database's lists' connection closed
        // The same string again with a new data connection (a file put back
        // in its place, say): the lists read what the data connection reads.
        const QString again = FixtureConnection(m_backend, QStringLiteral("lists_two"), Titles({"Director", "Clerk"}), m_folder);
        QCOMPARE(again, other);
        OpenDataConnection(again);
        QCOMPARE(Filled(), (QStringList{"Director", "Clerk"}));
    }

    // Closing the data connection closes the lists' connection: nothing of
    // the data database stays open.
    void closesWithTheDataConnection()
    {
        QCOMPARE(Filled(), (QStringList{"Counselor", "Assistant"}));
        rtnCloseDatabase(TestSession());
        QCOMPARE(OpenConnections(), QStringList());
        QVERIFY(!TestSession().gListConnection);
        // A list filled afterwards opens it again.
        QCOMPARE(Filled(), (QStringList{"Counselor", "Assistant"}));
        QCOMPARE(OpenConnections().size(), 1);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestListConnection)
#include "tst_listconnection.moc"
