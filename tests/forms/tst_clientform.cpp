// A client form on the record-form template: the client in its header, and
// its saves stamped for the client it shows and the signed-in user, with an
// empty number box stored as no value and its numbered key left alone, and
// refused once the client is deleted at another workstation, on SQLite and
// on the MariaDB server.
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"
#include "databases/ConnectStrings.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

using namespace platform;

namespace {

const QString kFixture = QStringLiteral(
    "CREATE TABLE Intake (SocSecNo TEXT(9) NOT NULL, LastName TEXT(30), FirstName TEXT(30), HomePhone TEXT(15),\n"
    "  CONSTRAINT PK_Intake PRIMARY KEY (SocSecNo));\n"
    "INSERT INTO Intake (SocSecNo, LastName, FirstName, HomePhone) VALUES ('111223333', 'Adams', 'Ann', '5551234567');\n"
    "INSERT INTO Intake (SocSecNo, LastName, FirstName, HomePhone) VALUES ('222334444', 'Baker', 'Bob', '0');\n"
    // The users' table every data database has: the rights of a command are
    // read from it when it runs (no row: the type signed in with decides).
    "CREATE TABLE UserNames (ID LONG NOT NULL, UserType LONG, CONSTRAINT PK_UserNames PRIMARY KEY (ID));\n"
    "CREATE TABLE Visits (VisitID LONG NOT NULL, SocSecNo TEXT(9), VisitCode TEXT(10), Hours LONG, Note TEXT(50),\n"
    "  EnteredBy LONG, ServiceID SHORT, CONSTRAINT PK_Visits PRIMARY KEY (VisitID));\n"
    "INSERT INTO Visits (VisitID, SocSecNo, VisitCode, Hours, Note, EnteredBy) VALUES (1, '111223333', 'V1', 3, 'first', 2);\n");

constexpr int kEditingMask = tbModify | tbNew | tbSave | tbCancel | tbNavigation | tbReturn;

// The visits of the client current when the form opens.
class frmTestVisits : public RecordForm {
public:
    explicit frmTestVisits(const QString& client, bool plan = false) : RecordForm(TestSession(), QStringLiteral("frmTestVisits"), QStringLiteral("Test Visits"))
    {
        auto* central = new QWidget(this);
        auto* layout = new QFormLayout(central);
        for (const char* name : {"txtLastName", "txtFirstName", "txtSSN", "txtHomePhone", "txtVisitID", "txtVisitCode",
                                 "txtHours", "txtNote"}) {
            auto* edit = new QLineEdit(central);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addRow(QString::fromLatin1(name), edit);
        }
        setCentralWidget(central);
        Declare({.offered = EveryType(kEditingMask)});
        SetClientForm(true);
        SetPlanForm(plan);
        SetQuery(0, QStringLiteral("SELECT * FROM Visits WHERE SocSecNo = ? ORDER BY VisitID"), {client});
        SetGeneratedKey(0, QStringLiteral("Visits"), QStringLiteral("VisitID"));
        SetKeyColumn(0, QStringLiteral("VisitCode"));
        Bind(0, QStringLiteral("txtVisitID"), QStringLiteral("VisitID"));
        Bind(0, QStringLiteral("txtVisitCode"), QStringLiteral("VisitCode"));
        Bind(0, QStringLiteral("txtHours"), QStringLiteral("Hours"), FieldKind::Number);
        Bind(0, QStringLiteral("txtNote"), QStringLiteral("Note"));
        SetFirstField(QStringLiteral("txtVisitCode"));
    }
    using RecordForm::ClientKey;
    QLineEdit* Edit(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Trigger(const char* item) { Menu(QString::fromLatin1(item))->trigger(); }
};

QString Row(long id)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT SocSecNo, VisitCode, Hours, Note, EnteredBy FROM Visits WHERE VisitID = ?"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {static_cast<qlonglong>(id)});
    if (rs.Eof())
        return QStringLiteral("<none>");
    QStringList values;
    for (int i = 0; i < rs.FieldCount(); ++i)
        values << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).toString());
    return values.join(u',');
}

} // namespace

