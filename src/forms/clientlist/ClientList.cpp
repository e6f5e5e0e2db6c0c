#include "forms/clientlist/ClientList.h"

#include "forms/clientlist/ClientListState.h"
#include "forms/clientlist/ListLaidOutAhead.h"
#include "forms/statements/FormsData.h"
#include "platform/data/connection/ChangeMark.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStyleFactory>

#include <algorithm>
#include <bit>
#include <exception>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using platform::DataError;
using clientlist::ListModel;
using clientlist::OpenDataConnection;

namespace {

std::unique_ptr<ClientListModel> g_list;
QString g_listOf;  // the data connection the shared list was read from
QVariantList g_changeMark;  // the clients' change mark, taken as the list was read
QList<QPointer<QComboBox>> g_views;
// "Last, First" compared as the list is ordered: by the last name, then the first.
bool SortsBefore(QStringView a, QStringView b)
{
    const qsizetype aComma = a.indexOf(u", "), bComma = b.indexOf(u", ");
    const QStringView aLast = aComma < 0 ? a : a.left(aComma), bLast = bComma < 0 ? b : b.left(bComma);
    if (const int c = aLast.compare(bLast, Qt::CaseInsensitive))
        return c < 0;
    const QStringView aFirst = aComma < 0 ? QStringView() : a.mid(aComma + 2);
    const QStringView bFirst = bComma < 0 ? QStringView() : b.mid(bComma + 2);
    return aFirst.compare(bFirst, Qt::CaseInsensitive) < 0;
}

// The lists showing the shared list keep their chosen client while its items
// change, without raising their forms' change of client.
class ChoicesKept {
public:
    explicit ChoicesKept(const ClientListModel* model) : m_model(model)
    {
        g_views.removeAll(nullptr);
        for (const QPointer<QComboBox>& view : g_views) {
            if (view->model() != model)
                continue;
            QVariant key = view->currentIndex() >= 0 ? view->currentData() : QVariant();
            if (!key.isValid() && clientlist::PendingChoice(view) != 0)
                key = clientlist::PendingChoice(view);  // its client not read yet when the list was filled as read
            m_kept.append({view, key});
            m_blockers.push_back(std::make_unique<QSignalBlocker>(view.data()));
        }
    }
    ~ChoicesKept()
    {
        for (const auto& [view, key] : m_kept)
            if (view && view->model() == m_model)
                view->setCurrentIndex(key.isValid() ? m_model->RowOfKey(key.toLongLong()) : -1);
    }
    ChoicesKept(const ChoicesKept&) = delete;
    ChoicesKept& operator=(const ChoicesKept&) = delete;

private:
    const ClientListModel* m_model;
    QList<std::pair<QPointer<QComboBox>, QVariant>> m_kept;
    std::vector<std::unique_ptr<QSignalBlocker>> m_blockers;
};

// The client lists drop down as a list below the box rather than as a menu
// over it: a menu-like popup measures the width and height of every item each
// time it opens, seconds over a large caseload, where a list lays out the
// rows it shows.
class ListPopupStyle : public QProxyStyle {
public:
    explicit ListPopupStyle(QObject* owner) : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// Every client's item is one line of the list's font: the list lays out its
// rows without asking each item its size. The box does not measure every
// item for its own size either (a layout asks for it once the clients are
// in, seconds over a large caseload): its form gives it its width, and its
// height is the text's, as before.
void ShowsAsList(QComboBox* list)
{
    if (auto* view = qobject_cast<QListView*>(list->view()))
        view->setUniformItemSizes(true);
    if (list->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setIconSize(QSize(0, 0));  // no item has an icon: the box's height stays the text's
    }
    if (!dynamic_cast<ListPopupStyle*>(list->style())) {
        list->setStyle(new ListPopupStyle(list));
        // A new style makes the box measure its items again for its size:
        // done now, over the items it holds before the clients, not over
        // every client at its next layout.
        list->sizeHint();
        list->minimumSizeHint();
    }
}

// The drop-down as wide as the longest names need (the names of the most
// letters, measured: a handful, not every client).
void FitsLongestNames(QComboBox* list, const ClientListModel& model)
{
    QAbstractItemView* view = list->view();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const QString& text : model.LongestTexts(24))
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int margins = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view)
        + 4 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + metrics.averageCharWidth() * 2;
    view->setMinimumWidth(widest + margins);
}

