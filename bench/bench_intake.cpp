// Fills a temporary data database with realistic clients (200,000 by
// default), then times the client intake form: from showing it to the first
// client displayed, and until every client's key and the client list, read
// off the window's thread, are in place (wall clock and the window's
// thread's CPU, three opens, each reading the client list again), against bare forward-only reads through the
// engine's own C interface (sqlite3, libmariadb) of what the form reads (the
// client list with every client's key in name order, one statement as the
// form reads them, and the first client's rows);
// the peak memory over the program's own sequence of opens (opened, closed,
// opened again: the form lets its rows go when it closes), from
// /proc/self/status, of this process and of the program alone (a second
// process that holds nothing but the form opened three times on the
// database this one wrote); one open with the program's fixed pauses, reported
// apart from the work; the find of a client in the form's record set;
// choosing a client in the list until the window shows it on its tab,
// against the same client rows read through the C interface into the boxes
// of a plain window of as many boxes and labels, painted (aim: within 2x;
// the bare queries alone are given beside it); a tab chosen for the client
// shown, against that plain window's tab widget (aim: within 2x); and
// moving to the next client on the Client Information tab, each move until
// the window shows the new client (aim: under 5 ms at 1,000,000 clients),
// and twenty moves with the status message's pause as specified; and a new
// client saved on that tab until the window shows it at its place among
// every client (aim: within 200 ms at 1,000,000 clients), against the bare
// insert of its row and the read of it back through the C interface. Apart from that one open and those moves,
// the fixed pauses are 0 so that only the work is timed.
// First, the intake form's lookup lists filled as the form fills them, on the
// file database and, with INTAKE_BENCH_MYSQL set to a server connection string
// (its database is replaced), on the server; with the server, every figure
// after them is the server's.
// Run by hand: build/bench/bench_intake [clients]
// (build/bench/bench_intake --opens FOLDER is the second process).
#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntake.h"
#include "forms/window/SetToolBar.h"
#include "forms/window/FormSetup.h"
#include "intake/frmIntakeData.h"
#include "forms/statements/FormsData.h"
#include "forms/controls/SelectionLists.h"
#include "rules/CleanSQL.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/PodArray.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "BareClientList.h"
#include "BareRead.h"
#include "BareTabPages.h"
#include "BenchSupport.h"
#include "databases/ControlDatabase.h"
#include "tools/DatabaseBuilder.h"

#include <QAction>
#include <QThread>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QSqlDriver>
#include <QTabWidget>
#include <QTextStream>

#include <malloc.h>
#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

using namespace platform;

