// The record-form template driven as a user drives a data form: by its menu
// items, shortcuts and toolbar keys, over a small client table, with the
// field rules of frmTestRecords from the shipped control database.
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/template/RecordForm.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "forms/fields/FieldTable.h"
#include "forms/template/TabPart.h"
#include "support/TestSession.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "services/ProgramTerminated.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace platform;

namespace {

const QString kFixture = QStringLiteral(
    "CREATE TABLE Counties (CountyID LONG NOT NULL, CountyName TEXT(30), CONSTRAINT PK_Counties PRIMARY KEY (CountyID));\n"
    "INSERT INTO Counties (CountyID, CountyName) VALUES (1, 'Alameda');\n"
    "INSERT INTO Counties (CountyID, CountyName) VALUES (2, 'Fresno');\n"
    "CREATE TABLE Clients (ClientID LONG NOT NULL, LastName TEXT(30), FirstName TEXT(30), BirthDate DATETIME,\n"
    "  HomePhone TEXT(15), CountyID LONG, Active YESNO, CONSTRAINT PK_Clients PRIMARY KEY (ClientID));\n"
    "INSERT INTO Clients (ClientID, LastName, FirstName, BirthDate, HomePhone, CountyID, Active) VALUES (1, 'Adams', 'Ann', #01/02/1970#, '5551234567', 2, True);\n"
    "INSERT INTO Clients (ClientID, LastName, FirstName, HomePhone, Active) VALUES (2, 'Baker', 'Bob', '0', False);\n"
    "INSERT INTO Clients (ClientID, LastName, FirstName, HomePhone, Active) VALUES (3, 'O''Brien', 'Pat', '0', False);\n"
    "INSERT INTO Clients (ClientID, LastName, FirstName, HomePhone, Active) VALUES (4, 'Owens', 'Olivia', '0', True);\n");

constexpr int kEditingMask =
    tbModify | tbNew | tbSave | tbCancel | tbDelete | tbPrint | tbNavigation | tbSearch | tbReturn;
constexpr int kBrowseMask = tbPrint | tbNavigation | tbSearch | tbReturn;
static_assert(kEditingMask == 28344 && kBrowseMask == 184);

// A data form of the simplest kind: one record set, fields bound to columns.
class frmTestRecords : public RecordForm {
public:
    // Tabbed: the fields on tab 0 of SSTab1, and the counties on tab 1.
    explicit frmTestRecords(int mask, bool tabbed = false)
        : RecordForm(TestSession(), QStringLiteral("frmTestRecords"), QStringLiteral("Test Records"))
    {
        QWidget* central = new QWidget(this);
        QWidget* page = central;
        if (tabbed) {
            auto* tabs = new QTabWidget(central);
            tabs->setObjectName(QStringLiteral("SSTab1"));
            page = new QWidget(tabs);
            tabs->addTab(page, QStringLiteral("&Client"));
            auto* counties = new QWidget(tabs);
            auto* name = new QLineEdit(counties);
            name->setObjectName(QStringLiteral("txtCountyName"));
            tabs->addTab(counties, QStringLiteral("C&ounties"));
            (new QVBoxLayout(central))->addWidget(tabs);
            SetTabCount(2);
            SetQuery(1, QStringLiteral("SELECT CountyID, CountyName FROM Counties ORDER BY CountyName"));
            Bind(1, QStringLiteral("txtCountyName"), QStringLiteral("CountyName"));
        }
        auto* layout = new QFormLayout(page);
        for (const char* name : {"txtClientID", "txtLastName", "txtFirstName", "txtBirthDate", "txtHomePhone"}) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addRow(QString::fromLatin1(name), edit);
        }
        auto* county = new QComboBox(page);
        county->setObjectName(QStringLiteral("cboCounty"));
        layout->addRow(QStringLiteral("County"), county);
        auto* active = new QCheckBox(QStringLiteral("Active"), page);
        active->setObjectName(QStringLiteral("chkActive"));
        layout->addRow(active);
        setCentralWidget(central);

        // Its report, when a test gives it a catalogue row; the rule a test
        // gives its saves, checked inside their transaction.
        Declare({.offered = EveryType(mask),
                 .reports = {99},
                 .savingInTransaction = [this](int tab, bool adding) {
                     return saveRule ? saveRule(tab, adding) : SaveRefusal{};
                 }});
        SetQuery(0, QStringLiteral("SELECT ClientID, LastName, FirstName, BirthDate, HomePhone, CountyID, Active "
                                   "FROM Clients ORDER BY LastName"));
        SetGeneratedKey(0, QStringLiteral("Clients"), QStringLiteral("ClientID"));
        Bind(0, QStringLiteral("txtClientID"), QStringLiteral("ClientID"));
        Bind(0, QStringLiteral("txtLastName"), QStringLiteral("LastName"));
        Bind(0, QStringLiteral("txtFirstName"), QStringLiteral("FirstName"));
        Bind(0, QStringLiteral("txtBirthDate"), QStringLiteral("BirthDate"), FieldKind::Date);
        Bind(0, QStringLiteral("txtHomePhone"), QStringLiteral("HomePhone"), FieldKind::Phone);
        Bind(0, QStringLiteral("cboCounty"), QStringLiteral("CountyID"), FieldKind::Combo);
        Bind(0, QStringLiteral("chkActive"), QStringLiteral("Active"), FieldKind::Check);
        AddSearchOption(QStringLiteral("Search for Last Name"), QStringLiteral("LastName"), QStringLiteral(">="),
                        SearchColumnType::Text);
        SetFirstField(QStringLiteral("txtLastName"));
    }

    void LoadComboBoxes() override
    {
        LoadComboBox(TestSession(), findChild<QComboBox*>(QStringLiteral("cboCounty")),
                     QStringLiteral("SELECT CountyID, CountyName FROM Counties ORDER BY CountyName"),
                     QStringLiteral("CountyID"), QStringLiteral("CountyName"));
    }

    QLineEdit* Edit(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QString Text(const char* name) { return Edit(name)->text(); }
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Trigger(const char* item) { Menu(QString::fromLatin1(item))->trigger(); }
    void Click(const QString& key)
    {
        QAction* button = ToolbarButton(this, key);
        QVERIFY2(button, qPrintable(key));
        button->trigger();
    }
    int Mode() const { return gRecordMode[0]; }
    using RecordForm::RecordState;
    void BindAlso(const QString& control, const QString& column) { Bind(0, control, column); }
    void OpenedFrom(const QString& caller)
    {
        ScreenDeclaration declaration = Declaration();
        declaration.caller = caller;
        Declare(declaration);
    }
    QString StatusText() { return StatusPanelText(this, 1); }

    std::function<SaveRefusal(int tab, bool adding)> saveRule;
};

// The test form with commands of its own: a Tools menu (a command while a
// record is edited, one while a last name shows, the tab-stop option) and a
// View menu of two views; its rows follow the view and open on the last one.
class frmTestOwnCommands : public frmTestRecords {
public:
    frmTestOwnCommands() : frmTestRecords(kEditingMask)
    {
        ScreenDeclaration declaration = Declaration();
        const auto view = [this](int index, const QString& caption) {
            return ScreenCommand{.name = QStringLiteral("mnuView_%1").arg(index),
                                 .caption = caption,
                                 .run = [this, index] {
                                     if (keepView)
                                         return;
                                     activeOnly = index == 1;
                                     LoadFields();
                                 },
                                 .checked = [this, index] { return activeOnly == (index == 1); }};
        };
        declaration.menus = {
            {.name = QStringLiteral("mnuView"),
             .caption = QStringLiteral("&View"),
             .before = QStringLiteral("mnuNavigation"),
             .items = {view(0, QStringLiteral("&Every Client")), view(1, QStringLiteral("&Active Clients"))}},
            {.name = QStringLiteral("mnuTools"),
             .caption = QStringLiteral("&Tools"),
             .before = QStringLiteral("mnuHelp"),
             .items = {{.name = QStringLiteral("mnuCheckSpelling"),
                        .caption = QStringLiteral("&Spell Check"),
                        .run = [this] { ++spellChecks; },
                        .shortcut = QKeySequence(Qt::Key_F7),
                        .enabled = [this] { return Mode() == ModeNew || Mode() == ModeModify; }},
                       {.name = QStringLiteral("mnuShowName"),
                        .caption = QStringLiteral("Show &Name"),
                        .run = [this] { shownNames << Text("txtLastName"); },
                        .enabled = [this] { return !Text("txtLastName").isEmpty(); },
                        .separatorBefore = true}},
             .tabStopOption = true}};
        declaration.rows = {[this] {
            ++statementsBuilt;
            return TabRows{QStringLiteral("SELECT ClientID, LastName, FirstName, BirthDate, HomePhone, CountyID, Active "
                                          "FROM Clients WHERE Active <> 0 OR ? = 0 ORDER BY LastName"),
                           {activeOnly ? 1 : 0}};
        }};
        declaration.opensOnLastRow = true;
        Declare(declaration);
        Declare(declaration);  // declared again: its menus are built once
    }

