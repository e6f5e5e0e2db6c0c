// Field rules of a data form: loading them from the control database,
// locking and colouring the controls by record mode, validating the required
// fields before a save and clearing a tab.
#include "forms/controls/ControlKinds.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldValidation.h"
#include "state/FormState.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText
const char* kRules = R"sql(
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', '<form>', 0, -1, NULL, 0, '', -7, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtLastName', 0, 0, 20, 2, 'Last Name', 101, 'The client''s last name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtSocSecNo', 2, 0, 9, 1, 'Social Security Number', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtNote', 12, 0, 0, 5, 'Note', NULL, 'kept from design?');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'cboCounselor', 1, 0, 50, 3, 'Address Type', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'chkActive', 1, 0, 1, 4, 'Active', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtPhone', 5, -1, 10, 6, 'Phone', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtOther', 0, 1, 10, 1, 'Other', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtOther', 8, 0, NULL, 9, 'Other again', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtKeep', 32, 0, NULL, 7, 'Keep', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmSample', 'txtByCaller', 4, 0, NULL, 8, 'By caller', NULL, NULL);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES ('frmOther', 'txtLastName', 3, 0, 5, 1, 'x', NULL, NULL);
)sql";

// The object name is the key the rule rows are matched on, so it has to be set before the rules
// are loaded. The form must already have a layout, since the widget is added through it. The form
// owns the widget as its parent, so callers just keep a plain pointer.
template <typename W>
W* Add(QWidget* form, const char* name)
{
    auto* w = new W(form);
    w->setObjectName(QString::fromLatin1(name));
    form->layout()->addWidget(w);
    return w;
}

// A form whose control names line up with the frmSample rows above. The phone row is named
// txtPhone, while the two boxes are txtPhone_1 and txtPhone_2, which exercises matching of
// numbered controls. cmdGo, tabMain and lblCaption have no row. The children belong to the form
// member and go with it, so each test can build a fresh one.
struct SampleForm {
    QWidget form;
    QLineEdit *ssn, *last, *note, *phone1, *phone2, *other, *keep, *byCaller;
    QComboBox* counselor;
    QCheckBox* active;
    QPushButton* go;
    QTabWidget* tabs;
    SampleForm()
    {
        form.setObjectName(QStringLiteral("frmSample"));
        // Giving the layout its parent installs it as the form's layout, which Add relies on from
        // the next line on.
        new QVBoxLayout(&form);
        ssn = Add<QLineEdit>(&form, "txtSocSecNo");
        last = Add<QLineEdit>(&form, "txtLastName");
        note = Add<QLineEdit>(&form, "txtNote");
        // Set before any rules are loaded, so that loading meets a tooltip that is already there
        // while the txtNote row carries a different text.
        note->setToolTip(QStringLiteral("from design"));
        counselor = Add<QComboBox>(&form, "cboCounselor");
        counselor->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        // Adding items to an empty combo box selects the first one. Index -1 takes that back, so
        // the box starts with nothing chosen and can fail the required check.
        counselor->setCurrentIndex(-1);
        active = Add<QCheckBox>(&form, "chkActive");
        phone1 = Add<QLineEdit>(&form, "txtPhone_1");
        phone2 = Add<QLineEdit>(&form, "txtPhone_2");
        other = Add<QLineEdit>(&form, "txtOther");
        keep = Add<QLineEdit>(&form, "txtKeep");
        byCaller = Add<QLineEdit>(&form, "txtByCaller");
        go = Add<QPushButton>(&form, "cmdGo");
        tabs = Add<QTabWidget>(&form, "tabMain");
        Add<QLabel>(&form, "lblCaption");
        // A child counts as visible only once its window is shown, and validation does not ask for
        // a value in a hidden combo box.
        form.show();
    }
};

} // namespace

// The tests share global state: the control database connection, the record mode per tab and the
// rules of the form made active last. The usual order inside a test is to load the rules, set the
// mode, then lock or open the controls, and only then validate, because what is required depends
// on the mode last applied.
class TestFieldRules : public QObject {
    Q_OBJECT

