// A data database that lost a table, on SQLite and on the MariaDB server.
// Every registered screen is opened once with each table it reads taken
// away; it chooses the client and runs its commands (the moves, Modify-Save,
// New-Cancel, New-Save, Find, Print, Delete, Return): the program never ends,
// the missing table is named, a save keeps every value of a selection list
// whose items could not be read, and a screen whose own table is gone still
// lets the user out by Return. The counselors' screen keeps a counselor's
// district, branch and job title when their tables are gone.
//
// The tables each screen reads are found by watching the statements the
// screen runs on SQLite through the same steps; the server run uses the
// same list.
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "databases/DataDatabase.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/LookupFailure.h"
#include "forms/template/RecordForm.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "support/FormTesting.h"
#include "support/ScreenWalk.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace platform;
using namespace walk;

namespace {

using Command = RecordForm::Command;

// Tables read by each screen, found on SQLite.
QMap<QString, QStringList>& TablesRead()
{
    static QMap<QString, QStringList> tables;
    return tables;
}

} // namespace

class TestDroppedTables : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    // Takes the table away under another name for the length of a case.
    struct TableAway {
        explicit TableAway(QString name) : table(std::move(name))
        {
            TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ") + table
                                     + QStringLiteral("_away"));
        }
        ~TableAway()
        {
            EnsureDatabasesOpen();
            TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("_away RENAME TO ") + table);
        }
        TableAway(const TableAway&) = delete;
        TableAway& operator=(const TableAway&) = delete;
        QString table;
    };

    void SignIn() { SignInWalker(); }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        m_connect = StartFormTest(m_backend, QStringLiteral("dropped_tables"),
                                  ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(m_connect);
        OpenControlFile(m_folder);
        SetWalkDatabases(m_connect, JetConnection(m_folder.Path() + QStringLiteral("Intake.CFG")));
        RemoveTypedRows(true);  // the rows every case starts from
        RegisterScreens(TestSession());
        SignIn();
        if (m_backend != QLatin1String("sqlite"))
            return;
        // Which tables each screen reads through the steps.
        QStringList problems;
        TablesRead() = FindTablesRead(problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void cleanup()
    {
        UnloadEverything();
        EnsureDatabasesOpen();
        RemoveTypedRows();
        SignIn();
    }

    void cleanupTestCase()
    {
        UnloadEverything();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
    }

    // Every screen with each table it reads taken away.
    void everyScreenWithoutEachTable()
    {
        QVERIFY2(TablesRead().size() > 20, "the screens' tables were not found");
        QVERIFY(TablesRead().value(QStringLiteral("frmCaseNotes")).contains(QStringLiteral("StateAuthorization")));
        QStringList problems;
        int cases = 0;
        for (auto it = TablesRead().cbegin(); it != TablesRead().cend(); ++it) {
            for (const QString& table : it.value()) {
                ++cases;
                Answers answers;
                {
                    const TableAway away(table);
                    SignIn();
                    DriveScreen(it.key(), problems);
                    UnloadEverything();
                }
                RemoveTypedRows();
                const QString where = it.key() + QStringLiteral(" without ") + table + QStringLiteral(": ");
                // The table is named, whatever read it first; without a
                // table it may lack the screen works on and names nothing.
                if (!TableMayBeMissing(table) && !answers.Prompts().join(u'|').contains(u'\'' + table + u'\'', Qt::CaseInsensitive))
                    problems << where + QStringLiteral("the table was not named");
                for (const QString& prompt : answers.Prompts())
                    if (prompt.contains(QLatin1String("Unexpected Error")) || prompt.contains(QLatin1String("Part of this screen")))
                        problems << where + prompt;
            }
        }
        QVERIFY(cases > 50);
        for (const QString& problem : problems)
            qWarning("%s", qPrintable(problem));  // every one: the failure's own text is cut short
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + QStringLiteral(" problems")));
    }

    // The paths that ended the program, each with the table named.
    void missingTableIsNamed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::newRow("case notes without authorizations") << "frmCaseNotes" << "StateAuthorization";
        QTest::newRow("authorizations without counselors") << "frmStateAuthorization" << "DRCounselors";
        QTest::newRow("counselors without districts") << "frmDRCounselors" << "Districts";
        QTest::newRow("counselors without job titles") << "frmDRCounselors" << "JobTitles";
    }
    void missingTableIsNamed()
    {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        Answers answers;
        QStringList problems;
        {
            const TableAway away(table);
            DriveScreen(screen, problems);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const QString named = u'\'' + table + QStringLiteral("' is missing from the data database.");
        const qsizetype told = std::count_if(answers.Prompts().cbegin(), answers.Prompts().cend(), [&](const QString& p) {
            return p.contains(named, Qt::CaseInsensitive);
        });
        QVERIFY2(told == 1, qPrintable(answers.Prompts().join(u'\n')));
    }

    // A state authorization used by a case note is not deleted while the
    // case notes cannot be read: the delete is refused, naming the table.
    void authorizationKeptWithoutCaseNotes()
    {
        Answers answers;
        const TableAway away(QStringLiteral("CaseNotes"));
        auto* form = qobject_cast<RecordForm*>(ScreenRegistry::Load(QStringLiteral("frmStateAuthorization")));
        QVERIFY(form);
        try {
            form->Form_Load();
            form->show();
            form->RunCommand(Command::Delete);
        } catch (const ProgramTerminated&) {
            QFAIL(qPrintable(answers.Prompts().join(u'\n')));
        }
        QVERIFY2(answers.Prompts().contains(QStringLiteral("The record could not be deleted.\r\nThe table 'CaseNotes' is missing "
                                                           "from the data database.  Please contact Information Services."),
                                            Qt::CaseInsensitive),
                 qPrintable(answers.Prompts().join(u'\n')));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM StateAuthorization"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(rs.Value(0).toInt(), 1);
    }

    // A counselor changed while the lists' tables are gone keeps the
    // district, branch and job title stored, and takes the new phone.
    void counselorKeepsOfficeWithoutItsLists_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("districts") << "Districts";
        QTest::newRow("job titles") << "JobTitles";
    }
    void counselorKeepsOfficeWithoutItsLists()
    {
        QFETCH(QString, table);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE DRCounselors SET Phone = '5550001111', DistNo = 10, BranchNo = 0, JobTitleID = 2 WHERE DRCounselorID = 1"));
        Answers answers;
        const TableAway away(table);
        auto* form = qobject_cast<RecordForm*>(ScreenRegistry::Load(QStringLiteral("frmDRCounselors")));
        QVERIFY(form);
        form->Form_Load();
        form->show();
        QCOMPARE(Box(form, "txtCounselorName")->text(), kClientName);
        QVERIFY(Click(form, "modify"));
        Type(form, "txtPhone", QStringLiteral("(512) 555-0199"));
        QVERIFY(Click(form, "save"));
        QCOMPARE(form->RecordModeOf(0), qint16(ModeBrowse));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT DistNo, BranchNo, JobTitleID, Phone FROM DRCounselors WHERE DRCounselorID = 1"),
                *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(Rows(rs), QStringLiteral("10,0,2,5125550199"));
        QCOMPARE(answers.Prompts().size(), 1);
        QVERIFY2(answers.Prompts().first().contains(u'\'' + table + u'\'', Qt::CaseInsensitive),
                 qPrintable(answers.Prompts().first()));
    }

    // A screen whose own table is gone says so once and offers Return (its
    // menu item, its toolbar key and Ctrl+R); its fields and other commands
    // stay off, and Return brings the main menu back.
    void screenWithoutItsTableOffersReturn()
    {
        Answers answers;
        const TableAway away(QStringLiteral("DRCounselors"));
        ScreenRegistry::Show(QStringLiteral("MainMenu"));
        QPointer<QWidget> screen = ScreenRegistry::Show(QStringLiteral("frmDRCounselors"));
        auto* form = qobject_cast<RecordForm*>(screen.data());
        QVERIFY(form);
        QVERIFY(form->isVisible());
        // The server names its tables in small letters.
        QCOMPARE(answers.Prompts().size(), 1);
        QCOMPARE(answers.Prompts().first().compare(QStringLiteral("The table 'DRCounselors' is missing from the data database.\r\n"
                                                                  "This screen cannot be used until it is restored.  Please "
                                                                  "contact Information Services."),
                                                   Qt::CaseInsensitive),
                 0);
        QVERIFY(!ScreenRegistry::Find(QStringLiteral("MainMenu"))->isVisible());
        QVERIFY(!form->centralWidget()->isEnabled());
        QVERIFY(Enabled(form, "return"));
        auto* toolbar = form->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QVERIFY(toolbar);
        for (const char* key : {"modify", "new", "movenext", "search"}) {
            QVERIFY2(!Enabled(form, key), key);
            const QWidget* button = toolbar->widgetForAction(ToolbarButton(form, QString::fromLatin1(key)));
            QVERIFY2(button && !button->isEnabled(), key);
        }
        QAction* back = form->Menu(QStringLiteral("mnuReturn"));
        QVERIFY(back && back->isEnabled() && MenuItemShown(back));
        QCOMPARE(back->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screens to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot))
            form->grab().save(shot + QStringLiteral("/frmDRCounselors-without-its-table.png"));
        form->RunCommand(Command::Modify);
        QVERIFY(form->RecordModeOf(0) != ModeModify);
        QVERIFY(Click(form, "return"));
        Settle();
        QVERIFY(!screen || !screen->isVisible());
        QVERIFY(ScreenRegistry::Find(QStringLiteral("MainMenu"))->isVisible());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestDroppedTables)

#include "tst_dropped_tables.moc"
