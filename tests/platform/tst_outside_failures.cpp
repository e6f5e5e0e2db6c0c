// Failures from around the program met by the screens, on SQLite and on the
// MariaDB server: a delete while another workstation holds the database, a
// row another workstation starts to use while the delete's question is
// open, a data database that becomes read-only while the program runs, and
// a server that can no longer be reached while a reading aside waits on it.
// The program tells the user and goes on; nothing ends it.
#include "authorizations/frmStateAuthorization.h"
#include "forms/window/DataControls.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/handle/ReadStop.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/sharing/UserRoster.h"
#include "platform/system/MessageBox.h"
#include "reference/frmDistricts.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"
#include "support/ServerRelay.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");
const QString kQuestion = QStringLiteral("Are you sure you want to delete this record?");
const QString kBusy =
    QStringLiteral("The database is busy: another workstation kept it locked longer than this one waits.");
const QString kReadOnly = QStringLiteral("The database can only be read from this workstation.");

// A client with two authorizations (IDs 5 and 9, shown in that order) and a
// district office without branches or counselors.
void AddRows(Connection& c)
{
    for (const char* table : {"StateAuthorization", "CaseNotes", "StatusReport", "FollowUp", "Placements", "DRCounselors",
                              "Districts", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES (?, 'Ann', 'Adams')"), {kAdams});
    c.Execute(QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName, City) VALUES (30, 0, 'South', 'San Diego')"));
    c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                             "VALUES (1, 30, 0, 'Carla Active', True)"));
    const QString insert = QStringLiteral(
        "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, DRAuth, "
        "EntryDate, ServiceCode, EnteredBy) VALUES (?, ?, ?, 1, ?, ?, 0, ?, '1', 1)");
    c.Execute(insert, {5, kAdams, QStringLiteral("A-100"), QDate(2024, 1, 1), QDate(2024, 6, 30), QDate(2023, 12, 20)});
    c.Execute(insert, {9, kAdams, QStringLiteral("B-200"), QDate(2024, 4, 1), QDate(2024, 9, 30), QDate(2024, 3, 20)});
    // The district's counselor belongs to another district: nothing uses the office.
    c.Execute(QStringLiteral("UPDATE DRCounselors SET DistNo = 31"));
}

long CountOf(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return rs.Value(0).toLongLong();
}

// Makes a file or folder read-only for this workstation for as long as it
// lives. Root writes any file whatever its mode: for root the immutable flag
// does it (as a read-only share does), for anyone else the mode.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(QString path) : m_path(std::move(path))
    {
        if (::geteuid() == 0)
            m_done = SetImmutable(true);
        else
            m_done = QFile::setPermissions(m_path, QFileInfo(m_path).isDir()
                                                       ? QFile::ReadOwner | QFile::ExeOwner
                                                       : QFile::ReadOwner);
    }
    ~ReadOnlyPath() { Undo(); }
    bool Done() const { return m_done; }
    void Undo()
    {
        if (!m_done)
            return;
        if (::geteuid() == 0)
            SetImmutable(false);
        else
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_done = false;
    }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_path;
    bool m_done = false;
};

} // namespace

