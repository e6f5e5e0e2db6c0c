// Fills a temporary data database with 1,000,000 clients (or CLIENTS) and
// times dropping down the client list as the user waits for it: from the
// press until the drop-down is on the screen, with the clients it shows
// then, and until every client is in it. On the intake form pressed as it
// shows (its clients read aside meanwhile: it drops down with those read so
// far) and once its list is read; on the case-note journal and on State
// Authorization, each opened before any other client form three times:
// pressed as soon as its window shows (the longest time the window's thread
// stood still until every client was in the drop-down, aim under 100 ms),
// and the first press after its window has stood a second (the whole list
// read and placed meanwhile, as the screen reads it). Against the fastest
// plain drop-down of the same names: a bare combo box over a string list,
// laid out as a list of one-line rows. Aim: the drop-down on the screen
// under 200 ms after the press at 1,000,000 clients, the first time and
// every time. And each screen opened a second after a sign-in (the client
// list read aside from the sign-in on, as the user picks the screen), and the
// intake form opened at once after it (its keys taken from that same
// reading), its list pressed as soon as the window shows: aim under 200 ms.
// With INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced), on the server instead of the file database.
// Run by hand: build/bench/bench_clientlist [clients]
#include "BenchDropDown.h"
#include "BenchSupport.h"
#include "authorizations/frmStateAuthorization.h"
#include "casenotes/frmCaseNotes.h"
#include "databases/ControlDatabase.h"
#include "forms/clientlist/ClientList.h"
#include "forms/statements/FormsData.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "state/IntakeRecordsets.h"
#include "state/Session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringListModel>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <functional>
#include <memory>
#include <utility>

using namespace platform;

namespace {

const QStringList kFirst{"James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael", "Linda", "David",
                         "Elizabeth", "William", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah",
                         "Maria Guadalupe", "Jean-Christophe", "Nguyen Thi", "Anne-Marie"};
const QStringList kLast{"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez",
                        "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore",
                        "Rodriguez-Villanueva", "Abernathy-Ouellette", "O'Brien", "Lee", "Perez", "Thompson"};

QString DbFolder() { return QStringLiteral(INTAKE_DB_FOLDER); }

// CLIENTS clients, each with a Social Security number of its own.
void Fill(Connection& connection, int clients)
{
    QRandomGenerator random(20261216);
    connection.BeginTrans();
    QSqlQuery insert(connection.Database());
    insert.prepare(connection.Translate(QStringLiteral(
        "INSERT INTO Intake (SocSecNo, StatusID, FirstName, MidInit, LastName, Sex) VALUES (?, 1, ?, ?, ?, ?)")));
    const quint32 step = 7919;  // prime to the range: every number once
    for (int i = 0; i < clients; ++i) {
        const quint32 number = 1000000 + (static_cast<quint32>(i) * step) % 898999999u;
        insert.addBindValue(QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0')));
        insert.addBindValue(kFirst[random.bounded(kFirst.size())]);
        insert.addBindValue(QString(QChar(u'A' + random.bounded(26))));
        insert.addBindValue(kLast[random.bounded(kLast.size())]);
        insert.addBindValue(random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"));
        insert.exec();
    }
    connection.CommitTrans();
}

// The client list's names as the lists show them.
QStringList Names()
{
    QStringList names;
    QSqlQuery list(TestSession().gDataConnection->Database());
    list.setForwardOnly(true);
    list.exec(TestSession().gDataConnection->Translate(CleanSQL(*TestSession().gDataConnection, ClientListSql())));
    while (list.next())
        names << list.value(1).toString().trimmed();
    return names;
}

class ListStyle : public QProxyStyle {
public:
    ListStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* answer) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, answer);
    }
};


using ScreenMaker = std::function<std::unique_ptr<QWidget>()>;

// One screen opened first on a data connection of its own (nothing read for
// it yet): its client alone at once, every client read off the window's thread.
struct OpenedFirstRun {
    AsReadTimes pressed;  // its list pressed at once
    double stillInAll = 0;  // the window's thread's longest stand from the window shown until every client was in it
    double windowMs = 0;  // the second opening: until its window is shown
    double stoodMs = 0;  // its list pressed after the window stood 1 s
    MinMax again;  // pressed three times more
};

// Every client read for the data connection now open, none read aside any more.
bool EveryClientRead() { return !ClientListReadingAside() && ClientListRead(TestSession()); }

QString TheChosen() { return QStringLiteral("%1").arg(1000000 + 7919 * 17, 9, 10, QLatin1Char('0')); }

void NewDataConnection()
{
    TestSession().gDataConnection = std::make_unique<Connection>();
    TestSession().gDataConnection->Open(TestSession().gDataConnect);
    TestSession().gCurrentSocSecNo = TheChosen();
}

