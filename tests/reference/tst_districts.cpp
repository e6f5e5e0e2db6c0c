// The district and branch offices screen over the shipped databases, on
// SQLite and on the MariaDB server: districts and branches added, the edit
// lock between the tabs, the branches following the district, a duplicate
// pair of numbers refused with the typed values kept, offices still in use
// kept, Find by name and by number, and the commands by user type.
#include "forms/window/FormSetup.h"
#include "forms/template/RecordForm.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "reference/frmDistricts.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;

namespace {

// Three districts in name order North (10), O'Brien (20), South (30); North
// has two branches; a counselor works in North's branch 1 and one in O'Brien's
// district office.
const char* kRows[] = {
    "INSERT INTO Districts (DistNo, BranchNo, DistName, City, State, Phone1) VALUES (10, 0, 'North', 'Redding', 'CA', '5305550100')",
    "INSERT INTO Districts (DistNo, BranchNo, DistName, City, State, Phone1) VALUES (20, 0, 'O''Brien', 'Fresno', 'CA', '0')",
    "INSERT INTO Districts (DistNo, BranchNo, DistName, City, State, Phone1) VALUES (30, 0, 'South', 'San Diego', 'CA', '0')",
    "INSERT INTO Districts (DistNo, BranchNo, DistName, City, State, Phone1) VALUES (10, 1, 'North Branch A', 'Chico', 'CA', '0')",
    "INSERT INTO Districts (DistNo, BranchNo, DistName, City, State, Phone1) VALUES (10, 2, 'Lakeside', 'Susanville', 'CA', '0')",
    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (1, 10, 1, 'Ann Reyes', -1)",
    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (2, 20, 0, 'Bo Chan', -1)",
};

// The box is used without a null check, so the name has to be one that exists on the form; a
// mistyped name ends the run instead of failing a comparison.
QString Text(QWidget* form, const char* name) { return Box(form, name)->text(); }

// Types into a box and leaves it, as the user does before Save.
void TypeAndLeave(QWidget* form, const char* name, const QString& text)
{
    Type(form, name, text);
    // The Tab key takes the focus out of the box, and that is when the form tidies the value: a
    // state typed as "ca" reads "CA" and a phone gets its brackets and dash. Without it a test
    // would see the raw text.
    QTest::keyClick(Box(form, name), Qt::Key_Tab);
}

// The tab control is looked up by its object name and the result is not checked, so renaming
// SSTab1 on the form breaks each test that changes tabs.
QTabWidget* Tabs(QWidget* form) { return form->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

// False when Find is not offered (no dialog is then awaited).
bool Find(frmDistricts* form, const QString& text, int option)
{
    QAction* find = form->Menu(QStringLiteral("mnuFind"));
    // Callers wrap the result in QVERIFY, so a disabled Find fails the test at once.
    if (!find->isEnabled())
        return false;
    // The dialog's answer is arranged before the menu item is triggered, because trigger() runs
    // the connected code before it returns. Option 0 searches by name, 1 by number, and -1 cancels
    // the dialog.
    WhenSearchShows(text, option);
    find->trigger();
    return true;
}

// The offices as stored, "DistNo/BranchNo name city state phone1" in key order.
QString Offices(const QString& where = QString())
{
    // Reads the table through a recordset of its own and not from the form's boxes, so values that
    // are typed but not yet saved do not appear here.
    Recordset rs;
    // The condition is put into the statement as it stands, so callers pass finished SQL without
    // the word WHERE. With no condition the whole table is read, which the tests use to prove that
    // nothing at all was written.
    rs.Open(QStringLiteral("SELECT DistNo, BranchNo, DistName, City, State, Phone1 FROM Districts ")
                + (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where)
                + QStringLiteral(" ORDER BY DistNo, BranchNo"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    QStringList rows;
    // An empty column still leaves its separating space: a branch without a city reads "40/1 West
    // One  OR 0", with two spaces. The four texts go into one arg() call, which replaces them in a
    // single pass, so a percent sign in a name cannot be taken for a placeholder.
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1/%2 %3 %4 %5 %6")
                    .arg(rs.Value(0).toLongLong())
                    .arg(rs.Value(1).toLongLong())
                    .arg(rs.Value(2).toString(), rs.Value(3).toString(), rs.Value(4).toString(), rs.Value(5).toString());
    // No rows give an empty string, which compares equal to QString(); tests use that to show that
    // an office is gone.
    return rows.join(u'|');
}

} // namespace

// Tests share state through globals indexed by tab: gRecordMode[0] and gRecordCount[0] belong to
// the districts, index 1 to the branches. init() puts the rows and the user type back before each
// test and cleanup() closes what the form used, so tests do not depend on the order they run in.
// Expected values such as "Record 1 of 3" follow from kRows, so changing a row there means
// checking the texts and counts below.
class TestDistricts : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    // The caller owns the form. Tests declare it after their ScriptedMessages, so it is destroyed
    // first and a message raised while it goes away still finds the scripted answers.
    std::unique_ptr<frmDistricts> Open()
    {
        return ShowForm<frmDistricts>();
    }

    // This is only a request: during an edit the form goes back to its own tab, so tests check
    // CurrentTab() afterwards. Choosing the tab that is already current changes nothing, which
    // lets the data-driven tests call this for tab 0 as well.
    void ChooseTab(frmDistricts* form, int tab) { Tabs(form)->setCurrentIndex(tab); }

    // Moves the branch tab to the branch of that name.
    bool ShowBranch(frmDistricts* form, const QString& name)
    {
        // Starts from the first row because the loop only moves forward. For "North Branch A" the
        // first row is Lakeside, and one step on reaches it.
        Click(form, "movefirst");
        // The limit ends the search when the name is not there, since moving on from the last row
        // would otherwise repeat without end. Ten steps are ample for the two branches in kRows.
        for (int i = 0; i < 10; ++i) {
            if (Text(form, "txtBranchName") == name)
                return true;
            Click(form, "movenext");
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // The connection string is kept so that init() can reconnect for each test and so that
        // tests can open a second connection to the same database as another workstation.
        m_connect = StartFormTest(m_backend, QStringLiteral("districts_test"), ShippedStatements("data.sql"), m_folder);
        // An empty string means there is no server to test on. Skipping in initTestCase skips the
        // test functions of this run too, so a machine without the server reports a skip and not
        // failures.
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    // Released once after the last test, unlike the data connection, which cleanup() drops after
    // each one.
    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        // The tables are emptied first, so that shipped rows and those added by an earlier test
        // neither clash with the keys in kRows nor change the record counts.
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM DRCounselors"));
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Districts"));
        for (const char* row : kRows)
            TestSession().gDataConnection->Execute(QString::fromUtf8(row));
        // User type 9 is the administrator, who may use the commands that change offices. It is
        // set again for each test because commandsByUserType() changes it and the session outlives
        // the test.
        TestSession().gUserAccess[0] = 9;
        ResetFormState();
    }

    void cleanup()
    {
        // A test that stops halfway through a Find can leave the search screen loaded. It is
        // unloaded only when it is there, before the other screens.
        if (ScreenRegistry::IsFormLoaded(QStringLiteral("SearchScreen")))
            ScreenRegistry::Unload(QStringLiteral("SearchScreen"));
        UnloadScreens();
        // The two recordsets are globals and outlive the form, so they are closed here, while the
        // connection they read from still exists; the connection is reset last.
        gDistrictsRecordset.Close();
        gBranchesRecordset.Close();
        TestSession().gDataConnection.reset();
    }

    // A district is added with BranchNo 0, the state in upper case and the
    // phone as its digits; its two branches take its number.
    void addDistrictAndTwoBranches()
    {
        ScriptedMessages messages;
        auto form = Open();
        QCOMPARE(form->windowTitle(), QStringLiteral("District and Branch Offices"));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("North"));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 3"));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        // New puts the focus on the number, whereas Modify puts it on the name, because the number
        // can be typed only while adding.
        QVERIFY(Box(form.get(), "txtDistNo")->hasFocus());
        TypeAndLeave(form.get(), "txtDistNo", QStringLiteral("40"));
        TypeAndLeave(form.get(), "txtDistName", QStringLiteral("West"));
        TypeAndLeave(form.get(), "txtCity", QStringLiteral("Eureka"));
        TypeAndLeave(form.get(), "txtState", QStringLiteral("ca"));
        QCOMPARE(Text(form.get(), "txtState"), QStringLiteral("CA"));
        TypeAndLeave(form.get(), "txtPhone1", QStringLiteral("7075550123"));
        // The box shows the phone with its punctuation while the table keeps plain digits; the
        // stored row checked after the save ends in 7075550123.
        QCOMPARE(Text(form.get(), "txtPhone1"), QStringLiteral("(707) 555-0123"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        // The count goes from 3 to 4 with the save itself, without the screen being opened again.
        QCOMPARE(gRecordCount[0], 4L);
        QCOMPARE(Offices(QStringLiteral("DistNo = 40")), QStringLiteral("40/0 West Eureka CA 7075550123"));

        // The new district is shown; its branch tab starts empty.
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("West"));
        // Choosing the tab is what reads the branches. District 40 has none yet, so the branch
        // side is in ModeNoRecord while the district side stays in browse mode.
        ChooseTab(form.get(), 1);
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Dataset is Empty"));
        // Branch 2 is added before branch 1 on purpose: the order of adding then differs from the
        // name order, and the check at the end can tell the two apart.
        const QList<std::pair<QString, QString>> branches{{QStringLiteral("2"), QStringLiteral("West Two")},
                                                          {QStringLiteral("1"), QStringLiteral("West One")}};
        for (const auto& [number, name] : branches) {
            QVERIFY(Click(form.get(), "new"));
            QVERIFY(Box(form.get(), "txtBranchNo")->hasFocus());
            TypeAndLeave(form.get(), "txtBranchNo", number);
            TypeAndLeave(form.get(), "txtBranchName", name);
            TypeAndLeave(form.get(), "txtBranchState", QStringLiteral("or"));
            QVERIFY(Click(form.get(), "save"));
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[1], int(ModeBrowse));
        }
        QCOMPARE(gRecordCount[1], 2L);
        // Neither branch was given a district number, a city or a phone: the 40 comes from the
        // district, the missing city leaves two spaces, and a phone left empty is stored as 0.
        QCOMPARE(Offices(QStringLiteral("DistNo = 40")),
                 QStringLiteral("40/0 West Eureka CA 7075550123|40/1 West One  OR 0|40/2 West Two  OR 0"));
        // Chosen again, the tab reads them in name order.
        ChooseTab(form.get(), 0);
        // Coming back to the tab reads the rows anew. West Two was added first, so finding West
        // One on show proves the order is by name.
        ChooseTab(form.get(), 1);
        QCOMPARE(Text(form.get(), "txtBranchName"), QStringLiteral("West One"));
        QCOMPARE(gRecordCount[1], 2L);
    }

    // Modify puts the focus on the name and never writes the numbers.
    void modifyKeepsTheNumbers()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Click(form.get(), "modify"));
        QVERIFY(Box(form.get(), "txtDistName")->hasFocus());
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Please enter the District Name"));
        // Branches and counselors refer to a district by its number, so a changed number would
        // leave them pointing at nothing; the box is therefore locked during Modify.
        QVERIFY(Box(form.get(), "txtDistNo")->isReadOnly());
        TypeAndLeave(form.get(), "txtDistName", QStringLiteral("Northern"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        // Only the name differs from the row in kRows. The phone went through its display form and
        // came back as the same digits.
        QCOMPARE(Offices(QStringLiteral("BranchNo = 0 AND DistNo = 10")), QStringLiteral("10/0 Northern Redding CA 5305550100"));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("Northern"));
    }

    // While one tab is being added to or changed, the other cannot be chosen.
    void editLockBetweenTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("command");
        // The four rows pair each tab with each way of starting an edit, since the lock has to
        // hold for a changed record and a new one alike.
        QTest::newRow("district modified") << 0 << "modify";
        QTest::newRow("district added") << 0 << "new";
        QTest::newRow("branch modified") << 1 << "modify";
        QTest::newRow("branch added") << 1 << "new";
    }
    void editLockBetweenTabs()
    {
        QFETCH(int, tab);
        QFETCH(QString, command);
        ScriptedMessages messages;
        auto form = Open();
        ChooseTab(form.get(), tab);
        QVERIFY(Click(form.get(), command.toLatin1().constData()));
        const int mode = command == QLatin1String("new") ? ModeNew : ModeModify;
        // The name box of the tab under test gets the typing, so that there is an unsaved value
        // which a wrongly allowed tab change could lose.
        const char* name = tab == 0 ? "txtDistName" : "txtBranchName";
        TypeAndLeave(form.get(), name, QStringLiteral("Typed"));
        // 1 - tab is the other tab: 0 gives 1 and 1 gives 0.
        ChooseTab(form.get(), 1 - tab);
        // Both are checked because the tab control and the form each hold a current tab; if only
        // one went back, commands would act on a different tab from the one on show.
        QCOMPARE(Tabs(form.get())->currentIndex(), tab);
        QCOMPARE(form->CurrentTab(), tab);
        QCOMPARE(int(gRecordMode[tab]), mode);
        QCOMPARE(Text(form.get(), name), QStringLiteral("Typed"));
        QCOMPARE(messages.Prompts(), QStringList());
        // Once the edit ends, the other tab can be chosen.
        messages.Answer(vbYes);
        // Cancel asks whether to abandon the typed name. The answer is queued before the click,
        // because the question is put and answered while the click is still running.
        QVERIFY(Click(form.get(), "cancel"));
        ChooseTab(form.get(), 1 - tab);
        QCOMPARE(form->CurrentTab(), 1 - tab);
    }

