// The client intake form, driven by object name over the shipped databases:
// loading and the current client, adding a client with its number checks,
// the first two data tabs, navigation, user types, the edit lock, leaving
// with unsaved typing and the hub's commands.
#include "forms/window/FormSetup.h"
#include "forms/fields/FieldValidation.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "forms/window/SetToolBar.h"
#include "rules/Formatting.h"
#include "clientforms/WrappingTabBar.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeRules.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "app/ScreenList.h"
#include "databases/ControlDatabase.h"
#include "support/TestSupport.h"
#include "intake/IntakeFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

// Three clients in the order of the list: Adams (a number with a leading
// zero), Baker, Clark.
const QStringList kClients{
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, ZIP, HomePhone, Birthdate, CountyID, "
                   "DateCurrSrv, PrevSrvYear1, EmergZip, EmergPhone, ProgCSC) VALUES ('012345678', 1, 'Ann', 'Adams', 'F', "
                   "'056021234', '8025551234', #03/15/1980#, 4, #01/02/2020#, 2015, '05401', '8025550000', True)"),
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, ZIP, HomePhone) "
                   "VALUES ('223456789', 2, 'Bob', 'Baker', 'M', '05401', '5551234')"),
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                   "VALUES ('323456789', 1, 'Cy', 'Clark', 'X')"),
};

// Reads one column of a client's row straight from the database, past the form, so a test compares
// what was stored and not what a box shows. With no such client it returns an invalid QVariant,
// which isNull() reports just as it does an empty column.
QVariant Column(const QString& socSecNo, const QString& column)
{
    Recordset rs;
    // The number is bound as text, so the leading zero of '012345678' counts in the comparison.
    rs.Open(QStringLiteral("SELECT * FROM Intake WHERE SocSecNo = ?"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly,
            {socSecNo});
    return rs.Eof() ? QVariant() : rs.Value(column);
}

// Counts the stored clients, to show whether a save added a row. It needs no Eof check, because
// COUNT without GROUP BY gives exactly one row even over an empty table.
long ClientCount()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) AS n FROM Intake"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return static_cast<long>(rs.Value(0).toLongLong());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table of rows for the slot of the same name. The tests share the program's globals (the
// session, gRecordMode, the recordsets), so init and cleanup open and close the databases around
// each of them. Most tests put a form through the fixture's helpers, then check its boxes, the
// mode of the tab and the stored row.
class TestIntakeForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // The caller owns the form. As a local of the test it is destroyed when the test returns,
    // which comes before cleanup closes the databases under it.
    std::unique_ptr<frmIntake> Open() { return OpenIntakeForm(); }

