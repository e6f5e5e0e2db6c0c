// A report laid out a few pages at a time: page 1 is there before the last
// page is laid out, with its page count filled in once known; the pages laid
// out step by step print exactly as the whole report laid out at once; the
// pages are kept compact (past a few megabytes in a temporary file) and read
// back as they were; a PDF whose writing is cancelled leaves no file; a
// closed preview lets go of its pages and its layout; and a caption set by
// code from data grows and wraps as a field does, or is reported cut. A
// section holding sub-reports many pages long (the billing review's two
// lists) shows its first page before most of their rows are laid out, and
// prints exactly as laid out whole.
#include "ReportTestUtil.h"
#include "SubReportFixture.h"

#include "reports/base/ReportFrame.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ReportViewer.h"
#include "reportmenu/PrintReports.h"
#include "state/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace report;

namespace {

const QStringList kNames = {
    QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"), QStringLiteral("O'Neill, Patrick"),
    QStringLiteral("Nguyen, Thi Thu Huong"), QStringLiteral("Abernathy-Whitcombe, Jonathan Alexander III"),
    QStringLiteral("Smith, Jo")};

// A case-note listing: clients grouped under a header (each client after the
// first on a new page), a note that wraps over several lines, and a page
// footer "Page n of N".
class NoteListing : public ReportFrame {
public:
    NoteListing(int clients, int notesPerClient) : ReportFrame(QStringLiteral("rptNoteListing"), StartKind::LogoOnly)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        SetPageHeader(300)->AddLabel(QStringLiteral("lblHead"), QStringLiteral("Case Notes"), 0, 0, 4000, 255);
        Section* client = AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
                                   QStringLiteral("ClientName"), 400, 300);
        client->AddField(QStringLiteral("txtClient"), QStringLiteral("ClientName"), 0, 0, 6000, 255, Arial(10, true));
        client->newPageEachButFirst = true;
        GroupFooter(QStringLiteral("GroupHeader1"))
            ->AddField(QStringLiteral("txtCount"), QStringLiteral("NoteDate"), 0, 0, 2000, 255)
            ->summaryType = SummaryType::SubTotal;
        GroupFooter(QStringLiteral("GroupHeader1"))->Find(QStringLiteral("txtCount"))->summaryFunc = SummaryFunc::Count;
        Section* detail = SetDetail(300);
        detail->AddField(QStringLiteral("txtDate"), QStringLiteral("NoteDate"), 0, 0, 1400, 255, {}, QStringLiteral("mm/dd/yyyy"));
        detail->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 1500, 0, 9300, 255);
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
        std::vector<QVariantList> rows;
        for (int c = 0; c < clients; ++c) {
            const QString name = kNames[c % kNames.size()] + QStringLiteral(" #%1").arg(c + 1);
            for (int n = 0; n < notesPerClient; ++n) {
                QString note = QStringLiteral("Met with the client about the job placement plan (note %1).").arg(n + 1);
                if (n % 7 == 3)
                    note += QStringLiteral(" The client asked for a longer trial period at the warehouse and for help "
                                           "with transport; the counselor agreed to call the employer and the "
                                           "district office before the next visit, and to write up the follow-up.");
                rows.push_back({name, QDate(1998 + n % 30, 1 + n % 12, 1 + n % 28), note});
            }
        }
        DataControl.SetRows({QStringLiteral("ClientName"), QStringLiteral("NoteDate"), QStringLiteral("Note")}, rows);
    }
    int detailsFormatted = 0;
    void Format(Section& s) override
    {
        ReportFrame::Format(s);
        if (s.kind == SectionKind::Detail)
            ++detailsFormatted;
    }
};

QString TextOf(const Page& page, const QString& startsWith)
{
    for (const DrawItem& item : page.items)
        if (item.kind == DrawItem::Text && item.text.startsWith(startsWith))
            return item.text.trimmed();
    return {};
}

