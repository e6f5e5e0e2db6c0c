// What the intake form's boxes store and show: texts held to their columns,
// whole numbers and counts, pasted line breaks, yes/no values written by
// other programs, and the row as stored after a save. On the file database
// and on the MariaDB test server.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "intake/IntakeFormFixture.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

const QString kAdams = QStringLiteral("012345678");

QString ShippedDataWithAdams()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll())
        + QStringLiteral("\nINSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, Dependents, VisionDR) "
                         "VALUES ('012345678', 1, 'Ann', 'Adams', 'F', 2, 'Dr. Iris');\n"
                         "INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, Salary, SalaryRate, DaysPerWeek, "
                         "HoursPerDay) VALUES (3, '012345678', 'Mill', 12, 1, 5, 8);\n");
}

} // namespace

class TestIntakeStoredValues : public QObject {
    Q_OBJECT

public:
    explicit TestIntakeStoredValues(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;

    QVariant Column(const QString& column, const QString& table = QStringLiteral("Intake"))
    {
        Connection reader;
        reader.Open(m_connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE SocSecNo = ?"), reader, adOpenStatic,
                adLockReadOnly, {kAdams});
        return rs.Eof() ? QVariant() : rs.Value(column);
    }

    std::unique_ptr<frmIntake> OpenOn(int tab, bool modify = true)
    {
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
        GoTo(form.get(), tab);
        if (modify)
            Command(form.get(), "mnuModify");
        return form;
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        PrepareIntakeFolder(m_folder);
        m_connect = FixtureConnection(m_backend, QStringLiteral("intake_values"), ShippedDataWithAdams(), *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenIntakeDatabasesOn(*m_folder, m_connect, m_backend == QLatin1String("mariadb") ? 5 : 2, 7);
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    }

    void cleanup() { CloseIntakeDatabases(m_folder); }

    // A box holds no more than its column, also where the field rules give
    // no length: the doctor's name stops at the column's 100 characters and
    // is saved, never refused with a data error.
    void textHeldToItsColumn()
    {
        gControlDB->Execute(QStringLiteral("UPDATE FormFieldsDisabled SET FieldSize = NULL "
                                           "WHERE FormName = 'frmIntake' AND FieldName = 'txtVisionDR'"));
        ScriptedMessages messages;
        auto form = OpenOn(3);
        Type(form.get(), "txtVisionDR", QString(120, u'v'));
        QCOMPARE(Box(form.get(), "txtVisionDR")->text(), QString(100, u'v'));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Column(QStringLiteral("VisionDR")).toString(), QString(100, u'v'));
    }

    // The number of dependents, and the days and hours of a job, are whole
    // numbers; dependents are never fewer than none; a salary is a number.
    void wholeNumbersAndCounts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("stored");
        // The range is the declared column's (a short), the same on both engines.
        const QString largest = QStringLiteral("32,767");
        QTest::newRow("fewer dependents than none")
            << 1 << "txtDependents" << "-5"
            << "'-5' is too small for the Number of Dependents\r\nPlease enter a number from 0 to " + largest << "Intake" << 2;
        QTest::newRow("half a dependent")
            << 1 << "txtDependents" << "2.5"
            << "'2.5' is not a whole number\r\nPlease enter a whole number for the Number of Dependents" << "Intake" << 2;
        QTest::newRow("dependents with an exponent")
            << 1 << "txtDependents" << "1e3" << "'1e3' is not a number\r\nPlease enter a number for the Number of Dependents"
            << "Intake" << 2;
        QTest::newRow("more dependents than a short holds")
            << 1 << "txtDependents" << "40000"
            << "'40000' is too large for the Number of Dependents\r\nPlease enter a number from 0 to " + largest << "Intake"
            << 2;
        QTest::newRow("dependents") << 1 << "txtDependents" << "3" << "" << "Intake" << 3;
        QTest::newRow("half a day")
            << 7 << "txtDaysPerWeek" << "6.5"
            << "'6.5' is not a whole number\r\nPlease enter a whole number for the Days Worked per Week" << "Employers" << 5;
        QTest::newRow("days") << 7 << "txtDaysPerWeek" << "4" << "" << "Employers" << 4;
        QTest::newRow("salary no number") << 7 << "txtSalary" << "1.2.3"
                                          << "'1.2.3' is not a number\r\nPlease enter a number for the Salary" << "Employers"
                                          << 12;
    }
    void wholeNumbersAndCounts()
    {
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, table);
        QFETCH(int, stored);
        ScriptedMessages messages;
        auto form = OpenOn(tab);
        Type(form.get(), qPrintable(box), typed);
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Column(box.mid(3), table).toInt(), stored);
        QCOMPARE(gRecordMode[tab], int(message.isEmpty() ? ModeBrowse : ModeModify));
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), Box(form.get(), qPrintable(box)));
    }

    // A name pasted with the line break after it is stored without a blank.
    void pastedLineBreak()
    {
        ScriptedMessages messages;
        auto form = OpenOn(1);
        QLineEdit* box = Box(form.get(), "txtLastName");
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("Adamson\r\n"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Column(QStringLiteral("LastName")).toString(), QStringLiteral("Adamson"));
    }

    // Yes/no columns written by another program with 1 tick their boxes.
    void yesNoWrittenAsOne()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Intake SET Citizen = 1, VET = 0, Visual = 1 WHERE SocSecNo = ?"),
                                 {kAdams});
        ScriptedMessages messages;
        auto form = OpenOn(1, false);
        QVERIFY(Check(form.get(), "chkCitizen")->isChecked());
        QVERIFY(!Check(form.get(), "chkVET")->isChecked());
        GoTo(form.get(), 3);
        QVERIFY(Check(form.get(), "chkVisual")->isChecked());
        QVERIFY(messages.Shown().isEmpty());
    }

    // After a save the tab shows the row as stored: another workstation's
    // change of another field meanwhile is shown, not the old value.
    void showsTheStoredRowAfterSave()
    {
        ScriptedMessages messages;
        auto form = OpenOn(3);
        Type(form.get(), "txtMDName", QStringLiteral("Dr. Heart"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE Intake SET VisionDR = ? WHERE SocSecNo = ?"), {QStringLiteral("Dr. Lens"), kAdams});
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtMDName")->text(), QStringLiteral("Dr. Heart"));
        QCOMPARE(Box(form.get(), "txtVisionDR")->text(), QStringLiteral("Dr. Lens"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestIntakeStoredValues)

#include "tst_intake_stored_values.moc"
