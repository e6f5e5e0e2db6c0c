// The period statistics (client statistics, disabilities, current jobs) over
// a generated population of clients, on SQLite and on the MariaDB server:
// each report written to PDF by report building and read back with
// pdftotext, its counts, ages, sums and rows checked against figures worked
// out here from the fixture's own rows. A period without clients prints
// zeros, an empty list, or "Nothing to report" for the jobs; a statement
// the database refuses is reported as a failure, never as an empty report.
#include "ReportTestUtil.h"
#include "StatisticsFixture.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/PrintReports.h"
#include "reports/statistics/StatisticsReportQueries.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace report;
using statfix::Client;
using statfix::Fixture;

namespace {

// The day the statistics count ages on.
const QDate kToday(2026, 12, 15);
// The current service day of three clients apart from the generated ones,
// born on 12/31/1975, 02/29/1976 and 12/15/1980: a period of their own.
const QDate kBirthdaysDay(2030, 1, 15);

Fixture MakeFixture()
{
    Fixture f = statfix::MakeFixture(90);
    const QDate births[] = {QDate(1975, 12, 31), QDate(1976, 2, 29), QDate(1980, 12, 15)};
    for (int i = 0; i < 3; ++i) {
        Client c;
        c.ssn = QString::number(600000001 + i);
        c.status = 1;
        c.vet = false;
        c.birth = births[i];
        c.currSrv = kBirthdaysDay;
        f.clients << c;
    }
    return f;
}

const Fixture& TheFixture()
{
    static const Fixture fixture = MakeFixture();
    return fixture;
}

// The age in whole years on TODAY: one less while this year's birthday
// (month and day) is still to come.
int WholeYears(const QDate& birth, const QDate& today)
{
    const bool birthdayToCome = std::pair(birth.month(), birth.day()) > std::pair(today.month(), today.day());
    return today.year() - birth.year() - (birthdayToCome ? 1 : 0);
}

QString Count(qlonglong n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString Dollars(qint64 cents)
{
    return u'$' + Count(cents / 100) + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

bool IsNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString Key(const QVariant& v)
{
    return IsNull(v) ? QStringLiteral("<null>") : v.toString();
}

// A lookup table of the data database: code to text.
QMap<QString, QString> LookupTable(const QString& table, const QString& code, const QString& text)
{
    QMap<QString, QString> out;
    platform::Recordset rs;
    rs.Open(QStringLiteral("SELECT %1, %2 FROM %3").arg(code, text, table), *TestSession().gDataConnection, platform::adOpenStatic,
            platform::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext())
        out.insert(rs.Value(0).toString(), rs.Value(1).toString());
    return out;
}

// Rows "description|count" of a distribution, tallied by description.
QStringList Tally(const QMap<QString, qlonglong>& counts)
{
    QStringList rows;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        rows << it.key() + u'|' + QString::number(it.value());
    rows.sort();
    return rows;
}

// The rows each block of the statistics should print, by its heading.
QMap<QString, QStringList> ExpectedBlocks(const Fixture& f, const QDate& today)
{
    const auto ethnicities = LookupTable(QStringLiteral("Ethnicities"), QStringLiteral("EthnicID"), QStringLiteral("Ethnicity"));
    const auto counties = LookupTable(QStringLiteral("Counties"), QStringLiteral("CountyID"), QStringLiteral("CountyName"));
    const auto maritals = LookupTable(QStringLiteral("MaritalStatus"), QStringLiteral("MaritalID"), QStringLiteral("Status"));
    const auto educations = LookupTable(QStringLiteral("EducationLevels"), QStringLiteral("EducationID"),
                                        QStringLiteral("EducationLevel"));
    const auto braille = LookupTable(QStringLiteral("Braille"), QStringLiteral("BrailleID"), QStringLiteral("BrailleLevel"));
    QMap<QString, qlonglong> age, ethnicity, city, dependents, marital, education, counselor, district, home, work;
    QMap<QString, QPair<QString, qlonglong>> county;  // by county number: name, count
    for (const Client& c : f.PeriodClients()) {
        if (c.birth.isValid() && WholeYears(c.birth, today) > 0)
            ++age[QString::number(WholeYears(c.birth, today))];
        if (!IsNull(c.ethnicID) && ethnicities.contains(Key(c.ethnicID)))
            ++ethnicity[ethnicities.value(Key(c.ethnicID))];
        // Every county number is a row; no number counts 0.
        auto& row = county[Key(c.countyID)];
        row.first = counties.value(Key(c.countyID));
        row.second += IsNull(c.countyID) ? 0 : 1;
        if (!IsNull(c.state) && c.state.toString().compare(QLatin1String("CA"), Qt::CaseInsensitive) == 0)
            city[IsNull(c.city) ? QString() : c.city.toString()] += IsNull(c.city) ? 0 : 1;
        if (!IsNull(c.dependents))
            ++dependents[c.dependents.toString()];
        if (maritals.contains(Key(c.maritalID)))
            ++marital[maritals.value(Key(c.maritalID))];
        if (educations.contains(Key(c.educationID)))
            ++education[educations.value(Key(c.educationID))];
        for (const QVariant& id : c.authorizationCounselors) {
            for (const statfix::Counselor& k : f.counselors) {
                if (IsNull(id) || k.id != id.toInt())
                    continue;
                if (!IsNull(k.name))
                    ++counselor[k.name.toString()];
                for (const statfix::Office& o : f.offices)
                    if (o.distNo == k.distNo && o.branchNo == 0)
                        ++district[o.name];
            }
        }
        for (const statfix::Computer& t : c.computers)
            if (braille.contains(Key(t.brailleID)))
                ++(t.location == 1 ? home : work)[braille.value(Key(t.brailleID))];
    }
    QStringList countyRows;
    for (const auto& [name, n] : county)
        countyRows << name + u'|' + QString::number(n);
    countyRows.sort();

    QStringList benefits;
    const QStringList columns = statfix::IncomeColumnNames();
    for (int i = 0; i < columns.size(); ++i) {
        qlonglong n = 0;
        qint64 cents = 0;
        for (const Client& c : f.PeriodClients())
            if (c.hasIncome && c.incomeCents.at(i) != statfix::kNoAmount && c.incomeCents.at(i) > 0) {
                ++n;
                cents += c.incomeCents.at(i);
            }
        const QString name = i == 0 ? QStringLiteral("AFDC") : columns.at(i);
        benefits << name + u'|' + QString::number(n) + (n ? u'|' + Dollars(cents) : QString());
    }
    return {
        {QStringLiteral("Age Distribution"), Tally(age)},
        {QStringLiteral("Ethnicity Distribution"), Tally(ethnicity)},
        {QStringLiteral("County Distribution"), countyRows},
        {QStringLiteral("California City Distribution"), Tally(city)},
        {QStringLiteral("Dependent Distribution"), Tally(dependents)},
        {QStringLiteral("Marital Status Distribution"), Tally(marital)},
        {QStringLiteral("Education Distribution"), Tally(education)},
        {QStringLiteral("Counselor Distribution"), Tally(counselor)},
        {QStringLiteral("District Distribution"), Tally(district)},
        {QStringLiteral("Braille User: Home"), Tally(home)},
        {QStringLiteral("Braille User: Work"), Tally(work)},
        {QStringLiteral("Benefits"), benefits},
    };
}

// The single counts by caption.
QMap<QString, QString> ExpectedCounts(const Fixture& f)
{
    qlonglong fresh = 0, reserved = 0, veterans = 0, male = 0, female = 0, employed = 0;
    for (const Client& c : f.PeriodClients()) {
        fresh += !IsNull(c.status) && c.status.toInt() == 1;
        reserved += !IsNull(c.status) && c.status.toInt() == 2;
        veterans += !IsNull(c.vet) && c.vet.toBool();
        male += Key(c.sex) == QLatin1String("M");
        female += Key(c.sex) == QLatin1String("F");
        for (const statfix::Job& j : c.jobs)
            employed += !j.ended;
    }
    return {{QStringLiteral("New Clients:"), Count(fresh)},     {QStringLiteral("Re-Served Clients:"), Count(reserved)},
            {QStringLiteral("Total Clients:"), Count(fresh + reserved)}, {QStringLiteral("Veterans:"), Count(veterans)},
            {QStringLiteral("Male Clients:"), Count(male)},       {QStringLiteral("Female Clients:"), Count(female)},
            {QStringLiteral("Current Jobs:"), Count(employed)}};
}

// The printed lines of the pages without the page footers, blanks squeezed.
QStringList BodyLines(const QStringList& pages)
{
    QStringList out;
    for (const QString& page : pages)
        for (const QString& line : page.split(u'\n')) {
            const QString t = line.simplified();
            if (!t.isEmpty() && !t.contains(QStringLiteral("Report Printed on")))
                out << t;
        }
    return out;
}

// The rows of each block as printed: "description|count" (and "|amount").
QMap<QString, QStringList> PrintedBlocks(const QStringList& lines, const QStringList& headings)
{
    static const QRegularExpression row(QStringLiteral(R"(^(.*?)\s*-\s+(\d[\d,]*)(?:\s+(\$[\d,]+\.\d\d))?$)"));
    QMap<QString, QStringList> blocks;
    QString current;
    for (const QString& line : lines) {
        if (headings.contains(line)) {
            current = line;
            blocks[current];
            continue;
        }
        const QRegularExpressionMatch m = row.match(line);
        if (current.isEmpty() || !m.hasMatch())
            continue;
        QString text = m.captured(1) + u'|' + QString(m.captured(2)).remove(u',');
        if (m.hasCaptured(3))
            text += u'|' + m.captured(3);
        blocks[current] << text;
    }
    for (auto it = blocks.begin(); it != blocks.end(); ++it)
        if (it.key() != QLatin1String("Benefits"))
            it->sort();
    return blocks;
}

// The value printed after CAPTION.
QString ValueAfter(const QString& text, const QString& caption)
{
    const QRegularExpression re(QRegularExpression::escape(caption) + QStringLiteral(" (\\S+)"));
    return re.match(text).captured(1);
}

// The lines of a listing after its column heads on each page.
QStringList ListingLines(const QStringList& pages, const QString& heads)
{
    QStringList out;
    for (const QString& page : pages) {
        const QStringList lines = BodyLines({page});
        const qsizetype at = lines.indexOf(heads);
        if (at >= 0)
            out += lines.mid(at + 1);
    }
    return out;
}

} // namespace

class TestStatisticsReports : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    QStringList m_shownTexts;
    QString m_pdf;

    // Report NUMBER over the period, written to PDF; the PDF's pages.
    QStringList Print(int number, const QString& title, const QDate& start, const QDate& end)
    {
        SetPeriod(m_request, start, end);
        QFile::remove(m_pdf);
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf) ? PdfPages(m_pdf) : QStringList();
    }

