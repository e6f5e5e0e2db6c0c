#include "forms/ClientList.h"

#include "forms/FormsData.h"
#include "platform/data/Connection.h"
#include "state/DataAccessState.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<ClientListModel> g_list;
QString g_listOf;  // the data connection the shared list was read from
QList<QPointer<QComboBox>> g_views;

QString OpenDataConnection()
{
    return gDataConnection && gDataConnection->IsOpen() ? gDataConnection->Database().connectionName() : QString();
}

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
            const QVariant key = view->currentIndex() >= 0 ? view->currentData() : QVariant();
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

int Answer(const SelectionRows& rows) { return rows.read == SelectionRows::Read::Complete ? 0 : -1; }

std::vector<ClientListModel::Entry> Entries(SelectionRows rows)
{
    std::vector<ClientListModel::Entry> entries;
    entries.reserve(static_cast<size_t>(rows.items.size()));
    for (SelectionItem& item : rows.items)
        entries.push_back({std::move(item.text), item.key});
    return entries;
}

} // namespace

int ClientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_entries.size()))
        return {};
    const Entry& entry = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return entry.text;
    case Qt::UserRole: return entry.key;
    default: return {};
    }
}

void ClientListModel::Indexed() const
{
    if (m_rowsValid)
        return;
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(m_entries.size()));
    for (size_t row = 0; row < m_entries.size(); ++row)
        if (!m_rows.contains(m_entries[row].key))
            m_rows.insert(m_entries[row].key, static_cast<int>(row));  // the first item of a key
    m_rowsValid = true;
}

int ClientListModel::RowOfKey(qint64 key) const
{
    Indexed();
    return m_rows.value(key, -1);
}

int ClientListModel::SortedRow(const QString& text) const
{
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), text,
                                     [](const QString& t, const Entry& e) { return SortsBefore(t, e.text); });
    return static_cast<int>(at - m_entries.begin());
}

void ClientListModel::Replace(std::vector<Entry> entries)
{
    ChoicesKept kept(this);
    beginResetModel();
    m_entries = std::move(entries);
    m_rowsValid = false;
    endResetModel();
}

void ClientListModel::Put(int key, const QString& text)
{
    const int at = RowOfKey(key);
    if (at >= 0 && m_entries[static_cast<size_t>(at)].text == text)
        return;
    ChoicesKept kept(this);
    if (at >= 0) {
        beginRemoveRows({}, at, at);
        m_entries.erase(m_entries.begin() + at);
        m_rowsValid = false;
        endRemoveRows();
    }
    if (text.isEmpty())
        return;
    const int row = SortedRow(text);
    beginInsertRows({}, row, row);
    m_entries.insert(m_entries.begin() + row, Entry{text, key});
    m_rowsValid = false;
    endInsertRows();
}

namespace {

int g_lastRead = -1;  // what the last reading of the whole list answered

// Reads every client into the shared list, on the lists' connection.
void ReadWholeList(const QString& connection)
{
    const SelectionRows rows = ReadSelectionList(gDataConnect, ClientListSql(), QStringLiteral("SocSecNo"),
                                                 QStringLiteral("ClientName"));
    if (rows.read == SelectionRows::Read::NoConnection) {
        g_lastRead = -1;  // the list keeps what it had
        return;
    }
    g_listOf = connection;
    g_lastRead = Answer(rows);
    g_list->Replace(Entries(rows));
}

} // namespace

ClientListModel* SharedClientList()
{
    const QString connection = OpenDataConnection();
    if (connection.isEmpty())
        return nullptr;
    if (!g_list) {
        g_list = std::make_unique<ClientListModel>();
        static const bool goesWithApplication = [] {
            qAddPostRoutine([] { g_list.reset(); });
            return true;
        }();
        Q_UNUSED(goesWithApplication);
    }
    if (g_listOf != connection)
        ReadWholeList(connection);
    return g_list.get();
}

int ReloadClientList()
{
    const QString before = g_listOf;
    if (!SharedClientList())
        return -1;
    if (before == g_listOf)
        ReadWholeList(g_listOf);  // not just read for a new connection
    return g_lastRead;
}

int ShowClientList(QComboBox* list)
{
    ClientListModel* model = SharedClientList();
    if (!model) {
        list->setCurrentIndex(-1);
        return -1;
    }
    if (list->model() != model) {
        list->setModel(model);
        g_views.removeAll(nullptr);
        g_views.append(list);
    }
    list->setCurrentIndex(-1);
    return g_lastRead;
}

void ClientListChanged(const QString& socSecNo)
{
    if (!g_list || g_listOf != OpenDataConnection())
        return;  // not read yet: it is read whole at its first use
    const SelectionRows rows = ReadSelectionList(gDataConnect, ClientListEntrySql(), QStringLiteral("SocSecNo"),
                                                 QStringLiteral("ClientName"), {socSecNo});
    if (rows.read == SelectionRows::Read::NoConnection || rows.read == SelectionRows::Read::Failed)
        return;
    const int key = static_cast<int>(socSecNo.toLongLong());
    g_list->Put(key, rows.items.isEmpty() ? QString() : rows.items.first().text);
}
