// The client printouts printed from the long-value fixture, read back from
// the PDF (each word's box from pdftotext -bbox) on SQLite and on the
// MariaDB server: every word of every long value prints, inside the page
// margins, and no word lies over another; the largest wage prints whole in
// every one of its figures. Blocks that are signed or read together stay on
// one page: a signature rule with its caption and date, the plan's service
// agreement with its signatures, a milestone with its date. The placement
// and follow-up printouts name the provider of a job placement kept under
// the client's EPJDP plan.
// A run handed a connection to a second database reads its layouts' own
// look-ups there, never on the program's connection.
#include "BlocksBelow.h"
#include "LongValueFixture.h"
#include "PrintoutHarness.h"

#include "platform/data/recordset/Recordset.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

using namespace report;
using namespace longvalues;

namespace {

const QString kFullName = kClientFirst + u' ' + kClientLast;
const QString kProviderName = kProviderFirst + u' ' + kProviderLast;
const QString kSecondProviderName = kSecondProviderFirst + u' ' + kSecondProviderLast;

// The second database's own look-up values (lookUpsReadOnTheRunsConnection).
const QString kSecondEthnicity = QStringLiteral("Ethnicity Of The Second Database");
const QString kSecondEmployer = QStringLiteral("Employer Of The Second Database");
const QString kSecondContract = QStringLiteral("CN-SECOND-DATABASE");
const QString kSecondCounselor = QStringLiteral("Counselor Of The Second Database");
const QString kSecondPlan = QStringLiteral("Plan Of The Second Database");
const QString kOtherDatabaseProvider = QStringLiteral("Provider Of The Second Database");

// The entry date of the client's status report.
const QString kStatusEntryDate = QStringLiteral("04/01/2024");

// The words and numbers of a text, without its punctuation: a value that
// wraps at a hyphen prints the same pieces.
QStringList Pieces(const QString& text)
{
    static const QRegularExpression piece(QStringLiteral("[A-Za-z0-9]+"));
    QStringList out;
    for (auto it = piece.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    return out;
}

// The pieces of TEXT that the printed pieces lack, each as often as it is
// missing.
QStringList Missing(const QString& text, QHash<QString, int> printed)
{
    QStringList missing;
    for (const QString& p : Pieces(text))
        if (printed[p]-- <= 0)
            missing << p;
    return missing;
}

// Whether two words' boxes cover each other (more than the touch of
// neighbouring lines).
bool Overlap(const PdfWord& a, const PdfWord& b)
{
    const double w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double h = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return w > 0.5 && h > 1.5;
}

// The pages on which draw items with TEXT appear, in order.
QList<int> PagesOf(const Document& d, const QString& text)
{
    QList<int> pages;
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem& item : d.pages[p].items)
            if (item.kind == DrawItem::Text && item.text == text)
                pages << int(p);
    return pages;
}

// The texts of DOCUMENT's text items that look like money ("$" first).
QStringList MoneyTexts(const Document& document)
{
    QStringList out;
    for (const Page& page : document.pages)
        for (const DrawItem& item : page.items)
            if (item.kind == DrawItem::Text && item.text.startsWith(u'$'))
                out << item.text;
    return out;
}

} // namespace

class TestPrintoutLongValues : public PrintoutTestCase {
    Q_OBJECT
public:
    using PrintoutTestCase::PrintoutTestCase;

private:
    // The second database of lookUpsReadOnTheRunsConnection, made at its first row.
    TestFolder m_secondFolder;
    std::unique_ptr<platform::Connection> m_second;

