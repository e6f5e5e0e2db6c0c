// A data database with a damaged table, on SQLite and on the MariaDB server.
// The file opens and most tables read, but one table's pages (or the index
// its client's rows are found through) hold garbage, as a power cut during a
// write on a file share leaves them; on the server the table's engine file is
// gone. Every registered screen that reads the table is walked over each
// damage (the client chosen, the moves, Modify-Save, New-Cancel, New-Save,
// Find, every printout its Print offers, Delete, Return): the program never
// ends, the user is told whenever the engine met the damage, a save over the
// damaged table never passes for done, and a save keeps every value of a
// selection list whose items could not be read.
#include "app/ScreenList.h"
#include "forms/window/DataControls.h"
#include "forms/template/RecordForm.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/frmReports.h"
#include "services/CloseDatabases.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/ReportRequest.h"
#include "support/DamagedTables.h"
#include "support/FormTesting.h"
#include "support/ScreenWalk.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <sqlite3.h>

using namespace platform;
using namespace walk;

namespace {

using Command = RecordForm::Command;

// The tables whose damage the walk meets: the clients, the case notes, the
// authorizations, a plan of each kind, the placements and a lookup table.
const QStringList kTables{QStringLiteral("Intake"),  QStringLiteral("CaseNotes"), QStringLiteral("StateAuthorization"),
                          QStringLiteral("VSPCAST"), QStringLiteral("VSPEPJDP"),  QStringLiteral("VSPOST"),
                          QStringLiteral("VSPJAR"),  QStringLiteral("Placements"), QStringLiteral("Districts")};

// How often SQLite met a damaged page, from its own log.
QAtomicInt g_corruptions;
void LogFromSqlite(void*, int code, const char*)
{
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        g_corruptions.fetchAndAddRelaxed(1);
}

// Faults the walk finds that are not mended yet, by screen and table: each
// is still reported (as an expected failure) until it is.
const QStringList kOpen;

// Tables read by each screen, found on SQLite.
QMap<QString, QStringList>& TablesRead()
{
    static QMap<QString, QStringList> tables;
    return tables;
}

// Whether a message tells the user of the damage: the system's own words,
// or a report's failure with the engine's.
bool TellsDamage(const QString& prompt)
{
    return prompt.contains(QLatin1String("damaged"), Qt::CaseInsensitive)
        || prompt.startsWith(QLatin1String("The report could not be completed"));
}

bool FormWritesTable(RecordForm* form, const QString& table)
{
    try {
        Recordset& rs = form->RecordsetOf(form->CurrentTab());
        return rs.IsOpen()
            && rs.Source().contains(QRegularExpression(QStringLiteral("\\bFROM\\s+\\[?") + table + QStringLiteral("\\b"),
                                                       QRegularExpression::CaseInsensitiveOption));
    } catch (const DataError&) {
        return false;
    }
}

} // namespace

class TestDamagedTables : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    QString m_path;      // the SQLite data database
    QString m_pristine;  // its copy as every case starts from it

    bool Sqlite() const { return m_backend == QLatin1String("sqlite"); }

    // The data connections closed and the file as every case starts from it.
    void Restore()
    {
        UnloadEverything();
        rtnCloseDatabase(TestSession());
        QFile::remove(m_path);
        QVERIFY(QFile::copy(m_pristine, m_path));
    }

    // The table damaged for a case: on SQLite its pages or its client index
    // overwritten while no connection holds the file; on the server its
    // engine file (tablespace) gone, the table kept aside.
    QString Damage(const QString& table, damage::Kind kind)
    {
        if (Sqlite()) {
            Restore();
            return damage::Damage(m_path, table, kind);
        }
        EnsureDatabasesOpen();
        const QString name = table.toLower();
        QSqlQuery q(TestSession().gDataConnection->Database());
        for (const QString& sql : {QStringLiteral("RENAME TABLE %1 TO %1_kept"), QStringLiteral("CREATE TABLE %1 LIKE %1_kept"),
                                   QStringLiteral("ALTER TABLE %1 DISCARD TABLESPACE")})
            if (!q.exec(sql.arg(name)))
                return {};
        return QStringLiteral("table ") + table + QStringLiteral(", tablespace discarded");
    }

    void Mend(const QString& table)
    {
        if (Sqlite()) {
            Restore();
            EnsureDatabasesOpen();
            return;
        }
        EnsureDatabasesOpen();
        QSqlQuery q(TestSession().gDataConnection->Database());
        const QString name = table.toLower();
        if (q.exec(QStringLiteral("SHOW TABLES LIKE '%1_kept'").arg(name)) && q.next()) {
            q.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(name));
            q.exec(QStringLiteral("RENAME TABLE %1_kept TO %1").arg(name));
        }
        RemoveTypedRows();
    }

    // Every printout the report menu offers, run to text over the damage.
    static void RunEveryPrintout(QWidget* window)
    {
        auto* menu = qobject_cast<frmReports*>(window);
        auto* names = menu ? menu->findChild<QComboBox*>(QStringLiteral("cboReportNames")) : nullptr;
        if (!names)
            return;
        for (int i = 0; i < names->count() && menu->isVisible(); ++i) {
            const ReportRegistration* registration = FindReportRegistration(names->itemData(i).toInt());
            if (!registration || registration->contractService != 0)
                continue;  // a contract's report shows its goals' screen first
            names->setCurrentIndex(i);
            menu->RunSelectedReport(OutputText);
        }
    }

    // One screen walked over one damage; what went wrong is added to PROBLEMS.
    void Walk(const QString& screen, const QString& table, damage::Kind kind, QStringList& problems)
    {
        const QString damaged = Damage(table, kind);
        const QString where = screen + QStringLiteral(" over ") + (damaged.isEmpty() ? table : damaged) + QStringLiteral(": ");
        if (damaged.isEmpty()) {
            if (kind == damage::Kind::TablePages)
                problems << where + QStringLiteral("the table could not be damaged");
            Mend(table);
            return;
        }
        const int before = g_corruptions.loadRelaxed();
        Answers answers;
        WalkHooks hooks;
        hooks.onReportMenu = RunEveryPrintout;
        // A save whose statements met the damage stays open for another try
        // or Cancel, and says why.
        int beforeSave = 0;
        qsizetype promptsBeforeSave = 0;
        hooks.beforeSave = [&](RecordForm*, const char*) {
            beforeSave = g_corruptions.loadRelaxed();
            promptsBeforeSave = answers.Prompts().size();
        };
        hooks.afterSave = [&](RecordForm* form, const char* what) {
            const bool met = (!Sqlite() || g_corruptions.loadRelaxed() > beforeSave) && FormWritesTable(form, table);
            if (!met || form->RecordModeOf(form->CurrentTab()) != ModeBrowse)
                return;
            if (std::none_of(answers.Prompts().cbegin() + promptsBeforeSave, answers.Prompts().cend(), TellsDamage))
                problems << where + QLatin1String(what) + QStringLiteral(" save passed for done");
        };
        QStringList found;
        try {
            SignInWalker();
            DriveScreen(screen, found, hooks);
        } catch (const ProgramTerminated&) {
            found << screen + QStringLiteral(": the program ended");
        }
        problems << found;
        const bool met = Sqlite() ? g_corruptions.loadRelaxed() > before : true;
        const QString told = answers.Prompts().join(u'|');
        if (met && std::none_of(answers.Prompts().cbegin(), answers.Prompts().cend(), TellsDamage))
            problems << where + QStringLiteral("the damage was met and not told: ") + told;
        // The server names the table it cannot read.
        if (!Sqlite() && !told.contains(u'\'' + table + u'\'', Qt::CaseInsensitive)
            && !told.contains(u'`' + table + u'`', Qt::CaseInsensitive))
            problems << where + QStringLiteral("the table was not named: ") + told;
        for (const QString& prompt : answers.Prompts())
            if (prompt.contains(QLatin1String("Unexpected Error")))
                problems << where + prompt;
        UnloadEverything();
        Mend(table);
    }

