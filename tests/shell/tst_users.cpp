// User maintenance and the user's own information, driven by object name
// over the shipped databases: what is stored, how passwords are kept, the
// refusals, and that the login accepts what the screens stored.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "state/ProgramIdentity.h"
#include "forms/window/SetToolBar.h"
#include "support/TestSession.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "shell/frmLogin.h"
#include "shell/frmPassword.h"
#include "shell/frmUsers.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// Stored only as a hash: TestUsers::init writes it to users 2 and 3, TestAdministrators::init to
// all three of its users. Cases sign in with this plain text to show that a stored password was
// kept or has been replaced.
const QString kOldPassword = QStringLiteral("Old secret 1");

// Two users beside the shipped administrator (ID 1, "Administrator"):
// the list order is Administrator, Lee, Young.
const QStringList kUsers{
    QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, [Name], UserType, Email, IsActive, Manager) "
                   "VALUES (2, 'PLEE', 'Pat', 'Lee', 'Pat Lee', 1, 'pat@example.org', False, 0)"),
    QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, [Name], UserType, IsActive, Manager) "
                   "VALUES (3, 'ZOE', 'Zoe', 'Young', 'Zoe Young', 3, True, 0)"),
};

// The form comes back as a bare pointer that the caller owns; the cases put it straight into a
// unique_ptr. A window that is not exposed in time only logs a warning, and the case goes on.
template <typename Form> Form* OpenScreen()
{
    auto* form = new Form(TestSession());
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        qWarning("form not exposed");
    return form;
}

// Unlike Choose, a caption the list does not offer fails the case.
void ChooseListed(QWidget* form, const char* name, const QString& caption)
{
    QComboBox* list = List(form, name);
    // findText matches the whole caption with its case and gives -1 when it is absent. The failed
    // check returns from this helper alone: the case is marked failed, but its later lines still
    // run.
    const int index = list->findText(caption);
    QVERIFY2(index >= 0, qPrintable(caption));
    list->setCurrentIndex(index);
}

// Unlike Click, a button that is missing or disabled fails the case.
void Press(QWidget* form, const char* key)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    // The null test comes first because ToolbarButton may find nothing. The enabled test matters
    // because triggering a disabled action does nothing, and the case would then fail later at
    // some unrelated check.
    QVERIFY2(button && button->isEnabled(), key);
    button->trigger();
}

// Reads the row with a query of its own, so a case compares what the database holds and not what
// the form shows. With no such row the result is an invalid QVariant, which toInt turns into 0 and
// toString into an empty text.
QVariant Column(long id, const QString& column)
{
    Recordset rs;
    // The cast is needed because QVariant has no constructor for long; without it the choice
    // between the integer types is ambiguous.
    rs.Open(QStringLiteral("SELECT * FROM UserNames WHERE ID = ?"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly,
            {static_cast<qlonglong>(id)});
    return rs.Eof() ? QVariant() : rs.Value(column);
}

// COUNT(*) gives one row even for an empty table, so no Eof test is needed. In TestUsers the
// starting count is 3: the shipped administrator and the two rows of kUsers.
long UserCount()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) AS n FROM UserNames"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return static_cast<long>(rs.Value(0).toLongLong());
}

// Signs in on the login screen as a user would; true when it let the user in.
bool SignsIn(const QString& userName, const QString& password, long expectedId)
{
    ScriptedMessages messages;  // a refusal is answered and recorded here
    // Clears the ID that the case or an earlier sign-in left behind. changesTheOwnInformation, for
    // example, sets gUserID to 2 and then signs in as user 2; without this line a login that did
    // nothing would look like a success.
    TestSession().gUserID = -99;
    // The screen is never shown: the two boxes are filled by object name and ValidateLogin is
    // called directly, so no window or key events are involved.
    auto* login = new frmLogin(TestSession());
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(userName);
    login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
    login->ValidateLogin();
    // Both conditions are needed: no message was shown, and the session now carries the ID of the
    // expected user and not of some other one.
    const bool in = messages.Shown().isEmpty() && TestSession().gUserID == expectedId;
    // After a refusal the login screen still belongs to this function and is deleted here.
    if (!in)
        delete login;
    // No event loop runs inside a case, so objects handed to deleteLater would stay alive. This
    // carries out those deletions now, before the next screen opens or the connection is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return in;
}

} // namespace

