// The client intake form's data tabs 3 to 8 saved through the form itself,
// over the shipped databases: Modify or New, typing, Save, and the stored
// row read back; the Income row added once per client, the Employment tab's
// new jobs, checks and order, the Technology tab's locations, navigation
// that stays on the current client's rows, and empty number boxes saved as
// no value.
#include "forms/controls/ControlKinds.h"
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeCalculations.h"
#include "state/IntakeRecordsets.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "support/TestSupport.h"
#include "intake/IntakeFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

// Works the intake form as a user would and checks what a save leaves behind. Databases filled
// with kRows are opened before each case; a test then sets the session's client, opens the form
// and goes through its tabs, commands and boxes, while a ScriptedMessages object made beforehand
// collects the message boxes and supplies the answers. Stored rows are read back with a separate
// Recordset over the session's connection, and the form's side is read from its boxes and the
// global record mode, count and position of the tab.
const QString kAdams = QStringLiteral("012345678");  // no Income, Employers or Technology rows
// Baker's jobs are numbered 4 and 11 and Clark's job 9, so the highest number in the table is 11.
// The numbers expected for new jobs below, 12 and then 13, follow from it, and a job added to
// kRows with a higher number changes them.
const QString kBaker = QStringLiteral("223456789");
// Clark has a job but no Income row, so he serves the cases where a wage is shown without an
// income record.
const QString kClark = QStringLiteral("323456789");

// Adams, Baker, Clark in the order of the list. Baker has an Income row, an
// old and a current job and a work computer; Clark a job and both computers,
// so that every tab has another client's rows beside the current one's.
const QStringList kRows{
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('012345678', 1, 'Ann', 'Adams', 'F')"),
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, EducationID, Student) "
                   "VALUES ('223456789', 2, 'Bob', 'Baker', 'M', 1, True)"),
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('323456789', 1, 'Cy', 'Clark', 'M')"),
    QStringLiteral("INSERT INTO Income (SocSecNo, SSDI, SSI, VA, SSILong) VALUES ('223456789', 100, 300, 50, '2 years')"),
    QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, TermDate, Salary, SalaryRate, "
                   "DaysPerWeek, HoursPerDay) VALUES (4, '223456789', 'Old Mill', #01/02/2001#, #06/30/2004#, 9000, 3, 5, 8)"),
    QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, Salary, SalaryRate, "
                   "DaysPerWeek, HoursPerDay) VALUES (11, '223456789', 'New Bakery', #03/01/2010#, 12.5, 1, 5, 8)"),
    QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, Salary, SalaryRate, "
                   "DaysPerWeek, HoursPerDay) VALUES (9, '323456789', 'Quarry', #05/05/2015#, 20, 1, 4, 10)"),
    QStringLiteral("INSERT INTO Technology (SocSecNo, Location, [System]) VALUES ('223456789', 2, 'Laptop')"),
    QStringLiteral("INSERT INTO Technology (SocSecNo, Location, [System]) VALUES ('323456789', 2, 'Desk PC')"),
    QStringLiteral("INSERT INTO Technology (SocSecNo, Location, [System]) VALUES ('323456789', 1, 'Tower')"),
};

// A box of several lines: the lines are pasted, since Enter moves on.
void TypeLines(QWidget* form, const char* name, const QString& text)
{
    // A failed QVERIFY2 returns from this helper only, not from the test that called it. The test
    // is marked as failed and carries on, so later failures in the same log may just follow from
    // this one.
    QPlainTextEdit* box = Lines(form, name);
    QVERIFY2(box, name);
    // setPlainText also changes a read-only box. Without this check the test would fill a box that
    // the user could not type in and would miss a tab that failed to unlock.
    QVERIFY2(!box->isReadOnly(), name);
    box->setFocus();
    box->setPlainText(text);
}

// Sets a check box, but only where a user could click it: setChecked works on a disabled box too,
// so being enabled and unlocked is checked first. It signals just a change of state, so a box that
// is already as wanted gives the form nothing to notice.
void Tick(QWidget* form, const char* name, bool on)
{
    QCheckBox* box = Check(form, name);
    QVERIFY2(box, name);
    QVERIFY2(box->isEnabled() && !IsLocked(box), name);
    box->setChecked(on);
}

// One row of a table, read back from the database.
QVariantMap Row(const QString& sql, const QVariantList& params = {})
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, params);
    QVariantMap row;
    // No matching row gives an empty map, whose value() is an invalid QVariant, and isNull() is
    // true for that as well as for a NULL column. The same holds for a misspelt column name. A
    // test that expects NULL should therefore also check some value of the row that is not null.
    if (rs.Eof())
        return row;
    // Only the first row is read. A query that matches several rows gives whichever comes first,
    // so a check on one particular row needs a condition that singles it out, such as the
    // EmployerID or the client with the Location.
    for (int i = 0; i < rs.FieldCount(); ++i)
        row.insert(rs.FieldName(i), rs.Value(i));
    return row;
}

// The number is bound as text, so its leading zero counts: 012345678 finds Adams.
QVariantMap IntakeRow(const QString& socSecNo)
{
    return Row(QStringLiteral("SELECT * FROM Intake WHERE SocSecNo = ?"), {socSecNo});
}

// Reads the first column without asking for Eof, because SELECT COUNT(*) returns one row even when
// nothing matches. A query that may return no rows does not belong here; Row handles that case.
long Count(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return static_cast<long>(rs.Value(0).toLongLong());
}

// Gives a failed check its text: the prompts shown so far, joined by bars, so that an unexpected
// message box can be read in the test log.
QString Joined(const ScriptedMessages& messages) { return messages.Prompts().join(u'|'); }

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot named without that ending. The functions above the slots are
// plain helpers and do not run by themselves. m_folder is filled by init and handed back in
// cleanup, so the helpers can rely on open databases.
class TestIntakeSaves : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // The client is set before the form opens, so that the form starts on that client. Adams, the
    // default, has no Income, Employers or Technology rows in kRows, so for her the tabs 4, 7 and
    // 8 start in ModeNoRecord and offer New.
    std::unique_ptr<frmIntake> Open(const QString& client = kAdams)
    {
        TestSession().gCurrentSocSecNo = client;
        return OpenIntakeForm();
    }

    // Baker's job (employer 11) on the employment tab, in modify mode; none
    // when the tab does not show that job.
    std::unique_ptr<frmIntake> ModifyBakersJob()
    {
        auto form = Open(kBaker);
        GoTo(form.get(), 7);
        // QVERIFY cannot stand here, because its plain return does not compile in a function that
        // returns a value. An empty pointer carries the failure instead, and callers must check it
        // before they use the form.
        if (Box(form.get(), "txtEmployerID")->text() != QStringLiteral("11"))
            return {};
        Command(form.get(), "mnuModify");
        return form;
    }

    // The data row of the tests of a client's other rows: the form opened on
    // Baker and turned to the row's tab, which shows Baker's row there.
    struct OtherRows {
        // Callers unpack the struct by position into form, tab, name and clarks, so the order of
        // the members must match their bindings. Holding the form here keeps the window alive as
        // long as the caller keeps the struct.
        std::unique_ptr<frmIntake> form;
        int tab = 0;
        // Kept as bytes because the box helpers take a const char*. The pointer from constData()
        // stays good as long as this member does.
        QByteArray box;
        QString clarks;  // empty: Clark has no row there
    };
    // Fetches the data itself, so it can be called only from a test whose table has the columns
    // tab, box, bakers and clarks. A missing column stops the test program.
    OtherRows OpenOnBakersRows()
    {
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, bakers);
        QFETCH(QString, clarks);
        OtherRows rows{Open(kBaker), tab, box.toLatin1(), clarks};
        GoTo(rows.form.get(), tab);
        // The lambda is there for QCOMPARE, whose plain return would not compile in a function
        // that returns a struct. A mismatch marks the test as failed, but the function still goes
        // on and returns the rows.
        [&] { QCOMPARE(Box(rows.form.get(), rows.box.constData())->text(), bakers); }();
        return rows;
    }

