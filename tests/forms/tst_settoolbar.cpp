// The data forms' toolbar: what a mask builds, and which buttons and menu
// items each record mode switches on and off.
#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "forms/window/SetToolBar.h"
#include "platform/system/Pause.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <stdexcept>

namespace {

// A form with the toolbar and the menu items the data forms carry.
struct SampleForm {
    QMainWindow window;
    SampleForm()
    {
        auto* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
        for (const char* name : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuDelete", "mnuPrint", "mnuFind",
                                 "mnuFindNext", "mnuReturn", "mnuHelp"})
            Item(file, name);
        QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
        // The menu itself carries a name, so MenuItem can give its menu action and the whole menu
        // can be looked up like an item.
        edit->setObjectName(QStringLiteral("mnuEdit"));
        for (const char* name : {"mnuCut", "mnuCopy", "mnuPaste"})
            Item(edit, name);
        QMenu* navigation = window.menuBar()->addMenu(QStringLiteral("&Navigation"));
        navigation->setObjectName(QStringLiteral("mnuNavigation"));
        for (int i = 1; i <= 4; ++i)
            Item(navigation, qPrintable(QStringLiteral("mnuNavigateRecord_%1").arg(i)));
    }
    // The name serves as both caption and object name; MenuItem goes by the object name. Both
    // calls copy the characters, so a temporary such as the qPrintable one above will do.
    void Item(QMenu* menu, const char* name)
    {
        QAction* a = menu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
    }
    // Reads the actions in toolbar order, hidden ones included, with "|" for a separator and the
    // key property for a button.
    QStringList Layout() const
    {
        QStringList keys;
        for (QAction* a : window.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
            keys << (a->isSeparator() ? QStringLiteral("|") : a->property("key").toString());
        return keys;
    }
    // The lookups here and in ItemOn are used without a null check, so ask for keys the mask has
    // built and items the menus hold.
    bool On(const QString& key) { return ToolbarButton(&window, key)->isEnabled(); }
    bool ItemOn(const QString& name) { return MenuItem(&window, name)->isEnabled(); }
};

} // namespace