// Each case, and each data row of a case, gets newly built databases, because init and cleanup run
// around every row. The screens, the session and the checks share global state (gRecordMode,
// gUsersRecordset, gDataChanged, gUserID), so a case has to set what it relies on, such as
// gUserID, before it opens a screen.
class TestUsers : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void initTestCase() { SetPauseScale(0); }

    // The order matters: the folder comes first because every path is built from it, then the
    // connection, then the users, and last their passwords, since the INSERT statements leave that
    // column out.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder->Path();  // the run log stays in the test's folder
        gExeName = QStringLiteral("Intake");
        // Goes with the embedded database built below; TestAdministrators uses 2 as well unless
        // its backend is MariaDB, where it uses 5.
        gDatabaseType = 2;
        TestSession().gDataConnect = JetConnection(m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql")));
        OpenDataConnection(TestSession().gDataConnect);
        for (const QString& insert : kUsers)
            TestSession().gDataConnection->Execute(insert);
        // One hash is bound once and written to both rows, so users 2 and 3 start with the same
        // password. The shipped administrator's password is left alone here.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE UserNames SET [Password] = ? WHERE ID IN (2, 3)"),
                                 {HashPassword(kOldPassword)});
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        ResetFormState();
    }

    // Runs after a failed case too. Screens go before the recordset they read, the recordset
    // before its connection, and both databases are closed before the folder with their files is
    // removed.
    void cleanup()
    {
        UnloadScreens();
        gUsersRecordset.Close();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
    }

    // ------------------------------------------------------------ frmUsers

    void opensOnTheFirstUserWithoutItsPassword()
    {
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        // The administrator and the two inserted users. The screen opens on the first by last
        // name, so one step forward is Lee and the last row is Young.
        QCOMPARE(gRecordCount[0], 3L);
        QCOMPARE(Box(form.get(), "txtLastName")->text(), QStringLiteral("Administrator"));
        QCOMPARE(List(form.get(), "cboType")->currentText(), QStringLiteral("ADMINISTRATOR"));
        QCOMPARE(List(form.get(), "cboType")->count(), 5);
        QCOMPARE(List(form.get(), "cboJobTitle")->count(), 5);  // the titles of program users only
        // The next user does have a password hash, stored by init, so the empty box checked below
        // proves that the hash is held back and not merely absent.
        Press(form.get(), "movenext");
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("PLEE"));
        QVERIFY(Box(form.get(), "txtPassword")->text().isEmpty());  // a stored hash is never shown
        QVERIFY(Box(form.get(), "txtFirstName")->isReadOnly());
        QVERIFY(messages.Shown().isEmpty());
    }

    // Blanks are typed around most values on purpose. The checks after the save then show which
    // fields are stored without them (login name, names, telephone, password) and which keeps them
    // (e-mail).
    void addsAUserWhoCanSignIn()
    {
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        Press(form.get(), "new");
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("NEW"));
        Type(form.get(), "txtFirstName", QStringLiteral("  Max "));
        Type(form.get(), "txtLastName", QStringLiteral(" Moss  "));
        ChooseListed(form.get(), "cboType", QStringLiteral("PROVIDER"));
        Type(form.get(), "txtUserName", QStringLiteral("  mmoss "));
        Type(form.get(), "txtPassword", QStringLiteral("  new pass 7 "));
        Type(form.get(), "txtExt", QStringLiteral(" x42 "));
        Type(form.get(), "txtEmail", QStringLiteral(" max@example.org "));
        ChooseListed(form.get(), "cboJobTitle", QStringLiteral("Case Manager"));
        // The two steps are separate: leaving the box only changes the case, and the blanks stay
        // visible until the save removes them.
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("  MMOSS "));  // upper case on leaving
        // This case saves through the menu, while others use the toolbar button, so both ways into
        // the save are covered.
        form->Menu(QStringLiteral("mnuSave"))->trigger();

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(UserCount(), 4L);
        QCOMPARE(gRecordCount[0], 4L);
        // IDs 1 to 3 are taken, so the new user gets 4, and that number replaces the word NEW in
        // the box.
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("4"));  // the stored user is shown
        QCOMPARE(Column(4, QStringLiteral("UserName")).toString(), QStringLiteral("MMOSS"));  // stored without the blanks
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("MMOSS"));
        QCOMPARE(Column(4, QStringLiteral("FirstName")).toString(), QStringLiteral("Max"));
        QCOMPARE(Column(4, QStringLiteral("LastName")).toString(), QStringLiteral("Moss"));
        // The full name is not typed anywhere; the save builds it from the trimmed parts, "Max"
        // and "Moss".
        QCOMPARE(Column(4, QStringLiteral("Name")).toString(), QStringLiteral("Max Moss"));
        QCOMPARE(Column(4, QStringLiteral("UserType")).toInt(), 1);
        QCOMPARE(Column(4, QStringLiteral("Ext")).toString(), QStringLiteral("x42"));
        // Unlike the other texts, the e-mail address is expected exactly as typed, with both
        // blanks.
        QCOMPARE(Column(4, QStringLiteral("Email")).toString(), QStringLiteral(" max@example.org "));
        // The ID of the title and not its place in the list: the list has 5 entries, so its
        // positions only run from 0 to 4.
        QCOMPARE(Column(4, QStringLiteral("JobTitleID")).toInt(), 7);
        // True is stored as -1, the Access convention. The type code 1 is above 0, and the user
        // therefore starts active.
        QCOMPARE(Column(4, QStringLiteral("IsActive")).toInt(), -1);
        QCOMPARE(Column(4, QStringLiteral("DateOfLastUpdate")).toDate(), QDate::currentDate());
        const QString stored = Column(4, QStringLiteral("Password")).toString();
        // Two halves of one rule: the readable password is nowhere in the column, and what is
        // there verifies against the typed password without its outer blanks.
        QVERIFY(!stored.contains(QStringLiteral("new pass")));
        QVERIFY(VerifyPassword(stored, QStringLiteral("new pass 7")));
        QVERIFY(Box(form.get(), "txtPassword")->text().isEmpty());
        QCOMPARE(Box(form.get(), "txtUpdate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));

        form.reset();
        gUsersRecordset.Close();
        // The name is given in lower case although MMOSS is stored, so the login must accept it
        // without regard to case.
        QVERIFY(SignsIn(QStringLiteral("mmoss"), QStringLiteral("new pass 7"), 4));
    }

    // Saves that the form refuses keep the form in its mode with the typed
    // values, and store nothing.
    void refusedNewUser_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The typed "plee" turns into PLEE on leaving the box and meets the login name of user 2.
        // The next row adds blanks, which must not make the name count as a new one.
        QTest::newRow("login name taken") << "plee" << "whatever 1" << QStringLiteral("This User already exists in the database.\r\nUpdate Canceled.");
        QTest::newRow("login name taken, blanks around it") << "  plee " << "whatever 1" << QStringLiteral("This User already exists in the database.\r\nUpdate Canceled.");
        // Three blanks are nothing once trimmed, so they are refused like an empty box. A new user
        // has no earlier password to fall back on, unlike in Modify.
        QTest::newRow("no password") << "NEWBIE" << "   " << QStringLiteral("Password is a required field");
    }

    void refusedNewUser()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        Press(form.get(), "new");
        Type(form.get(), "txtFirstName", QStringLiteral("Nat"));
        Type(form.get(), "txtLastName", QStringLiteral("New"));
        ChooseListed(form.get(), "cboType", QStringLiteral("PROVIDER"));
        Type(form.get(), "txtUserName", userName);
        Type(form.get(), "txtPassword", password);
        form->Menu(QStringLiteral("mnuSave"))->trigger();

        QCOMPARE(messages.Shown().size(), 1);
        // QTEST looks up the expected value in the named data column, which is why message is not
        // fetched above.
        QTEST(messages.Prompts().value(0), "message");
        QCOMPARE(UserCount(), 3L);
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Nat"));
        // The refusal leaves the box as it was after typing: "  plee " still stands there as "
        // PLEE ", with its blanks.
        QCOMPARE(Box(form.get(), "txtUserName")->text(), userName.toUpper());
    }

    void changedLoginNameMayNotBeAnothersUsers()
    {
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        // Moves to user 3, whose own login name is ZOE, so that PLEE belongs to somebody else.
        Press(form.get(), "movelast");  // Young, ZOE
        Press(form.get(), "modify");
        Type(form.get(), "txtUserName", QStringLiteral("PLEE"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("This User already exists in the database.\r\nUpdate Canceled.")});
        QCOMPARE(Column(3, QStringLiteral("UserName")).toString(), QStringLiteral("ZOE"));
        QCOMPARE(gRecordMode[0], int(ModeModify));

        // Saving its own name again is no duplicate.
        Type(form.get(), "txtUserName", QStringLiteral("zoe"));
        // Gives the second save a visible effect: finding x9 in the row shows that the record was
        // really written.
        Type(form.get(), "txtExt", QStringLiteral("x9"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        // The recorder lives for the whole case and still holds the first refusal, so a count of 1
        // means that the second save added no message.
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(Column(3, QStringLiteral("Ext")).toString(), QStringLiteral("x9"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // Changing only the type enables Save; a type above 0 makes the user
    // active, a type of 0 or less leaves the flag as it was. The password
    // box stays empty throughout and the stored password is kept.
    void changeType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("isActive");
        QTest::addColumn<bool>("canSignIn");
        // User 2 starts with type 1 and IsActive False. Code 3 is above 0, so the save must turn
        // the flag to -1.
        QTest::newRow("active") << "DATA ENTRY" << 3 << -1 << true;
        // Code 0 leaves the flag at its starting 0, and the login then refuses the user although
        // the password is still right.
        QTest::newRow("retired") << "INACTIVE" << 0 << 0 << false;
    }

    void changeType()
    {
        QFETCH(QString, type);
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        // Read before the edit so the exact stored text can be compared afterwards; that is
        // stricter than checking that the password still verifies.
        const QString hashBefore = Column(2, QStringLiteral("Password")).toString();
        Press(form.get(), "movenext");  // Lee, PLEE (IsActive false)
        Press(form.get(), "modify");
        // Entering Modify alone leaves Save disabled. The later Press on save therefore works only
        // because choosing another type marked the record as changed.
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("save"))->isEnabled());
        ChooseListed(form.get(), "cboType", type);
        QVERIFY(gDataChanged);
        Press(form.get(), "save");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QTEST(Column(2, QStringLiteral("UserType")).toInt(), "code");
        QTEST(Column(2, QStringLiteral("IsActive")).toInt(), "isActive");
        QCOMPARE(Column(2, QStringLiteral("Password")).toString(), hashBefore);
        QCOMPARE(Column(2, QStringLiteral("Email")).toString(), QStringLiteral("pat@example.org"));
        // The movement went to the second row, so showing PLEE again means that the save did not
        // fall back to the first user.
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("PLEE"));  // back on the same row

        form.reset();
        gUsersRecordset.Close();
        QTEST(SignsIn(QStringLiteral("PLEE"), kOldPassword, 2), "canSignIn");
    }

    // In modify mode an empty password box keeps the current password; a
    // typed one replaces it.
    void passwordOnChange_data()
    {
        // The column typed is what goes into the box, signsInWith must work afterwards, and
        // refused must fail. An empty refused means there is no old password to try. The second
        // row has outer blanks, which the save drops: " Fresh 99 " signs in as "Fresh 99".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("signsInWith");
        QTest::addColumn<QString>("refused");
        QTest::newRow("empty box keeps it") << "" << kOldPassword << "";
        QTest::newRow("typed replaces it") << " Fresh 99 " << "Fresh 99" << kOldPassword;
    }

    void passwordOnChange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, signsInWith);
        QFETCH(QString, refused);
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        Press(form.get(), "movelast");  // ZOE
        Press(form.get(), "modify");
        // Changing the name gives the save something to store in the row where the password box
        // stays empty.
        Type(form.get(), "txtFirstName", QStringLiteral("Zoey"));
        // With nothing to type the box is not touched at all, as when a user skips it.
        if (!typed.isEmpty())
            Type(form.get(), "txtPassword", typed);
        Press(form.get(), "save");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Column(3, QStringLiteral("Name")).toString(), QStringLiteral("Zoey Young"));
        QVERIFY(Box(form.get(), "txtPassword")->text().isEmpty());

        form.reset();
        gUsersRecordset.Close();
        QVERIFY(SignsIn(QStringLiteral("ZOE"), signsInWith, 3));
        // After a replacement the old password must stop working; otherwise the first sign-in
        // would not prove that it was replaced.
        if (!refused.isEmpty())
            QVERIFY(!SignsIn(QStringLiteral("ZOE"), refused, 3));
    }

    // Telephone, e-mail and job title take typing only in New and Modify,
    // like the names: in browse mode nothing typed would be stored.
    void optionalFieldsOpenOnlyInAnEdit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("takesTyping");
        QTest::newRow("browsing") << "" << false;
        QTest::newRow("new") << "new" << true;
        QTest::newRow("modify") << "modify" << true;
    }

    void optionalFieldsOpenOnlyInAnEdit()
    {
        QFETCH(QString, command);
        QFETCH(bool, takesTyping);
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        Press(form.get(), "movelast");  // Young, ZOE
        // The browsing row has an empty command and stays in the mode the screen opened in.
        if (!command.isEmpty())
            Press(form.get(), command.toLatin1().constData());
        // Covers text boxes and a list. txtFirstName is the yardstick, since the optional fields
        // are to behave like the names.
        for (const char* name : {"txtExt", "txtEmail", "cboJobTitle", "txtFirstName"}) {
            auto* widget = form->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(widget);
            auto* list = qobject_cast<QComboBox*>(widget);
            // Reads the visible text of either kind of widget. The static_cast holds because the
            // names in the loop that are not lists are line edits.
            auto shown = [&] { return list ? list->currentText() : static_cast<QLineEdit*>(widget)->text(); };
            const QString before = shown();
            widget->setFocus();
            // A list changes with the Down key, which selects the next entry, while a box takes
            // typed characters. Real key events are used because setText would get past a
            // read-only box.
            if (list)
                QTest::keyClick(widget, Qt::Key_Down);
            else
                QTest::keyClicks(widget, QStringLiteral("x7"));
            // Compares two truth values: while browsing nothing may change (false == false), in
            // New and Modify the text must change (true == true).
            QVERIFY2((shown() != before) == takesTyping, name);
        }
        // The flag that enables Save must agree with the widgets: keys that were ignored may not
        // mark the record as changed.
        QCOMPARE(gDataChanged, takesTyping);
        QVERIFY(messages.Shown().isEmpty());
    }

    // New starts with the names; Modify with the type, the usual change.
    void focusOfTheEdit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focus");
        QTest::newRow("new") << "new" << "txtFirstName";
        QTest::newRow("modify") << "modify" << "cboType";
    }

    void focusOfTheEdit()
    {
        QFETCH(QString, command);
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        Press(form.get(), command.toLatin1().constData());
        // focusWidget names the child that has or would get the focus in this window, so the check
        // does not depend on the window being active. It can be null, hence this test before the
        // name is read.
        QVERIFY(form->focusWidget());
        QTEST(form->focusWidget()->objectName(), "focus");
    }

    // ------------------------------------------------------------ frmPassword

    void changesTheOwnInformation()
    {
        ScriptedMessages messages;
        // Set before the screen opens, because frmPassword finds its single row through the
        // signed-in user.
        TestSession().gUserID = 2;
        std::unique_ptr<frmPassword> form(OpenScreen<frmPassword>());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("PLEE"));
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Pat"));
        QVERIFY(Box(form.get(), "txtPassword")->text().isEmpty());
        Press(form.get(), "modify");
        QVERIFY(Box(form.get(), "txtUserName")->isReadOnly());  // the login name is never changed
        Type(form.get(), "txtFirstName", QStringLiteral(" Patricia "));
        Type(form.get(), "txtPassword", QStringLiteral(" Mine 123 "));
        Type(form.get(), "txtExt", QStringLiteral(" 555 "));
        Press(form.get(), "save");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Patricia"));
        QVERIFY(Box(form.get(), "txtPassword")->text().isEmpty());
        QCOMPARE(Column(2, QStringLiteral("FirstName")).toString(), QStringLiteral("Patricia"));
        // Only the first name was typed; the full name is rebuilt from it and the unchanged last
        // name.
        QCOMPARE(Column(2, QStringLiteral("Name")).toString(), QStringLiteral("Patricia Lee"));
        QCOMPARE(Column(2, QStringLiteral("Ext")).toString(), QStringLiteral("555"));
        QCOMPARE(Column(2, QStringLiteral("UserName")).toString(), QStringLiteral("PLEE"));
        // The type is not among the values edited here and must come through the save unchanged.
        QCOMPARE(Column(2, QStringLiteral("UserType")).toInt(), 1);
        QCOMPARE(Column(2, QStringLiteral("DateOfLastUpdate")).toDate(), QDate::currentDate());
        QCOMPARE(Column(3, QStringLiteral("FirstName")).toString(), QStringLiteral("Zoe"));  // nobody else's row

        form.reset();
        gUsersRecordset.Close();
        // User 2 was inserted with type 1 and IsActive False, and the login is still expected to
        // accept the new password. The old one must then be refused.
        QVERIFY(SignsIn(QStringLiteral("PLEE"), QStringLiteral("Mine 123"), 2));
        QVERIFY(!SignsIn(QStringLiteral("PLEE"), kOldPassword, 2));
    }

    // The screen shows one row, the user's own: its menu bar holds File and
    // Help only, and the keys of moving between rows do nothing.
    void ownInformationHasNoNavigation()
    {
        ScriptedMessages messages;
        TestSession().gUserID = 2;
        std::unique_ptr<frmPassword> form(OpenScreen<frmPassword>());
        QStringList shown;
        // Menus that do not apply may still be in the bar but hidden, so only visible ones are
        // collected. The texts include the & that marks the access key.
        for (QAction* menu : form->menuBar()->actions())
            if (menu->isVisible())
                shown << menu->text();
        QCOMPARE(shown, (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
        // The Ctrl keys go to the form itself. Afterwards there must be no message, the same user
        // and still browse mode.
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
            QTest::keyClick(form.get(), key, Qt::ControlModifier);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("PLEE"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    void refusedStoreKeepsTheTypedValues()
    {
        ScriptedMessages messages;
        TestSession().gUserID = 3;
        std::unique_ptr<frmPassword> form(OpenScreen<frmPassword>());
        const QString hashBefore = Column(3, QStringLiteral("Password")).toString();
        Press(form.get(), "modify");
        Type(form.get(), "txtLastName", QStringLiteral("Younger"));
        Type(form.get(), "txtPassword", QStringLiteral("Other 456"));
        // This trigger makes every UPDATE of the table fail inside the database. The save thus
        // meets a real error from the statement, after the form's own checks have passed.
        TestSession().gDataConnection->Execute(QStringLiteral("CREATE TRIGGER refuse_users BEFORE UPDATE ON UserNames "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Press(form.get(), "save");  // must not end the program

        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Your changes could not be saved.\r\n"
                                                                "The database refused the changes.\r\n"
                                                                "Press Save to try again or Cancel to show the stored values.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtLastName")->text(), QStringLiteral("Younger"));
        // The typed password stays in the box here, unlike after a successful save, so that a
        // second attempt needs no retyping.
        QCOMPARE(Box(form.get(), "txtPassword")->text(), QStringLiteral("Other 456"));
        QCOMPARE(Column(3, QStringLiteral("LastName")).toString(), QStringLiteral("Young"));
        QCOMPARE(Column(3, QStringLiteral("Password")).toString(), hashBefore);

        // Once the database takes it again, the same values are saved.
        TestSession().gDataConnection->Execute(QStringLiteral("DROP TRIGGER refuse_users"));
        // Nothing is typed again between the two attempts: the form must still hold the values and
        // keep Save enabled. The message count of 1 below is the earlier refusal alone.
        Press(form.get(), "save");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Column(3, QStringLiteral("LastName")).toString(), QStringLiteral("Younger"));
        QVERIFY(VerifyPassword(Column(3, QStringLiteral("Password")).toString(), QStringLiteral("Other 456")));
    }

    void missingOwnRowOffersOnlyReturn()
    {
        ScriptedMessages messages;
        // No user has this ID, so the screen opens without a record. Modify must be disabled, and
        // Return is the way out.
        TestSession().gUserID = 77;
        std::unique_ptr<frmPassword> form(OpenScreen<frmPassword>());
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(Box(form.get(), "txtUserName")->text().isEmpty());
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("modify"))->isEnabled());
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("return"))->isEnabled());
        QVERIFY(messages.Shown().isEmpty());
    }
};

