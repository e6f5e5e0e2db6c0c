// The About box and the web update check: version comparison, the due test
// of the automatic check, and whole update checks against a small web site
// served from 127.0.0.1 by the test itself.
#include "services/ErrorReport.h"
#include "forms/window/Help.h"
#include "services/Launching.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/Pause.h"
#include "shell/frmAbout.h"
#include "shell/WebUpdate.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <zip.h>

namespace {

// A tiny web site: answers GET requests for the pages it holds, 404 for the
// rest, and shuts itself down after a while so a stuck test cannot hang.
class LocalSite : public QObject {
public:
    // No port is given to listen(), so the system picks a free one and Root() reads it back.
    // Everything here runs on the test's own event loop, so pages are served only while the code
    // under test lets events through.
    LocalSite()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The socket is also the context object, which drops this connection as soon as
                // the socket is deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // The limit is 60000 ms, one minute from construction. init() builds a new site for every
        // test row, so each row gets the full minute.
        m_stop.setSingleShot(true);
        connect(&m_stop, &QTimer::timeout, &m_server, &QTcpServer::close);
        m_stop.start(60000);
    }
    // The address has no slash at its end; page paths bring their own, as in Root() +
    // "/INTAKE/version.txt".
    QString Root() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The path must equal the request target exactly, leading slash and letter case included,
    // because Answer() looks it up whole. A second Put() for the same path replaces the body.
    void Put(const QString& path, const QByteArray& body) { m_pages.insert(path, body); }
    QStringList Requested() const { return m_requested; }

private:
    // Runs on each readyRead, possibly several times for one request. It answers once the headers
    // are complete, then closes the connection, so each connection carries a single request.
    void Answer(QTcpSocket* socket)
    {
        // A request may arrive in pieces, so the bytes are added up per socket until the headers
        // are whole.
        m_buffer[socket] += socket->readAll();
        const QByteArray request = m_buffer.value(socket);
        // The blank line ends the headers. A GET has no body, so nothing more needs to be awaited.
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /INTAKE/version.txt HTTP/1.1" split at blanks gives the path at index 1. With no
        // blank in the request, value(1) is empty and the answer is 404.
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        m_requested << path;
        const auto page = m_pages.constFind(path);
        // The page for a missing path does not contain the words "not found"; only the status line
        // says so.
        const QByteArray body = page == m_pages.constEnd() ? QByteArray("<html>Not here</html>") : *page;
        const QByteArray status = page == m_pages.constEnd() ? "404 Not Found" : "200 OK";
        // Content-Length counts bytes, so body.size() is right for binary pages such as the zip
        // archive too.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        // disconnectFromHost() first sends what write() has queued, so the answer is not cut
        // short.
        socket->disconnectFromHost();
        m_buffer.remove(socket);
    }

    QTcpServer m_server;
    QTimer m_stop;
    QHash<QString, QByteArray> m_pages;
    // Keyed by the socket's address. Answer() removes the entry after replying, so a later socket
    // that gets the same address starts empty.
    QHash<QTcpSocket*, QByteArray> m_buffer;
    QStringList m_requested;
};

// Writes the files as build.zip into the folder and returns the bytes of the finished archive. The
// archive stays on disk, which the unpacking test relies on. The folder must end with a slash,
// since the name is simply appended. QHash has no fixed order, so neither have the entries.
QByteArray ZipOf(const QHash<QString, QByteArray>& files, const QString& folder)
{
    const QString path = folder + QStringLiteral("build.zip");
    int error = 0;
    // ZIP_TRUNCATE discards the entries of an archive already there, so only the given files end
    // up in it.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        // The last argument, 0, leaves the buffer with its owner. libzip reads it only in
        // zip_close(), so the byte arrays in files must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, it.value().constData(), static_cast<zip_uint64_t>(it.value().size()), 0);
        zip_file_add(zip, it.key().toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    }
    // The archive is written here; reading the file back any earlier would not find the new
    // contents.
    zip_close(zip);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One call of the gStartProcess hook, without the working folder it was given.
struct Started {
    QString program;
    QStringList arguments;
};

} // namespace

