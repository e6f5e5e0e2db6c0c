// The intake form's Forms tab and Forms menu come from one list of the
// client forms: each listed form gets its button, in the list's order, at a
// place of the tab's grid computed from its position (columns of three,
// filled top to bottom), and its menu item; every listed screen is one the
// program registers.
#include "support/TestSession.h"
#include "app/ScreenList.h"
#include "intake/IntakeHubForms.h"
#include "intake/frmIntake.h"
#include "platform/ui/ScreenRegistry.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

class TestIntakeHub : public QObject {
    Q_OBJECT

private slots:
    void gridPlaces_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("first") << 0 << 0 << 0;
        QTest::newRow("last of the first column") << 2 << 2 << 0;
        QTest::newRow("top of the second column") << 3 << 0 << 1;
        QTest::newRow("tenth") << 9 << 0 << 3;
        QTest::newRow("a twelfth, added later") << 11 << 2 << 3;
        QTest::newRow("a thirteenth opens a fifth column") << 12 << 0 << 4;
    }
    void gridPlaces()
    {
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(int, column);
        const HubPlace place = HubGridPlace(static_cast<std::size_t>(index));
        QCOMPARE(place.row, row);
        QCOMPARE(place.column, column);
    }

    // Every listed form: its button in order at its computed place, with
    // its caption; its item in the Forms menu, in the same order; no other
    // button on the tab, none on a place of another.
    void everyFormGetsItsButtonAndItem()
    {
        frmIntake form(TestSession());
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        QWidget* page = tabs->widget(0);
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        QVERIFY(grid);
        const std::span<const HubForm> forms = HubForms();
        QVERIFY(!forms.empty());
        QCOMPARE(page->findChildren<QPushButton*>().size(), static_cast<qsizetype>(forms.size()));
        QSet<QPair<int, int>> taken;
        for (std::size_t i = 0; i < forms.size(); ++i) {
            const QString name = QString::fromLatin1(forms[i].button);
            auto* button = page->findChild<QPushButton*>(name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->text(), QString::fromLatin1(forms[i].buttonCaption));
            const int at = grid->indexOf(button);
            QVERIFY2(at >= 0, qPrintable(name));
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            QCOMPARE(row, HubGridPlace(i).row);
            QCOMPARE(column, HubGridPlace(i).column);
            QVERIFY2(row < kHubRows, qPrintable(name));
            QVERIFY2(!taken.contains({row, column}), qPrintable(name));
            taken.insert({row, column});
        }
        auto* menu = form.findChild<QMenu*>(QStringLiteral("mnuForms"));
        QVERIFY(menu);
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), static_cast<qsizetype>(forms.size()));
        for (std::size_t i = 0; i < forms.size(); ++i) {
            QCOMPARE(items[static_cast<qsizetype>(i)]->objectName(), QString::fromLatin1(forms[i].item));
            QCOMPARE(items[static_cast<qsizetype>(i)]->text(), QString::fromLatin1(forms[i].itemCaption));
        }
    }

    // A form listed on the hub is one the program has: its button opens it.
    void everyListedScreenIsRegistered()
    {
        RegisterScreens(TestSession());
        for (const HubForm& form : HubForms())
            QVERIFY2(platform::ScreenRegistry::IsRegistered(QString::fromLatin1(form.screen)), form.screen);
    }

    // Without a client the buttons and items are off; a client chosen turns
    // every one of them on.
    void buttonsFollowTheClient()
    {
        frmIntake form(TestSession());
        for (bool enabled : {false, true, false}) {
            form.EnableClientForms(enabled);
            for (const HubForm& hub : HubForms()) {
                QCOMPARE(form.findChild<QPushButton*>(QString::fromLatin1(hub.button))->isEnabled(), enabled);
                QCOMPARE(form.findChild<QAction*>(QString::fromLatin1(hub.item))->isEnabled(), enabled);
            }
        }
    }
};

QTEST_MAIN(TestIntakeHub)
#include "tst_intake_hub.moc"