namespace {

const QStringList kFirst{"James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael", "Linda", "David",
                         "Elizabeth", "William", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah",
                         "Charles", "Karen", "Daniel", "Nancy", "Matthew", "Lisa", "Anthony", "Betty", "Mark", "Sandra",
                         "Donald", "Ashley", "Steven", "Dorothy", "Paul", "Kimberly", "Andrew", "Emily", "Joshua", "Donna"};
const QStringList kLast{"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez",
                        "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore",
                        "Jackson", "Martin", "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark",
                        "Ramirez", "Lewis", "Robinson", "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres",
                        "Nguyen", "Hill", "Flores", "Green", "Adams", "Nelson", "Baker", "Hall", "Rivera", "Campbell"};
const QStringList kCities{"Burlington", "Montpelier", "Rutland", "Barre", "Winooski", "St. Albans", "Newport",
                          "Bennington", "Brattleboro", "Middlebury"};
const QStringList kStreets{"Main St", "Church St", "Pine St", "Maple Ave", "North Ave", "College St", "Elm St"};

// The window's events of the moment, then a millisecond asleep: a wait for
// a reading aside that costs the window's thread no time of its own.
void WaitForEvents()
{
    QApplication::processEvents();
    QThread::msleep(1);
}

QString DbFolder()
{
    // The shipped database text of the source tree, wherever the benchmark runs from.
    return QStringLiteral(INTAKE_DB_FOLDER);
}

// Rows written by an INSERT of COLUMNS values a row, BATCH rows a statement
// (the last statement holds what is left).
class RowsWriter {
public:
    RowsWriter(Connection& connection, QString insert, int columns, int batch)
        : m_connection(connection), m_insert(std::move(insert)), m_columns(columns), m_batch(batch)
    {
    }
    void Add(const QVariantList& values)
    {
        m_pending += values;
        if (m_pending.size() == m_columns * m_batch)
            Flush();
    }
    void Flush()
    {
        const int rows = static_cast<int>(m_pending.size()) / m_columns;
        if (rows == 0)
            return;
        if (!m_query || rows != m_rows) {
            const QString row = u'(' + QStringList(m_columns, QStringLiteral("?")).join(u',') + u')';
            m_query = std::make_unique<QSqlQuery>(m_connection.Database());
            m_query->prepare(m_connection.Translate(m_insert + QStringList(rows, row).join(u',')));
            m_rows = rows;
        }
        for (const QVariant& v : std::as_const(m_pending))
            m_query->addBindValue(v);
        m_query->exec();
        m_pending.clear();
    }

private:
    Connection& m_connection;
    QString m_insert;
    int m_columns;
    int m_batch;
    int m_rows = 0;
    std::unique_ptr<QSqlQuery> m_query;
    QVariantList m_pending;
};

void Fill(Connection& connection, int clients)
{
    for (const char* create :
         {"CREATE TABLE Income (SocSecNo TEXT(9) NOT NULL, SSDI CURRENCY, CONSTRAINT PK_Income PRIMARY KEY (SocSecNo))",
          "CREATE TABLE Technology (SocSecNo TEXT(9) NOT NULL, Location SHORT NOT NULL, "
          "CONSTRAINT PK_Technology PRIMARY KEY (SocSecNo, Location))"}) {
        try {
            connection.Execute(QString::fromLatin1(create));
        } catch (const DataError&) {
            // the shipped database holds it already
        }
    }
    QRandomGenerator random(20261214);
    QSet<qint64> used;
    connection.BeginTrans();
    // A server takes many rows a statement: a million clients written one
    // round trip at a time take most of an hour there.
    const int batch = connection.GetBackend() == Backend::MariaDB ? 250 : 1;
    RowsWriter client(connection,
                      QStringLiteral("INSERT INTO Intake (SocSecNo, EnteredBy, StatusID, Dependents, FirstName, MidInit, LastName, Sex, "
                                     "Address, Citizen, City, State, ZIP, VET, HomePhone, WorkPhone, Birthdate, CountyID, Email, "
                                     "MaritalID, EthnicID, DateCurrSrv, FirstDate, ProgCSC, EmergFirstName, EmergLastName, EmergPhone) "
                                     "VALUES "),
                      27, batch);
    RowsWriter job(connection,
                   QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle, HireDate, Salary, SalaryRate, "
                                  "DaysPerWeek, HoursPerDay) VALUES "),
                   9, batch);
    int employer = 0;
    for (int i = 0; i < clients; ++i) {
        qint64 number = 0;
        do
            number = random.bounded(1000000, 899999999);  // some begin with 0
        while (used.contains(number));
        used.insert(number);
        const QString ssn = QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0'));
        const QString first = kFirst[random.bounded(kFirst.size())];
        const QString last = kLast[random.bounded(kLast.size())];
        const QString born = QStringLiteral("%1-%2-%3")
                                 .arg(1940 + random.bounded(65))
                                 .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                                 .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'));
        const QVariantList values{ssn, 1, 1 + random.bounded(2), random.bounded(5), first,
                                  QString(QChar(u'A' + random.bounded(26))), last, random.bounded(2) ? "M" : "F",
                                  QStringLiteral("%1 %2").arg(1 + random.bounded(999)).arg(kStreets[random.bounded(kStreets.size())]),
                                  -1, kCities[random.bounded(kCities.size())], "VT",
                                  QStringLiteral("05%1").arg(random.bounded(1000), 3, 10, QLatin1Char('0')),
                                  random.bounded(10) ? 0 : -1, QStringLiteral("802555%1").arg(random.bounded(10000), 4, 10, QLatin1Char('0')),
                                  "0", born, 1 + random.bounded(14),
                                  first.toLower() + u'.' + last.toLower() + QStringLiteral("@example.org"),
                                  1 + random.bounded(6), 1 + random.bounded(9), "2024-07-01", "2019-03-15",
                                  random.bounded(2) ? -1 : 0, kFirst[random.bounded(kFirst.size())], last,
                                  QStringLiteral("802555%1").arg(random.bounded(10000), 4, 10, QLatin1Char('0'))};
        client.Add(values);
        for (int j = random.bounded(3); j > 0; --j) {
            ++employer;
            job.Add({employer, ssn, QStringLiteral("Employer %1").arg(employer), "Clerk",
                     QStringLiteral("20%1-06-01").arg(10 + j), 12.5 + j, 1, 5, 8});
        }
    }
    client.Flush();
    job.Flush();
    connection.CommitTrans();
}

