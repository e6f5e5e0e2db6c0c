// The report engine on small fixture layouts: the format function, group
// breaks with a new page per group, sub-totals, "Page n of N", sub-reports
// that grow, flow across pages or collapse, two-column details, and texts
// painted where QPainter::drawText puts them; the output read back from PDF
// files with pdftotext.
#include "ReportTestUtil.h"

#include "platform/report/ReportFormat.h"
#include "platform/ui/ReportViewer.h"
#include "reports/base/ReportFrame.h"

#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>

#include <QDate>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace report;

namespace {

// Gives nested braces a definite type, so that an inner brace list in a call becomes one row, its
// values in the order of the column names passed beside it to SetRows.
std::vector<QVariantList> Rows(std::initializer_list<QVariantList> rows) { return rows; }

// A layout of the family (logo only) with the standard page footer.
class FixtureLayout : public ReportFrame {
public:
    // The start kind is handed on to the frame. What is added here gives the heights that the
    // tests below reckon with.
    explicit FixtureLayout(StartKind kind = StartKind::LogoOnly) : ReportFrame(QStringLiteral("rptFixture"), kind)
    {
        // In twips, 1440 to the inch, so half an inch a side. On letter paper (15840 high) with
        // the header of 300 and the footer of 540 below, the body starts at 720 + 300 = 1020 and
        // ends at 15840 - 720 - 540 = 14580: 13,560 twips a page. Changing a margin or a section
        // height here moves the page breaks and positions that the tests expect.
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        SetPageHeader(300)->AddLabel(QStringLiteral("lblHead"), QStringLiteral("Fixture Head"), 0, 0, 4000, 255);
        // 10800 is the letter width of 12240 less the two margins. The caption set after it is
        // looked up by control name, so that control has to exist by then.
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
        SetCaption(QStringLiteral("lblReportName"), QStringLiteral("Report - Fixture"));
    }
    // Public way to a caption by control name, going through the frame's own Ctl lookup.
    void SetCaption(const QString& name, const QString& text) { Ctl(name).SetCaption(text); }
    // Lets a test act in the format event without a class of its own. The lambdas given to it
    // capture locals by reference, so those locals have to live until the last run of the layout
    // is over.
    std::function<void(Section&)> onFormat;
    // The frame's own formatting comes first, so the test's hook sees its results and has the last
    // word on the section. An unset hook is skipped, as calling an empty std::function throws.
    void Format(Section& s) override
    {
        ReportFrame::Format(s);
        if (onFormat)
            onFormat(s);
    }
};

// A sub-report of N rows, each one line "Row k".
class RowsSubReport : public ReportFrame {
public:
    // N may be 0: the layout then has a detail section but no rows, which is how a collapsing
    // sub-report is made below.
    explicit RowsSubReport(int n) : ReportFrame(QStringLiteral("subRows"), StartKind::SubReport)
    {
        // A row is 300 twips high, so N rows ask for 300 * N: 60 rows make 18,000, more than the
        // 13,560 of a fixture page.
        SetDetail(300)->AddField(QStringLiteral("txtRow"), QStringLiteral("Name"), 0, 0, 3000, 255);
        std::vector<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({QStringLiteral("Row %1").arg(i)});
        // The column name is the one that the field above is bound to; the data has this single
        // column.
        DataControl.SetRows({QStringLiteral("Name")}, rows);
    }
};

// The first text item TEXT, copied (a page read back goes with its reading).
std::optional<DrawItem> FindText(const Document& d, const QString& text, int* page = nullptr)
{
    // Goes through the pages in order and through a page's items in their stored order. The whole
    // text must be equal, so "Row 1" does not find "Row 10".
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem& item : d.pages[p].items)
            if (item.kind == DrawItem::Text && item.text == text) {
                // The index counts from 0 and is written on a match alone; callers start it at -1
                // to tell a miss from page 0.
                if (page)
                    *page = int(p);
                // The copy stays valid after the page that held the item has been let go, which a
                // pointer into the page would not promise.
                return item;
            }
    return std::nullopt;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot named like a test with _data
// added is not a test itself: it fills the table of rows that the test of that name is run on,
// once per row.
class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void formatValue_data();
    void formatValue();
    void groupsStartPagesAndCountPages();
    void growingSubReportPushesDownAndFlows();
    void emptySubReportCollapses();
    void twoColumnsFillAcrossThenDown();
    void fieldsFollowColumnsOfNewRows();
    void failingEventNamesLayoutAndSection();
    void plainTextFollowsLinesThenColumns();
    void pageBreakControlAndGroupHeaders();
    void previewWindowPages();
    void beforePrintGivesCellsOneHeight();
    void slantedTextRisesAtFortyFiveDegrees();
    void textsPaintWhereThePainterPutsThem_data();
    void textsPaintWhereThePainterPutsThem();
    void nestedSubReportsAndCheckBoxes();
    void longTextSplitsBetweenLines();
    void framedTextKeepsOffItsFrame();
    void textShrinksToFitItsBox();
    void captionsMoveWithTheirValues();
};

