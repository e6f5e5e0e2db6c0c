#include "clientforms/WrappingTabBar.h"

#include <QHelpEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>
#include <numeric>

WrappingTabBar::WrappingTabBar(QWidget* parent) : QTabBar(parent)
{
    // Every tab keeps its whole caption; the rows take what does not fit.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setAttribute(Qt::WA_Hover);
}

const WrappingTabBar::Measures& WrappingTabBar::Measured() const
{
    const int n = count();
    bool same = m_measures && m_measures->captions.size() == n;
    for (int i = 0; same && i < n; ++i)
        same = m_measures->captions[i] == tabText(i);
    if (!same) {
        Measures measures;
        for (int i = 0; i < n; ++i) {
            const QSize size = tabSizeHint(i);
            measures.captions << tabText(i);
            measures.widths << size.width();
            measures.height = std::max(measures.height, size.height());
        }
        m_measures = std::move(measures);
        m_arranged.reset();
    }
    return *m_measures;
}

void WrappingTabBar::Remeasure()
{
    m_measures.reset();
    m_arranged.reset();
}

int WrappingTabBar::RowHeight() const { return Measured().height; }

// The fewest rows of equal tab counts (the last row may hold fewer) in which
// every row's captions fit the width; each row then stretched to the width.
// The rows turn round so that the current tab's row is next to the page, the
// others keeping their order above it.
const WrappingTabBar::Arrangement& WrappingTabBar::Arrange(int width) const
{
    const Measures& measures = Measured();
    const QList<int>& widths = measures.widths;
    const int current = currentIndex();
    if (m_arranged && m_arrangedWidth == width && m_arrangedCurrent == current)
        return *m_arranged;
    m_arrangedWidth = width;
    m_arrangedCurrent = current;
    Arrangement& a = m_arranged.emplace();
    const int n = count();
    if (n == 0)
        return a;
    width = std::max(width, 1);
    int perRow = n;
    for (int rows = 1; rows <= n; ++rows) {
        perRow = (n + rows - 1) / rows;
        bool fits = true;
        for (int first = 0; first < n && fits; first += perRow) {
            int sum = 0;
            for (int i = first; i < std::min(n, first + perRow); ++i)
                sum += widths[i];
            fits = sum <= width;
        }
        if (fits)
            break;
    }
    if (perRow < 1)
        perRow = 1;
    const int height = measures.height;
    a.rowCount = (n + perRow - 1) / perRow;
    const int turn = current >= 0 && current < n ? a.rowCount - 1 - current / perRow : 0;
    for (int first = 0, order = 0; first < n; first += perRow, ++order) {
        const int row = (order + turn) % a.rowCount;
        const int last = std::min(n, first + perRow);
        int sum = 0;
        for (int i = first; i < last; ++i)
            sum += widths[i];
        const int tabs = last - first;
        const int extra = width - sum;  // shared out; negative only for one tab wider than the bar
        int x = 0;
        for (int i = first; i < last; ++i) {
            // The last tab takes what the division leaves: the row ends at the bar's edge.
            const int w = i == last - 1 ? width - x : widths[i] + extra / tabs;
            a.rects << QRect(x, row * height, std::max(w, 1), height);
            a.rows << row;
            a.orders << order;
            x += w;
        }
    }
    return a;
}

int WrappingTabBar::AvailableWidth() const
{
    // Inside a tab control the bar gets the control's width less its corner
    // widgets; alone it asks
    // for one row and wraps by the width its layout gives it.
    if (auto* tabs = qobject_cast<const QTabWidget*>(parentWidget())) {
        int width = tabs->width();
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (QWidget* beside = tabs->cornerWidget(corner); beside && beside->isVisibleTo(tabs))
                width -= beside->sizeHint().width();
        return std::max(width, 1);
    }
    const QList<int>& widths = Measured().widths;
    return std::accumulate(widths.begin(), widths.end(), 0);
}

int WrappingTabBar::heightForWidth(int width) const { return Arrange(width).rowCount * RowHeight(); }

QSize WrappingTabBar::sizeHint() const
{
    const int width = AvailableWidth();
    return {width, heightForWidth(width)};
}

QSize WrappingTabBar::minimumSizeHint() const
{
    const QList<int>& widths = Measured().widths;
    const int widest = widths.isEmpty() ? 0 : *std::max_element(widths.begin(), widths.end());
    return {widest, heightForWidth(AvailableWidth())};
}

int WrappingTabBar::RowCount() const { return Arrange(width()).rowCount; }

int WrappingTabBar::RowOf(int index) const
{
    const Arrangement& a = Arrange(width());
    return index >= 0 && index < a.rows.size() ? a.rows[index] : -1;
}

QRect WrappingTabBar::TabRect(int index) const
{
    const Arrangement& a = Arrange(width());
    return index >= 0 && index < a.rects.size() ? a.rects[index] : QRect();
}

int WrappingTabBar::TabAt(const QPoint& pos) const
{
    const Arrangement& a = Arrange(width());
    for (int i = 0; i < a.rects.size(); ++i)
        if (a.rects[i].contains(pos))
            return i;
    return -1;
}

void WrappingTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const Arrangement& a = Arrange(width());
    const int current = currentIndex();
    const int n = a.rects.size();
    // The current tab last, so that it overlaps its neighbours.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            if ((i == current) != (pass == 1))
                continue;
            QStyleOptionTab option;
            initStyleOption(&option, i);
            option.rect = a.rects[i];
            option.text = tabText(i);
            option.row = a.rows[i];
            option.state.setFlag(QStyle::State_MouseOver, i == m_hover && isTabEnabled(i));
            const bool first = i == 0 || a.rows[i - 1] != a.rows[i];
            const bool last = i == n - 1 || a.rows[i + 1] != a.rows[i];
            option.position = first && last ? QStyleOptionTab::OnlyOneTab
                : first                     ? QStyleOptionTab::Beginning
                : last                      ? QStyleOptionTab::End
                                            : QStyleOptionTab::Middle;
            option.selectedPosition = !last && i + 1 == current ? QStyleOptionTab::NextIsSelected
                : !first && i - 1 == current                  ? QStyleOptionTab::PreviousIsSelected
                                                              : QStyleOptionTab::NotAdjacent;
            // A style draws the current tab reaching down into the page; a
            // row above the last one keeps it within its own row.
            if (a.rows[i] < a.rowCount - 1)
                painter.setClipRect(QRect(0, option.rect.top(), width(), option.rect.height()));
            else
                painter.setClipping(false);
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
}

bool WrappingTabBar::event(QEvent* e)
{
    // QTabBar finds the tab under the mouse in its one-row layout: these
    // events use the rows instead.
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const int at = TabAt(static_cast<QHoverEvent*>(e)->position().toPoint());
        if (at != m_hover) {
            m_hover = at;
            update();
        }
        return true;
    }
    case QEvent::HoverLeave:
        m_hover = -1;
        update();
        return true;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(e);
        const int at = TabAt(help->pos());
        if (at >= 0 && !tabToolTip(at).isEmpty()) {
            QToolTip::showText(help->globalPos(), tabToolTip(at), this);
            return true;
        }
        return QWidget::event(e);  // the bar's or the tab control's own tip
    }
    case QEvent::MouseButtonDblClick:
        emit tabBarDoubleClicked(TabAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
        return true;
    default: return QTabBar::event(e);
    }
}

void WrappingTabBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int at = TabAt(e->position().toPoint());
    emit tabBarClicked(at);
    if (at >= 0 && isTabEnabled(at))
        setCurrentIndex(at);
    e->accept();
}

// Tabs are not dragged or closed: a move or a release does nothing.
void WrappingTabBar::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
void WrappingTabBar::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

int WrappingTabBar::NextEnabled(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < count(); i += step)
        if (isTabEnabled(i))
            return i;
    return -1;
}

void WrappingTabBar::Choose(int index)
{
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
}

void WrappingTabBar::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Home: Choose(NextEnabled(-1, 1)); return;
    case Qt::Key_End: Choose(NextEnabled(count(), -1)); return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The enabled tab of the row before or after (in the tabs' order)
        // that stands nearest under the middle of the current tab.
        const Arrangement& a = Arrange(width());
        const int current = currentIndex();
        if (current < 0 || current >= a.rects.size()) {
            e->ignore();
            return;
        }
        const int row = a.orders[current] + (e->key() == Qt::Key_Up ? -1 : 1);
        const int middle = a.rects[current].center().x();
        int best = -1;
        int bestDistance = 0;
        for (int i = 0; i < a.rects.size(); ++i) {
            if (a.orders[i] != row || !isTabEnabled(i))
                continue;
            const QRect& r = a.rects[i];
            const int distance = middle < r.left() ? r.left() - middle : middle > r.right() ? middle - r.right() : 0;
            if (best < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (best < 0) {
            e->ignore();
            return;
        }
        Choose(best);
        return;
    }
    default: QTabBar::keyPressEvent(e); return;  // Left and Right
    }
}

void WrappingTabBar::resizeEvent(QResizeEvent* e)
{
    QTabBar::resizeEvent(e);
    // Another width can need another number of rows.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void WrappingTabBar::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        Remeasure();
    QTabBar::changeEvent(e);
}

void WrappingTabBar::tabInserted(int index)
{
    Remeasure();
    QTabBar::tabInserted(index);
}

void WrappingTabBar::tabRemoved(int index)
{
    Remeasure();
    QTabBar::tabRemoved(index);
}

// A caption, an icon, the font or the style changed on the bar shown.
void WrappingTabBar::tabLayoutChange()
{
    Remeasure();
    QTabBar::tabLayoutChange();
    updateGeometry();
    update();
}

WrappingTabWidget::WrappingTabWidget(QWidget* parent) : QTabWidget(parent), m_bar(new WrappingTabBar(this))
{
    setTabBar(m_bar);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

WrappingTabWidget::LayoutInputs WrappingTabWidget::Inputs() const
{
    const auto* pages = findChild<const QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const auto corner = [this](Qt::Corner at) {
        const QWidget* beside = cornerWidget(at);
        return beside && beside->isVisibleTo(this) ? beside->sizeHint() : QSize();
    };
    return {size(),
            m_bar->sizeHint(),
            m_bar->minimumSizeHint(),
            pages ? pages->sizeHint() : QSize(),
            pages ? pages->minimumSizeHint() : QSize(),
            pages ? pages->maximumSize() : QSize(),
            corner(Qt::TopLeftCorner),
            corner(Qt::TopRightCorner),
            m_bar->isVisibleTo(this)};
}

bool WrappingTabWidget::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest && isVisible()) {
        const LayoutInputs now = Inputs();
        if (m_laidOutFor == now)
            return QWidget::event(e);
        m_laidOutFor = now;
    }
    return QTabWidget::event(e);
}