    TestFolder m_folder;

private slots:
    // Runs once before the tests: builds the control database in the test folder, opens it as the
    // global connection and adds the rule rows to it.
    void initTestCase()
    {
        platform::SetPauseScale(0);
        const QString cfg = m_folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        gControlDB = std::make_unique<platform::Connection>();
        gControlDB->Open(JetConnection(cfg));
        // One line of kRules is one statement, so an INSERT must not be wrapped over two lines.
        // The raw string begins and ends with a line break, and the empty pieces this gives are
        // skipped rather than executed.
        for (const QString& statement : QString::fromUtf8(kRules).split(u'\n', Qt::SkipEmptyParts))
            gControlDB->Execute(statement);
    }
    // The connection is a global, while its file was built through m_folder. Dropping it here
    // closes it before the test object, and the folder member with it, is destroyed.
    void cleanupTestCase() { gControlDB.reset(); }
    // Qt Test calls this before each test function and again before each data row, so a mode set
    // by one case does not carry over and every case starts in browse mode.
    void init() { gRecordMode.fill(0); gRecordCount.fill(0); }

    void loadsTheFormsRows()
    {
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        // Counts rows, not controls: the form's own row and both txtOther rows are included, and
        // the frmOther row is not.
        QCOMPARE(int(gFieldCount), 11);
        QCOMPARE(f.form.property("HelpContextID").toInt(), -7);  // the form's own row, in any case
        QCOMPARE(f.last->property("HelpContextID").toInt(), 101);
        QCOMPARE(f.last->toolTip(), QStringLiteral("The client's last name"));
        // The row has a tooltip text of its own, yet the one given in the constructor stays.
        QCOMPARE(f.note->toolTip(), QStringLiteral("from design"));
        QCOMPARE(f.last->maxLength(), 20);
        // The size of the txtPhone row reaches txtPhone_1; 32767 on the next line is the length
        // limit a QLineEdit has by default.
        QCOMPARE(f.phone1->maxLength(), 10);
        QCOMPARE(f.phone2->maxLength(), 32767);  // only the first text box of a name
        QCOMPARE(f.note->maxLength(), 32767);    // size 0: no limit

        // A form without rows must end up with a count of zero and not keep the 11 rows loaded
        // just before.
        QWidget unknown;
        unknown.setObjectName(QStringLiteral("frmNobody"));
        LoadFieldsDisabled(&unknown);
        QCOMPARE(int(gFieldCount), 0);
    }