// One row per value and format pair. The columns added here are matched by name and type with the
// QFETCH lines of formatValue, so a renamed column has to be changed in both.
void TestReportEngine::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // An invalid QVariant, standing for a database NULL. The rows that use it expect an empty text
    // whatever their format.
    const QVariant null;
    // Formats and results are kept as plain char texts and turned into QString in the loop below
    // as Latin-1, so keep them within that range.
    struct Case { const char* name; QVariant value; const char* format; const char* expected; };
    // Rules the rows pin down: halves round away from zero (2.5 gives 3, -2.5 gives -3, -0.125
    // gives -0.13), and 1.005 gives 1.01 although its double lies just below the half. The sign is
    // settled after rounding: -0.001 with two decimals prints $0.00, not ($0.00). A text that is
    // not a number passes through unchanged, while "12.5" is formatted as one. "#" prints nothing
    // for 0, where "0" and "#0" print 0. Phone digits are placed only when there are ten of them;
    // a short number such as 12345678 is padded for the nine-digit mask.
    const Case cases[] = {
        {"date iso", QStringLiteral("2024-03-05"), "mm/dd/yyyy", "03/05/2024"},
        {"date time", QStringLiteral("2024-03-05 14:30:00"), "MM/DD/YYYY", "03/05/2024"},
        {"date value", QDate(2024, 12, 1), "mm/dd/yyyy", "12/01/2024"},
        {"date no format", QDate(2024, 1, 9), "", "01/09/2024"},
        {"date null", null, "mm/dd/yyyy", ""},
        {"date text", QStringLiteral("unknown"), "mm/dd/yyyy", "unknown"},
        {"phone", QStringLiteral("9165550123"), "(000) 000-0000", "(916) 555-0123"},
        {"phone number", qlonglong(9165550123), "(000) 000-0000", "(916) 555-0123"},
        {"phone short", QStringLiteral("5550123"), "(000) 000-0000", "5550123"},
        {"phone punctuated", QStringLiteral("916-555-0123"), "(000) 000-0000", "916-555-0123"},
        {"phone null", null, "(000) 000-0000", ""},
        // An empty phone box is stored as 0 (or left an empty text): nothing prints.
        {"phone stored empty box", 0, "(000) 000-0000", ""},
        {"phone zero text", QStringLiteral("0"), "(000) 000-0000", ""},
        {"phone zero double", 0.0, "(000) 000-0000", ""},
        {"phone empty text", QString(), "(000) 000-0000", ""},
        {"phone ten zeros", QStringLiteral("0000000000"), "(000) 000-0000", "(000) 000-0000"},
        {"ssn stored empty box", 0, "000-00-0000", ""},
        {"ssn", QStringLiteral("123456789"), "000-00-0000", "123-45-6789"},
        {"ssn padded", 12345678, "000-00-0000", "012-34-5678"},
        {"ssn text", QStringLiteral("12-AB"), "000-00-0000", "12-AB"},
        {"000", 5, "000", "005"},
        {"000 text", QStringLiteral("12"), "000", "012"},
        {"00", 3, "00", "03"},
        {"# count", 7, "#", "7"},
        {"# zero", 0, "#", ""},
        {"# half", 2.5, "#", "3"},
        {"# minus half", -2.5, "#", "-3"},
        {"# text", QStringLiteral("OST"), "#", "OST"},
        {"# null", null, "#", ""},
        {"0 zero", 0, "0", "0"},
        {"0 negative", -4, "0", "-4"},
        {"#0", 0, "#0", "0"},
        {"#0.00", 1.005, "#0.00", "1.01"},
        {"#0.00 neg", -0.125, "#0.00", "-0.13"},
        {"#,##0", 1234567, "#,##0", "1,234,567"},
        {"#,##0 small", 12, "#,##0", "12"},
        {"#,##0 zero", 0, "#,##0", "0"},
        {"$#,##0", 1234.5, "$#,##0", "$1,235"},
        {"$#,##0.00", 1234.5, "$#,##0.00", "$1,234.50"},
        {"$#,##0.00 half", 0.125, "$#,##0.00", "$0.13"},
        {"$ neg section", -1234.5, "$#,##0.00;($#,##0.00)", "($1,234.50)"},
        {"$ pos section", 99.999, "$#,##0.00;($#,##0.00)", "$100.00"},
        {"$ whole neg", -1234.5, "$#,##0;($#,##0)", "($1,235)"},
        {"$ tiny neg", -0.001, "$#,##0.00;($#,##0.00)", "$0.00"},
        {"# neg section", -1500, "#,##0;-#,##0", "-1,500"},
        {"$ text", QStringLiteral("n/a"), "$#,##0.00", "n/a"},
        {"$ numeric text", QStringLiteral("12.5"), "$#,##0.00", "$12.50"},
        {"$ null", null, "$#,##0.00;($#,##0.00)", ""},
        {"plain text", QStringLiteral("Abc"), "", "Abc"},
    };
    // The case name becomes the row's tag, shown when the row fails and usable to run that row by
    // itself.
    for (const Case& c : cases)
        QTest::newRow(c.name) << c.value << QString::fromLatin1(c.format) << QString::fromLatin1(c.expected);
}

void TestReportEngine::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The single check for the whole table: value and format go in, the printed text comes out,
    // and no layout or document is involved.
    QCOMPARE(FormatValue(value, format), expected);
}

// Six rows make four groups, so four pages. The positions are checked through the text of the PDF,
// the page numbers also from inside the header's event.
void TestReportEngine::groupsStartPagesAndCountPages()
{
    FixtureLayout layout;
    // Header and footer are both 400 high, and a new group starts where the value of column Client
    // changes from one row to the next.
    Section* group = layout.AddGroup(QStringLiteral("ClientHeader"), QStringLiteral("ClientFooter"),
                                     QStringLiteral("Client"), 400, 400);
    // The first group is excepted, otherwise page 1 would hold no group at all and the four groups
    // would need five pages.
    group->newPageEachButFirst = true;
    group->AddField(QStringLiteral("txtClient"), QStringLiteral("Client"), 0, 0, 4000, 255);
    layout.SetDetail(300)->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 360, 0, 4000, 255);
    // The footer was made together with the group; it is fetched by the name of the header, not by
    // its own.
    Section* footer = layout.GroupFooter(QStringLiteral("ClientHeader"));
    footer->AddLabel(QStringLiteral("lblTotal"), QStringLiteral("Units:"), 0, 0, 900, 255);
    // No function is set here, so the expected results rest on the default being a sum: for Client
    // A it is 1000 + 500, printed 1,500. A sub-total starts afresh with the next group.
    Control* sum = footer->AddField(QStringLiteral("txtUnits"), QStringLiteral("Units"), 900, 0, 1200, 255, {}, QStringLiteral("#,##0"));
    sum->summaryType = SummaryType::SubTotal;
    // Counts the values of Note, not the rows. The last group has two rows, but the second one's
    // Note is NULL, so its count is 1.
    Control* count = footer->AddField(QStringLiteral("txtCount"), QStringLiteral("Note"), 2400, 0, 1200, 255, {}, QStringLiteral("0"));
    count->summaryType = SummaryType::SubTotal;
    count->summaryFunc = SummaryFunc::Count;
    Section* reportFooter = layout.SetReportFooter(300);
    reportFooter->AddLabel(QStringLiteral("lblGrand"), QStringLiteral("Grand:"), 0, 0, 900, 255);
    // Runs over all the groups: 1000 + 500 + 7 + 3 + 1 + 2 = 1,513, printed once in the report
    // footer on the last page.
    reportFooter->AddField(QStringLiteral("txtGrand"), QStringLiteral("Units"), 900, 0, 3000, 255, {}, QStringLiteral("#,##0"))
        ->summaryType = SummaryType::GrandTotal;
    // Keys compare exactly: "client b" is a group of its own after "Client B";
    // two NULL keys in a row are one group.
    layout.DataControl.SetRows({QStringLiteral("Client"), QStringLiteral("Note"), QStringLiteral("Units")},
                               Rows({{QStringLiteral("Client A"), QStringLiteral("Note A1"), 1000},
                                     {QStringLiteral("Client A"), QStringLiteral("Note A2"), 500},
                                     {QStringLiteral("Client B"), QStringLiteral("Note B1"), 7},
                                     {QStringLiteral("client b"), QStringLiteral("Note b2"), 3},
                                     {QVariant(), QStringLiteral("Note N1"), 1},
                                     {QVariant(), QVariant(), 2}}));
    // The header's event sees the page that its group starts.
    QList<int> headerPages;
    // Records the page number as the header's event sees it. If the event came before the page
    // change, the list would start 1, 1, 2 instead of 1, 2, 3.
    layout.onFormat = [&](Section& s) {
        if (s.name == QLatin1String("ClientHeader"))
            headerPages << layout.PageNumber();
    };
    const Document doc = RunReport(layout, nullptr);
    // Compared before the second run further down, since the hook is still set then and adds to
    // the same list.
    QCOMPARE(headerPages, (QList<int>{1, 2, 3, 4}));
    QTemporaryDir dir;
    // The document is written as a PDF into the temporary directory and read back as one text per
    // page. The directory goes with its object, so it is declared outside the call.
    const QStringList pages = PdfPagesOf(doc, dir, QStringLiteral("groups.pdf"));
    QCOMPARE(pages.size(), 4);
    // One list per page. "Units: 1,500 2" is the label, the sum and the count on one line, with
    // the wide gaps between them squeezed to single spaces.
    const QStringList expected[] = {
        {QStringLiteral("Client A"), QStringLiteral("Note A1"), QStringLiteral("Note A2"), QStringLiteral("Units: 1,500 2")},
        {QStringLiteral("Client B"), QStringLiteral("Note B1"), QStringLiteral("Units: 7 1")},
        {QStringLiteral("client b"), QStringLiteral("Note b2"), QStringLiteral("Units: 3 1")},
        {QStringLiteral("Note N1"), QStringLiteral("Units: 3 1"), QStringLiteral("Grand: 1,513")},
    };
    // The group's texts differ from page to page, while the page header and the footer with its
    // "Page n of 4" have to be on all four. The total of 4 can be known only once the whole report
    // is laid out.
    for (int p = 0; p < 4; ++p) {
        const QString text = Squeezed(pages.at(p));
        for (const QString& e : expected[p])
            QVERIFY2(text.contains(e), qPrintable(QStringLiteral("page %1 lacks %2: %3").arg(p + 1).arg(e, text)));
        QVERIFY2(text.contains(QStringLiteral("Fixture Head")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Page %1 of 4").arg(p + 1)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Report - Fixture")));
    }
    // The second group must not begin on the first group's page, where there would be ample room
    // for it.
    QVERIFY(!Squeezed(pages.at(0)).contains(QStringLiteral("Client B")));

    // A second run of the same layout numbers its pages from 1 again.
    const Document again = RunReport(layout, nullptr);
    // Page count, sums and groups have to be reset by a run: leftovers from the first one could
    // add or join pages.
    QCOMPARE(int(again.pages.size()), 4);
}

