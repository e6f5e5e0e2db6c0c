// Report building and output: the staff list of a fixture database end to
// end (PDF read back with pdftotext, text file, printing), the dispatch of
// report numbers, the period labels, the PDF file dialog and the handling of
// a failing layout.
#include "ReportTestUtil.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/ReportContext.h"
#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScreenTitle.h"
#include "reports/base/ReportFrame.h"
#include "reports/ReportRegistry.h"
#include "reports/lists/rptStaffList.h"
#include "reportmenu/PrintReports.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <typeinfo>

using namespace report;

namespace {

// Reads the shipped data statements whole. INTAKE_DB_DIR has to be defined by the build as a
// string literal, because it is joined to the file name by literal concatenation.
QString DataSql()
{
    QFile f(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// The shipped administrator, two listed users, two that are not listed
// (user type 0 and below) and thirty more to fill a second page.
QString StaffStatements()
{
    // The shipped statements come first, so the administrator is already there when the extra
    // users are added. With Lee, Young and the thirty rows of the loop that makes 1 + 2 + 30 = 33
    // listed users.
    QString s = DataSql();
    // Each of these rows stands for one case. Pat Lee has an extension and is marked inactive, yet
    // is expected on the list. Zoe Young has an empty extension and job title 99, for which no
    // title is expected to print. The last two have user types 0 and -1 and must not appear.
    // Changing a value here changes what staffListToPdf proves.
    s += QStringLiteral(
        "\nINSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Ext, Email, JobTitleID, IsActive, Manager) "
        "VALUES (2, 'PLEE', 'Pat', 'Lee', 1, '123', 'pat@example.org', 1, False, 0);\n"
        "INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Ext, Email, JobTitleID, IsActive, Manager) "
        "VALUES (3, 'ZYOUNG', 'Zoe', 'Young', 3, '', 'zoe@example.org', 99, True, 0);\n"
        "INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, IsActive, Manager) "
        "VALUES (4, 'GONE', 'Gone', 'Away', 0, True, 0);\n"
        "INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, IsActive, Manager) "
        "VALUES (5, 'NEG', 'Neg', 'Ative', -1, True, 0);\n");
    // The second number is padded to two digits so that the names sort as text in the order of
    // their numbers: i = 2 gives ID 102 and Zulu02, which comes before Zulu10, where an unpadded
    // Zulu2 would come after it. All of them sort after Young, so Zulu01 is the fourth listed
    // user.
    for (int i = 1; i <= 30; ++i)
        s += QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, JobTitleID, Manager) "
                            "VALUES (%1, 'U%1', 'First%2', 'Zulu%2', 1, 4, 0);\n").arg(100 + i).arg(i, 2, 10, QChar(u'0'));
    return s;
}

// A layout with a period label, for the report numbers whose layouts are
// built elsewhere.
class PeriodLayout : public ReportFrame {
public:
    // The name given to the base class is the one the error message and the run log quote in
    // failingLayoutEndsTheReportOnly.
    PeriodLayout() : ReportFrame(QStringLiteral("rptPeriodFixture"), StartKind::LogoOnly)
    {
        Section* header = SetReportHeader(1800);
        AddLogoAndTitle(*header, 10800);
        // This label and the page header label are the two whose captions report building may
        // fill, clear or leave alone. ReportStart reads them back as lblReportPeriod and
        // lblPageHeader.
        AddPeriodLabel(*header, 10800, 0, 1440);
        AddPageHeaderLabel(*header, 10800, 1440);
        SetDetail(300)->AddLabel(QStringLiteral("lblBody"), QStringLiteral("Body"), 0, 0, 2000, 255);
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
    }
    // When set, Format throws as soon as the detail section is formatted, which stands for a
    // report failing halfway through.
    bool failInDetail = false;
    // The period and page-header captions as report building left them.
    QStringList* seen = nullptr;
    // Copies the two captions out before the base class starts the report, so they are taken as
    // building left them. The list is replaced whole, period first and page header second, and
    // periodLabels relies on that order. The list that seen points to belongs to the test and must
    // outlive the run.
    bool ReportStart() override
    {
        if (seen)
            *seen = QStringList{Ctl(QStringLiteral("lblReportPeriod")).Caption(), Ctl(QStringLiteral("lblPageHeader")).Caption()};
        return ReportFrame::ReportStart();
    }
    void Format(Section& s) override
    {
        // The base class formats the section first, and the throw is limited to the detail. The
        // report header therefore gets through, and the error is reported against the detail
        // section.
        ReportFrame::Format(s);
        if (failInDetail && s.kind == SectionKind::Detail)
            throw std::runtime_error("division by zero");
    }
};

} // namespace

