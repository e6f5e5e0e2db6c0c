#include "forms/ClientList.h"

#include "forms/FormsData.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/HandleRows.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QSqlQuery>
#include <QSignalBlocker>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using platform::DataError;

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
// rows without asking each item its size.
void ShowsAsList(QComboBox* list)
{
    if (auto* view = qobject_cast<QListView*>(list->view()))
        view->setUniformItemSizes(true);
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
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_items.size()))
        return {};
    const Item& item = m_items[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return TextOf(item).toString();
    case Qt::UserRole: return item.key;
    default: return {};
    }
}

void ClientListModel::Indexed() const
{
    if (m_rowsValid)
        return;
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(m_items.size()));
    for (size_t row = 0; row < m_items.size(); ++row)
        if (!m_rows.contains(m_items[row].key))
            m_rows.insert(m_items[row].key, static_cast<int>(row));  // the first item of a key
    m_rowsValid = true;
}

QStringList ClientListModel::LongestTexts(int count) const
{
    std::vector<const Item*> longest;
    for (const Item& item : m_items) {
        if (static_cast<int>(longest.size()) == count && item.textLength <= longest.back()->textLength)
            continue;
        const auto at = std::upper_bound(longest.begin(), longest.end(), item.textLength,
                                         [](int length, const Item* i) { return length > i->textLength; });
        longest.insert(at, &item);
        if (static_cast<int>(longest.size()) > count)
            longest.pop_back();
    }
    QStringList texts;
    for (const Item* item : longest)
        texts << TextOf(*item).toString();
    return texts;
}

int ClientListModel::RowOfKey(qint64 key) const
{
    Indexed();
    return m_rows.value(key, -1);
}

int ClientListModel::SortedRow(const QString& text) const
{
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), text,
                                     [this](const QString& t, const Item& i) { return SortsBefore(t, TextOf(i)); });
    return static_cast<int>(at - m_items.begin());
}

void ClientListModel::Clear()
{
    beginResetModel();
    m_texts = QString();
    m_items = std::vector<Item>();
    m_rows = QHash<qint64, int>();
    m_rowsValid = false;
    endResetModel();
}

void ClientListModel::Replace(Rows rows)
{
    beginResetModel();
    m_texts = std::move(rows.texts);
    m_items = std::move(rows.items);
    m_rowsValid = false;
    endResetModel();
}

void ClientListModel::Put(int key, const QString& text)
{
    const int at = RowOfKey(key);
    if (at >= 0 && TextOf(m_items[static_cast<size_t>(at)]) == text)
        return;
    ChoicesKept kept(this);
    if (at >= 0) {
        beginRemoveRows({}, at, at);
        m_items.erase(m_items.begin() + at);
        m_rowsValid = false;
        endRemoveRows();
    }
    if (text.isEmpty())
        return;
    const int row = SortedRow(text);
    beginInsertRows({}, row, row);
    m_items.insert(m_items.begin() + row, Item{m_texts.size(), static_cast<int>(text.size()), key});
    m_texts += text;
    m_rowsValid = false;
    endInsertRows();
}

