// The update from the network folder: only files of the manifest whose sums
// match are copied or run, and the databases are never touched.
#include "services/ErrorReport.h"
#include "services/Launching.h"
#include "state/MessageState.h"
#include "services/NetworkUpdate.h"
#include "state/ProgramIdentity.h"
#include "platform/system/SettingsStore.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// One recorded call of gStartProcess: the program path and the start folder it was given. The
// replacement installed in init() fills it in and leaves out the arguments, so no test here checks
// them.
struct Started {
    QString program;
    QString folder;
};

// A file that cannot be opened reads as empty. A missing file therefore fails a comparison with
// expected content instead of stopping the test with an error of its own.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, since QFile does not, which lets a name such as
// Setup/Disk1/Setup be written directly. The file is closed on return, so its content is on disk
// before the code under test reads it. QVERIFY leaves only this helper: the calling test is marked
// as failed but runs on.
void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The sum in the form the manifest uses: 64 lower-case hex digits.
QByteArray Sum(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

// The content of both databases in the program folder. It differs from the database contents
// published in the network folder, so a copy over either one shows up in cleanup().
const QByteArray kDatabase = "the shared database";

} // namespace

// Every test, and every data row, gets two new folders and a replaced gStartProcess from init().
// Most then publish a release, change something in it and call UpdateApplication, and look at the
// messages, the staging folder, the update list and m_started. cleanup() checks the program's
// databases after each one, so no test has to do it itself.
class TestNetworkUpdate : public QObject {
    Q_OBJECT

    TestFolder* m_program = nullptr;
    // Both folder paths end in a slash: names are appended to them directly, as in Net().
    TestFolder* m_network = nullptr;
    // The starts recorded since the last init(). An empty list means the update started nothing.
    QList<Started> m_started;
    // Declared with the type of gStartProcess itself, so it can hold whatever callable the program
    // uses there.
    decltype(gStartProcess) m_realStart;

    QString Net(const QString& name) const { return m_network->Path() + name; }

    // A release in the network folder: the program, its help, the databases
    // and their lock file, and a file the manifest does not name. Every file
    // but the last is in the manifest with its correct sum.
    void PublishRelease(const QByteArrayList& extraManifestLines = {})
    {
        // The names mix what an update may copy with what it must leave alone, all with correct
        // sums. A database missing from the update list is thus kept out by its name and not by a
        // failed checksum.
        const QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("Intake"), "new program"},
            {QStringLiteral("Intake.html"), "new help"},
            {QStringLiteral("IntakeDB.mdb"), "a network database"},
            {QStringLiteral("Intake.CFG"), "a control database"},
            {QStringLiteral("IntakeDB.ldb"), "a lock file"},
            {QStringLiteral("IN20240304.MDB"), "a backup"},
            {QStringLiteral("Setup/Setup"), "setup program"},
            {QStringLiteral("Setup/Disk1/Setup"), "first disk setup program"}};
        QByteArray manifest = "# release 3.10.0001\n";
        // Each line is the sum, two blanks and the path with forward slashes, relative to the
        // network folder.
        for (const auto& [name, content] : files) {
            Write(Net(name), content);
            manifest += Sum(content) + "  " + name.toUtf8() + '\n';
        }
        for (const QByteArray& line : extraManifestLines)
            manifest += line + '\n';
        // Written outside the loop and so without a sum. The copy test expects it neither in the
        // list nor in staging.
        Write(Net(QStringLiteral("Unlisted.txt")), "not in the manifest");
        Write(Net(QStringLiteral("manifest.sha256")), manifest);
    }

