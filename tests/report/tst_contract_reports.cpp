// The contract performance reports (24 OST, 25 EPJDP) over a generated
// fixture database, on SQLite and on the MariaDB server. Each report is run
// as the user runs it: report building shows the contract goals screen, the
// goals are typed and saved there, the screen is left, and the report is
// written to PDF and read back. Every figure (the rows with their contacts
// and units, the totals, the distinct clients of the month and of the fiscal
// year, the averages and the percentages of the goals) is checked against
// the same figure computed here from the fixture's own rows. Also: a month
// without notes answers "Nothing to report", a failing query says that it
// failed, and the plan chosen on a form is the same after a contract report.
#include "ReportTestUtil.h"

#include "forms/window/CommandBar.h"
#include "reports/base/ReportFrame.h"
#include "forms/window/SetToolBar.h"
#include "outcomes/frmStatusReport.h"
#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScreenRegistry.h"
#include "reference/frmContracts.h"
#include "reference/frmContractsData.h"
#include "reports/ReportRegistry.h"
#include "reports/contracts/ContractReportQueries.h"
#include "reports/contracts/rptContracts.h"
#include "reportmenu/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace report;

namespace {

// ---------------------------------------------------------------- the fixture

struct Client {
    QString ssn, first, last;
};
struct Counselor {
    int id;
    int distNo, branchNo;
    QString name;
};
struct Authorization {
    int id;
    QString ssn;
    QString docNo;
    std::optional<int> counselor;
    QDate start, end;        // invalid: none
    std::optional<QString> code;
};
struct Note {
    QString ssn;
    int sequence;
    QDate date;
    std::optional<int> authorization;
    std::optional<int> ostContacts, ostUnits, epjdpContacts, epjdpUnits;
};

struct Fixture {
    QMap<QPair<int, int>, QString> offices;  // (DistNo, BranchNo) -> DistName
    QList<Counselor> counselors;
    QList<Client> clients;
    QList<Authorization> authorizations;
    QList<Note> notes;
};

// The period of the tests and the fiscal year of its end (FYStartMonth 7).
const QDate kStart(2024, 3, 1);
const QDate kEnd(2024, 3, 31);
const QDate kYearStart(2023, 7, 1);

// A fixed pseudo-random set of clients, authorizations of both services (and
// some without a service code or counselor), and notes before, in and after
// the period with counts of either program, some of them empty. A few rows
// are written out so that each case is there whatever the generator gives:
// a client with notes on two OST authorizations in the period, a note with an
// empty OST contact count, a note under an OST authorization that only counts
// EPJDP time, a counselor whose office is unknown, an authorization without a
// counselor.
const Fixture& TheFixture()
{
    static const Fixture fixture = [] {
        Fixture f;
        f.offices = {{{1, 0}, QStringLiteral("Sacramento")}, {{1, 2}, QStringLiteral("Davis Branch")},
                     {{2, 0}, QStringLiteral("Fresno")}};
        f.counselors = {{10, 1, 0, QStringLiteral("Carol Counselor")},
                        {11, 1, 2, QStringLiteral("Dan Other")},
                        {12, 2, 0, QStringLiteral("Eve Fresno")},
                        {13, 9, 9, QStringLiteral("Nora Nowhere")}};
        const QStringList lasts{"Adams", "Baker", "Clark", "Davis", "Evans", "Flores", "Garcia", "Hill", "Irwin",
                                "Jones", "King", "Lopez", "Moore", "Nolan", "Ortiz", "Perez", "Quinn", "Reed",
                                "Scott", "Turner", "Underwood", "Vance", "White", "Xu", "Young", "Zimmer",
                                "Allen", "Brooks", "Carter", "Dixon", "Ellis", "Foster"};
        const QStringList firsts{"Ann", "Bob", "Cy", "Dee", "Ed", "Flo", "Gus", "Hal"};
        QRandomGenerator random(20240301);
        auto chance = [&](int in) { return random.bounded(in) == 0; };
        auto count = [&]() -> std::optional<int> {
            if (chance(5))
                return std::nullopt;
            return int(random.bounded(7));
        };
        int authorizationId = 100;
        int sequence = 0;
        // Three clients of each last name, with different first names.
        for (int i = 0; i < 3 * lasts.size(); ++i) {
            const Client client{QStringLiteral("5000000%1").arg(i, 2, 10, QChar(u'0')),
                                firsts.at((i + i / lasts.size()) % firsts.size()), lasts.at(i % lasts.size())};
            f.clients << client;
            QList<int> own;
            const int authorizations = 1 + int(random.bounded(2));
            for (int a = 0; a < authorizations; ++a) {
                Authorization auth;
                auth.id = ++authorizationId;
                auth.ssn = client.ssn;
                auth.docNo = QStringLiteral("D-%1").arg(auth.id);
                const int counselor = int(random.bounded(6));
                if (counselor < 4)
                    auth.counselor = f.counselors.at(counselor).id;
                auth.start = QDate(2023, 5, 1).addDays(random.bounded(300));
                if (!chance(8))
                    auth.end = auth.start.addDays(180);
                const int code = int(random.bounded(8));
                if (code < 3)
                    auth.code = QStringLiteral("1");
                else if (code < 6)
                    auth.code = QStringLiteral("2");
                else if (code == 6)
                    auth.code = QString();
                f.authorizations << auth;
                own << auth.id;
            }
            const int notes = int(random.bounded(6));
            for (int n = 0; n < notes; ++n) {
                Note note;
                note.ssn = client.ssn;
                note.sequence = ++sequence;
                // Mostly in the period, some in the year before it, some after.
                const int when = int(random.bounded(10));
                note.date = when < 6 ? kStart.addDays(random.bounded(31))
                          : when < 9 ? QDate(2023, 6, 1).addDays(random.bounded(274))
                                     : QDate(2024, 4, 1).addDays(random.bounded(30));
                if (!chance(6))
                    note.authorization = own.at(int(random.bounded(own.size())));
                note.ostContacts = count();
                note.ostUnits = count();
                note.epjdpContacts = count();
                note.epjdpUnits = count();
                f.notes << note;
            }
        }
        // The cases written out.
        f.clients << Client{QStringLiteral("600000001"), QStringLiteral("Tess"), QStringLiteral("Twoauth")};
        f.authorizations << Authorization{901, QStringLiteral("600000001"), QStringLiteral("T-1"), 13, QDate(2024, 1, 1),
                                          QDate(2024, 6, 30), QStringLiteral("1")}
                         << Authorization{902, QStringLiteral("600000001"), QStringLiteral("T-2"), std::nullopt,
                                          QDate(2024, 2, 1), QDate(2024, 7, 31), QStringLiteral("1")}
                         << Authorization{903, QStringLiteral("600000001"), QStringLiteral("T-3"), 10, QDate(2024, 2, 1),
                                          QDate(2024, 7, 31), QStringLiteral("2")};
        f.notes << Note{QStringLiteral("600000001"), ++sequence, QDate(2024, 3, 1), 901, 3, 4, 9, 9}
                << Note{QStringLiteral("600000001"), ++sequence, QDate(2024, 3, 31), 901, std::nullopt, 8, 1, 1}
                << Note{QStringLiteral("600000001"), ++sequence, QDate(2024, 3, 15), 902, std::nullopt, std::nullopt, 5, 6}
                << Note{QStringLiteral("600000001"), ++sequence, QDate(2024, 3, 16), 903, 2, 2, 4, std::nullopt}
                << Note{QStringLiteral("600000001"), ++sequence, QDate(2024, 2, 29), 901, 50, 50, 50, 50}
                << Note{QStringLiteral("600000001"), ++sequence, QDate(2024, 4, 1), 903, 50, 50, 50, 50};
        return f;
    }();
    return fixture;
}

QString Sql(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("NULL"); }
QString Sql(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("#MM/dd/yyyy#")) : QStringLiteral("NULL"); }
QString Sql(const std::optional<QString>& v) { return v ? u'\'' + *v + u'\'' : QStringLiteral("NULL"); }

