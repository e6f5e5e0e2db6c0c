// The company settings screen over the shipped databases, on SQLite and on
// the MariaDB server: what it stores where, what the fiscal-year routines and
// the report presets then read, and what it refuses.
#include "databases/ConnectStrings.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "reference/frmSetup.h"
#include "reference/frmSetupData.h"
#include "rules/Cipher.h"
#include "rules/DateRanges.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"
#include "app/ScreenList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// The caller owns the returned screen; the tests hold it in a unique_ptr, so it is destroyed
// before cleanup() closes the connections. A window that is not exposed in time gives a warning
// and the test goes on.
frmSetup* OpenScreen()
{
    auto* form = new frmSetup(TestSession());
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        qWarning("form not exposed");
    return form;
}

// The lookup goes by object name, so the result is null when the form has no such child.
QComboBox* Months(QWidget* form) { return form->findChild<QComboBox*>(QStringLiteral("cboFYStartMonth")); }

// Picks by the text shown, not by number. A failed check returns from this helper but not from the
// test that called it: the failure is recorded, the list keeps its old choice and the caller
// carries on.
void Choose(QWidget* form, const QString& month)
{
    QComboBox* list = Months(form);
    const int index = list->findText(month);
    QVERIFY2(index >= 0, qPrintable(month));
    list->setCurrentIndex(index);
}

// Needs a screen in browse mode with a settings row, since otherwise the button is missing or
// disabled. Fields such as the contract number are read-only until this has run.
void Modify(QWidget* form)
{
    QAction* button = ToolbarButton(form, QStringLiteral("modify"));
    QVERIFY(button && button->isEnabled());
    button->trigger();
    QCOMPARE(gRecordMode[0], int(ModeModify));
}

// The program's own settings row of the data database: month and contract number.
QString StoredRow()
{
    Recordset rs;
    // The column order fixes the text the tests compare with: month 9 and number VR-2021-17 read
    // as "9,VR-2021-17", and a NULL reads as "<null>".
    rs.Open(QStringLiteral("SELECT FYStartMonth, ContractNumber FROM INIFile WHERE ProgramName = 'Intake'"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return Rows(rs);
}

// The three web settings of the control database's settings row, deciphered.
QString StoredWebSettings()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Website, WebName, TechSupportEmail FROM INI"), *gControlDB, adOpenStatic,
            adLockReadOnly);
    QStringList values;
    // A NULL column is told apart from an empty setting, so ",," means three empty values and not
    // three NULLs. The loop follows the column order of the SELECT.
    for (int i = 0; i < 3; ++i)
        values << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rtnCipher(rs.Value(i).toString(), 1, 1));
    return values.join(u',');
}

} // namespace

class TestSetup : public QObject {
    Q_OBJECT

public:
    explicit TestSetup(QString backend) : m_backend(std::move(backend)) {}

private:
    // Passed to FixtureConnection to pick the engine; the value "sqlite" also switches on one
    // extra row in monthIsRequired_data().
    QString m_backend;
    // Holds the settings root and the control database file of the current test, so it has to
    // outlive both connections.
    std::unique_ptr<TestFolder> m_folder;

