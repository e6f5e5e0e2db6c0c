// Pagination of tall sections and the layout frame's lookups, on small
// layouts built here: a section of fixed check-box and label rows taller than
// a page breaks between its rows and fills the first page to its foot;
// stacked sub-reports that collapse pull up what follows them; a sub-report's
// group header goes to the next page with its first row, and a report's
// group header goes to the page its detail starts on, wherever the page
// ends around it; the rows above a sub-report kept whole stay on their page
// when only the sub-report moves; and a one-value
// lookup on the shared data connection, on SQLite and on the MariaDB server;
// and a generated report of a few thousand grouped rows with running sums,
// laid out directly and inside a sub-report, keeps every row once, in order,
// within the body, with each group's figures and the page numbers right.
#include "ReportTestUtil.h"

#include "reports/base/ReportFrame.h"
#include "platform/data/types/DataError.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"
#include "support/TestSupport.h"

#include <QHash>
#include <QTest>

using namespace report;

namespace {

// Letter paper with 720-twip margins, a 300-twip page header and a 540-twip
// page footer: the body runs from 1,020 to 14,580 twips.
constexpr double kBodyTop = 720 + 300;
constexpr double kFooterTop = 15840 - 720 - 540;

class Layout : public ReportFrame {
public:
    explicit Layout(const QString& name = QStringLiteral("rptPages"), StartKind kind = StartKind::LogoOnly)
        : ReportFrame(name, kind)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        SetPageHeader(300)->AddLabel(QStringLiteral("lblHead"), QStringLiteral("Page Head"), 0, 0, 4000, 255);
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
    }
    std::function<void(Section&)> onFormat;
    void Format(Section& s) override
    {
        ReportFrame::Format(s);
        if (onFormat)
            onFormat(s);
    }
};

// A sub-report of N rows of 300 twips, "Row 1" to "Row N".
class RowsSubReport : public ReportFrame {
public:
    explicit RowsSubReport(int n) : ReportFrame(QStringLiteral("subRows"), StartKind::SubReport)
    {
        SetDetail(300)->AddField(QStringLiteral("txtRow"), QStringLiteral("Name"), 0, 0, 3000, 255);
        std::vector<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({QStringLiteral("Row %1").arg(i)});
        DataControl.SetRows({QStringLiteral("Name")}, rows);
    }
};

// A sub-report of GROUPS groups, each a 300-twip header "Group g" and two
// 300-twip rows "Row g.1" and "Row g.2".
class GroupedSubReport : public ReportFrame {
public:
    explicit GroupedSubReport(int groups) : ReportFrame(QStringLiteral("subGroups"), StartKind::SubReport)
    {
        AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Grp"), 300, 0)
            ->AddField(QStringLiteral("txtGroup"), QStringLiteral("Grp"), 0, 0, 3000, 255);
        SetDetail(300)->AddField(QStringLiteral("txtRow"), QStringLiteral("Name"), 360, 0, 3000, 255);
        std::vector<QVariantList> rows;
        for (int g = 1; g <= groups; ++g)
            for (int r = 1; r <= 2; ++r)
                rows.push_back({QStringLiteral("Group %1").arg(g), QStringLiteral("Row %1.%2").arg(g).arg(r)});
        DataControl.SetRows({QStringLiteral("Grp"), QStringLiteral("Name")}, rows);
    }
};

// A sub-report printing one block kept together, HEIGHT twips tall: a
// signed agreement.
class AgreementSubReport : public ReportFrame {
public:
    explicit AgreementSubReport(double height) : ReportFrame(QStringLiteral("subAgreement"), StartKind::SubReport)
    {
        Section* detail = SetDetail(height);
        detail->AddLabel(QStringLiteral("lblAgreement"), QStringLiteral("Service Agreement:"), 0, 0, 3000, 300);
        detail->AddLabel(QStringLiteral("lblSigned"), QStringLiteral("Client Signature:"), 0, height - 300, 3000, 255);
        detail->KeepTogether({QStringLiteral("lblAgreement"), QStringLiteral("lblSigned")});
        DataControl.SetRows({QStringLiteral("EntryDate")}, {{QStringLiteral("04/02/2024")}});
    }
};

// Every text item with TEXT: its page and box.
struct Found {
    int page = -1;
    QRectF rect;
};

