// A record set read by its keys: the open reads one column of every row, the
// rest of a row is read when the row is first asked for. A caseload of a
// million clients opens with a million keys, not a million whole rows.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/recordset/RecordsetUpdate.h"
#include "platform/data/recordset/RecordsetValues.h"

#include "platform/data/recordset/KeysetReading.h"

#include <QHash>

#include <algorithm>

#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

thread_local KeysetReading* t_reading = nullptr;

} // namespace

// Announces the statement for the next ReadKeys on this thread, which fetches it through Take. The
// key must be the statement's first column, and its row order becomes the order of the set. Take
// hands out only a pointer, so this object must live until that read is done.
KeysetReading::KeysetReading(QString statement, int columns, std::function<void(const HandleValue* values)> each)
    : statement(std::move(statement)), columns(columns), each(std::move(each)), m_before(t_reading)
{
    t_reading = this;
}

KeysetReading::KeysetReading(KeysRead& keys) : columns(1), keysRead(&keys), m_before(t_reading)
{
    t_reading = this;
}

KeysetReading::~KeysetReading()
{
    // A reading already taken is no longer the head and needs no undoing; one that no open took is
    // unlinked here, or a later open would follow a dangling pointer.
    if (t_reading == this)
        t_reading = m_before;
}

// Unlinks the reading as it returns it, so one announcement serves one ReadKeys; the next finds
// the outer reading, or null and builds its own statement.
const KeysetReading* KeysetReading::Take()
{
    const KeysetReading* reading = t_reading;
    if (reading)
        t_reading = reading->m_before;
    return reading;
}

struct KeysRead::Column {
    Recordset::KeyColumn keys;
    long count = 0;
};

// These are defined after Column because unique_ptr needs the complete type to delete it. A
// moved-from KeysRead has no column: Count gives 0 and Add makes a new one.
KeysRead::KeysRead() : m_column(std::make_unique<Column>()) {}
KeysRead::~KeysRead() = default;
KeysRead::KeysRead(KeysRead&&) noexcept = default;
KeysRead& KeysRead::operator=(KeysRead&&) noexcept = default;

long KeysRead::Count() const { return m_column ? m_column->count : 0; }

void KeysRead::Add(const HandleValue& key)
{
    if (!m_column)
        m_column = std::make_unique<Column>();
    Recordset::KeyColumn& keys = m_column->keys;
    const size_t slot = static_cast<size_t>(m_column->count++);
    switch (key.kind) {
    case HandleValue::Kind::Null: keys.Set(slot, QVariant()); break;
    case HandleValue::Kind::Integer: keys.SetInteger(slot, key.integer); break;
    case HandleValue::Kind::Real: keys.Set(slot, key.real); break;
    case HandleValue::Kind::Text:
        // The text comes either as UTF8 or in key.text. When both are null the first branch stores
        // an empty text, not a NULL key.
        if (!key.utf8.isNull() || key.text.isNull())
            keys.SetText(slot, key.utf8.data(), static_cast<size_t>(key.utf8.size()));
        else
            keys.Set(slot, key.text.toString());
        break;
    }
}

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
    // LoadKeyset works on m_keyset, so that is in place before this call. m_open follows only
    // after it, so a throw while the keys are read leaves the set closed.
    Load();
    m_open = true;
}

namespace {

// A value read through a record set as a handle's reader hands it; its text
// in UTF8, which must outlive the value.
HandleValue AsHandleValue(const QVariant& value, QByteArray& utf8)
{
    HandleValue v;
    if (value.isNull())
        return v;
    if (recordset::IsWholeNumber(value.typeId())) {
        v.kind = HandleValue::Kind::Integer;
        v.integer = value.toLongLong();
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        v.kind = HandleValue::Kind::Real;
        v.real = value.toDouble();
    } else {
        v.kind = HandleValue::Kind::Text;
        // The bytes go into the caller's array because the value only refers to them; a local
        // array would be gone on return.
        utf8 = value.toString().toUtf8();
        v.utf8 = utf8;
    }
    return v;
}

} // namespace

void Recordset::LoadKeyset()
{
    KeysetRows& keyset = *m_keyset;
    // The columns of the table, without a row.
    ReadRows(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(keyset.table));
    keyset.keyField = FieldIndex(keyset.keyColumn);
    if (keyset.keyField < 0)
        throw DataError(err::ItemNotFound, QStringLiteral("The key column %1 is not a column of %2.").arg(keyset.keyColumn, keyset.table),
                        QStringLiteral("Recordset"));
    keyset.connection = m_connection;
    const long rows = ReadKeys(keyset);
    keyset.absent = rows;
    // No row is read yet: their slots stay zero (large sets: pages not yet
    // written, which cost nothing until a row is read).
    m_store.firstCells.growZeroed(static_cast<size_t>(rows));
    m_store.bases.growZeroed(static_cast<size_t>(rows));
    // Bookmarks 1 to rows count as issued at once, though no row is read yet; an appended row gets
    // rows + 1.
    m_store.issued = rows;
    m_store.keyset = &keyset;
    // The key's index is built at the first find: a form that opens on its
    // first row finds nothing.
}

