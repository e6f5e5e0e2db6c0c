// A client form keeps the client it was opened for while another window makes
// another client current, and follows the current client when it becomes
// active again: at once in browse mode, after asking when the user has typed
// something; kept typing stays with its own client. On SQLite and on the
// MariaDB server.
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"
#include "databases/ConnectStrings.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kFixture = QStringLiteral(
    "CREATE TABLE Intake (SocSecNo TEXT(9) NOT NULL, LastName TEXT(30), FirstName TEXT(30), HomePhone TEXT(15),\n"
    "  CONSTRAINT PK_Intake PRIMARY KEY (SocSecNo));\n"
    "INSERT INTO Intake (SocSecNo, LastName, FirstName, HomePhone) VALUES ('111223333', 'Adams', 'Ann', '5551234567');\n"
    "INSERT INTO Intake (SocSecNo, LastName, FirstName, HomePhone) VALUES ('222334444', 'Baker', 'Bob', '5559876543');\n"
    // The users' table every data database has: the rights of a command are
    // read from it when it runs (no row: the type signed in with decides).
    "CREATE TABLE UserNames (ID LONG NOT NULL, UserType LONG, CONSTRAINT PK_UserNames PRIMARY KEY (ID));\n"
    "CREATE TABLE Notes (NoteID COUNTER, SocSecNo TEXT(9), Note TEXT(50), EnteredBy LONG);\n"
    "INSERT INTO Notes (SocSecNo, Note, EnteredBy) VALUES ('111223333', 'ann', 2);\n"
    "INSERT INTO Notes (SocSecNo, Note, EnteredBy) VALUES ('222334444', 'bob', 2);\n");

const QString kAnn = QStringLiteral("111223333");
const QString kBob = QStringLiteral("222334444");

// The notes of the form's own client.
class frmTestNotes : public RecordForm {
public:
    frmTestNotes() : RecordForm(TestSession(), QStringLiteral("frmTestNotes"), QStringLiteral("Test Notes"))
    {
        auto* central = new QWidget(this);
        auto* layout = new QFormLayout(central);
        for (const char* name : {"txtLastName", "txtFirstName", "txtSSN", "txtHomePhone", "txtNote"}) {
            auto* edit = new QLineEdit(central);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addRow(QString::fromLatin1(name), edit);
        }
        setCentralWidget(central);
        Declare({.offered = EveryType(tbModify | tbNew | tbSave | tbCancel | tbNavigation | tbReturn)});
        SetClientForm(true);
        Bind(0, QStringLiteral("txtNote"), QStringLiteral("Note"));
        SetFirstField(QStringLiteral("txtNote"));
    }
    void LoadFields() override
    {
        SetQuery(0, QStringLiteral("SELECT * FROM Notes WHERE SocSecNo = ? ORDER BY NoteID"), {ClientKey()});
        RecordForm::LoadFields();
    }
    using RecordForm::ClientKey;
    QLineEdit* Edit(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Trigger(const char* item) { Menu(QString::fromLatin1(item))->trigger(); }
};

// The notes stored for a client, in order.
QString NotesOf(const QString& client)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Note FROM Notes WHERE SocSecNo = ? ORDER BY NoteID"), *TestSession().gDataConnection, adOpenStatic,
            adLockReadOnly, {client});
    QStringList notes;
    for (; !rs.Eof(); rs.MoveNext())
        notes << rs.Value(0).toString();
    return notes.join(u',');
}

// Another window takes the focus (as the intake form does when the user
// chooses another client there), then the form is made active again.
void ActivateAgain(QWidget* form, QWidget* other)
{
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

} // namespace

class TestClientContext : public QObject {
    Q_OBJECT

public:
    explicit TestClientContext(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<QWidget> m_other;

    std::unique_ptr<frmTestNotes> OpenForAnn()
    {
        TestSession().gCurrentSocSecNo = kAnn;
        auto form = std::make_unique<frmTestNotes>();
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
        return form;
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        const QString data = FixtureConnection(m_backend, QStringLiteral("clientcontext_data"), kFixture, *m_folder);
        if (data.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnect = data;
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(data);
        OpenControlFile(*m_folder);
        gControlDB->Execute(QStringLiteral("INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, "
                                           "FieldSize, FieldSequence) VALUES ('frmTestNotes', 'txtNote', 0, 0, NULL, 0)"));
        TestSession().gUserID = 7;
        ResetFormState();
        m_other = std::make_unique<QWidget>();
        m_other->setObjectName(QStringLiteral("frmOther"));
        m_other->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_other.get()));
    }

