// The release-of-information and photo-release forms over the shipped
// databases, on SQLite and on the MariaDB server: the client's newest row
// first and the older ones a move away, a change written to the row shown
// only, dates checked again on Save and an emptied optional date stored as
// none, the commands a browsing user type is refused, and the client kept
// while the intake form chooses another until the form is active again.
#include "authorizations/frmAuthorization.h"
#include "authorizations/frmPhotoRelease.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "forms/window/SetToolBar.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace platform;

// What the tests need to know of each form: its date box and its text box
// and their columns, its table and the intake form's button opening it.
struct ReleaseCase {
    QString screen;
    QString dateBox;
    QString textBox;
    QString textColumn;
    QString table;
    QString key;
    QString button;
};
Q_DECLARE_METATYPE(ReleaseCase)

namespace {

const QString kAnn = QStringLiteral("111223333");
const QString kBob = QStringLiteral("222334444");

ReleaseCase Release()
{
    return {QStringLiteral("frmAuthorization"), QStringLiteral("txtDateAuthorized"), QStringLiteral("txtOtherInformation"),
            QStringLiteral("OtherInformation"), QStringLiteral("ReleaseAuth"), QStringLiteral("ReleaseAuthID"),
            QStringLiteral("cmdReleaseAuth")};
}
ReleaseCase Photo()
{
    return {QStringLiteral("frmPhotoRelease"), QStringLiteral("txtDatePhoto"), QStringLiteral("txtLocation"),
            QStringLiteral("Location"), QStringLiteral("ReleasePhoto"), QStringLiteral("ReleasePhotoID"),
            QStringLiteral("cmdPhotoRelease")};
}

// Box and Type by a name held in a QString; Type here also types into a
// many-line box.
QLineEdit* Box(QWidget* form, const QString& name) { return form->findChild<QLineEdit*>(name); }
QPlainTextEdit* Lines(QWidget* form, const QString& name) { return form->findChild<QPlainTextEdit*>(name); }

void Type(QWidget* form, const QString& name, const QString& text)
{
    QWidget* box = form->findChild<QWidget*>(name);
    QVERIFY2(box, qPrintable(name));
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else
        qobject_cast<QPlainTextEdit*>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(box, text);
}

// The client's rows as stored, in the order they were added: "date text" each.
QString StoredRows(const ReleaseCase& c, const QString& client)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Date, %1 FROM %2 WHERE SocSecNo = ? ORDER BY %3").arg(c.textColumn, c.table, c.key),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << rs.Value(0).toDate().toString(QStringLiteral("MM/dd/yyyy")) + u' ' + rs.Value(1).toString();
    return rows.join(u'|');
}

void AddRow(const ReleaseCase& c, const QString& client, const QDate& date, const QString& text)
{
    TestSession().gDataConnection->Execute(
        QStringLiteral("INSERT INTO %1 (SocSecNo, Date, %2, EnteredBy) VALUES (?, ?, ?, 2)").arg(c.table, c.textColumn),
        {client, date, text});
}

// What the form shows: "date text".
QString Shown(QWidget* form, const ReleaseCase& c)
{
    return Box(form, c.dateBox)->text() + u' ' + Lines(form, c.textBox)->toPlainText();
}