// Every test gets a fresh folder, a fresh site and empty records of started programs and opened
// addresses. The hooks set in init() fill those records instead of touching the desktop, so a test
// can run a whole update check and then look at what would have happened.
class tst_about_updates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compareVersions_data();
    void compareVersions();
    void releaseCode_data();
    void releaseCode();
    void automaticCheckDue_data();
    void automaticCheckDue();

    void requestPageCarriesTheKeysInOrder();
    void noUpdate_data();
    void noUpdate();
    void newerUpdateWithTheRightSumIsUnpackedAndInstalled();
    void newerUpdateWithAWrongSumRunsNothing();
    void archiveEntriesOutsideTheFolderAreSkipped();

    void aboutShowsTheProgramDatabaseAndInstallation();
    void systemButtonSaysWhenNothingIsInstalled();

private:
    // Path() ends with a slash; file names are appended to it directly throughout.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<LocalSite> m_site;
    QList<Started> m_started;
    QStringList m_opened;
};

// Both settings hold for the whole run, so they are made once here and not again in init().
void tst_about_updates::initTestCase()
{
    platform::SetPauseScale(0);
    SetNetworkTimeout(10000);
}

// QTest calls this before each test and before each data row, so no row sees files, pages or
// records of the one before.
void tst_about_updates::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_site = std::make_unique<LocalSite>();
    m_started.clear();
    m_opened.clear();
    gProgramFolder = m_folder->Path();
    gExeName = QStringLiteral("Intake");
    gAppTitle = QStringLiteral("Client Intake");
    // The site must exist by now, because its port is part of the address. The port can change
    // with each row, so the address is set anew each time.
    gWeb2URL = m_site->Root();
    gIniSettings.ProductFamily = QStringLiteral("INTAKE");
    gIniSettings.User = QStringLiteral("Pat Doe");
    // The ampersand, semicolon and blanks are there on purpose: put into a query unencoded, they
    // would split it. requestPageCarriesTheKeysInOrder() depends on them.
    gIniSettings.Company = QStringLiteral("Acme & Sons; East");
    gTestDatabaseStatus = nullptr;
    // Nothing is really started. The caller is told that the start worked and gets a made-up
    // process id, so it carries on as after a real start.
    gStartProcess = [this](const QString& program, const QStringList& arguments, const QString&, qint64* pid) {
        m_started << Started{program, arguments};
        if (pid)
            *pid = 4242;
        return true;
    };
    // Addresses are kept in the order they were opened; the tests tell the request page from the
    // download page by position.
    gOpenDesktopUrl = [this](const QUrl& url) {
        m_opened << url.toString();
        return true;
    };
}

void tst_about_updates::cleanup()
{
    m_site.reset();
    m_folder.reset();
}

// Expected is the result for a against b: -1 when a is older, 0 when equal, 1 when a is newer.
void tst_about_updates::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("equal") << "1.02.0013" << "1.02.0013" << 0;
    QTest::newRow("older revision") << "1.02.0009" << "1.02.0010" << -1;
    QTest::newRow("newer revision") << "1.02.0014" << "1.02.0013" << 1;
    // As text, "10" sorts before "9"; this row and the next hold only if the parts are compared as
    // numbers.
    QTest::newRow("ten beats nine") << "10.00.0001" << "9.99.9999" << 1;
    QTest::newRow("nine under ten") << "9.99.9999" << "10.00.0000" << -1;
    QTest::newRow("trailing blanks and breaks") << "3.10.0001 \r\n" << "3.10.0001" << 0;
    // Compared as a decimal fraction, 3.9 would beat 3.10. As separate parts, 9 is below 10, so a
    // is older.
    QTest::newRow("minor as number") << "3.9.0000" << "3.10.0000" << -1;
    QTest::newRow("missing part counts as 0") << "3.10" << "3.10.0000" << 0;
}

void tst_about_updates::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(CompareVersions(a, b), expected);
    // Swapping the arguments must flip the sign, so each row also tests the opposite case, and the
    // result must be exactly -1, 0 or 1.
    QCOMPARE(CompareVersions(b, a), -expected);
}