    void DisplayFields() override
    {
        // The rows shown on the way to the last one, and whether the form said so.
        passing << PassingToLastRow();
        frmTestRecords::DisplayFields();
    }
    using RecordForm::UpdateScreenCommands;

    bool activeOnly = false;
    bool keepView = false;  // the view's command declines (an edit kept)
    int spellChecks = 0;
    int statementsBuilt = 0;
    QStringList shownNames;
    QList<bool> passing;
};

// A form of three tabs built from parts: the clients (tab 0), their first
// names on a tab that shows tab 0's rows (tab 1), and a note kept outside
// the record sets, in `store` (tab 2), standing for another table's lines.
class frmTestParts : public RecordForm {
public:
    struct NoteStore {
        QString stored;
        bool owner = true;      // what the note belongs to is stored
        bool refuseSave = false;
        int loads = 0;
    };

    class SharedTab : public TabPart {
    public:
        explicit SharedTab(QStringList& log) : m_log(log) {}
        void Build(QWidget* page) override { new QVBoxLayout(page); }
        void Show(Recordset* row) override
        {
            m_log << (row ? QStringLiteral("show ") + row->Value(QStringLiteral("FirstName")).toString() : QStringLiteral("show none"));
        }

    private:
        QStringList& m_log;
    };

    class NoteTab : public TabPart {
    public:
        void Build(QWidget* page) override { new QVBoxLayout(page); }
    };

    // The note's own data: read, shown and stored by the form, outside the record sets.
    bool LoadNote()
    {
        ++store.loads;
        note = store.stored;
        return true;
    }
    OwnData Note()
    {
        return {.hasOwner = [this] { return store.owner; },
                .load = [this] { return LoadNote(); },
                .show = [this] { Edit("txtNote")->setText(note); },
                .save = [this] {
                    if (store.refuseSave)
                        return false;
                    store.stored = Edit("txtNote")->text();
                    return LoadNote();
                }};
    }

    frmTestParts() : RecordForm(TestSession(), QStringLiteral("frmTestParts"), QStringLiteral("Test Parts"))
    {
        auto* central = new QWidget(this);
        auto* tabs = new QTabWidget(central);
        tabs->setObjectName(QStringLiteral("SSTab1"));
        (new QVBoxLayout(central))->addWidget(tabs);
        setCentralWidget(central);
        SetTabCount(3);
        QList<QWidget*> pages;
        for (const QString& caption : {QStringLiteral("&Client"), QStringLiteral("&First Name"), QStringLiteral("&Note")}) {
            pages << new QWidget(tabs);
            tabs->addTab(pages.last(), caption);
        }
        SetTabPart(1, std::make_unique<SharedTab>(steps), pages[1]);
        SetTabPart(2, std::make_unique<NoteTab>(), pages[2]);
        const auto box = [](QWidget* page, const char* name) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QString::fromLatin1(name));
            if (page->layout())
                page->layout()->addWidget(edit);
        };
        new QVBoxLayout(pages[0]);
        box(pages[0], "txtLastName");
        box(pages[0], "txtFirstName");
        box(pages[1], "txtFirstNameShared");
        box(pages[2], "txtNote");
        // Tab 1 shows tab 0's rows; tab 2 keeps its note outside the record sets.
        Declare({.offered = EveryType(kEditingMask),
                 .rows = {RowsSource(), RowsSource::OfTab(0), RowsSource::Own(Note())},
                 .steps = {{}, SharedSteps()}});
        SetQuery(0, QStringLiteral("SELECT ClientID, LastName, FirstName FROM Clients ORDER BY LastName"));
        SetGeneratedKey(0, QStringLiteral("Clients"), QStringLiteral("ClientID"));
        Bind(0, QStringLiteral("txtLastName"), QStringLiteral("LastName"));
        Bind(0, QStringLiteral("txtFirstName"), QStringLiteral("FirstName"));
        Bind(1, QStringLiteral("txtFirstNameShared"), QStringLiteral("FirstName"));
        static const FieldSpec kNote[] = {{"txtNote", "Note:", nullptr, FieldKind::Text, "Please enter the Note"}};
        DeclareFields(2, kNote);
    }

    QLineEdit* Edit(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void ShowTab(int tab) { findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab); }

    // Tab 1's steps, each noting itself in `steps` as the template runs it.
    TabSteps SharedSteps()
    {
        const auto after = [this](const char* command) {
            return [this, command](int modeBefore) { steps << QStringLiteral("after %1 from %2").arg(command).arg(modeBefore); };
        };
        return {.commands = {{Command::Modify, {.before = [this] {
                                                    steps << QStringLiteral("before Modify");
                                                    return !refuseModify;
                                                },
                                                .focus = QStringLiteral("txtFirstNameShared"),
                                                .typed = [this] {
                                                    steps << QStringLiteral("typed");
                                                    Edit("txtFirstNameShared")->setText(QStringLiteral("Maria Guadalupe"));
                                                },
                                                .after = after("Modify")}},
                             {Command::Save, {.after = after("Save")}},
                             {Command::Cancel, {.after = after("Cancel")}}},
                .showing = [this] { steps << QStringLiteral("showing"); },
                .shown = [this] { steps << QStringLiteral("shown"); },
                .entered = [this] { steps << QStringLiteral("entered"); }};
    }

    NoteStore store;
    QString note;  // as last read
    QStringList steps;  // tab 1's steps and its part's showing, in the order they ran
    bool refuseModify = false;
};

// The spell check's place among the test form's own commands (after the two views).
constexpr int kSpellCheck = 2;

QStringList ItemNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* item : menu->actions())
        names << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    return names;
}

} // namespace

class TestRecordForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    QString m_dataPath;

    long ClientCount()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) AS n FROM Clients"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        return rs.Value(0).toLongLong();
    }
    QVariant Column(long id, const QString& column)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients WHERE ClientID = ?"), *TestSession().gDataConnection, adOpenStatic,
                adLockReadOnly, {static_cast<qlonglong>(id)});
        return rs.Eof() ? QVariant() : rs.Value(column);
    }
    // frmTestParts with the field rules of its three tabs.
    std::unique_ptr<frmTestParts> OpenPartsForm()
    {
        int sequence = 0;
        for (const auto& [name, tab, description] :
             {std::tuple{"txtLastName", 0, "Last Name"}, std::tuple{"txtFirstName", 0, "First Name"},
              std::tuple{"txtFirstNameShared", 1, "First Name"}, std::tuple{"txtNote", 2, "Note"}})
            gControlDB->Execute(QStringLiteral("INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, "
                                               "FieldSize, FieldSequence, Description) VALUES ('frmTestParts', ?, 0, ?, "
                                               "NULL, ?, ?)"),
                                {QString::fromLatin1(name), tab, sequence++, QString::fromLatin1(description)});
        return ShowForm<frmTestParts>();
    }
    std::unique_ptr<frmTestRecords> OpenForm(int mask = kEditingMask, bool tabbed = false)
    {
        return ShowForm<frmTestRecords>(mask, tabbed);
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));  // the type-ahead's settings
        m_dataPath = m_folder->BuildFromText(QStringLiteral("IntakeDB.mdb"), kFixture);
        TestSession().gDataConnect = JetConnection(m_dataPath);
        OpenDataConnection(TestSession().gDataConnect);
        OpenControlFile(*m_folder);
        ResetFormState();
    }

    void cleanup()
    {
        if (ScreenRegistry::IsFormLoaded(QStringLiteral("SearchScreen")))
            ScreenRegistry::Unload(QStringLiteral("SearchScreen"));
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
    }

    // A tab whose part shows another tab's rows reads and writes that tab's
    // record set: it counts its rows as they load, follows a row added
    // there, and its save changes the row the other tab shows.
    void tabPartShowingAnotherTabsRows()
    {
        ScriptedMessages messages;
        auto form = OpenPartsForm();
        form->ShowTab(1);
        QCOMPARE(form->Edit("txtFirstNameShared")->text(), QStringLiteral("Ann"));  // Adams, the first row
        QCOMPARE(form->RecordCountOf(1), 4L);
        QCOMPARE(form->RecordModeOf(1), qint16(ModeBrowse));
        QVERIFY(&form->RecordsetOf(1) == &form->RecordsetOf(0));

        // A client added on tab 0 is the row tab 1 shows.
        form->ShowTab(0);
        form->RunCommand(RecordCommand::New);
        form->Type("txtLastName", QStringLiteral("Rodriguez-Villanueva"));
        form->Type("txtFirstName", QStringLiteral("Maria Guadalupe"));
        form->RunCommand(RecordCommand::Save);
        QCOMPARE(form->RecordModeOf(0), qint16(ModeBrowse));
        QCOMPARE(ClientCount(), 5L);
        QCOMPARE(form->RecordCountOf(1), 5L);
        QCOMPARE(form->RecordModeOf(1), qint16(ModeBrowse));
        form->ShowTab(1);
        QCOMPARE(form->Edit("txtFirstNameShared")->text(), QStringLiteral("Maria Guadalupe"));

        // Changed on tab 1: stored in the row, and shown so on tab 0.
        form->RunCommand(RecordCommand::Modify);
        QCOMPARE(form->RecordModeOf(1), qint16(ModeModify));
        form->Type("txtFirstNameShared", QStringLiteral("Maria de la Luz"));
        form->RunCommand(RecordCommand::Save);
        QCOMPARE(form->RecordModeOf(1), qint16(ModeBrowse));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT FirstName FROM Clients WHERE LastName = 'Rodriguez-Villanueva'"), *TestSession().gDataConnection,
                adOpenStatic, adLockReadOnly);
        QCOMPARE(rs.Value(0).toString(), QStringLiteral("Maria de la Luz"));
        form->ShowTab(0);
        QCOMPARE(form->Edit("txtLastName")->text(), QStringLiteral("Rodriguez-Villanueva"));
        QCOMPARE(form->Edit("txtFirstName")->text(), QStringLiteral("Maria de la Luz"));
        QVERIFY(messages.Prompts().isEmpty());
    }

    // A tab's declared steps run where the template runs them: around its
    // showing (its part shows the row, or that there is none), once it is
    // entered, before a command (a refusal stops it: no mode changes), the
    // field its edit starts on and what it fills in as typed (an edit: Save
    // is offered), and after the command with the mode it began in. The
    // other tabs run none of them.
    void tabStepsRunAroundTheTemplatesSteps()
    {
        ScriptedMessages messages;
        auto form = OpenPartsForm();
        QVERIFY(form->steps.isEmpty());  // tab 0 was shown
        form->ShowTab(1);
        QCOMPARE(form->steps, QStringList({"showing", "show Ann", "shown", "entered"}));

        form->steps.clear();
        form->refuseModify = true;
        form->RunCommand(RecordCommand::Modify);
        QCOMPARE(form->steps, QStringList({"before Modify"}));
        QCOMPARE(form->RecordModeOf(1), qint16(ModeBrowse));

        form->steps.clear();
        form->refuseModify = false;
        form->RunCommand(RecordCommand::Modify);
        QCOMPARE(form->RecordModeOf(1), qint16(ModeModify));
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtFirstNameShared"));
        QVERIFY(form->DataChangedOf());  // filled in as typed
        QCOMPARE(form->steps.first(), QStringLiteral("before Modify"));
        QCOMPARE(form->steps.mid(form->steps.size() - 2),
                 QStringList({"typed", QStringLiteral("after Modify from %1").arg(ModeBrowse)}));

        form->steps.clear();
        form->RunCommand(RecordCommand::Save);
        QCOMPARE(form->RecordModeOf(1), qint16(ModeBrowse));
        QCOMPARE(form->steps, QStringList({"showing", "show Maria Guadalupe", "shown",
                                           QStringLiteral("after Save from %1").arg(ModeModify)}));

        // No row left: the part is told so as the tab is shown.
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Clients"));
        form->steps.clear();
        form->LoadFields();
        QCOMPARE(form->steps, QStringList({"showing", "show none", "shown"}));
        QCOMPARE(form->RecordModeOf(1), qint16(ModeNoRecord));

        form->steps.clear();
        form->ShowTab(0);
        form->RunCommand(RecordCommand::New);
        form->RunCommand(RecordCommand::Cancel);
        QVERIFY(form->steps.isEmpty());
        QVERIFY(messages.Prompts().isEmpty());
    }

    // A tab whose data lives outside the record sets: its part reads it as
    // the records load, again when Modify starts (another workstation may
    // have saved since) and on Cancel; Save stores what was typed, a refused
    // save keeps the edit; without what it belongs to it shows no record
    // and Modify does nothing.
    void tabPartKeepingItsOwnData()
    {
        ScriptedMessages messages;
        auto form = OpenPartsForm();
        QCOMPARE(form->store.loads, 1);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeBrowse));
        form->store.stored = QStringLiteral("Called the employer on 03/04/98");
        form->ShowTab(2);
        QCOMPARE(form->Edit("txtNote")->text(), QString());  // as read when the records loaded
        QVERIFY(IsLocked(form->Edit("txtNote")));

        // Saved meanwhile at another workstation: Modify starts from it.
        form->store.stored = QStringLiteral("Interview set for Tuesday at the Fresno office");
        form->RunCommand(RecordCommand::Modify);
        QCOMPARE(form->store.loads, 2);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeModify));
        QCOMPARE(form->Edit("txtNote")->text(), form->store.stored);
        QVERIFY(!IsLocked(form->Edit("txtNote")));
        const QString typed = QString(QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe asked to move the interview. ")).repeated(3);
        form->Type("txtNote", typed);

        // Refused: the typing and the mode stay.
        form->store.refuseSave = true;
        form->RunCommand(RecordCommand::Save);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeModify));
        QCOMPARE(form->Edit("txtNote")->text(), typed);
        form->store.refuseSave = false;
        form->RunCommand(RecordCommand::Save);
        QCOMPARE(form->store.stored, typed);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeBrowse));
        QCOMPARE(form->Edit("txtNote")->text(), typed);
        QVERIFY(IsLocked(form->Edit("txtNote")));

        // Cancel shows the note as stored now, not as typed.
        form->RunCommand(RecordCommand::Modify);
        form->Type("txtNote", QStringLiteral("never kept"));
        form->store.stored = QStringLiteral("Stored elsewhere meanwhile");
        messages.Answer(vbYes);  // the typing abandoned
        form->RunCommand(RecordCommand::Cancel);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeBrowse));
        QCOMPARE(form->Edit("txtNote")->text(), QStringLiteral("Stored elsewhere meanwhile"));
        // The record set of the tab was never opened: the part's data is its own.
        QVERIFY(!form->RecordsetOf(2).IsOpen());

        // Without what it belongs to: no record, and Modify reads nothing.
        form->store.owner = false;
        const int loads = form->store.loads;
        form->ShowTab(0);
        form->ShowTab(2);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeNoRecord));
        form->RunCommand(RecordCommand::Modify);
        QCOMPARE(form->RecordModeOf(2), qint16(ModeNoRecord));
        QCOMPARE(form->store.loads, loads);
    }

    // A screen's own commands are built once from its declaration, in its
    // own menus among the template's; each is enabled while its condition
    // holds, follows the record mode, and runs as the template's commands
    // do: refused while not enabled, ignored while another command runs.
    void ownCommandsFromTheDeclaration()
    {
        ScriptedMessages messages;
        auto form = ShowForm<frmTestOwnCommands>();
        QStringList menus;
        for (const QAction* menu : form->menuBar()->actions())
            menus << menu->menu()->objectName();
        QCOMPARE(menus, (QStringList{"mnuFile", "mnuEdit", "mnuView", "mnuNavigation", "mnuTools", "mnuHelp"}));
        QCOMPARE(form->findChildren<QMenu*>(QStringLiteral("mnuTools")).size(), 1);
        QCOMPARE(ItemNames(form->findChild<QMenu*>(QStringLiteral("mnuTools"))),
                 (QStringList{"mnuCheckSpelling", "-", "mnuShowName", "-", "mnuTabStop"}));
        QAction* spell = form->Menu(QStringLiteral("mnuCheckSpelling"));
        QAction* name = form->Menu(QStringLiteral("mnuShowName"));
        QCOMPARE(spell->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(CommandBar::CommandOf(spell) == RecordCommand::Screen);

        // Browsing: no spell check, by the key or by a call; the name shows.
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QVERIFY(!spell->isEnabled());
        QVERIFY(name->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_F7);
        form->RunCommand(RecordCommand::Screen, kSpellCheck);
        QCOMPARE(form->spellChecks, 0);
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("This menu selection is not currently available")});
        name->trigger();
        QCOMPARE(form->shownNames, QStringList{QStringLiteral("Owens")});  // the last row

        // New: the mode switches the spell check on, the cleared name the other off.
        form->Click(QStringLiteral("new"));
        QCOMPARE(form->Mode(), int(ModeNew));
        QVERIFY(spell->isEnabled());
        QVERIFY(!name->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_F7);
        QCOMPARE(form->spellChecks, 1);
        {
            CommandScope running;  // reached while another command runs: ignored
            spell->trigger();
            form->RunCommand(RecordCommand::Screen, kSpellCheck);
        }
        QCOMPARE(form->spellChecks, 1);
        // A condition reading a box follows it when the screen asks.
        form->Type("txtLastName", QStringLiteral("Rodriguez-Villanueva"));
        form->UpdateScreenCommands();
        QVERIFY(name->isEnabled());
        name->trigger();
        QCOMPARE(form->shownNames.last(), QStringLiteral("Rodriguez-Villanueva"));

        messages.Answer(vbYes);  // the typing abandoned
        form->Trigger("mnuCancel");
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QVERIFY(!spell->isEnabled());
        QVERIFY(name->isEnabled());
        QCOMPARE(messages.Prompts().size(), 2);
    }

    // A checked command's mark shows what the screen shows, whether or not
    // the command changed it; the declared rows are built again at each
    // load and open on the last row, the rows passed on the way told so.
    void checkedCommandsAndDeclaredRows()
    {
        ScriptedMessages messages;
        auto form = ShowForm<frmTestOwnCommands>();
        QAction* every = form->Menu(QStringLiteral("mnuView_0"));
        QAction* active = form->Menu(QStringLiteral("mnuView_1"));
        QVERIFY(every->isCheckable() && every->isChecked() && !active->isChecked());
        QCOMPARE(form->statementsBuilt, 1);
        QCOMPARE(gRecordCount[0], 4L);
        QCOMPARE(gRecordPosition[0], 4L);
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        QVERIFY(!form->passing.isEmpty() && form->passing.first());
        QVERIFY(!form->passing.last());  // the last row is shown as any row is

        form->passing.clear();
        active->trigger();
        QCOMPARE(form->statementsBuilt, 2);
        QVERIFY(active->isChecked() && !every->isChecked());
        QCOMPARE(gRecordCount[0], 2L);
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        QCOMPARE(form->passing, (QList<bool>{true, false}));

        // Chosen again, or declined: the marks stay with the view shown.
        active->trigger();
        QVERIFY(active->isChecked() && !every->isChecked());
        form->keepView = true;
        every->trigger();
        QVERIFY(active->isChecked() && !every->isChecked());
        QCOMPARE(form->statementsBuilt, 3);  // chosen again it loads again; declined, it does not
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // A binding to a control the form lacks, or to a column its record set
    // lacks, stops the form as it loads with the form, control and column named.
    void wrongBindingIsToldOnLoad_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("told");
        QTest::newRow("no such control") << QStringLiteral("txtMiddleName") << QStringLiteral("FirstName")
                                         << QStringLiteral("Form frmTestRecords, tab 0: control txtMiddleName bound to "
                                                           "column FirstName is not on the form");
        QTest::newRow("no such column") << QStringLiteral("txtFirstName") << QStringLiteral("MiddleName")
                                        << QStringLiteral("Form frmTestRecords, tab 0: column MiddleName bound to "
                                                          "control txtFirstName is not in the record set");
    }
    void wrongBindingIsToldOnLoad()
    {
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(QString, told);
        ScriptedMessages messages;
        frmTestRecords form(kEditingMask);
        form.BindAlso(control, column);
        bool ended = false;
        try {
            form.Form_Load();
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        QVERIFY(ended);
        QCOMPARE(messages.Shown().size(), qsizetype(1));
        const QString prompt = messages.Prompts().value(0);
        QVERIFY2(prompt.startsWith(QStringLiteral("Unexpected Error in frmTestRecords:Form_Load")), qPrintable(prompt));
        QVERIFY2(prompt.contains(told), qPrintable(prompt));
        QCOMPARE(form.BindingProblems(), QStringList{told});
    }

    // A second data form over the first keeps its own mode, position, count
    // and changed flag: the first form's stay as it left them, and are the
    // program's again when it is active again.
    void eachFormKeepsItsOwnState()
    {
        ScriptedMessages messages;
        auto first = OpenForm();
        first->Click(QStringLiteral("movenext"));
        first->Click(QStringLiteral("modify"));
        first->Type("txtFirstName", QStringLiteral("Robert"));
        QCOMPARE(first->Text("txtLastName"), QStringLiteral("Baker"));
        QVERIFY(gDataChanged);

        auto second = OpenForm(kEditingMask, true);  // counties on a second tab
        second->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(second.get()));
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        QCOMPARE(gRecordPosition[0], 1L);
        QVERIFY(!gDataChanged);
        second->Click(QStringLiteral("movelast"));
        second->Click(QStringLiteral("new"));
        second->Type("txtLastName", QStringLiteral("Young"));
        QCOMPARE(gRecordMode[0], qint16(ModeNew));
        QCOMPARE(gRecordPosition[0], 4L);

        QCOMPARE(first->RecordModeOf(0), qint16(ModeModify));
        QCOMPARE(first->RecordPositionOf(0), 2L);
        QCOMPARE(first->RecordCountOf(0), 4L);
        QVERIFY(first->DataChangedOf());
        QCOMPARE(second->RecordModeOf(0), qint16(ModeNew));
        QCOMPARE(second->RecordCountOf(1), 2L);

        // A routine given the first form changes the first form's state and
        // leaves the second's in the program-wide names.
        UpdateToolBar(first.get(), false, 0);
        QVERIFY(!first->DataChangedOf());
        QVERIFY(gDataChanged);
        QCOMPARE(gRecordMode[0], qint16(ModeNew));
        UpdateToolBar(first.get(), true, 0);
        QVERIFY(first->DataChangedOf());

        first->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(first.get()));
        QCOMPARE(gRecordMode[0], qint16(ModeModify));
        QCOMPARE(gRecordPosition[0], 2L);
        QCOMPARE(gRecordCount[0], 4L);
        QVERIFY(gDataChanged);
        QCOMPARE(first->Text("txtFirstName"), QStringLiteral("Robert"));
        first->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Column(2, QStringLiteral("FirstName")).toString(), QStringLiteral("Robert"));
        QCOMPARE(first->RecordModeOf(0), qint16(ModeBrowse));
        QCOMPARE(ClientCount(), 4L);  // the second form's new row is not saved
        QCOMPARE(second->RecordModeOf(0), qint16(ModeNew));
        QVERIFY(second->DataChangedOf());
    }

    // A routine given a form that is not the active one works on that form's
    // state only: the active form's mode, position and changed flag stay as
    // they are, also for the active form's own events that run while the
    // routine lets pending events run.
    void routineForAnInactiveForm_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<bool>("changed");   // the inactive form's after the routine
        QTest::addColumn<long>("position");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("UpdateToolBar") << "UpdateToolBar" << false << 2L << "Robert";
        QTest::newRow("ConfirmAbandonChanges, yes") << "ConfirmAbandonChanges" << false << 2L << "Robert";
        QTest::newRow("ShowRecordPosition") << "ShowRecordPosition" << true << 2L << "Robert";
        QTest::newRow("DataControl") << "DataControl" << true << 3L << "Robert";
        QTest::newRow("ClearFormFields") << "ClearFormFields" << true << 2L << "";
        QTest::newRow("SetComboElement") << "SetComboElement" << true << 2L << "Robert";
    }
    void routineForAnInactiveForm()
    {
        QFETCH(QString, routine);
        QFETCH(bool, changed);
        QFETCH(long, position);
        QFETCH(QString, firstName);
        ScriptedMessages messages;
        messages.Answer(vbYes);
        auto first = OpenForm();
        first->Click(QStringLiteral("movenext"));
        first->Click(QStringLiteral("modify"));
        first->Type("txtFirstName", QStringLiteral("Robert"));
        auto second = OpenForm();
        second->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(second.get()));
        second->Click(QStringLiteral("movelast"));
        QVERIFY(second->IsActiveForm());

        // What the names show to an event of the active form while the routine runs.
        struct Seen {
            qint16 mode = -1;
            long position = -1;
            bool changed = true;
        } seen;
        QTimer::singleShot(0, second.get(), [&] { seen = {gRecordMode[0], gRecordPosition[0], gDataChanged}; });
        QWidget* form = first.get();
        if (routine == QLatin1String("UpdateToolBar"))
            UpdateToolBar(form, false, 0);
        else if (routine == QLatin1String("ConfirmAbandonChanges"))
            QVERIFY(ConfirmAbandonChanges(form, 0));
        else if (routine == QLatin1String("ShowRecordPosition"))
            ShowRecordPosition(form, 0);
        else if (routine == QLatin1String("DataControl"))
            QCOMPARE(DataControl(form, MoveNextRecord, first->RecordsetOf(0), 0), QStringLiteral("Record 3 of 4"));
        else if (routine == QLatin1String("ClearFormFields"))
            ClearFormFields(form, 0);
        else if (routine == QLatin1String("SetComboElement"))
            QCOMPARE(SetComboElement(first->findChild<QComboBox*>(QStringLiteral("cboCounty")), 1, 0), 0);
        QTRY_COMPARE(seen.mode, qint16(ModeBrowse));
        QCOMPARE(seen.position, 4L);
        QVERIFY(!seen.changed);

        QVERIFY(second->IsActiveForm());
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        QCOMPARE(gRecordPosition[0], 4L);
        QVERIFY(!gDataChanged);
        QCOMPARE(first->RecordModeOf(0), qint16(ModeModify));
        QCOMPARE(first->RecordPositionOf(0), position);
        QCOMPARE(first->DataChangedOf(), changed);
        QCOMPARE(first->Text("txtFirstName"), firstName);
        QCOMPARE(ToolbarButton(first.get(), QStringLiteral("save"))->isEnabled(), changed);
        if (routine == QLatin1String("ShowRecordPosition"))
            QCOMPARE(first->StatusText(), QStringLiteral("Record 2 of 4"));
        QCOMPARE(messages.Shown().size(), qsizetype(routine == QLatin1String("ConfirmAbandonChanges")));
    }

    // A field filled by code on a form that is not the active one (a lookup,
    // a list refilled) counts as an edit by that form's own mode only.
    void fieldChangedByCodeOnAnInactiveForm()
    {
        ScriptedMessages messages;
        auto browsing = OpenForm();
        auto editing = OpenForm();
        editing->Click(QStringLiteral("modify"));
        QVERIFY(editing->IsActiveForm());
        QVERIFY(!editing->DataChangedOf());

        browsing->findChild<QLineEdit*>(QStringLiteral("txtFirstName"))->setText(QStringLiteral("Filled"));
        QVERIFY(!browsing->DataChangedOf());
        QVERIFY(!ToolbarButton(browsing.get(), QStringLiteral("save"))->isEnabled());
        QVERIFY(!editing->DataChangedOf());
        QVERIFY(!ToolbarButton(editing.get(), QStringLiteral("save"))->isEnabled());

        browsing->MakeActive();
        editing->findChild<QLineEdit*>(QStringLiteral("txtFirstName"))->setText(QStringLiteral("Typed"));
        QVERIFY(editing->DataChangedOf());
        QVERIFY(ToolbarButton(editing.get(), QStringLiteral("save"))->isEnabled());
        QVERIFY(!browsing->DataChangedOf());
        QVERIFY(!gDataChanged);
        QVERIFY(messages.Shown().isEmpty());
    }

    // The program-wide names are the active form's own state: a switch of the
    // active form shows the new form's at once, a write through the names
    // lands in that form, and the form's own writes show through the names.
    void namesViewTheActiveFormsOwnState()
    {
        ScriptedMessages messages;
        auto first = OpenForm();
        auto second = OpenForm();
        second->Click(QStringLiteral("movelast"));
        QVERIFY(second->IsActiveForm());
        gRecordMode[0] = ModeNew;
        gDataChanged = true;
        QCOMPARE(second->RecordModeOf(0), qint16(ModeNew));
        QVERIFY(second->DataChangedOf());
        second->RecordState().count[0] = 7;
        QCOMPARE(gRecordCount[0], 7L);

        first->MakeActive();
        QCOMPARE(gRecordMode[0], qint16(ModeBrowse));
        QCOMPARE(gRecordPosition[0], 1L);
        QVERIFY(!gDataChanged);
        gRecordPosition[0] = 3;
        QCOMPARE(first->RecordPositionOf(0), 3L);
        QCOMPARE(second->RecordPositionOf(0), 4L);
        QCOMPARE(second->RecordModeOf(0), qint16(ModeNew));
        QCOMPARE(second->RecordCountOf(0), 7L);
        QVERIFY(second->DataChangedOf());

        // A hold begun through the names gives the mode back to the form it
        // held, though another form became active meanwhile (a modal one).
        first->RecordState().mode[0] = ModeModify;
        {
            BrowseModeHold hold(0);
            QCOMPARE(first->RecordModeOf(0), qint16(ModeBrowse));
            second->MakeActive();
        }
        QCOMPARE(first->RecordModeOf(0), qint16(ModeModify));
        QCOMPARE(gRecordMode[0], qint16(ModeNew));

        // The active form gone, the names hold no form's unsaved typing: the
        // main menu's status test runs again.
        second.reset();
        QVERIFY(!ActiveFormState());
        QVERIFY(!gDataChanged);
        QCOMPARE(first->RecordModeOf(0), qint16(ModeModify));
        QVERIFY(messages.Shown().isEmpty());
    }

    void loadsTheFirstRowLocked()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(gRecordCount[0], 4L);
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Adams"));
        QCOMPARE(form->Text("txtBirthDate"), QStringLiteral("01/02/1970"));
        QCOMPARE(form->Text("txtHomePhone"), QStringLiteral("(555) 123-4567"));
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("cboCounty"))->currentText(), QStringLiteral("Fresno"));
        QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("chkActive"))->isChecked());
        QVERIFY(form->Edit("txtLastName")->isReadOnly());
        QVERIFY(!gDataChanged);
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("modify"))->isEnabled());
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("save"))->isEnabled());
        QVERIFY(messages.Shown().isEmpty());
    }

    // New: typed values are stored through their kinds, the key is numbered,
    // and the saved row is the one shown with the count and position following it.
    void newRowIsSavedAndShown()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        form->Click(QStringLiteral("new"));
        QCOMPARE(form->Mode(), int(ModeNew));
        QVERIFY(form->Text("txtLastName").isEmpty());
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("save"))->isEnabled());
        form->Type("txtLastName", QStringLiteral("Carter"));
        QVERIFY(gDataChanged);
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("save"))->isEnabled());
        form->Type("txtFirstName", QStringLiteral("Cal"));
        form->Type("txtBirthDate", QStringLiteral("3/4/1980"));
        form->Type("txtHomePhone", QStringLiteral("(555) 222-3333"));
        form->findChild<QComboBox*>(QStringLiteral("cboCounty"))->setCurrentIndex(0);  // Alameda
        form->findChild<QCheckBox*>(QStringLiteral("chkActive"))->setChecked(true);
        form->Trigger("mnuSave");

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(ClientCount(), 5L);
        QCOMPARE(form->Text("txtClientID"), QStringLiteral("5"));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Carter"));
        QCOMPARE(form->Text("txtBirthDate"), QStringLiteral("03/04/1980"));
        QCOMPARE(gRecordCount[0], 5L);
        QCOMPARE(gRecordPosition[0], 5L);
        QCOMPARE(form->StatusText(), QStringLiteral("Record 5 of 5"));
        QCOMPARE(Column(5, QStringLiteral("HomePhone")).toString(), QStringLiteral("5552223333"));
        QCOMPARE(Column(5, QStringLiteral("CountyID")).toInt(), 1);
        QCOMPARE(Column(5, QStringLiteral("Active")).toInt(), -1);
        QCOMPARE(Column(5, QStringLiteral("BirthDate")).toDate(), QDate(1980, 3, 4));
        QVERIFY(!gDataChanged);
    }

    void missingRequiredField_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << QStringLiteral("mnuNew");
        QTest::newRow("modify") << QStringLiteral("mnuModify");
    }
    void missingRequiredField()
    {
        QFETCH(QString, command);
        ScriptedMessages messages;
        auto form = OpenForm();
        const int mode = form->Mode();
        QCOMPARE(mode, int(ModeBrowse));
        form->Trigger(qPrintable(command));
        const int editing = form->Mode();
        form->Type("txtFirstName", QStringLiteral("Zed"));
        form->Type("txtLastName", QString());
        form->Edit("txtFirstName")->setFocus();
        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Last Name is a required field")});
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtLastName"));
        QCOMPARE(form->Mode(), editing);
        QCOMPARE(form->Text("txtFirstName"), QStringLiteral("Zed"));
        QCOMPARE(ClientCount(), 4L);
        QCOMPARE(Column(1, QStringLiteral("LastName")).toString(), QStringLiteral("Adams"));
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("modify, no edit: no question") << "mnuModify" << false << 0 << 0 << int(ModeBrowse) << "Ann";
        QTest::newRow("modify, edit, keep it") << "mnuModify" << true << int(vbNo) << 1 << int(ModeModify) << "Edited";
        QTest::newRow("modify, edit, abandon") << "mnuModify" << true << int(vbYes) << 1 << int(ModeBrowse) << "Ann";
        QTest::newRow("new, edit, abandon: the row before") << "mnuNew" << true << int(vbYes) << 1 << int(ModeBrowse) << "Ann";
    }
    void cancel()
    {
        QFETCH(QString, command);
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, modeAfter);
        QFETCH(QString, firstName);
        ScriptedMessages messages;
        messages.Answer(answer);
        auto form = OpenForm();
        form->Trigger(qPrintable(command));
        if (edit)
            form->Type("txtFirstName", QStringLiteral("Edited"));
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);  // Cancel by its shortcut
        QCOMPARE(messages.Shown().size(), questions);
        QCOMPARE(form->Mode(), modeAfter);
        QCOMPARE(form->Text("txtFirstName"), firstName);
        QCOMPARE(form->Edit("txtFirstName")->isReadOnly(), modeAfter == ModeBrowse);
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Ann"));
    }

    void newOnAnEmptySetCancelsToNoRecord()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Clients"));
        ScriptedMessages messages;
        messages.Answer(vbYes);
        auto form = OpenForm();
        QCOMPARE(form->Mode(), int(ModeNoRecord));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("modify"))->isEnabled());
        form->Click(QStringLiteral("new"));
        form->Type("txtLastName", QStringLiteral("Solo"));
        form->Click(QStringLiteral("cancel"));
        QCOMPARE(form->Mode(), int(ModeNoRecord));
        QVERIFY(form->Text("txtLastName").isEmpty());
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("new"))->isEnabled());
    }

    void deleteRecord_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<long>("rows");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no") << int(vbNo) << 4L << QStringLiteral("Baker");
        QTest::newRow("yes") << int(vbYes) << 3L << QStringLiteral("O'Brien");
    }
    void deleteRecord()
    {
        QFETCH(int, answer);
        QFETCH(long, rows);
        QFETCH(QString, shown);
        ScriptedMessages messages;
        messages.Answer(answer);
        auto form = OpenForm();
        form->Click(QStringLiteral("movenext"));  // Baker, row 2
        form->Click(QStringLiteral("delete"));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record?")});
        QCOMPARE(ClientCount(), rows);
        QCOMPARE(gRecordCount[0], rows);
        QCOMPARE(form->Text("txtLastName"), shown);
        QCOMPARE(form->StatusText(), QStringLiteral("Record 2 of %1").arg(rows));
        QCOMPARE(form->Mode(), int(ModeBrowse));
    }

    // While a form's rows are still being put in place, every command that
    // works on them first waits for them, and no other does: a wait that
    // closes the form lets none of them act on the rows read so far.
    void commandsOnTheRowsWaitForThem_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("waits");
        QTest::newRow("first") << int(RecordCommand::Navigate) << 1 << true;
        QTest::newRow("prior") << int(RecordCommand::Navigate) << 2 << true;
        QTest::newRow("next") << int(RecordCommand::Navigate) << 3 << true;
        QTest::newRow("last") << int(RecordCommand::Navigate) << 4 << true;
        QTest::newRow("find") << int(RecordCommand::Find) << 0 << true;
        QTest::newRow("find next") << int(RecordCommand::FindNext) << 0 << true;
        QTest::newRow("new") << int(RecordCommand::New) << 0 << true;
        QTest::newRow("modify") << int(RecordCommand::Modify) << 0 << true;
        QTest::newRow("delete") << int(RecordCommand::Delete) << 0 << true;
        QTest::newRow("cancel, nothing typed") << int(RecordCommand::Cancel) << 0 << false;
    }
    void commandsOnTheRowsWaitForThem()
    {
        QFETCH(int, command);
        QFETCH(int, index);
        QFETCH(bool, waits);
        ScriptedMessages messages;
        messages.Answer(vbNo);
        auto form = OpenForm();
        int waited = 0;
        std::pair<int, int> told{-1, -1};  // the command and index the wait was given
        form->SetRowsWait([&waited, &told, &form](RecordCommand given, int givenIndex) {
            ++waited;
            told = {static_cast<int>(given), givenIndex};
            form.reset();  // the command must not run on after its wait
        });
        form->RunCommand(static_cast<RecordCommand>(command), index);
        QCOMPARE(waited, waits ? 1 : 0);
        if (waits)
            QCOMPARE(told, std::make_pair(command, index));
        QCOMPARE(form == nullptr, waits);
        QCOMPARE(ClientCount(), 4L);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("SearchScreen")));
    }

    void navigation()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F8, Qt::ControlModifier);  // last
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        QCOMPARE(form->StatusText(), QStringLiteral("Record 4 of 4"));
        form->Trigger("mnuNavigateRecord_3");  // next, at the last row: stays
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        QCOMPARE(form->StatusText(), QStringLiteral("Record 4 of 4"));
        form->Click(QStringLiteral("moveprior"));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("O'Brien"));
        QCOMPARE(form->StatusText(), QStringLiteral("Record 3 of 4"));
        form->Trigger("mnuNavigateRecord_1");
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Adams"));
        QCOMPARE(form->StatusText(), QStringLiteral("Record 1 of 4"));
        QVERIFY(messages.Shown().isEmpty());
    }

    // A toolbar button's description shows in the status bar while the
    // mouse rests on it; clicking it shows the record reached at once, not
    // after the mouse has moved away.
    void toolbarTipGivesWayToTheRecordNumber()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1"));
        QVERIFY(panel && panel->isVisible());
        QStatusTipEvent hover(ToolbarButton(form.get(), QStringLiteral("movenext"))->statusTip());
        QApplication::sendEvent(form.get(), &hover);
        QVERIFY(!form->statusBar()->currentMessage().isEmpty());
        form->Click(QStringLiteral("movenext"));
        QCOMPARE(form->StatusText(), QStringLiteral("Record 2 of 4"));
        QVERIFY(panel->isVisible());
        QCOMPARE(form->statusBar()->currentMessage(), QString());
    }

    void searchAndFindNext()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        WhenSearchShows(QStringLiteral("O'Brien"), 0);
        form->Click(QStringLiteral("search"));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("O'Brien"));
        QCOMPARE(form->StatusText(), QStringLiteral("Record 3 of 4"));
        QCOMPARE(form->FindCriteria(), QStringLiteral("LastName >= 'O''Brien'"));
        form->Trigger("mnuFindNext");
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        form->Click(QStringLiteral("findnext"));  // nothing further: stays
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        QVERIFY(messages.Shown().isEmpty());

        // Nothing found: the message names the text and the row shown before stays.
        WhenSearchShows(QStringLiteral("Zz"), 0);
        form->Trigger("mnuFind");
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("No information found for 'Zz'\r\nBe sure the correct key and search function were specified")});
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));

        // Cancelled: no search, the row stays; the criterion is this form's own.
        WhenSearchShows(QStringLiteral("Adams"), -1);
        form->Click(QStringLiteral("search"));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Owens"));
        frmTestRecords other(kEditingMask);
        QVERIFY(other.FindCriteria().isEmpty());
    }

    // A user type whose mask offers no New: the toolbar has no button and
    // the menu no item for it, its shortcut does nothing, and the command
    // asked for by any other way is refused.
    void browseOnlyUserCannotCreate()
    {
        ScriptedMessages messages;
        auto form = OpenForm(kBrowseMask);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("new")));
        QVERIFY(!form->Menu(QStringLiteral("mnuNew"))->isVisible());
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(messages.Prompts(), QStringList());
        form->Trigger("mnuNew");
        form->Trigger("mnuModify");
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(messages.Prompts(), QStringList(2, QStringLiteral("This menu selection is not currently available")));
        QVERIFY(form->Edit("txtLastName")->isReadOnly());
    }

    // Another workstation saved the row while it was being edited here.
    void conflictingSaveKeepsTheTypedValues()
    {
        ScriptedMessages messages;
        messages.Answer(vbOK);
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type("txtFirstName", QStringLiteral("Anna"));

        Connection other;
        other.Open(JetConnection(m_dataPath));
        other.Execute(QStringLiteral("UPDATE Clients SET FirstName = ? WHERE ClientID = 1"), {QStringLiteral("Annie")});

        form->Trigger("mnuSave");  // would end the program by throwing if it went to the error report
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                            "Your changes have not been saved. Cancel them to see the record as it is now.")});
        QVERIFY(form->isVisible());
        QCOMPARE(form->Mode(), int(ModeModify));
        QCOMPARE(form->Text("txtFirstName"), QStringLiteral("Anna"));
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Annie"));

        // A second Save does not overwrite the other change either.
        messages.Answer(vbOK);
        form->Trigger("mnuSave");
        QCOMPARE(messages.Shown().size(), 2);
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Annie"));

        // Cancel shows the row as it is now.
        messages.Answer(vbYes);
        form->Trigger("mnuCancel");
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(form->Text("txtFirstName"), QStringLiteral("Annie"));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Adams"));
    }

    void closingWithUnsavedEdits()
    {
        ScriptedMessages messages;
        messages.Answer(vbNo).Answer(vbYes);
        auto form = OpenForm();
        form->Trigger("mnuModify");
        form->Type("txtFirstName", QStringLiteral("Edited"));
        QVERIFY(!form->close());  // No: keep the edits
        QVERIFY(form->isVisible());
        QCOMPARE(form->Mode(), int(ModeModify));
        QCOMPARE(form->Text("txtFirstName"), QStringLiteral("Edited"));
        QVERIFY(form->close());  // Yes: abandon them
        QVERIFY(!form->isVisible());
        QCOMPARE(messages.Shown().size(), 2);
        QCOMPARE(Column(1, QStringLiteral("FirstName")).toString(), QStringLiteral("Ann"));
    }

    // The form hides its caller while open; Return shows it again and unloads the form.
    void returnShowsTheCallerAndUnloads()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("MainMenu"), [] {
            auto* menu = new QWidget;
            menu->setObjectName(QStringLiteral("MainMenu"));
            return menu;
        });
        ScreenRegistry::Register(QStringLiteral("frmTestRecords"), [] {
            auto* form = new frmTestRecords(kEditingMask);
            form->OpenedFrom(QStringLiteral("MainMenu"));
            return form;
        });
        QWidget* caller = ScreenRegistry::Show(QStringLiteral("MainMenu"));
        auto* form = static_cast<frmTestRecords*>(ScreenRegistry::Show(QStringLiteral("frmTestRecords")));
        QVERIFY(form->IsLoaded());
        QVERIFY(!caller->isVisible());
        form->Click(QStringLiteral("return"));
        QVERIFY(caller->isVisible());
        QVERIFY(!form->isVisible());
        QTRY_VERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmTestRecords")));
        QVERIFY(messages.Shown().isEmpty());
        ScreenRegistry::Unload(QStringLiteral("MainMenu"));
    }

    // A command started from events pumped inside another command is ignored.
    void noCommandRunsInsideAnother()
    {
        std::unique_ptr<frmTestRecords> form;
        {
            ScriptedMessages quiet;
            form = OpenForm();
        }
        QStringList shown;
        bool runningInside = false;
        MessageBoxService::SetAnswerer([&](const MessageRequest& request) {
            shown << request.prompt;
            runningInside = IsCommandRunning();
            form->Trigger("mnuNew");        // a second click arriving meanwhile
            form->Click(QStringLiteral("movelast"));
            return int(vbNo);
        });
        form->Click(QStringLiteral("delete"));
        MessageBoxService::SetAnswerer({});
        QCOMPARE(shown, QStringList{QStringLiteral("Are you sure you want to delete this record?")});
        QVERIFY(runningInside);
        QVERIFY(!IsCommandRunning());
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Adams"));
        QCOMPARE(ClientCount(), 4L);
    }

    // The report menu that Print opens is modal: forms opened from it take their commands.
    void printLeavesCommandsToTheReportMenu()
    {
        // Print is offered where the catalogue has a report of the form.
        gControlDB->Execute(QStringLiteral("INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, "
                                           "DateRange, UseStartDate, UseEndDate) "
                                           "VALUES ('Test Records', 99, 'frmTestRecords', True, 0, 0, False, False)"));
        const auto removeReport = qScopeGuard(
            [] { gControlDB->Execute(QStringLiteral("DELETE FROM Reports WHERE ReportForm = 'frmTestRecords'")); });
        std::unique_ptr<frmTestRecords> form;
        {
            ScriptedMessages quiet;
            form = OpenForm();
        }
        const auto saved = gShowReportMenu;
        QString calledWith;
        bool runningInside = true;
        gShowReportMenu = [&](const QString& formName, const ReportRequest&) {
            calledWith = formName;
            runningInside = IsCommandRunning();
            return -1;
        };
        form->Click(QStringLiteral("print"));
        gShowReportMenu = saved;
        QCOMPARE(calledWith, QStringLiteral("frmTestRecords"));
        QVERIFY(!runningInside);
        QVERIFY(!IsCommandRunning());
    }

    // Print is not offered where the catalogue has no report the form
    // declares for the user's type: neither on the toolbar nor in the File
    // menu. A catalogue row of a report the form does not print offers nothing.
    void printOnlyWithAReport_data()
    {
        QTest::addColumn<int>("userLevel");
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no report") << -1 << 99 << false;
        QTest::newRow("a report of a higher level") << 3 << 99 << false;
        QTest::newRow("a report of the user's level") << 1 << 99 << true;
        QTest::newRow("a report the form does not print") << 1 << 98 << false;
    }
    void printOnlyWithAReport()
    {
        QFETCH(int, userLevel);
        QFETCH(int, report);
        QFETCH(bool, offered);
        const int userType = TestSession().gUserAccess[0];
        TestSession().gUserAccess[0] = 1;
        if (userLevel >= 0)
            gControlDB->Execute(QStringLiteral("INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, "
                                               "UserLevel, DateRange, UseStartDate, UseEndDate) "
                                               "VALUES ('Test Records', ?, 'frmTestRecords', True, ?, 0, False, False)"),
                                {report, userLevel});
        const auto restore = qScopeGuard([userType] {
            TestSession().gUserAccess[0] = userType;
            gControlDB->Execute(QStringLiteral("DELETE FROM Reports WHERE ReportForm = 'frmTestRecords'"));
        });
        std::unique_ptr<frmTestRecords> form;
        {
            ScriptedMessages quiet;
            form = OpenForm();
        }
        QCOMPARE(ToolbarButton(form.get(), QStringLiteral("print")) != nullptr, offered);
        QCOMPARE(form->Menu(QStringLiteral("mnuPrint"))->isVisible(), offered);
    }

    // A tab being edited cannot be left; in browse mode the other tab shows its own rows.
    void changeOfTab()
    {
        ScriptedMessages messages;
        auto form = OpenForm(kEditingMask, true);
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(1);
        QCOMPARE(form->CurrentTab(), 1);
        QCOMPARE(form->Text("txtCountyName"), QStringLiteral("Alameda"));
        QCOMPARE(tabs->toolTip(), QStringLiteral("Counties Tab"));
        tabs->setCurrentIndex(0);
        QCOMPARE(form->CurrentTab(), 0);
        form->Trigger("mnuModify");
        form->Type("txtFirstName", QStringLiteral("Edited"));
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(form->CurrentTab(), 0);
        // The status bar and the tip name the tab still shown, not the one refused.
        QCOMPARE(form->StatusText(), tabs->tabText(0).remove(u'&') + QStringLiteral(" Tab"));
        QCOMPARE(tabs->toolTip(), form->StatusText());
        QCOMPARE(gRecordMode[0], qint16(ModeModify));
        QCOMPARE(form->Text("txtFirstName"), QStringLiteral("Edited"));
        QVERIFY(messages.Shown().isEmpty());
    }

    // A rule of the screen's own runs inside the save's transaction, just
    // before the row is written: its refusal writes nothing, is told with
    // the focus on the box it names, and keeps the typing and the mode; a
    // save it lets through is stored.
    void saveRuleInsideTheTransaction()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const long id = form->Text("txtClientID").toLong();
        const QString stored = Column(id, QStringLiteral("LastName")).toString();
        QList<std::pair<bool, bool>> asked;  // (adding, inside a transaction)
        form->saveRule = [&](int tab, bool adding) -> SaveRefusal {
            asked << std::pair{adding, TestSession().gDataConnection->InTransaction() && tab == 0};
            return SaveRefusal{QStringLiteral("At least one client must keep the name ") + stored + u'.',
                               QStringLiteral("txtFirstName")};
        };
        form->Trigger("mnuModify");
        form->Type("txtLastName", QStringLiteral("Rodriguez-Villanueva"));
        form->Trigger("mnuSave");
        QCOMPARE(asked, (QList<std::pair<bool, bool>>{{false, true}}));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("At least one client must keep the name ") + stored + u'.'});
        QCOMPARE(form->Mode(), int(ModeModify));
        QCOMPARE(form->Text("txtLastName"), QStringLiteral("Rodriguez-Villanueva"));
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtFirstName"));
        QCOMPARE(Column(id, QStringLiteral("LastName")).toString(), stored);
        QVERIFY(!TestSession().gDataConnection->InTransaction());

        // Let through: stored, and a new row is asked about as one.
        form->saveRule = [&](int, bool adding) {
            asked << std::pair{adding, TestSession().gDataConnection->InTransaction()};
            return SaveRefusal{};
        };
        form->Trigger("mnuSave");
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(Column(id, QStringLiteral("LastName")).toString(), QStringLiteral("Rodriguez-Villanueva"));
        form->Trigger("mnuNew");
        form->Type("txtLastName", QStringLiteral("O'Brien-Nakamura"));
        form->Type("txtFirstName", QStringLiteral("Siobhan"));
        form->Trigger("mnuSave");
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(ClientCount(), 5L);
        QCOMPARE(asked.mid(1), (QList<std::pair<bool, bool>>{{false, true}, {true, true}}));
        QCOMPARE(messages.Shown().size(), qsizetype(1));
    }

    // A field's own events, declared with the field, run around the
    // template's steps: a key it swallows is not typed, a box it keeps as
    // typed on leaving is not checked by the template, and its change,
    // entering and leaving are seen once each.
    void fieldsOwnEvents()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        int changes = 0, entered = 0, left = 0;
        form->OnField(QStringLiteral("txtLastName"),
                      {.changed = [&] { ++changes; },
                       .entered = [&] { ++entered; },
                       .key = [](int& keyAscii) {
                           if (keyAscii == '#')
                               keyAscii = 0;  // no number signs in a name
                           return true;
                       },
                       .left = [&] { ++left; }});
        form->OnField(QStringLiteral("txtBirthDate"), {.leaving = [] { return false; }});
        form->Edit("txtFirstName")->setFocus();
        entered = left = 0;
        form->Trigger("mnuModify");
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtLastName"));
        QCOMPARE(entered, 1);
        changes = 0;
        QTest::keyClicks(form->Edit("txtLastName"), QStringLiteral("#2"));
        QVERIFY(form->Text("txtLastName").endsWith(u'2'));
        QVERIFY(!form->Text("txtLastName").contains(u'#'));
        QCOMPARE(changes, 1);
        form->Edit("txtBirthDate")->setFocus();
        QCOMPARE(left, 1);
        form->Type("txtBirthDate", QStringLiteral("2/30/2004"));
        form->Edit("txtHomePhone")->setFocus();
        QCOMPARE(form->Text("txtBirthDate"), QStringLiteral("2/30/2004"));  // kept as typed, not told
        QVERIFY(messages.Shown().isEmpty());
    }

    // A control added to the form after it loaded is governed by the field
    // rules as the form shows its rows (locked in browse mode), and one taken
    // away is no longer reached.
    void controlsAddedAfterLoading()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        auto* later = new QLineEdit(form->Edit("txtLastName")->parentWidget());
        later->setObjectName(QStringLiteral("txtMaidenName"));
        QVERIFY(!IsLocked(later));
        form->Trigger("mnuModify");
        QVERIFY(IsLocked(later));  // no rule opens it
        form->Trigger("mnuCancel");
        QVERIFY(IsLocked(later));
        delete form->Edit("txtHomePhone");
        form->RunCommand(RecordCommand::Navigate, 3);
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QVERIFY(IsLocked(later));
    }

    void fieldEvents()
    {
        ScriptedMessages messages;
        auto form = OpenForm();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Browse mode: fields are locked and focus shows the rule's description.
        form->Edit("txtFirstName")->setFocus();
        QCOMPARE(form->StatusText(), QStringLiteral("First Name"));
        form->Trigger("mnuModify");
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtLastName"));
        // Enter moves to the next field; a date left invalid is told and keeps
        // the focus with its text, a valid one formatted, a phone formatted.
        form->Type("txtBirthDate", QStringLiteral("2/30/2004"));
        form->Edit("txtBirthDate")->setFocus();
        QTest::keyClick(form->Edit("txtBirthDate"), Qt::Key_Return);
        QTRY_COMPARE(messages.Shown().size(), qsizetype(1));  // the Tab it sends is queued
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("'2/30/2004' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY.")});
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtBirthDate"));
        QCOMPARE(form->Text("txtBirthDate"), QStringLiteral("2/30/2004"));
        form->Type("txtBirthDate", QStringLiteral("2/29/2004"));
        QTest::keyClick(form->Edit("txtBirthDate"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), form->Edit("txtHomePhone"));
        QCOMPARE(form->Text("txtBirthDate"), QStringLiteral("02/29/2004"));
        form->Type("txtHomePhone", QStringLiteral("5559876543"));
        QTest::keyClick(form->Edit("txtHomePhone"), Qt::Key_Return);
        QTRY_COMPARE(form->Text("txtHomePhone"), QStringLiteral("(555) 987-6543"));
        // Type-ahead in a list, and the click marks the record changed.
        auto* county = form->findChild<QComboBox*>(QStringLiteral("cboCounty"));
        county->setFocus();
        QTest::keyClick(county, Qt::Key_A);
        QCOMPARE(county->currentText(), QStringLiteral("Alameda"));
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("save"))->isEnabled());
        QCOMPARE(messages.Shown().size(), qsizetype(1));  // the date's alone
    }
};

QTEST_MAIN(TestRecordForm)
#include "tst_recordform.moc"