void WaitActive(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class TestReleases : public QObject {
    Q_OBJECT

public:
    explicit TestReleases(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;

    RecordForm* Open(const ReleaseCase& c, const QString& client)
    {
        TestSession().gCurrentSocSecNo = client;
        auto* form = qobject_cast<RecordForm*>(ScreenRegistry::Show(c.screen));
        if (form && !QTest::qWaitForWindowExposed(form))
            qWarning("form not exposed");
        return form;
    }

    void Close(RecordForm* form)
    {
        form->RunCommand(RecordForm::Command::Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void AddCases()
    {
        QTest::addColumn<ReleaseCase>("form");
        QTest::newRow("release of information") << Release();
        QTest::newRow("photo release") << Photo();
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        ScreenRegistry::Register(QStringLiteral("frmAuthorization"), [] { return static_cast<QWidget*>(new frmAuthorization(TestSession())); });
        ScreenRegistry::Register(QStringLiteral("frmPhotoRelease"), [] { return static_cast<QWidget*>(new frmPhotoRelease(TestSession())); });
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return static_cast<QWidget*>(new frmIntake(TestSession())); });
    }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        const QString data = StartFormTest(m_backend, QStringLiteral("releases_test"), ShippedStatements("data.sql"), *m_folder);
        if (data.isEmpty())
            QSKIP("no MariaDB test server");
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        // The control database names its own data database: the test's is
        // made the program's again.
        gDatabaseType = m_backend == QLatin1String("mariadb") ? 5 : 2;
        TestSession().gDataConnect = data;
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(data);
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) "
                                                "VALUES ('111223333', 'Ann', 'Adams', '5551234567')"));
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) "
                                                "VALUES ('222334444', 'Bob', 'Baker', '5559876543')"));
        gIntakeRecordset = std::make_unique<Recordset>();
        TestSession().gUserAccess = {9, 0};
        TestSession().gUserID = 7;
        TestSession().gUserFullName = QStringLiteral("Ada Admin");
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        CloseIntakeRecordsets();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        gControlConnection.reset();
        m_folder.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // A second row added for a client is shown once saved and first when the
    // form is opened again, the newest date first; the older row is a move
    // away, and changing it changes that row only.
    void newestFirstAndOlderOnes_data() { AddCases(); }
    void newestFirstAndOlderOnes()
    {
        QFETCH(ReleaseCase, form);
        ScriptedMessages messages;
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("first"));
        AddRow(form, kBob, QDate(2006, 6, 6), QStringLiteral("bob's"));
        RecordForm* shown = Open(form, kAnn);
        QVERIFY(shown);
        QCOMPARE(Shown(shown, form), QStringLiteral("01/05/2004 first"));
        QVERIFY(Click(shown, "new"));
        QCOMPARE(Shown(shown, form), QStringLiteral(" "));  // New fills in nothing
        Type(shown, form.dateBox, QStringLiteral("02/01/2005"));
        Type(shown, form.textBox, QStringLiteral("second"));
        QVERIFY(Click(shown, "save"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Shown(shown, form), QStringLiteral("02/01/2005 second"));
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 first|02/01/2005 second"));
        Close(shown);

        shown = Open(form, kAnn);
        QCOMPARE(Shown(shown, form), QStringLiteral("02/01/2005 second"));
        QCOMPARE(gRecordPosition[0], 1L);
        QCOMPARE(gRecordCount[0], 2L);
        QVERIFY(Click(shown, "movenext"));
        QCOMPARE(Shown(shown, form), QStringLiteral("01/05/2004 first"));
        QVERIFY(Click(shown, "modify"));
        Type(shown, form.textBox, QStringLiteral("first changed"));
        QVERIFY(Click(shown, "save"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Shown(shown, form), QStringLiteral("01/05/2004 first changed"));
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 first changed|02/01/2005 second"));
        QCOMPARE(StoredRows(form, kBob), QStringLiteral("06/06/2006 bob's"));
    }

    // Two rows alike in every shown column (a release entered twice): Modify
    // changes the one shown, not its twin.
    void modifyChangesOnlyTheRowShown_data() { AddCases(); }
    void modifyChangesOnlyTheRowShown()
    {
        QFETCH(ReleaseCase, form);
        ScriptedMessages messages;
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("twice"));
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("twice"));
        RecordForm* shown = Open(form, kAnn);
        QVERIFY(Click(shown, "movenext"));
        QVERIFY(Click(shown, "modify"));
        Type(shown, form.textBox, QStringLiteral("once"));
        QVERIFY(Click(shown, "save"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        // Newest first: the second of the two rows is shown first, so the move went to the first.
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 once|01/05/2004 twice"));
    }

    // Every date box is checked again on Save, also when Save comes from its
    // shortcut while the box still has the focus: a message, the focus back
    // on the box, the form still in modify mode and nothing written. An
    // optional date emptied by the user stores no date.
    void datesOnSave_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("emptied valid until") << "frmAuthorization" << "txtValidUntilDate" << "" << "" << "01/05/2004 <null>";
        QTest::newRow("valid until no date") << "frmAuthorization" << "txtValidUntilDate" << "13/45/2005"
                                             << "'13/45/2005' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                             << "01/05/2004 12/31/2005";
        QTest::newRow("date authorized no date") << "frmAuthorization" << "txtDateAuthorized" << "abc"
                                                 << "'abc' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                                 << "01/05/2004 12/31/2005";
        QTest::newRow("date authorized emptied") << "frmAuthorization" << "txtDateAuthorized" << ""
                                                 << "Date Authorized is a required field" << "01/05/2004 12/31/2005";
        QTest::newRow("photo date no date") << "frmPhotoRelease" << "txtDatePhoto" << "7/44/2004"
                                            << "'7/44/2004' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                            << "01/05/2004";
    }
    void datesOnSave()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        const bool release = screen == QLatin1String("frmAuthorization");
        const ReleaseCase form = release ? Release() : Photo();
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("kept"));
        if (release)
            TestSession().gDataConnection->Execute(QStringLiteral("UPDATE ReleaseAuth SET ValidTo = ?"), {QDate(2005, 12, 31)});
        RecordForm* shown = Open(form, kAnn);
        WaitActive(shown);
        QVERIFY(Click(shown, "modify"));
        Type(shown, box, typed);
        QLineEdit* dateBox = Box(shown, box);
        QCOMPARE(QApplication::focusWidget(), dateBox);
        QTest::keyClick(dateBox, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QString columns = release ? QStringLiteral("Date, ValidTo") : QStringLiteral("Date");
        Recordset rs;
        rs.Open(QStringLiteral("SELECT %1 FROM %2").arg(columns, form.table), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).toDate().toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(values.join(u' '), stored);
        if (message.isEmpty()) {
            QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
            QCOMPARE(dateBox->text(), QString());
        } else {
            QCOMPARE(gRecordMode[0], qint16(ModeModify));
            QCOMPARE(QApplication::focusWidget(), dateBox);
            QCOMPARE(dateBox->text(), typed);
        }
    }

    // A client deleted at another workstation while its form is open gets
    // no row: Save after New or Modify is refused naming the client, under
    // the form's title, nothing is written, and the typed values stay.
    void clientDeletedElsewhereGetsNoRow_data()
    {
        QTest::addColumn<ReleaseCase>("form");
        QTest::addColumn<bool>("adding");
        for (const ReleaseCase& c : {Release(), Photo()}) {
            QTest::addRow("%s new", qPrintable(c.screen)) << c << true;
            QTest::addRow("%s modify", qPrintable(c.screen)) << c << false;
        }
    }
    void clientDeletedElsewhereGetsNoRow()
    {
        QFETCH(ReleaseCase, form);
        QFETCH(bool, adding);
        ScriptedMessages messages;
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("kept"));
        RecordForm* shown = Open(form, kAnn);
        WaitActive(shown);
        QVERIFY(Click(shown, adding ? "new" : "modify"));
        Type(shown, form.dateBox, QStringLiteral("03/14/2024"));
        const QString typed = QStringLiteral("To Rodriguez-Villanueva, Maria Guadalupe (job coach), Zoë's café");
        Lines(shown, form.textBox)->setPlainText(typed);

        // The client's row goes at another workstation; its older rows stay there.
        Connection other;
        other.Open(TestSession().gDataConnect);
        QCOMPARE(other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kAnn}), 1LL);

        QVERIFY(Click(shown, "save"));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("The client 111-22-3333 was deleted at another workstation.\r\n"
                                                                "Your changes have not been saved. Press Cancel to leave them.")});
        QCOMPARE(messages.Shown().first().title, shown->ScreenTitle());
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 kept"));
        QCOMPARE(gRecordMode[0], qint16(adding ? ModeNew : ModeModify));
        QCOMPARE(Lines(shown, form.textBox)->toPlainText(), typed);
        QCOMPARE(Box(shown, form.dateBox)->text(), QStringLiteral("03/14/2024"));
        messages.Answer(vbYes);  // the typing abandoned on Cancel
        QVERIFY(Click(shown, "cancel"));
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 kept"));
    }

    // Providers and view-only users browse: the commands that add or change
    // rows are not on the toolbar or the menu, are refused when chosen from
    // the menu, and their shortcuts change nothing. Data entry users and
    // administrators get them.
    void commandsByUserType_data()
    {
        QTest::addColumn<ReleaseCase>("form");
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("edits");
        for (const ReleaseCase& c : {Release(), Photo()}) {
            QTest::addRow("%s provider", qPrintable(c.screen)) << c << 1 << false;
            QTest::addRow("%s view only", qPrintable(c.screen)) << c << 7 << false;
            QTest::addRow("%s data entry", qPrintable(c.screen)) << c << 3 << true;
        }
    }
    void commandsByUserType()
    {
        QFETCH(ReleaseCase, form);
        QFETCH(int, userType);
        QFETCH(bool, edits);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = userType;
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("kept"));
        RecordForm* shown = Open(form, kAnn);
        WaitActive(shown);
        for (const char* key : {"new", "modify", "save", "cancel"})
            QCOMPARE(ToolbarButton(shown, QString::fromLatin1(key)) != nullptr, edits);
        QVERIFY(ToolbarButton(shown, QStringLiteral("movenext")));
        QVERIFY(ToolbarButton(shown, QStringLiteral("print")));
        QCOMPARE(shown->Menu(QStringLiteral("mnuNew"))->isVisible(), edits);
        // The shortcuts of the items a type is never offered do nothing; the
        // commands asked for by any other way are refused.
        const QString refused = QStringLiteral("This menu selection is not currently available");
        QTest::keyClick(shown, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(gRecordMode[0], qint16(edits ? ModeNew : ModeBrowse));
        QCOMPARE(messages.Prompts(), QStringList());
        if (edits)
            return;
        QTest::keyClick(shown, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(shown, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(), QStringList());
        shown->Menu(QStringLiteral("mnuNew"))->trigger();
        shown->Menu(QStringLiteral("mnuModify"))->trigger();
        shown->RunCommand(RecordForm::Command::Delete);
        QCOMPARE(messages.Prompts(), QStringList(3, refused));
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        QVERIFY(Box(shown, form.dateBox)->isReadOnly());
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 kept"));
    }

    // Opened from the intake form, the form keeps its client while the intake
    // form chooses another: it shows its own client. Active again,
    // it takes the intake form's client; with unsaved typing it asks first,
    // and kept typing keeps its client.
    void keepsItsClientWhileTheIntakeFormChanges_data() { AddCases(); }
    void keepsItsClientWhileTheIntakeFormChanges()
    {
        QFETCH(ReleaseCase, form);
        ScriptedMessages messages;
        AddRow(form, kAnn, QDate(2004, 1, 5), QStringLiteral("ann's"));
        AddRow(form, kBob, QDate(2006, 6, 6), QStringLiteral("bob's"));
        auto* intake = qobject_cast<frmIntake*>(ScreenRegistry::Show(QStringLiteral("frmIntake")));
        QVERIFY(intake && QTest::qWaitForWindowExposed(intake));
        QTRY_VERIFY(intake->RowsWhole());  // the whole client list, read aside
        auto* clients = intake->findChild<QComboBox*>(QStringLiteral("cboClients"));
        auto choose = [&](const QString& name) {
            WaitActive(intake);
            clients->setCurrentIndex(clients->findText(name));
        };
        choose(QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kAnn);
        intake->findChild<QPushButton*>(form.button)->click();
        auto* shown = qobject_cast<RecordForm*>(ScreenRegistry::Find(form.screen));
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(intake->isVisible());  // left open behind the form
        QCOMPARE(Box(shown, QStringLiteral("txtLastName"))->text(), QStringLiteral("Adams"));

        choose(QStringLiteral("Baker, Bob"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBob);
        QCOMPARE(Box(shown, QStringLiteral("txtLastName"))->text(), QStringLiteral("Adams"));
        QCOMPARE(Shown(shown, form), QStringLiteral("01/05/2004 ann's"));

        WaitActive(shown);
        QCOMPARE(Box(shown, QStringLiteral("txtLastName"))->text(), QStringLiteral("Baker"));
        QCOMPARE(Box(shown, QStringLiteral("txtSSN"))->text(), QStringLiteral("222-33-4444"));
        QCOMPARE(Shown(shown, form), QStringLiteral("06/06/2006 bob's"));
        QVERIFY(messages.Shown().isEmpty());

        // Typing kept over the intake form's next choice stays with Bob.
        QVERIFY(Click(shown, "modify"));
        Type(shown, form.textBox, QStringLiteral("bob's typed"));
        choose(QStringLiteral("Adams, Ann"));
        messages.Answer(vbNo);
        WaitActive(shown);
        // The form asks under its own title and names the client it would follow.
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("The current client is now Adams, Ann.\r\n"
                                                                "The changes that you are currently working on have not been saved\r\n"
                                                                "Do you want to abandon the changes that you have made?")});
        QCOMPARE(messages.Shown().first().title, shown->ScreenTitle());
        QCOMPARE(Box(shown, QStringLiteral("txtLastName"))->text(), QStringLiteral("Baker"));
        QVERIFY(Click(shown, "save"));
        QCOMPARE(StoredRows(form, kBob), QStringLiteral("06/06/2006 bob's typed"));
        QCOMPARE(StoredRows(form, kAnn), QStringLiteral("01/05/2004 ann's"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestReleases)

#include "tst_releases.moc"