// Builds toolbars from bit masks, then runs the record modes through UpdateToolBar and compares
// the states of buttons and menu items. SetToolbars has to come first, since it makes the buttons.
// UpdateToolBar takes the mode and row count from gRecordMode and gRecordCount at the index passed
// as its last argument, so the tests fill those slots before calling it.
class TestSetToolBar : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no mode, row count or changed flag is
    // carried over from the one before. gAppTitle is not reset here.
    void init()
    {
        platform::SetPauseScale(0);
        gRecordMode.fill(0);
        gRecordCount.fill(0);
        gDataChanged = false;
    }

    void buildsTheGroupsOfTheMask()
    {
        SampleForm form;
        // Hidden beforehand, so that an item found visible afterwards was shown by SetToolbars;
        // mnuDelete has no button in this mask and must stay as it is.
        for (const char* name : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuPrint", "mnuDelete"})
            MenuItem(&form.window, QString::fromLatin1(name))->setVisible(false);
        QList<int> picturesAsked;
        SetToolbars([&](int index) { picturesAsked << index; return QIcon(); }, &form.window, 0x6C88, 32);
        QCOMPARE(form.Layout(), (QStringList{"|", "new", "modify", "save", "cancel", "|", "print", "|", "return"}));
        // One picture per button, in toolbar order. imageNumber below is the place in this list
        // counted from 1, not the index asked for: modify asks for 21 and gets number 2.
        QCOMPARE(picturesAsked, (QList<int>{0, 21, 2, 15, 4, 12}));
        QStringList tips;
        QList<int> images;
        for (const QString key : {"new", "modify", "save", "cancel", "print", "return"}) {
            tips << ToolbarButton(&form.window, key)->toolTip();
            images << ToolbarButton(&form.window, key)->property("imageNumber").toInt();
        }
        QCOMPARE(tips, (QStringList{"New Record", "Modify Record", "Save Record", "Cancel Changes", "Print Reports", "Return"}));
        QCOMPARE(images, (QList<int>{1, 2, 3, 4, 5, 6}));
        for (const char* name : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuPrint"})
            QVERIFY2(MenuItem(&form.window, QString::fromLatin1(name))->isVisible(), name);
        QVERIFY(!MenuItem(&form.window, QStringLiteral("mnuDelete"))->isVisible());  // never hidden or shown unless built
    }

    void layouts_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("layout");
        QTest::newRow("nothing") << 0 << QStringList{"|", "|"};
        QTest::newRow("help has its separator, preview none")
            << (tbPrint | tbPreview | tbHelp) << QStringList{"|", "|", "print", "preview", "|", "|", "help"};
        // Bits 1 to 14 are set, and 20 buttons come of these 14 bits, so a single bit can bring a
        // group, as with the four move buttons.
        QTest::newRow("everything") << 0x7FFE
                                    << QStringList{"|", "new", "open", "modify", "save", "cancel", "delete", "|", "cut",
                                                   "copy", "paste", "|", "print", "preview", "|", "movefirst",
                                                   "moveprior", "movenext", "movelast", "|", "search", "findnext", "|",
                                                   "return", "exit", "|", "help"};
    }
    void layouts()
    {
        QFETCH(int, mask);
        QFETCH(QStringList, layout);
        SampleForm form;
        SetToolbars({}, &form.window, mask, 32);
        QCOMPARE(form.Layout(), layout);
    }

    // What the user sees: a separator only between two groups, never at
    // either end nor two in a row, also on the short toolbars of browsing.
    void drawnSeparators_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("drawn");
        // 168 is 128 + 32 + 8: print, the four move buttons and return.
        QTest::newRow("browse") << 168 << QStringList{"print", "|", "movefirst", "moveprior", "movenext", "movelast",
                                                      "|", "return"};
        QTest::newRow("save and return") << 0x0808 << QStringList{"save", "|", "return"};
        // The column is declared int and the row takes the type it is given, so a single flag is
        // cast to match.
        QTest::newRow("return only") << int(tbReturn) << QStringList{"return"};
        QTest::newRow("print and help") << (tbPrint | tbPreview | tbHelp) << QStringList{"print", "preview", "|", "help"};
        QTest::newRow("nothing") << 0 << QStringList();
        // 27816 is the 0x6C88 of buildsTheGroupsOfTheMask plus 32, which adds the four move
        // buttons.
        QTest::newRow("editing") << 27816
                                 << QStringList{"new", "modify", "save", "cancel", "|", "print", "|", "movefirst",
                                                "moveprior", "movenext", "movelast", "|", "return"};
    }
    void drawnSeparators()
    {
        QFETCH(int, mask);
        QFETCH(QStringList, drawn);
        SampleForm form;
        SetToolbars({}, &form.window, mask, 32);
        QStringList shown;
        // The same list that Layout reads, less the hidden actions: for print, preview and help
        // the toolbar holds four separators and one is visible. The flag is the action's own, so
        // the window need not be shown.
        for (QAction* a : form.window.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
            if (a->isVisible())
                shown << (a->isSeparator() ? QStringLiteral("|") : a->property("key").toString());
        QCOMPARE(shown, drawn);
    }

    // The word after the verb is chosen for the toolbar as a whole: with tbOpen in the mask even
    // save says File, without it new says Record.
    void typeWordFollowsTheOpenGroup()
    {
        gAppTitle = QStringLiteral("Client Intake");
        SampleForm withOpen, without;
        SetToolbars({}, &withOpen.window, tbNew | tbOpen | tbModify | tbSave | tbExit, 32);
        SetToolbars({}, &without.window, tbNew | tbModify | tbSave, 32);
        QCOMPARE(ToolbarButton(&withOpen.window, QStringLiteral("open"))->toolTip(), QStringLiteral("Open File"));
        QCOMPARE(ToolbarButton(&withOpen.window, QStringLiteral("save"))->toolTip(), QStringLiteral("Save File"));
        QCOMPARE(ToolbarButton(&withOpen.window, QStringLiteral("exit"))->toolTip(), QStringLiteral("Exit Client Intake"));
        QCOMPARE(ToolbarButton(&without.window, QStringLiteral("new"))->toolTip(), QStringLiteral("New Record"));
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("on");   // among new, modify, save, cancel, delete, print, cut, movefirst, search
        const QStringList keys{"new", "modify", "save", "cancel", "delete", "print", "cut", "movefirst", "search"};
        QTest::newRow("browse, one row") << 0 << 1 << false << QStringList{"new", "modify", "delete", "print"};
        QTest::newRow("browse, two rows") << 0 << 2 << false
                                          << QStringList{"new", "modify", "delete", "print", "movefirst", "search"};
        // Five rows, yet moving and searching stay off during an edit. Cancel is on at once, while
        // save needs a change.
        QTest::newRow("modify, unchanged") << 1 << 5 << false << QStringList{"cancel", "cut"};
        QTest::newRow("modify, changed") << 1 << 5 << true << QStringList{"save", "cancel", "cut"};
        QTest::newRow("new, changed") << 2 << 0 << true << QStringList{"save", "cancel", "cut"};
        QTest::newRow("no record") << 4 << 0 << false << QStringList{"new"};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(int, rows);
        QFETCH(bool, changed);
        QFETCH(QStringList, on);
        SampleForm form;
        SetToolbars({}, &form.window, 0x7FFE, 32);
        // The slot filled here must be the one passed to UpdateToolBar; the others stay at 0 from
        // init.
        gRecordMode[3] = static_cast<qint16>(mode);
        gRecordCount[3] = rows;
        UpdateToolBar(&form.window, changed, 3);
        QCOMPARE(gDataChanged, changed);
        // Compared both ways: a key missing from the row's list must be off.
        for (const QString key : {"new", "modify", "save", "cancel", "delete", "print", "cut", "movefirst", "search"})
            QVERIFY2(form.On(key) == on.contains(key), qPrintable(key));
        // Menu items follow their buttons.
        QCOMPARE(form.ItemOn(QStringLiteral("mnuNew")), on.contains(QStringLiteral("new")));
        QCOMPARE(form.ItemOn(QStringLiteral("mnuSave")), on.contains(QStringLiteral("save")));
        QCOMPARE(form.ItemOn(QStringLiteral("mnuNavigation")), on.contains(QStringLiteral("movefirst")));
        QCOMPARE(form.ItemOn(QStringLiteral("mnuNavigateRecord_4")), on.contains(QStringLiteral("movefirst")));
        QCOMPARE(form.ItemOn(QStringLiteral("mnuFindNext")), on.contains(QStringLiteral("search")));
        QCOMPARE(form.ItemOn(QStringLiteral("mnuPaste")), on.contains(QStringLiteral("cut")));
        // Return and help never change with the mode.
        QVERIFY(form.On(QStringLiteral("return")) && form.On(QStringLiteral("help")));
    }

    void unknownModesChangeNothing()
    {
        SampleForm form;
        SetToolbars({}, &form.window, 0x7FFE, 32);
        gRecordMode[0] = ModeBrowse;
        gRecordCount[0] = 3;
        UpdateToolBar(&form.window, false, 0);
        for (int mode : {5, -1}) {
            gRecordMode[0] = static_cast<qint16>(mode);
            // Changed is passed as true, which would put save on in modify mode; with 5 and -1 it
            // must stay off, and modify on, as browsing left them.
            UpdateToolBar(&form.window, true, 0);
            QVERIFY(form.On(QStringLiteral("modify")) && !form.On(QStringLiteral("save")));
        }
    }

    // A command's menu item is found wherever the window holds it: an item
    // before a menu of the same name however deep it lies, of two items the
    // one findChild gives (the window's own first), a menu by its action; a
    // name the window lacks is found once an item takes it.
    void menuItemsFoundByName()
    {
        SampleForm form;
        QMainWindow& w = form.window;
        auto* edit = w.findChild<QMenu*>(QStringLiteral("mnuEdit"));
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuEdit")), edit->menuAction());
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuNavigateRecord_3"))->text(), QStringLiteral("mnuNavigateRecord_3"));

        QMenu* tools = w.menuBar()->addMenu(QStringLiteral("&Tools"));
        tools->setObjectName(QStringLiteral("mnuTools"));
        QMenu* deeper = edit->addMenu(QStringLiteral("Deeper"));
        // Two levels down and made after the menu of that name, and still the item is the one
        // given.
        QAction* toolsItem = deeper->addAction(QStringLiteral("Tools item"));
        toolsItem->setObjectName(QStringLiteral("mnuTools"));
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuTools")), toolsItem);

        QAction* inMenu = deeper->addAction(QStringLiteral("In a menu"));
        inMenu->setObjectName(QStringLiteral("mnuTwice"));
        // Made later than its namesake but a child of the window directly, so findChild reaches it
        // before going down into the menus. The window owns and deletes it.
        auto* own = new QAction(QStringLiteral("The window's own"), &w);
        own->setObjectName(QStringLiteral("mnuTwice"));
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuTwice")), own);

        // Missed twice before the item exists, so an answer remembered from a miss must not
        // outlive the naming below.
        QVERIFY(!MenuItem(&w, QStringLiteral("mnuLater")));
        QVERIFY(!MenuItem(&w, QStringLiteral("mnuLater")));
        QAction* later = tools->addAction(QStringLiteral("Later"));
        later->setObjectName(QStringLiteral("mnuLater"));
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuLater")), later);

        // A menu made on the window after a name was missed, its item
        // added and named only then; and an item of the window's own.
        QVERIFY(!MenuItem(&w, QStringLiteral("mnuVoice")));
        // A child of the window itself, unlike the Tools menu, which addMenu with a title makes a
        // child of the menu bar. The name is missed again while this menu is still empty.
        auto* options = new QMenu(QStringLiteral("&Options"), &w);
        w.menuBar()->addMenu(options);
        QVERIFY(!MenuItem(&w, QStringLiteral("mnuVoice")));
        QAction* voice = options->addAction(QStringLiteral("&Enable Voice on Tab Selection"));
        voice->setObjectName(QStringLiteral("mnuVoice"));
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuVoice")), voice);
        QVERIFY(!MenuItem(&w, QStringLiteral("mnuStandIn")));
        auto* standIn = new QAction(&w);
        standIn->setObjectName(QStringLiteral("mnuStandIn"));
        QCOMPARE(MenuItem(&w, QStringLiteral("mnuStandIn")), standIn);
    }

    // A command the form's condition refuses is switched off once: never
    // on by the mode and off again, which repaints its button and menu item
    // at each record or tab shown; the others still follow the mode.
    void refusedCommandsSwitchedOnce()
    {
        SampleForm form;
        QMainWindow& w = form.window;
        SetToolbars({}, &w, 0x7FFE, 32);
        bool newAllowed = false;
        // Refuses the new group on every tab until newAllowed is set. The flag is held by
        // reference, so the later change needs no second SetRecordCondition.
        SetRecordCondition(&w, [&newAllowed](int group, int) { return group != tbNew || newAllowed; });
        gRecordMode[2] = ModeBrowse;
        gRecordCount[2] = 3;
        gRecordMode[5] = ModeNoRecord;
        gRecordCount[5] = 0;
        // Does the switching off that is due, so that the counting below starts from a settled
        // state.
        UpdateToolBar(&w, false, 2);
        QAction* switched[] = {ToolbarButton(&w, QStringLiteral("new")), MenuItem(&w, QStringLiteral("mnuNew"))};
        int changes = 0;
        for (QAction* a : switched)
            connect(a, &QAction::changed, &w, [&changes] { ++changes; });
        // Browsing and no record would both have new on, so setting it by the mode first and
        // refusing it afterwards would be counted as changes.
        for (int tab : {2, 5, 2, 2}) {
            UpdateToolBar(&w, false, tab);
            QVERIFY(!form.On(QStringLiteral("new")) && !form.ItemOn(QStringLiteral("mnuNew")));
        }
        QCOMPARE(changes, 0);
        QVERIFY(form.On(QStringLiteral("modify")) && form.On(QStringLiteral("movefirst")));
        newAllowed = true;
        UpdateToolBar(&w, false, 5);
        QVERIFY(form.On(QStringLiteral("new")) && form.ItemOn(QStringLiteral("mnuNew")));
        QVERIFY(!form.On(QStringLiteral("modify")));
        // One change for the button and one for its menu item.
        QCOMPARE(changes, 2);
    }

    // A queued event (a click waiting) runs inside UpdateToolBar, but not
    // while a page is being shown whole; once that ends, however it ends,
    // the next UpdateToolBar runs it again, with the mode the event set.
    void pendingEventsRunUnlessHeld()
    {
        SampleForm form;
        SetToolbars({}, &form.window, 0x7FFE, 32);
        gRecordMode[2] = ModeBrowse;
        gRecordCount[2] = 3;
        int ran = 0;
        auto queueClick = [&] {
            // Queued, so it waits until events are processed, as a real click does while the
            // program is busy. It works on the test's locals by reference and must run before they
            // go.
            QMetaObject::invokeMethod(&form.window, [&] {
                ++ran;
                gRecordMode[2] = ModeModify;  // the waiting click began an edit
            }, Qt::QueuedConnection);
        };
        queueClick();
        {
            // Holds until the end of the block, so it needs a name: an unnamed one would be gone
            // before UpdateToolBar runs.
            const ToolbarEventsHeld held;
            UpdateToolBar(&form.window, false, 2);
            QCOMPARE(ran, 0);
            QVERIFY(form.On(QStringLiteral("modify")) && !form.On(QStringLiteral("cancel")));
        }
        // Leaves the block by an exception, with the first click still waiting; the hold must end
        // in the unwinding, which the count of 1 below shows.
        try {
            const ToolbarEventsHeld held;
            throw std::runtime_error("a failure while the page was shown");
        } catch (const std::runtime_error&) {
        }
        gRecordMode[2] = ModeNoRecord;  // another tab's state shown since: the events are run
        // The click runs before the buttons are set and changes ModeNoRecord to ModeModify. Cancel
        // being on shows that the mode was read after the events, since with no record it would be
        // off.
        UpdateToolBar(&form.window, false, 2);
        QCOMPARE(ran, 1);
        // The mode applied is the one the click left.
        QVERIFY(!form.On(QStringLiteral("modify")) && form.On(QStringLiteral("cancel")));
        gRecordMode[2] = ModeBrowse;
        queueClick();
        // The earlier holds leave nothing behind: a newly queued click runs in the next update as
        // well.
        UpdateToolBar(&form.window, false, 2);
        QCOMPARE(ran, 2);
    }
};

QTEST_MAIN(TestSetToolBar)
#include "tst_settoolbar.moc"
