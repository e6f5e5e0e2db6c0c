// The search dialog and the criteria a form builds from what was typed.
#include "rules/SearchCriteria.h"
#include "forms/search/SearchScreen.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "support/FormTesting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace platform;

// Drives the real search dialog through scripted clicks, then checks the criteria builder by
// itself and against a small database. A script is handed to WhileSearchShown first, because
// ShowSearchScreen comes back with the answer already in gSearchText and gSearchOption. A dialog
// cancelled by cmdReturn stays loaded, so the order of the steps inside a test matters.
class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetPauseScale(0); }

    // Four searches share one state: the first ends by an option, the second by cmdReturn, the
    // third picks up the text the second left, the fourth ends by the close box.
    void optionsAndAnswers()
    {
        // One caption is passed below, so of the three option buttons the first alone may show.
        WhileSearchShown([](SearchScreen* dialog) {
            QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_0"))->isVisible());
            QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_1"))->isVisible());
            QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_2"))->isVisible());
            dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(QStringLiteral("O'Brien"));
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_0"))->click();
        });
        ShowSearchScreen({QStringLiteral("Search for Counselor's Full Name")});
        QCOMPARE(gSearchText, QStringLiteral("O'Brien"));  // the whole name, apostrophe and all
        QCOMPARE(gSearchOption, 0);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("SearchScreen")));  // an option unloads it

        // Cancel keeps the dialog and its text for the next search.
        WhileSearchShown([](SearchScreen* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(QStringLiteral("Dist"));
            dialog->findChild<QPushButton*>(QStringLiteral("cmdReturn"))->click();
        });
        ShowSearchScreen({QStringLiteral("Search for District Name"), QStringLiteral("Search for District Number")});
        // The typed text stays in the field but is not handed out: after a cancel the caller sees
        // an empty gSearchText.
        QVERIFY(gSearchText.isEmpty());
        QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("SearchScreen")));
        // Still the screen from the cancelled search, so "Dist" is there without being typed
        // again. Two captions now show cmdOption_1, whose index comes back as gSearchOption 1.
        WhileSearchShown([](SearchScreen* dialog) {
            QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->text(), QStringLiteral("Dist"));
            QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_1"))->isVisible());
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_1"))->click();
        });
        ShowSearchScreen({QStringLiteral("Search for District Name"), QStringLiteral("Search for District Number")});
        QCOMPARE(gSearchText, QStringLiteral("Dist"));
        QCOMPARE(gSearchOption, 1);

        // The close box cancels and unloads.
        WhileSearchShown([](SearchScreen* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(QStringLiteral("x"));
            dialog->close();
        });
        ShowSearchScreen({QStringLiteral("Search")});
        QVERIFY(gSearchText.isEmpty());
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("SearchScreen")));
    }

    // The dialog opens over the window it searches, wherever that window
    // stands, and whole on the screen when the window stands at its edge.
    void opensOverItsWindow_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("left of the middle") << QPoint(40, 60);
        QTest::newRow("right, low") << QPoint(600, 420);
        QTest::newRow("beyond the right edge") << QPoint(5000, 3000);
    }
    void opensOverItsWindow()
    {
        QFETCH(QPoint, at);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Department of Rehabilitation Counselors"));
        window.resize(642, 484);
        window.move(at);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QRect shown;
        WhileSearchShown([&shown](SearchScreen* dialog) {
            shown = dialog->frameGeometry();
            dialog->findChild<QPushButton*>(QStringLiteral("cmdReturn"))->click();
        });
        ShowSearchScreen({QStringLiteral("Search for Counselor's Full Name")}, &window);
        const QRect room = window.screen()->availableGeometry();
        QVERIFY2(room.contains(shown), qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
        // A window wholly on the screen must have the dialog centred on it; the 2 pixels leave
        // room for rounded halves in both directions. A window partly off the screen need only be
        // overlapped, and one entirely off it asks nothing beyond the check above.
        if (room.contains(window.frameGeometry()))
            QVERIFY((shown.center() - window.frameGeometry().center()).manhattanLength() <= 2);
        else
            QVERIFY(window.frameGeometry().intersects(shown) || !room.intersects(window.frameGeometry()));
        // cmdReturn leaves the screen loaded, so it is unloaded here and the next row starts with
        // a new one.
        ScreenRegistry::Unload(QStringLiteral("SearchScreen"));
    }

    void criteria_data()
    {
        // The enum travels as an int, as the column is declared, and criteria() casts it back.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("criteria");  // empty: refused with a message
        QTest::newRow("text") << int(SearchColumnType::Text) << QStringLiteral("O'Brien")
                              << QStringLiteral("LastName = 'O''Brien'");
        // The four apostrophes typed become eight inside the enclosing pair, so the OR stays part
        // of the value compared.
        QTest::newRow("quote tricks stay text") << int(SearchColumnType::Text) << QStringLiteral("x' OR 'a'='a")
                                                << QStringLiteral("LastName = 'x'' OR ''a''=''a'");
        // Blanks round the number are dropped and no quotes are added; the column name is used as
        // given, whatever the type.
        QTest::newRow("number") << int(SearchColumnType::Number) << QStringLiteral(" 42 ") << QStringLiteral("LastName = 42");
        QTest::newRow("not a number") << int(SearchColumnType::Number) << QStringLiteral("4x2") << QString();
        QTest::newRow("date") << int(SearchColumnType::Date) << QStringLiteral("3/4/2021")
                              << QStringLiteral("LastName = #03/04/2021#");
        QTest::newRow("not a date") << int(SearchColumnType::Date) << QStringLiteral("13/45/2021") << QString();
    }
    void criteria()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, criteria);
        ScriptedMessages messages;
        QString built;
        const bool ok = BuildFindCriteria(QStringLiteral("LastName"), QStringLiteral("="), SearchColumnType(type), text, &built);
        // An empty expected text stands for a refusal, which must return false and show exactly
        // one message; built is not looked at then.
        QCOMPARE(ok, !criteria.isEmpty());
        QCOMPARE(messages.Shown().size(), ok ? 0 : 1);
        if (ok)
            QCOMPARE(built, criteria);
    }

    void quotedNamesAreFound()
    {
        // Declared first so that it is destroyed last, after the recordset and the connection to
        // the file in it.
        TestFolder folder;
        Connection c;
        c.Open(JetConnection(folder.BuildFromText(QStringLiteral("names.mdb"), QStringLiteral(
            "CREATE TABLE N (LastName TEXT(30));\n"
            "INSERT INTO N VALUES ('Adams');\nINSERT INTO N VALUES ('O''Brien');\nINSERT INTO N VALUES ('Zane');\n"))));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM N ORDER BY LastName"), c);
        QString criteria;
        // Typed in small letters the name must still match the stored O'Brien, so the comparison
        // ignores case.
        QVERIFY(BuildFindCriteria(QStringLiteral("LastName"), QStringLiteral("="), SearchColumnType::Text,
                                  QStringLiteral("o'brien"), &criteria));
        // The match is the second row of Adams, O'Brien, Zane, so Find has to move on from the
        // first; running out of rows would show as Eof.
        rs.Find(criteria);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(QStringLiteral("LastName")).toString(), QStringLiteral("O'Brien"));
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