// Runs PrintReports with its outside contacts replaced by recorders: the preview, the PDF file
// dialog, the message boxes and, where a test needs it, the printer and the layout factory. init
// sets the hooks and clears the records before each test function and each data row, and cleanup
// takes the hooks down again. A test fills m_request, sets the dialog or message answers, calls
// PrintReports and then checks what was recorded.
class TestPrintReports : public QObject {
    Q_OBJECT
private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
    // The test's own folder. It also serves as the program folder, so the proposed PDF name and
    // the text file fall inside it, and the fixture database is set up with it. It has to outlive
    // the connection.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    // These three lists grow together, one entry for each document shown by the hook set in init.
    // periodLabels puts its own hook in place and fills the texts alone.
    QList<QString> m_shownTitles;
    QList<QString> m_shownTexts;
    QList<bool> m_shownModal;
    // Four entries for each opening of the file dialog, in the order title, folder, proposed name,
    // filter.
    QStringList m_dialogCalls;
    // Stays at -1 when the dialog was never opened, which keeps that case apart from 0, a dialog
    // opened before anything was shown.
    int m_shownAtDialog = -1;  // reports shown when the file dialog opened
    // The path the file dialog hands back. Empty, as init leaves it, means the user cancelled.
    QString m_dialogAnswer;

