// The client printouts with long, realistic values, read back from the PDF
// (each word's box from pdftotext -bbox) on SQLite and on the MariaDB
// server: every word of every long value prints, inside the page margins,
// and no word lies over another. Blocks that are signed or read together
// stay on one page: a signature rule with its caption and date, the plan's
// service agreement with its signatures, a milestone with its date. The
// placement and follow-up printouts name the provider of a job placement
// kept under the client's EPJDP plan.
#include "ReportTestUtil.h"

#include "platform/data/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reports/PrintReports.h"
#include "reports/ReportRegistry.h"
#include "reports/subVSPCommon.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "support/FormTesting.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

using namespace report;

namespace {

const QString kMaria = QStringLiteral("555667777");
constexpr long kChristopher = 9;

const QString kFirst = QStringLiteral("Maria Guadalupe");
const QString kLast = QStringLiteral("Rodriguez-Villanueva");
const QString kCounselor = QStringLiteral("Rachel Whitfield-Montgomery");
const QString kProvider = QStringLiteral("Christopher Vanderbilt-Okonkwo");
const QString kSecondProvider = QStringLiteral("Anastasia Papadopoulos-Harrington");
const QString kEmployer = QStringLiteral("California Department of Rehabilitation Services");
const QString kJobTitle = QStringLiteral("Senior Customer Service Representative Dispatcher");
const QString kSupervisor = QStringLiteral("Bartholomew Castellanos-Fairweather");
const QString kDistrict = QStringLiteral("Sacramento Metropolitan Vocational Rehabilitation District");
const QString kDocNo = QStringLiteral("DOR-2024-00098765-OST-SACRAMENTO");
// The "Other:" boxes of the plans hold 100 characters.
const QString kOtherCourses = QStringLiteral(
    "Dragon NaturallySpeaking dictation, Excel pivot tables, QuickBooks payroll and Salesforce CRM tools");
const QString kOtherJar = QStringLiteral(
    "Ergonomic workstation review, CCTV magnifier mounting and JAWS scripts for the dispatch console app");
const QString kOtherStrategy = QStringLiteral(
    "Weekly peer mentoring at the Sacramento Independent Living Center with paratransit rides arranged");

// A text of about CHARS characters made of realistic sentences, each
// numbered so that a cut one is told apart from the others.
QString LongText(int chars, const QString& topic)
{
    QStringList sentences;
    int n = 0;
    while (sentences.join(u' ').size() < chars)
        sentences << QStringLiteral("Step %1 of the %2: the counselor and the client reviewed the schedule, "
                                    "agreed on transportation and confirmed the employer's accommodation request.")
                         .arg(++n)
                         .arg(topic);
    return sentences.join(u' ');
}

const QString kObjectives = LongText(2000, QStringLiteral("objective"));
const QString kHowFound = LongText(2000, QStringLiteral("job search"));
const QString kExplain = LongText(1200, QStringLiteral("closure"));
const QString kServicesInProgress = LongText(1500, QStringLiteral("services"));
const QString kNote = LongText(2000, QStringLiteral("case note"));
const QString kMilestone = LongText(600, QStringLiteral("milestone"));

QString Quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Maria with every name, place and text at a realistic length: her DR
// counselor, her provider (who has only her EPJDP plan in the table the job
// placement shares), an employer, a placement and a follow-up under plan 4,
// a status report, the four plans and a case note.
QString Fixture()
{
    QString s = ShippedStatements("data.sql");
    s += QStringLiteral(R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, Address, City, State, DateCurrSrv, HomePhone, DisabilityDescription, ProgCSC) VALUES ('555667777', 'Maria Guadalupe', 'Rodriguez-Villanueva', '17650 Avenida de los Arboles Poniente, Apartment 1204, Building C, Rancho Santa Margarita Estates', 'Rancho Santa Margarita', 'CA', #03/10/2024#, '9165550188', 'Retinitis pigmentosa with a visual field of less than ten degrees in either eye', True);
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (3, 0, 'Sacramento Metropolitan Vocational Rehabilitation District');
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (30, 3, 0, 'Rachel Whitfield-Montgomery', True);
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (40, '555667777', 'DOR-2024-00098765-OST-SACRAMENTO', 30, #01/01/2024#, #12/31/2024#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (41, '555667777', 'DOR-2024-00098766-EPJDP-SACRAMENTO', 30, #01/01/2024#, #12/31/2024#, '2');
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (9, 'CVAN', 'Christopher', 'Vanderbilt-Okonkwo', 1, 0);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (10, 'APAP', 'Anastasia', 'Papadopoulos-Harrington', 1, 0);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerAddress, EmployerCity, EmployerState, EmployerPhone, JobTitle, HireDate, SupervisorName, Benefits, Salary, SalaryRate, DaysPerWeek, HoursPerDay) VALUES (50, '555667777', 'California Department of Rehabilitation Services', '721 Capitol Mall, Third Floor', 'West Sacramento', 'CA', '9165550190', 'Senior Customer Service Representative Dispatcher', #04/01/2024#, 'Bartholomew Castellanos-Fairweather', True, 2450, 3, 5, 8);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, VSSOther, VSSOtherDescription, JDIOtherDescription) VALUES ('555667777', 2, #02/01/2024#, 9, 10, 1, 'Weekly peer mentoring at the Sacramento Independent Living Center with paratransit rides arranged', 'Aerospace engineering firms, regional airports and aircraft maintenance contractors in the county');
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, CDCOther, CDCOtherDescription) VALUES ('555667777', 1, #02/02/2024#, 9, 10, True, 'Dragon NaturallySpeaking dictation, Excel pivot tables, QuickBooks payroll and Salesforce CRM tools');
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, JAROther, JAROtherDescription) VALUES ('555667777', 6, #02/03/2024#, 9, 10, True, 'Ergonomic workstation review, CCTV magnifier mounting and JAWS scripts for the dispatch console app');
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, VSSOther, VSSOtherDescription) VALUES ('555667777', 3, #02/04/2024#, 9, 10, 1, 'Weekly peer mentoring at the Sacramento Independent Living Center with paratransit rides arranged');
)sql");
    for (const char* table : {"VSPEPJDP", "VSPOST", "VSPJAR", "VSPCAST"})
        s += QStringLiteral("UPDATE %1 SET ClientObjectives = %2 WHERE SocSecNo = '555667777';\n")
                 .arg(QLatin1String(table), Quoted(kObjectives));
    for (int plan : {1, 2, 3, 6})
        for (int m = 1; m <= 3; ++m)
            s += QStringLiteral("INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) "
                                "VALUES ('555667777', %1, %2, %3, #0%2/15/2024#);\n")
                     .arg(plan)
                     .arg(m)
                     .arg(Quoted(kMilestone));
    s += QStringLiteral("INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, "
                        "HowJobFound) VALUES ('555667777', 4, #04/02/2024#, True, 41, 50, %1);\n")
             .arg(Quoted(kHowFound));
    s += QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, AuthorizationID, Date30Day, IsCaseClosure, "
                        "CaseClosureExplain, FollowUpServices, DrCounselorNotified, EntryDate, EnteredBy) VALUES "
                        "('555667777', 4, 41, #05/01/2024#, False, %1, %2, True, #05/02/2024#, 9);\n")
             .arg(Quoted(kExplain), Quoted(kExplain));
    s += QStringLiteral("INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, "
                        "ServicesInProgress, WrittenEvaluationDate, EnteredBy, AuthorizationID) VALUES "
                        "(1, '555667777', 1, #05/03/2024#, %1, %2, #06/01/2024#, 9, 40);\n")
             .arg(Quoted(kExplain), Quoted(kServicesInProgress));
    s += QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, OST, EPJDP, "
                        "OSTContacts, OSTUnits, CaseNote) VALUES ('555667777', 1, 9, #03/12/2024#, 40, True, False, 2, 4, %1);\n")
             .arg(Quoted(kNote));
    return s;
}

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

