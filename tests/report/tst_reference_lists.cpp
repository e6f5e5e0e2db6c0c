// The list reports over a generated fixture database, on SQLite and on the
// MariaDB server: the import error log (10), the offices with their
// counselors (13), the active counselors (15) and the CSC clients of a
// period (32) and of those served in the year after it (33). Each report is
// written to PDF by report building and read back with pdftotext; its rows,
// their order, the groups and the counts are compared with what the test
// works out from the generated rows itself. A query that fails says so.
#include "ReportTestUtil.h"

#include "app/ScreenList.h"
#include "import/ImportScreen.h"
#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reports/lists/rptExpiredIntakes.h"
#include "reportmenu/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace report;

namespace {

// Texts as the databases order them: without regard to case, empty first.
bool Before(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QString Sql(const QString& text)
{
    return text.isNull() ? QStringLiteral("NULL") : u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString Jet(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("'#'MM/dd/yyyy'#'")) : QStringLiteral("NULL");
}

QString Phone(const QString& digits)
{
    return u'(' + digits.left(3) + QStringLiteral(") ") + digits.mid(3, 3) + u'-' + digits.mid(6);
}

// The words given, blanks between, the empty ones left out.
QString Words(const QStringList& parts)
{
    QStringList present;
    for (const QString& p : parts)
        if (!p.isEmpty())
            present << p;
    return present.join(u' ');
}

// Finds KEYS in TEXT one after the other; SEGMENTS gets the text after each
// key up to the next. Returns the first key not found, or an empty text.
QString FindInOrder(const QString& text, const QStringList& keys, QStringList* segments = nullptr)
{
    qsizetype from = 0;
    QList<qsizetype> starts, ends;
    for (const QString& key : keys) {
        const qsizetype at = text.indexOf(key, from);
        if (at < 0)
            return key.isEmpty() ? QStringLiteral("<empty key>") : key;
        starts << at;
        ends << at + key.size();
        from = at + key.size();
    }
    if (segments) {
        segments->clear();
        for (qsizetype i = 0; i < keys.size(); ++i)
            *segments << text.mid(ends[i], (i + 1 < keys.size() ? starts[i + 1] : text.size()) - ends[i]);
    }
    return {};
}

// ---- The generated rows ---------------------------------------------------

struct Office {
    int dist, branch;
    QString name, city, state, zip, phone1, fax;
};

struct Counselor {
    int id;
    QString name;
    int dist, branch;
    int titleID;  // 0 none, 99 a title that is not in JobTitles
    QString email, phone;
    bool active;
};

struct Client {
    QString ssn, first, last;
    QDate currSrv;
    bool csc;
};

struct Authorization {
    int id;
    QString ssn, code;
    int counselorID;
};

struct Plan {
    QString table, ssn;
    int serviceID;
    int providerID;  // 0: none
    QDate entry = {};  // null: none
};

struct Note {
    QString ssn;
    int sequence;
    QDate date;
    int authorizationID;  // 0: none
};

struct LoggedError {
    int id;
    QString ssn;
    int code;
    QString field, value;
};

const QDate kStart(2023, 7, 1);
const QDate kEnd(2024, 6, 30);

const QStringList kFirstNames = {"Avery", "Blake", "Casey", "Drew", "Emery", "Finley", "Gray", "Harper", "Jordan", "Kendall"};
const QStringList kLastNames = {"Adams", "Brooks", "Carter", "Dalton", "Ellis", "Foster", "Garcia", "Hughes"};
const QMap<int, QString> kTitleCodes = {{1, "RC"}, {2, "SRC"}, {3, "RS"}};
const QMap<int, QString> kProviders = {{2, "Pat Provider"}, {3, "Quinn Worker"}, {4, "robin Helper"}, {5, "Sam Aide"}};

class Fixture {
public:
    std::vector<Office> offices;
    std::vector<Counselor> counselors;
    std::vector<Client> clients;
    std::vector<Authorization> authorizations;
    std::vector<Plan> plans;
    std::vector<Note> notes;
    std::vector<LoggedError> errors;
    QMap<int, QString> codes;  // the ErrorCodes rows the log uses

    Fixture()
    {
        // Oakland's district office and its branch share one name: one group.
        // Redding has only an inactive counselor; office 99 does not exist.
        offices = {{2, 0, "Eureka", "Eureka", "CA", "95501", "7075550100", "7075550199"},
                   {5, 0, "Fresno", "Fresno", "CA", "93721", "5595550100", "5595550199"},
                   {5, 3, "Visalia", "Visalia", "CA", "93291", "5595550300", ""},
                   {7, 0, "Oakland", "Oakland", "CA", "94612", "5105550100", "5105550199"},
                   {7, 1, "Oakland", "Oakland", "CA", "94601", "5105550111", ""},
                   {12, 0, "Redding", "", "CA", "96001", "5305550100", ""}};
        const std::pair<int, int> homes[] = {{2, 0}, {5, 0}, {5, 3}, {7, 0}, {7, 1}, {99, 0}};
        const QStringList emails = {"", "abc@defg.org", "abcd@defg.org", "counselor.name@dor.ca.gov"};
        for (int i = 0; i < 40; ++i) {
            Counselor c;
            c.id = 10 + i;
            c.name = kFirstNames[(i * 3) % 10] + u' ' + kLastNames[i % 8];
            c.dist = homes[i % 6].first;
            c.branch = homes[i % 6].second;
            c.titleID = i % 4 == 3 ? (i % 8 == 3 ? 0 : 99) : i % 4 + 1;
            c.email = emails[(i * 7) % 4];
            c.phone = QStringLiteral("916555%1").arg(i, 4, 10, QChar(u'0'));
            c.active = i % 5 != 4;
            counselors.push_back(c);
        }
        counselors.push_back({60, "Zoe Redding", 12, 0, 1, "", "5305550000", false});

        // Clients of the period report: dates on both ends of the period and
        // just outside, with and without the CSC flag.
        const QDate dates[] = {kStart.addDays(-1), kStart, QDate(2024, 1, 15), kEnd, kEnd.addDays(1), QDate()};
        for (int i = 0; i < 60; ++i) {
            Client c;
            c.ssn = QStringLiteral("5000000%1").arg(i, 2, 10, QChar(u'0'));
            c.first = kFirstNames[(i * 7) % 10];
            c.last = kLastNames[(i * 3) % 8];
            c.currSrv = dates[i % 6 == 5 ? 2 : (i % 7 == 6 ? 5 : i % 6)];
            c.csc = i % 9 != 8 && i % 11 != 10;
            clients.push_back(c);
            // None, one or two authorizations: service codes 1, 2 and none,
            // counselors that exist and one that does not.
            for (int a = 0; a < i % 3; ++a)
                authorizations.push_back({int(authorizations.size()) + 1, c.ssn,
                                          QStringList{"1", "2", QString()}[(i + a) % 3], a == 1 && i % 4 == 1 ? 999 : 10 + (i + 5 * a) % 40});
            // Plans: OST and CAST of one provider and EPJDP of another, a plan
            // without provider, and two OST plans of different providers (the
            // newer one with the lower plan number; or neither dated).
            if (i % 4 == 0) {
                plans.push_back({"VSPOST", c.ssn, 1, 2});
                plans.push_back({"VSPCAST", c.ssn, 1, 2});
                plans.push_back({"VSPEPJDP", c.ssn, 2, 3});
            } else if (i % 4 == 1) {
                plans.push_back({"VSPJAR", c.ssn, 5, 4});
                plans.push_back({"VSPEPJDP", c.ssn, 4, 5});
            } else if (i % 8 == 2) {
                const bool dated = i % 16 == 2;
                plans.push_back({"VSPOST", c.ssn, 1, 5, dated ? QDate(2024, 3, 1) : QDate()});
                plans.push_back({"VSPOST", c.ssn, 3, 3, dated ? QDate(2023, 1, 1) : QDate()});
            } else if (i % 8 == 3) {
                plans.push_back({"VSPCAST", c.ssn, 1, 0});
            }
            // Case notes around the year after the period.
            const QDate noteDates[] = {kEnd.addDays(-1), kEnd, kEnd.addYears(1).addDays(-1), kEnd.addYears(1), QDate(2024, 12, 1)};
            const int first = int(authorizations.size()) - i % 3;
            for (int n = 0; n < i % 4; ++n)
                notes.push_back({c.ssn, n + 1, noteDates[(i + n) % 5], i % 3 == 0 ? (n % 2 ? 2 : 0) : first + 1 + n % (i % 3)});
        }

        // The import's log: codes with and without a description, clients
        // imported and not, and rows logged without a client number.
        codes = {{1, "Social Security number not kept as 9 digits: imported with its leading zeros or without its dashes"},
                 {3, "Pay unknown, minimum, a range or minus: PrevWage/PrevEmpAmount previous job, Wages/EmpAmount current"},
                 {11, "Sex is neither F nor M"},
                 {19, "Column missing in the older database: left empty"}};
        const int logged[] = {11, 1, 97, 3, 98, 11, 19, 3};  // 97 and 98: codes ErrorCodes lacks
        const QStringList ssns = {"500000001", "500000099", "900000001", "500000007", "900000002", QString(), "500000010"};
        for (int i = 0; i < 58; ++i)
            errors.push_back({i + 1, ssns[i % 7], logged[i % 8], QStringLiteral("Field%1").arg(i % 5),
                              QStringLiteral("V%1").arg(i + 1, 3, 10, QChar(u'0'))});
    }

    QString Statements() const
    {
        QString s = ShippedStatements("data.sql") + u'\n';
        for (const auto& [id, name] : kProviders.asKeyValueRange()) {
            const QStringList parts = name.split(u' ');
            s += QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (%1, 'U%1', %2, %3, 1, 0);\n")
                     .arg(id).arg(Sql(parts[0]), Sql(parts[1]));
        }
        for (const Office& o : offices)
            s += QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName, Address1, City, State, ZIP, Phone1, Phone2, FAX) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10);\n")
                     .arg(o.dist).arg(o.branch)
                     .arg(Sql(o.name), Sql(QStringLiteral("%1 Main St").arg(o.dist * 100 + o.branch)), Sql(o.city.isEmpty() ? QString() : o.city),
                          Sql(o.state), Sql(o.zip), Sql(o.phone1), Sql(o.phone1.left(6) + QStringLiteral("0101")),
                          Sql(o.fax.isEmpty() ? QString() : o.fax));
        for (const Counselor& c : counselors)
            s += QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %7, %8);\n")
                     .arg(c.id).arg(c.dist).arg(c.branch)
                     .arg(Sql(c.name), Sql(c.phone), c.titleID ? QString::number(c.titleID) : QStringLiteral("NULL"),
                          Sql(c.email.isEmpty() ? QString() : c.email), c.active ? QStringLiteral("True") : QStringLiteral("False"));
        for (const Client& c : clients)
            s += QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, DateCurrSrv, ProgCSC) VALUES (%1, %2, %3, %4, %5);\n")
                     .arg(Sql(c.ssn), Sql(c.first), Sql(c.last), Jet(c.currSrv),
                          c.csc ? QStringLiteral("True") : QStringLiteral("False"));
        // An imported client without a first name.
        s += QStringLiteral("INSERT INTO Intake (SocSecNo, LastName) VALUES ('500000099', 'Nofirst');\n");
        for (const Authorization& a : authorizations)
            s += QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode) VALUES (%1, %2, %3, %4);\n")
                     .arg(a.id).arg(Sql(a.ssn)).arg(a.counselorID).arg(Sql(a.code));
        for (const Plan& p : plans)
            s += QStringLiteral("INSERT INTO %1 (SocSecNo, ServiceID, ProviderID, EntryDate) VALUES (%2, %3, %4, %5);\n")
                     .arg(p.table, Sql(p.ssn)).arg(p.serviceID).arg(p.providerID ? QString::number(p.providerID) : QStringLiteral("NULL"))
                     .arg(Jet(p.entry));
        for (const Note& n : notes)
            s += QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID) VALUES (%1, %2, 2, %3, %4);\n")
                     .arg(Sql(n.ssn)).arg(n.sequence).arg(Jet(n.date))
                     .arg(n.authorizationID ? QString::number(n.authorizationID) : QStringLiteral("NULL"));
        return s + ErrorStatements();
    }

    QString ErrorStatements() const
    {
        QString s;
        for (const LoggedError& e : errors)
            s += QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) VALUES (%1, %2, %3, %4);\n")
                     .arg(Sql(e.ssn)).arg(e.code).arg(Sql(e.field), Sql(e.value));
        return s;
    }

    const Office* OfficeOf(int dist, int branch) const
    {
        for (const Office& o : offices)
            if (o.dist == dist && o.branch == branch)
                return &o;
        return nullptr;
    }
    const Client* ClientOf(const QString& ssn) const
    {
        for (const Client& c : clients)
            if (c.ssn == ssn)
                return &c;
        return nullptr;
    }
    QString CounselorName(int id) const
    {
        for (const Counselor& c : counselors)
            if (c.id == id)
                return c.name;
        return {};
    }
    const Authorization* AuthorizationOf(int id) const
    {
        for (const Authorization& a : authorizations)
            if (a.id == id)
                return &a;
        return nullptr;
    }

    // The provider name of the client's newest plan of one kind (latest
    // entry date, undated the oldest; then the highest plan number); empty
    // for none.
    QString ProviderOf(const QString& ssn, const QString& table) const
    {
        const Plan* newest = nullptr;
        for (const Plan& p : plans)
            if (p.ssn == ssn && p.table == table
                && (!newest || std::make_pair(p.entry.isValid() ? p.entry.toJulianDay() : 0, p.serviceID)
                                   > std::make_pair(newest->entry.isValid() ? newest->entry.toJulianDay() : 0, newest->serviceID)))
                newest = &p;
        return newest ? kProviders.value(newest->providerID) : QString();
    }
};

