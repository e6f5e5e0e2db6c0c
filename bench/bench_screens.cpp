// Fills a temporary data database with 1,000,000 clients (or CLIENTS) and the
// rows a site of that size holds beside them (authorizations, the four kinds
// of service plan, placements, follow-ups, status reports, closures, case
// notes, releases, jobs; offices, department counselors and the program's
// users), the chosen client with many rows of its own, then opens every
// screen of the program as the program opens it, that client chosen, and
// times, three runs each, on the user's clock (the program's fixed pauses as
// specified): the open until the window is shown and painted, and the first
// drop-down of each of its lists (the list's tab shown first, as the user
// shows it), from the press until the popup is painted; before them, one
// open as the program's first screen on a data connection of its own
// (nothing read for it yet). Each time is given as the screen's own work:
// the clock's time less the fixed pauses begun meanwhile (the status
// message's 150 ms, a form's field rules' 500 ms), which are printed apart.
// One line a screen: that first open's own work (its clock time and
// pauses), the fastest and slowest own work of the three (and their clock
// times), the slowest list's fastest and slowest drop-down, then each list.
// Marked SLOW: an open whose own work is over 400 ms, a drop-down over 200 ms.
// With INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced), on the server instead of the file database. With
// INTAKE_BENCH_TRACE set, the statements of over 5 ms are written to stderr.
// Run by hand: build/bench/bench_screens [clients] [screen ...]
#include "BenchDropDown.h"
#include "BenchSupport.h"
#include "app/ScreenList.h"
#include "databases/ControlDatabase.h"
#include "forms/template/RecordForm.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/FixedPauses.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "reportmenu/frmReports.h"
#include "state/DataAccessState.h"
#include "state/IntakeRecordsets.h"
#include "state/Session.h"
#include "state/ReportContext.h"
#include "state/ReportRequest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QSqlDriver>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

const QStringList kFirst{"James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael", "Linda", "David",
                         "Elizabeth", "William", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah",
                         "Maria Guadalupe", "Jean-Christophe", "Nguyen Thi", "Anne-Marie"};
const QStringList kLast{"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez",
                        "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore",
                        "Abernathy-Ouellette", "O'Brien", "Lee", "Perez", "Thompson", "Okonkwo-Lindqvist"};
const QStringList kWords{"client", "met", "with", "job", "coach", "at", "the", "site", "to", "review", "tasks",
                         "schedule", "and", "safety", "discussed", "interview", "practice", "resume", "bus",
                         "route", "employer", "called", "follow-up", "next", "week", "supervisor", "reported"};

QString DbFolder() { return QStringLiteral(INTAKE_DB_FOLDER); }

QString Ssn(int client) { return QStringLiteral("%1").arg(1000000 + (static_cast<quint32>(client) * 7919u) % 898999999u, 9, 10, QLatin1Char('0')); }

// The chosen client: a long name, many rows of its own.
const int kChosen = 123457;
const QString kChosenName = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe");

// Some per cent of CLIENTS (at least one).
int Share(int clients, int percent) { return std::max(1, static_cast<int>(static_cast<qint64>(clients) * percent / 100)); }

QString Sentence(QRandomGenerator& random, int words)
{
    QStringList text;
    for (int w = words; w > 0; --w)
        text << kWords[random.bounded(kWords.size())];
    return text.join(u' ');
}

QDate Day(QRandomGenerator& random) { return QDate(2015, 1, 1).addDays(random.bounded(3650)); }