class TestOutsideFailures : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    bool OnServer() const { return m_backend == QLatin1String("mariadb"); }

    std::unique_ptr<RecordForm> Open(const QString& screen)
    {
        if (screen == QLatin1String("districts"))
            return ShowForm<frmDistricts>();
        TestSession().gCurrentSocSecNo = kAdams;
        return ShowForm<frmStateAuthorization>();
    }

    // The row the screen shows, as stored: present or not.
    QString ShownRowSql(const QString& screen) const
    {
        return screen == QLatin1String("districts")
            ? QStringLiteral("SELECT COUNT(*) FROM Districts WHERE DistNo = 30 AND BranchNo = 0")
            : QStringLiteral("SELECT COUNT(*) FROM StateAuthorization WHERE ID = 5");
    }

    // A write of another workstation that keeps the shown row locked until
    // it rolls back: the whole file on SQLite, the row on the server.
    QString OtherWrite(const QString& screen) const
    {
        return screen == QLatin1String("districts")
            ? QStringLiteral("UPDATE Districts SET City = 'Chula Vista' WHERE DistNo = 30 AND BranchNo = 0")
            : QStringLiteral("UPDATE StateAuthorization SET DocNo = 'A-101' WHERE ID = 5");
    }

    QString FileOfDatabase() const { return m_folder.Path() + QStringLiteral("outside_failures.mdb"); }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("outside_failures"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnectionGivingUpSoon(m_connect);
        AddRows(*TestSession().gDataConnection);
        TestSession().gUserAccess[0] = 9;
        TestSession().gUserID = 4;
        ResetFormState();
    }

    void cleanup()
    {
        MessageBoxService::SetAnswerer({});
        UnloadScreens();
        gDistrictsRecordset.Close();
        gBranchesRecordset.Close();
        TestSession().gDataConnection.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // A reading aside (a list read on a connection of its own) whose server
    // can no longer be reached while its statement runs, stopped as its
    // screen closes or the program ends: the reading ends at once, and the
    // stop does not wait while the server is tried for, to end the statement
    // there; the program's end waits for that try, which gives up.
    void readingAsideStoppedWhenTheServerCannotBeReached()
    {
        if (!OnServer())
            QSKIP("a file database is read without a network connection of its own");
        const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("PORT=(\\d+)")).match(m_connect);
        QVERIFY(port.hasMatch());
        std::optional<ServerRelay> network(std::in_place, port.captured(1).toInt());
        Connection relayed;
        relayed.Open(QString(m_connect).replace(port.capturedStart(1), port.capturedLength(1), QString::number(network->Port())));
        const DetachedRead slow(relayed, QStringLiteral("SELECT SLEEP(600)"));
        ReadStop stop;
        std::promise<QString> outcome;
        std::future<QString> ended = outcome.get_future();
        std::thread reading([&] {
            QString what = QStringLiteral("no row");
            try {
                slow.Read(1, [&what](const HandleValue*) {
                    what = QStringLiteral("a row");
                    return true;
                }, &stop);
            } catch (const DataError& e) {
                what = e.Description();
            }
            outcome.set_value(what);
        });
        const auto sleeping = [] {
            QSqlQuery found = TestSession().gDataConnection->RunNative(
                QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO = 'SELECT SLEEP(600)'"), {}, true);
            return found.next() ? found.value(0).toLongLong() : 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stop.Running() && sleeping() != 0, 30000);

        const int taken = network->Taken();
        network->Cut();
        stop.Stop();
        const bool endedAtOnce = ended.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        if (!endedAtOnce)
            network.reset();  // its connection closed: the reading ends now
        reading.join();
        QVERIFY2(endedAtOnce, "the reading still waited for a server that could not be reached");
        QCOMPARE(ended.get(), QStringLiteral("no row"));
        // Its ending on the server is still being tried for while the screen goes on.
        QTRY_COMPARE(network->Taken(), taken + 1);
        QVERIFY(network->StillOpen(taken));
        StopDetachedReads();  // as the program ends: waits until that try gives up
        QVERIFY(!network->StillOpen(taken));

        TestSession().gDataConnection->RunNative(QStringLiteral("KILL ") + QString::number(sleeping()), {}, true);
    }

    // A delete that meets another workstation's lock deletes nothing, says
    // why as a failed save does, and leaves the screen on the row; once the
    // other workstation is done, the same delete goes through.
    void deleteWhileAnotherWorkstationWrites_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("shownBox");
        QTest::addColumn<QString>("shown");
        QTest::newRow("state authorization") << "authorization" << "txtDocNo" << "A-100";
        QTest::newRow("district") << "districts" << "txtDistName" << "South";
    }
    void deleteWhileAnotherWorkstationWrites()
    {
        QFETCH(QString, screen);
        QFETCH(QString, shownBox);
        QFETCH(QString, shown);
        ScriptedMessages messages;
        auto form = Open(screen);
        QCOMPARE(Box(form.get(), shownBox.toLatin1().constData())->text(), shown);
        const long count = gRecordCount[0];

        Connection other;
        other.Open(m_connect);
        other.BeginTrans();
        other.Execute(OtherWrite(screen));
        messages.Answer(vbYes);
        bool ended = false;
        try {
            QVERIFY(Click(form.get(), "delete"));
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        other.RollbackTrans();
        QVERIFY2(!ended, qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(messages.Prompts(), (QStringList{kQuestion, QStringLiteral("The record could not be deleted.\r\n") + kBusy}));
        QCOMPARE(CountOf(ShownRowSql(screen)), 1L);
        QVERIFY(form->isVisible());
        QCOMPARE(Box(form.get(), shownBox.toLatin1().constData())->text(), shown);
        QCOMPARE(gRecordCount[0], count);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));

        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(messages.Prompts().size(), 3);
        QCOMPARE(CountOf(ShownRowSql(screen)), 0L);
        QCOMPARE(gRecordCount[0], count - 1);
    }

    // On the file database a workstation that is reading holds off the
    // commit of a delete: the commit gives up after the busy timeout, the
    // row the record set had already dropped is read back and shown.
    void deleteCommitHeldOffByAReader()
    {
        if (OnServer())
            QSKIP("the server commits a delete while others read");
        ScriptedMessages messages;
        auto form = Open(QStringLiteral("authorization"));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("A-100"));
        Connection other;
        other.Open(m_connect);
        other.BeginTrans();
        Recordset reading;
        reading.Open(QStringLiteral("SELECT COUNT(*) FROM StateAuthorization"), other, adOpenStatic, adLockReadOnly);
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        reading.Close();
        other.RollbackTrans();
        QCOMPARE(messages.Prompts(), (QStringList{kQuestion, QStringLiteral("The record could not be deleted.\r\n") + kBusy}));
        QCOMPARE(CountOf(ShownRowSql(QStringLiteral("authorization"))), 1L);
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("A-100"));
        QCOMPARE(gRecordCount[0], 2L);
        QVERIFY(Click(form.get(), "movenext"));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("B-200"));
    }

    // A row another workstation starts to use while the question is open is
    // found by the check inside the delete's transaction: the authorization
    // stays, and the message names what uses it.
    void useAddedWhileTheQuestionIsOpen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("message");
        QTest::newRow("authorization used by a case note")
            << "authorization" << "INSERT INTO CaseNotes (SocSecNo, Sequence, AuthorizationID) VALUES ('111223333', 1, 5)"
            << "This record may not be deleted because the Authorization Number is currently being used by at least one "
               "CaseNotes\r\nDelete function canceled";
        QTest::newRow("authorization used by a placement")
            << "authorization" << "INSERT INTO Placements (SocSecNo, ServiceID, AuthorizationID) VALUES ('111223333', 4, 5)"
            << "This record may not be deleted because the Authorization Number is currently being used by at least one "
               "Placements\r\nDelete function canceled";
        QTest::newRow("district given a branch")
            << "districts" << "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (30, 9, 'Late Annex')"
            << "This district cannot be deleted.\r\nIt still has 1 branch office.";
    }
    void useAddedWhileTheQuestionIsOpen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, added);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(screen);
        Connection other;
        other.Open(m_connect);
        QStringList shown;
        MessageBoxService::SetAnswerer([&](const MessageRequest& request) {
            shown << request.prompt;
            if (request.prompt != kQuestion)
                return int(vbOK);
            other.Execute(added);  // before the answer comes back
            return int(vbYes);
        });
        QVERIFY(Click(form.get(), "delete"));
        MessageBoxService::SetAnswerer({});
        QCOMPARE(shown, (QStringList{kQuestion, message}));
        QCOMPARE(CountOf(ShownRowSql(screen)), 1L);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(form->isVisible());
    }

    // A data database that becomes read-only while the program runs: the
    // save is refused as read-only (never as a lost connection), the typed
    // value stays, the file is not opened again behind the user's back (the
    // connection's own temporary table is still there) and this workstation
    // stays on the roster of connected users. Once it may be written again,
    // Save stores the value.
    void databaseMadeReadOnlyWhileRunning_data()
    {
        QTest::addColumn<QString>("what");
        if (OnServer()) {
            QTest::newRow("the server session") << "server";
            return;
        }
        QTest::newRow("the file") << "file";
        QTest::newRow("its folder") << "folder";
    }
    void databaseMadeReadOnlyWhileRunning()
    {
        QFETCH(QString, what);
        if (what == QLatin1String("file") && ::geteuid() != 0)
            QSKIP("only root can make the open file refuse writes (immutable flag)");
        ScriptedMessages messages;
        TestSession().gDataConnection->Execute(QStringLiteral("CREATE TEMPORARY TABLE OpenedOnce (x INTEGER)"));
        auto form = Open(QStringLiteral("authorization"));
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtDocNo", QStringLiteral("A-102"));

        std::unique_ptr<ReadOnlyPath> readOnly;
        if (what == QLatin1String("server")) {
            TestSession().gDataConnection->Execute(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
        } else {
            readOnly = std::make_unique<ReadOnlyPath>(what == QLatin1String("file") ? FileOfDatabase()
                                                                                  : QFileInfo(FileOfDatabase()).path());
            QVERIFY(readOnly->Done());
        }
        messages.Answer(vbOK);
        bool ended = false;
        try {
            QVERIFY(Click(form.get(), "save"));
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        QVERIFY2(!ended, qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Your changes could not be saved.\r\n") + kReadOnly
                                                 + QStringLiteral("\r\nPress Save to try again or Cancel to show the "
                                                                  "stored values.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("A-102"));
        if (!OnServer()) {
            QStringList users;
            QVERIFY(LDBUser_GetUsers(users, FileOfDatabase(), 2) >= 1);
            QVERIFY2(users.contains(RosterMachineName()), qPrintable(users.join(u',')));
        }

        if (readOnly)
            readOnly->Undo();
        else
            TestSession().gDataConnection->Execute(QStringLiteral("SET SESSION TRANSACTION READ WRITE"));
        QCOMPARE(CountOf(QStringLiteral("SELECT COUNT(*) FROM OpenedOnce")), 0L);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(CountOf(QStringLiteral("SELECT COUNT(*) FROM StateAuthorization WHERE DocNo = 'A-102'")), 1L);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestOutsideFailures)

#include "tst_outside_failures.moc"