// The code has six digits: the major number padded to two, the minor number, and the last two
// digits of the revision. 1.02.0013 gives 01, 02 and 13, so "010213"; 12.03.0045 gives "120345".
void tst_about_updates::releaseCode_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("code");
    QTest::newRow("nine characters") << "1.02.0013" << "010213";
    QTest::newRow("ten characters") << "12.03.0045" << "120345";
    QTest::newRow("9.99.9999") << "9.99.9999" << "099999";
    QTest::newRow("10.00.0001") << "10.00.0001" << "100001";
}

void tst_about_updates::releaseCode()
{
    QFETCH(QString, version);
    QFETCH(QString, code);
    QCOMPARE(ReleaseCode(version), code);
}

void tst_about_updates::automaticCheckDue_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("interval");  // -1: none given
    QTest::addColumn<QDate>("lastDate");
    QTest::addColumn<bool>("due");
    // From 20 December, 11 days lead to the 31st and 19 more to 19 January, which makes 30. The
    // check is due on that day itself, and 18 January is one day early.
    const QDate last(2026, 12, 20);
    QTest::newRow("a day early") << QDate(2027, 1, 18) << 30 << last << false;
    QTest::newRow("on the day, across the year") << QDate(2027, 1, 19) << 30 << last << true;
    QTest::newRow("later") << QDate(2027, 3, 1) << 30 << last << true;
    // A null QDate stands for no earlier check, which makes the check due whatever the interval.
    QTest::newRow("never checked") << QDate(2027, 1, 1) << 30 << QDate() << true;
    QTest::newRow("no interval means 30, early") << QDate(2027, 1, 18) << -1 << last << false;
    QTest::newRow("no interval means 30, due") << QDate(2027, 1, 19) << -1 << last << true;
    QTest::newRow("interval 0 checks every start") << last << 0 << last << true;
    // 26 December is six days after the last check; with an interval of 7 the first due day is the
    // 27th.
    QTest::newRow("interval 7 on day 6") << QDate(2026, 12, 26) << 7 << last << false;
}

void tst_about_updates::automaticCheckDue()
{
    QFETCH(QDate, today);
    QFETCH(int, interval);
    QFETCH(QDate, lastDate);
    QFETCH(bool, due);
    // The int column cannot hold an empty optional, so -1 stands for it. The rows expect a missing
    // interval to act as 30, unlike 0, which is a value of its own.
    const std::optional<int> given = interval < 0 ? std::nullopt : std::optional<int>(interval);
    QCOMPARE(AutomaticCheckDue(today, given, lastDate), due);
}

void tst_about_updates::requestPageCarriesTheKeysInOrder()
{
    const QString address = RequestPageAddress(QStringLiteral("1.02.0013"), QStringLiteral("GenuineIntel-6-85-7"));
    // The release code of 1.02.0013, "010213", sits between the product family and the letter U.
    const QString prefix = m_site->Root() + QStringLiteral("/cgi/updates.pl?product=INTAKE-010213-U;UN=");
    QVERIFY2(address.startsWith(prefix), qPrintable(address));
    const qsizetype un = address.indexOf(QStringLiteral(";UN="));
    const qsizetype co = address.indexOf(QStringLiteral(";CO="));
    const qsizetype cpu = address.indexOf(QStringLiteral(";CPU="));
    // indexOf() gives -1 for a missing key. The prefix check has already shown that UN is there,
    // so a missing CO fails the first comparison and a missing CPU the second.
    QVERIFY(un < co && co < cpu);
    QVERIFY(address.endsWith(QStringLiteral(";CPU=GenuineIntel-6-85-7")));
    // Typed names never add keys or cut the address.
    const QString query = address.mid(address.indexOf(u'?') + 1);
    // Three semicolons are the separators before UN, CO and CPU. The one in "Acme & Sons; East"
    // would make a fourth if it were not encoded.
    QCOMPARE(query.count(u';'), 3);
    QVERIFY(!query.contains(u'&') && !query.contains(u'#') && !query.contains(u' '));
}

