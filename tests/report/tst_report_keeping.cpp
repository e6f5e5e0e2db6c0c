// What moves with what at a page break, on the billing review's own layout
// fed with rows: a provider with a client of many notes, then clients of a
// few, then a second provider (a new page), the first client's notes
// growing one at a time so that every heading falls at every place of a
// page's foot. A client's heading prints on the page of its first row; page
// 1 holds the program's heading and rows under the title, never the title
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
                const QList<int> heading = PagesOf(d, clients[c].name);
                QCOMPARE(heading.size(), c == 1 ? 2 : 1);  // the second client is in both lists
                const QList<int> firstRow = PagesOf(d, DocOf(c, 1));
                QCOMPARE(firstRow.size(), c == 1 ? 2 : 1);
                QVERIFY2(heading.first() == firstRow.first(),
                         qPrintable(run + clients[c].name + QStringLiteral(": heading on page %1, first row on page %2")
                                              .arg(heading.first() + 1)
                                              .arg(firstRow.first() + 1)));
                if (c == 1)
                    secondClientPages.insert(heading.first());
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
    }

    // The runs of a site's data where the heading was parted from its rows,
    // read back from the PDF: the second client's name and its first row on
    // one page.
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
            for (const QString& page : pages)
                if (page.contains(clients[1].name))
                    QVERIFY2(page.contains(DocOf(1, 1)), qPrintable(QString::number(first) + u'\n' + page));
        }
    }
};

QTEST_MAIN(TestReportKeeping)

#include "tst_report_keeping.moc"
