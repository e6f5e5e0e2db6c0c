// Window set-up, the status bar's prompts, and the walk through a data form's
// record set with its deletion and the question before abandoning changes.
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "forms/window/Help.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "forms/window/SetToolBar.h"
#include "forms/window/DataControls.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

using namespace platform;

namespace {

// A bare main window for the set-up code to work on, with the status bar, extra panels and help
// menu items that the tests later look up by object name. The window is never shown, so the tests
// read sizes, texts and flags rather than pixels.
struct Window {
    QMainWindow window;
    explicit Window(int panels = 1)
    {
        window.setObjectName(QStringLiteral("frmSample"));
        window.resize(300, 200);
        auto* bar = new QStatusBar(&window);
        bar->setObjectName(QStringLiteral("StatusBar1"));
        window.setStatusBar(bar);
        // Counting starts at 6, so the default of 1 adds no label, while 7 adds two,
        // StatusBar1_Panel6 and StatusBar1_Panel7.
        for (int i = 6; i <= panels; ++i) {
            auto* extra = new QLabel(bar);
            extra->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
            bar->addPermanentWidget(extra);
        }
        QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
        // Each action's caption starts out equal to its object name, so a caption that set-up
        // replaces, as for mnuWeb2, stands out.
        for (const char* name : {"mnuContents", "mnuIndex", "mnuSearchHelp", "mnuD30", "mnuWeb1", "mnuWeb2", "mnuD31"}) {
            QAction* a = help->addAction(QString::fromLatin1(name));
            a->setObjectName(QString::fromLatin1(name));
        }
    }
    // Reads the action's own visible flag, which does not need the window on screen. The name must
    // be one of those the constructor gives.
    bool Shown(const char* name) { return MenuItem(&window, QString::fromLatin1(name))->isVisible(); }
};

} // namespace

class TestFormSetupNavigation : public QObject {
    Q_OBJECT

    TestFolder m_folder;

private slots:
    void initTestCase() { platform::SetPauseScale(0); }
    // Qt Test runs this before each test function and before each row of a data-driven one.
    // abandoningChanges() depends on it, since it expects no question before it has set
    // gDataChanged itself.
    void init()
    {
        ResetFormState();
    }

    void initializeForm()
    {
        gAppTitle = QStringLiteral("Client Intake");
        gDefaultStatusText = QStringLiteral("Please press a command button");
        // An address without a name has to hide mnuWeb1. The empty name of the second link leaves
        // just the suffix " on the Web" as the caption of mnuWeb2.
        gWeb1URL = QStringLiteral("https://example.org");
        gWeb1Name.clear();
        gWeb2Name.clear();
        gHelpFile = m_folder.Path() + QStringLiteral("missing.html");
        // Any value that is not null will do. Slot 3 differs from the 1 passed to InitializeForm,
        // so the check at the end shows that the clearing is not tied to that argument.
        gRecordBookmark[3] = 42;
        Window w;
        // The second argument decides the size: 1 replaces the 300 by 200 of the constructor with
        // 642 by 484, and 0, used for the second window, keeps it.
        InitializeForm(&w.window, 1, QStringLiteral("Sample"));
        RestoreMousePointer();
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Client Intake - Sample"));
        QCOMPARE(MessageTitle(&w.window), QStringLiteral("Sample"));  // the title of its boxes
        QCOMPARE(w.window.size(), QSize(642, 484));
        QCOMPARE(StatusPanelText(&w.window, 1), QStringLiteral("Please press a command button"));
        QVERIFY(!StatusPanelText(&w.window, 4).isEmpty());  // the date
        QVERIFY(!w.Shown("mnuContents") && !w.Shown("mnuD30"));  // the help file is missing
        QVERIFY(!w.Shown("mnuWeb1"));  // only one of address and name
        QVERIFY(w.Shown("mnuWeb2"));
        QCOMPARE(MenuItem(&w.window, QStringLiteral("mnuWeb2"))->text(), QStringLiteral(" on the Web"));
        QVERIFY(gRecordBookmark[3].isNull());

        Window seven(7);
        InitializeForm(&seven.window, 0, QStringLiteral("Seven"));
        RestoreMousePointer();
        QCOMPARE(seven.window.size(), QSize(300, 200));  // the designed size
        // 5 panels made by set-up plus the 2 labels the constructor added for panels 6 and 7 give
        // 7.
        QCOMPARE(seven.window.findChildren<QLabel*>().size(), 7);  // five panels set, the extra kept
    }

