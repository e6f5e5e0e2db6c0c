#include "support/ScreenWalk.h"

#include "app/ScreenList.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/template/RecordForm.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>

#include <sqlite3.h>

using namespace platform;

namespace walk {

const QString kClient = QStringLiteral("111223333");
const QString kClientName = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe");
const QString kTypedName = QStringLiteral("Okonkwo-Lindqvist, Bartholomew Xavier");

// One client with a plan of each kind, an authorization that a case note, a
// follow-up and a status report use, written by a counselor of a district
// office with a job title; long names and a long note as the users type them.
const char* const kRows = R"sql(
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

// The start-up's and sign-on's windows run before any data screen and end
// the program by design when left; the search dialog is a part of the data
// screens.
const QSet<QString>& NotDriven()
{
    static const QSet<QString> screens{QStringLiteral("SplashScreen"), QStringLiteral("frmLogin"), QStringLiteral("frmLogoff"),
                                       QStringLiteral("SearchScreen"), QStringLiteral("frmDatabase"),
                                       QStringLiteral("frmLDBUsers")};
    return screens;
}

QStringList DrivenScreens()
{
    QStringList names;
    for (const QString& name : ScreenRegistry::Names())
        if (!NotDriven().contains(name))
            names << name;
    return names;
}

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

Answers::Answers()
{
    MessageBoxService::SetAnswerer([this](const MessageRequest& request) {
        m_prompts << request.prompt;
        if (request.prompt.contains(QLatin1String("delete"), Qt::CaseInsensitive) && (request.style & 0xF) == vbYesNo)
            return int(vbNo);
        return MessageBoxService::DefaultAnswer(request.style);
    });
}

Answers::~Answers() { MessageBoxService::SetAnswerer({}); }

namespace {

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

// The report menu, once it shows, given to ON_MENU and left by its Return;
// given up after a while.
void LeaveReportMenu(const std::function<void(QWidget*)>& onMenu, int tries = 100)
{
    QTimer::singleShot(10, [onMenu, tries] {
        QWidget* menu = ScreenRegistry::Find(QStringLiteral("frmReports"));
        QAction* back = menu ? menu->findChild<QAction*>(QStringLiteral("mnuReturn")) : nullptr;
        if (!menu || !menu->isVisible() || !back) {
            if (tries > 0)
                LeaveReportMenu(onMenu, tries - 1);
            return;
        }
        if (onMenu)
            onMenu(menu);
        back->trigger();
    });
}

QString g_dataConnect;
QString g_controlConnect;

} // namespace

void SetWalkDatabases(const QString& dataConnect, const QString& controlConnect)
{
    g_dataConnect = dataConnect;
    g_controlConnect = controlConnect;
}

void EnsureDatabasesOpen()
{
    if (!TestSession().gDataConnection || !TestSession().gDataConnection->IsOpen())
        OpenDataConnection(g_dataConnect);
    if (!gControlDB || !gControlDB->IsOpen()) {
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(g_controlConnect);
    }
}

// The rows are found by the name typed: one statement per table that holds
// more rows than at the start.
void RemoveTypedRows(bool baseline)
{
    EnsureDatabasesOpen();
    static QMap<QString, int> rowsOf;
    if (baseline)
        rowsOf.clear();
    const QString mark = kTypedName.left(4);
    for (const QString& table : DataTables()) {
        try {
            Recordset count;
            count.Open(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
            const int rows = count.Value(0).toInt();
            count.Close();
            if (baseline || (rowsOf.contains(table) && rows <= rowsOf.value(table))) {
                rowsOf.insert(table, std::min(rows, rowsOf.value(table, rows)));
                continue;
            }
            Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM ") + table, *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic);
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

void SignInWalker()
{
    TestSession().gUserAccess = {static_cast<int>(UserType::Administrator), 0};
    TestSession().gUserID = 1;
    TestSession().gUserFullName = QStringLiteral("Ada Admin");
    TestSession().gCurrentSocSecNo = kClient;
}

// The steps: the client chosen, the moves, a row changed and saved, a new
// row begun and cancelled, a new row typed and saved, Find and Find Next,
// Print, a delete asked for and declined, and Return.
void DriveScreen(const QString& name, QStringList& problems, const WalkHooks& hooks)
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
            if (hooks.beforeSave)
                hooks.beforeSave(form, "modify");
            command("mnuSave", Command::Save);
            if (alive && hooks.afterSave)
                hooks.afterSave(form, "modify");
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
            if (hooks.beforeSave)
                hooks.beforeSave(form, "new");
            command("mnuSave", Command::Save);
            if (alive && hooks.afterSave)
                hooks.afterSave(form, "new");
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
            LeaveReportMenu(hooks.onReportMenu);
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

QMap<QString, QStringList> FindTablesRead(QStringList& problems)
{
    QMap<QString, QStringList> tables;
    for (const QString& name : DrivenScreens()) {
        QStringList found;
        {
            Answers answers;
            DriveScreen(name, found);  // opens the lists' connection as the screen does
            UnloadEverything();
            RemoveTypedRows();
            if (!found.isEmpty())
                found << answers.Prompts();
        }
        Watched().clear();
        WatchConnections(true);
        {
            Answers answers;
            SignInWalker();
            DriveScreen(name, found);
            UnloadEverything();
        }
        WatchConnections(false);
        RemoveTypedRows();
        EnsureDatabasesOpen();
        problems << found;
        tables.insert(name, TablesNamed(Watched()));
    }
    return tables;
}

} // namespace walk