// The administrators of a site, on the embedded database and, when a test
// server is given, on MariaDB: the shipped ADMIN (ID 1) and BOSS (ID 2), both
// of type 9, and a provider; the list order is Administrator, Boss, Lee.
class TestAdministrators : public QObject {
    Q_OBJECT

public:
    // The backend name is passed in so that the same cases can run on different databases;
    // initTestCase turns it into a connection.
    explicit TestAdministrators(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Lives as long as the class, unlike the folder of TestUsers: the database is built once and
    // init only puts its rows back.
    TestFolder m_folder;
    // Used by init for each case, by the second connection that plays another workstation, and by
    // the setpassword program, so they all work on the same database.
    QString m_connect;
    // Made once and written into each of the three rows by init, so every administrator and the
    // provider start with kOldPassword.
    QString m_hash;

    static QString LastAdministratorMessage()
    {
        return QStringLiteral("At least one active administrator must remain.\r\nUpdate Canceled.");
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder.Path();  // the run log stays in the test's folder
        gExeName = QStringLiteral("Intake");
        // An empty result means that this backend has no server to run on. Skipping inside
        // initTestCase skips all cases of the class, not just this function.
        m_connect = FixtureConnection(m_backend, QStringLiteral("users_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        gDatabaseType = m_backend == QLatin1String("mariadb") ? 5 : 2;
        TestSession().gDataConnect = m_connect;
        OpenControlFile(m_folder);
        m_hash = HashPassword(kOldPassword);
    }

    // The control database is opened once in initTestCase and serves all cases, so it is closed
    // here and not in cleanup.
    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        // Removes the users of the previous case first, since the inserts below use the fixed IDs
        // 2 and 3. User 1 is kept and only gets back the type, first name and password that cases
        // change.
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM UserNames WHERE ID > 1"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE UserNames SET UserType = 9, FirstName = 'System', [Password] = ? "
                                                "WHERE ID = 1"),
                                 {m_hash});
        TestSession().gDataConnection->Execute(
            QStringLiteral("INSERT INTO UserNames (ID, UserName, [Password], FirstName, LastName, [Name], UserType, "
                           "IsActive, Manager) VALUES (2, 'BOSS', ?, 'Bea', 'Boss', 'Bea Boss', 9, True, 0)"),
            {m_hash});
        TestSession().gDataConnection->Execute(
            QStringLiteral("INSERT INTO UserNames (ID, UserName, [Password], FirstName, LastName, [Name], UserType, "
                           "IsActive, Manager) VALUES (3, 'PLEE', ?, 'Pat', 'Lee', 'Pat Lee', 1, True, 0)"),
            {m_hash});
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        gUsersRecordset.Close();
        TestSession().gDataConnection.reset();
    }

