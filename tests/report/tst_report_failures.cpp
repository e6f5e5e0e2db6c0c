// Every report that report building knows, run over a data database whose
// tables are gone, on SQLite and on the MariaDB server: the statement fails,
// and the run says that the report could not be completed, with the
// database's error, in a message and in the run log. It never says "Nothing
// to report" and never shows, prints or writes a page.
#include "ReportTestUtil.h"

#include "reports/base/ReportFrame.h"
#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "state/ReportContext.h"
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

// A sub-report over a table that is not there; RAISES: its family asks the
// frame to fail the run on it.
class FailingSubReport : public ReportFrame {
public:
    FailingSubReport(const QString& connect, bool raises) : ReportFrame(QStringLiteral("subFailing"), StartKind::SubReport)
    {
        if (raises)
            RaiseFailedStatement();
        SetDetail(270)->AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 4000, 255);
        DataControl.ConnectionString = connect;
        DataControl.Source = QStringLiteral("SELECT Name FROM GoneAway");
    }
};

// One row of its own (no statement) and the failing sub-report under it.
class ParentOfFailing : public ReportFrame {
public:
    ParentOfFailing(const QString& connect, bool raises) : ReportFrame(QStringLiteral("rptParent"), StartKind::Full)
    {
        Section* detail = SetDetail(600);
        detail->AddLabel(QStringLiteral("lblParent"), QStringLiteral("Parent row"), 0, 0, 4000, 255);
        m_sub = detail->Add(ControlKind::SubReport, QStringLiteral("SubFailing"), 0, 300, 6000, 300);
        DataControl.SetRows({QStringLiteral("ID")}, {QVariantList{1}});
        m_connect = connect;
        m_raises = raises;
    }
    void Format(Section& section) override
    {
        ReportFrame::Format(section);
        if (section.kind == SectionKind::Detail)
            m_sub->subReport = std::make_shared<FailingSubReport>(m_connect, m_raises);
    }

private:
    Control* m_sub = nullptr;
    QString m_connect;
    bool m_raises = false;
};

} // namespace

class TestReportFailures : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    ReportRequest m_request;  // what the calling screen and the menu hand on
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
        m_request = {};
        OpenDataConnection(m_connect);
        ResetRunLog();
        m_shown = m_printed = 0;
        gShowReportOverride = [this](const Document&, const QString&, bool) { ++m_shown; };
        gPrintDocumentOverride = [this](const Document&) { ++m_printed; };
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        SetPeriod(m_request, QDate(2024, 1, 1), QDate(2024, 1, 31));
        m_request.socSecNo = m_request.note.socSecNo = QStringLiteral("123456789");
        m_request.note.sequence = 1;
        m_request.serviceID = 1;
        m_request.authorizationID = 1;
        m_request.userID = 1;
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPrintDocumentOverride = nullptr;
        gReportLayoutFactory = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    void failedStatementIsReported_data()
    {
        QTest::addColumn<int>("number");
        const QList<int> numbers = ReportNumbers();
        QVERIFY(!numbers.isEmpty());
        for (int number : numbers) {
            QTest::addRow("%d %s", number, qPrintable(FindReportRegistration(number)->layout)) << number;
        }
    }
    void failedStatementIsReported()
    {
        QFETCH(int, number);
        m_request.outputMode = OutputPdf;
        QFile::remove(m_pdf);
        ScriptedMessages messages;
        PrintReports(Asked(m_request, number, QStringLiteral("Failing")), TestSession().gDataConnection.get());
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

    // A sub-report whose statement failed leaves its area empty, as one
    // without rows does, unless its family asks for the failure to be raised.
    void subReportFailure_data()
    {
        QTest::addColumn<bool>("raises");
        QTest::newRow("left empty") << false;
        QTest::newRow("raised") << true;
    }
    void subReportFailure()
    {
        QFETCH(bool, raises);
        ParentOfFailing parent(m_connect, raises);
        try {
            const Document document = RunReport(parent, TestSession().gDataConnection.get());
            QVERIFY2(!raises, "the failure was passed over");
            QVERIFY(Squeezed(DocumentText(document)).contains(QStringLiteral("Parent row")));
        } catch (const ReportError& e) {
            QVERIFY2(raises, qPrintable(e.Message()));
            QCOMPARE(e.Layout(), QStringLiteral("subFailing"));
            QCOMPARE(e.Section(), QStringLiteral("ReportStart"));
            QVERIFY2(e.Message().startsWith(QStringLiteral("The report's query failed: ")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("GoneAway"), Qt::CaseInsensitive), qPrintable(e.Message()));
        }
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
        m_request.outputMode = OutputView;
        ScriptedMessages messages;
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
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