private slots:
    // Taken once, before the first init() puts the recording function in its place.
    void initTestCase() { m_realStart = gStartProcess; }
    void init()
    {
        m_program = new TestFolder;
        m_network = new TestFolder;
        // The update works from these globals, so they must be set before UpdateApplication is
        // called. gExeName also decides the names the tests expect, such as Intake and
        // Intake.html.
        gProgramFolder = m_program->Path();
        gNetworkFolder = m_network->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        gScreenTitle = QStringLiteral("Client Intake - Main Menu");
        // Settings are kept below the test's own folder, so networkFolderFromTheUserSettings can
        // save one without reaching the user's real settings.
        platform::SettingsStore::SetRoot(m_program->Path() + QStringLiteral("registry"));
        ResetRunLog();
        Write(m_program->Path() + QStringLiteral("IntakeDB.mdb"), kDatabase);
        Write(m_program->Path() + QStringLiteral("Intake.CFG"), kDatabase);
        // The updater is never run here; its file only has to exist. copyNeedsTheUpdater removes
        // it to get the other path.
        Write(m_program->Path() + QStringLiteral("UpdApp"), "updater");
        // One test object serves all tests, so starts left from the previous one must go.
        m_started.clear();
        // Records the call and reports success with a made-up process id, so no process is
        // launched. It captures this object, which is why cleanup() puts the real function back.
        gStartProcess = [this](const QString& program, const QStringList&, const QString& folder, qint64* pid) {
            m_started << Started{program, folder};
            *pid = 99;
            return true;
        };
    }
    void cleanup()
    {
        // The program's own databases are never touched by an update.
        QCOMPARE(ReadAll(m_program->Path() + QStringLiteral("IntakeDB.mdb")), kDatabase);
        QCOMPARE(ReadAll(m_program->Path() + QStringLiteral("Intake.CFG")), kDatabase);
        ResetRunLog();
        gStartProcess = m_realStart;
        platform::SettingsStore::SetRoot(QString());
        delete m_program;
        delete m_network;
        m_program = m_network = nullptr;
        gProgramFolder.clear();
        gNetworkFolder.clear();
    }

    void copyUpdateListsOnlyVerifiedFiles()
    {
        PublishRelease();
        ScriptedMessages shown;
        // The argument false asks for a copy update. When it succeeds it does not return but
        // throws ProgramTerminated, which the macro catches so that the checks below can run.
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, UpdateApplication(false));

        // value(0) gives an empty text when no message was shown, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(shown.Prompts().value(0),
                 QStringLiteral("Intake will be updated to the current version automatically.\r\n"
                                "Re-run the application to use the new program version.\r\n\r\n"
                                "Contact Information Services if Intake fails to start properly\r\nIntake is terminating"));
        const QString staging = UpdateStagingFolder();
        // One line per file, source and target parted by a comma and a blank, ending in CR LF. Of
        // the eight files in the manifest only two get here: the databases, the lock file and the
        // backup are left out, and so are both setup programs.
        QCOMPARE(ReadAll(UpdateListPath()),
                 (staging + QStringLiteral("Intake, ") + gProgramFolder + QStringLiteral("Intake\r\n") + staging
                  + QStringLiteral("Intake.html, ") + gProgramFolder + QStringLiteral("Intake.html\r\n"))
                     .toUtf8());
        // What the updater copies is the checked copy.
        QCOMPARE(ReadAll(staging + QStringLiteral("Intake")), QByteArray("new program"));
        // Staging holds exactly the listed files, so nothing excluded or unlisted was even
        // fetched.
        QCOMPARE(QDir(staging).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("Intake"), QStringLiteral("Intake.html")}));
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, gProgramFolder + QStringLiteral("UpdApp"));
    }

    void mismatchRefusesTheWholeUpdate_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("manifestLine");  // a replacement line, or empty to change the file
        QTest::newRow("the program changed after publishing") << QStringLiteral("Intake") << QByteArray();
        QTest::newRow("another file changed") << QStringLiteral("Intake.html") << QByteArray();
        // The line for Intake becomes "#", a comment, so the file is unchanged but has no sum.
        QTest::newRow("the program not in the manifest") << QStringLiteral("Intake") << QByteArray("#");
    }
    void mismatchRefusesTheWholeUpdate()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, manifestLine);
        PublishRelease();
        if (manifestLine.isEmpty()) {
            // The manifest keeps the sum of the former content, so the file no longer matches it.
            Write(Net(file), "tampered");
        } else {
            QByteArray manifest = ReadAll(Net(QStringLiteral("manifest.sha256")));
            QByteArrayList lines = manifest.split('\n');
            // The two blanks belong to the comparison: "  Intake" matches the program's line only,
            // not the one for Intake.html or those for the setup programs.
            for (QByteArray& line : lines)
                if (line.endsWith("  " + file.toUtf8()))
                    line = manifestLine;
            Write(Net(QStringLiteral("manifest.sha256")), lines.join('\n'));
        }
        ScriptedMessages shown;
        UpdateApplication(false);  // returns: the caller ends the program

        // One bad file stops everything. With only Intake.html changed, the intact program is not
        // staged, listed or started either.
        QVERIFY(m_started.isEmpty());
        QVERIFY(!QFile::exists(UpdateListPath()));
        QVERIFY(!QDir(UpdateStagingFolder()).exists());
        // The refusal is the second message, so the update has already shown one by the time it
        // gives up.
        QCOMPARE(shown.Prompts().size(), 2);
        QCOMPARE(shown.Prompts()[1],
                 QStringLiteral("The update in '") + m_network->Path() + QStringLiteral("' could not be verified.\r\n'") + file
                     + QStringLiteral("' is missing from its manifest or does not match its checksum.\r\n\r\n"
                                      "Contact Information Services if Intake fails to start properly\r\nIntake is terminating"));
        QCOMPARE(shown.Shown()[1].style, int(vbOKOnly | vbExclamation));
    }

    void fullInstallation_data()
    {
        QTest::addColumn<QStringList>("setups");      // present in the network folder
        QTest::addColumn<QString>("tampered");        // a setup changed after publishing
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("started");         // relative to the network folder; empty: none
        const QString first = QStringLiteral("Setup/Disk1/Setup");
        const QString second = QStringLiteral("Setup/Setup");
        // With both setup programs present, the one in Disk1 is chosen.
        QTest::newRow("first disk setup") << QStringList{first, second} << QString() << int(vbYes) << first;
        QTest::newRow("setup folder only") << QStringList{second} << QString() << int(vbYes) << second;
        QTest::newRow("answered No") << QStringList{first, second} << QString() << int(vbNo) << QString();
        QTest::newRow("setup changed after publishing") << QStringList{first} << first << int(vbYes) << QString();
        QTest::newRow("no setup program") << QStringList() << QString() << int(vbYes) << QString();
    }
    void fullInstallation()
    {
        QFETCH(QStringList, setups);
        QFETCH(QString, tampered);
        QFETCH(int, answer);
        QFETCH(QString, started);
        PublishRelease();
        // PublishRelease writes both setup programs, so those the row does not want are removed
        // again. Their manifest lines stay: in the "setup folder only" row the manifest still
        // names the missing Disk1 setup, and the other one must run all the same.
        for (const QString& setup : {QStringLiteral("Setup/Disk1/Setup"), QStringLiteral("Setup/Setup")})
            if (!setups.contains(setup))
                QFile::remove(Net(setup));
        if (!tampered.isEmpty())
            Write(Net(tampered), "tampered setup");

        ScriptedMessages shown;
        shown.Answer(answer);
        // A started setup ends the program through ProgramTerminated; in the other rows the call
        // has to return normally.
        if (started.isEmpty()) {
            UpdateApplication(true);
        } else {
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, UpdateApplication(true));
        }
        // A full installation never leaves a list for the updater, whatever the outcome.
        QVERIFY(!QFile::exists(UpdateListPath()));

        if (setups.isEmpty()) {
            QCOMPARE(shown.Prompts(), QStringList{QStringLiteral("Unable to locate the Setup Installation file at '")
                                                  + m_network->Path()
                                                  + QStringLiteral("Setup/Setup'.\r\nA full installation must be done manually.")});
        } else {
            QVERIFY(shown.Prompts()[0].startsWith(
                QStringLiteral("Respond 'YES' to run Install Shield to re-install the application for you.\r\n-or-\r\n")));
            QCOMPARE(shown.Shown()[0].style, int(vbYesNo));
        }
        if (started.isEmpty()) {
            // Two kinds of row get here with a setup present: answered No, where nothing more is
            // checked, and a changed setup, where the second message must name the file.
            QVERIFY(m_started.isEmpty());
            if (!tampered.isEmpty())
                QVERIFY(shown.Prompts().value(1).contains(QStringLiteral("'") + tampered + QStringLiteral("' is missing from its manifest")));
        } else {
            // The checked copy runs, from the folder that holds its media.
            QCOMPARE(m_started.size(), 1);
            QCOMPARE(m_started[0].program, UpdateStagingFolder() + started);
            QCOMPARE(ReadAll(m_started[0].program), ReadAll(Net(started)));
            // For Setup/Disk1/Setup the start folder is Setup/Disk1 in the network folder,
            // although the program itself runs from staging.
            QCOMPARE(m_started[0].folder, QFileInfo(Net(started)).absolutePath());
        }
    }

    void copyNeedsTheUpdater()
    {
        // Without the updater a copy update becomes the installation offer.
        PublishRelease();
        QFile::remove(m_program->Path() + QStringLiteral("UpdApp"));
        ScriptedMessages shown;
        // No ends the offer without a start, so UpdateApplication returns and needs no exception
        // check.
        shown.Answer(vbNo);
        UpdateApplication(false);
        QVERIFY(shown.Prompts().value(0).startsWith(QStringLiteral("Respond 'YES' to run Install Shield")));
        QVERIFY(m_started.isEmpty());
    }

    void networkFolderFromTheUserSettings()
    {
        // No folder known to the program: the per-user setting names it.
        gNetworkFolder.clear();
        // The setting is saved without its final slash, yet gNetworkFolder must come out with one,
        // because file names are appended to it directly.
        QString folder = m_network->Path();
        folder.chop(1);
        platform::SettingsStore::SaveSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("NDIR"), folder);
        ScriptedMessages shown;
        // No release was published, so the search for a setup program fails. The folder named in
        // that message shows that the setting was used.
        UpdateApplication(true);
        QCOMPARE(gNetworkFolder, m_network->Path());
        QCOMPARE(shown.Prompts().value(0), QStringLiteral("Unable to locate the Setup Installation file at '") + m_network->Path()
                                               + QStringLiteral("Setup/Setup'.\r\nA full installation must be done manually."));
    }

    void manifestLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("path");  // empty: the line is ignored
        const QByteArray sum = Sum("x");
        // Two separators are accepted between sum and path: two blanks, or a blank and an
        // asterisk.
        QTest::newRow("text mode") << sum + "  Intake" << QStringLiteral("Intake");
        QTest::newRow("binary mode") << sum + " *Setup/Setup" << QStringLiteral("Setup/Setup");
        QTest::newRow("upper-case sum, CR LF") << sum.toUpper() + "  Intake.html\r" << QStringLiteral("Intake.html");
        QTest::newRow("backslashes") << sum + "  Setup\\Disk1\\Setup" << QStringLiteral("Setup/Disk1/Setup");
        // This row and the next two name places outside the network folder: by climbing, by an
        // absolute path and by a drive letter. Their sums are well formed, so the path alone gets
        // them ignored.
        QTest::newRow("climbs out") << sum + "  ../Intake" << QString();
        QTest::newRow("absolute") << sum + "  /usr/bin/Intake" << QString();
        QTest::newRow("drive") << sum + "  C:/Intake" << QString();
        // 60 digits instead of 64.
        QTest::newRow("short sum") << sum.left(60) + "  Intake" << QString();
        QTest::newRow("one blank") << sum + " Intake" << QString();
    }
    void manifestLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, path);
        // The comment and the empty line come along in every row and must never add an entry of
        // their own.
        Write(Net(QStringLiteral("manifest.sha256")), "# comment\n\n" + line + '\n');
        const QHash<QString, QString> sums = ReadUpdateManifest(Net(QStringLiteral("manifest.sha256")));
        if (path.isEmpty()) {
            QVERIFY(sums.isEmpty());
        } else {
            QCOMPARE(sums.keys(), QStringList{path});
            // The sum is kept in lower case, also for the row that writes it in capitals.
            QCOMPARE(sums.value(path), QString::fromLatin1(Sum("x")));
        }
    }

    void conflictingLinesAreDropped()
    {
        // Intake has two different sums, so neither counts: not the first, not the last. The line
        // for Intake.html after them is unaffected.
        Write(Net(QStringLiteral("manifest.sha256")), Sum("a") + "  Intake\n" + Sum("b") + "  Intake\n" + Sum("c") + "  Intake.html\n");
        const QHash<QString, QString> sums = ReadUpdateManifest(Net(QStringLiteral("manifest.sha256")));
        QCOMPARE(sums.keys(), QStringList{QStringLiteral("Intake.html")});
    }

    void neverCopied_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("never");
        QTest::newRow("data database") << QStringLiteral("IntakeDB.mdb") << true;
        QTest::newRow("control database") << QStringLiteral("Intake.CFG") << true;
        // Written in capitals here but in small letters in the published release: the case of the
        // extension must not matter.
        QTest::newRow("lock file") << QStringLiteral("IntakeDB.LDB") << true;
        // A letter after the date still makes it a backup.
        QTest::newRow("backup") << QStringLiteral("IN20240304A.MDB") << true;
        QTest::newRow("editor backup") << QStringLiteral("Intake.html~") << true;
        QTest::newRow("run log") << QStringLiteral("Intake.log") << true;
        QTest::newRow("update list") << QStringLiteral("Intake.dat") << true;
        QTest::newRow("manifest") << QStringLiteral("manifest.sha256") << true;
        // The two false rows keep the rule from passing by simply refusing every name.
        QTest::newRow("program") << QStringLiteral("Intake") << false;
        QTest::newRow("help") << QStringLiteral("Intake.html") << false;
    }
    void neverCopied()
    {
        QFETCH(QString, name);
        QFETCH(bool, never);
        // The name alone decides; none of these files has to exist.
        QCOMPARE(IsNeverCopied(name), never);
    }
};

// Runs without a GUI application object. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNetworkUpdate)
#include "tst_networkupdate.moc"
