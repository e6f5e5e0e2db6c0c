// Every data form of the program, loaded over the shipped databases on SQLite
// and on the MariaDB server: its bindings name controls it has and columns of
// its record sets, no column is bound to two controls of one tab, and every
// field rule of the control database for it names one of its controls. The
// keys of commands a user type is never offered do nothing on every form,
// and every registered screen keeps to what its design declares: the items
// it hides are out of sight and out of reach of their shortcuts, a fixed
// border cannot be resized or maximized. Every data form keeps to its
// declaration for each user type: its toolbar and menus hold what the type
// is offered, the commands it never runs, the menus it keeps out of sight
// and its caller; a form the
// intake form opens has its button on that form's Forms tab, in the tab
// order. A view-only user browses every client form but the status report.
// Every box of several lines on every screen takes a paste from an empty
// clipboard. Print lists the reports a form declares: each registered, each
// with its catalogue row for the form, and no catalogue row left undeclared.
#include "DescribedScreens.h"
#include "EveryFormScreens.h"
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeHubForms.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/ReportRegistry.h"
#include "rules/Cipher.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

using namespace platform;
using namespace everyform;

Q_DECLARE_METATYPE(UserType)

namespace {

// A client, so every form has a row to show (the shipped user 1 is signed in),
// with a job placement case, so that the follow-up form opens for her.
const char* kRows = R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) VALUES ('111223333', 'Ann', 'Adams', 1, #01/02/2020#);
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 3, #01/10/2024#, 1);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #01/10/2024#, 1);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 1, #01/10/2024#, 1);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 6, #01/10/2024#, 1);
)sql";

const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");

// The user types that sign in, as the UserTypes rows list them.
const UserType kSigningTypes[] = {UserType::Provider, UserType::DataEntry, UserType::ViewOnly, UserType::Administrator};

const char* TypeName(UserType type)
{
    switch (type) {
    case UserType::Provider: return "provider";
    case UserType::DataEntry: return "data entry";
    case UserType::ViewOnly: return "view only";
    case UserType::Administrator: return "administrator";
    case UserType::Inactive:
    case UserType::Unlisted: break;
    }
    return "other";
}


} // namespace