    // Builds the fixture database on the given backend and opens the session's connection on it.
    // False means that no connection string was obtained: the MariaDB row is then skipped, while
    // the tests that run on SQLite alone treat it as a failure. The session owns the connection,
    // and the tests pass on its bare pointer.
    bool UseStaffDatabase(const QString& backend, const QString& statements)
    {
        const QString connect = FixtureConnection(backend, QStringLiteral("staff_list"), statements, *m_folder);
        if (connect.isEmpty())
            return false;
        // The connection the reports read on.
        TestSession().gDataConnect = connect;
        TestSession().gDataConnection = std::make_unique<platform::Connection>();
        TestSession().gDataConnection->Open(connect);
        return true;
    }

private slots:
    // Needed once, before any test looks up a report number. The data function of
    // numbersOutsideTheRangeDoNothing also reads the registered numbers, and Qt Test calls it
    // after this.
    void initTestCase() { RegisterReportLayouts(); }
    void init()
    {
        m_request = {};
        m_folder = std::make_unique<TestFolder>();
        m_messages = std::make_unique<ScriptedMessages>();
        // The tests expect output paths to be this string with the file name appended directly, as
        // in gProgramFolder + "Intake.TXT".
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Intake");
        ResetRunLog();
        m_shownTitles.clear();
        m_shownTexts.clear();
        m_shownModal.clear();
        m_dialogCalls.clear();
        m_shownAtDialog = -1;
        m_dialogAnswer.clear();
        // The hooks set here hold this object's pointer and write into its lists, so no window
        // opens and the run does not wait for a user.
        gShowReportOverride = [this](const Document& d, const QString& title, bool modal) {
            m_shownTitles << title;
            m_shownTexts << DocumentText(d);
            m_shownModal << modal;
        };
        gPdfFileDialog = [this](const QString& title, const QString& folder, const QString& proposed, const QString& filter) {
            m_dialogCalls << title << folder << proposed << filter;
            // Remembers how many reports had been shown by now, from which staffListToPdf tells
            // that the file name was asked for first.
            m_shownAtDialog = int(m_shownTitles.size());
            return m_dialogAnswer;
        };
        // Hooks left over from an earlier test are cleared, so a test that sets none gets the
        // program's own behaviour.
        gPrintDocumentOverride = nullptr;
        gReportLayoutFactory = nullptr;
        gPrintReportsOverride = nullptr;
        // One full calendar month, so that both label forms can be checked from it: "March, 2024"
        // for the monthly reports and "03/01/2024 Through 03/31/2024" for the others.
        SetPeriod(m_request, QDate(2024, 3, 1), QDate(2024, 3, 31));
    }
    // Several tests install hooks that refer to their own local variables, and a failed check
    // returns from the test at once. Clearing the hooks here rather than at the end of each test
    // keeps them from being called after those variables are gone.
    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        gPrintDocumentOverride = nullptr;
        gReportLayoutFactory = nullptr;
        CloseLogFile();
        gProgramFolder.clear();
        // The connection is closed before the folder is destroyed further down, so that no
        // database file is still open when the folder goes.
        TestSession().gDataConnection.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void staffListToPdf_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("mariadb") << QStringLiteral("mariadb");
    }
    void staffListToPdf()
    {
        QFETCH(QString, backend);
        if (!UseStaffDatabase(backend, StaffStatements()))
            QSKIP("no MariaDB test server");
        m_request.outputMode = OutputPdf;
        // Has to be set before PrintReports, which opens the file dialog during the call.
        m_dialogAnswer = m_folder->Path() + QStringLiteral("staff.pdf");
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'|')));
        QCOMPARE(m_shownTitles, QStringList{QStringLiteral("Staff List")});
        // value() gives an empty string when the dialog was never opened, so the comparison fails
        // with a message instead of reading past the end of the list.
        QCOMPARE(m_dialogCalls.value(0), QStringLiteral("Select Output File Name"));
        QCOMPARE(m_dialogCalls.value(1), gProgramFolder);
        QCOMPARE(m_dialogCalls.value(2), gProgramFolder + QStringLiteral("Intake.pdf"));
        // The file is asked for before the report is laid out and shown.
        QCOMPARE(m_shownAtDialog, 0);

        const QStringList pages = PdfPages(m_dialogAnswer);
        // With 24 users to a page, the 33 listed users take one full page and a second one with
        // the remaining 9.
        QCOMPARE(pages.size(), 2);
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        for (int p = 0; p < 2; ++p) {
            const QString text = Squeezed(pages.at(p));
            QVERIFY2(text.contains(QStringLiteral("Report - Staff List")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Page %1 of 2").arg(p + 1)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Report Printed on ") + today), qPrintable(text));
        }
        const QString first = pages.at(0);
        QVERIFY(Squeezed(first).startsWith(QStringLiteral("Staff List")) || Squeezed(first).contains(QStringLiteral("Staff List 1 ")));
        // By last name, across then down, numbered in print order.
        const QStringList lines = first.split(u'\n');
        // Looks for the line that carries the first user. It stays at -1, and the check below
        // fails, when the name is not on the page.
        int line1 = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(QStringLiteral("System Administrator")))
                line1 = i;
        QVERIFY(line1 >= 0);
        // Pat Lee on the same line as the administrator shows that the list runs across before it
        // runs down. Were it filled downwards first, the second user would stand on a later line.
        QVERIFY2(lines.at(line1).contains(QStringLiteral("Pat Lee (EXT. 123)")), qPrintable(lines.at(line1)));
        // The word boundaries make 1 and 2 whole numbers, so that an entry numbered 11 or 12 could
        // not pass for them.
        QVERIFY(QRegularExpression(QStringLiteral("\\b1\\s+System Administrator.*\\b2\\s+Pat Lee")).match(lines.at(line1)).hasMatch());
        // The pages are joined with a blank so that the last word of one and the first word of the
        // next do not run together.
        const QString all = Squeezed(pages.join(u' '));
        QVERIFY(all.contains(QStringLiteral("pat@example.org Rehabilitation Counselor")) || all.contains(QStringLiteral("pat@example.org")));
        QVERIFY(all.contains(QStringLiteral("Rehabilitation Counselor")));
        // An empty extension shows the name alone; the unknown title prints nothing.
        QVERIFY(all.contains(QStringLiteral("3 Zoe Young")));
        QVERIFY(!all.contains(QStringLiteral("Zoe Young (EXT")));
        QVERIFY(!all.contains(QStringLiteral("Gone Away")));
        QVERIFY(!all.contains(QStringLiteral("Neg Ative")));
        // 33 rows: 24 on the first page, the numbering goes on across the page break.
        QVERIFY(Squeezed(pages.at(0)).contains(QStringLiteral("24 First21 Zulu21")));
        // The administrator, Lee and Young take 1 to 3, so ZuluNN prints as number NN + 3: Zulu21
        // is 24, Zulu22 is 25 and Zulu30 is 33.
        QVERIFY(Squeezed(pages.at(1)).contains(QStringLiteral("25 First22 Zulu22")));
        QVERIFY(Squeezed(pages.at(1)).contains(QStringLiteral("33 First30 Zulu30")));
        // The preview showed the same pages.
        QVERIFY(Squeezed(m_shownTexts.value(0)).contains(QStringLiteral("33 First30 Zulu30")));
    }

    // Runs one layout object twice, which PrintReports gives no handle for, so the setup is done
    // by hand. A row counter that kept its value between runs would begin the second list at 34,
    // after the 33 users of the first.
    void staffListRunTwiceNumbersFromOne()
    {
        QVERIFY(UseStaffDatabase(QStringLiteral("sqlite"), StaffStatements()));
        rptStaffList layout;
        const ReportRequest staff = Asked(m_request, 3, QStringLiteral("Staff List"));
        SetUpReport(layout, *FindReportRegistration(3), staff, ReportSQL(staff));
        for (int run = 0; run < 2; ++run) {
            const Document d = RunReport(layout, TestSession().gDataConnection.get());
            QCOMPARE(int(d.pages.size()), 2);
            QVERIFY(Squeezed(DocumentText(d)).contains(QStringLiteral("1 System Administrator")));
            QVERIFY(!Squeezed(DocumentText(d)).contains(QStringLiteral("34 ")));
        }
    }

    void nothingToReport()
    {
        QString s = DataSql();
        // User type 0 keeps a user off the staff list, so this leaves the query without rows while
        // the table itself stays filled.
        s += QStringLiteral("\nUPDATE UserNames SET UserType = 0;\n");
        QVERIFY(UseStaffDatabase(QStringLiteral("sqlite"), s));
        m_request.outputMode = OutputView;
        // Asked for from the report menu: the box is the menu's, under its title.
        QWidget menu;
        menu.setWindowTitle(QStringLiteral("Intake - Report Menu"));
        platform::SetScreenTitle(&menu, QStringLiteral("Intake - Report Menu"));
        menu.show();
        menu.activateWindow();
        // Activating a window takes effect only once the window system has answered, so the test
        // waits for it. The message box is expected to carry the title of the active screen, and
        // without the wait that title might not be the menu's yet.
        QTRY_VERIFY(menu.isActiveWindow());
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QCOMPARE(m_messages->Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QCOMPARE(m_messages->Shown().at(0).style, int(vbOKOnly | vbExclamation));
        QCOMPARE(m_messages->Shown().at(0).title, QStringLiteral("Intake - Report Menu"));
        QVERIFY(m_shownTitles.isEmpty());
    }

    void textFileAndPrinting()
    {
        QVERIFY(UseStaffDatabase(QStringLiteral("sqlite"), StaffStatements()));
        m_request.outputMode = OutputText;
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QFile text(TextOutputPath());
        QCOMPARE(TextOutputPath(), gProgramFolder + QStringLiteral("Intake.TXT"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(text.readAll());
        QVERIFY(content.contains(QStringLiteral("Pat Lee (EXT. 123)")));
        // The form feed stands between pages and not after the last one, so two pages give one.
        QCOMPARE(content.count(u'\f'), 1);  // two pages
        QCOMPARE(m_shownTitles.size(), 1);   // and shown as for viewing

        int printed = 0;
        gPrintDocumentOverride = [&](const Document& d) { printed = int(d.pages.size()); };
        m_request.outputMode = OutputPrint;
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QCOMPARE(printed, 2);
        // Still the one entry from the text run above, which means that printing added none.
        QCOMPARE(m_shownTitles.size(), 1);   // no preview when printing
        QVERIFY(m_dialogCalls.isEmpty());
    }

    void numbersOutsideTheRangeDoNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        // Taken from the registry rather than written as a number, so the row still lies outside
        // the range after a report is added. It relies on the highest number standing last.
        QTest::newRow("after the last registered") << ReportNumbers().last() + 1;
        QTest::newRow("-1") << -1;
    }
    void numbersOutsideTheRangeDoNothing()
    {
        QFETCH(int, number);
        bool created = false;
        // The factory only notes that it was asked for a layout. No database is opened in this
        // test either, so the number has to be turned down before anything is built or read.
        gReportLayoutFactory = [&](const QString&) { created = true; return std::unique_ptr<ReportFrame>(); };
        m_request.outputMode = OutputView;
        PrintReports(Asked(m_request, number, QStringLiteral("Nothing")), TestSession().gDataConnection.get());
        QVERIFY(!created);
        QVERIFY(m_messages->Shown().isEmpty());
        QVERIFY(m_shownTitles.isEmpty());
    }

    void dispatchTable()
    {
        for (int n = 1; n <= 35; ++n)
            QVERIFY2(FindReportRegistration(n), qPrintable(QString::number(n)));
        QCOMPARE(FindReportRegistration(3)->layout, QStringLiteral("rptStaffList"));
        QCOMPARE(FindReportRegistration(26)->layout, QStringLiteral("rptCaseNotes"));
        QCOMPARE(FindReportRegistration(33)->layout, QStringLiteral("rptExpiredIntakes"));
        QCOMPARE(FindReportRegistration(34)->paper, 5);
        QCOMPARE(FindReportRegistration(35)->orientation, 2);
        QCOMPARE(FindReportRegistration(13)->sideMargins, 1440);
        QCOMPARE(FindReportRegistration(24)->sideMargins, 1080);
        // A report whose layout is not built says so.
        gReportLayoutFactory = [](const QString&) { return std::unique_ptr<ReportFrame>(); };
        m_request.outputMode = OutputView;
        // The factory set above returns null for any name. The user must then get one message that
        // names the missing layout, here rptDistricts for number 13.
        PrintReports(Asked(m_request, 13, QStringLiteral("District Offices")), TestSession().gDataConnection.get());
        QCOMPARE(m_messages->Shown().size(), 1);
        QVERIFY(m_messages->Prompts().at(0).contains(QStringLiteral("rptDistricts")));
        QVERIFY(m_messages->Prompts().at(0).contains(QStringLiteral("not been built")));
    }

    // The name each report runs under: the control database and the run log
    // know the layouts by these names, and a layout built for a row carries
    // its row's name (a report added later too).
    void layoutNames()
    {
        // Entry i belongs to report i + 1, so the order matters and a name put in the middle would
        // shift the ones after it. Repeats are intended where several numbers share a layout: 1, 4
        // and 5 all print rptDCSMatrix.
        const QStringList shipped{
            QStringLiteral("rptDCSMatrix"),      QStringLiteral("rptReleaseInfo"),     QStringLiteral("rptStaffList"),
            QStringLiteral("rptDCSMatrix"),      QStringLiteral("rptDCSMatrix"),       QStringLiteral("rptCaseNotes"),
            QStringLiteral("rptCaseNotes"),      QStringLiteral("rptReleasePhoto"),    QStringLiteral("rptCaseClosure"),
            QStringLiteral("rptImportErrors"),   QStringLiteral("rptIntake"),          QStringLiteral("rptPlacement"),
            QStringLiteral("rptDistricts"),      QStringLiteral("rptFollowUp"),        QStringLiteral("rptCounselors"),
            QStringLiteral("rptVSPCAST"),        QStringLiteral("rptVSPJAR"),          QStringLiteral("rptStatusReport"),
            QStringLiteral("rptVSPOST"),         QStringLiteral("rptVSPEPJDP"),        QStringLiteral("rptStatistics"),
            QStringLiteral("rptDisabilities"),   QStringLiteral("rptEmployment"),      QStringLiteral("rptContracts"),
            QStringLiteral("rptContracts"),      QStringLiteral("rptCaseNotes"),       QStringLiteral("rptCaseNotesAll"),
            QStringLiteral("rptCaseNotes"),      QStringLiteral("rptBillingReview"),   QStringLiteral("rptStatusReportALL"),
            QStringLiteral("rptSPLMatrix"),      QStringLiteral("rptExpiredIntakes"),  QStringLiteral("rptExpiredIntakes"),
            QStringLiteral("rptPlaceRetainZOD"), QStringLiteral("rptPlaceRetain")};
        for (qsizetype i = 0; i < shipped.size(); ++i) {
            const ReportRegistration* row = FindReportRegistration(int(i) + 1);
            QVERIFY2(row, qPrintable(QString::number(i + 1)));
            QCOMPARE(row->layout, shipped.at(i));
        }
        // Goes over the registered numbers instead of the list above, so a report added past 35 is
        // checked as well.
        for (int number : ReportNumbers()) {
            const ReportRegistration* row = FindReportRegistration(number);
            const QString at = QString::number(number);
            QVERIFY2(row, qPrintable(at));
            const std::unique_ptr<ReportFrame> made = row->makeLayout();
            QVERIFY2(made, qPrintable(at));
            QCOMPARE(made->Name(), row->layout);
            // Report building makes the layout by its name: a layout copied
            // from another and still under the other's name would print the other.
            const std::unique_ptr<ReportFrame> byName = CreateReportLayout(row->layout);
            QVERIFY2(byName, qPrintable(at));
            QCOMPARE(byName->Name(), row->layout);
            // typeid of the dereferenced pointers compares the classes actually built, not the
            // common base. Comparing names alone would miss two different classes that carry the
            // same name.
            QVERIFY2(typeid(*byName) == typeid(*made), qPrintable(at + QStringLiteral(": another layout is named ") + row->layout));
        }
        // A plan printout selects from the plan table its layout prints.
        for (const auto& [number, table] : {std::pair{16, "VSPCAST"}, {17, "VSPJAR"}, {19, "VSPOST"}, {20, "VSPEPJDP"}}) {
            ReportRequest request;
            request.number = number;
            request.socSecNo = QStringLiteral("123-45-6789");
            // The blank after the table name makes the match end there, so a longer table name
            // beginning the same way does not pass.
            QVERIFY2(ReportSQL(request).contains(QStringLiteral("FROM %1 ").arg(QLatin1String(table))), qPrintable(ReportSQL(request)));
        }
    }

    void periodLabels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QSizeF>("paper");
        // Paper sizes are width by height in twips, 1440 to the inch: 15840 by 12240 is 11 by 8.5
        // inches, a letter page on its side, 20160 by 12240 is legal on its side, and 12240 by
        // 15840 is letter upright.
        QTest::newRow("1 month") << 1 << QStringLiteral("Month/Year: March, 2024") << QSizeF(15840, 12240);
        QTest::newRow("4 month") << 4 << QStringLiteral("Month/Year: March, 2024") << QSizeF(15840, 12240);
        QTest::newRow("5 period") << 5 << QStringLiteral("Report Period: 03/01/2024 Through 03/31/2024") << QSizeF(15840, 12240);
        QTest::newRow("35 legal") << 35 << QStringLiteral("Report Period: 03/01/2024 Through 03/31/2024") << QSizeF(20160, 12240);
        QTest::newRow("11 cleared") << 11 << QString() << QSizeF(12240, 15840);
        QTest::newRow("30 header") << 30 << QString() << QSizeF(12240, 15840);
    }
    void periodLabels()
    {
        QFETCH(int, number);
        QFETCH(QString, period);
        QFETCH(QSizeF, paper);
        // The report numbers' statements run over the shipped tables and find
        // no rows: the fixture prints its labels alone.
        QVERIFY(UseStaffDatabase(QStringLiteral("sqlite"), DataSql()));
        // Filled by the layout while PrintReports runs. It is declared outside the factory because
        // the layout is handed over to the report and cannot be asked afterwards.
        QStringList seen;
        gReportLayoutFactory = [&](const QString&) {
            auto l = std::make_unique<PeriodLayout>();
            l->seen = &seen;
            return std::unique_ptr<ReportFrame>(std::move(l));
        };
        QSizeF shownPaper;
        // Takes the place of the hook from init in order to catch the paper size. Texts are still
        // collected, titles are not.
        gShowReportOverride = [&](const Document& d, const QString&, bool) {
            shownPaper = d.paper;
            m_shownTexts << DocumentText(d);
        };
        m_request.outputMode = OutputView;
        PrintReports(Asked(m_request, number, QStringLiteral("Catalogue Title")), TestSession().gDataConnection.get());
        // Two entries show that the layout was started at all, and they make the at() calls below
        // valid.
        QCOMPARE(seen.size(), 2);
        // Report 11 has its period caption emptied. For report 30 the period label is left
        // untouched and still holds its own name, which is why the printed text is expected to
        // contain "lblReportPeriod" for 30 and for no other row.
        if (number == 11 || number == 30)
            QCOMPARE(seen.at(0), number == 11 ? QString() : QStringLiteral("lblReportPeriod"));  // 30 clears only its page header
        else
            QCOMPARE(seen.at(0), period);
        QCOMPARE(seen.at(1), QString());
        QCOMPARE(shownPaper, paper);
        const QString text = Squeezed(m_shownTexts.value(0));
        if (!period.isEmpty())
            QVERIFY2(text.contains(period), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("lblReportPeriod")), number == 30);
        QVERIFY(text.contains(QStringLiteral("Report - Catalogue Title")));
        // Report 30 prints a heading of its own, while the "Report - " line checked above still
        // carries the title it was asked for under.
        if (number == 30)
            QVERIFY(text.contains(QStringLiteral("Status Report of Authorized Requested Services")));
        else
            QVERIFY(text.contains(QStringLiteral("Catalogue Title Body")) || text.contains(QStringLiteral("Catalogue Title")));
    }

    void pdfDialogCancelAndOverwrite()
    {
        QVERIFY(UseStaffDatabase(QStringLiteral("sqlite"), StaffStatements()));
        m_request.outputMode = OutputPdf;
        // Cancel: nothing written, no message.
        m_dialogAnswer.clear();
        // The folder already holds files of the fixture, so the listing is compared before and
        // after instead of being expected empty.
        const QStringList before = QDir(gProgramFolder).entryList(QDir::Files);
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QCOMPARE(QDir(gProgramFolder).entryList(QDir::Files), before);
        QVERIFY(m_messages->Shown().isEmpty());
        // Cancelling the dialog gives up the file but not the preview, which is still shown once.
        QCOMPARE(m_shownTitles.size(), 1);

        // An existing file: replaced only when the user agrees.
        const QString path = gProgramFolder + QStringLiteral("old.pdf");
        {
            // The inner block closes the file, so its content is written out before the report
            // looks at the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        m_dialogAnswer = path;
        // The answer is laid in before the call, since the question comes up while PrintReports
        // runs.
        m_messages->Answer(vbNo);
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QCOMPARE(m_messages->Shown().size(), 1);
        QVERIFY(m_messages->Prompts().at(0).contains(QStringLiteral("already exists")));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        // Closed before the next run, because an open file cannot be replaced on every platform.
        kept.close();

        m_messages->Answer(vbYes);
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QFile replaced(path);
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        // A PDF file begins with "%PDF", so the old text is gone. Reading the page back then shows
        // that the new file is the staff list.
        QVERIFY(replaced.readAll().startsWith("%PDF"));
        QVERIFY(Squeezed(PdfPages(path).value(0)).contains(QStringLiteral("Pat Lee (EXT. 123)")));
    }

    void failingLayoutEndsTheReportOnly()
    {
        gReportLayoutFactory = [&](const QString&) {
            auto l = std::make_unique<PeriodLayout>();
            l->failInDetail = true;
            return std::unique_ptr<ReportFrame>(std::move(l));
        };
        m_request.outputMode = OutputView;
        // Report 21 binds no query, so its detail prints once whatever the data.
        PrintReports(Asked(m_request, 21, QStringLiteral("Statistics")), TestSession().gDataConnection.get());
        QCOMPARE(m_messages->Shown().size(), 1);
        const QString prompt = m_messages->Prompts().at(0);
        // The message names the layout and the section in which it failed, joined by a colon.
        QVERIFY2(prompt.contains(QStringLiteral("rptPeriodFixture:Detail")), qPrintable(prompt));
        QVERIFY(prompt.contains(QStringLiteral("division by zero")));
        QVERIFY(m_shownTitles.isEmpty());
        // The log is closed first so that its last lines are on disk when the file is read.
        CloseLogFile();
        QFile log(LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Report error in rptPeriodFixture:Detail: division by zero")));
    }

    // With this hook set, PrintReports hands the request over and runs nothing itself, so no
    // database is needed and nothing is shown.
    void overrideSeesTheRequest()
    {
        QList<QPair<int, QString>> asked;
        gPrintReportsOverride = [&](const ReportRequest& r) { asked.append({r.number, r.title}); };
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        // Cleared right after the call and before the first check that could leave the test, since
        // the hook refers to a local list and cleanup does not reset this one.
        gPrintReportsOverride = nullptr;
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).first, 3);
        QVERIFY(m_shownTitles.isEmpty());
    }
};

// With Qt Widgets in the build, this main function creates a QApplication, which the menu window
// in nothingToReport needs.
QTEST_MAIN(TestPrintReports)
#include "tst_printreports.moc"