// Milestones below a blank box BLANK twips high, on letter paper with
// 720-twip margins.
class MilestonesBelow : public ReportFrame {
public:
    explicit MilestonesBelow(double blank) : ReportFrame(QStringLiteral("rptMilestones"), StartKind::LogoOnly)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        Section* d = SetDetail(blank + 60);
        d->AddLabel(QStringLiteral("lblBlank"), {}, 0, 0, 10800, blank);
        auto milestones = std::make_shared<subVSPCommon4>();
        std::vector<QVariantList> rows;
        for (int m = 1; m <= 3; ++m)
            rows.push_back({m, QStringLiteral("Learn the dispatch console with JAWS, then the radio log"), QDate(2024, m, 15)});
        milestones->DataControl.SetRows({QStringLiteral("Sequence"), QStringLiteral("Milestone"), QStringLiteral("MilestoneDate")},
                                        std::move(rows));
        d->Add(ControlKind::SubReport, QStringLiteral("SubCommon4"), 0, blank, 10800, 60)->subReport = milestones;
    }
};

// The service agreement below a blank box, as above.
class AgreementBelow : public ReportFrame {
public:
    explicit AgreementBelow(double blank) : ReportFrame(QStringLiteral("rptAgreement"), StartKind::LogoOnly)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        Section* d = SetDetail(blank + 60);
        d->AddLabel(QStringLiteral("lblBlank"), {}, 0, 0, 10800, blank);
        auto agreement = std::make_shared<subVSPCommon2>();
        agreement->DataControl.SetRows({QStringLiteral("EntryDate")}, {{QDate(2024, 6, 1)}});
        d->Add(ControlKind::SubReport, QStringLiteral("SubCommon2"), 0, blank, 10800, 60)->subReport = agreement;
    }
};

} // namespace