namespace {

enum class KeyRead { Listed, NotListable };

// The row's key as the list holds it. A text of up to nine digits (every
// Social Security number) is read as the whole number it is; any other value
// as a number where it is one (rounded), 0 where it is none. A null key, or a
// number outside 32 bits, cannot be listed.
// The key of a number of up to nine digits written as text, the way nearly
// every client's number is stored; none for any other text.
std::optional<int> DigitsKey(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

KeyRead ReadKey(const QVariant& value, int& key)
{
    if (value.isNull())
        return KeyRead::NotListable;
    const QString text = value.toString();
    if (const std::optional<int> number = DigitsKey(text)) {
        key = *number;
        return KeyRead::Listed;
    }
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    if (numeric && (number > std::numeric_limits<qint32>::max() || number < std::numeric_limits<qint32>::min()))
        return KeyRead::NotListable;
    key = numeric ? static_cast<int>(std::nearbyint(number)) : 0;
    return KeyRead::Listed;
}

// A statement that costs nothing finds a lost connection before the list is
// let go (a count of the clients would walk a whole index: half a second at a
// million clients). Throws as the statement fails.
void ProbeConnection()
{
    gDataConnection->Run(
        gDataConnection->Engine().ProbeStatement(QStringLiteral("INTAKE"), QStringLiteral("SocSecNo")), {}, true);
}

ClientListModel::Rows::Read FailureRead(const DataError& e)
{
    // Lost and not to be had again now: as a connection that cannot be
    // reached, the list keeps its items.
    return platform::CauseOf(e) == platform::FailureCause::ConnectionLost ? ClientListModel::Rows::Read::NoConnection
                                                      : ClientListModel::Rows::Read::Failed;
}

} // namespace

namespace {

// The row's key as ReadKey reads it, from the value as the file database holds it.
KeyRead ReadKey(const platform::HandleValue& value, int& key)
{
    using Kind = platform::HandleValue::Kind;
    switch (value.kind) {
    case Kind::Null: return KeyRead::NotListable;
    case Kind::Integer: return ReadKey(QVariant(value.integer), key);
    case Kind::Real: return ReadKey(QVariant(value.real), key);
    case Kind::Text: break;
    }
    const QStringView text = value.text;
    if (const std::optional<int> number = DigitsKey(text)) {
        key = *number;
        return KeyRead::Listed;
    }
    return ReadKey(QVariant(text.toString()), key);
}

// Adds the row of KEY and DISPLAY (its text before trimming) as the list
// holds it; false when the reading stops there.
bool AddRow(ClientListModel::Rows& rows, KeyRead read, int key, QStringView display)
{
    if (read == KeyRead::NotListable) {
        rows.read = ClientListModel::Rows::Read::Stopped;
        return false;
    }
    const QStringView trimmed = display.trimmed();
    rows.items.push_back({rows.texts.size(), static_cast<int>(trimmed.size()), key});
    rows.texts += trimmed;
    return true;
}

// The whole list read straight from the file database's statement.
bool ReadByHandle(const QString& statement, ClientListModel::Rows& rows)
{
    bool any = false;
    platform::ReadByHandle(*gDataConnection, CleanSQL(statement), 2, [&rows, &any](const platform::HandleValue* values) {
        any = true;
        const platform::HandleValue& display = values[1];
        QString number;  // a name stored as a number, as the driver shows it
        QStringView text = display.text;
        if (display.kind == platform::HandleValue::Kind::Null)
            return true;
        if (display.kind == platform::HandleValue::Kind::Integer)
            text = number = QString::number(display.integer);
        else if (display.kind == platform::HandleValue::Kind::Real)
            text = number = QVariant(display.real).toString();
        if (text.isEmpty())
            return true;
        int key = 0;
        const KeyRead read = ReadKey(values[0], key);
        return AddRow(rows, read, key, text);
    });
    return any;
}

} // namespace

ClientListModel::Rows ReadClientRows(const QString& statement, const QVariantList& parameters, qsizetype reserve)
{
    ClientListModel::Rows rows;
    if (!gDataConnection || !gDataConnection->IsOpen()) {
        rows.read = ClientListModel::Rows::Read::NoConnection;
        return rows;
    }
    rows.items.reserve(static_cast<size_t>(reserve));
    rows.texts.reserve(reserve * 16);  // "Last, First" of most clients
    try {
        bool any = false;
        if (parameters.isEmpty() && platform::ReadsByHandle(*gDataConnection)) {
            any = ReadByHandle(statement, rows);
        } else {
            QSqlQuery query = gDataConnection->Run(CleanSQL(statement), parameters, true);
            while (query.next()) {
                any = true;
                const QVariant display = query.value(1);
                if (display.isNull())
                    continue;
                const QString text = display.toString();
                if (text.isEmpty())
                    continue;
                int key = 0;
                const KeyRead read = ReadKey(query.value(0), key);
                if (!AddRow(rows, read, key, text))
                    return rows;
            }
        }
        if (!any)
            rows.read = ClientListModel::Rows::Read::Stopped;
    } catch (const DataError& e) {
        rows.read = FailureRead(e);
    }
    return rows;
}

namespace {

int g_lastRead = -1;  // what the last reading of the whole list answered

int Answer(const ClientListModel::Rows& rows) { return rows.read == ClientListModel::Rows::Read::Complete ? 0 : -1; }

// Reads every client into the shared list. The list read before is let go
// first, so that a large caseload is never held twice; it stays when the
// data connection cannot be reached.
void ReadWholeList(const QString& connection)
{
    try {
        ProbeConnection();
    } catch (const DataError& e) {
        if (FailureRead(e) == ClientListModel::Rows::Read::NoConnection) {
            g_lastRead = -1;  // the list keeps what it had
            return;
        }
    }
    ChoicesKept kept(g_list.get());
    // Read again, the list has about as many clients as before: room for
    // them is made at once rather than grown (and copied) as they come.
    const qsizetype before = g_list->rowCount();
    g_list->Clear();
    ClientListModel::Rows rows = ReadClientRows(ClientListSql(), {}, before + before / 64);
    g_listOf = connection;
    g_lastRead = Answer(rows);
    g_list->Replace(std::move(rows));
    ListsFitLongestNames(*g_list);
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

bool ClientListRead()
{
    const QString connection = OpenDataConnection();
    return g_list && !connection.isEmpty() && g_listOf == connection;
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
        ShowsAsList(list);
        list->setModel(model);
        g_views.removeAll(nullptr);
        g_views.append(list);
        FitsLongestNames(list, *model);
    }
    list->setCurrentIndex(-1);
    return g_lastRead;
}

void ClientListChanged(const QString& socSecNo)
{
    if (!g_list || g_listOf != OpenDataConnection())
        return;  // not read yet: it is read whole at its first use
    const ClientListModel::Rows rows = ReadClientRows(ClientListEntrySql(), {socSecNo}, 1);
    if (rows.read == ClientListModel::Rows::Read::NoConnection || rows.read == ClientListModel::Rows::Read::Failed)
        return;
    const int key = static_cast<int>(socSecNo.toLongLong());
    g_list->Put(key, rows.items.empty() ? QString() : rows.texts.mid(rows.items.front().textAt, rows.items.front().textLength));
    ListsFitLongestNames(*g_list);
}
