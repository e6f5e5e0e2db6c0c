// The printouts of one client's record: the intake record with its
// sub-reports and the two consent forms, each built by report building over
// a fixture database with known rows, written to PDF and read back; the
// checked boxes are read from the laid-out pages the preview shows.
#include "ReportTestUtil.h"

#include "reports/base/ReportFrame.h"
#include "reports/clients/ClientPrintoutQueries.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/PrintReports.h"
#include "reportmenu/frmReportsData.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"
#include "support/TestSupport.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>
#include <QTest>

using namespace report;

namespace {

// Each constant repeats a SocSecNo written out by hand in FixtureStatements, so a number changed
// here must be changed in the INSERT lines too. The clients are told apart by what their rows
// lack, and the tests count on those gaps.
const QString kAnn = QStringLiteral("123456789");     // a full record
const QString kBob = QStringLiteral("987654321");     // no last name, nothing else recorded
const QString kCarla = QStringLiteral("555443333");   // two releases on one day
const QString kDee = QStringLiteral("444556666");     // codes the lookups lack, authorizations without counselors

// The whole script for one test database. failingQueriesAreReported reuses it with a DROP TABLE
// added at the end, so it has to stay a complete sequence of statements that ends on a finished
// line.
QString FixtureStatements()
{
    // The rows added below refer to lookups by number, such as CountyID 4 or BrailleID 4, and
    // insert no lookup rows themselves. The names the tests expect, such as Chittenden, depend on
    // those lists being filled already.
    QString s = ShippedStatements("data.sql");
    // Ann's two releases differ in date and text, so a test can tell which one printed. Of the
    // eleven flags on the newer one, EdBack and Family alone are True. Her first employer has no
    // TermDate and so is the current one, while the other two have left. Carla's releases share a
    // date and differ in OtherAgencies alone. Dee's county 99, Braille level 9 and counselor 42
    // are meant to have no match in their lists.
    s += QStringLiteral(R"(
INSERT INTO Intake (SocSecNo, FirstName, LastName, MidInit, Address, City, State, ZIP, CountyID, MaritalID, EthnicID, EducationID, StatusID, Birthdate, HomePhone, Email, DateCurrSrv, FirstDate, PrevSrvYear1, PrevSrvYear2, Citizen, VET, DisabilityDescription, EmergLastName, EmergFirstName, EmergPhone, Refer, RefName, EdYears, TouchType, TypeWPM, Goals) VALUES ('123456789', 'Ann', 'Smith', 'Q', '12 Elm St', 'Burlington', 'VT', '05401', 4, 2, 3, 7, 2, #06/15/1960#, '8025551234', 'ann@example.org', #03/02/2004#, #01/05/1999#, 1999, 0, True, False, 'Low vision since birth', 'Smith', 'Joe', '8025550000', 'Self', 'Dr. Who', '16', True, '45', 'Work in an office');
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('987654321', 'Bob', NULL);
INSERT INTO Intake (SocSecNo, FirstName, LastName, Birthdate, StatusID) VALUES ('555443333', 'Carla', 'Diaz', #12/31/1960#, 1);
INSERT INTO ReleaseAuth (SocSecNo, [Date], ValidTo, EdBack, Family, OtherInformation, OtherAgencies) VALUES ('123456789', #03/01/2004#, #03/01/2005#, False, False, 'Old text', 'Old agency');
INSERT INTO ReleaseAuth (SocSecNo, [Date], ValidTo, EdBack, EmpHist, Disability, MedHist, TKVRec, NewEmp, CurrEmp, Rehab, Family, Vendors, OtherSvcs, OtherInformation, OtherAgencies) VALUES ('123456789', #05/01/2004#, #05/01/2005#, True, False, False, False, False, False, False, False, True, False, False, NULL, 'Local library');
INSERT INTO ReleaseAuth (SocSecNo, [Date], OtherAgencies) VALUES ('555443333', #05/01/2004#, 'First entry');
INSERT INTO ReleaseAuth (SocSecNo, [Date], OtherAgencies) VALUES ('555443333', #05/01/2004#, 'Second entry');
INSERT INTO ReleasePhoto (SocSecNo, [Date], Location) VALUES ('123456789', #06/01/2004#, 'City Park');
INSERT INTO ReleasePhoto (SocSecNo, [Date], Location) VALUES ('555443333', #05/01/2004#, NULL);
INSERT INTO Income (SocSecNo, SSDI, SSI, SSDILong) VALUES ('123456789', 500, 200, '3 years');
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle, Salary, SalaryRate, HireDate, EmployerPhone) VALUES (1, '123456789', 'Acme Tools', 'Clerk', 1000, 3, #02/03/2001#, '8025552222');
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, Salary, SalaryRate, HireDate, TermDate) VALUES (2, '123456789', 'Old Mill', 12.5, 1, #01/01/1990#, #06/30/1995#);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, Salary, SalaryRate, TermDate) VALUES (3, '123456789', 'Older Farm', 0, 2, #12/31/1989#);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone) VALUES (1, 3, 1, 'Carl Counsel', '8025559876');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, DRAuth, ServiceCode) VALUES (1, '123456789', 'DOC-77', 1, #01/05/2004#, #12/31/2004#, True, '2');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, DRAuth, ServiceCode) VALUES (2, '123456789', 'DOC-78', 1, False, '3');
INSERT INTO Technology (SocSecNo, Location, [System], RAM, BrailleID, CDROM, AccessTech) VALUES ('123456789', 1, 'Tower PC', '512 MB', 4, True, 'JAWS 5');
INSERT INTO Intake (SocSecNo, FirstName, LastName, CountyID, MaritalID) VALUES ('444556666', 'Maria Guadalupe', 'Rodriguez-Villanueva', 99, NULL);
INSERT INTO Technology (SocSecNo, Location, [System], BrailleID) VALUES ('444556666', 1, 'Laptop', 9);
INSERT INTO Technology (SocSecNo, Location, [System], BrailleID) VALUES ('444556666', 2, 'Desktop', NULL);
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) VALUES (3, '444556666', '30-DOR-98/0042', 42, #07/01/1998#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, ServiceCode) VALUES (4, '444556666', '30-DOR-98/0043', NULL, '2');
)");
    return s;
}

// Every row of SQL with its column names, each row's values joined, in the
// order given.
QStringList RowsWithColumns(const QString& sql)
{
    // Reads on the session's connection, which must be open. A forward-only, read-only recordset
    // is enough because the rows are walked once from the start.
    platform::Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, platform::adOpenForwardOnly, platform::adLockReadOnly);
    QStringList columns;
    for (int i = 0; i < rs.FieldCount(); ++i)
        columns << rs.FieldName(i);
    // The column names form the first entry, so the list is never empty and has one entry more
    // than the query has rows. Comparing two such lists also catches a column that is missing,
    // renamed or moved.
    QStringList rows{columns.join(u'|')};
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        // A null is written as a marker, so it can't be mistaken for an empty string when two
        // statements are compared.
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

// The captions of the checked boxes: each box's caption is the text nearest
// to it on its line (a box's own caption to its right, a caption label to its left).
QStringList CheckedCaptions(const Document& document)
{
    // Works on the laid-out items, since the text read back from the PDF does not tell whether a
    // box is checked. The captions come back in page order and, within a page, in the order the
    // items were laid out, and the tests compare them in that order.
    QStringList captions;
    for (const Page& page : document.pages) {
        for (const DrawItem& box : page.items) {
            if (box.kind != DrawItem::CheckBox || !box.checked)
                continue;
            // The search starts afresh for each box with a distance larger than a page could hold,
            // so the first text that fits on the line is taken and then beaten by closer ones.
            const DrawItem* nearest = nullptr;
            double best = 1e9;
            for (const DrawItem& t : page.items) {
                // Centers are compared rather than tops, so a box and a text of different heights
                // still count as one line when their middles lie within 120 units.
                if (t.kind != DrawItem::Text || std::abs(t.rect.center().y() - box.rect.center().y()) > 120)
                    continue;
                // The gap is measured on the side where the text stands. For a box from 100 to
                // 110, a text from 115 to 200 has a gap of 5 and one from 40 to 90 a gap of 10, so
                // the first is the caption. A text from 90 to 150 runs across the box and gets 100
                // - 150 = -50.
                const double gap = t.rect.left() >= box.rect.right() ? t.rect.left() - box.rect.right()
                                                                       : box.rect.left() - t.rect.right();
                // An overlap of up to one unit is let through, so a caption that just touches its
                // box still counts, while texts lying across the box are dropped. With equal gaps
                // the text laid out first stays.
                if (gap >= -1 && gap < best) {
                    best = gap;
                    nearest = &t;
                }
            }
            // A checked box with no text on its line still adds an entry, so it makes a comparison
            // of the list fail instead of vanishing from it.
            captions << (nearest ? nearest->text : QStringLiteral("?"));
        }
    }
    return captions;
}

// Positions of the texts in order; -1 where one is missing or out of order.
bool InOrder(const QString& text, const QStringList& parts)
{
    // The answer is true when each part is found after the end of the one before, with other text
    // allowed in between. An empty list of parts is true.
    qsizetype at = 0;
    for (const QString& part : parts) {
        at = text.indexOf(part, at);
        if (at < 0)
            return false;
        // The search goes on behind the match, so one piece of text can't serve for two parts. The
        // release test relies on this: its two parts both begin with "Other: (be specific)" and
        // have to be found at two places.
        at += part.size();
    }
    return true;
}

// The runs of exactly LENGTH underscores; a run wrapped onto the next line
// still counts as one.
int UnderscoreRuns(const QString& text, int length)
{
    // A space goes only when it stands between two underscores, and the lookarounds leave the
    // underscores in place. A blank printed as 60 and 42 underscores on two lines becomes one run
    // of 102. Two separate blanks with nothing but a space between them would merge as well.
    QString joined = text;
    joined.remove(QRegularExpression(QStringLiteral("(?<=_) (?=_)")));
    // The lookarounds refuse a neighboring underscore on either side. Without them a run of 102
    // would also be counted as several runs of 12, and the counts of short and long blanks could
    // not be told apart.
    const QRegularExpression run(QStringLiteral("(?<!_)_{%1}(?!_)").arg(length));
    return int(joined.count(run));
}

} // namespace

// One fixture database serves all tests of a run: initTestCase builds it, init renews the request,
// the messages and the hooks before each test, and Print does the work in between. Because the
// rows are shared, a test that changes them or swaps the session's connection must put things back
// before it ends, also when a check fails.
class TestClientPrintouts : public QObject {
    Q_OBJECT
public:
    explicit TestClientPrintouts(QString backend) : m_backend(std::move(backend)) {}

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    QString m_backend;
    // Holds the control file and the PDFs, and serves as the program folder, so it has to live
    // from initTestCase to cleanupTestCase.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    // The connection text of the fixture database. It is empty when there is no server to test
    // against, and then the whole class is skipped.
    QString m_connect;
    // The documents handed to the preview since the last Print. An empty list means that the run
    // showed nothing.
    QList<Document> m_shown;
    // Where the next PDF goes. The file dialog hook in init answers with this value, so Print must
    // set it before it starts the report.
    QString m_pdf;

    // Runs report NUMBER for CLIENT as the report menu would, with PDF output;
    // returns the PDF's text, squeezed.
    QString Print(int number, const QString& title, const QString& client)
    {
        m_request.socSecNo = client;
        // Documents from an earlier run must go first, since the tests look at the first entry and
        // check the number of entries.
        m_shown.clear();
        m_pdf = m_folder->Path() + QStringLiteral("report%1.pdf").arg(number);
        // A PDF left by an earlier test would otherwise be read as the result of this one. It also
        // lets a test take a missing file as proof that nothing was printed.
        QFile::remove(m_pdf);
        m_request.outputMode = OutputPdf;
        // The connection is taken from the session at the moment of the call. This is how
        // failingQueriesAreReported gets the report to read the broken database through the same
        // method.
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        // The pages are joined with a space, so the last word of one page and the first of the
        // next don't run together, and a search can cross a page break.
        return Squeezed(PdfPages(m_pdf).join(u' '));
    }

private slots:
    void initTestCase()
    {
        // The layouts must be registered before any report is asked for, because the tests look
        // them up by number and by name.
        RegisterReportLayouts();
        m_folder = std::make_unique<TestFolder>();
        m_connect = StartFormTest(m_backend, QStringLiteral("client_printouts"), FixtureStatements(), *m_folder);
        // A skip here, in initTestCase, makes Qt Test skip the test functions of the class too.
        // The check has to come before the connection text is used.
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(m_connect);
        OpenControlFile(*m_folder);
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Intake");
    }
    void init()
    {
        // The request is a member and would otherwise carry the client and the output mode of one
        // test into the next.
        m_request = {};
        m_messages = std::make_unique<ScriptedMessages>();
        ResetRunLog();
        TestSession().gDataConnect = m_connect;
        // The report ends up in m_shown instead of a window, so the run needs no one at the screen
        // and the pages can be examined.
        gShowReportOverride = [this](const Document& d, const QString&, bool) { m_shown << d; };
        // The hook captures the object, not the path, so it returns the value m_pdf has when the
        // dialog is asked for, which Print sets later.
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        // Tests that swap in their own layouts or their own printing could leave these set. Here
        // the registered layouts and the real PrintReports have to run.
        gReportLayoutFactory = nullptr;
        gPrintReportsOverride = nullptr;
    }
    void cleanup()
    {
        // Both hooks hold a pointer to this object, so they must not stay behind once the test is
        // over.
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        m_messages.reset();
    }
    void cleanupTestCase()
    {
        // The connections are closed before the folder is let go, so that no database file in it
        // is still open when it is dropped.
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        gProgramFolder.clear();
        m_folder.reset();
    }

    // The Print of the intake form and of the two release screens lists
    // these reports, and each reaches its built layout.
    void eachFormsPrintReachesItsLayout_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("layout");
        QTest::newRow("intake") << QStringLiteral("frmIntake") << 11 << QStringLiteral("rptIntake");
        QTest::newRow("release of information") << QStringLiteral("frmAuthorization") << 2 << QStringLiteral("rptReleaseInfo");
        QTest::newRow("photo release") << QStringLiteral("frmPhotoRelease") << 8 << QStringLiteral("rptReleasePhoto");
    }
    void eachFormsPrintReachesItsLayout()
    {
        QFETCH(QString, form);
        QFETCH(int, number);
        QFETCH(QString, layout);
        // The menu's number is converted before the comparison, since the table holds it in
        // another form than the integer the registration is looked up by.
        QList<int> listed;
        for (const ReportMenuRow& row : ReadReportMenu(form, false, 0))
            listed << row.number.toInt();
        QVERIFY2(listed.contains(number), qPrintable(form));
        QCOMPARE(FindReportRegistration(number)->layout, layout);
        std::unique_ptr<ReportFrame> built = CreateReportLayout(layout);
        QVERIFY(built);
        QCOMPARE(built->Name(), layout);
    }

    // Ann has releases of 03/01/2004 and 05/01/2004. The dates, the agencies' text and the checked
    // boxes all have to come from the second, and "Old agency" from the first must not appear.
    void releaseOfInformationPrintsTheNewestRelease()
    {
        const QString text = Print(2, QStringLiteral("Release of Information"), kAnn);
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        QVERIFY2(text.startsWith(QStringLiteral("Release of Information")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Date: 05/01/2004")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Valid Until: 05/01/2005")));
        QVERIFY(text.contains(QStringLiteral("Client's Name: Ann Smith")));
        QVERIFY2(text.contains(QStringLiteral("I, Ann Smith authorize the Agency named above and it's representatives "
                                              "to receive, exchange, and release information concerning my:")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("I, Ann Smith the undersigned, am willing that a photocopy of this "
                                             "authorization be accepted with the same authority as the original.")));
        // (The line may wrap after "obtaining/".)
        QVERIFY(QString(text).replace(QStringLiteral("/ "), QStringLiteral("/")).contains(QStringLiteral("It is understood that this information is to be used in confidence, and for "
                                             "the purpose of providing assistance in obtaining/or retaining employment.")));
        // The empty "other information" is a blank; the agencies' text prints.
        QVERIFY(InOrder(text, {QStringLiteral("Other: (be specific) ") + QString(102, u'_'),
                               QStringLiteral("Other: (be specific) Local library")}));
        // Exactly one long blank: the newer release has no OtherInformation, but its OtherAgencies
        // is filled. A second blank would mean the agencies' text was lost, and none that the
        // empty field printed as nothing.
        QCOMPARE(UnderscoreRuns(text, 102), 1);
        QVERIFY(!text.contains(QStringLiteral("Old agency")));
        QVERIFY(InOrder(text, {QStringLiteral("Client Signature"), QStringLiteral("Date Signed")}));
        QVERIFY(text.contains(QStringLiteral("Report - Release of Information")));
        QCOMPARE(m_shown.size(), 1);
        // The comparison covers the whole list, so a box checked by mistake fails it just as a
        // missing one does.
        QCOMPARE(CheckedCaptions(m_shown.at(0)), (QStringList{QStringLiteral("Educational Background"), QStringLiteral("Family")}));
    }

    // Without a release: a blank form with the client's name; without a last
    // name the name is the first name alone.
    void blankFormsCarryTheName_data()
    {
        // The counts follow from the empty fields of each form. The release leaves two dates
        // blank, its own and "Valid Until", and the two "Other" lines. The photo release leaves
        // one date and the place.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("dateBlanks");
        QTest::addColumn<int>("longBlanks");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("release of information") << 2 << QStringLiteral("Release of Information") << 2 << 2
                                                << QStringLiteral("I, Bob authorize the Agency named above");
        QTest::newRow("photo release") << 8 << QStringLiteral("Photo Release") << 1 << 1
                                       << QStringLiteral("I, Bob, herewith acknowledge and herby grant full rights");
    }
    void blankFormsCarryTheName()
    {
        QFETCH(int, number);
        QFETCH(QString, title);
        QFETCH(int, dateBlanks);
        QFETCH(int, longBlanks);
        QFETCH(QString, sentence);
        const QString text = Print(number, title, kBob);
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        // The space after the name shows that the name ends there and nothing is printed in place
        // of the missing last name.
        QVERIFY2(text.contains(QStringLiteral("Client's Name: Bob ")), qPrintable(text));
        QVERIFY2(text.contains(sentence), qPrintable(text));
        QCOMPARE(UnderscoreRuns(text, 12), dateBlanks);
        QCOMPARE(UnderscoreRuns(text, 102), longBlanks);
        QCOMPARE(UnderscoreRuns(text, 30), 0);
        QCOMPARE(CheckedCaptions(m_shown.value(0)), QStringList());
    }

    // Two releases of one day print once: the one entered last.
    void releasesOfOneDayPrintOnce()
    {
        // Both releases carry 05/01/2004, so the date alone can't choose between them. A query
        // that picks rows by the newest date would return two and print the form twice, which the
        // count of names and pages would show.
        const QString text = Print(2, QStringLiteral("Release of Information"), kCarla);
        QCOMPARE(text.count(QStringLiteral("Client's Name: Carla Diaz")), 1);
        QVERIFY2(text.contains(QStringLiteral("Second entry")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("First entry")));
        QCOMPARE(PdfPages(m_pdf).size(), 1);
    }

    void photoReleaseEndsWithThePlace_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("ending");
        QTest::newRow("with a place") << kAnn << QStringLiteral("Date: 06/01/2004") << QStringLiteral("this date at: City Park");
        QTest::newRow("without a place") << kCarla << QStringLiteral("Date: 05/01/2004") << QStringLiteral("this date at: ") + QString(102, u'_');
    }
    void photoReleaseEndsWithThePlace()
    {
        QFETCH(QString, client);
        QFETCH(QString, date);
        QFETCH(QString, ending);
        const QString text = Print(8, QStringLiteral("Photo Release"), client);
        QVERIFY2(text.startsWith(QStringLiteral("Photo Release")), qPrintable(text));
        QVERIFY2(text.contains(date), qPrintable(text));
        // The blank of 102 underscores may wrap, and then the squeezed text has a space inside it.
        // The spaces are taken out of a copy, so the checks below still see the text as printed.
        QVERIFY2(QString(text).remove(QRegularExpression(QStringLiteral("(?<=_) (?=_)"))).contains(ending), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("photographs and video tapes taken of me on this date at:")));
        QVERIFY(text.contains(QStringLiteral("It is my understanding that no extra charge or special compensation is or "
                                             "will be required for my services and that the photographs and videotapes "
                                             "may be published at any future time.")));
        QVERIFY(InOrder(text, {QStringLiteral("Client Signature"), QStringLiteral("Date Signed")}));
    }

    void intakeRecordPrintsEveryBlock()
    {
        // The clock is fixed because the record prints an age. On 06/14/2004 Ann, born 06/15/1960,
        // is a day short of 44, which gives the 43 expected below.
        const platform::ScopedClock today(QDateTime(QDate(2004, 6, 14), QTime(9, 0)));
        const QString text = Print(11, QStringLiteral("Client Intake Record"), kAnn);
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        QVERIFY2(text.startsWith(QStringLiteral("Client Intake Record")), qPrintable(text));
        // The total is 500 SSDI + 200 SSI + 1,000 in wages = $1,700.00. The wages are the monthly
        // salary of the employer without a TermDate, so the 12.50 an hour from Old Mill is printed
        // with that employer but does not count.
        for (const char* expected :
             {"Current Service Date: 03/02/2004", "Date First Served: 01/05/1999", "Years Prev Served: 1999",
              "Status: Re-Served Client", "Smith Ann", "Middle: Q", "12 Elm St Burlington VT", "05401 County: Chittenden",
              "Home Phone: (802) 555-1234", "Email: ann@example.org", "Birthdate: 06/15/1960", "Age: 43",
              "Soc Sec No: 123-45-6789", "Ethnic: Hispanic or Latino", "Marital: Married",
              "Last Name: Smith First Name: Joe", "Phone: (802) 555-0000", "Disability: Low vision since birth",
              "Total Monthly Income: $1,700.00", "SSDI: $500.00 How Long: 3 years", "SSI: $200.00",
              "Wages: $1,000.00", "Referral Type: Self", "Referred By: Dr. Who", "Doc #: DOC-77",
              "Dates of Service: 01/05/2004 - 12/31/2004", "Service Code: 3-69", "DR Counselor: Carl Counsel",
              "Dist Phone: (802) 555-9876", "Education Years Completed: 16", "Education: Bachelor's Degree",
              "Employer: Acme Tools Position: Clerk", "Salary: $1,000.00 per month", "Employer: Old Mill",
              "Salary: $12.50 per hour", "Hire Date: 01/01/1990 Last Day Worked: 06/30/1995",
              "Last Day Worked: 12/31/1989", "Type WPM: 45", "System: Tower PC RAM: 512 MB",
              "Braille: Grade 2 (Contracted)", "Access Technology: JAWS 5",
              "CLIENT STATED GOALS: Work in an office", "Report - Client Intake Record"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + u'\n' + text));
        // The blocks and sub-reports in order.
        QVERIFY2(InOrder(text, {QStringLiteral("IN CASE OF EMERGENCY:"), QStringLiteral("MEDICAL INFORMATION:"),
                                QStringLiteral("INCOME/BENEFITS:"), QStringLiteral("REFERRAL SOURCE:"),
                                QStringLiteral("DOC-77"), QStringLiteral("SERVICES REQUESTED:"), QStringLiteral("EDUCATION:"),
                                QStringLiteral("EMPLOYMENT: Current Employment:"), QStringLiteral("Acme Tools"),
                                QStringLiteral("EMPLOYMENT: Prior Employment:"), QStringLiteral("Old"),
                                QStringLiteral("TECHNOLOGY: HOME:"), QStringLiteral("Tower PC"),
                                QStringLiteral("TECHNOLOGY: WORK:"), QStringLiteral("CLIENT STATED GOALS:"),
                                QStringLiteral("Memo:")}),
                 qPrintable(text));
        // Both authorizations, the second without a service code; only the
        // previous employers show their last day; the work computer is absent.
        QVERIFY(text.contains(QStringLiteral("DOC-78")));
        // The second authorization has ServiceCode '3' but DRAuth False. One code on the page, the
        // 3-69 of the first, shows that the other was left out although its document number
        // prints.
        QCOMPARE(text.count(QStringLiteral("3-69")), 1);
        QVERIFY(!text.contains(QStringLiteral("3-40")));
        // Two of the three employers have a TermDate, 06/30/1995 and 12/31/1989. A third match
        // would mean that the current employer shows the line as well.
        QCOMPARE(text.count(QStringLiteral("Last Day Worked:")), 2);
        QCOMPARE(text.count(QStringLiteral("Employer:")), 3);
        // Ann has a computer at Location 1 and none at Location 2. The heading for work still
        // prints, as the order above requires, but no computer follows it.
        QCOMPARE(text.count(QStringLiteral("System:")), 1);
        QVERIFY(text.contains(QStringLiteral("Older Farm")));
        // The employer paid nothing has an empty salary.
        QVERIFY(text.contains(QStringLiteral("Older Farm")));
        // Older Farm is stored with a Salary of 0 and a SalaryRate of 2, so a plain formatting of
        // the row would print a zero amount with its rate.
        QVERIFY(!text.contains(QStringLiteral("$0.00 per")));
        // Taking the entry with value gives an empty document when nothing was shown, so the check
        // below then fails with a message instead of stopping the program.
        const QStringList checked = CheckedCaptions(m_shown.value(0));
        for (const char* caption : {"Citizen:", "DR Auth:", "Employed?:", "Touch Type?:", "CDROM?"})
            QVERIFY2(checked.contains(QLatin1String(caption)), qPrintable(checked.join(u'|')));
        QVERIFY2(!checked.contains(QStringLiteral("Veteran")), qPrintable(checked.join(u'|')));
    }

    // The age on the day of printing, in whole years.
    void intakeAge_data()
    {
        // Carla's case catches an age taken from the years alone: 2004 - 1960 is 44, but on
        // 01/01/2004 she turned 43 the day before. The space behind each number makes sure that it
        // ends there.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("age");
        QTest::newRow("the day before the birthday") << kAnn << QDate(2004, 6, 14) << QStringLiteral("Age: 43 ");
        QTest::newRow("on the birthday") << kAnn << QDate(2004, 6, 15) << QStringLiteral("Age: 44 ");
        QTest::newRow("born on New Year's Eve") << kCarla << QDate(2004, 1, 1) << QStringLiteral("Age: 43 ");
    }
    void intakeAge()
    {
        QFETCH(QString, client);
        QFETCH(QDate, today);
        QFETCH(QString, age);
        const platform::ScopedClock clock(QDateTime(today, QTime(9, 0)));
        const QString text = Print(11, QStringLiteral("Client Intake Record"), client);
        QVERIFY2(text.contains(age), qPrintable(text));
    }

    // The intake record's statements join the lookups from the client's
    // rows and give the rows and columns of the statements that joined them
    // the other way round (kept here as the reference): a client with no
    // county or a county the list lacks, computers with an unknown or no
    // Braille level, authorizations without a counselor or with one not on
    // the list.
    void intakeStatementsKeepRowsWithoutLookups_data()
    {
        // Each row pairs the reference statement with the one the report uses and gives the number
        // of rows both must return, so that two empty results can't pass for a match where rows
        // are due.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<int>("rows");
        const QString record = QStringLiteral(
            "SELECT Intake.*, Counties.CountyName AS County, MaritalStatus.Status AS Marital "
            "FROM (Counties RIGHT JOIN Intake ON Counties.CountyID = Intake.CountyID) "
            "LEFT JOIN MaritalStatus ON Intake.MaritalID = MaritalStatus.MaritalID WHERE INTAKE.SocSecNo = '%1'");
        const QString technology = QStringLiteral(
            "SELECT Technology.*, Braille.BrailleLevel AS Braille FROM Braille RIGHT JOIN Technology "
            "ON Braille.BrailleID = Technology.BrailleID WHERE SocSecNo = '%1' AND Location = %2");
        const QString authorizations = QStringLiteral(
            "SELECT DRAuth, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode, DistNo, CounselorName, Phone "
            "FROM DRCounselors RIGHT JOIN StateAuthorization "
            "ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID WHERE SocSecNo = '%1'");
        // Ann's numbers are found in the lists, Bob has none recorded, and Dee's are missing from
        // the lists or null. An inner join in place of the outer ones would lose rows for Bob and
        // Dee.
        for (const QString& client : {kAnn, kBob, kDee}) {
            QTest::newRow(qPrintable(client + QStringLiteral(" record"))) << record.arg(client) << IntakeRecordSQL(client) << 1;
            // Ann has a computer at Location 1, Dee has one at each location and Bob has none, so
            // the condition turns into 1 or 0 expected rows.
            for (int location : {1, 2})
                QTest::newRow(qPrintable(client + QStringLiteral(" computer %1").arg(location)))
                    << technology.arg(client).arg(location) << IntakeTechnologySQL(client, location)
                    << int((client == kAnn && location == 1) || client == kDee);
            // Dee's two authorizations must both come back, although one names counselor 42, who
            // is not on the list, and the other names none.
            QTest::newRow(qPrintable(client + QStringLiteral(" authorizations")))
                << authorizations.arg(client) << IntakeAuthorizationsSQL(client) << (client == kBob ? 0 : 2);
        }
    }
    void intakeStatementsKeepRowsWithoutLookups()
    {
        QFETCH(QString, reference);
        QFETCH(QString, rewritten);
        QFETCH(int, rows);
        QStringList expected = RowsWithColumns(reference);
        // The reference is checked first, with 1 added for the column names. If the fixture
        // changed, the test would fail here and not pass on two results that are equally short.
        QCOMPARE(expected.size(), 1 + rows);
        QStringList found = RowsWithColumns(rewritten);
        // Sorting starts behind the first entry, so the column names stay in front and their order
        // is still compared as it came.
        std::sort(expected.begin() + 1, expected.end());  // the authorizations come in no set order
        std::sort(found.begin() + 1, found.end());
        QCOMPARE(found, expected);
    }

    // A client with nothing but a name: empty age and status, no income,
    // authorization, employer or computer block, not employed.
    void intakeOfAClientWithNothingRecorded()
    {
        const QString text = Print(11, QStringLiteral("Client Intake Record"), kBob);
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        QVERIFY2(text.contains(QStringLiteral("Bob")), qPrintable(text));
        // The two captions standing side by side prove that nothing was printed for the age,
        // neither a zero nor an age counted from a missing birth date. The status is checked the
        // same way.
        QVERIFY2(QRegularExpression(QStringLiteral("Age: Sex:")).match(text).hasMatch(), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Status: Program:")));
        for (const char* absent : {"INCOME/BENEFITS:", "Total Monthly Income", "Doc #:", "Employer:", "System:"})
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);
        // No checked box at all also covers "Employed?:", which Ann's record has checked.
        QCOMPARE(CheckedCaptions(m_shown.value(0)), QStringList());
    }

    // The income block adds money to the cent: a wage of $1,234,567.89 a
    // month and ten cents on both databases, and an older amount kept as
    // text with "$" and "," (as the file database keeps one) counts; an
    // unknown amount adds nothing.
    void intakeIncomeAddsToTheCent()
    {
        const bool file = m_backend == QLatin1String("sqlite");
        // The rows are put back by a destructor because a failed check returns from the test at
        // once. It is set up before the first UPDATE, so the other tests find Ann's 1,000 salary
        // and 200 SSI again however this one ends.
        struct Restore {
            ~Restore()
            {
                TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = 1000 WHERE EmployerID = 1"));
                TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Income SET SSI = 200, GA = NULL WHERE SocSecNo = ?"), {kAnn});
            }
        } restore;
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = 1234567.89 WHERE EmployerID = 1"));
        // SQLite keeps text in a column of any declared type, so the amount with "$" and "," can
        // be stored there as it stands. The other database gets the same amount as a plain number,
        // and the expected total is the same for both.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Income SET SSI = 0.10, ADFC = NULL, GA = %1 WHERE SocSecNo = ?")
                                     .arg(file ? QStringLiteral("'$1,200.50'") : QStringLiteral("1200.50")),
                                 {kAnn});
        const QString text = Print(11, QStringLiteral("Client Intake Record"), kAnn);
        QVERIFY2(text.contains(QStringLiteral("Wages: $1,234,567.89")), qPrintable(text));
        // 1,234,567.89 wages + 500.00 SSDI + 0.10 SSI + 1,200.50 GA = 1,236,268.49. The null ADFC
        // adds nothing and must not make the whole sum null.
        QVERIFY2(text.contains(QStringLiteral("Total Monthly Income: $1,236,268.49")), qPrintable(text));
    }

    // A client number that matches no record, also one that tries to widen
    // the statement, prints nothing.
    void intakeOfNoClientIsNothingToReport_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("unknown") << QStringLiteral("000000001");
        // Put unescaped between quotes, this number would read SocSecNo = '1' OR '1'='1', which is
        // true for every client. The quote has to stay part of the value, so that no record
        // matches.
        QTest::newRow("quote in the number") << QStringLiteral("1' OR '1'='1");
    }
    void intakeOfNoClientIsNothingToReport()
    {
        QFETCH(QString, client);
        Print(11, QStringLiteral("Client Intake Record"), client);
        // The whole list is compared, so a second message would fail the test too.
        QCOMPARE(m_messages->Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(m_shown.isEmpty());
        QVERIFY(!QFile::exists(m_pdf));
    }

    // A query that fails says so, with the database's error, in a message and
    // in the run log: never "Nothing to report" nor a blank form.
    void failingQueriesAreReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("where");
        // The expected text names the report or sub-report and the step that failed. In the income
        // case the main record can be read and only the sub-report's table is gone, yet the whole
        // printout has to be held back.
        QTest::newRow("intake") << 11 << QStringLiteral("Intake") << QStringLiteral("rptIntake:ReportStart");
        QTest::newRow("income sub-report") << 11 << QStringLiteral("Income") << QStringLiteral("SubIncome:ReportStart");
        QTest::newRow("release of information") << 2 << QStringLiteral("ReleaseAuth") << QStringLiteral("rptReleaseInfo:ReportStart");
        QTest::newRow("photo release") << 8 << QStringLiteral("ReleasePhoto") << QStringLiteral("rptReleasePhoto:ReportStart");
    }
    void failingQueriesAreReported()
    {
        QFETCH(int, number);
        QFETCH(QString, dropped);
        QFETCH(QString, where);
        // The damaged database gets a folder of its own, so the fixture shared by the other tests
        // is not touched. The table is dropped after all rows are in, which leaves the rest of the
        // data intact.
        TestFolder broken;
        const QString brokenConnect = FixtureConnection(m_backend, QStringLiteral("broken_") + dropped.toLower(),
                                                        FixtureStatements() + QStringLiteral("\nDROP TABLE %1;\n").arg(dropped), broken);
        QVERIFY(!brokenConnect.isEmpty());
        // The report reads on the database the run is given: the broken one here.
        std::unique_ptr<platform::Connection> program = std::move(TestSession().gDataConnection);
        OpenDataConnection(brokenConnect);
        Print(number, QStringLiteral("Broken"), kAnn);
        // The working connection goes back before the first check on the result. A failed check
        // leaves the function at once, and the tests after it would then run on the database with
        // the missing table.
        TestSession().gDataConnection = std::move(program);
        QCOMPARE(m_messages->Shown().size(), 1);
        const QString prompt = m_messages->Prompts().at(0);
        QVERIFY2(prompt.contains(where), qPrintable(prompt));
        // Letter case is ignored because databases differ in how they write a table's name in
        // their errors.
        QVERIFY2(prompt.contains(dropped, Qt::CaseInsensitive), qPrintable(prompt));
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        QVERIFY(m_shown.isEmpty());
        // The log is closed before it is read, so that what was written is in the file and not
        // still in a buffer.
        CloseLogFile();
        QFile log(LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Report error in ") + where));
    }
};

// The constructor needs the name of a database, which the plain QTEST_MAIN could not pass. The moc
// file has to be included after the class, since a class with Q_OBJECT in a .cpp file has no
// header to generate it from.
INTAKE_TEST_MAIN_EACH_BACKEND(TestClientPrintouts)
#include "tst_client_printouts.moc"
