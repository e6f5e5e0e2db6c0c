// The database-location dialog: choosing the driver and the database,
// connecting, leaving without a location, and what is stored in the settings.
#include "forms/controls/ControlKinds.h"
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "rules/Cipher.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/ServerSecrets.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "startup/frmDatabase.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// Matched together with the following vbCrLf in driverWithoutItsPlugin, so it has to be the whole
// first line of the message, without its line break.
const QString kUnsupportedFirstLine = QStringLiteral("The selected Database Type is not currently supported");

// Puts the globals, the dialog's static members and the replaceable hooks back to a known start.
// It runs at the head of OpenControl and again after each test, so a test must install its own
// hooks after OpenControl, or they are overwritten here.
void ResetState(const QString& programFolder)
{
    CloseAllDatabases();
    rtnCloseDatabase(TestSession());
    gIniSettings = IniSettings();
    gUseINIFile = false;
    TestSession().gDataConnect.clear();
    gProviderIndex = -1;
    gDatabaseFolder.clear();
    gNetworkFolder.clear();
    gProgramFolder = programFolder;
    gExeName = QStringLiteral("Intake");
    gAppTitle = QStringLiteral("Client Intake");
    // With these hooks null no location dialog is installed. Tests of the start-up loop therefore
    // call InstallDatabaseDialog once OpenControl has returned.
    gShowDatabaseDialog = nullptr;
    gTestDatabaseStatus = nullptr;
    // The driver number and saved connection string are static members that outlive each dialog
    // object. Without this reset a later test would begin with the previous test's choice.
    frmDatabase::mDriverNumber = 0;
    frmDatabase::mSavedConnect.clear();
    // Each plug-in counts as present, so choosing a driver does not depend on what the test
    // machine has installed. driverWithoutItsPlugin swaps in a stricter answer.
    gSqlPluginAvailable = [](const QString&) { return true; };
    // An empty path is the answer of a cancelled file dialog. The stub also keeps a real modal
    // file dialog from opening and waiting for a user.
    gOpenDatabaseFile = [](QWidget*, const QString&, const QString&) { return QString(); };
    // The subfolder name is appended without a separator, so a non-empty programFolder must end in
    // one. The tests build their file paths from Path() in the same way.
    SettingsStore::SetRoot(programFolder.isEmpty() ? QString() : programFolder + QStringLiteral("settings"));
    ServerSecrets::SetFolder(programFolder.isEmpty() ? QString() : programFolder + QStringLiteral("secrets"));
}

// Opens the control database of FOLDER with the drivers switched on; with
// IntakeDB.mdb in the folder and driver 2 alone, start-up connects it.
void OpenControl(TestFolder& folder, const QList<int>& supported, bool withDefaultDatabase)
{
    ResetState(folder.Path());
    const QString cfg = folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
    // The data file must exist before OpenControlDatabase runs: the connection is made during that
    // call, and the statements after it only change rows in the control database.
    if (withDefaultDatabase)
        folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
    QCOMPARE(OpenControlDatabase(TestSession()), 0L);
    // All drivers are switched off first, so exactly the listed ones are on, whatever control.sql
    // contains. How many are on matters to the dialog: {2} hides the driver list, {2, 5} shows it.
    gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = False"));
    for (int id : supported)
        gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = True WHERE ID = ?"), {id});
}

// Driver number and connection string as the settings row keeps them.
QStringList StoredConnection()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM INI"), *gControlDB, adOpenStatic, adLockReadOnly);
    // The columns are read by position, 6 for the driver number and 7 for the connection string,
    // so a change in the column order of INI breaks this helper. Both values are stored enciphered
    // and pass through rtnCipher to become readable.
    return {rtnCipher(rs.Value(6).toString(), 1, 1), rtnCipher(rs.Value(7).toString(), 1, 1)};
}