// LIST shows the shared MODEL, its rows laid out ahead and as wide as its names need.
void ShowsModel(QComboBox* list, ClientListModel* model)
{
    if (list->model() == model)
        return;
    ShowsAsList(list);
    list->setModel(model);
    LayOutAhead(list);
    g_views.removeAll(nullptr);
    g_views.append(list);
    FitsLongestNames(list, *model);
}

void ListsFitLongestNames(const ClientListModel& model)
{
    g_views.removeAll(nullptr);
    for (const QPointer<QComboBox>& view : std::as_const(g_views))
        if (view->model() == &model)
            FitsLongestNames(view, model);
}

} // namespace

int ClientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QModelIndex ClientListModel::index(int row, int column, const QModelIndex& parent) const
{
    const bool listed = !parent.isValid() && column == 0 && row >= 0 && row < static_cast<int>(m_rows.size());
    return listed ? createIndex(row, column) : QModelIndex();
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const auto row = static_cast<size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_rows.Text(row);
    case Qt::UserRole: return m_rows.Key(row);
    default: return {};
    }
}

namespace {

// Look-ups answered by a walk down the items before the index is built.
constexpr int kWalksBeforeIndex = 4;

quint64 IndexSlot(quint32 key, int shift)
{
    return (key * UINT64_C(0x9E3779B97F4A7C15)) >> shift;
}

} // namespace

void ClientListModel::Indexed() const
{
    if (m_indexValid)
        return;
    // Twice as many slots as items, at least: a look-up probes a slot or two.
    int bits = 4;
    while ((size_t(1) << bits) < m_rows.size() * 2)
        ++bits;
    const size_t slotCount = size_t(1) << bits, mask = slotCount - 1;
    const int shift = 64 - bits;
    m_index.clear();
    quint64* table = m_index.growZeroed(slotCount);
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const auto key = static_cast<quint32>(m_rows.Key(row));
        for (size_t slot = IndexSlot(key, shift);; slot = (slot + 1) & mask) {
            if (table[slot] == 0) {
                table[slot] = (quint64(key) << 32) | static_cast<quint32>(row + 1);
                break;
            }
            if (table[slot] >> 32 == key)
                break;  // the first item of a key is the one found
        }
    }
    m_indexValid = true;
}

int ClientListModel::RowOfKey(qint64 key) const
{
    if (key < std::numeric_limits<qint32>::min() || key > std::numeric_limits<qint32>::max())
        return -1;  // no item holds it
    if (!m_indexValid && m_walks < kWalksBeforeIndex) {
        ++m_walks;
        const size_t row = m_rows.FirstRowOf(static_cast<qint32>(key));
        return row < m_rows.size() ? static_cast<int>(row) : -1;
    }
    Indexed();
    const size_t slotCount = m_index.size(), mask = slotCount - 1;
    const int shift = 64 - std::countr_zero(slotCount);
    const auto wanted = static_cast<quint32>(static_cast<qint32>(key));
    for (size_t slot = IndexSlot(wanted, shift);; slot = (slot + 1) & mask) {
        const quint64 entry = m_index[slot];
        if (entry == 0)
            return -1;
        if (entry >> 32 == wanted)
            return static_cast<int>(static_cast<quint32>(entry) - 1);
    }
}

QStringList ClientListModel::LongestTexts(int count) const
{
    if (count == m_longestCount && m_longestSeen == m_rows.size())
        return m_longest;
    if (count <= 0)
        return {};
    if (count != m_longestCount) {
        m_longestRows.clear();
        m_longestSeen = 0;
    }
    // A text has no more characters than bytes: only the few whose bytes
    // could make the cut are counted; rows appended since are looked at alone.
    std::vector<std::pair<qsizetype, size_t>>& longest = m_longestRows;
    const auto full = [&] { return static_cast<int>(longest.size()) == count; };
    for (size_t row = m_longestSeen; row < m_rows.size(); ++row) {
        if (full() && m_rows.Utf8(row).size() <= longest.back().first)
            continue;
        const qsizetype length = m_rows.TextLength(row);
        if (full() && length <= longest.back().first)
            continue;
        const auto at = std::upper_bound(longest.begin(), longest.end(), length,
                                         [](qsizetype l, const std::pair<qsizetype, size_t>& i) { return l > i.first; });
        longest.insert(at, {length, row});
        if (static_cast<int>(longest.size()) > count)
            longest.pop_back();
    }
    m_longestSeen = m_rows.size();
    QStringList texts;
    for (const auto& item : longest)
        texts << m_rows.Text(item.second);
    m_longest = texts;
    m_longestCount = count;
    return texts;
}

