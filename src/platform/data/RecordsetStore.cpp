// The record set's rows: cells packed in pages of their own, and their values.
#include "platform/data/Recordset.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/RecordsetValues.h"

#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

using namespace recordset;

// The starts of the new row's cells and bytes are the present ends of both arrays, so the first
// cell is taken before cells grows. firstCells, bases and ids each gain one entry, which keeps one
// row number valid in all three.
void Recordset::Store::BeginRow(qint64 id)
{
    firstCells.push_back(cells.size());
    cells.grow(static_cast<size_t>(columns));
    bases.push_back(arena.size());
    ids.push_back(id);
}

// Gives a row that is already listed fresh cells at the end of the store, while its id and its
// place stay. A keyset row passes through here when it is first read, which replaces its kAbsent
// mark.
void Recordset::Store::PlaceRow(long row)
{
    firstCells[static_cast<size_t>(row)] = cells.size();
    cells.grow(static_cast<size_t>(columns));
    bases[static_cast<size_t>(row)] = arena.size();
}

// Only the row's entries go. Its cells and bytes stay behind, because the other rows find theirs
// by absolute starts, and each later row's number drops by one.
void Recordset::Store::EraseRow(long row)
{
    firstCells.erase(static_cast<size_t>(row), 1);
    bases.erase(static_cast<size_t>(row), 1);
    ids.erase(static_cast<size_t>(row), 1);
}

