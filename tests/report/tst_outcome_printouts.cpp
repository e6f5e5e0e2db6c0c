// The client outcome printouts (case closure, placement, follow-up, status
// report) over a small fixture database, on SQLite and on the MariaDB server:
// each written to PDF by report building and read back with pdftotext, its
// check boxes read from the same pages as text. Each row carries its own
// authorization, a row without one still prints, the closure is the chosen
// plan's, a name with a missing part keeps the other, a client without rows
// answers "Nothing to report" and a failing query says that it failed.
#include "ReportTestUtil.h"

#include "outcomes/frmClosure.h"
#include "outcomes/frmStatusReport.h"
#include "platform/data/connection/Connection.h"
#include "platform/report/ReportFormat.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reports/outcomes/rptPlacement.h"
#include "reports/common/ReportNumberText.h"
#include "reports/outcomes/OutcomePrintoutQueries.h"
#include "reportmenu/PrintReports.h"
#include "forms/template/RecordForm.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace report;

namespace {

const QString kAnn = QStringLiteral("111223333");
const QString kBaker = QStringLiteral("222334444");  // no first name
const QString kCy = QStringLiteral("333445555");     // no outcome rows

// Two counselors of one office, two authorizations of Ann with different
// counselors (the OST one the later), providers of her plans, her employers,
// placements, follow-ups, closures (of both programs) and status reports.
QString FixtureStatements()
{
    return ShippedStatements("data.sql") + QStringLiteral(R"(
UPDATE INIFile SET ContractNumber = '29-123';
INSERT INTO Intake (SocSecNo, FirstName, LastName, DisabilityDescription) VALUES ('111223333', 'Ann', 'Adams', 'Low vision');
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('222334444', NULL, 'Baker');
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('333445555', 'Cy', 'Cole');
INSERT INTO Income (SocSecNo, SSDI, SSI, Other) VALUES ('111223333', 850.5, NULL, 25);
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 0, 'Sacramento');
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (10, 1, 0, 'Carol Counselor', True);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (11, 1, 0, 'Dan Other', True);
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (5, '111223333', 'A-100', 10, #03/15/2024#, #06/10/2024#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (6, '111223333', 'A-200', 11, #01/01/2024#, #12/31/2024#, '2');
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (4, 'PPRO', 'Pat', 'Provider', 1, 0);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #02/01/2024#, 4);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 5, #02/01/2024#, 4);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerAddress, EmployerCity, EmployerState, EmployerZIP, EmployerPhone, JobTitle, HireDate, SupervisorName, Benefits, Salary, SalaryRate, DaysPerWeek, HoursPerDay) VALUES (20, '111223333', 'Acme Tools', '12 Oak St', 'Davis', 'CA', NULL, '9165550123', 'Clerk', #04/01/2024#, 'Sue Boss', True, 400, 2, 5, 8);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, Benefits, Salary, SalaryRate, DaysPerWeek, HoursPerDay) VALUES (21, '111223333', 'Beta Books', False, 10, 1, 5, 7);
INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, HowJobFound) VALUES ('111223333', 4, #04/02/2024#, True, 6, 20, 'Job fair');
INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, HowJobFound) VALUES ('111223333', 5, #05/02/2024#, False, NULL, 21, 'Newspaper');
INSERT INTO FollowUp (SocSecNo, ServiceID, AuthorizationID, Date30Day, IsCaseClosure, CaseClosureExplain, FollowUpServices, DrCounselorNotified, EntryDate, EnteredBy) VALUES ('111223333', 4, 5, #05/01/2024#, False, 'Still working', 'Checked in by phone', True, #05/02/2024#, 4);
INSERT INTO FollowUp (SocSecNo, ServiceID, AuthorizationID, Date60Day, Date90Day, IsCaseClosure, EntryDate, EnteredBy) VALUES ('111223333', 5, NULL, #06/01/2024#, #07/01/2024#, True, #07/02/2024#, 4);
INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, ClientNotificationDate, EntryDate, EnteredBy) VALUES ('111223333', 4, #06/01/2024#, 'Placed and stable', #06/03/2024#, #06/04/2024#, 4);
INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, EntryDate, EnteredBy) VALUES ('111223333', 5, #08/01/2024#, 'Retention done', #08/02/2024#, 4);
INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, EntryDate, EnteredBy) VALUES ('111223333', 6, #05/01/2024#, 'Evaluated', #05/02/2024#, 4);
INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, EntryDate, EnteredBy) VALUES ('222334444', 1, #09/01/2024#, 'Moved away', #09/02/2024#, 4);
INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, ServicesInProgress, WrittenEvaluationDate, EnteredBy, AuthorizationID) VALUES (1, '111223333', 1, #04/01/2024#, 'Waiting for equipment', 'Training', #09/01/2024#, 4, 5);
INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, ServicesInProgress, EnteredBy, AuthorizationID) VALUES (2, '111223333', 1, #05/01/2024#, 'Ill', 'Coaching', 4, 6);
INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, EnteredBy, AuthorizationID) VALUES (3, '111223333', 1, #06/01/2024#, 'Not started', 4, NULL);
)");
}

} // namespace

class TestOutcomePrintouts : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    QStringList m_shownTexts;
    QString m_pdf;

    // Report NUMBER for the client, plan and authorization, written to PDF;
    // the PDF's pages, and the preview's pages as text in m_shownTexts.
    QStringList Print(int number, const QString& title, const QString& client, int plan, long authorization)
    {
        m_request.socSecNo = client;
        m_request.serviceID = plan;
        m_request.authorizationID = authorization;
        QFile::remove(m_pdf);
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf) ? PdfPages(m_pdf) : QStringList();
    }