int ClientListModel::SortedRow(const QString& text, const NameOrder& order) const
{
    // The first row whose client sorts after the one put.
    size_t low = 0, high = m_rows.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        const std::optional<int> stored = order ? order(m_rows.Key(mid)) : std::nullopt;
        if (stored ? *stored > 0 : SortsBefore(text, m_rows.Text(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return static_cast<int>(low);
}

void ClientListModel::Clear()
{
    beginResetModel();
    m_filledBy = nullptr;
    m_rows = Rows();
    m_index.clear();
    m_indexValid = false;
    m_walks = 0;
    m_longestCount = -1;
    endResetModel();
}

void ClientListModel::Replace(Rows rows)
{
    beginResetModel();
    m_filledBy = nullptr;
    m_rows = std::move(rows);
    m_index.clear();
    m_indexValid = false;
    m_walks = 0;
    m_longestCount = -1;
    endResetModel();
}

void ClientListModel::BeginFilling(const void* by, size_t reserve)
{
    Clear();
    m_rows.Reserve(reserve);
    m_filledBy = by;
}

bool ClientListModel::Append(const Rows& rows)
{
    if (rows.empty())
        return true;
    if (!m_rows.HasRoomFor(rows))
        return false;  // checked before the views hear of them: all of them, or none
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.AppendAll(rows);
    m_indexValid = false;
    m_walks = 0;
    endInsertRows();  // the longest texts kept: the rows appended are looked at alone
    return true;
}

void ClientListModel::Put(int key, const QString& text, const NameOrder& order)
{
    const int at = RowOfKey(key);
    const QByteArray utf8 = text.toUtf8();
    if (at >= 0 && m_rows.Utf8(static_cast<size_t>(at)) == utf8)
        return;
    ChoicesKept kept(this);
    if (at >= 0) {
        beginRemoveRows({}, at, at);
        m_rows.Erase(static_cast<size_t>(at));
        m_indexValid = false;
        m_walks = 0;
        m_longestCount = -1;
        endRemoveRows();
    }
    if (text.isEmpty() || !m_rows.HasRoomFor(utf8.size()))
        return;
    const int row = SortedRow(text, order);
    beginInsertRows({}, row, row);
    m_rows.Insert(static_cast<size_t>(row), key, utf8);
    m_indexValid = false;
    m_walks = 0;
    m_longestCount = -1;
    endInsertRows();
}

namespace {

// A statement that costs nothing finds a lost connection before the list is
// let go (a count of the clients would walk a whole index: half a second at a
// million clients). Throws as the statement fails.
void ProbeConnection(const Session& session)
{
    session.gDataConnection->Run(
        session.gDataConnection->Engine().ProbeStatement(QStringLiteral("INTAKE"), QStringLiteral("SocSecNo")), {}, true);
}

int g_lastRead = -1;  // what the last reading of the whole list answered
quint64 g_wholeReadings = 0;  // how often the whole list was read

int Answer(const ClientListModel::Rows& rows) { return rows.read == ClientListModel::Rows::Read::Complete ? 0 : -1; }

// Reads every client's item (room made for RESERVE of them), as the client
// list's statement lists them.
using ListReading = std::function<ClientListModel::Rows(qsizetype reserve)>;

ClientListModel::Rows ReadByListStatement(const Session& session, qsizetype reserve)
{
    return ReadClientRows(session, ClientListSql(), {}, reserve);
}

// Reads every client into the shared list through READ. The list read
// before is let go first, so that a large caseload is never held twice; it
// stays when the data connection cannot be reached (false: READ not run).
bool ReadWholeList(const Session& session, const QString& connection, const ListReading& read = {})
{
    try {
        ProbeConnection(session);
    } catch (const DataError& e) {
        // Lost and not to be had again now: the list keeps what it had.
        if (platform::CauseOf(e) == platform::FailureCause::ConnectionLost) {
            g_lastRead = -1;
            return false;
        }
    }
    // Taken before the rows: a change made while they are read is seen at
    // the next check.
    platform::ChangeMark mark = clientlist::ClientsChangeMark(session, true);
    ChoicesKept kept(g_list.get());
    // Read again, the list has about as many clients as before: room for
    // them is made at once rather than grown (and copied) as they come.
    const qsizetype before = g_list->rowCount();
    g_list->Clear();
    const qsizetype reserve = before + before / 64;
    clientlist::TakeWholeList(connection, read ? read(reserve) : ReadByListStatement(session, reserve), std::move(mark));
    return true;
}

} // namespace

namespace clientlist {

QString OpenDataConnection(const Session& session)
{
    return session.gDataConnection && session.gDataConnection->IsOpen() ? session.gDataConnection->Database().connectionName() : QString();
}

ClientListModel* ListModel()
{
    if (!g_list) {
        g_list = std::make_unique<ClientListModel>();
        static const bool goesWithApplication = [] {
            qAddPostRoutine([] { g_list.reset(); });
            return true;
        }();
        Q_UNUSED(goesWithApplication);
    }
    return g_list.get();
}

QString ListOf() { return g_listOf; }

void ReadWholeAtNextUse() { g_listOf.clear(); }

quint64 WholeReadings() { return g_wholeReadings; }

QVariantList MarkShown() { return g_changeMark; }

platform::ChangeMark ClientsChangeMark(const Session& session, bool rowsToBeRead)
{
    try {
        return platform::TakeChangeMark(*session.gDataConnection, QStringLiteral("Intake"), QStringLiteral("SocSecNo"), rowsToBeRead);
    } catch (const DataError&) {
        return {};
    }
}

void PutClient(int key, const QString& text, const ClientListModel::NameOrder& order)
{
    ListModel()->Put(key, text, order);
    ListsFitLongestNames(*g_list);
}

void TakeReadingOf(const QString& connection, const ClientRows& how, platform::ChangeMark mark)
{
    g_listOf = connection;
    ++g_wholeReadings;
    g_lastRead = Answer(how);
    // A list read only in part is read again at the next check.
    if (mark.rowsAt >= 0 && mark.rowsAt < mark.values.size())
        mark.values[mark.rowsAt] = how.statementRows;
    g_changeMark = g_lastRead == 0 ? mark.values : QVariantList();
}

void ShowsList(QComboBox* list) { ShowsModel(list, ListModel()); }

void FitListsToLongestNames() { ListsFitLongestNames(*ListModel()); }

QList<QPointer<QComboBox>> ListViews()
{
    g_views.removeAll(nullptr);
    return g_views;
}

void TakeWholeList(const QString& connection, ClientRows rows, platform::ChangeMark mark)
{
    ClientListModel* list = ListModel();
    {
        ChoicesKept kept(list);
        list->Clear();
        TakeReadingOf(connection, rows, std::move(mark));
        list->Replace(std::move(rows));
    }
    ForgetPendingChoices();
    ListsFitLongestNames(*list);
}

} // namespace clientlist

ClientListModel* SharedClientList(const Session& session)
{
    const QString connection = OpenDataConnection(session);
    if (connection.isEmpty())
        return nullptr;
    ListModel();
    if (g_listOf != connection)
        ReadWholeList(session, connection);
    return g_list.get();
}

bool ClientListRead(const Session& session)
{
    const QString connection = OpenDataConnection(session);
    return g_list && !connection.isEmpty() && g_listOf == connection;
}

int ReloadClientListWith(const Session& session, const std::function<void(const ClientRowSink& add)>& read)
{
    const QString connection = OpenDataConnection(session);
    const ClientRowSink none = [](const platform::HandleValue*) {};
    bool readHere = false;
    std::exception_ptr failure;
    if (!connection.isEmpty()) {
        ListModel();
        readHere = ReadWholeList(session, connection, [&read, &failure](qsizetype reserve) {
            ClientListModel::Rows rows;
            rows.Reserve(static_cast<size_t>(std::max<qsizetype>(reserve, 0)));
            try {
                read([&rows](const platform::HandleValue* values) {
                    ++rows.statementRows;
                    AddClientRow(rows, values[0], values[1]);
                });
                if (rows.statementRows == 0)
                    rows.read = ClientListModel::Rows::Read::Stopped;  // as a reading of no client answers
            } catch (const DataError&) {
                rows.read = ClientListModel::Rows::Read::Failed;
                failure = std::current_exception();
            }
            return rows;
        });
    }
    if (!readHere)
        read(none);  // what else the statement gives is still read; the list keeps what it had
    if (failure)
        std::rethrow_exception(failure);
    return readHere ? g_lastRead : -1;
}

int ReloadClientList(const Session& session)
{
    const QString before = g_listOf;
    if (!SharedClientList(session))
        return -1;
    if (before == g_listOf)
        ReadWholeList(session, g_listOf);  // not just read for a new connection
    return g_lastRead;
}

int ShowClientList(const Session& session, QComboBox* list)
{
    ClientListModel* model = SharedClientList(session);
    if (!model) {
        list->setCurrentIndex(-1);
        return -1;
    }
    ShowsModel(list, model);
    list->setCurrentIndex(-1);
    return g_lastRead;
}
