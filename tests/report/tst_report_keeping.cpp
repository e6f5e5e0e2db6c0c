// What moves with what at a page break, on the billing review's own layout
// fed with rows: a provider with a client of many notes, then clients of a
// few, then a second provider (a new page), the first client's notes
// growing one at a time so that every heading falls at every place of a
// page's foot and every client's rows split at every row. A client's
// heading prints on the page of its first row and again at the top of
// every page its rows go on on, never on a page without its rows; page 1
// holds the program's heading and rows under the title, never the title
// alone; each row prints once, in order. Read back from the PDF as well.
#include "ReportTestUtil.h"

#include "reports/casenotes/rptBillingReview.h"

#include <QTest>

using namespace report;

namespace {

const QStringList kColumns{QStringLiteral("ProviderID"),   QStringLiteral("ProviderName"), QStringLiteral("ClientFullName"),
                           QStringLiteral("SocSecNo"),     QStringLiteral("Date"),         QStringLiteral("Sequence"),
                           QStringLiteral("DocNo"),        QStringLiteral("DatesOfService"), QStringLiteral("ServiceType")};

struct Client {
    int provider;
    QString name, ssn;
    int notes;
};

// The clients of a run: the first with FIRST notes.
std::vector<Client> Clients(int first)
{
    return {{11, QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"), QStringLiteral("123456789"), first},
            {11, QStringLiteral("Nguyen, Thanh"), QStringLiteral("234567890"), 3},
            {11, QStringLiteral("O'Brien-Smythe, Kathleen"), QStringLiteral("345678901"), 2},
            {12, QStringLiteral("Washington, George Jr."), QStringLiteral("456789012"), 4}};
}

// The document number printed on the Kth note of client C: one per row.
QString DocOf(size_t c, int k)
{
    return QStringLiteral("DOR-%1-%2").arg(c + 1).arg(k, 3, 10, QLatin1Char('0'));
}

// The rows of CLIENTS, or of client ONLY.
std::vector<QVariantList> Rows(const std::vector<Client>& clients, int only = -1)
{
    std::vector<QVariantList> rows;
    for (size_t c = 0; c < clients.size(); ++c) {
        if (only >= 0 && int(c) != only)
            continue;
        const Client& client = clients[c];
        for (int k = 1; k <= client.notes; ++k)
            rows.push_back({client.provider, client.provider == 11 ? QStringLiteral("Whitfield-Montgomery, Rachel")
                                                                   : QStringLiteral("Okafor, Chidi"),
                            client.name, client.ssn, QDate(2024, 1 + k % 12, 1 + k % 28), k, DocOf(c, k),
                            QStringLiteral("01/01/2024 - 06/30/2024"), QStringLiteral("EPJDP")});
    }
    return rows;
}

// The billing review with its two lists fed from rows instead of its statements.
class FedBillingReview : public rptBillingReview {
public:
    std::vector<QVariantList> epjdp, ost;
    bool ReportStart() override
    {
        if (!rptBillingReview::ReportStart())
            return false;
        for (const auto& [control, rows] : {std::pair{"SubReportA", &epjdp}, std::pair{"SubReportB", &ost}}) {
            auto sub = std::make_shared<subAuthorizationReview>();
            sub->DataControl.SetRows(kColumns, *rows);
            Ctl(QString::fromLatin1(control)).subReport = std::move(sub);
        }
        return true;
    }
};

// A form of ROWS fixed rows (or of one growing text of as many lines)
// under a title, ending in a signature block kept with the two rows above
// it, with a rule across the page below the block.
class SignedForm : public Report {
public:
    SignedForm(int rows, bool text) : Report(QStringLiteral("rptSignedForm"))
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        SetReportHeader(1200)->AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Status Report"), 0, 0, 6000, 375, Arial(14, true));
        SetPageFooter(540)->AddLabel(QStringLiteral("lblFooter"), QStringLiteral("Page footer"), 0, 90, 4000, 255);
        Section* d = SetDetail(0);
        double top = 0;
        if (text) {
            // One line per row: "Line0001" to "Line000N", a paragraph each.
            Control* box = d->AddField(QStringLiteral("txtNotes"), {}, 0, 0, 10800, 255, Arial(10));
            box->canGrow = true;
            QStringList lines;
            for (int r = 1; r <= rows; ++r)
                lines << QStringLiteral("Line%1").arg(r, 4, 10, QLatin1Char('0'));
            box->SetText(lines.join(u'\n'));
            top = 300;
        } else {
            for (int r = 1; r <= rows; ++r, top += 285)
                d->AddLabel(QStringLiteral("lblRow%1").arg(r), QStringLiteral("Line%1").arg(r, 4, 10, QLatin1Char('0')), 0, top, 6000, 255);
        }
        d->AddField(QStringLiteral("txtEntryDate"), {}, 6300, top + 120, 3000, 255)->SetText(QStringLiteral("04/01/2024"));
        d->AddLine(QStringLiteral("lineSign"), 0, top + 480, 5400, top + 480);
        d->AddLabel(QStringLiteral("lblSign"), QStringLiteral("Service Provider Signature"), 0, top + 510, 5400, 240, Arial(8));
        d->AddLine(QStringLiteral("lineDate"), 6300, top + 480, 10800, top + 480);
        d->AddLabel(QStringLiteral("lblDate"), QStringLiteral("Date Signed"), 6300, top + 510, 4500, 240, Arial(8));
        d->KeepWithRowsAbove({QStringLiteral("txtEntryDate"), QStringLiteral("lineSign"), QStringLiteral("lblSign"),
                              QStringLiteral("lineDate"), QStringLiteral("lblDate")},
                             2);
        d->AddLine(QStringLiteral("lineEnd"), 0, top + 900, 10800, top + 900);
        d->splitAcrossPages = true;
    }
};

// The pages on which text items reading TEXT lie.
QList<int> PagesOf(const Document& d, const QString& text)
{
    QList<int> pages;
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem& item : d.pages.Read(p)->items)
            if (item.kind == DrawItem::Text && item.text == text)
                pages << int(p);
    return pages;
}