    // The screen SCREEN opened for Ann on her plan PLAN; its Print opens the
    // report menu for what the screen shows, and the menu here runs report
    // NUMBER at once, to the PDF file.
    template <typename Screen>
    std::unique_ptr<Screen> PrintingScreen(int number, const QString& title, const QString& plan)
    {
        OpenControlFile(m_folder);
        TestSession().gUserAccess = {9, 0};
        TestSession().gUserID = 1;
        ResetFormState();
        gShowReportMenu = [number, title](const QString&, const ReportRequest& shown) {
            ReportRequest request = Asked(shown, number, title);
            request.outputMode = OutputPdf;
            PrintReports(request, TestSession().gDataConnection.get());
            return 0;
        };
        TestSession().gCurrentSocSecNo = kAnn;
        auto form = ShowForm<Screen>();
        Choose(form.get(), "cboServicePlan", plan);
        return form;
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("outcome_printouts"), FixtureStatements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("printout.pdf");
    }

    void init()
    {
        m_request = {};
        OpenDataConnection(m_connect);
        ResetRunLog();
        m_shownTexts.clear();
        gShowReportOverride = [this](const Document& d, const QString&, bool) { m_shownTexts << DocumentText(d); };
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        m_request.outputMode = OutputPdf;
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        gShowReportMenu = nullptr;
        UnloadScreens();
        gControlDB.reset();  // a screen test that failed half-way leaves it open
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    // The wage table of the placement printout, hourly rates rounding the
    // week's hours half to even.
    void wages_data()
    {
        QTest::addColumn<QVariant>("salary");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("weekly 400") << QVariant(400) << QVariant(2) << QVariant() << QVariant()
                                    << QStringList{"$10.00", "$1,732.00", "$20,784.00"};
        QTest::newRow("hourly 10, 5 x 8") << QVariant(10) << QVariant(1) << QVariant(5) << QVariant(8)
                                          << QStringList{"$10.00", "$1,732.00", "$20,784.00"};
        QTest::newRow("hourly 10, 5 x 7.5") << QVariant(10) << QVariant(1) << QVariant(5) << QVariant(7.5)
                                            << QStringList{"$10.00", "$1,645.40", "$19,744.80"};
        QTest::newRow("hourly 10, 5 x 8.5 rounds to even") << QVariant(10) << QVariant(1) << QVariant(5) << QVariant(8.5)
                                                           << QStringList{"$10.00", "$1,818.60", "$21,823.20"};
        QTest::newRow("monthly 2000") << QVariant(2000) << QVariant(3) << QVariant() << QVariant()
                                      << QStringList{"$11.54", "$2,000.00", "$24,000.00"};
        QTest::newRow("yearly 36000") << QVariant(36000) << QVariant(4) << QVariant() << QVariant()
                                      << QStringList{"$17.31", "$3,000.00", "$36,000.00"};
        QTest::newRow("no employer") << QVariant() << QVariant() << QVariant() << QVariant()
                                     << QStringList{"$0.00", "$0.00", "$0.00"};
        QTest::newRow("rate without salary") << QVariant() << QVariant(2) << QVariant() << QVariant()
                                             << QStringList{"$0.00", "$0.00", "$0.00"};
    }
    void wages()
    {
        if (m_backend != QLatin1String("sqlite"))
            return;  // no database: once is enough
        QFETCH(QVariant, salary);
        QFETCH(QVariant, rate);
        QFETCH(QVariant, days);
        QFETCH(QVariant, hours);
        QFETCH(QStringList, expected);
        const outcome::Wages w = outcome::WagesOf(salary, rate, days, hours);
        const QString money = QStringLiteral("$#,##0.00;($#,##0.00)");
        QCOMPARE((QStringList{FormatValue(w.hour, money), platform::MoneyDisplayText(w.month), platform::MoneyDisplayText(w.year)}),
                 expected);
    }

    // Plan and authorization numbers go into the statements as decimal text
    // with a leading blank, or a minus sign.
    void numberText()
    {
        QCOMPARE(ReportNumberText(4), QStringLiteral(" 4"));
        QCOMPARE(ReportNumberText(0), QStringLiteral(" 0"));
        QCOMPARE(ReportNumberText(-3), QStringLiteral("-3"));
        QVERIFY(PlacementSQL(kAnn, 12).contains(QStringLiteral("AND Placements.ServiceID= 12 ")));
        QVERIFY(FollowUpSQL(kAnn, 4, 7).contains(QStringLiteral("AND Followup.AuthorizationID= 7 ")));
    }

    // Plan 4's placement carries its own authorization (A-200, Dan Other),
    // not the one shown on the form (A-100); the address leaves out the
    // missing ZIP; the weekly wage and the full week.
    void placementWithItsOwnAuthorization()
    {
        ScriptedMessages messages;
        const QStringList pages = Print(12, QStringLiteral("Job Placement and Retention"), kAnn, 4, 5);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        for (const char* expected :
             {"Job Placement and Retention", "Client's Name: Ann Adams", "Disability: Low vision",
              "ZOD Counselor Name: Dan Other", "District: Sacramento", "Employer Name: Acme Tools",
              "Address: 12 Oak St; Davis, CA", "Phone: (916) 555-0123", "Job Title: Clerk",
              "Job Start Date: 04/01/2024", "Supervisor: Sue Boss", "Salary: Per Hour: $10.00",
              "Per Month: $1,732.00", "Yearly: $20,784.00", "SSDI: $850.50", "Other: $25.00",
              "How Job Was Found: Job fair", "Primary Service Provider: Pat Provider", "Report - Job Placement and Retention"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        QVERIFY(!text.contains(QStringLiteral("Carol Counselor")));
        QVERIFY(!text.contains(QStringLiteral("Page 1")));  // no page numbering
        const QString shown = Squeezed(m_shownTexts.value(0));
        for (const char* box : {"[X] JOB PLACEMENT: [ ] JOB RETENTION", "[X] Referral Source: DR?", "[X] 40 hrs/5days",
                                "[ ] Other: Days Per Week:", "[X] Benefits"})
            QVERIFY2(shown.contains(QLatin1String(box)), qPrintable(box + (u'\n' + shown)));
    }

    // Plan 5's placement has no authorization: it prints without counselor
    // and district, with the retention box and the other hours.
    void placementWithoutAuthorization()
    {
        ScriptedMessages messages;
        const QStringList pages = Print(12, QStringLiteral("Job Placement and Retention"), kAnn, 5, 0);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        for (const char* expected : {"Employer Name: Beta Books", "Per Month: $1,515.50", "Yearly: $18,186.00",
                                     "How Job Was Found: Newspaper"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        QVERIFY(!text.contains(QStringLiteral("Counselor Name: Dan")));
        const QString shown = Squeezed(m_shownTexts.value(0));
        for (const char* box : {"[ ] JOB PLACEMENT: [X] JOB RETENTION", "[ ] 40 hrs/5days", "[X] Other: Days Per Week: 5",
                                "Hours Per Day: 7"})
            QVERIFY2(shown.contains(QLatin1String(box)), qPrintable(box + (u'\n' + shown)));
    }

    // The follow-up of the chosen authorization with its counselor and
    // document number; only its 30-day date is there.
    void followUpOfTheAuthorization()
    {
        ScriptedMessages messages;
        const QStringList pages = Print(14, QStringLiteral("Follow-Up Report"), kAnn, 4, 5);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        for (const char* expected :
             {"Follow-Up Report", "(30) Date: 05/01/2024", "Client's Name: Ann Adams", "ZOD Counselor Name: Carol Counselor",
              "District: Sacramento", "Authorization No: A-100", "Still working", "Checked in by phone",
              "Primary Service Provider: Pat Provider", "Entry Date: 05/02/2024", "Primary Service Provider Signature",
              "Date Signed"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        const QString shown = Squeezed(m_shownTexts.value(0));
        for (const char* box : {"[X] (30) Date:", "[ ] (60) Date:", "[ ] (90) Date:", "[X] JOB PLACEMENT: [ ] JOB RETENTION",
                                "[ ] Case Closure:", "[X] ZOD Counselor Notified (If Applicable):"})
            QVERIFY2(shown.contains(QLatin1String(box)), qPrintable(box + (u'\n' + shown)));
    }

    // A follow-up without an authorization prints when the form shows none.
    void followUpWithoutAuthorization()
    {
        ScriptedMessages messages;
        const QStringList pages = Print(14, QStringLiteral("Follow-Up Report"), kAnn, 5, 0);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        QVERIFY2(text.contains(QStringLiteral("ZOD Counselor Name: NO AUTHORIZATION # !")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("(60) Date: 06/01/2024")));
        QVERIFY(!text.contains(QStringLiteral("A-100")));
        const QString shown = Squeezed(m_shownTexts.value(0));
        QVERIFY(shown.contains(QStringLiteral("[ ] (30) Date: [X] (60) Date:")));
        QVERIFY(shown.contains(QStringLiteral("[ ] JOB PLACEMENT: [X] JOB RETENTION")));
        QVERIFY(shown.contains(QStringLiteral("[X] Case Closure:")));
    }

    // The closure of the plan chosen on the form, not the later one of
    // another plan; a name whose first part is missing keeps its last.
    void closureOfTheChosenPlan()
    {
        ScriptedMessages messages;
        QStringList pages = Print(9, QStringLiteral("Case Closure"), kAnn, 4, 0);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        QString text = Squeezed(pages.at(0));
        for (const char* expected :
             {"Case Closure", "Date Case Closed: 06/01/2024", "Client's Name: Ann Adams", "DR Counselor: Dan Other",
              "Case Closed: Job Placement", "Reason for Closure: Placed and stable",
              "Date Client was Notified of Closure: 06/03/2024", "Primary Service Provider: Pat Provider",
              "Date Entered: 06/04/2024", "Page 1 of 1", "Report - Case Closure"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        QVERIFY(!text.contains(QStringLiteral("Retention done")));

        pages = Print(9, QStringLiteral("Case Closure"), kBaker, 1, 0);
        text = Squeezed(pages.value(0));
        QVERIFY2(text.contains(QStringLiteral("Client's Name: Baker")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Moved away")));

        // A client without a closure of the plan gets the blank form.
        pages = Print(9, QStringLiteral("Case Closure"), kCy, 4, 0);
        text = Squeezed(pages.value(0));
        QVERIFY2(text.contains(QStringLiteral("Client's Name: Cy Cole DR Counselor:")), qPrintable(text));

        // A client number with an apostrophe stays one value: no such
        // client, an empty form, and no failing statement.
        pages = Print(9, QStringLiteral("Case Closure"), QStringLiteral("11' OR '1'='1"), 4, 0);
        QCOMPARE(pages.size(), 1);
        QVERIFY(!Squeezed(pages.at(0)).contains(QStringLiteral("Ann Adams")));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // The counselor is the closure's plan's: of the client's authorizations
    // for that plan's program the latest, never a later one of the other
    // program; the blank form names the chosen plan's; none without one.
    void closureNamesThePlansCounselor_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("plan");
        QTest::addColumn<QString>("closed");     // the closure's plan, empty on the blank form
        QTest::addColumn<QString>("counselor");
        QTest::newRow("job placement (EPJDP)") << kAnn << 4 << "Job Placement" << "Dan Other";
        QTest::newRow("technical evaluation (OST)") << kAnn << 6 << "Technical Evaluation" << "Carol Counselor";
        QTest::newRow("no plan chosen: the newest closure's") << kAnn << 0 << "Job Retention" << "Dan Other";
        QTest::newRow("blank form of an OST plan") << kAnn << 7 << "" << "Carol Counselor";
        QTest::newRow("client without authorizations") << kBaker << 1 << "Occupational Skills Training" << "";
        QTest::newRow("blank form, no authorizations") << kCy << 4 << "" << "";
    }
    void closureNamesThePlansCounselor()
    {
        QFETCH(QString, client);
        QFETCH(int, plan);
        QFETCH(QString, closed);
        QFETCH(QString, counselor);
        ScriptedMessages messages;
        const QStringList pages = Print(9, QStringLiteral("Case Closure"), client, plan, 0);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        static const QRegularExpression rows(QStringLiteral("DR Counselor:(.*)Case Closed:(.*)Reason for Closure:"));
        const QRegularExpressionMatch m = rows.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QCOMPARE(m.captured(1).trimmed(), counselor);
        QCOMPARE(m.captured(2).trimmed(), closed);
    }

    // One letter per status report of the plan, each on its own page with
    // its own authorization; the one without prints "<none>".
    void statusReportLetters()
    {
        ScriptedMessages messages;
        const QStringList pages = Print(18, QStringLiteral("Status Report of Authorized Services"), kAnn, 1, 5);
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 3);
        const QString first = Squeezed(pages.at(0));
        for (const char* expected :
             {"Status Report of Authorized Services", "CSC # 29-123", "TO: Department of Rehabilitation Branch: Sacramento",
              "Counselor's Name: Carol Counselor", "Client's Name: Ann Adams", "DO#: A-100",
              "Services Requested: Occupational Skills Training", "Date Requested: 03/15/2024",
              "Expiration Date: 06/10/2024", "Waiting for equipment", "Training",
              "Written evaluation to be submitted: 09/01/2024", "Service Provider: Pat Provider", "04/01/2024",
              "Service Provider Signature", "Date Signed", "Page 1 of 3"})
            QVERIFY2(first.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + first)));
        QVERIFY(!first.contains(QStringLiteral("Report - ")));
        const QString second = Squeezed(pages.at(1));
        QVERIFY2(second.contains(QStringLiteral("Counselor's Name: Dan Other")), qPrintable(second));
        QVERIFY(second.contains(QStringLiteral("DO#: A-200")));
        QVERIFY(second.contains(QStringLiteral("CSC # 29-123")));
        const QString third = Squeezed(pages.at(2));
        for (const char* expected : {"Branch: <none>", "Counselor's Name: <none>", "DO#: <none>", "Not started", "Page 3 of 3"})
            QVERIFY2(third.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + third)));
        QVERIFY(!third.contains(QStringLiteral("03/15/2024")));
    }

    // Placement and follow-up answer a client without rows with "Nothing to
    // report" and show nothing.
    void nothingToReport_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("placement") << 12;
        QTest::newRow("follow-up") << 14;
    }
    void nothingToReport()
    {
        QFETCH(int, number);
        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("Outcome"), kCy, 4, 0);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shownTexts.isEmpty());
    }

    // A query that the database refuses is reported as a failure with the
    // database's error, in a message and in the run log.
    void failingQueryIsReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("table");
        QTest::newRow("placement") << 12 << QStringLiteral("rptPlacement") << QStringLiteral("Income");
        QTest::newRow("follow-up") << 14 << QStringLiteral("rptFollowUp") << QStringLiteral("Districts");
        QTest::newRow("closure") << 9 << QStringLiteral("rptCaseClosure") << QStringLiteral("CaseClosures");
        QTest::newRow("status report") << 18 << QStringLiteral("rptStatusReport") << QStringLiteral("ServicePlans");
    }
    void failingQueryIsReported()
    {
        QFETCH(int, number);
        QFETCH(QString, layout);
        QFETCH(QString, table);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("Outcome"), kAnn, 4, 5);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(pages.isEmpty());
        QVERIFY(m_shownTexts.isEmpty());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        QVERIFY2(prompt.contains(layout) && prompt.contains(QStringLiteral("query failed")), qPrintable(prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));  // the database's own error
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        const QString log = LogText();
        QVERIFY2(log.contains(QStringLiteral("Report error in ") + layout), qPrintable(log));
        QVERIFY(log.contains(table, Qt::CaseInsensitive));
    }

    // The status-report screen's Print prints the report it shows, of its
    // own plan, whatever plan another window chose: one letter, the one on
    // the screen, and another one once the screen moves to it.
    void printFromTheStatusReportScreen()
    {
        ScriptedMessages messages;
        auto form = PrintingScreen<frmStatusReport>(18, QStringLiteral("Status Report of Authorized Services"),
                                                    QStringLiteral("Occupational Skills Training"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("06/01/2024"));  // the plan's last report
        QFile::remove(m_pdf);
        TestSession().gServiceID = 4;  // another window's plan
        QVERIFY(Click(form.get(), "print"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QStringList pages = PdfPages(m_pdf);
        QCOMPARE(pages.size(), 1);
        QString text = Squeezed(pages.at(0));
        for (const char* expected : {"Services Requested: Occupational Skills Training", "Not started", "DO#: <none>",
                                     "06/01/2024", "Page 1 of 1"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        for (const char* other : {"Waiting for equipment", "Ill", "A-100", "A-200"})
            QVERIFY2(!text.contains(QLatin1String(other)), qPrintable(other + (u'\n' + text)));

        QVERIFY(Click(form.get(), "moveprior"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("05/01/2024"));
        QFile::remove(m_pdf);
        QVERIFY(Click(form.get(), "print"));
        pages = PdfPages(m_pdf);
        QCOMPARE(pages.size(), 1);
        text = Squeezed(pages.at(0));
        for (const char* expected : {"Ill", "Coaching", "DO#: A-200", "Counselor's Name: Dan Other", "Page 1 of 1"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        for (const char* other : {"Not started", "Waiting for equipment"})
            QVERIFY2(!text.contains(QLatin1String(other)), qPrintable(other + (u'\n' + text)));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // A client screen that kept its own client while the intake form went on
    // to another one (the user kept the typing) prints the client of its own
    // header, with what was just saved, not the intake form's client.
    void closureScreenPrintsItsOwnClient()
    {
        ScriptedMessages messages;
        auto form = PrintingScreen<frmClosure>(9, QStringLiteral("Case Closure"), QStringLiteral("Job Placement"));
        QVERIFY(Click(form.get(), "modify"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtClosureReason"))->setPlainText(QStringLiteral("Placed for good"));

        // The intake form chooses Baker; the screen asks and keeps Ann with the typing.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        TestSession().gCurrentSocSecNo = kBaker;
        messages.Answer(vbNo);
        QApplication::setActiveWindow(form.get());
        QTRY_COMPARE(messages.Prompts().size(), 1);
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBaker);

        QFile::remove(m_pdf);
        QVERIFY(Click(form.get(), "print"));
        QCOMPARE(messages.Prompts().size(), 1);
        const QStringList pages = PdfPages(m_pdf);
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        for (const char* expected : {"Client's Name: Ann Adams", "Reason for Closure: Placed for good",
                                     "Case Closed: Job Placement", "Primary Service Provider: Pat Provider"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        QVERIFY2(!text.contains(QStringLiteral("Baker")), qPrintable(text));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestOutcomePrintouts)
#include "tst_outcome_printouts.moc"
