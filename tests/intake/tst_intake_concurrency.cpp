// The client intake form when another workstation saves the same client
// meanwhile, and when a save meets a lock held elsewhere: on the file
// database and on the MariaDB test server; and when the signed-in user is
// made inactive or view-only at another workstation.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"
#include "intake/IntakeFormFixture.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/data/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

const QString kAdams = QStringLiteral("012345678");

QString ShippedDataWithClients()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll())
        + QStringLiteral("\nINSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, VisionDR, MDName, EnteredBy) "
                         "VALUES ('012345678', 1, 'Ann', 'Adams', 'F', 'Dr. Iris', 'Dr. Hart', 3);\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                         "VALUES ('223456789', 2, 'Bob', 'Baker', 'M');\n");
}

} // namespace

class TestIntakeConcurrency : public QObject {
    Q_OBJECT

public:
    explicit TestIntakeConcurrency(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;

    bool OnServer() const { return m_backend == QLatin1String("mariadb"); }

    QVariant Column(const QString& column)
    {
        Connection reader;
        reader.Open(m_connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Intake WHERE SocSecNo = ?"), reader, adOpenStatic, adLockReadOnly, {kAdams});
        return rs.Eof() ? QVariant() : rs.Value(column);
    }

    std::unique_ptr<frmIntake> OpenOnMedicalTab()
    {
        gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        GoTo(form.get(), 3);
        return form;
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        Connection::BusyTimeoutMs = 100;
    }

    void init()
    {
        PrepareIntakeFolder(m_folder);
        m_connect = FixtureConnection(m_backend, QStringLiteral("intake_concurrency"), ShippedDataWithClients(), *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenIntakeDatabasesOn(*m_folder, m_connect, OnServer() ? 5 : 2, 7);
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    }

    void cleanup() { CloseIntakeDatabases(m_folder); }

    // The user's row is read again when a command that changes data runs:
    // made inactive or view-only elsewhere, Modify is refused, and a Save
    // after Modify is refused with nothing written and the typing kept.
    void rightsReadAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("afterModify");
        const std::pair<const char*, const char*> changes[] = {
            {"made inactive", "UPDATE UserNames SET UserType = 0 WHERE ID = 7"},
            {"made view-only", "UPDATE UserNames SET UserType = 7 WHERE ID = 7"}};
        for (const auto& [name, change] : changes) {
            QTest::addRow("%s, then Modify", name) << QString::fromLatin1(change) << false;
            QTest::addRow("%s, then Save", name) << QString::fromLatin1(change) << true;
        }
    }
    void rightsReadAgain()
    {
        QFETCH(QString, change);
        QFETCH(bool, afterModify);
        gDataConnection->Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, UserType, IsActive) "
                                                "VALUES (7, 'ADA', 9, True)"));
        ScriptedMessages messages;
        auto form = OpenOnMedicalTab();
        if (afterModify) {
            Command(form.get(), "mnuModify");
            Type(form.get(), "txtMDName", QStringLiteral("Dr. Heart"));
        }
        Connection other;
        other.Open(m_connect);
        other.Execute(change);
        Command(form.get(), afterModify ? "mnuSave" : "mnuModify");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("This menu selection is not currently available")});
        QCOMPARE(gRecordMode[3], int(afterModify ? ModeModify : ModeBrowse));
        QCOMPARE(Column(QStringLiteral("MDName")).toString(), QStringLiteral("Dr. Hart"));
        if (afterModify) {
            QCOMPARE(Box(form.get(), "txtMDName")->text(), QStringLiteral("Dr. Heart"));
            messages.Answer(vbYes);  // the typing abandoned on closing
        }
    }

    void anotherWorkstationSavedOtherFields()
    {
        ScriptedMessages messages;
        auto form = OpenOnMedicalTab();
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtMDName", QStringLiteral("Dr. Heart"));

        // User 9 saves the eye doctor of the same client meanwhile.
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE Intake SET VisionDR = ?, EnteredBy = 9 WHERE SocSecNo = ?"),
                      {QStringLiteral("Dr. Lens"), kAdams});

        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Column(QStringLiteral("MDName")).toString(), QStringLiteral("Dr. Heart"));
        QCOMPARE(Column(QStringLiteral("VisionDR")).toString(), QStringLiteral("Dr. Lens"));
        QCOMPARE(Column(QStringLiteral("EnteredBy")).toInt(), 7);  // who saved last
    }

    void modifyShowsWhatAnotherWorkstationSaved()
    {
        ScriptedMessages messages;
        auto form = OpenOnMedicalTab();
        QCOMPARE(Box(form.get(), "txtVisionDR")->text(), QStringLiteral("Dr. Iris"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE Intake SET VisionDR = ?, EnteredBy = 9 WHERE SocSecNo = ?"),
                      {QStringLiteral("Dr. Lens"), kAdams});

        Command(form.get(), "mnuModify");
        QCOMPARE(Box(form.get(), "txtVisionDR")->text(), QStringLiteral("Dr. Lens"));
        Type(form.get(), "txtMDName", QStringLiteral("Dr. Heart"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Column(QStringLiteral("MDName")).toString(), QStringLiteral("Dr. Heart"));
        QCOMPARE(Column(QStringLiteral("VisionDR")).toString(), QStringLiteral("Dr. Lens"));
    }

    void aSaveMeetingALockKeepsTheTypedValues()
    {
        ScriptedMessages messages;
        auto form = OpenOnMedicalTab();
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtMDName", QStringLiteral("Dr. Heart"));

        Connection other;
        other.Open(m_connect);
        if (OnServer())
            gDataConnection->Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        other.BeginTrans();
        other.Execute(QStringLiteral("UPDATE Intake SET VisionDR = VisionDR WHERE SocSecNo = ?"), {kAdams});

        messages.Answer(vbOK);
        Command(form.get(), "mnuSave");  // the error report would end the program by throwing
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Your changes could not be saved.\r\n"
                                            "The database is busy: another workstation kept it locked longer than this one waits.\r\n"
                                            "Press Save to try again or Cancel to show the stored values.")});
        QCOMPARE(gRecordMode[3], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtMDName")->text(), QStringLiteral("Dr. Heart"));
        QCOMPARE(gCurrentSocSecNo, kAdams);

        other.RollbackTrans();
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Column(QStringLiteral("MDName")).toString(), QStringLiteral("Dr. Heart"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestIntakeConcurrency)

#include "tst_intake_concurrency.moc"
