// The run log and the one error report: the log's layout as read back from
// the file, the examination of the previous log, and the report's flow.
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Clock.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

namespace {

// The program's clock while a test runs: each reading takes the next time in
// the list; the last one stays.
QList<QDateTime> gTimes;

// All times fall on the one date, 4 March 2024, which the log prints month first as 03/04/2024. A
// list that passes midnight therefore goes back by most of a day instead of on to 5 March.
QDateTime At(const QString& time) { return QDateTime(QDate(2024, 3, 4), QTime::fromString(time, QStringLiteral("hh:mm:ss"))); }

// A file that can't be opened reads as empty, the same as an empty file. Tests that need to know
// whether a file is there ask QFile::exists instead.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The log's lines: the file must use CR LF throughout and end with one.
QStringList LogLines()
{
    // Both checks return a one-line list with the reason in it, so a comparison in the calling
    // test fails with a readable text. An absent log reads as empty and ends up at the first of
    // them.
    const QByteArray bytes = ReadAll(LogFilePath());
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("<log does not end with CR LF>")};
    // With the CR LF pairs taken out, a CR or LF that is left stood alone. The work is done on
    // copies, because replace() changes the array it is called on.
    if (QByteArray(bytes).replace("\r\n", "").contains('\n') || QByteArray(bytes).replace("\r\n", "").contains('\r'))
        return {QStringLiteral("<line end other than CR LF>")};
    // The text ends in CR LF, so the split leaves an empty string after the last line:
    // "a\r\nb\r\n" gives "a", "b" and "". Dropping it makes the list's size the number of lines.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The lines after "Log started: ".
QStringList EntryLines()
{
    // Everything after the first "Log started: " line is returned, so a second header written
    // later in the same run would be among the entries. Without that line the list is empty.
    const QStringList lines = LogLines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1String("Log started: ")))
            return lines.mid(i + 1);
    return {};
}

// Pads to 49 characters, which puts whatever is appended at column 50. "Opening Control Database:
// " has 26 characters and gets 23 blanks. A longer text is returned uncut.
QString Padded(const QString& textAndColon) { return textAndColon.leftJustified(49, u' '); }

// QVERIFY and QCOMPARE return only from this helper when they fail: the test is marked as failed,
// but its next lines still run. The bytes are on disk when the function returns, since the QFile
// closes as it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's permission bits as "rw-rw----".
QString Modes(const QString& path)
{
    // A file that isn't there gives a text of its own, so it can't be mistaken for a file without
    // permissions, "---------".
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("<missing>");
    const QFileDevice::Permissions p = info.permissions();
    QString text;
    // Goes through owner, group and others in the order ls prints them, three characters each. The
    // Owner flags are used rather than the User ones, which would depend on who runs the test.
    for (const auto& [read, write, exec] :
         {std::tuple{QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner},
          std::tuple{QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup},
          std::tuple{QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther}})
        text += QString(p & read ? u'r' : u'-') + (p & write ? u'w' : u'-') + (p & exec ? u'x' : u'-');
    return text;
}

// Plays another start of the program, as a new process would.
void StartRun(const QString& workstation)
{
    // The reset makes the next WriteLog behave as the first of a run: it examines the log found
    // under the workstation's name and then replaces it. The lambda keeps its own copy of the
    // name, because it is called long after this function has returned.
    ResetRunLog();
    gLogWorkstation = [workstation] { return workstation; };
}

} // namespace

// Each test, and each row of a data-driven one, runs between its own init and cleanup, so it
// starts with an empty program folder and a run log that hasn't begun. The _data functions run
// before init, when there is no folder yet; rows can't hold paths inside it.
class TestErrorReport : public QObject {
    Q_OBJECT