OpenedFirstRun OpenedFirst(const ScreenMaker& open)
{
    OpenedFirstRun run;
    // Pressed as soon as the window shows: the list drops down with the
    // clients read so far, the rest added as they are read. The window's
    // thread is watched from the window shown until every client is in it.
    {
        NewDataConnection();
        std::unique_ptr<QWidget> screen = open();
        screen->show();
        QApplication::processEvents();
        const StallWatch watch;
        auto* list = screen->findChild<QComboBox*>(QStringLiteral("cboClients"));
        run.pressed = PressAndShowAsRead(list, EveryClientRead);
        run.stillInAll = watch.LongestMs();
    }
    // Opened again the same way, its list pressed after the window stood a
    // second (the whole list read meanwhile), then three times more.
    NewDataConnection();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> screen = open();
    screen->show();
    QApplication::processEvents();
    run.windowMs = timer.nsecsElapsed() / 1e6;
    auto* list = screen->findChild<QComboBox*>(QStringLiteral("cboClients"));
    QElapsedTimer stood;
    stood.start();
    while (stood.elapsed() < 1000) {  // the user looks at the window
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    int rows = 0;
    run.stoodMs = PressAndShow(list, &rows);
    run.again = ThreeRuns([&] { return PressAndShow(list, &rows); });
    return run;
}

// The ranges of runs of a press as the window shows.
struct AsReadRanges {
    MinMax shown, whole;
    int fewestRows = -1, mostRows = -1, wholeRows = -1;

    void Add(const AsReadTimes& times)
    {
        for (const auto& [range, ms] : {std::pair<MinMax*, double>{&shown, times.shownMs}, {&whole, times.wholeMs}}) {
            range->min = range->min < 0 ? ms : std::min(range->min, ms);
            range->max = std::max(range->max, ms);
        }
        fewestRows = fewestRows < 0 ? times.shownRows : std::min(fewestRows, times.shownRows);
        mostRows = std::max(mostRows, times.shownRows);
        wholeRows = times.wholeRows;
    }

    QString Text() const
    {
        return QStringLiteral("dropped down in %1 showing %2-%3 clients (aim: under 200 ms), every one of %4 in it %5 after the press")
            .arg(RangeText(shown)).arg(fewestRows).arg(mostRows).arg(wholeRows).arg(RangeText(whole));
    }
};

// The runs' ranges.
struct FirstScreenTimes {
    AsReadRanges pressed;
    MinMax stillInAll, window, stood, again;

    void Add(const OpenedFirstRun& run)
    {
        pressed.Add(run.pressed);
        const std::pair<MinMax*, double> values[] = {{&stillInAll, run.stillInAll}, {&window, run.windowMs},
                                                     {&stood, run.stoodMs}, {&again, run.again.min}, {&again, run.again.max}};
        for (const auto& [range, ms] : values) {
            range->min = range->min < 0 ? ms : std::min(range->min, ms);
            range->max = std::max(range->max, ms);
        }
    }

    void Print(QTextStream& out, const QString& title) const
    {
        out << title << " opened first, three runs, its list pressed at once: " << pressed.Text()
            << ", the window's thread standing still at most " << RangeText(stillInAll) << " in all (aim: under 100 ms)\n";
        out << title << " opened first, three runs: window " << RangeText(window)
            << "; after it stood 1 s, its list drops down in " << RangeText(stood) << " the first time, then "
            << RangeText(again) << " (aim: under 200 ms)\n";
    }
};
// A sign-in on a data connection of its own (nothing read for it yet), the
// user picking a screen for PICK-MS, the screen opened and its list pressed
// as soon as the window shows: from the press until the drop-down painted.
AsReadTimes PressedAfterSignIn(const ScreenMaker& open, double* readMs, int pickMs = 1000)
{
    NewDataConnection();
    QElapsedTimer sinceSignIn;
    sinceSignIn.start();
    ReadClientListAtSignIn(TestSession());
    *readMs = -1;
    while (sinceSignIn.elapsed() < pickMs) {  // the main menu, the user's pick
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (*readMs < 0 && ClientListRead(TestSession()))
            *readMs = sinceSignIn.nsecsElapsed() / 1e6;
        QThread::msleep(2);
    }
    std::unique_ptr<QWidget> screen = open();
    screen->show();
    auto* list = screen->findChild<QComboBox*>(QStringLiteral("cboClients"));
    const AsReadTimes times = PressAndShowAsRead(list, EveryClientRead);
    // The intake form's keys are still read aside: done before it goes.
    while (ClientListReadingAside())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    screen.reset();
    CloseIntakeRecordsets();
    return times;
}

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
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (!PrepareBenchProgram(folder, DbFolder(), out) || !UseBenchServer(DbFolder(), out))
        return 1;
    QElapsedTimer fillTimer;
    fillTimer.start();
    Fill(*TestSession().gDataConnection, clients);
    out << clients << " clients written in " << fillTimer.elapsed() << " ms\n";
    out.flush();
    SignInBenchUser();
    const QStringList names = Names();

    // The fastest plain drop-down of the same names.
    MinMax bare;
    double bareFirst = 0;
    int bareRows = 0;
    {
        QStringListModel model(names);
        QComboBox list;
        ListStyle style;
        list.setStyle(&style);
        static_cast<QListView*>(list.view())->setUniformItemSizes(true);
        list.setModel(&model);
        list.resize(241, list.sizeHint().height());
        list.show();
        QApplication::processEvents();
        bareFirst = PressAndShow(&list, &bareRows);
        bare = ThreeRuns([&] { return PressAndShow(&list, &bareRows); });
    }
    out << "bare combo box of " << bareRows << " names: first " << bareFirst << " ms, then " << RangeText(bare) << '\n';
    out.flush();

    // The intake form shows its client at once and reads its list aside:
    // pressed as soon as it shows (the drop-down waits for the reading), and
    // opened again and pressed once every client is read and the window
    // stood a second, then three times more.
    double intakeFirst = 0;
    AsReadTimes intakeAtOnce;
    MinMax intake;
    int intakeRows = 0;
    for (const bool atOnce : {true, false}) {
        auto form = std::make_unique<frmIntake>(TestSession());
        form->show();
        QApplication::processEvents();
        auto* list = form->findChild<QComboBox*>(QStringLiteral("cboClients"));
        if (atOnce) {
            intakeAtOnce = PressAndShowAsRead(list, [&form] { return EveryClientRead() && form->RowsWhole(); });
        } else {
            QElapsedTimer stood;
            stood.start();
            while (!form->RowsWhole() || stood.elapsed() < 1000) {  // read, and the user looks at the window
                QApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
            intakeFirst = PressAndShow(list, &intakeRows);
            intake = ThreeRuns([&] { return PressAndShow(list, &intakeRows); });
        }
        form.reset();
        CloseIntakeRecordsets();
    }
    out << "intake form's list of " << intakeRows << " clients: pressed as it shows, dropped down in " << intakeAtOnce.shownMs
        << " ms showing " << intakeAtOnce.shownRows << " clients (aim: under 200 ms), every one of " << intakeAtOnce.wholeRows
        << " in it " << intakeAtOnce.wholeMs << " ms after the press (its clients read aside meanwhile); once read and the window stood 1 s, first " << intakeFirst << " ms, then "
        << RangeText(intake) << ", ratio of the fastest to the bare one " << QString::number(intake.min / std::max(0.001, bare.min), 'f', 2)
        << " (aim: under 200 ms)\n";
    out.flush();

    // Case Notes and State Authorization, each opened first three times.
    for (const auto& [title, open] : {std::pair<QString, ScreenMaker>{QStringLiteral("case notes"), [] { return std::make_unique<frmCaseNotes>(TestSession()); }},
                                      std::pair<QString, ScreenMaker>{QStringLiteral("state authorization"),
                                                                      [] { return std::make_unique<frmStateAuthorization>(TestSession()); }}}) {
        FirstScreenTimes times;
        for (int run = 0; run < 3; ++run)
            times.Add(OpenedFirst(open));
        times.Print(out, title);
        out.flush();
    }
    // The intake form opened at once after a sign-in, and each screen a
    // second after one, its list pressed at once.
    {
        AsReadRanges pressed;
        for (int run = 0; run < 3; ++run) {
            double readMs = 0;
            pressed.Add(PressedAfterSignIn([] { return std::make_unique<frmIntake>(TestSession()); }, &readMs, 0));
        }
        out << "intake form opened at once after a sign-in, three runs: pressed as the window shows, " << pressed.Text() << '\n';
        out.flush();
    }
    for (const auto& [title, open] : {std::pair<QString, ScreenMaker>{QStringLiteral("intake form"), [] { return std::make_unique<frmIntake>(TestSession()); }},
                                      std::pair<QString, ScreenMaker>{QStringLiteral("case notes"), [] { return std::make_unique<frmCaseNotes>(TestSession()); }},
                                      std::pair<QString, ScreenMaker>{QStringLiteral("state authorization"),
                                                                      [] { return std::make_unique<frmStateAuthorization>(TestSession()); }}}) {
        MinMax read;
        AsReadRanges pressed;
        for (int run = 0; run < 3; ++run) {
            double readMs = 0;
            pressed.Add(PressedAfterSignIn(open, &readMs));
            read.min = read.min < 0 ? readMs : std::min(read.min, readMs);
            read.max = std::max(read.max, readMs);
        }
        out << title << " opened 1 s after a sign-in, three runs: the list read aside " << RangeText(read)
            << " after the sign-in; pressed as the window shows, " << pressed.Text() << '\n';
        out.flush();
    }
    TestSession().gDataConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return 0;
}