void Fill(Connection& connection, int clients)
{
    QRandomGenerator random(20261218);
    connection.BeginTrans();
    {
        BatchInsert users(connection, QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, [Name], UserType, JobTitleID, IsActive, Manager) VALUES "), 9);
        for (int id = 2; id <= 150; ++id) {
            const QString first = kFirst[random.bounded(kFirst.size())], last = kLast[random.bounded(kLast.size())];
            users.Add({id, QStringLiteral("USER%1").arg(id), first, last, first + u' ' + last, 1 + random.bounded(4), 4 + random.bounded(5),
                       id % 7 ? -1 : 0, 0});
        }
        users.Finish();
        BatchInsert offices(connection, QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName, City, State, Phone1) VALUES "), 6);
        for (int d = 1; d <= 12; ++d)
            for (int b = 0; b < 4; ++b)
                offices.Add({d, b, QStringLiteral("%1 Regional Office of Vocational Rehabilitation, Branch %2").arg(kLast[d]).arg(b),
                             "Burlington", "VT", "8025550100"});
        offices.Finish();
        BatchInsert counselors(connection, QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) VALUES "), 8);
        for (int id = 1; id <= 400; ++id)
            counselors.Add({id, 1 + id % 12, id % 4, kLast[random.bounded(kLast.size())] + QStringLiteral(", ") + kFirst[random.bounded(kFirst.size())],
                            "8025550111", 1 + random.bounded(3), QStringLiteral("c%1@dr.example.gov").arg(id), id % 9 ? -1 : 0});
        counselors.Finish();
    }
    {
        BatchInsert client(connection, QStringLiteral("INSERT INTO Intake (SocSecNo, EnteredBy, StatusID, FirstName, MidInit, LastName, Sex, City, State, Birthdate, CountyID, FirstDate, ProgCSC) VALUES "), 13);
        for (int i = 0; i < clients; ++i) {
            const bool chosen = i == kChosen % clients;
            client.Add({Ssn(i), 1, 1 + random.bounded(2), chosen ? QStringLiteral("Maria Guadalupe") : kFirst[random.bounded(kFirst.size())],
                        QString(QChar(u'A' + random.bounded(26))), chosen ? QStringLiteral("Rodriguez-Villanueva") : kLast[random.bounded(kLast.size())],
                        random.bounded(2) ? "M" : "F", "Montpelier", "VT", QDate(1940 + random.bounded(65), 1 + random.bounded(12), 1 + random.bounded(28)),
                        1 + random.bounded(14), Day(random), random.bounded(2) ? -1 : 0});
        }
        client.Finish();
    }
    const QString chosen = Ssn(kChosen % clients);
    // A client of the rows: the chosen one for the first COUNT, then others.
    auto owner = [&](int row, int count) { return row < count ? chosen : Ssn(random.bounded(clients)); };
    {
        BatchInsert auth(connection, QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, DRAuth, EntryDate, ServiceCode, EnteredBy) VALUES "), 10);
        for (int id = 1; id <= Share(clients, 30); ++id) {
            const QDate start = Day(random);
            auth.Add({id, owner(id - 1, 40), QStringLiteral("RV-%1-%2").arg(start.year()).arg(id, 6, 10, QLatin1Char('0')), 1 + random.bounded(400), start,
                      start.addYears(1), -1, start, random.bounded(2) ? "40" : "69", 1});
        }
        auth.Finish();
    }
    // Each plan kind for a share of the clients (one row a client and plan).
    const struct {
        const char* table;
        int service;
        int percent;
    } plans[] = {{"VSPOST", 1, 15}, {"VSPEPJDP", 2, 10}, {"VSPCAST", 3, 10}, {"VSPEPJDP", 4, 5}, {"VSPJAR", 5, 5}, {"VSPJAR", 6, 5}, {"VSPJAR", 7, 3}};
    for (const auto& plan : plans) {
        BatchInsert rows(connection, QStringLiteral("INSERT INTO %1 (SocSecNo, ServiceID, EntryDate, ProviderID, ClientObjectives, StatusIPE, EnteredBy) VALUES ").arg(QLatin1String(plan.table)), 7);
        const int count = Share(clients, plan.percent);
        const int stride = std::max(1, clients / count);
        rows.Add({chosen, plan.service, Day(random), 1, Sentence(random, 40), 1, 1});
        for (int i = 0; i < count; ++i) {
            const int c = (i * stride + plan.service) % clients;
            if (c != kChosen % clients)
                rows.Add({Ssn(c), plan.service, Day(random), 1 + random.bounded(150), Sentence(random, 20), random.bounded(3), 1});
        }
        rows.Finish();
    }
    {
        BatchInsert rasi(connection, QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed, EntryDate, EnteredBy) VALUES "), 9);
        BatchInsert milestones(connection, QStringLiteral("INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate, EntryDate, EnteredBy) VALUES "), 7);
        for (int service = 1; service <= 7; ++service)
            for (int s = 0; s < 3; ++s) {
                rasi.Add({chosen, service, s, "Client", "Counselor", "Job coach", "Employer", QDate(2024, 1, 10), 1});
                milestones.Add({chosen, service, s, Sentence(random, 12), QDate(2024, 3 + s, 1), QDate(2024, 1, 10), 1});
            }
        rasi.Finish();
        milestones.Finish();
    }
    {
        BatchInsert jobs(connection, QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle, HireDate, Salary, SalaryRate, DaysPerWeek, HoursPerDay) VALUES "), 9);
        for (int id = 1; id <= Share(clients, 30); ++id)
            jobs.Add({id, owner(id - 1, 12), QStringLiteral("%1 Manufacturing and Distribution %2").arg(kLast[random.bounded(kLast.size())]).arg(id).left(50),  // the column's size
                      "Assembler", Day(random), 12.5, 1, 5, 8});
        jobs.Finish();
    }
    {
        BatchInsert placements(connection, QStringLiteral("INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, HowJobFound, EnteredBy) VALUES "), 8);
        BatchInsert followUps(connection, QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, Date30Day, Date60Day, EntryDate, EnteredBy, AuthorizationID, FollowUpServices) VALUES "), 8);
        BatchInsert closures(connection, QStringLiteral("INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, EntryDate, EnteredBy) VALUES "), 6);
        const int count = Share(clients, 10);
        for (int i = 0; i < count; ++i) {
            const QDate day = Day(random);
            const QString ssn = owner(i, 12);
            const int auth = 1 + random.bounded(Share(clients, 30));
            placements.Add({ssn, 4 + i % 2, day, -1, auth, 1 + random.bounded(Share(clients, 30)), Sentence(random, 15), 1});
            followUps.Add({ssn, 4 + i % 2, day.addDays(30), day.addDays(60), day, 1, auth, Sentence(random, 15)});
        }
        // One closure a client and plan.
        for (int service = 1; service <= 7; ++service)
            closures.Add({chosen, service, QDate(2024, 6, 30), Sentence(random, 20), QDate(2024, 6, 30), 1});
        for (int i = 0; i < count; ++i) {
            const int c = (i * 10 + 3) % clients;
            if (c != kChosen % clients)
                closures.Add({Ssn(c), 1 + i % 7, Day(random), Sentence(random, 12), Day(random), 1});
        }
        placements.Finish();
        followUps.Finish();
        closures.Finish();
        BatchInsert status(connection, QStringLiteral("INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, ServicesInProgress, EnteredBy, AuthorizationID) VALUES "), 8);
        for (int seq = 1; seq <= count; ++seq)
            status.Add({seq, owner(seq - 1, 60), 1 + seq % 2, Day(random), Sentence(random, 10), Sentence(random, 25), 1,
                        1 + random.bounded(Share(clients, 30))});
        status.Finish();
    }
    {
        BatchInsert notes(connection, QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, OSTUnits, EPJDP, EPJDPContacts, EPJDPUnits, CaseNote, AuthorizationID, EntryDate) VALUES "), 13);
        // The chosen client's 2,000 notes, then a note for a third of the others.
        QDate day(2016, 1, 4);
        for (int n = 1; n <= 2000; ++n) {
            day = day.addDays(1 + random.bounded(3));
            const bool ost = n % 2;
            notes.Add({chosen, n, 1, day, ost ? -1 : 0, ost ? 1 : 0, ost ? 4 : 0, ost ? 0 : -1, ost ? 0 : 1, ost ? 0 : 4, Sentence(random, 30), 1 + n % 40, day});
        }
        const int others = Share(clients, 30);
        for (int i = 0; i < others; ++i) {
            const int c = (i * 3 + 1) % clients;
            if (c == kChosen % clients)
                continue;
            const QDate d = Day(random);
            notes.Add({Ssn(c), 1, 1 + random.bounded(150), d, -1, 1, 4, 0, 0, 0, Sentence(random, 25), QVariant(), d});
        }
        notes.Finish();
        BatchInsert releases(connection, QStringLiteral("INSERT INTO ReleaseAuth (SocSecNo, [Date], ValidTo, EdBack, OtherInformation, EnteredBy) VALUES "), 6);
        BatchInsert photos(connection, QStringLiteral("INSERT INTO ReleasePhoto (SocSecNo, [Date], Location, EnteredBy) VALUES "), 4);
        for (int i = 0; i < Share(clients, 10); ++i) {
            const QDate d = Day(random);
            releases.Add({owner(i, 8), d, d.addYears(1), -1, Sentence(random, 10), 1});
            photos.Add({owner(i, 8), d, Sentence(random, 6), 1});
        }
        releases.Finish();
        photos.Finish();
    }
    connection.CommitTrans();
}

