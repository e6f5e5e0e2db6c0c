// A value never loses a part on the page: a field too small for its value
// wraps and grows (or is set smaller first, down to its floor, where the
// layout says so), moving what lies below it; a value the layout cannot let
// grow is reported as a layout fault naming layout, section, control and
// value. Controls kept together (a signature line with its caption and date)
// move whole to the next page when they do not fit at the foot of a page,
// and a section kept with the next goes with it; a kept block taller than a
// page is cut and reported. Lines end between words, and a framed text
// keeps off its frame's rules.
#include "ReportTestUtil.h"

#include <QFontMetricsF>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace report;

namespace {

const QString kClient = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe");
const QString kEmployer = QStringLiteral("California Department of Rehabilitation Services");
const QString kEmail = QStringLiteral("rachel.whitfield-montgomery@rehabilitation-services.ca.gov");

// A 2,000-character text of plain words.
QString LongText()
{
    const QString sentence = QStringLiteral("The client attended every session and asked about evening transit routes. ");
    QString text;
    while (text.size() < 2000)
        text += sentence;
    return text.left(2000).trimmed();
}

// Letter paper, 720-twip margins: the body runs from 720 to 15,120 twips.
void SetPage(Report& r)
{
    r.Page.leftMargin = r.Page.rightMargin = r.Page.topMargin = r.Page.bottomMargin = 720;
}

// The text items of a page, in the order drawn, with the page they lie on.
struct PageTexts {
    std::shared_ptr<const Page> page;
    std::vector<const DrawItem*> items;
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

PageTexts Texts(const Document& d, size_t page)
{
    if (page >= d.pages.size())
        throw std::out_of_range("no such page");
    PageTexts out{d.pages.Read(page), {}};
    for (const DrawItem& item : out.page->items)
        if (item.kind == DrawItem::Text)
            out.items.push_back(&item);
    return out;
}

// The text of every item on every page, joined with blanks.
QString AllText(const Document& d)
{
    QStringList parts;
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem* item : Texts(d, p))
            parts << item->text;
    return parts.join(u' ');
}

// The first text item starting with TEXT: its page and box.
std::pair<int, QRectF> Where(const Document& d, const QString& text)
{
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem* item : Texts(d, p))
            if (item->text.startsWith(text))
                return {int(p), item->rect};
    return {-1, {}};
}

} // namespace

