// The files that report output writes (the text file and a PDF file) hold
// clients' data: they are kept from other users of the machine, whatever the
// umask allows, and an old file readable by everyone is closed to them.
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/ReportContext.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reports/PrintReports.h"
#include "ReportTestUtil.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The file's permission bits, e.g. 0660.
int Mode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QString Octal(int mode) { return QString::number(mode, 8); }

} // namespace

class TestReportFileModes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    ReportRequest m_request;  // what the report menu hands on

private slots:
    void initTestCase() { RegisterReportLayouts(); }
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Intake");
        ResetRunLog();
        // The shipped data database lists its administrator on the staff list.
        gDataConnect = JetConnection(m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql")));
        report::gShowReportOverride = [](const report::Document&, const QString&, bool) {};
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) {
            return m_folder->Path() + QStringLiteral("staff.pdf");
        };
    }
    void cleanup()
    {
        report::gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        gProgramFolder.clear();
        m_folder.reset();
    }

    void outputKeptFromOtherUsers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("leftOver");  // mode of an older file there, or -1
        QTest::addColumn<int>("expected");
        QTest::newRow("text file made anew") << int(OutputText) << QStringLiteral("Intake.TXT") << -1 << 0660;
        QTest::newRow("text file left readable by everyone")
            << int(OutputText) << QStringLiteral("Intake.TXT") << 0644 << 0640;
        QTest::newRow("PDF file made anew") << int(OutputPdf) << QStringLiteral("staff.pdf") << -1 << 0660;
        QTest::newRow("PDF file replaced") << int(OutputPdf) << QStringLiteral("staff.pdf") << 0666 << 0660;
    }
    void outputKeptFromOtherUsers()
    {
        QFETCH(int, mode);
        QFETCH(QString, file);
        QFETCH(int, leftOver);
        QFETCH(int, expected);
        const QString path = m_folder->Path() + file;
        if (leftOver >= 0) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older report\n");
            old.close();
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(leftOver)) == 0);
        }
        ScriptedMessages messages;
        messages.Answer(vbYes);  // replace the PDF file that is there
        m_request.outputMode = mode;
        const mode_t previous = ::umask(0);
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")));
        ::umask(previous);
        QVERIFY2(messages.Prompts().size() == (leftOver >= 0 && mode == OutputPdf ? 1 : 0),
                 qPrintable(messages.Prompts().join(u'|')));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.size() > 100);  // the report, not the older file
        QCOMPARE(Octal(Mode(path)), Octal(expected));
    }
};

QTEST_MAIN(TestReportFileModes)
#include "tst_reportfilemodes.moc"