// The screens that are no window to open on their own: the start-up's
// splash and log-off countdown, the search dialog of the data screens.
bool Skipped(const QString& name)
{
    return name == QLatin1String("SplashScreen") || name == QLatin1String("frmLogoff") || name == QLatin1String("SearchScreen");
}

// Every open screen and the program's shared record sets closed, as after
// the program's Return from them.
void CloseEverything()
{
    ScreenRegistry::UnloadAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseIntakeRecordsets();
    gCounselorsRecordset.Close();
}

// A time on the user's clock and the fixed pauses begun in it, in ms.
struct Timed {
    double clock = 0;
    double pauses = 0;
    double Own() const { return clock - pauses; }
};

// Runs WORK, timed on the user's clock.
template <typename F> Timed OnTheClock(F work)
{
    const double pausedBefore = FixedPausesMs();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, FixedPausesMs() - pausedBefore};
}

// Opens the screen NAME as the program does, until it is shown and painted.
Timed OpenScreen(const QString& name, QWidget** screen)
{
    return OnTheClock([&] {
        QWidget* window = ScreenRegistry::Load(name);
        if (auto* form = qobject_cast<RecordForm*>(window)) {
            form->Form_Load();
        } else if (auto* menu = qobject_cast<frmReports*>(window)) {
            // The main menu's Reports.
            gReportForm = QStringLiteral("MainMenu");
            menu->SetRequest(SignedInUserReportRequest(TestSession().gUserID));
            if (!menu->Form_Load())
                window = nullptr;
        }
        // A screen may unload itself as it shows (the import runs at once).
        QPointer<QWidget> shown(window);
        if (shown && ScreenRegistry::Find(name) == shown) {
            shown->show();
            QApplication::processEvents();
            if (shown)
                shown->repaint();
        }
        *screen = shown && ScreenRegistry::Find(name) == shown ? shown.data() : nullptr;
    });
}

