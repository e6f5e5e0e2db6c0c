// The help file shipped beside the program: a topic for every help context id
// the program uses (in its code and in the field rules of the shipped control
// database), reached from the contents list; and every window's Help Topics
// (F1), the login screen's HELP button and a message box's Help button open
// the help at their topic. Run over the shipped databases on SQLite and on the
// MariaDB server.
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "forms/Help.h"
#include "forms/RecordForm.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/Launching.h"
#include "services/ProgramTerminated.h"
#include "shell/frmLogin.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"
#include "state/RecordContext.h"
#include "state/ReportContext.h"
#include "state/SignedInUser.h"
#include "state/UserType.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <map>
#include <set>

using namespace platform;

namespace {

const QString kHelpFile = QStringLiteral(INTAKE_HELP_FILE);

// A client with a plan of each program, so that every client form opens for
// her (the shipped user 1 entered them).
const char* kRows = R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) VALUES ('111223333', 'Maria Guadalupe', 'Rodriguez-Villanueva', 1, #01/02/2020#);
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 3, #01/10/2024#, 1);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #01/10/2024#, 1);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 1, #01/10/2024#, 1);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 6, #01/10/2024#, 1);
)sql";

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The help file's topics: context id -> the topic's text without its markup.
std::map<qint32, QString> Topics(const QString& html)
{
    std::map<qint32, QString> topics;
    static const QRegularExpression section(QStringLiteral(R"re(<section\s+id="ctx-(\d+)"[^>]*>(.*?)</section>)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    for (auto it = section.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(2);
        text.remove(markup);
        topics[m.captured(1).toInt()] = text.simplified();
    }
    return topics;
}

// The context ids the program's code gives: the named constants of its
// screens and messages ("kHelpContext... = 3202").
std::map<qint32, QString> CodeContextIds()
{
    std::map<qint32, QString> ids;
    static const QRegularExpression constant(QStringLiteral(R"re(\bkHelpContext\w*\s*=\s*(\d+))re"));
    QDirIterator files(QStringLiteral(INTAKE_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        for (auto it = constant.globalMatch(ReadText(path)); it.hasNext();)
            ids[it.next().captured(1).toInt()] = path.mid(path.indexOf(QLatin1String("/src/")) + 1);
    }
    return ids;
}

// Records what the program asks the browser to open.
struct OpenedUrls {
    OpenedUrls()
    {
        gOpenDesktopUrl = [this](const QUrl& url) {
            urls << url;
            return true;
        };
    }
    ~OpenedUrls() { gOpenDesktopUrl = {}; }
    QList<QUrl> urls;
};

bool ShowActive(QWidget* screen)
{
    const QPointer<QWidget> shown(screen);
    screen->show();
    screen->raise();
    screen->activateWindow();
    for (int wait = 0; wait < 200 && shown && !shown->isActiveWindow(); ++wait)
        QTest::qWait(10);
    return shown && shown->isVisible() && shown->isActiveWindow();
}

} // namespace

class TestHelp : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    QString m_control;
    std::map<qint32, QString> m_topics;

    // The help at a topic, as the program names it.
    QUrl TopicUrl(qint32 id) const
    {
        QUrl url = QUrl::fromLocalFile(gHelpFile);
        url.setFragment(QStringLiteral("ctx-") + QString::number(id));
        return url;
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        // The program folder holds the help file the build shipped.
        gProgramFolder = m_folder.Path();
        gExeName = QStringLiteral("Intake");
        QVERIFY2(QFile::copy(kHelpFile, gProgramFolder + QStringLiteral("Intake.html")), qPrintable(kHelpFile));
        gHelpFile.clear();
        LocateHelpFile();
        QCOMPARE(gHelpFile, gProgramFolder + QStringLiteral("Intake.html"));
        m_topics = Topics(ReadText(gHelpFile));

        const QString data = FixtureConnection(m_backend, QStringLiteral("help_data"), ShippedStatements("data.sql") + QString::fromUtf8(kRows),
                                               m_folder);
        if (data.isEmpty())
            QSKIP("no MariaDB test server");
        gDataConnect = data;
        SetSQLGlobals();
        OpenDataConnection(data);
        m_control = FixtureConnection(m_backend, QStringLiteral("help_control"), ControlStatements(), m_folder);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(m_control);
        gUserAccess = {static_cast<int>(UserType::Administrator), 0};
        gUserID = 1;
        gUserFullName = QStringLiteral("Ada Admin");
        gCurrentSocSecNo = QStringLiteral("111223333");  // the client forms open for her
        gReportForm = QStringLiteral("MainMenu");  // the report menu lists the main menu's reports
        RegisterScreens();
    }

    void cleanupTestCase()
    {
        UnloadScreens();
        gDataConnection.reset();
        gControlDB.reset();
    }

    // The file is one page of topics, each reached from the contents list
    // and saying something; no two topics share an anchor.
    void contentsReachEveryTopic()
    {
        const QString html = ReadText(gHelpFile);
        QVERIFY(m_topics.size() >= 20);
        static const QRegularExpression anchor(QStringLiteral(R"re(id="ctx-(\d+)")re"));
        QStringList anchors;
        for (auto it = anchor.globalMatch(html); it.hasNext();)
            anchors << it.next().captured(1);
        QCOMPARE(anchors.size(), QSet<QString>(anchors.begin(), anchors.end()).size());
        QCOMPARE(static_cast<std::size_t>(anchors.size()), m_topics.size());

        static const QRegularExpression link(QStringLiteral(R"re(href="#ctx-(\d+)")re"));
        std::set<qint32> linked;
        for (auto it = link.globalMatch(html); it.hasNext();)
            linked.insert(it.next().captured(1).toInt());
        for (const auto& [id, text] : m_topics) {
            QVERIFY2(linked.count(id), qPrintable(QStringLiteral("no contents entry for topic ") + QString::number(id)));
            QVERIFY2(text.size() > 200, qPrintable(QStringLiteral("topic %1 says too little: %2").arg(id).arg(text)));
        }
        for (qint32 id : linked)
            QVERIFY2(m_topics.count(id), qPrintable(QStringLiteral("link to no topic: ") + QString::number(id)));
    }

    // Every context id of the code and of the control database's field rules
    // has its topic.
    void everyContextIdHasTopic()
    {
        std::map<qint32, QString> ids = CodeContextIds();
        // The ids the code gives today, so the search cannot go stale.
        for (qint32 known : {101, 1000, 3000, 3202})
            QVERIFY2(ids.count(known), qPrintable(QString::number(known)));

        Recordset rules;
        rules.Open(QStringLiteral("SELECT FormName, FieldName, HelpContextID FROM FormFieldsDisabled "
                                  "WHERE HelpContextID IS NOT NULL"),
                   *gControlDB, adOpenForwardOnly, adLockReadOnly);
        int rows = 0;
        for (; !rules.Eof(); rules.MoveNext(), ++rows)
            ids[rules.Value(2).toInt()] = rules.Value(0).toString() + u' ' + rules.Value(1).toString();
        QVERIFY(rows >= 20);  // every data form's own row at least

        QStringList missing;
        for (const auto& [id, where] : ids)
            if (id != 0 && !m_topics.count(id))
                missing << QString::number(id) + QStringLiteral(" (") + where + u')';
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no topic for ") + missing.join(QStringLiteral(", "))));
    }

    // Every window with Help Topics opens the help at its own topic on F1.
    void everyWindowOpensItsTopic()
    {
        QStringList withHelp;
        for (const QString& name : ScreenRegistry::Names()) {
            ScriptedMessages messages;
            OpenedUrls opened;
            QPointer<QWidget> screen;
            try {
                screen = ScreenRegistry::Load(name);
                if (auto* form = qobject_cast<RecordForm*>(screen.data()))
                    form->Form_Load();
            } catch (const ProgramTerminated&) {
            }
            QAction* contents = screen ? screen->findChild<QAction*>(QStringLiteral("mnuContents")) : nullptr;
            if (contents && contents->isVisible()) {
                withHelp << name;
                QVERIFY2(ShowActive(screen), qPrintable(name));
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.data(), Qt::Key_F1);
                QVERIFY2(opened.urls.size() == 1, qPrintable(name));
                const QUrl url = opened.urls.first();
                QCOMPARE(url.adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(gHelpFile));
                const qint32 id = url.fragment().mid(4).toInt();
                QVERIFY2(url.fragment().startsWith(QLatin1String("ctx-")) && id != 0,
                         qPrintable(name + QStringLiteral(" opens ") + url.toString()));
                QVERIFY2(m_topics.count(id), qPrintable(name + QStringLiteral(": no topic ") + QString::number(id)));
            }
            ScreenRegistry::Unload(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Making some screens closes the databases: open them again.
            OpenDataConnection(gDataConnect);
            gControlDB = std::make_unique<Connection>();
            gControlDB->Open(m_control);
        }
        for (const char* known : {"MainMenu", "frmDatabase", "frmReports", "frmIntake", "frmCaseNotes", "frmClosure",
                                  "frmVSPOST", "frmServer"})
            QVERIFY2(withHelp.contains(QLatin1String(known)), known);
    }

    // The login screen's HELP button and F1 open the login topic.
    void loginHelp()
    {
        OpenedUrls opened;
        frmLogin login;
        QVERIFY(ShowActive(&login));
        auto* help = login.findChild<QPushButton*>(QStringLiteral("cmdHelp"));
        QVERIFY(help);
        QTest::mouseClick(help, Qt::LeftButton);
        QTest::keyClick(&login, Qt::Key_F1);
        QCOMPARE(opened.urls, QList<QUrl>({TopicUrl(frmLogin::kHelpContextId), TopicUrl(frmLogin::kHelpContextId)}));
        QVERIFY(m_topics.count(frmLogin::kHelpContextId));
    }

    // A message box with a Help button opens its topic and stays to be
    // answered; the answer is the box's own button.
    void messageBoxHelpButton()
    {
        OpenedUrls opened;
        int shown = 0;
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, answer);
                return;
            }
            ++shown;
            QAbstractButton* button = box->button(shown == 1 ? QMessageBox::Help : QMessageBox::Ok);
            QVERIFY(button);
            button->click();
            if (shown == 1)
                QTimer::singleShot(10, answer);
        };
        QTimer::singleShot(10, answer);
        const int result = MsgBox(QStringLiteral("Server Installation is complete!\r\n"
                                                 "Please refer to HELP for Client Installation Instructions\r\n"),
                                  vbOKOnly | vbInformation, QStringLiteral("Server Installation"), 101);
        QCOMPARE(result, int(vbOK));
        QCOMPARE(shown, 2);
        QCOMPARE(opened.urls, QList<QUrl>({TopicUrl(101)}));
        QVERIFY(m_topics.count(101));
        // The topic names the menu item the update's completion message names.
        QVERIFY(m_topics.at(101).contains(QLatin1String("Database, Change Database Location...")));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestHelp)
#include "tst_help.moc"