QList<Found> FindAll(const Document& d, const QString& text)
{
    QList<Found> found;
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const DrawItem& item : d.pages[p].items)
            if (item.kind == DrawItem::Text && item.text == text)
                found.append({int(p), item.rect});
    return found;
}

// Every text of a document with where it is, read once: the same finds as
// FindAll, for a test that looks up thousands of texts.
class TextsOf {
public:
    explicit TextsOf(const Document& d)
    {
        for (size_t p = 0; p < d.pages.size(); ++p)
            for (const DrawItem& item : d.pages[p].items)
                if (item.kind == DrawItem::Text)
                    m_at[item.text].append({int(p), item.rect});
    }
    QList<Found> FindAll(const QString& text) const { return m_at.value(text); }

private:
    QHash<QString, QList<Found>> m_at;
};

double Bottom(const DrawItem& item)
{
    return item.kind == DrawItem::Line ? std::max(item.p1.y(), item.p2.y()) : item.rect.bottom();
}

double Top(const DrawItem& item)
{
    return item.kind == DrawItem::Line ? std::min(item.p1.y(), item.p2.y()) : item.rect.top();
}

enum class Shape { Rows, RowsAroundSubReport, RowsInsideFrame };

// A generated billing list: KPROVIDERS providers of KCLIENTS clients each,
// every client with a run of dated notes; a provider starts a new page after
// the first, a client header repeats on following pages, a client's notes
// and every provider's are summed, and every seventh note carries a remark
// long enough to wrap into a growing box.
constexpr int kProviders = 3;
constexpr int kClients = 40;
constexpr double kNoteRow = 255;

struct Note {
    QString provider, client, text, remark;
    int units = 0;
};

std::vector<Note> GeneratedNotes()
{
    std::vector<Note> notes;
    int n = 0;
    for (int p = 1; p <= kProviders; ++p)
        for (int c = 1; c <= kClients; ++c)
            for (int k = 1; k <= 5 + (c * 7 + p) % 31; ++k) {
                ++n;
                Note note{QStringLiteral("Provider %1").arg(p), QStringLiteral("Client %1-%2").arg(p).arg(c),
                          QStringLiteral("Note %1").arg(n), {}, 1 + n % 9};
                if (n % 7 == 0)
                    note.remark = QStringLiteral("Remark %1: met at the job site with the supervisor and the client "
                                                 "to go over the schedule for the next two weeks").arg(n);
                notes.push_back(note);
            }
    return notes;
}

// The rows and sections of the billing list, in a layout of its own.
void BuildBillingList(ReportFrame& r, const std::vector<Note>& notes)
{
    Section* provider = r.AddGroup(QStringLiteral("ProviderHeader"), QStringLiteral("ProviderFooter"),
                                   QStringLiteral("Provider"), 300, 300);
    provider->newPageEachButFirst = true;
    provider->AddField(QStringLiteral("txtProvider"), QStringLiteral("Provider"), 0, 0, 4000, 255, Arial(10, true));
    Control* providerUnits = r.GroupFooterAt(0)->AddField(QStringLiteral("txtProviderUnits"), QStringLiteral("Units"),
                                                          6000, 0, 2000, 255);
    providerUnits->summaryType = SummaryType::SubTotal;
    providerUnits->outputFormat = QStringLiteral("#,##0");
    Section* client = r.AddGroup(QStringLiteral("ClientHeader"), QStringLiteral("ClientFooter"),
                                 QStringLiteral("Client"), 300, 300);
    client->repeatOnNewPage = true;
    client->AddField(QStringLiteral("txtClient"), QStringLiteral("Client"), 360, 0, 4000, 255);
    r.GroupFooterAt(1)->AddLine(QStringLiteral("lnClient"), 360, 15, 8000, 15);
    Control* clientUnits = r.GroupFooterAt(1)->AddField(QStringLiteral("txtClientUnits"), QStringLiteral("Units"),
                                                        6000, 30, 2000, 255);
    clientUnits->summaryType = SummaryType::SubTotal;
    clientUnits->outputFormat = QStringLiteral("#,##0");
    Section* detail = r.SetDetail(kNoteRow);
    detail->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 720, 0, 1800, kNoteRow);
    detail->AddField(QStringLiteral("txtUnits"), QStringLiteral("Units"), 6000, 0, 2000, kNoteRow,
                     Font(), QStringLiteral("0"));
    Control* remark = detail->AddField(QStringLiteral("txtRemark"), QStringLiteral("Remark"), 2600, 0, 3200, kNoteRow,
                                       Arial(8));
    remark->canGrow = true;
    std::vector<QVariantList> rows;
    for (const Note& n : notes)
        rows.push_back({n.provider, n.client, n.text, n.remark.isEmpty() ? QVariant() : QVariant(n.remark), n.units});
    r.DataControl.SetRows({QStringLiteral("Provider"), QStringLiteral("Client"), QStringLiteral("Note"),
                           QStringLiteral("Remark"), QStringLiteral("Units")},
                          std::move(rows));
}