QString FixtureStatements()
{
    const Fixture& f = TheFixture();
    QStringList s{ShippedStatements("data.sql"), QStringLiteral("UPDATE INIFile SET ContractNumber = '29-4711';")};
    for (auto it = f.offices.begin(); it != f.offices.end(); ++it)
        s << QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (%1, %2, '%3');")
                 .arg(it.key().first).arg(it.key().second).arg(it.value());
    for (const Counselor& c : f.counselors)
        s << QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                            "VALUES (%1, %2, %3, '%4', True);")
                 .arg(c.id).arg(c.distNo).arg(c.branchNo).arg(c.name);
    for (const Client& c : f.clients)
        s << QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('%1', '%2', '%3');")
                 .arg(c.ssn, c.first, c.last);
    for (const Authorization& a : f.authorizations)
        s << QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, "
                            "CSCSvcEndDate, ServiceCode) VALUES (%1, '%2', '%3', %4, %5, %6, %7);")
                 .arg(a.id).arg(a.ssn, a.docNo, Sql(a.counselor), Sql(a.start), Sql(a.end), Sql(a.code));
    for (const Note& n : f.notes)
        s << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, [Date], AuthorizationID, OSTContacts, OSTUnits, "
                            "EPJDPContacts, EPJDPUnits) VALUES ('%1', %2, %3, %4, %5, %6, %7, %8);")
                 .arg(n.ssn).arg(n.sequence)
                 .arg(Sql(n.date), Sql(n.authorization), Sql(n.ostContacts), Sql(n.ostUnits), Sql(n.epjdpContacts),
                      Sql(n.epjdpUnits));
    return s.join(u'\n');
}