// The text of the page count field of PAGE ("XXX" as designed), found by its
// place right of "Page n of".
QString PageCountOf(const Page& page)
{
    for (const DrawItem& item : page.items)
        if (item.pageCount)
            return item.text;
    return QStringLiteral("<none>");
}

// Where two laid-out reports differ: the first page or item that does, or
// nothing when every page draws the same things at the same places.
QString FirstDifference(const Document& want, const Document& got)
{
    if (got.pages.size() != want.pages.size())
        return QStringLiteral("%1 pages instead of %2").arg(got.pages.size()).arg(want.pages.size());
    for (size_t p = 0; p < want.pages.size(); ++p) {
        const Page w = want.pages[p];
        const Page g = got.pages[p];
        for (size_t i = 0; i < std::max(w.items.size(), g.items.size()); ++i) {
            if (i >= w.items.size() || i >= g.items.size())
                return QStringLiteral("page %1: %2 items instead of %3").arg(p + 1).arg(g.items.size()).arg(w.items.size());
            const DrawItem& a = w.items[i];
            const DrawItem& b = g.items[i];
            if (a.kind != b.kind || a.rect != b.rect || a.p1 != b.p1 || a.p2 != b.p2 || a.text != b.text
                || !(a.font == b.font) || a.fill != b.fill || a.frame != b.frame || a.pageCount != b.pageCount)
                return QStringLiteral("page %1, item %2: \"%3\" at %4,%5 %6x%7 instead of \"%8\" at %9,%10 %11x%12")
                    .arg(p + 1).arg(i).arg(b.text).arg(b.rect.left()).arg(b.rect.top()).arg(b.rect.width())
                    .arg(b.rect.height()).arg(a.text).arg(a.rect.left()).arg(a.rect.top()).arg(a.rect.width())
                    .arg(a.rect.height());
        }
    }
    if (got.faults != want.faults)
        return QStringLiteral("%1 values cut instead of %2").arg(got.faults.size()).arg(want.faults.size());
    return {};
}

} // namespace

