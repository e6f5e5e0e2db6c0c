// The case-note history window: one month of the signed-in provider's notes
// of the client it was opened for, on SQLite and on the MariaDB server.
#include "casenotes/frmCaseNoteHistory.h"
#include "casenotes/frmCaseNoteHistoryData.h"
#include "clientforms/CaseNoteHistoryOpener.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kClient = QStringLiteral("123456789");
const QString kOther = QStringLiteral("987654321");

QTableWidget* Grid(QWidget* window) { return window->findChild<QTableWidget*>(QStringLiteral("grdCaseNoteHistory")); }

// The rows shown, "date|note" each.
QStringList Shown(QWidget* window)
{
    QStringList rows;
    QTableWidget* grid = Grid(window);
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << grid->item(row, 0)->text() + u'|' + grid->item(row, 1)->text();
    return rows;
}

void AddNote(const QString& client, int sequence, long provider, const QString& isoDate, const QString& text)
{
    TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], CaseNote) VALUES (?, ?, ?, ?, ?)"),
                             {client, sequence, qlonglong(provider), QDate::fromString(isoDate, Qt::ISODate), text});
}

QPointer<QWidget> OpenHistory(const QString& date, const QString& client = kClient)
{
    ShowCaseNoteHistory(client, date, QStringLiteral("Ann"), QStringLiteral("O'Lee"));
    return ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"));
}

} // namespace

