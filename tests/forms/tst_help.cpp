// The help file shipped beside the program: a topic for every help context id
// the program uses (in its code and in the field rules of the shipped control
// database), reached from the contents list; and every window's Help Topics
// (F1), the login screen's HELP button and a message box's Help button open
// the help at their topic; and each topic tells the truth: every caption it
// names is on its window as the user sees it, every message it explains is
// one its window's code shows. Run over the shipped databases on SQLite and
// on the MariaDB server.
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "forms/window/Help.h"
#include "forms/template/RecordForm.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/Launching.h"
#include "services/ProgramTerminated.h"
#include "shell/frmLogin.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "state/ReportContext.h"
#include "state/UserType.h"
#include "support/FormTesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>

#include <functional>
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

// A name the help gives its reader: a caption of the topic's window (marked
// class="field") or a message the window shows (class="msg"; "..." stands
// for what the message fills in).
struct HelpName {
    QString topic;  // the section's anchor: "ctx-2300", "forms"
    bool message = false;
    QString text;
};

QString PlainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

std::vector<HelpName> HelpNames(const QString& html, QStringList* topics)
{
    std::vector<HelpName> names;
    static const QRegularExpression section(QStringLiteral("<section\\s+id=\"([^\"]+)\"[^>]*>(.*?)</section>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marked(QStringLiteral("<(\\w+)\\s[^>]*\\bclass=\"(field|msg)\"[^>]*>(.*?)</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto it = section.globalMatch(html); it.hasNext();) {
        const auto s = it.next();
        *topics << s.captured(1);
        for (auto m = marked.globalMatch(s.captured(2)); m.hasNext();) {
            const auto name = m.next();
            names.push_back({s.captured(1), name.captured(2) == QLatin1String("msg"), PlainText(name.captured(3))});
        }
    }
    return names;
}

// A caption as the user reads it: no closing colon.
QString CaptionKey(QString text)
{
    text = text.simplified();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// A button's, menu's or tab's caption without its accelerator marks ("&File"
// reads "File", "&&" reads "&").
QString WithoutAccelerators(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// Whether the user sees W on WINDOW (once its tab or menu is shown): no
// widget between them was hidden, other than a tab's page.
bool Shown(const QWidget* w, const QWidget* window)
{
    if (auto* menu = qobject_cast<const QMenu*>(w))
        return menu->menuAction()->isVisible();
    for (; w && w != window; w = w->parentWidget()) {
        const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        if (hidden && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

// The captions, labels, buttons, tabs, menus and fixed list items a window
// shows.
QSet<QString> WindowTexts(QWidget* window)
{
    QStringList texts{window->windowTitle(), window->windowTitle().section(QStringLiteral(" - "), 1)};
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!Shown(w, window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << PlainText(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << WithoutAccelerators(button->text()) << button->toolTip();
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            texts << WithoutAccelerators(frame->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << WithoutAccelerators(tabs->tabText(i));
        else if (auto* menu = qobject_cast<QMenu*>(w))
            texts << WithoutAccelerators(menu->title());
        else if (auto* list = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
    }
    for (QAction* action : window->findChildren<QAction*>())
        if (action->isVisible())
            texts << WithoutAccelerators(action->text()) << action->toolTip();
    QSet<QString> keys;
    for (const QString& text : texts)
        keys << CaptionKey(text);
    return keys;
}

// The string literals of a C++ source, comments left out. Literals joined
// by "+" alone (or by a line break the program adds: vbCrLf) are one text,
// so that a message written over several lines reads as shown.
QStringList SourceTexts(const QString& code)
{
    struct Literal {
        qsizetype begin, end;
        QString text;
    };
    std::vector<Literal> literals;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'/' && code.mid(i, 2) == QLatin1String("//")) {
            i = code.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (c == u'/' && code.mid(i, 2) == QLatin1String("/*")) {
            i = code.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == u'\'') {
            for (++i; i < code.size() && code[i] != u'\''; ++i)
                if (code[i] == u'\\')
                    ++i;
        } else if (c == u'"' && i > 0 && code[i - 1] == u'R') {
            const qsizetype open = code.indexOf(u'(', i);
            const QString close = u')' + code.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = code.indexOf(close, open);
            if (open < 0 || end < 0)
                break;
            literals.push_back({i, end + close.size(), code.mid(open + 1, end - open - 1)});
            i = end + close.size() - 1;
        } else if (c == u'"') {
            Literal literal{i, i, {}};
            for (++i; i < code.size() && code[i] != u'"'; ++i) {
                if (code[i] == u'\\' && i + 1 < code.size()) {
                    const QChar e = code[++i];
                    literal.text += e == u'n' || e == u'r' || e == u't' ? QChar(u' ') : e;
                } else {
                    literal.text += code[i];
                }
            }
            literal.end = i + 1;
            literals.push_back(literal);
        }
    }
    static const QRegularExpression joining(QStringLiteral("^(\\s|[+()]|QStringLiteral|QLatin1String|QString|u8|vbCrLf|kCrLf)*$"));
    static const QRegularExpression lineBreak(QStringLiteral("vbCrLf|kCrLf"));
    QStringList texts;
    QString run;
    for (std::size_t k = 0; k < literals.size(); ++k) {
        if (k > 0) {
            const QString gap = code.mid(literals[k - 1].end, literals[k].begin - literals[k - 1].end);
            if (gap.contains(joining)) {
                run += gap.contains(lineBreak) ? QStringLiteral(" ") : QString();
            } else {
                texts << run.simplified();
                run.clear();
            }
        }
        run += literals[k].text;
    }
    texts << run.simplified();
    return texts;
}

// The texts of every source under src/ whose path (from src/) starts with
// one of PREFIXES.
// The texts of the shipped rows of a db/*.sql file (quoted with ', a quote
// doubled): the import log's headings are rows of ErrorCodes.
QStringList ShippedRowTexts(const QString& sql)
{
    QStringList texts;
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'')*)'"));
    for (auto match = quoted.globalMatch(QString(sql).remove(comment)); match.hasNext();)
        texts << match.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    return texts;
}

QStringList CodeTexts(const QStringList& prefixes)
{
    QStringList texts;
    for (const QString& prefix : prefixes)
        if (prefix.startsWith(QLatin1String("db/")))
            texts << ShippedRowTexts(ReadText(QStringLiteral(INTAKE_SOURCE_DIR "/") + prefix));
    const QString root = QStringLiteral(INTAKE_SOURCE_DIR "/src/");
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size());
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return relative.startsWith(p); }))
            texts << SourceTexts(ReadText(path));
    }
    return texts;
}

// The frame every plan screen stands on, with its RASI and milestone lines.
const QStringList kPlanFrame = {QStringLiteral("serviceplans/Plan"), QStringLiteral("serviceplans/Rasi")};

// The sources named after the screens (folder/frmName.*, folder/frmNameData.*,
// as prefixes from src/): where a topic's window finds its messages when
// kTopicSources names nothing else for it.
QStringList ScreenSources(const QStringList& screens)
{
    QStringList prefixes;
    const QString root = QStringLiteral(INTAKE_SOURCE_DIR "/src/");
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        for (const QString& screen : screens)
            if (file.fileName().startsWith(screen))
                prefixes << file.filePath().mid(root.size()).chopped(file.fileName().size()) + screen;
    }
    prefixes.removeDuplicates();
    return prefixes;
}

