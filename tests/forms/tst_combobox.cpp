// Selection lists with keys, type-ahead and the shared key handling.
#include "state/FormState.h"
#include "state/ProgramIdentity.h"
#include "forms/controls/SelectionLists.h"
#include "platform/system/Clock.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// Tests how selection lists are filled from a query, selected by key and searched by typing, and
// how Enter and Backspace are handled in a form's fields. The setup builds a small Titles table,
// points the session's connection string at it and installs a clock that reads m_now, so the
// type-ahead test can move time by assigning a number. Key handlers take the key code by reference
// and set it to 0 when they have dealt with it; a code left as it was goes on to the control.
// Connection string, record mode and clock are shared state, so a test that changes the connection
// puts it back.
class TestComboBox : public QObject {
    Q_OBJECT

    TestFolder m_folder;
    // Seconds after midnight. The clock lambda reads this member at call time, so an assignment
    // takes effect on the next key press; fractions count down to the millisecond.
    double m_now = 100.0;

private slots:
    void initTestCase()
    {
        platform::SetPauseScale(0);
        platform::SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gCompanyShortName = QStringLiteral("Vocational");
        gExeName = QStringLiteral("Intake");
        gVersionText = QStringLiteral("3.10.0000");
        gDatabaseType = 2;
        // The rows cover the cases of loading: a NULL title (2), a blank one (4), one padded with
        // spaces (5) and a title whose key is NULL. They are inserted out of key order, so the
        // order seen in a list comes from the query.
        TestSession().gDataConnect = JetConnection(m_folder.BuildFromText(QStringLiteral("Lists.mdb"), QStringLiteral(
            "CREATE TABLE Titles (ID LONG, Title TEXT(50), Code TEXT(10));\n"
            "INSERT INTO Titles VALUES (3, 'Counselor', 'x');\n"
            "INSERT INTO Titles VALUES (1, 'Assistant', 'y');\n"
            "INSERT INTO Titles VALUES (2, NULL, 'z');\n"
            "INSERT INTO Titles VALUES (4, '   ', 'w');\n"
            "INSERT INTO Titles VALUES (5, '  Coordinator ', 'v');\n"
            "INSERT INTO Titles VALUES (NULL, 'Nobody', 'u');\n")));
        // The program's clock at m_now seconds after midnight.
        platform::SetClock([this] { return QDateTime(QDate(2024, 3, 4), QTime(0, 0).addMSecs(qRound(m_now * 1000))); });
    }
    // The clock lambda holds a pointer to this object, so it is taken out before the object goes.
    void cleanupTestCase() { platform::SetClock({}); }