// A control in the middle of the detail grows far past its design height, so what stands below it
// has to move down and the section has to go on over a page end.
void TestReportEngine::growingSubReportPushesDownAndFlows()
{
    FixtureLayout layout;
    Section* detail = layout.SetDetail(1000);
    detail->AddLabel(QStringLiteral("lblBefore"), QStringLiteral("Before the list"), 0, 0, 4000, 255);
    // Designed from 300 to 600, with the next label at 700. The gap of 100 between them is what
    // must be left when the list has grown.
    Control* sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubRows"), 0, 300, 6000, 300);
    detail->AddLabel(QStringLiteral("lblAfter"), QStringLiteral("After the list"), 0, 700, 4000, 255);
    // The child is created in the parent's event, as layouts do.
    layout.onFormat = [&](Section& s) {
        // The hook holds the control's pointer, which belongs to the detail section of the layout.
        // The size of the child is therefore known only after the format event, and the engine has
        // to measure it then.
        if (s.kind == SectionKind::Detail)
            sub->subReport = std::make_shared<RowsSubReport>(60);
    };
    const Document doc = RunReport(layout, nullptr);
    QCOMPARE(int(doc.pages.size()), 2);  // 60 rows of 300 twips do not fit one page
    // The three stay at -1 if a text is not found, so they cannot pass for page 0 by chance.
    int firstPage = -1, lastPage = -1, afterPage = -1;
    QVERIFY(FindText(doc, QStringLiteral("Row 1"), &firstPage));
    const std::optional<DrawItem> last = FindText(doc, QStringLiteral("Row 60"), &lastPage);
    const std::optional<DrawItem> after = FindText(doc, QStringLiteral("After the list"), &afterPage);
    // Both are dereferenced below, which is allowed only when they hold an item.
    QVERIFY(last && after);
    // On page 1 the list starts at 1020 + 300 = 1320, leaving 13,260 twips above the footer, room
    // for 44 rows of 300. The others, with the label after them, have to go on to page 2.
    QCOMPARE(firstPage, 0);
    QCOMPARE(lastPage, 1);
    // The row's top plus its height of 300 is the end of the list; comparing tops works because
    // both items lie on the same page, as checked just above.
    QCOMPARE(afterPage, 1);
    // Pushed down by the growth: 100 twips below the list's end, as designed.
    QCOMPARE(after->rect.top(), last->rect.top() + 300 + 100);

    QTemporaryDir dir;
    const QStringList pages = PdfPagesOf(doc, dir, QStringLiteral("sub.pdf"));
    QCOMPARE(pages.size(), 2);
    // The same order is asked of the PDF's text, where a label left at its designed place would be
    // read too early.
    QVERIFY(pages.at(1).indexOf(QStringLiteral("Row 60")) < pages.at(1).indexOf(QStringLiteral("After the list")));
    QVERIFY(Squeezed(pages.at(1)).contains(QStringLiteral("Page 2 of 2")));
    // The page header of page 2 comes before the rows that flowed over.
    QVERIFY(pages.at(1).indexOf(QStringLiteral("Fixture Head")) < pages.at(1).indexOf(QStringLiteral("Row 60")));
}

// The opposite of growth: with no rows the sub-report takes no height, and both the controls below
// it and the section itself close up.
void TestReportEngine::emptySubReportCollapses()
{
    FixtureLayout layout;
    Section* detail = layout.SetDetail(1000);
    // The height of 600 is what has to vanish; the label's gap of 100 below it stays.
    Control* sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubRows"), 0, 0, 6000, 600);
    detail->AddLabel(QStringLiteral("lblAfter"), QStringLiteral("After the list"), 0, 700, 4000, 255);
    layout.SetReportFooter(300)->AddLabel(QStringLiteral("lblEnd"), QStringLiteral("End of report"), 0, 0, 4000, 255);
    layout.onFormat = [&](Section& s) {
        // A child of zero rows is still a child: the control is not left without a sub-report, the
        // report in it just has nothing to print.
        if (s.kind == SectionKind::Detail)
            sub->subReport = std::make_shared<RowsSubReport>(0);
    };
    const Document doc = RunReport(layout, nullptr);
    const std::optional<DrawItem> head = FindText(doc, QStringLiteral("Fixture Head"));
    const std::optional<DrawItem> after = FindText(doc, QStringLiteral("After the list"));
    const std::optional<DrawItem> end = FindText(doc, QStringLiteral("End of report"));
    QVERIFY(head && after && end);
    // Top margin plus page header, 1020. The label is expected at 1020 + 700 - 600 = 1120, the
    // report footer at 1020 + 1000 - 600 = 1420.
    const double detailTop = 720 + 300;
    QCOMPARE(after->rect.top(), detailTop + 700 - 600);  // moved up by the sub-report's height
    QCOMPARE(end->rect.top(), detailTop + 1000 - 600);   // and the section shrank with it
}

// A layout run again on rows of other columns binds its fields by the new
// columns' names, in any case, and a column that is gone prints empty.
void TestReportEngine::fieldsFollowColumnsOfNewRows()
{
    // One layout object serves all three runs; only its rows are replaced in between, so a binding
    // by column number kept from an earlier run would show.
    FixtureLayout layout;
    Section* detail = layout.SetDetail(300);
    // Name stands left of City and is added first, which gives the order of the words expected
    // below.
    detail->AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 255);
    detail->AddField(QStringLiteral("txtCity"), QStringLiteral("City"), 4000, 0, 3000, 255);
    // Runs the layout and gathers the texts by position: the band from 1000 to 2000 holds the
    // detail that starts at 1020, but not the page header at 720 nor the footer near the page's
    // end.
    auto printed = [&] {
        QStringList words;
        for (const Page& page : RunReport(layout, nullptr).pages)
            for (const DrawItem& item : page.items)
                if (item.kind == DrawItem::Text && item.rect.top() > 1000 && item.rect.top() < 2000)  // the detail rows
                    words << item.text;
        // An empty field leaves no text item behind, so a missing column shows as a shorter list
        // and not as an empty word.
        return words;
    };
    layout.DataControl.SetRows({QStringLiteral("Name"), QStringLiteral("City")},
                               Rows({{QStringLiteral("Ada"), QStringLiteral("Reno")}}));
    QCOMPARE(printed(), QStringList({QStringLiteral("Ada"), QStringLiteral("Reno")}));
    // The columns are swapped and written in another case. A field bound by position would print
    // Elko under Name.
    layout.DataControl.SetRows({QStringLiteral("CITY"), QStringLiteral("name")},
                               Rows({{QStringLiteral("Elko"), QStringLiteral("Bo")}}));
    QCOMPARE(printed(), QStringList({QStringLiteral("Bo"), QStringLiteral("Elko")}));
    // City has no column any more. That is no error for a bound field, unlike asking for a missing
    // column in code, which fails the run.
    layout.DataControl.SetRows({QStringLiteral("Name")}, Rows({{QStringLiteral("Cy")}}));
    QCOMPARE(printed(), QStringList({QStringLiteral("Cy")}));
}

