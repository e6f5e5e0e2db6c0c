// The placement and retention lists (reports 34 and 35) over a generated
// fixture database, on SQLite and on the MariaDB server: each built by report
// building, written to PDF on legal landscape pages and read back with
// pdftotext. The rows, their order, wages, hours, income and the totals are
// checked against figures the test computes itself from the fixture's own
// values; the counselors of a client count for every authorization that
// overlaps the period; a period without clients answers "Nothing to report"
// and a failing query says that it failed.
#include "ReportTestUtil.h"

#include "platform/data/connection/Connection.h"
#include "platform/report/ReportFormat.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reports/placeretain/rptPlaceRetain.h"
#include "reports/placeretain/PlaceRetainQueries.h"
#include "reportmenu/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using namespace report;

namespace {

// Both ends belong to the period. The generated service dates follow these constants, but the
// authorization dates in CounselorStatements, the period line checked in lists and the 2020 period
// of nothingToReport are written out, so moving the period means changing those as well.
const QDate kStart(2024, 3, 1);
const QDate kEnd(2024, 3, 31);

// ---- The generated fixture, kept as values so the test can compute its own figures.

struct Job {
    // Unique over the whole fixture and always four digits, so that no employer name built from it
    // is the beginning of another one.
    int id = 0;
    QString employer, title;
    std::optional<double> salary;
    // A rate of 1 is hourly, 2 weekly, 3 monthly and 4 yearly, as Expect reads them. Days and
    // hours count only for an hourly wage.
    std::optional<int> rate, days, hours;
    bool benefits = false;
    // Becomes a TermDate of 02/15/2024, before the period; such a job must not be listed.
    bool terminated = false;
};

// One Intake row with its jobs. An empty optional is written as NULL, while hasIncome false means
// that the client gets no Income row at all, which is a different case for the report's query.
struct Client {
    QString ssn;
    std::optional<QString> first, last;
    std::optional<QString> disability;
    bool csc = false;
    std::optional<QDate> currentServices;
    bool hasIncome = false;
    std::optional<double> ssi, ssdi, adfc, ga, pension, va, wcomp, other;
    std::vector<Job> jobs;
    QString counselor;  // one short counselor name with an authorization in the period, or none
};

// The overloads turn a fixture value into an SQL literal, or NULL when it is missing. A quote
// inside a text is doubled, so O'Neil becomes 'O''Neil' and does not end the literal early.
QString Sql(const std::optional<QString>& v)
{
    return v ? u'\'' + QString(*v).replace(u'\'', QStringLiteral("''")) + u'\'' : QStringLiteral("NULL");
}
// Four decimals are the same precision that Money works in, so the database and the test start
// from equal amounts.
QString Sql(const std::optional<double>& v) { return v ? QString::number(*v, 'f', 4) : QStringLiteral("NULL"); }
QString Sql(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("NULL"); }
QString Sql(const std::optional<QDate>& v)
{
    return v ? u'#' + v->toString(QStringLiteral("MM/dd/yyyy")) + u'#' : QStringLiteral("NULL");
}

const char* const kLastNames[] = {"Adams", "Baker", "Cole", "Diaz", "Evans", "Ford", "Gray", "Hale", "Irwin", "Jones"};
const char* const kFirstNames[] = {"Ann", "Ben", "Cy", "Dee", "Eli", "Fay", "Gus"};
const char* const kDisabilities[] = {"Low vision", "Hearing loss", "Back injury", "Anxiety", "Diabetes", "Amputation"};

// Forty clients: fee type CSC or not, dates of current services before, on
// the first day of, inside, on the last day of and after the period (or
// none), zero to three jobs with every rate (and none), some ended, income
// rows with missing amounts or none at all, names with a missing part, one
// disability long enough to wrap over several lines.
std::vector<Client> GenerateClients()
{
    std::vector<Client> clients;
    for (int i = 0; i < 40; ++i) {
        Client c;
        // Nine digits, distinct and rising with i, so the number as text sorts in the order of
        // generation. They stay below the 9000000xx numbers of the counselor cases.
        c.ssn = QString::number(500000000 + i * 1013);
        // 7 and 10 have no common factor, so each last name goes to four clients. Those four have
        // different first names by the formula below, which makes the second sort key of report 34
        // matter.
        c.last = QString::fromLatin1(kLastNames[(i * 7) % 10]);
        c.first = QString::fromLatin1(kFirstNames[i % 7]);
        // Clients 4, 17 and 30 lose the first name and client 25 the last name. No client may lose
        // both: ClientName would be empty, every line contains an empty text, and the check in
        // lists that report 35 prints no names would fail.
        if (i % 13 == 4)
            c.first.reset();
        if (i == 25)
            c.last.reset();
        c.disability = QString::fromLatin1(kDisabilities[(i * 5) % 6]);
        // Client 9 starts on the first day and has one job that has not ended, so it gives one
        // tall row. It is not CSC, so only report 35 shows it, and that is the list
        // cellsOfARowShareTheirHeight prints.
        if (i == 9)
            c.disability = QStringLiteral("Traumatic brain injury with memory loss, slowed processing, fatigue "
                                          "after two hours of work and trouble with written instructions");
        // Client 17 has listed jobs, so its missing disability has to sort to the top of report
        // 35.
        if (i == 17)
            c.disability.reset();
        c.csc = i % 3 != 0;
        // The day before the period and the day after it must both stay out. Clients 7, 23 and 39
        // get the day after, 15 and 31 no date. The default case gives March 7, 10, 13 and 16 for
        // remainders 2 to 5.
        switch (i % 8) {
        case 0: c.currentServices = kStart.addDays(-1); break;
        case 1: c.currentServices = kStart; break;
        case 6: c.currentServices = kEnd; break;
        case 7:
            if (i % 16 == 7)
                c.currentServices = kEnd.addDays(1);
            break;
        default: c.currentServices = kStart.addDays(3 * (i % 8)); break;
        }
        c.hasIncome = i % 4 != 3;
        if (c.hasIncome) {
            // The amount is missing when i is a multiple of "every". Client 10 therefore has no
            // SSI (every 5), but an SSDI of 300 + 112.50 = 412.50 (every 3).
            auto maybe = [&](int every, double amount) -> std::optional<double> {
                if ((i + every) % every == 0)
                    return std::nullopt;
                return amount;
            };
            c.ssi = maybe(5, 100 + i * 7.5);
            c.ssdi = maybe(3, 300 + i * 11.25);
            c.adfc = maybe(2, 10.5 * i);
            c.ga = maybe(4, 20.25);
            c.pension = maybe(6, 55 + i);
            c.va = maybe(7, 80.5);
            c.wcomp = maybe(9, 12.75);
            c.other = maybe(2, 25 + 0.5 * i);
        }
        // Multiples of four get three jobs, odd clients two and the other even clients none. With
        // at most three jobs per client, the steps of ten in the id below cannot collide.
        const int jobs = i % 4 == 0 ? 3 : i % 4 == 2 ? 0 : 1 + i % 2;
        for (int j = 0; j < jobs; ++j) {
            Job job;
            job.id = 1000 + i * 10 + j;
            job.employer = QStringLiteral("Emp%1").arg(job.id);
            job.title = QStringLiteral("Job%1").arg((i + j) % 9);
            job.terminated = (i + j) % 5 == 0;
            job.benefits = (i + j) % 2 == 0;
            // Remainder 0 leaves the rate NULL and 5 is stored as a number outside 1 to 4. Both
            // must give no wages, although the job has a salary of 9.50.
            const int rate = (i + 2 * j) % 6;  // 0 and 5 are no rate
            if (rate != 0)
                job.rate = rate;
            switch (rate) {
            case 1: job.salary = 10.1 + ((i + j) % 7) * 1.15; break;
            case 2: job.salary = 300 + (i * 13) % 200; break;
            case 3: job.salary = 1200 + i * 25.5; break;
            case 4: job.salary = 24000 + i * 512.25; break;
            default: job.salary = 9.5; break;
            }
            // Hourly jobs always get 1 to 5 days and 2 to 8 hours. Some jobs with another rate get
            // them too, to show that their wages and their hours cell are not affected.
            if (rate == 1 || (i + j) % 3 == 0) {
                job.days = 1 + (i + j) % 5;
                job.hours = 2 + (i * 3 + j) % 7;
            }
            // The formula gives this job rate 5, so it has neither days nor hours yet. Made
            // hourly, it is a job with a known rate whose wages are $0 and whose hours cell is
            // blank.
            if (i == 11 && j == 0) {  // an hourly job without days
                job.rate = 1;
                job.days.reset();
            }
            c.jobs.push_back(job);
        }
        if (i % 5 == 1)
            c.counselor = QStringLiteral("Kim");
        clients.push_back(c);
    }
    return clients;
}

// The counselor cases of getDRCounselorNames: clients 9000000xx with
// authorizations around the period 03/01/2024 to 03/31/2024.
QString CounselorStatements()
{
    // These clients get authorizations but no Intake or Employers rows here, as only
    // getDRCounselorNames is asked about them. Counselor 8, Kim, is also the one FixtureStatements
    // gives to generated clients.
    QString s = QStringLiteral(R"(
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (1, 'Baker', True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (2, 'Adams', True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (3, 'de Souza', True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (4, 'Zed', True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (5, NULL, True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (6, 'Cho', True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (7, 'Eng', True);
INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (8, 'Kim', True);
)");
    // Counted up before use, so these rows begin at 101. The generated clients' authorizations
    // begin at 501, which leaves room for more cases here without a duplicate ID.
    int id = 100;
    // Appends one authorization to s. A null date pointer becomes NULL, which stands for an open
    // start or end.
    auto auth = [&](const char* ssn, int counselor, const char* start, const char* end) {
        auto date = [](const char* d) { return d ? u'#' + QString::fromLatin1(d) + u'#' : QStringLiteral("NULL"); };
        s += QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
                            "VALUES (%1, '%2', %3, %4, %5, '1');\n")
                 .arg(++id)
                 .arg(QString::fromLatin1(ssn))
                 .arg(counselor)
                 .arg(date(start), date(end));
    };
    auth("900000001", 1, "03/05/2024", "03/20/2024");  // two of Baker, one of Adams
    auth("900000001", 1, "02/01/2024", "03/02/2024");
    auth("900000001", 2, "03/30/2024", "06/30/2024");
    auth("900000002", 1, "02/29/2024", "04/01/2024");  // over the whole period
    auth("900000003", 2, "03/31/2024", "05/01/2024");  // starts on the last day
    auth("900000003", 1, "01/01/2024", "03/01/2024");  // ends on the first day
    auth("900000004", 1, "01/01/2024", "02/29/2024");  // ends the day before
    auth("900000004", 2, "04/01/2024", "05/01/2024");  // starts the day after
    auth("900000005", 1, "03/01/2024", "03/31/2024");  // a counselor who is gone
    auth("900000005", 99, "03/01/2024", "03/31/2024");
    auth("900000005", 5, "03/01/2024", "03/31/2024");  // a counselor without a name
    auth("900000006", 4, "03/01/2024", "03/31/2024");  // capitals before small letters
    auth("900000006", 3, "03/01/2024", "03/31/2024");
    // Inserted out of alphabetical order on purpose, so the expected sorted result cannot come
    // from the order of the rows.
    for (int c : {7, 6, 4, 3, 2, 1, 8})                // seven names: none is cut
        auth("900000007", c, "03/10/2024", "03/11/2024");
    auth("900000008", 1, "02/01/2024", nullptr);       // still running
    auth("900000008", 6, nullptr, nullptr);            // no dates at all
    auth("900000008", 7, "04/02/2024", nullptr);       // begins after the period
    return s;
}

QString FixtureStatements(const std::vector<Client>& clients)
{
    // The counselors come before the generated clients because the authorizations below refer to
    // counselor 8.
    QString s = ShippedStatements("data.sql") + CounselorStatements();
    int authorization = 500;
    for (const Client& c : clients) {
        s += QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, DisabilityDescription, ProgCSC, DateCurrSrv) "
                            "VALUES ('%1', %2, %3, %4, %5, %6);\n")
                 .arg(c.ssn, Sql(c.first), Sql(c.last), Sql(c.disability), c.csc ? QStringLiteral("True") : QStringLiteral("False"),
                      Sql(c.currentServices));
        if (c.hasIncome)
            s += QStringLiteral("INSERT INTO Income (SocSecNo, SSI, SSDI, ADFC, GA, Pension, VA, WComp, Other) "
                                "VALUES ('%1', %2, %3, %4, %5, %6, %7, %8, %9);\n")
                     .arg(c.ssn, Sql(c.ssi), Sql(c.ssdi), Sql(c.adfc), Sql(c.ga), Sql(c.pension), Sql(c.va), Sql(c.wcomp),
                          Sql(c.other));
        // The arg call with several texts fills all markers in one pass, so a value that held a
        // percent sign and a digit would not be filled again. It takes texts only, hence
        // QString::number for the id.
        for (const Job& j : c.jobs)
            s += QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle, Salary, SalaryRate, "
                                "DaysPerWeek, HoursPerDay, Benefits, TermDate) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8, %9, %10);\n")
                     .arg(QString::number(j.id), c.ssn, j.employer, j.title, Sql(j.salary), Sql(j.rate), Sql(j.days), Sql(j.hours),
                          j.benefits ? QStringLiteral("True") : QStringLiteral("False"),
                          j.terminated ? QStringLiteral("#02/15/2024#") : QStringLiteral("NULL"));
        // This authorization covers exactly the whole period, so Kim must appear for every listed
        // client that has a counselor name set.
        if (!c.counselor.isEmpty())
            s += QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
                                "VALUES (%1, '%2', 8, #03/01/2024#, #03/31/2024#, '2');\n")
                     .arg(++authorization)
                     .arg(c.ssn);
    }
    return s;
}

// ---- The test's own figures.

// Money in ten-thousandths, a half to the even number, as the wages are kept.
long long Money(long double amount)
{
    // The result is a whole number of ten-thousandths: 12.5 becomes 125000. Sums of such numbers
    // are exact, which the totals rely on.
    const long double scaled = amount * 10000.0L;
    // floor goes down for negative amounts too, so the rest always lies between 0 and 1 and one
    // rounding rule serves both signs.
    const long double down = std::floor(scaled);
    const long double rest = scaled - down;
    long long whole = (long long)down;
    // The small tolerance is there because a decimal such as 10.1 is not exact in binary and a
    // true half may come out slightly off. 10000.5 stays 10000, which is even, and 10001.5 becomes
    // 10002.
    if (rest > 0.5L + 1e-9L || (std::fabs(rest - 0.5L) <= 1e-9L && whole % 2 != 0))
        ++whole;
    return whole;
}

// Whole dollars, a half away from zero, with thousands separators.
QString Dollars(long long money)
{
    // Rounding the absolute value moves a half away from zero for both signs: 1075000 (107.50)
    // plus 5000 gives 108 after the division, and -1075000 gives ($108).
    const long long dollars = (std::llabs(money) + 5000) / 10000;
    QString digits = QString::number(dollars);
    // Works from the right, so the positions still to come do not shift: 1234567 becomes 1234,567
    // and then 1,234,567. Three digits or fewer get no comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return money < 0 ? QStringLiteral("($") + digits + u')' : u'$' + digits;
}

// The figures of one printed line, money in ten-thousandths. The pointers lead into the client
// vector passed to ExpectedRows, which must outlive the rows and not be changed while they are in
// use; lists also compares job addresses to find out which jobs are listed.
struct ExpectedRow {
    const Client* client = nullptr;
    const Job* job = nullptr;
    bool known = false;
    long long month = 0, year = 0, other = 0;
    QString hours;
};

ExpectedRow Expect(const Client& c, const Job& j)
{
    ExpectedRow r;
    r.client = &c;
    r.job = &j;
    // The salary is rounded to four decimals before any multiplication, because the report
    // calculates from the stored amount and not from the fixture's double.
    const long double s = j.salary ? Money(*j.salary) / 10000.0L : 0;  // as the money column keeps it
    if (j.rate && *j.rate >= 1 && *j.rate <= 4) {
        r.known = true;
        long double month = 0, year = 0;
        if (*j.rate == 1) {
            // A missing number of days or hours counts as zero, which makes the wages zero but
            // leaves the rate known.
            const int product = j.days.value_or(0) * j.hours.value_or(0);  // whole hours in the fixture
            // A month counts as 4.33 weeks. For 11.25 an hour, 2 days of 5 hours, that is 11.25 *
            // 10 * 4.33 = 487.125 a month and 5845.50 a year.
            month = s * product * 4.33L;
            year = s * product * 4.33L * 12;
            // Hours per day come first, then days per week: 8 hours on 5 days print as 8/5.
            if (product >= 1)
                r.hours = QStringLiteral("%1/%2").arg(*j.hours).arg(*j.days);
        } else if (*j.rate == 2) {
            month = s * 4.33L;
            year = s * 4.33L * 12;
        } else if (*j.rate == 3) {
            month = s;
            year = s * 12;
        } else {
            month = s / 12;
            year = s;
        }
        // Month and year are each rounded once, from unrounded products. Taking the year from the
        // printed month would differ: 10.10 for 35 hours prints $1,531 and $18,368, while twelve
        // times 1,531 is 18,372.
        r.month = Money(month);
        r.year = Money(year);
    }
    // SSI and SSDI are left out because they have columns of their own. A missing amount adds
    // nothing, so a client without an Income row has 0 here.
    for (const auto& part : {c.adfc, c.ga, c.pension, c.va, c.wcomp, c.other})
        if (part)
            r.other += Money(*part);
    return r;
}

// A text as both databases order it here: without regard to case, a
// missing value first.
int CompareText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // Gives -1 when only a is missing, 1 when only b is missing and 0 when both are, so two
    // missing values pass the decision to the next sort key.
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return QString::compare(*a, *b, Qt::CaseInsensitive);
}

// The selection and the sort order both reports must follow. Report 34 takes CSC clients only and
// sorts by last and first name; report 35 takes all clients and sorts by disability.
std::vector<ExpectedRow> ExpectedRows(const std::vector<Client>& clients, int report)
{
    std::vector<ExpectedRow> rows;
    for (const Client& c : clients) {
        if (report == 34 && !c.csc)
            continue;
        // Both comparisons are strict, so a client whose date is the first or the last day stays
        // in.
        if (!c.currentServices || *c.currentServices < kStart || *c.currentServices > kEnd)
            continue;
        for (const Job& j : c.jobs)
            if (!j.terminated)
                rows.push_back(Expect(c, j));
    }
    std::stable_sort(rows.begin(), rows.end(), [report](const ExpectedRow& a, const ExpectedRow& b) {
        int d = 0;
        if (report == 34) {
            d = CompareText(a.client->last, b.client->last);
            if (d == 0)
                d = CompareText(a.client->first, b.client->first);
        } else {
            d = CompareText(a.client->disability, b.client->disability);
        }
        // The client number keeps the jobs of one client together when names or disabilities are
        // equal, and the job id then orders them. As both are unique, the order is fully
        // determined and can be checked line by line.
        if (d == 0)
            d = QString::compare(a.client->ssn, b.client->ssn);
        return d != 0 ? d < 0 : a.job->id < b.job->id;
    });
    return rows;
}

QString ClientName(const Client& c)
{
    // The comma appears only when both parts exist. Client 25, without a last name, is just "Eli".
    if (c.last && c.first)
        return *c.last + QStringLiteral(", ") + *c.first;
    return c.last ? *c.last : c.first.value_or(QString());
}

// The cells of a row as they print after the company column.
QString RowTail(const ExpectedRow& r)
{
    // Blank cells are left out because they leave no trace in the squeezed text of the PDF. The
    // first job of client 1 gives "Emp1010 $487 $5,846 5/2 $108 $311 $206 No".
    QStringList cells{r.job->employer, Dollars(r.month), Dollars(r.year)};
    if (!r.hours.isEmpty())
        cells << r.hours;
    if (r.client->ssi)
        cells << Dollars(Money(*r.client->ssi));
    if (r.client->ssdi)
        cells << Dollars(Money(*r.client->ssdi));
    // Unlike SSI and SSDI, the other income prints even when there is none, as $0.
    cells << Dollars(r.other) << (r.job->benefits ? QStringLiteral("Yes") : QStringLiteral("No"));
    return cells.join(u' ');
}

// Asks the pdfinfo program for the page size in points. If the program is missing, takes over 30
// seconds or prints no size, the result is empty and the caller's comparison fails.
QString PdfPageSize(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return {};
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// initTestCase fills one database that all tests of a backend share, while init opens a new
// connection and installs the hooks for each test and data row. A test must therefore leave the
// tables as it found them. Q_OBJECT in a .cpp file needs the moc include at the end.
class TestPlaceRetainReports : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    // Must not change after construction: the database is filled from it once, and expected rows
    // point into it.
    std::vector<Client> m_clients = GenerateClients();
    // The path that the replaced file dialog answers, so a print writes here without asking.
    QString m_pdf;
    // The documents handed to the viewer since init, caught by the hook instead of being shown in
    // a window.
    std::vector<Document> m_shown;

    // Runs one report through PrintReports, as the menu does, and returns the text of each PDF
    // page. An empty list means that no file was written.
    QStringList Print(int number, const QString& title, const QDate& start = kStart, const QDate& end = kEnd)
    {
        SetPeriod(m_request, start, end);
        // Without this, a report that writes nothing would be judged by the PDF of the test
        // before.
        QFile::remove(m_pdf);
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf) ? PdfPages(m_pdf) : QStringList();
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("placeretain_reports"), FixtureStatements(m_clients), m_folder);
        // A skip in initTestCase skips every test of this run, so a machine without the server
        // still tests SQLite.
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("placeretain.pdf");
    }

    void init()
    {
        m_request = {};
        OpenDataConnection(m_connect);
        ResetRunLog();
        m_shown.clear();
        // Both hooks are global and capture this object, so cleanup has to clear them before the
        // object goes away.
        gShowReportOverride = [this](const Document& d, const QString&, bool) { m_shown.push_back(d); };
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        m_request.outputMode = OutputPdf;
    }

    // Qt runs this after a failed test as well, so the hooks, the log file and the connection do
    // not leak into the next one.
    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    // The wage rule's own cases, once (no database).
    void wages_data()
    {
        // An empty QVariant stands for a NULL column. The hours per day come before the days per
        // week, in the order WagesOfJob takes them.
        QTest::addColumn<QVariant>("salary");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("hoursPerDay");
        QTest::addColumn<QVariant>("daysPerWeek");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("known");
        // 12.50 * 40 hours * 4.33 = 2165 a month, and twelve times that is 25,980.
        QTest::newRow("hourly 12.50, 5 days of 8") << QVariant(12.5) << QVariant(1) << QVariant(8) << QVariant(5)
                                                   << "$2,165" << "$25,980" << "8/5" << true;
        QTest::newRow("weekly 400") << QVariant(400) << QVariant(2) << QVariant() << QVariant() << "$1,732" << "$20,784" << ""
                                    << true;
        QTest::newRow("monthly 1500") << QVariant(1500) << QVariant(3) << QVariant(8) << QVariant(5) << "$1,500" << "$18,000"
                                      << "" << true;
        QTest::newRow("yearly 30000") << QVariant(30000) << QVariant(4) << QVariant() << QVariant() << "$2,500" << "$30,000"
                                      << "" << true;
        QTest::newRow("hourly 10.10, 5 days of 7") << QVariant(10.1) << QVariant(1) << QVariant(7) << QVariant(5) << "$1,531"
                                                   << "$18,368" << "7/5" << true;
        // The week's 2.5 hours round to the even 2, giving 10 * 2 * 4.33 = 86.60 a month and
        // 1039.20 a year. The hours text rounds 2.5 hours a day differently, away from zero, to 3.
        QTest::newRow("hourly, 2.5 hours a week rounds to 2") << QVariant(10) << QVariant(1) << QVariant(2.5) << QVariant(1)
                                                              << "$87" << "$1,039" << "3/1" << true;
        QTest::newRow("hourly without days") << QVariant(10) << QVariant(1) << QVariant(8) << QVariant() << "$0" << "$0" << ""
                                             << true;
        // These two rows differ from the one above in "known": the wages are $0 in all three, but
        // only a rate from 1 to 4 is known.
        QTest::newRow("no rate") << QVariant(400) << QVariant() << QVariant(8) << QVariant(5) << "$0" << "$0" << "" << false;
        QTest::newRow("unknown rate") << QVariant(400) << QVariant(7) << QVariant(8) << QVariant(5) << "$0" << "$0" << "" << false;
        QTest::newRow("negative weekly") << QVariant(-100) << QVariant(2) << QVariant() << QVariant() << "($433)" << "($5,196)"
                                         << "" << true;
    }
    void wages()
    {
        // The rule needs no database, so the run on the other backend returns at once and counts
        // as passed.
        if (m_backend != QLatin1String("sqlite"))
            return;
        QFETCH(QVariant, salary);
        QFETCH(QVariant, rate);
        QFETCH(QVariant, hoursPerDay);
        QFETCH(QVariant, daysPerWeek);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, hours);
        QFETCH(bool, known);
        const placeretain::JobWages w = placeretain::WagesOfJob(salary, rate, hoursPerDay, daysPerWeek);
        // Compared as formatted text, so the report's own wage format is checked along with the
        // calculation.
        QCOMPARE(FormatValue(placeretain::FromCurrency(w.month), placeretain::kWageFormat), month);
        QCOMPARE(FormatValue(placeretain::FromCurrency(w.year), placeretain::kWageFormat), year);
        QCOMPARE(w.hours, hours);
        QCOMPARE(w.known, known);
    }

    // The counselors of a client's authorizations that overlap the period:
    // each name once, sorted by character code, none missing or empty, none cut.
    void counselorNames_data()
    {
        // Each row names a client whose authorizations are set up in CounselorStatements; the two
        // have to be changed together.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two Baker and one Adams") << "900000001" << "Adams; Baker";
        QTest::newRow("over the whole period") << "900000002" << "Baker";
        QTest::newRow("starts on the last day, ends on the first") << "900000003" << "Adams; Baker";
        QTest::newRow("ends before, starts after") << "900000004" << "";
        QTest::newRow("gone and nameless counselors") << "900000005" << "Baker";
        QTest::newRow("capitals first") << "900000006" << "Zed; de Souza";
        QTest::newRow("seven names") << "900000007" << "Adams; Baker; Cho; Eng; Kim; Zed; de Souza";
        // Baker's authorization has no end and began before the period. Cho's has no dates and
        // Eng's begins on 04/02/2024, so neither name may appear.
        QTest::newRow("open end counts, no dates do not") << "900000008" << "Baker";
        QTest::newRow("no authorizations") << "900000099" << "";
        // The quote has to stay part of the value. If it ended the literal, the condition would
        // match other clients' authorizations and names would come back.
        QTest::newRow("a quote in the client number") << "9' OR '1'='1" << "";
    }
    void counselorNames()
    {
        QFETCH(QString, client);
        QFETCH(QString, expected);
        QCOMPARE(getDRCounselorNames(*TestSession().gDataConnection, client, kStart, kEnd), expected);
    }

    // Both lists over the generated clients: rows, order, wages, hours,
    // income, benefits and totals as the test computes them; legal landscape
    // pages with the period, the title and the page numbers.
    void lists_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("department") << 34 << QStringLiteral("Placement and Retention - Department");
        QTest::newRow("all clients") << 35 << QStringLiteral("Placement and Retention - All Clients");
    }
    void lists()
    {
        QFETCH(int, number);
        QFETCH(QString, title);
        ScriptedMessages messages;
        const QStringList pages = Print(number, title);
        // Any message means the report did not simply print, and its text is shown as the reason
        // for the failure.
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(!pages.isEmpty());
        // Legal paper is 14 by 8.5 inches, at 72 points to the inch.
        QCOMPARE(PdfPageSize(m_pdf), QStringLiteral("1008 x 612"));  // legal, landscape

        const std::vector<ExpectedRow> rows = ExpectedRows(m_clients, number);
        // Guards against a fixture change that leaves so few rows that the checks below prove
        // little.
        QVERIFY(rows.size() > 20);
        QStringList lines;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QString page = Squeezed(pages.at(p));
            QVERIFY2(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("Report - ") + title));
            for (const char* head : {"Primary Disability", "Position", "Company"})
                QVERIFY2(page.contains(QLatin1String(head)), qPrintable(page));
            // Only report 34 has the client name column.
            QCOMPARE(page.contains(QStringLiteral("LName, FName")), number == 34);
            // The lines of all pages go into one list, so the order of rows is checked across page
            // breaks too.
            lines << pages.at(p).split(u'\n');
        }
        const QString first = Squeezed(pages.at(0));
        QVERIFY(first.contains(title));
        QVERIFY(first.contains(QStringLiteral("Report Period: 03/01/2024 Through 03/31/2024")));

        // Each expected row once, numbered in order, with its own figures.
        int previousLine = -1;
        for (size_t k = 0; k < rows.size(); ++k) {
            const ExpectedRow& r = rows[k];
            int at = -1;
            // Goes through every line even after a match, to notice a job that is printed twice.
            for (int l = 0; l < lines.size(); ++l)
                if (lines.at(l).contains(r.job->employer + u' ') || lines.at(l).endsWith(r.job->employer)) {
                    QVERIFY2(at < 0, qPrintable(r.job->employer + QStringLiteral(" printed twice")));
                    at = l;
                }
            // A job that was not found leaves -1, which is never greater than previousLine, so one
            // check covers both a missing row and a wrong order.
            QVERIFY2(at > previousLine, qPrintable(r.job->employer + QStringLiteral(" missing or out of order")));
            previousLine = at;
            const QString line = Squeezed(lines.at(at));
            // The row number runs on over the pages and does not start again on each one.
            QVERIFY2(line.startsWith(QString::number(k + 1) + u' '), qPrintable(line));
            QVERIFY2(line.endsWith(RowTail(r)), qPrintable(line + QStringLiteral("\nexpected: ") + RowTail(r)));
            if (number == 34) {
                QVERIFY2(line.contains(ClientName(*r.client)), qPrintable(line));
                // The spaces on both sides make sure that Kim is a word of its own in the line.
                // Clients without an authorization must not show the name.
                QCOMPARE(line.contains(QStringLiteral(" Kim ")), !r.client->counselor.isEmpty());
            } else {
                QVERIFY2(!line.contains(ClientName(*r.client)), qPrintable(line));
            }
        }
        // No other job of the fixture prints.
        const QString all = pages.join(u'\n');
        for (const Client& c : m_clients)
            for (const Job& j : c.jobs) {
                // Compares addresses, which works because the expected rows point into the same
                // m_clients. This catches ended jobs, clients outside the period and, in report
                // 34, clients that are not CSC.
                const bool listed = std::any_of(rows.begin(), rows.end(), [&](const ExpectedRow& r) { return r.job == &j; });
                QCOMPARE(QRegularExpression(j.employer + QStringLiteral("\\b")).match(all).hasMatch(), listed);
            }

        // The totals: wages of rows with a rate, income of every row (a
        // client's income once per job).
        long long month = 0, year = 0, ssi = 0, ssdi = 0, other = 0;
        for (const ExpectedRow& r : rows) {
            if (r.known) {
                month += r.month;
                year += r.year;
            }
            if (r.client->ssi)
                ssi += Money(*r.client->ssi);
            if (r.client->ssdi)
                ssdi += Money(*r.client->ssdi);
            other += r.other;
        }
        // The exact sums are rounded once, at the end. Two incomes of 107.50 print as $108 each,
        // but their total is $215 and not $216.
        const QString totals = QStringLiteral("TOTALS: %1 %2 %3 %4 %5")
                                   .arg(Dollars(month), Dollars(year), Dollars(ssi), Dollars(ssdi), Dollars(other));
        QVERIFY2(Squeezed(pages.last()).contains(totals), qPrintable(totals + u'\n' + Squeezed(pages.last())));
    }

    // Every cell of a row ends on one line: a row whose disability wraps
    // makes every cell of that row as high, the next row is one line again.
    void cellsOfARowShareTheirHeight()
    {
        ScriptedMessages messages;
        Print(35, QStringLiteral("Placement and Retention - All Clients"));
        QCOMPARE(int(m_shown.size()), 1);
        const Document& d = m_shown.front();
        QCOMPARE(d.paperKind, Paper::Legal);
        QCOMPARE(d.orientation, QPageLayout::Landscape);
        bool tall = false;
        for (const Page& page : d.pages) {
            // The top is rounded to a whole number so that tiny differences in position do not
            // split one row into two groups.
            std::map<int, std::vector<QRectF>> rows;  // detail cells by their top
            for (const DrawItem& item : page.items)
                if (item.kind == DrawItem::Rect && item.rect.height() < 1400)
                    rows[qRound(item.rect.top())].push_back(item.rect);
            for (const auto& [top, cells] : rows) {
                // Twelve cells to a row also shows that the height limit above let in nothing but
                // detail cells; a change of the layout's columns or heights has to be followed
                // here.
                QCOMPARE(int(cells.size()), 12);
                for (const QRectF& cell : cells)
                    QCOMPARE(cell.height(), cells.front().height());
                QVERIFY(cells.front().height() >= 270);
                tall = tall || cells.front().height() > 3 * 200;
            }
        }
        // If no row wrapped, equal heights would prove nothing. The long disability of client 9
        // provides the tall row.
        QVERIFY(tall);
    }

    // A period without clients answers "Nothing to report" and shows nothing.
    void nothingToReport()
    {
        ScriptedMessages messages;
        // The fixture's service dates run from 02/29/2024 to 04/01/2024, so this period holds no
        // client.
        const QStringList pages = Print(35, QStringLiteral("Placement"), QDate(2020, 1, 1), QDate(2020, 1, 31));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shown.empty());
    }

    // A list whose query the database refuses, or whose counselor lookup
    // fails, says that it failed, in a message and the run log.
    void failingQueryIsReported_data()
    {
        // The table is the one renamed to make the query fail, and the layout is the name that the
        // message and the log must give.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("table");
        QTest::newRow("all clients") << 35 << QStringLiteral("rptPlaceRetain") << QStringLiteral("Employers");
        QTest::newRow("department") << 34 << QStringLiteral("rptPlaceRetainZOD") << QStringLiteral("Income");
        QTest::newRow("counselors") << 34 << QStringLiteral("rptPlaceRetainZOD") << QStringLiteral("DRCounselors");
    }
    void failingQueryIsReported()
    {
        QFETCH(int, number);
        QFETCH(QString, layout);
        QFETCH(QString, table);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("Placement"));
        // The name is put back before the first check, because a failing check leaves the function
        // at once and the later tests use the same database.
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shown.empty());
        // Exactly one message: the failure must not be followed by a second prompt, such as the
        // one for an empty list.
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        QVERIFY2(prompt.contains(layout + u':'), qPrintable(prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));  // the database's own error
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        QVERIFY(LogText().contains(QStringLiteral("Report error in ") + layout));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPlaceRetainReports)
#include "tst_placeretain_reports.moc"