// ------------------------------------------------- the figures, computed here

struct Row {
    QString last, first, counselor, office, serviceDate, docNo;
    long contacts = 0, units = 0;
};

struct Expected {
    QList<Row> rows;            // in print order
    long contacts = 0, units = 0;
    int monthClients = 0, yearClients = 0;
};

// What a contract report of SERVICE ("1" or "2") shows for FROM through END.
Expected Compute(const QString& service, const QDate& from, const QDate& end)
{
    const Fixture& f = TheFixture();
    auto authorization = [&](int id) -> const Authorization* {
        for (const Authorization& a : f.authorizations)
            if (a.id == id)
                return &a;
        return nullptr;
    };
    auto client = [&](const QString& ssn) {
        for (const Client& c : f.clients)
            if (c.ssn == ssn)
                return c;
        return Client{};
    };
    auto counts = [&](const QDate& since) {
        QSet<QString> clients;
        for (const Note& n : f.notes) {
            const Authorization* a = n.authorization ? authorization(*n.authorization) : nullptr;
            if (a && a->code == service && n.date >= since && n.date <= end)
                clients << a->ssn;
        }
        return int(clients.size());
    };
    Expected e;
    QMap<QString, Row> groups;
    for (const Note& n : f.notes) {
        const Authorization* a = n.authorization ? authorization(*n.authorization) : nullptr;
        if (!a || a->code != service || n.date < from || n.date > end)
            continue;
        Row key;
        const Client c = client(n.ssn);
        key.last = c.last;
        key.first = c.first;
        for (const Counselor& co : f.counselors)
            if (a->counselor && co.id == *a->counselor) {
                key.counselor = co.name;
                key.office = f.offices.value({co.distNo, co.branchNo});
            }
        if (a->start.isValid() && a->end.isValid())
            key.serviceDate = a->start.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ")
                + a->end.toString(QStringLiteral("MM/dd/yyyy"));
        key.docNo = a->docNo;
        const QString id = QStringList{key.last, key.first, key.docNo, key.counselor, key.office, key.serviceDate}.join(u'|');
        Row& row = groups[id];
        if (row.docNo.isEmpty())
            row = key;
        // Both programs' counts of the note, whichever the authorization's;
        // with either count empty the note adds nothing to that column.
        const auto both = [](const std::optional<int>& a, const std::optional<int>& b) {
            return a && b ? long(*a + *b) : 0L;
        };
        const long contacts = both(n.ostContacts, n.epjdpContacts);
        const long units = both(n.ostUnits, n.epjdpUnits);
        row.contacts += contacts;
        row.units += units;
        e.contacts += contacts;
        e.units += units;
    }
    e.rows = groups.values();
    std::sort(e.rows.begin(), e.rows.end(), [](const Row& a, const Row& b) {
        for (const auto& [x, y] : {std::pair{a.last, b.last}, std::pair{a.first, b.first}, std::pair{a.docNo, b.docNo}})
            if (const int c = x.compare(y, Qt::CaseInsensitive))
                return c < 0;
        return false;
    });
    e.monthClients = counts(from);
    e.yearClients = counts(kYearStart);
    return e;
}

