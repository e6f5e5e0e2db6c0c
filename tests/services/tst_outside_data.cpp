// The code that hands outside data to C libraries, without any window, so the
// sanitizer build runs it: a downloaded update's zip archive (libzip), typed
// and stored passwords (libsodium), texts checked for spelling (Hunspell) and
// a plan's RASI and milestone lines written back (on both databases). Each is
// fed what a site or a download can really hold: long and non-Latin texts,
// damaged archives, stored values that are not hashes.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "serviceplans/PlanLines.h"
#include "services/PasswordHash.h"
#include "services/SpellingSession.h"
#include "shell/WebUpdate.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <zip.h>

namespace {

// 37 characters with a hyphen, a comma and blanks, used as a password, in a spelling text and as a
// plan line.
const QString kLongName = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe");

// A zip archive at PATH holding the given entries (name, contents).
void WriteZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever the path held, so the archive has just the given entries.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(zip);
    for (const auto& [name, contents] : entries) {
        // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it and
        // reads it only in zip_close. The contents must therefore live until then, which holds
        // because ENTRIES belongs to the caller.
        zip_source_t* source = zip_source_buffer(zip, contents.constData(), static_cast<zip_uint64_t>(contents.size()), 0);
        QVERIFY(zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE) >= 0);
    }
    // The archive is written here, not by the additions above, so this is where a write error
    // shows up.
    QCOMPARE(zip_close(zip), 0);
}

// Gives an empty array when the file cannot be opened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text of about LENGTH characters, words of a case note.
QString LongText(int length)
{
    const QString words = QStringLiteral("Client met with the employer at the warehouse to review the job duties; ");
    QString text;
    while (text.size() < length)
        text += words;
    // The sentence is 72 characters long, so the loop overshoots and the text is cut to the exact
    // length. For 100 characters two copies are joined and cut after "employer" in the second;
    // other lengths can end inside a word or on a blank.
    return text.left(length);
}

} // namespace

// Needs no database and shares no state between tests: each one makes its own folder, hash or
// spelling session.
class TestOutsideData : public QObject {
    Q_OBJECT

private slots:
    // -- a downloaded update's archive -------------------------------------------

    void archiveIsUnpackedInsideItsFolderOnly()
    {
        TestFolder folder;
        const QString archive = folder.Path() + QStringLiteral("Update.zip");
        const QByteArray big(3 * 1024 * 1024 + 17, 'x');  // more than one read buffer
        // Eight entries, of which three may be written. Three lead out of the target folder, one
        // is a shell script and one is a bare folder name.
        WriteZip(archive, {{"Intake", "program"},
                           {"HelpFiles/Intake.html", "<html></html>"},
                           {"Reports/big.bin", big},
                           {"../outside.txt", "escape"},
                           {"HelpFiles/../../outside2.txt", "escape"},
                           {"/tmp/absolute.txt", "escape"},
                           {"Update.sh", "rm -rf /"},
                           {"empty/", ""}});
        // The target lies one level below the test folder, so both "../outside.txt" and
        // "HelpFiles/../../outside2.txt" would land in the test folder itself, where the checks
        // below look for them.
        const QString target = folder.Path() + QStringLiteral("Updates");
        QDir().mkpath(target);

        const std::optional<QStringList> written = UnpackArchive(archive, target);
        // Unwanted entries are skipped and do not make the whole archive fail; the result still
        // has a value.
        QVERIFY(written.has_value());
        QStringList names = *written;
        // Sorted first, so the test does not depend on the order in which entries are reported.
        names.sort();
        QCOMPARE(names, (QStringList{"HelpFiles/Intake.html", "Intake", "Reports/big.bin"}));
        QCOMPARE(ReadAll(target + QStringLiteral("/Reports/big.bin")), big);
        QVERIFY(!QFile::exists(folder.Path() + QStringLiteral("outside.txt")));
        QVERIFY(!QFile::exists(folder.Path() + QStringLiteral("outside2.txt")));
        QVERIFY(!QFile::exists(target + QStringLiteral("/Update.sh")));
    }

    void damagedArchiveIsRefused_data()
    {
        // From 0 up, the number of bytes to keep; below 0, the number to cut from the end.
        QTest::addColumn<int>("keep");
        QTest::newRow("empty file") << 0;
        QTest::newRow("first 30 bytes") << 30;
        // A zip file has its directory at the end, so the entry data at the front survives while
        // the list of entries is damaged.
        QTest::newRow("cut before the directory") << -200;
        QTest::newRow("last byte missing") << -1;
    }