// Shows the tab or page that holds WIDGET, as the user shows it.
void Reveal(QWidget* widget)
{
    for (QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(child) >= 0)
                tabs->setCurrentIndex(tabs->indexOf(child));
            else
                stack->setCurrentWidget(child);
        }
    }
    QApplication::processEvents();
}

// With INTAKE_BENCH_TRACE set, every statement of over 5 ms on the data
// connection (SQLite) is written to stderr with its time: what a slow screen reads.
int TraceSlow(unsigned type, void*, void* statement, void* nanoseconds)
{
    if (type != SQLITE_TRACE_PROFILE)
        return 0;
    const double ms = *static_cast<const sqlite3_int64*>(nanoseconds) / 1e6;
    if (ms > 5) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        QTextStream(stderr) << "  " << QString::number(ms, 'f', 1) << " ms: " << (sql ? sql : "") << '\n';
        sqlite3_free(sql);
    }
    return 0;
}

void TraceSlowStatements()
{
    if (qEnvironmentVariableIsEmpty("INTAKE_BENCH_TRACE") || !TestSession().gDataConnection)
        return;
    const QVariant handle = TestSession().gDataConnection->Database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (sqlite3* db = *static_cast<sqlite3* const*>(handle.constData()))
            sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, TraceSlow, nullptr);
}