// Starts the peak resident memory afresh from what is resident now.
void ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The fastest and the slowest of three fillings of the intake form's lookup
// lists on CONNECT (made the data connection meanwhile), in ms; with
// FRESH, each list on a connection opened for it alone.
std::pair<double, double> FillLookupLists(const QString& connect, bool fresh)
{
    const QString savedConnect = std::exchange(TestSession().gDataConnect, connect);
    auto saved = std::exchange(TestSession().gDataConnection, std::make_unique<Connection>());
    TestSession().gDataConnection->Open(connect);
    QComboBox list;
    double fastest = -1, slowest = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const IntakeLookup& entry : IntakeLookups()) {
            if (fresh)
                TestSession().gListConnection.reset();
            LoadComboBox(TestSession(), &list, entry.sql, entry.keyColumn, entry.textColumn);
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        fastest = fastest < 0 ? ms : std::min(fastest, ms);
        slowest = std::max(slowest, ms);
    }
    TestSession().gListConnection.reset();
    TestSession().gDataConnection = std::move(saved);
    TestSession().gDataConnect = savedConnect;
    return {fastest, slowest};
}

// The client's rows as the form reads them (Intake, Employers, Income,
// Technology), each read to its end through the engine's C interface; how
// many rows there were.
qint64 BareClientRows(const QString& ssn)
{
    // The number is nine digits: written into the statements as it is.
    QStringList statements;
    for (const char* sql : {"SELECT * FROM Intake WHERE SocSecNo = '%1'",
                            "SELECT * FROM Employers WHERE SocSecNo = '%1' ORDER BY HireDate DESC",
                            "SELECT * FROM Income WHERE SocSecNo = '%1'",
                            "SELECT * FROM Technology WHERE SocSecNo = '%1' ORDER BY Location"})
        statements << QString::fromLatin1(sql).arg(ssn);
    return BareReadNative(*TestSession().gDataConnection, statements);
}

// Times the lookup lists on the file database and, when SERVER (a fresh
// server database) is given, on the server.
void TimeLookupLists(const QString& server, QTextStream& out)
{
    QList<std::pair<QString, QString>> engines{{QStringLiteral("file database"), TestSession().gDataConnect}};
    if (!server.isEmpty())
        engines.append({QStringLiteral("server"), server});
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    for (const auto& [engine, connect] : engines) {
        for (const bool fresh : {true, false}) {
            const auto [fastest, slowest] = FillLookupLists(connect, fresh);
            out << "lookup lists (" << IntakeLookups().size() << ") on the " << engine
                << (fresh ? ", a connection opened for each: " : ", on the lists' connection: ") << fastest << " to "
                << slowest << " ms over three fillings\n";
        }
    }
    out.flush();
}

