// The login screen and the password hashes behind it, on the shipped data
// database (built from db/data.sql) with a few users added, on the embedded
// database and, when a test server is given, on MariaDB.
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "services/PasswordHash.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "shell/frmLogin.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;

namespace {

// Capitals and blanks are part of it: refused() types the same words in lower case and must fail.
const QString kPassword = QStringLiteral("Blue sky 42");
// %1 is the running number of the failed attempt, so the prompts also show how the screen counts.
const QString kLoginError = QStringLiteral("Login Error!\r\nUnable to locate a User with a matching password (%1)");

// One row for the UserNames table. Null pointers and empty QVariants end up as NULL columns, which
// is how the tests reach the cases with missing values.
struct TestUser {
    long id;
    const char* userName;
    const char* firstName;  // nullptr: no value
    const char* lastName;
    // Zero and negative types mark inactive users, who are refused even with the right password.
    int userType;
    const char* ext;
    QVariant departmentNo;
    int manager;
    QVariant mgrId;
    // When false the Password column stays NULL, and nobody can sign in under that name.
    bool withPassword;
};

// Users beside the shipped administrator. PLEE works under manager 20, who
// has two placeholder users (30 first); SOLO has no manager, extension or
// department; "TWIN" and "twin" share one name and one password.
const QList<TestUser>& Users()
{
    // Placeholder 31 comes before 30 on purpose: the screen must pick the one expected by ID, not
    // the one inserted first. O'HARA has manager 21, who has no placeholder, so that the lookup
    // finds nothing.
    static const QList<TestUser> users{
        {10, "PLEE", "Pat", "Lee", 1, "x1234", 4, 0, 20, true},
        {11, "SOLO", nullptr, "Solo", 3, nullptr, {}, 0, {}, true},
        {12, "GONE", "Gail", "Gone", 0, nullptr, {}, 0, {}, true},
        {13, "RETIRED", "Rita", "Retired", -1, nullptr, {}, 0, {}, true},
        {14, "O'HARA", "Sean", "O'Hara", 7, nullptr, {}, 0, 21, true},
        {15, "TWIN", "Tom", "One", 1, nullptr, {}, 0, {}, true},
        {16, "twin", "Tim", "Two", 7, nullptr, {}, 0, {}, true},
        {20, "BOSS", "Bea", "Boss", 9, "x100", 2, 1, 20, true},
        {31, "UNASSIGNED2", "Unassigned", "Two", 1, nullptr, {}, 0, 20, false},
        {30, "UNASSIGNED1", "Unassigned", "One", 1, nullptr, {}, 0, 20, false},
    };
    return users;
}

// Keeps a missing text apart from an empty one: nullptr becomes NULL in the database.
QVariant TextOrNull(const char* text) { return text ? QVariant(QString::fromUtf8(text)) : QVariant(); }

// The screen as the caller shows it, with both boxes filled in.
frmLogin* OpenLogin(const QString& userName, const QString& password)
{
    // The screen has no parent. Tests in which it unloads itself hold it in a QPointer; where it
    // stays open, the test deletes it or keeps it in a unique_ptr.
    auto* login = new frmLogin(TestSession());
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(userName);
    login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
    return login;
}

// Needed before each further try, because a refused attempt empties the password box.
void Retype(frmLogin* login, const QString& userName, const QString& password)
{
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(userName);
    login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
}

// Deletions the screen left for the event loop.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Another user's values, as after an earlier sign-on.
void SetPreviousUser()
{
    // None of these values is expected by a signIn() row, except the manager flag 1 for BOSS. A
    // field the sign-on forgets to set, or one a refusal changes by mistake, therefore shows up.
    TestSession().gUserID = 99;
    TestSession().gUserName = QStringLiteral("EARLIER");
    TestSession().gUserFullName = QStringLiteral("Earlier User");
    // The first number is the user type, the second the manager flag.
    TestSession().gUserAccess = {9, 1};
    TestSession().gManagerID = 77;
    TestSession().gUserExt = QStringLiteral("x999");
    TestSession().gUserDepartmentNo = 55;
    TestSession().gUnassignedUserID = 88;
}

} // namespace

