// The printouts print whole, aligned and inside their margins, read back from
// the PDF (each word's box from pdftotext -bbox) on SQLite and on the MariaDB
// server: long texts wrap inside their columns and print every word, the
// matrix's name keeps to its box, captions stay beside their values however
// far a growing text above pushes them (onto the next page too), a caption
// never touches its value, a signature caption keeps its line on its page,
// and an empty phone prints nothing.
#include "BlocksBelow.h"
#include "PrintoutHarness.h"

#include <QDate>
#include <QTest>

using namespace report;

namespace {

const QString kAnn = QStringLiteral("111223333");
constexpr long kRachel = 7;

const QString kOtherIndustry = QStringLiteral(
    "Aerospace engineering firms, regional airports and aircraft maintenance contractors in the county");
const QString kOtherStrategy = QStringLiteral(
    "Weekly peer support group at the community center with transportation arranged by the agency");
const QString kHowFound = QStringLiteral(
    "Met the hiring manager at the spring job fair, then followed up with a phone call and a visit; the counselor "
    "arranged an informational interview and the client applied online the same week");
const QString kEmployer = QStringLiteral("Sacramento Regional Transit Paratransit Authority");
const QString kJobTitle = QStringLiteral("Senior Customer Service Representative Dispatcher");

// Ann with a long medication list and phones left empty (stored as 0, as
// the screens store an empty phone box, or as an empty text), her office
// with an empty second phone and FAX, a long employer name and job title, a
// placement found in a long way, a closure and an EPJDP plan with long
// "Other" texts, and a case note of Rachel Whitfield's.
QString Fixture()
{
    return ShippedStatements("data.sql") + QStringLiteral(R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, DateCurrSrv, HomePhone, WorkPhone, EmergPhone, VisDRPhone, MDPhone, CurrMeds, Allergen, DisabilityDescription, ProgCSC) VALUES ('111223333', 'Ann', 'Adams', #03/10/2024#, '9165550100', '0', '0', NULL, '', 'Metformin 500 mg twice a day, lisinopril 10 mg, eye drops at night', 'Penicillin', 'Low vision', True);
INSERT INTO Districts (DistNo, BranchNo, DistName, Phone1, Phone2, FAX) VALUES (1, 0, 'Sacramento', '9165550001', '0', '0');
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive, Phone) VALUES (10, 1, 0, 'Carol Counselor', True, '0');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (5, '111223333', 'A-100', 10, #03/15/2024#, #06/10/2024#, '1');
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (7, 'RWHI', 'Rachel', 'Whitfield', 1, 0);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerPhone, JobTitle, HireDate, Benefits, Salary, SalaryRate, SupervisorPhone) VALUES (20, '111223333', 'Sacramento Regional Transit Paratransit Authority', '0', 'Senior Customer Service Representative Dispatcher', #04/01/2024#, True, 400, 2, '0');
INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, HowJobFound) VALUES ('111223333', 4, #04/02/2024#, True, 5, 20, 'Met the hiring manager at the spring job fair, then followed up with a phone call and a visit; the counselor arranged an informational interview and the client applied online the same week');
INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, ClientNotificationDate, CounselorNotificationDate, EntryDate, EnteredBy) VALUES ('111223333', 4, #06/01/2024#, 'Moved away', #06/03/2024#, #06/05/2024#, #06/07/2024#, 7);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, VSSOther, VSSOtherDescription, JDIOtherDescription) VALUES ('111223333', 4, #06/01/2024#, 7, 1, 'Weekly peer support group at the community center with transportation arranged by the agency', 'Aerospace engineering firms, regional airports and aircraft maintenance contractors in the county');
INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, Evaluation, OST, EPJDP, CaseNote) VALUES ('111223333', 1, 7, #03/05/2024#, 5, True, False, False, 'Note');
)sql");
}

// A text of WORDS words.
QString Words(int words)
{
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << (i % 7 == 6 ? QStringLiteral("reason.") : QStringLiteral("placed"));
    return out.join(u' ');
}

// Page and box of every word, as one list in reading order.
struct PlacedWord {
    int page = 0;
    PdfWord word;
};

QList<PlacedWord> Flatten(const QList<QList<PdfWord>>& pages)
{
    QList<PlacedWord> out;
    for (int p = 0; p < pages.size(); ++p)
        for (const PdfWord& w : pages.at(p))
            out.append({p, w});
    return out;
}

// The first word with TEXT after index FROM, or -1.
int IndexOf(const QList<PlacedWord>& words, const QString& text, int from = 0)
{
    for (int i = from; i < words.size(); ++i)
        if (words.at(i).word.text == text)
            return i;
    return -1;
}

} // namespace