const Fixture& Data()
{
    static const Fixture fixture;
    return fixture;
}

// One line of reports 32 and 33, as the test expects it.
struct ClientLine {
    QString last, first, ssn, counselor, service;
    QStringList providers;  // OST, EPJDP, CAST, JAR
    auto Key() const
    {
        return std::make_tuple(last.toLower(), first.toLower(), ssn, counselor.toLower(), service, providers[0].toLower(),
                               providers[1].toLower(), providers[2].toLower(), providers[3].toLower());
    }
    bool operator<(const ClientLine& o) const { return Key() < o.Key(); }
};

// The lines of report 32, or of 33 (FOLLOWINGYEAR), worked out from the
// generated rows, numbered from FIRST.
QStringList ExpectedClientLines(bool followingYear, int first = 1)
{
    const Fixture& f = Data();
    std::set<ClientLine> lines;
    for (const Client& c : f.clients) {
        if (!c.csc || !c.currSrv.isValid() || c.currSrv < kStart || c.currSrv > kEnd)
            continue;
        std::vector<const Authorization*> paired;
        if (followingYear) {
            for (const Note& n : f.notes)
                if (n.ssn == c.ssn && n.date >= kEnd && n.date < kEnd.addYears(1))
                    paired.push_back(f.AuthorizationOf(n.authorizationID));
        } else {
            for (const Authorization& a : f.authorizations)
                if (a.ssn == c.ssn)
                    paired.push_back(&a);
            if (paired.empty())
                paired.push_back(nullptr);
        }
        // Service code 1 is OST, 2 EPJDP; any other, or no authorization, none.
        for (const Authorization* a : paired)
            lines.insert({c.last, c.first, c.ssn, a ? f.CounselorName(a->counselorID) : QString(),
                          !a ? QString() : a->code == QLatin1String("1") ? QStringLiteral("OST")
                                       : a->code == QLatin1String("2") ? QStringLiteral("EPJDP") : QString(),
                          {f.ProviderOf(c.ssn, "VSPOST"), f.ProviderOf(c.ssn, "VSPEPJDP"), f.ProviderOf(c.ssn, "VSPCAST"),
                           f.ProviderOf(c.ssn, "VSPJAR")}});
    }
    QStringList out;
    int number = first - 1;
    for (const ClientLine& l : lines) {
        QStringList names;
        for (const QString& p : l.providers)
            if (!p.isEmpty() && !names.contains(p))
                names << p;
        std::sort(names.begin(), names.end());  // by character codes
        out << Words({QString::number(++number), l.last, l.first, l.service, l.counselor, names.join(QStringLiteral("; "))});
    }
    return out;
}