    // What the second database holds apart from the program's: its own
    // look-up texts, the client's current job at another wage, 37 more men
    // new in the period, its own contract number, goals and fiscal year
    // (from January: both clients count since the year began, half the goal
    // of 4), the provider's and the counselor's names.
    static QString SecondDatabase()
    {
        QStringList s;
        s << QStringLiteral("UPDATE Ethnicities SET Ethnicity = %1 WHERE EthnicID = 6;").arg(Sql(kSecondEthnicity));
        s << QStringLiteral("UPDATE Employers SET EmployerName = %1, Salary = 12.5, SalaryRate = 1, DaysPerWeek = 5, "
                            "HoursPerDay = 8 WHERE EmployerID = 20;")
                 .arg(Sql(kSecondEmployer));
        for (int i = 1; i <= 37; ++i)
            s << QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, DateCurrSrv, StatusID, Sex) "
                                "VALUES ('9%1', 'Second', 'Database', #05/01/2024#, 1, 'M');")
                     .arg(i, 8, 10, QLatin1Char('0'));
        s << QStringLiteral("UPDATE INIFile SET ContractNumber = %1, FYStartMonth = 1;").arg(Sql(kSecondContract));
        s << QStringLiteral("UPDATE Contracts SET CSCTotalClients = 4, CSCClientsMonth = 8;");
        s << QStringLiteral("UPDATE UserNames SET FirstName = 'Provider', LastName = 'Of The Second Database' WHERE ID = %1;")
                 .arg(kProvider);
        s << QStringLiteral("UPDATE DRCounselors SET CounselorName = %1 WHERE DRCounselorID = 10;").arg(Sql(kSecondCounselor));
        s << QStringLiteral("UPDATE ServicePlans SET ServiceDescription = %1 WHERE ServiceID = %2;")
                 .arg(Sql(kSecondPlan))
                 .arg(kPlan);
        return s.join(u'\n') + u'\n';
    }
    // The texts of DOCUMENT (or TEXT) without blanks, in the order they were
    // drawn: a value wrapped over lines reads whole.
    static QString Squeezed(const QString& text)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s"));
        return QString(text).remove(blanks);
    }
    static QString Squeezed(const Document& document)
    {
        QString out;
        for (const Page& page : document.pages)
            for (const DrawItem& item : page.items)
                if (item.kind == DrawItem::Text)
                    out += Squeezed(item.text);
        return out;
    }
    static QString ReadValue(platform::Connection& connection, const QString& sql)
    {
        platform::Recordset rs;
        rs.Open(sql, connection, platform::adOpenStatic, platform::adLockReadOnly);
        return rs.Eof() ? QString() : rs.Value(0).toString();
    }

    QList<QList<PdfWord>> WordsOf(int number) { return PdfWordsOf(Print(Request(number)), QStringLiteral("long")); }

    // The wage of the client's placement: SALARY at RATE, DAYS of HOURS a week.
    static void SetWage(double salary, int rate, int days, int hours)
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = %1, SalaryRate = %2, DaysPerWeek = %3, "
                                                "HoursPerDay = %4 WHERE EmployerID = 20")
                                     .arg(salary, 0, 'f', 2)
                                     .arg(rate)
                                     .arg(days)
                                     .arg(hours));
    }

