// The four service-plan printouts (reports 16, 17, 19 and 20) run through
// report building over a fixture database on each backend: the plan row's
// boxes and coded marks, the common plan part with its RASI chart and
// milestones, the service agreement, the empty and the failing cases. Boxes
// are read from the text output ("[X]" ticked, "[ ]" clear), one printed
// line per text line.
#include "ReportTestUtil.h"

#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/PrintReports.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/Session.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace report;

namespace {

// Both numbers appear again as literals in the SQL of Fixture(), so a change here has to be made
// in every INSERT that carries them.
const QString kAnn = QStringLiteral("123456789");   // one counselor, a current job
// Authorizations of both programs with two counselors, no current job.
const QString kBen = QStringLiteral("987654321");

QString Fixture()
{
    // The shipped rows come first, then rows chosen to catch wrong joins and sorts. Sequence 2 is
    // inserted before 1 in RASI and in plan 6's milestones, so "1st Milestone: Learn JAWS" comes
    // out only if rows are sorted by Sequence. Both clients own a VSPCAST row with ServiceID 3, so
    // a plan is found by client and number together. Ben's authorizations include one with
    // counselor 99, who has no DRCounselors row, and one with service code 'EPJDP'. Dates are
    // month first.
    return ShippedStatements("data.sql") + QStringLiteral(R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('123456789', 'Ann', 'Lee', True);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('987654321', 'Ben', 'Ortiz', False);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, JobTitleID, Manager) VALUES (2, 'PPRO', 'Pat', 'Provider', 1, 5, 0);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, JobTitleID, Manager) VALUES (3, 'SSEC', 'Sam', 'Second', 1, NULL, 0);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, JobTitleID, Manager) VALUES (4, 'TTHI', 'Tia', 'Third', 1, 6, 0);
