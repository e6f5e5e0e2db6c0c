// The tab control whose tabs wrap to further rows: how many rows a width
// takes, each row filled to the bar's width, the page below the rows, the
// chosen tab's row next to the page, and choosing tabs by mouse and by keys.
#include "clientforms/WrappingTabBar.h"

#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A tab control of COUNT tabs with one caption, so that every tab asks for
// the same width, shown offscreen.
std::unique_ptr<WrappingTabWidget> MakeTabs(int count)
{
    auto tabs = std::make_unique<WrappingTabWidget>();
    tabs->setAttribute(Qt::WA_DontShowOnScreen);
    for (int i = 0; i < count; ++i)
        tabs->addTab(new QLabel(QStringLiteral("page %1").arg(i)), QStringLiteral("Page"));
    return tabs;
}

int TabWidth(const WrappingTabWidget& tabs) { return tabs.Bar()->tabRect(0).width(); }

void Show(WrappingTabWidget& tabs, int width)
{
    tabs.resize(width, 200);
    tabs.show();
    QCoreApplication::processEvents();
}

} // namespace

class TestWrappingTabBar : public QObject {
    Q_OBJECT

private slots:
    void rowsByWidth_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("widthInTabs");  // the control's width in tab widths ...
        QTest::addColumn<int>("spare");        // ... and pixels beside
        QTest::addColumn<QList<int>>("perRow");
        QTest::newRow("all fit one row") << 6 << 6 << 0 << QList<int>{6};
        QTest::newRow("one pixel short: two even rows") << 6 << 6 << -1 << QList<int>{3, 3};
        QTest::newRow("nine: five above four") << 9 << 5 << 0 << QList<int>{5, 4};
        QTest::newRow("five in three widths") << 5 << 3 << 0 << QList<int>{3, 2};
        QTest::newRow("six in less than three") << 6 << 3 << -1 << QList<int>{2, 2, 2};
        QTest::newRow("narrower than two: one a row") << 3 << 2 << -1 << QList<int>{1, 1, 1};
    }

    void rowsByWidth()
    {
        QFETCH(int, tabs);
        QFETCH(int, widthInTabs);
        QFETCH(int, spare);
        QFETCH(QList<int>, perRow);
        auto control = MakeTabs(tabs);
        const int width = TabWidth(*control) * widthInTabs + spare;
        Show(*control, width);
        control->setCurrentIndex(tabs - 1);  // the last row next to the page: the rows in the tabs' order
        WrappingTabBar* bar = control->Bar();
        QCOMPARE(bar->RowCount(), int(perRow.size()));
        QCOMPARE(bar->width(), width);
        const int rowHeight = bar->tabRect(0).height();
        QCOMPARE(bar->height(), rowHeight * int(perRow.size()));

        // The tabs in order, row by row, each row from the left edge to the
        // right one without gaps; the page below the last row.
        int index = 0;
        for (int row = 0; row < perRow.size(); ++row) {
            int x = 0;
            for (int k = 0; k < perRow[row]; ++k, ++index) {
                const QRect r = bar->TabRect(index);
                QCOMPARE(bar->RowOf(index), row);
                QCOMPARE(r.left(), x);
                QCOMPARE(r.top(), row * rowHeight);
                QCOMPARE(r.height(), rowHeight);
                QVERIFY2(r.width() >= bar->tabRect(index).width() || perRow[row] == 1, qPrintable(QString::number(index)));
                x = r.right() + 1;
            }
            QCOMPARE(x, width);
        }
        QCOMPARE(index, tabs);
        QVERIFY(control->currentWidget()->mapTo(control.get(), QPoint(0, 0)).y() >= bar->geometry().bottom());
    }

    // Choosing a tab by a click brings its row next to the page; the other
    // rows turn round above it and keep their order, each row whole.
    void theChosenRowMovesNextToThePage_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("widthInTabs");
        QTest::addColumn<int>("spare");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("rows");  // the first tab of each row, top to bottom
        QTest::newRow("two rows, top row chosen") << 9 << 5 << 0 << 2 << QList<int>{5, 0};
        QTest::newRow("two rows, row next to the page chosen") << 9 << 5 << 0 << 7 << QList<int>{0, 5};
        QTest::newRow("three rows, first chosen") << 6 << 3 << -1 << 1 << QList<int>{2, 4, 0};
        QTest::newRow("three rows, middle chosen") << 6 << 3 << -1 << 3 << QList<int>{4, 0, 2};
        QTest::newRow("three rows, last chosen") << 6 << 3 << -1 << 4 << QList<int>{0, 2, 4};
        QTest::newRow("one row") << 6 << 6 << 0 << 4 << QList<int>{0};
    }
    void theChosenRowMovesNextToThePage()
    {
        QFETCH(int, tabs);
        QFETCH(int, widthInTabs);
        QFETCH(int, spare);
        QFETCH(int, chosen);
        QFETCH(QList<int>, rows);
        auto control = MakeTabs(tabs);
        Show(*control, TabWidth(*control) * widthInTabs + spare);
        control->setCurrentIndex(tabs - 1);
        WrappingTabBar* bar = control->Bar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->TabRect(chosen).center());
        QCOMPARE(control->currentIndex(), chosen);
        const int rowHeight = bar->tabRect(0).height();
        const int perRow = (tabs + int(rows.size()) - 1) / int(rows.size());
        for (int row = 0; row < rows.size(); ++row)
            for (int i = rows[row]; i < std::min(tabs, rows[row] + perRow); ++i) {
                QCOMPARE(bar->TabRect(i).top(), row * rowHeight);
                QCOMPARE(bar->RowOf(i), row);
            }
        // The chosen tab touches the page: nothing lies between them.
        QCOMPARE(bar->TabRect(chosen).bottom(), bar->height() - 1);
        const int page = control->currentWidget()->mapTo(control.get(), QPoint(0, 0)).y();
        QVERIFY(page >= bar->geometry().bottom());
        QVERIFY(page - bar->mapTo(control.get(), bar->TabRect(chosen).bottomLeft()).y() <= rowHeight / 2);
    }

    void narrowerTakesMoreRows()
    {
        auto control = MakeTabs(9);
        const int tab = TabWidth(*control);
        Show(*control, tab * 9);
        QCOMPARE(control->Bar()->RowCount(), 1);
        control->resize(tab * 5, 200);
        QCoreApplication::processEvents();
        QCOMPARE(control->Bar()->RowCount(), 2);
        QCOMPARE(control->Bar()->height(), 2 * control->Bar()->tabRect(0).height());
        QVERIFY(control->currentWidget()->mapTo(control.get(), QPoint(0, 0)).y() >= control->Bar()->geometry().bottom());
    }

    // A corner widget beside the tabs leaves them less width: more rows,
    // and the bar as high as its rows.
    void aCornerWidgetNarrowsTheRows()
    {
        auto control = MakeTabs(9);
        auto* corner = new QLabel(QStringLiteral("corner"));
        corner->setFixedWidth(TabWidth(*control) * 2);
        control->setCornerWidget(corner, Qt::TopRightCorner);
        Show(*control, TabWidth(*control) * 6);
        WrappingTabBar* bar = control->Bar();
        QCOMPARE(bar->RowCount(), 3);
        QCOMPARE(bar->height(), 3 * bar->tabRect(0).height());
        for (int i = 0; i < control->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->TabRect(i)), qPrintable(QString::number(i)));
    }

    // The current tab is drawn within its row: the other row looks the same
    // whichever tab of the current row is chosen.
    void theRowBelowStaysWhole()
    {
        auto control = MakeTabs(9);
        Show(*control, TabWidth(*control) * 5);
        WrappingTabBar* bar = control->Bar();
        const QRect below(0, bar->TabRect(5).top(), bar->width(), bar->TabRect(5).height());
        QImage first;
        for (int current : {0, 2, 4}) {
            control->setCurrentIndex(current);
            const QImage image = bar->grab(below).toImage();
            if (first.isNull())
                first = image;
            QVERIFY2(image == first, qPrintable(QString::number(current)));
        }
    }

    // A caption, a tab or the font changed after the bar was shown (or
    // while it was hidden) arranges the rows as a bar made so from the start.
    void aChangedBarArrangesAsOneMadeSo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("hidden");  // made while the control is hidden, then shown again
        for (const bool hidden : {false, true}) {
            const QByteArray when = hidden ? " while hidden" : "";
            QTest::newRow("caption lengthened" + when) << QStringLiteral("caption") << hidden;
            QTest::newRow("tab added" + when) << QStringLiteral("added") << hidden;
            QTest::newRow("tab removed" + when) << QStringLiteral("removed") << hidden;
            QTest::newRow("larger font" + when) << QStringLiteral("font") << hidden;
        }
    }

    void aChangedBarArrangesAsOneMadeSo()
    {
        QFETCH(QString, change);
        QFETCH(bool, hidden);
        const QString longCaption = QStringLiteral("Rodriguez-Villanueva Employment History");
        const auto apply = [&](WrappingTabWidget& control) {
            if (change == QLatin1String("caption"))
                control.setTabText(2, longCaption);
            else if (change == QLatin1String("added"))
                control.insertTab(1, new QLabel(QStringLiteral("added")), QStringLiteral("Page"));
            else if (change == QLatin1String("removed"))
                control.removeTab(6);
            else
                control.setFont(QFont(control.font().family(), control.font().pointSize() + 6));
        };
        auto changed = MakeTabs(9);
        const int width = TabWidth(*changed) * 5 + 3;
        Show(*changed, width);
        changed->setCurrentIndex(3);
        QCOMPARE(changed->Bar()->RowCount(), 2);
        if (hidden)
            changed->hide();
        apply(*changed);
        if (hidden)
            changed->show();
        QCoreApplication::processEvents();
        auto madeSo = MakeTabs(9);
        apply(*madeSo);
        madeSo->setCurrentIndex(changed->currentIndex());
        Show(*madeSo, width);
        WrappingTabBar* bar = changed->Bar();
        QCOMPARE(bar->RowCount(), madeSo->Bar()->RowCount());
        QCOMPARE(bar->height(), madeSo->Bar()->height());
        QCOMPARE(bar->sizeHint(), madeSo->Bar()->sizeHint());
        for (int i = 0; i < changed->count(); ++i)
            QCOMPARE(bar->TabRect(i), madeSo->Bar()->TabRect(i));
        QCOMPARE(bar->grab().toImage(), madeSo->Bar()->grab().toImage());
    }

    // A tab chosen shows in the window what the window drawn afresh shows,
    // in every order of choice, in a main window with a toolbar and a status
    // bar around the control.
    void theWindowShowsEachTabAsDrawnAfresh()
    {
        QMainWindow window;
        window.addToolBar(QStringLiteral("Toolbar1"))->addAction(QStringLiteral("New"));
        window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Record 1 of 1,000,001")));
        auto* tabs = new WrappingTabWidget;
        for (int t = 0; t < 9; ++t) {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* frame = new QGroupBox(QStringLiteral("Employment History %1").arg(t));
            auto* boxes = new QVBoxLayout(frame);
            for (int b = 0; b <= t % 4; ++b)
                boxes->addWidget(new QLineEdit(QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe %1").arg(b)));
            column->addWidget(frame);
            column->addWidget(new QLabel(QStringLiteral("Hired 03/15/98")));
            column->addStretch(t);
            tabs->addTab(page, QStringLiteral("Employment %1").arg(t));
        }
        window.setCentralWidget(tabs);
        window.resize(642, 484);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int t : {5, 0, 8, 3, 4, 1, 7, 2, 6, 0}) {
            tabs->setCurrentIndex(t);
            QCoreApplication::processEvents();
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage afresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == afresh, qPrintable(QString::number(t)));
        }
    }

    // What the control's layout is made from (a page that grew, the tabs'
    // font, the tabs hidden) still lays out the window around it: the
    // window and the page stand as in a window made so from the start.
    void aChangeOfTheControlStillLaysOutTheWindow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("page grown") << QStringLiteral("page");
        QTest::newRow("larger font") << QStringLiteral("font");
        QTest::newRow("tabs hidden") << QStringLiteral("hidden");
    }

    void aChangeOfTheControlStillLaysOutTheWindow()
    {
        QFETCH(QString, change);
        struct Window {
            QWidget window;
            WrappingTabWidget* tabs = new WrappingTabWidget;
            Window()
            {
                auto* column = new QVBoxLayout(&window);
                column->addWidget(new QLineEdit(QStringLiteral("123-45-6789")));
                column->addWidget(tabs);
                for (int t = 0; t < 9; ++t)
                    tabs->addTab(new QLabel(QStringLiteral("page %1").arg(t)), QStringLiteral("Page"));
            }
        };
        const auto apply = [&change](Window& w) {
            if (change == QLatin1String("page"))
                w.tabs->widget(2)->setMinimumHeight(700);
            else if (change == QLatin1String("hidden"))
                w.tabs->Bar()->hide();
            else
                w.tabs->Bar()->setFont(QFont(w.tabs->font().family(), w.tabs->font().pointSize() + 8));
        };
        Window changed;
        changed.tabs->setCurrentIndex(2);
        changed.window.resize(400, 300);
        changed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&changed.window));
        for (int t : {4, 2}) {  // pages chosen before the change: nothing to lay out then
            changed.tabs->setCurrentIndex(t);
            QCoreApplication::processEvents();
        }
        apply(changed);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        Window madeSo;
        apply(madeSo);
        madeSo.tabs->setCurrentIndex(2);
        madeSo.window.resize(400, 300);
        madeSo.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&madeSo.window));
        QCoreApplication::processEvents();
        QCOMPARE(changed.window.size(), madeSo.window.size());
        QCOMPARE(changed.tabs->geometry(), madeSo.tabs->geometry());
        QCOMPARE(changed.tabs->Bar()->geometry(), madeSo.tabs->Bar()->geometry());
        QCOMPARE(changed.tabs->currentWidget()->mapTo(&changed.window, QPoint(0, 0)),
                 madeSo.tabs->currentWidget()->mapTo(&madeSo.window, QPoint(0, 0)));
        QCOMPARE(changed.tabs->currentWidget()->size(), madeSo.tabs->currentWidget()->size());
    }

    void aClickChoosesTheTabUnderIt()
    {
        auto control = MakeTabs(9);
        Show(*control, TabWidth(*control) * 5);
        WrappingTabBar* bar = control->Bar();
        QSignalSpy changed(control.get(), &QTabWidget::currentChanged);
        for (int i : {7, 2, 8, 0, 5}) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->TabRect(i).center());
            QCOMPARE(control->currentIndex(), i);
        }
        QCOMPARE(changed.size(), 5);
        control->setTabEnabled(6, false);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->TabRect(6).center());
        QCOMPARE(control->currentIndex(), 5);
        QCOMPARE(bar->TabAt(QPoint(-1, 0)), -1);
    }

    void keysMoveAlongAndAcrossRows_data()
    {
        // Nine tabs at five widths: 0 to 4 above, 5 to 8 below; tab 3 disabled.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("right over a disabled tab") << 2 << int(Qt::Key_Right) << 4;
        QTest::newRow("right into the next row") << 4 << int(Qt::Key_Right) << 5;
        QTest::newRow("left into the row above") << 5 << int(Qt::Key_Left) << 4;
        QTest::newRow("home") << 6 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 1 << int(Qt::Key_End) << 8;
        QTest::newRow("down from the second") << 1 << int(Qt::Key_Down) << 6;
        QTest::newRow("down from the first") << 0 << int(Qt::Key_Down) << 5;
        QTest::newRow("up from the last") << 8 << int(Qt::Key_Up) << 4;
        QTest::newRow("up to a disabled tab: its neighbour") << 7 << int(Qt::Key_Up) << 2;
        QTest::newRow("up from the top row") << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("down from the bottom row") << 7 << int(Qt::Key_Down) << 7;
    }

    void keysMoveAlongAndAcrossRows()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        auto control = MakeTabs(9);
        control->setTabEnabled(3, false);
        Show(*control, TabWidth(*control) * 5);
        control->setCurrentIndex(from);
        QTest::keyClick(control->Bar(), Qt::Key(key));
        QTEST(control->currentIndex(), "to");
    }
};

QTEST_MAIN(TestWrappingTabBar)
#include "tst_wrappingtabbar.moc"
