// The record set's rows: cells packed in pages of their own, and their values.
#include "platform/data/recordset/Recordset.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/RecordsetValues.h"

#include <QDate>

#include <algorithm>
#include <cstring>

namespace platform {

using namespace recordset;

// Appends a slot with cells for its columns. firstCells keeps the cell index plus 1, so 0 is left
// to mean a row not read yet: with 5 columns and 10 cells in use, the new row starts at cell 10
// and is noted as 11. The place is taken before the cells grow.
Recordset::Store::Place Recordset::Store::BeginRow()
{
    const Place place{cells.size(), arena.size()};
    firstCells.push_back(place.firstCell + 1);
    cells.grow(static_cast<size_t>(columns));
    bases.push_back(place.base);
    ++issued;
    return place;
}

// Gives cells to a slot that exists already, so issued and the bookmarks stay as they are. In a
// keyset, cells therefore lie in the order rows are read, and only firstCells leads to them.
void Recordset::Store::PlaceRow(long row)
{
    const size_t slot = Slot(row);
    firstCells[slot] = cells.size() + 1;
    cells.grow(static_cast<size_t>(columns));
    bases[slot] = arena.size();
}

// Only notes the bookmark as gone: slot, cells and bytes stay, so other rows keep their bookmarks.
// The list has to stay sorted, as IdAmongGone and RowOf search it by halves.
void Recordset::Store::EraseRow(long row)
{
    const qint64 id = IdOf(row);
    gone.insert(std::upper_bound(gone.begin(), gone.end(), id), id);
}

qint64 Recordset::Store::IdAmongGone(long row) const
{
    // The bookmark is row + 1 + the number of bookmarks gone below it: the
    // k-th bookmark gone (from 0) lies below it when gone[k] - k <= row + 1,
    // which holds for a leading run of them (gone[k] - k never falls).
    size_t low = 0, high = gone.size();
    // With 2 and 5 gone the rows carry 1, 3, 4, 6. For row 2, 2 - 0 <= 3 holds and 5 - 1 <= 3 does
    // not, so low ends at 1 and the bookmark is 2 + 1 + 1 = 4.
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (gone[mid] - static_cast<qint64>(mid) <= row + 1)
            low = mid + 1;
        else
            high = mid;
    }
    return row + 1 + static_cast<qint64>(low);
}

// The reverse of IdAmongGone: with 2 and 5 gone, id 4 has one gone id below it and gives row 4 - 1
// - 1 = 2. An id never issued or gone gives -1.
long Recordset::Store::RowOf(qint64 id) const
{
    if (id < 1 || id > issued)
        return -1;
    const auto it = std::lower_bound(gone.begin(), gone.end(), id);
    if (it != gone.end() && *it == id)
        return -1;
    return static_cast<long>(id - 1 - (it - gone.begin()));
}

// Returns the key column only for the key of an absent row. For another field of such a row it
// reads the whole row first and returns null, so the caller goes on to its cells. A const access
// may therefore run a statement, and throw.
const Recordset::KeyColumn* Recordset::Store::KeyCell(long row, int field) const
{
    if (!keyset || !Absent(row))
        return nullptr;
    if (field == keyset->keyField)
        return &keyset->keys;
    keyset->Read(const_cast<Store&>(*this), row);
    return nullptr;
}

Recordset::CellType Recordset::Store::TypeAt(long row, int field) const
{
    if (const KeyColumn* keys = KeyCell(row, field))
        return keys->Type(Slot(row));
    const CellType type = TypeOf(CellAt(Slot(row), field));
    // Day is a packing inside the store; TextAt writes it out, so callers of TypeAt need not know
    // it.
    return type == Day ? Text : type;
}

qint32 Recordset::Store::SmallIntAt(long row, int field) const
{
    if (const KeyColumn* keys = KeyCell(row, field))
        return static_cast<qint32>(keys->Integer(Slot(row)));
    return SmallIntOf(CellAt(Slot(row), field));
}