// Where text items reading TEXT lie: page and top, down the pages.
QList<std::pair<int, double>> PlacesOf(const Document& d, const QString& text)
{
    QList<std::pair<int, double>> places;
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem& item : d.pages.Read(p)->items)
            if (item.kind == DrawItem::Text && item.text == text)
                places.append({int(p), item.rect.top()});
    return places;
}

// The rows of client C printed in its LIST-th list (0: EPJDP, 1: OST),
// each with its page and top, and where its heading printed in that list.
// Every row that goes on on a new page has the heading above it on that
// page (repeated when the rows split); every heading has a row below it.
QStringList HeadingsOverRows(const Document& d, const std::vector<Client>& clients, size_t c, int list)
{
    QStringList wrong;
    QList<std::pair<int, double>> rows;
    for (int k = 1; k <= clients[c].notes; ++k) {
        const QList<std::pair<int, double>> at = PlacesOf(d, DocOf(c, k));
        if (at.size() > list)
            rows << at.at(list);
    }
    if (rows.isEmpty())
        return wrong;
    QList<std::pair<int, double>> headings;
    for (const auto& h : PlacesOf(d, clients[c].name))
        if (h.first >= rows.first().first && h.first <= rows.last().first)
            headings << h;
    const auto headed = [&](const std::pair<int, double>& row) {
        return std::any_of(headings.begin(), headings.end(),
                           [&](const std::pair<int, double>& h) { return h.first == row.first && h.second < row.second; });
    };
    for (qsizetype k = 0; k < rows.size(); ++k)
        if ((k == 0 || rows.at(k).first != rows.at(k - 1).first) && !headed(rows.at(k)))
            wrong << QStringLiteral("%1: row %2 opens page %3 without its heading").arg(clients[c].name).arg(k + 1).arg(rows.at(k).first + 1);
    for (const auto& h : headings)
        if (std::none_of(rows.begin(), rows.end(), [&](const std::pair<int, double>& r) { return r.first == h.first && r.second > h.second; }))
            wrong << QStringLiteral("%1: heading alone on page %2").arg(clients[c].name).arg(h.first + 1);
    return wrong;
}

} // namespace