private slots:
    void initTestCase()
    {
        if (!StartPrinting(QStringLiteral("printout_long"), ShippedStatements("data.sql") + Statements()))
            QSKIP("no MariaDB test server");
    }
    void cleanupTestCase()
    {
        m_second.reset();
        StopPrinting();
    }
    void init() { StartMessages(); }
    void cleanup() { StopMessages(); }

    // Every word of every long value prints; every word lies inside the
    // margins (in points: letter paper, 36-point top and bottom margins,
    // side margins of 36 or 72 points); no word lies over another.
    void longValuesPrintWholeInsideTheMargins_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("side");
        QTest::addColumn<QStringList>("values");
        const QString name = kClientLast + QStringLiteral(", ") + kClientFirst;
        const QString note = LongText(QStringLiteral("Mendocino"));
        const QStringList notes{name, note, kDocNo, kProviderName};
        QTest::newRow("6 one case note") << 6 << 72.0 << notes;
        QTest::newRow("7 the client's case notes") << 7 << 72.0 << notes;
        QTest::newRow("26 case notes") << 26 << 72.0 << QStringList{name, note, kDocNo};
        QTest::newRow("27 case notes of every provider") << 27 << 72.0 << notes;
        QTest::newRow("28 case notes of every client") << 28 << 72.0 << QStringList{name, note, kDocNo};
        QTest::newRow("11 intake") << 11 << 36.0
                                   << QStringList{kClientFirst, kClientLast, kEmployer, kJobTitle, kAddress,
                                                  QStringLiteral("South San Francisco"), kDisability, kCounty};
        QTest::newRow("12 placement") << 12 << 36.0
                                      << QStringList{kFullName, kCounselor, kDistrict, kEmployer, kJobTitle, kSupervisor,
                                                     LongText(QStringLiteral("Coalinga")), kProviderName};
        QTest::newRow("14 follow-up") << 14 << 36.0
                                      << QStringList{kFullName, kCounselor, kDistrict, LongText(QStringLiteral("Yreka")),
                                                     kProviderName};
        QTest::newRow("18 status report") << 18 << 72.0
                                          << QStringList{kFullName, kCounselor, kDistrict, kDocNo,
                                                         LongText(QStringLiteral("Lompoc")), kProviderName};
        QTest::newRow("9 case closure") << 9 << 36.0
                                        << QStringList{kFullName, kCounselor, LongText(QStringLiteral("Tehachapi")),
                                                       kProviderName};
        // Each of the three milestones prints whole.
        const QStringList header{kFullName, kCounselor, kEmployer, kProviderName, kSecondProviderName,
                                 Objectives(), MilestoneText()};
        QTest::newRow("16 CAST plan") << 16 << 36.0 << header + QStringList{kOtherStrategy};
        QTest::newRow("17 JAR plan") << 17 << 36.0 << header + QStringList{kOtherJar};
        QTest::newRow("19 OST plan") << 19 << 36.0 << header + QStringList{kOtherCourses};
        QTest::newRow("20 EPJDP plan") << 20 << 36.0 << header + QStringList{kOtherStrategy, kOtherIndustry};
    }
    void longValuesPrintWholeInsideTheMargins()
    {
        QFETCH(int, number);
        QFETCH(double, side);
        QFETCH(QStringList, values);
        const QList<QList<PdfWord>> pages = WordsOf(number);
        QVERIFY(!pages.isEmpty());
        QHash<QString, int> printed;
        for (const QList<PdfWord>& page : pages)
            for (const PdfWord& w : page)
                for (const QString& p : Pieces(w.text))
                    ++printed[p];
        for (const QString& value : values) {
            const QStringList missing = Missing(value, printed);
            QVERIFY2(missing.isEmpty(), qPrintable(value.left(60) + QStringLiteral("... lacks ") + missing.join(u' ')));
        }
        // The plans print all three milestones.
        if (values.contains(MilestoneText()))
            QCOMPARE(printed.value(QStringLiteral("Quincy")), 3 * Pieces(MilestoneText()).count(QStringLiteral("Quincy")));
        constexpr double kWidth = 612, kHeight = 792, kTopBottom = 36;
        for (int p = 0; p < pages.size(); ++p) {
            const QList<PdfWord>& page = pages.at(p);
            for (int i = 0; i < page.size(); ++i) {
                const PdfWord& w = page.at(i);
                const bool inside = w.xMin >= side - 0.5 && w.xMax <= kWidth - side + 0.5 && w.yMin >= kTopBottom - 0.5
                    && w.yMax <= kHeight - kTopBottom + 0.5;
                QVERIFY2(inside, qPrintable(QStringLiteral("page %1: %2 at %3,%4-%5,%6")
                                                .arg(p + 1).arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax)));
                for (int j = i + 1; j < page.size(); ++j)
                    QVERIFY2(!Overlap(w, page.at(j)),
                             qPrintable(QStringLiteral("page %1: %2 over %3").arg(p + 1).arg(w.text, page.at(j).text)));
            }
        }
    }

    // The placement prints the largest wage whole, each figure on one line,
    // at each rate; the intake printout its incomes and the wage.
    void largeWagePrintsWhole_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("figures");
        const QStringList salary{QStringLiteral("Hour:"), QStringLiteral("Month:"), QStringLiteral("Yearly:")};
        QTest::newRow("12 hourly, 168 hours") << 12 << 1 << salary
            << QStringList{QStringLiteral("$9,999,999.99"), QStringLiteral("$7,274,399,992.73"), QStringLiteral("$87,292,799,912.71")};
        QTest::newRow("12 weekly") << 12 << 2 << salary
            << QStringList{QStringLiteral("$250,000.00"), QStringLiteral("$43,299,999.96"), QStringLiteral("$519,599,999.48")};
        QTest::newRow("12 monthly") << 12 << 3 << salary
            << QStringList{QStringLiteral("$57,693.42"), QStringLiteral("$9,999,999.99"), QStringLiteral("$119,999,999.88")};
        QTest::newRow("12 yearly") << 12 << 4 << salary
            << QStringList{QStringLiteral("$4,807.78"), QStringLiteral("$833,333.33"), QStringLiteral("$9,999,999.99")};
        QTest::newRow("12 incomes") << 12 << 1 << QStringList{QStringLiteral("SSDI:"), QStringLiteral("SSI:")}
                                    << QStringList{QStringLiteral("$9,999,999.99"), QStringLiteral("$9,999,999.99")};
        QTest::newRow("11 incomes") << 11 << 1
                                    << QStringList{QStringLiteral("SSDI:"), QStringLiteral("GA:"), QStringLiteral("SSI:"),
                                                   QStringLiteral("Pension:")}
                                    << QStringList(4, QStringLiteral("$9,999,999.99"));
    }
    void largeWagePrintsWhole()
    {
        QFETCH(int, number);
        QFETCH(int, rate);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, figures);
        SetWage(kSalary, rate, 7, 24);
        const Document d = Print(Request(number));
        SetWage(kSalary, 1, 7, 24);
        QVERIFY(!d.pages.empty());
        QVERIFY2(d.faults.empty(), qPrintable(d.faults.empty() ? QString() : d.faults.front().control));
        // Each figure is the word right of its caption, on the caption's line.
        QStringList printed;
        for (const QList<PdfWord>& page : PdfWordsOf(d, QStringLiteral("wage"))) {
            for (const PdfWord& caption : page) {
                if (!captions.contains(caption.text))
                    continue;
                const PdfWord* next = nullptr;
                for (const PdfWord& w : page)
                    if (std::fabs(w.yMin - caption.yMin) < 3 && w.xMin > caption.xMax && (!next || w.xMin < next->xMin))
                        next = &w;
                printed << (next ? next->text : QString());
            }
        }
        QCOMPARE(printed, figures);
    }

    // Where a printout gives the document number a row's room (the intake's
    // authorizations, the follow-up, the status letters), one of 50
    // characters prints on one line at its field's own size.
    void documentNumberPrintsOnOneLine_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<double>("size");
        QTest::newRow("11 intake") << 11 << QStringList{kDocNo, kOstDocNo} << 9.0;
        QTest::newRow("14 follow-up") << 14 << QStringList{kDocNo} << 10.0;
        QTest::newRow("18 status report") << 18 << QStringList{kDocNo} << 10.0;
        QTest::newRow("30 status reports of the period") << 30 << QStringList{kDocNo} << 10.0;
    }
    void documentNumberPrintsOnOneLine()
    {
        QFETCH(int, number);
        QFETCH(QStringList, numbers);
        QFETCH(double, size);
        const Document d = Print(Request(number));
        QVERIFY(!d.pages.empty());
        for (const QString& docNo : numbers) {
            QList<double> sizes;
            for (const Page& page : d.pages)
                for (const DrawItem& item : page.items)
                    if (item.kind == DrawItem::Text && item.text == docNo)
                        sizes << item.font.size;
            QVERIFY2(!sizes.isEmpty(), qPrintable(docNo + QStringLiteral(" not on one line")));
            for (double printed : sizes)
                QCOMPARE(printed, size);
        }
    }

    // However many hours a week (1 to 168), the placement's three figures
    // each print as one whole amount.
    void everyWeeksHoursPrintWhole()
    {
        static const QRegularExpression amount(QStringLiteral(R"(^\$\d{1,3}(,\d{3})*\.\d\d$)"));
        for (int days = 1; days <= 7; ++days) {
            for (int hours = 1; hours <= 24; ++hours) {
                SetWage(kSalary, 1, days, hours);
                const Document d = Print(Request(12));
                QVERIFY(d.faults.empty());
                const QStringList money = MoneyTexts(d);
                QVERIFY(money.contains(QStringLiteral("$9,999,999.99")));
                for (const QString& m : money)
                    QVERIFY2(amount.match(m).hasMatch(), qPrintable(QStringLiteral("%1 x %2: %3").arg(days).arg(hours).arg(m)));
            }
        }
        SetWage(kSalary, 1, 7, 24);
    }

    // A job placement kept under plan 4 of a client who has only an EPJDP
    // plan (plan 2) in the table the two share: the printouts name that
    // plan's provider, not a missing plan.
    void providerOfTheClientsEpjdpPlan_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("12 placement") << 12;
        QTest::newRow("14 follow-up") << 14;
    }
    void providerOfTheClientsEpjdpPlan()
    {
        QFETCH(int, number);
        QCOMPARE(Request(number).serviceID, 4);
        QStringList words, besideCaption;
        for (const QList<PdfWord>& page : WordsOf(number)) {
            for (const PdfWord& caption : page) {
                words << caption.text;
                if (caption.text != QLatin1String("Provider:"))
                    continue;
                // The words right of the caption on its line, left to right.
                QList<PdfWord> line;
                for (const PdfWord& w : page)
                    if (std::fabs(w.yMin - caption.yMin) < 3 && w.xMin > caption.xMax)
                        line << w;
                std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
                QStringList texts;
                for (const PdfWord& w : line)
                    texts << w.text;
                besideCaption << texts.join(u' ');
            }
        }
        const bool named = std::any_of(besideCaption.begin(), besideCaption.end(),
                                       [](const QString& line) { return line.startsWith(kProviderName); });
        QVERIFY2(named, qPrintable(besideCaption.join(u'|')));
        QVERIFY2(!words.join(u' ').contains(QStringLiteral("Opened")), qPrintable(words.join(u' ')));
    }
    // However far down the page the service agreement, a heading or the
    // milestones start, what is signed or read together prints on one page:
    // the agreement's heading, its three signature captions and their lines;
    // a heading and the row below it; each milestone with its date.
    void blocksMoveToTheNextPageWhole_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("together");
        QTest::newRow("service agreement")
            << QStringLiteral("agreement")
            << QStringList{QStringLiteral("Service Agreement:"), QStringLiteral("Client Signature:"),
                           QStringLiteral("Primary Service Provider Signature:"), QStringLiteral("Date:")};
        QTest::newRow("heading and the row below it")
            << QStringLiteral("heading")
            << QStringList{QStringLiteral("Client Preparation Process:"), QStringLiteral("Perform mock interviews")};
        QTest::newRow("milestone and its date")
            << QStringLiteral("milestones")
            << QStringList{QStringLiteral("2nd Milestone:"), QStringLiteral("Date to be Completed:")};
    }
    void blocksMoveToTheNextPageWhole()
    {
        QFETCH(QString, block);
        QFETCH(QStringList, together);
        QSet<int> firstPages;
        for (double blank = 8000; blank <= 14000; blank += 25) {
            std::unique_ptr<ReportFrame> layout;
            if (block == QLatin1String("agreement"))
                layout = std::make_unique<AgreementBelow>(blank);
            else if (block == QLatin1String("heading"))
                layout = std::make_unique<HeadingBelow>(blank);
            else
                layout = std::make_unique<MilestonesBelow>(blank);
            const Document d = RunReport(*layout, TestSession().gDataConnection.get());
            QList<int> pages;
            for (const QString& text : together) {
                const QList<int> at = PagesOf(d, text);
                QVERIFY2(!at.isEmpty(), qPrintable(text));
                // The milestones print "Date to be Completed:" three times:
                // the second milestone's is the second.
                pages << (at.size() == 3 ? at.at(1) : at.first());
            }
            for (int p : pages)
                QVERIFY2(p == pages.first(), qPrintable(QStringLiteral("below a blank of %1: %2 on pages %3")
                                                           .arg(blank)
                                                           .arg(together.join(u'|'))
                                                           .arg(QString::number(pages.at(0)) + u'/'
                                                                + QString::number(pages.constLast()))));
            firstPages.insert(pages.first());
        }
        // The block was moved across the page break.
        QVERIFY(firstPages.size() >= 2);
    }

    // The EPJDP plan with no other industry named, its objective made
    // longer step by step so that the industries list falls at every place
    // of a page's foot: the list (its heading, its three rows, "Law" and
    // "Other:") prints whole on one page, on the page above when it has the
    // room; only the service agreement below it moves on.
    void industriesListStaysWholeAtAPageFoot()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE VSPEPJDP SET JDIOtherDescription = NULL WHERE ServiceID = 2"));
        const QString heading = QStringLiteral("Job Develop in the following Industries:");
        const QStringList rows{heading, QStringLiteral("Technology"), QStringLiteral("Entertainment"), QStringLiteral("Law"),
                               QStringLiteral("Other:")};
        QSet<int> listPages;
        for (int chars = 200; chars <= 5000; chars += 100) {
            TestSession().gDataConnection->Execute(QStringLiteral("UPDATE VSPEPJDP SET ClientObjectives = ")
                                     + Sql(LongText(QStringLiteral("Placerville"), chars)) + QStringLiteral(" WHERE ServiceID = 2"));
            const Document d = Print(Request(20));
            QVERIFY(!d.pages.empty());
            if (qEnvironmentVariableIsSet("INTAKE_REPORT_PDF_DIR"))
                PdfWordsOf(d, QStringLiteral("epjdp%1").arg(chars));
            for (const LayoutFault& f : d.faults)
                QFAIL(qPrintable(QStringLiteral("%1 characters: %2 %3 %4").arg(chars).arg(f.section, f.control, f.value)));
            // Each caption's last place: "Other:" also captions a strategy above.
            QList<int> pages;
            QList<QRectF> boxes;
            for (const QString& text : rows) {
                const QList<int> at = PagesOf(d, text);
                QVERIFY2(!at.isEmpty(), qPrintable(text));
                pages << at.constLast();
                for (const DrawItem& item : d.pages[size_t(at.constLast())].items)
                    if (item.kind == DrawItem::Text && item.text == text)
                        boxes << item.rect;
            }
            const int page = pages.first();
            QVERIFY2(std::all_of(pages.begin(), pages.end(), [&](int p) { return p == page; }),
                     qPrintable(QStringLiteral("objective of %1 characters: the list over pages %2 to %3")
                                    .arg(chars).arg(page + 1).arg(pages.constLast() + 1)));
            const QList<int> agreement = PagesOf(d, QStringLiteral("Service Agreement:"));
            QVERIFY(!agreement.isEmpty() && agreement.first() >= page);
            // A list that moved did not fit below what the page above holds.
            if (page > 0 && PagesOf(d, QStringLiteral("Perform mock interviews")).value(0) < page) {
                const double footerTop = d.paper.height() - d.margins.bottom() - 540;
                double bottom = 0;
                for (const DrawItem& item : d.pages[size_t(page - 1)].items)
                    if (item.rect.bottom() < footerTop)
                        bottom = std::max(bottom, item.kind == DrawItem::Line ? std::max(item.p1.y(), item.p2.y()) : item.rect.bottom());
                const double listHeight = boxes.constLast().bottom() - boxes.first().top();
                QVERIFY2(bottom + listHeight > footerTop,
                         qPrintable(QStringLiteral("objective of %1 characters: a list of %2 twips moved although "
                                                   "page %3 had room below %4")
                                        .arg(chars).arg(listHeight).arg(page).arg(bottom)));
            }
            listPages.insert(page);
        }
        // The list was moved across a page break.
        QVERIFY(listPages.size() >= 2);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE VSPEPJDP SET ClientObjectives = ") + Sql(Objectives())
                                 + QStringLiteral(", JDIOtherDescription = ") + Sql(kOtherIndustry)
                                 + QStringLiteral(" WHERE ServiceID = 2"));
    }

    // However long the texts above them, the status report's signature
    // rules keep their captions, and the date signed its entry date, on
    // one page; the letter itself begins on page 1.
    void statusReportSignaturesStayTogether()
    {
        QSet<int> signaturePages;
        // A short reason, so that the letter starts on one page.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StatusReport SET IncompleteReason = ")
                                 + Sql(LongText(QStringLiteral("Lompoc"), 200)) + QStringLiteral(" WHERE Sequence = 1"));
        for (int chars = 200; chars <= 6000; chars += 150) {
            TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StatusReport SET ServicesInProgress = ")
                                     + Sql(LongText(QStringLiteral("Lompoc"), chars))
                                     + QStringLiteral(" WHERE Sequence = 1"));
            const Document d = Print(Request(18));
            QVERIFY(!d.pages.empty());
            const QList<int> caption = PagesOf(d, QStringLiteral("Service Provider Signature"));
            const QList<int> dateCaption = PagesOf(d, QStringLiteral("Date Signed"));
            const QList<int> entryDate = PagesOf(d, kStatusEntryDate);
            QCOMPARE(caption.size(), 1);
            QCOMPARE(dateCaption.size(), 1);
            // The letter starts under its heading, never leaving it alone on page 1.
            QVERIFY2(PagesOf(d, QStringLiteral("Counselor's Name:")).value(0, -1) == 0, qPrintable(QString::number(chars)));
            QVERIFY(!entryDate.isEmpty());
            QVERIFY2(entryDate.constLast() == dateCaption.first(), qPrintable(QString::number(chars)));
            QVERIFY2(dateCaption.first() == caption.first(), qPrintable(QString::number(chars)));
            // The rule above the caption, on the caption's page.
            const auto& items = d.pages[size_t(caption.first())].items;
            const auto text = std::find_if(items.begin(), items.end(), [](const DrawItem& i) {
                return i.kind == DrawItem::Text && i.text == QLatin1String("Service Provider Signature");
            });
            const bool ruled = std::any_of(items.begin(), items.end(), [&](const DrawItem& line) {
                return line.kind == DrawItem::Line && line.p1.y() == line.p2.y() && line.p1.y() <= text->rect.top()
                    && line.p1.y() > text->rect.top() - 100;
            });
            QVERIFY2(ruled, qPrintable(QString::number(chars)));
            signaturePages.insert(caption.first());
        }
        QVERIFY(signaturePages.size() >= 2);
        for (const char* column : {"IncompleteReason", "ServicesInProgress"})
            TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StatusReport SET %1 = ").arg(QLatin1String(column))
                                     + Sql(LongText(QStringLiteral("Lompoc"))) + QStringLiteral(" WHERE Sequence = 1"));
    }

    // A run given a connection to a second database reads its layouts' own
    // look-ups there: the texts, wages, counts, contract number, goals,
    // fiscal year, providers and counselors of that database, each different
    // from the program's; the report's own rows are those its statement
    // names. The program's connection is not read meanwhile (it is set
    // aside, so a look-up on it would fail or print nothing) and is left as
    // it was, and so is the given one.
    void lookUpsReadOnTheRunsConnection_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("printed");  // the second database's values
        QTest::newRow("intake: ethnicity and wage") << 11 << QStringList{kSecondEthnicity, QStringLiteral("$2,165.00")};
        QTest::newRow("plan: current employer") << 20 << QStringList{kSecondEmployer};
        QTest::newRow("statistics: counts") << 21 << QStringList{QStringLiteral("37"), QStringLiteral("39")};
        QTest::newRow("contracts: number, goals, fiscal year")
            << 24 << QStringList{QStringLiteral("CSC # ") + kSecondContract, QStringLiteral("50 %")};
        QTest::newRow("place and retain: counselors") << 34 << QStringList{kSecondCounselor};
        QTest::newRow("closure: provider and plan") << 9 << QStringList{kOtherDatabaseProvider, kSecondPlan};
        QTest::newRow("status report: provider") << 18 << QStringList{kOtherDatabaseProvider};
    }
    void lookUpsReadOnTheRunsConnection()
    {
        QFETCH(int, number);
        QFETCH(QStringList, printed);
        if (!m_second) {
            m_second = std::make_unique<platform::Connection>();
            const QString connect = FixtureConnection(m_backend, QStringLiteral("printout_long_second"),
                                                      ShippedStatements("data.sql") + Statements() + SecondDatabase(),
                                                      m_secondFolder);
            QVERIFY(!connect.isEmpty());
            m_second->Open(connect);
        }
        const QString onProgram = Squeezed(Print(Request(number)));
        for (const QString& value : printed)
            QVERIFY2(!onProgram.contains(Squeezed(value)), qPrintable(value));

        std::unique_ptr<platform::Connection> program = std::move(TestSession().gDataConnection);
        const Document doc = Print(Request(number), m_second.get());
        TestSession().gDataConnection = std::move(program);
        const QString onSecond = Squeezed(doc);
        for (const QString& value : printed)
            QVERIFY2(onSecond.contains(Squeezed(value)), qPrintable(value + QStringLiteral(" in ") + DocumentText(doc).left(3000)));
        // The report's own rows: the client of the program's database.
        if (number != 21 && number != 24)
            QVERIFY2(onSecond.contains(kClientLast), qPrintable(DocumentText(doc).left(2000)));
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));

        // Both connections are left open and as they were.
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(ReadValue(*TestSession().gDataConnection, QStringLiteral("SELECT Ethnicity FROM Ethnicities WHERE EthnicID = 6")),
                 QStringLiteral("Native Hawaiian or Other Pacific Islander"));
        QVERIFY(m_second->IsOpen());
        QCOMPARE(ReadValue(*m_second, QStringLiteral("SELECT Ethnicity FROM Ethnicities WHERE EthnicID = 6")),
                 kSecondEthnicity);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPrintoutLongValues)

#include "tst_printout_long_values.moc"