// Five rows in two columns should lie as 1 2, 3 4, 5. Filling down first would put Person2 below
// Person1 instead.
void TestReportEngine::twoColumnsFillAcrossThenDown()
{
    FixtureLayout layout;
    Section* detail = layout.SetDetail(400);
    // The row data is not changed for this: the section repeats across the page, and a new line of
    // 400 twips starts after two rows.
    detail->columnCount = 2;
    detail->AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 255);
    std::vector<QVariantList> rows;
    // An odd number of rows, so the last line is half empty and must still be printed.
    for (int i = 1; i <= 5; ++i)
        rows.push_back({QStringLiteral("Person%1").arg(i)});
    layout.DataControl.SetRows({QStringLiteral("Name")}, rows);
    const Document doc = RunReport(layout, nullptr);
    QTemporaryDir dir;
    const QStringList pages = PdfPagesOf(doc, dir, QStringLiteral("columns.pdf"));
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pages.at(0).split(u'\n');
    // Gives the index of the first line with the word, or -1. The word boundaries keep the word
    // from matching inside a longer one.
    auto lineOf = [&](const QString& word) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))))
                return i;
        return -1;
    };
    // Checked first, as two missing words would both give -1 and pass for being on the same line.
    QVERIFY(lineOf(QStringLiteral("Person1")) >= 0);
    QCOMPARE(lineOf(QStringLiteral("Person2")), lineOf(QStringLiteral("Person1")));
    QCOMPARE(lineOf(QStringLiteral("Person4")), lineOf(QStringLiteral("Person3")));
    QVERIFY(lineOf(QStringLiteral("Person3")) > lineOf(QStringLiteral("Person1")));
    QVERIFY(lineOf(QStringLiteral("Person5")) > lineOf(QStringLiteral("Person3")));
    // Being on one line is not enough: the first person has to be on the left, which the offset
    // within the line shows.
    QVERIFY(lines.at(lineOf(QStringLiteral("Person1"))).indexOf(QStringLiteral("Person1"))
            < lines.at(lineOf(QStringLiteral("Person2"))).indexOf(QStringLiteral("Person2")));
}

// An error raised inside an event has to reach the caller as a ReportError that says where it
// happened, not just what went wrong.
void TestReportEngine::failingEventNamesLayoutAndSection()
{
    FixtureLayout layout;
    layout.SetDetail(300)->AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 255);
    layout.DataControl.SetRows({QStringLiteral("Name")}, Rows({{QStringLiteral("x")}}));
    layout.onFormat = [&](Section& s) {
        // Asking for a column that the data does not have raises the error. The result is cast to
        // void as no value is wanted.
        if (s.kind == SectionKind::Detail)
            (void)layout.Field(QStringLiteral("NoSuchColumn"));
    };
    // QFAIL records the failure and returns from the test, so it is reached only if the run ends
    // normally.
    try {
        RunReport(layout, nullptr);
        QFAIL("the run went on");
    } catch (const ReportError& e) {
        // The layout is named by the name given to its constructor and the section by its own. The
        // message keeps the name of the column, without which the text would not lead to the
        // cause.
        QCOMPARE(e.Layout(), QStringLiteral("rptFixture"));
        QCOMPARE(e.Section(), QStringLiteral("Detail"));
        QVERIFY(e.Message().contains(QStringLiteral("NoSuchColumn")));
    }
}

// DocumentText orders the items by their place on the page, not by the order in which they were
// added to the section.
void TestReportEngine::plainTextFollowsLinesThenColumns()
{
    FixtureLayout layout;
    // The field for the right-hand column is added first, so text taken in the order of creation
    // would read "second first".
    Section* detail = layout.SetDetail(300);
    // Designed right to left: the text still reads left to right.
    detail->AddField(QStringLiteral("txtB"), QStringLiteral("B"), 4000, 0, 2000, 255);
    detail->AddField(QStringLiteral("txtA"), QStringLiteral("A"), 0, 0, 2000, 255);
    layout.DataControl.SetRows({QStringLiteral("A"), QStringLiteral("B")},
                               Rows({{QStringLiteral("first"), QStringLiteral("second")},
                                     {QStringLiteral("third"), QStringLiteral("fourth")}}));
    // Plain text of the whole document, with one printed line per line of text.
    const QString text = DocumentText(RunReport(layout, nullptr));
    const QStringList lines = text.split(u'\n');
    // Line numbers of the two rows, -1 until found.
    int a = -1, b = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QStringLiteral("first")))
            a = i;
        if (lines.at(i).contains(QStringLiteral("third")))
            b = i;
    }
    // The two rows must be on neighbouring lines with nothing in between; asking a >= 0 as well
    // rules out a missing first row.
    QVERIFY(a >= 0 && b == a + 1);
    QVERIFY(lines.at(a).indexOf(QStringLiteral("first")) < lines.at(a).indexOf(QStringLiteral("second")));
    QVERIFY2(Squeezed(text).contains(QStringLiteral("Page 1 of 1")), qPrintable(text));

    // The printer path paints the same pages at the device's resolution.
    QTemporaryDir dir;
    // A PDF writer takes the place of the printer here, which makes the painted pages readable
    // again.
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    {
        // The braces around the writer destroy it before the file is read, so that the PDF is
        // complete and closed by then.
        QPdfWriter device(path);
        // Has to be the same resolution as the one passed to PrintDocument; otherwise the pages
        // would be painted at the wrong scale for the device.
        device.setResolution(600);
        PrintDocument(RunReport(layout, nullptr), device, 600);
    }
    const QStringList printed = PdfPages(path);
    // One page only: a blank page started before or after the content would be counted here.
    QCOMPARE(printed.size(), 1);
    QVERIFY(Squeezed(printed.at(0)).contains(QStringLiteral("first second")));
    QVERIFY(Squeezed(printed.at(0)).contains(QStringLiteral("third fourth")));
}

