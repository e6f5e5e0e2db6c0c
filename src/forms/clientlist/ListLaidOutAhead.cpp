#include "forms/clientlist/ListLaidOutAhead.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// Rows placed in one slice between events: a millisecond or two.
constexpr int kRowsPerSlice = 20000;
// How often a wait for the last slice looks whether it is done, in ms, and
// how many looks before what is left is placed at once (slices held back by
// a busy window's thread).
constexpr int kLookEveryMs = 2;
constexpr int kLooksBeforePlacingAll = 500;

// Kept by the drop-down's view: starts the placing in slices when the items
// change while the drop-down is closed (an open one places them itself),
// and places what is left at once when it opens before the slices are done.
class AheadLayout : public QObject {
public:
    explicit AheadLayout(QListView* view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("aheadLayout"));
        view->setLayoutMode(QListView::Batched);
        view->setBatchSize(kRowsPerSlice);
        view->installEventFilter(this);
        m_look.setInterval(kLookEveryMs);
        connect(&m_look, &QTimer::timeout, this, &AheadLayout::Look);
    }

    static AheadLayout* Of(const QComboBox* list)
    {
        auto* view = qobject_cast<QListView*>(list->view());
        return view ? dynamic_cast<AheadLayout*>(view->findChild<QObject*>(QStringLiteral("aheadLayout"),
                                                                           Qt::FindDirectChildrenOnly))
                    : nullptr;
    }

    // Follows the model the view shows now.
    void Attach()
    {
        QAbstractItemModel* model = m_view->model();
        if (model != m_model) {
            if (m_model)
                disconnect(m_model, nullptr, this, nullptr);
            m_model = model;
            if (model) {
                connect(model, &QAbstractItemModel::modelReset, this, &AheadLayout::Changed);
                connect(model, &QAbstractItemModel::rowsInserted, this, &AheadLayout::Changed);
                connect(model, &QAbstractItemModel::rowsRemoved, this, &AheadLayout::Changed);
                connect(model, &QAbstractItemModel::rowsMoved, this, &AheadLayout::Changed);
                connect(model, &QAbstractItemModel::layoutChanged, this, &AheadLayout::Changed);
            }
        }
        Changed();
    }

    bool LaidOut() const
    {
        const QAbstractItemModel* model = m_view->model();
        const QModelIndex root = m_view->rootIndex();
        const int rows = model ? model->rowCount(root) : 0;
        // A row not placed yet has no rectangle (asking places the first
        // slice when none is).
        return rows == 0 || m_view->visualRect(model->index(rows - 1, m_view->modelColumn(), root)).isValid();
    }

    void WhenDone(std::function<void()> done)
    {
        if (LaidOut()) {
            done();
            return;
        }
        m_waiting.push_back(std::move(done));
        m_looks = 0;
        m_look.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Opened before the last slice: the rest placed now, so that the
        // drop-down can show the chosen client's row.
        if (watched == m_view && event->type() == QEvent::Show && !LaidOut())
            PlaceAll();
        return false;
    }

private:
    // The items changed: placed anew once the change is handled.
    void Changed()
    {
        if (m_startPending)
            return;
        m_startPending = true;
        QTimer::singleShot(0, this, [this] {
            m_startPending = false;
            if (!m_view->isVisible())
                m_view->doItemsLayout();  // the first slice now, the others between events
        });
    }

    void PlaceAll()
    {
        m_view->setLayoutMode(QListView::SinglePass);
        m_view->doItemsLayout();
        m_view->setLayoutMode(QListView::Batched);
    }

    void Look()
    {
        if (++m_looks >= kLooksBeforePlacingAll && !LaidOut())
            PlaceAll();
        if (!LaidOut())
            return;
        m_look.stop();
        const std::vector<std::function<void()>> waiting = std::exchange(m_waiting, {});
        for (const auto& done : waiting)
            done();
    }

    QListView* m_view;
    QPointer<QAbstractItemModel> m_model;
    bool m_startPending = false;
    QTimer m_look;
    int m_looks = 0;
    std::vector<std::function<void()>> m_waiting;
};

} // namespace

void LayOutAhead(QComboBox* list)
{
    AheadLayout* ahead = AheadLayout::Of(list);
    if (!ahead) {
        auto* view = qobject_cast<QListView*>(list->view());
        if (!view)
            return;
        ahead = new AheadLayout(view);
    }
    ahead->Attach();
}

bool ListLaidOut(QComboBox* list)
{
    const AheadLayout* ahead = AheadLayout::Of(list);
    return !ahead || ahead->LaidOut();
}

void WhenListLaidOut(QComboBox* list, std::function<void()> done)
{
    if (AheadLayout* ahead = AheadLayout::Of(list))
        ahead->WhenDone(std::move(done));
    else
        done();
}