size_t Recordset::MapBytes(size_t bytes)
{
    // Rounds up to whole pages: with pages of 4096 bytes, 5000 becomes 8192, 8192 stays and 0
    // stays 0.
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// Moves a heap block into mapped pages. The block must come from malloc, as std::free releases it,
// and bytes must be at least used. On failure null is returned and the block is untouched.
void* Recordset::MovePages(void* block, size_t used, size_t bytes)
{
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return nullptr;
    // Large pages: a big set otherwise takes a fault for every 4 KiB it fills.
    madvise(pages, bytes, MADV_HUGEPAGE);
    if (used)
        std::memcpy(pages, block, used);
    std::free(block);
    return pages;
}

// Success may move the pages, which voids pointers into the old address. After a failure the old
// mapping still stands.
void* Recordset::RemapPages(void* pages, size_t oldBytes, size_t bytes)
{
    void* moved = mremap(pages, oldBytes, bytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        return nullptr;
    madvise(moved, bytes, MADV_HUGEPAGE);
    return moved;
}

void Recordset::UnmapPages(void* pages, size_t bytes)
{
    if (pages)
        munmap(pages, bytes);
}

// Reserves n bytes and records their distance from the row's base in the cell, above the type
// bits. When that distance does not fit, null is returned with nothing changed, and the setters
// store the value through SetOther instead. The pointer holds only until the arena grows again.
char* Recordset::Store::Bytes(long row, int field, CellType type, size_t n)
{
    const quint64 offset = arena.size() - bases[static_cast<size_t>(row)];
    if (offset > kMaxPayload)
        return nullptr;
    cells[At(row, field)] = static_cast<quint32>(offset << kTypeBits) | type;
    return arena.grow(n);
}

void Recordset::Store::SetOther(long row, int field, const QVariant& value)
{
    // The payload here is an index into others, counted over the whole store, unlike the offsets
    // from Bytes that count from the row's base.
    if (others.size() > kMaxPayload)
        throw std::length_error("too many values in a record set");
    cells[At(row, field)] = static_cast<quint32>(others.size() << kTypeBits) | Other;
    others.push_back(value);
}

void Recordset::Store::SetInteger(long row, int field, qint64 value)
{
    // The payload is a signed number of 32 - kTypeBits bits. With 3 type bits, for example, it
    // would run from -268435456 to 268435455; a value outside the range takes eight bytes in the
    // arena.
    constexpr qint64 low = -(qint64(1) << (31 - kTypeBits)), high = (qint64(1) << (31 - kTypeBits)) - 1;
    if (value >= low && value <= high) {
        cells[At(row, field)] = (static_cast<quint32>(value) << kTypeBits) | SmallInt;
        return;
    }
    if (char* at = Bytes(row, field, Int64, sizeof value))
        std::memcpy(at, &value, sizeof value);
    else
        SetOther(row, field, QVariant::fromValue<qlonglong>(value));
}

void Recordset::Store::SetReal(long row, int field, double value)
{
    if (char* at = Bytes(row, field, Real, sizeof value))
        std::memcpy(at, &value, sizeof value);
    else
        SetOther(row, field, value);
}

void Recordset::Store::SetText(long row, int field, const char* text, size_t length)
{
    // The length precedes the text, seven bits to a byte, lowest bits first, with the top bit set
    // while more follow: 300 becomes 0xAC 0x02. Ten bytes are enough for a 64-bit length, and
    // length 0 still writes one byte.
    char prefix[10];
    int n = 0;
    size_t rest = length;
    do {
        const auto byte = static_cast<quint8>(rest & 0x7f);
        rest >>= 7;
        prefix[n++] = static_cast<char>(rest ? byte | 0x80 : byte);
    } while (rest);
    char* at = Bytes(row, field, Text, static_cast<size_t>(n) + length);
    if (!at) {
        SetOther(row, field, QString::fromUtf8(text, static_cast<qsizetype>(length)));
        return;
    }
    std::memcpy(at, prefix, static_cast<size_t>(n));
    if (length)
        std::memcpy(at + n, text, length);
}

void Recordset::Store::SetCell(long row, int field, const QVariant& value)
{
    if (value.isNull()) {
        SetNull(row, field);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        SetInteger(row, field, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        SetReal(row, field, value.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        SetText(row, field, text.constData(), static_cast<size_t>(text.size()));
        break;
    }
    default:
        SetOther(row, field, value);
        break;
    }
}

const char* Recordset::Store::TextAt(long row, int field, size_t* length) const
{
    // Holder takes field by reference, since the key column of a keyset is field 0 of another
    // store, so the lines below must use s and the changed field. The text found has no
    // terminating zero.
    const Store& s = Holder(row, field);
    const char* p = s.arena.data() + s.bases[static_cast<size_t>(row)] + (s.cells[s.At(row, field)] >> kTypeBits);
    size_t n = 0;
    int shift = 0;
    quint8 byte = 0;
    do {
        byte = static_cast<quint8>(*p++);
        n |= static_cast<size_t>(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    *length = n;
    return p;
}

QVariant Recordset::Store::CellValue(long row, int field) const
{
    const Store& s = Holder(row, field);
    if (&s != this)
        return s.CellValue(row, field);
    const quint32 cell = cells[At(row, field)];
    const char* bytes = arena.data() + bases[static_cast<size_t>(row)] + (cell >> kTypeBits);
    switch (CellType(cell & kTypeMask)) {
    // The cast to a signed type comes before the shift, so that the sign is carried down and -1 is
    // read back as -1.
    case SmallInt: return QVariant::fromValue<qlonglong>(static_cast<qint32>(cell) >> kTypeBits);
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
    case Text: {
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

void Recordset::AppendRow(const QList<QVariant>& values, qint64 id)
{
    const long row = m_store.rows();
    m_store.BeginRow(id);
    for (int i = 0; i < m_store.columns; ++i)
        m_store.SetCell(row, i, values[i]);
    // The keys store holds one row for each row of the set, so both must grow together.
    if (m_keyset) {
        m_keyset->keys.BeginRow(id);
        m_keyset->keys.SetCell(row, 0, values[m_keyset->keyField]);
    }
    ReindexRow(row, nullptr);
}

void Recordset::StoreRow(long row, const QList<QVariant>& values)
{
    // The old index entries are worked out from the stored cells, so they must be taken before
    // RestartRow gives the row new ones.
    const std::vector<std::pair<int, quint64>> oldEntries = IndexEntriesOf(row);
    // The row's old bytes stay in the arena unused until the set is read again.
    m_store.RestartRow(row);
    for (int i = 0; i < m_store.columns; ++i)
        m_store.SetCell(row, i, values[i]);
    if (m_keyset) {
        m_keyset->keys.RestartRow(row);
        m_keyset->keys.SetCell(row, 0, values[m_keyset->keyField]);
    }
    ReindexRow(row, &oldEntries);
}

Recordset::Footprint Recordset::MemoryUse() const
{
    Footprint f;
    auto bytesOf = [](const Store& s) {
        return qint64(s.cells.size() * sizeof(quint32) + s.bases.size() * sizeof(quint64) + s.arena.size()
                      + s.ids.size() * sizeof(qint64) + s.firstCells.size() * sizeof(quint64)
                      + s.others.size() * sizeof(QVariant));
    };
    f.storeBytes = bytesOf(m_store) + (m_keyset ? bytesOf(m_keyset->keys) : 0);
    for (long row = 0; row < m_store.rows(); ++row) {
        if (m_store.firstCells[static_cast<size_t>(row)] == Store::kAbsent)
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