// Two layouts: first a break control inside a detail section, then groups whose headers are kept
// with a first row and repeated.
void TestReportEngine::pageBreakControlAndGroupHeaders()
{
    {
        FixtureLayout layout;
        Section* detail = layout.SetDetail(700);
        detail->AddLabel(QStringLiteral("lblTop"), QStringLiteral("Top part"), 0, 0, 3000, 255);
        // A control without size: only its top counts. At 300 it lies between the label that ends
        // at 255 and the one that starts at 400, so it splits the section of 700 between them.
        detail->Add(ControlKind::PageBreak, QStringLiteral("PageBreak1"), 0, 300, 0, 0);
        detail->AddLabel(QStringLiteral("lblBottom"), QStringLiteral("Bottom part"), 0, 400, 3000, 255);
        QTemporaryDir dir;
        const QStringList pages = PdfPagesOf(RunReport(layout, nullptr), dir, QStringLiteral("break.pdf"));
        // Two pages from a single row that would fit on one, so the break comes from the control
        // alone.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Top part")) && !pages.at(0).contains(QStringLiteral("Bottom part")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Bottom part")));
        QVERIFY(Squeezed(pages.at(1)).contains(QStringLiteral("Page 2 of 2")));
    }
    // 13,560 twips of body per page: provider A's 42 rows leave 560, room for
    // B's header (400) but not for it with its first row, so B starts page 2;
    // B's header repeats on page 3, A's never does.
    FixtureLayout layout;
    // The footer is 0 high and takes no room, so it does not enter the reckoning of the page.
    Section* header = layout.AddGroup(QStringLiteral("ProviderHeader"), QStringLiteral("ProviderFooter"),
                                      QStringLiteral("Provider"), 400, 0);
    // Applies while the group is still running at the page change. On page 2 provider A has ended,
    // hence its header must not come back there.
    header->repeatOnNewPage = true;
    header->AddField(QStringLiteral("txtProvider"), QStringLiteral("Provider"), 0, 0, 4000, 255);
    layout.SetDetail(300)->AddField(QStringLiteral("txtRow"), QStringLiteral("Row"), 360, 0, 4000, 255);
    std::vector<QVariantList> rows;
    // 400 for the header and 42 * 300 = 12,600 for the rows make 13,000 of the 13,560.
    for (int i = 1; i <= 42; ++i)
        rows.push_back({QStringLiteral("Provider A"), QStringLiteral("A row %1").arg(i)});
    // On page 2 the header's 400 and 43 rows of 300 make 13,300; the 260 left is too little for
    // another row. Rows 44 to 50 go to page 3.
    for (int i = 1; i <= 50; ++i)
        rows.push_back({QStringLiteral("Provider B"), QStringLiteral("B row %1").arg(i)});
    layout.DataControl.SetRows({QStringLiteral("Provider"), QStringLiteral("Row")}, rows);
    QTemporaryDir dir;
    const QStringList pages = PdfPagesOf(RunReport(layout, nullptr), dir, QStringLiteral("groups.pdf"));
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.at(0).contains(QStringLiteral("A row 42")));
    // The header of B alone would fit in the 560 left, so finding it here would mean that it was
    // parted from its first row, which needs 400 + 300 = 700.
    QVERIFY(!pages.at(0).contains(QStringLiteral("Provider B")));
    QVERIFY(!pages.at(1).contains(QStringLiteral("Provider A")));
    QVERIFY(pages.at(1).indexOf(QStringLiteral("Provider B")) < pages.at(1).indexOf(QStringLiteral("B row 1")));
    QVERIFY(pages.at(1).contains(QStringLiteral("B row 43")));
    const QString third = pages.at(2);
    // On the last page the order is page header, repeated group header, then the first row that
    // flowed over.
    QVERIFY(third.indexOf(QStringLiteral("Fixture Head")) < third.indexOf(QStringLiteral("Provider B")));
    QVERIFY(third.indexOf(QStringLiteral("Provider B")) < third.indexOf(QStringLiteral("B row 44")));
    QVERIFY(third.contains(QStringLiteral("B row 50")));
}

// Runs the viewer's buttons without showing the window and reads the results from its labels.
void TestReportEngine::previewWindowPages()
{
    FixtureLayout layout;
    Section* detail = layout.SetDetail(300);
    // A page after each detail gives three short pages. After the last row there is nothing left
    // to print, so no fourth page may be opened.
    detail->newPageAfter = true;
    detail->AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 255);
    layout.DataControl.SetRows({QStringLiteral("Name")}, Rows({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}));
    // The viewer is given a shared pointer, so document and window may be let go in either order.
    auto doc = std::make_shared<Document>(RunReport(layout, nullptr));
    QCOMPARE(int(doc->pages.size()), 3);  // no blank page after the last
    ReportViewer viewer(doc, QStringLiteral("Preview"));
    // Found by object name, as are the buttons below; these names are what ties this test to the
    // viewer and have to be kept there.
    auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblPage"));
    auto* page = viewer.findChild<QLabel*>(QStringLiteral("imgPage"));
    QVERIFY(label && page);
    QCOMPARE(label->text(), QStringLiteral("Page 1 of 3"));
    // 8.5 inches at 96 dpi are 816 pixels; a bound of 700 proves that a page was painted without
    // fixing the exact size.
    QVERIFY(page->pixmap().width() > 700);  // letter width at 96 dpi
    viewer.findChild<QPushButton*>(QStringLiteral("cmdLast"))->click();
    QCOMPARE(label->text(), QStringLiteral("Page 3 of 3"));
    // From the last page back by one. PageIndex counts from 0 where the label counts from 1, so
    // index 1 is page 2.
    viewer.findChild<QPushButton*>(QStringLiteral("cmdPrevious"))->click();
    QCOMPARE(viewer.PageIndex(), 1);
    // The first click reaches the last page, the second has nowhere to go and must leave the index
    // at 2.
    viewer.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
    viewer.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
    QCOMPARE(viewer.PageIndex(), 2);
}

namespace {
// Cells that grow with their text and then take the row's tallest height.
class CellsLayout : public FixtureLayout {
public:
    // Two cells side by side in a detail of 300, at 0 and 1500. The field's column is the control
    // name without its first three letters: txtA shows A.
    CellsLayout()
    {
        Section* detail = SetDetail(300);
        for (const char* name : {"txtA", "txtB"}) {
            Control* c = detail->AddField(QString::fromLatin1(name), QString::fromLatin1(name).mid(3),
                                          name[3] == 'A' ? 0 : 1500, 0, 1400, 270);
            // Growing makes the laid-out height differ from cell to cell, and the border makes the
            // final height visible as a rectangle in the output.
            c->canGrow = true;
            c->border = true;
        }
    }
    // Called once the texts have been laid out and before the row is drawn, so the measured
    // heights are ready and a changed height still takes effect.
    void BeforePrint(Section& s) override
    {
        // The event comes for other sections too, such as the page header, which have nothing to
        // do with these cells.
        if (s.kind != SectionKind::Detail)
            return;
        // Starts at the design height so that a row of short texts does not become lower than
        // designed.
        double h = 270;
        for (const char* name : {"txtA", "txtB"})
            h = std::max(h, Ctl(QString::fromLatin1(name)).laidOutHeight);
        // A second pass is needed: the tallest height is known only after all cells were looked
        // at, and setting it in the first loop would leave an earlier, shorter cell behind.
        for (const char* name : {"txtA", "txtB"})
            Ctl(QString::fromLatin1(name)).height = h;
    }
};
} // namespace

void TestReportEngine::beforePrintGivesCellsOneHeight()
{
    CellsLayout layout;
    // Only the first row's A is long enough to wrap in 1400 twips. The second row shows whether
    // the heights of the first one stick.
    layout.DataControl.SetRows({QStringLiteral("A"), QStringLiteral("B")},
                               Rows({{QStringLiteral("a long description that wraps over several lines"), QStringLiteral("b")},
                                     {QStringLiteral("short"), QStringLiteral("c")}}));
    const Document doc = RunReport(layout, nullptr);
    // The items come in the order of rows and, within a row, of cells: frames 0 and 1 are the
    // first row, 2 and 3 the second.
    std::vector<QRectF> frames;
    for (const DrawItem& item : doc.pages.at(0).items)
        if (item.kind == DrawItem::Rect)
            frames.push_back(item.rect);
    QCOMPARE(int(frames.size()), 4);
    // Over 600 twips, so the text took several lines; the exact height depends on the fonts and is
    // left open.
    QVERIFY(frames[0].height() > 3 * 200);               // grew to its text
    QCOMPARE(frames[1].height(), frames[0].height());     // its neighbour too
    // The height written by BeforePrint lasts for its own row. Without a return to the design
    // height, the second row would be as tall as the first.
    QCOMPARE(frames[2].height(), 270.0);                  // the next row from the design again
    QCOMPARE(frames[3].height(), 270.0);
    // A row advances by the section's 300 plus the growth of the cell beyond its 270, so a cell of
    // 870 would put the next row 900 lower.
    QCOMPARE(frames[2].top(), frames[0].top() + 300 + frames[0].height() - 270);  // pushed down
}

