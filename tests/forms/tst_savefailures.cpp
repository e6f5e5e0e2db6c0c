// Saves through the record-form template that the database refuses for a
// cause around the program (a lock held at another workstation, a read-only
// database, a server connection that was dropped) and two workstations
// editing one row. Every case runs on the file database and on the MariaDB
// test server.
#include "databases/ConnectStrings.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/template/RecordForm.h"
#include "forms/template/TabPart.h"
#include "clientforms/LookupForScreen.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/sharing/LockWait.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QTest>

using namespace platform;

namespace {

// The tests lean on these rows. By LastName, Adams (1) sorts before Baker (2), so a form opens on
// client 1, and the next free ClientID is 3. Kinds holds one row, and its INSERT leaves Nickname
// out, so that column is null.
const QString kFixture = QStringLiteral(
    "CREATE TABLE Clients (ClientID LONG NOT NULL, LastName TEXT(30), FirstName TEXT(30), HomePhone TEXT(15),\n"
    "  CONSTRAINT PK_Clients PRIMARY KEY (ClientID));\n"
    "INSERT INTO Clients (ClientID, LastName, FirstName, HomePhone) VALUES (1, 'Adams', 'Ann', '5551234567');\n"
    "INSERT INTO Clients (ClientID, LastName, FirstName, HomePhone) VALUES (2, 'Baker', 'Bob', '0');\n"
    "CREATE TABLE Kinds (KindID LONG NOT NULL, Born DATETIME, Blind YESNO, Sighted YESNO, Children SHORT, Amount CURRENCY,\n"
    "  Notes MEMO, Nickname TEXT(20), CONSTRAINT PK_Kinds PRIMARY KEY (KindID));\n"
    "INSERT INTO Kinds (KindID, Born, Blind, Sighted, Children, Amount, Notes) VALUES (1, #01/02/1970#, True, False, 2, 12.5, 'A note');\n");

// Last line of each "could not be saved" text that Message() builds.
const QString kPressSave = QStringLiteral("Press Save to try again or Cancel to show the stored values.");

// A data form of the simplest kind over the clients.
class frmSaveTest : public RecordForm {
public:
    frmSaveTest() : RecordForm(TestSession(), QStringLiteral("frmTestRecords"), QStringLiteral("Test Records"))
    {
        auto* central = new QWidget(this);
        auto* layout = new QFormLayout(central);
        // The object names tie the parts together: Bind, SetFirstField, Text and Type refer to the
        // boxes by these same strings, so a name changed here has to change there too.
        for (const char* name : {"txtLastName", "txtFirstName", "txtHomePhone"}) {
            auto* edit = new QLineEdit(central);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addRow(QString::fromLatin1(name), edit);
        }
        setCentralWidget(central);
        Declare({.offered = EveryType(28344)});  // modify, new, save, cancel, delete, print, moves, search, return
        // The order decides which row the tests work on: they press Modify without moving first
        // and expect Adams, client 1.
        SetQuery(0, QStringLiteral("SELECT ClientID, LastName, FirstName, HomePhone FROM Clients ORDER BY LastName"));
        // ClientID has no box on the form, so a new row gets its number during the save. With
        // clients 1 and 2 stored, the test for a new row looks for 3.
        SetGeneratedKey(0, QStringLiteral("Clients"), QStringLiteral("ClientID"));  // numbered in a transaction
        Bind(0, QStringLiteral("txtLastName"), QStringLiteral("LastName"));
        Bind(0, QStringLiteral("txtFirstName"), QStringLiteral("FirstName"));
        // A phone is stored as bare digits and shown formatted: 8025550000 in the table reads
        // (802) 555-0000 in the box.
        Bind(0, QStringLiteral("txtHomePhone"), QStringLiteral("HomePhone"), FieldKind::Phone);
        SetFirstField(QStringLiteral("txtLastName"));
    }
    // The result of findChild is used unchecked, so the name must be one of the three boxes made
    // in the constructor.
    QString Text(const QString& name) { return findChild<QLineEdit*>(name)->text(); }
    // Replaces the content through key events, as a user would, so the box reports an edit, which
    // setText would not do in the same way. Delete goes first so that an empty text also clears
    // the box.
    void Type(const QString& name, const QString& text)
    {
        QLineEdit* e = findChild<QLineEdit*>(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // The handler runs inside this call, so a test can check the outcome on the next line, and
    // whatever the handler shows or throws happens before this returns.
    void Trigger(const char* item) { Menu(QString::fromLatin1(item))->trigger(); }
};

// The form with a check of its own that reads a figure on Save (how many
// kinds there are), as a client screen's checks look up the plan's service.
class LookupCheck : public TabPart {
public:
    // The part adds no widgets; it takes a place on the form only so that its Checks() runs on
    // Save.
    void Build(QWidget*) override {}
    // Returns true whatever the lookup did, so this check does not refuse the save by its own
    // answer. If the save stops, the failed read is the reason.
    bool Checks() override
    {
        // Counted before the read, so a call whose read fails is counted as well.
        ++asked;
        // The recordset lives and dies inside the lambda, on the form's own data connection; only
        // the number leaves it.
        kinds = LookupForScreen([] {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT Count(*) FROM Kinds"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
            return rs.Value(0).toLongLong();
        });
        return true;
    }
    int asked = 0;
    // Starts at a value Count(*) cannot return, so a figure that was read can be told from one
    // that was not.
    long long kinds = -1;
};

// The base constructor has already built the central widget when this one runs, so the part can be
// given it as its parent area.
class frmSaveLookupTest : public frmSaveTest {
public:
    frmSaveLookupTest()
    {
        auto part = std::make_unique<LookupCheck>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // It does not own the part and is good only while the form keeps it.
        check = part.get();
        SetTabPart(0, std::move(part), centralWidget());
    }
    LookupCheck* check = nullptr;
};

// Builds the whole expected text of a failed save: a fixed first line, the cause, then the advice,
// joined by CR LF. Tests compare it in full, so any change of wording in the form shows up here.
QString Message(const QString& cause)
{
    return QStringLiteral("Your changes could not be saved.\r\n") + cause + QStringLiteral("\r\n") + kPressSave;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of a
// data-driven one. Every row therefore starts from a fresh fixture and a fresh connection and may
// leave the database locked, renamed or read-only without harming the next.
class TestSaveFailures : public QObject {
    Q_OBJECT

public:
    explicit TestSaveFailures(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Holds the settings, and is handed to the fixture and the control file, so it is made first
    // in init() and dropped last in cleanup().
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;

    // Only "mariadb" selects the server branches; any other name is treated as the file database.
    bool OnServer() const { return m_backend == QLatin1String("mariadb"); }

    // Reads through a connection of its own, so it sees what was committed and not what the form's
    // connection or its recordset holds. A missing row gives an invalid QVariant, which turns into
    // an empty string and fails the comparison. Because it needs to read the table, the tests call
    // it after a lock on the whole database has been let go.
    QVariant Column(long id, const QString& column)
    {
        Connection reader;
        reader.Open(m_connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients WHERE ClientID = ?"), reader, adOpenStatic, adLockReadOnly,
                {static_cast<qlonglong>(id)});
        return rs.Eof() ? QVariant() : rs.Value(column);
    }

    std::unique_ptr<frmSaveTest> OpenForm()
    {
        return ShowForm<frmSaveTest>();
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        Connection::BusyTimeoutMs = 100;  // a lock held at the other workstation fails the save soon
    }

    // The order matters: the folder comes before everything stored in it, and the connect string
    // before the data connection that is opened with it. Skipping here keeps the test function
    // from running at all, so no test has to cope with a missing server.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        m_connect = FixtureConnection(m_backend, QStringLiteral("save_failures"), kFixture, *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnect = m_connect;
        OpenDataConnection(m_connect);
        OpenControlFile(*m_folder);
        // gRecordMode is global and some tests end with it still at ModeModify, for example the
        // conflict row of twoWorkstationsEditOneRow. The next form must not inherit that.
        ResetFormState();
    }

    // The connections are closed before the folder goes, since some platforms refuse to delete a
    // database file that is still open. The forms are local to the tests and are gone by now.
    void cleanup()
    {
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
    }

    // ------------------------------------------------------------ the causes

    void classifiesEngineErrors_data()
    {
        // Each row is an engine's error as the driver would report it, with the cause expected for
        // it. Enums travel as int, which needs no metatype registration.
        QTest::addColumn<int>("backend");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cause");
        const int sqlite = int(Backend::SQLite), server = int(Backend::MariaDB);
        QTest::newRow("file busy") << sqlite << 5 << "database is locked" << int(FailureCause::Locked);
        // With code 0 there is no number to go by, so the text alone has to give the cause.
        QTest::newRow("file locked, text only") << sqlite << 0 << "database is locked" << int(FailureCause::Locked);
        QTest::newRow("file read-only") << sqlite << 8 << "attempt to write a readonly database" << int(FailureCause::ReadOnly);
        // SQLite keeps the primary code in the low byte of an extended one: 1032 = 4 * 256 + 8, so
        // this is the same read-only error as code 8 above.
        QTest::newRow("file read-only, extended code") << sqlite << 1032 << "attempt to write a readonly database"
                                                       << int(FailureCause::ReadOnly);
        QTest::newRow("file disk full") << sqlite << 13 << "database or disk is full" << int(FailureCause::DiskFull);
        QTest::newRow("file disk full, text only") << sqlite << 0 << "database or disk is full" << int(FailureCause::DiskFull);
        QTest::newRow("file share gone") << sqlite << 10 << "disk I/O error" << int(FailureCause::ConnectionLost);
        // 1811 = 7 * 256 + 19, a constraint failure raised by a trigger: the database refused the
        // data, which is neither a lock nor a fault in the SQL.
        QTest::newRow("file trigger") << sqlite << 1811 << "refused" << int(FailureCause::Refused);
        // Code 1 is SQLite's general error, used for bad SQL of many kinds. Both rows with it must
        // come out as the program's own fault.
        QTest::newRow("file no column") << sqlite << 1 << "no such column: Nmae" << int(FailureCause::ProgramFault);
        QTest::newRow("file syntax") << sqlite << 1 << "near \"FORM\": syntax error" << int(FailureCause::ProgramFault);
        QTest::newRow("server lock wait") << server << 1205 << "Lock wait timeout exceeded" << int(FailureCause::Locked);
        // A deadlock counts as a lock: another session was in the way, and the same save can
        // succeed when tried again.
        QTest::newRow("server deadlock") << server << 1213 << "Deadlock found" << int(FailureCause::Locked);
        QTest::newRow("server gone away") << server << 2006 << "MySQL server has gone away" << int(FailureCause::ConnectionLost);
        QTest::newRow("server lost") << server << 2013 << "Lost connection to server during query"
                                     << int(FailureCause::ConnectionLost);
        QTest::newRow("server killed") << server << 1927 << "Connection was killed" << int(FailureCause::ConnectionLost);
        QTest::newRow("server read-only") << server << 1290 << "The MariaDB server is running with the --read-only option"
                                          << int(FailureCause::ReadOnly);
        QTest::newRow("server read-only transaction") << server << 1792 << "Cannot execute statement in a READ ONLY transaction"
                                                      << int(FailureCause::ReadOnly);
        QTest::newRow("server disk full") << server << 1021 << "Disk full (/var/tmp); waiting for someone to free some space"
                                          << int(FailureCause::DiskFull);
        QTest::newRow("server table full") << server << 1114 << "The table 'Clients' is full" << int(FailureCause::DiskFull);
        QTest::newRow("server syntax") << server << 1064 << "You have an error in your SQL syntax"
                                       << int(FailureCause::ProgramFault);
        QTest::newRow("server unknown column") << server << 1054 << "Unknown column 'Nmae'" << int(FailureCause::ProgramFault);
    }

    // The backend comes from the data row and not from m_backend, so one pass covers the codes of
    // both engines.
    void classifiesEngineErrors()
    {
        if (OnServer())
            QSKIP("needs no database: run once");
        QFETCH(int, backend);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, cause);
        const FailureCause found = ClassifyEngineError(Backend(backend), code, text);
        QCOMPARE(int(found), cause);
        // The data layer's number for it says the same.
        QCOMPARE(int(CauseOf(DataError(ErrorNumberOf(found), text))), cause);
        // Every cause in the table except ProgramFault counts as environment, Refused included.
        // This is the line between a message that keeps the form open and the error report that
        // ends the program.
        QCOMPARE(IsEnvironmentFailure(DataError(ErrorNumberOf(found), text)), cause != int(FailureCause::ProgramFault));
    }

    // ------------------------------------------------------------ failed saves

    void failedSaveKeepsTheTypedValues_data()
    {
        // The first column picks how the save is made to fail, the second is the middle line of
        // the message expected for it.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("words");
        QTest::newRow("locked at another workstation")
            << "locked" << "The database is busy: another workstation kept it locked longer than this one waits.";
        QTest::newRow("read-only") << "read-only" << "The database can only be read from this workstation.";
    }

    // Makes a save fail, checks that the form still holds the typing in modify mode, removes the
    // cause and saves again without retyping. The second save proves that the failed one left
    // neither the form nor its connection in a state that blocks it.
    void failedSaveKeepsTheTypedValues()
    {
        QFETCH(QString, cause);
        QFETCH(QString, words);
        ScriptedMessages messages;
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type(QStringLiteral("txtFirstName"), QStringLiteral("Anna"));

        Connection other;
        other.Open(m_connect);
        if (cause == QLatin1String("locked")) {
            if (OnServer())
                TestSession().gDataConnection->Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            other.BeginTrans();
            // Setting the phone to itself takes the write lock without changing a value. The
            // transaction stays open and holds the lock until RollbackTrans, and the later save
            // finds no changed data to conflict with.
            other.Execute(QStringLiteral("UPDATE Clients SET HomePhone = HomePhone WHERE ClientID = 1"));
        } else {
            // As a file the workstation may not write (root writes any file, so the connection is told).
            TestSession().gDataConnection->Execute(OnServer() ? QStringLiteral("SET SESSION TRANSACTION READ ONLY")
                                                : QStringLiteral("PRAGMA query_only = 1"));
        }

        // The answer is queued first, because the message comes up and is answered while the Save
        // below is still running.
        messages.Answer(vbOK);
        form->Trigger("mnuSave");  // the error report would end the program by throwing
        QCOMPARE(messages.Prompts(), QStringList{Message(words)});
        QVERIFY(form->isVisible());
        QCOMPARE(int(gRecordMode[0]), int(ModeModify));
        QCOMPARE(form->Text(QStringLiteral("txtFirstName")), QStringLiteral("Anna"));
        QCOMPARE(form->Text(QStringLiteral("txtLastName")), QStringLiteral("Adams"));

        // Once the cause is gone, Save stores the same typed values.
        if (cause == QLatin1String("locked"))
            other.RollbackTrans();
        else
            TestSession().gDataConnection->Execute(OnServer() ? QStringLiteral("SET SESSION TRANSACTION READ WRITE")
                                                : QStringLiteral("PRAGMA query_only = 0"));
        // Read after the cause is removed and before the second save, so it shows that the failed
        // save stored nothing.
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Ann"));
        form->Trigger("mnuSave");
        // The list grows over the whole test, so a size still at 1 means the second save showed no
        // message.
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Anna"));
    }

    // A save that finds the file held by another workstation says at once
    // that it waits for it; Cancel stops the wait and the save says the
    // database is busy, the typing kept. On the server a row lock is waited
    // for as long as a file's lock, as the server waits.
    void saveWaitingForAnotherWorkstationSaysSo()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type(QStringLiteral("txtFirstName"), QStringLiteral("Maria Guadalupe"));
        if (OnServer()) {
            QSqlQuery wait = TestSession().gDataConnection->RunNative(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout"), {}, true);
            QVERIFY(wait.next());
            // The server counts in seconds: with the 100 ms set in initTestCase, 100 / 1000 is 0
            // in whole numbers, and max() raises it to 1.
            QCOMPARE(wait.value(0).toInt(), std::max(1, Connection::BusyTimeoutMs / 1000));
            return;
        }
        // Long enough that only Cancel ends the wait.
        const QScopedValueRollback longWait(Connection::BusyTimeoutMs, 600000);
        QStringList told;
        int over = 0;
        // Puts the earlier notice back from its destructor, since a failing QCOMPARE returns from
        // the middle of the test. The callbacks hold references to told and over, which are
        // declared earlier and so outlive this object.
        struct Scripted {
            LockWaitNotice before;
            ~Scripted() { SetLockWaitNotice(std::move(before)); }
        } scripted{SetLockWaitNotice({[&](const QString& database, int) {
                                          told << database;
                                          return false;  // Cancel
                                      },
                                      [&] { ++over; }})};
        Connection other;
        other.Open(m_connect);
        // Taken only after the form has opened and read its rows, because an exclusive lock can
        // hold up readers as well as writers.
        other.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        messages.Answer(vbOK);
        form->Trigger("mnuSave");
        // The notice came once and named the database by the Data Source part of the connect
        // string.
        QCOMPARE(told, QStringList{ParseDBConnect(m_connect, QStringLiteral("Data Source="))});
        // The end of the wait is reported even when Cancel ended it, so whatever the notice put up
        // can be taken down.
        QCOMPARE(over, 1);
        QCOMPARE(messages.Prompts(), QStringList{Message(QStringLiteral(
                                         "The database is busy: another workstation kept it locked longer than this one waits."))});
        QCOMPARE(int(gRecordMode[0]), int(ModeModify));
        QCOMPARE(form->Text(QStringLiteral("txtFirstName")), QStringLiteral("Maria Guadalupe"));

        // The other workstation lets go: Save stores the typing without a wait.
        other.RunNative(OnServer() ? QStringLiteral("UNLOCK TABLES") : QStringLiteral("ROLLBACK"), {}, true);
        form->Trigger("mnuSave");
        // Still the one notice from the first save: with the lock gone, the second had nothing to
        // wait for.
        QCOMPARE(told.size(), 1);
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Maria Guadalupe"));
    }

    // A Save whose checks read the database while another workstation holds
    // it: one message that the changes were not saved, with the typing
    // kept, and no write waited for after the read failed. Once the other
    // workstation lets go, Save stores the typing. The file database is
    // held by a transaction that writes; a server's tables by LOCK TABLES
    // (a read there does not wait for rows another session changes), the
    // form's own table too, so a write tried after the read would fail and
    // say so a second time.
    void saveWhoseCheckReadsAHeldDatabaseSaysSoOnce()
    {
        ScriptedMessages messages;
        auto form = ShowForm<frmSaveLookupTest>();
        form->Trigger("mnuModify");
        form->Type(QStringLiteral("txtLastName"), QStringLiteral("Rodriguez-Villanueva"));
        // Long enough that only Cancel at the notice ends a wait.
        const QScopedValueRollback longWait(Connection::BusyTimeoutMs, 600000);
        // Counts the notices. A write tried after the failed read would wait as well and bring the
        // count to 2 on the file database.
        int waits = 0;
        struct Scripted {
            LockWaitNotice before;
            ~Scripted() { SetLockWaitNotice(std::move(before)); }
        } scripted{SetLockWaitNotice({[&](const QString&, int) {
                                          ++waits;
                                          return false;  // Cancel
                                      },
                                      {}})};
        Connection other;
        other.Open(m_connect);
        // Both tables go into one statement because a second LOCK TABLES would first release the
        // tables locked by the one before.
        other.RunNative(OnServer() ? QStringLiteral("LOCK TABLES Kinds WRITE, Clients WRITE") : QStringLiteral("BEGIN EXCLUSIVE"),
                        {}, true);
        messages.Answer(vbOK);
        form->Trigger("mnuSave");
        // The check ran, so it was its read that met the lock.
        QCOMPARE(form->check->asked, 1);
        // The read's wait only (a server's wait is its own, unshown): the write was not tried.
        QCOMPARE(waits, OnServer() ? 0 : 1);
        QCOMPARE(messages.Prompts(), QStringList{Message(QStringLiteral(
                                         "The database is busy: another workstation kept it locked longer than this one waits."))});
        QCOMPARE(int(gRecordMode[0]), int(ModeModify));
        QCOMPARE(form->Text(QStringLiteral("txtLastName")), QStringLiteral("Rodriguez-Villanueva"));

        // The other workstation lets go: nothing was written meanwhile.
        other.RunNative(OnServer() ? QStringLiteral("UNLOCK TABLES") : QStringLiteral("ROLLBACK"), {}, true);
        QCOMPARE(Column(1, QStringLiteral("LastName")).toString(), QStringLiteral("Adams"));
        form->Trigger("mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        // The second Save asked the check again, and this time the read gave the one row of the
        // fixture.
        QCOMPARE(form->check->kinds, 1LL);
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        QCOMPARE(Column(1, QStringLiteral("LastName")).toString(), QStringLiteral("Rodriguez-Villanueva"));
    }

    // Cancel has to work while the database still refuses writes, since putting the stored values
    // back only needs reading. The read-only setting belongs to the connection that cleanup()
    // closes, so it is not switched back.
    void cancelAfterAFailedSaveShowsTheStoredRow()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type(QStringLiteral("txtFirstName"), QStringLiteral("Anna"));
        TestSession().gDataConnection->Execute(OnServer() ? QStringLiteral("SET SESSION TRANSACTION READ ONLY")
                                            : QStringLiteral("PRAGMA query_only = 1"));
        messages.Answer(vbOK);
        form->Trigger("mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        // Cancel asks before it drops the typing, so it needs a Yes of its own, queued after the
        // first message has been checked.
        messages.Answer(vbYes);
        form->Trigger("mnuCancel");
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        QCOMPARE(form->Text(QStringLiteral("txtFirstName")), QStringLiteral("Ann"));
    }

    // The counterpart of the failed saves above: an error that trying again cannot cure must not
    // be shown as a busy or read-only database.
    void aProgramFaultStillGoesToTheErrorReport()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type(QStringLiteral("txtFirstName"), QStringLiteral("Anna"));
        Connection other;
        other.Open(m_connect);
        // Renamed behind the open form, so the save still names FirstName, a column that no longer
        // exists.
        other.Execute(QStringLiteral("ALTER TABLE Clients RENAME COLUMN FirstName TO GivenName"));
        // Replaced by a function that does nothing, so the error report opens no log viewer during
        // the run.
        gOpenLogViewer = [](const QString&) {};
        bool ended = false;
        try {
            form->Trigger("mnuSave");
        } catch (const ProgramTerminated&) {
            ended = true;  // the error report ends the program
        }
        QVERIFY(ended);
    }

    // The third client is the number the new row should get after 1 and 2. The L suffix matters:
    // Qt Test wants the value's type to match the column's, and a plain 1 is an int.
    void lostServerConnectionIsOpenedAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<long>("client");
        QTest::newRow("a changed row") << "mnuModify" << 1L;
        QTest::newRow("a new row, numbered in a transaction") << "mnuNew" << 3L;
    }

    void lostServerConnectionIsOpenedAgain()
    {
        QFETCH(QString, command);
        QFETCH(long, client);
        if (!OnServer())
            QSKIP("a file database has no server connection to lose");
        ScriptedMessages messages;
        auto form = OpenForm();
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays good for the whole call.
        form->Trigger(command.toLatin1().constData());
        form->Type(QStringLiteral("txtLastName"), QStringLiteral("Young"));
        form->Type(QStringLiteral("txtFirstName"), QStringLiteral("Yola"));  // required

        // The server drops the idle connection (a restart, a time-out, an operator).
        Recordset id;
        // Asked on the form's own connection, since the server answers with the number of the
        // session that asks. The other connection then ends exactly that session.
        id.Open(QStringLiteral("SELECT CONNECTION_ID() AS id"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("KILL CONNECTION ") + QString::number(id.Value(0).toLongLong()));

        form->Trigger("mnuSave");
        // The save has to open the connection again and finish by itself, so the user sees no
        // message at all.
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        QCOMPARE(Column(client, QStringLiteral("LastName")).toString(), QStringLiteral("Young"));
        QVERIFY(TestSession().gDataConnection->IsOpen());
    }

    // ------------------------------------------------------------ two workstations

    // A save writes (and checks) only what changed: the values a form reads
    // back from boxes that were not touched equal the stored ones, whatever
    // type the engine hands back.
    void onlyChangedValuesAreWritten_data()
    {
        // The last column is the number of values that should be left to write. Rows with 0 give
        // the stored value in the type a form might hand back, such as the text "2" for the number
        // 2.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("changes");
        QTest::newRow("date as shown") << "Born" << QVariant(QDate(1970, 1, 2)) << 0;
        // The fixture's #01/02/1970# is month first, January 2, so this text and the QDate above
        // it are the same day.
        QTest::newRow("date as typed text") << "Born" << QVariant(QStringLiteral("01/02/1970")) << 0;
        QTest::newRow("yes as a tick") << "Blind" << QVariant(true) << 0;
        QTest::newRow("no as a tick") << "Sighted" << QVariant(false) << 0;
        QTest::newRow("number as text") << "Children" << QVariant(QStringLiteral("2")) << 0;
        QTest::newRow("money") << "Amount" << QVariant(12.5) << 0;
        QTest::newRow("memo") << "Notes" << QVariant(QStringLiteral("A note")) << 0;
        // Nickname is null in the fixture, and an empty box must not count as a change to it.
        // Emptying Notes, which holds "A note", does count.
        QTest::newRow("empty box, no value") << "Nickname" << QVariant(QString()) << 0;
        QTest::newRow("another date") << "Born" << QVariant(QDate(1970, 1, 3)) << 1;
        QTest::newRow("ticked") << "Sighted" << QVariant(true) << 1;
        QTest::newRow("another number") << "Children" << QVariant(QStringLiteral("3")) << 1;
        QTest::newRow("text in an empty column") << "Nickname" << QVariant(QStringLiteral("Al")) << 1;
        QTest::newRow("memo emptied") << "Notes" << QVariant(QString()) << 1;
    }

    void onlyChangedValuesAreWritten()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(int, changes);
        Recordset rs;
        // Kinds has a single row, so the recordset stands on KindID 1 without a search.
        rs.Open(QStringLiteral("SELECT * FROM Kinds"), *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic);
        rs.SetValue(column, value);
        rs.SetStamp(QStringLiteral("KindID"), 1);  // a stamp alone is no change
        QCOMPARE(rs.KeepOnlyChanges(), changes);
        // With nothing left to write the row also leaves edit mode, and the Update below must
        // accept that.
        QCOMPARE(rs.GetEditMode(), changes ? int(adEditInProgress) : int(adEditNone));
        rs.Update();
        // Compares only whether both are empty, because the text of a date or an amount can differ
        // from the typed form while the value is the same.
        QCOMPARE(rs.Value(column).toString().isEmpty(), value.toString().isEmpty());
    }

    // Only a change to FirstName, the field this form edits, is a conflict. LastName is also a
    // text column with a box, and checks that untouched boxes are left out of the comparison.
    void twoWorkstationsEditOneRow_data()
    {
        QTest::addColumn<QString>("otherColumn");
        QTest::addColumn<QString>("otherValue");
        QTest::addColumn<bool>("conflict");
        QTest::newRow("another field") << "HomePhone" << "8025550000" << false;
        QTest::newRow("another field of the same kind") << "LastName" << "Adamson" << false;
        QTest::newRow("the same field") << "FirstName" << "Annie" << true;
    }

    void twoWorkstationsEditOneRow()
    {
        QFETCH(QString, otherColumn);
        QFETCH(QString, otherValue);
        QFETCH(bool, conflict);
        ScriptedMessages messages;
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type(QStringLiteral("txtFirstName"), QStringLiteral("Anna"));

        Connection other;
        other.Open(m_connect);
        // Done after Modify, so the form is working from older values. The column name is put into
        // the text because a placeholder can stand only for a value.
        other.Execute(QStringLiteral("UPDATE Clients SET %1 = ? WHERE ClientID = 1").arg(otherColumn), {otherValue});

        // Queued for each row, though only the conflict brings up a message; the other rows check
        // below that none was shown.
        messages.Answer(vbOK);
        form->Trigger("mnuSave");
        // Catches a save that writes back untouched boxes: in the LastName row the form still
        // holds Adams, and writing it would undo the other workstation's Adamson.
        QCOMPARE(Column(1, otherColumn).toString(), otherValue);  // the other save stands
        if (conflict) {
            QCOMPARE(messages.Prompts(),
                     QStringList{QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                                "Your changes have not been saved. Cancel them to see the record as it is now.")});
            QCOMPARE(int(gRecordMode[0]), int(ModeModify));
            return;
        }
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Anna"));
    }