char* Recordset::Store::Bytes(const Place& at, int field, CellType type, size_t n)
{
    // Offsets count from the row's own base, so a cell's few bits need to reach across one row
    // only, not the whole arena. Beyond kMaxPayload the cell is left alone and null tells the
    // caller to use SetOther.
    const quint64 offset = arena.size() - at.base;
    if (offset > kMaxPayload)
        return nullptr;
    cells[at.firstCell + static_cast<size_t>(field)] = static_cast<quint32>(offset << kTypeBits) | type;
    return arena.grow(n);
}

void Recordset::Store::SetOther(const Place& at, int field, const QVariant& value)
{
    // The cell holds an index into others, so that list is bound by the payload too. This is
    // already the fallback of the other setters, so it can only throw.
    if (others.size() > kMaxPayload)
        throw std::length_error("too many values in a record set");
    cells[at.firstCell + static_cast<size_t>(field)] = static_cast<quint32>(others.size() << kTypeBits) | Other;
    others.push_back(value);
}

void Recordset::Store::SetWideInteger(const Place& at, int field, qint64 value)
{
    if (char* bytes = Bytes(at, field, Int64, sizeof value))
        std::memcpy(bytes, &value, sizeof value);
    else
        SetOther(at, field, QVariant::fromValue<qlonglong>(value));
}

void Recordset::Store::SetReal(const Place& at, int field, double value)
{
    if (char* bytes = Bytes(at, field, Real, sizeof value))
        std::memcpy(bytes, &value, sizeof value);
    else
        SetOther(at, field, value);
}

void Recordset::Store::SetText(const Place& at, int field, const char* text, size_t length)
{
    char prefix[10];
    const int n = WriteLengthPrefix(length, prefix);
    char* bytes = Bytes(at, field, Text, static_cast<size_t>(n) + length);
    if (!bytes) {
        // Out of reach of an offset, the text becomes a QString in others; TypeAt then gives Other
        // for it, not Text.
        SetOther(at, field, QString::fromUtf8(text, static_cast<qsizetype>(length)));
        return;
    }
    std::memcpy(bytes, prefix, static_cast<size_t>(n));
    if (length)
        std::memcpy(bytes + n, text, length);
}

void Recordset::Store::SetCell(const Place& at, int field, const QVariant& value)
{
    if (value.isNull()) {
        SetNull(at, field);
        return;
    }
    if (IsWholeNumber(value.typeId())) {
        SetInteger(at, field, value.toLongLong());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        SetReal(at, field, value.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        SetText(at, field, text.constData(), static_cast<size_t>(text.size()));
        break;
    }
    default:
        SetOther(at, field, value);
        break;
    }
}

// Valid only where TypeAt gives Text. A day is written into the one dayText buffer, which the next
// day read overwrites, so it must be used or copied before that.
const char* Recordset::Store::TextAt(long row, int field, size_t* length) const
{
    if (const KeyColumn* keys = KeyCell(row, field))
        return keys->TextOf(Slot(row), length);
    const size_t slot = Slot(row);
    const quint32 cell = CellAt(slot, field);
    if (TypeOf(cell) == Day) {
        int year = 0, month = 0, day = 0;
        QDate::fromJulianDay(DayOf(cell)).getDate(&year, &month, &day);
        // 5 March 2024 becomes 2024-03-05: each part is padded with zeros to its width and a dash
        // goes before the second and third, 4 + 1 + 2 + 1 + 2 = 10 characters. dayText must be
        // exactly that long, as its size is given as the length.
        const int parts[3][2] = {{year, 4}, {month, 2}, {day, 2}};
        char* out = dayText;
        for (const auto& [value, width] : parts) {
            if (out != dayText)
                *out++ = '-';
            for (int i = width - 1, v = value; i >= 0; --i, v /= 10)
                out[i] = static_cast<char>('0' + v % 10);
            out += width;
        }
        *length = sizeof dayText;
        return dayText;
    }
    return ReadLengthPrefix(BytesOf(slot, cell), length);
}

