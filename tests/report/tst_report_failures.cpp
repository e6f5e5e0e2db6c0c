// Every report that report building knows, run over a data database whose
// tables are gone, on SQLite and on the MariaDB server: the statement fails,
// and the run says that the report could not be completed, with the
// database's error, in a message and in the run log. It never says "Nothing
// to report" and never shows, prints or writes a page.
#include "ReportTestUtil.h"

#include "forms/ReportFrame.h"
#include "platform/data/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reportlayouts/ReportLayouts.h"
#include "reports/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/RecordContext.h"
#include "state/ReportContext.h"
#include "state/SignedInUser.h"
#include "support/FormTesting.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace report;

namespace {

// A list in the manner of the staff list, built on the frame alone: no start
// handler of its own.
class PlainList : public ReportFrame {
public:
    explicit PlainList(StartKind kind) : ReportFrame(QStringLiteral("rptPlainList"), kind)
    {
        AddLogoAndTitle(*SetReportHeader(1755), 10800);
        SetDetail(270)->AddField(QStringLiteral("txtName"), QStringLiteral("FullName"), 360, 0, 4000, 255);
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
    }
};

} // namespace

class TestReportFailures : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    QString m_pdf;
    int m_shown = 0;
    int m_printed = 0;

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        // A data database holding none of the tables a report reads.
        m_connect = StartFormTest(m_backend, QStringLiteral("report_failures"),
                                  QStringLiteral("CREATE TABLE Unread (ID INTEGER PRIMARY KEY);\n"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("failed.pdf");
    }

    void init()
    {
        OpenDataConnection(m_connect);
        ResetRunLog();
        m_shown = m_printed = 0;
        gShowReportOverride = [this](const Document&, const QString&, bool) { ++m_shown; };
        gPrintDocumentOverride = [this](const Document&) { ++m_printed; };
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        gReportDates = {QDate(2024, 1, 1), QDate(2024, 1, 31)};
        gCurrentSocSecNo = gCaseNoteSocSecNo = QStringLiteral("123456789");
        gCaseNoteSequence = 1;
        gServiceID = 1;
        gAuthorizationID = 1;
        gUserID = 1;
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPrintDocumentOverride = nullptr;
        gReportLayoutFactory = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        gDataConnection.reset();
    }

    void failedStatementIsReported_data()
    {
        QTest::addColumn<int>("number");
        const QList<int> numbers = ReportNumbers();
        QCOMPARE(numbers.size(), 35);
        for (int number : numbers) {
            QTest::addRow("%d %s", number, qPrintable(FindReportCase(number)->layout)) << number;
        }
    }
    void failedStatementIsReported()
    {
        QFETCH(int, number);
        gOutputMode = OutputPdf;
        QFile::remove(m_pdf);
        ScriptedMessages messages;
        PrintReports(number, QStringLiteral("Failing"));
        const QStringList prompts = messages.Prompts();
        QVERIFY2(!prompts.isEmpty(), "the failure was not told");
        for (const QString& prompt : prompts)
            QVERIFY2(!prompt.contains(QStringLiteral("Nothing to report")), qPrintable(prompts.join(u'|')));
        // The heading, then the database's error.
        const QString first = prompts.constFirst();
        QVERIFY2(first.startsWith(QStringLiteral("The report could not be completed (")), qPrintable(first));
        QVERIFY2(!first.section(QStringLiteral("):"), 1).trimmed().isEmpty(), qPrintable(first));
        QVERIFY2(LogText().contains(QStringLiteral("Report error in ")), qPrintable(LogText()));
        QCOMPARE(m_shown, 0);
        QCOMPARE(m_printed, 0);
        QVERIFY(!QFile::exists(m_pdf));
    }

    // A layout that leaves the start to the frame fails the same way.
    void frameAloneReportsFailedStatement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("full") << int(ReportFrame::StartKind::Full);
        QTest::newRow("logo only") << int(ReportFrame::StartKind::LogoOnly);
    }
    void frameAloneReportsFailedStatement()
    {
        QFETCH(int, kind);
        gReportLayoutFactory = [kind](const QString&) {
            return std::make_unique<PlainList>(ReportFrame::StartKind(kind));
        };
        gOutputMode = OutputView;
        ScriptedMessages messages;
        PrintReports(3, QStringLiteral("Staff List"));
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().constFirst();
        QVERIFY2(prompt.startsWith(QStringLiteral("The report could not be completed (rptPlainList:ReportStart)")),
                 qPrintable(prompt));
        QVERIFY2(prompt.contains(QStringLiteral("query failed")), qPrintable(prompt));
        QVERIFY2(prompt.contains(QStringLiteral("JobTitles"), Qt::CaseInsensitive), qPrintable(prompt));
        QVERIFY2(LogText().contains(QStringLiteral("Report error in rptPlainList:ReportStart: ")), qPrintable(LogText()));
        QCOMPARE(m_shown, 0);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestReportFailures)
#include "tst_report_failures.moc"
