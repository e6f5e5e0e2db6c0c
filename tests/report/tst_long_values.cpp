// Every report, printed from a site's long values on SQLite and on the
// MariaDB server and read back from its PDF (pdftotext -bbox): a long value
// that prints at all prints whole, every word of it; no word lies outside
// the page's margins, on another or on a rule; no page but the last prints
// its heading alone; and the engine reports no
// value it had to cut and no block it had to split; with their later groups
// moved down the page a step at a time, no group header is left apart from
// its first row; no signature block stands on a page without the form's
// last rows; a kind of import error whose rows go on on a next page is
// named again at its top. The reports are those registered, so
// a new one is checked as soon as it is.
#include "LongValueFixture.h"
#include "PrintoutHarness.h"
#include "SignaturesParted.h"
#include "reports/base/ReportFrame.h"

#include <QDate>
#include <QTest>

using namespace report;

namespace {

// A value's words, as pdftotext splits them.
QStringList WordsOf(const QString& value)
{
    return value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Whether printed word W is WORD, maybe followed by punctuation ("Smith,"
// for "Smith", "Office/007" for "Office").
bool Same(const QString& w, const QString& word)
{
    return w == word || (w.startsWith(word) && !w.at(word.size()).isLetterOrNumber());
}

// Whether WORD prints on PAGE: as one word, or broken over lines, each
// piece on a line below the one before and starting within the column.
bool Printed(const QList<QList<PdfWord>>& pages, int page, const QString& word, const PdfWord* after = nullptr, int depth = 0)
{
    if (word.isEmpty())
        return true;
    if (depth > 6 || page >= pages.size())
        return false;
    for (const PdfWord& w : pages.at(page)) {
        if (after && (w.yMin <= after->yMin + 1 || w.xMin > after->xMax || w.yMin > after->yMax + 40))
            continue;
        if (Same(w.text, word))
            return true;
        if (w.text.size() < word.size() && word.startsWith(w.text)
            && Printed(pages, page, word.mid(w.text.size()), &w, depth + 1))
            return true;
    }
    return false;
}

// Whether WORD holds a figure (an amount, a document number, a date):
// those print on one line, never broken.
bool Number(const QString& word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// Whether WORD prints as one word on PAGE or a page beside it.
bool Whole(const QList<QList<PdfWord>>& pages, int page, const QString& word)
{
    for (int p = std::max(0, page - 1); p <= page + 1 && p < pages.size(); ++p)
        for (const PdfWord& w : pages.at(p))
            if (Same(w.text, word))
                return true;
    return false;
}

// Whether a figure wider than any column (a document number of 50
// characters) prints on PAGE broken only after its dashes and slashes, each
// piece on a line below the one before: its digit groups whole. Dates and
// amounts are shorter and must print on one line.
bool AtSeparators(const QList<QList<PdfWord>>& pages, int page, const QString& word, const PdfWord* after = nullptr)
{
    if (word.size() < 25 && !after)
        return false;
    if (word.isEmpty())
        return true;
    for (const PdfWord& w : pages.at(page)) {
        if (after && (w.yMin <= after->yMin + 1 || w.xMin > after->xMax || w.yMin > after->yMax + 40))
            continue;
        if (Same(w.text, word))
            return true;
        const bool separated = w.text.endsWith(u'-') || w.text.endsWith(u'/');
        if (separated && w.text.size() < word.size() && word.startsWith(w.text)
            && AtSeparators(pages, page, word.mid(w.text.size()), &w))
            return true;
    }
    return false;
}

// Whether WORD shows a part of MARK: the mark itself, or its start cut
// after a few letters ("Featherstonehaugh-" of "Featherstonehaugh-Montgomery").
bool Shows(const QString& word, const QString& mark)
{
    return Same(word, mark)
        || ((word.size() >= 8 || word.endsWith(u'-')) && mark.startsWith(word) && word.size() < mark.size());
}

// The places where a long value printed in part only; SHOWN counts the
// values printed.
QStringList CutValues(const QList<QList<PdfWord>>& pages, const QList<longvalues::Value>& values, QStringList& shown)
{
    shown.clear();
    QStringList cut;
    for (const longvalues::Value& value : values) {
        const QStringList words = WordsOf(value.text);
        const QString mark = value.mark.isEmpty() ? words.first() : value.mark;
        for (int p = 0; p < pages.size(); ++p) {
            // A value shows by its first word (or a cut start of it) with its
            // second, so a caption sharing a first word does not count.
            const bool touched = std::any_of(pages.at(p).begin(), pages.at(p).end(), [&](const PdfWord& w) {
                return value.mark.isEmpty() ? Shows(w.text, mark) : w.text.contains(mark);
            }) && (!value.mark.isEmpty() || words.size() < 2 || Printed(pages, p, words.at(1)) || Printed(pages, p + 1, words.at(1)));
            if (!touched)
                continue;
            shown << value.text;
            // The value may run over from the page before or onto the next.
            QStringList missing;
            for (const QString& w : words)
                if (!Printed(pages, p, w) && !Printed(pages, p + 1, w) && (p == 0 || !Printed(pages, p - 1, w)))
                    missing << w;
                else if (Number(w) && !Whole(pages, p, w) && !AtSeparators(pages, p, w))
                    missing << w + QStringLiteral(" (broken over lines)");
            if (!missing.isEmpty())
                cut << QStringLiteral("page %1: \"%2\" without %3").arg(p + 1).arg(value.text.left(60), missing.mid(0, 5).join(u' '));
        }
    }
    cut.removeDuplicates();
    return cut;
}

// Words outside the margins (in points) or printed over one another.
QStringList Misplaced(const QList<QList<PdfWord>>& pages, const Document& d)
{
    QStringList out;
    const QRectF body(d.margins.left() / 20, d.margins.top() / 20,
                      (d.paper.width() - d.margins.left() - d.margins.right()) / 20,
                      (d.paper.height() - d.margins.top() - d.margins.bottom()) / 20);
    for (int p = 0; p < pages.size(); ++p) {
        const QList<PdfWord>& words = pages.at(p);
        for (int i = 0; i < words.size(); ++i) {
            const PdfWord& w = words.at(i);
            const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
            if (!body.adjusted(-1, -1, 1, 1).contains(box))
                out << QStringLiteral("page %1: \"%2\" outside the margins").arg(p + 1).arg(w.text);
            // Glyph boxes of neighbouring lines touch: only a real overlap counts.
            const QRectF ink = box.adjusted(0.5, 2, -0.5, -2);
            for (int j = i + 1; j < words.size(); ++j) {
                const PdfWord& v = words.at(j);
                const QRectF other = QRectF(QPointF(v.xMin, v.yMin), QPointF(v.xMax, v.yMax)).adjusted(0.5, 2, -0.5, -2);
                if (ink.intersects(other))
                    out << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(p + 1).arg(w.text, v.text);
            }
        }
    }
    out.removeDuplicates();
    return out;
}

// Pages but the last that print no more than a heading (the report's
// title, a group's caption): a block moved whole to the next page left its
// heading alone, or the page blank.
QStringList HeadingsAlone(const Document& d)
{
    QStringList out;
    // The footer's texts stand in the lowest 1,000 twips of the body.
    const double footer = d.paper.height() - d.margins.bottom() - 1000;
    for (size_t p = 0; p + 1 < d.pages.size(); ++p) {
        int texts = 0;
        for (const DrawItem& item : d.pages[p].items)
            if (item.kind == DrawItem::Text && !item.text.trimmed().isEmpty() && item.rect.bottom() < footer)
                ++texts;
        if (texts < 3)
            out << QStringLiteral("page %1 of %2 prints %3 texts only").arg(p + 1).arg(d.pages.size()).arg(texts);
    }
    return out;
}

// The import log's pages whose first rows go on with a kind of error of
// the page before without naming it above them: the kind (bold, at the
// left margin) repeats at the page's top. Rows are the clients' names, in
// the first column.
QStringList RowsWithoutTheirKind(const Document& d, int number)
{
    QStringList out;
    if (number != 10)
        return out;
    constexpr double kMargin = 720, kNameColumn = 720 + 630;
    for (size_t p = 0; p < d.pages.size(); ++p) {
        double firstRow = -1, firstKind = -1;
        for (const DrawItem& item : d.pages.Read(p)->items) {
            if (item.kind != DrawItem::Text || item.text.trimmed().isEmpty())
                continue;
            if (!item.font.bold && std::fabs(item.rect.left() - kNameColumn) < 1)
                firstRow = firstRow < 0 ? item.rect.top() : std::min(firstRow, item.rect.top());
            else if (item.font.bold && item.font.size == 10 && std::fabs(item.rect.left() - kMargin) < 1)
                firstKind = firstKind < 0 ? item.rect.top() : std::min(firstKind, item.rect.top());
        }
        if (firstRow >= 0 && (firstKind < 0 || firstKind > firstRow))
            out << QStringLiteral("page %1 of %2 goes on with rows without their kind of error").arg(p + 1).arg(d.pages.size());
    }
    return out;
}

// Words that a rule or a frame's side runs through: a row grown with its
// text whose last line sits on the row's bottom rule, a value across a
// column's side. Only a line through the middle of a word counts, not one
// that touches its letters' tops or tails.
QStringList Ruled(const QList<QList<PdfWord>>& pages, const Document& d)
{
    struct Rule {
        QPointF a, b;  // points
    };
    QStringList out;
    for (int p = 0; p < pages.size() && p < int(d.pages.size()); ++p) {
        QList<Rule> rules;
        for (const DrawItem& item : d.pages[size_t(p)].items) {
            if (item.kind == DrawItem::Line) {
                rules.append({item.p1 / 20, item.p2 / 20});
            } else if (item.frame && (item.kind == DrawItem::Rect || item.kind == DrawItem::Text)) {
                const QRectF r(item.rect.topLeft() / 20, item.rect.bottomRight() / 20);
                rules.append({r.topLeft(), r.topRight()});
                rules.append({r.bottomLeft(), r.bottomRight()});
                rules.append({r.topLeft(), r.bottomLeft()});
                rules.append({r.topRight(), r.bottomRight()});
            }
        }
        for (const PdfWord& w : pages.at(p)) {
            const double h = w.yMax - w.yMin, wd = w.xMax - w.xMin;
            const QRectF middle(QPointF(w.xMin + 0.15 * wd, w.yMin + 0.3 * h), QPointF(w.xMax - 0.15 * wd, w.yMax - 0.3 * h));
            for (const Rule& r : rules) {
                const bool across = std::fabs(r.a.y() - r.b.y()) < 0.01 && r.a.y() > middle.top() && r.a.y() < middle.bottom()
                    && std::min(r.a.x(), r.b.x()) < middle.right() && std::max(r.a.x(), r.b.x()) > middle.left();
                const bool down = std::fabs(r.a.x() - r.b.x()) < 0.01 && r.a.x() > middle.left() && r.a.x() < middle.right()
                    && std::min(r.a.y(), r.b.y()) < middle.bottom() && std::max(r.a.y(), r.b.y()) > middle.top();
                if (across || down) {
                    out << QStringLiteral("page %1: \"%2\" on a rule").arg(p + 1).arg(w.text);
                    break;
                }
            }
        }
    }
    out.removeDuplicates();
    return out;
}

// The long values that reports once printed cut, by report: the names on
// the case-note listings, plan headers, matrices, contract rows and lists;
// the intake's last name, employer and position; the staff, counselor and
// office lists' names, e-mails and office titles; the statistics'
// descriptions; the import log's client; the wages of the placement lists.
QHash<int, QStringList> Required()
{
    using namespace longvalues;
    const QStringList names{kClientLast, kSecondLast};
    QHash<int, QStringList> required;
    for (int number : {6, 7, 26, 27, 28})
        required[number] = {kClientLast, LongText(QStringLiteral("Mendocino"))};
    for (int number : {16, 17, 19, 20})
        required[number] = {kClientLast, kEmployer, kCounselor, Objectives(), MilestoneText()};
    required[16] << kOtherStrategy;
    required[17] << kOtherJar;
    required[19] << kOtherCourses;
    required[20] << kOtherStrategy << kOtherIndustry;
    required[11] = {kClientLast, kEmployer, kJobTitle, QStringLiteral("$9,999,999.99"), QStringLiteral("$7,274,399,992.73")};
    // Report 25 lists the EPJDP clients only, 33 the clients left without a plan.
    for (int number : {1, 4, 5, 24, 31, 32})
        required[number] = names;
    required[25] = {kClientLast};
    required[33] = {kSecondLast};
    // The document numbers at their full 50 characters: the intake's
    // authorizations, the status letters, the contract rows.
    required[11] << kDocNo << kOstDocNo;
    for (int number : {18, 25, 30})
        required[number] << kDocNo;
    required[24] << kOstDocNo;
    for (int number : {6, 7, 26, 27, 28})
        required[number] << kDocNo;
    required[3] = {kProviderLast, kProviderEmail, kSecondProviderLast};
    required[10] = {kClientLast};
    required[13] = {kDistrictTitle, kCounselor, kCounselorEmail};
    required[15] = {kCounselor, kCounselorEmail, kDistrictTitle};
    required[21] = {kCounty, kDistrict};
    required[12] = {kEmployer, kJobTitle, kSupervisor, QStringLiteral("$9,999,999.99"), QStringLiteral("$7,274,399,992.73"),
                    QStringLiteral("$87,292,799,912.71")};
    // Report 35 has no name column.
    const QStringList wages{QStringLiteral("$7,274,399,993"), QStringLiteral("$87,292,799,913")};
    required[34] = QStringList{kClientLast, kEmployer, kDisability} + wages;
    required[35] = QStringList{kEmployer, kDisability} + wages;
    return required;
}

// Rows added before the later groups of the reports, more at each STEP (0:
// none), so that their group headers fall at ever other places of a page:
// a note of the first client dated before her others, STEP * 7 lines long;
// STEP * 6 import errors of one kind before 3 of another; STEP * 2
// counselors of the office.
QStringList ShiftStatements(int step)
{
    using namespace longvalues;
    QStringList s{QStringLiteral("DELETE FROM CaseNotes WHERE Sequence >= 900"),
                  QStringLiteral("DELETE FROM ErrorTable WHERE ErrorField = 'PrevJobTitle'"),
                  QStringLiteral("DELETE FROM DRCounselors WHERE DRCounselorID >= 900")};
    if (step == 0)
        return s;
    s << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, OST, CaseNote, EntryDate) "
                        "VALUES (%1, 900, %2, #03/11/2024#, %3, True, %4, #03/11/2024#)")
             .arg(Sql(kClientSsn))
             .arg(kProvider)
             .arg(kAuthorization)
             .arg(Sql(LongText(QStringLiteral("Lakeport"), 7 * 110 * step)));
    for (int k = 0; k < 6 * step + 3; ++k)
        s << QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) VALUES (%1, %2, 'PrevJobTitle', %3)")
                 .arg(Sql(k % 2 ? kClientSsn : kSecondSsn))
                 .arg(k < 6 * step ? 1 : 2)
                 .arg(Sql(kJobTitle));
    for (int k = 0; k < 2 * step; ++k)
        s << QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
                            "VALUES (%1, 7, 0, %2, '9165550100', 2, %3, True)")
                 .arg(900 + k)
                 .arg(Sql(kSupervisor), Sql(kCounselorEmail));
    return s;
}