QVariant Recordset::Store::CellValue(long row, int field) const
{
    if (const KeyColumn* keys = KeyCell(row, field))
        return keys->Value(Slot(row));
    const size_t slot = Slot(row);
    const quint32 cell = CellAt(slot, field);
    const char* bytes = BytesOf(slot, cell);
    switch (TypeOf(cell)) {
    case SmallInt: return QVariant::fromValue<qlonglong>(SmallIntOf(cell));
    case Int64: {
        qint64 v = 0;
        std::memcpy(&v, bytes, sizeof v);
        return QVariant::fromValue<qlonglong>(v);
    }
    case Real: {
        double v = 0;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    case Text:
    case Day: {
        size_t length = 0;
        const char* text = TextAt(row, field, &length);
        return QString::fromUtf8(text, static_cast<qsizetype>(length));
    }
    case Other: return others[cell >> kTypeBits];
    default: return QVariant();
    }
}

QVariant Recordset::CellValue(long row, int field) const
{
    return m_store.CellValue(row, field);
}

QList<QVariant> Recordset::RowValues(long row) const
{
    QList<QVariant> values;
    values.reserve(m_store.columns);
    for (int i = 0; i < m_store.columns; ++i)
        values.append(CellValue(row, i));
    return values;
}

void Recordset::AppendRow(const QList<QVariant>& values)
{
    const long row = m_store.rows();
    m_store.BeginRow();
    for (int i = 0; i < m_store.columns; ++i)
        m_store.SetCell(row, i, values[i]);
    // A keyset needs a key word for the new slot too, or its keys would no longer line up with the
    // rows.
    if (m_keyset)
        m_keyset->keys.Set(m_store.Slot(row), values[m_keyset->keyField]);
    ReindexRow(row, nullptr);
}

void Recordset::StoreRow(long row, const QList<QVariant>& values)
{
    // Collected before the cells change, because they belong to the old values and could not be
    // worked out afterwards.
    const std::vector<std::pair<int, quint64>> oldEntries = IndexEntriesOf(row);
    if (m_keyset && m_store.Absent(row)) {
        // Not read yet (a table of its key alone): given its cells now.
        m_store.PlaceRow(row);
        --m_keyset->absent;
    }
    // The row's old bytes stay in the arena unused until the set is read again.
    m_store.RestartRow(row);
    for (int i = 0; i < m_store.columns; ++i)
        m_store.SetCell(row, i, values[i]);
    if (m_keyset)
        m_keyset->keys.Set(m_store.Slot(row), values[m_keyset->keyField]);
    ReindexRow(row, &oldEntries);
}

// storeBytes is what the pages and lists take up, valueBytes what the bare values would: 8 for a
// number, the length of a text, nothing for NULL.
Recordset::Footprint Recordset::MemoryUse() const
{
    Footprint f;
    const Store& s = m_store;
    f.storeBytes = qint64(s.cells.size() * sizeof(quint32) + s.bases.size() * sizeof(quint64) + s.arena.size()
                          + s.firstCells.size() * sizeof(quint64) + s.gone.size() * sizeof(qint64)
                          + s.others.size() * sizeof(QVariant));
    if (m_keyset) {
        const KeyColumn& keys = m_keyset->keys;
        f.storeBytes += qint64(keys.words.size() * sizeof(quint64) + keys.bytes.size()
                               + keys.others.size() * sizeof(QVariant));
    }
    for (long row = 0; row < m_store.rows(); ++row) {
        // Skipped before TypeAt is asked, which would read the row from the database; measuring
        // would otherwise load the whole table.
        if (m_store.Absent(row))
            continue;  // not read yet: only its key is held
        for (int field = 0; field < m_store.columns; ++field) {
            switch (m_store.TypeAt(row, field)) {
            case SmallInt:
            case Int64:
            case Real: f.valueBytes += 8; break;
            case Text: {
                size_t length = 0;
                m_store.TextAt(row, field, &length);
                f.valueBytes += qint64(length);
                break;
            }
            case Other: f.valueBytes += qint64(sizeof(QVariant)); break;
            default: break;
            }
        }
    }
    return f;
}

} // namespace platform