private slots:
    // Runs once, ahead of the first init, so the setting holds for the whole run.
    void initTestCase() { SetPauseScale(0); }

    // Qt Test calls this before each row of a data table, not just once per test function. A case
    // can therefore change or add rows without regard to the cases after it.
    void init()
    {
        OpenIntakeDatabases(m_folder, kRows, 7);  // user 7: no row holds it before a save
        // The factory returns an empty pointer, so the forms opened here get no voice object.
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    }

    // Called after a failed case as well. By then the form is gone, since it is a local of the
    // test function, and the databases are closed with no window left on them.
    void cleanup() { CloseIntakeDatabases(m_folder); }

    // ------------------------------------------------------------ tabs 3, 5, 6: the Intake row

    void intakeTabsOfferNoNew()
    {
        // Tabs 3, 5 and 6 show columns of the client's Intake row, which exists as soon as the
        // client does. There is nothing to add there, so New must be hidden both in the menu and
        // on the toolbar, while Modify stays on offer.
        ScriptedMessages messages;
        auto form = Open();
        for (int tab : {3, 5, 6}) {
            GoTo(form.get(), tab);
            const QByteArray at = QByteArray("tab ") + QByteArray::number(tab);
            QVERIFY2(!form->Menu(QStringLiteral("mnuNew"))->isVisible(), at);
            QVERIFY2(!ToolbarButton(form.get(), QStringLiteral("new"))->isVisible(), at);
            QVERIFY2(Offered(form.get(), "mnuModify"), at);
        }
        QVERIFY(messages.Shown().isEmpty());
    }

    // New comes and goes with its tabs and Modify is switched off and on
    // with the client chosen: each button is shown exactly while its command
    // is, in the state of its command, and no two buttons overlap.
    void toolbarButtonsFollowTheirCommands()
    {
        ScriptedMessages messages;
        auto form = Open();
        auto* toolbar = form->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QVERIFY(toolbar);
        // The order matters: tabs with New alternate with tabs without it. The button goes on tab
        // 3 and returns on 1, goes on 5 and returns on 7, goes on 6 and returns on 1, and goes a
        // last time on 2. Visiting the tabs in plain order would hide and show it less often.
        for (int tab : {1, 3, 1, 0, 5, 7, 0, 6, 1, 4, 2}) {
            GoTo(form.get(), tab);
            // A toolbar lays its buttons out again when pending events are handled. Without this
            // the rectangles compared below could still be those of the tab before.
            QApplication::processEvents();
            const QByteArray at = QByteArray("tab ") + QByteArray::number(tab);
            QCOMPARE(ToolbarButton(form.get(), QStringLiteral("new"))->isVisible(), tab <= 1 || tab == 4 || tab >= 7);
            // Holds the rectangle of the last visible button. It starts out invalid, which lets
            // the first button pass, and it is reset for each tab because the set of visible
            // buttons changes.
            QRect before;
            for (QAction* action : toolbar->actions()) {
                QWidget* button = toolbar->widgetForAction(action);
                QVERIFY2(button, at);
                QVERIFY2(button->isVisible() == action->isVisible(), qPrintable(at + ' ' + action->objectName().toLatin1()));
                // A hidden button has no place in the row, so it is neither compared nor
                // remembered as the left neighbour of the next one.
                if (!action->isVisible())
                    continue;
                QVERIFY2(button->isEnabled() == action->isEnabled(), qPrintable(at + ' ' + action->objectName().toLatin1()));
                QVERIFY2(!before.isValid() || button->geometry().left() >= before.right(), qPrintable(at + ' ' + action->objectName().toLatin1()));
                before = button->geometry();
            }
        }
        QVERIFY(messages.Shown().isEmpty());
    }

    // Takes the medical tab the whole way: typed in Modify, stored in the client's Intake row and
    // shown again from there. The second part follows the lock of the description box through a
    // move to another client, Modify and Cancel.
    void medicalSaves()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 3);
        Command(form.get(), "mnuModify");
        QCOMPARE(QApplication::focusWidget(), Lines(form.get(), "txtDisabilityDescription"));
        Tick(form.get(), "chkLegalBlind", true);
        Tick(form.get(), "chkHearing", true);
        TypeLines(form.get(), "txtDisabilityDescription", QStringLiteral("Glaucoma\nsince 2010"));
        Type(form.get(), "txtVisionDR", QStringLiteral("Dr. Iris"));
        Type(form.get(), "txtVisDRPhone", QStringLiteral("(802) 555-1212"));
        Type(form.get(), "txtLastEyeExam", QStringLiteral("3/4/2021"));
        Type(form.get(), "txtMDName", QStringLiteral("Dr. Hart"));
        // The phone and the exam date below are both emptied, but they are stored differently: the
        // phone as the text 0, the date as NULL. A query for clients without a phone has to look
        // for the 0.
        Type(form.get(), "txtMDPhone", QString());
        Type(form.get(), "txtLastDRExam", QString());  // an emptied date stores no date
        Type(form.get(), "txtCurrMeds", QStringLiteral("Drops"));
        Type(form.get(), "txtAllergen", QStringLiteral("Pollen"));
        Type(form.get(), "txtAcuity", QStringLiteral("20/200"));
        Type(form.get(), "txtLighting", QStringLiteral("Bright"));
        Type(form.get(), "txtFluctuation", QStringLiteral("Daily"));
        Type(form.get(), "txtContrast", QStringLiteral("High"));
        // The date is rewritten in the box before any save: 3/4/2021 becomes 03/04/2021. It is
        // read with the month first, so the column holds 4 March 2021 further down.
        QCOMPARE(Box(form.get(), "txtLastEyeExam")->text(), QStringLiteral("03/04/2021"));
        QVERIFY(Box(form.get(), "txtLastDRExam")->text().isEmpty());
        QVERIFY(Offered(form.get(), "mnuSave"));
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = IntakeRow(kAdams);
        // A ticked box is stored as -1, not 1, so a comparison with 1 would fail on a row saved
        // correctly.
        QCOMPARE(row.value(QStringLiteral("LegalBlind")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("Hearing")).toInt(), -1);
        // The boxes nobody ticked must be written as 0. toInt() turns NULL into 0 as well, which
        // is why being not null is checked separately.
        for (const char* flag : {"Visual", "Mental", "Develop", "Physical", "Severe"}) {
            QVERIFY2(!row.value(QString::fromLatin1(flag)).isNull(), flag);
            QVERIFY2(row.value(QString::fromLatin1(flag)).toInt() == 0, flag);
        }
        QCOMPARE(row.value(QStringLiteral("DisabilityDescription")).toString(), QStringLiteral("Glaucoma\nsince 2010"));
        QCOMPARE(row.value(QStringLiteral("VisionDR")).toString(), QStringLiteral("Dr. Iris"));
        // The phone is stored as its digits alone and gets its parentheses and dash back only for
        // display: 8025551212 is shown as (802) 555-1212.
        QCOMPARE(row.value(QStringLiteral("VisDRPhone")).toString(), QStringLiteral("8025551212"));
        QCOMPARE(row.value(QStringLiteral("LastEyeExam")).toDate(), QDate(2021, 3, 4));
        QCOMPARE(row.value(QStringLiteral("MDName")).toString(), QStringLiteral("Dr. Hart"));
        QCOMPARE(row.value(QStringLiteral("MDPhone")).toString(), QStringLiteral("0"));
        QVERIFY(row.value(QStringLiteral("LastDRExam")).isNull());
        QCOMPARE(row.value(QStringLiteral("CurrMeds")).toString(), QStringLiteral("Drops"));
        QCOMPARE(row.value(QStringLiteral("Allergen")).toString(), QStringLiteral("Pollen"));
        QCOMPARE(row.value(QStringLiteral("Acuity")).toString(), QStringLiteral("20/200"));
        QCOMPARE(row.value(QStringLiteral("Lighting")).toString(), QStringLiteral("Bright"));
        QCOMPARE(row.value(QStringLiteral("Fluctuation")).toString(), QStringLiteral("Daily"));
        QCOMPARE(row.value(QStringLiteral("Contrast")).toString(), QStringLiteral("High"));
        // The save stamps the user's number. The databases were opened for user 7, whom no row
        // names beforehand, so a 7 here can only come from this save.
        QCOMPARE(row.value(QStringLiteral("EnteredBy")).toInt(), 7);
        QCOMPARE(row.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Ann"));  // other tabs' columns stay

        // The array holds plain ints and QCOMPARE wants two values of one type, hence the cast of
        // the enumerator here and in the other mode checks.
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtVisDRPhone")->text(), QStringLiteral("(802) 555-1212"));
        // The stored 0 means no phone and must come back as an empty box, not as a 0.
        QVERIFY(Box(form.get(), "txtMDPhone")->text().isEmpty());
        QVERIFY(Check(form.get(), "chkLegalBlind")->isChecked());
        QCOMPARE(Lines(form.get(), "txtDisabilityDescription")->toPlainText(), QStringLiteral("Glaucoma\nsince 2010"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kAdams);

        // Locked again once saved; the next client, who has no description,
        // shows none, locked, until Modify opens the box and Cancel locks it.
        QPlainTextEdit* description = Lines(form.get(), "txtDisabilityDescription");
        QVERIFY(description->isReadOnly());
        // Command 3 moves one row on. On this tab the rows are the clients, so the move goes from
        // Adams to Baker and changes the session's current client too. On tabs 7 and 8 the same
        // command stays among one client's rows.
        Command(form.get(), "mnuNavigateRecord_3");
        QCOMPARE(TestSession().gCurrentSocSecNo, QStringLiteral("223456789"));
        QVERIFY(description->toPlainText().isEmpty());
        QVERIFY(description->isReadOnly());
        Command(form.get(), "mnuModify");
        QVERIFY(!description->isReadOnly());
        Command(form.get(), "mnuCancel");
        QVERIFY(description->isReadOnly());
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
    }

    // The same way for the referral columns of the Intake row. Four service boxes are ticked and
    // five left alone, and the two groups are checked by name, so a column bound to the wrong box
    // shows up.
    void referralSaves()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 5);
        Command(form.get(), "mnuModify");
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtRefer"));
        Type(form.get(), "txtRefer", QStringLiteral("Self"));
        Type(form.get(), "txtOtherRef", QStringLiteral("Church"));
        Tick(form.get(), "chkPrivRehab", true);
        // An apostrophe ends a quoted string in SQL, so this name tells whether typed text gets
        // into the row whole.
        Type(form.get(), "txtRefName", QStringLiteral("Pat O'Neil"));
        Tick(form.get(), "chkPlacement", true);
        Tick(form.get(), "chkCAST", true);
        Tick(form.get(), "chkIC", true);
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = IntakeRow(kAdams);
        QCOMPARE(row.value(QStringLiteral("Refer")).toString(), QStringLiteral("Self"));
        QCOMPARE(row.value(QStringLiteral("OtherRef")).toString(), QStringLiteral("Church"));
        QCOMPARE(row.value(QStringLiteral("RefName")).toString(), QStringLiteral("Pat O'Neil"));
        for (const char* on : {"PrivRehab", "Placement", "CAST", "IC"})
            QVERIFY2(row.value(QString::fromLatin1(on)).toInt() == -1, on);
        for (const char* off : {"Retention", "Consult", "Evaluation", "EquipLoan", "Training"}) {
            QVERIFY2(!row.value(QString::fromLatin1(off)).isNull(), off);
            QVERIFY2(row.value(QString::fromLatin1(off)).toInt() == 0, off);
        }
        QCOMPARE(row.value(QStringLiteral("EnteredBy")).toInt(), 7);
        QCOMPARE(gRecordMode[5], int(ModeBrowse));
        QVERIFY(Check(form.get(), "chkCAST")->isChecked());
        QCOMPARE(Box(form.get(), "txtRefName")->text(), QStringLiteral("Pat O'Neil"));
    }

    // Baker is taken because his row already has an education level and the student flag. The save
    // therefore has to replace a stored choice and clear a stored tick, which a client with empty
    // columns would not test.
    void educationSaves()
    {
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 6);
        QCOMPARE(List(form.get(), "cboEducationID")->currentData().toInt(), 1);
        QVERIFY(Check(form.get(), "chkStudent")->isChecked());
        Command(form.get(), "mnuModify");
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtEdYears"));
        Type(form.get(), "txtEdYears", QStringLiteral("14"));
        QComboBox* level = List(form.get(), "cboEducationID");
        // The last level in the list is chosen by position, so the test does not depend on the
        // names in the shipped table. It needs at least two levels, and the check that the choice
        // is not 1 makes sure that it differs from the stored one.
        QVERIFY(level->count() > 1);
        level->setCurrentIndex(level->count() - 1);
        const int chosen = level->currentData().toInt();
        QVERIFY(chosen != 1);
        Type(form.get(), "txtEdDegree", QStringLiteral("Music"));
        Tick(form.get(), "chkStudent", false);
        Type(form.get(), "txtStudLocation", QStringLiteral("Community College"));
        Type(form.get(), "txtStudLong", QStringLiteral("2 terms"));
        Type(form.get(), "txtTrainProg", QStringLiteral("Braille basics"));
        TypeLines(form.get(), "txtGoals", QStringLiteral("Find work\nLive alone"));
        TypeLines(form.get(), "txtMemo", QStringLiteral("Prefers mornings"));
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = IntakeRow(kBaker);
        QCOMPARE(row.value(QStringLiteral("EdYears")).toString(), QStringLiteral("14"));
        QCOMPARE(row.value(QStringLiteral("EducationID")).toInt(), chosen);
        QCOMPARE(row.value(QStringLiteral("EdDegree")).toString(), QStringLiteral("Music"));
        // Clearing a stored tick must write 0. A save that wrote only ticked boxes would leave the
        // old value here.
        QCOMPARE(row.value(QStringLiteral("Student")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("StudLocation")).toString(), QStringLiteral("Community College"));
        QCOMPARE(row.value(QStringLiteral("StudLong")).toString(), QStringLiteral("2 terms"));
        QCOMPARE(row.value(QStringLiteral("TrainProg")).toString(), QStringLiteral("Braille basics"));
        QCOMPARE(row.value(QStringLiteral("Goals")).toString(), QStringLiteral("Find work\nLive alone"));
        QCOMPARE(row.value(QStringLiteral("Memo")).toString(), QStringLiteral("Prefers mornings"));
        QCOMPARE(row.value(QStringLiteral("EnteredBy")).toInt(), 7);
        QCOMPARE(IntakeRow(kAdams).value(QStringLiteral("EdDegree")), QVariant());  // only the current client's row
        QCOMPARE(gRecordMode[6], int(ModeBrowse));
        QCOMPARE(List(form.get(), "cboEducationID")->currentData().toInt(), chosen);
        QCOMPARE(TestSession().gCurrentSocSecNo, kBaker);
    }

    // ------------------------------------------------------------ tab 4: Income

    void incomeRowIsAddedOnce()
    {
        // An Income row is added at most once for a client. Adams starts without one and is
        // offered New but not Modify; after the save the two have changed places.
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 4);
        QCOMPARE(gRecordMode[4], int(ModeNoRecord));
        QVERIFY(Offered(form.get(), "mnuNew"));
        QVERIFY(!Offered(form.get(), "mnuModify"));
        // The wage is worked out from the client's current job and is no column typed here. It is
        // therefore shown even without an Income row, and is zero for a client who has no job.
        QCOMPARE(Box(form.get(), "txtWages")->text(), QStringLiteral("$0.00"));
        Command(form.get(), "mnuNew");
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtSSDI"));
        Type(form.get(), "txtSSDI", QStringLiteral("$1,250.00"));
        Type(form.get(), "txtSSDILong", QStringLiteral("3 years"));
        Type(form.get(), "txtPension", QStringLiteral("-25"));
        // Parentheses are accepted around an amount, as are the dollar sign and thousands comma
        // above. The stored value is 10.5.
        Type(form.get(), "txtSSI", QStringLiteral("(10.50)"));
        // An emptied amount is saved as 0 and shown as $0.00, unlike an emptied date, which is
        // saved as NULL.
        Type(form.get(), "txtVA", QString());
        Type(form.get(), "txtWComp", QStringLiteral("75.25"));
        Type(form.get(), "txtWagesLong", QStringLiteral("never"));
        Type(form.get(), "txtOther", QStringLiteral("40"));
        Type(form.get(), "txtOtherLong", QStringLiteral("1 month"));
        Type(form.get(), "txtOtherDescription", QStringLiteral("Babysitting"));
        Type(form.get(), "txtGA", QStringLiteral("0"));
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        // Baker's row from kRows and the new one.
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Income")), 2L);
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Income WHERE SocSecNo = ?"), {kAdams});
        QVERIFY(!row.isEmpty());
        QCOMPARE(row.value(QStringLiteral("SSDI")).toDouble(), 1250.0);
        QCOMPARE(row.value(QStringLiteral("SSDILong")).toString(), QStringLiteral("3 years"));
        // A negative amount typed is saved as its absolute value.
        QCOMPARE(row.value(QStringLiteral("Pension")).toDouble(), 25.0);
        QCOMPARE(row.value(QStringLiteral("SSI")).toDouble(), 10.5);
        QCOMPARE(row.value(QStringLiteral("VA")).toDouble(), 0.0);
        QCOMPARE(row.value(QStringLiteral("WComp")).toDouble(), 75.25);
        QCOMPARE(row.value(QStringLiteral("WagesLong")).toString(), QStringLiteral("never"));
        QCOMPARE(row.value(QStringLiteral("Other")).toDouble(), 40.0);
        QCOMPARE(row.value(QStringLiteral("OtherLong")).toString(), QStringLiteral("1 month"));
        QCOMPARE(row.value(QStringLiteral("OtherDescription")).toString(), QStringLiteral("Babysitting"));
        QCOMPARE(row.value(QStringLiteral("GA")).toDouble(), 0.0);
        QVERIFY(IntakeRow(kAdams).value(QStringLiteral("EnteredBy")).isNull());  // Income stamps nothing

        QCOMPARE(gRecordMode[4], int(ModeBrowse));
        QVERIFY(!Offered(form.get(), "mnuNew"));
        QVERIFY(Offered(form.get(), "mnuModify"));
        QCOMPARE(Box(form.get(), "txtSSDI")->text(), QStringLiteral("$1,250.00"));
        QCOMPARE(Box(form.get(), "txtPension")->text(), QStringLiteral("$25.00"));
        QCOMPARE(Box(form.get(), "txtVA")->text(), QStringLiteral("$0.00"));
        // The amounts typed, after the sign is dropped: 1,250.00 + 25.00 + 10.50 + 75.25 + 40.00 =
        // 1,400.75. The wage adds nothing, since Adams has no job.
        QCOMPARE(Box(form.get(), "txtTotalIncome")->text(), QStringLiteral("$1,400.75"));
    }

    // Every case changes the same job and expects the wage per month. 12.50 an hour for 5 days of
    // 8 hours is 500.00 a week, and 500.00 x 4.33 weeks is 2,165.00, so the hourly and the weekly
    // case agree. Baker's stored 100 + 300 + 50 bring the total to 2,615.00. Without a rate the
    // salary counts for nothing and the 450.00 remain.
    void incomeWageAndTotalByRate_data()
    {
        QTest::addColumn<QString>("salary");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("wage");
        QTest::addColumn<QString>("total");  // with SSDI 100, SSI 300, VA 50
        QTest::newRow("hour: 12.50 x 5 x 8 x 4.33") << "12.5" << 1 << "$2,165.00" << "$2,615.00";
        QTest::newRow("week: x 4.33") << "500" << 2 << "$2,165.00" << "$2,615.00";
        QTest::newRow("month: as paid") << "3000" << 3 << "$3,000.00" << "$3,450.00";
        QTest::newRow("year: / 12") << "36000" << 4 << "$3,000.00" << "$3,450.00";
        QTest::newRow("no rate") << "500" << 0 << "$0.00" << "$450.00";
    }

    void incomeWageAndTotalByRate()
    {
        QFETCH(QString, salary);
        QFETCH(int, rate);
        // Job 11 is the one hired last and gives the wage. Old Mill, which ended in 2004 and paid
        // 9,000 a month, must not enter it. A rate of 0 in the table means none and is written as
        // NULL. The update comes before the form opens, so the form reads the changed job.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = ?, SalaryRate = ? WHERE EmployerID = 11"),
                                 {salary.toDouble(), rate ? QVariant(rate) : QVariant()});
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 4);
        QTEST(Box(form.get(), "txtWages")->text(), "wage");
        QTEST(Box(form.get(), "txtTotalIncome")->text(), "total");

        // A changed amount is saved and counts in the total shown after the save.
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtSSI", QStringLiteral("400"));
        QTEST(Box(form.get(), "txtTotalIncome")->text(), "total");  // not while typing
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Income WHERE SocSecNo = ?"), {kBaker});
        QCOMPARE(row.value(QStringLiteral("SSI")).toDouble(), 400.0);
        // Baker's stored 2 years was not typed over, so it shows that saving one amount keeps the
        // rest of the row.
        QCOMPARE(row.value(QStringLiteral("SSILong")).toString(), QStringLiteral("2 years"));
        QCOMPARE(row.value(QStringLiteral("SSDI")).toDouble(), 100.0);
        QFETCH(QString, wage);
        QCOMPARE(Box(form.get(), "txtWages")->text(), wage);
        platform::Money total;
        QVERIFY(AmountValue(Box(form.get(), "txtTotalIncome")->text(), &total));
        platform::Money expected;
        QVERIFY(AmountValue(wage, &expected));
        // With SSI raised to 400 the amounts make 100 + 400 + 50 = 550.00, or 55,000 cents. In the
        // hourly case the total is 2,165.00 + 550.00 = 2,715.00. Both sides go through
        // AmountValue, so it is amounts that are compared and not their text.
        QCOMPARE(total, expected + platform::Money::FromCents(55000));
    }

    // A refusal must leave the tab in the mode it was in, so the same wrong entry is tried on a
    // stored row and on a row being added.
    void incomeRefusesANonNumber_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("adding");
        QTest::newRow("changing the row") << kBaker << false;
        QTest::newRow("adding the row") << kAdams << true;
    }

    void incomeRefusesANonNumber()
    {
        QFETCH(QString, client);
        QFETCH(bool, adding);
        ScriptedMessages messages;
        auto form = Open(client);
        GoTo(form.get(), 4);
        Command(form.get(), adding ? "mnuNew" : "mnuModify");
        // This amount is valid and is typed ahead of the wrong one. It shows that a refused save
        // writes nothing at all: Baker's stored 300 must not have become 999.
        Type(form.get(), "txtSSI", QStringLiteral("999"));
        Type(form.get(), "txtVA", QStringLiteral("lots"));
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("'lots' is not a number\r\nPlease enter a number for the Veteran Benefit Income")});
        QCOMPARE(messages.Shown().front().style, vbOKOnly | vbExclamation);
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtVA"));
        QCOMPARE(gRecordMode[4], int(adding ? ModeNew : ModeModify));
        QCOMPARE(Box(form.get(), "txtSSI")->text(), QStringLiteral("$999.00"));  // left, it shows what it stores
        // The one row is Baker's in both cases. When Adams's row was being added none may have
        // appeared, and when his own was being changed the old amounts must still be there, as
        // checked next.
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Income")), 1L);
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Income WHERE SocSecNo = ?"), {kBaker});
        QCOMPARE(row.value(QStringLiteral("SSI")).toDouble(), 300.0);
        QCOMPARE(row.value(QStringLiteral("VA")).toDouble(), 50.0);
    }

    void cancelledNewIncomeLeavesNoRecord()
    {
        ScriptedMessages messages;
        // The answer has to be waiting before Cancel is chosen, because the question comes up
        // inside that command. It is asked once, as an amount was typed.
        messages.Answer(vbYes);
        auto form = Open();
        GoTo(form.get(), 4);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtSSDI", QStringLiteral("10"));
        Command(form.get(), "mnuCancel");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[4], int(ModeNoRecord));
        // The box goes empty because no row is left to show, while the wage returns as $0.00,
        // since it does not come from the Income row.
        QVERIFY(Box(form.get(), "txtSSDI")->text().isEmpty());
        QCOMPARE(Box(form.get(), "txtWages")->text(), QStringLiteral("$0.00"));
        QVERIFY(Offered(form.get(), "mnuNew"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Income")), 1L);
    }

    // New empties the wage and the total with the other boxes; the tab shown
    // again after Save or Cancel shows them once more.
    void newIncomeEmptiesTheWageAndTotal_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("total");  // Clark's job: 20.00 x 4 days x 10 hours x 4.33
        QTest::newRow("saved with SSI 100") << true << "$3,564.00";
        QTest::newRow("cancelled") << false << "$3,464.00";
    }

    // Clark has a job but no Income row, so the wage and the total are on view before New empties
    // them. That makes it visible whether they really go and come back.
    void newIncomeEmptiesTheWageAndTotal()
    {
        QFETCH(bool, save);
        ScriptedMessages messages;
        // Cancel asks about the typing and Save asks nothing, so an answer is set up only for the
        // cancelled case. The number of messages expected below, 1 or 0, follows the same split.
        if (!save)
            messages.Answer(vbYes);  // abandon the typing
        auto form = Open(kClark);
        GoTo(form.get(), 4);
        QCOMPARE(Box(form.get(), "txtWages")->text(), QStringLiteral("$3,464.00"));
        QCOMPARE(Box(form.get(), "txtTotalIncome")->text(), QStringLiteral("$3,464.00"));
        Command(form.get(), "mnuNew");
        QCOMPARE(Box(form.get(), "txtWages")->text(), QString());
        QCOMPARE(Box(form.get(), "txtTotalIncome")->text(), QString());
        Type(form.get(), "txtSSI", QStringLiteral("100"));
        // Typing does not work the total out again. It stays empty until the row is shown after
        // Save or Cancel.
        QCOMPARE(Box(form.get(), "txtTotalIncome")->text(), QString());
        Command(form.get(), save ? "mnuSave" : "mnuCancel");
        QCOMPARE(messages.Shown().size(), save ? 0 : 1);
        QCOMPARE(gRecordMode[4], int(save ? ModeBrowse : ModeNoRecord));
        QCOMPARE(Box(form.get(), "txtWages")->text(), QStringLiteral("$3,464.00"));
        QTEST(Box(form.get(), "txtTotalIncome")->text(), "total");
    }

    // ------------------------------------------------------------ tab 7: Employment

    void employmentNewJob()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 7);
        QCOMPARE(gRecordMode[7], int(ModeNoRecord));
        QVERIFY(Offered(form.get(), "mnuNew"));
        Command(form.get(), "mnuNew");
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtEmployerPhone"));
        // New starts a job with 8 hours and 5 days already filled in. They are saved as they stand
        // unless changed, and the stored row below has them although the test never types them.
        QCOMPARE(Box(form.get(), "txtHoursPerDay")->text(), QStringLiteral("8"));
        QCOMPARE(Box(form.get(), "txtDaysPerWeek")->text(), QStringLiteral("5"));
        QVERIFY(!Offered(form.get(), "mnuSave"));  // the presets are no typing
        QVERIFY(Box(form.get(), "txtEmployerID")->isReadOnly());
        // Given up before anything is typed: nothing to abandon, nothing asked.
        Command(form.get(), "mnuCancel");
        QVERIFY(messages.Shown().isEmpty());
        QCOMPARE(gRecordMode[7], int(ModeNoRecord));
        Command(form.get(), "mnuNew");
        // Cancel emptied the boxes along with the rest, so the presets must be put in again by
        // this second New.
        QCOMPARE(Box(form.get(), "txtHoursPerDay")->text(), QStringLiteral("8"));

        Type(form.get(), "txtEmployerPhone", QStringLiteral("802-555-3030"));
        QVERIFY(Offered(form.get(), "mnuSave"));
        Type(form.get(), "txtEmployerName", QStringLiteral("Green Mountain Co-op"));
        Type(form.get(), "txtEmployerAddress", QStringLiteral("1 Main St"));
        Type(form.get(), "txtEmployerCity", QStringLiteral("Barre"));
        Type(form.get(), "txtEmployerState", QStringLiteral("vt"));
        Type(form.get(), "txtEmployerZIP", QStringLiteral("05641"));
        Type(form.get(), "txtJobTitle", QStringLiteral("Clerk"));
        Type(form.get(), "txtHireDate", QStringLiteral("3/4/2022"));
        Type(form.get(), "txtTermDate", QString());
        Type(form.get(), "txtSupervisorName", QStringLiteral("Sue"));
        Type(form.get(), "txtSupervisorPhone", QString());
        Tick(form.get(), "chkBenefits", true);
        Type(form.get(), "txtSalary", QStringLiteral("$1,234.50"));
        Choose(form.get(), "cboSalaryRate", QStringLiteral("Month"));
        // The state is turned to capitals and the date padded in the boxes themselves, before
        // Save. The row then holds what the user could see.
        QCOMPARE(Box(form.get(), "txtEmployerState")->text(), QStringLiteral("VT"));
        QCOMPARE(Box(form.get(), "txtHireDate")->text(), QStringLiteral("03/04/2022"));
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = ?"), {kAdams});
        // The highest number is looked for over all clients: Adams had no job, and the 11 is
        // Baker's.
        QCOMPARE(row.value(QStringLiteral("EmployerID")).toInt(), 12);  // the highest (11) plus 1
        QCOMPARE(row.value(QStringLiteral("EmployerPhone")).toString(), QStringLiteral("8025553030"));
        QCOMPARE(row.value(QStringLiteral("EmployerName")).toString(), QStringLiteral("Green Mountain Co-op"));
        QCOMPARE(row.value(QStringLiteral("EmployerAddress")).toString(), QStringLiteral("1 Main St"));
        QCOMPARE(row.value(QStringLiteral("EmployerCity")).toString(), QStringLiteral("Barre"));
        QCOMPARE(row.value(QStringLiteral("EmployerState")).toString(), QStringLiteral("VT"));
        // The ZIP code is kept as text; as a number it would lose its leading zero.
        QCOMPARE(row.value(QStringLiteral("EmployerZIP")).toString(), QStringLiteral("05641"));
        QCOMPARE(row.value(QStringLiteral("JobTitle")).toString(), QStringLiteral("Clerk"));
        QCOMPARE(row.value(QStringLiteral("HireDate")).toDate(), QDate(2022, 3, 4));
        QVERIFY(row.value(QStringLiteral("TermDate")).isNull());
        QCOMPARE(row.value(QStringLiteral("SupervisorName")).toString(), QStringLiteral("Sue"));
        QCOMPARE(row.value(QStringLiteral("SupervisorPhone")).toString(), QStringLiteral("0"));
        QCOMPARE(row.value(QStringLiteral("Benefits")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("Salary")).toDouble(), 1234.5);
        QCOMPARE(row.value(QStringLiteral("SalaryRate")).toInt(), 3);
        QCOMPARE(row.value(QStringLiteral("DaysPerWeek")).toInt(), 5);
        QCOMPARE(row.value(QStringLiteral("HoursPerDay")).toInt(), 8);

        QCOMPARE(gRecordMode[7], int(ModeBrowse));
        // Counts the rows of this client on the tab, not the four that the table now holds.
        QCOMPARE(gRecordCount[7], 1L);
        QCOMPARE(Box(form.get(), "txtEmployerID")->text(), QStringLiteral("12"));
        QCOMPARE(Box(form.get(), "txtEmployerPhone")->text(), QStringLiteral("(802) 555-3030"));
        QCOMPARE(Box(form.get(), "txtSalary")->text(), QStringLiteral("$1,234.50"));
        QCOMPARE(List(form.get(), "cboSalaryRate")->currentText(), QStringLiteral("Month"));

        // The new job is the client's current job: the Income tab shows its wage.
        GoTo(form.get(), 4);
        QCOMPARE(Box(form.get(), "txtWages")->text(), QStringLiteral("$1,234.50"));
    }

    // Wherever a message is expected the stored values are Baker's old 5 and 8. In the cases where
    // one of the two boxes is valid, this also shows that it was not saved by itself.
    void employmentDaysAndHours_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::addColumn<int>("storedDays");
        QTest::addColumn<int>("storedHours");
        QTest::addColumn<QString>("focus");  // where a refusal puts the focus; empty: not moved
        const QString daysRange = QStringLiteral("Days Worked per Week must be in the range of  1 to 7 days");
        const QString hoursRange = QStringLiteral("Hours Worked per Day must be in the range of  1 to 24 hours");
        QTest::newRow("0 days") << "0" << "8" << daysRange << 5 << 8 << "";
        QTest::newRow("8 days") << "8" << "8" << daysRange << 5 << 8 << "";
        // Days and hours are whole numbers: a fraction is refused, not rounded.
        QTest::newRow("7.5 days") << "7.5" << "8"
                                  << "'7.5' is not a whole number\r\nPlease enter a whole number for the Days Worked per Week"
                                  << 5 << 8 << "txtDaysPerWeek";
        QTest::newRow("7.5 hours") << "5" << "7.5"
                                   << "'7.5' is not a whole number\r\nPlease enter a whole number for the Hours Worked per Day"
                                   << 5 << 8 << "txtHoursPerDay";
        QTest::newRow("25 hours") << "5" << "25" << hoursRange << 5 << 8 << "";
        QTest::newRow("days in words") << "five" << "8"
                                       << "'five' is not a number\r\nPlease enter a number for the Days Worked per Week" << 5
                                       << 8 << "txtDaysPerWeek";
        QTest::newRow("7 days of 6 hours") << "7" << "6" << QString() << 7 << 6 << "";
        // This row and the one before it take the ends of the ranges: 1 and 7 days and 24 hours
        // are still accepted.
        QTest::newRow("1 day of 24 hours") << "1" << "24" << QString() << 1 << 24 << "";
    }

    void employmentDaysAndHours()
    {
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = ModifyBakersJob();
        QVERIFY(form);
        Type(form.get(), "txtDaysPerWeek", days);
        Type(form.get(), "txtHoursPerDay", hours);
        // The focus is put on a third box, one that neither check concerns. Otherwise a focus left
        // alone could not be told from a focus moved to the wrong entry.
        Box(form.get(), "txtSalary")->setFocus();
        QWidget* before = QApplication::focusWidget();
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Employers WHERE EmployerID = 11"));
        QTEST(row.value(QStringLiteral("DaysPerWeek")).toInt(), "storedDays");
        QTEST(row.value(QStringLiteral("HoursPerDay")).toInt(), "storedHours");
        if (!message.isEmpty()) {
            QCOMPARE(messages.Shown().front().style, vbOKOnly | vbExclamation);
            QCOMPARE(gRecordMode[7], int(ModeModify));
            QFETCH(QString, focus);
            QCOMPARE(QApplication::focusWidget(),
                     focus.isEmpty() ? before : form->findChild<QWidget*>(focus));  // a range refusal leaves it
            // The refused text stays in the box as typed, so that the user can correct it.
            QCOMPARE(Box(form.get(), "txtDaysPerWeek")->text(), days);
        } else {
            QCOMPARE(gRecordMode[7], int(ModeBrowse));
            QCOMPARE(Box(form.get(), "txtDaysPerWeek")->text(), QString::number(row.value(QStringLiteral("DaysPerWeek")).toInt()));
            QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Employers")), 3L);
        }
    }

    // A salary below the cent or beyond any pay and an employer's phone with
    // an extension are refused by Save with a message naming the box; the
    // stored job stays as it was.
    void employmentBoxesRefused_data()
    {
        // The message is compared in full. It quotes the typed text, names the box by its label
        // and not by its object name, and says what is accepted, so a change of the wording has to
        // be made here too.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("salary below the cent")
            << "txtSalary" << "12.345"
            << "'12.345' is not an amount in dollars and cents.\r\nPlease enter the Salary to the cent, such as $12.35.";
        QTest::newRow("salary beyond any pay")
            << "txtSalary" << "123456789012345.67"
            << "'123456789012345.67' is too large for the Salary\r\nPlease enter an amount from $0.00 to $9,999,999.99.";
        QTest::newRow("phone with a digit too many")
            << "txtSupervisorPhone" << "916 555 0000 5"
            << "'916 555 0000 5' is not a phone number.\r\n"
               "Please enter the Supervisor's Phone Number as 10 digits, such as (555) 123-4567, or as 7 digits "
               "without the area code.";
        QTest::newRow("phone with extension")
            << "txtEmployerPhone" << "(916) 555-0000 x12"
            << "'(916) 555-0000 x12' is not a phone number.\r\n"
               "Please enter the Employer's Phone Number without an extension, such as (555) 123-4567.";
    }
    void employmentBoxesRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = ModifyBakersJob();
        QVERIFY(form);
        // The temporary byte array lives until the end of the whole statement, so the pointer into
        // it is good for this call. It could not be stored in a variable and used later.
        Type(form.get(), box.toLatin1().constData(), typed);
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(gRecordMode[7], int(ModeModify));
        QCOMPARE(Box(form.get(), box.toLatin1().constData())->text(), typed);
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Employers WHERE EmployerID = 11"));
        // Both columns are looked at whichever box was refused: 12.5 and the missing phone are
        // what kRows put into job 11.
        QCOMPARE(row.value(QStringLiteral("Salary")).toDouble(), 12.5);
        QVERIFY(row.value(QStringLiteral("EmployerPhone")).toString().isEmpty());
    }

    // Choosing Week as the rate sets 5 days and 8 hours and locks both boxes. Going back to Hour
    // unlocks them but does not bring back the 3 and 6 typed before, so the job is saved with 5
    // days and the 4 hours typed afterwards.
    void salaryRateRule()
    {
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 7);
        QLineEdit* days = Box(form.get(), "txtDaysPerWeek");
        QLineEdit* hours = Box(form.get(), "txtHoursPerDay");
        Command(form.get(), "mnuModify");
        QVERIFY(!IsLocked(days) && !IsLocked(hours));
        Type(form.get(), "txtDaysPerWeek", QStringLiteral("3"));
        Type(form.get(), "txtHoursPerDay", QStringLiteral("6"));
        Choose(form.get(), "cboSalaryRate", QStringLiteral("Week"));
        QCOMPARE(days->text(), QStringLiteral("5"));
        QCOMPARE(hours->text(), QStringLiteral("8"));
        QVERIFY(IsLocked(days) && IsLocked(hours));
        Choose(form.get(), "cboSalaryRate", QStringLiteral("Hour"));
        QVERIFY(!IsLocked(days) && !IsLocked(hours));
        QCOMPARE(days->text(), QStringLiteral("5"));  // the values stay
        Type(form.get(), "txtHoursPerDay", QStringLiteral("4"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Employers WHERE EmployerID = 11"));
        QCOMPARE(row.value(QStringLiteral("SalaryRate")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("DaysPerWeek")).toInt(), 5);
        QCOMPARE(row.value(QStringLiteral("HoursPerDay")).toInt(), 4);
        QCOMPARE(row.value(QStringLiteral("SocSecNo")).toString(), kBaker);  // keys are never rewritten
        QCOMPARE(row.value(QStringLiteral("EmployerName")).toString(), QStringLiteral("New Bakery"));
        // The Income tab reads the changed job afresh: 12.50 x (5 x 4) x 4.33.
        GoTo(form.get(), 4);
        QCOMPARE(Box(form.get(), "txtWages")->text(), QStringLiteral("$1,082.50"));
        // The wage and Baker's stored amounts: 1,082.50 + 100 + 300 + 50 = 1,532.50.
        QCOMPARE(Box(form.get(), "txtTotalIncome")->text(), QStringLiteral("$1,532.50"));
    }

    void cancelledNewJobLeavesNoRecord()
    {
        ScriptedMessages messages;
        messages.Answer(vbYes);  // abandon the typing
        auto form = Open();
        GoTo(form.get(), 7);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtEmployerName", QStringLiteral("Nowhere"));
        // Set on the tab widget itself, because here the change is expected to be refused: tab 7
        // must still be the current one afterwards, with its typing.
        Tabs(form.get())->setCurrentIndex(4);  // the tab being edited holds
        QCOMPARE(form->CurrentTab(), 7);
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("Nowhere"));
        Command(form.get(), "mnuCancel");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[7], int(ModeNoRecord));
        // The preset hours and days go as well as the typed name. There is no stored row to return
        // to, so the boxes must end up empty and locked.
        for (const char* name : {"txtEmployerName", "txtHoursPerDay", "txtDaysPerWeek"}) {
            QVERIFY2(Box(form.get(), name)->text().isEmpty(), name);
            QVERIFY2(IsLocked(Box(form.get(), name)), name);
        }
        QVERIFY(Offered(form.get(), "mnuNew"));
        QVERIFY(!Offered(form.get(), "mnuModify"));
        QVERIFY(!Offered(form.get(), "mnuSave"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Employers")), 3L);
        // The tab can be left again.
        GoTo(form.get(), 1);
    }

    // A client's jobs are ordered by hire date, the latest first, and not by number. The new job
    // gets number 12, the highest, but was hired in 1999 and so comes last, after 2010 and 2001.
    // After the save the tab shows the first job of that order, not the one just saved.
    void newJobOfAClientWithJobsShowsTheLatestHire()
    {
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 7);
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("New Bakery"));  // hired 2010
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtEmployerName", QStringLiteral("Oldest"));
        Type(form.get(), "txtHireDate", QStringLiteral("1/1/1999"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        QCOMPARE(Row(QStringLiteral("SELECT EmployerID FROM Employers WHERE EmployerName = 'Oldest'"))
                     .value(QStringLiteral("EmployerID"))
                     .toInt(),
                 12);
        QCOMPARE(gRecordCount[7], 3L);
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("New Bakery"));
        // Command 4 goes to the last row, which is where the 1999 job must be.
        Command(form.get(), "mnuNavigateRecord_4");
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("Oldest"));
    }

    // Baker has two jobs, and the one edited is not the one the tab opens on. The save must reach
    // job 4 and leave job 11 alone, which a condition on the client's number by itself would not
    // do.
    void anOlderJobIsSavedInItsOwnRow()
    {
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 7);
        Command(form.get(), "mnuNavigateRecord_3");
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("Old Mill"));
        QCOMPARE(Box(form.get(), "txtTermDate")->text(), QStringLiteral("06/30/2004"));
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtJobTitle", QStringLiteral("Miller"));
        Type(form.get(), "txtTermDate", QStringLiteral("7/1/2004"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        QVariantMap row = Row(QStringLiteral("SELECT * FROM Employers WHERE EmployerID = 4"));
        QCOMPARE(row.value(QStringLiteral("JobTitle")).toString(), QStringLiteral("Miller"));
        QCOMPARE(row.value(QStringLiteral("TermDate")).toDate(), QDate(2004, 7, 1));
        // The salary and its rate were not typed in this test and must survive a save that changes
        // only the title and the end date.
        QCOMPARE(row.value(QStringLiteral("Salary")).toDouble(), 9000.0);
        QCOMPARE(row.value(QStringLiteral("SalaryRate")).toInt(), 3);
        row = Row(QStringLiteral("SELECT * FROM Employers WHERE EmployerID = 11"));
        QVERIFY(row.value(QStringLiteral("JobTitle")).toString().isEmpty());
        QVERIFY(row.value(QStringLiteral("TermDate")).isNull());
        // The display returns to the latest hire.
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("New Bakery"));
        QCOMPARE(gRecordMode[7], int(ModeBrowse));
    }

    // A name is enough to save a job, as aNewClientsRows does; here the title is typed instead.
    // The refusal names the missing box and moves the focus to it, and the tab stays in ModeNew
    // with nothing written.
    void aJobNeedsAnEmployerName()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 7);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtJobTitle", QStringLiteral("Clerk"));
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Employer's Name is a required field")});
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtEmployerName"));
        QCOMPARE(gRecordMode[7], int(ModeNew));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Employers")), 3L);
    }

    // ------------------------------------------------------------ tab 8: Technology

    void technologyRowsByLocation()
    {
        // A client may have one row for each location, 1 for the home and 2 for the work computer,
        // and the home row is shown first. The test adds the work row first, so that the order
        // shown differs from the order of entry.
        ScriptedMessages messages;
        // Set up here for the second save below. The first save must not show a message and so
        // must not use the answer up.
        messages.Answer(vbOK);  // the duplicate-record warning
        auto form = Open();
        GoTo(form.get(), 8);
        QCOMPARE(gRecordMode[8], int(ModeNoRecord));

        // The work computer first.
        Command(form.get(), "mnuNew");
        QCOMPARE(QApplication::focusWidget(), List(form.get(), "cboLocation"));
        Choose(form.get(), "cboLocation", QStringLiteral("Work Computer"));
        Type(form.get(), "txtSystem", QStringLiteral("Laptop"));
        Type(form.get(), "txtRAM", QStringLiteral("8 GB"));
        Type(form.get(), "txtHDSize", QStringLiteral("256 GB"));
        Tick(form.get(), "chkCDROM", true);
        Type(form.get(), "txtMonitor", QStringLiteral("15 inch"));
        Type(form.get(), "txtOPSystem", QStringLiteral("Linux"));
        Type(form.get(), "txtOpSysVer", QStringLiteral("12"));
        Choose(form.get(), "cboBrailleID", QStringLiteral("Nemeth Code"));
        TypeLines(form.get(), "txtAppsUsed", QStringLiteral("Mail\nBrowser"));
        TypeLines(form.get(), "txtAccessTech", QStringLiteral("Screen reader"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        QVariantMap row = Row(QStringLiteral("SELECT * FROM Technology WHERE SocSecNo = ?"), {kAdams});
        QCOMPARE(row.value(QStringLiteral("Location")).toInt(), 2);
        QCOMPARE(row.value(QStringLiteral("System")).toString(), QStringLiteral("Laptop"));
        QCOMPARE(row.value(QStringLiteral("RAM")).toString(), QStringLiteral("8 GB"));
        QCOMPARE(row.value(QStringLiteral("HDSize")).toString(), QStringLiteral("256 GB"));
        QCOMPARE(row.value(QStringLiteral("CDROM")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("Monitor")).toString(), QStringLiteral("15 inch"));
        QCOMPARE(row.value(QStringLiteral("OPSystem")).toString(), QStringLiteral("Linux"));
        QCOMPARE(row.value(QStringLiteral("OpSysVer")).toString(), QStringLiteral("12"));
        QCOMPARE(row.value(QStringLiteral("Network")).toInt(), 0);
        // The column holds the id of the Braille entry chosen, not its text.
        QCOMPARE(row.value(QStringLiteral("BrailleID")).toInt(), 5);
        QCOMPARE(row.value(QStringLiteral("AppsUsed")).toString(), QStringLiteral("Mail\nBrowser"));
        QCOMPARE(row.value(QStringLiteral("AccessTech")).toString(), QStringLiteral("Screen reader"));
        QCOMPARE(gRecordMode[8], int(ModeBrowse));
        QVERIFY(Offered(form.get(), "mnuNew"));  // a client may have more computers

        // A second work computer is refused; the entries stay to be corrected.
        Command(form.get(), "mnuNew");
        Choose(form.get(), "cboLocation", QStringLiteral("Work Computer"));
        Type(form.get(), "txtSystem", QStringLiteral("Tower"));
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY2(messages.Prompts().value(0).contains(QStringLiteral("Adding this record would cause a duplicate record")),
                 qPrintable(Joined(messages)));
        QCOMPARE(gRecordMode[8], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower"));
        QCOMPARE(List(form.get(), "cboLocation")->currentText(), QStringLiteral("Work Computer"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '012345678'")), 1L);

        // Corrected to the home computer: saved, and the home row shows first.
        Choose(form.get(), "cboLocation", QStringLiteral("Home Computer"));
        Command(form.get(), "mnuSave");
        // Still the one earlier warning: the corrected row is saved without another.
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '012345678'")), 2L);
        row = Row(QStringLiteral("SELECT * FROM Technology WHERE SocSecNo = ? AND Location = 1"), {kAdams});
        QCOMPARE(row.value(QStringLiteral("System")).toString(), QStringLiteral("Tower"));
        QCOMPARE(gRecordMode[8], int(ModeBrowse));
        QCOMPARE(gRecordCount[8], 2L);
        QCOMPARE(List(form.get(), "cboLocation")->currentText(), QStringLiteral("Home Computer"));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower"));

        // Saving the work row again also ends on the home row.
        Command(form.get(), "mnuNavigateRecord_3");
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Laptop"));
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtRAM", QStringLiteral("16 GB"));
        Command(form.get(), "mnuSave");
        // Asks for location 2 expressly, because the client now has two rows and the first one
        // found might be the home computer.
        QCOMPARE(Row(QStringLiteral("SELECT RAM FROM Technology WHERE SocSecNo = ? AND Location = 2"), {kAdams})
                     .value(QStringLiteral("RAM"))
                     .toString(),
                 QStringLiteral("16 GB"));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower"));
    }

    // A computer without a location is refused, new or stored so: the
    // message, the focus on the list, the typing kept, nothing written.
    void aComputerNeedsALocation_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("a new row") << true;
        QTest::newRow("a stored row without one") << false;
    }

    void aComputerNeedsALocation()
    {
        QFETCH(bool, adding);
        // The row without a location goes in before the form opens, so that the tab finds it and
        // offers Modify.
        if (!adding)
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Technology (SocSecNo, [System]) VALUES ('012345678', 'Old PC')"));
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 8);
        Command(form.get(), adding ? "mnuNew" : "mnuModify");
        // No entry is selected either way: a new row has no choice yet, and a stored NULL matches
        // no entry in the list.
        QCOMPARE(List(form.get(), "cboLocation")->currentIndex(), -1);
        Type(form.get(), "txtSystem", QStringLiteral("Netbook"));
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Please select a Technology Location")});
        QCOMPARE(messages.Shown().front().style, vbOKOnly | vbExclamation);
        QCOMPARE(QApplication::focusWidget(), List(form.get(), "cboLocation"));
        QCOMPARE(gRecordMode[8], int(adding ? ModeNew : ModeModify));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Netbook"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '012345678'")), adding ? 0L : 1L);
        // Counting the client's rows would not show a stored row that had been overwritten, so the
        // typed name is looked for as well.
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE [System] = 'Netbook'")), 0L);

        // With the location chosen the same Save stores the row.
        Choose(form.get(), "cboLocation", QStringLiteral("Work Computer"));
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        QCOMPARE(gRecordMode[8], int(ModeBrowse));
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Technology WHERE SocSecNo = ?"), {kAdams});
        QCOMPARE(row.value(QStringLiteral("Location")).toInt(), 2);
        QCOMPARE(row.value(QStringLiteral("System")).toString(), QStringLiteral("Netbook"));
        // One row in both cases: the new one was added once, and the stored one was updated
        // instead of joined by a second.
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '012345678'")), 1L);
    }

    // The location tells a client's computers apart, yet it can itself be changed on a stored row.
    // The row read back must have moved from 2 to 1 and still have its Laptop.
    void technologyLocationChangeIsSaved()
    {
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 8);
        QCOMPARE(List(form.get(), "cboLocation")->currentText(), QStringLiteral("Work Computer"));
        Command(form.get(), "mnuModify");
        QCOMPARE(QApplication::focusWidget(), List(form.get(), "cboLocation"));
        // Clark has a home computer already. That must not stand in the way of Baker's, because a
        // location may be taken only once per client, not once in the table.
        Choose(form.get(), "cboLocation", QStringLiteral("Home Computer"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QVariantMap row = Row(QStringLiteral("SELECT * FROM Technology WHERE SocSecNo = ?"), {kBaker});
        QCOMPARE(row.value(QStringLiteral("Location")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("System")).toString(), QStringLiteral("Laptop"));
        QCOMPARE(List(form.get(), "cboLocation")->currentText(), QStringLiteral("Home Computer"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '323456789'")), 2L);
    }

    // Clark has both computers, so whichever location he picks for another row is taken. The test
    // has two rounds, a changed row and a new one, and each brings one warning from Save and one
    // question from Cancel, which makes four messages in all.
    void aLocationTheClientHasIsRefused()
    {
        ScriptedMessages messages;
        messages.Answer(vbOK).Answer(vbYes);  // the warning, then: abandon the change
        auto form = Open(kClark);
        GoTo(form.get(), 8);
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower"));
        Command(form.get(), "mnuModify");
        Choose(form.get(), "cboLocation", QStringLiteral("Work Computer"));
        Type(form.get(), "txtSystem", QStringLiteral("Tower 2"));
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY2(messages.Prompts().value(0).contains(QStringLiteral("duplicate record")), qPrintable(Joined(messages)));
        QCOMPARE(gRecordMode[8], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower 2"));
        // The stored name is read from the database, since the box still shows the refused Tower
        // 2.
        QCOMPARE(Row(QStringLiteral("SELECT [System] FROM Technology WHERE SocSecNo = ? AND Location = 1"), {kClark})
                     .value(QStringLiteral("System"))
                     .toString(),
                 QStringLiteral("Tower"));
        Command(form.get(), "mnuCancel");
        QCOMPARE(gRecordMode[8], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower"));
        QCOMPARE(List(form.get(), "cboLocation")->currentText(), QStringLiteral("Home Computer"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '323456789'")), 2L);

        // A refused new row, cancelled: the client's rows as they were.
        messages.Answer(vbOK).Answer(vbYes);
        Command(form.get(), "mnuNew");
        Choose(form.get(), "cboLocation", QStringLiteral("Home Computer"));
        Type(form.get(), "txtSystem", QStringLiteral("Third"));
        Command(form.get(), "mnuSave");
        // The warning and the question of the first round, and now the second warning. Cancel
        // below brings the fourth message.
        QCOMPARE(messages.Shown().size(), 3);
        QCOMPARE(gRecordMode[8], int(ModeNew));
        Command(form.get(), "mnuCancel");
        QCOMPARE(messages.Shown().size(), 4);
        QCOMPARE(gRecordMode[8], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Tower"));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '323456789'")), 2L);
        Command(form.get(), "mnuNavigateRecord_4");
        QCOMPARE(Box(form.get(), "txtSystem")->text(), QStringLiteral("Desk PC"));
        // Positions are counted from 1, so the last of the two rows is 2.
        QCOMPARE(gRecordPosition[8], 2L);
    }

    // ------------------------------------------------------------ edits marked and dropped

    void aClickOrAChoiceEnablesSave_data()
    {
        // The rows cover check boxes and lists, which are changed without a key being typed. A new
        // check box or list on these tabs belongs in this table, as one that does not mark the
        // change would leave Save off.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("control");
        QTest::newRow("medical: a disability box") << 3 << false << "chkSevere";
        QTest::newRow("referral: a service box") << 5 << false << "chkTraining";
        QTest::newRow("education: the level") << 6 << false << "cboEducationID";
        QTest::newRow("employment: the rate") << 7 << false << "cboSalaryRate";
        QTest::newRow("technology: the location") << 8 << true << "cboLocation";
        QTest::newRow("technology: the Braille level") << 8 << false << "cboBrailleID";
    }

    void aClickOrAChoiceEnablesSave()
    {
        QFETCH(int, tab);
        QFETCH(bool, adding);
        QFETCH(QString, control);
        ScriptedMessages messages;
        auto form = Open(kClark);
        GoTo(form.get(), tab);
        Command(form.get(), adding ? "mnuNew" : "mnuModify");
        // Entering the mode is not yet a change: Cancel is on offer and Save is not.
        QVERIFY(!Offered(form.get(), "mnuSave"));
        QVERIFY(Offered(form.get(), "mnuCancel"));
        QWidget* w = form->findChild<QWidget*>(control);
        QVERIFY(w);
        // The new value always differs from the old one, because setting the same value again
        // sends no signal. A check box is turned over; a list goes from entry 1 to 0, and from
        // anything else, even the -1 of no choice, to 1.
        if (auto* box = qobject_cast<QCheckBox*>(w))
            box->setChecked(!box->isChecked());
        else if (auto* list = qobject_cast<QComboBox*>(w))
            list->setCurrentIndex(list->currentIndex() == 1 ? 0 : 1);
        QVERIFY(Offered(form.get(), "mnuSave"));
        QVERIFY(gDataChanged);
    }

    // Both clients have two rows on their tab, so that there is a second row to cancel on.
    void cancelShowsTheRowAgain_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("second");  // the second row's text, where Cancel returns to
        QTest::newRow("employment") << kBaker << 7 << "txtEmployerName" << "Old Mill";
        QTest::newRow("technology") << kClark << 8 << "txtSystem" << "Desk PC";
    }

    void cancelShowsTheRowAgain()
    {
        QFETCH(QString, client);
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, second);
        const QByteArray name = box.toLatin1();
        ScriptedMessages messages;
        // One answer for each Cancel, as both times something has been typed.
        messages.Answer(vbYes).Answer(vbYes);
        auto form = Open(client);
        GoTo(form.get(), tab);
        // Leaves the first row on purpose. A Cancel that returned to the first row would pass
        // unnoticed if the test had stayed there.
        Command(form.get(), "mnuNavigateRecord_3");
        QCOMPARE(Box(form.get(), name.constData())->text(), second);

        Command(form.get(), "mnuNew");
        Type(form.get(), name.constData(), QStringLiteral("Dropped"));
        Command(form.get(), "mnuCancel");
        QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        QCOMPARE(Box(form.get(), name.constData())->text(), second);

        Command(form.get(), "mnuModify");
        Type(form.get(), name.constData(), QStringLiteral("Dropped"));
        Command(form.get(), "mnuCancel");
        QCOMPARE(messages.Shown().size(), 2);
        QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        QCOMPARE(Box(form.get(), name.constData())->text(), second);
        QCOMPARE(gRecordPosition[tab], 2L);
    }

    // ------------------------------------------------------------ navigation on the client's own rows

    void navigationStaysOnTheClient_data()
    {
        // The texts stand in the order the form must show them, so the table also fixes the order:
        // for Baker the job of 2010 comes before that of 2001, and for Clark the home computer
        // before the work one, although kRows inserts it last.
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("rows");  // the box's text on each row, first to last
        QTest::newRow("income") << kBaker << 4 << "txtSSI" << QStringList{QStringLiteral("$300.00")};
        QTest::newRow("employment: latest hire first")
            << kBaker << 7 << "txtEmployerName" << QStringList{QStringLiteral("New Bakery"), QStringLiteral("Old Mill")};
        QTest::newRow("employment: one job") << kClark << 7 << "txtEmployerName" << QStringList{QStringLiteral("Quarry")};
        QTest::newRow("technology: home first")
            << kClark << 8 << "txtSystem" << QStringList{QStringLiteral("Tower"), QStringLiteral("Desk PC")};
        QTest::newRow("technology: one computer") << kBaker << 8 << "txtSystem" << QStringList{QStringLiteral("Laptop")};
    }

    void navigationStaysOnTheClient()
    {
        QFETCH(QString, client);
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QStringList, rows);
        ScriptedMessages messages;
        auto form = Open(client);
        GoTo(form.get(), tab);
        const QByteArray name = box.toLatin1();
        QCOMPARE(gRecordCount[tab], long(rows.size()));
        QCOMPARE(Box(form.get(), name.constData())->text(), rows.first());
        if (rows.size() == 1) {
            // With a single row there is nowhere to go, so both commands must be off. Other
            // clients have rows in the same table, and a tab that counted those would leave them
            // on.
            QVERIFY(!Offered(form.get(), "mnuNavigateRecord_3"));
            QVERIFY(!Offered(form.get(), "mnuNavigateRecord_4"));
        } else {
            Command(form.get(), "mnuNavigateRecord_4");
            QCOMPARE(Box(form.get(), name.constData())->text(), rows.last());
            // Both places of %1 are filled by the one arg call, which gives Record 2 of 2.
            QCOMPARE(StatusPanelText(form.get(), 1),
                     QStringLiteral("Record %1 of %1").arg(rows.size()));
            // Calls the form's method with the number that ends the next command's name, so the
            // move is tried even if the menu item is switched off on the last row.
            form->RecordData(3);  // past the last: stays
            QCOMPARE(Box(form.get(), name.constData())->text(), rows.last());
            Command(form.get(), "mnuNavigateRecord_1");
            QCOMPARE(Box(form.get(), name.constData())->text(), rows.first());
            Command(form.get(), "mnuNavigateRecord_3");
            QCOMPARE(Box(form.get(), name.constData())->text(), rows.value(1));
        }
        QCOMPARE(TestSession().gCurrentSocSecNo, client);
        // The box shows the number with dashes; without them it must equal the client's key.
        QCOMPARE(Box(form.get(), "txtSSN")->text().remove(u'-'), client);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
    }

    void choosingAClientReopensItsRows_data()
    {
        // The income row has no text for Clark. The tests read the empty string as having no
        // record and expect ModeNoRecord and an empty box for him, so the column decides the mode
        // too.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("bakers");
        QTest::addColumn<QString>("clarks");  // empty: Clark has no row there
        QTest::newRow("income") << 4 << "txtSSI" << "$300.00" << "";
        QTest::newRow("employment") << 7 << "txtEmployerName" << "New Bakery" << "Quarry";
        QTest::newRow("technology") << 8 << "txtSystem" << "Laptop" << "Tower";
    }

    // Adams is chosen between Baker and Clark, so the tab passes through a client without rows.
    // Baker's text must be gone from the boxes before Clark's can appear, and New and Modify have
    // to follow at each step.
    void choosingAClientReopensItsRows()
    {
        ScriptedMessages messages;
        // The names are matched to the members of OtherRows by position. The struct behind them
        // lives to the end of the test and with it the form.
        auto [form, tab, name, clarks] = OpenOnBakersRows();
        Choose(form.get(), "cboClients", QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kAdams);
        QCOMPARE(gRecordMode[tab], int(ModeNoRecord));
        QVERIFY(Box(form.get(), name.constData())->text().isEmpty());
        QVERIFY(Offered(form.get(), "mnuNew"));
        QVERIFY(!Offered(form.get(), "mnuModify"));
        Choose(form.get(), "cboClients", QStringLiteral("Clark, Cy"));
        QCOMPARE(gRecordMode[tab], int(clarks.isEmpty() ? ModeNoRecord : ModeBrowse));
        QCOMPARE(Box(form.get(), name.constData())->text(), clarks);
        QCOMPARE(Offered(form.get(), "mnuModify"), !clarks.isEmpty());
        QVERIFY(messages.Shown().isEmpty());
    }

    // Clients chosen and moved through on the Client Information tab: the
    // tab of the other table then shows the rows of the client shown last.
    void rowsFollowTheClientChosenOnAnotherTab_data() { choosingAClientReopensItsRows_data(); }
    // The row's tab has already been opened on Baker before the client changes elsewhere. When it
    // is shown again it must therefore read its rows afresh and not show the ones it had.
    void rowsFollowTheClientChosenOnAnotherTab()
    {
        ScriptedMessages messages;
        auto [form, tab, name, clarks] = OpenOnBakersRows();
        GoTo(form.get(), 1);
        Choose(form.get(), "cboClients", QStringLiteral("Adams, Ann"));
        // Goes on from Adams by way of Baker until Clark is shown or Next is switched off at the
        // last client. The check inside stops the loop if a move leaves the client unchanged;
        // without it the loop might never end.
        while (TestSession().gCurrentSocSecNo != kClark && form->findChild<QAction*>(QStringLiteral("mnuNavigateRecord_3"))->isEnabled()) {
            const QString before = TestSession().gCurrentSocSecNo;
            Command(form.get(), "mnuNavigateRecord_3");
            QVERIFY(TestSession().gCurrentSocSecNo != before);
        }
        QCOMPARE(TestSession().gCurrentSocSecNo, kClark);
        GoTo(form.get(), tab);
        QCOMPARE(gRecordMode[tab], int(clarks.isEmpty() ? ModeNoRecord : ModeBrowse));
        QCOMPARE(Box(form.get(), name.constData())->text(), clarks);
        QVERIFY(messages.Shown().isEmpty());
    }

    // Saves one after another on the rows just added.
    void savesInARow()
    {
        // One form stays open throughout, so each Modify meets a row that the form itself has just
        // added. The tab has to know that row's key by then, or the second save would add another
        // row or change a different one.
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 4);
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtSSDI", QStringLiteral("10"));
        Command(form.get(), "mnuSave");
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtSSDI", QStringLiteral("20"));
        Command(form.get(), "mnuSave");
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Income WHERE SocSecNo = '012345678'")), 1L);
        QCOMPARE(Row(QStringLiteral("SELECT SSDI FROM Income WHERE SocSecNo = ?"), {kAdams}).value(QStringLiteral("SSDI")).toDouble(),
                 20.0);

        GoTo(form.get(), 7);
        for (const char* job : {"First", "Second"}) {
            Command(form.get(), "mnuNew");
            Type(form.get(), "txtEmployerName", QString::fromLatin1(job));
            // The second job is hired a year after the first and is shown first once saved. It has
            // number 13, so the last row is the first job with number 12, and that is the one
            // given the title below.
            Type(form.get(), "txtHireDate", QString::fromLatin1(qstrcmp(job, "First") == 0 ? "1/1/2020" : "1/1/2021"));
            Command(form.get(), "mnuSave");
        }
        QCOMPARE(gRecordCount[7], 2L);
        QCOMPARE(Box(form.get(), "txtEmployerName")->text(), QStringLiteral("Second"));
        QCOMPARE(Box(form.get(), "txtEmployerID")->text(), QStringLiteral("13"));
        Command(form.get(), "mnuNavigateRecord_4");
        QCOMPARE(Box(form.get(), "txtEmployerID")->text(), QStringLiteral("12"));
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtJobTitle", QStringLiteral("Cook"));
        Command(form.get(), "mnuSave");
        QCOMPARE(Row(QStringLiteral("SELECT JobTitle FROM Employers WHERE EmployerID = 12")).value(QStringLiteral("JobTitle")).toString(),
                 QStringLiteral("Cook"));
        QVERIFY(Row(QStringLiteral("SELECT JobTitle FROM Employers WHERE EmployerID = 13")).value(QStringLiteral("JobTitle")).toString().isEmpty());

        GoTo(form.get(), 8);
        Command(form.get(), "mnuNew");
        Choose(form.get(), "cboLocation", QStringLiteral("Work Computer"));
        Type(form.get(), "txtSystem", QStringLiteral("Laptop"));
        Command(form.get(), "mnuSave");
        QCOMPARE(Row(QStringLiteral("SELECT Location FROM Technology WHERE SocSecNo = ?"), {kAdams}).value(QStringLiteral("Location")).toInt(), 2);
        Command(form.get(), "mnuModify");
        // The location just stored is changed again at once. The count of one at the end shows
        // that the row moved from 2 to 1 and that no second row was left behind.
        Choose(form.get(), "cboLocation", QStringLiteral("Home Computer"));
        Command(form.get(), "mnuSave");
        QCOMPARE(Row(QStringLiteral("SELECT Location FROM Technology WHERE SocSecNo = ?"), {kAdams}).value(QStringLiteral("Location")).toInt(), 1);
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM Technology WHERE SocSecNo = '012345678'")), 1L);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
    }

    // An empty number box stores no value instead of being refused.
    void emptyDependentsAreSaved()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        Command(form.get(), "mnuModify");
        QVERIFY(Box(form.get(), "txtDependents")->text().isEmpty());
        // Save is offered only after a change, so another box is typed in while the number of
        // dependents stays empty.
        Type(form.get(), "txtCity", QStringLiteral("Barre"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        QCOMPARE(IntakeRow(kAdams).value(QStringLiteral("City")).toString(), QStringLiteral("Barre"));
        QVERIFY(IntakeRow(kAdams).value(QStringLiteral("Dependents")).isNull());
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
    }

    // A client just added on the first tab gets the rows of the others.
    void aNewClientsRows()
    {
        // Starts on Baker, who has rows on every tab visited, so that a tab which kept his key
        // would show his record or write into it. The new client then gets a row in each of the
        // three other tables and a change in her Intake row, with the form never closed.
        ScriptedMessages messages;
        auto form = Open(kBaker);
        GoTo(form.get(), 1);
        Command(form.get(), "mnuNew");
        // Typed with dashes; the session and the rows hold the nine digits alone.
        Type(form.get(), "txtSocSecNo", QStringLiteral("456-78-9012"));
        Choose(form.get(), "cboStatusID", QStringLiteral("New Client"));
        Type(form.get(), "txtFirstName", QStringLiteral("Dee"));
        Type(form.get(), "txtLastName", QStringLiteral("Dunn"));
        Choose(form.get(), "cboSex", QStringLiteral("Female"));
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        const QString dunn = QStringLiteral("456789012");
        QCOMPARE(TestSession().gCurrentSocSecNo, dunn);

        GoTo(form.get(), 4);
        QCOMPARE(gRecordMode[4], int(ModeNoRecord));  // Baker's row is not shown for her
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtGA", QStringLiteral("55"));
        Command(form.get(), "mnuSave");
        GoTo(form.get(), 7);
        QCOMPARE(gRecordMode[7], int(ModeNoRecord));
        Command(form.get(), "mnuNew");
        Type(form.get(), "txtEmployerName", QStringLiteral("Dunn's first job"));
        Command(form.get(), "mnuSave");
        GoTo(form.get(), 8);
        QCOMPARE(gRecordMode[8], int(ModeNoRecord));
        Command(form.get(), "mnuNew");
        // The location by itself is enough to save a computer.
        Choose(form.get(), "cboLocation", QStringLiteral("Work Computer"));
        Command(form.get(), "mnuSave");
        GoTo(form.get(), 3);
        Command(form.get(), "mnuModify");
        Tick(form.get(), "chkVisual", true);
        Command(form.get(), "mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(Joined(messages)));
        QCOMPARE(Row(QStringLiteral("SELECT GA FROM Income WHERE SocSecNo = ?"), {dunn}).value(QStringLiteral("GA")).toDouble(), 55.0);
        QCOMPARE(Row(QStringLiteral("SELECT EmployerName FROM Employers WHERE SocSecNo = ?"), {dunn})
                     .value(QStringLiteral("EmployerName"))
                     .toString(),
                 QStringLiteral("Dunn's first job"));
        QCOMPARE(Row(QStringLiteral("SELECT Location FROM Technology WHERE SocSecNo = ?"), {dunn}).value(QStringLiteral("Location")).toInt(), 2);
        QCOMPARE(IntakeRow(dunn).value(QStringLiteral("Visual")).toInt(), -1);
        QCOMPARE(IntakeRow(kBaker).value(QStringLiteral("Visual")).toInt(), 0);
        QVERIFY(IntakeRow(kBaker).value(QStringLiteral("EnteredBy")).isNull());  // Baker's row was not written
        QVERIFY(IntakeRow(dunn).value(QStringLiteral("Dependents")).isNull());  // left empty: no value
        // Baker's income is as kRows made it, so her amounts went into a row of her own.
        QCOMPARE(Row(QStringLiteral("SELECT SSI FROM Income WHERE SocSecNo = ?"), {kBaker}).value(QStringLiteral("SSI")).toDouble(), 300.0);
        QCOMPARE(TestSession().gCurrentSocSecNo, dunn);
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Dunn, Dee"));
    }
};

// Makes the application object that widgets need before the first form is opened.
QTEST_MAIN(TestIntakeSaves)
#include "tst_intake_saves.moc"