private slots:
    // Runs once, before the first test, so the zero scale is in force when the first form opens.
    void initTestCase() { SetPauseScale(0); }

    // Runs before each test and again before each row of a data-driven one, so what one row saved
    // or deleted does not reach the next: a test that adds a client ends with four, and the one
    // after it starts from three.
    void init()
    {
        OpenIntakeDatabases(m_folder, kClients, 1);
        // The factory returns an empty pointer, so a form opened here is given no voice object. It
        // is set before any form opens.
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };  // the voice: tst_intake_tools
    }

    // Qt Test calls this after a failed test as well, since a failed check just returns from the
    // test function.
    void cleanup() { CloseIntakeDatabases(m_folder); }

    // ------------------------------------------------------------ loading

    void opensOnTheFormsTabWithTheFirstClient()
    {
        // Declared before the form here and in the other tests. Locals are destroyed in reverse
        // order, so the form goes first and the scripted messages are still there while it closes.
        ScriptedMessages messages;
        auto form = Open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Client Intake Form - Ada Admin"));
        QCOMPARE(form->CurrentTab(), 0);
        QCOMPARE(List(form.get(), "cboClients")->count(), 3);
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("012345678"));  // the leading zero comes back
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("012-34-5678"));
        // The table holds the ten digits 8025551234; the brackets and the dash exist on screen
        // only. The number above is handled alike: nine digits stored, dashes shown.
        QCOMPARE(Box(form.get(), "txtClientHomePhone")->text(), QStringLiteral("(802) 555-1234"));
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("cmdReleaseAuth"))->isEnabled());
        QVERIFY(form->Menu(QStringLiteral("mnuClosure"))->isEnabled());
        // The Forms tab has no record of its own to add or change, so neither command is offered
        // there although a client is chosen.
        QVERIFY(!Offered(form.get(), "mnuNew"));
        QVERIFY(!Offered(form.get(), "mnuModify"));
        QCOMPARE(List(form.get(), "cboMaritalID")->count(), 6);
        QCOMPARE(List(form.get(), "cboCountyID")->count(), 15);
        // The prompts are joined into the failure text, so a message nobody expected can be read
        // in the test log.
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // At the form's size the nine tabs stand in two rows, every caption
    // whole and no scroll arrows; a click on a tab of either row chooses it.
    void allNineTabsShowInTwoRows()
    {
        ScriptedMessages messages;
        auto form = Open();
        QTabWidget* tabs = Tabs(form.get());
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{QStringLiteral("Forms"), QStringLiteral("Client Information"),
                                        QStringLiteral("Programs and Contacts"), QStringLiteral("Medical Information"),
                                        QStringLiteral("Income"), QStringLiteral("Referral-Requested Services"),
                                        QStringLiteral("Education and Goals"), QStringLiteral("Employment"),
                                        QStringLiteral("Technology")}));
        QTabBar* bar = tabs->tabBar();
        // QTabBar keeps its scroll arrows as QToolButton children even when they are not needed,
        // so the test asks whether they are visible, not whether they exist.
        for (QToolButton* arrow : bar->findChildren<QToolButton*>())
            QVERIFY2(!arrow->isVisible(), qPrintable(arrow->objectName()));
        const int rowHeight = bar->tabRect(0).height();
        QCOMPARE(bar->height(), 2 * rowHeight);
        // The page's top left corner is mapped into the tab widget, the same coordinates that
        // bar->geometry() uses, so the two can be compared: the page must start below the second
        // row and not under it.
        QVERIFY(tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y() >= bar->geometry().bottom());

        // QTabBar::tabRect is not virtual, so a caller holding a QTabBar cannot get the wrapped
        // position from it. The cast gives access to TabRect and RowOf, which tell where a tab
        // stands in the two rows.
        auto* rows = qobject_cast<WrappingTabBar*>(bar);
        QVERIFY(rows);
        QCOMPARE(rows->RowCount(), 2);
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = rows->TabRect(i);
            QVERIFY2(bar->rect().contains(r), qPrintable(captions[i]));
            // A tab may be stretched to fill its row but may not be narrower than tabRect says, or
            // its caption would be cut.
            QVERIFY2(r.width() >= bar->tabRect(i).width(), qPrintable(captions[i]));
            // With Forms chosen, tabs 0 to 4 stand in row 1, the lower one, and tabs 5 to 8 in row
            // 0 above them.
            QCOMPARE(rows->RowOf(i), i < 5 ? 1 : 0);  // the Forms tab's row next to the page
        }
        // The order makes each click land in the upper row: 7 starts there and brings its row
        // down, which puts 2 in the upper row, and so on with 8 and 0. TabRect is asked again each
        // time because the rows have changed places. Ending on 0 leaves the Forms tab chosen for
        // the tooltip check.
        for (int i : {7, 2, 8, 0}) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, rows->TabRect(i).center());
            QCOMPARE(form->CurrentTab(), i);
            QCOMPARE(rows->RowOf(i), 1);  // the chosen tab's row moves next to the page
        }
        QCOMPARE(Tabs(form.get())->toolTip(), QStringLiteral("Forms Tab"));
    }

    // The current client lives in the session and not in the form, so a number set before the form
    // opens decides where it opens: on Baker, not on the first client of the list.
    void aCurrentClientOutlivesTheForm()
    {
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = QStringLiteral("223456789");
        auto form = Open();
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Baker, Bob"));
        GoTo(form.get(), 1);
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Bob"));
        // Baker's number is stored with seven digits, 5551234, and the missing area code is shown
        // as 000.
        QCOMPARE(Box(form.get(), "txtHomePhone")->text(), QStringLiteral("(000) 555-1234"));
    }

    // Every client's key is held while a form shows the clients, not after:
    // the form closed by Return lets its rows go, and a form closed after a
    // newer one opened leaves the newer one's rows as they are.
    void theClientRowsGoWithTheForm()
    {
        ScriptedMessages messages;
        // This test goes through the registry instead of the fixture's Open, because Return,
        // UnloadFromHandler and IsFormLoaded work on a registered screen. The registry also
        // decides when the form is deleted, so no unique_ptr may hold it.
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return static_cast<QWidget*>(new frmIntake(TestSession())); });
        // A QPointer turns null when its object is deleted, which lets the test wait for the form
        // to be gone without touching freed memory.
        QPointer<frmIntake> first = qobject_cast<frmIntake*>(ScreenRegistry::Show(QStringLiteral("frmIntake")));
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first.data()));
        // The rows are not complete when the form first appears. QTRY_VERIFY keeps processing
        // events until they are, and RecordCount is compared only after that.
        QTRY_VERIFY(first->RowsWhole());  // every client's key, read aside
        QCOMPARE(gIntakeRecordset->RecordCount(), 3L);
        // Going to the Employment tab gives the form an employers recordset as well, so there are
        // two recordsets whose release can be checked after Return.
        GoTo(first.data(), 7);
        QVERIFY(gEmployersRecordset);
        Command(first.data(), "mnuReturn");
        QTRY_VERIFY(!first);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmIntake")));
        // The two recordsets end differently. The intake recordset object stays and is merely
        // closed, so code that tests IsOpen still has something to ask; the employers pointer
        // becomes empty.
        QVERIFY(gIntakeRecordset);
        QVERIFY(!gIntakeRecordset->IsOpen());
        QVERIFY(!gEmployersRecordset);

        // Opened again: its own rows, whole, and the client chosen before.
        QPointer<frmIntake> older = qobject_cast<frmIntake*>(ScreenRegistry::Show(QStringLiteral("frmIntake")));
        QVERIFY(QTest::qWaitForWindowExposed(older.data()));
        QTRY_VERIFY(older->RowsWhole());
        QCOMPARE(gIntakeRecordset->RecordCount(), 3L);
        // Adams comes back because the session still names that client, though the first form and
        // its rows are gone.
        QCOMPARE(Box(older.data(), "txtSSN")->text(), QStringLiteral("012-34-5678"));
        // Unloaded while a handler runs on it, the older form lives on until
        // the handler returns; a newer one opens meanwhile.
        ScreenRegistry::UnloadFromHandler(older.data());
        // Show must build a second form here and not hand back the older one, which is unloaded
        // but not yet deleted. The next check compares the two pointers for that reason.
        auto* newer = qobject_cast<frmIntake*>(ScreenRegistry::Show(QStringLiteral("frmIntake")));
        QVERIFY(newer && newer != older);
        QVERIFY(QTest::qWaitForWindowExposed(newer));
        // Waiting runs the event loop, and the older form is deleted there. The checks after it
        // show that its end did not close or empty the rows now used by the newer form.
        QTRY_VERIFY(!older);
        QTRY_VERIFY(newer->RowsWhole());
        QCOMPARE(gIntakeRecordset->RecordCount(), 3L);
        GoTo(newer, 1);
        QAction* next = ToolbarButton(newer, QStringLiteral("movenext"));
        QVERIFY(next && next->isEnabled());
        // Moving from Adams to Baker shows that the newer form's rows can still be read and moved
        // through, which the count alone would not prove.
        next->trigger();
        QCOMPARE(Box(newer, "txtSSN")->text(), QStringLiteral("223-45-6789"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // With no clients the form cannot show a first one, so it opens on tab 1, where a client can
    // be added, and says so once. New is offered there; Modify and the release command, which need
    // a client, are not.
    void emptyIntakeOpensOnClientInformation()
    {
        // The rows go before the form opens, since it looks for its clients while opening.
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Intake"));
        ScriptedMessages messages;
        auto form = Open();
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("There are no matching records in the Database\r"
                                                                "Begin by adding new records")});
        // gRecordMode holds one mode for each tab, indexed as the tabs are, so 1 is Client
        // Information. The enumerator is cast to int to give QCOMPARE the same type on both sides.
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("cmdReleaseAuth"))->isEnabled());
        QVERIFY(!form->Menu(QStringLiteral("mnuReleaseAuth"))->isEnabled());
        QVERIFY(Offered(form.get(), "mnuNew"));
        QVERIFY(!Offered(form.get(), "mnuModify"));
    }

    // ------------------------------------------------------------ client information

    void addsAClientWhoBecomesCurrent()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuNew");
        QCOMPARE(gRecordMode[1], int(ModeNew));
        // The list of clients is hidden while a new one is typed, so no other client can be chosen
        // halfway through. It must be visible again after Save.
        QVERIFY(!List(form.get(), "cboClients")->isVisible());
        QVERIFY(Box(form.get(), "txtSSN")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtSocSecNo"));
        Type(form.get(), "txtSocSecNo", QStringLiteral("456789012"));
        Choose(form.get(), "cboStatusID", QStringLiteral("Re-Serve Client"));
        Type(form.get(), "txtFirstName", QStringLiteral("Dee"));
        Type(form.get(), "txtMidInit", QStringLiteral("q"));
        Type(form.get(), "txtLastName", QStringLiteral("Dunn"));
        // Checked after later boxes were typed into, because the dashes and the capital are put in
        // when the focus leaves a box.
        QCOMPARE(Box(form.get(), "txtSocSecNo")->text(), QStringLiteral("456-78-9012"));  // dashes on leaving
        QCOMPARE(Box(form.get(), "txtMidInit")->text(), QStringLiteral("Q"));
        Choose(form.get(), "cboSex", QStringLiteral("Female"));
        Type(form.get(), "txtZIP", QStringLiteral("056021234"));
        Type(form.get(), "txtHomePhone", QStringLiteral("8025559876"));
        Type(form.get(), "txtBirthdate", QStringLiteral("7/4/1990"));
        Check(form.get(), "chkVET")->setChecked(true);
        Choose(form.get(), "cboCountyID", QStringLiteral("Windsor"));
        Type(form.get(), "txtDependents", QStringLiteral("2"));
        // Read only after the boxes below were filled, for the same reason: the digits 056021234
        // now show as a ZIP+4, and 7/4/1990 has gained its leading zeros.
        QCOMPARE(Box(form.get(), "txtZIP")->text(), QStringLiteral("05602-1234"));
        QCOMPARE(Box(form.get(), "txtBirthdate")->text(), QStringLiteral("07/04/1990"));
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(ClientCount(), 4L);
        const QString key = QStringLiteral("456789012");
        // The list shows words and the table holds codes: Female is stored as F, and Re-Serve
        // Client as status 2.
        QCOMPARE(Column(key, QStringLiteral("Sex")).toString(), QStringLiteral("F"));
        QCOMPARE(Column(key, QStringLiteral("StatusID")).toInt(), 2);
        // The ZIP is stored with its dash, as shown, while the phone below is stored as bare
        // digits. Code that reads these columns has to expect both styles.
        QCOMPARE(Column(key, QStringLiteral("ZIP")).toString(), QStringLiteral("05602-1234"));
        QCOMPARE(Column(key, QStringLiteral("HomePhone")).toString(), QStringLiteral("8025559876"));
        // A ticked box is stored as -1, not 1, so a test for truth must compare with zero. Citizen
        // was left unticked and reads as 0.
        QCOMPARE(Column(key, QStringLiteral("VET")).toInt(), -1);
        QCOMPARE(Column(key, QStringLiteral("Citizen")).toInt(), 0);
        QCOMPARE(Column(key, QStringLiteral("CountyID")).toInt(), 14);
        QCOMPARE(Column(key, QStringLiteral("Dependents")).toInt(), 2);
        QCOMPARE(Column(key, QStringLiteral("EnteredBy")).toInt(), 1);
        QCOMPARE(Column(key, QStringLiteral("Birthdate")).toDate(), QDate(1990, 7, 4));
        // Save makes the new client the current one everywhere: in the session, in the list, which
        // has grown from three to four, and in the header.
        QCOMPARE(TestSession().gCurrentSocSecNo, key);
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QVERIFY(List(form.get(), "cboClients")->isVisible());
        QCOMPARE(List(form.get(), "cboClients")->count(), 4);
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Dunn, Dee"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("456-78-9012"));
        QCOMPARE(Box(form.get(), "txtLastName")->text(), QStringLiteral("Dunn"));
        QVERIFY(form->Menu(QStringLiteral("mnuReleaseAuth"))->isEnabled());
    }

    // The first three rows are malformed in different ways: too short, nine digits with one
    // character too many, and nine digits that are all zero. The last is well formed but belongs
    // to Baker. It is typed with dashes while the table holds 223456789, so the match must not
    // depend on them.
    void refusedSocialSecurityNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("eight digits") << "12345678" << false;
        QTest::newRow("nine digits and a point") << "123456789." << false;
        QTest::newRow("nine zeros") << "000000000" << false;
        QTest::newRow("another client's number") << "223-45-6789" << true;
    }

    // A refused Save must change nothing: no row is added, the tab stays in New, the typed text
    // stays and the session keeps its client. Cancel then brings Adams back.
    void refusedSocialSecurityNumber()
    {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        ScriptedMessages messages;
        // Answers are used in the order they are queued. Save takes the OK, and Cancel, further
        // down, takes the Yes.
        messages.Answer(vbOK).Answer(vbYes);  // the refusal, then: abandon the entries
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtSocSecNo", typed);
        Choose(form.get(), "cboStatusID", QStringLiteral("New Client"));
        Type(form.get(), "txtFirstName", QStringLiteral("Eve"));
        Type(form.get(), "txtLastName", QStringLiteral("Evans"));
        Choose(form.get(), "cboSex", QStringLiteral("Female"));
        Command(form.get(), "mnuSave");

        QCOMPARE(messages.Shown().size(), 1);
        // A malformed number gives one fixed message and puts the focus back in the box. For a
        // duplicate the test asks just for a single message and leaves its wording open.
        if (!duplicate) {
            QCOMPARE(messages.Prompts().value(0), InvalidSocSecNoMessage());
            QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtSocSecNo"));
        }
        QCOMPARE(ClientCount(), 3L);
        QCOMPARE(gRecordMode[1], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Eve"));
        // The client the user was on stays current.
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("012345678"));
        // Cancel throws the entries away and shows the client the session kept, so the boxes, the
        // list and the mode all have to return together.
        Command(form.get(), "mnuCancel");
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Ann"));
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QVERIFY(List(form.get(), "cboClients")->isVisible());
    }

    void showsTheClientsRow()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        QCOMPARE(Box(form.get(), "txtSocSecNo")->text(), QStringLiteral("012-34-5678"));
        QCOMPARE(Box(form.get(), "txtZIP")->text(), QStringLiteral("05602-1234"));  // a nine-digit ZIP as ZIP+4
        QCOMPARE(List(form.get(), "cboSex")->currentText(), QStringLiteral("Female"));
        QCOMPARE(List(form.get(), "cboCountyID")->currentText(), QStringLiteral("Chittenden"));
        QCOMPARE(Box(form.get(), "txtBirthdate")->text(), QStringLiteral("03/15/1980"));
        // Boxes are locked while the tab is in Browse; a test that types first gives the Modify or
        // New command.
        QVERIFY(Box(form.get(), "txtFirstName")->isReadOnly());
        Command(form.get(), "mnuNavigateRecord_4");  // Clark: sex neither M nor F
        // Clark is stored with X, which matches no entry. The list then shows nothing, and must
        // not keep Adams's Female from the client before. Clark has no birth date either, so the
        // age is empty.
        QCOMPARE(List(form.get(), "cboSex")->currentIndex(), -1);
        QVERIFY(Box(form.get(), "txtAge")->text().isEmpty());
        QVERIFY(messages.Shown().isEmpty());
    }

    void age_data()
    {
        // The dates are counted from today, so the expected ages hold whichever day the tests run.
        // The first two rows stand on either side of a 40th birthday: reached today it gives 40,
        // due tomorrow it still gives 39.
        const QDate today = QDate::currentDate();
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("age");
        QTest::newRow("birthday today") << today.addYears(-40) << "40";
        QTest::newRow("birthday tomorrow") << today.addYears(-40).addDays(1) << "39";
        QTest::newRow("born yesterday") << today.addDays(-1) << (today.addDays(-1).year() < today.year() ? "1" : "0");
        // A birth date after today (an older database's slip) has no age.
        QTest::newRow("a future date") << today.addYears(2) << "";
        QTest::newRow("the year 2100") << QDate(2100, 1, 1) << "";
    }

    void age()
    {
        QFETCH(QDate, birth);
        // The date is written to the table directly, since the form itself would refuse a future
        // one, and before the form opens, so that the row it reads already has it.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Intake SET Birthdate = ? WHERE SocSecNo = '012345678'"), {birth});
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        // QTEST compares with the column named "age" of the current data row, so that column needs
        // no QFETCH.
        QTEST(Box(form.get(), "txtAge")->text(), "age");
    }

    // A birth date is a day that has come, within the dates a box takes:
    // any other is told (leaving the box, then Save), keeps the focus and is
    // not stored.
    void birthDates_data()
    {
        const QDate today = QDate::currentDate();
        const QString todayText = today.toString(QStringLiteral("MM/dd/yyyy"));
        // The %1 is left for the typed text, which the rows below fill in with arg(). Today's date
        // is joined on as plain text and so uses up no placeholder.
        const QString future = QStringLiteral("'%1' is a date in the future.\r\nPlease enter a Birth Date no later than today, ")
            + todayText + u'.';
        const QString outside =
            QStringLiteral("'%1' is outside the dates this program keeps.\r\nPlease enter a date from 01/01/1900 to 12/31/2099.");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");  // empty: stored
        QTest::addColumn<QDate>("stored");
        // Written without leading zeros on purpose: the message quotes what was typed, not the
        // padded form a box shows for an accepted date.
        const QString tomorrow = today.addDays(1).toString(QStringLiteral("M/d/yyyy"));
        const QDate kept(1980, 3, 15);  // Adams's birth date as stored
        // Tomorrow lies within the dates the program keeps, so the range check has nothing to say
        // and the future message comes once.
        QTest::newRow("tomorrow") << tomorrow << QStringList{future.arg(tomorrow)} << kept;
        // This date breaks both rules. The range message comes first, on leaving the box, and the
        // future message second, on Save.
        QTest::newRow("the year 2100") << "01/01/2100" << QStringList{outside.arg(QStringLiteral("01/01/2100")),
                                                                     future.arg(QStringLiteral("01/01/2100"))}
                                       << kept;
        // A date before 1900 is not in the future, so the range message comes both times, on
        // leaving the box and on Save.
        QTest::newRow("the year 1899") << "12/31/1899"
                                       << QStringList{outside.arg(QStringLiteral("12/31/1899")),
                                                      outside.arg(QStringLiteral("12/31/1899"))}
                                       << kept;
        QTest::newRow("today") << todayText << QStringList() << today;
        // A year of two digits is completed into the past: 45 becomes 1945, not 2045.
        QTest::newRow("two-digit year") << "7/4/45" << QStringList() << QDate(1945, 7, 4);
        // The lower limit itself is accepted, so the range includes its first day.
        QTest::newRow("first day kept") << "1/1/1900" << QStringList() << QDate(1900, 1, 1);
    }
    void birthDates()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QDate, stored);
        // Named answers because messages already holds the expected texts. No answer is queued;
        // the object serves to record the prompts.
        ScriptedMessages answers;
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtBirthdate", typed);
        // Tab takes the focus out of the box, so the check made on leaving runs before Save does
        // its own. Without it the two could not be told apart by their order.
        QTest::keyClick(Box(form.get(), "txtBirthdate"), Qt::Key_Tab);
        Command(form.get(), "mnuSave");
        QCOMPARE(answers.Prompts(), messages);
        QCOMPARE(Column(QStringLiteral("012345678"), QStringLiteral("Birthdate")).toDate(), stored);
        // An empty list marks a date that must be accepted: it is stored, the tab is back in
        // Browse, and the checks for a refusal below do not apply.
        if (messages.isEmpty()) {
            QCOMPARE(gRecordMode[1], int(ModeBrowse));
            return;
        }
        QCOMPARE(gRecordMode[1], int(ModeModify));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtBirthdate"));
        // A refused date is left exactly as typed, so the user can correct it.
        QCOMPARE(Box(form.get(), "txtBirthdate")->text(), typed);
    }

    // One row for each of two tabs, to show that both treat such text alike. The description is
    // the name the message uses, which differs from the column's name. Adams has no value in
    // either column, so an empty column afterwards proves that nothing was stored.
    void notANumberIsToldNotStored_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("description");
        QTest::newRow("dependents in words") << 1 << "txtDependents" << "two" << "Dependents" << "Number of Dependents";
        QTest::newRow("year in words") << 2 << "txtPrevSrvYear2" << "19x5" << "PrevSrvYear2" << "Previous Year Served #2";
    }

    void notANumberIsToldNotStored()
    {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, description);
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), tab);
        Command(form.get(), "mnuModify");
        // The status list and the number box belong to the Client Information tab. With the number
        // locked, the focus starts on the status instead.
        if (tab == 1) {
            QCOMPARE(QApplication::focusWidget(), List(form.get(), "cboStatusID"));
            QVERIFY(Box(form.get(), "txtSocSecNo")->isReadOnly());  // the key is never changed
        }
        Type(form.get(), qPrintable(control), typed);
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(),
                 QStringList{u'\'' + typed + QStringLiteral("' is not a number\r\nPlease enter a number for the ") + description});
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), qPrintable(control)));
        // The mode is read for the tab under test, since each tab keeps its own.
        QCOMPARE(gRecordMode[tab], int(ModeModify));
        QCOMPARE(Box(form.get(), qPrintable(control))->text(), typed);
        QVERIFY(Column(QStringLiteral("012345678"), column).isNull());
    }

    // A number box takes no more than its column's numbers are written with:
    // a long text pasted into it is cut to that, and a refusal quotes at most
    // the start of what was typed, so its message stays a few lines.
    void aNumberBoxKeepsToItsColumn_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // The box keeps nine characters. Nine sevens are still a number, but one far above 32,767,
        // so the message speaks of size.
        QTest::newRow("7,408 digits") << QString(7408, u'7') << "777777777"
                                      << "'777777777' is too large for the Number of Dependents\r\n"
                                         "Please enter a number from 0 to 32,767";
        // Cut to nine characters the name is "Rodriguez", which is no number at all, so the other
        // message comes.
        QTest::newRow("a long name") << "Rodriguez-Villanueva, Maria Guadalupe" << "Rodriguez"
                                     << "'Rodriguez' is not a number\r\nPlease enter a number for the Number of Dependents";
        // The largest value fits with its thousands comma, and the comma is accepted: 32,767 is
        // stored as 32767.
        QTest::newRow("the largest number") << "32,767" << "32,767" << "";
    }
    void aNumberBoxKeepsToItsColumn()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuModify");
        QLineEdit* box = Box(form.get(), "txtDependents");
        // insert() replaces the selected text, so selecting all makes the pasted text the whole
        // content. It also keeps to the box's maximum length, as a real paste does.
        box->selectAll();
        box->insert(pasted);  // as a paste puts it in
        QCOMPARE(box->text(), kept);
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        // An empty message stands for a value that was accepted, which is also what decides the
        // mode expected here.
        QCOMPARE(gRecordMode[1], int(message.isEmpty() ? ModeBrowse : ModeModify));
        if (message.isEmpty())
            QCOMPARE(Column(QStringLiteral("012345678"), QStringLiteral("Dependents")).toInt(), 32767);
    }

    // Whatever a box let through, a refusal quotes the first 40 characters.
    void aRefusalQuotesTheStartOfALongText()
    {
        // NumberBoxError is called directly, without a form, because a box would have cut the text
        // long before 40 characters. The kind of the column sets the upper limit: Long gives
        // 2,147,483,647, where the Dependents column stopped at 32,767.
        ColumnInfo units;
        units.kind = ColumnKind::Long;
        const QString message = NumberBoxError(QString(7408, u'9'), &units, QStringLiteral("Units"), NumberBox::Count);
        QCOMPARE(message, u'\'' + QString(40, u'9') + QStringLiteral("...' is too large for the Units\r\n"
                                                                        "Please enter a number from 0 to 2,147,483,647"));
        // Text that is not a number is refused even with no column given. The name has 45
        // characters, so the quote ends after the 40th, in the middle of the last word, and three
        // dots mark the cut.
        QCOMPARE(NumberBoxError(QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe Xochitl"), nullptr,
                                QStringLiteral("Units")),
                 QStringLiteral("'Rodriguez-Villanueva, Maria Guadalupe Xo...' is not a number\r\n"
                                "Please enter a number for the Units"));
    }

    // ------------------------------------------------------------ programs and contacts

    void savesProgramsAndContacts()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 2);
        QCOMPARE(Box(form.get(), "txtDateCurrSrv")->text(), QStringLiteral("01/02/2020"));
        QCOMPARE(Box(form.get(), "txtPrevSrvYear1")->text(), QStringLiteral("2015"));
        QCOMPARE(Box(form.get(), "txtEmergZip")->text(), QStringLiteral("05401"));
        QVERIFY(Check(form.get(), "chkProgCSC")->isChecked());
        QVERIFY(!Offered(form.get(), "mnuNew"));
        Command(form.get(), "mnuModify");
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtDateCurrSrv"));
        Type(form.get(), "txtDateCurrSrv", QStringLiteral("3/4/2021"));
        Type(form.get(), "txtFirstDate", QString());  // an emptied date stores no date
        Type(form.get(), "txtPrevSrvYear1", QString());  // an emptied year keeps the stored one
        Type(form.get(), "txtPrevSrvYear2", QStringLiteral("2018"));
        // One box is unticked and one ticked, so the save is tested in both directions. A third,
        // ProgPWI, is left alone.
        Check(form.get(), "chkProgCSC")->setChecked(false);
        Check(form.get(), "chkProgCOR")->setChecked(true);
        Type(form.get(), "txtEmergFirstName", QStringLiteral("Max"));
        Type(form.get(), "txtEmergState", QStringLiteral("vt"));
        Type(form.get(), "txtEmergZip", QStringLiteral("054011234"));
        Type(form.get(), "txtEmergPhone", QStringLiteral("8025557777"));
        // Moves the focus out of the phone box, the last one typed into, so its brackets and dash
        // are in place before the text is compared.
        Box(form.get(), "txtEmergRelate")->setFocus();
        QCOMPARE(Box(form.get(), "txtDateCurrSrv")->text(), QStringLiteral("03/04/2021"));
        QVERIFY(Box(form.get(), "txtFirstDate")->text().isEmpty());
        QCOMPARE(Box(form.get(), "txtEmergState")->text(), QStringLiteral("VT"));
        QCOMPARE(Box(form.get(), "txtEmergPhone")->text(), QStringLiteral("(802) 555-7777"));
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        const QString key = QStringLiteral("012345678");
        QCOMPARE(Column(key, QStringLiteral("DateCurrSrv")).toDate(), QDate(2021, 3, 4));
        QVERIFY(Column(key, QStringLiteral("FirstDate")).isNull());
        QCOMPARE(Column(key, QStringLiteral("PrevSrvYear1")).toInt(), 2015);
        QCOMPARE(Column(key, QStringLiteral("PrevSrvYear2")).toInt(), 2018);
        QCOMPARE(Column(key, QStringLiteral("ProgCSC")).toInt(), 0);
        QCOMPARE(Column(key, QStringLiteral("ProgCOR")).toInt(), -1);
        QCOMPARE(Column(key, QStringLiteral("ProgPWI")).toInt(), 0);  // no value before: saved as false
        QCOMPARE(Column(key, QStringLiteral("EmergState")).toString(), QStringLiteral("VT"));
        QCOMPARE(Column(key, QStringLiteral("EmergZip")).toString(), QStringLiteral("05401-1234"));
        QCOMPARE(Column(key, QStringLiteral("EmergPhone")).toString(), QStringLiteral("8025557777"));
        QCOMPARE(Column(key, QStringLiteral("EnteredBy")).toInt(), 1);
        QCOMPARE(gRecordMode[2], int(ModeBrowse));
        // The box was emptied before Save and shows 2015 again afterwards, because the tab is
        // filled from the stored row.
        QCOMPARE(Box(form.get(), "txtPrevSrvYear1")->text(), QStringLiteral("2015"));
        QCOMPARE(TestSession().gCurrentSocSecNo, key);
    }

    // ------------------------------------------------------------ one client everywhere

    void navigationKeepsOneClient_data()
    {
        // The move starts from a different tab in each row, because each of them must change the
        // one client that all tabs share.
        QTest::addColumn<int>("tab");
        QTest::newRow("forms") << 0;
        QTest::newRow("client information") << 1;
        QTest::newRow("programs and contacts") << 2;
    }

    void navigationKeepsOneClient()
    {
        QFETCH(int, tab);
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), tab);
        // From Adams this command leads to Baker, the next in the list; the one ending in 4, used
        // above, leads to Clark, the last.
        Command(form.get(), "mnuNavigateRecord_3");  // Baker
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("223456789"));
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Baker, Bob"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("223-45-6789"));
        GoTo(form.get(), 1);
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Bob"));
        QCOMPARE(Box(form.get(), "txtSocSecNo")->text(), QStringLiteral("223-45-6789"));
        GoTo(form.get(), 2);
        QVERIFY(Box(form.get(), "txtDateCurrSrv")->text().isEmpty());  // Baker has none; Adams had one

        // Choosing in the list moves every tab as well.
        Choose(form.get(), "cboClients", QStringLiteral("Clark, Cy"));
        // The list and the navigation commands must have the same effect: session, header and the
        // boxes of each tab all follow.
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("323456789"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("323-45-6789"));
        GoTo(form.get(), 1);
        QCOMPARE(Box(form.get(), "txtLastName")->text(), QStringLiteral("Clark"));
        QVERIFY(messages.Shown().isEmpty());
    }

    void keptChangesKeepTheClientInTheList()
    {
        ScriptedMessages messages;
        // The answer No means the typed city is not to be given up, so the move to Baker must not
        // happen.
        messages.Answer(vbNo);
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtCity", QStringLiteral("Barre"));
        Choose(form.get(), "cboClients", QStringLiteral("Baker, Bob"));
        QCOMPARE(messages.Shown().size(), 1);
        // The list already stood on Baker when the question came, so it has to be set back to
        // Adams. Otherwise it would name one client while the boxes show another.
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("012345678"));
        QCOMPARE(Box(form.get(), "txtCity")->text(), QStringLiteral("Barre"));
        QCOMPARE(gRecordMode[1], int(ModeModify));
    }

    // ------------------------------------------------------------ modes and commands

    void newAndModifyByTab()
    {
        ScriptedMessages messages;
        auto form = Open();
        // New is described twice, as shown and as offered, because a menu item can be hidden
        // altogether or visible but switched off.
        struct Expected {
            int tab;
            bool newShown;
            bool newOffered;
            bool modifyOffered;
        };
        // Adams has no Income, Employers or Technology rows yet.
        for (const Expected& e : {Expected{0, false, false, false}, Expected{1, true, true, true},
                                  Expected{2, false, false, true}, Expected{3, false, false, true},
                                  Expected{4, true, true, false}, Expected{7, true, true, false},
                                  Expected{8, true, true, false}}) {
            GoTo(form.get(), e.tab);
            // Names the tab in a failure, which the line number inside a loop would not reveal.
            const QString at = QStringLiteral("tab %1").arg(e.tab);
            if (e.tab != 0)
                QVERIFY2(form->Menu(QStringLiteral("mnuNew"))->isVisible() == e.newShown, qPrintable(at));
            QVERIFY2(Offered(form.get(), "mnuNew") == e.newOffered, qPrintable(at));
            QVERIFY2(Offered(form.get(), "mnuModify") == e.modifyOffered, qPrintable(at));
            QVERIFY2(!Offered(form.get(), "mnuDelete"), qPrintable(at));
        }
        // A Forms-tab button shows its prompt when it gets the focus.
        GoTo(form.get(), 0);
        form->findChild<QPushButton*>(QStringLiteral("cmdClosure"))->setFocus();
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Closure Form"));
        QVERIFY(messages.Shown().isEmpty());
    }

    // On the Forms tab New and Modify stay off while clients are chosen
    // and moved through: switched on by the mode and off again, each would
    // repaint its button and menu item at every client shown.
    void formsTabLeavesNewAndModifyOff()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        // Going to tab 1 and back first switches the commands on and off once, so the test starts
        // from the state a user leaves behind and not from a fresh form.
        GoTo(form.get(), 0);
        QAction* switched[] = {form->Menu(QStringLiteral("mnuNew")), form->Menu(QStringLiteral("mnuModify")),
                               ToolbarButton(form.get(), QStringLiteral("new")),
                               ToolbarButton(form.get(), QStringLiteral("modify"))};
        int changes = 0;
        for (QAction* a : switched) {
            QVERIFY(a && !a->isEnabled());
            // QAction emits changed for each switch of its enabled state, so an action turned on
            // and straight off again is counted too. Looking at the state at the end would miss
            // that.
            connect(a, &QAction::changed, form.get(), [&changes] { ++changes; });
        }
        QComboBox* clients = List(form.get(), "cboClients");
        // The form starts on Adams, item 0, so each of these is a real change of client and ends
        // on Adams again.
        for (int item : {2, 1, 0}) {
            clients->setCurrentIndex(item);
            QCOMPARE(Box(form.get(), "txtSSN")->text(), FormatSSN(TestSession().gCurrentSocSecNo));
        }
        ToolbarButton(form.get(), QStringLiteral("movenext"))->trigger();
        QCOMPARE(clients->currentText(), QStringLiteral("Baker, Bob"));
        QCOMPARE(changes, 0);
        for (QAction* a : switched)
            QVERIFY(!a->isEnabled());
        // The commands must still come on where they belong: staying off on the Forms tab may not
        // leave them off for good.
        GoTo(form.get(), 1);
        QVERIFY(Offered(form.get(), "mnuNew") && Offered(form.get(), "mnuModify"));
        QVERIFY(messages.Shown().isEmpty());
    }

    void browseOnlyUsers_data()
    {
        QTest::addColumn<int>("userType");
        QTest::newRow("type 1") << 1;
        QTest::newRow("type 7") << 7;
    }

    void browseOnlyUsers()
    {
        QFETCH(int, userType);
        // Set before the form opens, because the form fits its menus and toolbar to the user's
        // type when it is built.
        TestSession().gUserAccess = {userType, 0};
        ScriptedMessages messages;
        auto form = Open();
        for (int tab : {0, 1, 2, 4, 7}) {
            GoTo(form.get(), tab);
            // The two places differ. The menu items still exist and are hidden, while the toolbar
            // buttons are not there at all and the lookup gives null.
            for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel"})
                QVERIFY2(!form->Menu(QString::fromLatin1(item))->isVisible(), item);
            for (const char* key : {"new", "modify", "save", "cancel"})
                QVERIFY2(!ToolbarButton(form.get(), QString::fromLatin1(key)), key);
        }
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("movenext")));
        QVERIFY(form->Menu(QStringLiteral("mnuPrint"))->isVisible());
        // Hiding a command is not enough, so it is also run directly. The form stands on tab 7,
        // the last of the loop, and its mode must stay as it was.
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(gRecordMode[7], int(ModeNoRecord));
    }

    // A user whose toolbar has no editing groups has no editing items: their
    // keys do nothing, without a word; the commands asked for by any other
    // way are still refused where they run.
    void hiddenEditingKeysDoNothing_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modeAfter");
        // Three user types with four keys each give twelve rows in which the mode must stay
        // Browse. The two rows for type 3 below show that the same keys do work for a user who has
        // the items.
        for (const auto& [type, name] : {std::pair{1, "provider"}, {7, "view only"}, {5, "other type"}})
            for (const auto& [key, keyName] : {std::pair{int(Qt::Key_N), "Ctrl+N"}, {int(Qt::Key_M), "Ctrl+M"},
                                                {int(Qt::Key_S), "Ctrl+S"}, {int(Qt::Key_Z), "Ctrl+Z"}})
                QTest::addRow("%s %s", name, keyName) << type << key << int(ModeBrowse);
        QTest::newRow("data entry Ctrl+M") << 3 << int(Qt::Key_M) << int(ModeModify);
        QTest::newRow("data entry Ctrl+N") << 3 << int(Qt::Key_N) << int(ModeNew);
    }

    void hiddenEditingKeysDoNothing()
    {
        QFETCH(int, userType);
        QFETCH(int, key);
        QFETCH(int, modeAfter);
        TestSession().gUserAccess = {userType, 0};
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        // The key goes to the form itself with Ctrl held, as a shortcut would be pressed, and not
        // to a menu item.
        QTest::keyClick(form.get(), Qt::Key(key), Qt::ControlModifier);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[1], modeAfter);
        // Where the key did its work the tab is now in Modify or New, so the refusal tested below
        // would make no sense.
        if (modeAfter != int(ModeBrowse))
            return;
        // The same command asked for without a key is refused aloud. The prompt list holds this
        // one message, which also confirms that the key press before it gave none.
        form->RunCommand(RecordForm::Command::Modify);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("This menu selection is not currently available")});
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QCOMPARE(ClientCount(), 3L);
    }

    // Type 5 lacks even the buttons for printing and moving that types 1 and 7 keep. Return stays
    // on the menu, so such a user can still leave the form.
    void otherUserTypesGetNoToolbar()
    {
        TestSession().gUserAccess = {5, 0};
        ScriptedMessages messages;
        auto form = Open();
        for (const char* key : {"new", "modify", "save", "print", "movenext", "return"})
            QVERIFY2(!ToolbarButton(form.get(), QString::fromLatin1(key)), key);
        QVERIFY(!form->Menu(QStringLiteral("mnuNew"))->isVisible());
        QVERIFY(form->Menu(QStringLiteral("mnuReturn"))->isVisible());  // Return stays on the File menu
    }

    void theEditLockHoldsTheTab()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 2);
        Command(form.get(), "mnuModify");
        // Nothing typed yet: Cancel is offered, so the tab is held all the same.
        Tabs(form.get())->setCurrentIndex(4);
        QCOMPARE(Tabs(form.get())->currentIndex(), 2);
        QCOMPARE(form->CurrentTab(), 2);
        Type(form.get(), "txtTypeWPM", QStringLiteral("45"));
        // The menu is the second way to another tab and must be held as well, now with typing in
        // the box that would otherwise be lost.
        form->Menu(QStringLiteral("mnuTab_1"))->trigger();
        QCOMPARE(Tabs(form.get())->currentIndex(), 2);
        QCOMPARE(gRecordMode[2], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtTypeWPM")->text(), QStringLiteral("45"));
        QVERIFY(messages.Shown().isEmpty());
        QVERIFY(Offered(form.get(), "mnuSave"));
    }

    void returnWithUnsavedTypingAsksFirst()
    {
        ScriptedMessages messages;
        // One No for Return and one for the close box; in both cases the form must stay open with
        // the typing untouched.
        messages.Answer(vbNo).Answer(vbNo);
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtCity", QStringLiteral("Barre"));
        Command(form.get(), "mnuReturn");
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY(form->isVisible());
        QCOMPARE(gRecordMode[1], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtCity")->text(), QStringLiteral("Barre"));
        // The close box asks the same.
        QVERIFY(!form->close());
        QCOMPARE(messages.Shown().size(), 2);
        QVERIFY(form->isVisible());
        // Switching the tab-stop option keeps the edit pending.
        form->Menu(QStringLiteral("mnuTabStop"))->trigger();
        // gDataChanged marks unsaved typing. If the option cleared it, the form could be left
        // without the question and the typing would be gone.
        QVERIFY(gDataChanged);
    }

    void deleteAndMissingFormsAreNotAvailable()
    {
        ScriptedMessages messages;
        auto form = Open();
        // Called as a method because the menu does not offer Delete; it must refuse even so, and
        // the count below shows that no client was removed.
        form->mnuDelete();
        form->findChild<QPushButton*>(QStringLiteral("cmdPlacement"))->click();
        QCOMPARE(messages.Prompts(), (QStringList{QStringLiteral("This menu selection is not currently available"),
                                                  QStringLiteral("This menu selection is not currently available")}));
        QCOMPARE(ClientCount(), 3L);

        bool opened = false;
        // Once a screen is registered under this name, the menu item opens it instead of refusing.
        // The object name is set to match the name it is registered under.
        ScreenRegistry::Register(QStringLiteral("frmFollowUp"), [&opened] {
            opened = true;
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("frmFollowUp"));
            return w;
        });
        form->Menu(QStringLiteral("mnuFollowUp"))->trigger();
        QVERIFY(opened);
        QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("frmFollowUp")));
        // Still the two refusals from above, so opening the registered form gave no message.
        QCOMPARE(messages.Shown().size(), 2);
    }

    // The reports print the client the header shows, whichever client the
    // list chose last.
    void printOpensTheFormsReportMenu()
    {
        ScriptedMessages messages;
        QString asked;
        QStringList clients;
        gShowReportMenu = [&asked, &clients](const QString& form, const ReportRequest& request) {
            asked = form;
            clients << request.socSecNo;
            return 7;
        };
        auto form = Open();
        // Asked once before the choice and once after it, so the list of numbers shows that each
        // request takes the client of that moment: Adams first, then Clark.
        Command(form.get(), "mnuPrint");  // enabled once a client is chosen
        Choose(form.get(), "cboClients", QStringLiteral("Clark, Cy"));
        Command(form.get(), "mnuPrint");
        // The function holds references to this test's locals, so it must not outlive them. It is
        // cleared before the comparisons, because a failed one returns from the test at once.
        gShowReportMenu = nullptr;
        QCOMPARE(asked, QStringLiteral("frmIntake"));
        QCOMPARE(clients, (QStringList{QStringLiteral("012345678"), QStringLiteral("323456789")}));
        QVERIFY(messages.Shown().isEmpty());
    }

    void theMainMenuOpensTheForm()
    {
        ScriptedMessages messages;
        // Uses the program's own list of screens, not a factory written in the test, so a missing
        // or wrongly named entry would show here.
        RegisterScreens(TestSession());
        QWidget* loaded = ScreenRegistry::Load(QStringLiteral("frmIntake"));
        QVERIFY(qobject_cast<frmIntake*>(loaded));
        QCOMPARE(loaded->objectName(), QStringLiteral("frmIntake"));
        // The registry holds this form and no unique_ptr does, so the test has to unload it itself
        // before cleanup closes the databases.
        ScreenRegistry::Unload(QStringLiteral("frmIntake"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because a class with Q_OBJECT declared in a .cpp file has no header from which it could be built
// separately.
QTEST_MAIN(TestIntakeForm)
#include "tst_intake_form.moc"