    static QStringList Headings()
    {
        return {QStringLiteral("Age Distribution"), QStringLiteral("Ethnicity Distribution"),
                QStringLiteral("County Distribution"), QStringLiteral("California City Distribution"),
                QStringLiteral("Dependent Distribution"), QStringLiteral("Marital Status Distribution"),
                QStringLiteral("Education Distribution"), QStringLiteral("Counselor Distribution"),
                QStringLiteral("District Distribution"), QStringLiteral("Braille User: Home"),
                QStringLiteral("Braille User: Work"), QStringLiteral("Benefits")};
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("statistics_reports"),
                                  ShippedStatements("data.sql") + TheFixture().Statements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("statistics.pdf");
    }

    void init()
    {
        m_request = {};
        OpenDataConnection(m_connect);
        ResetRunLog();
        m_shownTexts.clear();
        gShowReportOverride = [this](const Document& d, const QString&, bool) { m_shownTexts << DocumentText(d); };
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        m_request.outputMode = OutputPdf;
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    // The statements as the reports hand them on: the period filter with
    // both ends included, and the listings' exact text.
    void statementText()
    {
        if (m_backend != QLatin1String("sqlite"))
            return;  // no database: once is enough
        const QDate start(2024, 3, 1), end(2024, 3, 31);
        QCOMPARE(StatisticsPeriodClause(start, end),
                 QStringLiteral("WHERE DateCurrSrv>=#03/01/2024# AND DateCurrSrv<#04/01/2024# "));
        QCOMPARE(DisabilitiesSQL(start, end),
                 QStringLiteral("SELECT DISTINCT Intake.DisabilityDescription FROM Intake "
                                "WHERE DateCurrSrv>=#03/01/2024# AND DateCurrSrv<#04/01/2024# "
                                "AND (((Intake.DisabilityDescription) Is Not Null)) "
                                "ORDER BY Intake.DisabilityDescription"));
        const QString jobs = EmploymentSQL(start, end);
        QVERIFY2(jobs.contains(QStringLiteral("IIf([SalaryRate]=4,'per year','')))) AS Rate,Employers.Benefits, ")), qPrintable(jobs));
        QVERIFY(jobs.endsWith(QStringLiteral("WHERE EmployerName Is Not Null AND TermDate Is Null "
                                             "AND DateCurrSrv>=#03/01/2024# AND DateCurrSrv<#04/01/2024# "
                                             "ORDER BY EmployerName, JobTitle")));
        QCOMPARE(StatisticsDistributions(StatisticsPeriodClause(start, end)).size(), 11);
        QVERIFY(IncomeSQL(QStringLiteral("ADFC"), {}).contains(QStringLiteral("'AFDC' AS Description ")));
    }

    // Every count, age, distribution row and income sum of the period, as
    // worked out from the fixture's rows; the page furniture.
    void statisticsOfThePeriod()
    {
        const Fixture& f = TheFixture();
        ScriptedMessages messages;
        const platform::ScopedClock clock(QDateTime(kToday, QTime(9, 0)));
        const QStringList pages = Print(21, QStringLiteral("Client Statistics"), f.start, f.end);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(pages.size() >= 2);
        const QString first = Squeezed(pages.at(0));
        for (const char* expected : {"Client Statistics", "Report Period: 01/01/2024 Through 06/30/2024", "Client Types",
                                     "Report - Client Statistics"})
            QVERIFY2(first.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + first)));
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(Squeezed(pages.at(i)).contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())),
                     qPrintable(pages.at(i)));

        const QMap<QString, QString> counts = ExpectedCounts(f);
        for (auto it = counts.begin(); it != counts.end(); ++it)
            QCOMPARE(ValueAfter(first, it.key()) + u' ' + it.key(), it.value() + u' ' + it.key());
        // The fixture holds every kind of client the counts leave out.
        QVERIFY(counts.value(QStringLiteral("Total Clients:")).toInt() < f.PeriodClients().size());

        const QMap<QString, QStringList> expected = ExpectedBlocks(f, kToday);
        const QMap<QString, QStringList> printed = PrintedBlocks(BodyLines(pages), Headings());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));  // the fixture fills every block
            QCOMPARE(printed.value(it.key()).join(u'\n'), it.value().join(u'\n'));
        }
        // Each count is headed by what it counts: the counselor and district
        // blocks count authorizations, a client once for each.
        const QStringList lines = BodyLines(pages);
        for (const char* heads : {"County Name Client Count", "Counselor Name Authorizations", "District Name Authorizations",
                                  "Benefit Name Client Count Benefit Amount"})
            QVERIFY2(lines.contains(QLatin1String(heads)), qPrintable(heads + (u'\n' + lines.join(u'\n'))));
    }

    // Ages count whole years on the program's today, as the intake printout
    // counts them: a birthday still to come this year is not a year yet, one
    // on February 29 comes on March 1 in other years.
    void agesInWholeYears_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("ages");  // "age|clients", born 12/31/1975, 02/29/1976, 12/15/1980
        QTest::newRow("a day before a birthday") << QDate(2026, 12, 14) << QStringList{"45|1", "50|2"};
        QTest::newRow("on a birthday") << QDate(2026, 12, 15) << QStringList{"46|1", "50|2"};
        QTest::newRow("February 28 of a common year") << QDate(2027, 2, 28) << QStringList{"46|1", "50|1", "51|1"};
        QTest::newRow("March 1 of a common year") << QDate(2027, 3, 1) << QStringList{"46|1", "51|2"};
        QTest::newRow("February 29 of a leap year") << QDate(2028, 2, 29) << QStringList{"47|1", "52|2"};
    }
    void agesInWholeYears()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, ages);
        const platform::ScopedClock clock(QDateTime(today, QTime(9, 0)));
        ScriptedMessages messages;
        const QStringList pages = Print(21, QStringLiteral("Client Statistics"), kBirthdaysDay, kBirthdaysDay);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(PrintedBlocks(BodyLines(pages), Headings()).value(QStringLiteral("Age Distribution")), ages);
        QMap<QString, qlonglong> counted;  // the table agrees with the rule worked out here
        for (const Client& c : TheFixture().clients)
            if (c.currSrv == kBirthdaysDay)
                ++counted[QString::number(WholeYears(c.birth, today))];
        QCOMPARE(Tally(counted), ages);
    }

    // A period that ends before it starts: every count 0, the distributions
    // without rows, the eight income rows with 0 and no amount.
    void statisticsOfAnEmptyPeriod()
    {
        ScriptedMessages messages;
        const QStringList pages = Print(21, QStringLiteral("Client Statistics"), QDate(2024, 6, 30), QDate(2024, 1, 1));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(!pages.isEmpty());
        const QString first = Squeezed(pages.at(0));
        for (const QString& caption : ExpectedCounts(TheFixture()).keys())
            QCOMPARE(ValueAfter(first, caption), QStringLiteral("0"));
        const QMap<QString, QStringList> printed = PrintedBlocks(BodyLines(pages), Headings());
        for (const QString& heading : Headings()) {
            QVERIFY2(printed.contains(heading), qPrintable(heading));  // the heading still prints
            if (heading != QLatin1String("Benefits"))
                QVERIFY2(printed.value(heading).isEmpty(), qPrintable(heading + u':' + printed.value(heading).join(u',')));
        }
        QCOMPARE(printed.value(QStringLiteral("Benefits")),
                 (QStringList{"AFDC|0", "GA|0", "Pension|0", "Other|0", "SSI|0", "SSDI|0", "VA|0", "WComp|0"}));
    }

    // Each description of the period's clients once, in the order of the
    // descriptions; none over an empty period, and then no message either.
    void disabilities()
    {
        const Fixture& f = TheFixture();
        ScriptedMessages messages;
        QStringList pages = Print(22, QStringLiteral("Client Disabilities"), f.start, f.end);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QStringList expected;
        for (const Client& c : f.PeriodClients())
            if (!IsNull(c.disability) && !expected.contains(c.disability.toString()))
                expected << c.disability.toString();
        expected.sort(Qt::CaseInsensitive);
        QVERIFY(expected.size() >= 3);
        QCOMPARE(ListingLines(pages, QStringLiteral("Client Disability")), expected);
        QVERIFY2(Squeezed(pages.value(0)).contains(QStringLiteral("Report Period: 01/01/2024 Through 06/30/2024")),
                 qPrintable(pages.value(0)));

        pages = Print(22, QStringLiteral("Client Disabilities"), f.end, f.start);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(ListingLines(pages, QStringLiteral("Client Disability")), QStringList());
    }

    // One entry per current job of the period's clients, by employer and
    // title, with the salary, the rate's text, YES or NO and the client's
    // disability; an empty period answers "Nothing to report".
    void currentJobs()
    {
        const Fixture& f = TheFixture();
        struct Line {
            QString employer, title, text;
        };
        QList<Line> jobs;
        static const char* const rates[] = {"", "per hour", "per week", "per month", "per year"};
        for (const Client& c : f.PeriodClients())
            for (const statfix::Job& j : c.jobs) {
                if (j.ended || IsNull(j.employer))
                    continue;
                QStringList parts{j.employer.toString(), j.title};
                if (j.salaryCents >= 0)
                    parts << Dollars(j.salaryCents);
                const int rate = IsNull(j.rate) ? 0 : j.rate.toInt();
                if (rate >= 1 && rate <= 4)
                    parts << QString::fromLatin1(rates[rate]);
                parts << (!IsNull(j.benefits) && j.benefits.toBool() ? QStringLiteral("YES") : QStringLiteral("NO"));
                const QString disability = IsNull(c.disability) ? QString() : u' ' + c.disability.toString();
                jobs.append({j.employer.toString(), j.title,
                             parts.join(u' ') + u'\n' + QStringLiteral("Disability:") + disability});
            }
        std::sort(jobs.begin(), jobs.end(), [](const Line& a, const Line& b) {
            const int byEmployer = a.employer.compare(b.employer, Qt::CaseInsensitive);
            return byEmployer != 0 ? byEmployer < 0 : a.title.compare(b.title, Qt::CaseInsensitive) < 0;
        });
        QStringList expected;
        for (const Line& l : jobs)
            expected << l.text.split(u'\n');
        QVERIFY(jobs.size() >= 20);

        ScriptedMessages messages;
        QStringList pages = Print(23, QStringLiteral("Client Employment"), f.start, f.end);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(pages.size() >= 2);
        QCOMPARE(ListingLines(pages, QStringLiteral("Employer Name Job Title Salary Benefits?")).join(u'\n'),
                 expected.join(u'\n'));

        pages = Print(23, QStringLiteral("Client Employment"), f.end, f.start);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(pages.isEmpty());
    }

    // A statement the database refuses ends the run with a message naming
    // the layout and the database's error, and a run-log line; never
    // "Nothing to report", never a report of zeros.
    void failingStatementIsReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("statistics count") << 21 << QStringLiteral("Employers")
                                          << QStringList{QStringLiteral("rptStatistics:DetailFormat")};
        QTest::newRow("statistics distribution") << 21 << QStringLiteral("Braille")
                                                 << QStringList{QStringLiteral("subStatistics"), QStringLiteral("SubReportI")};
        QTest::newRow("statistics income") << 21 << QStringLiteral("Income")
                                           << QStringList{QStringLiteral("subBenefits"), QStringLiteral("SubReport1")};
        QTest::newRow("disabilities") << 22 << QStringLiteral("Intake") << QStringList{QStringLiteral("rptDisabilities")};
        QTest::newRow("jobs") << 23 << QStringLiteral("Employers") << QStringList{QStringLiteral("rptEmployment")};
    }
    void failingStatementIsReported()
    {
        QFETCH(int, number);
        QFETCH(QString, table);
        QFETCH(QStringList, names);
        const Fixture& f = TheFixture();
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("Statistics"), f.start, f.end);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shownTexts.isEmpty());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        for (const QString& name : names)
            QVERIFY2(prompt.contains(name), qPrintable(name + u'\n' + prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));  // the database's own error
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        const QString log = LogText();
        QVERIFY2(log.contains(QStringLiteral("Report error in ") + names.at(0)), qPrintable(log));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestStatisticsReports)
#include "tst_statistics_reports.moc"
