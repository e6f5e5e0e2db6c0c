// The forms that hold one long text, printed from the long-value fixture on
// SQLite and on the MariaDB server with that text made longer step by step
// (300 to 7,200 characters) so that its lines and what follows it fall at
// every place of a page: no page holds only the title or a single line; the
// text's caption prints on the page of its first lines, and no page holds
// one line of the text alone; a signature block prints on a page with the
// form's last rows; no word of it is broken, in the laid-out pages and in
// the PDF read back.
#include "LongValueFixture.h"
#include "PrintoutHarness.h"
#include "SignaturesParted.h"

#include "platform/data/recordset/Recordset.h"

#include <QRegularExpression>
#include <QTest>

using namespace report;
using namespace longvalues;

namespace {

constexpr double kTopMargin = 720;
constexpr double kFooterTop = 15840 - 720 - 540;

struct Line {
    int page;
    double top;
    QString text;
};

// The lines of the long text TEXT as they print: the text items, in the
// order drawn, that carry it on from its first line (other items drawn
// meanwhile, a page's footer and header, are passed over).
QList<Line> LinesOf(const Document& d, const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    const QString whole = QString(text).remove(blanks);
    QList<Line> lines;
    qsizetype at = 0;
    for (size_t p = 0; p < d.pages.size() && at < whole.size(); ++p)
        for (const DrawItem& item : d.pages.Read(p)->items) {
            if (item.kind != DrawItem::Text || at >= whole.size())
                continue;
            const QString piece = QString(item.text).remove(blanks);
            if (piece.isEmpty() || !whole.mid(at).startsWith(piece) || (at == 0 && !item.text.startsWith(text.left(12))))
                continue;
            lines.append({int(p), item.rect.top(), item.text});
            at += piece.size();
        }
    return at == whole.size() ? lines : QList<Line>();
}

// The tops of the text lines of page P lying below FROM in the body.
QSet<int> LineTops(const Document& d, size_t p, double from)
{
    QSet<int> tops;
    for (const DrawItem& item : d.pages.Read(p)->items)
        if (item.kind == DrawItem::Text && item.rect.top() >= from - 0.5 && item.rect.top() < kFooterTop - 0.5)
            tops.insert(qRound(item.rect.top()));
    return tops;
}

} // namespace

class TestPrintoutPageBreaks : public PrintoutTestCase {
    Q_OBJECT
public:
    using PrintoutTestCase::PrintoutTestCase;

private slots:
    void initTestCase()
    {
        if (!StartPrinting(QStringLiteral("printout_breaks"), ShippedStatements("data.sql") + Statements()))
            QSKIP("no MariaDB test server");
    }
    void cleanupTestCase() { StopPrinting(); }
    void init() { StartMessages(); }
    void cleanup() { StopMessages(); }