INSERT INTO DRCounselors (DRCounselorID, CounselorName) VALUES (1, 'Dana Counselor');
INSERT INTO DRCounselors (DRCounselorID, CounselorName) VALUES (2, 'Eli Other');
INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode, CSCSvcStartDate, CSCSvcEndDate) VALUES (1, '123456789', 1, '1', #01/01/2024#, #12/31/2024#);
INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode, CSCSvcStartDate, CSCSvcEndDate) VALUES (2, '987654321', 1, '2', #01/01/2024#, #12/31/2024#);
INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode, CSCSvcStartDate, CSCSvcEndDate) VALUES (3, '987654321', 2, '1', #06/01/2024#, #06/30/2024#);
INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode, CSCSvcStartDate, CSCSvcEndDate) VALUES (4, '987654321', 2, '2', #01/01/2023#, #12/31/2023#);
INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode, CSCSvcStartDate) VALUES (5, '987654321', 99, '2', #01/01/2025#);
INSERT INTO StateAuthorization (ID, SocSecNo, DRCounselorID, ServiceCode, CSCSvcStartDate) VALUES (6, '987654321', 2, 'EPJDP', #01/01/2026#);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerPhone, TermDate) VALUES (1, '123456789', 'Old Mill', '9165550999', #06/30/2020#);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerPhone, TermDate) VALUES (2, '123456789', 'Acme Tools', '9165550123', NULL);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerPhone, TermDate) VALUES (3, '987654321', 'Gone Corp', '9165550111', #01/31/2023#);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID, ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth, SDMPrelimInterview, JARJaws, JAROther, JAROtherDescription)
  VALUES ('123456789', 6, #03/15/2024#, 2, 3, 4, 'Keep my job as a clerk', 1, True, False, 4, 16, True, True, True, 'Braille labels');
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, StatusIPE, SDMPrelimInterview, JARJaws, JAROther)
  VALUES ('123456789', 9, #03/16/2024#, 2, 0, False, False, False);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, StatusIPE) VALUES ('987654321', 5, #07/04/2024#, 2, 2);
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('987654321', 3, #07/05/2024#, 2);
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, StatusIPE, SDMVisionAssessmentDate, VSSOM, VSSESL, VSSOther, VSSOtherDescription, CPPMeetingInterval, JPCMath)
  VALUES ('123456789', 3, #04/01/2024#, 2, 3, #04/02/2024#, 0, 2, 1, 'Peer group', 3, True);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, CDCLevel, ASJAWS, NoteBnS, CDCOther, CDCOtherDescription, AccessTechnologyTraining)
  VALUES ('123456789', 2, #05/01/2024#, 2, 1, True, True, True, 'Zoom basics', 'JAWS with Word');
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, VSSOM, CPPMeetingInterval, JDIOtherDescription, JPCADA)
  VALUES ('123456789', 4, #06/01/2024#, 2, 1, 0, 'Aerospace', True);
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed)
  VALUES ('123456789', 6, 2, 'Pat', 'Dana', 'Sam', 'Ann');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed)
  VALUES ('123456789', 6, 1, 'Ann', 'Pat', 'Tia', 'Dana');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('123456789', 6, 2, 'Script the reader', #06/01/2024#);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('123456789', 6, 1, 'Learn JAWS', #05/01/2024#);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('987654321', 5, 1, 'Keep the job', #08/01/2024#);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('123456789', 4, 1, 'First step');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('123456789', 4, 2, 'Second step');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('123456789', 4, 3, 'Third step');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('123456789', 4, 4, 'Fourth step');
)sql");
}

// The printed lines of a report's text, blanks squeezed.
QStringList Lines(const QString& text)
{
    // Line breaks are kept as the unit of comparison, so an expected string has to equal a whole
    // printed line. Empty lines are dropped, which makes the next entry of the list the next line
    // with text on it.
    QStringList out;
    for (QString line : text.split(u'\n')) {
        // A page break would otherwise stay glued to the first line of the following page, and
        // "\fStaffing:" would not equal "Staffing:". The loop variable is a copy because remove()
        // changes it in place.
        const QString s = Squeezed(line.remove(u'\f'));
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

} // namespace

// Every test goes through PrintReports, as the menu does, and looks at what reaches the viewer,
// the message boxes, a PDF or the run log. The database is filled once and shared by all tests,
// while the request, the messages and the captured output start afresh for each data row. Qt Test
// runs the slots in the order they are declared, so a test that changes the fixture belongs at the
// end.
class TestPlanPrintouts : public FormTestCase {
    Q_OBJECT
public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    std::unique_ptr<ScriptedMessages> m_messages;
    // Collects one title per document shown since init(). Print() does not clear it, so a test
    // that prints twice finds two titles here but only the last text in m_shownTexts.
    QStringList m_shownTitles;
    QStringList m_shownTexts;

    // Prints report NUMBER of the client and plan in the viewer; its text.
    QString Print(int number, const QString& title, const QString& client, int plan)
    {
        // Only the client and plan are set here; output mode and period stay as init() or the test
        // left them, which is how periodChangesNothing() varies the period between two calls.
        m_request.socSecNo = client;
        m_request.serviceID = plan;
        m_shownTexts.clear();
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        // value(0) gives an empty string when nothing was shown, so the tests that expect no
        // document can call Print() too. at(0) would assert there.
        return m_shownTexts.value(0);
    }

private slots:
    void initTestCase()
    {
        // An empty connect string means this backend has no server to test on. QSKIP here skips
        // every test of the class instead of failing them one by one.
        m_connect = StartFormTest(m_backend, QStringLiteral("plan_printouts"), Fixture(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(m_connect);
        RegisterReportLayouts();
    }
    void cleanupTestCase()
    {
        TestSession().gDataConnection.reset();
        // The global still holds the lambda from the last init(), which captures this object, so
        // it is cleared before the object goes away.
        gShowReportOverride = nullptr;
    }
    void init()
    {
        // Qt Test calls init() before every data row, not just every test function, so nothing set
        // by one row reaches the next. The request is emptied first because the output mode and
        // period are filled in below.
        m_request = {};
        m_messages = std::make_unique<ScriptedMessages>();
        m_shownTitles.clear();
        m_shownTexts.clear();
        // Stands in for the viewer window: the document is turned into text during the call and
        // only that text and the title are kept. The third argument plays no part in these tests.
        gShowReportOverride = [this](const Document& d, const QString& title, bool) {
            m_shownTitles << title;
            m_shownTexts << DocumentText(d);
        };
        m_request.outputMode = OutputView;
        // Of the fixture's plans only the two of 03/15/2024 and 03/16/2024 lie in this period. The
        // CAST, OST and EPJDP plans and Ben's are dated later and are expected to print all the
        // same.
        SetPeriod(m_request, QDate(2024, 3, 1), QDate(2024, 3, 31));
    }
    // Dropped here and not left to the next init(), where make_unique would build the new object
    // before the old one was destroyed. This way two are never alive at once.
    void cleanup() { m_messages.reset(); }

    // Each printout's boxes and texts, line by line as printed.
    void printsThePlanAsAFilledInForm_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("plan");
        // Each entry of "lines" must equal a complete printed line; their order is not compared.
        // Each entry of "absent" must not occur anywhere in the text, not even as part of a line.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("absent");

        // Plan 6 has every common part filled. ProgCSC True ticks CSC, StatusIPE 1 ticks YES, and
        // ServiceID 6 ticks Technical Evaluation. The phone 9165550123 prints as (916) 555-0123.
        // Of the two employers the one without a TermDate is printed, so "Old Mill" must be
        // absent. "Second/" is listed as absent because a missing job title must take its slash
        // with it.
        QTest::newRow("JAR technical evaluation, common part in full")
            << 17 << QStringLiteral("Access Technology Service Plan") << kAnn << 6
            << QStringList{
                   QStringLiteral("Access Technology Service Plan"),
                   QStringLiteral("Date: 03/15/2024"),
                   QStringLiteral("[X] CSC Client: [ ] FFS Client:"),
                   QStringLiteral("Client: Ann Lee Counselor: Dana Counselor"),
                   QStringLiteral("Employer: Acme Tools Employer Phone: (916) 555-0123"),
                   QStringLiteral("Staffing:"),
                   QStringLiteral("Primary Service Provider (PSP): Pat Provider/ATS"),
                   // The second provider has no job title: the name alone.
                   QStringLiteral("Sam Second Tia Third/ST"),
                   QStringLiteral("Support Provider/title Support Provider/title"),
                   QStringLiteral("Responsible for: Has the Authority: Will provide Support: Needs to be Informed:"),
                   QStringLiteral("Ann Pat Tia Dana"),
                   QStringLiteral("Pat Dana Sam Ann"),
                   QStringLiteral("OBJECTIVE and SERVICE AGREEMENT"),
                   QStringLiteral("Client stated objective:"),
                   QStringLiteral("Keep my job as a clerk"),
                   QStringLiteral("Does Objective Agree With IPE: [X] YES [ ] NO [ ] No IPE Provided"),
                   QStringLiteral("1st Milestone: Learn JAWS"),
                   QStringLiteral("Date to be Completed: 05/01/2024"),
                   QStringLiteral("2nd Milestone: Script the reader"),
                   QStringLiteral("Date to be Completed: 06/01/2024"),
                   QStringLiteral("ON-GOING PROCESS"),
                   QStringLiteral("[X] Weekly Email Updates to ZOD Counselor"),
                   QStringLiteral("[ ] Monthly Staffing with ZOD Counselor To Provide Updates"),
                   QStringLiteral("Approximate hours per week: 4 Approximate hours per month: 16"),
                   QStringLiteral("SERVICE DELIVERY MODEL PROCESS"),
                   QStringLiteral("[X] Preliminary Phone Assessment (within 5 days of staffing)"),
                   QStringLiteral("[X] Technical Evaluation [ ] Job Retention [ ] Accommodation"),
                   QStringLiteral("[ ] Review All Client Documentation"),
                   QStringLiteral("[X] JAWS Scripting"),
                   QStringLiteral("[ ] Case Closure"),
                   QStringLiteral("[X] Other: Braille labels"),
                   QStringLiteral("Client Signature:"),
                   QStringLiteral("Primary Service Provider Signature:"),
               }
            << QStringList{QStringLiteral("Old Mill"), QStringLiteral("Second/"), QStringLiteral("Report Period")};

        // StatusIPE 0 is a mark of its own and ticks No IPE Provided. No RASI or Milestones row
        // has ServiceID 9, so the headings of those parts must go as well, not just their rows.
        QTest::newRow("JAR of another number: no kind, no chart, no milestones")
            << 17 << QStringLiteral("Access Technology Service Plan") << kAnn << 9
            << QStringList{
                   QStringLiteral("[ ] Technical Evaluation [ ] Job Retention [ ] Accommodation"),
                   QStringLiteral("Does Objective Agree With IPE: [ ] YES [ ] NO [X] No IPE Provided"),
                   QStringLiteral("[ ] Preliminary Phone Assessment (within 5 days of staffing)"),
                   QStringLiteral("[ ] JAWS Scripting"),
                   QStringLiteral("[ ] Other:"),
               }
            << QStringList{QStringLiteral("Responsible for:"), QStringLiteral("Milestone:"),
                           QStringLiteral("Date to be Completed:")};

        QTest::newRow("JAR of a client with two counselors and no current job")
            << 17 << QStringLiteral("Access Technology Service Plan") << kBen << 5
            << QStringList{
                   QStringLiteral("[ ] Technical Evaluation [X] Job Retention [ ] Accommodation"),
                   QStringLiteral("[ ] CSC Client: [X] FFS Client:"),
                   QStringLiteral("Client: Ben Ortiz Counselor: Dana Counselor"),
                   QStringLiteral("Employer: <none> Employer Phone: <none>"),
                   QStringLiteral("Does Objective Agree With IPE: [ ] YES [X] NO [ ] No IPE Provided"),
                   QStringLiteral("1st Milestone: Keep the job"),
               }
            << QStringList{QStringLiteral("2nd Milestone:"), QStringLiteral("Gone Corp"), QStringLiteral("Eli Other")};

        // A strategy column holds a code: 0 clears the strategy's own box and both choices, 1
        // ticks During, 2 ticks Before. So VSSESL 2 gives "[X] ESL: [ ] During [X] Before".
        // Counseling has no value in the INSERT and prints clear like a 0. CPPMeetingInterval 3
        // ticks 1x mo, and StatusIPE 3 ticks none of the three IPE boxes.
        QTest::newRow("CAST strategies, meeting interval and vision date")
            << 16 << QStringLiteral("CAST Vocational Service Plan") << kAnn << 3
            << QStringList{
                   QStringLiteral("CAST Vocational Service Plan"),
                   QStringLiteral("[X] Functional Vision Assessment Date (If Low-Vision): 04/02/2024"),
                   QStringLiteral("[ ] CAST Eligibility Testing"),
                   QStringLiteral("VOCATIONAL SKILLS STRATEGIES: Client it is recommended that external"),
                   QStringLiteral("[ ] Orientation & Mobility: [ ] During [ ] Before"),
                   QStringLiteral("[X] ESL: [ ] During [X] Before"),
                   QStringLiteral("[ ] Counseling: [ ] During [ ] Before"),
                   QStringLiteral("[X] Other: Peer group [X] During [ ] Before"),
                   QStringLiteral("Client requires the following job preparation courses/workshops:"),
                   QStringLiteral("[X] Business Math"),
                   QStringLiteral("[ ] Diversity"),
                   QStringLiteral("[X] Meet with Client: [ ] 1-3 week [ ] every 2 wks [X] 1x mo"),
                   QStringLiteral("Does Objective Agree With IPE: [ ] YES [ ] NO [ ] No IPE Provided"),
               }
            << QStringList{};

        // CDCLevel 1 prints as the word Intermediate, not as a box. The INSERT sets only a few of
        // the marks, so most of the boxes here show that a column left out prints as clear.
        QTest::newRow("OST level, courses and equipment")
            << 19 << QStringLiteral("OST Vocational Service Plan") << kAnn << 2
            << QStringList{
                   QStringLiteral("[ ] Preliminary Phone Assessment"),
                   QStringLiteral("Client's desired courses: Intermediate"),
                   QStringLiteral("[ ] Windows XP [ ] MS Word [ ] MS Outlook [ ] MS Internet Explorer"),
                   QStringLiteral("[X] Other: Zoom basics"),
                   QStringLiteral("Access Technology Training: JAWS with Word"),
                   QStringLiteral("[X] Braille \"n\" Speak [ ] Braille Lite [ ] Voice NoteQT [ ] BrailleNoteBT"),
                   QStringLiteral("Digital Recorder: [ ] Parrott Voice Mate"),
                   QStringLiteral("[X] JAWS [ ] WindowEyes [ ] ZoomText level 1 [ ] ZoomText level 2"),
                   QStringLiteral("[ ] Atlas Speaks [ ] Kurzweil OCR [ ] OpenBook OCR [ ] Dragon/ZoomBone"),
               }
            << QStringList{};

        // CPPMeetingInterval 0 leaves Meet with Client clear along with its three choices. No
        // industry is ticked, yet the text in JDIOtherDescription is enough to tick the Job
        // Develop heading. The four milestones have no date and still print, numbered up to 4th.
        QTest::newRow("EPJDP without level, vision date or meeting interval; other industry only")
            << 20 << QStringLiteral("EPJDP Vocational Service Plan") << kAnn << 4
            << QStringList{
                   QStringLiteral("Client's Computer Application Knowledge And Level:"),
                   QStringLiteral("[ ] Windows [ ] Word [ ] Excel [ ] Access [ ] Internet"),
                   QStringLiteral("[ ] Functional Vision Assessment Date (If Low-Vision):"),
                   QStringLiteral("[ ] Request ZOR to Mentor"),
                   QStringLiteral("[X] Orientation & Mobility: [X] During [ ] Before"),
                   QStringLiteral("[X] \"Working\" with the ADA [ ] Dress for Success"),
                   QStringLiteral("[ ] Informational Interview [ ] Review Tape, Review Applications"),
                   QStringLiteral("[ ] Meet with Client: [ ] 1-3 week [ ] every 2 wks [ ] 1x mo"),
                   QStringLiteral("[X] Job Develop in the following Industries:"),
                   QStringLiteral("[ ] Technology [ ] Manufacturing [ ] Sales [ ] Education [ ] Business"),
                   QStringLiteral("[ ] Law Other: Aerospace"),
                   QStringLiteral("3rd Milestone: Third step"),
                   QStringLiteral("4th Milestone: Fourth step"),
               }
            << QStringList{};
    }
    void printsThePlanAsAFilledInForm()
    {
        QFETCH(int, number);
        QFETCH(QString, title);
        QFETCH(QString, client);
        QFETCH(int, plan);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);

        const QString text = Print(number, title, client, plan);
        // Checked before the text, so that a report that stopped with a message fails with that
        // message and not with a long list of missing lines.
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        // Comparing the whole list also proves that the viewer was opened exactly once.
        QCOMPARE(m_shownTitles, QStringList{title});
        const QStringList printed = Lines(text);
        // Whole lines are compared so that a box is tied to its text: "[ ] Other:" does not match
        // a line that goes on with a description. On failure the full printout is shown beside the
        // missing line.
        for (const QString& line : lines)
            QVERIFY2(printed.contains(line), qPrintable(QStringLiteral("missing line: ") + line + u'\n' + printed.join(u'\n')));
        // Searched in the raw text, before lines are split and blanks squeezed, so an entry is
        // found wherever it stands in a line.
        for (const QString& word : absent)
            QVERIFY2(!text.contains(word), qPrintable(QStringLiteral("printed: ") + word));
    }

    // A client with authorizations of both programs and two counselors gets
    // the plan once, naming the counselor of the plan's own program: of
    // several authorizations of it the latest that names a known counselor,
    // never a later one of the other program or one whose service code is
    // no program's.
    void planPrintsOnceWithItsProgramsCounselor_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("plan");
        QTest::addColumn<QString>("counselor");
        QTest::addColumn<QString>("other");
        // Report 17 takes Ben's rows with code '2': ID 4 from 2023, ID 2 from 2024 and ID 5 from
        // 2025. ID 5 is the latest, but its counselor 99 is unknown, so ID 2 with Dana wins. ID 3
        // has code '1', and ID 6, though latest of all, has a code that belongs to neither
        // program.
        QTest::newRow("EPJDP program: the current one, not the older one or the later OST one")
            << 17 << QStringLiteral("Access Technology Service Plan") << 5 << QStringLiteral("Dana Counselor")
            << QStringLiteral("Eli Other");
        // Report 16 looks for code '1', which only ID 3 has, so Eli is named although Dana's
        // authorization is of the same year and ID 5 and ID 6 start later.
        QTest::newRow("OST program: its only one, older than the EPJDP ones")
            << 16 << QStringLiteral("CAST Vocational Service Plan") << 3 << QStringLiteral("Eli Other")
            << QStringLiteral("Dana Counselor");
    }
    void planPrintsOnceWithItsProgramsCounselor()
    {
        QFETCH(int, number);
        QFETCH(QString, title);
        QFETCH(int, plan);
        QFETCH(QString, counselor);
        QFETCH(QString, other);
        const QString text = Print(number, title, kBen, plan);
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        const QStringList printed = Lines(text);
        // Ben has five authorizations, so a plain join would repeat the plan up to five times. The
        // exact count rules that out.
        QCOMPARE(printed.count(QStringLiteral("Client: Ben Ortiz Counselor: ") + counselor), 1);
        // Counts the client line with whatever counselor it names, which catches a second copy
        // that the check above would miss because it names someone else.
        QCOMPARE(printed.filter(QRegularExpression(QStringLiteral("^Client: .* Counselor:"))).size(), 1);
        for (const char* once : {"Employer: <none> Employer Phone: <none>", "Staffing:", "ON-GOING PROCESS"})
            QVERIFY2(printed.count(QLatin1String(once)) == 1, once);
        QVERIFY2(!text.contains(other), qPrintable(text));
        // Of Ben's two plans only plan 5 has a milestone row, so the CAST row has nothing to
        // count.
        if (plan == 5)
            QCOMPARE(printed.count(QStringLiteral("1st Milestone: Keep the job")), 1);
        const QStringList agreement = printed.filter(QRegularExpression(QStringLiteral("^Service Agreement: I have participated")));
        QCOMPARE(agreement.size(), 1);
        // The sentence's first line ends at a word with company; no word alone on a line.
        QCOMPARE(agreement.first(), QStringLiteral("Service Agreement: I have participated in determining and agree with"));
        const qsizetype at = printed.indexOf(agreement.first());
        // Lines() has dropped empty lines, so the entry after the first is the sentence's next
        // printed line. value() gives an empty string past the end of the list, which makes the
        // check fail with a message instead of asserting.
        QVERIFY2(printed.value(at + 1).startsWith(QStringLiteral("the objective and actions")), qPrintable(printed.value(at + 1)));
    }

    // The report period plays no part: two periods print the same pages.
    void periodChangesNothing()
    {
        // The plan is dated 04/01/2024, outside both March 2024 and the year 2023. If the period
        // filtered at all, neither call would print it.
        const QString march = Print(16, QStringLiteral("CAST Vocational Service Plan"), kAnn, 3);
        SetPeriod(m_request, QDate(2023, 1, 1), QDate(2023, 12, 31));
        const QString year = Print(16, QStringLiteral("CAST Vocational Service Plan"), kAnn, 3);
        // Two empty texts would compare equal, so the first has to be shown to hold something
        // before the comparison means anything.
        QVERIFY(!march.isEmpty());
        QCOMPARE(year, march);
    }

    void planNotSavedIsNothingToReport_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("plan");
        // Ann does have a saved OST plan, number 2, so this also shows that plan 0 is not taken to
        // mean any plan of the client.
        QTest::newRow("no plan chosen") << 19 << 0;
        // Ann's EPJDP plan is number 4; number 7 occurs in no plan table of the fixture.
        QTest::newRow("no plan of that number") << 20 << 7;
    }
    void planNotSavedIsNothingToReport()
    {
        QFETCH(int, number);
        QFETCH(int, plan);
        Print(number, QStringLiteral("Plan"), kAnn, plan);
        // The whole list is compared, so the message must come once and nothing may come with it.
        // The viewer must stay closed as well, not open on an empty form.
        QCOMPARE(m_messages->Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(m_shownTitles.isEmpty());
    }

    // A plan printout over several pages as a PDF: the furniture on every
    // page, the agreement at the end.
    void pdfOverSeveralPages()
    {
        // Replaces the viewer mode set by init(). Print() is not used because it returns the
        // viewer's text, and here the result is read back from the file.
        m_request.outputMode = OutputPdf;
        const QString path = m_folder.Path() + QStringLiteral("epjdp.pdf");
        // Answers the file dialog with a fixed path. The lambda refers to the local variable path,
        // so it may only be called while this function runs.
        gPdfFileDialog = [&](const QString&, const QString&, const QString&, const QString&) { return path; };
        m_request.socSecNo = kAnn;
        m_request.serviceID = 4;
        PrintReports(Asked(m_request, 20, QStringLiteral("EPJDP Vocational Service Plan")), TestSession().gDataConnection.get());
        // Cleared before the first check: a failing QVERIFY returns at once, and the global would
        // be left with a reference to a dead local.
        gPdfFileDialog = nullptr;
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        const QStringList pages = PdfPages(path);
        // With a single page the checks below would say nothing about repeated furniture or about
        // the agreement coming last.
        QVERIFY(pages.size() >= 2);
        for (int p = 0; p < pages.size(); ++p) {
            const QString text = Squeezed(pages.at(p));
            // The loop counts from 0 and the printed pages from 1, so for two pages it looks for
            // "Page 1 of 2" and then "Page 2 of 2". The total must match the number of pages
            // really in the file.
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Report - EPJDP Vocational Service Plan")));
        }
        QVERIFY(Squeezed(pages.constFirst()).contains(QStringLiteral("Client: Ann Lee")));
        QVERIFY(Squeezed(pages.constLast()).contains(QStringLiteral("Primary Service Provider Signature:")));
    }

    // A query that cannot be run says so, with the error in the run log,
    // instead of printing "Nothing to report" or leaving a part out.
    // (Last: it drops tables of the fixture.)
    void failingQueryIsReported_data()
    {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("plan");
        QTest::addColumn<QString>("place");
        // The failure is in a part of the plan, after the plan row itself can be read. The place
        // names that part, subVSPCommon4, and not the report that contains it.
        QTest::newRow("milestones") << QStringLiteral("DROP TABLE Milestones") << 17 << 6
                                    << QStringLiteral("subVSPCommon4:ReportStart");
        // Milestones is already gone when this row runs, since the rows share one database. The
        // place expected is still the plan table's own report, so that is the error that must be
        // reported.
        QTest::newRow("plan table") << QStringLiteral("DROP TABLE VSPOST") << 19 << 2
                                    << QStringLiteral("rptVSPOST:ReportStart");
    }
    void failingQueryIsReported()
    {
        QFETCH(QString, drop);
        QFETCH(int, number);
        QFETCH(int, plan);
        QFETCH(QString, place);
        TestSession().gDataConnection->Execute(drop);
        Print(number, QStringLiteral("Plan"), kAnn, plan);
        // Nothing may be shown at all, not even the parts whose queries worked.
        QVERIFY(m_shownTitles.isEmpty());
        QCOMPARE(m_messages->Shown().size(), 1);
        const QString prompt = m_messages->Prompts().at(0);
        // Only the beginning is compared, up to the bracket that closes the place; what follows it
        // is left open.
        QVERIFY2(prompt.startsWith(QStringLiteral("The report could not be completed (") + place + u')'), qPrintable(prompt));
        // The log is closed before it is opened for reading, so that the entry just written is in
        // the file.
        CloseLogFile();
        QFile log(LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The same place must stand in the log as in the message, so that a user's report of the
        // message leads to the logged error.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Report error in ") + place + QStringLiteral(": ")));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPlanPrintouts)

#include "tst_plan_printouts.moc"