// Runs the same tests against whichever database the constructor names. The database and its users
// are set up once in initTestCase() and shared by the tests, which only read them; the signed-on
// user and the message script are renewed for each test. Screens delete themselves through the
// event loop, so the tests run the deferred deletes before they check whether a screen is gone.
class TestLogin : public QObject {
    Q_OBJECT

public:
    explicit TestLogin(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Lives as long as the test object, so the settings and other files in it last through all
    // tests.
    TestFolder m_folder;
    QString m_connect;
    // Renewed for each test, so counts and prompts start from nothing.
    std::unique_ptr<ScriptedMessages> m_messages;

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder.Path();  // the run log stays in the test's folder
        gExeName = QStringLiteral("Intake");
        m_connect = FixtureConnection(m_backend, QStringLiteral("login_test"), ShippedStatements("data.sql"), m_folder);
        // Skipping here skips all tests for this backend, since QTest runs none of them after a
        // skip in initTestCase().
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        gDatabaseType = m_backend == QLatin1String("mariadb") ? 5 : 2;
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(m_connect);
        // One hash serves every user with a password. The password alone therefore never tells
        // users apart; the name has to.
        const QString hash = HashPassword(kPassword);
        QVERIFY(!hash.isEmpty());
        for (const TestUser& u : Users()) {
            // The values go in as parameters, so the apostrophe in O'HARA needs no quoting. Their
            // order must follow the column list.
            TestSession().gDataConnection->Execute(
                QStringLiteral("INSERT INTO UserNames (ID, UserName, [Password], FirstName, LastName, UserType, Ext, "
                               "DepartmentNo, Manager, MgrID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {static_cast<qlonglong>(u.id), QString::fromUtf8(u.userName), u.withPassword ? QVariant(hash) : QVariant(),
                 TextOrNull(u.firstName), TextOrNull(u.lastName), u.userType, TextOrNull(u.ext), u.departmentNo, u.manager,
                 u.mgrId});
        }
    }

    void cleanupTestCase()
    {
        // The recordset is global and outlives this object, so it is closed before the connection
        // goes.
        gUsersRecordset.Close();
        TestSession().gDataConnection.reset();
    }

    // Runs before each test and each data row, so every sign-on starts with somebody else's values
    // in the session.
    void init()
    {
        m_messages = std::make_unique<ScriptedMessages>();
        SetPreviousUser();
    }

    void cleanup()
    {
        // Unloading may only queue the deletions, so they are run right after. The message script
        // goes last and can still catch a box raised while the screens close.
        ScreenRegistry::UnloadAll();
        RunDeferredDeletes();
        m_messages.reset();
    }

    // ------------------------------------------------------------ hashes