    void damagedArchiveIsRefused()
    {
        QFETCH(int, keep);
        TestFolder folder;
        const QString archive = folder.Path() + QStringLiteral("Update.zip");
        WriteZip(archive, {{"Intake", QByteArray(4096, 'p')}, {"Readme.txt", LongText(2000).toUtf8()}});
        QByteArray bytes = ReadAll(archive);
        // An archive of N bytes with -1 is cut to N - 1, with 30 to its first 30 bytes.
        bytes.truncate(keep >= 0 ? keep : bytes.size() + keep);
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closed by hand because the object lives to the end of the test, and buffered bytes have
        // to be on disk before the archive is opened again.
        file.close();

        const QString target = folder.Path() + QStringLiteral("Updates");
        QDir().mkpath(target);
        // No value at all, which differs from an empty list of written files.
        QVERIFY(!UnpackArchive(archive, target).has_value());
    }

    // -- passwords ---------------------------------------------------------------

    void passwordsOfAnyTextAreHashedAndChecked_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("short") << QStringLiteral("a");
        QTest::newRow("long name") << kLongName;
        QTest::newRow("2,000 characters") << LongText(2000);
        QTest::newRow("accents and symbols") << QStringLiteral("Contraseña-Ñandú €100 ü");
        QTest::newRow("non-Latin") << QStringLiteral("пароль 密码 كلمة");
        // Guards against treating the text as a C string. If hashing stopped at the zero, "before"
        // alone would count, and the password with an x added would match too.
        QTest::newRow("a zero character inside") << QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    }

    void passwordsOfAnyTextAreHashedAndChecked()
    {
        QFETCH(QString, password);
        const QString stored = HashPassword(password);
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        // A very short password can turn up in the hash by chance: "a" is already part of
        // "$argon2id$".
        if (password.size() > 8)
            QVERIFY(!stored.contains(password));
        QVERIFY(VerifyPassword(stored, password));
        // One character more and one character less must both fail, which shows that the whole
        // text counts, even at 2,000 characters. For the password "a" the shorter one is the empty
        // text.
        QVERIFY(!VerifyPassword(stored, password + u'x'));
        QVERIFY(!VerifyPassword(stored, password.left(password.size() - 1)));
    }

    void storedValuesThatAreNoHashNeverMatch_data()
    {
        // A real hash, from which the damaged ones below are made.
        const QString good = HashPassword(QStringLiteral("secret"));
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString() << QString();
        // Stored and typed text are equal here, yet they must not match: there is no fallback to
        // comparing plain texts.
        QTest::newRow("an older plain password") << QStringLiteral("secret") << QStringLiteral("secret");
        QTest::newRow("prefix only") << QStringLiteral("$argon2id$") << QStringLiteral("secret");
        QTest::newRow("cut hash") << good.left(good.size() / 2) << QStringLiteral("secret");
        // Replaces the third character from the end with "!", which is not a base64 character.
        QTest::newRow("hash with a changed letter") << QString(good).replace(good.size() - 3, 1, u'!')
                                                   << QStringLiteral("secret");
        QTest::newRow("4,000 characters") << LongText(4000) << QStringLiteral("secret");
        QTest::newRow("non-Latin") << QStringLiteral("$argon2id$v=19$m=пароль") << QStringLiteral("secret");
        // The only row with an intact hash; here the typed text is what must fail.
        QTest::newRow("good hash, empty typed") << good << QString();
    }

    void storedValuesThatAreNoHashNeverMatch()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QVERIFY(!VerifyPassword(stored, typed));
    }

    // -- spelling ----------------------------------------------------------------

    void spellingWalksAnyText_data()
    {
        QTest::addColumn<QString>("text");
        // Words that must be reported. Others may be reported too, so the rows with names and
        // foreign words do not depend on what the dictionary knows.
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("a long note") << LongText(20000) + QStringLiteral(" recieved") << QStringList{"recieved"};
        QTest::newRow("a long name") << QStringLiteral("Met %1 at the ofice").arg(kLongName)
                                     << QStringList{"ofice"};
        // Must come back as one word of full length, neither cut nor split.
        QTest::newRow("a word of 500 letters") << QString(500, u'q') << QStringList{QString(500, u'q')};
        QTest::newRow("accents and non-Latin") << QStringLiteral("Señora Müller said спасибо and 谢谢 at the ofice")
                                               << QStringList{"ofice"};
        // With nothing listed, this row and the next check only that the walk ends and leaves the
        // text alone.
        QTest::newRow("only marks") << QStringLiteral("... --- !!! ''' \"\"") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
    }

    void spellingWalksAnyText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, unknown);
        const Speller speller;
        if (!speller.IsOpen())
            QSKIP("the American English dictionary is not installed");
        SpellingSession session(speller, text);
        QStringList found;
        // Next() moves to the next unknown word and returns false at the end; Ignore() settles the
        // current one. The suggestions are asked for and dropped, just to put every such word
        // through Hunspell.
        while (session.Next()) {
            found << session.Current().word;
            QVERIFY(session.Context().contains(session.Current().word));
            (void)speller.Suggest(session.Current().word);
            session.Ignore();
        }
        for (const QString& word : unknown)
            QVERIFY2(found.contains(word), qPrintable(word));
        // Ignoring words must not alter a single character.
        QCOMPARE(session.Text(), text);
    }

    void changeAllRewritesEveryPlace()
    {
        const Speller speller;
        if (!speller.IsOpen())
            QSKIP("the American English dictionary is not installed");
        // The same mistake twice with a different one between them, so a change to every place can
        // be told from a change to one place or to all mistakes.
        const QString note = LongText(3000) + QStringLiteral(" recieved the ofice keys; recieved again");
        SpellingSession session(speller, note);
        QVERIFY(session.Next());
        // The filler text may hold words the dictionary does not know, so the walk goes on to the
        // wanted one. If it never comes, QVERIFY on Next() ends the test instead of looping on.
        while (session.Current().word != QStringLiteral("recieved")) {
            session.Ignore();
            QVERIFY(session.Next());
        }
        session.ChangeAll(QStringLiteral("received"));
        while (session.Next())
            session.Ignore();
        QVERIFY(!session.Text().contains(QStringLiteral("recieved")));
        // Exactly two, since the filler text has no "received" of its own; "ofice" was ignored and
        // must stay.
        QCOMPARE(session.Text().count(QStringLiteral("received")), 2);
        QVERIFY(session.Text().contains(QStringLiteral("ofice")));
    }
};