QString Thousands(double n) { return QLocale(QLocale::English).toString(qlonglong(n)); }

// Two places, a half rounded away from zero.
QString TwoPlaces(double x)
{
    return QString::number(std::floor(x * 100 + 0.5 + 1e-9) / 100, 'f', 2);
}

QString Percent(double part, double goal)
{
    return QString::number(qlonglong(std::floor(part / goal * 100 + 0.5 + 1e-9))) + QStringLiteral(" %");
}

// A detail row as pdftotext prints it, blanks squeezed: a zero count is an
// empty cell, so it leaves no word.
QString RowLine(int number, const Row& r)
{
    QStringList parts{QString::number(number), r.last, r.first};
    if (r.contacts)
        parts << QString::number(r.contacts);
    if (r.units)
        parts << QString::number(r.units);
    for (const QString& s : {r.counselor, r.office, r.serviceDate, r.docNo})
        if (!s.isEmpty())
            parts << s;
    return parts.join(u' ');
}

} // namespace

class TestContractReports : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    QString m_pdf;
    QStringList m_screens;  // the service type each goals screen showed

    // Answers the goals screen once report building waits for it: the goals
    // typed and saved when given, then Return.
    void AnswerGoalsScreen(const QString& total, const QString& month)
    {
        QTimer::singleShot(0, [this, total, month] {
            auto* screen = qobject_cast<frmContracts*>(platform::ScreenRegistry::Find(QStringLiteral("frmContracts")));
            if (!screen || !screen->isVisible() || !ToolbarButton(screen, QStringLiteral("return"))
                || Box(screen, "txtServiceType")->text().isEmpty() || IsCommandRunning()) {
                AnswerGoalsScreen(total, month);
                return;
            }
            m_screens << Box(screen, "txtServiceType")->text();
            if (!total.isNull()) {
                QVERIFY(Click(screen, "modify"));
                Type(screen, "txtCSCTotalClients", total);
                Type(screen, "txtCSCClientsMonth", month);
                QVERIFY(Click(screen, "save"));
            }
            QVERIFY(Click(screen, "return"));
        });
    }

    // Report NUMBER for the period, the goals typed on the screen first;
    // the PDF's pages.
    QStringList Run(int number, const QDate& start, const QDate& end, const QString& total = {}, const QString& month = {})
    {
        SetPeriod(m_request, start, end);
        QFile::remove(m_pdf);
        AnswerGoalsScreen(total, month);
        PrintReports(Asked(m_request, number, number == 24 ? QStringLiteral("OST Contract Performance")
                                          : QStringLiteral("EPJDP Contract Performance")), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf) ? PdfPages(m_pdf) : QStringList();
    }

    static QString StoredGoals(int service)
    {
        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT CSCTotalClients, CSCClientsMonth FROM Contracts WHERE ServiceID = ?"), *TestSession().gDataConnection,
                platform::adOpenStatic, platform::adLockReadOnly, {service});
        return rs.Eof() ? QString() : rs.Value(0).toString() + u',' + rs.Value(1).toString();
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("contract_reports"), FixtureStatements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
        m_pdf = m_folder.Path() + QStringLiteral("contracts.pdf");
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        m_request = {};
        OpenDataConnection(m_connect);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Contracts SET CSCTotalClients = 0, CSCClientsMonth = 0"));
        ResetRunLog();
        TestSession().gUserAccess[0] = 9;
        ResetFormState();
        m_screens.clear();
        platform::ScreenRegistry::Register(QStringLiteral("frmContracts"), [] { return static_cast<QWidget*>(new frmContracts(TestSession())); });
        gShowReportOverride = [](const Document&, const QString&, bool) {};
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        m_request.outputMode = OutputPdf;
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        UnloadScreens();
        gContractsRecordset.Close();
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    // Each report over the generated month: the goals typed on the screen,
    // every row with its sums, the totals, the distinct clients of the
    // month and of the fiscal year against the goals, and the averages.
    void reportFigures_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("month");
        QTest::newRow("OST") << 24 << QStringLiteral("40") << QStringLiteral("7");
        QTest::newRow("EPJDP") << 25 << QStringLiteral("1,200") << QStringLiteral("3");
        QTest::newRow("OST without goals") << 24 << QStringLiteral("0") << QStringLiteral("0");
    }
    void reportFigures()
    {
        QFETCH(int, number);
        QFETCH(QString, total);
        QFETCH(QString, month);
        const int service = ContractServiceOf(number);
        ScriptedMessages messages;
        const QStringList pages = Run(number, kStart, kEnd, total, month);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(m_screens, QStringList{service == 1 ? QStringLiteral("OST") : QStringLiteral("EPJDP")});
        const double totalGoal = QString(total).remove(u',').toDouble();  // typed with a thousands separator
        const double monthGoal = month.toDouble();
        QCOMPARE(StoredGoals(service), QString::number(qlonglong(totalGoal)) + u',' + month);

        const Expected e = Compute(QString::number(service), kStart, kEnd);
        QVERIFY(e.rows.size() > 20);  // a report of two pages
        QVERIFY(e.monthClients > 0 && e.yearClients > e.monthClients);
        QVERIFY(pages.size() >= 2);

        // The header, on the first page only.
        const QString first = Squeezed(pages.at(0));
        QString served = QStringLiteral("Total Clients Served ") + Thousands(totalGoal) + u' ' + QString::number(e.monthClients) + u' '
            + QString::number(e.yearClients);
        if (totalGoal != 0)
            served += u' ' + Percent(e.yearClients, totalGoal);
        QString perMonth = QStringLiteral("Clients served per month ") + Thousands(monthGoal) + u' '
            + QString::number(e.monthClients);
        if (monthGoal != 0)
            perMonth += u' ' + Percent(e.monthClients, monthGoal);
        const QString clients = QString::number(e.monthClients);
        const QStringList expected{
            number == 24 ? QStringLiteral("OST Contract Performance") : QStringLiteral("EPJDP Contract Performance"),
            QStringLiteral("Month/Year: March, 2024 CSC # 29-4711"),
            (service == 1 ? QStringLiteral("OST (40)") : QStringLiteral("EPJDP (69)")) + QStringLiteral(" CSC This Year-to-date % of Y-T-D"),
            QStringLiteral("Services Goals Month Unduplicated Goal Completed C = Contacts per month"),
            served + QStringLiteral(" U = Unit & 1 Unit = 15 minutes"),
            QStringLiteral("% of monthly goal"),
            perMonth + u' ',
            Thousands(e.contacts) + u'/' + clients + QStringLiteral(" = an average of ")
                + TwoPlaces(double(e.contacts) / e.monthClients) + QStringLiteral(" contacts per client per month"),
            Thousands(e.units) + u'/' + clients + QStringLiteral(" = an average of ") + TwoPlaces(double(e.units) / e.monthClients)
                + QStringLiteral(" Units or ") + TwoPlaces(double(e.units) / 4 / e.monthClients)
                + QStringLiteral(" hours per client per month"),
            QStringLiteral("LAST NAME FIRST NAME C U Counselor District Service Date DOC #"),
        };
        // pdftotext may drop the narrow blank before a per cent sign.
        const auto tight = [](QString text) { return text.replace(QStringLiteral(" %"), QStringLiteral("%")); };
        for (const QString& text : expected)
            QVERIFY2(tight(first).contains(tight(text)), qPrintable(text + u'\n' + first));
        if (totalGoal == 0)
            QVERIFY2(!first.contains(u'%' + QStringLiteral(" U = Unit")), qPrintable(first));
        for (int p = 1; p < pages.size(); ++p) {
            QVERIFY(!Squeezed(pages.at(p)).contains(QStringLiteral("Total Clients Served")));
            QVERIFY(Squeezed(pages.at(p)).contains(QStringLiteral("LAST NAME FIRST NAME C U")));
        }

        // The rows, numbered across the pages in order, and nothing else
        // that looks like a row.
        QStringList lines;
        for (const QString& page : pages)
            for (const QString& line : page.split(u'\n'))
                lines << Squeezed(line);
        qsizetype at = 0;
        for (int i = 0; i < e.rows.size(); ++i) {
            const QString want = RowLine(i + 1, e.rows.at(i));
            const qsizetype found = lines.indexOf(want, at);
            QVERIFY2(found >= 0, qPrintable(want + QStringLiteral("\n---\n") + lines.join(u'\n')));
            at = found + 1;
        }
        static const QRegularExpression rowStart(QStringLiteral("^\\d+ [A-Z][a-z]+ [A-Z][a-z]+"));
        QCOMPARE(lines.filter(rowStart).size(), e.rows.size());
        // The totals close the last page.
        const QString last = Squeezed(pages.constLast());
        const QString totals = QStringLiteral("TOTALS: ") + Thousands(e.contacts) + u' ' + Thousands(e.units);
        QVERIFY2(last.contains(totals), qPrintable(totals + u'\n' + last));
        QVERIFY(last.contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
        QVERIFY(first.contains(QStringLiteral("Page 1 of %1").arg(pages.size())));
        QVERIFY(first.contains(QStringLiteral("Report - ") + expected.at(0)));
    }

    // The written-out client: two OST authorizations are two rows and one
    // client; a note whose OST contacts are empty adds no contacts, its units
    // still count; EPJDP time on an OST authorization counts with the OST
    // time (T-1: 3 + 9 contacts, 4 + 9 + 8 + 1 units); T-2's one note has
    // empty OST counts, so its line keeps empty cells rather than its EPJDP
    // time; the days at both ends of the period count, the days outside do
    // not; an unknown office and a missing counselor leave their cells empty.
    void oneClientTwoAuthorizations()
    {
        ScriptedMessages messages;
        const QStringList pages = Run(24, kStart, kEnd);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QStringList lines;
        for (const QString& page : pages)
            for (const QString& line : page.split(u'\n'))
                lines << Squeezed(line);
        const QStringList mine = lines.filter(QStringLiteral(" Twoauth Tess "));
        QCOMPARE(mine.size(), 2);
        QVERIFY2(mine.at(0).endsWith(QStringLiteral("Twoauth Tess 12 22 Nora Nowhere 01/01/2024 - 06/30/2024 T-1")),
                 qPrintable(mine.at(0)));
        QVERIFY2(mine.at(1).endsWith(QStringLiteral("Twoauth Tess 02/01/2024 - 07/31/2024 T-2")), qPrintable(mine.at(1)));
    }

    // A month without any contract note: the goals screen still comes
    // first, then "Nothing to report", and no file.
    void nothingToReport()
    {
        ScriptedMessages messages;
        const QStringList pages = Run(25, QDate(2021, 1, 1), QDate(2021, 1, 31));
        QCOMPARE(m_screens, QStringList{QStringLiteral("EPJDP")});
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(pages.isEmpty());
    }

    // Rows handed over for a month in which none of the contract's clients
    // was served by the time the header counts them (another workstation
    // moved the month's notes): the header reads 0/0 without an average,
    // never a division by zero; a document number of 21 characters and one
    // of 50 print whole at 7 points or more, each row growing to hold them.
    void clientsNotServedInTheMonth()
    {
        rptContracts layout;
        layout.Page.orientation = QPageLayout::Landscape;
        layout.Page.leftMargin = layout.Page.rightMargin = 1080;
        layout.Page.topMargin = layout.Page.bottomMargin = 720;
        layout.Request.serviceID = 1;
        layout.Request.start = QDate(2031, 2, 1);
        layout.Request.end = QDate(2031, 2, 28);
        const QString longDoc = QStringLiteral("30-DOR-2024/SFV-0042/000123456789-AMEND-03/REV-B12");
        layout.DataControl.SetRows(
            {QStringLiteral("ServiceCode"), QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("Contacts"),
             QStringLiteral("Units"), QStringLiteral("CounselorName"), QStringLiteral("DistName"), QStringLiteral("ServiceDate"),
             QStringLiteral("DocNo")},
            {{QStringLiteral("1"), QStringLiteral("Rodriguez-Villanueva"), QStringLiteral("Maria Guadalupe"), 0, 0,
              QStringLiteral("Whitfield-Montgomery, Rachel"), QStringLiteral("San Fernando Valley"),
              QStringLiteral("02/01/2031 - 07/31/2031"), QStringLiteral("DOR-2024-000987654321")},
             {QStringLiteral("1"), QStringLiteral("Nguyen"), QStringLiteral("Thanh"), 0, 0, QStringLiteral("Okafor, Chidi"),
              QStringLiteral("Sacramento"), QStringLiteral("02/01/2031 - 07/31/2031"), longDoc}});
        const Document d = RunReport(layout, TestSession().gDataConnection.get());
        QVERIFY(d.faults.empty());
        QTemporaryDir dir;
        const QStringList pages = PdfPagesOf(d, dir, QStringLiteral("unserved.pdf"));
        QVERIFY(!pages.isEmpty());
        const QString first = Squeezed(pages.at(0));
        QVERIFY2(first.contains(QStringLiteral("0/0 contacts per client per month")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("0/0 hours per client per month")), qPrintable(first));
        static const QRegularExpression noNumber(QStringLiteral("\\b(average|nan|inf)\\b"), QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!first.contains(noNumber), qPrintable(first));
        // The document numbers: every part printed, none below 7 points.
        QString docs;
        for (size_t p = 0; p < d.pages.size(); ++p)
            for (const DrawItem& item : d.pages.Read(p)->items)
                if (item.kind == DrawItem::Text && item.rect.left() >= 1080 + 12300 - 1) {
                    docs += item.text;
                    QVERIFY2(item.font.size >= 7, qPrintable(item.text + u' ' + QString::number(item.font.size)));
                }
        QVERIFY2(docs.contains(QStringLiteral("DOR-2024-000987654321")), qPrintable(docs));
        QVERIFY2(docs.contains(longDoc), qPrintable(docs));
    }

    // A query that the database refuses, the report's own or one of the
    // header's, is told as a failure with the database's error, in a
    // message and in the run log: never "Nothing to report", never blank
    // figures.
    void failingQueryIsReported_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("section");
        QTest::newRow("the rows") << QStringLiteral("Districts") << QStringLiteral("rptContracts:ReportStart");
        QTest::newRow("the goals") << QStringLiteral("Contracts") << QStringLiteral("rptContracts:ReportHeader");
    }
    void failingQueryIsReported()
    {
        QFETCH(QString, table);
        QFETCH(QString, section);
        ScriptedMessages messages;
        // Renamed once the goals screen has been left, before the report runs.
        gReportLayoutFactory = [&](const QString& name) {
            TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
            return CreateReportLayout(name);
        };
        const QStringList pages = Run(24, kStart, kEnd);
        gReportLayoutFactory = nullptr;
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(pages.isEmpty());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        QVERIFY2(prompt.contains(section) && prompt.contains(QStringLiteral("query failed")), qPrintable(prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        const QString log = LogText();
        QVERIFY2(log.contains(QStringLiteral("Report error in ") + section), qPrintable(log));
    }

    // The plan chosen on a form is the same after a contract report, built
    // or not: the report's own service is set for the goals screen and the
    // report alone.
    void planChosenOnAFormStays()
    {
        TestSession().gUserID = 1;
        TestSession().gCurrentSocSecNo = TheFixture().clients.constFirst().ssn;
        auto form = ShowForm<frmStatusReport>();
        Choose(form.get(), "cboServicePlan", QStringLiteral("Occupational Skills Training"));
        QCOMPARE(TestSession().gServiceID, 1);
        {
            ScriptedMessages messages;
            Run(25, kStart, kEnd);
            QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        }
        QCOMPARE(m_screens, QStringList{QStringLiteral("EPJDP")});
        QCOMPARE(TestSession().gServiceID, 1);
        QCOMPARE(List(form.get(), "cboServicePlan")->currentText(), QStringLiteral("Occupational Skills Training"));
        {
            ScriptedMessages messages;
            Run(25, QDate(2021, 1, 1), QDate(2021, 1, 31));  // nothing to report
        }
        QCOMPARE(TestSession().gServiceID, 1);
        form.reset();
        TestSession().gServiceID = 0;
        {
            ScriptedMessages messages;
            Run(24, kStart, kEnd);
        }
        QCOMPARE(TestSession().gServiceID, 0);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestContractReports)
#include "tst_contract_reports.moc"