// A plain Report without the frame's header and footer, so that the slanted label is the only ink
// on the page.
void TestReportEngine::slantedTextRisesAtFortyFiveDegrees()
{
    Report layout(QStringLiteral("rptSlant"));
    // An inch at the left and the top, which is 96 pixels in the picture below. The box of 2880 is
    // 192 pixels, so its bottom lies at 96 + 192 = 288.
    layout.Page.leftMargin = layout.Page.topMargin = 1440;
    Section* detail = layout.SetDetail(2880);
    Font bold;
    bold.bold = true;
    bold.size = 14.5;
    Control* head = detail->AddLabel(QStringLiteral("lblHead"), QStringLiteral("SLANTED COLUMN HEAD"), 0, 0, 2880, 2880, bold);
    head->angle = 45;
    const Document doc = RunReport(layout, nullptr);
    const QImage page = RenderPage(doc, 0, 96);  // 15 twips a pixel
    // Starts as a null rectangle. Uniting it with one dark pixel after another gives the smallest
    // box around the text.
    QRect ink;
    // Pixels darker than mid-grey count; the pale edges left by antialiasing do not, so they
    // cannot widen the box.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    // The baseline starts at the box's bottom-left corner (96, 288); the glyphs
    // rise up and to the right, the ink as wide as high.
    QVERIFY2(qAbs(ink.left() - 96) <= 15 && qAbs(ink.bottom() - 288) <= 15, qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.bottom())));
    // At 45 degrees the ink is about as wide as it is high; text set level or upright would give a
    // ratio far from 1. The bounds 0.8 and 1.25 are each other's inverse, so neither direction is
    // favoured.
    const double ratio = double(ink.width()) / ink.height();
    QVERIFY2(ratio > 0.8 && ratio < 1.25, qPrintable(QString::number(ratio)));
}

// The rows cover the alignments, boxes too narrow for their text, underlining, and spaces, accents
// and tabs, where a text layout of its own could easily differ from the painter's.
void TestReportEngine::textsPaintWhereThePainterPutsThem_data()
{
    QTest::addColumn<QString>("text");
    // The alignment travels as an int, which QTest can store without the enum being registered;
    // the test casts it back.
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("underline");
    const int left = int(HAlign::Left), right = int(HAlign::Right), center = int(HAlign::Center);
    QTest::newRow("left") << QStringLiteral("Billing Review") << left << 3000.0 << false;
    QTest::newRow("right") << QStringLiteral("1,234.50") << right << 2000.0 << false;
    QTest::newRow("centred") << QStringLiteral("03/15/2025") << center << 2500.0 << false;
    // 900 twips cannot hold this text. It must stay on one line and run on just as drawText lets
    // it, whichever side it is aligned to; the next row does the same from the right.
    QTest::newRow("clipped to a narrow box") << QStringLiteral("A name much longer than its box") << left << 900.0 << false;
    QTest::newRow("right and clipped") << QStringLiteral("123456789012345") << right << 700.0 << false;
    QTest::newRow("underlined") << QStringLiteral("Client Name") << left << 3000.0 << true;
    QTest::newRow("trailing space") << QStringLiteral("Page 1 of ") << right << 2000.0 << false;
    QTest::newRow("leading spaces") << QStringLiteral("   12") << right << 2000.0 << false;
    QTest::newRow("accented") << QStringLiteral("M\u00fcller-L\u00fcdenscheid") << center << 3000.0 << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << left << 2000.0 << false;
}

void TestReportEngine::textsPaintWhereThePainterPutsThem()
{
    // Each text twice (the second from the laid-out texts kept from the
    // first), against QPainter::drawText of the same boxes.
    QFETCH(QString, text);
    QFETCH(int, align);
    QFETCH(double, width);
    QFETCH(bool, underline);
    Document doc;
    // A small paper of 4 by 1 inches keeps the pictures small and fast to compare. The document is
    // built by hand, without a layout.
    doc.paper = QSizeF(5760, 1440);
    Page page;
    DrawItem item;
    item.text = text;
    item.align = HAlign(align);
    item.font.size = 9;
    item.font.bold = true;
    item.font.underline = underline;
    // The second box lies lower and further right, at 1700, so the kept text is painted at another
    // place than the one where it was first laid out. Its right side is at most 1700 + 3000 =
    // 4700, inside the paper.
    for (const double top : {100.0, 700.0}) {
        item.rect = QRectF(1000 + top, top, width, 220);
        page.items.push_back(item);
    }
    doc.pages.push_back(page);
    const double dpi = 300;
    const QImage painted = RenderPage(doc, 0, dpi);

    // Size and pixel format are copied from the picture under test, so that a difference can come
    // only from the painting.
    QImage expected(painted.size(), painted.format());
    expected.fill(Qt::white);
    // A font size in points depends on the resolution of the device, so the dots per metre have to
    // agree before the painter is opened.
    expected.setDotsPerMeterX(painted.dotsPerMeterX());
    expected.setDotsPerMeterY(painted.dotsPerMeterY());
    {
        // The braces end the painter before the picture is compared.
        QPainter painter(&expected);
        // Lets the boxes be given in twips: 300 / 1440 pixels each, so 1440 twips become 300
        // pixels.
        painter.scale(dpi / 1440, dpi / 1440);
        // Both hints change the grey values at the edges, and the comparison below is exact.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(ToQFont(item.font));
        const Qt::Alignment horizontal = align == int(HAlign::Right) ? Qt::AlignRight
            : align == int(HAlign::Center)                             ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
        // The painter aligns and clips on its own here; that result is the measure for RenderPage.
        for (const DrawItem& drawn : page.items)
            painter.drawText(drawn.rect, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), text);
    }
    // An all-white picture of the same kind. Without this check two empty paintings would be equal
    // and the test would pass on nothing.
    QImage blank(painted.size(), painted.format());
    blank.fill(Qt::white);
    QVERIFY(painted != blank);
    // Pixel for pixel, with no tolerance: a shift by a fraction of a pixel changes the edges and
    // is found.
    QVERIFY(painted == expected);
}