class TestEveryForm : public QObject {
    Q_OBJECT

public:
    explicit TestEveryForm(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;
    QStringList m_forms;
    QMap<QString, FormFacts> m_facts;
    QString m_data;
    QString m_control;

    // The databases open again: making some screens closes them.
    void OpenDatabases()
    {
        OpenDataConnection(m_data);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(m_control);
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder.Path();
        gExeName = QStringLiteral("Intake");
        const QString data = FixtureConnection(m_backend, QStringLiteral("everyform_data"), ShippedStatements("data.sql") + QString::fromUtf8(kRows),
                                               m_folder);
        if (data.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnect = data;
        SetSQLGlobals(TestSession().gDataConnect);
        OpenDataConnection(data);
        const QString control = FixtureConnection(m_backend, QStringLiteral("everyform_control"), ControlStatements(),
                                                  m_folder);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(control);
        TestSession().gUserAccess = {static_cast<int>(UserType::Administrator), 0};
        TestSession().gUserID = 1;
        TestSession().gUserFullName = QStringLiteral("Ada Admin");
        TestSession().gCurrentSocSecNo.clear();
        // Which screens are data forms; making some of the others closes the
        // databases, which are opened again after.
        RegisterScreens(TestSession());
        {
            ScriptedMessages messages;
            m_facts = DataForms();
            m_forms = m_facts.keys();
        }
        m_data = data;
        m_control = control;
        OpenDatabases();
    }

    void cleanupTestCase()
    {
        UnloadScreens();
        CloseIntakeRecordsets();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
    }

    void forms_data()
    {
        QTest::addColumn<QString>("form");
        const QStringList& forms = m_forms;
        // The forms of today at least: a new data form joins by registering.
        for (const char* known : {"frmIntake", "frmPassword", "frmUsers"})
            QVERIFY2(forms.contains(QString::fromLatin1(known)), known);
        for (const QString& form : forms)
            QTest::newRow(qPrintable(form)) << form;
    }
    void forms()
    {
        QFETCH(QString, form);
        ScriptedMessages messages;
        auto* screen = qobject_cast<RecordForm*>(ScreenRegistry::Load(form));
        QVERIFY(screen);
        try {
            screen->Form_Load();
        } catch (const ProgramTerminated&) {
            QFAIL(qPrintable(QStringLiteral("the form did not load: ") + messages.Prompts().join(u'\n')));
        }
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'\n')));
        const QStringList problems = screen->BindingProblems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // Every field rule of the form names one of its controls, or the form
        // itself ("<FORM>": its help topic).
        QSet<QString> controls = {QStringLiteral("<FORM>")};
        for (QWidget* w : screen->findChildren<QWidget*>())
            controls.insert(RuleName(w));
        Recordset rules;
        rules.Open(QStringLiteral("SELECT FieldName, TabNumber, FieldSequence FROM FormFieldsDisabled WHERE FormName = ?"),
                   *gControlDB, adOpenForwardOnly, adLockReadOnly, {form});
        QStringList strays;
        QSet<QString> ruled;
        // Each rule of a tab has its own FieldSequence, which orders the
        // tab's checks: a repeated number leaves their order to chance.
        QHash<QPair<int, int>, QString> bySequence;
        QStringList repeated;
        for (; !rules.Eof(); rules.MoveNext()) {
            const QString name = rules.Value(0).toString();
            ruled.insert(name);  // matched as the form matches them: letter case counts
            if (!controls.contains(name))
                strays << name;
            const QPair<int, int> place{rules.Value(1).toInt(), rules.Value(2).toInt()};
            if (name == QLatin1String("<FORM>"))
                continue;
            if (bySequence.contains(place))
                repeated << QStringLiteral("%1 and %2 (tab %3, %4)").arg(bySequence[place], name).arg(place.first).arg(place.second);
            bySequence.insert(place, name);
        }
        QVERIFY2(strays.isEmpty(), qPrintable(form + QStringLiteral(": rules for no control: ") + strays.join(u' ')));
        QVERIFY2(repeated.isEmpty(),
                 qPrintable(form + QStringLiteral(": rules sharing a FieldSequence: ") + repeated.join(QStringLiteral("; "))));

        // Every bound control has a field rule: without one it stays read-only
        // in every mode, and nobody can type in it.
        QStringList unruled;
        for (const auto& [tab, data] : screen->Tabs())
            for (const FieldBinding& b : data.Bindings())
                if (const QWidget* control = screen->findChild<QWidget*>(b.control);
                    control && !ruled.contains(RuleName(control)))
                    unruled << QStringLiteral("%1 (tab %2)").arg(b.control).arg(tab);
        QVERIFY2(unruled.isEmpty(),
                 qPrintable(form + QStringLiteral(": bound controls without a field rule in FormFieldsDisabled: ")
                            + unruled.join(u' ')));

