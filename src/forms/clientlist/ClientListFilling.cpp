// The shared client list filled as a reading aside reads it: the lists
// showing it keep their chosen client until its item comes, and a list
// pressed meanwhile drops down with the clients read so far.
#include "forms/clientlist/ClientList.h"

#include "forms/clientlist/ClientListState.h"
#include "platform/data/connection/ChangeMark.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

#include <memory>
#include <utility>
#include <vector>

using namespace clientlist;

namespace {

// While the list is filled as read: the lists whose chosen client is not
// read yet (its key; its name shown in the box meanwhile), and the lists
// pressed before any client came (dropped down with the first).
QList<std::pair<QPointer<QComboBox>, qint64>> g_pendingChoices;
QList<QPointer<QComboBox>> g_dropWithFirstRows;
const void* g_filling = nullptr;  // the reading that fills the list
QString g_fillingFor;  // the data connection it reads

// The name shown in LIST's box while its chosen client was not read taken
// away, its choice as it is (an empty placeholder would choose the first).
void ClearPlaceholder(QComboBox* list)
{
    if (list->placeholderText().isEmpty())
        return;
    const QSignalBlocker quiet(list);
    const int at = list->currentIndex();
    list->setPlaceholderText(QString());
    if (list->currentIndex() != at)
        list->setCurrentIndex(at);
}

} // namespace

namespace clientlist {

qint64 PendingChoice(const QComboBox* list)
{
    for (const auto& [view, key] : std::as_const(g_pendingChoices))
        if (view == list)
            return key;
    return 0;
}

void ForgetPendingChoices()
{
    for (const auto& [view, key] : std::as_const(g_pendingChoices))
        if (view)
            ClearPlaceholder(view);
    g_pendingChoices.clear();
    g_dropWithFirstRows.clear();
}

void BeginFilling(const void* by, const QString& connection)
{
    const QList<QPointer<QComboBox>> views = ListViews();
    ClientListModel* list = ListModel();
    // The lists showing it keep their chosen client: chosen again as its item comes.
    for (const QPointer<QComboBox>& view : std::as_const(views)) {
        if (view->model() != list || view->currentIndex() < 0)
            continue;
        g_pendingChoices.append({view, view->currentData().toLongLong()});
        const QSignalBlocker quiet(view.data());
        view->setPlaceholderText(view->currentText());
    }
    // Room for about as many clients as the list held, made at once.
    const size_t before = static_cast<size_t>(list->rowCount());
    for (const QPointer<QComboBox>& view : std::as_const(views)) {
        if (view->model() == list)
            view->blockSignals(true);
    }
    list->BeginFilling(by, before + before / 64);
    for (const QPointer<QComboBox>& view : std::as_const(views))
        if (view->model() == list)
            view->blockSignals(false);
    g_filling = by;
    g_fillingFor = connection;
}

void FillMore(const void* by, const ClientRows& rows)
{
    const QList<QPointer<QComboBox>> views = ListViews();
    ClientListModel* list = ListModel();
    if (!list->FilledBy(by) || rows.empty())
        return;
    // A list with no client chosen stays so (the first items would choose
    // the first client), or has its chosen client once its item is read;
    // the forms do not hear it.
    QList<QPointer<QComboBox>> unchosen;
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (const QPointer<QComboBox>& view : std::as_const(views)) {
        if (view->model() == list && view->currentIndex() < 0) {
            unchosen.append(view);
            quiet.push_back(std::make_unique<QSignalBlocker>(view.data()));
        }
    }
    const int first = list->rowCount();
    // A drop-down open on fewer rows than it can show grows with them.
    QList<QPointer<QComboBox>> growing;
    for (const QPointer<QComboBox>& view : std::as_const(views))
        if (view->model() == list && view->view()->isVisible() && first < view->maxVisibleItems())
            growing.append(view);
    if (!list->Append(rows))
        return;
    for (const QPointer<QComboBox>& view : std::as_const(unchosen)) {
        const qint64 key = PendingChoice(view);
        int row = -1;
        for (size_t at = 0; key != 0 && at < rows.size() && row < 0; ++at)
            if (rows.Key(at) == key)
                row = first + static_cast<int>(at);
        view->setCurrentIndex(row);
        if (row >= 0) {
            ClearPlaceholder(view);
            g_pendingChoices.removeIf([&view](const auto& pending) { return pending.first == view || !pending.first; });
        }
    }
    quiet.clear();
    FitListsToLongestNames();
    for (const QPointer<QComboBox>& view : std::as_const(growing)) {
        if (view && view->view()->isVisible()) {
            view->view()->doItemsLayout();  // its height is measured on the rows placed
            view->showPopup();
        }
    }
    const QList<QPointer<QComboBox>> pressed = std::exchange(g_dropWithFirstRows, {});
    for (const QPointer<QComboBox>& view : pressed)
        if (view && view->model() == list && view->isVisible() && view->isEnabled())
            view->showPopup();
}

bool EndFilling(const void* by, const QString& connection, const ClientRows& how, platform::ChangeMark mark)
{
    ClientListModel* list = ListModel();
    if (!list->FilledBy(by))
        return false;
    list->EndFilling();
    g_filling = nullptr;
    TakeReadingOf(connection, how, std::move(mark));
    ForgetPendingChoices();  // the clients not read are not listed
    FitListsToLongestNames();
    return true;
}

void DropFilling(const void* by)
{
    const QList<QPointer<QComboBox>> views = ListViews();
    ClientListModel* list = ListModel();
    if (!list->FilledBy(by))
        return;
    g_filling = nullptr;
    // Not every client was read: none is listed, and the lists showing it
    // keep their chosen client for the reading that takes its place.
    for (const QPointer<QComboBox>& view : std::as_const(views)) {
        if (!view || view->model() != list)
            continue;
        view->blockSignals(true);
        if (view->currentIndex() >= 0) {
            g_pendingChoices.append({view, view->currentData().toLongLong()});
            view->setPlaceholderText(view->currentText());
        }
    }
    list->Clear();
    for (const QPointer<QComboBox>& view : std::as_const(views))
        if (view && view->model() == list)
            view->blockSignals(false);
}

} // namespace clientlist

PressedWhileRead ShowClientListAsRead(const Session& session, QComboBox* list, qint64 chosen, const QString& chosenText)
{
    ClientListModel* model = ListModel();
    if (!g_filling || !model->FilledBy(g_filling) || g_fillingFor != OpenDataConnection(session))
        return PressedWhileRead::NotUnderWay;
    if (list->model() != model) {
        ShowsList(list);
        const int row = chosen != 0 ? model->RowOfKey(chosen) : -1;
        list->setCurrentIndex(row);
        if (row < 0 && chosen != 0) {
            g_pendingChoices.append({list, chosen});
            list->setPlaceholderText(chosenText);
        }
    }
    if (model->rowCount() > 0)
        return PressedWhileRead::DropsDown;
    g_dropWithFirstRows.append(list);
    return PressedWhileRead::DropsWithFirstRows;
}