// The office list (13) and the import errors (10) with a second group:
// a second office with its one counselor, and three errors of a second
// kind; AddedRow(K) then puts the K-th row before them: a counselor of the
// first office, an error of the first kind. Clear() takes them out again.
QStringList SecondGroups()
{
    using namespace longvalues;
    QStringList s{QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName, Address1, City, State, ZIP, Phone1) VALUES (8, 0, "
                                 "'Sacramento Valley Branch', '721 Capitol Mall', 'Sacramento', 'CA', '95814', '9165550200')"),
                  QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, "
                                 "IsActive) VALUES (999, 8, 0, 'Lee, Dana', '9165550201', 1, 'dana.lee@dor.ca.gov', True)")};
    for (int k = 0; k < 3; ++k)
        s << QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) VALUES (%1, 2, 'PrevJobTitle', %2)")
                 .arg(Sql(k % 2 ? kClientSsn : kSecondSsn), Sql(kJobTitle));
    return s;
}
QStringList AddedRow(int k)
{
    using namespace longvalues;
    return {QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
                           "VALUES (%1, 7, 0, %2, '9165550100', 2, %3, True)")
                .arg(900 + k)
                .arg(Sql(kSupervisor), Sql(kCounselorEmail)),
            QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) VALUES (%1, 1, 'PrevJobTitle', %2)")
                .arg(Sql(k % 2 ? kClientSsn : kSecondSsn), Sql(kJobTitle))};
}
QStringList Clear()
{
    return {QStringLiteral("DELETE FROM DRCounselors WHERE DRCounselorID >= 900"), QStringLiteral("DELETE FROM Districts WHERE DistNo = 8"),
            QStringLiteral("DELETE FROM ErrorTable WHERE ErrorField = 'PrevJobTitle'")};
}

} // namespace

