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
#include "forms/DataControls.h"
#include "forms/FormSetup.h"
#include "forms/LookupFailure.h"
#include "forms/RecordForm.h"
#include "forms/SearchScreen.h"
#include "forms/SetToolBar.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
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
#include "state/RecordContext.h"
#include "state/SignedInUser.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sqlite3.h>

using namespace platform;

namespace {

const QString kClient = QStringLiteral("111223333");
const QString kClientName = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe");

// One client with a plan of each kind, an authorization that a case note, a
// follow-up and a status report use, written by a counselor of a district
// office with a job title; long names and a long note as the users type them.
const char* kRows = R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) VALUES ('111223333', 'Maria Guadalupe', 'Rodriguez-Villanueva', 1, #01/02/2020#);
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 3, #01/10/2024#, 1);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #01/10/2024#, 1);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 1, #01/10/2024#, 1);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 6, #01/10/2024#, 1);
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 0, 'Northeast Regional District Office of Vocational Rehabilitation');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 3, 'Lower Rio Grande Valley Branch');
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) VALUES (1, 10, 0, 'Rodriguez-Villanueva, Maria Guadalupe', '5550001111', 2, 'mgrv@dr.example.gov', -1);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) VALUES (2, 10, 3, 'Zimmermann-Oyelaran, Christopher Alexander', '5550002222', 1, 'czo@dr.example.gov', -1);
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, DRAuth, EntryDate, ServiceCode, EnteredBy) VALUES (1, '111223333', 'RV-2023-004471', 1, #07/01/2023#, #06/30/2025#, -1, #07/01/2023#, '40', 1);
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, OSTUnits, CaseNote, AuthorizationID, EntryDate) VALUES ('111223333', 1, 1, #03/14/2024#, -1, 2, 4, 'Met the client at the regional office to review the job retention plan; the employer asked for a second on-site visit before the end of the quarter and for the access technology assessment to be repeated with the new screen reader.', 1, #03/14/2024#);
INSERT INTO FollowUp (SocSecNo, ServiceID, Date30Day, EntryDate, EnteredBy, AuthorizationID) VALUES ('111223333', 6, #04/15/2024#, #04/15/2024#, 1, 1);
)sql";

// The screens that are no window of their own to drive here: the start-up's
// and sign-on's windows run before any data screen and end the program by
// design when left; the search dialog is a part of the data screens.
const QSet<QString> kNotDriven{QStringLiteral("SplashScreen"), QStringLiteral("frmLogin"), QStringLiteral("frmLogoff"),
                               QStringLiteral("SearchScreen"), QStringLiteral("frmDatabase"),
                               QStringLiteral("frmLDBUsers")};

// The tables of the shipped data database.
QStringList DataTables()
{
    static const QStringList tables = [] {
        QStringList names;
        const QRegularExpression create(QStringLiteral(R"(CREATE TABLE\s+\[?(\w+))"));
        for (auto it = create.globalMatch(ShippedStatements("data.sql")); it.hasNext();)
            names << it.next().captured(1);
        return names;
    }();
    return tables;
}

// The statements run on SQLite while watched.
QStringList& Watched()
{
    static QStringList statements;
    return statements;
}

int TraceStatement(unsigned type, void*, void*, void* text)
{
    if (type == SQLITE_TRACE_STMT && text)
        Watched() << QString::fromUtf8(static_cast<const char*>(text));
    return 0;
}

// Watches every open SQLite connection of the program (the data connection
// and the selection lists' own).
void WatchConnections(bool on)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen() || !db.driver())
            continue;
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            continue;
        sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
        if (sqlite)
            sqlite3_trace_v2(sqlite, on ? SQLITE_TRACE_STMT : 0, on ? TraceStatement : nullptr, nullptr);
    }
}

// The data tables the statements name.
QStringList TablesNamed(const QStringList& statements)
{
    QStringList named;
    const QString all = statements.join(u'\n');
    for (const QString& table : DataTables())
        if (all.contains(QRegularExpression(QStringLiteral("\\b") + table + QStringLiteral("\\b"),
                                            QRegularExpression::CaseInsensitiveOption)))
            named << table;
    return named;
}