struct ListTimes {
    MinMax range;
    int rows = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (!PrepareBenchProgram(folder, DbFolder(), out) || !UseBenchServer(DbFolder(), out))
        return 1;
    QElapsedTimer fillTimer;
    fillTimer.start();
    Fill(*TestSession().gDataConnection, clients);
    out << clients << " clients and their rows written in " << fillTimer.elapsed() << " ms\n";
    out.flush();
    RegisterScreens(TestSession());
    SignInBenchUser();
    SetPauseScale(1);  // the user's clock: the fixed pauses as specified, counted apart

    for (const QString& name : ScreenRegistry::Names()) {
        if (Skipped(name) || (!only.isEmpty() && !only.contains(name)))
            continue;
        MinMax open, openClock;
        QMap<QString, ListTimes> lists;
        QSet<QString> unused;
        bool failed = false;
        // First as the program's first screen: a data connection of its own,
        // nothing read for it yet (the client list is read as the screen
        // reads it).
        Timed first;
        {
            TestSession().gDataConnection = std::make_unique<Connection>();
            TestSession().gDataConnection->Open(TestSession().gDataConnect);
            TraceSlowStatements();
            TestSession().gCurrentSocSecNo = Ssn(kChosen % clients);
            QWidget* screen = nullptr;
            first = OpenScreen(name, &screen);
            CloseEverything();
        }
        for (int run = 0; run < 3 && !failed; ++run) {
            TestSession().gCurrentSocSecNo = Ssn(kChosen % clients);
            QWidget* screen = nullptr;
            const Timed opened = OpenScreen(name, &screen);
            for (auto [range, ms] : {std::pair{&open, opened.Own()}, std::pair{&openClock, opened.clock}}) {
                range->min = range->min < 0 ? ms : std::min(range->min, ms);
                range->max = std::max(range->max, ms);
            }
            if (!screen) {
                failed = true;
                break;
            }
            const QPointer<QWidget> alive(screen);
            for (QComboBox* list : screen->findChildren<QComboBox*>()) {
                if (!alive)
                    break;
                Reveal(list);
                if (!list->isVisible() || !list->isEnabled()) {
                    unused.insert(list->objectName() + (list->isVisible() ? QStringLiteral(" (off)") : QStringLiteral(" (hidden)")));
                    continue;
                }
                int rows = 0;
                const double drop = OnTheClock([&] { PressAndShow(list, &rows); }).Own();
                if (rows < 0) {
                    unused.insert(list->objectName() + QStringLiteral(" (pressed, no drop-down)"));
                    continue;
                }
                ListTimes& times = lists[list->objectName()];
                times.range.min = times.range.min < 0 ? drop : std::min(times.range.min, drop);
                times.range.max = std::max(times.range.max, drop);
                times.rows = rows;
            }
            CloseEverything();
        }
        QString slowest;
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            if (slowest.isEmpty() || it->range.max > lists[slowest].range.max)
                slowest = it.key();
        out << qSetFieldWidth(22) << Qt::left << name << qSetFieldWidth(0) << " open first " << first.Own() << " ms ("
            << first.clock << " on the clock, pauses " << first.pauses << "), then " << RangeText(open) << " (" << RangeText(openClock)
            << " on the clock)" << (std::max(first.Own(), open.max) > 400 ? " SLOW" : "");
        if (failed)
            out << " (no window stays open)";
        out << "; " << lists.size() << " lists";
        if (!slowest.isEmpty()) {
            const ListTimes& s = lists[slowest];
            out << ", slowest " << slowest << " (" << s.rows << " rows) " << RangeText(s.range) << (s.range.max > 200 ? " SLOW" : "");
        }
        out << '\n';
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            out << "    " << it.key() << " (" << it->rows << " rows) " << RangeText(it->range) << (it->range.max > 200 ? " SLOW" : "") << '\n';
        if (!unused.isEmpty())
            out << "    not dropped down: " << QStringList(unused.cbegin(), unused.cend()).join(QStringLiteral(", ")) << '\n';
        out.flush();
    }
    CloseEverything();
    TestSession().gDataConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return 0;
}
