// The client intake form when another workstation saves the same client
// meanwhile, and when a save meets a lock held elsewhere: on the file
// database and on the MariaDB test server; when the signed-in user is made
// inactive or view-only at another workstation; and when another
// workstation deletes a client the form is about to show or save for; and
// all of these while the form, opened first, still reads every client aside.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "forms/clientlist/ClientList.h"
#include "intake/IntakeFormFixture.h"
#include "intake/IntakeHubForms.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "forms/window/FormSetup.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

const QString kAdams = QStringLiteral("012345678");
const QString kBaker = QStringLiteral("223456789");
const QString kRodriguez = QStringLiteral("334455667");

QString ShippedDataWithClients()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll())
        + QStringLiteral("\nINSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, VisionDR, MDName, EnteredBy) "
                         "VALUES ('012345678', 1, 'Ann', 'Adams', 'F', 'Dr. Iris', 'Dr. Hart', 3);\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                         "VALUES ('223456789', 2, 'Bob', 'Baker', 'M');\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                         "VALUES ('334455667', 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F');\n");
}

// The form made active again as the program makes it, without a window
// system's activation (whose events would end the reading aside first).
class ActivatedIntake : public frmIntake {
public:
    ActivatedIntake() : frmIntake(TestSession()) {}
    using frmIntake::Form_Activate;
};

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

    // Deletes the client's Intake row at a second workstation.
    void DeleteElsewhere(const QString& client)
    {
        Connection other;
        other.Open(m_connect);
        QCOMPARE(other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {client}), 1LL);
    }

    // The Forms tab's buttons and the Forms menu's items, each enabled or not.
    static QStringList ClientFormsEnabled(frmIntake* form)
    {
        QStringList enabled;
        for (const HubForm& hub : HubForms()) {
            auto* button = form->findChild<QPushButton*>(QString::fromLatin1(hub.button));
            QAction* item = form->Menu(QString::fromLatin1(hub.item));
            if (!button || !item)
                enabled << QStringLiteral("%1 missing").arg(QString::fromLatin1(hub.button));
            else if (button->isEnabled() || item->isEnabled())
                enabled << QString::fromLatin1(hub.button);
        }
        return enabled;
    }

    // Shown and so loaded, no event taken in since: every client's key is
    // still being read aside (its end is taken in by the event loop).
    static std::unique_ptr<ActivatedIntake> ShownBeforeEveryClientIsRead()
    {
        auto form = std::make_unique<ActivatedIntake>();
        form->show();
        return form;
    }

    std::unique_ptr<frmIntake> OpenOnMedicalTab()
    {
        TestSession().gCurrentSocSecNo = kAdams;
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
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, UserType, IsActive) "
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

    // A client deleted at another workstation. Chosen in the list, it is
    // told as gone: no record is shown, the client forms are disabled, every
    // list drops it, and choosing another client shows that one. Moved onto,
    // it is dropped and the client now in its place is shown with the moves
    // on: picked up before the move where the database counts its clients'
    // changes, told as gone where an older one does not.
    void clientDeletedElsewhere_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("older");  // a database from before the change counters
        QTest::newRow("moved onto on the Forms tab") << 0 << false << false;
        QTest::newRow("moved onto on Client Information") << 1 << false << false;
        QTest::newRow("moved onto on the Forms tab, older database") << 0 << false << true;
        QTest::newRow("moved onto on Client Information, older database") << 1 << false << true;
        QTest::newRow("chosen on the Forms tab") << 0 << true << false;
        QTest::newRow("chosen on Medical Information") << 3 << true << false;
    }
    void clientDeletedElsewhere()
    {
        QFETCH(int, tab);
        QFETCH(bool, chosen);
        QFETCH(bool, older);
        ScriptedMessages messages;
        if (older)
            DropChangeCounters();
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        GoTo(form.get(), tab);
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Adams"));
        QCOMPARE(gRecordCount[tab], 3);
        QVERIFY(ClientFormsEnabled(form.get()).size() == int(HubForms().size()));
        QVERIFY(messages.Shown().isEmpty());

        DeleteElsewhere(kBaker);
        if (chosen)
            Choose(form.get(), "cboClients", QStringLiteral("Baker, Bob"));
        else
            Command(form.get(), "mnuNavigateRecord_3");

        const QStringList gone{QStringLiteral("The client 223-45-6789 was deleted at another workstation.")};
        QCOMPARE(messages.Prompts(), chosen || older ? gone : QStringList());
        if (!messages.Shown().isEmpty())
            QCOMPARE(messages.Shown().first().title, QStringLiteral("Client Intake Form"));
        QCOMPARE(gRecordCount[tab], 2);  // the clients that are there
        QComboBox* list = List(form.get(), "cboClients");
        QCOMPARE(list->findText(QStringLiteral("Baker, Bob")), -1);
        QCOMPARE(list->count(), 2);
        if (!chosen) {
            QCOMPARE(gRecordMode[tab], int(ModeBrowse));
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Rodriguez-Villanueva"));
            QCOMPARE(gRecordPosition[tab], 2);
            QCOMPARE(list->currentText(), QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
            QCOMPARE(TestSession().gCurrentSocSecNo, kRodriguez);
            QCOMPARE(ClientFormsEnabled(form.get()).size(), int(HubForms().size()));
            QVERIFY(form->Menu(QStringLiteral("mnuNavigateRecord_2"))->isEnabled());
            Command(form.get(), "mnuNavigateRecord_2");
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Adams"));
            QCOMPARE(gRecordPosition[tab], 1);
            QCOMPARE(messages.Shown().size(), older ? 1 : 0);
            return;
        }
        QCOMPARE(gRecordMode[tab], int(ModeNoRecord));
        for (const char* box : {"txtSSN", "txtClientLastName", "txtClientFirstName"})
            QCOMPARE(Box(form.get(), box)->text(), QString());
        QCOMPARE(ClientFormsEnabled(form.get()), QStringList());
        QVERIFY(!Offered(form.get(), "mnuModify"));
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(TestSession().gCurrentSocSecNo != kBaker);

        Choose(form.get(), "cboClients", QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("334-45-5667"));
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Rodriguez-Villanueva"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kRodriguez);
        QCOMPARE(ClientFormsEnabled(form.get()).size(), int(HubForms().size()));
    }

    // The intake's own rows of a client (here a job) are not saved once the
    // client is deleted at another workstation: nothing is written, the
    // typing stays.
    void noJobSavedForAClientDeletedElsewhere()
    {
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kRodriguez;
        auto form = OpenIntakeForm();
        GoTo(form.get(), 7);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtEmployerName", QStringLiteral("Rodriguez-Villanueva Landscaping, Inc."));
        Type(form.get(), "txtHireDate", QStringLiteral("3/4/2022"));
        DeleteElsewhere(kRodriguez);
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("The client 334-45-5667 was deleted at another workstation.\r\n"
                                                                "Your changes have not been saved. Press Cancel to leave them.")});
        QCOMPARE(messages.Shown().first().title, form->ScreenTitle());
        QCOMPARE(gRecordMode[7], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("Rodriguez-Villanueva Landscaping, Inc."));
        Connection reader;
        reader.Open(m_connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM Employers"), reader, adOpenStatic, adLockReadOnly);
        QCOMPARE(rs.Value(0).toInt(), 0);
        messages.Answer(vbYes);  // the typing abandoned on closing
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
            TestSession().gDataConnection->Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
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
        QCOMPARE(TestSession().gCurrentSocSecNo, kAdams);

        other.RollbackTrans();
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Column(QStringLiteral("MDName")).toString(), QStringLiteral("Dr. Heart"));
    }

    // Opened first, the form shows the current client at once and reads
    // every client's key aside: a command pressed before they are in place
    // waits for them and acts on every client, never on the client shown
    // alone: the moves, and New and Modify, which leave the rows to a save.
    void aCommandBeforeEveryClientIsRead_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("mode");
        QTest::newRow("next") << kAdams << "mnuNavigateRecord_3" << "Baker" << 2 << int(ModeBrowse);
        QTest::newRow("last") << kAdams << "mnuNavigateRecord_4" << "Rodriguez-Villanueva" << 3 << int(ModeBrowse);
        QTest::newRow("previous") << kBaker << "mnuNavigateRecord_2" << "Adams" << 1 << int(ModeBrowse);
        QTest::newRow("first") << kRodriguez << "mnuNavigateRecord_1" << "Adams" << 1 << int(ModeBrowse);
        QTest::newRow("new") << kBaker << "mnuNew" << "" << 2 << int(ModeNew);
        QTest::newRow("modify") << kRodriguez << "mnuModify" << "Rodriguez-Villanueva" << 3 << int(ModeModify);
    }
    void aCommandBeforeEveryClientIsRead()
    {
        QFETCH(QString, current);
        QFETCH(QString, item);
        QFETCH(QString, lastName);
        QFETCH(int, position);
        QFETCH(int, mode);
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = current;
        auto form = ShownBeforeEveryClientIsRead();
        GoTo(form.get(), 1);
        QVERIFY(!form->RowsWhole());
        QCOMPARE(List(form.get(), "cboClients")->count(), 1);  // the client shown alone meanwhile

        Command(form.get(), qPrintable(item));
        QVERIFY(form->RowsWhole());
        QCOMPARE(gRecordMode[1], mode);
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), lastName);
        QCOMPARE(gRecordCount[1], 3);
        QCOMPARE(List(form.get(), "cboClients")->count(), 3);
        QVERIFY(messages.Shown().isEmpty());
        if (mode != ModeBrowse) {
            // Given up, the edit leaves the rows on the client it started from, among every client.
            Command(form.get(), "mnuCancel");
            QCOMPARE(gRecordMode[1], int(ModeBrowse));
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(),
                     form->findChild<QLineEdit*>(QStringLiteral("txtLastName"))->text());
        } else {
            QCOMPARE(List(form.get(), "cboClients")->currentText().section(u',', 0, 0), lastName);
        }
        QCOMPARE(gRecordPosition[1], position);

        // A move after them runs on every client as well.
        Command(form.get(), "mnuNavigateRecord_4");
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Rodriguez-Villanueva"));
        QCOMPARE(gRecordPosition[1], 3);
    }

    // Put in place without a command, the rows stay on the client shown and
    // count every client; the list pressed meanwhile drops down with them.
    void theRowsComeInPlaceOnTheClientShown()
    {
        TestSession().gCurrentSocSecNo = kBaker;
        auto form = ShownBeforeEveryClientIsRead();
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Baker"));
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the form to look at.
        const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS");
        if (!shot.isEmpty() && QDir().mkpath(shot))
            form->grab().save(shot + QStringLiteral("/frmIntake-%1-client-alone.png").arg(m_backend));
        QComboBox* list = List(form.get(), "cboClients");
        QTest::mouseClick(list, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&form] { return form->RowsWhole(); }, 10000));
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Baker"));
        QCOMPARE(gRecordCount[0], 3);
        QCOMPARE(gRecordPosition[0], 2);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentText(), QStringLiteral("Baker, Bob"));
        QTRY_VERIFY(list->view()->isVisible());
        if (!shot.isEmpty())
            form->grab().save(shot + QStringLiteral("/frmIntake-%1-every-client.png").arg(m_backend));
        list->hidePopup();
        Command(form.get(), "mnuNavigateRecord_3");
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Rodriguez-Villanueva"));
    }

    // While every client's key is read aside, another workstation adds a
    // client and deletes another, and another form makes each the current
    // client: the added one is shown by its own row and stays shown among
    // every client; the deleted one is told as gone.
    void clientsChangedElsewhereWhileTheRowsAreRead_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("added") << false;
        QTest::newRow("deleted") << true;
    }
    void clientsChangedElsewhereWhileTheRowsAreRead()
    {
        QFETCH(bool, deleted);
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = ShownBeforeEveryClientIsRead();
        const QString zimmer = QStringLiteral("987654321");
        {
            Connection other;
            other.Open(m_connect);
            if (deleted)
                QCOMPARE(other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kRodriguez}), 1LL);
            else
                QCOMPARE(other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                                      "VALUES (?, 1, 'Zoe', 'Zimmermann-Oyelaran', 'F')"),
                                       {zimmer}),
                         1LL);
        }
        TestSession().gCurrentSocSecNo = deleted ? kRodriguez : zimmer;  // chosen on another form
        form->Form_Activate();
        QVERIFY(QTest::qWaitFor([&form] { return form->RowsWhole(); }, 10000));
        if (deleted) {
            QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("The client 334-45-5667 was deleted at another workstation.")});
            QCOMPARE(gRecordMode[0], int(ModeNoRecord));
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QString());
            QCOMPARE(gRecordCount[0], 2);
            QCOMPARE(List(form.get(), "cboClients")->count(), 2);
            Choose(form.get(), "cboClients", QStringLiteral("Baker, Bob"));
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Baker"));
            QCOMPARE(gRecordPosition[0], 2);
        } else {
            QVERIFY(messages.Shown().isEmpty());
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Zimmermann-Oyelaran"));
            QCOMPARE(gRecordCount[0], 4);
            QCOMPARE(gRecordPosition[0], 4);
            QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Zimmermann-Oyelaran, Zoe"));
            Command(form.get(), "mnuNavigateRecord_2");
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Rodriguez-Villanueva"));
        }
    }

    // A new client saved is put where name order lists it: the status bar
    // tells its place, the moves go on to its neighbours and the list
    // chooses it there.
    void aNewClientStandsWhereItsNameSorts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("before");  // the last name Prior shows; empty: none
        QTest::addColumn<QString>("after");   // the last name Next shows; empty: none
        QTest::newRow("first of all, small letters") << "Al" << "aaron" << 1 << "" << "Adams";
        QTest::newRow("same last name, first name sorts first") << "Abe" << "Baker" << 2 << "Adams" << "Baker";
        QTest::newRow("between") << "Chidi" << "Okafor" << 3 << "Baker" << "Rodriguez-Villanueva";
        QTest::newRow("same long name as another") << "Maria Guadalupe" << "Rodriguez-Villanueva" << 4
                                                   << "Rodriguez-Villanueva" << "";
        QTest::newRow("last of all") << "Zoe" << "Zimmermann-Oyelaran" << 4 << "Rodriguez-Villanueva" << "";
    }
    void aNewClientStandsWhereItsNameSorts()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, position);
        QFETCH(QString, before);
        QFETCH(QString, after);
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kBaker;
        auto form = OpenIntakeForm();
        const QString added = QStringLiteral("111223333");
        GoTo(form.get(), 1);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtSocSecNo", added);
        Choose(form.get(), "cboStatusID", QStringLiteral("New Client"));
        Type(form.get(), "txtFirstName", first);
        Type(form.get(), "txtLastName", last);
        Choose(form.get(), "cboSex", QStringLiteral("Female"));
        Command(form.get(), "mnuSave");
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordCount[1], 4);
        QCOMPARE(gRecordPosition[1], position);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record %1 of 4").arg(position));
        QCOMPARE(TestSession().gCurrentSocSecNo, added);
        QComboBox* list = List(form.get(), "cboClients");
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->currentText(), last + QStringLiteral(", ") + first);
        QCOMPARE(list->currentData().toLongLong(), added.toLongLong());
        QCOMPARE(list->currentIndex(), position - 1);
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the form to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot))
            form->grab().save(shot + QStringLiteral("/frmIntake-%1-new-client-%2.png").arg(m_backend).arg(position));
        if (!before.isEmpty()) {
            Command(form.get(), "mnuNavigateRecord_2");
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), before);
            QCOMPARE(gRecordPosition[1], position - 1);
            Command(form.get(), "mnuNavigateRecord_3");
        }
        QCOMPARE(Box(form.get(), "txtClientFirstName")->text(), first);
        QCOMPARE(gRecordPosition[1], position);
        if (!after.isEmpty()) {
            Command(form.get(), "mnuNavigateRecord_3");
            QCOMPARE(Box(form.get(), "txtClientLastName")->text(), after);
            QCOMPARE(gRecordPosition[1], position + 1);
        }
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // Open while another workstation adds, renames and deletes clients, the
    // form picks them up as it moves: Last reaches the client added, the
    // moves step over the one deleted, and the list names each client as
    // it is stored now.
    void clientsChangedElsewhereWhileTheFormIsOpen_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("Forms tab") << 0;
        QTest::newRow("Client Information") << 1;
    }
    void clientsChangedElsewhereWhileTheFormIsOpen()
    {
        QFETCH(int, tab);
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        GoTo(form.get(), tab);
        {
            Connection other;
            other.Open(m_connect);
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                         "VALUES ('987654321', 1, 'Zoe', 'Zimmermann-Oyelaran', 'F')"));
            other.Execute(QStringLiteral("UPDATE Intake SET LastName = 'Baker-Okafor', FirstName = 'Roberta' WHERE SocSecNo = ?"),
                          {kBaker});
            other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kRodriguez});
        }
        Command(form.get(), "mnuNavigateRecord_4");
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Zimmermann-Oyelaran"));
        QCOMPARE(Box(form.get(), "txtClientFirstName")->text(), QStringLiteral("Zoe"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("987-65-4321"));
        QCOMPARE(gRecordCount[tab], 3);
        QCOMPARE(gRecordPosition[tab], 3);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 3 of 3"));
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("987654321"));
        QCOMPARE(ClientFormsEnabled(form.get()).size(), int(HubForms().size()));
        QComboBox* list = List(form.get(), "cboClients");
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->itemText(row);
        QCOMPARE(items, (QStringList{QStringLiteral("Adams, Ann"), QStringLiteral("Baker-Okafor, Roberta"),
                                     QStringLiteral("Zimmermann-Oyelaran, Zoe")}));
        QCOMPARE(list->currentText(), QStringLiteral("Zimmermann-Oyelaran, Zoe"));

        Command(form.get(), "mnuNavigateRecord_1");
        Command(form.get(), "mnuNavigateRecord_3");
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Baker-Okafor"));
        QCOMPARE(gRecordPosition[tab], 2);
        QCOMPARE(list->currentText(), QStringLiteral("Baker-Okafor, Roberta"));
        Choose(form.get(), "cboClients", QStringLiteral("Zimmermann-Oyelaran, Zoe"));
        QCOMPARE(Box(form.get(), "txtClientFirstName")->text(), QStringLiteral("Zoe"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // A client chosen in the list is shown whatever stands between the list
    // and the rows: clients without a name (not listed) sorting before every
    // named one, a few or more than a screenful, and a client added at
    // another workstation that the list, read again, holds and the rows do
    // not yet. Each choice shows its own client at its own row number.
    void theChosenClientShownWhereverItsRowIs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("nameless");
        QTest::addColumn<bool>("addedElsewhere");
        QTest::newRow("one client without a name, Forms tab") << 0 << 1 << false;
        QTest::newRow("forty clients without a name, Client Information") << 1 << 40 << false;
        QTest::newRow("a client added elsewhere, Forms tab") << 0 << 0 << true;
        QTest::newRow("three without a name and one added, Medical Information") << 3 << 3 << true;
    }
    void theChosenClientShownWhereverItsRowIs()
    {
        QFETCH(int, tab);
        QFETCH(int, nameless);
        QFETCH(bool, addedElsewhere);
        ScriptedMessages messages;
        {
            Connection other;
            other.Open(m_connect);
            for (int i = 0; i < nameless; ++i)  // older rows as sites keep them: no name at all, or a dash
                other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                             "VALUES (?, 1, ?, NULL, 'F')"),
                              {QStringLiteral("9000000%1").arg(i, 2, 10, QLatin1Char('0')),
                               i % 2 ? QVariant(QStringLiteral("-")) : QVariant()});
        }
        TestSession().gCurrentSocSecNo = kRodriguez;
        auto form = OpenIntakeForm();
        GoTo(form.get(), tab);
        QComboBox* list = List(form.get(), "cboClients");
        QCOMPARE(list->count(), 3);
        const QString kAbernathy = QStringLiteral("111222333");
        QStringList named{kAdams, kBaker, kRodriguez};
        if (addedElsewhere) {
            Connection other;
            other.Open(m_connect);
            other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                         "VALUES (?, 1, 'Zoe', 'Aaron-Abernathy', 'F')"),
                          {kAbernathy});
            QCOMPARE(ReloadClientList(TestSession()), 0);
            QCOMPARE(list->findText(QStringLiteral("Aaron-Abernathy, Zoe")), 0);  // every listed client one further on
        }
        const struct {
            QString client, caption, ssn;
        } clients[] = {
            {kBaker, QStringLiteral("Baker, Bob"), QStringLiteral("223-45-6789")},
            {kAdams, QStringLiteral("Adams, Ann"), QStringLiteral("012-34-5678")},
            {kRodriguez, QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"), QStringLiteral("334-45-5667")},
            {kAbernathy, QStringLiteral("Aaron-Abernathy, Zoe"), QStringLiteral("111-22-2333")},
            {kAdams, QStringLiteral("Adams, Ann"), QStringLiteral("012-34-5678")},
        };
        for (const auto& c : clients) {
            if (c.client == kAbernathy) {
                if (!addedElsewhere)
                    continue;
                named.prepend(kAbernathy);  // the rows read again with it, as it is chosen
            }
            Choose(form.get(), "cboClients", c.caption);
            QCOMPARE(Box(form.get(), "txtSSN")->text(), c.ssn);
            QCOMPARE(TestSession().gCurrentSocSecNo, c.client);
            QCOMPARE(list->currentText(), c.caption);
            QCOMPARE(gRecordMode[tab], int(ModeBrowse));
            const int row = nameless + int(named.indexOf(c.client)) + 1;
            QCOMPARE(gRecordPosition[tab], row);
            QCOMPARE(gIntakeRecordset->AbsolutePosition(), long(row));
            QCOMPARE(gIntakeRecordset->Value(QStringLiteral("SocSecNo")).toString(), c.client);
        }
        QCOMPARE(gRecordCount[tab], nameless + int(named.size()));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // The current client deleted at another workstation before the form
    // opens: the first client is shown, and every client counted without it.
    void theCurrentClientGoneBeforeTheOpen()
    {
        ScriptedMessages messages;
        DeleteElsewhere(kAdams);
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Baker"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBaker);
        QCOMPARE(gRecordCount[0], 2);
        QCOMPARE(List(form.get(), "cboClients")->count(), 2);
        QVERIFY(messages.Shown().isEmpty());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestIntakeConcurrency)

#include "tst_intake_concurrency.moc"