class TestLongValues : public PrintoutTestCase {
    Q_OBJECT
public:
    using PrintoutTestCase::PrintoutTestCase;

private slots:
    void initTestCase()
    {
        if (!StartPrinting(QStringLiteral("long_values"), ShippedStatements("data.sql") + longvalues::Statements()))
            QSKIP("no MariaDB test server");
    }
    void cleanupTestCase() { StopPrinting(); }
    void init() { StartMessages(); }
    void cleanup() { StopMessages(); }

    void everyReportPrintsLongValuesWhole_data()
    {
        QTest::addColumn<int>("number");
        for (int number : ReportNumbers())
            QTest::addRow("report %d", number) << number;
    }
    void everyReportPrintsLongValuesWhole()
    {
        QFETCH(int, number);
        const Document d = Print(longvalues::Request(number));
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'\n')));
        QVERIFY(!d.pages.empty());
        const QList<QList<PdfWord>> pages = PdfWordsOf(d, QStringLiteral("long%1").arg(number));
        QCOMPARE(pages.size(), qsizetype(d.pages.size()));

        QStringList faults;
        for (const LayoutFault& f : d.faults)
            faults << QStringLiteral("%1 %2 %3 cut: \"%4\"").arg(f.layout, f.section, f.control, f.value.left(60));
        QStringList shown;
        const QStringList problems = faults + CutValues(pages, longvalues::Values(), shown) + Misplaced(pages, d)
            + Ruled(pages, d) + HeadingsAlone(d) + SignaturesParted(d);
        // The fixture reaches every report: each prints some long value.
        QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("report %1 printed none of the long values").arg(number)));
        // The values each report was once seen to cut print (whole, as checked above).
        for (const QString& value : Required().value(number))
            QVERIFY2(shown.contains(value), qPrintable(QStringLiteral("report %1 did not print \"%2\"").arg(number).arg(value.left(60))));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Every report with its later groups moved down the page a step at a
    // time: no group header is left at a page's foot with its first row on
    // the next page (the run records such a header as a layout fault).
    void everyReportKeepsGroupHeadersWithTheirRows_data() { everyReportPrintsLongValuesWhole_data(); }
    void everyReportKeepsGroupHeadersWithTheirRows()
    {
        QFETCH(int, number);
        // A layout without groups has no header to part from its rows.
        const ReportRegistration* registration = FindReportRegistration(number);
        QVERIFY(registration && registration->makeLayout);
        if (registration->makeLayout()->GroupCount() == 0)
            return;
        constexpr int kSteps = 4;
        QStringList parted;
        for (int step = 1; step <= kSteps; ++step) {
            for (const QString& statement : ShiftStatements(step))
                TestSession().gDataConnection->Execute(statement);
            const Document d = Print(longvalues::Request(number));
            QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'\n')));
            // Its pages to look at, when asked for.
            if (qEnvironmentVariableIsSet("INTAKE_REPORT_PDF_DIR"))
                PdfWordsOf(d, QStringLiteral("group%1-step%2").arg(number).arg(step));
            for (const LayoutFault& f : d.faults)
                if (f.value.startsWith(QLatin1String("parted from its")))
                    parted << QStringLiteral("step %1: %2 %3 (%4 pages)").arg(step).arg(f.layout, f.section).arg(d.pages.size());
            for (const QString& alone : HeadingsAlone(d))
                parted << QStringLiteral("step %1: %2").arg(step).arg(alone);
        }
        for (const QString& statement : ShiftStatements(0))
            TestSession().gDataConnection->Execute(statement);
        QVERIFY2(parted.isEmpty(), qPrintable(parted.join(u'\n')));
    }

    // The office list and the import errors with their second group moved
    // down a row at a time over more than a page: the second office's
    // heading and the second kind of error never stay at a page's foot
    // without their first row, nor leave a page with a heading alone.
    void secondGroupAtEveryPlaceOfAPage()
    {
        QStringList parted;
        QSet<int> pages;
        for (const QString& statement : Clear() + SecondGroups())
            TestSession().gDataConnection->Execute(statement);
        for (int count = 0; count <= 32; ++count) {
            if (count > 0)
                for (const QString& statement : AddedRow(count))
                    TestSession().gDataConnection->Execute(statement);
            for (int number : {10, 13}) {
                const Document d = Print(longvalues::Request(number));
                QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'\n')));
                pages.insert(number * 100 + int(d.pages.size()));
                if (qEnvironmentVariableIsSet("INTAKE_REPORT_PDF_DIR"))
                    PdfWordsOf(d, QStringLiteral("second%1-%2").arg(number).arg(count));
                for (const LayoutFault& f : d.faults)
                    parted << QStringLiteral("report %1, %2 rows: %3 %4 %5").arg(number).arg(count).arg(f.section, f.control, f.value);
                for (const QString& alone : HeadingsAlone(d))
                    parted << QStringLiteral("report %1, %2 rows: %3").arg(number).arg(count).arg(alone);
                for (const QString& unnamed : RowsWithoutTheirKind(d, number))
                    parted << QStringLiteral("report %1, %2 rows: %3").arg(number).arg(count).arg(unnamed);
            }
        }
        for (const QString& statement : Clear())
            TestSession().gDataConnection->Execute(statement);
        QVERIFY2(parted.isEmpty(), qPrintable(parted.join(u'\n')));
        // Both lists went over a page break.
        QVERIFY(pages.contains(1002) && pages.contains(1302));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestLongValues)

#include "tst_long_values.moc"