const QString kOpensOption = QStringLiteral("--opens");

// The second process: the form opened three times on the databases of
// FOLDER, closed after each open. On stdout: its peak resident memory in MB,
// then the most of it, with each form shown, that was the process's own
// (anonymous) memory and that was pages of files mapped in (the database
// file read through its memory map: the system takes them back at need).
int OpensAlone(const QString& folder)
{
    QTextStream out(stdout);
    if (!OpenBenchProgram(folder, out))
        return 1;
    // The first process filled the server's database: it is used as it is.
    if (const QString server = qEnvironmentVariable("INTAKE_BENCH_MYSQL"); !server.isEmpty())
        OpenBenchServer(server);
    SignInBenchUser();
    double anonMB = 0, fileMB = 0;
    for (int open = 0; open < 3; ++open) {
        TestSession().gCurrentSocSecNo.clear();
        auto form = std::make_unique<frmIntake>(TestSession());
        form->show();
        while (!form->RowsWhole())  // every client read aside
            WaitForEvents();
        anonMB = std::max(anonMB, MemoryMb("RssAnon:"));
        fileMB = std::max(fileMB, MemoryMb("RssFile:"));
        form->hide();
        form.reset();  // closed: the form lets its rows go itself
    }
    CloseIntakeRecordsets();
    TestSession().gDataConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    out << MemoryMb("VmHWM:") << ' ' << anonMB << ' ' << fileMB << '\n';
    return 0;
}

