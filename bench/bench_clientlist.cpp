// Fills a temporary data database with 1,000,000 clients (or CLIENTS) and
// times dropping down the client list as the user waits for it: from the
// press until the list is on the screen, every client in it. On the intake
// form the first time and again; on the case-note journal opened before any
// other client form, pressed as soon as its window shows (the list drops
// down once it is read off the window's thread; the longest time the
// window's thread stood still meanwhile, aim under 100 ms), and the first
// press after its window has stood a second (the whole list read meanwhile,
// as the journal reads it). Against the
// fastest plain drop-down of the same names: a bare combo box over a string
// list, laid out as a list of one-line rows. Aim: under 200 ms at 1,000,000
// clients, the first time and every time.
// With INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced), on the server instead of the file database.
// Run by hand: build/bench/bench_clientlist [clients]
#include "BenchDropDown.h"
#include "BenchSupport.h"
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
#include "state/RecordContext.h"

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

#include <memory>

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
    QSqlQuery list(gDataConnection->Database());
    list.setForwardOnly(true);
    list.exec(gDataConnection->Translate(CleanSQL(ClientListSql())));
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
    Fill(*gDataConnection, clients);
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

    // The intake form: its list read as it opens, then dropped down.
    double intakeFirst = 0;
    MinMax intake;
    int intakeRows = 0;
    {
        auto form = std::make_unique<frmIntake>();
        form->show();
        QApplication::processEvents();
        auto* list = form->findChild<QComboBox*>(QStringLiteral("cboClients"));
        intakeFirst = PressAndShow(list, &intakeRows);
        intake = ThreeRuns([&] { return PressAndShow(list, &intakeRows); });
        form.reset();
        CloseIntakeRecordsets();
    }
    out << "intake form's list of " << intakeRows << " clients: first " << intakeFirst << " ms, then " << RangeText(intake)
        << ", ratio of the fastest to the bare one " << QString::number(intake.min / std::max(0.001, bare.min), 'f', 2)
        << " (aim: under 200 ms)\n";
    out.flush();

    // The journal opened first on a data connection of its own, its list
    // pressed as soon as the window shows: its client alone at once, every
    // client read off the window's thread, the list dropped down once read.
    // The window's thread is watched from the window shown until then.
    {
        gDataConnection = std::make_unique<Connection>();
        gDataConnection->Open(gDataConnect);
        gCurrentSocSecNo = QStringLiteral("%1").arg(1000000 + 7919 * 17, 9, 10, QLatin1Char('0'));
        auto journal = std::make_unique<frmCaseNotes>();
        journal->show();
        QApplication::processEvents();
        const StallWatch watch;
        auto* list = journal->findChild<QComboBox*>(QStringLiteral("cboClients"));
        QElapsedTimer sincePress;
        sincePress.start();
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, list->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list, &release);
        double readMs = -1, stillMs = 0;
        while (!list->view()->isVisible() && sincePress.elapsed() < 60000) {
            QThread::usleep(200);
            QApplication::processEvents();
            if (readMs < 0 && ClientListRead()) {
                readMs = sincePress.nsecsElapsed() / 1e6;
                stillMs = watch.LongestMs();
            }
        }
        list->view()->window()->grab();  // the popup painted
        const double shownMs = sincePress.nsecsElapsed() / 1e6;
        const int rows = list->view()->isVisible() ? list->view()->model()->rowCount() : -1;
        list->hidePopup();
        out << "journal opened first, its list pressed at once: " << rows << " clients read " << readMs
            << " ms after the press, the window's thread standing still at most " << stillMs
            << " ms meanwhile (aim: under 100 ms); dropped down " << shownMs - readMs
            << " ms after they were read (aim: under 200 ms), the window's thread standing still at most "
            << watch.LongestMs() << " ms in all\n";
        out.flush();
        journal.reset();
    }

    // The journal opened first on a data connection of its own: its client
    // alone at once, the whole list a moment after the window shows.
    gDataConnection = std::make_unique<Connection>();
    gDataConnection->Open(gDataConnect);
    gCurrentSocSecNo = QStringLiteral("%1").arg(1000000 + 7919 * 17, 9, 10, QLatin1Char('0'));
    QElapsedTimer timer;
    timer.start();
    auto journal = std::make_unique<frmCaseNotes>();
    journal->show();
    QApplication::processEvents();
    const double window = timer.nsecsElapsed() / 1e6;
    auto* list = journal->findChild<QComboBox*>(QStringLiteral("cboClients"));
    QElapsedTimer stood;
    stood.start();
    while (stood.elapsed() < 1000) {  // the user looks at the window
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    int journalRows = 0;
    const double journalFirst = PressAndShow(list, &journalRows);
    const MinMax journalAgain = ThreeRuns([&] { return PressAndShow(list, &journalRows); });
    out << "journal opened first: window " << window << " ms; after it stood 1 s, its list of " << journalRows
        << " clients drops down in " << journalFirst << " ms the first time, then " << RangeText(journalAgain)
        << " (aim: under 200 ms)\n";
    journal.reset();
    gDataConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return 0;
}