// Where each topic's window finds its messages: the sources of the screen
// (paths from src/, as prefixes) besides those every window shares; a
// topic not listed takes the sources named after its screens.
const std::map<QString, QStringList> kTopicSources = {
    {QStringLiteral("forms"), {}},
    {QStringLiteral("ctx-3202"), {QStringLiteral("shell/frmLogin")}},
    {QStringLiteral("ctx-1000"), {QStringLiteral("shell/MainMenu"), QStringLiteral("shell/WebUpdate"), QStringLiteral("startup/")}},
    {QStringLiteral("ctx-1010"), {QStringLiteral("startup/frmDatabase"), QStringLiteral("startup/StartupSequence"),
                                  QStringLiteral("databases/ControlDatabase"), QStringLiteral("databases/DataDatabase")}},
    {QStringLiteral("ctx-2000"), {QStringLiteral("intake/")}},
    {QStringLiteral("ctx-2100"), {QStringLiteral("authorizations/frmAuthorization")}},
    {QStringLiteral("ctx-2110"), {QStringLiteral("authorizations/frmPhotoRelease")}},
    {QStringLiteral("ctx-2120"), {QStringLiteral("authorizations/frmStateAuthorization")}},
    {QStringLiteral("ctx-2200"), {QStringLiteral("casenotes/frmCaseNotes"), QStringLiteral("casenotes/frmCaseNoteHistory")}},
    {QStringLiteral("ctx-2210"), {QStringLiteral("casenotes/frmCaseNoteHistory")}},
    {QStringLiteral("ctx-2300"), {QStringLiteral("outcomes/frmPlacement")}},
    {QStringLiteral("ctx-2310"), {QStringLiteral("outcomes/frmFollowUp")}},
    {QStringLiteral("ctx-2320"), {QStringLiteral("outcomes/frmClosure")}},
    {QStringLiteral("ctx-2330"), {QStringLiteral("outcomes/frmStatusReport"), QStringLiteral("casenotes/frmCaseNoteHistory")}},
    {QStringLiteral("ctx-2400"), kPlanFrame + QStringList{QStringLiteral("serviceplans/frmVSPEPJDP")}},
    {QStringLiteral("ctx-2410"), kPlanFrame + QStringList{QStringLiteral("serviceplans/frmVSPOST")}},
    {QStringLiteral("ctx-2420"), kPlanFrame + QStringList{QStringLiteral("serviceplans/frmVSPJAR")}},
    {QStringLiteral("ctx-2430"), kPlanFrame + QStringList{QStringLiteral("serviceplans/frmVSPCAST")}},
    {QStringLiteral("ctx-3000"), {QStringLiteral("reportmenu/frmReports"), QStringLiteral("reportmenu/PrintReports"), QStringLiteral("reports/base/")}},
    {QStringLiteral("ctx-1100"), {QStringLiteral("shell/frmUsers")}},
    {QStringLiteral("ctx-1110"), {QStringLiteral("shell/frmPassword")}},
    {QStringLiteral("ctx-4000"), {QStringLiteral("reference/frmDistricts")}},
    {QStringLiteral("ctx-4010"), {QStringLiteral("reference/frmDRCounselors")}},
    {QStringLiteral("ctx-4020"), {QStringLiteral("reference/frmSetup")}},
    {QStringLiteral("ctx-4030"), {QStringLiteral("reference/frmContracts")}},
    {QStringLiteral("ctx-5000"), {QStringLiteral("installation/"), QStringLiteral("shell/MainMenu"), QStringLiteral("startup/TestDatabaseStatus"),
                                  QStringLiteral("startup/InterruptedUpdateCheck"), QStringLiteral("databases/InterruptedUpdate"),
                                  QStringLiteral("platform/ui/LockWaitDialog")}},
    {QStringLiteral("ctx-5100"), {QStringLiteral("import/"), QStringLiteral("shell/MainMenu"), QStringLiteral("db/data.sql")}},
    {QStringLiteral("ctx-101"), {QStringLiteral("installation/"), QStringLiteral("services/NetworkUpdate"), QStringLiteral("startup/TestDatabaseStatus"),
                                 QStringLiteral("databases/ControlDatabase")}},
};
// What every window shows alike: the record-form template, the client
// forms' header and lists, the box checks.
const QStringList kSharedSources = {QStringLiteral("forms/"), QStringLiteral("clientforms/"), QStringLiteral("rules/")};