class TestClientForm : public QObject {
    Q_OBJECT

public:
    explicit TestClientForm(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;

    QString m_data;

    std::unique_ptr<frmTestVisits> OpenForClientA()
    {
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        auto form = std::make_unique<frmTestVisits>(TestSession().gCurrentSocSecNo);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("form not exposed");
        // Another form makes client B current while this one shows A.
        TestSession().gCurrentSocSecNo = QStringLiteral("222334444");
        return form;
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        const QString data = FixtureConnection(m_backend, QStringLiteral("clientform_data"), kFixture, *m_folder);
        if (data.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnect = data;
        m_data = data;
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(data);
        OpenControlFile(*m_folder);
        // The form's field rules: the numbered key is never typed.
        const std::pair<const char*, int> rules[] = {{"txtVisitID", 3}, {"txtVisitCode", 0}, {"txtHours", 0}, {"txtNote", 0}};
        int sequence = 0;
        for (const auto& [field, disableOn] : rules)
            gControlDB->Execute(QStringLiteral("INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, "
                                               "FieldSize, FieldSequence) VALUES ('frmTestVisits', '%1', %2, 0, NULL, %3)")
                                    .arg(QString::fromLatin1(field))
                                    .arg(disableOn)
                                    .arg(sequence++));
        TestSession().gUserID = 7;
        ResetFormState();
    }

    void cleanup()
    {
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // A plan form's new row is for the plan it shows, whatever plan was
    // chosen elsewhere since.
    void planFormSavesForItsOwnPlan()
    {
        ScriptedMessages messages;
        TestSession().gServiceID = 3;
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        frmTestVisits form(TestSession().gCurrentSocSecNo, true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TestSession().gServiceID = 5;
        TestSession().gCurrentSocSecNo = QStringLiteral("222334444");
        form.Trigger("mnuNew");
        form.Type("txtVisitCode", QStringLiteral("P1"));
        form.Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT SocSecNo, ServiceID FROM Visits WHERE VisitCode = 'P1'"), *TestSession().gDataConnection,
                adOpenStatic, adLockReadOnly);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(0).toString(), QStringLiteral("111223333"));
        QCOMPARE(rs.Value(1).toInt(), 3);
        TestSession().gServiceID = 0;
    }

    void headerShowsTheClient()
    {
        ScriptedMessages messages;
        auto form = OpenForClientA();
        QCOMPARE(form->Edit("txtLastName")->text(), QStringLiteral("Adams"));
        QCOMPARE(form->Edit("txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(form->ClientKey(), QStringLiteral("111223333"));
        QVERIFY(messages.Shown().isEmpty());
    }

    // A save writes the row for the client the form shows and the user
    // signed in; an empty number box is no value; a key column keeps its
    // stored value on a save of an existing row; a numbered key is given.
    void savesForItsOwnClient_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<long>("row");
        QTest::addColumn<QString>("stored");
        QTest::newRow("new row") << true << QString() << 2L << QStringLiteral("111223333,V9,<null>,typed,7");
        QTest::newRow("new row with hours") << true << QStringLiteral("4") << 2L
                                            << QStringLiteral("111223333,V9,4,typed,7");
        QTest::newRow("existing row emptied") << false << QString() << 1L << QStringLiteral("111223333,V1,<null>,typed,7");
        QTest::newRow("existing row") << false << QStringLiteral("5") << 1L << QStringLiteral("111223333,V1,5,typed,7");
    }
    void savesForItsOwnClient()
    {
        QFETCH(bool, adding);
        QFETCH(QString, hours);
        QFETCH(long, row);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = OpenForClientA();
        form->Trigger(adding ? "mnuNew" : "mnuModify");
        QCOMPARE(gRecordMode[0], qint16(adding ? ModeNew : ModeModify));
        form->Type("txtVisitCode", QStringLiteral("V9"));
        form->Type("txtHours", hours);
        form->Type("txtNote", QStringLiteral("typed"));
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        QCOMPARE(Row(row), stored);
    }

    // The client deleted at another workstation while the form shows it: a
    // new row (numbered in the save's transaction) or a change of a stored
    // one is refused, nothing is written, and the typing stays for Cancel.
    // Then the client is back (typed in again there): the same Save stores.
    void refusedForAClientDeletedElsewhere_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<long>("row");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("new row") << true << 2L << QStringLiteral("<none>")
                                 << QStringLiteral("111223333,V9,<null>,Rodriguez-Villanueva,7");
        QTest::newRow("stored row") << false << 1L << QStringLiteral("111223333,V1,3,first,2")
                                    << QStringLiteral("111223333,V1,3,Rodriguez-Villanueva,7");
    }
    void refusedForAClientDeletedElsewhere()
    {
        QFETCH(bool, adding);
        QFETCH(long, row);
        QFETCH(QString, before);
        QFETCH(QString, after);
        ScriptedMessages messages;
        auto form = OpenForClientA();
        form->Trigger(adding ? "mnuNew" : "mnuModify");
        form->Type("txtVisitCode", QStringLiteral("V9"));
        form->Type("txtNote", QStringLiteral("Rodriguez-Villanueva"));
        Connection other;
        other.Open(m_data);
        QCOMPARE(other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = '111223333'")), 1LL);

        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("The client 111-22-3333 was deleted at another workstation.\r\n"
                                                                "Your changes have not been saved. Press Cancel to leave them.")});
        QCOMPARE(messages.Shown().first().title, form->ScreenTitle());
        QCOMPARE(gRecordMode[0], qint16(adding ? ModeNew : ModeModify));
        QCOMPARE(form->Edit("txtNote")->text(), QStringLiteral("Rodriguez-Villanueva"));
        QCOMPARE(Row(row), before);

        other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, LastName, FirstName) VALUES ('111223333', 'Adams', 'Ann')"));
        form->Trigger("mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        QCOMPARE(Row(row), after);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestClientForm)

#include "tst_clientform.moc"