void tst_about_updates::noUpdate_data()
{
    QTest::addColumn<QByteArray>("versionFile");  // empty: no such page on the site
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("message");
    // Built from the running program's own version, so the row stays right when that version
    // changes. The first tab-separated field is the version, the second the setup file.
    const QByteArray same = ProgramVersionText().toLatin1() + "\tIntakeSetup.zip\r\n";
    // An empty message means that no box may appear, even though this check is not silent.
    QTest::newRow("same version") << same << false << QString();
    QTest::newRow("older version") << QByteArray("0.01.0001") << false << QString();
    QTest::newRow("not found page") << QByteArray() << false
                                    << QStringLiteral("There are no program updates available for Client Intake.\r\n\r\n"
                                                      "Please check back another time");
    // Here the site does serve the page, with status 200, and only its text says "not found". It
    // must count as no update, just like a real 404.
    QTest::newRow("not found in lower case") << QByteArray("<h1>page not found</h1>") << false
                                             << QStringLiteral("There are no program updates available for Client "
                                                               "Intake.\r\n\r\nPlease check back another time");
    QTest::newRow("not found, silent") << QByteArray() << true << QString();
}

void tst_about_updates::noUpdate()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(bool, silent);
    QFETCH(QString, message);
    if (!versionFile.isEmpty())
        m_site->Put(QStringLiteral("/INTAKE/version.txt"), versionFile);
    ScriptedMessages messages;
    mnuUpdateCheck_Click(silent);
    // The whole list is compared, so an extra box fails as surely as a missing one.
    QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The request page opens on every check, silent or not.
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened.first().contains(QStringLiteral("/cgi/updates.pl?product=")));
    QVERIFY(m_started.isEmpty());
    // The check's boxes carry its own title.
    for (const MessageRequest& shown : messages.Shown())
        QCOMPARE(shown.title, QStringLiteral("Client Intake - Checking for Updates"));
}