namespace {
// A sub-report whose every row holds a sub-report of its own.
class OuterSubReport : public ReportFrame {
public:
    // Two rows of its own, G1 and G2, so the inner control is used twice and has to be laid out
    // anew for the second.
    OuterSubReport() : ReportFrame(QStringLiteral("subOuter"), StartKind::SubReport)
    {
        Section* d = SetDetail(600);
        d->AddField(QStringLiteral("txtGroup"), QStringLiteral("Group"), 0, 0, 3000, 255);
        // Designed from 300 to 600, right above the closing label, which moves down or up with the
        // height of the inner list.
        m_inner = d->Add(ControlKind::SubReport, QStringLiteral("SubInner"), 360, 300, 4000, 300);
        d->AddLabel(QStringLiteral("lblEndGroup"), QStringLiteral("end of group"), 0, 600, 3000, 255);
        DataControl.SetRows({QStringLiteral("Group")}, Rows({{QStringLiteral("G1")}, {QStringLiteral("G2")}}));
    }
    // A new child for each row: G1 gets two lines, G2 none. Were the child left in place, G2 would
    // print the lines of G1.
    void Format(Section& s) override
    {
        if (s.kind == SectionKind::Detail)
            m_inner->subReport = std::make_shared<RowsSubReport>(Field(QStringLiteral("Group")).toString() == QLatin1String("G1") ? 2 : 0);
    }

private:
    // Points to the control made by Add in the constructor; kept so that the event does not have
    // to look it up by name.
    Control* m_inner;
};
} // namespace

// Three levels deep, growth has to be passed outwards: the inner list moves the outer rows, and
// these move the label of the main report.
void TestReportEngine::nestedSubReportsAndCheckBoxes()
{
    FixtureLayout layout;
    Section* detail = layout.SetDetail(600);
    // Designed 300 high, but its two rows of 600 and more need far more, so the label below proves
    // the push.
    Control* sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubOuter"), 0, 0, 6000, 300);
    detail->AddLabel(QStringLiteral("lblAfter"), QStringLiteral("After all"), 0, 300, 3000, 255);
    layout.onFormat = [&](Section& s) {
        if (s.kind == SectionKind::Detail)
            sub->subReport = std::make_shared<OuterSubReport>();
    };
    const QStringList text = DocumentText(RunReport(layout, nullptr)).split(u'\n', Qt::SkipEmptyParts);
    QStringList body;
    // Drops the lines of the page header and footer, so that the body can be compared as a whole,
    // order included.
    for (const QString& line : text)
        if (!line.contains(QStringLiteral("Fixture Head")) && !line.contains(QStringLiteral("Page ")))
            body << line.trimmed();
    // After G2 its closing label follows at once, as the empty inner list has collapsed.
    QCOMPARE(body, (QStringList{QStringLiteral("G1"), QStringLiteral("Row 1"), QStringLiteral("Row 2"), QStringLiteral("end of group"),
                                QStringLiteral("G2"), QStringLiteral("end of group"), QStringLiteral("After all")}));

    // Check boxes: yes/no columns hold -1 and 0; another column is ticked when it holds something.
    FixtureLayout boxes;
    Section* d = boxes.SetDetail(300);
    Control* box = d->Add(ControlKind::CheckBox, QStringLiteral("chkDone"), 0, 0, 2000, 255);
    // The box is bound by column like a field, while its text is a fixed caption and not the
    // value.
    box->dataField = QStringLiteral("Done");
    box->text = QStringLiteral("Done");
    // In order: -1 is yes, 0 is no, NULL is no, a date text counts as filled, an empty text does
    // not, and a true value is yes.
    boxes.DataControl.SetRows({QStringLiteral("Done")}, Rows({{-1}, {0}, {QVariant()}, {QStringLiteral("2024-03-05")}, {QString()}, {true}}));
    const Document doc = RunReport(boxes, nullptr);
    // Six rows give six boxes, unticked ones included, so the list also shows that none was left
    // out.
    QList<bool> ticks;
    for (const DrawItem& item : doc.pages.at(0).items)
        if (item.kind == DrawItem::CheckBox)
            ticks << item.checked;
    QCOMPARE(ticks, (QList<bool>{true, false, false, true, false, true}));
}

// One control taller than a page has to be cut, and the cut must fall between two lines and not
// through one.
void TestReportEngine::longTextSplitsBetweenLines()
{
    FixtureLayout layout;
    // Bound to no column; the text is given by the event below. Designed for a single line at 270,
    // it must grow to hold all 80.
    Control* notes = layout.SetDetail(300)->AddField(QStringLiteral("txtNotes"), {}, 0, 0, 6000, 270);
    notes->canGrow = true;
    notes->border = true;
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    layout.onFormat = [&](Section& s) {
        if (s.kind == SectionKind::Detail)
            notes->SetText(lines.join(u'\n'));
    };
    const Document doc = RunReport(layout, nullptr);
    QCOMPARE(int(doc.pages.size()), 2);
    // 14,580 and 1,020: the band in which the body may print, by the fixture's margins and
    // sections.
    const double footerTop = 15840 - 720 - 540;
    const double bodyTop = 720 + 300;
    int frames = 0;
    for (const Page& page : doc.pages) {
        for (const DrawItem& item : page.items) {
            if (item.kind == DrawItem::Rect) {
                ++frames;
                // The half twip allows for rounding in the sums. On page 2 this also shows that
                // the rest of the frame begins below the repeated page header.
                QVERIFY(item.rect.top() >= bodyTop - 0.5);
                QVERIFY(item.rect.bottom() <= footerTop + 0.5);
            }
            // The bottom of a line is checked and not just its top, so a line that starts above
            // the footer and runs into it fails.
            if (item.kind == DrawItem::Text && item.text.startsWith(QStringLiteral("Line ")))
                QVERIFY2(item.rect.bottom() <= footerTop + 0.5, qPrintable(item.text));
        }
    }
    QCOMPARE(frames, 2);  // the frame is drawn in two parts, one a page
    int lastPage = -1;
    QVERIFY(FindText(doc, QStringLiteral("Line 80"), &lastPage));
    // Index 1 is the second page; the end of the text has to arrive there and not be cut off with
    // the first part.
    QCOMPARE(lastPage, 1);
}

// Text in a frame (left, right or centred) stays a little inside its lines,
// read back from the PDF; a box's own padding is kept.
void TestReportEngine::framedTextKeepsOffItsFrame()
{
    FixtureLayout layout;
    Section* d = layout.SetDetail(400);
    // The boxes are 3000 wide and start 3600 apart, so they do not touch and a word's place can be
    // laid to its own box.
    struct Box { const char* name; const char* text; double left; HAlign align; double padding; };
    const Box boxes[] = {{"txtLeft", "Wanda", 0, HAlign::Left, 0}, {"txtRight", "Tally", 3600, HAlign::Right, 0},
                         {"txtOwn", "Willow", 7200, HAlign::Left, 20}};
    for (const Box& b : boxes) {
        Control* c = d->AddField(QString::fromLatin1(b.name), {}, b.left, 0, 3000, 285);
        c->border = true;
        c->align = b.align;
        // With 0 the box has no padding of its own and gets the standard inset for framed text; 20
        // is a padding of its own, which has to win over the inset.
        c->padding = b.padding;
        c->SetText(QString::fromLatin1(b.text));
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("framed.pdf"));
    QVERIFY(WritePdf(RunReport(layout, nullptr), path, QStringLiteral("framed")));
    const QList<QList<PdfWord>> pages = PdfWordBoxes(path);
    QCOMPARE(pages.size(), 1);
    // Gives the box of the first word with this text, or an empty PdfWord whose values the bounds
    // below are then measured against.
    auto word = [&](const QString& text) {
        for (const PdfWord& w : pages.at(0))
            if (w.text == text)
                return w;
        return PdfWord{};
    };
    // Points from the paper's edge: the 720-twip margin and the box's sides.
    QVERIFY2(word(QStringLiteral("Wanda")).xMin >= (720 + kFramedTextInset) / 20.0 - 0.5,
             qPrintable(QString::number(word(QStringLiteral("Wanda")).xMin)));
    // A right-aligned text is measured by its right edge: the box ends at 720 + 3600 + 3000 = 7320
    // twips, 366 points, and the word has to stop short of that by the inset.
    QVERIFY2(word(QStringLiteral("Tally")).xMax <= (720 + 3600 + 3000 - kFramedTextInset) / 20.0 + 0.5,
             qPrintable(QString::number(word(QStringLiteral("Tally")).xMax)));
    // The box starts at 7920 twips, 396 points, and its 20 twips of padding are one point. The
    // lower bound shows that the padding was used, the upper one that the larger standard inset
    // was neither added nor put in its place.
    const double own = word(QStringLiteral("Willow")).xMin - (720 + 7200) / 20.0;
    QVERIFY2(own >= 0.5 && own < kFramedTextInset / 20.0 - 1, qPrintable(QString::number(own)));
}

