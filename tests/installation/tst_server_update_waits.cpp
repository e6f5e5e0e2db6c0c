// The server database's update and other workstations: it changes nothing
// while another workstation has a session on the database, and offers the
// connected-users list of the server database; a table it rebuilt and put
// back keeps its counter; the next start's wait for a killed update's
// statement the server still runs ends by Cancel or after its limit.
#include "databases/InterruptedUpdate.h"
#include "installation/ServerUpdateTesting.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/sharing/UserRoster.h"
#include "platform/data/types/TableSchema.h"
#include "services/ProgramTerminated.h"
#include "startup/frmLDBUsers.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace platform;
using namespace update_testing;

namespace {

// Presses Cancel of the finish's progress window once it is offered
// (looked for again at every turn of the event loop); PRESSED then.
void ClickCancelWhenOffered(bool& pressed)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cmdCancel")); cancel && cancel->isVisible()) {
            pressed = true;
            QTest::mouseClick(cancel, Qt::LeftButton);
            return;
        }
    QTimer::singleShot(0, [&pressed] { ClickCancelWhenOffered(pressed); });
}

} // namespace

class ServerUpdateWaitTest : public QObject {
    Q_OBJECT

private slots:
    // Another workstation still connected when the server update has reset
    // the version: nothing changes while it is, and the in-use question is
    // asked. Yes shows the connected-users list of the server database,
    // which names that workstation (not this one, whose update holds
    // sessions of its own) and closes itself once it has left; the update
    // then completes. Cancel puts the version back and changes nothing.
    void serverUpdateWaitsForTheOtherWorkstations_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("users listed until the workstation leaves") << false;
        QTest::newRow("Cancel") << true;
    }
    void serverUpdateWaitsForTheOtherWorkstations()
    {
        QFETCH(bool, cancel);
        TestFolder folder;
        const QString connect = ServerDatabase(QStringLiteral("server_update_waits"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        {
            Connection db;
            db.Open(connect);
            for (const char* statement :
                 {"DROP TABLE ErrorCodes", "DROP TABLE ErrorTable",
                  "CREATE TABLE ErrorTable (SocSecNo TEXT(9), ErrorCode SHORT, ErrorField TEXT(50), ErrorValue TEXT(255))"})
                db.Execute(QString::fromLatin1(statement));
        }
        SetSetting(connect, QStringLiteral("Version"), QStringLiteral("3.9.0"));
        const QString structureBefore = ServerStructure(connect);
        const QString intakeRoom = QStringLiteral("INTAKE-WS-117");
        struct MachineName {
            ~MachineName() { SetRosterMachineName({}); }
        } restore;
        SetRosterMachineName(intakeRoom);
        auto workstation = std::make_unique<Connection>();  // Client Intake open there
        workstation->Open(connect);
        SetRosterMachineName({});

        QStringList asked;
        QString listTitle;
        QStringList listed;
        bool listClosedItself = false;
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (!request.prompt.startsWith(QStringLiteral("Error  70 during attempt to update database")))
                return std::nullopt;
            asked << request.prompt;
            // Nothing has changed while the question is asked.
            Connection look;
            look.Open(connect);
            if (look.TableExists(QStringLiteral("ErrorCodes")) || look.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")))
                asked << QStringLiteral("changed before the workstation left");
            return cancel ? vbCancel : vbYes;
        });
        ServerInstallation run(TestSession());
        run.FolderText = folder.Path();
        run.showUsers = [&](const QString& database) {
            frmLDBUsers list(TestSession());
            list.ListUsersOf(database);
            listTitle = list.windowTitle();
            const auto* box = list.findChild<QListWidget*>(QStringLiteral("lstUsers"));
            for (int i = 0; i < box->count(); ++i)
                listed << box->item(i)->text();
            workstation.reset();  // the workstation's user is logged off
            QTRY_VERIFY_WITH_TIMEOUT((list.Timer1_Timer(), list.Closed()), 30000);
            listClosedItself = true;
        };
        const bool completed = run.UpdateNetworkDatabase();
        QCOMPARE(completed, !cancel);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(QStringLiteral("Database may be in use")), qPrintable(asked.first()));
        if (cancel) {
            QVERIFY(op.Shown(QStringLiteral("Critical Error: The database is open at another workstation: ") + intakeRoom));
            QVERIFY(op.prompts.last().endsWith(QStringLiteral("Server Update cancelled by user")));
            QCOMPARE(SettingOf(connect), QStringLiteral("3.9.0"));
            QCOMPARE(ServerLeftovers(connect), QStringList());
            QCOMPARE(ServerStructure(connect), structureBefore);
            return;
        }
        const ConnectionString cs = ConnectionString::Parse(connect);
        QCOMPARE(listTitle, QStringLiteral("Logged Users - server_update_waits on ") + cs.Value(QStringLiteral("Server")));
        QCOMPARE(listed, QStringList{WorkstationLine(intakeRoom, RosterUserName())});
        QVERIFY(listClosedItself);
        run.StampVersion(QStringLiteral("3.10.0"));
        run.EndUpdateRecord();
        Connection after;
        after.Open(connect);
        QVERIFY(after.TableExists(QStringLiteral("ErrorCodes")));
        QVERIFY(after.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));
        QCOMPARE(SettingOf(connect), QStringLiteral("3.10.0"));
    }

    // An update of a server database left without completing (as Exit
    // during the media copy leaves it) puts each table it rebuilt back from
    // its copy with the counter where it was: the import error log's next
    // row takes the number after the deleted last one, not one given before.
    void undoneUpdateKeepsTheTablesCounter()
    {
        TestFolder folder;
        const QString connect = ServerDatabase(QStringLiteral("server_update_waits"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        {
            // An older import error log: numbers of nine characters, a counter past its last row.
            Connection db;
            db.Open(connect);
            db.Execute(QStringLiteral("DROP TABLE ErrorTable"));
            db.Execute(QStringLiteral("CREATE TABLE ErrorTable (ErrorID COUNTER, SocSecNo TEXT(9), ErrorCode SHORT, "
                                      "ErrorField TEXT(50), ErrorValue TEXT(255))"));
            for (const char* value : {"Separated-Reconciling", "Widowed (2nd)", "Unknown - ask"})
                db.Execute(QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                                          "VALUES ('111223333', 12, 'Marital', ?)"),
                           {QString::fromLatin1(value)});
            db.Execute(QStringLiteral("DELETE FROM ErrorTable WHERE ErrorID = 3"));
        }
        // The number the table's counter gives next, as the server tells it.
        const auto next = [](Connection& db) {
            QSqlQuery told = db.RunNative(QStringLiteral("SELECT AUTO_INCREMENT FROM INFORMATION_SCHEMA.TABLES "
                                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'errortable'"),
                                          {}, true);
            return told.next() ? told.value(0).toString() : QString();
        };
        SetSetting(connect, QStringLiteral("Version"), QStringLiteral("3.9.0"));
        const QString structureBefore = ServerStructure(connect);
        {
            Connection db;
            db.Open(connect);
            QCOMPARE(next(db), QStringLiteral("4"));
        }
        {
            Operator op;
            ServerInstallation run(TestSession());
            run.FolderText = folder.Path();
            QVERIFY(run.UpdateNetworkDatabase());
            {
                Connection db;
                db.Open(connect);
                QVERIFY(db.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));
                QCOMPARE(db.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("SocSecNo"))->size, 20);  // rebuilt
                QCOMPARE(next(db), QStringLiteral("4"));  // the rebuilt table counts on too
            }
            run.RestoreDatabase();
            QVERIFY2(op.prompts.isEmpty(), qPrintable(op.prompts.join(u'\n')));
        }
        QCOMPARE(ServerStructure(connect), structureBefore);
        QCOMPARE(ServerLeftovers(connect), QStringList());
        QCOMPARE(SettingOf(connect), QStringLiteral("3.9.0"));
        Connection after;
        after.Open(connect);
        QCOMPARE(next(after), QStringLiteral("4"));
        after.Execute(QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                                     "VALUES ('987654321', 15, 'County', '')"));
        QCOMPARE(RowsOf(after, QStringLiteral("SELECT ErrorID, SocSecNo FROM ErrorTable ORDER BY ErrorID")),
                 QStringLiteral("1,111223333|2,111223333|4,987654321"));
    }

    // The wait for a killed update's statement that the server still runs
    // ends by the progress window's Cancel, or after its limit: the start
    // says so and ends, nothing changed (the record and the work table stay,
    // the database still refuses the workstations with "0.0"); once the
    // statement is over the next start finishes the update.
    void waitForAStatementStillRunningEnds_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("limit") << false;
    }
    void waitForAStatementStillRunningEnds()
    {
        QFETCH(bool, cancel);
        TestFolder folder;
        const QString connect = ServerDatabase(QStringLiteral("server_update_waits"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        GiveUsersPasswords(connect);
        SignOns admin({{QStringLiteral("admin"), kAdminPassword}, {QStringLiteral("admin"), kAdminPassword}});
        const QScopedValueRollback limit(StatementWaitLimitMs, cancel ? StatementWaitLimitMs : 1500);
        auto running = std::make_unique<StatementStillRunning>(connect);
        bool cancelShown = false;
        const QString question = QStringLiteral("An update of the shared database 'server_update_waits");
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (!request.prompt.startsWith(question))
                return std::nullopt;
            if (cancel)
                QTimer::singleShot(0, [&] { ClickCancelWhenOffered(cancelShown); });
            return vbYes;
        });
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, CheckInterruptedUpdate(TestSession().gDataConnect));
        QCOMPARE(cancelShown, cancel);
        const QString told = QStringLiteral("The update could not be finished: the server still runs the update's statement "
                                            "INSERT INTO ErrorTable_Upgrade");
        QVERIFY2(op.Shown(told), qPrintable(op.prompts.join(u'\n')));
        QVERIFY2(op.prompts.last().contains(cancel ? QStringLiteral(", and the wait for it was cancelled.")
                                                   : QStringLiteral(", which has outlasted the 1.5 seconds a finish or undo waits")),
                 qPrintable(op.prompts.last()));
        QVERIFY(op.prompts.last().contains(QStringLiteral("Nothing was changed: the question comes again at the next start.")));
        QCOMPARE(SettingOf(connect), QStringLiteral("0.0"));
        QCOMPARE(ServerLeftovers(connect), (QStringList{QStringLiteral("ErrorTable_Upgrade"), QStringLiteral("UpdateRecord")}));

        running->Release();
        running.reset();
        {
            Connection probe;
            probe.Open(connect);
            QTRY_VERIFY_WITH_TIMEOUT(UpdateStatementsStillRunning(probe).isEmpty(), 30000);
        }
        Operator next([&](const MessageRequest& request) -> std::optional<int> {
            return request.prompt.startsWith(question) ? std::optional<int>(vbYes) : std::nullopt;
        });
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY(next.Shown(QStringLiteral("The update of the shared database was finished.")));
        QCOMPARE(ServerLeftovers(connect), QStringList());
        QCOMPARE(SettingOf(connect), QStringLiteral("3.10.0"));
    }

};

QTEST_MAIN(ServerUpdateWaitTest)
#include "tst_server_update_waits.moc"