// Looks a child up by type and object name. A miss aborts the whole run through qFatal, so callers
// use the result without a null check; renaming a control in the dialog means renaming it here
// too.
template <typename W>
W* Control(QWidget& dialog, const char* name)
{
    auto* w = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Selects by the driver number held as item data, not by row. findData gives -1 for a driver that
// is not listed, which would clear the selection. The dialog reacts to the change as it would to a
// user's choice, including any message it raises.
void ChooseDriver(QWidget& dialog, int driver)
{
    auto* list = Control<QComboBox>(dialog, "cboDataProvider");
    list->setCurrentIndex(list->findData(driver));
}

// click() runs the connected slots before it returns, so a test can check the outcome on the next
// line. It also works on a dialog that was never shown, but does nothing on a disabled button.
void Click(QWidget& dialog, const char* button) { Control<QPushButton>(dialog, button)->click(); }

QString Text(QWidget& dialog, const char* name) { return Control<QLineEdit>(dialog, name)->text(); }
// Replaces the whole content of the field in one step and sends no key events.
void Type(QWidget& dialog, const char* name, const QString& text) { Control<QLineEdit>(dialog, name)->setText(text); }
// Asks whether the control itself was hidden, not whether it is on screen. isVisible() would be
// false for every control of a dialog that is not shown.
bool Shown(QWidget& dialog, const char* name) { return !Control<QWidget>(dialog, name)->isHidden(); }

// Counts the parts with this key, ignoring case. Looking up a value returns a single answer and
// would not reveal a second "Mode" or "Provider"; each match adds 1, so a clean string gives
// exactly 1.
int Count(const ConnectionString& cs, const QString& key)
{
    int n = 0;
    for (const auto& part : cs.Parts())
        n += part.first.compare(key, Qt::CaseInsensitive) == 0;
    return n;
}

// The text of one of the shipped database scripts in db/.
QString SqlText(const QString& file)
{
    QFile script(QStringLiteral(INTAKE_DB_DIR "/") + file);
    // Stops the run instead of returning an empty text, because an empty script has a meaning of
    // its own in the data rows below: a copy of the control database.
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file));
    return QString::fromUtf8(script.readAll());
}

