// The files that report output writes (the text file and a PDF file) hold
// clients' data: a new one is kept from other users of the machine, whatever
// the umask allows; a file the user replaces keeps the permissions the user
// gave it. A PDF that finds the disk full says so, naming the report.
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/ReportContext.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reportmenu/PrintReports.h"
#include "ReportTestUtil.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include "platform/data/connection/Connection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
        TestSession().gDataConnect = JetConnection(m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql")));
        TestSession().gDataConnection = std::make_unique<platform::Connection>();  // the connection the reports read on
        TestSession().gDataConnection->Open(TestSession().gDataConnect);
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
        TestSession().gDataConnection.reset();
        m_folder.reset();
    }

    void outputKeptFromOtherUsers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("leftOver");  // mode of an older file there, or -1
        QTest::addColumn<int>("expected");
        QTest::newRow("text file made anew") << int(OutputText) << QStringLiteral("Intake.TXT") << -1 << 0660;
        QTest::newRow("text file the user left readable by everyone")
            << int(OutputText) << QStringLiteral("Intake.TXT") << 0644 << 0644;
        QTest::newRow("PDF file made anew") << int(OutputPdf) << QStringLiteral("staff.pdf") << -1 << 0660;
        QTest::newRow("PDF file replaced") << int(OutputPdf) << QStringLiteral("staff.pdf") << 0644 << 0644;
        QTest::newRow("PDF file the user closed to the group")
            << int(OutputPdf) << QStringLiteral("staff.pdf") << 0600 << 0600;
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
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        ::umask(previous);
        QVERIFY2(messages.Prompts().size() == (leftOver >= 0 && mode == OutputPdf ? 1 : 0),
                 qPrintable(messages.Prompts().join(u'|')));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.size() > 100);  // the report, not the older file
        QCOMPARE(Octal(Mode(path)), Octal(expected));
    }

    // A disk with no room left for the PDF: the user is told the disk is
    // full, the report named by its title; no file and no part of one is left.
    void pdfOnAFullDisk()
    {
        const QString disk = m_folder->Path() + QStringLiteral("small-disk");
        QVERIFY(QDir().mkpath(disk));
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=48k"), QStringLiteral("tmpfs"), disk});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            if (MariaDbServerRequired())
                QFAIL("CI runs as root: a small disk must be mountable for this test");
            QSKIP("a small disk cannot be mounted here (not root)");
        }
        struct Unmount {
            QString path;
            ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
        } unmount{disk};
        const QString path = disk + QStringLiteral("/staff.pdf");
        gPdfFileDialog = [&](const QString&, const QString&, const QString&, const QString&) { return path; };
        // A staff list long enough for several pages: more than the disk holds.
        platform::Connection data;
        data.Open(TestSession().gDataConnect);
        data.BeginTrans();
        for (int i = 1; i <= 400; ++i)
            data.Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, IsActive) "
                                        "VALUES (?, ?, ?, ?, 2, True)"),
                         {1000 + i, QStringLiteral("user%1").arg(i), QStringLiteral("Maria Guadalupe %1").arg(i),
                          QStringLiteral("Rodriguez-Villanueva")});
        data.CommitTrans();
        data.Close();
        ScriptedMessages messages;
        m_request.outputMode = OutputPdf;
        PrintReports(Asked(m_request, 3, QStringLiteral("Staff List")), TestSession().gDataConnection.get());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString told = messages.Prompts().constFirst();
        QVERIFY2(told.contains(QStringLiteral("(Staff List)")) && told.contains(QStringLiteral("the disk is full")),
                 qPrintable(told));
        QVERIFY2(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty(),
                 qPrintable(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).join(u',')));
    }
};

QTEST_MAIN(TestReportFileModes)
#include "tst_reportfilemodes.moc"