    TestFolder* m_folder = nullptr;

private slots:
    // Sets all the program state the log and the report print, so that expected texts can be
    // written out in full. A test that needs other times, another workstation or another release
    // file replaces the value before its first WriteLog, since the header is written then.
    void init()
    {
        m_folder = new TestFolder;
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        gVersionText = QStringLiteral("3.10.0000");
        gExeDate = QStringLiteral("01/02/2024");
        gScreenTitle = QStringLiteral("Client Intake - Main Menu");
        // With a single time the clock stands still. Tests that check elapsed times put in a list
        // of two.
        gTimes = {At(QStringLiteral("10:00:00"))};
        // Takes a time out only while another is left, so the list must hold at least one. From
        // {10:00:00, 10:00:03} the first reading gives 10:00:00 and all later ones 10:00:03.
        platform::SetClock([] { return gTimes.size() > 1 ? gTimes.takeFirst() : gTimes.first(); });
        // osLine puts a path of its own here and cleanup doesn't undo that, so the list is set
        // again before each test.
        gOsReleaseFiles = {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};
        gLogWorkstation = [] { return QStringLiteral("testpc"); };
        ResetRunLog();
    }
    void cleanup()
    {
        // The run log is reset while its folder still exists; the folder goes only after that.
        ResetRunLog();
        gLogWorkstation = [] { return QStringLiteral("testpc"); };
        // The viewer set in errorReportFlow refers to that function's local variables, which are
        // gone by now. It must not stay in place for a later test.
        gOpenLogViewer = nullptr;
        delete m_folder;
        m_folder = nullptr;
        gProgramFolder.clear();
        platform::SetClock({});
    }