// The program's own figures over three opens, from the second process (as
// OpensAlone writes them); empty when it failed.
QList<double> ProgramAloneMB(const QString& folder)
{
    QProcess alone;
    alone.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    alone.start(QCoreApplication::applicationFilePath(), {kOpensOption, folder});
    if (!alone.waitForFinished(-1) || alone.exitStatus() != QProcess::NormalExit || alone.exitCode() != 0)
        return {};
    QList<double> figures;
    for (const QByteArray& figure : alone.readAllStandardOutput().trimmed().split('\n').last().split(' '))
        figures << figure.toDouble();
    return figures.size() == 3 ? figures : QList<double>{};
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == kOpensOption)
        return OpensAlone(QString::fromLocal8Bit(argv[2]));
    QTextStream out(stdout);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (!PrepareBenchProgram(folder, DbFolder(), out))
        return 1;
    const QString server = BenchServerDatabase(DbFolder(), out);
    if (server.isEmpty() && !qEnvironmentVariableIsEmpty("INTAKE_BENCH_MYSQL"))
        return 1;
    TimeLookupLists(server, out);
    // With a server the clients are written there and every figure below is
    // the server's.
    if (!server.isEmpty()) {
        OpenBenchServer(server);
        out << "the figures below are on the server\n";
    }
    QElapsedTimer fillTimer;
    fillTimer.start();
    Fill(*TestSession().gDataConnection, clients);
    out << clients << " clients written in " << fillTimer.elapsed() << " ms\n";
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    if (const QList<double> alone = ProgramAloneMB(folder); alone.isEmpty())
        out << "open: the program alone (a process of its own) failed\n";
    else
        out << "open: the program alone (a process of its own) peaks at " << alone[0]
            << " MB of resident memory over three opens (aim: under 300 MB at 1,000,000 clients); with a form shown, at most "
            << alone[1] << " MB of its own memory and " << alone[2] << " MB of mapped file pages\n";
    out.flush();
    SignInBenchUser();

    // 1. Showing the form until the first client is on the screen, against
    // the bare reads of what the form reads: the client list (key and name)
    // with the keys of every client in name order, one statement, and the
    // first client's rows, each a forward-only query read by position.
    const QString firstClient = [] {
        QSqlQuery q(TestSession().gDataConnection->Database());
        q.exec(QStringLiteral("SELECT SocSecNo FROM Intake ORDER BY LastName, FirstName LIMIT 1"));
        return q.next() ? q.value(0).toString() : QString();
    }();
    // The bare side: the fastest plain way to the same rows, the engine's own
    // C interface (sqlite3, libmariadb), values kept as the engine hands them.
    auto bareOpen = [&] {
        QElapsedTimer timer;
        timer.start();
        BareRows rows;
        // One statement gives the list's items and every client's key in the same order.
        BareRead(TestSession().gDataConnection->Translate(CleanSQL(*TestSession().gDataConnection, ClientListSql())).toUtf8(), {}, BareKind::ListAndKeys, rows);
        for (const char* sql : {"SELECT * FROM Intake WHERE SocSecNo = ?", "SELECT * FROM Employers WHERE SocSecNo = ? ORDER BY HireDate DESC",
                                "SELECT * FROM Income WHERE SocSecNo = ?", "SELECT * FROM Technology WHERE SocSecNo = ? ORDER BY Location"})
            BareRead(TestSession().gDataConnection->Translate(QString::fromLatin1(sql)).toUtf8(), firstClient.toLatin1(), BareKind::Values, rows);
        const qint64 n = static_cast<qint64>(rows.listed.size() + rows.keys.size()) + rows.valueCount;
        return timer.nsecsElapsed() / 1e6 + (n < 0 ? 1 : 0);
    };
    QString shown;
    int listed = 0;
    double peakMB = 0, baseMB = 0, cpuMs = 0, shownMs = 0;
    MinMax cpu, shownAt;
    auto formOpen = [&] {
        TestSession().gCurrentSocSecNo.clear();
        malloc_trim(0);  // what the filling and the bare side freed goes back to the system
        baseMB = MemoryMb("VmRSS:");
        ResetPeak();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        auto form = std::make_unique<frmIntake>(TestSession());
        form->show();
        QApplication::processEvents();
        shownMs = timer.nsecsElapsed() / 1e6;
        shownAt.min = shownAt.min < 0 ? shownMs : std::min(shownAt.min, shownMs);
        shownAt.max = std::max(shownAt.max, shownMs);
        shown = form->findChild<QLineEdit*>(QStringLiteral("txtSSN"))->text();
        // Every client's key and the list, read aside, in place.
        while (!form->RowsWhole())
            WaitForEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        cpuMs = ThreadCpuMs() - cpuStart;
        cpu.min = cpu.min < 0 ? cpuMs : std::min(cpu.min, cpuMs);
        cpu.max = std::max(cpu.max, cpuMs);
        peakMB = std::max(peakMB, MemoryMb("VmHWM:"));
        listed = form->findChild<QComboBox*>(QStringLiteral("cboClients"))->count();
        form->hide();
        form.reset();  // closed: the form lets its rows go itself
        return ms;
    };
    // The form first: the bare side's many small texts freed would stay in
    // the resident memory the form's peak is measured from.
    const MinMax form1 = ThreeRuns(formOpen);  // each open reads the client list again
    const MinMax bare1 = ThreeRuns(bareOpen);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "open (three runs, pauses 0): first client " << shown << " shown in " << RangeText(shownAt)
        << ", every client in place (read aside) in " << RangeText(form1) << " (" << listed
        << " in the list; main-thread CPU " << RangeText(cpu) << "), bare C-interface reads of the list with the keys (one statement) and the first client " << RangeText(bare1)
        << ", ratio of the fastest " << QString::number(form1.min / std::max(0.001, bare1.min), 'f', 2)
        << " (aim: within 1.3)\n";
    out << "open: peak resident memory of this process over the three opens " << peakMB << " MB, " << peakMB - baseMB << " MB above the "
        << baseMB << " MB before the last (aim: under 300 MB at 1,000,000 clients however often it is opened)\n";
    // Once more with the program's own fixed pauses (the status messages'):
    // what they add to the open is waiting, not work.
    SetPauseScale(1);
    const double paused = formOpen();
    SetPauseScale(0);
    out << "open with the specified pauses: " << paused << " ms (main-thread CPU " << cpuMs << " ms), of which the pauses "
        << std::max(0.0, paused - form1.min) << " ms\n";
    out.flush();

    // 2. Choosing a client in the list until its tabs are filled.
    auto form = std::make_unique<frmIntake>(TestSession());
    form->show();
    while (!form->RowsWhole())
        WaitForEvents();
    auto* list = form->findChild<QComboBox*>(QStringLiteral("cboClients"));
    int pick = list->count() / 2;

    // The find of one client in the form's rows as the form reads them: the
    // first builds the index of the column, the others use it.
    {
        QElapsedTimer openTimer;
        openTimer.start();
        std::unique_ptr<Recordset> rows = OpenIntakeRows(TestSession());
        const double openMs = openTimer.nsecsElapsed() / 1e6;
        Recordset& rs = *rows;
        auto findOne = [&](int item) {
            const QString ssn = QStringLiteral("%1").arg(list->itemData(item).toLongLong(), 9, 10, QLatin1Char('0'));
            QElapsedTimer timer;
            timer.start();
            rs.MoveFirst();
            rs.Find(ClientCriterion(ssn), 0, adSearchForward);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (rs.Eof() || rs.Value(QStringLiteral("SocSecNo")).toString() != ssn)
                out << "find did not find " << ssn << '\n';
            return ms;
        };
        const double first = findOne(pick);
        int item = pick;
        const double next = Best([&] { item = (item + 104729) % list->count(); return findOne(item); });
        out.setRealNumberNotation(QTextStream::FixedNotation);
        out.setRealNumberPrecision(3);
        const Recordset::Footprint use = rs.MemoryUse();
        out << "the form's record set: " << use.storeBytes / 1048576.0 << " MB of store for " << use.valueBytes / 1048576.0
            << " MB of values (the rows read whole)\n";
        out << "the form's rows opened by key in " << openMs << " ms (the key's index is built at the first find)\n";
        out << "find a client among " << rs.RecordCount() << ": first " << first << " ms, then "
            << next << " ms (aim: the first under 20 ms at 200,000 clients, then under 1 ms)\n";
        out.setRealNumberPrecision(1);
    }
    // The bare side of a client or a tab chosen: a plain window of the
    // form's pages (BareTabPages.h).
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    BareTabPages bare(*tabs, 4, form->size());
    QApplication::processEvents();
    // INTAKE_SCREEN_SHOTS names a folder for pictures of the form's tabs, a
    // client in the middle of the list shown.
    if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot)) {
        list->setCurrentIndex(list->count() / 2);
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            QApplication::processEvents();
            form->grab().save(shot + QStringLiteral("/frmIntake-tab%1.png").arg(t));
        }
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
    }
    const char* const clientRows[] = {"SELECT * FROM Intake WHERE SocSecNo = ?",
                                      "SELECT * FROM Employers WHERE SocSecNo = ? ORDER BY HireDate DESC",
                                      "SELECT * FROM Income WHERE SocSecNo = ?",
                                      "SELECT * FROM Technology WHERE SocSecNo = ? ORDER BY Location"};
    auto clientAt = [&](int item) {
        return QStringLiteral("%1").arg(list->itemData(item).toLongLong(), 9, 10, QLatin1Char('0'));
    };
    const double bareQueries = Best([&] {
        const QString ssn = clientAt(pick);
        QElapsedTimer timer;
        timer.start();
        const qint64 n = BareClientRows(ssn);
        return timer.nsecsElapsed() / 1e6 + (n < 0 ? 1 : 0);
    });
    // Each run chooses ten clients one after another (each until the window
    // shows it) and gives the mean.
    const int choices = 10;
    int barePick = pick;
    auto bareChoose = [&](int tab) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < choices; ++i) {
            barePick = (barePick + 7919) % list->count();
            // The client's rows read through the C interface, their values
            // shown in the header's and the page's boxes, the window painted.
            QStringList values;
            for (const char* sql : clientRows)
                BareReadBound(*TestSession().gDataConnection, QString::fromLatin1(sql), {clientAt(barePick)},
                              [&values](const char* const* bytes, const unsigned long* lengths, int columns) {
                                  for (int c = 0; c < columns; ++c)
                                      values << (bytes[c] ? QString::fromUtf8(bytes[c], static_cast<qsizetype>(lengths[c])) : QString());
                              });
            bare.Fill(tab, list->itemText(barePick), values);
            QApplication::processEvents();
        }
        return timer.nsecsElapsed() / 1e6 / choices;
    };
    auto formChoose = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < choices; ++i) {
            pick = (pick + 7919) % list->count();
            list->setCurrentIndex(pick);
            QApplication::processEvents();
        }
        return timer.nsecsElapsed() / 1e6 / choices;
    };
    out << "bare pages: " << bare.Boxes() << " boxes, lists and check boxes and " << bare.Labels() << " labels on "
        << tabs->count() << " tabs, a list and four boxes above them\n";
    for (int tab : {0, 1, 2}) {
        tabs->setCurrentIndex(tab);
        bare.Tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        const MinMax form2 = ThreeRuns(formChoose);
        const MinMax bare2 = ThreeRuns([&] { return bareChoose(tab); });
        out.setRealNumberPrecision(2);
        out << "choose on tab " << tab << " (three runs of " << choices << " clients): form " << RangeText(form2) << " a client ("
            << TestSession().gCurrentSocSecNo << "), bare page filled from the same rows and painted " << RangeText(bare2)
            << " (bare queries alone " << bareQueries << " ms), ratio " << QString::number(form2.min / std::max(0.001, bare2.min), 'f', 2)
            << " (aim: within 2)\n";
        out.setRealNumberPrecision(1);
        out.flush();
    }

    // 2b. A tab chosen for the client shown, until the window shows it,
    // against the bare switch of the plain window's tabs
    // (each tab's rows are read at its first choice, before the timing).
    {
        const int count = tabs->count();
        double slowest = 0;
        auto cycle = [&](QTabWidget* widget) {
            QElapsedTimer all;
            all.start();
            for (int t = 1; t <= count; ++t) {
                QElapsedTimer one;
                one.start();
                widget->setCurrentIndex(t % count);
                QApplication::processEvents();
                if (widget == tabs)
                    slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
            }
            return all.nsecsElapsed() / 1e6 / count;
        };
        cycle(tabs);
        slowest = 0;
        const MinMax formTabs = ThreeRuns([&] { return cycle(tabs); });
        const MinMax bareTabs = ThreeRuns([&] { return cycle(bare.Tabs()); });
        out.setRealNumberPrecision(2);
        out << "tab choice (each of the " << count << " tabs in turn, three runs): form " << formTabs.min << " to "
            << formTabs.max << " ms a tab (the slowest " << slowest << " ms), bare tab widget of the same pages "
            << bareTabs.min << " to " << bareTabs.max << " ms, ratio " << QString::number(formTabs.min / std::max(0.001, bareTabs.min), 'f', 1)
            << " (aim: within 2)\n";
        out.setRealNumberPrecision(1);
        out.flush();
    }

    // 3. The next client on the Client Information tab: the list follows
    // the row shown.
    form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QAction* next = ToolbarButton(form.get(), QStringLiteral("movenext"));
    const int moves = 200;
    auto formNext = [&] {
        list->setCurrentIndex(list->count() / 3);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < moves; ++i) {
            next->trigger();
            QApplication::processEvents();  // what the user waits for: the window painted with the new client
        }
        return timer.nsecsElapsed() / 1e6 / moves;
    };
    const MinMax step = ThreeRuns(formNext);
    out.setRealNumberPrecision(2);
    out << "next client on tab 1 (three runs of " << moves << " moves): " << step.min << " to " << step.max
        << " ms a move (now on " << list->currentText() << ", " << TestSession().gCurrentSocSecNo << "; aim: under 5 ms)\n";
    // The same moves with the status message's pause as specified (150 ms):
    // twenty moves given one after another, as quick key presses give them,
    // until the list, the window and the last move are all handled.
    SetPauseScale(1);
    const int pausedMoves = 20;
    list->setCurrentIndex(list->count() / 3);
    QApplication::processEvents();
    QElapsedTimer pausedTimer;
    pausedTimer.start();
    double slowestMove = 0;
    for (int i = 0; i < pausedMoves; ++i) {
        QElapsedTimer one;
        one.start();
        next->trigger();
        QApplication::processEvents();
        slowestMove = std::max(slowestMove, one.nsecsElapsed() / 1e6);
    }
    const double allMoves = pausedTimer.nsecsElapsed() / 1e6;
    SetPauseScale(0);
    out.setRealNumberPrecision(1);
    out << "next client with the specified pauses: " << pausedMoves << " moves handled in " << allMoves << " ms ("
        << allMoves / pausedMoves << " ms a move, the slowest " << slowestMove << " ms; now on " << list->currentText()
        << ")\n";
    // 4. A new client saved on the Client Information tab until the window
    // shows it at its place among every client with its position (aim:
    // within 200 ms at 1,000,000 clients), against the bare insert of the
    // row and the read of it back through the engine's C interface.
    int added = 0;
    bool savedWhole = true;
    auto formSave = [&] {
        const QString ssn = QString::number(900000001 + added);
        const QString last = QStringLiteral("Rodriguez-Villanueva%1").arg(added++);
        form->Menu(QStringLiteral("mnuNew"))->trigger();
        QApplication::processEvents();
        for (const auto& [box, text] : {std::pair{"txtSocSecNo", ssn}, {"txtFirstName", QStringLiteral("Maria Guadalupe")},
                                        {"txtLastName", last}}) {
            auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(box));
            edit->setText(text);
            Q_EMIT edit->textEdited(text);
        }
        for (const char* name : {"cboStatusID", "cboSex"})
            form->findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(0);
        QElapsedTimer timer;
        timer.start();
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        QApplication::processEvents();  // the window painted with the new client and its position
        const double ms = timer.nsecsElapsed() / 1e6;
        savedWhole = savedWhole && TestSession().gCurrentSocSecNo == ssn && list->currentText().startsWith(last);
        return ms;
    };
    auto bareSave = [&] {
        const QByteArray ssn = QByteArray::number(900000001 + added++);
        QElapsedTimer timer;
        timer.start();
        BareRows rows;
        BareRead(TestSession().gDataConnection->Translate(QStringLiteral(
                     "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                     "VALUES (?, 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F')")).toUtf8(), ssn, BareKind::Values, rows);
        BareRead(TestSession().gDataConnection->Translate(QStringLiteral("SELECT * FROM Intake WHERE SocSecNo = ?")).toUtf8(), ssn,
                 BareKind::Values, rows);
        return timer.nsecsElapsed() / 1e6 + (rows.valueCount < 0 ? 1 : 0);
    };
    SetPauseScale(0);
    const MinMax saved = ThreeRuns(formSave);
    added += 10;
    const MinMax bareSaved = ThreeRuns(bareSave);
    out.setRealNumberPrecision(1);
    out << "new client saved on tab 1 (three runs): " << saved.min << " to " << saved.max << " ms"
        << (savedWhole ? "" : " (a save did not end on the new client)") << " (status " << StatusPanelText(form.get(), 1)
        << "; aim: within 200 ms at 1,000,000 clients), bare insert and read back " << bareSaved.min << " to "
        << bareSaved.max << " ms\n";
    form.reset();
    CloseIntakeRecordsets();
    TestSession().gDataConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return 0;
}
