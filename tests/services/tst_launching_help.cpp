// Starting programs, opening documents and web addresses, and the help.
#include "services/ErrorReport.h"
#include "forms/window/Help.h"
#include "services/Launching.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "services/Registry.h"
#include "platform/system/SettingsStore.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

using platform::SettingsStore;

namespace {

// One call of the replaced gStartProcess. The folder to start in isn't kept.
struct Started {
    QString program;
    QStringList arguments;
};

// Makes the folders on the way as well, so "HelpFiles/Intake.html" works in an empty program
// folder. The file stays empty; the tests that use it depend only on its being there.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The entries the run log holds, without the time column.
QStringList LogTexts()
{
    QFile file(LogFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    bool entries = false;
    // Entries begin after "Log started: ". The flag is set at the end of the loop body, so that
    // this line, which has a ": " itself, isn't taken for one.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
        // The search runs backwards from position 48, just before the time column, and so finds
        // the ": " that ends the text and not the one in "Elapsed: ". In "/bin/true Process
        // Started: " it stands at position 25, and the first 25 characters are the text.
        if (entries && line.contains(QLatin1String(": ")))
            texts << line.left(line.lastIndexOf(QLatin1String(": "), 48)).trimmed();
        entries = entries || line.startsWith(QLatin1String("Log started: "));
    }
    return texts;
}

} // namespace

// Nothing is really started or opened, except in shellAndWaitStartsRealPrograms: init replaces the
// two functions the program goes through, and the tests read from m_started and m_opened what was
// asked of them.
class TestLaunchingHelp : public QObject {
    Q_OBJECT