// The shared rules a window's own code calls (the call as the code writes
// it), with pieces of each message the rule then shows the user: the
// window's topic explains each, or, for a box every record form checks
// alike, the topic of record forms does.
struct RaisedMessages {
    const char* call;
    QStringList pieces;
    bool recordFormsTopic = false;  // explained once for every record form
};
const RaisedMessages kRaisedMessages[] = {
    {"CheckContractExpiration(",
     {QStringLiteral("This Service Contract will terminate in"), QStringLiteral("This Service Contract terminates TODAY"),
      QStringLiteral("This Service Contract has EXPIRED"), QStringLiteral("Please do not provide any Contract Services")}},
    {"ShowCaseNoteHistory(", {QStringLiteral("There is no"), QStringLiteral("in specified")}},
    {"SalaryBoxValid(", {QStringLiteral("its monthly wage would be more than"), QStringLiteral("Please enter no more than")}},
    {"DuplicateOfficeMessage(", {QStringLiteral("already exists"), QStringLiteral("Adding this record would cause a duplicate record")}},
    {"DuplicateCounselorMessage(", {QStringLiteral("This Counselor already exists in the database.")}},
    {"Kind::Zip", {QStringLiteral("is not a ZIP code")}, true},
    {"Kind::Money",
     {QStringLiteral("is not an amount in dollars and cents"), QStringLiteral("Please enter an amount from $0.00 to")}, true},
};