    void loading_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("items");  // "text=key"
        QTest::newRow("with <none>") << QStringLiteral("SELECT ID, Title FROM Titles WHERE ID < 6 ORDER BY ID")
                                     << QVariant(QStringLiteral("<none>")) << 0
                                     << QStringList{"<none>=-1", "Assistant=1", "Counselor=3", "=4", "Coordinator=5"};
        QTest::newRow("office first") << QStringLiteral("SELECT ID, Title FROM Titles WHERE ID = 3")
                                      << QVariant(QStringLiteral("District Office")) << 0
                                      << QStringList{"District Office=0", "Counselor=3"};
        // An empty result returns -1, yet the first item is still put in the list.
        QTest::newRow("no rows") << QStringLiteral("SELECT ID, Title FROM Titles WHERE ID > 100")
                                 << QVariant(QStringLiteral("<none>")) << -1 << QStringList{"<none>=-1"};
        // The key here is the text 'y', which reads as the number 0.
        QTest::newRow("text keys count 0") << QStringLiteral("SELECT Code, Title FROM Titles WHERE ID = 1 ORDER BY ID")
                                           << QVariant() << 0 << QStringList{"Assistant=0"};
        // Sorted by title, the NULL title comes first and is skipped, and Nobody comes last. Its
        // NULL key ends the load with -1, but the four items loaded before it remain.
        QTest::newRow("null key stops") << QStringLiteral("SELECT ID, Title FROM Titles ORDER BY Title") << QVariant()
                                        << -1 << QStringList{"=4", "Coordinator=5", "Assistant=1", "Counselor=3"};
    }
    void loading()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, first);
        QFETCH(int, result);
        QFETCH(QStringList, items);
        QComboBox list;
        // An item from before the load must be gone afterwards: the expected lists do not contain
        // it.
        list.addItem(QStringLiteral("stale"), 99);
        const QString keyColumn = query.contains(QStringLiteral("Code,")) ? QStringLiteral("Code") : QStringLiteral("ID");
        QCOMPARE(LoadComboBox(TestSession(), &list, query, keyColumn, QStringLiteral("Title"), first), result);
        QStringList shown;
        for (int i = 0; i < list.count(); ++i)
            shown << list.itemText(i) + u'=' + QString::number(list.itemData(i).toInt());
        QCOMPARE(shown, items);
    }

    void failedConnectionKeepsTheList()
    {
        const QString saved = TestSession().gDataConnect;
        // With a database that cannot be opened the load returns -1 before it clears the list, so
        // the user's old choices survive.
        TestSession().gDataConnect = JetConnection(m_folder.Path() + QStringLiteral("missing.mdb"));
        QComboBox list;
        list.addItem(QStringLiteral("kept"), 7);
        QCOMPARE(LoadComboBox(TestSession(), &list, QStringLiteral("SELECT ID, Title FROM Titles"), QStringLiteral("ID"),
                              QStringLiteral("Title")),
                 -1);
        QCOMPARE(list.count(), 1);
        TestSession().gDataConnect = saved;
    }

    void selectingByKey()
    {
        QComboBox list;
        list.addItem(QStringLiteral("<none>"), -1);
        list.addItem(QStringLiteral("Assistant"), 1);
        list.addItem(QStringLiteral("Counselor"), 3);
        gRecordMode[0] = ModeModify;
        int modeSeen = -1;
        // Connected after the items are added, because the first addItem already changes the
        // current index.
        connect(&list, &QComboBox::currentIndexChanged, this, [&] { modeSeen = gRecordMode[0]; });
        // The key is given as text and still finds the item whose data is the number 3.
        QCOMPARE(SetComboElement(&list, QStringLiteral("3"), 0), 0);
        QCOMPARE(list.currentIndex(), 2);
        QCOMPARE(modeSeen, 0);  // the list's change handling sees browse mode
        QCOMPARE(int(gRecordMode[0]), int(ModeModify));
        QCOMPARE(GetComboValue(&list).toInt(), 3);
        QCOMPARE(SetComboElement(&list, 42, 0), -1);  // unknown key: selection kept
        QCOMPARE(list.currentIndex(), 2);
        // Text that is no number also returns -1 but clears the selection, unlike the unknown
        // number 42 above.
        QCOMPARE(SetComboElement(&list, QStringLiteral("abc"), 0), -1);
        QCOMPARE(list.currentIndex(), -1);
        QVERIFY(GetComboValue(&list).isNull());  // nothing chosen is empty, not 0
        QCOMPARE(SetComboElement(&list, -1, 0), 0);
        QCOMPARE(GetComboValue(&list).toInt(), -1);
        // A null key counts as success and leaves nothing selected, as for an empty database
        // field.
        QCOMPARE(SetComboElement(&list, QVariant(), 0), 0);
        QCOMPARE(list.currentIndex(), -1);
    }

    void typeAhead()
    {
        // A fresh settings folder has no stored key press time, which the check for the value 1
        // below depends on.
        platform::SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings-typeahead"));
        QComboBox first, second;
        for (QComboBox* list : {&first, &second})
            list->addItems({QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Barnes"),
                            QStringLiteral("Barton"), QStringLiteral("Carter")});
        // The handler changes its own copy of the key code, and the returned value tells whether
        // the key was swallowed.
        auto type = [](QComboBox* list, char c) {
            int key = c;
            ComboKeyPress(list, key);
            return key;
        };
        m_now = 100.0;
        QCOMPARE(type(&first, 'b'), 0);  // swallowed
        QCOMPARE(GetKeyPressTime(), 1);  // a missing value is written as 1
        m_now = 100.3;
        // The capital A extends the prefix to "ba", so matching ignores case; with "r" it becomes
        // "bar", and Barnes comes before Barton.
        type(&first, 'A');
        m_now = 100.6;
        type(&first, 'r');
        QCOMPARE(first.currentText(), QStringLiteral("Barnes"));
        m_now = 100.8;
        type(&first, 't');  // "bart"
        QCOMPARE(first.currentText(), QStringLiteral("Barton"));
        m_now = 100.9;
        type(&first, 'x');  // no match: selection kept, prefix grows
        QCOMPARE(first.currentText(), QStringLiteral("Barton"));
        m_now = 102.0;      // after the window: a new prefix
        type(&first, 'c');
        QCOMPARE(first.currentText(), QStringLiteral("Carter"));
        m_now = 102.2;
        // This is 0.2 seconds after the "c" typed in the first list. A shared prefix would be "ca"
        // and find Carter.
        type(&second, 'a');  // another list starts its own prefix
        QCOMPARE(second.currentText(), QStringLiteral("Adams"));
        // Across midnight the elapsed time is negative: the prefix goes on.
        m_now = 86399.9;
        type(&first, 'b');
        // Elapsed time is 0.2 - 86399.9, about -86399.7 seconds, which is below the window. The
        // prefix grows to "bak"; had it restarted at "a", Adams would be selected.
        m_now = 0.2;
        type(&first, 'a');
        type(&first, 'k');
        QCOMPARE(first.currentText(), QStringLiteral("Baker"));
        int backspace = 8;
        ComboKeyPress(&first, backspace);
        QCOMPARE(backspace, 8);  // passes to the list unchanged
    }

    void enterMovesOnAndBackspace()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* a = new QLineEdit(&form);
        auto* b = new QLineEdit(&form);
        auto* box = new QCheckBox(&form);
        layout->addWidget(a);
        layout->addWidget(b);
        layout->addWidget(box);
        form.show();
        // Qt reports a focus widget for the active window, so the form is activated before focus
        // is set and checked.
        QApplication::setActiveWindow(&form);
        a->setFocus();
        a->setText(QStringLiteral("abc"));
        int enter = 13;
        HandleKeyPress(enter, a);
        QCOMPARE(enter, 0);
        // The key code is zeroed at once, but the focus move may arrive through the event loop, so
        // events are run and the check is retried.
        QCoreApplication::processEvents();
        QTRY_COMPARE(QApplication::focusWidget(), b);
        QCOMPARE(a->text(), QStringLiteral("abc"));
        b->setText(QStringLiteral("xyz"));
        // With the cursor after "xy", Backspace removes the "y" and leaves "xz".
        b->setCursorPosition(2);
        int backspace = 8;
        HandleKeyPress(backspace, b);
        QCOMPARE(backspace, 0);
        QCoreApplication::processEvents();
        QTRY_COMPARE(b->text(), QStringLiteral("xz"));
        b->setCursorPosition(0);
        backspace = 8;
        HandleKeyPress(backspace, b);
        QCOMPARE(backspace, 8);  // at the start it passes unchanged
        // Takes no argument and works on the field with the focus, which is b since the Enter
        // above.
        SelectFieldText();
        QCOMPARE(b->selectedText(), QStringLiteral("xz"));
        // A half-checked box counts as not checked.
        box->setCheckState(Qt::PartiallyChecked);
        QVERIFY(!IsChecked(box));
        box->setCheckState(Qt::Checked);
        QVERIFY(IsChecked(box));
    }
};

QTEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