// The messages of a run: every question about deleting is answered No (the
// delete's own checks still run before it), any other box takes its default.
class Answers {
public:
    Answers()
    {
        MessageBoxService::SetAnswerer([this](const MessageRequest& request) {
            m_prompts << request.prompt;
            if (request.prompt.contains(QLatin1String("delete"), Qt::CaseInsensitive) && (request.style & 0xF) == vbYesNo)
                return int(vbNo);
            return MessageBoxService::DefaultAnswer(request.style);
        });
    }
    ~Answers() { MessageBoxService::SetAnswerer({}); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    const QStringList& Prompts() const { return m_prompts; }

private:
    QStringList m_prompts;
};

using Command = RecordForm::Command;

// The values a save of the current row writes from the screen's selection
// lists, as the record set holds them.
QMap<QString, QString> ListColumns(RecordForm* form)
{
    QMap<QString, QString> values;
    const int tab = form->CurrentTab();
    Recordset& rs = form->RecordsetOf(tab);
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return values;
    for (const FieldBinding& b : form->Tabs().at(tab).Bindings())
        if (b.kind == FieldKind::Combo)
            values.insert(b.column, Render(ColumnValue(rs, b.column)));
    return values;
}

// What a user types into a new row: a long name in each empty one-line box
// that takes typing (as much of it as the box takes), and the first item of
// each list. The name marks the rows a save added, taken away again after
// each screen (RemoveTypedRows) so that every case meets the same rows.
const QString kTypedName = QStringLiteral("Okonkwo-Lindqvist, Bartholomew Xavier");
void TypeIntoNewRow(RecordForm* form)
{
    for (const FieldBinding& b : form->Tabs().at(form->CurrentTab()).Bindings()) {
        QWidget* control = form->findChild<QWidget*>(b.control);
        if (!control || !control->isEnabled() || !control->isVisible())
            continue;
        if (auto* box = qobject_cast<QLineEdit*>(control); box && !box->isReadOnly() && box->text().isEmpty()
            && (b.kind == FieldKind::Text || b.kind == FieldKind::Upper))
            box->setText(kTypedName.left(box->maxLength()));
        else if (auto* list = qobject_cast<QComboBox*>(control); list && list->currentIndex() < 0 && list->count() > 0)
            list->setCurrentIndex(0);
    }
}

// The search dialog, once it shows, answered with TEXT and its first
// option; a search that never shows its dialog is given up after a while,
// so that no later search meets a stale answer.
void AnswerSearch(const QString& text, int tries = 100)
{
    QTimer::singleShot(10, [text, tries] {
        auto* dialog = static_cast<SearchScreen*>(ScreenRegistry::Find(QStringLiteral("SearchScreen")));
        if (!dialog || !dialog->isVisible()) {
            if (tries > 0)
                AnswerSearch(text, tries - 1);
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(text);
        dialog->ChooseOption(0);
    });
}

// The report menu, once it shows, left by its Return; given up after a while.
void LeaveReportMenu(int tries = 100)
{
    QTimer::singleShot(10, [tries] {
        QWidget* menu = ScreenRegistry::Find(QStringLiteral("frmReports"));
        QAction* back = menu ? menu->findChild<QAction*>(QStringLiteral("mnuReturn")) : nullptr;
        if (!menu || !menu->isVisible() || !back) {
            if (tries > 0)
                LeaveReportMenu(tries - 1);
            return;
        }
        back->trigger();
    });
}

// The databases as the test opened them: an ending program closes them.
QString g_dataConnect;
QString g_controlConnect;
void EnsureDatabasesOpen()
{
    if (!gDataConnection || !gDataConnection->IsOpen())
        OpenDataConnection(g_dataConnect);
    if (!gControlDB || !gControlDB->IsOpen()) {
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(g_controlConnect);
    }
}

// The rows a save of a typed new row added, found by the name typed: one
// statement per table that holds more rows than at the start (BASELINE:
// the rows counted now are the start, on the database of this run).
void RemoveTypedRows(bool baseline = false)
{
    EnsureDatabasesOpen();
    static QMap<QString, int> rowsOf;
    if (baseline)
        rowsOf.clear();
    const QString mark = kTypedName.left(4);
    for (const QString& table : DataTables()) {
        try {
            Recordset count;
            count.Open(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table, *gDataConnection, adOpenStatic, adLockReadOnly);
            const int rows = count.Value(0).toInt();
            count.Close();
            if (baseline || (rowsOf.contains(table) && rows <= rowsOf.value(table))) {
                rowsOf.insert(table, std::min(rows, rowsOf.value(table, rows)));
                continue;
            }
            Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM ") + table, *gDataConnection, adOpenKeyset, adLockOptimistic);
            while (!rs.Eof()) {
                bool typed = false;
                for (int i = 0; i < rs.FieldCount() && !typed; ++i)
                    typed = rs.Value(i).toString().startsWith(mark, Qt::CaseInsensitive);
                if (typed)
                    rs.Delete();
                rs.MoveNext();
            }
        } catch (const DataError&) {
            // A table the database does not have: nothing of it to take away.
        }
    }
}

// The steps run on each screen: the client chosen, the moves, a row changed
// and saved, a new row begun and cancelled, a new row typed and saved, Find
// and Find Next, Print, a delete asked for and declined, and Return. What went wrong is added to PROBLEMS.
void DriveScreen(const QString& name, QStringList& problems)
{
    EnsureDatabasesOpen();
    QWidget* screen = nullptr;
    const auto step = [&](const char* what, const std::function<void()>& run) {
        try {
            run();
        } catch (const ProgramTerminated&) {
            problems << name + QStringLiteral(": the program ended at ") + QLatin1String(what);
            throw;
        }
    };
    try {
        step("loading", [&] {
            screen = ScreenRegistry::Load(name);
            if (auto* form = qobject_cast<RecordForm*>(screen))
                form->Form_Load();
            screen->show();
        });
        const QPointer<QWidget> alive(screen);
        auto* form = qobject_cast<RecordForm*>(screen);
        if (!form)
            return;
        if (IsScreenTableMissing(form)) {
            QAction* back = form->Menu(QStringLiteral("mnuReturn"));
            if (!back || !back->isEnabled() || !MenuItemShown(back))
                problems << name + QStringLiteral(": switched off without Return");
            step("Return", [&] { form->RunCommand(Command::Return); });
            if (alive && alive->isVisible())
                problems << name + QStringLiteral(": Return did not close it");
            return;
        }
        if (auto* clients = form->findChild<QComboBox*>(QStringLiteral("cboClients"))) {
            step("choosing the client", [&] {
                const int row = clients->findText(kClientName);
                if (row >= 0 && clients->isEnabled())
                    clients->setCurrentIndex(row);
            });
        }
        // A command runs as the user runs it: from its menu item, while that is on.
        const auto command = [&](const char* item, Command run, int index = 0) {
            QAction* action = alive ? form->Menu(QLatin1String(item)) : nullptr;
            if (action && action->isEnabled() && MenuItemShown(action))
                step(item, [&] { form->RunCommand(run, index); });
        };
        const std::pair<const char*, int> moves[] = {{"mnuNavigateRecord_4", MoveLastRecord},
                                                     {"mnuNavigateRecord_2", MovePriorRecord},
                                                     {"mnuNavigateRecord_3", MoveNextRecord},
                                                     {"mnuNavigateRecord_1", MoveFirstRecord}};
        for (const auto& [item, move] : moves)
            command(item, Command::Navigate, move);
        const int tab = form->CurrentTab();
        const QMap<QString, QString> before = ListColumns(form);
        command("mnuModify", Command::Modify);
        if (alive && form->RecordModeOf(tab) == ModeModify) {
            UpdateToolBar(form, true, tab);  // changed, so that Save writes
            command("mnuSave", Command::Save);
            command("mnuCancel", Command::Cancel);
            const QMap<QString, QString> after = ListColumns(form);
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (after.contains(it.key()) && after.value(it.key()) != it.value())
                    problems << name + QStringLiteral(": the save changed ") + it.key() + QStringLiteral(" from ") + it.value()
                            + QStringLiteral(" to ") + after.value(it.key());
        }
        command("mnuNew", Command::New);
        command("mnuCancel", Command::Cancel);
        // A new row typed and saved: the screen's own checks answer what is
        // left empty, the save meets the missing table.
        command("mnuNew", Command::New);
        if (alive && form->RecordModeOf(form->CurrentTab()) == ModeNew) {
            TypeIntoNewRow(form);
            UpdateToolBar(form, true, form->CurrentTab());
            command("mnuSave", Command::Save);
            command("mnuCancel", Command::Cancel);
        }
        // Find: the client's name searched for by the first option.
        if (QAction* find = alive ? form->Menu(QStringLiteral("mnuFind")) : nullptr;
            find && find->isEnabled() && MenuItemShown(find)) {
            AnswerSearch(QStringLiteral("Rodriguez"));
            command("mnuFind", Command::Find);
            command("mnuFindNext", Command::FindNext);
        }
        // Print: the report menu, once it shows, is left by its Return.
        if (QAction* print = alive ? form->Menu(QStringLiteral("mnuPrint")) : nullptr;
            print && print->isEnabled() && MenuItemShown(print)) {
            LeaveReportMenu();
            command("mnuPrint", Command::Print);
        }
        command("mnuDelete", Command::Delete);
        if (alive && !alive->isEnabled())
            problems << name + QStringLiteral(": switched off whole");
        command("mnuReturn", Command::Return);
    } catch (const ProgramTerminated&) {
    }
}

void UnloadEverything()
{
    UnloadScreens();
    CloseIntakeRecordsets();
    gCounselorsRecordset.Close();
}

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
            gDataConnection->Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ") + table
                                     + QStringLiteral("_away"));
        }
        ~TableAway()
        {
            EnsureDatabasesOpen();
            gDataConnection->Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("_away RENAME TO ") + table);
        }
        TableAway(const TableAway&) = delete;
        TableAway& operator=(const TableAway&) = delete;
        QString table;
    };

    void SignIn()
    {
        gUserAccess = {static_cast<int>(UserType::Administrator), 0};
        gUserID = 1;
        gUserFullName = QStringLiteral("Ada Admin");
        gCurrentSocSecNo = kClient;
    }

    QStringList Driven() const
    {
        QStringList names;
        for (const QString& name : ScreenRegistry::Names())
            if (!kNotDriven.contains(name))
                names << name;
        return names;
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        m_connect = StartFormTest(m_backend, QStringLiteral("dropped_tables"),
                                  ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        SetSQLGlobals();
        OpenDataConnection(m_connect);
        OpenControlFile(m_folder);
        g_dataConnect = m_connect;
        g_controlConnect = JetConnection(m_folder.Path() + QStringLiteral("Intake.CFG"));
        RemoveTypedRows(true);  // the rows every case starts from
        RegisterScreens();
        SignIn();
        if (m_backend != QLatin1String("sqlite"))
            return;
        // Which tables each screen reads through the steps.
        for (const QString& name : Driven()) {
            QStringList ignored;
            {
                Answers answers;
                DriveScreen(name, ignored);  // opens the lists' connection as the screen does
                UnloadEverything();
                RemoveTypedRows();
                QVERIFY2(ignored.isEmpty(), qPrintable(ignored.join(u'\n') + u'\n' + answers.Prompts().join(u'\n')));
            }
            Watched().clear();
            WatchConnections(true);
            {
                Answers answers;
                SignIn();
                DriveScreen(name, ignored);
                UnloadEverything();
            }
            WatchConnections(false);
            RemoveTypedRows();
            EnsureDatabasesOpen();
            QVERIFY2(ignored.isEmpty(), qPrintable(ignored.join(u'\n')));
            TablesRead().insert(name, TablesNamed(Watched()));
        }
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
        gDataConnection.reset();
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
                // The table is named, whatever read it first.
                if (!answers.Prompts().join(u'|').contains(u'\'' + table + u'\'', Qt::CaseInsensitive))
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
        rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM StateAuthorization"), *gDataConnection, adOpenStatic, adLockReadOnly);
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
        gDataConnection->Execute(QStringLiteral("UPDATE DRCounselors SET Phone = '5550001111', DistNo = 10, BranchNo = 0, JobTitleID = 2 WHERE DRCounselorID = 1"));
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
                *gDataConnection, adOpenStatic, adLockReadOnly);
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