// Fills the key column in row order and returns the number of keys. They come from a KeysRead
// handed over beforehand, from a static Recordset where the connection does not read by handle, or
// directly from the engine's rows. The last two use the announced statement when there is one.
long Recordset::ReadKeys(KeysetRows& keyset)
{
    KeyColumn& keys = keyset.keys;
    const KeysetReading* reading = KeysetReading::Take();
    if (reading && reading->keysRead) {
        // Read beforehand: taken as they are.
        KeysRead::Column* given = reading->keysRead->m_column.get();
        if (!given)
            return 0;
        // The column is moved, not copied, and the count goes back to 0, so the KeysRead reports
        // itself empty afterwards.
        keys = std::move(given->keys);
        return std::exchange(given->count, 0);
    }
    const QString sql = reading ? reading->statement
                                : QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(keyset.keyColumn, keyset.table, keyset.orderBy);
    const int columns = reading ? std::max(1, reading->columns) : 1;
    if (!ReadsByHandle(*m_connection)) {
        Recordset read;
        read.Open(sql, *m_connection, adOpenStatic, adLockReadOnly);
        std::vector<HandleValue> values(static_cast<size_t>(columns));
        std::vector<QByteArray> texts(static_cast<size_t>(columns));
        for (long row = 0; row < read.m_store.rows(); ++row) {
            keys.Set(static_cast<size_t>(row), read.m_store.CellValue(row, 0));
            if (!reading || !reading->each)
                continue;
            // A column the statement does not deliver is passed as NULL, so the callback can index
            // up to columns without a check.
            for (int i = 0; i < columns; ++i)
                values[size_t(i)] = AsHandleValue(i < read.m_store.columns ? read.m_store.CellValue(row, i) : QVariant(),
                                                  texts[size_t(i)]);
            reading->each(values.data());
        }
        return read.m_store.rows();
    }
    // Straight from the engine's rows, each key into its word as it comes.
    size_t slot = 0;
    // Only values[0] is kept as the key. Texts are asked for in UTF8, so key.utf8 is read without
    // the choice KeysRead::Add has to make.
    ReadByHandle(
        *m_connection, sql, columns,
        [&keys, &slot, reading](const HandleValue* values) {
            const HandleValue& key = values[0];
            switch (key.kind) {
            case HandleValue::Kind::Null: keys.Set(slot, QVariant()); break;
            case HandleValue::Kind::Integer: keys.SetInteger(slot, key.integer); break;
            case HandleValue::Kind::Real: keys.Set(slot, key.real); break;
            case HandleValue::Kind::Text:
                keys.SetText(slot, key.utf8.data(), static_cast<size_t>(key.utf8.size()));
                break;
            }
            ++slot;
            if (reading && reading->each)
                reading->each(values);
            return true;
        },
        HandleTexts::Utf8);
    return static_cast<long>(slot);
}

// Packs the value above the tag in one 64-bit word. A value that does not fit in the bits left
// goes whole into others, and the word holds its index, taken before the push_back so that it
// names the entry about to be added.
void Recordset::KeyColumn::SetInteger(size_t slot, qint64 value)
{
    constexpr qint64 low = -(qint64(1) << (63 - kTagBits)), high = (qint64(1) << (63 - kTagBits)) - 1;
    if (value < low || value > high) {
        *Word(slot) = (quint64(others.size()) << kTagBits) | KeyOther;
        others.push_back(QVariant::fromValue<qlonglong>(value));
        return;
    }
    *Word(slot) = (static_cast<quint64>(value) << kTagBits) | KeyInteger;
}

// Packs a text of 1 to 16 digits into one word: the tag, then the length, then the number from bit
// 8 up. "007" gives number 7 and length 3, which keeps it apart from "7". Sixteen digits stay
// below 2^54 and fit the 56 bits; seventeen might not. On false, *word is left alone.
bool Recordset::KeyColumn::DigitsWord(const char* text, size_t length, quint64* word)
{
    if (length < 1 || length > 16)
        return false;
    quint64 number = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + static_cast<quint64>(text[i] - '0');
    }
    *word = (number << 8) | (quint64(length) << kTagBits) | KeyDigits;
    return true;
}