// Follows an update from the version file to the started script: the question is answered with
// Yes, the archive matches its sum, the files land in Updates, Update.sh is handed to the shell,
// and the program ends itself.
void tst_about_updates::newerUpdateWithTheRightSumIsUnpackedAndInstalled()
{
    QDir().mkpath(gProgramFolder + QStringLiteral("Updates"));
    QFile database(gProgramFolder + QStringLiteral("IntakeDB.mdb"));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    // One plain file, one in a subfolder and one named like the program's database. The first two
    // must be unpacked, the third left out.
    const QByteArray archive = ZipOf({{QStringLiteral("Intake"), QByteArray("new program")},
                                      {QStringLiteral("HelpFiles/Intake.html"), QByteArray("<p>help</p>")},
                                      {QStringLiteral("IntakeDB.mdb"), QByteArray("must never replace the data")}},
                                     m_folder->Path());
    // The sum is the SHA-256 of the very bytes served as Update.zip, in hex.
    const QByteArray sum = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
    // Counting tab-separated fields from 0: the version is 0, the setup file 1, "auto" 6 and the
    // sum 7. The empty fields must stay, or the later ones would move.
    const QByteArray version = "99.00.0001\tIntakeSetup.zip\tnotes.txt\t\t\t\tauto\t" + sum + "\r\n";
    m_site->Put(QStringLiteral("/INTAKE/version.txt"), version);
    m_site->Put(QStringLiteral("/INTAKE/ReadMe.txt"), "notes");
    m_site->Put(QStringLiteral("/INTAKE/Update.zip"), archive);

    ScriptedMessages messages;
    // The answer has to be waiting before the check starts, because the question comes up inside
    // the call below.
    messages.Answer(vbYes);
    // A silent check still asks when there is something new; silence covers only the case without
    // an update. The successful path leaves by ProgramTerminated, not by returning.
    QVERIFY_THROWS_EXCEPTION(ProgramTerminated, mnuUpdateCheck_Click(true));

    QCOMPARE(messages.Shown().size(), 1);
    QVERIFY(messages.Shown().first().prompt.startsWith(QStringLiteral("A new version (V99.00.0001)  of the Client Intake")));
    const QString updates = gProgramFolder + QStringLiteral("Updates/");
    QFile program(updates + QStringLiteral("Intake"));
    QVERIFY(program.open(QIODevice::ReadOnly));
    QCOMPARE(program.readAll(), QByteArray("new program"));
    QVERIFY(QFile::exists(updates + QStringLiteral("HelpFiles/Intake.html")));
    QVERIFY(!QFile::exists(updates + QStringLiteral("IntakeDB.mdb")));

    QFile script(updates + QStringLiteral("Update.sh"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    QVERIFY(text.startsWith(QStringLiteral("#!/bin/sh\n")));
    // File names stand in single quotes in the script.
    QVERIFY(text.contains(QStringLiteral("'HelpFiles/Intake.html'")));
    QVERIFY(!text.contains(QStringLiteral("IntakeDB.mdb")));
    // Exactly one program is started: the shell, with the full path of the script as its only
    // argument.
    QCOMPARE(m_started.size(), 1);
    QCOMPARE(m_started.first().program, QStringLiteral("/bin/sh"));
    QCOMPARE(m_started.first().arguments, QStringList{script.fileName()});
}

void tst_about_updates::newerUpdateWithAWrongSumRunsNothing()
{
    QDir().mkpath(gProgramFolder + QStringLiteral("Updates"));
    QFile database(gProgramFolder + QStringLiteral("IntakeDB.mdb"));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    const QByteArray archive = ZipOf({{QStringLiteral("Intake"), QByteArray("tampered")}}, m_folder->Path());
    // A well-formed SHA-256 of other bytes, so the refusal must come from comparing the sums and
    // not from a malformed field.
    const QByteArray wrong = QCryptographicHash::hash("something else", QCryptographicHash::Sha256).toHex();
    m_site->Put(QStringLiteral("/INTAKE/version.txt"),
                "99.00.0001\tIntakeSetup.zip\t\t\t\t\tauto\t" + wrong);
    m_site->Put(QStringLiteral("/INTAKE/ReadMe.txt"), "notes");
    m_site->Put(QStringLiteral("/INTAKE/Update.zip"), archive);

    ScriptedMessages messages;
    messages.Answer(vbYes);
    // Unlike the successful update, this call returns: with nothing installed, the program keeps
    // running.
    mnuUpdateCheck_Click(false);

    QVERIFY(m_started.isEmpty());
    const QString updates = gProgramFolder + QStringLiteral("Updates/");
    // Neither the script, the downloaded archive nor any unpacked file may stay behind in Updates.
    QVERIFY(!QFile::exists(updates + QStringLiteral("Update.sh")));
    QVERIFY(!QFile::exists(updates + QStringLiteral("Update.zip")));
    QVERIFY(!QFile::exists(updates + QStringLiteral("Intake")));
    // The first box asks about the new version, the second reports the failed verification.
    QCOMPARE(messages.Shown().size(), 2);
    QVERIFY(messages.Shown().at(1).prompt.startsWith(
        QStringLiteral("The downloaded update files could not be verified, so nothing was installed.")));
    // The manual download page still opens after the request page.
    QCOMPARE(m_opened.size(), 2);
    // The last part of the address is the setup file named in the second field of the version
    // file.
    QCOMPARE(m_opened.at(1), m_site->Root() + QStringLiteral("/INTAKE/IntakeSetup.zip"));
}

void tst_about_updates::archiveEntriesOutsideTheFolderAreSkipped()
{
    // The target lies one level below the test folder, so "../escaped.txt" would land where the
    // check further down looks for it.
    const QString target = m_folder->Path() + QStringLiteral("out/");
    QDir().mkpath(target);
    // Only build.zip on disk is wanted here; the returned bytes are not used.
    ZipOf({{QStringLiteral("../escaped.txt"), QByteArray("x")},
           {QStringLiteral("Intake.CFG"), QByteArray("settings")},
           {QStringLiteral("ok.txt"), QByteArray("fine")}},
          m_folder->Path());
    const std::optional<QStringList> files = UnpackArchive(m_folder->Path() + QStringLiteral("build.zip"), target);
    QVERIFY(files.has_value());
    // The list names just the files written. Intake.CFG is missing from it although it lies inside
    // the folder, so settings files are skipped as well.
    QCOMPARE(*files, QStringList{QStringLiteral("ok.txt")});
    QVERIFY(!QFile::exists(m_folder->Path() + QStringLiteral("escaped.txt")));
    // An archive that cannot be opened gives no value at all, which differs from an empty list.
    QVERIFY(!UnpackArchive(m_folder->Path() + QStringLiteral("missing.zip"), target).has_value());
}

void tst_about_updates::aboutShowsTheProgramDatabaseAndInstallation()
{
    gDatabaseVersion = QStringLiteral("3.10");
    // Without a date the line ends right after the version and a blank, as lines.at(2) expects.
    gDatabaseDate = QString();
    gDatabaseFolder = QStringLiteral("/srv/Intake/Data/");
    gExeDate = QStringLiteral("12/01/2026");
    gIniSettings.User = QStringLiteral("Pat Doe");
    gIniSettings.Company = QStringLiteral("Vocational Services Center");
    // The box fills its texts while it is built, so they can be read without showing it, and the
    // globals must be set beforehand.
    frmAbout box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Client Intake"));
    const QStringList lines = box.findChild<QPlainTextEdit*>(QStringLiteral("txtAbout"))->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("Intake - Client Intake"));
    QCOMPARE(lines.at(1), QStringLiteral("Version ") + ProgramVersionText() + QStringLiteral(" (12/01/2026)"));
    QCOMPARE(lines.at(2), QStringLiteral("Database last updated: (v3.10) "));
    QCOMPARE(lines.at(3), QStringLiteral("Database location:     /SRV/INTAKE/DATA/"));
    QCOMPARE(box.findChild<QPlainTextEdit*>(QStringLiteral("txtInstallation"))->toPlainText(),
             QStringLiteral("Pat Doe \nVocational Services Center\n"));

    const QString copyright = box.findChild<QPlainTextEdit*>(QStringLiteral("txtCopyright"))->toPlainText();
    QString expectedLines;
    // The company lines are read from index 1 to 5; the text before them ends with an empty line.
    for (int line = 1; line <= 5; ++line)
        expectedLines += gCompanyLines[static_cast<std::size_t>(line)] + u'\n';
    QVERIFY(copyright.endsWith(QStringLiteral("\n\n") + expectedLines));
    QVERIFY(copyright.startsWith(QStringLiteral("Copyright")));
    QVERIFY(!gCompanyShortName.isEmpty());

    // The first box keeps the text it was built with, so a second one is needed to see the date.
    gDatabaseDate = QStringLiteral("11/30/26");
    frmAbout dated;
    QVERIFY(dated.findChild<QPlainTextEdit*>(QStringLiteral("txtAbout"))
                ->toPlainText()
                .contains(QStringLiteral("Database last updated: (v3.10) - 11/30/26\n")));
}

void tst_about_updates::systemButtonSaysWhenNothingIsInstalled()
{
    // PATH belongs to the whole process, so the old value is kept and put back. With only the
    // empty test folder on it, no system-information program can be found.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", m_folder->Path().toLocal8Bit());
    ScriptedMessages messages;
    frmAbout box;
    box.findChild<QPushButton*>(QStringLiteral("cmdSystem"))->click();
    // Restored before the checks, because a failed QCOMPARE returns at once and would leave the
    // short PATH to later tests.
    qputenv("PATH", path);
    QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
    QVERIFY(m_started.isEmpty());

    // With a system-information program on the path, it is started without arguments.
    const QString fake = m_folder->Path() + frmAbout::SysInfoPrograms().constLast();
    QFile file(fake);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The execute bit marks the file as a program. It never runs, since the hook from init() only
    // records the start.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("PATH", m_folder->Path().toLocal8Bit());
    box.findChild<QPushButton*>(QStringLiteral("cmdSystem"))->click();
    qputenv("PATH", path);
    QCOMPARE(m_started.size(), 1);
    QCOMPARE(m_started.first().program, fake);
    QVERIFY(m_started.first().arguments.isEmpty());
}

QTEST_MAIN(tst_about_updates)
#include "tst_about_updates.moc"