class TestPrintoutLongValues : public FormTestCase {
    Q_OBJECT
public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<ScriptedMessages> m_messages;
    std::vector<Document> m_shown;

    // Report NUMBER of Maria's plan PLAN as report building lays it out.
    Document Print(int number, int plan)
    {
        ReportRequest request;
        request.number = number;
        request.title = QStringLiteral("Printout");
        request.start = QDate(2024, 1, 1);
        request.end = QDate(2024, 12, 31);
        request.socSecNo = kMaria;
        request.serviceID = plan;
        request.authorizationID = 41;
        request.note = {kMaria, number == 6 ? 1 : 0};
        request.userID = kChristopher;
        request.outputMode = OutputView;
        m_shown.clear();
        PrintReports(request);
        if (!m_messages->Shown().isEmpty())
            qWarning() << m_messages->Prompts();
        return m_shown.empty() ? Document() : m_shown.front();
    }

    QList<QList<PdfWord>> PdfWordsOf(const Document& document)
    {
        return PdfWordBoxesOf(document, m_folder.Path() + QStringLiteral("long.pdf"), QStringLiteral("long"));
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("printout_long"), Fixture(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(m_connect);
        gShowReportOverride = [this](const Document& d, const QString&, bool) { m_shown.push_back(d); };
    }
    void cleanupTestCase()
    {
        gShowReportOverride = nullptr;
        gDataConnection.reset();
    }
    void init() { m_messages = std::make_unique<ScriptedMessages>(); }
    void cleanup() { m_messages.reset(); }

    // Every word of every long value prints; every word lies inside the
    // margins (in points: letter paper, 36-point top and bottom margins,
    // side margins of 36 or 72 points); no word lies over another.
    void longValuesPrintWholeInsideTheMargins_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("plan");
        QTest::addColumn<double>("side");
        QTest::addColumn<QStringList>("values");
        const QString name = kLast + QStringLiteral(", ") + kFirst;
        const QString fullName = kFirst + u' ' + kLast;
        const QStringList notes{name, kNote, kDocNo, kProvider};
        QTest::newRow("6 one case note") << 6 << 0 << 72.0 << notes;
        QTest::newRow("7 the client's case notes") << 7 << 0 << 72.0 << notes;
        QTest::newRow("26 case notes") << 26 << 0 << 72.0 << QStringList{name, kNote, kDocNo};
        QTest::newRow("27 case notes of every provider") << 27 << 0 << 72.0 << QStringList{name, kNote, kDocNo, kProvider};
        QTest::newRow("28 case notes of every client") << 28 << 0 << 72.0 << QStringList{name, kNote, kDocNo};
        QTest::newRow("11 intake") << 11 << 0 << 36.0
                                   << QStringList{kFirst, kLast, kEmployer, kJobTitle,
                                                  QStringLiteral("17650 Avenida de los Arboles Poniente, Apartment 1204, Building C, Rancho Santa Margarita Estates"),
                                                  QStringLiteral("Rancho Santa Margarita")};
        QTest::newRow("12 placement") << 12 << 4 << 36.0
                                      << QStringList{fullName, kCounselor, kDistrict, kEmployer, kJobTitle, kSupervisor,
                                                     kHowFound, kProvider};
        QTest::newRow("14 follow-up") << 14 << 4 << 36.0
                                      << QStringList{fullName, kCounselor, kDistrict, kExplain, kProvider};
        QTest::newRow("18 status report") << 18 << 1 << 72.0
                                          << QStringList{fullName, kCounselor, kDistrict, kDocNo, kExplain,
                                                         kServicesInProgress, kProvider};
        // Each of the three milestones prints whole.
        const QStringList header{fullName,    kCounselor, kEmployer,  kProvider, kSecondProvider,
                                 kObjectives, kMilestone, kMilestone, kMilestone};
        QTest::newRow("16 CAST plan") << 16 << 3 << 36.0 << header + QStringList{kOtherStrategy};
        QTest::newRow("17 JAR plan") << 17 << 6 << 36.0 << header + QStringList{kOtherJar};
        QTest::newRow("19 OST plan") << 19 << 1 << 36.0 << header + QStringList{kOtherCourses};
        QTest::newRow("20 EPJDP plan") << 20 << 2 << 36.0 << header + QStringList{kOtherStrategy};
    }
    void longValuesPrintWholeInsideTheMargins()
    {
        QFETCH(int, number);
        QFETCH(int, plan);
        QFETCH(double, side);
        QFETCH(QStringList, values);
        const QList<QList<PdfWord>> pages = PdfWordsOf(Print(number, plan));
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

    // A job placement kept under plan 4 of a client who has only an EPJDP
    // plan in the table the two share: the printouts name that plan's
    // provider, not a missing plan.
    void providerOfTheClientsEpjdpPlan_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("12 placement") << 12;
        QTest::newRow("14 follow-up") << 14;
    }
    void providerOfTheClientsEpjdpPlan()
    {
        QFETCH(int, number);
        QStringList words, besideCaption;
        for (const QList<PdfWord>& page : PdfWordsOf(Print(number, 4))) {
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
                                       [](const QString& line) { return line.startsWith(kProvider); });
        QVERIFY2(named, qPrintable(besideCaption.join(u'|')));
        QVERIFY2(!words.join(u' ').contains(QStringLiteral("Opened")), qPrintable(words.join(u' ')));
    }

