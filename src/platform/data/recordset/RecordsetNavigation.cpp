// Moving through a record set, bookmarks, and reading its fields.
#include "platform/data/recordset/Recordset.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/RecordsetValues.h"

namespace platform {

using namespace recordset;

bool Recordset::Eof() const
{
    RequireOpen();
    if (m_editMode == adEditAdd)
        return false;
    // The position runs from -1 (before the first row) to rows() (past the last). An empty set
    // answers true to both Eof and Bof.
    return (m_store.rows() == 0) || m_pos >= m_store.rows();
}

bool Recordset::Bof() const
{
    RequireOpen();
    if (m_editMode == adEditAdd)
        return false;
    return (m_store.rows() == 0) || m_pos < 0;
}

void Recordset::MoveFirst()
{
    RequireOpen();
    // A row being edited is saved before the position changes; if Update throws, the move is not
    // made. The other moves do the same.
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = (m_store.rows() == 0) ? 0 : m_store.rows() - 1;
}

void Recordset::MoveNext()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    if (m_currentDeleted) {  // the row after the deleted one now stands at its place
        m_currentDeleted = false;
        return;
    }
    // A step from the last row lands past it, where Eof is true; only a further step throws.
    if (Eof())
        throw NoCurrentRecord();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    // The position already stands on the row after the deleted one, so the row before is m_pos -
    // 1. With the first row deleted this gives -1, which is Bof.
    if (m_currentDeleted) {
        m_currentDeleted = false;
        m_pos = std::max(-1L, m_pos - 1);
        return;
    }
    if (Bof())
        throw NoCurrentRecord();
    --m_pos;
}

void Recordset::Move(long count)
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    if (count == 0)
        return;
    if ((m_store.rows() == 0))
        throw NoCurrentRecord();
    m_currentDeleted = false;
    const long target = m_pos + count;
    // Too large a count stops at an end instead of throwing: with 10 rows and m_pos 7, Move(5)
    // aims at 12 and stops at 10 (Eof), and Move(-20) stops at -1 (Bof).
    m_pos = std::clamp(target, -1L, m_store.rows());
}

long Recordset::RecordCount() const
{
    RequireOpen();
    return m_store.rows();
}

// Counts from 1, and gives -1 where there is no stored row to number: an empty set, either end, or
// a row being added.
long Recordset::AbsolutePosition() const
{
    RequireOpen();
    if ((m_store.rows() == 0) || m_pos < 0 || m_pos >= m_store.rows() || m_editMode == adEditAdd)
        return -1;
    return m_pos + 1;
}

void Recordset::SetAbsolutePosition(long position)
{
    RequireOpen();
    // Checked before Update, so a wrong position throws without saving the pending edit.
    if (position < 1 || position > m_store.rows())
        throw NoCurrentRecord();
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = position - 1;
}

// The bookmark is the row's id and not its position, so it still finds the row after others are
// deleted. A row being added has no id yet.
QVariant Recordset::Bookmark() const
{
    RequireCurrent();
    if (m_editMode == adEditAdd)
        throw NoCurrentRecord();
    return QVariant::fromValue<qint64>(m_store.IdOf(m_pos));
}

int Recordset::IndexOfId(qint64 id) const
{
    return static_cast<int>(m_store.RowOf(id));
}

void Recordset::SetBookmark(const QVariant& bookmark)
{
    RequireOpen();
    bool ok = false;
    const qint64 id = bookmark.toLongLong(&ok);
    // A value that is no number, an id never issued and the id of a deleted row all end as -1 and
    // throw before a pending edit is saved.
    const int index = ok ? IndexOfId(id) : -1;
    if (index < 0)
        throw DataError(err::BookmarkInvalid, QStringLiteral("Not a valid bookmark."), QStringLiteral("Recordset"));
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = index;
}

int Recordset::FieldCount() const
{
    RequireOpen();
    return static_cast<int>(m_fields.size());
}

QString Recordset::FieldName(int index) const
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    return m_fields[index].name;
}