    // The shipped databases: the data database on the engine under test,
    // the control database as the local file it always is.
    bool Prepare()
    {
        // A fresh folder for each test, with the settings store pointed into it, so that nothing a
        // test saves reaches the next one.
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        const QString data = FixtureConnection(m_backend, QStringLiteral("setup_data"), ShippedStatements("data.sql"),
                                               *m_folder);
        // An empty connect string means the engine under test is not available; init() turns the
        // false result into a skipped test instead of a failure.
        if (data.isEmpty())
            return false;
        TestSession().gDataConnect = data;
        // Given the same connect string as OpenDataConnection below, so the SQL globals match the
        // engine that is opened.
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(data);
        OpenControlFile(*m_folder);
        gUseINIFile = false;
        // Starts from a blank structure because a saved test changes these globals. The start
        // values differ on purpose from the empty settings in the shipped control database: ",,"
        // there shows that nothing was written, while the start values there show that a save took
        // them from the screen.
        gIniSettings = IniSettings{};
        gIniSettings.Website = QStringLiteral("http://start.example.org");
        gIniSettings.WebName = QStringLiteral("Start Company");
        gIniSettings.TechSupportEmail = QStringLiteral("help@start.example.org");
        // A copy, not a reference: later changes to gIniSettings leave it alone, which
        // savedSettingsAreWhatTheReportsRead() checks.
        gWeb1URL = gIniSettings.Website;
        gWeb1Name = gIniSettings.WebName;
        // User type 9 is the administrator, the type the screen lets in; onlyAdministrators()
        // replaces it after the main menu is up.
        TestSession().gUserAccess[0] = 9;
        ResetFormState();
        return true;
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    // Qt Test runs this before each test function and again before each data row, so every row
    // starts from newly built databases.
    void init()
    {
        if (!Prepare())
            QSKIP("no MariaDB test server");
    }

    void cleanup()
    {
        // The order matters: screens opened through the registry go first, while the connections
        // they work with are still there, then the connections, and last the folder that holds the
        // control file.
        UnloadScreens();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
    }

    // Choosing a month and saving: the data database's row holds the month
    // and the contract number that the fiscal-year routine, the report
    // presets and the reports read; the control database holds the web settings.
    void savedSettingsAreWhatTheReportsRead()
    {
        // Declared before the form and so destroyed after it, which keeps the message script in
        // place while the screen opens, works and closes.
        ScriptedMessages messages;
        std::unique_ptr<frmSetup> form(OpenScreen());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        // The list index is the month minus one and the item data is the month number: index 0 is
        // January, index 11 carries 12.
        QCOMPARE(Months(form.get())->count(), 12);
        QCOMPARE(Months(form.get())->itemText(0), QStringLiteral("January"));
        QCOMPARE(Months(form.get())->itemData(11).toInt(), 12);
        QCOMPARE(Months(form.get())->currentText(), QStringLiteral("July"));  // the shipped month
        QCOMPARE(Box(form.get(), "txtWebSite")->text(), QStringLiteral("http://start.example.org"));
        QVERIFY(Box(form.get(), "txtContractNumber")->isReadOnly());

        Modify(form.get());
        Choose(form.get(), QStringLiteral("September"));
        Type(form.get(), "txtContractNumber", QStringLiteral("VR-2021-17"));
        Type(form.get(), "txtWebSite", QStringLiteral("https://www.example.org/agency"));
        Type(form.get(), "txtWebname", QStringLiteral("Example Agency"));
        Type(form.get(), "txtTechSupportEmail", QStringLiteral("support@example.org"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();

        // Passing the prompts as the failure text shows which message got in the way of the save.
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StoredRow(), QStringLiteral("9,VR-2021-17"));
        QCOMPARE(StoredWebSettings(), QStringLiteral("https://www.example.org/agency,Example Agency,support@example.org"));
        QCOMPARE(gIniSettings.Website, QStringLiteral("https://www.example.org/agency"));
        QCOMPARE(gWeb1URL, QStringLiteral("http://start.example.org"));  // the Help menu's link until the next start
        QCOMPARE(Months(form.get())->currentText(), QStringLiteral("September"));

        QCOMPARE(GetContractNumber(*TestSession().gDataConnection), QStringLiteral("VR-2021-17"));
        // With start month 9, the first day of September 2021 already belongs to the year that
        // starts on it, while 31 August 2021 still belongs to the year from 09/01/2020. December
        // and January fall on either side of the calendar year change: December 2021 gives 2021,
        // January 2021 gives 2020.
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2021, 9, 1)), QStringLiteral("09/01/2021"));
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2021, 12, 31)), QStringLiteral("09/01/2021"));
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2021, 8, 31)), QStringLiteral("09/01/2020"));
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2021, 1, 1)), QStringLiteral("09/01/2020"));
        // The preset takes the fiscal-year start as a function, so this lambda ties it to the row
        // just saved in the data database.
        const reports::FiscalYearStart FromSettings = [](const QDate& date) {
            return reports::FiscalYearStartFromSettings(*TestSession().gDataConnection, date);
        };
        // 15 March 2021 comes before September, so the current fiscal year began on 1 September
        // 2020.
        const auto current = reports::DateRangePreset(40, QDate(2021, 3, 15), FromSettings);
        QVERIFY(current.has_value());
        QCOMPARE(current->start, QDate(2020, 9, 1));
        // On 2 October 2021 the current year began on 1 September 2021, so the previous one began
        // on 1 September 2020. It is the same date as above, reached by stepping back one year.
        const auto previous = reports::DateRangePreset(41, QDate(2021, 10, 2), FromSettings);
        QVERIFY(previous.has_value());
        QCOMPARE(previous->start, QDate(2020, 9, 1));
        QVERIFY(messages.Shown().isEmpty());
    }

    // The screen keeps the program's own row when the table holds others.
    void keepsTheProgramsOwnRow()
    {
        // Without a WHERE clause this turns the shipped row into another program's row with month
        // 3; the INSERT then adds the program's own row with month 10. A read that ignored
        // ProgramName could show March instead of October.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE INIFile SET ProgramName = 'Other', FYStartMonth = 3"));
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO INIFile (Version, FYStartMonth, ContractNumber, ProgramName) "
                                                "VALUES ('3.10.0', 10, 'OWN-1', 'Intake')"));
        ScriptedMessages messages;
        std::unique_ptr<frmSetup> form(OpenScreen());
        QCOMPARE(Months(form.get())->currentText(), QStringLiteral("October"));
        QCOMPARE(Box(form.get(), "txtContractNumber")->text(), QStringLiteral("OWN-1"));
        Modify(form.get());
        Choose(form.get(), QStringLiteral("February"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(StoredRow(), QStringLiteral("2,OWN-1"));
        // The other program's month must still be 3; an UPDATE without the program name in its
        // condition would have made it 2.
        Recordset other;
        other.Open(QStringLiteral("SELECT FYStartMonth FROM INIFile WHERE ProgramName = 'Other'"), *TestSession().gDataConnection,
                   adOpenStatic, adLockReadOnly);
        QCOMPARE(Rows(other), QStringLiteral("3"));
    }

    // A stored month that is none of the twelve shows no month; Save then
    // asks for one, puts the focus on the list and writes nothing, also when
    // the field rules leave the list optional.
    void monthIsRequired_data()
    {
        // The text is placed in the UPDATE statement as it stands, which is why NULL has no quotes
        // and 'x' brings its own.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ruleRequires");
        QTest::newRow("month 0") << "0" << true;
        QTest::newRow("month 13") << "13" << true;
        QTest::newRow("no month") << "NULL" << true;
        if (m_backend == QLatin1String("sqlite"))
            QTest::newRow("month x") << "'x'" << true;  // only a file database keeps text in a number column
        QTest::newRow("month 13, optional by the rules") << "13" << false;
        QTest::newRow("month 0, optional by the rules") << "0" << false;
    }
    void monthIsRequired()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ruleRequires);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE INIFile SET FYStartMonth = %1, ContractNumber = 'C-1'").arg(stored));
        // Changed before the screen is opened, so that the screen meets the altered rule from the
        // start. The month must then be refused by the screen's own check, not by the field rules.
        if (!ruleRequires)
            gControlDB->Execute(QStringLiteral("UPDATE FormFieldsDisabled SET DisableOn = 5, FieldSize = NULL "
                                               "WHERE FormName = 'frmSetup' AND FieldName = 'cboFYStartMonth'"));
        // Read back instead of written out, because the stored month differs by row: "13,C-1" in
        // one, "<null>,C-1" in another.
        const QString before = StoredRow();
        ScriptedMessages messages;
        std::unique_ptr<frmSetup> form(OpenScreen());
        // An index of -1 is how a QComboBox reports that nothing is selected.
        QCOMPARE(Months(form.get())->currentIndex(), -1);
        Modify(form.get());
        // A changed contract number makes a partial save visible: StoredRow() would then show C-2
        // although the month was refused.
        Type(form.get(), "txtContractNumber", QStringLiteral("C-2"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();

        // Comparing the whole list also proves that one message was shown, with no second one from
        // the field rules.
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Please select a Fiscal Year Start Month")});
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(Months(form.get())));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(StoredRow(), before);
        QCOMPARE(StoredWebSettings(), QStringLiteral(",,"));  // the shipped row's empty settings stay

        // Once a month is chosen the same Save stores it.
        Choose(form.get(), QStringLiteral("December"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        // The list of messages keeps growing over the test, so a count of 1 is the earlier refusal
        // and the second save added none.
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(StoredRow(), QStringLiteral("12,C-2"));
    }

    // Only an http or https address with a host is kept as the web site; a
    // refusal says what is wrong with the address.
    void webSiteMustBeAWebAddress_data()
    {
        const QString start = QStringLiteral("The Web Site Location ");
        const QString scheme = start + QStringLiteral("must be an address that begins with http:// or https://");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        QTest::newRow("no scheme") << "www.example.org" << scheme;
        QTest::newRow("ftp") << "ftp://files.example.org" << scheme;
        QTest::newRow("script") << "javascript:alert(1)" << scheme;
        QTest::newRow("file") << "file:///etc/passwd" << scheme;
        QTest::newRow("no host")
            << "http://" << start + QStringLiteral("must name the web server after http://, as in http://www.example.org");
        // Without the slashes the address has a scheme and a path but no host, so it passes the
        // scheme check and fails on the missing server. The refusal names https, the scheme that
        // was typed.
        QTest::newRow("no slashes, no host")
            << "https:example.org"
            << start + QStringLiteral("must name the web server after https://, as in https://www.example.org");
        QTest::newRow("a space") << "http://example.org/our agency" << start + QStringLiteral("must not contain spaces.");
        // A percent sign has to be followed by two hexadecimal digits. The text after the colon
        // matches the wording of QUrl, so these rows depend on that wording.
        QTest::newRow("broken percent sign")
            << "http://example.org/100%" << start + QStringLiteral("is not a valid address: Invalid path (character '%' not permitted)");
        QTest::newRow("host with a bracket")
            << "http://exa<mple.org"
            << start + QStringLiteral("is not a valid address: Invalid hostname (contains invalid characters)");
        QTest::newRow("http") << "http://example.org" << QString();
        // The scheme is accepted in upper case, and the address is stored as typed, not in the
        // lower case that QUrl would give its scheme and host.
        QTest::newRow("https upper case") << "HTTPS://Example.org/help" << QString();
        // The quotes and the apostrophe have to come through the SQL statement and the cipher
        // unchanged.
        QTest::newRow("query, quotes and apostrophe") << "https://example.org/o'brien?x=\"1\"" << QString();
        QTest::newRow("port and fragment") << "http://example.org:8080/a/b.html#top" << QString();
        // No web site at all is allowed, so a user can clear the field.
        QTest::newRow("empty") << "" << QString();
    }
    void webSiteMustBeAWebAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, refusal);
        const bool accepted = refusal.isEmpty();
        ScriptedMessages messages;
        std::unique_ptr<frmSetup> form(OpenScreen());
        Modify(form.get());
        // Replaces the start address in the box, so an empty address clears it.
        Type(form.get(), "txtWebSite", address);
        Type(form.get(), "txtWebname", QStringLiteral("Example Agency"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        if (accepted) {
            QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            // The support address was not typed here; it comes from the start settings the screen
            // loaded, as Save writes the three web settings together.
            QCOMPARE(StoredWebSettings(), address + QStringLiteral(",Example Agency,help@start.example.org"));
        } else {
            // A refusal must leave everything as it was: the screen stays in modify mode with the
            // focus on the address, and neither the database nor the settings in memory take the
            // new value.
            QCOMPARE(messages.Prompts(), QStringList{refusal});
            QCOMPARE(form->focusWidget(), static_cast<QWidget*>(Box(form.get(), "txtWebSite")));
            QCOMPARE(gRecordMode[0], int(ModeModify));
            QCOMPARE(StoredWebSettings(), QStringLiteral(",,"));
            QCOMPARE(gIniSettings.Website, QStringLiteral("http://start.example.org"));
        }
    }

    // The main menu's command opens the screen through the screen list; the
    // screen itself lets only administrators in, however it is opened.
    void onlyAdministrators_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("throughMenu");
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator, main menu") << 9 << true << true;
        QTest::newRow("administrator, screen list") << 9 << false << true;
        QTest::newRow("provider, screen list") << 1 << false << false;
        QTest::newRow("manager, screen list") << 3 << false << false;
        QTest::newRow("no type, screen list") << 0 << false << false;
        QTest::newRow("provider, main menu") << 1 << true << false;
    }
    void onlyAdministrators()
    {
        QFETCH(int, userType);
        QFETCH(bool, throughMenu);
        QFETCH(bool, opens);
        // The screens have to be registered before ScreenRegistry can show them by name.
        RegisterScreens(TestSession());
        ScriptedMessages messages;
        QWidget* menu = ScreenRegistry::Show(QStringLiteral("MainMenu"));
        QVERIFY(menu && menu->isVisible());
        // Set after the main menu is shown, so the menu opens as for an administrator in each row
        // and the user type is put to the test by the setup screen.
        TestSession().gUserAccess[0] = userType;
        if (throughMenu)
            QVERIFY(QMetaObject::invokeMethod(menu, "cmdSetup_Click"));
        else
            ScreenRegistry::Show(QStringLiteral("frmSetup"));
        QCoreApplication::processEvents();
        // A QPointer becomes null when the form is deleted, so the checks below can still ask
        // about a refused screen that is already gone.
        QPointer<frmSetup> form(qobject_cast<frmSetup*>(ScreenRegistry::Find(QStringLiteral("frmSetup"))));
        if (opens) {
            QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
            QVERIFY(form && form->IsLoaded() && form->isVisible());
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            QVERIFY(!menu->isVisible());  // hidden while the screen is open
            ToolbarButton(form, QStringLiteral("return"))->trigger();
            QCoreApplication::processEvents();
            // A plain processEvents() may leave deleteLater() requests waiting, so they are
            // delivered here by name; otherwise the closed screen could still be found as loaded.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(menu->isVisible());
            QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSetup")));
        } else {
            QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("This menu selection is not currently available")});
            // A refused screen may still exist until its deferred delete is delivered, but it must
            // not count as loaded.
            QVERIFY(!form || !form->IsLoaded());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSetup")));
            QVERIFY(menu->isVisible());
        }
    }

    // A missing contract number shows an empty box; Cancel drops the edits
    // and a Save that follows keeps the number empty.
    void cancelAndAnEmptyContractNumber()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE INIFile SET ContractNumber = NULL"));
        ScriptedMessages messages;
        std::unique_ptr<frmSetup> form(OpenScreen());
        QVERIFY(Box(form.get(), "txtContractNumber")->text().isEmpty());
        Modify(form.get());
        Choose(form.get(), QStringLiteral("March"));
        Type(form.get(), "txtContractNumber", QStringLiteral("DROPPED"));
        Type(form.get(), "txtWebname", QStringLiteral("Dropped Name"));
        // Has to be queued before Cancel is triggered, because the question is asked and answered
        // inside that call.
        messages.Answer(vbYes);  // abandon the changes
        form->Menu(QStringLiteral("mnuCancel"))->trigger();
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Months(form.get())->currentText(), QStringLiteral("July"));
        QVERIFY(Box(form.get(), "txtContractNumber")->text().isEmpty());
        // The name comes back from gIniSettings, since the control database still holds empty web
        // settings at this point.
        QCOMPARE(Box(form.get(), "txtWebname")->text(), QStringLiteral("Start Company"));
        QCOMPARE(StoredRow(), QStringLiteral("7,<null>"));

        Modify(form.get());
        Choose(form.get(), QStringLiteral("April"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        // The one message is still the question from Cancel; this save asks nothing, so an empty
        // contract number is not refused.
        QCOMPARE(messages.Shown().size(), 1);
        // Compares the month alone, which leaves open whether the empty number is stored as NULL
        // or as an empty text. The next check shows that it is read as empty in either case.
        QVERIFY(StoredRow().startsWith(QStringLiteral("4,")));
        QCOMPARE(GetContractNumber(*TestSession().gDataConnection), QString());
        // The untouched web settings are written too, and "Dropped Name" is not among them, so the
        // cancelled edit did not linger in the box.
        QCOMPARE(StoredWebSettings(), QStringLiteral("http://start.example.org,Start Company,help@start.example.org"));
    }

    // With no row for the program the fields stay empty and locked; only Return is offered.
    void noRowOffersOnlyReturn()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM INIFile"));
        ScriptedMessages messages;
        std::unique_ptr<frmSetup> form(OpenScreen());
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(Months(form.get())->currentIndex(), -1);
        // Empty although gIniSettings holds a start address: without a settings row the screen
        // does not fill in the web fields either.
        QVERIFY(Box(form.get(), "txtWebSite")->text().isEmpty());
        QVERIFY(Box(form.get(), "txtContractNumber")->isReadOnly());
        QAction* modify = ToolbarButton(form.get(), QStringLiteral("modify"));
        // Either a missing or a disabled button will do, while Return below must be there and
        // enabled.
        QVERIFY(!modify || !modify->isEnabled());
        QAction* back = ToolbarButton(form.get(), QStringLiteral("return"));
        QVERIFY(back && back->isEnabled());
    }
};