    void hashRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("secret");
        QTest::newRow("letters beyond ASCII") << QStringLiteral("pässwörd-ÆØÅ-日本");
        QTest::newRow("quotes and blanks") << QStringLiteral(" O'Brien \"; DROP TABLE UserNames; -- ");
        QTest::newRow("one character") << QStringLiteral("§");
    }

    void hashRoundTrip()
    {
        // One run is enough: hashing uses no database, so the other backend would only repeat it.
        if (m_backend != QLatin1String("sqlite"))
            QSKIP("the hash does not depend on the database");
        QFETCH(QString, password);
        const QString hash = HashPassword(password);
        // The hash names its own method at the front, in the usual form for Argon2 hashes.
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!hash.contains(password));
        QVERIFY(VerifyPassword(hash, password));
        // Wrong passwords, however close, are refused.
        QStringList wrong{password + u'1', u' ' + password, password.left(password.size() - 1)};
        // Only added when it differs. "§" has no capital form, so its upper case is the right
        // password and would wrongly be listed as a wrong one.
        if (password.toUpper() != password)
            wrong << password.toUpper();
        // For the one-character password, the shortened guess is an empty text, which must be
        // refused as well.
        for (const QString& guess : wrong)
            QVERIFY2(!VerifyPassword(hash, guess), qPrintable(guess));
        QVERIFY(!VerifyPassword(hash, {}));
        // Every hash has a salt of its own: the same password hashes differently.
        const QString again = HashPassword(password);
        // The two hashes differ in text, so a password can only be checked with VerifyPassword(),
        // never by hashing it again and comparing.
        QVERIFY(again != hash);
        QVERIFY(VerifyPassword(again, password));
    }

    // In three of the four rows the typed text equals the stored one, so a plain comparison would
    // let them in. A stored value that is no hash must be refused all the same.
    void storedValuesThatAreNoHashNeverMatch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("never set") << QString() << QStringLiteral("anything");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("the password in clear") << QStringLiteral("secret") << QStringLiteral("secret");
        QTest::newRow("an enciphered password") << QStringLiteral("$fh#&") << QStringLiteral("$fh#&");
    }

    void storedValuesThatAreNoHashNeverMatch()
    {
        if (m_backend != QLatin1String("sqlite"))
            QSKIP("the hash does not depend on the database");
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QVERIFY(!VerifyPassword(stored, typed));
    }

    // ------------------------------------------------------------ signing in

    void signIn_data()
    {
        // signIn() refers to the columns by these names. QTest also checks the type of each value,
        // which is why the long columns take 10L and not 10.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<long>("id");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<int>("userType");
        QTest::addColumn<int>("manager");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("departmentNo");
        QTest::addColumn<long>("managerId");
        QTest::addColumn<long>("unassignedId");
        // The last number is the placeholder user: manager 20 has 30 and 31, and the lower ID is
        // expected.
        QTest::newRow("as stored") << "PLEE" << 10L << "PLEE" << "Pat Lee" << 1 << 0 << "x1234" << 4 << 20L << 30L;
        // The session gets the name as stored, "PLEE", not as it was typed.
        QTest::newRow("other letter case") << "pLee" << 10L << "PLEE" << "Pat Lee" << 1 << 0 << "x1234" << 4 << 20L << 30L;
        // Blanks typed around the name are no part of it.
        QTest::newRow("blanks around the name")
            << "  plee " << 10L << "PLEE" << "Pat Lee" << 1 << 0 << "x1234" << 4 << 20L << 30L;
        // BOSS has himself as manager, ID 20, and so gets the same placeholder as PLEE.
        QTest::newRow("manager") << "boss" << 20L << "BOSS" << "Bea Boss" << 9 << 1 << "x100" << 2 << 20L << 30L;
        // Manager 21 is taken over although no placeholder works under him; the placeholder ID
        // then becomes 0 and does not keep the earlier 88.
        QTest::newRow("apostrophe, manager without placeholder")
            << "O'Hara" << 14L << "O'HARA" << "Sean O'Hara" << 7 << 0 << "" << 0 << 21L << 0L;
        // Empty columns clear what the previous user left behind.
        QTest::newRow("no first name, manager, extension or department")
            << "SOLO" << 11L << "SOLO" << "Solo" << 3 << 0 << "" << 0 << 0L << 0L;
    }

    void signIn()
    {
        QFETCH(QString, typed);
        // A QPointer turns null when the screen is deleted, which the last check below relies on.
        QPointer<frmLogin> login = OpenLogin(typed, kPassword);
        login->ValidateLogin();

        QVERIFY(m_messages->Shown().isEmpty());
        QTEST(TestSession().gUserID, "id");
        QTEST(TestSession().gUserName, "userName");
        // With no first name the full name is the last name alone, without a blank in front:
        // "Solo".
        QTEST(TestSession().gUserFullName, "fullName");
        QTEST(TestSession().gUserAccess[0], "userType");
        QTEST(TestSession().gUserAccess[1], "manager");
        QTEST(TestSession().gUserExt, "ext");
        QTEST(TestSession().gUserDepartmentNo, "departmentNo");
        QTEST(TestSession().gManagerID, "managerId");
        QTEST(TestSession().gUnassignedUserID, "unassignedId");
        QVERIFY(!gUsersRecordset.IsOpen());  // the hashes are not kept in memory
        // The screen hides at once but is deleted only when the deferred deletes run, so it can
        // still be used here.
        QVERIFY(login->isHidden());
        RunDeferredDeletes();
        QVERIFY(login.isNull());  // the screen unloads itself
    }

    void refused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        // Differs from the right password only in the case of the first letter.
        QTest::newRow("wrong password") << "PLEE" << "blue sky 42";
        QTest::newRow("unknown user") << "NOBODY" << kPassword;
        QTest::newRow("inactive type 0") << "GONE" << kPassword;
        QTest::newRow("inactive negative type") << "RETIRED" << kPassword;
        // The shipped administrator has no password yet, and typing the user name as the password
        // does not help.
        QTest::newRow("shipped administrator before a password is set") << "ADMIN" << "ADMIN";
        QTest::newRow("placeholder without password") << "UNASSIGNED1" << kPassword;
        // Pasted into a query as text, this name would close the quote and make the condition true
        // for every row. It must be looked up as a plain, unknown name.
        QTest::newRow("quote in the name") << "PLEE' OR ''='" << kPassword;
    }

    // Each reason for a refusal leads to the same box, so the message does not tell whether the
    // name exists, the user is inactive or the password is wrong.
    void refused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QPointer<frmLogin> login = OpenLogin(typed, password);
        login->ValidateLogin();

        QCOMPARE(m_messages->Shown().size(), 1);
        const MessageRequest box = m_messages->Shown().first();
        QCOMPARE(box.prompt, kLoginError.arg(1));
        QCOMPARE(box.style, vbOKOnly | vbExclamation);
        QCOMPARE(box.title, QStringLiteral("Login Screen"));
        QCOMPARE(login->FailedAttempts(), 1);
        // Only the password is cleared; the name stays exactly as typed.
        QVERIFY(login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text().isEmpty());
        QCOMPARE(login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->text(), typed);
        // 99 and "EARLIER" come from SetPreviousUser(): a refused attempt leaves the session as it
        // was.
        QCOMPARE(TestSession().gUserID, 99L);
        QCOMPARE(TestSession().gUserName, QStringLiteral("EARLIER"));
        RunDeferredDeletes();
        QVERIFY(!login.isNull());  // the screen stays for another try
        // The screen is still open and has no owner, so the test deletes it.
        delete login.data();
    }

    void emptyFields_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << kPassword << "A Login Name is required";
        // With both boxes empty, only the message about the name appears: the name is checked
        // first.
        QTest::newRow("no name, no password") << "" << "" << "A Login Name is required";
        // Blanks around a name are dropped, so a name of blanks alone counts as empty.
        QTest::newRow("only blanks for a name") << "   " << kPassword << "A Login Name is required";
        QTest::newRow("no password") << "PLEE" << "" << "A password is required";
    }

    void emptyFields()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        // An empty box never closes the screen, so the unique_ptr can own it without a second
        // deletion.
        std::unique_ptr<frmLogin> login(OpenLogin(typed, password));
        login->ValidateLogin();
        QFETCH(QString, message);
        QCOMPARE(m_messages->Prompts(), QStringList{message});
        // QCOMPARE needs the same type on both sides. The combined styles elsewhere are already
        // int; this single constant has to be cast.
        QCOMPARE(m_messages->Shown().first().style, int(vbOKOnly));
        QCOMPARE(m_messages->Shown().first().title, QStringLiteral("Login Screen"));
        QCOMPARE(login->FailedAttempts(), 0);  // not an attempt
        QCOMPARE(TestSession().gUserID, 99L);
    }

    // Backspace in either box deletes what is selected, or without a
    // selection the one character before the caret.
    void backspace_data()
    {
        // Both boxes hold "PLEE". Selecting two characters from position 1 removes "LE" and leaves
        // "PE"; the caret at 2 removes the "L" before it and leaves "PEE".
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");  // 0: the caret alone
        QTest::addColumn<QString>("expected");
        QTest::newRow("name, all selected") << "txtUserName" << 0 << 4 << "";
        QTest::newRow("name, part selected") << "txtUserName" << 1 << 2 << "PE";
        QTest::newRow("name, caret") << "txtUserName" << 2 << 0 << "PEE";
        QTest::newRow("password, all selected") << "txtPassword" << 0 << 4 << "";
        QTest::newRow("password, caret") << "txtPassword" << 4 << 0 << "PLE";
    }
    void backspace()
    {
        QFETCH(QString, box);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        std::unique_ptr<frmLogin> login(OpenLogin(QStringLiteral("PLEE"), QStringLiteral("PLEE")));
        auto* edit = login->findChild<QLineEdit*>(box);
        // A length of 0 must set the caret and not an empty selection, since the two cases take
        // different paths on Backspace.
        if (length > 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(start);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCoreApplication::sendPostedEvents();  // the keys a caret's Backspace sends
        QCOMPARE(edit->text(), expected);
    }

    void fourthFailureEndsTheProgram()
    {
        QPointer<frmLogin> login = OpenLogin(QStringLiteral("PLEE"), QStringLiteral("wrong"));
        for (int attempt = 1; attempt <= 3; ++attempt) {
            // Without retyping, the empty password box would bring up "A password is required",
            // which does not count as an attempt, and the limit would never be reached.
            Retype(login, QStringLiteral("PLEE"), QStringLiteral("wrong"));
            login->ValidateLogin();
        }
        Retype(login, QStringLiteral("PLEE"), QStringLiteral("wrong"));
        // The fourth failure leaves ValidateLogin() by an exception. If it returned instead, QFAIL
        // would report that.
        try {
            login->ValidateLogin();
            QFAIL("the fourth failure must end the program");
        } catch (const ProgramTerminated& end) {
            // Any code but 0 will do; cancelling the screen ends with 0 instead.
            QVERIFY(end.ExitCode() != 0);
        }
        // Five boxes in all: the error with the numbers 1 to 4, then the notice that the limit is
        // exceeded.
        QStringList expected;
        for (int count = 1; count <= 4; ++count)
            expected << kLoginError.arg(count);
        expected << QStringLiteral("Login limit exceeded.  Terminating");
        QCOMPARE(m_messages->Prompts(), expected);
        QCOMPARE(m_messages->Shown().last().style, vbOKOnly | vbCritical);
        QCOMPARE(TestSession().gUserID, 99L);
        RunDeferredDeletes();
        // The screen unloads itself on this way out too, so the test has nothing to delete.
        QVERIFY(login.isNull());
    }

    // The other side of the limit: after three failures the fourth try still counts in full, and a
    // right password signs the user in.
    void threeFailuresThenTheRightPassword()
    {
        QPointer<frmLogin> login = OpenLogin(QStringLiteral("BOSS"), QStringLiteral("wrong"));
        for (int attempt = 1; attempt <= 3; ++attempt) {
            Retype(login, QStringLiteral("BOSS"), QStringLiteral("wrong"));
            login->ValidateLogin();
        }
        Retype(login, QStringLiteral("BOSS"), kPassword);
        login->ValidateLogin();
        // Still three boxes, since a successful sign-on shows none.
        QCOMPARE(m_messages->Shown().size(), 3);
        QCOMPARE(m_messages->Prompts().last(), kLoginError.arg(3));
        QCOMPARE(TestSession().gUserID, 20L);
    }

    // Letter case is ignored, so "Twin" finds both users, and the shared password fits both. The
    // screen cannot tell who is meant, so it signs in neither and reports the duplicate.
    void duplicateUserNamesAreReported()
    {
        QPointer<frmLogin> login = OpenLogin(QStringLiteral("Twin"), kPassword);
        login->ValidateLogin();
        QCOMPARE(m_messages->Shown().size(), 1);
        const MessageRequest box = m_messages->Shown().first();
        QVERIFY2(box.prompt.contains(QStringLiteral("More than one user")), qPrintable(box.prompt));
        QCOMPARE(box.style, vbOKOnly | vbExclamation);
        QCOMPARE(box.title, QStringLiteral("Login Screen"));
        // A duplicate is not a failed attempt, so it brings nobody closer to the limit.
        QCOMPARE(login->FailedAttempts(), 0);
        QCOMPARE(TestSession().gUserID, 99L);
        QCOMPARE(TestSession().gUserName, QStringLiteral("EARLIER"));
        RunDeferredDeletes();
        QVERIFY(!login.isNull());
        // A wrong password for the shared name is an ordinary failure.
        Retype(login, QStringLiteral("TWIN"), QStringLiteral("wrong"));
        login->ValidateLogin();
        // The number is 1, which shows again that the duplicate before it was not counted.
        QCOMPARE(m_messages->Prompts().last(), kLoginError.arg(1));
        delete login.data();
    }

    // ------------------------------------------------------------ the modal showing

    void modalShowSignsInByKeyboard()
    {
        // ShowModal() gets the screen by name, so both forms need a factory first. A plain QWidget
        // is enough for the menu, of which only loading and visibility are checked.
        ScreenRegistry::Register(QStringLiteral("frmLogin"), [] { return new frmLogin(TestSession()); });
        ScreenRegistry::Register(QStringLiteral("MainMenu"), [] { return new QWidget; });
        gAppTitle = QStringLiteral("Client Intake");
        // What the screen looks like while it is up; the showing is always
        // ended, so a failed check cannot leave the modal loop running.
        QString caption;
        QString boxTitle;
        bool menuLoadedHidden = false;
        bool enterMovedOn = false;
        // ShowModal() does not return while the screen is up, so the typing is queued beforehand
        // and runs inside the modal loop. Results go into local variables and are checked
        // afterwards, because a failed QVERIFY in here would leave only the lambda.
        QTimer::singleShot(0, [&] {
            auto* login = ScreenRegistry::Find(QStringLiteral("frmLogin"));
            // Nothing is typed if the screen is not up; the variables keep their first values and
            // the checks after the showing fail.
            if (!login || !login->isVisible())
                return;
            caption = login->windowTitle();
            boxTitle = MessageTitle(login);
            QWidget* menu = ScreenRegistry::Find(QStringLiteral("MainMenu"));
            menuLoadedHidden = menu && !menu->isVisible();
            auto* name = login->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
            auto* password = login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
            QApplication::setActiveWindow(login);
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("plee"));
            QTest::keyClick(name, Qt::Key_Return);  // Enter moves on; it signs nobody in
            QCoreApplication::processEvents();       // the Tab it posts
            // Read before the click on cmdOkay, so it shows the effect of Enter alone: the screen
            // is still up and the password box has the focus.
            enterMovedOn = login->isVisible() && login->focusWidget() == password;
            QTest::keyClicks(password, kPassword);
            QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("cmdOkay")), Qt::LeftButton);
            if (login->isVisible())
                static_cast<QDialog*>(login)->done(QDialog::Rejected);
        });
        // Returns once the screen is hidden, either by the sign-on or by the done() above.
        ScreenRegistry::ShowModal(QStringLiteral("frmLogin"));
        QCOMPARE(caption, QStringLiteral("Client Intake - Login Screen"));
        QVERIFY(menuLoadedHidden);  // loaded, not shown, before anybody signed in
        QVERIFY(enterMovedOn);
        QCOMPARE(boxTitle, QStringLiteral("Login Screen"));  // the title of its boxes
        QCOMPARE(TestSession().gUserID, 10L);
        QCOMPARE(TestSession().gUserFullName, QStringLiteral("Pat Lee"));
        RunDeferredDeletes();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmLogin")));
    }

    void cancelEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        // The second text is a key that cancelEndsTheProgram() branches on; anything other than
        // "cmdCancel" and "close" presses Escape.
        QTest::newRow("Cancel") << "cmdCancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
    }

    void cancelEndsTheProgram()
    {
        QFETCH(QString, how);
        ScreenRegistry::Register(QStringLiteral("frmLogin"), [] { return new frmLogin(TestSession()); });
        // Queued before ShowModal() for the same reason as in modalShowSignsInByKeyboard(): the
        // lambda has to run while the modal loop does.
        QTimer::singleShot(0, [how] {
            auto* login = ScreenRegistry::Find(QStringLiteral("frmLogin"));
            if (how == QLatin1String("cmdCancel"))
                QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            else if (how == QLatin1String("close"))
                login->close();
            else
                QTest::keyClick(login, Qt::Key_Escape);
        });
        // Stays -1 if no ProgramTerminated arrives, so a showing that merely returns fails the
        // check for 0.
        int exitCode = -1;
        try {
            // The exception comes out of ShowModal() itself, so whoever shows the screen sees the
            // end of the program.
            ScreenRegistry::ShowModal(QStringLiteral("frmLogin"));
        } catch (const ProgramTerminated& end) {
            exitCode = end.ExitCode();
        }
        QCOMPARE(exitCode, 0);
        // Cancelling ends the program without a question or a message, and the session keeps the
        // earlier user.
        QVERIFY(m_messages->Shown().isEmpty());
        QCOMPARE(TestSession().gUserID, 99L);
    }
};

// The test class needs a backend name in its constructor, which QTEST_MAIN could not supply, since
// it builds the test object without arguments.
INTAKE_TEST_MAIN_EACH_BACKEND(TestLogin)

#include "tst_login.moc"
