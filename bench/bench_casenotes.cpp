// Fills a temporary data database with 2,000 clients and 1,000,000 case
// notes (500 a client, all of the signed-in provider), then times the
// case-note journal: from showing it on a client until the newest note is on
// the screen, opened first (the client list read for the data connection)
// and again (the list already read), against bare forward-only reads
// through the engine's C interface (sqlite3, libmariadb) of what it reads
// (client list when it reads it, header, the client's notes), with the main-thread CPU, the first use of the list of a
// journal opened first (pressed as soon as it shows: the whole list read,
// then dropped down), and one open with the program's
// fixed pauses reported apart; stepping through the client's 500 notes,
// against one bare read of the same rows (each step also reads the note's
// authorizations and lookups); and the history window of one month, against
// its bare query, on the stepped client's last month and on a busy month (a
// client seen every day: 52 notes). Apart from that one open the fixed pauses are 0. Aims: the
// journal opened first under 1 s with 1,000,000 clients ("1000000 1"); the
// open again under 60 ms with 200,000 clients and under 30 ms on a client of
// 5,000 notes (run with "200000 5" and "200 5000"); the history window within
// 3x its bare query on the busy month and under 100 ms, and against the same
// rows read bare and shown in a plain window; a step under 100 ms.
// With INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced), all of it on the server instead of the file database.
// Run by hand: build/bench/bench_casenotes [clients] [notes per client]
#include "casenotes/frmCaseNoteHistory.h"
#include "casenotes/frmCaseNoteHistoryData.h"
#include "casenotes/frmCaseNotes.h"
#include "casenotes/frmCaseNotesData.h"
#include "databases/ControlDatabase.h"
#include "clientforms/CaseNoteHistoryOpener.h"
#include "forms/statements/FormsData.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "BareClientList.h"
#include "BareRead.h"
#include "BenchDropDown.h"
#include "BenchSupport.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "rules/CleanSQL.h"
#include "tools/DatabaseBuilder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace platform;