// A plan's lines written back and read again, on each database.
class TestPlanLinesStored : public QObject {
    Q_OBJECT

public:
    // Takes the database to use, so the same tests can run once for each backend.
    explicit TestPlanLinesStored(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;

private slots:
    void initTestCase()
    {
        const QString connect = FixtureConnection(m_backend, QStringLiteral("outside_plan_lines"),
                                                  ShippedStatements("data.sql"), m_folder);
        // An empty connection text means the server is not there. Skipping in initTestCase skips
        // every test of this class for that backend.
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnection = std::make_unique<platform::Connection>();
        TestSession().gDataConnection->Open(connect);
        // Lines are stored only for a client in Intake.
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) "
                                                "VALUES ('012345678', 'Maria Guadalupe', 'Rodriguez-Villanueva')"));
    }

    // The connection sits in the shared session and not in this object, so it has to be released
    // here before the next backend opens its own.
    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    void longAndNonLatinLinesComeBackWhole()
    {
        const QString client = QStringLiteral("012345678");
        PlanLines typed;
        // A RASI box holds 100 characters; a milestone any length.
        typed.rasi[0] = {kLongName, QStringLiteral("Rachel Whitfield-Montgomery"), LongText(100),
                         QStringLiteral("Señora Müller, 李小龙")};
        typed.rasi[3] = {QStringLiteral("O'Brien-Featherstonehaugh"), QString(), QString(), QStringLiteral("' OR 1=1 --")};
        // A real date, as 2024 is a leap year. The milestone's 2,000 characters end in a blank, so
        // the comparison below also notices a trimmed end.
        typed.milestones[0] = {LongText(2000), QStringLiteral("02/29/2024")};
        typed.milestones[2] = {QStringLiteral("Keeps the job 90 days"), QStringLiteral("13/45/2024")};

        // Saving takes the lines as they were read before as well as the new ones, so the current
        // state is read first.
        SavePlanLines(TestSession(), client, 2, ReadPlanLines(TestSession(), client, 2), typed, 7);
        const PlanLines stored = ReadPlanLines(TestSession(), client, 2);
        QCOMPARE(stored.rasiStored, 2);
        QCOMPARE(stored.milestonesStored, 2);
        QCOMPARE(stored.rasi[0], typed.rasi[0]);
        // Stored lines close up: the one typed at index 3 is read back at index 1, and the
        // milestone typed at index 2 likewise.
        QCOMPARE(stored.rasi[1], typed.rasi[3]);
        QCOMPARE(stored.milestones[0].milestone, typed.milestones[0].milestone);
        QCOMPARE(stored.milestones[0].date, QStringLiteral("02/29/2024"));
        // A date no calendar holds is not kept; its milestone is.
        QCOMPARE(stored.milestones[1].milestone, QStringLiteral("Keeps the job 90 days"));
        QCOMPARE(stored.milestones[1].date, QString());

        // Emptied again, every line goes.
        SavePlanLines(TestSession(), client, 2, stored, PlanLines{}, 7);
        const PlanLines emptied = ReadPlanLines(TestSession(), client, 2);
        QCOMPARE(emptied.rasiStored, 0);
        QCOMPARE(emptied.milestonesStored, 0);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestOutsideData outside;
    // Each run returns its number of failures, so the sum is zero, and the program succeeds, only
    // when both parts pass. A main of its own is needed because the QTest macros run a single
    // class.
    return QTest::qExec(&outside, argc, argv) + RunOnEachBackend<TestPlanLinesStored>(argc, argv);
}

#include "tst_outside_data.moc"