class TestReportTextFit : public QObject {
    Q_OBJECT

private slots:
    // A value longer than its box prints every word, each line inside the
    // box's width, and the caption below it moves down clear of it.
    void valueGrowsAndMovesWhatFollows_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<double>("shrinkTo");
        QTest::newRow("client name in a one-line cell") << kClient << 1800.0 << false << 0.0;
        QTest::newRow("employer in a grid column that shrinks first") << kEmployer << 2000.0 << true << 8.0;
        QTest::newRow("e-mail without a blank") << kEmail << 2200.0 << true << 0.0;
        QTest::newRow("2,000-character other text") << LongText() << 9000.0 << true << 0.0;
    }
    void valueGrowsAndMovesWhatFollows()
    {
        QFETCH(QString, value);
        QFETCH(double, width);
        QFETCH(bool, wordWrap);
        QFETCH(double, shrinkTo);
        Report layout(QStringLiteral("rptFit"));
        SetPage(layout);
        Section* detail = layout.SetDetail(600);
        Control* field = detail->AddField(QStringLiteral("txtValue"), QStringLiteral("Value"), 0, 0, width, 255, Arial(10));
        field->wordWrap = wordWrap;
        field->shrinkToFitSize = shrinkTo;
        field->border = true;
        detail->AddLabel(QStringLiteral("lblBelow"), QStringLiteral("Entered by:"), 0, 300, 2000, 255);
        layout.DataControl.SetRows({QStringLiteral("Value")}, {{value}});

        const Document d = RunReport(layout, nullptr);
        QVERIFY(d.faults.empty());
        // Every character of the value, in order, on lines inside the box.
        QString printed;
        double lowest = 0;
        for (const DrawItem* item : Texts(d, 0)) {
            if (item->text == QLatin1String("Entered by:"))
                continue;
            printed += item->text;
            const QFontMetricsF metrics(ToQFont(item->font));
            QVERIFY2(item->rect.left() >= 720 && item->rect.left() + metrics.horizontalAdvance(item->text) <= 720 + width + 1,
                     qPrintable(item->text));
            lowest = std::max(lowest, item->rect.bottom());
            if (shrinkTo > 0)
                QVERIFY(item->font.size >= shrinkTo);
        }
        QCOMPARE(printed.remove(u' '), QString(value).remove(u' '));
        // The caption below is clear of the value's last line, and the
        // frame holds the value's lines.
        const auto [page, below] = Where(d, QStringLiteral("Entered by:"));
        QCOMPARE(page, 0);
        QVERIFY2(below.top() >= lowest, qPrintable(QStringLiteral("%1 < %2").arg(below.top()).arg(lowest)));
        for (const DrawItem& item : d.pages.at(0).items)
            if (item.kind == DrawItem::Rect)
                QVERIFY(item.rect.bottom() >= lowest);
    }

    // Lines end between words: a word goes whole to a line of its own when
    // it fits one, and is broken only when it alone is wider than its
    // column, after a separator of its parts where it has one (a document
    // number's dashes), never inside a group of digits; a text whose widest
    // word is wider than its column is set smaller first (never below 7
    // points, or its own floor), but a word or number that fits no line even
    // then wraps at its own size.
    void wordsBreakOnlyWhenWiderThanTheColumn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("widthOf");   // the column is this text's width at 10 points, plus 20 twips
        QTest::addColumn<double>("shrinkTo");
        QTest::addColumn<QStringList>("lines"); // empty: a word wider than the column, broken to fill each line
        QTest::addColumn<double>("size");       // what every line is set at; 0: smaller than 10, down to the floor
        QTest::newRow("state in a column as wide as it") << QStringLiteral("California 95814") << QStringLiteral("California")
                                                         << 0.0 << QStringList{QStringLiteral("California"), QStringLiteral("95814")} << 10.0;
        QTest::newRow("job title") << QStringLiteral("Senior Rehabilitation Counselor") << QStringLiteral("Senior Rehabilitation")
                                   << 0.0 << QStringList{QStringLiteral("Senior Rehabilitation"), QStringLiteral("Counselor")} << 10.0;
        QTest::newRow("last name, first name") << QStringLiteral("Rodriguez-Villanueva, Maximiliana")
                                               << QStringLiteral("Rodriguez-Villanueva,") << 0.0
                                               << QStringList{QStringLiteral("Rodriguez-Villanueva,"), QStringLiteral("Maximiliana")} << 10.0;
        QTest::newRow("double-barrelled name at its hyphens") << QStringLiteral("Featherstonehaugh-Cholmondeley-Smythe")
                                                              << QStringLiteral("Featherstonehaugh-Cholmondeley-") << 0.0
                                                              << QStringList{QStringLiteral("Featherstonehaugh-Cholmondeley-"), QStringLiteral("Smythe")} << 10.0;
        QTest::newRow("document number at its dashes") << QStringLiteral("DOR-2024-000123456789-0042")
                                                        << QStringLiteral("000123456789-0042") << 0.0
                                                        << QStringList{QStringLiteral("DOR-2024-"), QStringLiteral("000123456789-0042")} << 10.0;
        QTest::newRow("word wider than its column, even at 7 points") << QStringLiteral("Featherstonehaughcholmondeley Smythe")
                                                    << QStringLiteral("Featherstone") << 0.0 << QStringList() << 10.0;
        QTest::newRow("state in a narrower column: smaller, not broken") << QStringLiteral("California")
                                                    << QStringLiteral("Californi") << 0.0
                                                    << QStringList{QStringLiteral("California")} << 0.0;
        QTest::newRow("job title: each word smaller, whole") << QStringLiteral("Senior Counselor II")
                                                    << QStringLiteral("Counselo") << 0.0
                                                    << QStringList{QStringLiteral("Senior"), QStringLiteral("Counselor"), QStringLiteral("II")} << 0.0;
        QTest::newRow("years of schooling as figures") << QStringLiteral("1234567890")
                                                    << QStringLiteral("1234567") << 0.0
                                                    << QStringList{QStringLiteral("1234567890")} << 0.0;
        QTest::newRow("word set smaller before it is broken") << QStringLiteral("Rehabilitation")
                                                              << QStringLiteral("Rehabilitat") << 7.0
                                                              << QStringList{QStringLiteral("Rehabilitation")} << 0.0;
        QTest::newRow("50-character document number that fits no line at the floor")
            << QStringLiteral("30-DOR-2024/SFV-0042/000123456789-AMEND-03/REV-B12") << QStringLiteral("0042/000123456789-AMEND-") << 5.5
            << QStringList{QStringLiteral("30-DOR-2024/SFV-"), QStringLiteral("0042/000123456789-AMEND-"), QStringLiteral("03/REV-B12")}
            << 10.0;
    }
    void wordsBreakOnlyWhenWiderThanTheColumn()
    {
        QFETCH(QString, value);
        QFETCH(QString, widthOf);
        QFETCH(double, shrinkTo);
        QFETCH(QStringList, lines);
        QFETCH(double, size);
        const QFontMetricsF ten(ToQFont(Arial(10)));
        const double width = ten.horizontalAdvance(widthOf) + 20;
        Report layout(QStringLiteral("rptWords"));
        SetPage(layout);
        Control* field = layout.SetDetail(300)->AddField(QStringLiteral("txtValue"), QStringLiteral("Value"), 0, 0, width, 255, Arial(10));
        field->shrinkToFitSize = shrinkTo;
        layout.DataControl.SetRows({QStringLiteral("Value")}, {{value}});

        const Document d = RunReport(layout, nullptr);
        QVERIFY(d.faults.empty());
        QStringList printed;
        for (const DrawItem* item : Texts(d, 0)) {
            printed << item->text;
            QVERIFY2(QFontMetricsF(ToQFont(item->font)).horizontalAdvance(item->text) <= width + 0.5, qPrintable(item->text));
            if (size > 0)
                QCOMPARE(item->font.size, size);
            else
                QVERIFY(item->font.size < 10 && item->font.size >= std::max(shrinkTo, 7.0));
        }
        if (!lines.isEmpty()) {
            QCOMPARE(printed, lines);
            return;
        }
        // Each line of the broken word as full as the column lets it be.
        QCOMPARE(printed.join(u' ').remove(u' '), QString(value).remove(u' '));
        QVERIFY(printed.size() >= 3);
        for (qsizetype i = 0; i + 2 < printed.size(); ++i)
            QVERIFY2(ten.horizontalAdvance(printed.at(i) + printed.at(i + 1).front()) > width, qPrintable(printed.at(i)));
        QCOMPARE(printed.last(), QStringLiteral("Smythe"));
    }

    // A pasted run of 5,000 characters without a blank (a string of figures,
    // a link) is cut into lines each as full as the column lets it be, after
    // the last separator of its parts (a dot, a slash) that a line holds.
    void pastedRunIsCutIntoFullLines_data()
    {
        QTest::addColumn<QString>("part");  // repeated to 5,000 characters
        QTest::newRow("figures") << QStringLiteral("0123456789");
        QTest::newRow("link") << QStringLiteral("www.rehabilitation.ca.gov/caseload/2024/000123456789/");
        QTest::newRow("letters") << QStringLiteral("Featherstonehaughcholmondeley");
    }
    void pastedRunIsCutIntoFullLines()
    {
        QFETCH(QString, part);
        QString value;
        while (value.size() < 5000)
            value += part;
        value.truncate(5000);
        const double width = 9000;
        Report layout(QStringLiteral("rptPasted"));
        SetPage(layout);
        layout.SetDetail(300)->AddField(QStringLiteral("txtValue"), QStringLiteral("Value"), 0, 0, width, 255, Arial(10));
        layout.DataControl.SetRows({QStringLiteral("Value")}, {{value}});

        const Document d = RunReport(layout, nullptr);
        QVERIFY(d.faults.empty());
        QStringList printed;
        for (size_t p = 0; p < d.pages.size(); ++p)
            for (const DrawItem* item : Texts(d, p))
                printed << item->text;
        // Each line the longest start of the rest that fits, cut back to
        // just after a separator followed by a letter or figure when it holds one.
        const QFontMetricsF ten(ToQFont(Arial(10)));
        QStringList expected;
        for (qsizetype from = 0; from < value.size();) {
            qsizetype n = 1;
            while (from + n < value.size() && ten.horizontalAdvance(value.mid(from, n + 1)) <= width)
                ++n;
            qsizetype cut = n;
            for (qsizetype i = n; from + n < value.size() && i > 1; --i)
                if (!value.at(from + i - 1).isLetterOrNumber() && value.at(from + i).isLetterOrNumber()) {
                    cut = i;
                    break;
                }
            expected << value.mid(from, cut);
            from += cut;
        }
        QVERIFY(expected.size() > 40);
        QCOMPARE(printed, expected);
    }

    // A framed text keeps its first line off the frame's top rule and its
    // last line (with its letters' tails, which a line's height hardly
    // leaves room below) as far off the bottom one, on each page
    // where a long text goes on over a page break.
    void framedTextKeepsOffItsRules_data()
    {
        QTest::addColumn<double>("above");  // the report header's height: where the text starts on page 1
        QTest::newRow("on one page") << 600.0;
        for (double above : {11000.0, 11115.0, 11230.0, 11345.0})
            QTest::addRow("over a page break, starting at %d", int(above)) << above;
    }
    void framedTextKeepsOffItsRules()
    {
        QFETCH(double, above);
        Report layout(QStringLiteral("rptFramed"));
        SetPage(layout);
        layout.SetReportHeader(above);
        Section* detail = layout.SetDetail(300);
        detail->splitAcrossPages = true;  // a letter: it starts where it is
        Control* field = detail->AddField(QStringLiteral("txtReason"), QStringLiteral("Reason"), 0, 0, 9000, 255, Arial(10));
        field->border = true;
        field->canGrow = true;
        layout.DataControl.SetRows({QStringLiteral("Reason")}, {{LongText()}});

        const Document d = RunReport(layout, nullptr);
        QVERIFY(d.faults.empty());
        QCOMPARE(int(d.pages.size()), above > 1000 ? 2 : 1);
        for (size_t p = 0; p < d.pages.size(); ++p) {
            const std::shared_ptr<const Page> page = d.pages.Read(p);
            const DrawItem* frame = nullptr;
            for (const DrawItem& item : page->items)
                if (item.kind == DrawItem::Rect && item.frame)
                    frame = &item;
            QVERIFY(frame);
            // Within the body, between the margins.
            QVERIFY(frame->rect.top() >= 720 - 0.5 && frame->rect.bottom() <= 15840 - 720 + 0.5);
            const PageTexts texts = Texts(d, p);
            QVERIFY(!texts.items.empty());
            for (const DrawItem* t : texts) {
                QVERIFY2(t->rect.top() >= frame->rect.top() + kFramedTextMargin - 0.5, qPrintable(t->text));
                QVERIFY2(t->rect.bottom() <= frame->rect.bottom() - kFramedTextMarginBelow + 0.5, qPrintable(t->text));
            }
        }
        QCOMPARE(AllText(d).remove(u' '), LongText().remove(u' '));
    }

    // A value the layout keeps from growing (a page footer holds its
    // height; a slanted head keeps to its line) is cut and reported once,
    // however many pages repeat it; the values that fit are not reported.
    void cutValueIsReportedAsLayoutFault()
    {
        Report layout(QStringLiteral("rptFooterName"));
        SetPage(layout);
        Section* detail = layout.SetDetail(300);
        detail->AddField(QStringLiteral("txtRow"), QStringLiteral("Row"), 0, 0, 3000, 255);
        Section* head = layout.SetPageHeader(1200);
        Control* slanted = head->AddField(QStringLiteral("txtSlanted"), {}, 0, 0, 600, 600);
        slanted->angle = 45;
        Section* footer = layout.SetPageFooter(300);
        footer->AddField(QStringLiteral("txtCounselor"), {}, 0, 0, 1500, 255);
        footer->AddField(QStringLiteral("txtShort"), {}, 6000, 0, 1500, 255);
        std::vector<QVariantList> rows;
        for (int i = 0; i < 120; ++i)
            rows.push_back({QStringLiteral("Row %1").arg(i)});
        layout.DataControl.SetRows({QStringLiteral("Row")}, rows);
        layout.Ctl(QStringLiteral("txtCounselor")).SetText(QStringLiteral("Counselor: Rachel Whitfield-Montgomery"));
        layout.Ctl(QStringLiteral("txtShort")).SetText(QStringLiteral("Office 7"));
        layout.Ctl(QStringLiteral("txtSlanted")).SetText(kEmployer);

        const Document d = RunReport(layout, nullptr);
        QVERIFY(d.pages.size() >= 2);
        QCOMPARE(int(d.faults.size()), 2);
        const LayoutFault footerFault{QStringLiteral("rptFooterName"), QStringLiteral("PageFooter"),
                                      QStringLiteral("txtCounselor"), QStringLiteral("Counselor: Rachel Whitfield-Montgomery")};
        const LayoutFault headFault{QStringLiteral("rptFooterName"), QStringLiteral("PageHeader"),
                                    QStringLiteral("txtSlanted"), kEmployer};
        QVERIFY(std::find(d.faults.begin(), d.faults.end(), footerFault) != d.faults.end());
        QVERIFY(std::find(d.faults.begin(), d.faults.end(), headFault) != d.faults.end());
        // The footer kept its place at the foot of each page.
        for (size_t p = 0; p < d.pages.size(); ++p) {
            for (const DrawItem* item : Texts(d, p))
                if (item->text.startsWith(QLatin1String("Counselor")))
                    QCOMPARE(item->rect.top(), 15840.0 - 720 - 300);
        }
    }

    // A signature line with its caption and date between two long notes in
    // a section taller than a page: wherever the page break falls (the first
    // note grows a sentence at a time), the block prints on one page, the
    // caption and date on one level with the line below them, and nothing of
    // the notes is lost.
    void signatureBlockMovesWholeToNextPage()
    {
        QSet<int> pagesOfBlock;
        QSet<int> splitNotes;
        for (int sentences = 60; sentences <= 120; ++sentences) {
            Report layout(QStringLiteral("rptSigned"));
            SetPage(layout);
            Section* detail = layout.SetDetail(1300);
            Control* note = detail->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 0, 0, 10800, 255);
            note->canGrow = true;
            detail->AddLine(QStringLiteral("linSignature"), 2600, 900, 7000, 900);
            detail->AddLabel(QStringLiteral("lblSignature"), QStringLiteral("Client Signature:"), 0, 700, 2500, 255);
            detail->AddLabel(QStringLiteral("lblDate"), QStringLiteral("Date:"), 7200, 700, 600, 255);
            detail->AddField(QStringLiteral("txtDate"), QStringLiteral("Signed"), 7900, 700, 1400, 255);
            detail->AddLabel(QStringLiteral("lblSignedFor"), QStringLiteral("Signed for the agency"), 2600, 960, 4000, 255);
            Control* more = detail->AddField(QStringLiteral("txtMore"), QStringLiteral("More"), 0, 1300, 10800, 255);
            more->canGrow = true;
            detail->height = 1600;
            detail->KeepTogether({QStringLiteral("linSignature"), QStringLiteral("lblSignature"), QStringLiteral("lblDate"),
                                  QStringLiteral("txtDate"), QStringLiteral("lblSignedFor")});
            QString text;
            for (int i = 0; i < sentences; ++i)
                text += QStringLiteral("Sentence %1 of the counselor's note on the client's progress at the placement. ").arg(i);
            QString after;
            for (int i = 0; i < 40; ++i)
                after += QStringLiteral("Afterword %1 on the services the client was referred to after the plan. ").arg(i);
            layout.DataControl.SetRows({QStringLiteral("Note"), QStringLiteral("Signed"), QStringLiteral("More")},
                                       {{text.trimmed(), QStringLiteral("03/15/26"), after.trimmed()}});

            const Document d = RunReport(layout, nullptr);
            QVERIFY(d.faults.empty());
            const auto [captionPage, caption] = Where(d, QStringLiteral("Client Signature:"));
            const auto [datePage, date] = Where(d, QStringLiteral("03/15/26"));
            const auto [forPage, signedFor] = Where(d, QStringLiteral("Signed for the agency"));
            QVERIFY(captionPage >= 0);
            QCOMPARE(datePage, captionPage);
            QCOMPARE(forPage, captionPage);
            QCOMPARE(date.top(), caption.top());
            int lines = 0;
            for (const DrawItem& item : d.pages.at(size_t(captionPage)).items)
                if (item.kind == DrawItem::Line && item.p1.y() > caption.top() && item.p1.y() < signedFor.top())
                    ++lines;
            QCOMPARE(lines, 1);
            QVERIFY(AllText(d).contains(QStringLiteral("Sentence %1 of").arg(sentences - 1)));
            QVERIFY(AllText(d).contains(QStringLiteral("Afterword 39 on")));
            pagesOfBlock.insert(captionPage);
            if (Where(d, QStringLiteral("Sentence 0 ")).first != Where(d, QStringLiteral("Sentence %1 ").arg(sentences - 1)).first)
                splitNotes.insert(sentences);
        }
        // The block was seen on either side of the break, and the note split.
        QVERIFY(pagesOfBlock.contains(0) && pagesOfBlock.contains(1));
        QVERIFY(!splitNotes.isEmpty());
    }

    // A section kept with the next (a milestone and its dated line below)
    // never ends a page alone.
    void sectionKeptWithNextGoesWithIt()
    {
        // Rows then the milestone (a group footer) and its date (the report
        // footer): as the rows grow, the page break passes between them.
        for (int rows = 40; rows <= 52; ++rows) {
            Report dated(QStringLiteral("rptDated"));
            SetPage(dated);
            dated.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Grp"), 0, 300);
            dated.SetDetail(300)->AddField(QStringLiteral("txtRow"), QStringLiteral("Row"), 0, 0, 4000, 255);
            Section* milestone = dated.GroupFooter(QStringLiteral("GroupHeader1"));
            milestone->AddLabel(QStringLiteral("lblMilestone"), QStringLiteral("Job placement reached"), 0, 0, 4000, 255);
            milestone->keepWithNext = true;
            dated.SetReportFooter(300)->AddLabel(QStringLiteral("lblDate"), QStringLiteral("Reached on 03/15/26"), 0, 0, 4000, 255);
            std::vector<QVariantList> data;
            for (int i = 0; i < rows; ++i)
                data.push_back({QStringLiteral("G"), QStringLiteral("Row %1").arg(i)});
            dated.DataControl.SetRows({QStringLiteral("Grp"), QStringLiteral("Row")}, data);

            const Document doc = RunReport(dated, nullptr);
            const int milestonePage = Where(doc, QStringLiteral("Job placement reached")).first;
            const int datePage = Where(doc, QStringLiteral("Reached on")).first;
            QVERIFY(milestonePage >= 0);
            QVERIFY2(milestonePage == datePage, qPrintable(QStringLiteral("%1 rows").arg(rows)));
            QVERIFY(AllText(doc).contains(QStringLiteral("Row %1").arg(rows - 1)));
        }
    }

    // A block kept together that is taller than a page has to be cut: the
    // engine prints all of it and reports the cut block as a layout fault.
    void blockTallerThanPageIsReported()
    {
        Report layout(QStringLiteral("rptSigned"));
        SetPage(layout);
        Section* detail = layout.SetDetail(600);
        Control* note = detail->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 0, 0, 10800, 255);
        note->canGrow = true;
        detail->AddLabel(QStringLiteral("lblSignature"), QStringLiteral("Client Signature:"), 0, 300, 2500, 255);
        detail->KeepTogether({QStringLiteral("txtNote"), QStringLiteral("lblSignature")});
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("Sentence %1 of the counselor's note on the client's progress at the placement. ").arg(i);
        layout.DataControl.SetRows({QStringLiteral("Note")}, {{text.trimmed()}});

        const Document d = RunReport(layout, nullptr);
        QVERIFY(d.pages.size() >= 2);
        QVERIFY(AllText(d).contains(QStringLiteral("Sentence 199 of")));
        QVERIFY(AllText(d).contains(QStringLiteral("Client Signature:")));
        const LayoutFault split{QStringLiteral("rptSigned"), QStringLiteral("Detail"), QStringLiteral("txtNote+lblSignature"),
                                QStringLiteral("split across pages")};
        QCOMPARE(int(d.faults.size()), 1);
        QVERIFY(d.faults.front() == split);
    }

    // A block naming a control its section does not have is a layout fault
    // found when the layout is built.
    void keepingAnUnknownControlFails()
    {
        Report layout(QStringLiteral("rptSigned"));
        Section* detail = layout.SetDetail(600);
        detail->AddLabel(QStringLiteral("lblSignature"), QStringLiteral("Client Signature:"), 0, 0, 2500, 255);
        QVERIFY_THROWS_EXCEPTION(ReportError, detail->KeepTogether({QStringLiteral("lblSignature"), QStringLiteral("linMissing")}));
    }
};

QTEST_MAIN(TestReportTextFit)

#include "tst_report_textfit.moc"