namespace {

const QStringList kWords{"client", "met", "with", "job", "coach", "at", "the", "site", "to", "review", "tasks",
                         "schedule", "and", "safety", "discussed", "interview", "practice", "resume", "bus",
                         "route", "employer", "called", "follow-up", "next", "week", "supervisor", "reported"};

QString Ssn(int client) { return QStringLiteral("%1").arg(100000000 + client * 37, 9, 10, QLatin1Char('0')); }

// The busy client: seen every day of two months by the signed-in provider,
// a note for the visit and, on weekdays, one for a call as well.
const QDate kBusyFirst(2021, 3, 1);
const QDate kBusyMonth(2021, 4, 1);

void Fill(Connection& connection, int clients, int notesPerClient)
{
    QRandomGenerator random(20261214);
    connection.BeginTrans();
    QSqlQuery client(connection.Database());
    client.prepare(connection.Translate(
        QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone, ProgCSC) VALUES (?,?,?,?,?)")));
    QSqlQuery note(connection.Database());
    note.prepare(connection.Translate(
        QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, OSTUnits, EPJDP, "
                       "EPJDPContacts, EPJDPUnits, CaseNote, EntryDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")));
    const QDate first(2019, 1, 1);
    auto addNote = [&](const QString& ssn, int sequence, const QDate& date) {
        QStringList words;
        for (int w = 20 + random.bounded(40); w > 0; --w)
            words << kWords[random.bounded(kWords.size())];
        const bool ost = random.bounded(2);
        for (const QVariant& v : QVariantList{ssn, sequence, 1, date, ost ? -1 : 0, ost ? 1 : 0, ost ? 4 : 0, ost ? 0 : -1,
                                               ost ? 0 : 1, ost ? 0 : 4, words.join(u' '), date})
            note.addBindValue(v);
        note.exec();
    };
    for (int c = 0; c < clients; ++c) {
        const QString ssn = Ssn(c);
        for (const QVariant& v : QVariantList{ssn, QStringLiteral("First%1").arg(c), QStringLiteral("Last%1").arg(c, 4, 10, QLatin1Char('0')),
                                               QStringLiteral("8025550100"), c % 2 ? -1 : 0})
            client.addBindValue(v);
        client.exec();
        // The client's notes, two or three a week from 2019 on.
        QDate date = first.addDays(random.bounded(30));
        for (int n = 1; n <= notesPerClient; ++n) {
            date = date.addDays(1 + random.bounded(4));
            addNote(ssn, n, date);
        }
    }
    // The busy client, after the others.
    const QString busy = Ssn(clients);
    for (const QVariant& v : QVariantList{busy, QStringLiteral("Busy"), QStringLiteral("Client"), QStringLiteral("8025550199"), -1})
        client.addBindValue(v);
    client.exec();
    int sequence = 0;
    for (QDate day = kBusyFirst; day < kBusyMonth.addMonths(1); day = day.addDays(1)) {
        addNote(busy, ++sequence, day);
        if (day.dayOfWeek() <= 5)
            addNote(busy, ++sequence, day);
    }
    connection.CommitTrans();
}

// Runs the statement forward-only with its values through the engine's C
// interface and touches every value of every row.
qint64 ReadAll(const QString& jetSql, const QVariantList& values)
{
    qint64 n = 0;
    BareReadBound(*TestSession().gDataConnection, jetSql, values, [&](const char* const* bytes, const unsigned long*, int columns) {
        for (int i = 0; i < columns; ++i)
            n += bytes[i] ? 1 : 0;
    });
    return n;
}

// The least any window listing the month can do: the same rows read bare,
// then shown in a plain window of the same parts (a menu bar of three menus,
// a frame, a two-column table of one item a cell) at the same size, and
// painted. Returns the ms from the read to the painted window.
double PlainWindow(const QString& jetSql, const QVariantList& values, const QSize& size)
{
    QElapsedTimer timer;
    timer.start();
    QStringList dates, notes;
    BareReadBound(*TestSession().gDataConnection, jetSql, values, [&](const char* const* bytes, const unsigned long* lengths, int) {
        const QString stored = bytes[0] ? QString::fromLatin1(bytes[0], qsizetype(std::min(10UL, lengths[0]))) : QString();
        const QDate date = QDate::fromString(stored, Qt::ISODate);
        dates << date.toString(QStringLiteral("MM/dd/yyyy"));
        notes << QString::fromUtf8(bytes[1], qsizetype(lengths[1]));
    });
    QMainWindow window;
    for (const char* menu : {"&File", "&Edit", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("&Item"));
    auto* central = new QWidget(&window);
    auto* outer = new QVBoxLayout(central);
    auto* frame = new QGroupBox(QStringLiteral("Provider's Case Note History for Month"), central);
    auto* inner = new QVBoxLayout(frame);
    auto* table = new QTableWidget(static_cast<int>(notes.size()), 2, frame);
    table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Case Notes")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < notes.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(dates[row]));
        table->setItem(row, 1, new QTableWidgetItem(notes[row]));
    }
    inner->addWidget(table);
    outer->addWidget(frame);
    window.setCentralWidget(central);
    window.resize(size);
    window.show();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// Closes what the program opened while the application object still stands:
// the database connections live in Qt's registry of databases, which goes
// with the application.
struct ProgramClosed {
    ~ProgramClosed()
    {
        ScreenRegistry::UnloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestSession().gDataConnection.reset();
        gControlConnection.reset();
        gControlDB.reset();
    }
};

void Report(QTextStream& out, const char* what, double form, double bare, const char* aim = "at most 3 and under 100 ms")
{
    out << what << ": form " << QString::number(form, 'f', 1) << " ms, bare " << QString::number(bare, 'f', 1) << " ms, ratio "
        << QString::number(form / std::max(0.001, bare), 'f', 2) << " (aim: " << aim << ")\n";
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int perClient = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    QTemporaryDir dir;
    const ProgramClosed closed;  // before the folder and the application go
    const QString folder = dir.path() + u'/';
    if (!PrepareBenchProgram(folder, QStringLiteral(INTAKE_DB_FOLDER), out)
        || !UseBenchServer(QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;
    QElapsedTimer fillTimer;
    fillTimer.start();
    Fill(*TestSession().gDataConnection, clients, perClient);
    out << clients << " clients and " << qint64(clients) * perClient << " case notes written in " << fillTimer.elapsed() << " ms\n";
    SignInBenchUser();
    ScreenRegistry::Register(QStringLiteral("frmCaseNoteHistory"), [] { return static_cast<QWidget*>(new frmCaseNoteHistory(TestSession())); });
    const QString client = Ssn(clients / 2);

    // 1. Showing the journal on the client until its newest note is shown:
    // opened first (the client list is read for the data connection: the
    // connection is opened anew before each such open), then again (the list
    // already read), each against the bare forward-only reads by position of
    // what it reads.
    // The list read the fastest plain way: the engine's own C interface,
    // the names kept as the engine hands them.
    auto bareList = [] {
        BareRows rows;
        BareRead(TestSession().gDataConnection->Translate(CleanSQL(*TestSession().gDataConnection, ClientListSql())).toUtf8(), {}, BareKind::List, rows);
        return static_cast<qint64>(rows.listed.size());
    };
    // What the journal reads of the client: the header, the notes without
    // their texts, then the newest note's text.
    auto bareClient = [&] {
        qint64 n = ReadAll(QStringLiteral("SELECT HomePhone, SocSecNo, LastName, FirstName FROM Intake WHERE SocSecNo = ?"), {client});
        qlonglong newest = 0;
        BareReadBound(*TestSession().gDataConnection, CaseNotePagesSql(true), CaseNoteListParameters(client, true, TestSession().gUserID),
                      [&](const char* const* bytes, const unsigned long*, int columns) {
                          for (int i = 0; i < columns; ++i)
                              n += bytes[i] ? 1 : 0;
                          newest = bytes[0] ? QByteArray(bytes[0]).toLongLong() : 0;
                      });
        return n + ReadAll(CaseNoteTextSql(), {newest});
    };
    auto bareTimed = [](auto read) {
        QElapsedTimer timer;
        timer.start();
        const qint64 n = read();
        return timer.nsecsElapsed() / 1e6 + (n < 0 ? 1 : 0);
    };
    QString shown;
    double cpuMs = 0;
    MinMax dropDown;  // the first press on the list of a journal opened first
    int dropRows = 0;
    auto formOpen = [&](bool first) {
        if (first) {
            TestSession().gDataConnection = std::make_unique<Connection>();
            TestSession().gDataConnection->Open(TestSession().gDataConnect);
        }
        TestSession().gCurrentSocSecNo = client;
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        auto form = std::make_unique<frmCaseNotes>(TestSession());
        form->show();
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        cpuMs = ThreadCpuMs() - cpuStart;
        shown = form->findChild<QLineEdit*>(QStringLiteral("txtDateEntered"))->text();
        if (first) {
            // The list's first use: pressed at once, before the journal reads
            // the whole list of its own accord.
            const double pressMs = PressAndShow(form->findChild<QComboBox*>(QStringLiteral("cboClients")), &dropRows);
            dropDown.min = dropDown.min < 0 ? pressMs : std::min(dropDown.min, pressMs);
            dropDown.max = std::max(dropDown.max, pressMs);
        }
        form->hide();
        form.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    };
    const MinMax bareFirst = ThreeRuns([&] { return bareTimed([&] { return bareList() + bareClient(); }); });
    const MinMax formFirst = ThreeRuns([&] { return formOpen(true); });
    out << "opened first (" << clients << " clients listed): form " << RangeText(formFirst) << " (main-thread CPU of the last "
        << QString::number(cpuMs, 'f', 1) << " ms), bare list, header and notes " << RangeText(bareFirst)
        << " (aim: under 1 s with 1,000,000 clients)\n";
    out << "its list's first use, pressed as soon as the journal shows: " << dropRows << " clients dropped down in "
        << RangeText(dropDown) << " (aim: under 200 ms besides the whole list's reading; bare list "
        << RangeText(ThreeRuns([&] { return bareTimed(bareList); })) << ")\n";
    const MinMax bare1 = ThreeRuns([&] { return bareTimed(bareClient); });
    const MinMax form1 = ThreeRuns([&] { return formOpen(false); });
    out << "newest note shown: " << shown << '\n';
    const char* openAim = perClient >= 5000 ? "under 30 ms with 5,000 notes"
                          : clients >= 200000 ? "under 60 ms with 200,000 clients"
                                              : "under 60 ms with 200,000 clients, under 30 ms with 5,000 notes";
    out << "open again on a client of " << perClient << " notes (the list already read): form " << RangeText(form1)
        << " (main-thread CPU of the last " << QString::number(cpuMs, 'f', 1) << " ms), bare header and notes "
        << RangeText(bare1) << " (aim: " << openAim << ")\n";
    // Once more with the program's own fixed pauses: what they add is waiting, not work.
    SetPauseScale(1);
    const double paused = formOpen(false);
    SetPauseScale(0);
    out << "open again with the specified pauses: " << QString::number(paused, 'f', 1) << " ms, of which the pauses "
        << QString::number(std::max(0.0, paused - form1.min), 'f', 1) << " ms\n";
    out.flush();

    // 2. Stepping from the first note to the last.
    TestSession().gCurrentSocSecNo = client;
    auto form = std::make_unique<frmCaseNotes>(TestSession());
    form->show();
    QApplication::processEvents();
    QAction* first = ToolbarButton(form.get(), QStringLiteral("movefirst"));
    QAction* next = ToolbarButton(form.get(), QStringLiteral("movenext"));
    int steps = 0;
    auto formStep = [&] {
        first->trigger();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (steps = 0; steps < perClient - 1 && next->isEnabled(); ++steps)
            next->trigger();
        QApplication::processEvents();
        return timer.nsecsElapsed() / 1e6;
    };
    auto bareStep = [&] {
        QElapsedTimer timer;
        timer.start();
        const qint64 n = ReadAll(CaseNoteListSql(true), CaseNoteListParameters(client, true, TestSession().gUserID));
        return timer.nsecsElapsed() / 1e6 + (n < 0 ? 1 : 0);
    };
    const double step = Best(formStep);
    const double bareRows = Best(bareStep);
    out << "stepped " << steps << " notes, the last dated " << form->findChild<QLineEdit*>(QStringLiteral("txtDateEntered"))->text()
        << ": " << QString::number(step / std::max(1, steps), 'f', 2) << " ms a step (aim: under 100 ms)\n";
    out << "all " << steps << " steps: " << QString::number(step, 'f', 1) << " ms; the bare read of the client's notes: "
        << QString::number(bareRows, 'f', 1) << " ms\n";

    // 3. The history window of the shown note's month.
    const QString monthText = form->findChild<QLineEdit*>(QStringLiteral("txtDateEntered"))->text();
    form.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QDate monthDate = QDate::fromString(monthText, QStringLiteral("MM/dd/yyyy"));
    int listed = 0;
    auto formHistory = [&](const QString& ssn, const QString& date) {
        QElapsedTimer timer;
        timer.start();
        ShowCaseNoteHistory(ssn, date, QStringLiteral("First"), QStringLiteral("Last"));
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        QWidget* window = ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"));
        listed = window ? window->findChild<QTableWidget*>()->rowCount() : 0;
        ScreenRegistry::Unload(QStringLiteral("frmCaseNoteHistory"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    };
    auto bareHistory = [&](const QString& ssn, const QDate& date) {
        const QVariantList values = HistoryParameters(ssn, TestSession().gUserID, MonthOf(date));
        QElapsedTimer timer;
        timer.start();
        const qint64 n = ReadAll(HistoryListSql(), values);
        return timer.nsecsElapsed() / 1e6 + (n < 0 ? 1 : 0);
    };
    const MinMax bare3 = ThreeRuns([&] { return bareHistory(client, monthDate); });
    const MinMax form3 = ThreeRuns([&] { return formHistory(client, monthText); });
    out << "history of " << monthDate.toString(QStringLiteral("MMMM yyyy")) << ": " << listed << " notes: window "
        << RangeText(form3) << ", bare " << RangeText(bare3) << '\n';
    // A busy month: the client seen every day, the window against its bare
    // query, each timed three times.
    const QString busyDate = kBusyMonth.addDays(14).toString(QStringLiteral("MM/dd/yyyy"));
    const MinMax bareBusy = ThreeRuns([&] { return bareHistory(Ssn(clients), kBusyMonth); });
    const MinMax formBusy = ThreeRuns([&] { return formHistory(Ssn(clients), busyDate); });
    out << "history of a busy month (" << kBusyMonth.toString(QStringLiteral("MMMM yyyy")) << "): " << listed
        << " notes: window " << RangeText(formBusy) << ", bare " << RangeText(bareBusy) << '\n';
    Report(out, "history window of a busy month (fastest runs)", formBusy.min, bareBusy.min);
    // The same month in a plain window: what showing any window costs here.
    ShowCaseNoteHistory(Ssn(clients), busyDate, QStringLiteral("First"), QStringLiteral("Last"));
    QApplication::processEvents();
    const QSize historySize = ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"))->size();
    ScreenRegistry::Unload(QStringLiteral("frmCaseNoteHistory"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QVariantList busyValues = HistoryParameters(Ssn(clients), TestSession().gUserID, MonthOf(kBusyMonth));
    const MinMax plainBusy = ThreeRuns([&] { return PlainWindow(HistoryListSql(), busyValues, historySize); });
    out << "the busy month read bare and shown in a plain window of the same parts: " << RangeText(plainBusy) << '\n';
    Report(out, "history window against the plain window (fastest runs)", formBusy.min, plainBusy.min, "at most 3");
    // The window's own work: listing the month again in the open window, as
    // on coming back from its caller, against the same bare query.
    ShowCaseNoteHistory(Ssn(clients), busyDate, QStringLiteral("First"), QStringLiteral("Last"));
    QApplication::processEvents();
    QWidget* window = ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"));
    const MinMax relist = ThreeRuns([&] {
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(window, "DisplayFields");
        return timer.nsecsElapsed() / 1e6;
    });
    ScreenRegistry::Unload(QStringLiteral("frmCaseNoteHistory"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out << "the busy month listed again in the open window: " << RangeText(relist) << ", bare " << RangeText(bareBusy) << '\n';
    Report(out, "its listing (fastest runs)", relist.min, bareBusy.min, "at most 3");
    return 0;
}