    void longTextBreaksCleanly_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("update");  // sets the text, %1
        QTest::addColumn<double>("title");    // twips of page 1 above the form
        QTest::addColumn<double>("head");     // twips of every later page above the form
        QTest::addColumn<int>("offset");      // where this form's steps start past 300
        QTest::addColumn<QString>("subject"); // the text's own word, printed by no other form
        const QString client = QStringLiteral(" WHERE SocSecNo = '%1'").arg(kClientSsn);
        QTest::newRow("2 release of information") << 2 << QStringLiteral("UPDATE ReleaseAuth SET OtherInformation = %1") + client
                                                  << 1980.0 << 0.0 << 0 << QStringLiteral("Petaluma");
        QTest::newRow("8 photo release") << 8 << QStringLiteral("UPDATE ReleasePhoto SET Location = %1") + client << 1980.0 << 0.0 << 60 << QStringLiteral("Healdsburg");
        QTest::newRow("9 case closure") << 9 << QStringLiteral("UPDATE CaseClosures SET ClosureReason = %1") + client << 1755.0
                                        << 0.0 << 120 << QStringLiteral("Calexico");
        QTest::newRow("11 intake") << 11 << QStringLiteral("UPDATE Intake SET DisabilityDescription = %1") + client << 1710.0
                                   << 0.0 << 180 << QStringLiteral("Bakersfield");
        QTest::newRow("12 placement") << 12 << QStringLiteral("UPDATE Placements SET HowJobFound = %1") + client << 1755.0
                                      << 1755.0 << 240 << QStringLiteral("Escondido");
        QTest::newRow("14 follow-up") << 14 << QStringLiteral("UPDATE FollowUp SET CaseClosureExplain = %1") + client << 2055.0
                                      << 1755.0 << 300 << QStringLiteral("Oroville");
        QTest::newRow("18 status report") << 18
                                          << QStringLiteral("UPDATE StatusReport SET ServicesInProgress = %1 WHERE Sequence = 1")
                                          << 2760.0 << 0.0 << 360 << QStringLiteral("Sebastopol");
    }
    void longTextBreaksCleanly()
    {
        QFETCH(int, number);
        QFETCH(QString, update);
        QFETCH(double, title);
        QFETCH(double, head);
        QFETCH(int, offset);
        QFETCH(QString, subject);
        // The value as the fixture holds it, set back at the end.
        static const QRegularExpression parts(QStringLiteral("UPDATE (\\w+) SET (\\w+) = %1(.*)"));
        const QRegularExpressionMatch m = parts.match(update);
        QVERIFY(m.hasMatch());
        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT %1 FROM %2%3").arg(m.captured(2), m.captured(1), m.captured(3)), *TestSession().gDataConnection,
                platform::adOpenStatic, platform::adLockReadOnly);
        QVERIFY(!rs.Eof());
        const QString kept = rs.Value(0).toString();
        rs.Close();
        QSet<int> lastPages;
        for (int chars = 300 + offset; chars <= 7200; chars += 560) {
            const QString text = LongText(subject, chars);
            TestSession().gDataConnection->Execute(update.arg(Sql(text)));
            const Document d = Print(Request(number));
            const QString run = QStringLiteral("%1 characters: ").arg(chars);
            QVERIFY2(!d.pages.empty(), qPrintable(run));
            const QList<Line> lines = LinesOf(d, text);

            QVERIFY2(!lines.isEmpty(), qPrintable(run + QStringLiteral("the text is not whole")));
            lastPages.insert(lines.constLast().page);

            // Page 1 holds more than its title, every later page more than one line.
            QVERIFY2(LineTops(d, 0, kTopMargin + title + 1).size() >= 2, qPrintable(run + QStringLiteral("page 1 holds the title alone")));
            for (size_t p = 1; p < d.pages.size(); ++p)
                QVERIFY2(LineTops(d, p, kTopMargin + head).size() >= 2,
                         qPrintable(run + QStringLiteral("page %1 holds a single line").arg(p + 1)));

            // The caption (above or beside it) on the page of the first line,
            // and no page with a single line of the text.
            const Line& first = lines.first();
            QSet<int> above = LineTops(d, size_t(first.page), kTopMargin + (first.page == 0 ? 0 : head));
            above.removeIf([&](int top) { return top > first.top + 0.5; });
            QVERIFY2(above.size() >= 2 || (above.size() == 1 && first.page == 0),
                     qPrintable(run + QStringLiteral("the text opens page %1 without its caption").arg(first.page + 1)));
            QMap<int, int> perPage;
            for (const Line& l : lines)
                ++perPage[l.page];
            if (lines.size() > 1)
                for (auto it = perPage.begin(); it != perPage.end(); ++it)
                    QVERIFY2(it.value() >= 2, qPrintable(run + QStringLiteral("one line of the text alone on page %1").arg(it.key() + 1)));

            const QStringList parted = SignaturesParted(d);
            QVERIFY2(parted.isEmpty(), qPrintable(run + parted.join(u'\n')));

            // Every word whole.
            const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
            for (const Line& l : lines)
                for (const QString& w : l.text.split(u' ', Qt::SkipEmptyParts))
                    QVERIFY2(words.contains(w), qPrintable(run + QStringLiteral("broken word '%1'").arg(w)));
        }
        // The text ran over page breaks.
        QVERIFY(lastPages.size() >= 2);

        // The longest read back from the PDF: each word of the text as often as it holds it.
        const QString text = LongText(subject, 7200);
        TestSession().gDataConnection->Execute(update.arg(Sql(text)));
        QHash<QString, int> printed;
        for (const QList<PdfWord>& page : PdfWordsOf(Print(Request(number)), QStringLiteral("breaks%1").arg(number)))
            for (const PdfWord& w : page)
                ++printed[w.text];
        QHash<QString, int> wanted;
        for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
            ++wanted[w];
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            QVERIFY2(printed.value(it.key()) >= it.value(),
                     qPrintable(QStringLiteral("'%1' printed %2 times of %3").arg(it.key()).arg(printed.value(it.key())).arg(it.value())));
        TestSession().gDataConnection->Execute(update.arg(Sql(kept)));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPrintoutPageBreaks)

#include "tst_printout_page_breaks.moc"
