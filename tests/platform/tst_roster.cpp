// The roster of a shared database file: every open connection holds a slot,
// and only held slots are listed.
#include "platform/data/connection/Connection.h"
#include "platform/data/sharing/UserRoster.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Whether slot INDEX of the roster file that PATH names now is locked by
// some connection (asked through a description of its own, as a second
// workstation would).
bool SlotHeldInFileAt(const QString& path, int index)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(index) * 64;
    lock.l_len = 64;
    const bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// The file's permission bits, e.g. 0660.
int Mode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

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

    // The roster names the database's users: other users of the machine may
    // not read it, whatever the umask allows; one left readable is closed.
    void rosterKeptFromOtherUsers_data()
    {
        QTest::addColumn<int>("leftOver");  // mode of a roster already there, or -1
        QTest::addColumn<int>("expected");
        QTest::newRow("made anew") << -1 << 0660;
        QTest::newRow("left readable by everyone") << 0644 << 0640;
        QTest::newRow("left writable by everyone") << 0666 << 0660;
    }
    void rosterKeptFromOtherUsers()
    {
        QFETCH(int, leftOver);
        QFETCH(int, expected);
        TestFolder folder;
        const QString db = folder.Path() + QStringLiteral("Private.mdb");
        if (leftOver >= 0) {
            QFile roster(RosterPath(db));
            QVERIFY(roster.open(QIODevice::WriteOnly));
            QVERIFY(::chmod(QFile::encodeName(RosterPath(db)).constData(), mode_t(leftOver)) == 0);
        }
        const mode_t previous = ::umask(0);
        RosterSlot slot;
        const bool acquired = slot.Acquire(db);
        ::umask(previous);
        QVERIFY(acquired);
        QCOMPARE(QString::number(Mode(RosterPath(db)), 8), QString::number(expected, 8));
    }

    // Connections that open while the last one closes: each one that is open
    // holds its slot in the roster file that the database's roster path
    // names, never in a file the closing one has just removed, and is listed.
    void shortConnectionsOverlappingTheLastOneOut()
    {
        TestFolder folder;
        const QString db = folder.Path() + QStringLiteral("Busy.mdb");
        constexpr int kThreads = 4;
        constexpr int kRounds = 1500;
        std::atomic<int> notAcquired{0};
        std::atomic<int> notInRoster{0};
        std::atomic<int> notListed{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                for (int round = 0; round < kRounds; ++round) {
                    RosterSlot slot;
                    if (!slot.Acquire(db)) {
                        ++notAcquired;
                        continue;
                    }
                    if (!SlotHeldInFileAt(RosterPath(db), slot.Index()))
                        ++notInRoster;
                    QStringList users;
                    if (LDBUser_GetUsers(users, db, 2) < 1)
                        ++notListed;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        const QString outcome = QStringLiteral("%1 not acquired, %2 not in the roster, %3 not listed")
                                    .arg(notAcquired.load()).arg(notInRoster.load()).arg(notListed.load());
        QCOMPARE(outcome, QStringLiteral("0 not acquired, 0 not in the roster, 0 not listed"));
        QVERIFY(!QFile::exists(RosterPath(db)));  // the last one out removed it
    }
};

QTEST_GUILESS_MAIN(TestRoster)
#include "tst_roster.moc"