class BillingListSubReport : public ReportFrame {
public:
    explicit BillingListSubReport(const std::vector<Note>& notes)
        : ReportFrame(QStringLiteral("subBillingList"), StartKind::SubReport)
    {
        BuildBillingList(*this, notes);
    }
};

} // namespace

Q_DECLARE_METATYPE(Shape)

class TestReportPagination : public QObject {
    Q_OBJECT
private slots:
    void tallSectionBreaksBetweenFixedRows_data();
    void tallSectionBreaksBetweenFixedRows();
    void stackedSubReportsMoveWhatFollows_data();
    void stackedSubReportsMoveWhatFollows();
    void subReportGroupHeaderStaysWithFirstRow();
    void listStaysWholeAboveAKeptSubReport();
    void groupHeaderGoesWithWhatMovesWithIt_data();
    void groupHeaderGoesWithWhatMovesWithIt();
    void largeGroupedReportKeepsEveryRow_data();
    void largeGroupedReportKeepsEveryRow();
};

void TestReportPagination::tallSectionBreaksBetweenFixedRows_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("check-box and label rows") << Shape::Rows;
    QTest::newRow("rows above and below a sub-report") << Shape::RowsAroundSubReport;
    QTest::newRow("rows inside one frame: no break point") << Shape::RowsInsideFrame;
}

// Sixty rows of a check box and a label, 285 twips apart, under a report
// header: the section is taller than a page.
void TestReportPagination::tallSectionBreaksBetweenFixedRows()
{
    QFETCH(Shape, shape);
    constexpr int kRows = 60;
    constexpr double kPitch = 285;
    Layout layout;
    layout.SetReportHeader(1500)->AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Intake Record"), 0, 0, 6000, 375);
    Section* detail = layout.SetDetail(kRows * kPitch);
    Control* sub = nullptr;
    double y = 0;
    for (int k = 0; k < kRows; ++k) {
        if (shape == Shape::RowsAroundSubReport && k == 20) {
            sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubRows"), 0, y, 6000, 300);
            y += 300;
        }
        Control* box = detail->Add(ControlKind::CheckBox, QStringLiteral("chk%1").arg(k), 0, y, 2000, 255);
        box->text = QStringLiteral("Item %1").arg(k);
        detail->AddLabel(QStringLiteral("lbl%1").arg(k), QStringLiteral("Answer %1").arg(k), 2400, y, 3000, 255);
        y += kPitch;
    }
    detail->height = y;
    if (shape == Shape::RowsInsideFrame) {
        Control* frame = detail->AddLabel(QStringLiteral("lblFrame"), {}, 0, 0, 10800, y);
        frame->border = true;
    }
    layout.onFormat = [&](Section& s) {
        if (s.kind == SectionKind::Detail && sub)
            sub->subReport = std::make_shared<RowsSubReport>(10);
    };
    const Document doc = RunReport(layout, TestSession().gDataConnection.get());
    QVERIFY(doc.pages.size() >= 2);

    // Nothing of the body reaches into the page footer.
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const DrawItem& item : doc.pages[p].items)
            if (Top(item) < kFooterTop - 0.5)
                QVERIFY2(Bottom(item) <= kFooterTop + 0.5,
                         qPrintable(QStringLiteral("page %1: '%2' ends at %3").arg(p + 1).arg(item.text).arg(Bottom(item))));

    // Every row printed once, whole on one page.
    double lowest = 0;
    for (int k = 0; k < kRows; ++k) {
        const QList<Found> item = FindAll(doc, QStringLiteral("Item %1").arg(k));
        const QList<Found> answer = FindAll(doc, QStringLiteral("Answer %1").arg(k));
        QCOMPARE(item.size(), 1);
        QCOMPARE(answer.size(), 1);
        QCOMPARE(item.at(0).page, answer.at(0).page);
        QCOMPARE(item.at(0).rect.top(), answer.at(0).rect.top());
        QVERIFY(item.at(0).rect.top() >= kBodyTop - 0.5);
        if (item.at(0).page == 0)
            lowest = std::max(lowest, answer.at(0).rect.top() + 255);
    }
    // The rows start on page 1, under the report header, and fill it: the
    // next row would not have fitted.
    QCOMPARE(FindAll(doc, QStringLiteral("Item 0")).at(0).page, 0);
    QVERIFY2(lowest > kFooterTop - kPitch, qPrintable(QStringLiteral("page 1 ends at %1").arg(lowest)));
    if (sub) {
        for (int r = 1; r <= 10; ++r)
            QCOMPARE(FindAll(doc, QStringLiteral("Row %1").arg(r)).size(), 1);
    }
}