    // The last administrator keeps the type: the refusal leaves the form in
    // Modify with what was typed, the focus on the type and the row as it
    // was; a save that keeps the type goes through.
    void lastAdministratorStays_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("made inactive") << "INACTIVE";
        QTest::newRow("made a provider") << "PROVIDER";
    }

    void lastAdministratorStays()
    {
        QFETCH(QString, type);
        // Demotes BOSS, which leaves ADMIN as the only user of type 9 before the screen reads its
        // rows.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE UserNames SET UserType = 1 WHERE ID = 2"));
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());
        QCOMPARE(Box(form.get(), "txtUserName")->text(), QStringLiteral("ADMIN"));
        Press(form.get(), "modify");
        // A second change beside the type, to show that the refusal keeps all typed values in the
        // form and stores none of them.
        Type(form.get(), "txtFirstName", QStringLiteral("Sys"));
        ChooseListed(form.get(), "cboType", type);
        Press(form.get(), "save");

        QCOMPARE(messages.Prompts(), QStringList{LastAdministratorMessage()});
        // The check and the update share a transaction, and a refusal has to end it; one left open
        // would keep its locks and swallow the later save.
        QVERIFY(!TestSession().gDataConnection->InTransaction());
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(List(form.get(), "cboType")->currentText(), type);
        QCOMPARE(Box(form.get(), "txtFirstName")->text(), QStringLiteral("Sys"));
        QVERIFY(form->focusWidget());
        QCOMPARE(form->focusWidget()->objectName(), QStringLiteral("cboType"));
        QCOMPARE(Column(1, QStringLiteral("UserType")).toInt(), 9);
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("System"));

        // With the type back at administrator, the same edit may be saved, and the first name
        // typed before the refusal is stored with it.
        ChooseListed(form.get(), "cboType", QStringLiteral("ADMINISTRATOR"));
        Press(form.get(), "save");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Sys"));

        form.reset();
        gUsersRecordset.Close();
        QVERIFY(SignsIn(QStringLiteral("ADMIN"), kOldPassword, 1));
        // Signing in must grant the access level of the kept type, 9, and not merely let the user
        // in.
        QCOMPARE(TestSession().gUserAccess[0], 9);
    }

    // One of two administrators may go. The check counts in the database
    // when Save is chosen, so another workstation's change stored after this
    // screen read its rows counts too.
    void otherAdministrators_data()
    {
        QTest::addColumn<bool>("otherDemotedMeanwhile");
        QTest::addColumn<int>("storedType");
        // ADMIN is made inactive in both rows. While BOSS is still an administrator the change is
        // stored as 0; if BOSS was demoted first it is refused and the 9 stays.
        QTest::newRow("one of two") << false << 0;
        QTest::newRow("the other one demoted meanwhile") << true << 9;
    }

    void otherAdministrators()
    {
        QFETCH(bool, otherDemotedMeanwhile);
        ScriptedMessages messages;
        std::unique_ptr<frmUsers> form(OpenScreen<frmUsers>());  // both are administrators here
        Press(form.get(), "modify");
        ChooseListed(form.get(), "cboType", QStringLiteral("INACTIVE"));
        if (otherDemotedMeanwhile) {
            // A separate connection that is closed at the end of this block, so its change is
            // finished before Save. The open form still holds the rows it read earlier, when both
            // were administrators.
            Connection otherWorkstation;
            otherWorkstation.Open(m_connect);
            otherWorkstation.Execute(QStringLiteral("UPDATE UserNames SET UserType = 0 WHERE ID = 2"));
        }
        Press(form.get(), "save");

        QVERIFY(!TestSession().gDataConnection->InTransaction());  // stored or refused, nothing is left pending
        QTEST(Column(1, QStringLiteral("UserType")).toInt(), "storedType");
        if (otherDemotedMeanwhile) {
            QCOMPARE(messages.Prompts(), QStringList{LastAdministratorMessage()});
            QCOMPARE(gRecordMode[0], int(ModeModify));
        } else {
            QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
        }
    }

    // setpassword stores the password of any user; with --admin it also makes
    // the user an active administrator, the way back in when none is left.
    void setpasswordRecovers_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("signsIn");
        // Without the flag the program still succeeds and stores the password, but warns that the
        // user cannot sign in. With --admin there is no warning.
        QTest::newRow("password only") << QStringList{} << 0
                                       << "setpassword: ADMIN is inactive (user type 0) and cannot sign in; "
                                          "--admin makes it an active administrator\n"
                                       << false;
        QTest::newRow("an administrator again") << QStringList{QStringLiteral("--admin")} << 9 << "" << true;
    }

    void setpasswordRecovers()
    {
        QFETCH(QStringList, flags);
        QFETCH(bool, signsIn);
        // Leaves the database without any active administrator, the state in which the screens
        // offer no way back.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE UserNames SET UserType = 0, IsActive = False WHERE ID IN (1, 2)"));
        QProcess tool;
        // The helper gets the process before it starts and returns the argument that names the
        // database. Flags come before it, and the login name follows in lower case although ADMIN
        // is stored.
        tool.start(QStringLiteral(INTAKE_SETPASSWORD),
                   flags + QStringList{GivePasswordThroughEnvironment(tool, m_connect), QStringLiteral("admin")});
        QVERIFY(tool.waitForStarted(-1));
        // The password goes in through standard input with blanks around it, and the check below
        // expects it stored without them.
        tool.write(" Way back 3 \n");
        // Ends the input, so a program that reads to the end does not wait for more.
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(-1));
        QCOMPARE(tool.exitCode(), 0);
        QTEST(QString::fromLocal8Bit(tool.readAllStandardError()), "note");

        QTEST(Column(1, QStringLiteral("UserType")).toInt(), "storedType");
        // Tests for any nonzero value, so it does not depend on how a backend writes True.
        QCOMPARE(Column(1, QStringLiteral("IsActive")).toInt() != 0, signsIn);
        // Checked in both rows: the password is stored even where the user stays inactive and the
        // login refuses it.
        QVERIFY(VerifyPassword(Column(1, QStringLiteral("Password")).toString(), QStringLiteral("Way back 3")));
        QCOMPARE(Column(2, QStringLiteral("UserType")).toInt(), 0);  // nobody else
        QCOMPARE(SignsIn(QStringLiteral("ADMIN"), QStringLiteral("Way back 3"), 1), signsIn);
        if (signsIn)
            QCOMPARE(TestSession().gUserAccess[0], 9);
    }

    void setpasswordRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // The exit codes tell the failures apart: 2 for a command line that is not understood, 1
        // for a user that is not found.
        QTest::newRow("unknown flag") << QStringList{QStringLiteral("--boss"), QStringLiteral("DB"), QStringLiteral("admin")} << 2;
        QTest::newRow("unknown user") << QStringList{QStringLiteral("--admin"), QStringLiteral("DB"), QStringLiteral("nobody")} << 1;
    }

    void setpasswordRefuses()
    {
        QFETCH(QStringList, arguments);
        QProcess tool;
        // DB in the data rows is a placeholder, because the connection is known only at run time.
        // The replacement also looks inside the other arguments, so none of them may contain these
        // two capitals.
        arguments.replaceInStrings(QStringLiteral("DB"), GivePasswordThroughEnvironment(tool, m_connect));
        tool.start(QStringLiteral(INTAKE_SETPASSWORD), arguments);
        QVERIFY(tool.waitForStarted(-1));
        tool.write("Way back 3\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(-1));
        QTEST(tool.exitCode(), "exitCode");
        QCOMPARE(Column(1, QStringLiteral("UserType")).toInt(), 9);
        // After either refusal the old password of ADMIN must still verify, although a new one was
        // sent to the program.
        QVERIFY(VerifyPassword(Column(1, QStringLiteral("Password")).toString(), kOldPassword));
    }
};

// qExec returns the number of failed cases, so the sum is zero only when both classes pass on each
// backend that ran.
int main(int argc, char** argv)
{
    // The application object must exist before any widget is created and has to outlive both test
    // classes.
    QApplication app(argc, argv);
    int failures = 0;
    {
        TestUsers users;
        failures += QTest::qExec(&users, argc, argv);
    }
    failures += RunOnEachBackend<TestAdministrators>(argc, argv);
    return failures;
}
#include "tst_users.moc"
