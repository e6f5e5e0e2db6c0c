// The roster of a shared database file: every open connection holds a slot,
// and only held slots are listed.
#include "platform/data/Connection.h"
#include "platform/data/UserRoster.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTest>

using namespace platform;

class TestRoster : public QObject {
    Q_OBJECT

private slots:
    void listsTheOpenConnections()
    {
        TestFolder folder;
        const QString db = folder.BuildFromText(QStringLiteral("IntakeDB.mdb"), QStringLiteral("CREATE TABLE T (ID LONG);\n"));
        QStringList users;
        QCOMPARE(LDBUser_GetUsers(users, db, 2), 0);  // nobody: no roster file
        {
            Connection first, second;
            first.Open(JetConnection(db));
            second.Open(JetConnection(db));
            QVERIFY(QFile::exists(RosterPath(db)));
            QCOMPARE(LDBUser_GetUsers(users, db, 2), 2);
            QCOMPARE(users, (QStringList{RosterMachineName(), RosterMachineName()}));
            second.Close();
            QCOMPARE(LDBUser_GetUsers(users, db, 2), 1);
            // A closed connection's slot is taken again by the next one.
            Connection third;
            third.Open(JetConnection(db));
            QCOMPARE(LDBUser_GetUsers(users, db, 2), 2);
        }
        QCOMPARE(LDBUser_GetUsers(users, db, 2), 0);
        QVERIFY(!QFile::exists(RosterPath(db)));  // the last one out removes it
    }

    void staleSlotsAreNotListed()
    {
        TestFolder folder;
        const QString db = folder.BuildFromText(QStringLiteral("Shared.mdb"), QStringLiteral("CREATE TABLE T (ID LONG);\n"));
        QFile roster(RosterPath(db));
        QVERIFY(roster.open(QIODevice::WriteOnly));
        QByteArray record("OLDPC");
        record.append(QByteArray(64 - record.size(), '\0'));
        roster.write(record + record);  // two slots left by connections that ended
        roster.close();
        QStringList users;
        QCOMPARE(LDBUser_GetUsers(users, db, 2), 0);
        Connection c;
        c.Open(JetConnection(db));
        QCOMPARE(LDBUser_GetUsers(users, db, 2), 1);
        QCOMPARE(users.first(), RosterMachineName());
        QCOMPARE(LDBUser_GetUsers(users, db, 1), -3);
        QVERIFY(!LDBUser_GetError(-3).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRoster)
#include "tst_roster.moc"