void TestReportPagination::stackedSubReportsMoveWhatFollows_data()
{
    QTest::addColumn<int>("aRows");
    QTest::addColumn<int>("bRows");
    QTest::addColumn<double>("shift");
    // A is designed 600 twips high, B 300; each row is 300.
    QTest::newRow("A one row, B empty") << 1 << 0 << -600.0;
    QTest::newRow("both empty") << 0 << 0 << -900.0;
    QTest::newRow("A empty, B two rows") << 0 << 2 << -300.0;
    QTest::newRow("A three rows, B one") << 3 << 1 << 300.0;
}

// Sub-report A above sub-report B, a label under B and another under that
// label; a label beside A stays where it is.
void TestReportPagination::stackedSubReportsMoveWhatFollows()
{
    QFETCH(int, aRows);
    QFETCH(int, bRows);
    QFETCH(double, shift);
    Layout layout;
    Section* detail = layout.SetDetail(1700);
    Control* a = detail->Add(ControlKind::SubReport, QStringLiteral("SubA"), 0, 200, 6000, 600);
    Control* b = detail->Add(ControlKind::SubReport, QStringLiteral("SubB"), 0, 800, 6000, 300);
    detail->AddLabel(QStringLiteral("lblBetween"), QStringLiteral("Between"), 0, 1100, 4000, 255);
    detail->AddLabel(QStringLiteral("lblAfter"), QStringLiteral("After"), 0, 1400, 4000, 255);
    detail->AddLabel(QStringLiteral("lblSide"), QStringLiteral("Side"), 7000, 200, 3000, 255);
    layout.SetReportFooter(300)->AddLabel(QStringLiteral("lblEnd"), QStringLiteral("End"), 0, 0, 4000, 255);
    layout.onFormat = [&](Section& s) {
        if (s.kind == SectionKind::Detail) {
            a->subReport = std::make_shared<RowsSubReport>(aRows);
            b->subReport = std::make_shared<RowsSubReport>(bRows);
        }
    };
    const Document doc = RunReport(layout, TestSession().gDataConnection.get());
    QCOMPARE(int(doc.pages.size()), 1);
    auto topOf = [&](const QString& text) {
        const QList<Found> found = FindAll(doc, text);
        return found.size() == 1 ? found.at(0).rect.top() - kBodyTop : -1.0;
    };
    QCOMPARE(topOf(QStringLiteral("Between")), 1100 + shift);
    QCOMPARE(topOf(QStringLiteral("After")), 1400 + shift);
    QCOMPARE(topOf(QStringLiteral("Side")), 200.0);
    QCOMPARE(topOf(QStringLiteral("End")), 1700 + shift);  // the section's height
}