class TestCaseNoteHistory : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private slots:
    void initTestCase()
    {
        const QString connect = StartFormTest(m_backend, QStringLiteral("history_test"), ShippedStatements("data.sql"), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(connect);
        ScreenRegistry::Register(QStringLiteral("frmCaseNoteHistory"), [] { return static_cast<QWidget*>(new frmCaseNoteHistory(TestSession())); });

        // Provider 7's notes of the client, around March and December 2024,
        // and notes that must never show: another provider's, another client's.
        AddNote(kClient, 1, 7, QStringLiteral("2024-02-29"), QStringLiteral("last of February"));
        AddNote(kClient, 3, 7, QStringLiteral("2024-03-01"), QStringLiteral("first of March, written second"));
        AddNote(kClient, 2, 7, QStringLiteral("2024-03-01"), QStringLiteral("first of March, written first"));
        AddNote(kClient, 4, 7, QStringLiteral("2024-03-31"), QString(179, u'x'));
        AddNote(kClient, 5, 7, QStringLiteral("2024-04-01"), QStringLiteral("first of April"));
        AddNote(kClient, 6, 8, QStringLiteral("2024-03-15"), QStringLiteral("another provider's"));
        AddNote(kOther, 1, 7, QStringLiteral("2024-03-15"), QStringLiteral("another client's"));
        AddNote(kClient, 7, 7, QStringLiteral("2024-12-31"), QStringLiteral("New Year's Eve"));
        AddNote(kClient, 8, 7, QStringLiteral("2025-01-01"), QStringLiteral("New Year's Day"));
        AddNote(kClient, 9, 8, QStringLiteral("2024-05-02"), QStringLiteral("only another provider wrote in May"));
    }

    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    void init()
    {
        TestSession().gCurrentSocSecNo = kOther;  // the window lists the client it is given, never this one
        TestSession().gUserID = 7;
        gScreenTitle = QStringLiteral("Case Notes");
    }

    void cleanup()
    {
        ScreenRegistry::UnloadAll();
        Settle();
    }

    // The month runs from its first day up to, not including, the next
    // month's first; notes of the same day in their sequence.
    void listsTheMonth_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("March") << QStringLiteral("03/15/2024")
                               << QStringList{QStringLiteral("03/01/2024|first of March, written first"),
                                              QStringLiteral("03/01/2024|first of March, written second"),
                                              QStringLiteral("03/31/2024|") + QString(179, u'x')};
        QTest::newRow("December") << QStringLiteral("12/1/2024") << QStringList{QStringLiteral("12/31/2024|New Year's Eve")};
        QTest::newRow("leap February") << QStringLiteral("02/29/2024") << QStringList{QStringLiteral("02/29/2024|last of February")};
    }
    void listsTheMonth()
    {
        QFETCH(QString, date);
        QFETCH(QStringList, rows);
        ScriptedMessages messages;
        QPointer<QWidget> window = OpenHistory(date);
        QVERIFY(window && window->isVisible());
        QCOMPARE(Shown(window), rows);
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(window->windowTitle(), QStringLiteral("Case Note History for Ann O'Lee"));
        QVERIFY(Grid(window)->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    // A month without a note of the signed-in provider is said, with the
    // callers' captions, and the window closes.
    void emptyMonth()
    {
        ScriptedMessages messages;
        QPointer<QWidget> window = OpenHistory(QStringLiteral("05/20/2024"));
        Settle();
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("There is no Case Note History for Ann O'Lee in specified Provider's Case Note History for May 2024")});
        QCOMPARE(messages.Shown().constFirst().title, QStringLiteral("Case Notes"));
        QVERIFY(!window);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmCaseNoteHistory")));
    }

    // A note saved while the window is open appears when the window lists
    // again; a repeated command takes the new month.
    void listsAgainAndFollowsTheCaller()
    {
        ScriptedMessages messages;
        QPointer<QWidget> window = OpenHistory(QStringLiteral("03/02/2024"));
        QCOMPARE(Shown(window).size(), 3);
        AddNote(kClient, 10, 7, QStringLiteral("2024-03-20"), QStringLiteral("saved meanwhile"));
        QMetaObject::invokeMethod(window, "DisplayFields");
        QVERIFY(Shown(window).contains(QStringLiteral("03/20/2024|saved meanwhile")));
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM CaseNotes WHERE SocSecNo = ? AND Sequence = 10"), {kClient});

        OpenHistory(QStringLiteral("12/05/2024"));
        QCOMPARE(ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory")), window.data());
        QCOMPARE(Shown(window), QStringList{QStringLiteral("12/31/2024|New Year's Eve")});
        QCOMPARE(window->findChild<QGroupBox*>(QStringLiteral("fraCaseNoteHistory"))->title(),
                 QStringLiteral("Provider's Case Note History for December 2024"));

        // Copy takes the current cell's whole text.
        Grid(window)->setCurrentCell(0, 1);
        QMetaObject::invokeMethod(window, [w = window.data()] { static_cast<frmCaseNoteHistory*>(w)->mnuCopy_Click(); });
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("New Year's Eve"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Coming back from the journal, the window lists the note saved there
    // meanwhile, in its place by date; back again after it was deleted, the
    // note is gone.
    void comingBackListsWhatWasSavedMeanwhile()
    {
        ScriptedMessages messages;
        QPointer<QWidget> window = OpenHistory(QStringLiteral("03/02/2024"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->isActiveWindow());
        const QStringList march = Shown(window);
        QCOMPARE(march.size(), 3);
        QWidget journal;
        journal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&journal));
        const QString saved = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe called about the bus route; ")
            + QString(200, u'x');
        for (bool deleted : {false, true}) {
            QApplication::setActiveWindow(&journal);
            QTRY_VERIFY(!window->isActiveWindow());
            if (deleted)
                TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM CaseNotes WHERE SocSecNo = ? AND Sequence = 11"), {kClient});
            else
                AddNote(kClient, 11, 7, QStringLiteral("2024-03-20"), saved);
            QApplication::setActiveWindow(window);
            QTRY_VERIFY(window->isActiveWindow());
            QStringList expected = march;
            if (!deleted)
                expected.insert(2, QStringLiteral("03/20/2024|") + saved);
            QCOMPARE(Shown(window), expected);
        }
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // The window keeps the client and month it was opened for: activated
    // again after another window made another client current, it lists the
    // same notes under the same caption; opened again for another client, it
    // lists that client's.
    void keepsItsClientAtActivation()
    {
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kClient;
        QPointer<QWidget> window = OpenHistory(QStringLiteral("03/02/2024"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList march = Shown(window);
        QCOMPARE(march.size(), 3);
        QWidget journal;
        journal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&journal));
        QApplication::setActiveWindow(&journal);
        TestSession().gCurrentSocSecNo = kOther;  // the journal chose another client
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(Shown(window), march);
        QCOMPARE(window->windowTitle(), QStringLiteral("Case Note History for Ann O'Lee"));

        OpenHistory(QStringLiteral("03/02/2024"), kOther);
        QCOMPARE(Shown(window), QStringList{QStringLiteral("03/15/2024|another client's")});
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // An empty date or one that is no date only beeps: no window, no message.
    void refusesAMissingDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("empty") << QString();
        QTest::newRow("no date") << QStringLiteral("13/45/2024");
    }
    void refusesAMissingDate()
    {
        QFETCH(QString, date);
        ScriptedMessages messages;
        QVERIFY(!OpenHistory(date));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Rows are as high as the longest note needs, one line per 90
    // characters, and never higher than the list.
    void rowHeights()
    {
        QCOMPARE(HistoryLines(0), 1);  // a month without notes
        QCOMPARE(HistoryLines(179), 1);
        QCOMPARE(HistoryLines(180), 2);
        QCOMPARE(HistoryLines(900), 10);

        ScriptedMessages messages;
        QPointer<QWidget> window = OpenHistory(QStringLiteral("03/02/2024"));
        const int oneLine = Grid(window)->rowHeight(0);
        AddNote(kClient, 11, 7, QStringLiteral("2024-03-10"), QString(180, u'y'));
        QMetaObject::invokeMethod(window, "DisplayFields");
        QVERIFY2(Grid(window)->rowHeight(0) > oneLine, "a note of two lines makes the rows higher");
        AddNote(kClient, 12, 7, QStringLiteral("2024-03-11"), QString(40000, u'z'));
        QMetaObject::invokeMethod(window, "DisplayFields");
        QTableWidget* grid = Grid(window);
        for (int row = 0; row < grid->rowCount(); ++row)
            QVERIFY(grid->rowHeight(row) <= grid->viewport()->height());
        QCOMPARE(grid->item(3, 1)->toolTip().size(), 40000);
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM CaseNotes WHERE SocSecNo = ? AND Sequence IN (11, 12)"), {kClient});
    }

    // Return and the close box unload the window and the report menu left open.
    void returnAndCloseBox_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Return") << false;
        QTest::newRow("close box") << true;
    }
    void returnAndCloseBox()
    {
        QFETCH(bool, closeBox);
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmReports"), [] { return new QWidget; });
        ScreenRegistry::Load(QStringLiteral("frmReports"));
        QPointer<QWidget> window = OpenHistory(QStringLiteral("03/02/2024"));
        if (closeBox)
            window->close();
        else
            static_cast<frmCaseNoteHistory*>(window.data())->mnuReturn_Click();
        Settle();
        QVERIFY(!window);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmReports")));
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmCaseNoteHistory")));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestCaseNoteHistory)
#include "tst_casenotehistory.moc"
