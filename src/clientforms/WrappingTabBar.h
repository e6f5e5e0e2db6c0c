#pragma once

// A tab bar that lays its tabs out in as many rows as its width needs, so
// every caption shows without scroll arrows, and a tab control that uses it.
// The row of the chosen tab moves next to the page, the other rows turning
// round above it in their order, as two-row tab bars do. Each row is filled to
// the bar's width. The keys move as on any tab bar (Left and Right to the
// neighbouring tab, Home and End to the first and last) and Up and Down to
// the nearest tab of the row before or after in the tabs' order; a click
// chooses the tab under the mouse. The current-tab signals are QTabBar's and
// QTabWidget's own.

#include <QList>
#include <QRect>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

class WrappingTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit WrappingTabBar(QWidget* parent = nullptr);

    // The rows the tabs take at the bar's present width, the row of a tab
    // (0 is the top row), where a tab is drawn and the tab at a point (-1:
    // none).
    int RowCount() const;
    int RowOf(int index) const;
    QRect TabRect(int index) const;
    int TabAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;

private:
    struct Arrangement {
        QList<QRect> rects;  // one per tab
        QList<int> rows;     // the row of each tab, 0 at the top
        QList<int> orders;   // the place of each tab's row in the tabs' order
        int rowCount = 0;
    };
    // Each tab's width and the rows' height as the style gives them.
    struct Measures {
        QStringList captions;
        QList<int> widths;
        int height = 0;
    };
    // Layouts ask for the bar's size several times at each tab chosen: the
    // tabs are measured again only once a caption, a tab, the font or the
    // style changed, and arranged again only for another width or current tab.
    const Measures& Measured() const;
    void Remeasure();
    const Arrangement& Arrange(int width) const;
    int RowHeight() const;
    int AvailableWidth() const;
    void Choose(int index);
    int NextEnabled(int from, int step) const;

    int m_hover = -1;
    mutable std::optional<Measures> m_measures;
    mutable std::optional<Arrangement> m_arranged;
    mutable int m_arrangedWidth = 0;
    mutable int m_arrangedCurrent = -1;
};

// A tab control whose tabs wrap to further rows instead of scrolling.
// A page shown in place of another asks the control to lay itself out
// again, and QTabWidget then repaints itself whole and asks the same of the
// widgets around it: where nothing the control's layout is made from
// changed, the request ends at the control.
class WrappingTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit WrappingTabWidget(QWidget* parent = nullptr);
    WrappingTabBar* Bar() const { return m_bar; }

protected:
    bool event(QEvent* e) override;

private:
    // What the control's own layout is made from.
    struct LayoutInputs {
        QSize size, barHint, barMinimum, pagesHint, pagesMinimum, pagesMaximum, leftCorner, rightCorner;
        bool barShown = true;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs Inputs() const;

    WrappingTabBar* m_bar;
    std::optional<LayoutInputs> m_laidOutFor;
};