// Thirty groups of a header and two rows in a sub-report, started at twenty
// heights 30 twips apart: wherever a header falls at a page foot, it goes to
// the next page with its first row.
void TestReportPagination::subReportGroupHeaderStaysWithFirstRow()
{
    constexpr int kGroups = 30;
    int pages = 0;
    for (int start = 0; start < 20; ++start) {
        Layout layout;
        Section* detail = layout.SetDetail(600 + 30 * start);
        detail->AddLabel(QStringLiteral("lblLead"), QStringLiteral("Lead"), 0, 0, 4000, 300 + 30 * start);
        Control* sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubGroups"), 0, 300 + 30 * start, 8000, 300);
        layout.onFormat = [&](Section& s) {
            if (s.kind == SectionKind::Detail)
                sub->subReport = std::make_shared<GroupedSubReport>(kGroups);
        };
        const Document doc = RunReport(layout, TestSession().gDataConnection.get());
        pages = std::max(pages, int(doc.pages.size()));
        for (int g = 1; g <= kGroups; ++g) {
            const QList<Found> header = FindAll(doc, QStringLiteral("Group %1").arg(g));
            const QList<Found> first = FindAll(doc, QStringLiteral("Row %1.1").arg(g));
            QCOMPARE(header.size(), 1);
            QCOMPARE(first.size(), 1);
            QVERIFY2(header.at(0).page == first.at(0).page,
                     qPrintable(QStringLiteral("start %1: group %2 is parted from its first row").arg(start).arg(g)));
            QCOMPARE(first.at(0).rect.top(), header.at(0).rect.top() + 300);
        }
    }
    QVERIFY(pages >= 2);
}

// A plan's last rows (a list of fixed rows) above a sub-report kept whole
// (the signed agreement), the rows ending at any place of page 1's lower
// part: the rows stay on page 1, only the agreement moves to page 2.
void TestReportPagination::listStaysWholeAboveAKeptSubReport()
{
    for (double above = 9300; above <= 12100; above += 115) {
        Layout layout;
        layout.SetReportHeader(above);
        Section* detail = layout.SetDetail(4 * 345 + 60);
        detail->splitAcrossPages = true;  // as a plan many pages long splits
        for (int r = 1; r <= 4; ++r)
            detail->AddLabel(QStringLiteral("lbl%1").arg(r), QStringLiteral("Industry row %1").arg(r), 360, (r - 1) * 345.0, 4000, 345);
        Control* sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubAgreement"), 0, 4 * 345, 10800, 60);
        layout.onFormat = [&](Section& s) {
            if (s.kind == SectionKind::Detail)
                sub->subReport = std::make_shared<AgreementSubReport>(3000);
        };
        const Document doc = RunReport(layout, TestSession().gDataConnection.get());
        QVERIFY(doc.faults.empty());
        QCOMPARE(int(doc.pages.size()), 2);
        for (int r = 1; r <= 4; ++r)
            QVERIFY2(FindAll(doc, QStringLiteral("Industry row %1").arg(r)).at(0).page == 0,
                     qPrintable(QStringLiteral("report header %1: row %2 went to page 2").arg(above).arg(r)));
        QCOMPARE(FindAll(doc, QStringLiteral("Service Agreement:")).at(0).page, 1);
        QCOMPARE(FindAll(doc, QStringLiteral("Service Agreement:")).at(0).rect.top(), kBodyTop);
    }
}

void TestReportPagination::groupHeaderGoesWithWhatMovesWithIt_data()
{
    QTest::addColumn<int>("rows");          // 300-twip rows of the group's first detail
    QTest::addColumn<bool>("split");        // the detail may split across pages
    QTest::addColumn<bool>("subReport");    // its rows are a sub-report's, laid out as the pages take them
    QTest::addColumn<double>("room");       // left on page 1 below the group header
    QTest::addColumn<int>("headerPage");    // where the header goes
    QTest::addColumn<bool>("whole");        // the detail prints on one page
    for (bool sub : {false, true}) {
        const QString kind = sub ? QStringLiteral(" (sub-report rows)") : QString();
        QTest::addRow("moves whole: page ends at its top%s", qPrintable(kind)) << 6 << false << sub << 0.0 << 1 << true;
        QTest::addRow("moves whole: page ends inside it%s", qPrintable(kind)) << 6 << false << sub << 450.0 << 1 << true;
        QTest::addRow("moves whole: page ends above its bottom%s", qPrintable(kind)) << 6 << false << sub << 1700.0 << 1 << true;
        QTest::addRow("moves whole: page ends at its bottom%s", qPrintable(kind)) << 6 << false << sub << 1800.0 << 0 << true;
        QTest::addRow("splits: page ends at its top%s", qPrintable(kind)) << 6 << true << sub << 0.0 << 1 << true;
        QTest::addRow("splits: page ends inside it%s", qPrintable(kind)) << 6 << true << sub << 450.0 << 0 << false;
        QTest::addRow("fits a page, not with its header%s", qPrintable(kind)) << 45 << false << sub << 450.0 << 0 << false;
        QTest::addRow("taller than a page%s", qPrintable(kind)) << 60 << false << sub << 450.0 << 0 << false;
    }
}