class TestReportProgressive : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        gAppTitle = QStringLiteral("Intake");
        gExeName = QStringLiteral("Intake");
    }

    void firstPageIsThereBeforeTheLast()
    {
        NoteListing layout(40, 60);
        ReportRun run(layout, nullptr);
        QVERIFY(!run.Done());
        QVERIFY(!run.Advance(1));
        const std::shared_ptr<Document> doc = run.Pages();
        QVERIFY(doc->pages.size() >= 1);
        // Only the rows of the first pages are laid out so far.
        QVERIFY2(layout.detailsFormatted < 40 * 60 / 4, qPrintable(QString::number(layout.detailsFormatted)));
        QVERIFY(run.Progress() > 0 && run.Progress() < 0.25);
        const Page first = doc->pages[0];
        QCOMPARE(TextOf(first, QStringLiteral("Rodriguez-Villanueva")), QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe #1"));
        QCOMPARE(TextOf(first, QStringLiteral("Page ")), QStringLiteral("Page 1 of"));
        // The total is not known yet: the pages so far, marked as more to come.
        QCOMPARE(PageCountOf(first), QString::number(doc->pages.size()) + u'+');

        run.Finish();
        QVERIFY(run.Done());
        QCOMPARE(layout.detailsFormatted, 40 * 60);
        const int total = int(doc->pages.size());
        QVERIFY(total > 40);
        QCOMPARE(PageCountOf(doc->pages[0]), QString::number(total));
        QCOMPARE(PageCountOf(doc->pages.back()), QString::number(total));
        QCOMPARE(TextOf(doc->pages.back(), QStringLiteral("Page ")), QStringLiteral("Page %1 of").arg(total));
    }

    // The preview shows page 1 while the rest is laid out, its page count
    // marked as not yet known, and is filled in once the last page is.
    void previewShowsPageOneWhileLayingOut()
    {
        auto layout = std::make_shared<NoteListing>(60, 50);
        auto run = std::make_shared<ReportRun>(*layout, nullptr, layout);
        run->Advance(1);
        ReportViewer viewer(run, QStringLiteral("Case Notes"));
        auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblPage"));
        auto* picture = viewer.findChild<QLabel*>(QStringLiteral("imgPage"));
        QVERIFY(label && picture);
        QVERIFY(!viewer.LaidOut());
        QVERIFY2(label->text().endsWith(u'+'), qPrintable(label->text()));
        QVERIFY(label->text().startsWith(QStringLiteral("Page 1 of ")));
        QVERIFY(!picture->pixmap().isNull());
        if (const QString png = qEnvironmentVariable("INTAKE_GRAB_DIR"); !png.isEmpty())
            viewer.grab().save(png + QStringLiteral("/preview_while_laying_out.png"));
        // The user reads on while the pages are laid out between events.
        viewer.ShowPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(viewer.LaidOut(), 60000);
        const int total = int(run->Pages()->pages.size());
        QCOMPARE(label->text(), QStringLiteral("Page %1 of %2").arg(viewer.PageIndex() + 1).arg(total));
        viewer.ShowPage(total - 1);
        QCOMPARE(label->text(), QStringLiteral("Page %1 of %1").arg(total));
    }

    // ">|" while the pages are still laid out goes to the report's last
    // page, not to the last one laid out so far; and every page the user
    // goes to opens at its top, wherever the last one was scrolled to.
    void lastPageAndEachPageFromItsTop()
    {
        {
            // No event runs before the click: the rest is still to be laid out.
            auto layout = std::make_shared<NoteListing>(60, 50);
            auto run = std::make_shared<ReportRun>(*layout, nullptr, layout);
            run->Advance(1);
            ReportViewer viewer(run, QStringLiteral("Case Notes"));
            auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblPage"));
            QVERIFY(label);
            QVERIFY(!viewer.LaidOut());
            viewer.findChild<QPushButton*>(QStringLiteral("cmdLast"))->click();
            QVERIFY(viewer.LaidOut());
            const int total = int(run->Pages()->pages.size());
            QVERIFY(total > 40);
            QCOMPARE(viewer.PageIndex(), total - 1);
            QCOMPARE(label->text(), QStringLiteral("Page %1 of %1").arg(total));
            QCOMPARE(PageCountOf(run->Pages()->pages.back()), QString::number(total));
        }

        auto layout = std::make_shared<NoteListing>(20, 50);
        auto run = std::make_shared<ReportRun>(*layout, nullptr, layout);
        run->Advance(1);
        ReportViewer viewer(run, QStringLiteral("Case Notes"));
        viewer.resize(900, 600);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto* zoom = viewer.findChild<QComboBox*>(QStringLiteral("cboZoom"));
        auto* scroll = viewer.findChild<QScrollArea*>();
        QVERIFY(zoom && scroll);
        // Read page 1 down to its footer at 200%, then go on to page 2, and
        // from its foot to the last page.
        zoom->setCurrentIndex(zoom->findData(2.0));
        QScrollBar* bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        viewer.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        QCOMPARE(viewer.PageIndex(), 1);
        QCOMPARE(bar->value(), 0);
        bar->setValue(bar->maximum());
        viewer.findChild<QPushButton*>(QStringLiteral("cmdLast"))->click();
        QCOMPARE(viewer.PageIndex(), int(run->Pages()->pages.size()) - 1);
        QCOMPARE(bar->value(), 0);
        if (const QString png = qEnvironmentVariable("INTAKE_GRAB_DIR"); !png.isEmpty())
            viewer.grab().save(png + QStringLiteral("/preview_last_page.png"));
    }

    // Laid out step by step or all at once, every page prints the same words
    // at the same places.
    void progressivePagesPrintAsAWhole()
    {
        QTemporaryDir dir;
        NoteListing whole(12, 45);
        const Document atOnce = RunReport(whole, nullptr);

        NoteListing stepped(12, 45);
        ReportRun run(stepped, nullptr);
        run.Advance(1);
        while (!run.Advance(1, 1)) {
        }
        const QList<QList<PdfWord>> a = PdfWordBoxesOf(atOnce, dir.filePath(QStringLiteral("whole.pdf")), QStringLiteral("x"));
        const QList<QList<PdfWord>> b = PdfWordBoxesOf(*run.Pages(), dir.filePath(QStringLiteral("stepped.pdf")), QStringLiteral("x"));
        QVERIFY(a.size() > 12);
        QCOMPARE(b.size(), a.size());
        for (int p = 0; p < a.size(); ++p) {
            QCOMPARE(b[p].size(), a[p].size());
            for (int w = 0; w < a[p].size(); ++w) {
                QCOMPARE(b[p][w].text, a[p][w].text);
                QCOMPARE(b[p][w].xMin, a[p][w].xMin);
                QCOMPARE(b[p][w].yMin, a[p][w].yMin);
            }
        }
        // The last page carries the total of pages.
        QVERIFY(Squeezed(PdfPagesOf(atOnce, dir, QStringLiteral("w2.pdf")).last())
                    .contains(QStringLiteral("Page %1 of %1").arg(a.size())));
    }

    // A section holding sub-reports many pages long goes to the pages as
    // its lists are laid out: page 1 is there before most of their rows
    // are formatted, and every page draws what the section laid out whole
    // draws, where it draws it: group headers kept with their first row,
    // a signature block kept together, each month on a new page, wrapped
    // notes, the controls below a list pushed down by its height, an empty
    // list collapsed. A list beside another control or kept together with
    // one is laid out whole, as before.
    void subReportsPrintAsAWhole_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("billing review") << 0 << true;
        QTest::newRow("client notes between controls") << 1 << true;
        QTest::newRow("heading kept with its notes") << 2 << false;
        QTest::newRow("label beside the notes") << 3 << false;
    }
    void subReportsPrintAsAWhole()
    {
        QFETCH(int, layout);
        QFETCH(bool, progressive);
        auto make = [&](bool whole) -> std::unique_ptr<ReportFrame> {
            if (layout == 0)
                return std::make_unique<subfix::GivenReview>(8, 25, 6, whole);
            const subfix::Around around = layout == 1 ? subfix::Around::Plain
                : layout == 2                        ? subfix::Around::KeptHeading
                                                     : subfix::Around::Beside;
            return std::make_unique<subfix::ClientList>(4, 90, around, whole);
        };
        auto formatted = [&](ReportFrame& r) {
            if (auto* review = dynamic_cast<subfix::GivenReview*>(&r))
                return review->detailsFormatted;
            return static_cast<subfix::ClientList&>(r).detailsFormatted;
        };
        std::unique_ptr<ReportFrame> whole = make(true);
        const Document atOnce = RunReport(*whole, nullptr);
        const int rows = formatted(*whole);
        QVERIFY(atOnce.pages.size() > 20);

        std::unique_ptr<ReportFrame> stepped = make(false);
        ReportRun run(*stepped, nullptr);
        QVERIFY(!run.Advance(1));
        if (progressive)
            QVERIFY2(formatted(*stepped) < rows / 10, qPrintable(QStringLiteral("%1 of %2").arg(formatted(*stepped)).arg(rows)));
        else
            QVERIFY(formatted(*stepped) >= 90);  // the first client's notes laid out whole
        while (!run.Advance(1, 1)) {
        }
        QCOMPARE(formatted(*stepped), rows);
        const QString difference = FirstDifference(atOnce, *run.Pages());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // Laid out in one go, the same again.
        std::unique_ptr<ReportFrame> again = make(false);
        const QString once = FirstDifference(atOnce, RunReport(*again, nullptr));
        QVERIFY2(once.isEmpty(), qPrintable(once));
    }

    // A heading kept with its list's first row: where the heading and its
    // column heads fit at a page foot but the first row does not, they go
    // to the next page with it; the rest of the list breaks as it must.
    // Without it they stay behind, alone at the foot.
    void headingKeptWithItsListsFirstRow_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("rows");
        QTest::newRow("kept, laid out as placed") << true << false << 60;
        QTest::newRow("kept, laid out whole") << true << true << 60;
        QTest::newRow("kept, an empty list") << true << false << 0;
        QTest::newRow("not kept") << false << false << 60;
    }
    void headingKeptWithItsListsFirstRow()
    {
        QFETCH(bool, keep);
        QFETCH(bool, whole);
        QFETCH(int, rows);
        // Page 1's body: 15,840 less the margins, the report header, the
        // page header and footer; the heading and heads (555) fit below the
        // counts, the row does not.
        const double body = 15840 - 1440 - 300 - 300 - 540;
        subfix::HeadingAtFoot layout(body - 700, keep, whole, rows);
        const Document doc = RunReport(layout, nullptr);
        auto pageOf = [&](const QString& text) {
            for (size_t p = 0; p < doc.pages.size(); ++p)
                if (!TextOf(doc.pages[p], text).isEmpty())
                    return int(p);
            return -1;
        };
        QCOMPARE(pageOf(QStringLiteral("Client Types")), 0);
        if (!whole) {
            subfix::HeadingAtFoot once(body - 700, keep, true, rows);
            const QString difference = FirstDifference(RunReport(once, nullptr), doc);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        if (rows == 0) {
            // Nothing to keep it with: it stays where it fits.
            QCOMPARE(pageOf(QStringLiteral("County Distribution")), 0);
            QCOMPARE(doc.pages.size(), size_t(1));
            return;
        }
        QCOMPARE(pageOf(QStringLiteral("Row 1 of")), 1);
        QCOMPARE(pageOf(QStringLiteral("County Distribution")), keep ? 1 : 0);
        QCOMPARE(pageOf(QStringLiteral("County Name")), keep ? 1 : 0);
        QCOMPARE(pageOf(QStringLiteral("Row 60 of")), 2);
        QVERIFY(doc.faults.empty());
        if (keep) {
            // At the top of page 2, the heading over its heads over the first row.
            const Page second = doc.pages[1];
            double heading = 0, heads = 0, first = 0;
            for (const DrawItem& item : second.items) {
                if (item.text == QStringLiteral("County Distribution"))
                    heading = item.rect.top();
                else if (item.text == QStringLiteral("County Name"))
                    heads = item.rect.top();
                else if (item.text == QStringLiteral("Row 1 of the distribution"))
                    first = item.rect.top();
            }
            QCOMPARE(heading, 720.0 + 300);
            QVERIFY(heading < heads && heads < first);
        }
    }

    // Thousands of pages: past the memory limit the pages go to a temporary
    // file, and each reads back as it went in.
    void manyPagesKeptCompactAndReadBack()
    {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        auto pageOf = [&](int p) {
            Page page;
            for (int i = 0; i < 120; ++i) {
                DrawItem text;
                text.rect = QRectF(720 + i % 3 * 3000, 1000 + i * 110.5, 2900, 240.25);
                text.text = kNames[size_t((p + i) % kNames.size())] + QStringLiteral(" %1/%2").arg(p).arg(i);
                text.font = Arial(i % 2 ? 8 : 14.5, i % 3 == 0);
                text.align = i % 4 == 0 ? HAlign::Right : HAlign::Left;
                page.items.push_back(text);
            }
            DrawItem line;
            line.kind = DrawItem::Line;
            line.p1 = QPointF(720, 500);
            line.p2 = QPointF(11520, 545.5);
            line.penWidth = 30;
            line.fore = QColor(200, 10, 10);
            page.items.push_back(line);
            DrawItem box;
            box.kind = DrawItem::Rect;
            box.rect = QRectF(700, 700, 400, 400);
            box.fill = QColor(224, 224, 224);
            box.frame = true;
            page.items.push_back(box);
            DrawItem picture;
            picture.kind = DrawItem::Image;
            picture.rect = QRectF(0, 0, 600, 300);
            picture.image = logo;
            page.items.push_back(picture);
            DrawItem tick;
            tick.kind = DrawItem::CheckBox;
            tick.rect = QRectF(100, 100, 200, 200);
            tick.checked = p % 2;
            page.items.push_back(tick);
            DrawItem slanted;
            slanted.rect = QRectF(100, 14000, 2000, 300);
            slanted.text = QStringLiteral("Date of Birth");
            slanted.angle = 45;
            page.items.push_back(slanted);
            DrawItem count;
            count.rect = QRectF(6000, 15000, 900, 225);
            count.text = QStringLiteral("XXX");
            count.pageCount = true;
            count.format = QStringLiteral("#,##0");
            page.items.push_back(count);
            return page;
        };
        PageList pages;
        pages.SetComplete(false);
        const int total = 1200;
        for (int p = 0; p < total; ++p)
            pages.push_back(pageOf(p));
        QVERIFY2(pages.BytesOnDisk() > 0, "the pages stayed in memory");
        QVERIFY(pages.BytesInMemory() <= 8 * 1024 * 1024);
        for (int p : {0, 1, 599, total - 1}) {
            const Page want = pageOf(p);
            const Page got = pages[size_t(p)];
            QCOMPARE(got.items.size(), want.items.size());
            for (size_t i = 0; i < want.items.size(); ++i) {
                const DrawItem& w = want.items[i];
                const DrawItem& g = got.items[i];
                QCOMPARE(int(g.kind), int(w.kind));
                QCOMPARE(g.rect, w.rect);
                QCOMPARE(g.p1, w.p1);
                QCOMPARE(g.p2, w.p2);
                QCOMPARE(g.font, w.font);
                QCOMPARE(int(g.align), int(w.align));
                QCOMPARE(g.angle, w.angle);
                QCOMPARE(g.fore, w.fore);
                QCOMPARE(g.fill, w.fill);
                QCOMPARE(g.frame, w.frame);
                QCOMPARE(g.penWidth, w.penWidth);
                QCOMPARE(g.image, w.image);
                QCOMPARE(g.checked, w.checked);
                QCOMPARE(g.pageCount, w.pageCount);
                // Before the total is known the page count prints the pages
                // so far, marked as more to come.
                QCOMPARE(g.text, w.pageCount ? QStringLiteral("1,200+") : w.text);
            }
        }
        pages.SetComplete(true);
        QCOMPARE(PageCountOf(pages[7]), QStringLiteral("1,200"));
        const PageList copy = pages;
        QCOMPARE(copy.size(), pages.size());
        QCOMPARE(TextOf(copy[1100], QStringLiteral("Nguyen")), TextOf(pages[1100], QStringLiteral("Nguyen")));
    }

    // A page read back stays whole while twenty others are read after it
    // (more than the pages kept for the next reads), whether it is held by
    // its pointer, as a value or by a reference to what the list returned.
    void pageHeldWhileOthersAreRead()
    {
        PageList pages;
        for (int p = 0; p < 26; ++p) {
            Page page;
            for (int i = 0; i < 40; ++i) {
                DrawItem text;
                text.rect = QRectF(720, 1000 + i * 240, 6000, 240);
                text.text = kNames[size_t((p + i) % kNames.size())] + QStringLiteral(" #%1/%2").arg(p).arg(i);
                text.font = Arial(10, false);
                page.items.push_back(text);
            }
            pages.push_back(page);
        }
        const std::shared_ptr<const Page> held = pages.Read(2);
        const Page& bound = pages[3];
        const Page copied = pages.at(4);
        for (size_t p = 6; p < pages.size(); ++p) {
            const QString name = kNames[qsizetype(p) % kNames.size()];
            QCOMPARE(TextOf(*pages.Read(p), name), name + QStringLiteral(" #%1/0").arg(p));
        }
        for (const auto& [page, number] : {std::pair{held.get(), 2}, std::pair{&bound, 3}, std::pair{&copied, 4}}) {
            QCOMPARE(page->items.size(), size_t(40));
            for (size_t i = 0; i < page->items.size(); ++i)
                QCOMPARE(page->items[i].text,
                         kNames[(number + qsizetype(i)) % kNames.size()] + QStringLiteral(" #%1/%2").arg(number).arg(i));
        }
    }

    // Cancel while the PDF is written: no half file, and a file that was
    // there before is left as it was.
    void cancelledPdfLeavesNoHalfFile()
    {
        QTemporaryDir dir;
        NoteListing layout(6, 40);
        const Document doc = RunReport(layout, nullptr);
        QVERIFY(doc.pages.size() > 6);
        const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
        int told = 0;
        QCOMPARE(int(WritePdf(doc, fresh, QStringLiteral("x"), [&](int written, int count) {
                     told = written;
                     return written < count / 2;
                 })),
                 int(PdfResult::Stopped));
        QCOMPARE(told, int(doc.pages.size()) / 2);
        QVERIFY(!QFileInfo::exists(fresh));
        QVERIFY(dir.isValid() && QDir(dir.path()).entryList(QDir::Files).isEmpty());

        const QString old = dir.filePath(QStringLiteral("old.pdf"));
        QVERIFY(WritePdf(doc, old, QStringLiteral("x")));
        QFile f(old);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QCOMPARE(int(WritePdf(doc, old, QStringLiteral("x"), [](int, int) { return false; })), int(PdfResult::Stopped));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(PdfPages(old).size(), int(doc.pages.size()));
    }

    // From the report menu's PDF output: the user cancels the progress while
    // the rest is still laid out, or while pages are written.
    void cancelledPdfFromTheRunLeavesNoFile_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("while laying out") << 1;
        QTest::newRow("while writing") << 600;
    }
    void cancelledPdfFromTheRunLeavesNoFile()
    {
        QFETCH(int, stopAt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Notes.PDF"));
        gPdfFileDialog = [&](const QString&, const QString&, const QString&, const QString&) { return path; };
        QList<int> seen;
        gPdfProgressOverride = [&](int value) {
            seen << value;
            return value < stopAt;
        };
        auto layout = std::make_shared<NoteListing>(30, 40);
        auto run = std::make_shared<ReportRun>(*layout, nullptr, layout);
        run->Advance(1);
        CreatePDFFile(run, AskPdfFile(layout->Name()));
        gPdfFileDialog = nullptr;
        gPdfProgressOverride = nullptr;
        QVERIFY(!seen.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void wholePdfFromTheRun()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Notes"));
        gPdfFileDialog = [&](const QString&, const QString&, const QString&, const QString&) { return path; };
        int last = 0;
        gPdfProgressOverride = [&](int value) {
            last = value;
            return true;
        };
        auto layout = std::make_shared<NoteListing>(8, 30);
        layout->Request.title = QStringLiteral("Case Notes for Current Client");
        auto run = std::make_shared<ReportRun>(*layout, nullptr, layout);
        run->Advance(1);
        CreatePDFFile(run, AskPdfFile(layout->Name()));
        gPdfFileDialog = nullptr;
        gPdfProgressOverride = nullptr;
        QCOMPARE(last, 1000);
        // The file is titled as the reader knows the report, not by its layout.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path + QStringLiteral(".PDF")});
        QVERIFY(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("^Title: +Case Notes for Current Client$"),
                                                      QRegularExpression::MultilineOption)),
                 qPrintable(infoText));
        const QStringList pages = PdfPages(path + QStringLiteral(".PDF"));
        QCOMPARE(pages.size(), int(run->Pages()->pages.size()));
        QVERIFY(Squeezed(pages.first()).contains(QStringLiteral("Page 1 of %1").arg(pages.size())));
        QVERIFY(!(QFileInfo(path + QStringLiteral(".PDF")).permissions() & QFileDevice::ReadOther));
    }

    // A closed preview lets go of its pages and of the layout with its rows.
    void closedPreviewFreesItsReport()
    {
        std::weak_ptr<const Document> pages;
        std::weak_ptr<NoteListing> rows;
        {
            auto layout = std::make_shared<NoteListing>(20, 50);
            rows = layout;
            auto run = std::make_shared<ReportRun>(*layout, nullptr, layout);
            run->Advance(1);
            pages = run->Pages();
            auto* viewer = new ReportViewer(run, QStringLiteral("Case Notes"));
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->show();
            layout.reset();
            run.reset();
            QVERIFY(!pages.expired());
            QTest::qWait(50);  // part of the rest laid out
            viewer->close();
        }
        QTRY_VERIFY(pages.expired());
        QVERIFY(rows.expired());
    }

    // A caption a layout sets from data prints whole: in a section that grows
    // it wraps and its section grows; where nothing can grow, the cut is
    // reported as a field's is. A designed caption is left as drawn.
    void captionSetFromDataNeverClips()
    {
        class Captions : public ReportFrame {
        public:
            Captions() : ReportFrame(QStringLiteral("rptCaptions"), StartKind::LogoOnly)
            {
                Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
                Section* d = SetDetail(300);
                d->AddLabel(QStringLiteral("lblMilestone"), QString(), 0, 0, 2000, 255);
                d->AddLabel(QStringLiteral("lblBelow"), QStringLiteral("Below"), 0, 300, 2000, 255);
                SetPageFooter(300)->AddLabel(QStringLiteral("lblFooterNote"), QString(), 0, 0, 1500, 255);
                DataControl.SetRows({QStringLiteral("Milestone")},
                                    {{QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe: placement retained ninety days")}});
            }
            void Format(Section& s) override
            {
                ReportFrame::Format(s);
                if (s.kind == SectionKind::Detail)
                    Ctl(QStringLiteral("lblMilestone")).SetCaption(Field(QStringLiteral("Milestone")).toString());
                if (s.kind == SectionKind::PageFooter)
                    Ctl(QStringLiteral("lblFooterNote")).SetCaption(QStringLiteral("Abernathy-Whitcombe, Jonathan Alexander III"));
            }
        };
        Captions layout;
        const Document doc = RunReport(layout, nullptr);
        QCOMPARE(doc.pages.size(), size_t(1));
        const Page page = doc.pages[0];
        QStringList lines;
        double belowTop = -1, lastLine = 0;
        for (const DrawItem& item : page.items) {
            if (item.kind != DrawItem::Text)
                continue;
            if (item.text == QStringLiteral("Below"))
                belowTop = item.rect.top();
            else if (item.rect.left() < 800 && item.rect.top() < 14000) {
                lines << item.text;
                lastLine = std::max(lastLine, item.rect.bottom());
            }
        }
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'|')));
        QCOMPARE(lines.join(u' '), QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe: placement retained ninety days"));
        QVERIFY2(belowTop >= lastLine - 0.5, "the label below was not pushed down");
        const LayoutFault footer{QStringLiteral("rptCaptions"), QStringLiteral("PageFooter"), QStringLiteral("lblFooterNote"),
                                 QStringLiteral("Abernathy-Whitcombe, Jonathan Alexander III")};
        QCOMPARE(doc.faults.size(), size_t(1));
        QVERIFY(doc.faults.front() == footer);
    }
};

QTEST_MAIN(TestReportProgressive)
#include "tst_report_progressive.moc"