    // Modify reads the row again before editing starts. Without that the boxes would show Ann
    // while the table has Annie, and the user would edit values that are out of date.
    void modifyStartsFromTheStoredRow()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        QCOMPARE(form->Text(QStringLiteral("txtFirstName")), QStringLiteral("Ann"));

        // Saved at another workstation after this one read the rows.
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE Clients SET FirstName = ?, HomePhone = ? WHERE ClientID = 1"),
                      {QStringLiteral("Annie"), QStringLiteral("8025550000")});

        form->Trigger("mnuModify");
        QCOMPARE(int(gRecordMode[0]), int(ModeModify));
        QCOMPARE(form->Text(QStringLiteral("txtFirstName")), QStringLiteral("Annie"));
        QCOMPARE(form->Text(QStringLiteral("txtHomePhone")), QStringLiteral("(802) 555-0000"));
        form->Type(QStringLiteral("txtLastName"), QStringLiteral("Adamson"));
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Column(1, QStringLiteral("LastName")).toString(), QStringLiteral("Adamson"));
        // Only LastName was typed, so the other workstation's name and phone are still there, the
        // phone as digits and not as the box formats it.
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Annie"));
        QCOMPARE(Column(1, QStringLiteral("HomePhone")).toString(), QStringLiteral("8025550000"));
    }

    void modifyOfARowDeletedElsewhere()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        Connection other;
        other.Open(m_connect);
        // Deleted after the form has read its rows, so the form still shows Adams when Modify is
        // pressed.
        other.Execute(QStringLiteral("DELETE FROM Clients WHERE ClientID = 1"));
        messages.Answer(vbOK);
        form->Trigger("mnuModify");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("This record was deleted at another workstation.")});
        QCOMPARE(int(gRecordMode[0]), int(ModeBrowse));
        // The form does not stay on the row that is gone: it shows the one remaining client, and
        // in browse mode, so nothing can be typed into a deleted record.
        QCOMPARE(form->Text(QStringLiteral("txtLastName")), QStringLiteral("Baker"));
    }
};

// The class takes the backend's name in its constructor, so the same slots can run once for each
// backend. The moc output is included below because a Q_OBJECT class defined in a .cpp file needs
// it after the class.
INTAKE_TEST_MAIN_EACH_BACKEND(TestSaveFailures)

#include "tst_savefailures.moc"