    // The folder holds no earlier log here. The header is then three lines, a blank line and "Log
    // started: ", and two entries make seven lines.
    void firstRunLayout()
    {
        // The first WriteLog writes the header and the first entry. If the header took a reading
        // of its own from this list, the entry would show 10:00:03 and the comparison below would
        // fail.
        gTimes = {At(QStringLiteral("10:00:00")), At(QStringLiteral("10:00:03"))};
        WriteLog(QStringLiteral("Opening Control Database"));
        WriteLog(QStringLiteral("Control Database Opened Successfully"));

        const QStringList lines = LogLines();
        QCOMPARE(lines.size(), 7);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Program: Intake; Version: 3.10.0000; Date: 01/02/2024; Time: ")),
                 qPrintable(lines[0]));
        QVERIFY(lines[1].startsWith(QStringLiteral("OS: ")));
        // Four tabs separate the five fields that osLine checks one by one.
        QCOMPARE(lines[1].count(u'\t'), 4);
        QCOMPARE(lines[2], QStringLiteral("Examining Error File: '") + LogFilePath() + u'\'');
        // With no previous log there is no verdict on it, and the blank line follows at once. In
        // previousLogExamined the verdict stands in this place and the blank line moves down.
        QCOMPARE(lines[3], QString());
        QCOMPARE(lines[4], QStringLiteral("Log started: 03/04/2024"));
        // The time begins at column 50; only the second line has an elapsed time.
        QCOMPARE(lines[5], Padded(QStringLiteral("Opening Control Database: ")) + QStringLiteral("10:00:00 AM"));
        QCOMPARE(lines[6], Padded(QStringLiteral("Control Database Opened Successfully: "))
                               + QStringLiteral("10:00:03 AM Elapsed: 00:00:03"));
        QVERIFY(!QFile::exists(ErrorLogPath()));
    }

    void logNamedAfterTheWorkstation_data()
    {
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("errorLog");
        QTest::newRow("host name") << QStringLiteral("frontdesk") << QStringLiteral("Intake-frontdesk.log")
                                   << QStringLiteral("Intake-frontdeskError.log");
        QTest::newRow("dots and dashes kept") << QStringLiteral("ws-2.office") << QStringLiteral("Intake-ws-2.office.log")
                                              << QStringLiteral("Intake-ws-2.officeError.log");
        // The slash, the blank and the backslash each become an underscore, so "a/b c\d" gives
        // "a_b_c_d". A separator left in would point to another folder instead of naming a file in
        // the program folder.
        QTest::newRow("no separator or blank in the name")
            << QStringLiteral("a/b c\\d") << QStringLiteral("Intake-a_b_c_d.log") << QStringLiteral("Intake-a_b_c_dError.log");
    }
    void logNamedAfterTheWorkstation()
    {
        QFETCH(QString, workstation);
        QFETCH(QString, log);
        QFETCH(QString, errorLog);
        // The name is changed after init has reset the log and no further reset is needed: the
        // paths follow the function as it is when they are asked for.
        gLogWorkstation = [workstation] { return workstation; };
        QCOMPARE(LogFilePath(), m_folder->Path() + log);
        QCOMPARE(ErrorLogPath(), m_folder->Path() + errorLog);
        WriteLog(QStringLiteral("line"));
        QVERIFY(QFile::exists(m_folder->Path() + log));
    }

    // Workstations sharing the program folder: each start examines and
    // replaces only its own log; another's lines and its error stay.
    void workstationsKeepTheirOwnLogs()
    {
        // The error is written as a plain entry. It counts as an error for the next start because
        // the line begins with "Unexpected Error in", not because UnexpectedError was called.
        StartRun(QStringLiteral("WS1"));
        WriteLog(QStringLiteral("first workstation running"));
        WriteLog(QStringLiteral("Unexpected Error in frmIntake:LoadFields"));

        StartRun(QStringLiteral("WS2"));
        WriteLog(QStringLiteral("second workstation started"));
        const QString first = m_folder->Path() + QStringLiteral("Intake-WS1.log");
        const QString second = m_folder->Path() + QStringLiteral("Intake-WS2.log");
        QVERIFY(ReadAll(first).contains("first workstation running: "));
        QVERIFY(ReadAll(first).contains("Unexpected Error in frmIntake:LoadFields: "));
        QVERIFY(!ReadAll(first).contains("second workstation"));
        QCOMPARE(LogLines().value(3), QString());  // it had no log of its own yet
        QCOMPARE(EntryLines().size(), 1);
        // Neither start has made a copy: WS1 had no earlier log, and WS2 must not look at the
        // error in the log of WS1.
        QVERIFY(!QFile::exists(m_folder->Path() + QStringLiteral("Intake-WS1Error.log")));
        QVERIFY(!QFile::exists(m_folder->Path() + QStringLiteral("Intake-WS2Error.log")));

        // The first workstation's next start finds its own error.
        StartRun(QStringLiteral("WS1"));
        // This first entry of the new run examines the old log, copies it aside and replaces it,
        // so the error is now to be found in the copy.
        WriteLog(QStringLiteral("first workstation again"));
        QCOMPARE(LogLines().value(3), QStringLiteral("Errors Found in Error Log "));
        QVERIFY(ReadAll(m_folder->Path() + QStringLiteral("Intake-WS1Error.log")).contains("Unexpected Error in frmIntake"));
        QVERIFY(!QFile::exists(m_folder->Path() + QStringLiteral("Intake-WS2Error.log")));
        QVERIFY(ReadAll(second).contains("second workstation started: "));
    }

    // The log and its copy hold clients' data: whatever the umask allows,
    // other users of the machine get no access.
    void logsKeptFromOtherUsers()
    {
        // An earlier log with an error in it makes the next WriteLog produce both files, the copy
        // and the new log. Others may read this one at first, which the program has to take back.
        WriteFile(LogFilePath(), "Unexpected Error in x\r\n");
        QVERIFY(QFile::setPermissions(LogFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ReadOther));
        // With a umask of 0 the system removes no permission bits, so the modes seen below are the
        // program's own choice. The old value comes back before the comparisons, because a failing
        // QCOMPARE returns at once and would leave 0 for the tests that follow.
        const mode_t previous = ::umask(0);
        WriteLog(QStringLiteral("line"));
        ::umask(previous);
        QCOMPARE(Modes(ErrorLogPath()), QStringLiteral("rw-rw----"));
        // The log already existed as "rw----r--". It loses the access for others but gains none
        // for the group, while the newly made copy has "rw-rw----".
        QCOMPARE(Modes(LogFilePath()), QStringLiteral("rw-------"));

        // With both files gone the next start has to create the log itself, and a new log gets the
        // same mode as a new copy.
        QFile::remove(LogFilePath());
        QFile::remove(ErrorLogPath());
        StartRun(QStringLiteral("testpc"));
        ::umask(0);
        WriteLog(QStringLiteral("line"));
        ::umask(previous);
        QCOMPARE(Modes(LogFilePath()), QStringLiteral("rw-rw----"));
    }

    void timeColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QString at = QStringLiteral("10:00:00 AM");
        // The text and its ": " may fill 49 columns at most. 47 characters and 2 make 49, so the
        // time fits behind them; 48 and 2 make 50, so the time goes to a line of its own after 49
        // blanks.
        const QString text47(47, u'x');
        const QString text48(48, u'y');
        QTest::newRow("47 characters: time on the same line") << text47 << QStringList{text47 + QStringLiteral(": ") + at};
        QTest::newRow("48 characters: time on the next line")
            << text48 << QStringList{text48 + QStringLiteral(": "), QString(49, u' ') + at};
        // Only the last line of the text counts for the column. "second line: " has 13 characters
        // and gets 36 blanks, while the line before it is written without padding.
        QTest::newRow("CR LF text: time after its last line")
            << QStringLiteral("Error: 1\r\nsecond line") << QStringList{QStringLiteral("Error: 1"), Padded(QStringLiteral("second line: ")) + at};
        QTest::newRow("LF text is written with CR LF")
            << QStringLiteral("one\ntwo") << QStringList{QStringLiteral("one"), Padded(QStringLiteral("two: ")) + at};
        QTest::newRow("long last line of a several-line text")
            << QStringLiteral("short\r\n") + text48
            << QStringList{QStringLiteral("short"), text48 + QStringLiteral(": "), QString(49, u' ') + at};
    }
    void timeColumn()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // This is the first entry of the run, so the time stands alone, without an elapsed time
        // after it.
        WriteLog(text);
        QCOMPARE(EntryLines(), expected);
    }

    void elapsedTime_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("elapsed");
        QTest::newRow("same second") << QStringLiteral("08:15:00") << QStringLiteral("08:15:00") << QStringLiteral("00:00:00");
        QTest::newRow("one hour five minutes") << QStringLiteral("08:15:00") << QStringLiteral("09:20:00") << QStringLiteral("01:05:00");
        // Both times lie on the same date, so the difference comes out as 10 - 86390 = -86380
        // seconds. A day of 86400 seconds has to be added to get the expected 20.
        QTest::newRow("across midnight") << QStringLiteral("23:59:50") << QStringLiteral("00:00:10") << QStringLiteral("00:00:20");
    }
    void elapsedTime()
    {
        QFETCH(QString, previous);
        QFETCH(QString, now);
        QFETCH(QString, elapsed);
        gTimes = {At(previous), At(now)};
        WriteLog(QStringLiteral("first"));
        WriteLog(QStringLiteral("second"));
        const QStringList lines = EntryLines();
        QCOMPARE(lines.size(), 2);
        // There is no earlier entry to count from, so the first line has no elapsed time. The
        // second has one even if no time has passed, as the "same second" row shows.
        QVERIFY(!lines[0].contains(QLatin1String("Elapsed")));
        QVERIFY2(lines[1].endsWith(QStringLiteral(" Elapsed: ") + elapsed), qPrintable(lines[1]));
    }

    void previousLogExamined_data()
    {
        QTest::addColumn<QByteArray>("previousLog");
        QTest::addColumn<bool>("copied");
        QTest::newRow("a clean log") << QByteArray("Log started: 03/03/2024\r\nOpening Control Database: 9:00:00 AM\r\n") << false;
        // The words count in mixed case, but only at the start of a line; the last row has them
        // after "Note: " and isn't copied. What follows the report, here "more", belongs to the
        // copy too.
        QTest::newRow("an error report, mixed case")
            << QByteArray("Log started\r\nunexpected ERROR in frmIntake:LoadFields\r\nError:  3021;  x\r\nTerminating Client Intake\r\nmore\r\n")
            << true;
        QTest::newRow("the words later in a line") << QByteArray("Note: Unexpected Error in nothing\r\n") << false;
    }
    // Both files must be in place before the WriteLog below, since the examination happens with
    // the first entry of a run. They are closed first so that their bytes are on disk when the
    // program reads them.
    void previousLogExamined()
    {
        QFETCH(QByteArray, previousLog);
        QFETCH(bool, copied);
        QFile old(LogFilePath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(previousLog);
        old.close();
        QFile earlierCopy(ErrorLogPath());
        QVERIFY(earlierCopy.open(QIODevice::WriteOnly));
        earlierCopy.write("an older error log\r\n");
        earlierCopy.close();

        WriteLog(QStringLiteral("next run"));

        const QStringList lines = LogLines();
        QCOMPARE(lines[2], QStringLiteral("Examining Error File: '") + LogFilePath() + u'\'');
        if (copied) {
            QCOMPARE(lines[3], QStringLiteral("Errors Found in Error Log "));
            QCOMPARE(lines[4], QStringLiteral("Copying '") + LogFilePath() + QStringLiteral("' to '") + ErrorLogPath() + u'\'');
            QCOMPARE(lines[5], QString());
            // The copy is the previous log byte for byte, and the older copy is gone.
            QCOMPARE(ReadAll(ErrorLogPath()), previousLog);
        } else {
            QCOMPARE(lines[3], QStringLiteral("No Errors Found in Error Log."));
            QCOMPARE(lines[4], QString());
            // A log without errors leaves the older copy alone, so the evidence of an earlier
            // failure outlasts the good runs after it.
            QCOMPARE(ReadAll(ErrorLogPath()), QByteArray("an older error log\r\n"));
        }
        // The new log replaced the old one (this workstation's own).
        QVERIFY(!LogLines().join(u'\n').contains(QLatin1String("Opening Control Database: 9:00:00")));
        QCOMPARE(EntryLines().size(), 1);
    }

    // Closing the log is not the end of the run. The next WriteLog opens the same file again and
    // adds to it; treating it as a new start would replace the file and lose the lines already
    // written.
    void closingTheFilesKeepsTheRunsLines()
    {
        gTimes = {At(QStringLiteral("10:00:00")), At(QStringLiteral("10:00:05"))};
        WriteLog(QStringLiteral("before closing"));
        CloseAllDatabases();
        CloseLogFile();
        WriteLog(QStringLiteral("after closing"));

        const QStringList lines = LogLines();
        QCOMPARE(lines.count(QStringLiteral("Log started: 03/04/2024")), 1);
        const qsizetype before = lines.indexOf(Padded(QStringLiteral("before closing: ")) + QStringLiteral("10:00:00 AM"));
        // indexOf gives -1 if the entry is lost, and the positions below are counted from this
        // one.
        QVERIFY(before > 0);
        // A second header follows, with the examination of this run's log and
        // no "Log started: " line; the next line counts on from the previous.
        QVERIFY(lines[before + 1].startsWith(QStringLiteral("Program: Intake; ")));
        QVERIFY(lines[before + 2].startsWith(QStringLiteral("OS: ")));
        QCOMPARE(lines[before + 3], QStringLiteral("Examining Error File: '") + LogFilePath() + u'\'');
        QCOMPARE(lines[before + 4], QStringLiteral("No Errors Found in Error Log."));
        QCOMPARE(lines[before + 5], QString());
        // The time of the last entry outlives the closing, so the five seconds are counted from
        // "before closing".
        QCOMPARE(lines[before + 6], Padded(QStringLiteral("after closing: ")) + QStringLiteral("10:00:05 AM Elapsed: 00:00:05"));
        QCOMPARE(lines.size(), before + 7);
    }

    void osLine_data()
    {
        QTest::addColumn<QByteArray>("release");  // empty: no release file
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("release file")
            << QByteArray("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n")
            << QStringLiteral("Debian GNU/Linux 12 (bookworm)") << QStringLiteral("12") << QStringList();
        // A key that isn't in the file gives "<Error>" in its own field only, and no message is
        // shown. The same happens for a value that is too long, as in the next row, where the
        // version is still read.
        QTest::newRow("no version in it") << QByteArray("PRETTY_NAME=Plain\n") << QStringLiteral("Plain")
                                          << QStringLiteral("<Error>") << QStringList();
        QTest::newRow("a value too long") << QByteArray("PRETTY_NAME=" + QByteArray(256, 'n') + "\nVERSION_ID=1\n")
                                          << QStringLiteral("<Error>") << QStringLiteral("1") << QStringList();
        // Without a file there is nothing to fill the fields with: the program shows one message
        // and the line ends after "OS: ".
        QTest::newRow("no release file") << QByteArray() << QString() << QString()
                                         << QStringList{QStringLiteral("Error opening key.")};
    }
    void osLine()
    {
        QFETCH(QByteArray, release);
        QFETCH(QString, product);
        QFETCH(QString, version);
        QFETCH(QStringList, messages);
        const QString path = m_folder->Path() + QStringLiteral("os-release");
        // The file belongs to this inner block and is closed at its end, before WriteLog reads it.
        if (!release.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(release);
        }
        // The test's path is the only one in the list. With the usual ones left in, the row
        // without a file would find the release file of the machine it runs on.
        gOsReleaseFiles = {path};
        ScriptedMessages shown;
        WriteLog(QStringLiteral("line"));
        QCOMPARE(shown.Prompts(), messages);
        const QString osLine = LogLines().value(1);
        if (messages.isEmpty()) {
            // mid(4) skips "OS: ". The fields are the OS variable of the environment, the product,
            // the kernel's release, the version and a fifth that is only counted. An unset
            // variable gives an empty first field, which still matches.
            const QStringList fields = osLine.mid(4).split(u'\t');
            QCOMPARE(fields.size(), 5);
            QCOMPARE(fields[0], qEnvironmentVariable("OS"));
            QCOMPARE(fields[1], product);
            QVERIFY(!fields[2].isEmpty());  // the kernel's release
            QCOMPARE(fields[3], version);
        } else {
            QCOMPARE(osLine, QStringLiteral("OS: "));
        }
    }

    void reportText_data()
    {
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("errorLine");
        // A positive number is written with a blank in the place of its sign, so 3021 has two
        // blanks before it and -2147467259 has one.
        QTest::newRow("positive number: two blanks")
            << 3021L << QStringLiteral("No current record.") << QStringLiteral("Error:  3021;  No current record.");
        QTest::newRow("negative number: one blank")
            << -2147467259L << QStringLiteral("Unspecified error") << QStringLiteral("Error: -2147467259;  Unspecified error");
        QTest::newRow("no description") << 5L << QString()
                                        << QStringLiteral("Error:  5;  Application-defined or object-defined error");
    }
    void reportText()
    {
        QFETCH(long, number);
        QFETCH(QString, description);
        QFETCH(QString, errorLine);
        ScriptedMessages shown;
        // UnexpectedError doesn't return to its caller. It shows the report and then throws
        // ProgramTerminated, which would end the program outside a test.
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, UnexpectedError(QStringLiteral("GenerateID2"), number, description));
        QCOMPARE(shown.Prompts().value(0),
                 QStringLiteral("Unexpected Error in GenerateID2\r\n") + errorLine
                     + QStringLiteral("\r\nTerminating Client Intake\r\n"
                                      "Record this error information and contact Tech Support\r\n\r\n"
                                      "Press 'OK' to display the Error Log before terminating, or press 'CANCEL' to "
                                      "terminate the application without viewing the log."));
    }

    void errorReportFlow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK: the log is shown") << int(vbOK);
        QTest::newRow("Cancel: no log") << int(vbCancel);
    }
    // Gives the program an open data connection and a loaded form before the error, so that the
    // checks further down can tell whether ending the program closed both.
    void errorReportFlow()
    {
        QFETCH(int, answer);
        const QString data = m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        TestSession().gDataConnection = std::make_unique<platform::Connection>();
        TestSession().gDataConnection->Open(JetConnection(data));
        platform::ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return new QWidget; });
        platform::ScreenRegistry::Show(QStringLiteral("frmIntake"));
        WriteLog(QStringLiteral("Opening Control Database"));

        QStringList viewed;
        QByteArray logWhenViewed;
        // Takes the place of the real viewer and reads the log at the moment it would be shown.
        // That proves the report is already in the file then, not only after everything has been
        // closed.
        gOpenLogViewer = [&](const QString& path) {
            viewed << path;
            logWhenViewed = ReadAll(path);
        };
        ScriptedMessages shown;
        // Answers the first box, which asks whether to show the log.
        shown.Answer(answer);
        // Caught by hand rather than with QVERIFY_THROWS_EXCEPTION, because the exit code is
        // checked as well: 1 after an error, against 0 in terminatedByUser.
        try {
            UnexpectedError(QStringLiteral("frmIntake:UpdateFields"), 3022, QStringLiteral("Duplicate key."));
            QFAIL("the error report returned");
        } catch (const ProgramTerminated& end) {
            QCOMPARE(end.ExitCode(), 1);
        }

        const QList<MessageRequest>& boxes = shown.Shown();
        // The second button, Cancel, is the default, so pressing Enter ends the program without
        // opening the log.
        QCOMPARE(boxes[0].style, int(vbOKCancel | vbCritical | vbDefaultButton2));
        QCOMPARE(boxes[0].title, QStringLiteral("Client Intake - Main Menu"));
        // The report is in the log, complete on disk, whatever the answer.
        const QString log = QString::fromUtf8(ReadAll(LogFilePath()));
        // The report has to begin on a new line, as the CR LF in front of it shows. The next start
        // looks for these words at the beginning of a line.
        QVERIFY(log.contains(QStringLiteral("\r\nUnexpected Error in frmIntake:UpdateFields\r\nError:  3022;  Duplicate key.\r\n")));
        // The whole prompt is logged as one entry, so its last line gets the usual ": " before the
        // time.
        QVERIFY(log.contains(QStringLiteral("without viewing the log.: ")));
        QVERIFY(!TestSession().gDataConnection);
        QVERIFY(!platform::ScreenRegistry::IsFormLoaded(QStringLiteral("frmIntake")));
        if (answer == vbOK) {
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes[1].prompt, QStringLiteral("Opening Error Log for viewing.\r\nBe sure to print the log for future reference."));
            QCOMPARE(boxes[1].style, int(vbOKOnly | vbInformation));
            QCOMPARE(viewed, QStringList{LogFilePath()});
            QVERIFY(logWhenViewed.contains("Unexpected Error in frmIntake:UpdateFields"));
        } else {
            // After Cancel there is no second box and the viewer isn't called, but the log holds
            // the report all the same.
            QCOMPARE(boxes.size(), 1);
            QVERIFY(viewed.isEmpty());
        }

        // The next run keeps this evidence aside.
        ResetRunLog();
        WriteLog(QStringLiteral("next run"));
        QVERIFY(QString::fromUtf8(ReadAll(ErrorLogPath())).contains(QStringLiteral("Unexpected Error in frmIntake:UpdateFields")));
        QCOMPARE(LogLines().value(3), QStringLiteral("Errors Found in Error Log "));
    }

    // The user's own way out goes through the same exception as an error, but with exit code 0 and
    // one plain box instead of the report.
    void terminatedByUser()
    {
        ScriptedMessages shown;
        try {
            TerminatedByUser(2);
            QFAIL("TerminatedByUser returned");
        } catch (const ProgramTerminated& end) {
            QCOMPARE(end.ExitCode(), 0);
        }
        QCOMPARE(shown.Shown().size(), 1);
        QCOMPARE(shown.Shown()[0].prompt, QStringLiteral("Program terminated by user"));
        QCOMPARE(shown.Shown()[0].style, int(vbOKOnly | vbExclamation));
        QCOMPARE(shown.Shown()[0].title, QStringLiteral("Client Intake - Main Menu"));
    }
};

// The tests create widgets, so the macro has to set up a full QApplication. The class is declared
// in a source file, and its meta-object code is therefore included below, after the class.
QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
