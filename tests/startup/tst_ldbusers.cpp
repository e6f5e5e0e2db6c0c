// The list of users connected to the shared file database.
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/data/sharing/UserRoster.h"
#include "state/DataAccessState.h"
#include "startup/frmLDBUsers.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace platform;

namespace {

QStringList Entries(const frmLDBUsers& list)
{
    QStringList entries;
    const auto* box = list.findChild<QListWidget*>(QStringLiteral("lstUsers"));
    for (int i = 0; i < box->count(); ++i)
        entries << box->item(i)->text();
    return entries;
}

QString Count(const frmLDBUsers& list) { return list.findChild<QLabel*>(QStringLiteral("lblUserCount"))->text(); }

std::unique_ptr<Connection> Connect(const QString& db)
{
    auto connection = std::make_unique<Connection>();
    connection->Open(JetConnection(db));
    return connection;
}

} // namespace

class TestLdbUsers : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    QString m_db;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_db = m_folder->BuildFromText(QStringLiteral("IntakeDB.mdb"), QStringLiteral("CREATE TABLE T (ID LONG);\n"));
        gControlDBPath = m_folder->Path() + QStringLiteral("Intake.CFG");
        gDatabaseType = 2;
        ScreenRegistry::Register(QStringLiteral("frmLDBUsers"), [] { return new frmLDBUsers(TestSession()); });
    }
    void cleanup()
    {
        ScreenRegistry::UnloadAll();
        TestSession().gDataConnection.reset();
        m_folder.reset();
    }

    // Two workstations, one with Client Intake open (the form keeps a second
    // connection for its lists): one line each, named by machine and user,
    // on the file database's roster and on the server's sessions alike.
    void listsEachWorkstationOnceUntilNobodyIsLeft_data()
    {
        QTest::addColumn<QString>("backend");
        AddRowsPerBackend([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow("two workstations" + suffix) << backend;
        });
    }
    void listsEachWorkstationOnceUntilNobodyIsLeft()
    {
        QFETCH(QString, backend);
        const bool server = backend == QLatin1String("mariadb");
        const QString frontDesk = QStringLiteral("FRONTDESK-RODRIGUEZ-VILLANUEVA");
        const QString intakeRoom = QStringLiteral("INTAKE-WS-117");
        struct MachineName {
            ~MachineName() { SetRosterMachineName({}); }
        } restore;
        SetRosterMachineName(frontDesk);
        TestFolder folder;
        const QString connect = OpenSharedDataFixture(backend, QStringLiteral("ldb_users"), QStringLiteral("CREATE TABLE T (ID LONG);\n"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        const QString file = server ? QString() : folder.Path() + QStringLiteral("ldb_users.mdb");
        SetRosterMachineName(intakeRoom);
        auto intake = std::make_unique<Connection>();
        intake->Open(connect);
        auto intakeLists = std::make_unique<Connection>();
        intakeLists->Open(connect);
        SetRosterMachineName({});

        frmLDBUsers list(TestSession());
        list.ListUsersOf(file);
        list.show();
        // Titled by the shared database it lists: the file, or the server's database.
        const platform::ConnectionString cs = platform::ConnectionString::Parse(connect);
        QCOMPARE(list.windowTitle(), QStringLiteral("Logged Users - ")
                                         + (server ? cs.Value(QStringLiteral("Database")) + QStringLiteral(" on ")
                                                         + cs.Value(QStringLiteral("Server"))
                                                   : file));
        QCOMPARE(MessageTitle(&list), list.windowTitle());  // the title of its boxes
        QCOMPARE(list.DatabasePath(), file);
        const QString first = WorkstationLine(frontDesk, RosterUserName());
        const QString second = WorkstationLine(intakeRoom, RosterUserName());
        const auto listed = [&] {
            list.Timer1_Timer();
            return Entries(list);
        };
        QCOMPARE(Entries(list), (QStringList{first, second}));
        QCOMPARE(Count(list), QStringLiteral("2"));
        QCOMPARE(list.RefreshInterval(), 1000);

        // Client Intake closes: its workstation is listed while the program
        // keeps a connection; ticks then come every 4 s.
        intakeLists.reset();
        QCOMPARE(listed(), (QStringList{first, second}));
        QCOMPARE(list.RefreshInterval(), 4000);
        // The server lets a closed session go a moment after the client.
        intake.reset();
        QTRY_COMPARE(listed(), QStringList{first});
        QCOMPARE(Count(list), QStringLiteral("1"));
        QVERIFY(list.isVisible());

        // REFRESH finds nobody: the list says so and closes itself.
        TestSession().gDataConnection.reset();
        if (server)
            return;  // the server's list is read on the data connection itself
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("cmdRefresh")), Qt::LeftButton);
        QCOMPARE(Entries(list), QStringList{QStringLiteral("No connections to Database")});
        QCOMPARE(Count(list), QStringLiteral("0"));
        QVERIFY(list.Closed());
        QVERIFY(!list.isVisible());
    }

    void nobodyConnectedAtLoadNeverShows()
    {
        QCOMPARE(ScreenRegistry::ShowModal(QStringLiteral("frmLDBUsers")), 0);  // returns at once
        auto* list = qobject_cast<frmLDBUsers*>(ScreenRegistry::Find(QStringLiteral("frmLDBUsers")));
        QVERIFY(list && list->Closed() && !list->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmLDBUsers")));
    }

    void returnAndCloseBoxClose_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("RETURN") << false;
        QTest::newRow("close box") << true;
    }
    void returnAndCloseBoxClose()
    {
        QFETCH(bool, closeBox);
        auto connection = Connect(m_db);
        auto* list = qobject_cast<frmLDBUsers*>(ScreenRegistry::Load(QStringLiteral("frmLDBUsers")));
        QVERIFY(list);
        // As the server installation shows it: told the database file first.
        QVERIFY(QMetaObject::invokeMethod(list, "ListUsersOf", Q_ARG(QString, m_db)));
        ScreenRegistry::Show(QStringLiteral("frmLDBUsers"));
        QVERIFY(list->isVisible());
        QCOMPARE(Count(*list), QStringLiteral("1"));
        if (closeBox)
            list->close();
        else
            QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdReturn")), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmLDBUsers")));
    }
};

QTEST_MAIN(TestLdbUsers)
#include "tst_ldbusers.moc"