    TestFolder* m_folder = nullptr;
    // The program's own start function. One test needs it again, and cleanup puts it back.
    decltype(gStartProcess) m_realStart;
    QList<Started> m_started;
    QList<QUrl> m_opened;
    // What the replaced desktop function returns. false plays a machine where nothing can open the
    // document.
    bool m_desktopAnswers = true;

private slots:
    // Runs once, before the first init. Read any later, gStartProcess would already be the
    // replacement.
    void initTestCase() { m_realStart = gStartProcess; }
    void init()
    {
        m_folder = new TestFolder;
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        gScreenTitle = QStringLiteral("Client Intake - Main Menu");
        gHelpFile.clear();
        gDefaultStatusText = QStringLiteral("default hint");
        // The registry entries are kept under the test folder, so a test starts without any and
        // what it registers goes away with the folder.
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("registry"));
        ResetRunLog();
        m_started.clear();
        m_opened.clear();
        m_desktopAnswers = true;
        // Records the call and reports success with a process id that has no process behind it.
        gStartProcess = [this](const QString& program, const QStringList& arguments, const QString&, qint64* pid) {
            m_started << Started{program, arguments};
            *pid = 4242;
            return true;
        };
        gOpenDesktopUrl = [this](const QUrl& url) {
            m_opened << url;
            return m_desktopAnswers;
        };
    }
    // Both replaced functions hold a pointer to this object, so they are taken out again here. The
    // settings root and the log are reset before the folder they lie in is deleted.
    void cleanup()
    {
        ResetRunLog();
        SettingsStore::SetRoot(QString());
        gStartProcess = m_realStart;
        gOpenDesktopUrl = nullptr;
        gHelpFile.clear();
        delete m_folder;
        m_folder = nullptr;
        gProgramFolder.clear();
    }

    void shellAndWaitStartsRealPrograms_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("starts");
        QTest::newRow("a program") << QStringLiteral("/bin/true") << true;
        QTest::newRow("a missing program") << QStringLiteral("/nonexistent/UpdApp") << false;
    }
    void shellAndWaitStartsRealPrograms()
    {
        QFETCH(QString, program);
        QFETCH(bool, starts);
        // Puts back the real start function for this test, since the row with the missing program
        // needs a start that truly fails.
        gStartProcess = m_realStart;
        ScriptedMessages shown;
        const qint64 pid = ShellAndWait(program, {QStringLiteral("my file.txt")}, vbNormalFocus);
        QCOMPARE(pid > 0, starts);
        // The same three entries are expected in both rows: "Process Complete" is written even if
        // the program couldn't be started. The argument has a blank in it and is therefore logged
        // in quotes.
        QCOMPARE(LogTexts(), (QStringList{program + QStringLiteral(" Process Started"),
                                          program + QStringLiteral(" \"my file.txt\""),
                                          program + QStringLiteral(" Process Complete")}));
        if (starts) {
            QVERIFY(shown.Prompts().isEmpty());
        } else {
            QCOMPARE(shown.Prompts(), QStringList{QStringLiteral("Error trying to launch application ") + program});
            QCOMPARE(shown.Shown()[0].style, int(vbOKOnly | vbCritical));
        }
    }

    void commandLineText_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        // The blank after the program is written even if no argument follows it.
        QTest::newRow("no arguments: ends in a blank") << QStringLiteral("/opt/intake/UpdApp") << QStringList()
                                                       << QStringLiteral("/opt/intake/UpdApp ");
        QTest::newRow("blank in the path is quoted") << QStringLiteral("/opt/my programs/Setup") << QStringList()
                                                     << QStringLiteral("\"/opt/my programs/Setup\" ");
        // A path with a quote in it is taken as quoted already and left as it is, though it also
        // has a blank.
        QTest::newRow("a quote already there") << QStringLiteral("/opt/\"my programs\"/Setup") << QStringList{QStringLiteral("-s")}
                                               << QStringLiteral("/opt/\"my programs\"/Setup -s");
    }
    void commandLineText()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        QCOMPARE(CommandLineText(program, arguments), text);
    }

    void registeredOpenCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("switches");
        // The placeholder is dropped, quoted or bare, and the document goes last on the command
        // line. "--new-window %1" thus gives the arguments "--new-window" and the document's path.
        QTest::newRow("quoted placeholder") << QStringLiteral("\"/usr/bin/pdfviewer\" \"%1\"") << QStringLiteral("/usr/bin/pdfviewer")
                                            << QStringList();
        QTest::newRow("bare placeholder with a switch") << QStringLiteral("/usr/bin/pdfviewer --new-window %1")
                                                        << QStringLiteral("/usr/bin/pdfviewer") << QStringList{QStringLiteral("--new-window")};
        QTest::newRow("DDE switch dropped") << QStringLiteral("\"/usr/bin/pdfviewer\" /DDE") << QStringLiteral("/usr/bin/pdfviewer")
                                            << QStringList();
    }
    void registeredOpenCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QStringList, switches);
        QString value = QStringLiteral("PdfDocument");
        // Two steps lead to the command: the default value of ".PDF" names the type, and the
        // default value under that type's shell\open\command holds the command line.
        QVERIFY(SetRegistryValue(HKEY_CLASSES_ROOT, QStringLiteral(".PDF"), QString(), value, REG_SZ));
        value = command;
        QVERIFY(SetRegistryValue(HKEY_CLASSES_ROOT, QStringLiteral("PdfDocument\\shell\\open\\command"), QString(), value, REG_SZ));
        // The blank in the name must not split it: the path has to arrive as one argument.
        const QString document = m_folder->Path() + QStringLiteral("User Guide.PDF");
        QVERIFY(ShellOpenDocument(QStringLiteral("PDF"), document));
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, program);
        QCOMPARE(m_started[0].arguments, switches + QStringList{document});
        // A registered command is enough; the desktop isn't asked as well.
        QVERIFY(m_opened.isEmpty());
    }

    void documentThroughTheDesktop()
    {
        const QString document = m_folder->Path() + QStringLiteral("License.txt");
        // Nothing is registered for TXT in the fresh settings, so the document goes to the desktop
        // as a local file address.
        QVERIFY(ShellOpenDocument(QStringLiteral("TXT"), document));
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(document)});
        m_desktopAnswers = false;
        ScriptedMessages shown;
        QVERIFY(!ShellOpenDocument(QStringLiteral("TXT"), document));
        // ShellOpenDocument only returns false when it fails. Telling the user is left to its
        // caller, as openDocument shows.
        QVERIFY(shown.Prompts().isEmpty());
        QVERIFY(m_started.isEmpty());
    }

    void openDocument_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("desktopAnswers");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<int>("style");
        const QString reader = QStringLiteral(
            "Adobe Acrobat Reader (r) is required to view these document files\r\n"
            "You may download the latest version from Adobe's web site (https://get.adobe.com/reader/) ");
        QTest::newRow("opened") << true << true << QString() << 0;
        // The full message contains the path, and the folder doesn't exist yet when the rows are
        // made. openDocument puts the text together when it sees this word.
        QTest::newRow("missing file") << false << true << QStringLiteral("missing") << int(vbOKOnly | vbExclamation);
        QTest::newRow("no reader") << true << false << reader << int(vbOKOnly | vbInformation);
    }
    void openDocument()
    {
        QFETCH(bool, present);
        QFETCH(bool, desktopAnswers);
        QFETCH(QString, message);
        QFETCH(int, style);
        const QString path = m_folder->Path() + QStringLiteral("Intake.PDF");
        if (present)
            Touch(path);
        if (message == QLatin1String("missing"))
            message = QStringLiteral("Unable to find document file '") + path + QStringLiteral("'\r\nRequest canceled");
        m_desktopAnswers = desktopAnswers;
        ScriptedMessages shown;
        OpenDocument(QStringLiteral("Intake.PDF"));
        // A missing file is noticed before the desktop is asked. In the "no reader" row the
        // desktop is asked once and declines, which brings up the hint about the reader.
        QCOMPARE(m_opened.size(), present ? 1 : 0);
        if (message.isEmpty()) {
            QVERIFY(shown.Prompts().isEmpty());
        } else {
            QCOMPARE(shown.Prompts(), QStringList{message});
            QCOMPARE(shown.Shown()[0].style, style);
            QCOMPARE(shown.Shown()[0].title, QStringLiteral("Client Intake - Main Menu"));
        }
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opened");   // empty: nothing handed to the desktop
        QTest::addColumn<bool>("refused");
        QTest::newRow("https") << QStringLiteral("https://www.example.org/support") << QStringLiteral("https://www.example.org/support") << false;
        QTest::newRow("http") << QStringLiteral("http://example.org") << QStringLiteral("http://example.org") << false;
        QTest::newRow("no scheme: a web site") << QStringLiteral("www.example.org") << QStringLiteral("http://www.example.org") << false;
        QTest::newRow("empty: nothing, silently") << QString() << QString() << false;
        QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << QString() << true;
        QTest::newRow("a local program") << QStringLiteral("/usr/bin/xterm") << QString() << true;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString() << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/file") << QString() << true;
        QTest::newRow("mail") << QStringLiteral("mailto:help@example.org") << QString() << true;
    }
    void webAddresses()
    {
        QFETCH(QString, target);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        ScriptedMessages shown;
        // Each target goes through both functions, ShellOpen and OpenWithShell, so an accepted
        // address is opened twice and a refused one brings up two messages.
        const int result = ShellOpen(target);
        // A result above 32 means success, as with ShellExecute on Windows. The empty target isn't
        // a success either, although it shows no message.
        QCOMPARE(result > 32, !opened.isEmpty());
        OpenWithShell(target);
        if (opened.isEmpty())
            QVERIFY(m_opened.isEmpty());
        else
            QCOMPARE(m_opened, (QList<QUrl>{QUrl(opened), QUrl(opened)}));
        if (refused) {
            QCOMPARE(shown.Prompts().size(), 2);
            QCOMPARE(shown.Prompts()[0], QStringLiteral("Unable to open '") + target
                                             + QStringLiteral("'\r\nOnly web addresses beginning with http:// or https:// can be opened."));
        } else {
            QVERIFY(shown.Prompts().isEmpty());
        }
        QVERIFY(m_started.isEmpty());
    }

    void locateHelpFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");  // relative to the program folder; empty: none
        QTest::newRow("both: the program folder wins")
            << QStringList{QStringLiteral("Intake.html"), QStringLiteral("HelpFiles/Intake.html")} << QStringLiteral("Intake.html");
        QTest::newRow("only in HelpFiles") << QStringList{QStringLiteral("HelpFiles/Intake.html")}
                                           << QStringLiteral("HelpFiles/Intake.html");
        QTest::newRow("none") << QStringList{QStringLiteral("Other.html")} << QString();
    }
    void locateHelpFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        for (const QString& file : files)
            Touch(m_folder->Path() + file);
        // Looks in the program folder first and then in HelpFiles. The hint about F1 is set only
        // when a file was found; otherwise the status text stays as it was, so users aren't
        // pointed to help that isn't there.
        LocateHelpFile();
        if (found.isEmpty()) {
            QCOMPARE(gHelpFile, QString());
            QCOMPARE(gDefaultStatusText, QStringLiteral("default hint"));
        } else {
            QCOMPARE(gHelpFile, m_folder->Path() + found);
            QCOMPARE(gDefaultStatusText, QStringLiteral("Press 'F1' for help on this Form or Highlighted Field"));
        }
    }

    void helpTopics()
    {
        // Without a help file nothing opens.
        ShowContextHelp(1234);
        rtnHelpContents(QString());
        QVERIFY(m_opened.isEmpty());

        Touch(m_folder->Path() + QStringLiteral("Intake.html"));
        LocateHelpFile();
        const QUrl file = QUrl::fromLocalFile(m_folder->Path() + QStringLiteral("Intake.html"));
        // 0 stands for a window or field without a topic: nothing opens, although the help file is
        // now known.
        ShowContextHelp(0);
        QVERIFY(m_opened.isEmpty());
        ShowContextHelp(1234);
        QCOMPARE(m_opened.size(), 1);
        // The topic is the fragment of the address, "ctx-" and its number, so 1234 opens the help
        // file at "ctx-1234".
        QCOMPARE(m_opened[0].adjusted(QUrl::RemoveFragment), file);
        QCOMPARE(m_opened[0].fragment(), QStringLiteral("ctx-1234"));

        // Help Topics shows the topic of the window in front.
        QWidget window;
        // The topic's number is read from this property of the active window.
        window.setProperty("HelpContextID", 2100);
        window.show();
        window.activateWindow();
        // The window system activates a window some time after the request. Without the wait, the
        // help could be asked for while no window is in front yet.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        rtnHelpContents(QString());
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened[1].fragment(), QStringLiteral("ctx-2100"));
    }

    void documentsMenu()
    {
        QWidget menu;
        // The action is a child of the menu's window, which also deletes it. ShowDocumentsMenu is
        // given only that window, so it has to find the item from there.
        auto* item = new QAction(QStringLiteral("&Documentation"), &menu);
        item->setObjectName(QStringLiteral("mnuDocuments"));
        item->setVisible(false);
        QVERIFY(!ShowDocumentsMenu(&menu));
        QVERIFY(!item->isVisible());
        Touch(m_folder->Path() + QStringLiteral("Intake.PDF"));
        // The answer depends on the files present at the time of the call: the same item stays
        // hidden before the document exists and is shown after.
        QVERIFY(ShowDocumentsMenu(&menu));
        QVERIFY(item->isVisible());
    }
};

// The help and menu tests use widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestLaunchingHelp)
#include "tst_launching_help.moc"