// Works before the set is open: LoadKeyset looks up the key column while m_open is still false.
// Only the asked name is lowered here, so m_fieldIndex must hold lower-case names. Gives -1 for an
// unknown name.
int Recordset::FieldIndex(const QString& name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

const ColumnInfo& Recordset::FieldInfo(int index) const
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    return m_fields[index].info;
}

QString Recordset::FieldBaseTable(int index) const
{
    FieldInfo(index);  // open, and a field it has
    return m_fields[index].table;
}

QVariant Recordset::ToFieldValue(int field, const QVariant& stored) const
{
    if (stored.isNull())
        return QVariant();
    switch (m_fields[field].info.kind) {
    case ColumnKind::DateTime:
        return StoredDate(stored);
    case ColumnKind::YesNo:
        // Any non-zero number reads as -1, so a stored 1 and a stored -1 give the same value.
        return stored.toLongLong() != 0 ? -1 : 0;
    default:
        return stored;
    }
}

// Inline, always: the walk asks for every cell through Value, which takes it
// in here; as a call of its own it cost as much again as the cell.
inline __attribute__((always_inline)) QVariant Recordset::StoredValue(long row, int index) const
{
    // Must run before the cell is looked at: for another column of an absent row KeyCell reads the
    // whole row, and only then has the slot any cells.
    if (m_store.keyset && m_store.KeyCell(row, index))  // the key of a row not read yet
        return ToFieldValue(index, m_store.CellValue(row, index));
    // The cell read here once: numbers, texts and dates straight from the store.
    const size_t slot = m_store.Slot(row);
    const quint32 cell = m_store.CellAt(slot, index);
    const ColumnKind kind = m_fields[index].info.kind;
    switch (Store::TypeOf(cell)) {
    case Null:
        return QVariant();
    case SmallInt: {
        const qint32 value = Store::SmallIntOf(cell);
        if (kind == ColumnKind::YesNo)
            return value != 0 ? -1 : 0;
        // A number in a date field drops to the general way at the end, where StoredDate handles
        // it.
        if (kind != ColumnKind::DateTime)
            return QVariant(qlonglong(value));  // the same value as fromValue, without its general path
        break;
    }
    case Day:
        if (kind == ColumnKind::DateTime)
            return QDate::fromJulianDay(Store::DayOf(cell));
        break;
    case Text: {
        size_t length = 0;
        const char* text = ReadLengthPrefix(m_store.BytesOf(slot, cell), &length);
        if (kind == ColumnKind::DateTime) {
            QVariant date = StorageFormDate(text, static_cast<qsizetype>(length));
            if (date.isValid())  // a date, or none at all
                return date;
        } else if (kind != ColumnKind::YesNo) {
            return QString::fromUtf8(text, static_cast<qsizetype>(length));  // a text as it is stored
        }
        break;
    }
    default:
        break;
    }
    return ToFieldValue(index, m_store.CellValue(row, index));
}

QVariant Recordset::Value(int index) const
{
    // A set read whole with nothing edited or taken out (a walk asks for
    // every cell of every row) passes the checks at once.
    const bool plain = m_open && m_editMode == adEditNone && !m_currentDeleted && m_pos >= 0 && m_pos < m_store.rows()
        && index >= 0 && index < m_fields.size() && index < m_store.columns;
    // A failed check is not yet an error: the steps below go through the cases one by one and
    // throw the matching exception, or take the value from the row being edited.
    if (plain)
        return StoredValue(m_pos, index);
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    RequireCurrent();
    if (m_editMode != adEditNone)
        return ToFieldValue(index, m_editValues[index]);
    return ValueAt(m_pos, index);
}

// Gives NULL instead of throwing for a row or field outside the set, and reads the store even
// while a row is being edited.
QVariant Recordset::ValueAt(long row, int index) const
{
    if (row < 0 || row >= m_store.rows() || index < 0 || index >= m_store.columns)
        return QVariant();
    return StoredValue(row, index);
}

QVariant Recordset::Value(const QString& field) const
{
    RequireOpen();
    const int index = FieldIndex(field);
    if (index < 0)
        throw FieldNotFound(field);
    return Value(index);
}

} // namespace platform