void Recordset::KeyColumn::SetText(size_t slot, const char* text, size_t length)
{
    // Up to 16 digits: their number and how many (leading zeros kept).
    if (quint64 word = 0; DigitsWord(text, length, &word)) {
        *Word(slot) = word;
        return;
    }
    const quint64 at = bytes.size();
    char prefix[10];
    const int n = recordset::WriteLengthPrefix(length, prefix);
    std::memcpy(bytes.grow(static_cast<size_t>(n)), prefix, static_cast<size_t>(n));
    // An empty text may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (length)
        std::memcpy(bytes.grow(length), text, length);
    *Word(slot) = (at << kTagBits) | KeyText;
}

// Setting a slot again only redirects its word: the earlier text or entry in others stays behind
// unused. Reals and dates are kept in others as they are.
void Recordset::KeyColumn::Set(size_t slot, const QVariant& value)
{
    if (value.isNull()) {
        *Word(slot) = KeyNull;
        return;
    }
    if (recordset::IsWholeNumber(value.typeId())) {
        SetInteger(slot, value.toLongLong());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        SetText(slot, text.constData(), static_cast<size_t>(text.size()));
        return;
    }
    default:
        break;
    }
    *Word(slot) = (quint64(others.size()) << kTagBits) | KeyOther;
    others.push_back(value);
}

Recordset::CellType Recordset::KeyColumn::Type(size_t slot) const
{
    const quint64 word = words[slot];
    switch (word & ((1u << kTagBits) - 1)) {
    case KeyNull: return Null;
    case KeyInteger: {
        // The limits are those of a 32-bit cell that gives kTypeBits to its type, so SmallIntAt
        // can narrow a key reported as SmallInt without loss.
        const qint64 n = Integer(slot);
        constexpr qint64 low = -(qint64(1) << (31 - Store::kTypeBits)), high = (qint64(1) << (31 - Store::kTypeBits)) - 1;
        return n >= low && n <= high ? SmallInt : Int64;
    }
    case KeyDigits:
    case KeyText: return Text;
    default: return Other;
    }
}

qint64 Recordset::KeyColumn::Integer(size_t slot) const
{
    // The cast to signed comes before the shift so that the sign is carried down: a stored -5
    // comes back as -5 and the tag drops off. Valid only for a KeyInteger word.
    return static_cast<qint64>(words[slot]) >> kTagBits;
}

// Valid only where Type gives Text. A digits key is written into the column's one digits buffer,
// so its pointer lasts until the next such call, and no zero ends it.
const char* Recordset::KeyColumn::TextOf(size_t slot, size_t* length) const
{
    const quint64 word = words[slot];
    if ((word & ((1u << kTagBits) - 1)) == KeyDigits) {
        const size_t n = (word >> kTagBits) & 0x1f;
        quint64 number = word >> 8;
        // Filled from the right, which brings back leading zeros: number 7 with n 3 writes 7, then
        // 0, then 0.
        for (size_t i = n; i > 0; --i) {
            digits[i - 1] = static_cast<char>('0' + number % 10);
            number /= 10;
        }
        *length = n;
        return digits;
    }
    return recordset::ReadLengthPrefix(bytes.data() + (word >> kTagBits), length);
}

QVariant Recordset::KeyColumn::Value(size_t slot) const
{
    switch (Type(slot)) {
    case Null: return QVariant();
    case SmallInt:
    case Int64: return QVariant::fromValue<qlonglong>(Integer(slot));
    case Text: {
        size_t length = 0;
        const char* text = TextOf(slot, &length);
        return QString::fromUtf8(text, static_cast<qsizetype>(length));
    }
    default: return others[words[slot] >> kTagBits];
    }
}