    // However far down the page the service agreement or the milestones
    // start, what is signed or read together prints on one page: the
    // agreement's heading, its three signature captions and their lines;
    // each milestone with its date.
    void blocksMoveToTheNextPageWhole_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("together");
        QTest::newRow("service agreement")
            << QStringLiteral("agreement")
            << QStringList{QStringLiteral("Service Agreement:"), QStringLiteral("Client Signature:"),
                           QStringLiteral("Primary Service Provider Signature:"), QStringLiteral("Date:")};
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
            else
                layout = std::make_unique<MilestonesBelow>(blank);
            const Document d = RunReport(*layout);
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

    // However long the texts above them, the status report's signature
    // rules keep their captions, and the date signed its entry date, on
    // one page; the letter itself begins on page 1.
    void statusReportSignaturesStayTogether()
    {
        QSet<int> signaturePages;
        for (int chars = 200; chars <= 6000; chars += 150) {
            gDataConnection->Execute(QStringLiteral("UPDATE StatusReport SET ServicesInProgress = ")
                                     + Quoted(LongText(chars, QStringLiteral("services")))
                                     + QStringLiteral(" WHERE Sequence = 1"));
            const Document d = Print(18, 1);
            QVERIFY(!d.pages.empty());
            const QList<int> caption = PagesOf(d, QStringLiteral("Service Provider Signature"));
            const QList<int> dateCaption = PagesOf(d, QStringLiteral("Date Signed"));
            const QList<int> entryDate = PagesOf(d, QStringLiteral("05/03/2024"));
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
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPrintoutLongValues)

#include "tst_printout_long_values.moc"
