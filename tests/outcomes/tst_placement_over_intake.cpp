// The placement screen opened over the client intake form, on the file
// database and on the MariaDB test server: each screen keeps its own employer
// rows, so an employer added or walked to on the placement screen leaves the
// intake form's employment tab on the row it shows, and a save there writes
// that row only.
#include "intake/IntakeFormFixture.h"
#include "outcomes/frmPlacement.h"
#include "platform/system/Pause.h"
#include "support/FormTesting.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// Builds a database holding one client with two employers, opens the intake form and then the
// placement screen on that client, and checks after each step which employer row each of them
// shows. Both screens read the same Employers table and the same current client in TestSession, so
// the test tells them apart by record position and record count. The final check reads the table
// directly instead of trusting either screen.
const QString kAdams = QStringLiteral("012345678");

// Appends the client's rows to the shipped script, so the lookup data is loaded before them.
// Employer 1 has the earlier hire date and employer 2 the later one, so a screen that lists the
// newest job first shows them in the reverse of ID order.
QString ShippedDataWithClient()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll())
        + QStringLiteral("\nINSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                         "VALUES ('012345678', 1, 'Ann', 'Adams', 'F');\n"
                         "INSERT INTO VSPEPJDP (SocSecNo, ServiceID, ProviderID) VALUES ('012345678', 4, 1);\n"
                         "INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, DaysPerWeek, HoursPerDay) "
                         "VALUES (1, '012345678', 'Older Co', #05/01/2019#, 5, 8);\n"
                         "INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, DaysPerWeek, HoursPerDay) "
                         "VALUES (2, '012345678', 'Newer Co', #05/01/2023#, 5, 8);\n");
}

// Flattens the whole table into one string in ID order, so a single comparison catches a wrong,
// extra or missing row. A job title that was never filled in leaves nothing after the slash, as in
// "2=Newer Co/".
QString EmployerNames()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT EmployerID, EmployerName, JobTitle FROM Employers ORDER BY EmployerID"), *TestSession().gDataConnection,
            adOpenStatic, adLockReadOnly);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << rs.Value(QStringLiteral("EmployerID")).toString() + u'=' + rs.Value(QStringLiteral("EmployerName")).toString()
                    + u'/' + rs.Value(QStringLiteral("JobTitle")).toString();
    return rows.join(u'|');
}

} // namespace

class TestPlacementOverIntake : public QObject {
    Q_OBJECT

public:
    explicit TestPlacementOverIntake(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        // The folder has to exist first, because the next two calls dereference m_folder.
        intake_test::PrepareIntakeFolder(m_folder);
        const QString connect = FixtureConnection(m_backend, QStringLiteral("placement_intake"), ShippedDataWithClient(), *m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        intake_test::OpenIntakeDatabasesOn(*m_folder, connect, m_backend == QLatin1String("mariadb") ? 5 : 2, 7);
    }

    void cleanup() { intake_test::CloseIntakeDatabases(m_folder); }

    void employmentTabKeepsItsOwnRows()
    {
        ScriptedMessages messages;
        // Set before either form opens, since neither is handed a client directly.
        TestSession().gCurrentSocSecNo = kAdams;
        auto intake = intake_test::OpenIntakeForm();
        intake_test::GoTo(intake.get(), 7);
        QCOMPARE(intake_test::Box(intake.get(), "txtEmployerName")->text(), QStringLiteral("Newer Co"));
        // Puts the intake form on its second row, so that a jump back to the first row would show
        // up in the later checks.
        intake_test::Command(intake.get(), "mnuNavigateRecord_3");  // the next, older job
        QCOMPARE(intake_test::Box(intake.get(), "txtEmployerName")->text(), QStringLiteral("Older Co"));

        auto placement = ShowForm<frmPlacement>();
        intake_test::Tabs(placement.get())->setCurrentIndex(1);
        QCOMPARE(intake_test::Box(placement.get(), "txtEmployerName")->text(), QStringLiteral("Newer Co"));
        QVERIFY(Click(placement.get(), "new"));
        intake_test::Type(placement.get(), "txtEmployerName", QStringLiteral("Third Co"));
        intake_test::Type(placement.get(), "txtHireDate", QStringLiteral("6/1/2024"));
        QVERIFY(Click(placement.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        // The fixture uses IDs 1 and 2, so the added employer gets 3.
        QCOMPARE(intake_test::Box(placement.get(), "txtEmployerID")->text(), QStringLiteral("3"));
        QCOMPARE(placement->RecordCountOf(1), 3L);

        // The intake form is still on its older job, among its own two rows;
        // a change saved there goes to that job alone.
        intake->MakeActive();
        QCOMPARE(intake_test::Box(intake.get(), "txtEmployerName")->text(), QStringLiteral("Older Co"));
        // The table now holds three employers for this client, yet the intake form still counts
        // the two it loaded.
        QCOMPARE(intake->RecordCountOf(7), 2L);
        QCOMPARE(intake->RecordPositionOf(7), 2L);
        intake_test::Command(intake.get(), "mnuModify");
        intake_test::Type(intake.get(), "txtJobTitle", QStringLiteral("Clerk"));
        intake_test::Command(intake.get(), "mnuSave");
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        // Clerk appears only on employer 1; had the save followed the placement screen's row, it
        // would be on employer 3.
        QCOMPARE(EmployerNames(), QStringLiteral("1=Older Co/Clerk|2=Newer Co/|3=Third Co/"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPlacementOverIntake)

#include "tst_placement_over_intake.moc"
