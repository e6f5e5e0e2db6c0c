// A record set read by its keys: the open reads one column of every row, the
// rest of a row is read when the row is first asked for. A caseload of a
// million clients opens with a million keys, not a million whole rows.
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

#include <QHash>

namespace platform {

void Recordset::OpenKeyset(const QString& table, const QString& keyColumn, const QString& orderBy, Connection& connection,
                           LockType lock)
{
    if (m_open)
        throw DataError(3705, QStringLiteral("Operation is not allowed when the object is open."), QStringLiteral("Recordset"));
    auto keyset = std::make_unique<KeysetRows>();
    keyset->table = table;
    keyset->keyColumn = keyColumn;
    keyset->orderBy = orderBy;
    m_connection = &connection;
    m_source = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy);
    m_parameters.clear();
    m_cursor = adOpenKeyset;
    m_lock = lock;
    m_keyset = std::move(keyset);
    Load();
    m_open = true;
}

void Recordset::LoadKeyset()
{
    KeysetRows& keyset = *m_keyset;
    // The columns of the table, without a row.
    ReadRows(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(keyset.table));
    keyset.keyField = FieldIndex(keyset.keyColumn);
    if (keyset.keyField < 0)
        throw DataError(err::ItemNotFound, QStringLiteral("The key column %1 is not a column of %2.").arg(keyset.keyColumn, keyset.table),
                        QStringLiteral("Recordset"));
    Recordset keys;
    keys.Open(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(keyset.keyColumn, keyset.table, keyset.orderBy),
              *m_connection, adOpenStatic, adLockReadOnly);
    keyset.keys = std::move(keys.m_store);
    keyset.connection = m_connection;
    const long rows = keyset.keys.rows();
    keyset.absent = rows;
    qint64* ids = m_store.ids.grow(static_cast<size_t>(rows));
    quint64* firstCells = m_store.firstCells.grow(static_cast<size_t>(rows));
    quint64* bases = m_store.bases.grow(static_cast<size_t>(rows));
    for (long row = 0; row < rows; ++row) {
        ids[row] = row + 1;
        firstCells[row] = Store::kAbsent;
        bases[row] = 0;
    }
    m_nextId = rows + 1;
    m_store.keyset = &keyset;
    // The key's index is built at the first find: a form that opens on its
    // first row finds nothing.
}

const Recordset::Store& Recordset::Store::KeysetHolder(long row, int& field) const
{
    if (field == keyset->keyField) {
        field = 0;
        return keyset->keys;
    }
    keyset->Read(const_cast<Store&>(*this), row);
    return *this;
}

void Recordset::KeysetRows::Read(Store& into, long row)
{
    const QVariant key = keys.CellValue(row, 0);
    Recordset one;
    one.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), *connection, adOpenStatic,
             adLockReadOnly, {key});
    const bool found = one.m_store.rows() > 0 && one.m_store.columns == into.columns;
    into.PlaceRow(row);
    for (int i = 0; i < into.columns; ++i)
        into.SetCell(row, i, found ? one.m_store.CellValue(0, i) : (i == keyField ? key : QVariant()));
    --absent;
}

void Recordset::ReadAbsentRows()
{
    if (!m_keyset || m_keyset->absent == 0)
        return;
    KeysetRows& keyset = *m_keyset;
    QHash<QString, long> rowOfKey;
    for (long row = 0; row < m_store.rows(); ++row)
        if (m_store.firstCells[static_cast<size_t>(row)] == Store::kAbsent)
            rowOfKey.insert(keyset.keys.CellValue(row, 0).toString(), row);
    Recordset all;
    all.Open(QStringLiteral("SELECT * FROM %1").arg(keyset.table), *m_connection, adOpenStatic, adLockReadOnly);
    for (long at = 0; at < all.m_store.rows() && !rowOfKey.isEmpty(); ++at) {
        const auto it = rowOfKey.constFind(all.m_store.CellValue(at, keyset.keyField).toString());
        if (it == rowOfKey.constEnd())
            continue;  // added at another workstation since the keys were read
        const long row = it.value();
        m_store.PlaceRow(row);
        for (int i = 0; i < m_store.columns; ++i)
            m_store.SetCell(row, i, all.m_store.CellValue(at, i));
        --keyset.absent;
        rowOfKey.erase(it);
    }
    // Rows deleted at another workstation meanwhile: their key, the rest NULL.
    for (const long row : std::as_const(rowOfKey))
        keyset.Read(m_store, row);
}

} // namespace platform
