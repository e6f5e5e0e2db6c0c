// The service matrices (reports 1, 4, 5 and 31) over a generated case-note
// database, on SQLite and on the MariaDB server: each written to PDF by report
// building and read back word by word with its position, so every cell is read
// under its own column. The rows and totals are checked against figures
// counted here from the generated notes: one row per client (two clients of
// one name are two rows), a note without a provider left out, both ends of the
// period counted, an empty number counted as 0.
#include "MatrixFixture.h"
#include "ReportTestUtil.h"

#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <map>

using namespace report;
using matrixfixture::Fixture;
using matrixfixture::Note;

namespace {

const Fixture& TheFixture()
{
    static const Fixture fixture = matrixfixture::MakeFixture();
    return fixture;
}

// A column of a printed table: its left edge and width in twips from the
// left margin.
struct Column {
    double left, width;
};

struct Matrix {
    QStringList rows;    // "number|last|first|cell|cell|..."
    QStringList totals;  // one per service column
};

// The direct client services matrix: row number, names, fifteen service
// columns; the nine mark columns and the six number columns.
const QList<Column> kDCSColumns = [] {
    QList<Column> c{{810, 360}, {1170, 1890}, {3060, 1890}};
    for (int i = 0; i < 15; ++i)
        c.append({4950.0 + 450 * i, 450});
    return c;
}();
const QList<Column> kSPLColumns{{0, 900}, {900, 1890}, {2790, 1890}, {4680, 900}, {5580, 900}, {6480, 900}, {7380, 900}};

bool Set(const QVariant& flag)
{
    return !flag.isNull() && flag.toBool();
}

long Number(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

QString Mark(long count)
{
    return count > 0 ? QStringLiteral("X") : QString();
}

QString Shown(long number)
{
    return number > 0 ? QString::number(number) : QString();
}

// The client's name and number as the matrices order them.
struct ClientKey {
    QString last, first, ssn;
    bool operator<(const ClientKey& o) const
    {
        if (int c = last.compare(o.last, Qt::CaseInsensitive))
            return c < 0;
        if (int c = first.compare(o.first, Qt::CaseInsensitive))
            return c < 0;
        return ssn < o.ssn;
    }
};

ClientKey KeyOf(const Fixture& f, const QString& ssn)
{
    const matrixfixture::Client* c = f.FindClient(ssn);
    if (!c || !c->hasIntake)
        return {QString(), QString(), ssn};
    return {c->last, c->first, ssn};
}

// The notes that count: a provider (the given one when PROVIDER is set) and a
// date in the period.
std::map<ClientKey, QList<const Note*>> NotesByClient(const Fixture& f, const QDate& start, const QDate& end,
                                                      long provider)
{
    std::map<ClientKey, QList<const Note*>> byClient;
    for (const Note& n : f.notes) {
        if (n.provider.isNull() || n.provider.toLongLong() < 0 || (provider > 0 && n.provider.toLongLong() != provider))
            continue;
        if (n.date < start || n.date > end)
            continue;
        byClient[KeyOf(f, n.ssn)].append(&n);
    }
    return byClient;
}

Matrix ExpectedServiceMatrix(const Fixture& f, const QDate& start, const QDate& end, long provider = 0)
{
    // Per column: whether it marks, and what a note adds to it.
    using Adds = long (*)(const Note&);
    const QList<std::pair<bool, Adds>> columns{
        {true, [](const Note& n) -> long { return Number(n.authorization) > 0; }},
        {true, [](const Note& n) -> long { return Number(n.authorization) <= 0; }},
        {true, [](const Note& n) -> long { return Set(n.evaluation); }},
        {true, [](const Note& n) -> long { return Set(n.student); }},
        {true, [](const Note& n) -> long { return Set(n.jobRetention); }},
        {true, [](const Note& n) -> long { return Set(n.placedRetained); }},
        {true, [](const Note& n) -> long { return Set(n.equipmentLoan); }},
        {false, [](const Note& n) -> long { return Set(n.onSite); }},
        {false, [](const Note& n) -> long { return Set(n.onsiteTraining); }},
        {true, [](const Note& n) -> long { return Set(n.ost); }},
        {false, [](const Note& n) { return Number(n.ostContacts); }},
        {false, [](const Note& n) { return Number(n.ostUnits); }},
        {true, [](const Note& n) -> long { return Set(n.epjdp); }},
        {false, [](const Note& n) { return Number(n.epjdpContacts); }},
        {false, [](const Note& n) { return Number(n.epjdpUnits); }},
    };
    Matrix m;
    QList<long> totals(columns.size(), 0);
    int number = 0;
    for (const auto& [key, notes] : NotesByClient(f, start, end, provider)) {
        QStringList cells{QString::number(++number), key.last, key.first};
        for (qsizetype i = 0; i < columns.size(); ++i) {
            long sum = 0;
            for (const Note* n : notes)
                sum += columns[i].second(*n);
            cells << (columns[i].first ? Mark(sum) : Shown(sum));
            totals[i] += columns[i].first ? (sum > 0 ? 1 : 0) : sum;
        }
        m.rows << cells.join(u'|');
    }
    for (long t : totals)
        m.totals << QString::number(t);
    return m;
}

Matrix ExpectedPlacementMatrix(const Fixture& f, const QDate& start, const QDate& end)
{
    Matrix m;
    QList<long> totals(4, 0);
    int number = 0;
    for (const auto& [key, notes] : NotesByClient(f, start, end, 0)) {
        long retention = 0, placed = 0;
        for (const Note* n : notes) {
            retention += Set(n->jobRetention);
            placed += Set(n->placedRetained);
        }
        if (retention == 0 && placed == 0)
            continue;
        const matrixfixture::Client* c = f.FindClient(key.ssn);
        const bool csc = c && c->hasIntake && c->progCSC;
        const QList<long> marks{csc ? 1 : 0, csc ? 0 : 1, retention, placed};
        QStringList cells{QString::number(++number), key.last, key.first};
        for (qsizetype i = 0; i < marks.size(); ++i) {
            cells << Mark(marks[i]);
            totals[i] += marks[i] > 0;
        }
        m.rows << cells.join(u'|');
    }
    for (long t : totals)
        m.totals << QString::number(t);
    return m;
}

// The rows and totals of a matrix as printed: a row is the line of each row
// number, its words placed in the column under which they stand; the totals
// are the words of the "TOTALS:" band, each under the nearest service column.
Matrix ReadMatrix(const QString& pdf, double leftMargin, const QList<Column>& columns)
{
    auto points = [&](double twips) { return (leftMargin + twips) / 20.0; };
    auto columnOf = [&](const PdfWord& w) -> int {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (w.CenterX() >= points(columns[i].left) && w.CenterX() < points(columns[i].left + columns[i].width))
                return int(i);
        return -1;
    };
    Matrix m;
    for (const QList<PdfWord>& page : PdfWordBoxes(pdf)) {
        QList<PdfWord> numbers;
        for (const PdfWord& w : page) {
            bool numeric = false;
            w.text.toInt(&numeric);
            if (numeric && columnOf(w) == 0)
                numbers << w;
        }
        std::sort(numbers.begin(), numbers.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
        for (const PdfWord& n : numbers) {
            QStringList cells(columns.size());
            bool footer = false;  // "Report - <title>" may end in a number
            for (const PdfWord& w : page) {
                if (qAbs(w.yMin - n.yMin) > 4 || w.yMax - w.yMin > 20)
                    continue;
                footer = footer || w.text == QLatin1String("Page");
                const int c = columnOf(w);
                if (c >= 0)
                    cells[c] = cells[c].isEmpty() ? w.text : cells[c] + u' ' + w.text;
            }
            if (!footer)
                m.rows << cells.join(u'|');
        }
        for (const PdfWord& label : page) {
            if (label.text != QLatin1String("TOTALS:"))
                continue;
            QStringList totals(columns.size() - 3);
            for (const PdfWord& w : page) {
                if (w.yMin < label.yMin - 8 || w.yMin > label.yMin + 22 || w.CenterX() < points(columns[3].left))
                    continue;
                int nearest = 3;
                for (qsizetype i = 3; i < columns.size(); ++i) {
                    const double center = points(columns[i].left + columns[i].width / 2);
                    const double best = points(columns[nearest].left + columns[nearest].width / 2);
                    if (qAbs(w.CenterX() - center) < qAbs(w.CenterX() - best))
                        nearest = int(i);
                }
                totals[nearest - 3] += w.text;
            }
            m.totals = totals;
        }
    }
    return m;
}

QString Diff(const QStringList& actual, const QStringList& expected)
{
    QString out;
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
        if (actual.value(i) != expected.value(i))
            out += QStringLiteral("\n  row %1: printed %2\n          counted %3").arg(i + 1).arg(actual.value(i), expected.value(i));
    return out;
}

} // namespace

class TestMatrixReports : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    QString m_pdf;
    QStringList m_shownTexts;

    // Report NUMBER for the period, run by USER, written to PDF.
    bool Print(int number, const QString& title, const QDate& start, const QDate& end, long user = 1)
    {
        SetPeriod(m_request, start, end);
        m_request.userID = user;
        QFile::remove(m_pdf);
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf);
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("matrix_reports"),
                                  ShippedStatements("data.sql") + TheFixture().Statements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("matrix.pdf");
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

    // The generated notes hold what the checks below rely on.
    void fixtureHoldsTheCases()
    {
        const Fixture& f = TheFixture();
        const Matrix half = ExpectedServiceMatrix(f, QDate(2024, 1, 1), QDate(2024, 6, 30));
        QCOMPARE(half.rows.filter(QStringLiteral("|Moreno|Ana|")).size(), 2);
        QVERIFY(half.rows.first().startsWith(QStringLiteral("1|||")));  // the client without intake
        QVERIFY(half.rows.size() > 25);                                  // more than one page
        auto any = [&](auto test) { return std::any_of(f.notes.begin(), f.notes.end(), test); };
        QVERIFY(any([](const Note& n) { return n.provider.isNull(); }));
        QVERIFY(any([](const Note& n) { return Set(n.ost) && n.epjdpUnits.isNull(); }));
        QVERIFY(any([](const Note& n) { return Set(n.ost) && n.ostUnits.isNull(); }));
        QVERIFY(any([](const Note& n) { return n.authorization == QVariant(0); }));
        QVERIFY(any([](const Note& n) { return n.date == QDate(2024, 3, 31) && !n.provider.isNull(); }));
        QVERIFY(any([](const Note& n) { return n.date == QDate(2024, 4, 1) && !n.provider.isNull(); }));
    }

    // Each matrix prints, row by row and in its totals, what the notes of the
    // period count; with its period label and, for the provider's own
    // matrix, the provider's name.
    void matrices_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<long>("user");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("name");
        const QDate jan1(2024, 1, 1), mar1(2024, 3, 1), mar31(2024, 3, 31), jun30(2024, 6, 30);
        QTest::newRow("4 March") << 4 << mar1 << mar31 << 1L << QStringLiteral("Month/Year: March, 2024") << QString();
        QTest::newRow("5 half year") << 5 << jan1 << jun30 << 1L
                                     << QStringLiteral("Report Period: 01/01/2024 Through 06/30/2024") << QString();
        QTest::newRow("5 one day") << 5 << QDate(2024, 2, 29) << QDate(2024, 2, 29) << 1L
                                   << QStringLiteral("Report Period: 02/29/2024 Through 02/29/2024") << QString();
        QTest::newRow("5 April") << 5 << QDate(2024, 4, 1) << QDate(2024, 4, 30) << 1L
                                 << QStringLiteral("Report Period: 04/01/2024 Through 04/30/2024") << QString();
        QTest::newRow("1 Pat, March") << 1 << mar1 << mar31 << 11L << QStringLiteral("Month/Year: March, 2024")
                                      << QStringLiteral("Name: Pat Provider");
        QTest::newRow("1 Quinn, half year") << 1 << jan1 << jun30 << 12L << QStringLiteral("Month/Year: January, 2024")
                                            << QStringLiteral("Name: Quinn Quill");
        QTest::newRow("31 half year") << 31 << jan1 << jun30 << 1L
                                      << QStringLiteral("Report Period: 01/01/2024 Through 06/30/2024") << QString();
        QTest::newRow("31 March") << 31 << mar1 << mar31 << 1L
                                  << QStringLiteral("Report Period: 03/01/2024 Through 03/31/2024") << QString();
    }
    void matrices()
    {
        QFETCH(int, number);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(long, user);
        QFETCH(QString, period);
        QFETCH(QString, name);
        const bool placements = number == 31;
        const QString title = QStringLiteral("Matrix %1").arg(number);
        const Matrix expected = placements ? ExpectedPlacementMatrix(TheFixture(), start, end)
                                           : ExpectedServiceMatrix(TheFixture(), start, end, number == 1 ? user : 0);
        QVERIFY(!expected.rows.isEmpty());

        ScriptedMessages messages;
        QVERIFY(Print(number, title, start, end, user));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));

        const Matrix printed = placements ? ReadMatrix(m_pdf, 720, kSPLColumns) : ReadMatrix(m_pdf, 1080, kDCSColumns);
        QVERIFY2(printed.rows == expected.rows, qPrintable(Diff(printed.rows, expected.rows)));
        QCOMPARE(printed.totals, expected.totals);

        const QStringList pages = PdfPages(m_pdf);
        const QString first = Squeezed(pages.value(0));
        QVERIFY2(first.contains(title) && first.contains(period), qPrintable(first));
        if (name.isEmpty())
            QVERIFY2(!first.contains(QStringLiteral("Name:")), qPrintable(first));
        else
            QVERIFY2(first.contains(name), qPrintable(first));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString footer = QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size());
            QVERIFY2(Squeezed(pages.at(i)).contains(footer), qPrintable(footer + u'\n' + pages.at(i)));
            QVERIFY(Squeezed(pages.at(i)).contains(QStringLiteral("Report - ") + title));
        }
    }

    // Reports 4 and 5 print the same rows for the same period.
    void monthAndPeriodAgree()
    {
        const QDate start(2024, 5, 1), end(2024, 5, 31);
        QVERIFY(Print(4, QStringLiteral("Monthly"), start, end));
        const Matrix monthly = ReadMatrix(m_pdf, 1080, kDCSColumns);
        QVERIFY(Print(5, QStringLiteral("Period"), start, end));
        const Matrix period = ReadMatrix(m_pdf, 1080, kDCSColumns);
        QVERIFY(!monthly.rows.isEmpty());
        QCOMPARE(period.rows, monthly.rows);
        QCOMPARE(period.totals, monthly.totals);
    }

    // A provider without notes in the period, and a period without job
    // retentions or placements, answer "Nothing to report" and show nothing;
    // the evaluations of that period are listed by the full matrix.
    void nothingToReport_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<long>("user");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::newRow("1 by a provider without notes") << 1 << 14L << QDate(2024, 1, 1) << QDate(2024, 6, 30);
        QTest::newRow("31 in July") << 31 << 1L << QDate(2024, 7, 1) << QDate(2024, 7, 31);
        QTest::newRow("5 in August") << 5 << 1L << QDate(2024, 8, 1) << QDate(2024, 8, 31);
    }
    void nothingToReport()
    {
        QFETCH(int, number);
        QFETCH(long, user);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        ScriptedMessages messages;
        QVERIFY(!Print(number, QStringLiteral("Matrix"), start, end, user));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(m_shownTexts.isEmpty());

        if (number == 31) {
            QVERIFY(Print(5, QStringLiteral("Matrix"), start, end));
            QCOMPARE(ReadMatrix(m_pdf, 1080, kDCSColumns).rows.size(), 4);
        }
    }

    // A query that the database refuses is reported as a failure with the
    // database's error, in a message and in the run log, never as an empty
    // matrix.
    void failingQueryIsReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("table");
        QTest::newRow("1") << 1 << QStringLiteral("rptDCSMatrix") << QStringLiteral("UserNames");
        QTest::newRow("4") << 4 << QStringLiteral("rptDCSMatrix") << QStringLiteral("CaseNotes");
        QTest::newRow("31") << 31 << QStringLiteral("rptSPLMatrix") << QStringLiteral("Intake");
    }
    void failingQueryIsReported()
    {
        QFETCH(int, number);
        QFETCH(QString, layout);
        QFETCH(QString, table);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
        ScriptedMessages messages;
        const bool printed = Print(number, QStringLiteral("Matrix"), QDate(2024, 1, 1), QDate(2024, 6, 30), 11);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(!printed);
        QVERIFY(m_shownTexts.isEmpty());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        QVERIFY2(prompt.contains(layout) && prompt.contains(QStringLiteral("query failed")), qPrintable(prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        QVERIFY(LogText().contains(QStringLiteral("Report error in ") + layout));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestMatrixReports)
#include "tst_matrix_reports.moc"