class TestReportKeeping : public QObject {
    Q_OBJECT

private slots:
    void billingReviewHeadingsStayWithTheirRows_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The first client's notes, one more each run: its list ends at
        // every place of page 1, then of page 2.
        QTest::newRow("page 1") << 1 << 45;
        QTest::newRow("page 2") << 46 << 95;
    }
    void billingReviewHeadingsStayWithTheirRows()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QSet<int> secondClientPages;
        int splitRuns = 0;  // runs where the first client's rows go on on a next page
        for (int first = from; first <= to; ++first) {
            const std::vector<Client> clients = Clients(first);
            FedBillingReview layout;
            layout.Page.leftMargin = layout.Page.rightMargin = layout.Page.topMargin = layout.Page.bottomMargin = 720;
            layout.epjdp = Rows(clients);
            layout.ost = Rows(clients, 1);
            const Document d = RunReport(layout, nullptr);
            const QString run = QStringLiteral("%1 notes: ").arg(first);
            QVERIFY2(d.faults.empty(), qPrintable(run + (d.faults.empty() ? QString() : d.faults.front().section + u' ' + d.faults.front().value)));
            // Page 1: the title, the program's heading and rows below it.
            QCOMPARE(PagesOf(d, QStringLiteral("EPJDP Case Notes with no DocNo but Doc Available")), QList<int>{0});
            QVERIFY2(PagesOf(d, DocOf(0, 1)) == QList<int>{0}, qPrintable(run + QStringLiteral("page 1 holds the title alone")));
            // Each client's heading on the page of its first row, each row once.
            int lastPage = 0;
            for (size_t c = 0; c < clients.size(); ++c) {
                const QStringList wrong = HeadingsOverRows(d, clients, c, 0) + (c == 1 ? HeadingsOverRows(d, clients, c, 1) : QStringList());
                QVERIFY2(wrong.isEmpty(), qPrintable(run + wrong.join(u'\n')));
                const QList<int> heading = PagesOf(d, clients[c].name);
                const QList<int> firstRow = PagesOf(d, DocOf(c, 1));
                QCOMPARE(firstRow.size(), c == 1 ? 2 : 1);
                QVERIFY2(heading.first() == firstRow.first(),
                         qPrintable(run + clients[c].name + QStringLiteral(": heading on page %1, first row on page %2")
                                              .arg(heading.first() + 1)
                                              .arg(firstRow.first() + 1)));
                if (c == 1)
                    secondClientPages.insert(heading.first());
                if (c == 0 && PagesOf(d, DocOf(0, first)).first() > heading.first())
                    ++splitRuns;
                for (int k = 1; k <= clients[c].notes; ++k) {
                    const QList<int> at = PagesOf(d, DocOf(c, k));
                    QVERIFY2(!at.isEmpty() && at.first() >= lastPage, qPrintable(run + DocOf(c, k)));
                    lastPage = at.first();
                }
            }
            // The second provider on a page of its own.
            QVERIFY(PagesOf(d, QStringLiteral("Okafor, Chidi")).first() > PagesOf(d, clients[2].name).first());
        }
        // The second client's heading fell on more than one page over the runs.
        QVERIFY(secondClientPages.size() >= 2);
        QVERIFY(splitRuns > 0);
    }

    // A signature block kept with the two rows above it, after a form whose
    // rows (or lines of one text) end at every place of a page's foot and
    // of the next page's: the block's page holds the form's last two rows,
    // the rows before them stay where they fit, every row prints once.
    void signatureGoesWithTheLastRows_data()
    {
        QTest::addColumn<bool>("text");
        QTest::newRow("rows of fixed labels") << false;
        QTest::newRow("lines of one growing text") << true;
    }
    void signatureGoesWithTheLastRows()
    {
        QFETCH(bool, text);
        QSet<int> signaturePages;
        int moved = 0;  // runs where the form went over a page break
        for (int rows = 2; rows <= 110; ++rows) {
            SignedForm form(rows, text);
            const Document d = RunReport(form, nullptr);
            const QString run = QStringLiteral("%1 rows: ").arg(rows);
            QVERIFY2(d.faults.empty(), qPrintable(run + (d.faults.empty() ? QString() : d.faults.front().control)));
            const QList<int> signature = PagesOf(d, QStringLiteral("Service Provider Signature"));
            QCOMPARE(signature.size(), 1);
            QCOMPARE(PagesOf(d, QStringLiteral("Date Signed")), signature);
            QCOMPARE(PagesOf(d, QStringLiteral("04/01/2024")), signature);
            signaturePages.insert(signature.first());
            for (int r = 1; r <= rows; ++r) {
                const QList<int> at = PagesOf(d, QStringLiteral("Line%1").arg(r, 4, 10, QLatin1Char('0')));
                QCOMPARE(at.size(), 1);
                if (r >= rows - 1)
                    QVERIFY2(at.first() == signature.first(),
                             qPrintable(run + QStringLiteral("row %1 on page %2, the signatures on page %3").arg(r).arg(at.first() + 1).arg(signature.first() + 1)));
            }
            // The rows before them stay on the page before when they fit there.
            const int before = PagesOf(d, QStringLiteral("Line%1").arg(rows - 2, 4, 10, QLatin1Char('0'))).value(0, -1);
            if (rows > 2 && before < signature.first())
                QCOMPARE(before, signature.first() - 1);
            if (PagesOf(d, QStringLiteral("Line0001")).first() < signature.first())
                ++moved;
        }
        QVERIFY(signaturePages.size() >= 2);
        QVERIFY(moved > 0);
    }

    // The runs of a site's data where the heading was parted from its rows,
    // read back from the PDF: a page holding a client's name holds its
    // rows, and a page where the first client's rows go on names it again.
    void billingReviewReadBackFromThePdf()
    {
        QTemporaryDir dir;
        for (int first : {26, 33, 76, 82}) {
            const std::vector<Client> clients = Clients(first);
            FedBillingReview layout;
            layout.Page.leftMargin = layout.Page.rightMargin = layout.Page.topMargin = layout.Page.bottomMargin = 720;
            layout.epjdp = Rows(clients);
            const Document d = RunReport(layout, nullptr);
            const QStringList pages = PdfPagesOf(d, dir, QStringLiteral("billing%1.pdf").arg(first));
            if (qEnvironmentVariableIsSet("INTAKE_REPORT_PDF_DIR"))
                QFile::copy(dir.filePath(QStringLiteral("billing%1.pdf").arg(first)),
                            qEnvironmentVariable("INTAKE_REPORT_PDF_DIR") + QStringLiteral("/billing%1.pdf").arg(first));
            QVERIFY(pages.size() >= 2);
            QVERIFY(pages.at(0).contains(DocOf(0, 1)));
            for (qsizetype p = 0; p < pages.size(); ++p) {
                const QString& page = pages.at(p);
                for (size_t c = 0; c < clients.size(); ++c) {
                    bool rows = false;
                    for (int k = 1; k <= clients[c].notes; ++k)
                        rows = rows || page.contains(DocOf(c, k) + u'\n') || page.contains(DocOf(c, k) + u' ');
                    if (page.contains(clients[c].name))
                        QVERIFY2(rows, qPrintable(QString::number(first) + u'\n' + page));
                    else if (rows && c != 1)
                        QVERIFY2(false, qPrintable(QStringLiteral("%1 notes: page %2 goes on with %3 without naming it\n")
                                                       .arg(first).arg(p + 1).arg(clients[c].name) + page));
                }
                // The heading repeated is the whole of it, with the column heads.
                if (page.contains(clients[0].name))
                    QVERIFY(page.contains(QStringLiteral("Client Name:")) && page.contains(QStringLiteral("Soc Sec No:"))
                            && page.contains(QStringLiteral("Dates of Service")));
            }
        }
    }
};

QTEST_MAIN(TestReportKeeping)

#include "tst_report_keeping.moc"