// Reads the row of one key and gives its slot cells. The statement runs before PlaceRow, so if it
// throws, the row is still absent and can be asked for again. On false the row was not found; it
// then counts as read, holding its key and NULLs, and is not looked up again.
bool Recordset::KeysetRows::Read(Store& into, long row)
{
    const QVariant key = keys.Value(into.Slot(row));
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn);
    // Through the statement kept for it: a row is read at each client shown.
    QVariantList read;
    const std::optional<bool> kept = ReadKeptRow(*connection, connection->Translate(sql), {key}, [&](const KeptRow& q) {
        if (q.Count() != into.columns)
            return false;
        for (int i = 0; i < into.columns; ++i)
            read << q.Value(i);
        return true;
    });
    // Only an empty optional leads to this second way; false from the kept statement is an answer
    // and is not asked again.
    if (!kept) {
        Recordset one;
        one.Open(sql, *connection, adOpenStatic, adLockReadOnly, {key});
        if (one.m_store.rows() > 0 && one.m_store.columns == into.columns)
            for (int i = 0; i < into.columns; ++i)
                read << one.m_store.CellValue(0, i);
    }
    const bool found = !read.isEmpty();
    // Must come before the CellValue below: on a row still absent, another column's value would
    // call Read again.
    into.PlaceRow(row);
    for (int i = 0; i < into.columns; ++i)
        into.SetCell(row, i, found ? read[i] : (i == keyField ? key : QVariant()));
    // The key as the row holds it now (another workstation may have changed
    // how it is written since the keys were read).
    if (found) {
        const QVariant stored = into.CellValue(row, keyField);
        if (stored != key)
            keys.Set(into.Slot(row), stored);
    }
    --absent;
    return found;
}

// Reads the whole table once instead of running a statement for each absent row. That read has no
// order, so rows are matched by the written form of their key.
void Recordset::ReadAbsentRows()
{
    if (!m_keyset || m_keyset->absent == 0)
        return;
    KeysetRows& keyset = *m_keyset;
    QHash<QString, long> rowOfKey;
    for (long row = 0; row < m_store.rows(); ++row)
        if (m_store.Absent(row))
            rowOfKey.insert(keyset.keys.Value(m_store.Slot(row)).toString(), row);
    Recordset all;
    all.Open(QStringLiteral("SELECT * FROM %1").arg(keyset.table), *m_connection, adOpenStatic, adLockReadOnly);
    // Ends as soon as the last wanted row is filled. Rows already read are not in the map, so the
    // cells they hold are not replaced.
    for (long at = 0; at < all.m_store.rows() && !rowOfKey.isEmpty(); ++at) {
        const QVariant key = all.m_store.CellValue(at, keyset.keyField);
        const auto it = rowOfKey.constFind(key.toString());
        if (it == rowOfKey.constEnd())
            continue;  // added at another workstation since the keys were read
        const long row = it.value();
        m_store.PlaceRow(row);
        for (int i = 0; i < m_store.columns; ++i)
            m_store.SetCell(row, i, all.m_store.CellValue(at, i));
        // The same written form, but a text where a number was read (or the
        // other way): the word follows the row.
        const size_t slot = m_store.Slot(row);
        if ((key.typeId() == QMetaType::QString) != (keyset.keys.Type(slot) == Text))
            keyset.keys.Set(slot, key);
        --keyset.absent;
        rowOfKey.erase(it);
    }
    // Rows deleted at another workstation meanwhile: their key, the rest NULL.
    for (const long row : std::as_const(rowOfKey))
        keyset.Read(m_store, row);
}

void PlaceCurrentRow(Recordset& rows, long row) { KeysRead::Place(rows, row); }

// Moves the current row up to ROW and keeps it current; the clamp means it cannot go down.
// Bookmarks belong to slots, so one taken earlier for a row between the two places now names
// another row and must be fetched again.
void KeysRead::Place(Recordset& rows, long row)
{
    rows.RequireCurrent();
    if (rows.m_editMode != adEditNone)
        throw DataError(err::NotUpdatable, QStringLiteral("A row being edited cannot be moved."),
                        QStringLiteral("Recordset"));
    const long from = rows.m_pos;
    row = std::clamp(row, 0L, from);
    if (row == from)
        return;
    // The slots from ROW's to the current row's turn one step: the current
    // row takes ROW's slot, the others (and the bookmarks gone among them)
    // one slot further; nothing else moves.
    Recordset::Store& store = rows.m_store;
    const size_t first = store.Slot(row), last = store.Slot(from);
    // The last element moves to the front: slots 1 to 4 holding A B C D become D A B C. The arrays
    // must turn alike, since one slot index reads them together.
    const auto turn = [first, last](quint64* values) { std::rotate(values + first, values + last, values + last + 1); };
    turn(store.bases.data());
    turn(store.firstCells.data());
    if (rows.m_keyset && rows.m_keyset->keys.words.size() > last)
        turn(rows.m_keyset->keys.words.data());
    // A bookmark is its slot plus 1, so ids from first + 1 to last belong to the slots that move
    // on. The list stays sorted and free of doubles because the current row's own id, last + 1, is
    // not in it.
    for (qint64& id : store.gone)
        if (id > static_cast<qint64>(first) && id <= static_cast<qint64>(last))
            ++id;
    rows.m_findIndex.clear();  // its entries name rows by bookmark
    rows.m_pos = row;
}

} // namespace platform