        ScreenRegistry::Unload(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // No column is bound to two controls of one tab: both boxes would show
    // it, and a save would store whichever of them was written last. Columns
    // are told apart without regard to case, as the databases name them.
    void columnsBoundOnce_data() { forms_data(); }
    void columnsBoundOnce()
    {
        QFETCH(QString, form);
        ScriptedMessages messages;
        const auto unload = qScopeGuard([form] { UnloadScreen(form); });
        const auto* screen = qobject_cast<RecordForm*>(LoadScreen(form));
        QVERIFY2(screen, qPrintable(messages.Prompts().join(u'\n')));
        QStringList twice;
        for (const auto& [tab, data] : screen->Tabs()) {
            QHash<QString, QString> firstControl;  // by column, in capitals
            for (const FieldBinding& b : data.Bindings()) {
                const QString column = b.column.toUpper();
                if (const auto first = firstControl.constFind(column); first != firstControl.constEnd())
                    twice << QStringLiteral("tab %1: column %2 bound to %3 and %4")
                                 .arg(tab)
                                 .arg(b.column, *first, b.control);
                else
                    firstControl.insert(column, b.control);
            }
        }
        QVERIFY2(twice.isEmpty(), qPrintable(form + QStringLiteral(", ") + twice.join(QStringLiteral("; "))));
    }

    // The keys of New, Modify, Save and Cancel for the user types that only
    // browse: a key whose command the type is never offered does nothing, on
    // every form: no message, no change of mode or tab. So do the keys of
    // the items a screen hides altogether (the company set-up's New, Print
    // and moves). The not-available message is only for a command asked for
    // by any other way (RunCommand, below).
    void refusedKeys_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<UserType>("userType");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("button");  // the toolbar key that would offer the command
        const std::pair<QKeySequence, const char*> edits[] = {{QKeySequence(Qt::CTRL | Qt::Key_N), "new"},
                                                              {QKeySequence(Qt::CTRL | Qt::Key_M), "modify"},
                                                              {QKeySequence(Qt::CTRL | Qt::Key_S), "save"},
                                                              {QKeySequence(Qt::CTRL | Qt::Key_Z), "cancel"}};
        for (const QString& form : m_forms) {
            if (form == QLatin1String("frmSetup") || form == QLatin1String("frmServer"))
                continue;  // administrators only (below)
            for (UserType userType : {UserType::Provider, UserType::ViewOnly})
                for (const auto& [key, button] : edits)
                    QTest::addRow("%s, %s, %s", qPrintable(form), TypeName(userType), qPrintable(key.toString()))
                        << form << userType << key << QString::fromLatin1(button);
        }
        for (const char* form : {"frmSetup", "frmServer"})
            for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_P),
                                            QKeySequence(Qt::CTRL | Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_F8)})
                QTest::addRow("%s, administrator, %s", form, qPrintable(key.toString()))
                    << QString::fromLatin1(form) << UserType::Administrator << key << QString();
    }
    void refusedKeys()
    {
        QFETCH(QString, form);
        QFETCH(UserType, userType);
        QFETCH(QKeySequence, key);
        QFETCH(QString, button);
        ScriptedMessages messages;
        const FormSignedInAs opened(form, userType);
        QVERIFY2(opened.shown, qPrintable(messages.Prompts().join(u'\n')));
        const QPointer<RecordForm> screen = opened.screen;
        if (!button.isEmpty() && ToolbarButton(screen, button))
            return;  // offered to this type: not a refusal
        const qsizetype before = messages.Prompts().size();
        const int tab = screen->CurrentTab();
        const qint16 mode = screen->RecordModeOf(tab);
        QTest::keySequence(screen, key);
        QCOMPARE(messages.Prompts().mid(before), QStringList());
        QCOMPARE(screen->CurrentTab(), tab);
        QCOMPARE(screen->RecordModeOf(tab), mode);
        QVERIFY(screen->isActiveWindow());
    }

    // The report menu that Print opens sets its own title for its boxes;
    // back on the screen, a message box carries the screen's title again: on
    // every data form that prints.
    void messageTitleAfterPrint_data()
    {
        QTest::addColumn<QString>("form");
        QStringList printing;
        for (auto facts = m_facts.cbegin(); facts != m_facts.cend(); ++facts)
            if (!facts->declared.reports.isEmpty() && !facts->printHidden)
                printing << facts.key();
        for (const char* form : {"frmPlacement", "frmStatusReport", "frmClosure", "frmVSPOST", "frmVSPEPJDP",
                                 "frmStateAuthorization"})
            QVERIFY2(printing.contains(QLatin1String(form)), form);
        for (const QString& form : printing)
            QTest::newRow(qPrintable(form)) << form;
    }
    void messageTitleAfterPrint()
    {
        QFETCH(QString, form);
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kClient;
        const auto saved = gShowReportMenu;
        bool printed = false;
        // The report menu opens as a window of its own, titled by itself, and
        // is closed again.
        gShowReportMenu = [&printed](const QString&, const ReportRequest&) {
            printed = true;
            QDialog menu;
            InitializeForm(&menu, 0, QStringLiteral("Client Intake - Report Menu"));
            RestoreMousePointer();
            QTimer::singleShot(0, &menu, [&menu] {
                MenuNotAvailable();
                menu.accept();
            });
            menu.exec();
            return 0;
        };
        const auto restore = qScopeGuard([form, saved] {
            gShowReportMenu = saved;
            TestSession().gCurrentSocSecNo.clear();
            UnloadScreen(form);
        });
        const QPointer<RecordForm> screen = qobject_cast<RecordForm*>(LoadScreen(form));
        QVERIFY(screen);
        QVERIFY2(ShowActive(screen), qPrintable(messages.Prompts().join(u'\n')));
        // A command the form does not offer is refused with a message box of
        // the form; where it offers them all, the same box is shown for it.
        const QList<Command> commands{Command::Find, Command::Delete, Command::Navigate, Command::New};
        const auto refused = std::find_if(commands.begin(), commands.end(),
                                          [&screen](Command command) { return !screen->CommandOffered(command); });
        const auto refuse = [&] {
            if (refused != commands.end())
                screen->RunCommand(*refused, MoveNextRecord);
            else
                MenuNotAvailable(screen);
        };
        refuse();
        QCOMPARE(messages.Shown().size(), 1);
        const QString title = messages.Shown().last().title;
        QVERIFY(!title.contains(QLatin1String("Report Menu")));
        screen->RunCommand(RecordForm::Command::Print);
        QVERIFY(printed);
        QCOMPARE(messages.Shown().size(), 2);
        QCOMPARE(messages.Shown().last().title, QStringLiteral("Client Intake - Report Menu"));  // the menu's own box
        refuse();
        QCOMPARE(messages.Shown().size(), 3);
        QCOMPARE(messages.Shown().last().title, title);
    }

    // Ctrl+V and Shift+Insert in each box of several lines while the
    // clipboard offers nothing at all (as before anything was copied on the
    // desktop) leave the box as it was; a box shown read-only is opened for
    // typing here, as a record form opens it for Modify.
    void pasteNothing_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString& name : ScreenRegistry::Names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void pasteNothing()
    {
        QFETCH(QString, screen);
        ScriptedMessages messages;
        OpenDatabases();
        TestSession().gCurrentSocSecNo = kClient;
        const auto unload = qScopeGuard([screen] {
            TestSession().gCurrentSocSecNo.clear();
            UnloadScreen(screen);
        });
        QWidget* window = LoadScreen(screen);
        QVERIFY2(window, qPrintable(messages.Prompts().join(u'\n')));
        window->show();
        QList<QAbstractScrollArea*> boxes;
        for (auto* box : window->findChildren<QPlainTextEdit*>())
            boxes << box;
        for (auto* box : window->findChildren<QTextEdit*>())
            boxes << box;
        for (QAbstractScrollArea* box : boxes) {
            auto* plain = qobject_cast<QPlainTextEdit*>(box);
            auto* rich = qobject_cast<QTextEdit*>(box);
            const auto text = [&] { return plain ? plain->toPlainText() : rich->toPlainText(); };
            plain ? plain->setReadOnly(false) : rich->setReadOnly(false);
            box->setEnabled(true);
            plain ? plain->setPlainText(QStringLiteral("kept")) : rich->setPlainText(QStringLiteral("kept"));
            box->setFocus();
            QApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            QVERIFY2(text() == QLatin1String("kept"), qPrintable(box->objectName()));
        }
    }

    // A view-only user browses the client forms (every data form showing a
    // client): no command that changes data is on the toolbar or in the File
    // menu, and Ctrl+N and Ctrl+M do nothing on any tab. The status report
    // alone lets the type add and change its reports, and every type writes
    // case notes.
    void viewOnlyBrowses_data()
    {
        QTest::addColumn<QString>("form");
        QStringList browsed;
        for (auto facts = m_facts.cbegin(); facts != m_facts.cend(); ++facts)
            if (facts->showsClient && facts.key() != QLatin1String("frmStatusReport")
                && facts.key() != QLatin1String("frmCaseNotes"))
                browsed << facts.key();
        // The client forms of today at least.
        for (const char* form : {"frmIntake", "frmStateAuthorization", "frmAuthorization", "frmPhotoRelease",
                                 "frmFollowUp", "frmClosure", "frmPlacement", "frmVSPCAST", "frmVSPEPJDP",
                                 "frmVSPOST", "frmVSPJAR"})
            QVERIFY2(browsed.contains(QLatin1String(form)), form);
        for (const QString& form : browsed)
            QTest::newRow(qPrintable(form)) << form;
    }
    void viewOnlyBrowses()
    {
        QFETCH(QString, form);
        ScriptedMessages messages;
        const FormSignedInAs opened(form, UserType::ViewOnly);
        QVERIFY2(opened.shown, qPrintable(messages.Prompts().join(u'\n')));
        const QPointer<RecordForm> screen = opened.screen;
        for (const char* button : {"new", "modify", "save", "delete"})
            QVERIFY2(!ToolbarButton(screen, QString::fromLatin1(button)), button);
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuDelete"})
            QVERIFY2(!MenuItemShown(screen->Menu(QString::fromLatin1(item))), item);
        auto* tabs = screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            if (tabs)
                tabs->setCurrentIndex(tab);  // the employers of the placement screen too
            const qsizetype before = messages.Prompts().size();
            const qint16 mode = screen->RecordModeOf(tab);
            QTest::keySequence(screen, QKeySequence(Qt::CTRL | Qt::Key_N));
            QTest::keySequence(screen, QKeySequence(Qt::CTRL | Qt::Key_M));
            QCOMPARE(messages.Prompts().mid(before), QStringList());
            QCOMPARE(screen->RecordModeOf(tab), mode);
            QCOMPARE(screen->CurrentTab(), tab);
        }
    }

    // Every registered screen against its declared design, and the designs
    // against what the screens' descriptions hide and fix.
    void screenDesigns_data()
    {
        QTest::addColumn<QString>("screen");
        for (const DesignCase& described : DescribedDesigns())
            QVERIFY2(ScreenRegistry::Names().contains(QString::fromLatin1(described.screen)), described.screen);
        for (const QString& name : ScreenRegistry::Names()) {
            QVERIFY2(std::any_of(DescribedDesigns().begin(), DescribedDesigns().end(),
                                 [&name](const DesignCase& described) { return name == QLatin1String(described.screen); }),
                     qPrintable(name + QStringLiteral(" is not in DescribedDesigns (tests/forms/DescribedScreens.h)")));
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void screenDesigns()
    {
        QFETCH(QString, screen);
        ScriptedMessages messages;
        OpenDatabases();
        const auto unload = qScopeGuard([screen] { UnloadScreen(screen); });
        QWidget* window = LoadScreen(screen);
        QVERIFY2(window, qPrintable(messages.Prompts().join(u'\n')));
        const ScreenDesign design = DeclaredScreenDesign(window);
        for (const DesignCase& described : DescribedDesigns()) {
            if (screen != QLatin1String(described.screen))
                continue;
            for (const QString& item : described.hidden)
                QVERIFY2(design.hiddenItems.contains(item), qPrintable(item + QStringLiteral(" is not declared hidden")));
            QVERIFY2(design.fixedBorder || !described.fixedBorder, "the fixed border is not declared");
        }

        if (design.fixedBorder) {
            QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
            QCOMPARE(window->minimumSize(), window->maximumSize());
            const QSize size = window->size();
            window->resize(size + QSize(80, 60));
            QCOMPARE(window->size(), size);
        }
        if (design.hiddenItems.isEmpty())
            return;
        QVERIFY(ShowActive(window));
        for (const QString& name : design.hiddenItems) {
            const QList<QAction*> items = ItemsOf(window, name);
            QVERIFY2(!items.isEmpty(), qPrintable(name));
            for (QAction* item : items) {
                QVERIFY2(!MenuItemShown(item), qPrintable(name + u' ' + item->objectName()));
                if (item->shortcut().isEmpty())
                    continue;
                // Its shortcut does nothing: the screen has no such item.
                QSignalSpy ran(item, &QAction::triggered);
                const qsizetype before = messages.Prompts().size();
                QTest::keySequence(window, item->shortcut());
                QVERIFY2(ran.isEmpty(), qPrintable(item->objectName()));
                QCOMPARE(messages.Prompts().mid(before), QStringList());
            }
        }
    }

    // Every data form against its declaration, for each user type that signs
    // in: the toolbar holds the commands the type is offered and no other,
    // and each command offered is in sight in its menu on every tab that
    // offers it, whether or not the record shown lets it run now (switched
    // off then, never hidden); a command the screen never runs is out of
    // sight, and refused with the message when it is asked for; the keys of
    // a menu kept out of sight do nothing; a type offered nothing is offered
    // no Print either. The declarations say at least what the descriptions say.
    void declarations_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<UserType>("type");
        for (const OfferCase& described : DescribedOffers())
            QVERIFY2(m_forms.contains(QString::fromLatin1(described.screen)), described.screen);
        for (const QString& form : m_forms)
            QVERIFY2(std::any_of(DescribedOffers().begin(), DescribedOffers().end(),
                                 [&form](const OfferCase& described) { return form == QLatin1String(described.screen); }),
                     qPrintable(form + QStringLiteral(" is not in DescribedOffers (tests/forms/DescribedScreens.h)")));
        for (const QString& form : m_forms)
            for (UserType type : kSigningTypes)
                QTest::addRow("%s, %s", qPrintable(form), TypeName(type)) << form << type;
    }
    void declarations()
    {
        QFETCH(QString, form);
        QFETCH(UserType, type);
        ScriptedMessages messages;
        const FormSignedInAs opened(form, type);
        QVERIFY2(opened.shown, qPrintable(messages.Prompts().join(u'\n')));
        const QPointer<RecordForm> screen = opened.screen;
        const ScreenDeclaration& declared = screen->Declaration();
        for (const OfferCase& described : DescribedOffers()) {
            if (form != QLatin1String(described.screen))
                continue;
            for (Command command : described.notOffered)
                QVERIFY2(declared.notOffered.contains(command), qPrintable(QString::number(int(command))));
            for (const QString& menu : described.menusHidden)
                QVERIFY2(declared.menusHidden.contains(menu), qPrintable(menu));
        }

        const int mask = declared.offered(type);
        const std::pair<int, const char*> buttons[] = {{tbNew, "new"},          {tbModify, "modify"}, {tbSave, "save"},
                                                       {tbCancel, "cancel"},    {tbDelete, "delete"},
                                                       {tbNavigation, "movefirst"}, {tbSearch, "search"},
                                                       {tbReturn, "return"}};
        for (const auto& [bit, key] : buttons)
            QVERIFY2((ToolbarButton(screen, QString::fromLatin1(key)) != nullptr) == ((mask & bit) != 0), key);
        if (mask == 0)
            QVERIFY(!screen->CommandOffered(Command::Print));

        // Print is on the toolbar where the catalogue has a report the screen
        // declares for the type; a screen declaring none has no Print.
        if (mask & tbPrint)
            QVERIFY((ToolbarButton(screen, QStringLiteral("print")) != nullptr) == screen->CommandOffered(Command::Print));
        QVERIFY2(!screen->CommandOffered(Command::Print) || !declared.reports.isEmpty(),
                 "Print is offered, but the declaration names no report (.reports)");
        auto* tabs = screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            if (tabs)
                tabs->setCurrentIndex(tab);
            for (const OfferedGroup& group : OfferedGroups()) {
                // New only on the tabs that add rows, where a screen names them.
                const bool newElsewhere = group.command == Command::New && !declared.newOnTabs.isEmpty()
                    && !declared.newOnTabs.contains(tab);
                if (!(mask & group.bit) || declared.notOffered.contains(group.command) || newElsewhere
                    || (group.command == Command::Print && !screen->CommandOffered(Command::Print)))
                    continue;
                for (const QString& name : group.items) {
                    QAction* item = screen->Menu(name);
                    QVERIFY2(item, qPrintable(name));
                    if (std::none_of(declared.menusHidden.begin(), declared.menusHidden.end(),
                                     [&](const QString& menu) { return ItemsOf(screen, menu).contains(item); }))
                        QVERIFY2(MenuItemShown(item), qPrintable(QStringLiteral("%1 on tab %2").arg(name).arg(tab)));
                }
            }
        }
        if (tabs)
            tabs->setCurrentIndex(0);

        for (Command command : declared.notOffered) {
            QVERIFY(!screen->CommandOffered(command));
            for (const QAction* item : screen->findChildren<QAction*>())
                if (CommandBar::CommandOf(item) == command)
                    QVERIFY2(!MenuItemShown(item), qPrintable(item->objectName()));
            const qsizetype before = messages.Prompts().size();
            const int tab = screen->CurrentTab();
            const qint16 mode = screen->RecordModeOf(tab);
            screen->RunCommand(command, command == Command::Navigate ? MoveNextRecord : 0);
            QCOMPARE(messages.Prompts().mid(before), QStringList{kNotAvailable});
            QCOMPARE(screen->RecordModeOf(tab), mode);
        }
        for (const QString& menu : declared.menusHidden) {
            const QList<QAction*> items = ItemsOf(screen, menu);
            QVERIFY2(!items.isEmpty(), qPrintable(menu));
            for (QAction* item : items) {
                QVERIFY2(!MenuItemShown(item), qPrintable(item->objectName()));
                if (item->shortcut().isEmpty())
                    continue;
                const qsizetype before = messages.Prompts().size();
                const long position = gRecordPosition[screen->CurrentTab()];
                QTest::keySequence(screen, item->shortcut());
                QCOMPARE(messages.Prompts().mid(before), QStringList());
                QCOMPARE(gRecordPosition[screen->CurrentTab()], position);
            }
        }
    }

    // Print lists the reports a form declares: each is registered, the
    // catalogue has a row of each for the form (the report menu lists those
    // rows) and none the declaration leaves out; a form whose design takes
    // Print away declares none. An administrator, whom every row's level
    // admits, is offered Print wherever the form declares a report.
    void printedReports_data()
    {
        // Every calling screen of the catalogue is the main menu or a data form.
        Recordset callers;
        callers.Open(QStringLiteral("SELECT DISTINCT ReportForm FROM Reports"), *gControlDB, adOpenForwardOnly,
                     adLockReadOnly);
        for (; !callers.Eof(); callers.MoveNext()) {
            const QString caller = callers.Value(0).toString();
            QVERIFY2(caller == QLatin1String("MainMenu") || m_forms.contains(caller),
                     qPrintable(caller + QStringLiteral(": a calling screen of the catalogue that is no data form")));
        }
        forms_data();
    }
    void printedReports()
    {
        QFETCH(QString, form);
        const FormFacts& facts = m_facts[form];
        const QList<int>& declared = facts.declared.reports;
        for (int report : declared)
            QVERIFY2(FindReportRegistration(report),
                     qPrintable(QStringLiteral("%1 names report %2, which src/reports/ReportRegistry.cpp does not register")
                                    .arg(form)
                                    .arg(report)));
        if (facts.printHidden) {
            QVERIFY2(declared.isEmpty(), "the design takes Print away, yet the declaration names reports");
            return;
        }
        Recordset rows;
        rows.Open(QStringLiteral("SELECT ReportNumber FROM Reports WHERE ReportForm = ? AND IsActive <> 0"), *gControlDB,
                  adOpenForwardOnly, adLockReadOnly, {form});
        QList<int> listed;
        for (; !rows.Eof(); rows.MoveNext())
            listed << rows.Value(0).toInt();
        for (int report : declared)
            QVERIFY2(listed.contains(report),
                     qPrintable(QStringLiteral("%1 names report %2, which has no row for it in the catalogue "
                                               "(Reports, db/control.sql)")
                                    .arg(form)
                                    .arg(report)));
        for (int report : listed)
            QVERIFY2(declared.contains(report),
                     qPrintable(QStringLiteral("the catalogue lists report %2 for %1, which its declaration "
                                               "(.reports) does not name")
                                    .arg(form)
                                    .arg(report)));
        ScriptedMessages messages;
        const FormSignedInAs opened(form, UserType::Administrator);
        QVERIFY2(opened.screen, qPrintable(messages.Prompts().join(u'\n')));
        // (A type offered no toolbar at all is offered no Print either.)
        const bool offeredAny = facts.declared.offered(UserType::Administrator) != 0;
        QCOMPARE(opened.screen->CommandOffered(Command::Print), offeredAny && !declared.isEmpty());
    }

    // A declared caller is a registered screen. While the form is open the
    // caller is hidden, or stays in sight behind it with the main menu
    // hidden instead; Return brings the caller forward again.
    void callers_data() { forms_data(); }
    void callers()
    {
        QFETCH(QString, form);
        ScriptedMessages messages;
        OpenDatabases();
        TestSession().gCurrentSocSecNo = kClient;
        QString caller;
        const auto restore = qScopeGuard([form, &caller] {
            TestSession().gCurrentSocSecNo.clear();
            UnloadScreen(form);
            for (const QString& name : {caller, QStringLiteral("MainMenu")})
                if (!name.isEmpty() && ScreenRegistry::IsFormLoaded(name))
                    UnloadScreen(name);
        });
        {
            const QPointer<RecordForm> screen = qobject_cast<RecordForm*>(LoadScreen(form));
            QVERIFY(screen);
            caller = screen->Declaration().caller;
            UnloadScreen(form);
        }
        if (caller.isEmpty())
            return;
        QVERIFY2(ScreenRegistry::IsRegistered(caller), qPrintable(caller));
        // A form the intake form opens has its button on the Forms tab and its
        // item in the Forms menu (the hub's list), and the button its field
        // rule there: without one it is left out of the tab order.
        if (caller == QLatin1String("frmIntake")) {
            const std::span<const HubForm> hub = HubForms();
            const auto listed = std::find_if(hub.begin(), hub.end(),
                                             [&form](const HubForm& f) { return form == QLatin1String(f.screen); });
            QVERIFY2(listed != hub.end(), qPrintable(form + QStringLiteral(" has no button on the intake form's Forms tab")));
            Recordset rule;
            rule.Open(QStringLiteral("SELECT DisableOn FROM FormFieldsDisabled WHERE FormName = 'frmIntake' AND FieldName = ?"),
                      *gControlDB, adOpenForwardOnly, adLockReadOnly, {QString::fromLatin1(listed->button)});
            QVERIFY2(!rule.Eof() && rule.Value(0).toInt() == 32,
                     qPrintable(QStringLiteral("frmIntake %1: no field rule with DisableOn 32").arg(QLatin1String(listed->button))));
        }
        const QPointer<QWidget> mainMenu = ScreenRegistry::Show(QStringLiteral("MainMenu"));
        const QPointer<QWidget> opener = ScreenRegistry::Show(caller);
        QVERIFY(mainMenu && opener);
        const QPointer<RecordForm> screen = qobject_cast<RecordForm*>(LoadScreen(form));
        QVERIFY(screen);
        QVERIFY2(ShowActive(screen), qPrintable(messages.Prompts().join(u'\n')));
        const bool behind = screen->Declaration().callerStaysBehind;
        QCOMPARE(opener->isVisible(), behind);
        if (behind)
            QVERIFY(!mainMenu->isVisible());
        screen->RunCommand(Command::Return);
        QVERIFY(!screen || !screen->isVisible());
        QVERIFY(opener && opener->isVisible());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestEveryForm)

#include "tst_every_form.moc"