    // The branch tab holds the branches of the district current when it was
    // chosen; a new branch belongs to that district, even when Find has moved
    // the districts since.
    void branchesFollowTheDistrict()
    {
        ScriptedMessages messages;
        auto form = Open();
        ChooseTab(form.get(), 1);
        // Lakeside is branch 2 and North Branch A is branch 1, so seeing Lakeside first shows that
        // the rows are in name order and not in number order.
        QCOMPARE(Text(form.get(), "txtBranchName"), QStringLiteral("Lakeside"));
        QCOMPARE(gRecordCount[1], 2L);
        QCOMPARE(form->BranchDistrict().toLongLong(), 10LL);
        ChooseTab(form.get(), 0);
        QVERIFY(Click(form.get(), "movenext"));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("O'Brien"));
        ChooseTab(form.get(), 1);
        // O'Brien has no branches. The boxes must be cleared as well, or Lakeside would still be
        // on show under a district it does not belong to.
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Dataset is Empty"));
        QCOMPARE(Text(form.get(), "txtBranchName"), QString());
        QCOMPARE(form->BranchDistrict().toLongLong(), 20LL);
        // New and Cancel on the empty tab leave it without a record.
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[1], int(ModeNew));
        // Nothing was typed, so Cancel asks nothing; the check further down that no prompt has
        // appeared covers this click too.
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        ChooseTab(form.get(), 0);
        // Going back to North and choosing the branch tab again reads its branches anew, after the
        // tab was empty for O'Brien.
        QVERIFY(Click(form.get(), "moveprior"));
        ChooseTab(form.get(), 1);
        QCOMPARE(Text(form.get(), "txtBranchName"), QStringLiteral("Lakeside"));
        QVERIFY(Click(form.get(), "movenext"));
        QCOMPARE(Text(form.get(), "txtBranchName"), QStringLiteral("North Branch A"));

        QVERIFY(Find(form.get(), QStringLiteral("South"), 0));  // moves the districts, not the branches shown
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Text(form.get(), "txtBranchName"), QStringLiteral("North Branch A"));
        QVERIFY(Click(form.get(), "new"));
        TypeAndLeave(form.get(), "txtBranchNo", QStringLiteral("7"));
        TypeAndLeave(form.get(), "txtBranchName", QStringLiteral("Chico East"));
        Box(form.get(), "txtDistNo")->setText(QStringLiteral("30"));  // whatever the district tab's box holds
        // The box on the district tab says 30 and the districts stand on South, yet the row is
        // stored as 10/7. The district number of a new branch comes from the district its tab was
        // read for, the one BranchDistrict() returns.
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        // City and state are both empty, hence the three spaces between the name and the phone's
        // 0.
        QCOMPARE(Offices(QStringLiteral("BranchNo = 7")), QStringLiteral("10/7 Chico East   0"));
        // The District Offices tab shows the district found.
        ChooseTab(form.get(), 0);
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
    }

    // With no district at all, the branch tab is empty and New there is refused.
    void noDistrictNoBranch()
    {
        // The rows go before the form opens, because it reads the districts as it opens.
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Districts"));
        ScriptedMessages messages;
        auto form = Open();
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Dataset is Empty"));
        // Only New and Return are offered.
        for (const char* key : {"new", "modify", "save", "cancel", "delete", "print", "movefirst", "movenext", "return"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key))->isEnabled(),
                     QByteArray(key) == "new" || QByteArray(key) == "return");
        ChooseTab(form.get(), 1);
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        // The command is run directly and not through a button, so what is tested is the refusal
        // made by the command itself.
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("There is no district to add a branch to.\r\n"
                                                                "Please add the district on the District Offices tab first.")});
        // A refused New must not leave the tab in ModeNew, or the tabs would stay locked on an
        // edit that never began.
        QCOMPARE(gRecordMode[1], int(ModeNoRecord));
        QCOMPARE(Offices(), QString());
    }

    // A pair of numbers that is already stored is refused: the typed values
    // and the mode stay, nothing is written, the focus is on the number to
    // correct, and a corrected number saves.
    void duplicateRefused_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("added");
        // Number 20 is already O'Brien's, so 20/0 exists; 50 is free. The last column is the
        // stored row expected after the correction, in the form Offices() gives.
        QTest::newRow("district") << 0 << "20" << "50" << "50/0 Typed Office   0";
        // The branch is added under North, where 10/1 is North Branch A. A branch number has to be
        // unique only within its district, so the clash is on the pair.
        QTest::newRow("branch") << 1 << "1" << "3" << "10/3 Typed Office   0";
    }
    void duplicateRefused()
    {
        QFETCH(int, tab);
        QFETCH(QString, number);
        QFETCH(QString, corrected);
        QFETCH(QString, added);
        ScriptedMessages messages;
        auto form = Open();
        ChooseTab(form.get(), tab);
        // The stored rows and the count are taken before New, so that the refused save can be
        // compared with them exactly.
        const QString before = Offices();
        const long count = gRecordCount[tab];
        const char* numberBox = tab == 0 ? "txtDistNo" : "txtBranchNo";
        const char* nameBox = tab == 0 ? "txtDistName" : "txtBranchName";
        QVERIFY(Click(form.get(), "new"));
        TypeAndLeave(form.get(), numberBox, number);
        TypeAndLeave(form.get(), nameBox, QStringLiteral("Typed Office"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY2(messages.Prompts().first().contains(
                     QLatin1String("Adding this record would cause a duplicate record to be added to the database.")),
                 qPrintable(messages.Prompts().first()));
        QVERIFY(messages.Prompts().first().contains(QLatin1String("Add Canceled:  Unable to save information")));
        // The form's own focus widget is compared, which holds even when the window is not the
        // active one.
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(Box(form.get(), numberBox)));
        QCOMPARE(int(gRecordMode[tab]), int(ModeNew));
        QCOMPARE(Text(form.get(), numberBox), number);
        QCOMPARE(Text(form.get(), nameBox), QStringLiteral("Typed Office"));
        // The edit still counts as unsaved after the refusal, so the typed values are not taken
        // for stored ones.
        QVERIFY(gDataChanged);
        QCOMPARE(gRecordCount[tab], count);
        QCOMPARE(Offices(), before);
        // Only the number is typed again; the name is left as it was, and the stored row shows
        // that it survived the refusal.
        TypeAndLeave(form.get(), numberBox, corrected);
        QVERIFY(Click(form.get(), "save"));
        // Still one prompt in total, so the second save raised none.
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(int(gRecordMode[tab]), int(ModeBrowse));
        QCOMPARE(gRecordCount[tab], count + 1);
        // The key is cut from the front of the expected row: "10/3 Typed Office   0" gives "10/3"
        // before the first space, then 10 and 3 for the condition.
        const QStringList parts = added.split(u' ').first().split(u'/');
        QCOMPARE(Offices(QStringLiteral("DistNo = %1 AND BranchNo = %2").arg(parts[0], parts[1])), added);
    }

    // A number the column cannot hold, or no number, is told at Save with
    // the focus on its box; the mode and the typed values stay.
    void numberNotStorable_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // An office number is a key from 0 up, in whole numbers.
        QTest::newRow("district too large") << 0 << "99999999999"
                                            << "'99999999999' is too large for the District Number\r\n"
                                               "Please enter a number from 0 to 2,147,483,647";
        QTest::newRow("district below 0") << 0 << "-3"
                                          << "'-3' is too small for the District Number\r\n"
                                             "Please enter a number from 0 to 2,147,483,647";
        QTest::newRow("district fraction") << 0 << "12.5"
                                           << "'12.5' is not a whole number\r\nPlease enter a whole number for the District Number";
        QTest::newRow("district in words") << 0 << "ten" << "'ten' is not a number\r\nPlease enter a number for the District Number";
        // "3b" begins with a digit but is refused as a whole; it is not cut down to 3.
        QTest::newRow("branch in words") << 1 << "3b" << "'3b' is not a number\r\nPlease enter a number for the Branch Number";
        QTest::newRow("district missing") << 0 << "" << "District Number is a required field";
        // Under North this would be the pair 10/0, which is the district's own row. The message
        // says so, in place of the one about duplicate records.
        QTest::newRow("branch 0, the district's own number")
            << 1 << "0" << "The Branch Number cannot be 0.\r\nNumber 0 is the district office itself; please enter the "
                           "branch's own number.";
    }
    void numberNotStorable()
    {
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open();
        ChooseTab(form.get(), tab);
        const QString before = Offices();
        const char* numberBox = tab == 0 ? "txtDistNo" : "txtBranchNo";
        QVERIFY(Click(form.get(), "new"));
        TypeAndLeave(form.get(), tab == 0 ? "txtDistName" : "txtBranchName", QStringLiteral("Typed Office"));
        // The number is typed last and without leaving the box, so the text reaches Save just as
        // it was typed.
        Type(form.get(), numberBox, typed);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList{message});
        // The application's focus is compared here, so the window also has to be active for the
        // check to pass.
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), numberBox));
        QCOMPARE(int(gRecordMode[tab]), int(ModeNew));
        QCOMPARE(Text(form.get(), numberBox), typed);
        QCOMPARE(Offices(), before);
    }

    // A save that meets another workstation's change of the same office:
    // the template's message, the typed name kept in modify mode.
    void saveMeetsAnotherWorkstation()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Click(form.get(), "modify"));
        TypeAndLeave(form.get(), "txtDistName", QStringLiteral("North Coast"));
        // A second connection to the same database plays the other workstation. Its update comes
        // after Modify and before Save; at any other moment there would be no conflict to detect.
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE Districts SET DistName = 'Far North' WHERE DistNo = 10 AND BranchNo = 0"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                            "Your changes have not been saved. Cancel them to see the record as it is now.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("North Coast"));
        // The other workstation's name stays in the table, so the refused save did not overwrite
        // it even though the box still shows North Coast.
        QCOMPARE(Offices(QStringLiteral("DistNo = 10 AND BranchNo = 0")), QStringLiteral("10/0 Far North Redding CA 5305550100"));
        QVERIFY(form->isVisible());
    }

    // An office that branches or counselors still name is kept and the
    // message says what uses it; an office nothing uses is deleted.
    void deleteWhileUsed_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("gone");
        // The counselor counted here works in branch 1, not in the district office: for a
        // district, the counselors of its branches count as well.
        QTest::newRow("district with branches and a counselor")
            << 0 << "North" << "" << "This district cannot be deleted.\r\nIt still has 2 branch offices and 1 counselor." << "";
        // This counselor works at 20/0, the district office itself. The message leaves out the
        // part about branches when there are none.
        QTest::newRow("district with a counselor")
            << 0 << "O'Brien" << "" << "This district cannot be deleted.\r\nIt still has 1 counselor." << "";
        QTest::newRow("district with a branch only") << 0 << "South" << "" << "" << "30/0";
        // For a branch only its own pair of numbers matters: Ann Reyes is at 10/1, so branch 1 is
        // kept, while nobody is at 10/2.
        QTest::newRow("branch with a counselor")
            << 1 << "North" << "North Branch A" << "This branch cannot be deleted.\r\nIt still has 1 counselor." << "";
        QTest::newRow("branch nothing uses") << 1 << "North" << "Lakeside" << "" << "10/2";
    }
    void deleteWhileUsed()
    {
        QFETCH(int, tab);
        QFETCH(QString, district);
        QFETCH(QString, branch);
        QFETCH(QString, message);
        QFETCH(QString, gone);
        // This row needs a branch that kRows does not have. It is added before the form opens, and
        // 30/4 then makes South an office in use, so the expected message is set and no key is
        // expected to be gone.
        if (QTest::currentDataTag() == QLatin1String("district with a branch only")) {
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (30, 4, 'Annex')"));
            message = QStringLiteral("This district cannot be deleted.\r\nIt still has 1 branch office.");
            gone.clear();
        }
        ScriptedMessages messages;
        auto form = Open();
        // The district is reached by Find first, because the branch tab is filled from the
        // district that is current when it is chosen.
        QVERIFY(Find(form.get(), district, 0));
        QCOMPARE(Text(form.get(), "txtDistName"), district);
        if (tab == 1) {
            ChooseTab(form.get(), 1);
            QVERIFY(ShowBranch(form.get(), branch));
        }
        const QString before = Offices();
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        if (message.isEmpty()) {
            // An unused office brings just the one question, and the queued Yes lets the delete go
            // ahead.
            QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record?")});
            const QStringList key = gone.split(u'/');
            QCOMPARE(Offices(QStringLiteral("DistNo = %1 AND BranchNo = %2").arg(key[0], key[1])), QString());
        } else {
            // The refusal is the only prompt: use is checked before the question, so nobody is
            // asked to confirm a delete that cannot happen.
            QCOMPARE(messages.Prompts(), QStringList{message});
            QCOMPARE(Offices(), before);
            QCOMPARE(Text(form.get(), tab == 0 ? "txtDistName" : "txtBranchName"), tab == 0 ? district : branch);
        }
        QCOMPARE(int(gRecordMode[tab]), int(ModeBrowse));
    }

    // A branch or counselor added at another workstation while the delete
    // question is open keeps the office too.
    void deleteMeetsAnotherWorkstation_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("message");
        QTest::newRow("a branch") << "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (30, 9, 'Late Annex')"
                                  << "This district cannot be deleted.\r\nIt still has 1 branch office.";
        QTest::newRow("a counselor")
            << "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName) VALUES (9, 30, 0, 'Late')"
            << "This district cannot be deleted.\r\nIt still has 1 counselor.";
    }
    void deleteMeetsAnotherWorkstation()
    {
        QFETCH(QString, added);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Find(form.get(), QStringLiteral("South"), 0));
        Connection other;
        other.Open(m_connect);
        QStringList shown;
        // Queued answers cannot act in the middle of a question, so this answerer adds the row
        // while the delete question is open and then says Yes. Any other prompt is recorded and
        // answered with OK.
        MessageBoxService::SetAnswerer([&](const MessageRequest& request) {
            shown << request.prompt;
            if (request.prompt != QLatin1String("Are you sure you want to delete this record?"))
                return int(vbOK);
            other.Execute(added);  // before the answer comes back
            return int(vbYes);
        });
        // The result is kept and checked only after the answerer is removed. QVERIFY returns from
        // the test when it fails, and the answerer refers to local variables that would then be
        // gone.
        const bool clicked = Click(form.get(), "delete");
        MessageBoxService::SetAnswerer({});
        QVERIFY(clicked);
        // Both prompts appear in this order, so use is checked once before the question and again
        // after the answer. The first check alone would miss the row just added.
        QCOMPARE(shown, (QStringList{QStringLiteral("Are you sure you want to delete this record?"), message}));
        QCOMPARE(Offices(QStringLiteral("DistNo = 30 AND BranchNo = 0")), QStringLiteral("30/0 South San Diego CA 0"));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
        QCOMPARE(gRecordCount[0], 3L);
    }

    // A delete that meets another workstation's lock deletes nothing and
    // says so; the screen stays on the office.
    void deleteWhileLockedElsewhere()
    {
        // Replaces the connection init() opened with one that stops waiting for a lock sooner, so
        // the test does not sit out the usual wait. It has to come before the form opens and
        // starts using the connection.
        OpenDataConnectionGivingUpSoon(m_connect);
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Find(form.get(), QStringLiteral("South"), 0));
        Connection other;
        other.Open(m_connect);
        other.BeginTrans();
        // The update stays uncommitted, so its lock is held for as long as the delete tries.
        other.Execute(QStringLiteral("UPDATE Districts SET City = 'Chula Vista' WHERE DistNo = 30 AND BranchNo = 0"));
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        // Rolled back before the checks, which frees the lock for the read that follows and undoes
        // the changed city; the row must therefore read San Diego again.
        other.RollbackTrans();
        QCOMPARE(messages.Prompts(), DeleteRefusedAsLockedPrompts());
        QCOMPARE(Offices(QStringLiteral("DistNo = 30")), QStringLiteral("30/0 South San Diego CA 0"));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
        QVERIFY(form->isVisible());
    }

    // Find searches the districts by name (the pattern as typed, any
    // apostrophe kept) or by number; letters for a number are refused, and
    // nothing found is told and leaves the district shown.
    void findDistrict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("name with an apostrophe") << "O'Brien" << 0 << "O'Brien" << "";
        QTest::newRow("name in other case") << "south" << 0 << "South" << "";
        // The star stands for any further characters, so "Sou*" finds South.
        QTest::newRow("name by its beginning") << "Sou*" << 0 << "South" << "";
        QTest::newRow("name not there") << "West" << 0 << "North"
                                        << "No information found for 'West'\r\n"
                                           "Be sure the correct key and search function were specified";
        // The quotes are searched for as part of the name and do not end it. No district has such
        // a name, so nothing is found, North stays on show, and the message repeats the text as
        // typed.
        QTest::newRow("name with a quote trick") << "x' OR '1'='1" << 0 << "North"
                                                 << "No information found for 'x' OR '1'='1'\r\n"
                                                    "Be sure the correct key and search function were specified";
        QTest::newRow("number") << "30" << 1 << "South" << "";
        QTest::newRow("number not there") << "99" << 1 << "North"
                                          << "No information found for '99'\r\n"
                                             "Be sure the correct key and search function were specified";
        QTest::newRow("letters for a number") << "twenty" << 1 << "North"
                                              << "'twenty' is not a number\r\nPlease enter a number to search for";
        // The text begins with 20, which is O'Brien's number, but the whole of it has to be a
        // number. It is refused and North stays.
        QTest::newRow("number and a condition") << "20 OR 1=1" << 1 << "North"
                                                << "'20 OR 1=1' is not a number\r\nPlease enter a number to search for";
        // Closing the dialog without a search leaves the district as it was and brings no message.
        QTest::newRow("cancelled") << "South" << -1 << "North" << "";
    }
    void findDistrict()
    {
        QFETCH(QString, text);
        QFETCH(int, option);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Find(form.get(), text, option));
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Text(form.get(), "txtDistName"), shown);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // Find Next goes on from the district found, and beeps and stays on the last.
    // Each tab shows the position of its row once chosen, also on coming back.
    void statusShowsThePositionOfEitherTab()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Click(form.get(), "movenext"));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 2 of 3"));
        ChooseTab(form.get(), 1);
        // The empty branch tab has its own status text; coming back must bring the district's
        // position again and not leave this one standing.
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Dataset is Empty"));  // O'Brien has no branch
        ChooseTab(form.get(), 0);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 2 of 3"));
        QVERIFY(Click(form.get(), "movefirst"));
        ChooseTab(form.get(), 1);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 2"));
        ChooseTab(form.get(), 0);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 1 of 3"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // The pattern "*o*" fits all three districts. O'Brien has only a capital O, so it also shows
    // that case is ignored. Find starts from the first row and stops on North, then each Find Next
    // goes on by one.
    void findNext()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(Find(form.get(), QStringLiteral("*o*"), 0));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("North"));
        form->Menu(QStringLiteral("mnuFindNext"))->trigger();
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("O'Brien"));
        form->Menu(QStringLiteral("mnuFindNext"))->trigger();
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
        // No match is left after South: the search does not begin again at North, and no message
        // box is shown.
        form->Menu(QStringLiteral("mnuFindNext"))->trigger();
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Find on the Branch Offices tab searches the districts too; the branches
    // shown stay, and the District Offices tab shows the district found.
    void findFromTheBranchTabSearchesTheDistricts()
    {
        ScriptedMessages messages;
        auto form = Open();
        ChooseTab(form.get(), 1);
        // The name is read from the screen and not written out, so the check is simply that Find
        // left the branch side alone.
        const QString branch = Text(form.get(), "txtBranchName");
        QVERIFY(Find(form.get(), QStringLiteral("South"), 0));
        QCOMPARE(Text(form.get(), "txtBranchName"), branch);
        ChooseTab(form.get(), 0);
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
        // The position follows the search as well: South is third by name, though the move was
        // made while the other tab was on show.
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record 3 of 3"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Print opens the report menu of the screen's reports; the close box
    // acts as Return: kept unsaved changes keep the window open.
    void printAndCloseBox()
    {
        ScriptedMessages messages;
        QStringList printed;
        gShowReportMenu = [&printed](const QString& formName, const ReportRequest&) {
            printed << formName;
            return 0;
        };
        auto form = Open();
        QVERIFY(Click(form.get(), "print"));
        gShowReportMenu = nullptr;
        QCOMPARE(printed, QStringList{QStringLiteral("frmDistricts")});
        QVERIFY(Click(form.get(), "modify"));
        TypeAndLeave(form.get(), "txtDistName", QStringLiteral("Changed"));
        messages.Answer(vbNo);
        // close() returns false when the form turns the close down. The answer No means the
        // changes are not to be abandoned, so the window, the mode and the typed name stay.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("Changed"));
        messages.Answer(vbYes);
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        const QString abandon = QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                                               "Do you want to abandon the changes that you have made?");
        QCOMPARE(messages.Prompts(), (QStringList{abandon, abandon}));
        // Closing with Yes drops the typed name: the row still says North.
        QCOMPARE(Offices(QStringLiteral("DistNo = 10 AND BranchNo = 0")), QStringLiteral("10/0 North Redding CA 5305550100"));
    }

    // Administrators and data entry users change offices; providers and
    // view-only users browse, find and print; other types only browse and
    // find. A command outside the type's toolbar is refused from its menu
    // item and shortcut as well.
    void commandsByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("toolbar");
        // The second column says whether the type may change offices, the third whether it has the
        // browsing and printing buttons. The inactive type has neither set of buttons and still
        // keeps the Find menu.
        QTest::newRow("administrator") << 9 << true << true;
        QTest::newRow("data entry") << 3 << true << true;
        QTest::newRow("provider") << 1 << false << true;
        QTest::newRow("view only") << 7 << false << true;
        QTest::newRow("inactive") << 0 << false << false;
    }
    void commandsByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, changes);
        QFETCH(bool, toolbar);
        ScriptedMessages messages;
        // The type is set before the form opens, since the form fits its toolbar and menus to the
        // user as it opens.
        TestSession().gUserAccess[0] = userType;
        auto form = Open();
        // A command the type may not use has no button at all, so the test looks for a null
        // pointer and not for a disabled button.
        for (const char* key : {"new", "modify", "save", "cancel", "delete"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, changes);
        for (const char* key : {"print", "movefirst", "movenext", "return"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, toolbar);
        // No user type has a search button here; Find is reached through its menu item, which is
        // why it is checked there.
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("search")));
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuDelete"})
            QCOMPARE(form->Menu(QString::fromLatin1(item))->isVisible(), changes);
        QVERIFY(form->Menu(QStringLiteral("mnuFind"))->isVisible());
        QVERIFY(form->Menu(QStringLiteral("mnuEdit"))->isVisible());
        const QString before = Offices();
        for (RecordForm::Command command : {RecordForm::Command::New, RecordForm::Command::Modify, RecordForm::Command::Save,
                                            RecordForm::Command::Cancel, RecordForm::Command::Delete}) {
            // For types that may change offices the loop ends at once, as running New or Modify
            // would begin a real edit. The refusals are tested only for the others.
            if (changes)
                break;
            form->RunCommand(command);
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
        }
        // Five commands were refused, so the same message is expected five times; for the types
        // that may change offices no prompt is expected.
        QCOMPARE(messages.Prompts(),
                 changes ? QStringList() : QStringList(5, QStringLiteral("This menu selection is not currently available")));
        QCOMPARE(Offices(), before);
        // Every type may search.
        messages.Answer(vbOK);
        QVERIFY(Find(form.get(), QStringLiteral("South"), 0));
        QCOMPARE(Text(form.get(), "txtDistName"), QStringLiteral("South"));
    }
};

// The class is declared in a .cpp file and uses Q_OBJECT, so the file that moc generates has to be
// included after it; without that include the program does not link.
INTAKE_TEST_MAIN_EACH_BACKEND(TestDistricts)
#include "tst_districts.moc"