    void cleanup()
    {
        m_other.reset();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // Until it is active again the form shows and saves its own client,
    // whatever client another window made current.
    void keepsItsClientUntilActive()
    {
        ScriptedMessages messages;
        auto form = OpenForAnn();
        TestSession().gCurrentSocSecNo = kBob;
        QCOMPARE(form->Edit("txtLastName")->text(), QStringLiteral("Adams"));
        form->Trigger("mnuNew");
        form->Type("txtNote", QStringLiteral("typed"));
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(NotesOf(kAnn), QStringLiteral("ann,typed"));
        QCOMPARE(NotesOf(kBob), QStringLiteral("bob"));
        QCOMPARE(form->ClientKey(), kAnn);
    }

    // Browsing, the form takes the current client when it is active again:
    // its header and rows, and its next save is for that client.
    void followsWhenActiveAgain()
    {
        ScriptedMessages messages;
        auto form = OpenForAnn();
        QCOMPARE(form->Edit("txtNote")->text(), QStringLiteral("ann"));
        TestSession().gCurrentSocSecNo = kBob;
        ActivateAgain(form.get(), m_other.get());
        QCOMPARE(form->ClientKey(), kBob);
        QCOMPARE(form->Edit("txtLastName")->text(), QStringLiteral("Baker"));
        QCOMPARE(form->Edit("txtSSN")->text(), QStringLiteral("222-33-4444"));
        QCOMPARE(form->Edit("txtNote")->text(), QStringLiteral("bob"));
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        form->Trigger("mnuModify");
        form->Type("txtNote", QStringLiteral("bob changed"));
        form->Trigger("mnuSave");
        QCOMPARE(NotesOf(kBob), QStringLiteral("bob changed"));
        QCOMPARE(NotesOf(kAnn), QStringLiteral("ann"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // With unsaved typing the form asks first. Yes: the typing is dropped and
    // the form follows. No: the form keeps its client and the typing, is not
    // asked again while the edit goes on, and saves for its own client; once
    // the edit is over, the next activation follows.
    void asksFirstWithUnsavedTyping_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("note");
        QTest::newRow("abandon") << int(vbYes) << kBob << QStringLiteral("bob");
        QTest::newRow("keep") << int(vbNo) << kAnn << QStringLiteral("ann typed");
    }
    void asksFirstWithUnsavedTyping()
    {
        QFETCH(int, answer);
        QFETCH(QString, client);
        QFETCH(QString, note);
        ScriptedMessages messages;
        auto form = OpenForAnn();
        form->Trigger("mnuModify");
        form->Type("txtNote", QStringLiteral("ann typed"));
        TestSession().gCurrentSocSecNo = kBob;
        gScreenTitle = QStringLiteral("Follow-Up Information");  // the form loaded last
        messages.Answer(answer);
        ActivateAgain(form.get(), m_other.get());
        // The question comes from this form and says why it is asked.
        const QString question = QStringLiteral("The current client is now Baker, Bob.\r\n"
                                                "The changes that you are currently working on have not been saved\r\n"
                                                "Do you want to abandon the changes that you have made?");
        QCOMPARE(messages.Prompts(), QStringList{question});
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Test Notes"));
        QCOMPARE(form->ClientKey(), client);
        QCOMPARE(form->Edit("txtNote")->text(), note);
        if (answer == vbYes) {
            QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
            QCOMPARE(NotesOf(kAnn), QStringLiteral("ann"));
            return;
        }
        QCOMPARE(gRecordMode[0], qint16(ModeModify));
        QCOMPARE(form->Edit("txtLastName")->text(), QStringLiteral("Adams"));
        ActivateAgain(form.get(), m_other.get());
        QCOMPARE(messages.Prompts().size(), 1);  // asked once about that client
        form->Trigger("mnuSave");
        QCOMPARE(NotesOf(kAnn), QStringLiteral("ann typed"));
        QCOMPARE(NotesOf(kBob), QStringLiteral("bob"));
        ActivateAgain(form.get(), m_other.get());
        QCOMPARE(form->ClientKey(), kBob);
        QCOMPARE(form->Edit("txtNote")->text(), QStringLiteral("bob"));
        QCOMPARE(messages.Prompts().size(), 1);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestClientContext)

#include "tst_clientcontext.moc"