    // Each row gives the mode, the tab, whether the caller opens fields, and the names expected to
    // be editable. Names left out of the list are expected to be locked, so a row checks both
    // directions. "phone" stands for the first phone box.
    void locksAndOpensByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<QString>("open");  // the text boxes and others left editable
        // txtOther's first row is for tab 1, so on tab 0 it stays locked whatever its second row says.
        QTest::newRow("browse") << 0 << 0 << false << QStringLiteral("note");
        QTest::newRow("modify") << 1 << 0 << false << QStringLiteral("last,note,counselor,active,phone");
        QTest::newRow("new") << 2 << 0 << false << QStringLiteral("ssn,last,note");
        QTest::newRow("new, caller opens") << 2 << 0 << true << QStringLiteral("ssn,last,note,byCaller");
        QTest::newRow("browse, caller opens") << 0 << 0 << true << QStringLiteral("note,byCaller");
        // The txtPhone row has tab number -1 and applies here as it does on tab 0. The first
        // txtOther row is for tab 1 and opens as well, while txtLastName, open in modify mode on
        // tab 0, stays locked because its row belongs to the other tab.
        QTest::newRow("modify on tab 1") << 1 << 1 << false << QStringLiteral("phone,other");
    }
    void locksAndOpensByMode()
    {
        QFETCH(int, mode);
        QFETCH(int, tab);
        QFETCH(bool, enable);
        QFETCH(QString, open);
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        // Modes are kept per tab, so the value goes into the slot of the tab under test, and it
        // must be there before the next call, which acts on it.
        gRecordMode[tab] = static_cast<qint16>(mode);
        EnableDisableFormFields(&f.form, enable, tab, false);
        const QStringList expected = open.split(u',');
        const QList<std::pair<QString, QLineEdit*>> boxes = {{"ssn", f.ssn}, {"last", f.last}, {"note", f.note},
                                                             {"phone", f.phone1}, {"other", f.other},
                                                             {"byCaller", f.byCaller}};
        // A box passes when exactly one of read-only and expected-open is true, and its tab stop
        // must follow the same answer: an open box can be reached with the Tab key, a locked one
        // cannot.
        for (const auto& [key, box] : boxes) {
            const bool isOpen = expected.contains(key);
            QVERIFY2(box->isReadOnly() != isOpen, qPrintable(key));
            QVERIFY2(TabStop(box) == isOpen, qPrintable(key));
        }
        // A combo box has no read-only property as a line edit does, so the lock is asked for
        // through IsLocked.
        QCOMPARE(!IsLocked(f.counselor), expected.contains(QStringLiteral("counselor")));
        if (tab == 0)
            QCOMPARE(f.active->isEnabled(), expected.contains(QStringLiteral("active")));
        // Required fields open white, optional ones light yellow.
        if (expected.contains(QStringLiteral("last"))) {
            QCOMPARE(BackColor(f.last), gEditColor[0]);
            QVERIFY(IsRequired(f.last));
        }
        if (tab == 0) {
            QCOMPARE(BackColor(f.note), gOptionalColor);
            QVERIFY(!IsRequired(f.note));
            if (!expected.contains(QStringLiteral("ssn")))
                QCOMPARE(BackColor(f.ssn), gLockedColor);
        } else {
            QCOMPARE(BackColor(f.ssn), -1L);  // another tab's row: locked, colour untouched
        }
        // 32 keeps its tab stop only; a control without a row is locked and leaves the tab order.
        QVERIFY(f.keep->isReadOnly() && TabStop(f.keep) == (tab == 0));
        QVERIFY(!TabStop(f.go));
        // The tab widget has no row either, but unlike the button it keeps its place in the tab
        // order.
        QVERIFY(TabStop(f.tabs));
    }

    // A record shown again in the same mode leaves every box as it is: a box
    // its rule opens is not locked and opened again (each change repaints
    // it), and a change of mode locks or opens each box once.
    void eachBoxIsToldOnceAMode()
    {
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        // Counts read-only changes per box. QLineEdit sends this event only when the value really
        // changes, so setting the same state again adds nothing, while locking and reopening a box
        // adds two even though it ends as it began.
        struct Changes : QObject {
            QMap<QObject*, int> count;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::ReadOnlyChange)
                    ++count[o];
                // False lets the event go on to the box; the filter only watches.
                return false;
            }
        } changes;
        const QList<QLineEdit*> boxes{f.ssn, f.last, f.note, f.phone1, f.other, f.keep, f.byCaller};
        for (QLineEdit* box : boxes)
            box->installEventFilter(&changes);
        gRecordMode[0] = 1;  // modify
        EnableDisableFormFields(&f.form, false, 0, false);
        QVERIFY(!f.last->isReadOnly() && !f.phone1->isReadOnly() && f.ssn->isReadOnly());
        // The first call had to open boxes, and those changes are expected. Clearing the map
        // leaves only what the three repeated calls do.
        changes.count.clear();
        for (int shown = 0; shown < 3; ++shown)
            EnableDisableFormFields(&f.form, false, 0, false);
        QVERIFY2(changes.count.isEmpty(), qPrintable(QString::number(changes.count.size())));
        QVERIFY(!f.last->isReadOnly() && !f.phone1->isReadOnly() && f.ssn->isReadOnly() && !IsLocked(f.counselor));
        gRecordMode[0] = 0;  // browse: what modify opened is locked, once
        EnableDisableFormFields(&f.form, false, 0, false);
        // Going from modify to browse locks this box, which is one event. The social security box
        // is locked in both modes, so it has no entry and value() gives 0.
        QCOMPARE(changes.count.value(f.last), 1);
        QCOMPARE(changes.count.value(f.phone1), 1);
        QCOMPARE(changes.count.value(f.ssn), 0);
        QCOMPARE(changes.count.value(f.note), 0);  // opened in every mode
        QVERIFY(f.last->isReadOnly() && f.phone1->isReadOnly() && !f.note->isReadOnly() && IsLocked(f.counselor));
    }

    // Each form keeps its own rules: loading another form's rows changes
    // nothing for the form loaded first, and the names view the rules of the
    // form made active last.
    void eachFormKeepsItsOwnRules()
    {
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        QWidget other;
        other.setObjectName(QStringLiteral("frmOther"));
        new QVBoxLayout(&other);
        QLineEdit* otherLast = Add<QLineEdit>(&other, "txtLastName");
        LoadFieldsDisabled(&other);
        // The count now describes frmOther, the form loaded last, although the sample form's rules
        // are still held.
        QCOMPARE(int(gFieldCount), 1);
        QCOMPARE(otherLast->maxLength(), 5);
        QCOMPARE(f.last->maxLength(), 20);

        gRecordMode[0] = ModeModify;
        // At this point the other form was the last one loaded, so this call must find the rules
        // by the form it is given. With the wrong rules the sample form's last name would stay
        // locked, as the other form's row keeps it in this same mode.
        EnableDisableFormFields(&f.form, false, 0, false);
        EnableDisableFormFields(&other, false, 0, false);
        QVERIFY2(!f.last->isReadOnly(), "the sample form's own row opens its last name in modify mode");
        QVERIFY2(otherLast->isReadOnly(), "the other form's row keeps its last name locked");

        MakeFieldRulesActive(&f.form);
        QCOMPARE(int(gFieldCount), 11);
        QVERIFY(FirstRuleRow(QStringLiteral("txtByCaller")) > 0);  // a row of the sample form only
        // RulesOf reads the other form's rules directly, while the sample form is the active one.
        QCOMPARE(RulesOf(&other).count, qint16(1));
    }

    void keepTabStopsAndNoRows()
    {
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        // The last argument asks for locked boxes to keep their tab stop. The mode is still browse
        // from init(), so the last name is locked yet can be reached with the Tab key.
        EnableDisableFormFields(&f.form, false, 0, true);
        QVERIFY(f.last->isReadOnly() && TabStop(f.last));

        // Rules are looked up by the form's object name, so renaming and loading again leaves the
        // same controls without rows. They must then all be locked, even in modify mode with the
        // caller opening fields.
        f.form.setObjectName(QStringLiteral("frmNobody"));
        LoadFieldsDisabled(&f.form);
        gRecordMode[0] = ModeModify;
        EnableDisableFormFields(&f.form, true, 0, false);
        QVERIFY(f.last->isReadOnly() && !TabStop(f.last));
        QVERIFY(IsLocked(f.counselor));
        QVERIFY(TabStop(f.tabs));
    }

    void validation()
    {
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        // New mode opens both the social security number and the last name, and applying it is
        // what makes them required for the checks below.
        gRecordMode[0] = ModeNew;
        EnableDisableFormFields(&f.form, false, 0, false);
        ScriptedMessages messages;
        // The first failing row in FieldSequence order is reported, and gets the focus.
        f.last->setText(QStringLiteral("   "));
        QVERIFY(!ValidFields(&f.form, 0));
        QCOMPARE(messages.Prompts().last(), QStringLiteral("Social Security Number is a required field"));
        QCOMPARE(QApplication::focusWidget(), f.ssn);
        f.ssn->setText(QStringLiteral("123456789"));
        QVERIFY(!ValidFields(&f.form, 0));
        QCOMPARE(messages.Prompts().last(), QStringLiteral("Last Name is a required field"));
        f.last->setText(QStringLiteral("  ") + QString(20, u'x') + QStringLiteral("  "));  // blanks around do not count
        f.note->setText(QString(300, u'n'));  // size 0: no limit
        QVERIFY(ValidFields(&f.form, 0));
        // Loading set the box's own limit to 20, and setText would cut the 21 characters to fit.
        // Raising it lets the long text in, so that the size from the rule row is what rejects it.
        f.last->setMaxLength(32767);  // a longer text can still come from elsewhere than typing
        f.last->setText(QString(21, u'x'));
        QVERIFY(!ValidFields(&f.form, 0));
        QCOMPARE(messages.Prompts().last(), QStringLiteral("Last Name must be 20 characters or less"));

        // In modify mode the combo box is required; an invisible one is not.
        f.last->setText(QStringLiteral("Adams"));
        gRecordMode[0] = ModeModify;
        EnableDisableFormFields(&f.form, false, 0, false);
        QVERIFY(!ValidFields(&f.form, 0));
        QCOMPARE(messages.Prompts().last(), QStringLiteral("Please select an Address Type"));
        f.counselor->hide();
        QVERIFY(ValidFields(&f.form, 0));
        f.counselor->show();
        // Any index other than -1 is a choice, so the visible combo box now passes.
        f.counselor->setCurrentIndex(1);
        QVERIFY(ValidFields(&f.form, 0));

        // Browse mode requires nothing, yet still checks lengths.
        gRecordMode[0] = ModeBrowse;
        EnableDisableFormFields(&f.form, false, 0, false);
        f.last->clear();
        QVERIFY(ValidFields(&f.form, 0));
        // Same step as for the last name: the row allows 9 characters and the text has 10. The box
        // is locked in browse mode, which shows that the length check covers locked fields too.
        f.ssn->setMaxLength(32767);
        f.ssn->setText(QStringLiteral("1234567890"));
        QVERIFY(!ValidFields(&f.form, 0));
        QCOMPARE(messages.Prompts().last(), QStringLiteral("Social Security Number must be 9 characters or less"));
    }

    void clearingOneTab()
    {
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        for (QLineEdit* box : {f.ssn, f.last, f.phone1, f.other})
            box->setText(QStringLiteral("x"));
        f.active->setChecked(true);
        f.counselor->setCurrentIndex(0);
        gRecordMode[0] = ModeModify;
        // Starts at a value that is no mode, so the comparison with 0 also fails if clearing never
        // changes the text. The handler is connected after the boxes were filled, so it sees only
        // the clearing.
        int modeSeen = -1;
        QObject::connect(f.last, &QLineEdit::textChanged, [&] { modeSeen = gRecordMode[0]; });
        ClearFormFields(&f.form, 0);
        QCOMPARE(modeSeen, 0);                 // change events see browse mode
        QCOMPARE(int(gRecordMode[0]), 1);      // and the mode comes back
        QVERIFY(f.ssn->text().isEmpty() && f.last->text().isEmpty());
        QVERIFY(!f.active->isChecked());
        QCOMPARE(f.counselor->currentIndex(), -1);
        QCOMPARE(f.phone1->text(), QStringLiteral("x"));  // a row for every tab is never cleared
        QCOMPARE(f.other->text(), QStringLiteral("x"));   // its first row is for tab 1
    }

    // Here the table has neither HelpContextID nor ToolTipText. Loading must still succeed, apply
    // the field size and leave the tooltip empty.
    void olderControlDatabaseWithoutOptionalColumns()
    {
        TestFolder folder;
        // The shared connection is set aside, as the loading code reads the global one. Putting it
        // back at the end also destroys the connection to the old file, while the local folder
        // holding that file still exists.
        auto saved = std::move(gControlDB);
        gControlDB = std::make_unique<platform::Connection>();
        gControlDB->Open(JetConnection(folder.BuildFromText(QStringLiteral("Old.CFG"), QStringLiteral(
            "CREATE TABLE FormFieldsDisabled (FormName TEXT(50), FieldName TEXT(50), DisableOn SHORT, TabNumber SHORT,\n"
            "  FieldSize SHORT, FieldSequence SHORT, Description TEXT(100));\n"
            "INSERT INTO FormFieldsDisabled VALUES ('frmSample', 'txtLastName', 0, 0, 20, 1, 'Last Name');\n"))));
        SampleForm f;
        LoadFieldsDisabled(&f.form);
        QCOMPARE(int(gFieldCount), 1);
        QVERIFY(f.last->toolTip().isEmpty());
        QCOMPARE(f.last->maxLength(), 20);
        gControlDB = std::move(saved);
    }
};

// Creates the QApplication that widgets need before the test object is built and run. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