// The code of every source under src/ whose path (from src/) starts with one of PREFIXES.
QString SourceCode(const QStringList& prefixes)
{
    QString code;
    const QString root = QStringLiteral(INTAKE_SOURCE_DIR "/src/");
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size());
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return relative.startsWith(p); }))
            code += ReadText(path);
    }
    return code;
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

    // Makes each registered screen as the program does and hands it to
    // VISIT, then unloads it again.
    void ForEachScreen(const std::function<void(const QString&, QWidget*)>& visit)
    {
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
            if (screen)
                visit(name, screen);
            ScreenRegistry::Unload(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Making some screens closes the databases: open them again.
            OpenDataConnection(TestSession().gDataConnect);
            gControlDB = std::make_unique<Connection>();
            gControlDB->Open(m_control);
            if (QTest::currentTestFailed())
                return;
        }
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
        TestSession().gDataConnect = data;
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(data);
        m_control = FixtureConnection(m_backend, QStringLiteral("help_control"), ControlStatements(), m_folder);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(m_control);
        TestSession().gUserAccess = {static_cast<int>(UserType::Administrator), 0};
        TestSession().gUserID = 1;
        TestSession().gUserFullName = QStringLiteral("Ada Admin");
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");  // the client forms open for her
        gReportForm = QStringLiteral("MainMenu");  // the report menu lists the main menu's reports
        RegisterScreens(TestSession());
    }

    void cleanupTestCase()
    {
        UnloadScreens();
        TestSession().gDataConnection.reset();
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
        ForEachScreen([&](const QString& name, QWidget* screen) {
            QAction* contents = screen->findChild<QAction*>(QStringLiteral("mnuContents"));
            if (!contents || !contents->isVisible())
                return;
            withHelp << name;
            OpenedUrls opened;
            QVERIFY2(ShowActive(screen), qPrintable(name));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_F1);
            QVERIFY2(opened.urls.size() == 1, qPrintable(name));
            const QUrl url = opened.urls.first();
            QCOMPARE(url.adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(gHelpFile));
            const qint32 id = url.fragment().mid(4).toInt();
            QVERIFY2(url.fragment().startsWith(QLatin1String("ctx-")) && id != 0,
                     qPrintable(name + QStringLiteral(" opens ") + url.toString()));
            QVERIFY2(m_topics.count(id), qPrintable(name + QStringLiteral(": no topic ") + QString::number(id)));
        });
        for (const char* known : {"MainMenu", "frmDatabase", "frmReports", "frmIntake", "frmCaseNotes", "frmClosure",
                                  "frmVSPOST", "frmServer"})
            QVERIFY2(withHelp.contains(QLatin1String(known)), known);
    }

    // Every caption a topic names is on its window, and every message it
    // explains is one its window's code shows: the help says what the user
    // sees.
    void topicsNameWhatTheirWindowsShow()
    {
        std::map<QString, QSet<QString>> captions;  // topic -> its windows' captions
        std::map<QString, QStringList> screens;     // topic -> its windows' names
        ForEachScreen([&](const QString& name, QWidget* screen) {
            const int id = screen->property("HelpContextID").toInt();
            if (id != 0)
                screens[QStringLiteral("ctx-") + QString::number(id)] << name;
            if (id != 0) {
                // As the signed-in user sees it: some windows set their
                // commands when they are shown.
                screen->show();
                QCoreApplication::processEvents();
            }
            if (id != 0 && screen)
                captions[QStringLiteral("ctx-") + QString::number(id)] += WindowTexts(screen);
            if (qobject_cast<RecordForm*>(screen))
                captions[QStringLiteral("forms")] += WindowTexts(screen);  // what every record form shows
        });
        QVERIFY(captions[QStringLiteral("ctx-2300")].contains(QStringLiteral("Hours/Day")));  // the windows were read

        QStringList topics;
        const std::vector<HelpName> names = HelpNames(ReadText(gHelpFile), &topics);
        const QStringList shared = CodeTexts(kSharedSources);
        QStringList failed;
        for (const QString& topic : topics) {
            QStringList& misses = failed;
            const auto listed = kTopicSources.find(topic);
            const QStringList sources = listed != kTopicSources.end() ? listed->second : ScreenSources(screens[topic]);
            if (listed == kTopicSources.end() && sources.isEmpty()) {
                misses << topic + QStringLiteral(": no window sources known");
                continue;
            }
            const QStringList code = CodeTexts(sources) + shared;
            const QSet<QString>& window = captions[topic];
            int checked = 0;
            for (const HelpName& name : names) {
                if (name.topic != topic)
                    continue;
                ++checked;
                bool found = true;
                if (name.message) {
                    // Each piece between the parts the program fills in.
                    for (const QString& piece : name.text.split(QStringLiteral("..."), Qt::SkipEmptyParts)) {
                        // The quotes and stops around a filled-in part are the program's own.
                        static const QRegularExpression edges(QStringLiteral("^[\\s'.]+|[\\s'.]+$"));
                        const QString text = QString(piece).remove(edges);
                        if (text.isEmpty())
                            continue;
                        found = found && std::any_of(code.begin(), code.end(), [&](const QString& c) { return c.contains(text); });
                    }
                } else {
                    const QString key = CaptionKey(name.text);
                    found = window.contains(key)
                        || (window.isEmpty() && std::any_of(code.begin(), code.end(), [&](const QString& c) { return CaptionKey(c) == key; }));
                }
                if (!found)
                    misses << topic + (name.message ? QStringLiteral(" message: ") : QStringLiteral(" caption: ")) + name.text;
            }
            if (checked < 3)
                misses << topic + QStringLiteral(": names too few of its window's captions and messages");
        }
        for (const QString& miss : failed)
            qWarning("%s", qPrintable(miss));
        QVERIFY2(failed.isEmpty(), qPrintable(QString::number(failed.size()) + QStringLiteral(" names the windows do not show")));
    }

    // What the shared rules a window calls show its user (a contract about
    // to end, a ZIP or an amount refused, a duplicate office) is explained
    // in the window's topic: nobody meets a message the help is silent on.
    void topicsExplainWhatSharedRulesRaise()
    {
        QStringList topics;
        const std::vector<HelpName> names = HelpNames(ReadText(gHelpFile), &topics);
        auto explained = [&](const QString& topic) {
            QStringList texts;
            for (const HelpName& name : names)
                if (name.message && name.topic == topic)
                    texts << name.text;
            return texts;
        };
        const QStringList recordForms = explained(QStringLiteral("forms"));
        QStringList missing;
        int calls = 0;
        for (const auto& [topic, sources] : kTopicSources) {
            if (sources.isEmpty())
                continue;
            const QString code = SourceCode(sources);
            const QStringList own = explained(topic);
            for (const RaisedMessages& rule : kRaisedMessages) {
                if (!code.contains(QLatin1String(rule.call)))
                    continue;
                ++calls;
                const QStringList told = rule.recordFormsTopic ? own + recordForms : own;
                for (const QString& piece : rule.pieces)
                    if (std::none_of(told.begin(), told.end(), [&](const QString& t) { return t.contains(piece); }))
                        missing << topic + QStringLiteral(" (") + QLatin1String(rule.call) + QStringLiteral("): ") + piece;
            }
        }
        QVERIFY(calls >= 10);  // the windows' code was read: contracts, ZIPs, amounts, salaries, duplicates
        for (const QString& miss : missing)
            qWarning("%s", qPrintable(miss));
        QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + QStringLiteral(" messages no topic explains")));
    }

    // The login screen's HELP button and F1 open the login topic.
    void loginHelp()
    {
        OpenedUrls opened;
        frmLogin login(TestSession());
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