    void statusText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << QStringLiteral("two\r\nwords") << QStringLiteral("two words");
        // Each CR LF counts as one blank, so two of them leave a pair, which shrinks to one.
        QTest::newRow("two CR LF") << QStringLiteral("two\r\n\r\nwords") << QStringLiteral("two words");
        // Pairs of blanks are halved in a single pass: three blanks are one pair and one over,
        // which leaves two, and four are two pairs, which also leave two.
        QTest::newRow("three blanks") << QStringLiteral("a   b") << QStringLiteral("a  b");
        QTest::newRow("four blanks") << QStringLiteral("a    b") << QStringLiteral("a  b");
        QTest::newRow("lone CR and LF") << QStringLiteral("a\rb\nc") << QStringLiteral("a b c");
        QTest::newRow("empty") << QString() << QStringLiteral("default hint");
    }
    void statusText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        gDefaultStatusText = QStringLiteral("default hint");
        Window w;
        InitializeForm(&w.window, 0, QStringLiteral("Sample"));
        RestoreMousePointer();
        // A null variant means "leave the panel alone", so the null text of the "empty" row is
        // swapped for an empty string that is not null. That way the row tests the fallback to the
        // default hint.
        ShowStatusMessage(&w.window, text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text));
        QCOMPARE(StatusPanelText(&w.window, 1), shown);
        ShowStatusMessage(&w.window, QVariant());  // null: nothing changes
        QCOMPARE(StatusPanelText(&w.window, 1), shown);
    }

    // One continuous walk: each step starts from the row the step before left current, so steps
    // cannot be reordered or dropped on their own.
    void walkingTheSet()
    {
        Connection c;
        c.Open(JetConnection(m_folder.BuildFromText(QStringLiteral("walk.mdb"), QStringLiteral(
            "CREATE TABLE T (ID LONG NOT NULL, CONSTRAINT PK_T PRIMARY KEY (ID));\n"
            "INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);\nINSERT INTO T VALUES (3);\n"))));
        Recordset rs;
        // Sorting by ID makes each record's position equal its ID until the first deletion, so
        // position text and value can be checked against each other.
        rs.Open(QStringLiteral("SELECT * FROM T ORDER BY ID"), c);
        // Starts from the opposite mode, so that the change to ModeBrowse must come from
        // CountRecords.
        gRecordMode[2] = ModeNoRecord;
        QCOMPARE(DataControl(CountRecords, rs, 2), QStringLiteral("Record 1 of 3"));
        QCOMPARE(int(gRecordMode[2]), int(ModeBrowse));
        QCOMPARE(DataControl(MovePriorRecord, rs, 2), QStringLiteral("Record 1 of 3"));  // stays on the first
        QCOMPARE(DataControl(MoveNextRecord, rs, 2), QStringLiteral("Record 2 of 3"));
        QCOMPARE(rs.Value(QStringLiteral("ID")).toInt(), 2);
        QCOMPARE(DataControl(MoveLastRecord, rs, 2), QStringLiteral("Record 3 of 3"));
        QCOMPARE(DataControl(MoveNextRecord, rs, 2), QStringLiteral("Record 3 of 3"));  // stays on the last
        QCOMPARE(rs.Value(QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(DataControl(MoveFirstRecord, rs, 2), QStringLiteral("Record 1 of 3"));
        QCOMPARE(gRecordBookmark[2], rs.Bookmark());

        // Deleting: the middle row leaves the set on the next row, the last on the one before.
        ScriptedMessages messages;
        // Answers are used up in order: No for the refused deletion, then one Yes for each of the
        // three rows.
        messages.Answer(vbNo).Answer(vbYes).Answer(vbYes).Answer(vbYes);
        DataControl(MoveNextRecord, rs, 2);
        QVERIFY(!rtnDeleteRecord(rs, 2));
        QCOMPARE(rs.RecordCount(), 3L);
        QCOMPARE(messages.Prompts().last(), QStringLiteral("Are you sure you want to delete this record?"));
        QVERIFY(rtnDeleteRecord(rs, 2));
        // With 2 deleted from 1, 2, 3, the current row is 3, now second of two. Deleting 3 leaves
        // no next row, so the set falls back to 1.
        QCOMPARE(rs.Value(QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(RecordPositionText(gRecordPosition[2], gRecordCount[2]), QStringLiteral("Record 2 of 2"));
        QVERIFY(rtnDeleteRecord(rs, 2));
        QCOMPARE(rs.Value(QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(RecordPositionText(gRecordPosition[2], gRecordCount[2]), QStringLiteral("Record 1 of 1"));
        QVERIFY(rtnDeleteRecord(rs, 2));  // the only row
        QCOMPARE(int(gRecordMode[2]), int(ModeNoRecord));
        QCOMPARE(gRecordCount[2], 0L);

        // Runs the query again on the emptied table, so the count below meets a set that is empty
        // from the start.
        rs.Requery();
        QCOMPARE(DataControl(CountRecords, rs, 2), QString());
        QCOMPARE(int(gRecordMode[2]), int(ModeNoRecord));
        QCOMPARE(gRecordPosition[2], 0L);
    }

    void positionTexts()
    {
        QCOMPARE(RecordPositionText(1250, 1250), QStringLiteral("Record 1,250 of 1,250"));
        // A count of zero drops the "of" part here, whereas ShowRecordPosition below shows
        // "Dataset is Empty" for it.
        QCOMPARE(RecordPositionText(3, 0), QStringLiteral("Record 3"));
        Window w;
        InitializeForm(&w.window, 0, QStringLiteral("Sample"));
        RestoreMousePointer();
        gRecordCount[0] = 0;
        ShowRecordPosition(&w.window, 0);
        QCOMPARE(StatusPanelText(&w.window, 1), QStringLiteral("Dataset is Empty"));
        gRecordCount[0] = 1250;
        gRecordPosition[0] = 3;
        ShowRecordPosition(&w.window, 0);
        QCOMPARE(StatusPanelText(&w.window, 1), QStringLiteral("Record 3 of 1,250"));
    }

    void abandoningChanges()
    {
        Window w;
        ScriptedMessages messages;
        QVERIFY(ConfirmAbandonChanges(&w.window, 0));
        QVERIFY(messages.Shown().isEmpty());  // nothing changed: no question
        gDataChanged = true;
        // The No must leave gDataChanged set, or the second call would return without asking and
        // the Yes would go unused.
        messages.Answer(vbNo).Answer(vbYes);
        QVERIFY(!ConfirmAbandonChanges(&w.window, 0));
        QVERIFY(gDataChanged);
        // The second button of a Yes/No box is No, so pressing Enter by reflex keeps the unsaved
        // changes.
        QCOMPARE(messages.Shown().last().style, int(vbYesNo | vbExclamation | vbDefaultButton2));
        QVERIFY(ConfirmAbandonChanges(&w.window, 0));
        QVERIFY(!gDataChanged);
        QCOMPARE(messages.Prompts().first(),
                 QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                                "Do you want to abandon the changes that you have made?"));
    }

    void fixedMessages()
    {
        ScriptedMessages messages;
        ShowNoRecordsMessage();
        MenuNotAvailable();
        // The first prompt breaks its line with a lone CR, unlike the CR LF in the abandon
        // question, and the comparison is exact.
        QCOMPARE(messages.Prompts(), (QStringList{"There are no matching records in the Database\rBegin by adding new records",
                                                  "This menu selection is not currently available"}));
    }
};

// Supplies main() with the application object that widgets need before any Window can be made.
QTEST_MAIN(TestFormSetupNavigation)
#include "tst_formsetup_navigation.moc"