// A group header above a detail of fixed 300-twip rows, placed so that
// ROOM is left below it on page 1: the header goes to the page the start of
// the detail goes to, whether the detail moves whole to the next page or
// splits there, and never stays alone at the foot of page 1.
void TestReportPagination::groupHeaderGoesWithWhatMovesWithIt()
{
    QFETCH(int, rows);
    QFETCH(bool, split);
    QFETCH(bool, subReport);
    QFETCH(double, room);
    QFETCH(int, headerPage);
    QFETCH(bool, whole);
    Layout layout;
    // Page 1: the report header, the page header, then the group header.
    layout.SetReportHeader(kFooterTop - kBodyTop - 300 - room);
    layout.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Grp"), 300, 0)
        ->AddField(QStringLiteral("txtGroup"), QStringLiteral("Grp"), 0, 0, 6000, 255);
    Section* detail = layout.SetDetail(subReport ? 300 : rows * 300.0);
    detail->splitAcrossPages = split;
    Control* sub = nullptr;
    if (subReport)
        sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubRows"), 0, 0, 6000, 300);
    else
        for (int r = 1; r <= rows; ++r)
            detail->AddLabel(QStringLiteral("lbl%1").arg(r), QStringLiteral("Row %1").arg(r), 360, (r - 1) * 300.0, 4000, 255);
    layout.onFormat = [&](Section& s) {
        if (s.kind == SectionKind::Detail && sub)
            sub->subReport = std::make_shared<RowsSubReport>(rows);
    };
    layout.DataControl.SetRows({QStringLiteral("Grp")}, {{QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe")}});

    const Document doc = RunReport(layout, TestSession().gDataConnection.get());
    QVERIFY(doc.faults.empty());
    const QList<Found> header = FindAll(doc, QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
    QCOMPARE(header.size(), 1);
    QCOMPARE(header.at(0).page, headerPage);
    const QList<Found> first = FindAll(doc, QStringLiteral("Row 1"));
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.at(0).page, header.at(0).page);
    QCOMPARE(first.at(0).rect.top(), header.at(0).rect.top() + 300);
    QCOMPARE(FindAll(doc, QStringLiteral("Row %1").arg(rows)).at(0).page == headerPage, whole);
    for (int r = 1; r <= rows; ++r)
        QCOMPARE(FindAll(doc, QStringLiteral("Row %1").arg(r)).size(), 1);
}

void TestReportPagination::largeGroupedReportKeepsEveryRow_data()
{
    QTest::addColumn<bool>("inSubReport");
    QTest::newRow("the report's own rows") << false;
    QTest::newRow("rows of a sub-report taller than many pages") << true;
}

void TestReportPagination::largeGroupedReportKeepsEveryRow()
{
    QFETCH(bool, inSubReport);
    const std::vector<Note> notes = GeneratedNotes();
    QVERIFY(notes.size() > 2000);
    Layout layout(QStringLiteral("rptBillingList"));
    layout.SetReportHeader(600)->AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Billing List"), 0, 0, 6000, 375);
    if (inSubReport) {
        Control* sub = layout.SetDetail(300)->Add(ControlKind::SubReport, QStringLiteral("SubList"), 0, 0, 10800, 300);
        layout.onFormat = [sub, &notes](Section& s) {
            if (s.kind == SectionKind::Detail)
                sub->subReport = std::make_shared<BillingListSubReport>(notes);
        };
    } else {
        BuildBillingList(layout, notes);
    }
    const Document doc = RunReport(layout, TestSession().gDataConnection.get());
    const TextsOf texts(doc);
    const int pages = int(doc.pages.size());
    QVERIFY(pages > 30);

    // Every item within the side margins and above the page foot; the body
    // between the page header and the page footer.
    for (int p = 0; p < pages; ++p)
        for (const DrawItem& item : doc.pages[size_t(p)].items) {
            const double left = item.kind == DrawItem::Line ? std::min(item.p1.x(), item.p2.x()) : item.rect.left();
            const double right = item.kind == DrawItem::Line ? std::max(item.p1.x(), item.p2.x()) : item.rect.right();
            QVERIFY2(left >= 720 - 0.5 && right <= 12240 - 720 + 0.5, qPrintable(item.text));
            QVERIFY(Top(item) >= 720 - 0.5);
            if (Top(item) < kFooterTop - 0.5)
                QVERIFY2(Bottom(item) <= kFooterTop + 0.5, qPrintable(QStringLiteral("page %1: '%2'").arg(p + 1).arg(item.text)));
        }

    // Page numbers run 1..N, each page saying of how many.
    for (int p = 1; p <= pages; ++p) {
        const QList<Found> number = texts.FindAll(QStringLiteral("Page %1 of ").arg(p));
        QCOMPARE(number.size(), 1);
        QCOMPARE(number.at(0).page, p - 1);
    }
    QVERIFY(texts.FindAll(QString::number(pages)).size() >= pages);  // the page count, filled in on every page

    // Every note once, in order down the pages; a provider's and a client's
    // header with its first note.
    int lastPage = 0;
    double lastTop = 0;
    QString lastProvider, lastClient;
    QMap<QString, int> clientSums, providerSums;
    int remarks = 0;
    for (const Note& n : notes) {
        const QList<Found> found = texts.FindAll(n.text);
        QCOMPARE(found.size(), 1);
        const Found at = found.at(0);
        QVERIFY2(at.page > lastPage || (at.page == lastPage && at.rect.top() > lastTop), qPrintable(n.text));
        QVERIFY(at.rect.top() >= kBodyTop - 0.5);
        lastPage = at.page;
        lastTop = at.rect.top();
        if (n.provider != lastProvider) {
            // A provider after the first starts a page; its header stays with its first note.
            const QList<Found> head = texts.FindAll(n.provider);
            QCOMPARE(head.size(), 1);
            QCOMPARE(head.at(0).page, at.page);
            if (!lastProvider.isEmpty())
                QCOMPARE(head.at(0).rect.top(), kBodyTop);
            lastProvider = n.provider;
        }
        if (n.client != lastClient) {
            const QList<Found> head = texts.FindAll(n.client);
            QVERIFY(!head.isEmpty());
            QCOMPARE(head.at(0).page, at.page);
            QCOMPARE(head.at(0).rect.top(), at.rect.top() - 300);
            lastClient = n.client;
        }
        clientSums[n.client] += n.units;
        providerSums[n.provider] += n.units;
        if (!n.remark.isEmpty())
            ++remarks;
    }
    // Each remark starts once and wraps onto lines of its own.
    int remarkStarts = 0, remarkLines = 0;
    for (const Page& page : doc.pages)
        for (const DrawItem& item : page.items)
            if (item.kind == DrawItem::Text && item.font.size == 8 && item.rect.top() < kFooterTop - 0.5) {
                ++remarkLines;
                remarkStarts += item.text.startsWith(QStringLiteral("Remark ")) ? 1 : 0;
            }
    QCOMPARE(remarkStarts, remarks);
    QVERIFY(remarkLines >= 2 * remarks);

    // A client header repeated on a following page sits at the top of the
    // body, in a sub-report's rows as in the report's own.
    int repeated = 0;
    for (auto client = clientSums.keyBegin(); client != clientSums.keyEnd(); ++client) {
        const QList<Found> head = texts.FindAll(*client);
        for (qsizetype k = 1; k < head.size(); ++k) {
            QCOMPARE(head.at(k).rect.top(), kBodyTop);
            QVERIFY(head.at(k).page > head.at(k - 1).page);
        }
        repeated += int(head.size()) - 1;
    }
    QVERIFY(repeated > 0);

    // The units column down the pages: each note's units, each client's sum
    // after its notes, each provider's after its clients.
    QStringList expected;
    for (size_t k = 0; k < notes.size(); ++k) {
        expected << QString::number(notes[k].units);
        const bool clientEnds = k + 1 == notes.size() || notes[k + 1].client != notes[k].client;
        const bool providerEnds = k + 1 == notes.size() || notes[k + 1].provider != notes[k].provider;
        if (clientEnds)
            expected << QLocale(QLocale::English).toString(clientSums.value(notes[k].client));
        if (providerEnds)
            expected << QLocale(QLocale::English).toString(providerSums.value(notes[k].provider));
    }
    QStringList printed;
    for (const Page& page : doc.pages)
        for (const DrawItem& item : page.items)
            if (item.kind == DrawItem::Text && item.rect.left() == 720 + 6000)
                printed << item.text;
    QCOMPARE(printed, expected);
}

// The frame's one-value lookup on the shared data connection, run from a
// layout's detail event as the layouts run it.
class TestReportLookup : public FormTestCase {
    Q_OBJECT
public:
    using FormTestCase::FormTestCase;

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("report_lookup"), QStringLiteral(R"sql(
CREATE TABLE Employers (
  EmployerID LONG NOT NULL,
  SocSecNo TEXT(9),
  EmployerName TEXT(50),
  EmployerPhone TEXT(20),
  TermDate DATETIME,
  CONSTRAINT PK_Employers PRIMARY KEY (EmployerID)
);
INSERT INTO Employers VALUES (1, '111223333', 'Acme Tools', '9165550123', NULL);
INSERT INTO Employers VALUES (2, '111223333', 'Old Mill', NULL, #06/30/2020#);
)sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(m_connect);
    }

    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    void lookupInADetailEvent_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariantList>("parameters");
        QTest::addColumn<bool>("passOver");
        QTest::addColumn<QString>("printed");
        const QString current = QStringLiteral(
            "SELECT EmployerName, EmployerPhone FROM Employers WHERE SocSecNo ='111223333' AND TermDate IS NULL");
        QTest::newRow("first column of the first row") << current << QString() << QVariantList() << false
                                                 << QStringLiteral("Acme Tools");
        QTest::newRow("a named column") << current << QStringLiteral("EmployerPhone") << QVariantList() << false
                                   << QStringLiteral("9165550123");
        QTest::newRow("a bound value")
            << QStringLiteral("SELECT EmployerName FROM Employers WHERE EmployerID = ?") << QString() << QVariantList{2}
            << false << QStringLiteral("Old Mill");
        QTest::newRow("no row: the layout's text")
            << QStringLiteral("SELECT EmployerName FROM Employers WHERE SocSecNo ='999999999'") << QString() << QVariantList()
            << false
            << QStringLiteral("<none>");
        QTest::newRow("a missing value prints empty")
            << QStringLiteral("SELECT EmployerPhone FROM Employers WHERE EmployerID = 2") << QString() << QVariantList()
            << false << QString();
        QTest::newRow("a failing statement passed over: the control stays")
            << QStringLiteral("SELECT EmployerName FROM NoSuchTable") << QString() << QVariantList() << true
            << QStringLiteral("as laid out");
    }

    void lookupInADetailEvent()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(QVariantList, parameters);
        QFETCH(bool, passOver);
        QFETCH(QString, printed);
        Layout layout(QStringLiteral("rptLookup"));
        Control* field = layout.SetDetail(300)->AddField(QStringLiteral("txtEmployer"), {}, 0, 0, 4000, 255);
        field->SetText(QStringLiteral("as laid out"));
        layout.onFormat = [&](Section& s) {
            if (s.kind != SectionKind::Detail)
                return;
            auto step = [&] { field->SetText(layout.Lookup(sql, column, QStringLiteral("<none>"), parameters).toString()); };
            if (passOver)
                PassOver(step);
            else
                step();
        };
        const Document doc = RunReport(layout, TestSession().gDataConnection.get());
        QCOMPARE(field->Text(), printed);
        if (!printed.isEmpty())
            QCOMPARE(FindAll(doc, printed).size(), 1);
    }

    // Without passing over, the failure goes back to the run, which stops
    // naming the layout and the section.
    void failingLookupStopsTheRun()
    {
        Layout layout(QStringLiteral("rptLookup"));
        // Outside a run there is no connection to look up on.
        QVERIFY_THROWS_EXCEPTION(platform::DataError, layout.Lookup(QStringLiteral("SELECT EmployerName FROM Employers")));
        layout.SetDetail(300);
        layout.onFormat = [&](Section& s) {
            if (s.kind == SectionKind::Detail)
                layout.Lookup(QStringLiteral("SELECT EmployerName FROM NoSuchTable"));
        };
        try {
            RunReport(layout, TestSession().gDataConnection.get());
            QFAIL("the run went on");
        } catch (const ReportError& e) {
            QCOMPARE(e.Layout(), QStringLiteral("rptLookup"));
            QCOMPARE(e.Section(), QStringLiteral("Detail"));
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestReportPagination pagination;
    int failures = QTest::qExec(&pagination, argc, argv);
    failures += RunOnEachBackend<TestReportLookup>(argc, argv);
    return failures;
}

#include "tst_report_pagination.moc"