// The dialog the start-up loop has open, once the modal loop runs.
frmDatabase* OpenDialog()
{
    // A dialog that exists but is hidden is passed over, so a null result after the loop also
    // shows that the window was closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDatabase*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

// Drives the real dialog against databases built in temporary folders. A test normally sets the
// scene with OpenControl, creates ScriptedMessages so that message boxes are recorded and answered
// without a user, then types and clicks through the helpers. It judges the result by the messages,
// the session's connection and the stored settings row. Functions ending in _data supply the rows
// for the test of the same name, and cleanup runs after every row.
class TestFrmDatabase : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. ResetState does not touch the pause scale, so it holds for
    // the whole run.
    void initTestCase() { SetPauseScale(0); }
    void cleanup() { ResetState(QString()); }

    void connectsToTheChosenFile_data()
    {
        QTest::addColumn<bool>("browse");
        QTest::newRow("typed") << false;
        QTest::newRow("browse") << true;
    }
    void connectsToTheChosenFile()
    {
        QFETCH(bool, browse);
        // The chosen file lies outside the program folder, so a connection to it can only come
        // from the path entered in the dialog.
        TestFolder program, share;
        OpenControl(program, {2}, false);
        const QString data = share.Build(QStringLiteral("Shared.mdb"), QStringLiteral("data.sql"));
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Client Intake - Select Database"));
        // One driver: it is chosen and the list is not offered.
        QVERIFY(!Shown(dialog, "cboDataProvider") && !Shown(dialog, "lblDataProvider"));
        QVERIFY(Shown(dialog, "cmdBrowse") && !Shown(dialog, "txtServer"));
        QVERIFY(Text(dialog, "txtDataSource").isEmpty());
        if (browse) {
            QString offeredFile;
            // The hook refers to local variables of this test and must not be called once they are
            // gone. cleanup replaces it after the test.
            gOpenDatabaseFile = [&](QWidget*, const QString&, const QString& file) {
                offeredFile = file;
                return data;
            };
            Click(dialog, "cmdBrowse");
            // The default file name is offered although no such file exists in the program folder.
            QCOMPARE(offeredFile, QStringLiteral("IntakeDB.mdb"));
            QCOMPARE(Text(dialog, "txtDataSource"), data);
        } else {
            Type(dialog, "txtDataSource", data);
        }
        Click(dialog, "cmdBuildConnection");
        QVERIFY(messages.Shown().isEmpty());
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.PendingEnd());
        // Directly after the dialog this global holds the full file path. Once the start-up loop
        // has finished it holds only the folder, as startupLoopUsesTheDialog checks.
        QCOMPARE(gDatabaseFolder, data);
        QCOMPARE(gProviderIndex, 2);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source=")), data);
        // The row must match the session exactly: driver 2 and the same connection string that is
        // now in use.
        QCOMPARE(StoredConnection(), (QStringList{QStringLiteral("2"), TestSession().gDataConnect}));
        // A saved string remains only while a failed attempt may still have to be undone;
        // failedConnectionThenReturn shows that case.
        QVERIFY(frmDatabase::mSavedConnect.isEmpty());
    }

    void browseCancelledEmptiesTheLocation()
    {
        TestFolder program;
        OpenControl(program, {2}, true);
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        QString offeredFolder;
        // Returning an empty path plays the user who cancels. The field held the path of
        // IntakeDB.mdb before, so the check that it is empty proves the cancel cleared it.
        gOpenDatabaseFile = [&](QWidget*, const QString& folder, const QString&) {
            offeredFolder = folder;
            return QString();
        };
        const QString before = QDir::currentPath();
        Click(dialog, "cmdBrowse");
        // cleanPath removes the trailing separator, which would otherwise make two spellings of
        // the same folder differ.
        QCOMPARE(QDir::cleanPath(offeredFolder), QDir::cleanPath(program.Path()));  // the folder, not the file
        QVERIFY(Text(dialog, "txtDataSource").isEmpty());
        // The folder to start in is handed to the file dialog as an argument, and browsing must
        // leave the process's working directory alone.
        QCOMPARE(QDir::currentPath(), before);
        QVERIFY(messages.Shown().isEmpty());
    }

    void startupLoopUsesTheDialog()
    {
        TestFolder program;
        OpenControl(program, {2}, false);
        const QString data = program.Build(QStringLiteral("Other.mdb"), QStringLiteral("data.sql"));
        InstallDatabaseDialog(TestSession());
        QVERIFY(gShowDatabaseDialog);
        ScriptedMessages messages;
        int seen = 0;
        // Queued before the blocking call below. The timer fires once the modal loop processes
        // events, which is the only moment the test can reach the open dialog.
        QTimer::singleShot(0, [&] {
            frmDatabase* dialog = OpenDialog();
            // No check macro is used here, since it would only leave the lambda. If no dialog is
            // open, seen stays 0 and the comparison after the loop fails.
            if (!dialog)
                return;
            ++seen;
            Type(*dialog, "txtDataSource", data);
            Click(*dialog, "cmdBuildConnection");
        });
        rtnOpenNetworkDatabase(TestSession());
        QCOMPARE(seen, 1);
        QVERIFY(messages.Shown().isEmpty());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(gDatabaseFolder, program.Path());  // the settings keep the folder once stored
        QCOMPARE(StoredConnection().value(1), TestSession().gDataConnect);
        QVERIFY(!OpenDialog());
    }

    void endingTheProgramInsideTheDialogReachesTheCaller()
    {
        TestFolder program;
        OpenControl(program, {2}, false);
        InstallDatabaseDialog(TestSession());
        ScriptedMessages messages;
        // The answer is queued in advance, because the message appears inside the modal loop where
        // the test has no other chance to reply.
        messages.Answer(vbCancel);  // "Respond 'OK' to try again, or 'CANCEL' to exit program"
        QTimer::singleShot(0, [&] {
            if (frmDatabase* dialog = OpenDialog()) {
                Type(*dialog, "txtDataSource", program.Path() + QStringLiteral("missing.mdb"));
                Click(*dialog, "cmdBuildConnection");
            }
        });
        // Qt does not support exceptions passing through its event loop, so the exception is
        // expected from the outer call, with no dialog left open afterwards.
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, gShowDatabaseDialog());
        QVERIFY(!OpenDialog());
        // value() yields an empty string for an index past the end, so a missing prompt becomes a
        // failed comparison and not an out-of-range access.
        const QStringList prompts = messages.Prompts();
        QVERIFY(prompts.value(0).endsWith(QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program")));
        QCOMPARE(prompts.value(1), QStringLiteral("Program terminated by user"));
    }

    void leavingWithoutALocation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("CANCEL") << QStringLiteral("cmdReturn");
        QTest::newRow("Return to Main Menu") << QStringLiteral("mnuReturn");
        QTest::newRow("close box") << QStringLiteral("close");
        QTest::newRow("Escape") << QStringLiteral("escape");
    }
    void leavingWithoutALocation()
    {
        QFETCH(QString, how);
        TestFolder program;
        // No default database is built, so nothing is connected beforehand, and any location or
        // connection found at the end could only come from the typed text.
        OpenControl(program, {2, 5}, false);
        const QStringList before = StoredConnection();
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        Type(dialog, "txtDataSource", program.Path() + QStringLiteral("typed.mdb"));
        // All four ways out must discard the typed path. Escape is sent to the text field, not to
        // the dialog, so it also proves that the key gets past the field that has the focus.
        if (how == QLatin1String("cmdReturn"))
            Click(dialog, "cmdReturn");
        else if (how == QLatin1String("mnuReturn"))
            dialog.findChild<QAction*>(QStringLiteral("mnuReturn"))->trigger();
        else if (how == QLatin1String("close"))
            dialog.close();
        else
            QTest::keyClick(Control<QLineEdit>(dialog, "txtDataSource"), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(messages.Shown().isEmpty());
        QVERIFY(gDatabaseFolder.isEmpty());
        QVERIFY(TestSession().gDataConnect.isEmpty());
        QVERIFY(!TestSession().gDataConnection);
        QCOMPARE(StoredConnection(), before);
    }

    // Each row leaves out just one thing its driver needs, so one message is expected. Driver -1
    // means that the list is left without a selection. Driver 2 has no server field, so its empty
    // server does not count as missing.
    void requiredFields_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no driver") << -1 << QStringLiteral("x.mdb") << QString()
                                   << QStringLiteral("You must select a Provider Name") << QStringLiteral("cboDataProvider");
        QTest::newRow("sql server without server") << 3 << QStringLiteral("intake") << QString()
                                                   << QStringLiteral("You must enter a SQL Server Name")
                                                   << QStringLiteral("txtServer");
        QTest::newRow("file without location") << 2 << QString() << QString()
                                               << QStringLiteral("You must enter a Datasource")
                                               << QStringLiteral("txtDataSource");
        QTest::newRow("server without database") << 5 << QString() << QStringLiteral("db.example")
                                                 << QStringLiteral("You must enter a Datasource")
                                                 << QStringLiteral("txtDataSource");
    }
    void requiredFields()
    {
        QFETCH(int, driver);
        QFETCH(QString, source);
        QFETCH(QString, server);
        QFETCH(QString, expected);
        QFETCH(QString, focus);
        TestFolder program;
        OpenControl(program, {2, 3, 5}, false);
        const QStringList before = StoredConnection();
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        QVERIFY(Shown(dialog, "cboDataProvider"));
        // With several drivers and no connection nothing is preselected, unlike the single-driver
        // case, where the choice is made for the user.
        QCOMPARE(Control<QComboBox>(dialog, "cboDataProvider")->currentIndex(), -1);
        // The driver is chosen before the fields are filled, because changing it empties them.
        if (driver > 0)
            ChooseDriver(dialog, driver);
        Type(dialog, "txtDataSource", source);
        Type(dialog, "txtServer", server);
        Click(dialog, "cmdBuildConnection");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(messages.Shown().first().prompt, expected);
        QCOMPARE(messages.Shown().first().style, vbOKOnly | vbExclamation);
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Select Database"));
        // The dialog's own focus widget is asked, which works even when the test window is not the
        // active one on the desktop.
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
        QVERIFY(dialog.isVisible());
        QCOMPARE(StoredConnection(), before);
        QVERIFY(TestSession().gDataConnect.isEmpty());
    }

    void driverWithoutItsPlugin_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("missing");
        // An empty name matches no plug-in, so the hook reports each one as present and Oracle
        // must be refused all the same. For "QMYSQL" the hook denies only that plug-in, and the
        // message must name it.
        QTest::newRow("oracle") << 4 << QString();
        QTest::newRow("mariadb") << 5 << QStringLiteral("QMYSQL");
        QTest::newRow("sql server") << 3 << QStringLiteral("QODBC");
    }
    void driverWithoutItsPlugin()
    {
        QFETCH(int, driver);
        QFETCH(QString, missing);
        TestFolder program;
        OpenControl(program, {2}, true);  // connected to IntakeDB.mdb with driver 2
        // Switched on only after OpenControl has connected, so that start-up still sees driver 2
        // alone and the refusal happens with a working connection to protect.
        gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = True"));
        gSqlPluginAvailable = [missing](const QString& plugin) { return plugin != missing; };
        const QStringList before = StoredConnection();
        const QString connect = TestSession().gDataConnect;
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        const QString file = program.Path() + QStringLiteral("IntakeDB.mdb");
        QCOMPARE(Text(dialog, "txtDataSource"), file);
        ChooseDriver(dialog, driver);
        // The selection alone brings up the message; no button has been pressed yet.
        QCOMPARE(messages.Shown().size(), 1);
        const MessageRequest shown = messages.Shown().first();
        QVERIFY(shown.prompt.startsWith(kUnsupportedFirstLine + vbCrLf));
        QVERIFY(shown.prompt.endsWith(vbCrLf + QStringLiteral("Please make another selection")));
        if (!missing.isEmpty())
            QVERIFY(shown.prompt.contains(missing));
        QCOMPARE(shown.style, vbOKOnly | vbInformation);
        // Nothing changed: the driver before, its fields, the settings and the connection.
        QCOMPARE(Control<QComboBox>(dialog, "cboDataProvider")->currentData().toInt(), 2);
        QCOMPARE(Text(dialog, "txtDataSource"), file);
        QVERIFY(Shown(dialog, "cmdBrowse"));
        QCOMPARE(int(frmDatabase::mDriverNumber), 2);
        QCOMPARE(StoredConnection(), before);
        QCOMPARE(TestSession().gDataConnect, connect);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }

    void prefilledFromTheConnection_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file database") << false;
        QTest::newRow("server database") << true;
    }
    void prefilledFromTheConnection()
    {
        QFETCH(bool, server);
        TestFolder program;
        OpenControl(program, {2}, true);
        ScriptedMessages messages;
        if (server) {
            gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = True WHERE ID = 5"));
            // Only the session's strings describe this server; no connection is attempted. The
            // password is included so that the check below can show it is not put back into the
            // dialog.
            TestSession().gDataConnect = MakeConnectString(5, QStringLiteral("intake"), QStringLiteral("s3cret"),
                                             QStringLiteral("db.example"), QStringLiteral("staff"));
            gProviderIndex = 5;
            gDatabaseFolder = QStringLiteral("intake");
        } else {
            // After this gDatabaseFolder no longer contains the file name, yet the dialog must
            // still show the full path to IntakeDB.mdb.
            SaveINIValues(TestSession());  // the settings keep the folder of the file
            QCOMPARE(gDatabaseFolder, program.Path());
        }
        frmDatabase dialog(TestSession());
        dialog.show();
        QVERIFY(messages.Shown().isEmpty());
        QCOMPARE(Text(dialog, "txtPassword"), QString());  // never shown back
        if (!server) {
            QCOMPARE(Text(dialog, "txtDataSource"), program.Path() + QStringLiteral("IntakeDB.mdb"));
            QVERIFY(!Shown(dialog, "cboDataProvider"));
            QCOMPARE(BackColor(Control<QLineEdit>(dialog, "txtLoginID")), gOptionalColor);
            return;
        }
        QVERIFY(Shown(dialog, "cboDataProvider"));
        QCOMPARE(Control<QComboBox>(dialog, "cboDataProvider")->currentData().toInt(), 5);
        QCOMPARE(Text(dialog, "txtDataSource"), QStringLiteral("intake"));
        QCOMPARE(Text(dialog, "txtServer"), QStringLiteral("db.example"));
        QCOMPARE(Text(dialog, "txtLoginID"), QStringLiteral("staff"));
        QVERIFY(Shown(dialog, "txtServer") && Shown(dialog, "lblServer") && !Shown(dialog, "cmdBrowse"));
        // The colour follows the driver: a login is an ordinary field for a server and an optional
        // one for a database file. Switching to driver 2 below must change it back.
        QCOMPARE(BackColor(Control<QLineEdit>(dialog, "txtLoginID")), gEditColor[0]);
        // Another driver starts from empty fields with its own layout.
        Type(dialog, "txtPassword", QStringLiteral("typed"));
        ChooseDriver(dialog, 2);
        for (const char* field : {"txtDataSource", "txtServer", "txtLoginID", "txtPassword"})
            QVERIFY2(Text(dialog, field).isEmpty(), field);
        QVERIFY(!Shown(dialog, "txtServer") && Shown(dialog, "cmdBrowse"));
        QCOMPARE(BackColor(Control<QLineEdit>(dialog, "txtLoginID")), gOptionalColor);
        QVERIFY(messages.Shown().isEmpty());
    }

    void failedConnectionThenReturn_data()
    {
        QTest::addColumn<bool>("previousGone");
        QTest::newRow("previous database reopens") << false;
        QTest::newRow("previous database gone") << true;
    }
    void failedConnectionThenReturn()
    {
        QFETCH(bool, previousGone);
        TestFolder program;
        OpenControl(program, {2}, true);
        const QString previous = TestSession().gDataConnect;
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        Type(dialog, "txtDataSource", program.Path() + QStringLiteral("missing.mdb"));
        Click(dialog, "cmdBuildConnection");
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY(messages.Shown().first().prompt.endsWith(
            vbCrLf + QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(TestSession().gDataConnect, previous);
        // The working connection string is kept here after the failure, so that leaving the dialog
        // can return to it.
        QCOMPARE(frmDatabase::mSavedConnect, previous);

        // Removed only after the failed attempt, so the earlier connection was real but can no
        // longer be restored on the way out.
        if (previousGone)
            QVERIFY(QFile::remove(program.Path() + QStringLiteral("IntakeDB.mdb")));
        Click(dialog, "cmdReturn");
        if (!previousGone) {
            // Still the one message from the failed attempt: going back to a database that opens
            // is silent.
            QCOMPARE(messages.Shown().size(), 1);
            QVERIFY(!dialog.isVisible());
            QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
            QCOMPARE(TestSession().gDataConnection->GetConnectionString(), previous);
            return;
        }
        // One message from the failed attempt and two from the return button, the last of which
        // asks for a valid location and keeps the dialog open.
        QCOMPARE(messages.Shown().size(), 3);
        QCOMPARE(messages.Shown()[2].prompt, QStringLiteral("You must specify a valid database location"));
        QCOMPARE(messages.Shown()[2].title, gAppTitle);
        QVERIFY(dialog.isVisible());
        // Closing the window closes it nevertheless.
        dialog.close();
        QVERIFY(!dialog.isVisible());
        // Closing the window adds two messages, taking the count from 3 to 5, but unlike the
        // button it does not keep the dialog open.
        QCOMPARE(messages.Shown().size(), 5);
    }

    void hostileFileNameStaysTheDataSource()
    {
        TestFolder program;
        OpenControl(program, {2}, false);
        // A file name that reads like further options of the connection string.
        const QString data = program.Path() + QStringLiteral("a;Mode=Read;Provider=Evil.mdb");
        // The database is built under a plain name and then renamed, so that only the dialog and
        // the connection string have to cope with the semicolons.
        QVERIFY(QFile::rename(program.Build(QStringLiteral("Plain.mdb"), QStringLiteral("data.sql")), data));
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        Type(dialog, "txtDataSource", data);
        // The quote would end a quoted value early if it were not escaped, and Mode and x would
        // then appear as options of their own. The counts below look for exactly that.
        Type(dialog, "txtPassword", QStringLiteral("p\";Mode=Share Deny None;x="));
        Click(dialog, "cmdBuildConnection");
        QVERIFY(messages.Shown().isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(gDatabaseFolder, data);
        const ConnectionString stored = ConnectionString::Parse(StoredConnection().value(1));
        QCOMPARE(stored.Value(QStringLiteral("Data Source")), data);
        QCOMPARE(stored.Value(QStringLiteral("Provider")), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
        QCOMPARE(stored.Value(QStringLiteral("Mode")), QStringLiteral("ReadWrite"));
        QCOMPARE(stored.Value(QStringLiteral("Persist Security Info")), QStringLiteral("False"));
        QCOMPARE(Count(stored, QStringLiteral("Provider")), 1);
        QCOMPARE(Count(stored, QStringLiteral("Mode")), 1);
        QCOMPARE(Count(stored, QStringLiteral("x")), 0);
    }

    // A database that opens but is not a data database (a copy of the
    // control database, a server database without the tables) is refused:
    // a message, and the database in use stays open and stored.
    void refusesADatabaseThatIsNotADataDatabase_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("statements");  // empty: a copy of the control database
        QTest::addColumn<QString>("missing");     // empty: accepted
        // The control database's driver list, on the server.
        const QString control = QStringLiteral(
            "CREATE TABLE DataProviders (ID LONG NOT NULL, Description TEXT(100), IsSupported YESNO, "
            "ProviderName TEXT(100), CONSTRAINT PK_DataProviders PRIMARY KEY (ID));\n"
            "INSERT INTO DataProviders (ID, Description, IsSupported, ProviderName) VALUES (2, 'Database file', True, '');\n");
        QTest::newRow("sqlite, copy of the control database") << "sqlite" << QString() << "UserNames, UserTypes or Intake";
        // Two of the three required tables exist here, so the message must name only the one that
        // is absent. The copied control database has none of them and gets all three names.
        QTest::newRow("sqlite, no Intake table")
            << "sqlite"
            << "CREATE TABLE UserNames (ID LONG, UserName TEXT(50));\nCREATE TABLE UserTypes (UserType LONG);\n"
            << "Intake";
        QTest::newRow("mariadb, the control database's driver list") << "mariadb" << control << "UserNames, UserTypes or Intake";
        QTest::newRow("mariadb, data database") << "mariadb" << SqlText(QStringLiteral("data.sql")) << QString();
    }
    void refusesADatabaseThatIsNotADataDatabase()
    {
        QFETCH(QString, backend);
        QFETCH(QString, statements);
        QFETCH(QString, missing);
        TestFolder program, share;
        OpenControl(program, {2, 5}, true);  // connected to IntakeDB.mdb
        const QString previous = TestSession().gDataConnect;
        const QStringList before = StoredConnection();
        QString chosen;
        if (statements.isEmpty()) {
            chosen = share.Path() + QStringLiteral("Copy.mdb");
            QVERIFY(QFile::copy(program.Path() + QStringLiteral("Intake.CFG"), chosen));
        } else {
            // The name depends on the expected result: a refused database becomes intake_chosen_0
            // and the accepted one intake_chosen_1, so the two MariaDB rows do not share a
            // database.
            chosen = FixtureConnection(backend, QStringLiteral("intake_chosen_%1").arg(missing.isEmpty() ? 1 : 0),
                                       statements, share);
            // An empty result means no test server is configured. QSKIP leaves out this data row
            // only; the SQLite rows still run.
            if (chosen.isEmpty())
                QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        }
        ScriptedMessages messages;
        frmDatabase dialog(TestSession());
        dialog.show();
        QString location = chosen;
        if (backend == QLatin1String("sqlite")) {
            ChooseDriver(dialog, 2);
            // The fixture returns a whole connection string, while the copied control database is
            // already a plain path. The dialog wants the path in both cases.
            if (chosen.startsWith(QLatin1String("Provider=")))
                location = ParseDBConnect(chosen, QStringLiteral("Data Source="));
            Type(dialog, "txtDataSource", location);
        } else {
            const ConnectionString server = ConnectionString::Parse(chosen);
            location = server.Value(QStringLiteral("DATABASE"));
            ChooseDriver(dialog, 5);
            // The dialog takes host and port in a single field, so SERVER db.example with PORT
            // 3306 is typed as db.example:3306.
            Type(dialog, "txtServer", server.Value(QStringLiteral("SERVER")) + u':' + server.Value(QStringLiteral("PORT")));
            Type(dialog, "txtDataSource", location);
            Type(dialog, "txtLoginID", server.Value(QStringLiteral("UID")));
            Type(dialog, "txtPassword", server.Value(QStringLiteral("PWD")));
        }
        Click(dialog, "cmdBuildConnection");

        if (missing.isEmpty()) {
            // The recorded prompts are joined into the failure text, so an unexpected refusal
            // shows its reason in the test log.
            QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(StoredConnection().value(0), QStringLiteral("5"));
            QCOMPARE(ParseDBConnect(TestSession().gDataConnection->GetConnectionString(), QStringLiteral("DATABASE=")), location);
            return;
        }
        // Comparing the whole list checks the number of messages as well as the wording: exactly
        // one is allowed.
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The database '") + location
                             + QStringLiteral("' is not a Client Intake data database: it has no ") + missing
                             + QStringLiteral(" table.\r\nRespond 'OK' to try again, or 'CANCEL' to exit program")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(TestSession().gDataConnect, previous);
        QCOMPARE(StoredConnection(), before);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        // An open connection alone would not be enough; it must be the one to the earlier database
        // and not to the refused one.
        QCOMPARE(TestSession().gDataConnection->GetConnectionString(), previous);
        // CANCEL: the database in use stays, as it is stored.
        Click(dialog, "cmdReturn");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(TestSession().gDataConnect, previous);
        QCOMPARE(StoredConnection(), before);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QVERIFY(TestSession().gDataConnection->TableExists(QStringLiteral("Intake")));
    }

    // Start-up with a stored location that is not a data database: one
    // message names it, then the location dialog.
    void storedLocationThatIsNotADataDatabaseAsksForAnother()
    {
        TestFolder program;
        OpenControl(program, {2}, false);
        const QString copy = program.Path() + QStringLiteral("Copy.mdb");
        QVERIFY(QFile::copy(program.Path() + QStringLiteral("Intake.CFG"), copy));
        // Writes the unsuitable location straight into the settings, as if an earlier run had
        // stored it, because the dialog itself would refuse it.
        gIniSettings.dbConnect = MakeConnectString(2, copy, QString(), QString(), QString());
        gIniSettings.ProviderIndex = 2;
        rtnSaveINIData(1, 0);
        // Closing and opening the control database again makes the location come from the stored
        // row and not from values left in memory.
        CloseAllDatabases();
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);  // as the next start reads it
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source=")), copy);
        const QString data = program.Build(QStringLiteral("Shared.mdb"), QStringLiteral("data.sql"));
        InstallDatabaseDialog(TestSession());
        ScriptedMessages messages;
        messages.Answer(vbOK);
        int seen = 0;
        // The timer is tied to this object. If the test returns early, the guard is destroyed and
        // the lambda, which refers to local variables, is never called.
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            frmDatabase* dialog = OpenDialog();
            if (!dialog)
                return;
            ++seen;
            Type(*dialog, "txtDataSource", data);
            Click(*dialog, "cmdBuildConnection");
        });
        rtnOpenNetworkDatabase(TestSession());
        QCOMPARE(seen, 1);
        QCOMPARE(messages.Prompts(),
                 (QStringList{QStringLiteral("The database '") + copy
                                  + QStringLiteral("' is not a Client Intake data database: it has no UserNames, "
                                                   "UserTypes or Intake table.\r\nRespond 'OK' to try again, or "
                                                   "'CANCEL' to exit program")}));
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(ParseDBConnect(TestSession().gDataConnection->GetConnectionString(), QStringLiteral("Data Source=")), data);
        QCOMPARE(StoredConnection().value(1), TestSession().gDataConnect);
        QVERIFY(!OpenDialog());
    }

    void serverPasswordNeverReachesTheSettings()
    {
        // ResetState's hook only pretends that plug-ins are present. This test makes a real
        // connection attempt, so the driver itself must be installed.
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
            QSKIP("the MySQL plug-in is not installed");
        TestFolder program;
        OpenControl(program, {2}, true);
        gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = True WHERE ID = 5"));
        const QString previous = TestSession().gDataConnect;
        ScriptedMessages messages;  // the refused connection: OK, try again
        frmDatabase dialog(TestSession());
        dialog.show();
        ChooseDriver(dialog, 5);
        Type(dialog, "txtServer", QStringLiteral("127.0.0.1:1"));  // nothing listens there
        Type(dialog, "txtDataSource", QStringLiteral("intake;SERVER=elsewhere"));
        Type(dialog, "txtLoginID", QStringLiteral("staff;PWD="));
        Type(dialog, "txtPassword", QStringLiteral("s3cret;OPTION=1"));
        Click(dialog, "cmdBuildConnection");
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY(!messages.Shown().first().prompt.contains(QStringLiteral("s3cret")));
        // The session returns to the previous connection, while the settings row checked next
        // holds driver 5 and the server that was tried.
        QCOMPARE(TestSession().gDataConnect, previous);
        const QStringList stored = StoredConnection();
        QCOMPARE(stored.value(0), QStringLiteral("5"));
        QVERIFY(!stored.value(1).contains(QStringLiteral("s3cret")));
        const ConnectionString cs = ConnectionString::Parse(stored.value(1));
        QCOMPARE(cs.Value(QStringLiteral("SERVER")), QStringLiteral("127.0.0.1:1"));
        QCOMPARE(cs.Value(QStringLiteral("DATABASE")), QStringLiteral("intake;SERVER=elsewhere"));
        QCOMPARE(cs.Value(QStringLiteral("UID")), QStringLiteral("staff;PWD="));
        // The password contains OPTION=1; had it leaked into the string as an option, this value
        // could have been replaced.
        QCOMPARE(cs.Value(QStringLiteral("OPTION")), QStringLiteral("165932"));
        QCOMPARE(Count(cs, QStringLiteral("SERVER")), 1);
        // The password is kept apart from the settings and found by server, database and login
        // together, each spelled exactly as typed.
        QCOMPARE(ServerSecrets::Lookup(QStringLiteral("127.0.0.1:1"), QStringLiteral("intake;SERVER=elsewhere"),
                                       QStringLiteral("staff;PWD=")),
                 QStringLiteral("s3cret;OPTION=1"));
        QVERIFY(Text(dialog, "txtPassword") == QStringLiteral("s3cret;OPTION=1"));  // what was typed stays for a retry
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmDatabase)
#include "tst_frmdatabase.moc"