class TestPrintoutFit : public PrintoutTestCase {
    Q_OBJECT
public:
    using PrintoutTestCase::PrintoutTestCase;

private:
    // Report NUMBER of Ann's plan 4, read back from its PDF.
    QList<QList<PdfWord>> WordsOf(int number)
    {
        ReportRequest request;
        request.number = number;
        request.title = QStringLiteral("Printout");
        request.start = QDate(2024, 1, 1);
        request.end = QDate(2024, 12, 31);
        request.socSecNo = kAnn;
        request.serviceID = 4;
        request.userID = kRachel;
        return PdfWordsOf(Print(request), QStringLiteral("fit"));
    }

private slots:
    void initTestCase()
    {
        if (!StartPrinting(QStringLiteral("printout_fit"), Fixture()))
            QSKIP("no MariaDB test server");
    }
    void cleanupTestCase() { StopPrinting(); }
    void init() { StartMessages(); }
    void cleanup() { StopMessages(); }

    // A long text prints every word, each inside its column (in points from
    // the paper's left edge), wrapping onto as many lines as it needs.
    void longTextPrintsWholeInsideItsColumn_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        // Twips to points: the side margin plus the column's edges.
        auto pt = [](double twips) { return twips / 20; };
        QTest::newRow("matrix: the provider's name in its box")
            << 1 << QStringLiteral("Name: Rachel Whitfield") << pt(1080 + 11340) << pt(1080 + 13680);
        QTest::newRow("EPJDP: other industry") << 20 << kOtherIndustry << pt(720 + 360 + 2088) << pt(720 + 10800);
        QTest::newRow("EPJDP: other strategy") << 20 << kOtherStrategy << pt(720 + 1360) << pt(720 + 6360);
        QTest::newRow("placement: how the job was found") << 12 << kHowFound << pt(720 + 2300) << pt(720 + 10800);
        QTest::newRow("placement: job title") << 12 << kJobTitle << pt(720 + 6700) << pt(720 + 10800);
        QTest::newRow("employment: employer") << 23 << kEmployer << pt(720) << pt(720 + 3420);
        QTest::newRow("employment: job title") << 23 << kJobTitle << pt(720 + 3510) << pt(720 + 6300);
    }
    void longTextPrintsWholeInsideItsColumn()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(double, left);
        QFETCH(double, right);
        const QList<PlacedWord> placed = Flatten(WordsOf(number));
        QVERIFY(!placed.isEmpty());
        QStringList inColumn;
        for (const PlacedWord& p : placed)
            if (p.word.xMin >= left - 0.5 && p.word.xMax <= right + 0.5)
                inColumn << p.word.text;
        const QString printed = inColumn.join(u' ');
        QVERIFY2(printed.contains(text), qPrintable(printed));
    }

    // However long the reason for closure (in its box, longer than it, onto
    // the next page), each caption below it prints on the line of its value.
    void closureCaptionsStayBesideTheirValues_data()
    {
        QTest::addColumn<int>("words");
        QTest::newRow("short") << 2;
        QTest::newRow("past its box") << 120;
        QTest::newRow("onto the next page") << 900;
    }
    void closureCaptionsStayBesideTheirValues()
    {
        QFETCH(int, words);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE CaseClosures SET ClosureReason = '") + Words(words)
                                 + QStringLiteral("' WHERE SocSecNo = '111223333'"));
        const QList<PlacedWord> placed = Flatten(WordsOf(9));
        const struct { const char* captionWord; const char* value; } rows[] = {
            {"was", "06/03/2024"}, {"applicable):", "06/05/2024"}, {"Primary", "Rachel"}, {"Entered:", "06/07/2024"},
        };
        for (const auto& row : rows) {
            const int caption = IndexOf(placed, QString::fromLatin1(row.captionWord));
            const int value = IndexOf(placed, QString::fromLatin1(row.value));
            QVERIFY2(caption >= 0 && value >= 0, row.captionWord);
            const PlacedWord& c = placed.at(caption);
            const PlacedWord& v = placed.at(value);
            QVERIFY2(c.page == v.page, row.captionWord);
            QVERIFY2(std::fabs(c.word.yMin - v.word.yMin) < 3, qPrintable(QStringLiteral("%1 at %2, its value at %3")
                                                                            .arg(QLatin1String(row.captionWord))
                                                                            .arg(c.word.yMin)
                                                                            .arg(v.word.yMin)));
        }
        if (words > 500)
            QVERIFY(placed.constLast().page > 0);
    }

    // On the intake printout a caption ends at least a blank before the
    // word printed right of it on its line.
    void intakeCaptionsKeepClearOfTheirValues()
    {
        const QList<QList<PdfWord>> pages = WordsOf(11);
        QVERIFY(!pages.isEmpty());
        int captions = 0;
        for (const QList<PdfWord>& page : pages) {
            for (const PdfWord& caption : page) {
                if (!caption.text.endsWith(u':'))
                    continue;
                ++captions;
                for (const PdfWord& w : page) {
                    const bool sameLine = std::fabs(w.yMin - caption.yMin) < 3;
                    if (sameLine && w.xMin > caption.xMin && w.xMin < caption.xMax + 2)
                        QFAIL(qPrintable(caption.text + QStringLiteral(" runs into ") + w.text));
                }
            }
        }
        QVERIFY(captions > 50);
    }

    // Wherever a page break falls in the service agreement, each signature
    // caption is on the page of its line, the line beside it: the agreement
    // is moved down the page a little at a time under a blank box, from
    // where it fits on the first page to where it starts the second.
    void signatureCaptionKeepsItsLine()
    {
        const QStringList captions{QStringLiteral("Client Signature:"), QStringLiteral("Primary Service Provider Signature:"),
                                   QStringLiteral("Date:")};
        QSet<int> pagesOfCaption;
        for (double blank = 6000; blank <= 11000; blank += 25) {
            AgreementBelow layout(blank);
            const Document d = RunReport(layout, TestSession().gDataConnection.get());
            for (const QString& caption : captions) {
                int found = 0;
                for (size_t p = 0; p < d.pages.size(); ++p) {
                    const auto& items = d.pages[p].items;
                    for (const DrawItem& text : items) {
                        if (text.kind != DrawItem::Text || text.text != caption)
                            continue;
                        ++found;
                        pagesOfCaption.insert(int(p));
                        const bool lined = std::any_of(items.begin(), items.end(), [&](const DrawItem& line) {
                            return line.kind == DrawItem::Line && line.p1.y() == line.p2.y()
                                && line.p1.x() > text.rect.left() && line.p1.y() > text.rect.top()
                                && line.p1.y() < text.rect.top() + 400;
                        });
                        QVERIFY2(lined, qPrintable(caption + QStringLiteral(" without its line below a blank of %1").arg(blank)));
                    }
                }
                QCOMPARE(found, 1);
            }
        }
        // The captions were moved across the page break.
        QVERIFY(pagesOfCaption.size() >= 2);
    }

    // A phone left empty (stored as 0, as the screens store an empty phone
    // box, or as an empty text) prints nothing, with or without a caption;
    // a number prints in its template.
    void emptyPhonePrintsNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("intake: work, emergency, office") << 11 << QStringLiteral("(916) 555-0100");
        QTest::newRow("placement: employer") << 12 << QStringLiteral("Phone:");
        QTest::newRow("districts: second phone and FAX") << 13 << QStringLiteral("(916) 555-0001");
        QTest::newRow("counselors") << 15 << QStringLiteral("Telephone");
    }
    void emptyPhonePrintsNothing()
    {
        QFETCH(int, number);
        QFETCH(QString, shown);
        QStringList words;
        for (const PlacedWord& p : Flatten(WordsOf(number)))
            words << p.word.text;
        QVERIFY(!words.isEmpty());
        const QString text = words.join(u' ');
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY2(!words.contains(QStringLiteral("0")), qPrintable(text));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPrintoutFit)

#include "tst_printout_fit.moc"