private slots:
    void initTestCase()
    {
        if (Sqlite()) {
            // SQLite's log counts the damaged pages it meets; it is set up
            // before SQLite starts.
            sqlite3_shutdown();
            sqlite3_config(SQLITE_CONFIG_LOG, LogFromSqlite, nullptr);
            sqlite3_initialize();
        }
        m_connect = StartFormTest(m_backend, QStringLiteral("damaged_tables"),
                                  ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(m_connect);
        OpenControlFile(m_folder);
        SetWalkDatabases(m_connect, JetConnection(m_folder.Path() + QStringLiteral("Intake.CFG")));
        RemoveTypedRows(true);  // the rows every case starts from
        RegisterScreens(TestSession());
        SignInWalker();
        report::gShowReportOverride = [](const report::Document&, const QString&, bool) {};
        if (!Sqlite())
            return;
        m_path = QRegularExpression(QStringLiteral("Data Source=([^;]+)")).match(m_connect).captured(1);
        m_pristine = m_folder.Path() + QStringLiteral("pristine.db");
        UnloadEverything();
        rtnCloseDatabase(TestSession());
        QVERIFY(QFile::copy(m_path, m_pristine));
        EnsureDatabasesOpen();
        QStringList problems;
        TablesRead() = FindTablesRead(problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        Restore();
        EnsureDatabasesOpen();
    }

    void cleanup()
    {
        UnloadEverything();
        EnsureDatabasesOpen();
        SignInWalker();
    }

    void cleanupTestCase()
    {
        report::gShowReportOverride = nullptr;
        UnloadEverything();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
    }

    // Every screen that reads one of the tables, walked over its damage: its
    // pages, and on SQLite also the index its client's rows are found through.
    void everyScreenOverEachDamage()
    {
        QVERIFY2(TablesRead().size() > 20, "the screens' tables were not found");
        QElapsedTimer clock;
        clock.start();
        QStringList problems;
        int cases = 0;
        for (auto it = TablesRead().cbegin(); it != TablesRead().cend(); ++it) {
            for (const QString& table : kTables) {
                if (!it.value().contains(table))
                    continue;
                for (const damage::Kind kind : {damage::Kind::TablePages, damage::Kind::Index}) {
                    if (kind == damage::Kind::Index && !Sqlite())
                        continue;  // the server's table is unreadable as a whole
                    ++cases;
                    Walk(it.key(), table, kind, problems);
                }
            }
        }
        qInfo("%d cases in %lld ms", cases, clock.elapsed());
        QVERIFY(cases > 30);
        QStringList open;
        for (const QString& problem : std::as_const(problems)) {
            qWarning("%s", qPrintable(problem));  // every one: the failure's own text is cut short
            if (std::any_of(kOpen.cbegin(), kOpen.cend(), [&](const QString& known) { return problem.contains(known); }))
                open << problem;
        }
        QVERIFY2(problems.size() == open.size(), qPrintable(QString::number(problems.size() - open.size()) + QStringLiteral(" problems")));
        if (!open.isEmpty())
            QEXPECT_FAIL("", "faults found and not mended yet", Continue);
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestDamagedTables)

#include "tst_damaged_tables.moc"