// Report 32's layout numbering its rows from FIRST, as a period of that many
// clients reaches them.
class NumberedFrom : public rptExpiredIntakes {
public:
    explicit NumberedFrom(int first) : m_first(first) {}
    void Format(report::Section& section) override
    {
        rptExpiredIntakes::Format(section);
        if (section.kind == report::SectionKind::Detail)
            Ctl(QStringLiteral("txtRecord")).SetValue(m_first - 1 + RowCounter());
    }

private:
    int m_first;
};

} // namespace

class TestReferenceLists : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    QString m_pdf;
    QStringList m_shown;
    QList<bool> m_shownModal;

    // Report NUMBER written to PDF: its pages, each as pdftotext reads it.
    QStringList Print(int number, const QString& title)
    {
        QFile::remove(m_pdf);
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf) ? PdfPages(m_pdf) : QStringList();
    }

    // Every page carries the standard footer: report name, "Page n of N".
    static void CheckFooters(const QStringList& pages, const QString& title)
    {
        for (int p = 0; p < pages.size(); ++p) {
            const QString text = Squeezed(pages.at(p));
            QVERIFY2(text.contains(QStringLiteral("Report - ") + title), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())), qPrintable(text));
        }
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("reference_lists"), Data().Statements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("list.pdf");
    }

    void init()
    {
        m_request = {};
        OpenDataConnection(m_connect);
        ResetRunLog();
        m_shown.clear();
        m_shownModal.clear();
        gShowReportOverride = [this](const Document& d, const QString&, bool modal) {
            m_shown << DocumentText(d);
            m_shownModal << modal;
        };
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        m_request.outputMode = OutputPdf;
        SetPeriod(m_request, kStart, kEnd);
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        gReportLayoutFactory = nullptr;
        UnloadScreens();
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    // One group per description, the code without one first with an empty
    // heading; within a group by first and last name (none first), then as
    // logged; each group's "Error Count:" counts all its rows, also those
    // logged without a client number.
    void importErrorLog()
    {
        const Fixture& f = Data();
        struct Row {
            QString description, first, last, line;
            int id;
        };
        std::vector<Row> rows;
        for (const LoggedError& e : f.errors) {
            const Client* c = e.ssn.isNull() ? nullptr : f.ClientOf(e.ssn);
            QString first = c ? c->first : QString(), last = c ? c->last : QString();
            if (e.ssn == QLatin1String("500000099"))
                last = QStringLiteral("Nofirst");
            rows.push_back({f.codes.value(e.code), first, last, Words({first, last, e.ssn, e.field, e.value}), e.id});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            if (a.description.compare(b.description, Qt::CaseInsensitive) != 0)
                return Before(a.description, b.description);
            if (a.first.compare(b.first, Qt::CaseInsensitive) != 0)
                return Before(a.first, b.first);
            if (a.last.compare(b.last, Qt::CaseInsensitive) != 0)
                return Before(a.last, b.last);
            return a.id < b.id;
        });
        QStringList keys;
        QStringList groups;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == 0 || rows[i].description != rows[i - 1].description) {
                if (!rows[i].description.isEmpty())
                    keys << rows[i].description;
                groups << rows[i].description;
            }
            keys << rows[i].line;
            if (i + 1 == rows.size() || rows[i + 1].description != rows[i].description) {
                int count = 0;
                for (const Row& r : rows)
                    count += r.description == rows[i].description;
                keys << QStringLiteral("Error Count: %1").arg(count);
            }
        }
        QCOMPARE(groups.size(), 5);  // four described codes and the two without a description together
        QVERIFY(groups.first().isEmpty());

        ScriptedMessages messages;
        const QStringList pages = Print(10, QStringLiteral("Import Error Log"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 2);
        CheckFooters(pages, QStringLiteral("Import Error Log"));
        for (const QString& page : pages)
            QVERIFY2(Squeezed(page).contains(QStringLiteral("Client Name Soc Sec No Field Name Field Value")), qPrintable(page));
        const QString text = Squeezed(pages.join(u' '));
        QVERIFY2(text.startsWith(QStringLiteral("Import Error Log Client Name")), qPrintable(text.left(200)));
        const QString missing = FindInOrder(text, keys);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + text));
        QCOMPARE(text.count(QStringLiteral("Error Count:")), 5);
        QCOMPARE(text.count(QStringLiteral("Sex is neither F nor M")), 1);
        // The client without a first name shows the last name alone.
        QVERIFY(text.contains(QStringLiteral("Nofirst 500000099")));
    }

    // The error log from the import's end: report building as the program
    // wires it, with no output command used yet, shows the log in a window
    // that does not wait.
    void importErrorLogFromTheImport()
    {
        RegisterScreens(TestSession());
        QVERIFY(gImportPrintReport);
        ScriptedMessages messages;
        QFile::remove(m_pdf);
        gImportPrintReport(10, QStringLiteral("Import Error Log"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shownModal, QList<bool>{false});
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(Squeezed(m_shown.at(0)).contains(QStringLiteral("Sex is neither F nor M")));
    }

    // An import without errors: "Nothing to report", nothing shown.
    void importWithoutErrors()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM ErrorTable"));
        ScriptedMessages messages;
        const QStringList pages = Print(10, QStringLiteral("Import Error Log"));
        const QStringList prompts = messages.Prompts();
        for (const QString& statement : Data().ErrorStatements().split(u'\n', Qt::SkipEmptyParts))
            TestSession().gDataConnection->Execute(statement.chopped(1));
        QCOMPARE(prompts, QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shown.isEmpty());
    }

    // The offices with an active counselor, by district and branch, each
    // titled once with its address and numbers; the counselors by name
    // with their title code, telephone and, for a real address, e-mail.
    void officesAndCounselors()
    {
        const Fixture& f = Data();
        std::vector<const Counselor*> listed;
        for (const Counselor& c : f.counselors)
            if (c.active && f.OfficeOf(c.dist, c.branch))
                listed.push_back(&c);
        std::sort(listed.begin(), listed.end(), [](const Counselor* a, const Counselor* b) {
            return std::make_tuple(a->dist, a->branch, a->name.toLower()) < std::make_tuple(b->dist, b->branch, b->name.toLower());
        });
        QStringList keys, details, titles;
        QString group;
        for (const Counselor* c : listed) {
            const Office* o = f.OfficeOf(c->dist, c->branch);
            if (o->name != group) {
                group = o->name;
                const QString title = o->name + u'/'
                    + (o->branch == 0 ? QString::number(o->dist).rightJustified(3, u'0') : QString::number(o->branch).rightJustified(2, u'0'));
                titles << title;
                keys << Words({title, QStringLiteral("%1 Main St").arg(o->dist * 100 + o->branch),
                               o->city.isEmpty() ? o->state + u' ' + o->zip : o->city + QStringLiteral(", ") + o->state + u' ' + o->zip,
                               Phone(o->phone1), Phone(o->phone1.left(6) + QStringLiteral("0101")), QStringLiteral("FAX:"),
                               o->fax.isEmpty() ? QString() : Phone(o->fax)});
                details << QString();
            }
            keys << Words({kTitleCodes.value(c->titleID), c->name});
            details << Words({Phone(c->phone), c->email.size() > 12 ? QStringLiteral("Email: ") + c->email : QString()});
        }
        QCOMPARE(titles, (QStringList{"Eureka/002", "Fresno/005", "Visalia/03", "Oakland/007"}));

        ScriptedMessages messages;
        const QStringList pages = Print(13, QStringLiteral("Districts and Counselors"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(pages.size() >= 2);
        CheckFooters(pages, QStringLiteral("Districts and Counselors"));
        for (const QString& page : pages) {
            const QString text = Squeezed(page);
            QVERIFY2(text.contains(QStringLiteral("CODES: RC = Rehabilitation Counselor; SRC = Senior Rehabilitation "
                                                  "Counselor; RS = Rehabilitation Supervisor")),
                     qPrintable(text));
        }
        const QString text = Squeezed(pages.join(u' '));
        QStringList segments;
        const QString missing = FindInOrder(text, keys, &segments);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + text));
        for (int i = 0; i < keys.size(); ++i)
            if (!details.at(i).isEmpty())
                QVERIFY2(segments.at(i).startsWith(u' ' + details.at(i) + u' '), qPrintable(keys.at(i) + u'|' + segments.at(i)));
        int emails = 0;
        for (const Counselor* c : listed)
            emails += c->email.size() > 12;
        QCOMPARE(text.count(QStringLiteral("Email:")), emails);
        for (const QString& title : titles)
            QCOMPARE(text.count(title), 1);
        QVERIFY(!text.contains(QStringLiteral("Oakland/01")));
        QVERIFY(!text.contains(QStringLiteral("Redding")));
        QVERIFY(!text.contains(QStringLiteral("abc@defg.org")));  // twelve characters: no e-mail line
    }

    // Every active counselor by name, the office "<unknown>" where it is
    // missing from the offices.
    void activeCounselors()
    {
        const Fixture& f = Data();
        std::vector<const Counselor*> listed;
        for (const Counselor& c : f.counselors)
            if (c.active)
                listed.push_back(&c);
        std::stable_sort(listed.begin(), listed.end(), [](const Counselor* a, const Counselor* b) { return Before(a->name, b->name); });
        QStringList keys;
        int unknown = 0;
        for (const Counselor* c : listed) {
            const Office* o = f.OfficeOf(c->dist, c->branch);
            unknown += !o;
            const QString office = !o ? QStringLiteral("<unknown>")
                : o->name + u'/' + (o->branch == 0 ? QString::number(o->dist).rightJustified(3, u'0') : QString::number(o->branch).rightJustified(2, u'0'));
            keys << Words({c->name, QStringLiteral("Title:"), kTitleCodes.value(c->titleID), Phone(c->phone),
                           c->email.size() > 12 ? QStringLiteral("Email: ") + c->email : QString(), office});
        }
        QVERIFY(unknown > 0);

        ScriptedMessages messages;
        const QStringList pages = Print(15, QStringLiteral("DR Counselors"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(pages.size() >= 2);
        CheckFooters(pages, QStringLiteral("DR Counselors"));
        for (const QString& page : pages) {
            const QString text = Squeezed(page);
            QVERIFY2(text.contains(QStringLiteral("Counselor Name Title Telephone")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("TITLE: RC = Rehabilitation Counselor;")), qPrintable(text));
        }
        const QString text = Squeezed(pages.join(u' '));
        const QString missing = FindInOrder(text, keys);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + text));
        QCOMPARE(text.count(QStringLiteral("<unknown>")), unknown);
        QCOMPARE(text.count(QStringLiteral("Title: ")), int(listed.size()));
    }

    // The CSC clients of the period once per authorization (32), or once per
    // authorization of a note in the year after the period (33), numbered,
    // with each plan provider once in ascending order.
    void clientsOfThePeriod_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("32 every authorization") << 32;
        QTest::newRow("33 served in the following year") << 33;
    }
    void clientsOfThePeriod()
    {
        QFETCH(int, number);
        const QStringList expected = ExpectedClientLines(number == 33);
        QVERIFY(expected.size() > 20);
        ScriptedMessages messages;
        const QString title = number == 32 ? QStringLiteral("CSC Clients and Service Providers")
                                           : QStringLiteral("CSC Clients Served After the Period");
        const QStringList pages = Print(number, title);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(pages.size() >= (number == 32 ? 2 : 1));
        CheckFooters(pages, title);
        QVERIFY2(Squeezed(pages.at(0)).contains(QStringLiteral("Previously Active: 07/2023 - 06/2024")), qPrintable(pages.at(0)));
        for (const QString& page : pages)
            QVERIFY2(Squeezed(page).contains(QStringLiteral("LAST NAME FIRST NAME SERVICE Counselor Primary Service Provider(s)")),
                     qPrintable(page));
        const QString text = Squeezed(pages.join(u' '));
        const QString missing = FindInOrder(text, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + text));
        // Numbered once per line, no line more.
        const QRegularExpression another(QStringLiteral("\\b%1 (%2) ").arg(expected.size() + 1).arg(kLastNames.join(u'|')));
        QVERIFY2(!another.match(text).hasMatch(), qPrintable(text));
        // Shared plans name their provider once; upper case before lower.
        if (number == 32) {
            QVERIFY(text.contains(QStringLiteral("Pat Provider; Quinn Worker")));
            QVERIFY(text.contains(QStringLiteral("Sam Aide; robin Helper")));
        }
    }

    // Row numbers of six and seven digits print on their row's one line,
    // whole: the rows keep their height and the report its pages.
    void longRowNumbersStayOnTheirLine()
    {
        const QString title = QStringLiteral("CSC Clients and Service Providers");
        const int pagesFromOne = int(Print(32, title).size());
        for (const int first : {519901, 1234567}) {
            gReportLayoutFactory = [first](const QString&) -> std::unique_ptr<ReportFrame> {
                return std::make_unique<NumberedFrom>(first);
            };
            const QStringList pages = Print(32, title);
            gReportLayoutFactory = nullptr;
            QCOMPARE(pages.size(), pagesFromOne);
            const QString missing = FindInOrder(Squeezed(pages.join(u' ')), ExpectedClientLines(false, first));
            QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + pages.join(u'\n')));
            if (const QString grab = qEnvironmentVariable("INTAKE_GRAB_DIR"); !grab.isEmpty())
                QFile::copy(m_pdf, grab + QStringLiteral("/report32_from_%1.pdf").arg(first));
        }
    }

    // A period that ends on the first of a month lists that day's clients,
    // so its label ends in that month; a period without CSC clients has
    // nothing to report.
    void periodLabelAndEmptyPeriod()
    {
        SetPeriod(m_request, kStart, QDate(2024, 7, 1));
        ScriptedMessages messages;
        QStringList pages = Print(32, QStringLiteral("CSC Clients and Service Providers"));
        QVERIFY2(!pages.isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY2(Squeezed(pages.at(0)).contains(QStringLiteral("Previously Active: 07/2023 - 07/2024")), qPrintable(pages.at(0)));
        SetPeriod(m_request, QDate(2020, 1, 1), QDate(2020, 12, 31));
        pages = Print(33, QStringLiteral("CSC Clients Served After the Period"));
        QVERIFY(pages.isEmpty());
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
    }

    // The provider list of a line: empty names left out, sorted by the
    // characters' codes, each once.
    void providerList()
    {
        if (m_backend != QLatin1String("sqlite"))
            return;  // no database: once is enough
        QCOMPARE(ProviderList({QVariant(), QString(), QVariant()}), QString());
        QCOMPARE(ProviderList({QStringLiteral("Pat Provider"), QStringLiteral("Jo Doe"), QStringLiteral("Pat Provider"), QVariant()}),
                 QStringLiteral("Jo Doe; Pat Provider"));
        QCOMPARE(ProviderList({QStringLiteral("ann B"), QStringLiteral("Zed A"), QStringLiteral("Ann C")}),
                 QStringLiteral("Ann C; Zed A; ann B"));
    }

    // A query that the database refuses is reported as a failure with the
    // database's error, in a message and in the run log, never as "Nothing
    // to report".
    void failingQueryIsReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("table");
        QTest::newRow("staff list") << 3 << QStringLiteral("rptStaffList") << QStringLiteral("JobTitles");
        QTest::newRow("import errors") << 10 << QStringLiteral("rptImportErrors") << QStringLiteral("ErrorCodes");
        QTest::newRow("offices") << 13 << QStringLiteral("rptDistricts") << QStringLiteral("Districts");
        QTest::newRow("counselors") << 15 << QStringLiteral("rptCounselors") << QStringLiteral("DRCounselors");
        QTest::newRow("clients of the period") << 32 << QStringLiteral("rptExpiredIntakes") << QStringLiteral("VSPJAR");
        QTest::newRow("clients served after") << 33 << QStringLiteral("rptExpiredIntakes") << QStringLiteral("CaseNotes");
    }
    void failingQueryIsReported()
    {
        QFETCH(int, number);
        QFETCH(QString, layout);
        QFETCH(QString, table);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("List"));
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        QVERIFY2(prompt.contains(layout) && prompt.contains(QStringLiteral("query failed")), qPrintable(prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        const QString log = LogText();
        QVERIFY2(log.contains(QStringLiteral("Report error in ") + layout), qPrintable(log));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestReferenceLists)
#include "tst_reference_lists.moc"