// A box that shrinks to fit sets a text too wide for it in the largest
// half-point size that keeps it to one line, down to its floor; below the
// floor the text wraps (and the box grows). Other boxes keep their size.
void TestReportEngine::textShrinksToFitItsBox()
{
    FixtureLayout layout;
    Section* d = layout.SetDetail(1200);
    // All boxes share width, font and growth; they differ in text, place and floor. A floor of 0
    // turns shrinking off.
    auto box = [&](const QString& name, const QString& text, double top, double floor) {
        Control* c = d->AddField(name, {}, 0, top, 2340, 270, Arial(11, true));
        c->shrinkToFitSize = floor;
        c->canGrow = true;
        c->SetText(text);
    };
    box(QStringLiteral("txtFits"), QStringLiteral("Name: Ann Lee"), 0, 8);
    box(QStringLiteral("txtShrinks"), QStringLiteral("Name: Rachel Whitfield"), 300, 8);
    // Too wide even at 8 points, so it has to wrap at that size and push the box below it down.
    box(QStringLiteral("txtWraps"), QStringLiteral("Name: Maximiliana Featherstonehaugh Worthington"), 600, 8);
    // The same text as the one that shrinks, without a floor, so a difference between the two
    // comes from the setting alone.
    box(QStringLiteral("txtFixed"), QStringLiteral("Name: Rachel Whitfield"), 1200, 0);
    const Document doc = RunReport(layout, nullptr);
    const std::shared_ptr<const Page> page = doc.pages.Read(0);  // the lines below point into it
    // Picks the text lines whose top lies in a band given from the detail's top at 1020, the lower
    // end left out so that neighbouring bands share no line. The half twip takes up rounding; the
    // limit on the left side is the right edge of the boxes.
    auto linesOf = [&](double top, double bottom) {
        QList<const DrawItem*> out;
        for (const DrawItem& item : page->items)
            if (item.kind == DrawItem::Text && item.rect.top() >= 720 + 300 + top - 0.5
                && item.rect.top() < 720 + 300 + bottom - 0.5 && item.rect.left() < 720 + 2340)
                out << &item;
        return out;
    };
    const auto fits = linesOf(0, 300);
    QCOMPARE(fits.size(), 1);
    // A text that fits keeps the designed size exactly: shrinking is no matter of course for such
    // a box.
    QCOMPARE(fits.at(0)->font.size, 11.0);
    const auto shrinks = linesOf(300, 600);
    QCOMPARE(shrinks.size(), 1);
    QCOMPARE(shrinks.at(0)->text, QStringLiteral("Name: Rachel Whitfield"));
    QVERIFY(shrinks.at(0)->font.size < 11 && shrinks.at(0)->font.size >= 8);
    // The font from ToQFont measures in twips, the unit of the box, so its advance can be held
    // against 2340 directly.
    QVERIFY(QFontMetricsF(ToQFont(shrinks.at(0)->font)).horizontalAdvance(shrinks.at(0)->text) <= 2340);
    // Half a point more must be too wide, which proves that the size found is the largest one and
    // not just a size that fits.
    Font larger = shrinks.at(0)->font;
    larger.size += 0.5;
    QVERIFY(QFontMetricsF(ToQFont(larger)).horizontalAdvance(shrinks.at(0)->text) > 2340);
    // Wrapped at the floor, its box grown: the last box moved down.
    const auto wraps = linesOf(600, 1200);
    QVERIFY(wraps.size() >= 2);
    // Wrapping happens at the floor and not at the designed 11 points, nor at a size below 8.
    QCOMPARE(wraps.at(0)->font.size, 8.0);
    QStringList words;
    // The lines joined by spaces give the whole text again, so nothing was lost at the breaks and
    // no word was cut.
    for (const DrawItem* line : wraps)
        words << line->text;
    QCOMPARE(words.join(u' '), QStringLiteral("Name: Maximiliana Featherstonehaugh Worthington"));
    const auto fixed = linesOf(1200, 3000);
    QVERIFY(!fixed.isEmpty());
    QCOMPARE(fixed.at(0)->font.size, 11.0);
    // At 11 points the text does not fit on one line, as its shrunken twin shows.
    QVERIFY(fixed.size() >= 2);  // wraps at its own size instead
}

// A value that grows pushes the lines below it down whole: the captions left
// of its column and a note right of it (nothing above either) stay on the
// line of the values they stand beside.
void TestReportEngine::captionsMoveWithTheirValues()
{
    FixtureLayout layout;
    Section* d = layout.SetDetail(600);
    d->AddLabel(QStringLiteral("lblReason"), QStringLiteral("Reason:"), 0, 0, 2000, 285);
    // Takes the band from 2000 to 6000 and will wrap over several lines. The caption to its left
    // ends at 2000, so the two do not overlap sideways.
    Control* reason = d->AddField(QStringLiteral("txtReason"), {}, 2000, 0, 4000, 285);
    reason->canGrow = true;
    // Sixty words, far more than one line of 4000 twips can take; the text is trimmed so that no
    // trailing space is left to wrap.
    reason->SetText(QStringLiteral("long ").repeated(60).trimmed());
    // Stands under the caption "Reason:", which does not grow. Moved by its own column alone, it
    // would stay at 300 and part from the date beside it.
    d->AddLabel(QStringLiteral("lblDate"), QStringLiteral("Date:"), 0, 300, 2000, 285);
    d->AddField(QStringLiteral("txtDate"), {}, 2000, 300, 2000, 285)->SetText(QStringLiteral("06/03/2024"));
    // At 7000 it is right of the growing field's edge at 6000, with nothing above it that could
    // push it.
    d->AddLabel(QStringLiteral("lblNote"), QStringLiteral("Noted"), 7000, 300, 2000, 285);
    const Document doc = RunReport(layout, nullptr);
    const std::optional<DrawItem> caption = FindText(doc, QStringLiteral("Date:"));
    const std::optional<DrawItem> value = FindText(doc, QStringLiteral("06/03/2024"));
    const std::optional<DrawItem> note = FindText(doc, QStringLiteral("Noted"));
    QVERIFY(caption && value && note);
    // By design the value's top is 1020 + 300 = 1320. More than 200 below that shows that the
    // growth has moved it.
    QVERIFY(value->rect.top() > 720 + 300 + 300 + 200);  // pushed below the grown reason
    // Equal tops, not just a move of some size: the line has to stay in one piece.
    QCOMPARE(caption->rect.top(), value->rect.top());
    QCOMPARE(note->rect.top(), value->rect.top());
}

// Supplies main with the application object that widgets, fonts and pictures need. The .moc file
// included after it holds the meta-object code, required because the test class is declared in a
// .cpp and not in a header.
QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