// The checks of the month and the address, without any window or database.
class TestSetupChecks : public QObject {
    Q_OBJECT

private slots:
    void fiscalMonth_data()
    {
        // A QVariant column, so that the check gets numbers, text and null just as a database
        // field could deliver them. The result is 1 to 12 for a month and 0 for anything else.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("month");
        QTest::newRow("null") << QVariant() << 0;
        QTest::newRow("empty") << QVariant(QString()) << 0;
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("13") << QVariant(13) << 0;
        QTest::newRow("-1") << QVariant(-1) << 0;
        QTest::newRow("x") << QVariant(QStringLiteral("x")) << 0;
        // Text with a fraction is refused, not cut down to 9.
        QTest::newRow("9.5") << QVariant(QStringLiteral("9.5")) << 0;
        QTest::newRow("1") << QVariant(1) << 1;
        QTest::newRow("12 as text") << QVariant(QStringLiteral("12")) << 12;
    }
    void fiscalMonth()
    {
        QFETCH(QVariant, value);
        // QTEST compares the result with the "month" column of the current data row, so no
        // separate QFETCH is needed for it.
        QTEST(FiscalMonth(value), "month");
    }
};

// The result is the sum of failed tests over the checks and the engines, so the process exits with
// 0 when none failed. The QApplication has to exist before a test creates a widget.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    TestSetupChecks checks;
    failures += QTest::qExec(&checks, argc, argv);
    failures += RunOnEachBackend<TestSetup>(argc, argv);
    return failures;
}

#include "tst_setup.moc"
