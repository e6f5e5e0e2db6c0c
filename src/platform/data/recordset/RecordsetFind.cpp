// Find: the criterion read, the rows searched, and the index kept per field.
#include "platform/data/recordset/Recordset.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/RecordsetValues.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace platform {

using namespace recordset;

// Moves the record position to the nearest row, forward or backward, whose field meets a parsed
// criterion. Find reads the criterion, settles the starting row, tries the key words and then the
// column's index for an equality, and otherwise walks the rows through MatchesCriterion. An index
// holds sorted entries of hash and bookmark; a hash only proposes rows, and MatchesCriterion
// confirms them. IndexedFind has IndexOfField build an index when it is first needed;
// IndexEntriesOf and ReindexRow then keep it in step with a changed row. Cells and sought values
// must be hashed alike, or equal rows would be missed.
bool Recordset::MatchesCriterion(long row, int field, FindOp op, const QVariant& value,
                                 const QRegularExpression* like) const
{
    const QVariant v = ValueAt(row, field);
    // Only Like uses the pattern, so the other operators may be called with a null pointer, as
    // IndexedFind does.
    if (op == FindOp::Like) {
        if (v.isNull())
            return false;
        return like->match(v.toString()).hasMatch();
    }
    // A null on either side meets no comparison, not even NotEqual. A criterion such as "Qty <>
    // Null" therefore matches no row.
    if (v.isNull() || value.isNull())
        return false;
    const int c = CompareValues(v, value);
    switch (op) {
    case FindOp::Equal: return c == 0;
    case FindOp::NotEqual: return c != 0;
    case FindOp::Less: return c < 0;
    case FindOp::Greater: return c > 0;
    case FindOp::LessEqual: return c <= 0;
    // GreaterEqual ends up here; Like has already returned above.
    default: return c >= 0;
    }
}

namespace {

// Each step can be undone (a shift folded in by xor, a product with an odd number), so two
// different inputs never give the same 64-bit result. The mixing matters because SortByHash orders
// entries by their upper 32 bits alone.
quint64 Mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// A hash of a text that two texts equal without regard to case share: each
// code point is folded as the case-insensitive compare folds it.
struct FoldHash {
    quint64 h = 0xcbf29ce484222325ULL;
    void Add(char32_t c)
    {
        // ASCII letters take a short way: 'A' (65) becomes 97, the same as 'a'. Only code points
        // from 0x80 up need the Unicode folding.
        h ^= c < 0x80 ? (c >= U'A' && c <= U'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        h *= 0x100000001b3ULL;
    }
    void Add(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            // A surrogate pair is joined into one code point before folding, so a sought UTF-16
            // text gives the same hash as the cell's UTF-8 text. A surrogate without its partner
            // is added as it stands.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
            Add(c);
        }
    }
    void Add(const char* utf8, size_t length)
    {
        for (size_t i = 0; i < length; ++i) {
            // Bytes before this one are already in the hash as code points, so only the rest is
            // decoded and the hash carries on from there. The cast is needed because char may be
            // signed, and a byte beyond ASCII would then be negative.
            if (static_cast<quint8>(utf8[i]) >= 0x80) {  // beyond ASCII: read as the set hands it out
                Add(QString::fromUtf8(utf8 + i, static_cast<qsizetype>(length - i)));
                return;
            }
            Add(static_cast<char32_t>(utf8[i]));
        }
    }
    quint64 Value() const { return Mix(h); }
};

quint64 NumberHash(double d)
{
    // The two zeros compare equal but differ in their sign bit, and the hash is taken from the
    // bits. Without this step a search for 0 could miss a cell holding -0.
    if (d == 0)
        d = 0;  // -0 and 0 are equal
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return Mix(bits ^ 0x9e3779b97f4a7c15ULL);
}

} // namespace

// Puts entries in (hash, bookmark) order. The passes for large arrays look at the hash bits alone,
// so they need the entries to arrive with rising bookmarks; the small sort compares whole entries
// and needs no such order.
void Recordset::SortByHash(PodArray<quint64>& entries)
{
    const size_t n = entries.size();
    quint64* data = entries.data();
    if (n < 4096) {
        std::sort(data, data + n);  // the entries differ in their bookmarks
        return;
    }
    // Three passes of 11 bits over the hash, each keeping the order it is
    // given: fresh room for one copy (large pages), no comparison.
    constexpr int kBits = 11;
    constexpr size_t kBuckets = size_t(1) << kBits;
    PodArray<quint64> spare;
    quint64* other = spare.grow(n);
    size_t counts[3][kBuckets] = {};
    // One walk can count for all three passes, since moving entries about does not change how many
    // fall in each bucket. The shifts are 32, 43 and 54; the last leaves only 10 bits, which
    // covers the upper 32 bits in full.
    for (size_t i = 0; i < n; ++i)
        for (int pass = 0; pass < 3; ++pass)
            ++counts[pass][(data[i] >> (32 + pass * kBits)) & (kBuckets - 1)];
    for (int pass = 0; pass < 3; ++pass) {
        // Turns the counts into first positions: counts of 3, 0, 2 become 0, 3, 3. Each entry
        // moved below then advances its bucket's position by one, which keeps equal buckets in
        // their given order.
        size_t at = 0;
        for (size_t& count : counts[pass])
            at += std::exchange(count, at);
        for (size_t i = 0; i < n; ++i)
            other[counts[pass][(data[i] >> (32 + pass * kBits)) & (kBuckets - 1)]++] = data[i];
        std::swap(data, other);
    }
    // Three passes: the sorted entries lie in the spare room.
    std::swap(entries, spare);
}

const Recordset::FindIndex& Recordset::IndexOfField(int field)
{
    // A change in the number of fields drops all the indexes. The resize also ends the life of any
    // reference this method has returned before.
    if (m_findIndex.size() != static_cast<size_t>(m_fields.size())) {
        m_findIndex.clear();
        m_findIndex.resize(static_cast<size_t>(m_fields.size()));
    }
    FindIndex& index = m_findIndex[static_cast<size_t>(field)];
    if (index.built)
        return index;
    // Set before the early returns, so a column that turns out unfit is not scanned again at each
    // search.
    index.built = true;
    // A column of texts (not dates, not yes/no) or of numbers only; any other
    // mix is searched row by row, as is a set that has given bookmarks
    // beyond what an entry holds.
    const ColumnKind kind = m_fields[field].info.kind;
    if (kind == ColumnKind::DateTime || m_store.issued > qint64(0xffffffff))
        return index;
    // The pass below reads cells straight from the store, so the rows not yet read must be there
    // first. The key field itself needs no such read.
    if (m_keyset && field != m_keyset->keyField)
        ReadAbsentRows();
    // One pass down the column: each cell's kind settles the mode as it
    // goes, and its hash is taken while the cell is at hand.
    const long rows = m_store.rows();
    FindIndex::Mode mode = FindIndex::Empty;
    PodArray<quint64> entries;
    size_t gone = 0;
    qint64 id = 1;
    for (long r = 0; r < rows; ++r, ++id) {
        // Works out each row's bookmark by stepping over the deleted ones, which must be listed in
        // rising order. With 2 and 3 deleted, row 0 has bookmark 1 and row 1 has bookmark 4.
        while (gone < m_store.gone.size() && m_store.gone[gone] == id) {
            ++gone;
            ++id;
        }
        const CellType type = m_store.TypeAt(r, field);
        // Nulls get no entry, since an equality never matches them. A column of nulls alone stays
        // in mode Empty.
        if (type == Null)
            continue;
        const FindIndex::Mode cellMode = type == Text ? FindIndex::Texts
            : (type == SmallInt || type == Int64 || type == Real) ? FindIndex::Numbers
                                                                : FindIndex::None;
        if (mode == FindIndex::Empty) {
            mode = cellMode;
            entries.reserveMore(static_cast<size_t>(rows - r));  // room for the rest at once
        }
        // The index receives its mode and entries only after the loop, so leaving here discards
        // what was gathered.
        if (mode != cellMode || mode == FindIndex::None || (mode == FindIndex::Texts && kind == ColumnKind::YesNo))
            return index;
        quint64 hash = 0;
        if (mode == FindIndex::Texts) {
            size_t length = 0;
            const char* text = m_store.TextAt(r, field, &length);
            FoldHash h;
            h.Add(text, length);
            hash = h.Value();
        } else {
            EntryHash(mode, r, field, &hash);
        }
        entries.push_back(FindIndex::Entry(hash, id));
    }
    // Bookmarks rise along the rows, so a sort by hash that keeps the order
    // of equal hashes leaves them in (hash, bookmark) order.
    SortByHash(entries);
    index.mode = mode;
    index.entries = std::move(entries);
    return index;
}

// Gives the hash under which a cell is indexed, or false with the hash untouched for a null. It
// must agree with the hashes taken in IndexOfField and IndexedFind. Int64 and Real cells are
// hashed as doubles, so very large whole numbers may share a hash; the later comparison tells them
// apart.
bool Recordset::EntryHash(FindIndex::Mode mode, long row, int field, quint64* hash) const
{
    if (m_store.TypeAt(row, field) == Null)
        return false;
    if (mode == FindIndex::Texts) {
        size_t length = 0;
        const char* text = m_store.TextAt(row, field, &length);
        FoldHash h;
        h.Add(text, length);
        *hash = h.Value();
    } else if (m_store.TypeAt(row, field) == SmallInt) {
        // Any nonzero yes/no cell is hashed as -1, so cells holding 1 and -1 are both found under
        // -1.
        const qint32 n = m_store.SmallIntAt(row, field);
        *hash = NumberHash(m_fields[field].info.kind == ColumnKind::YesNo ? (n != 0 ? -1 : 0) : n);
    } else {
        *hash = NumberHash(ValueAt(row, field).toDouble());
    }
    return true;
}

// Must be called before the row's cells change: ReindexRow sees only the new cells and needs these
// hashes to find the old entries.
std::vector<std::pair<int, quint64>> Recordset::IndexEntriesOf(long row) const
{
    std::vector<std::pair<int, quint64>> entries;
    for (size_t field = 0; field < m_findIndex.size(); ++field) {
        const FindIndex& index = m_findIndex[field];
        quint64 hash = 0;
        if ((index.mode == FindIndex::Texts || index.mode == FindIndex::Numbers)
            && EntryHash(index.mode, row, int(field), &hash))
            entries.emplace_back(int(field), hash);
    }
    return entries;
}

// Replaces the row's entries in the built indexes. Without old entries it only adds, which suits a
// row that is not yet indexed.
void Recordset::ReindexRow(long row, const std::vector<std::pair<int, quint64>>* oldEntries)
{
    const qint64 id = m_store.IdOf(row);
    for (size_t field = 0; field < m_findIndex.size(); ++field) {
        FindIndex& index = m_findIndex[field];
        if (!index.built || index.mode == FindIndex::None)
            continue;
        const CellType type = m_store.TypeAt(row, int(field));
        // An Empty index fits only a null. The first real value in such a column makes the index
        // start over, as its mode is not yet settled.
        const bool fits = type == Null
            || (index.mode == FindIndex::Texts && type == Text)
            || (index.mode == FindIndex::Numbers && (type == SmallInt || type == Int64 || type == Real));
        if (!fits || id > qint64(0xffffffff)) {
            index = FindIndex();  // built again when it is next needed
            continue;
        }
        if (oldEntries) {
            for (const auto& [oldField, oldHash] : *oldEntries) {
                if (oldField != int(field))
                    continue;
                const quint64 entry = FindIndex::Entry(oldHash, id);
                const quint64* begin = index.entries.data();
                const quint64* end = begin + index.entries.size();
                // The whole entry is sought, hash and bookmark, so other rows with the same hash
                // keep theirs.
                const quint64* it = std::lower_bound(begin, end, entry);
                if (it != end && *it == entry)
                    index.entries.erase(static_cast<size_t>(it - begin), 1);
            }
        }
        quint64 hash = 0;
        if (EntryHash(index.mode, row, int(field), &hash)) {
            const quint64 entry = FindIndex::Entry(hash, id);
            // The data pointer is taken afresh, after the erase above. Inserting at the lower
            // bound keeps the order that the binary searches of IndexedFind rely on.
            const quint64* begin = index.entries.data();
            const quint64* at = std::lower_bound(begin, begin + index.entries.size(), entry);
            index.entries.insert(static_cast<size_t>(at - begin), entry);
        }
    }
}

// Returns whether the index could decide the search, not whether a row was found. On true, m_pos
// is the row found, or the row count (forward) or -1 (backward) if there is none; on false m_pos
// is untouched and Find goes on to walk the rows.
bool Recordset::IndexedFind(int field, const QVariant& value, long from, SearchDirection direction)
{
    const FindIndex& index = IndexOfField(field);
    quint64 hash = 0;
    switch (index.mode) {
    case FindIndex::None:
        return false;
    case FindIndex::Empty:
        break;  // no row holds a value: nothing is equal
    case FindIndex::Texts: {
        // A number or a date compares with texts by its own rules.
        if (value.typeId() != QMetaType::QString)
            return false;
        FoldHash h;
        h.Add(QStringView(value.toString()));
        hash = h.Value();
        break;
    }
    case FindIndex::Numbers: {
        bool ok = false;
        const double n = value.toDouble(&ok);
        // A quoted text that reads as a number is looked up as that number; one that does not is
        // left to the row walk.
        if (!ok || (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Double))
            return false;
        hash = NumberHash(n);
        break;
    }
    }
    const long n = m_store.rows();
    // Checks a proposed row, since different values can share a hash. An entry whose bookmark no
    // longer leads to a row is passed over.
    const auto matches = [&](qint64 id) {
        const int at = IndexOfId(id);
        return at >= 0 && MatchesCriterion(at, field, FindOp::Equal, value, nullptr);
    };
    if (direction == adSearchForward) {
        m_pos = n;
        if (index.mode == FindIndex::Empty || from >= n)
            return true;
        // Bookmarks rise with the rows, so the first entry at or above (hash, start) is the
        // nearest candidate. With equal values at bookmarks 2, 5 and 9, a start at 4 gives 5.
        const qint64 start = m_store.IdOf(std::max(0L, from));
        const quint64* end = index.entries.data() + index.entries.size();
        for (const quint64* it = std::lower_bound(index.entries.data(), end, FindIndex::Entry(hash, start));
             it != end && FindIndex::SameHash(*it, hash); ++it) {
            if (matches(FindIndex::IdOf(*it))) {
                m_pos = IndexOfId(FindIndex::IdOf(*it));
                return true;
            }
        }
        return true;
    }
    m_pos = -1;
    if (index.mode == FindIndex::Empty || from < 0 || n == 0)
        return true;
    const qint64 start = m_store.IdOf(std::min(from, n - 1));
    const quint64* begin = index.entries.data();
    // The upper bound lies just past the start row's own entry, so stepping back once includes
    // that row. With bookmarks 2, 5 and 9, a start at 5 gives 5 and a start at 4 gives 2.
    const quint64* it = std::upper_bound(begin, begin + index.entries.size(), FindIndex::Entry(hash, start));
    while (it != begin) {
        --it;
        if (!FindIndex::SameHash(*it, hash))
            break;
        if (matches(FindIndex::IdOf(*it))) {
            m_pos = IndexOfId(FindIndex::IdOf(*it));
            return true;
        }
    }
    return true;
}

void Recordset::Find(const QString& criterion, long skipRecords, SearchDirection direction, const QVariant& start)
{
    RequireOpen();
    // The two-character operators stand before "<" and ">", or "<=" would be read as "<" with "="
    // left in the value. For "[Qty] >= 5" the captures are Qty, >= and 5.
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\[?([^\\]<>=\\s]+)\\]?\\s*(<>|<=|>=|=|<|>|\\bLIKE\\b)\\s*(.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(criterion);
    if (!m.hasMatch())
        throw DataError(err::SearchCriterion, QStringLiteral("The search criterion \"%1\" cannot be used.").arg(criterion),
                        QStringLiteral("Recordset"));
    const int field = FieldIndex(m.captured(1));
    if (field < 0)
        throw FieldNotFound(m.captured(1));
    const QString opText = m.captured(2).toUpper();
    const FindOp op = opText == QLatin1String("=") ? FindOp::Equal
        : opText == QLatin1String("<>")            ? FindOp::NotEqual
        : opText == QLatin1String("<")             ? FindOp::Less
        : opText == QLatin1String(">")             ? FindOp::Greater
        : opText == QLatin1String("<=")            ? FindOp::LessEqual
        : opText == QLatin1String(">=")            ? FindOp::GreaterEqual
                                                   : FindOp::Like;
    const QString text = m.captured(3);
    QVariant value;
    // The length check keeps a lone quote from counting as both opening and closing. Doubled
    // quotes inside stand for one: 'it''s' gives it's.
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) {
        value = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (text.size() >= 2 && text.startsWith(u'#') && text.endsWith(u'#')) {
        value = ParseDate(text.mid(1, text.size() - 2));
        if (value.isNull())
            throw DataError(err::SearchCriterion, QStringLiteral("The search criterion \"%1\" cannot be used.").arg(criterion),
                            QStringLiteral("Recordset"));
    } else if (!text.compare(QLatin1String("Null"), Qt::CaseInsensitive)) {
        value = QVariant();
    } else {
        // Anything else must be a number; an unquoted word or a missing value is refused.
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (!ok)
            throw DataError(err::SearchCriterion, QStringLiteral("The search criterion \"%1\" cannot be used.").arg(criterion),
                            QStringLiteral("Recordset"));
        value = n;
    }
    // A pending edit is saved before the position and the row count are read. A criterion that
    // cannot be parsed has thrown by now and leaves the edit pending.
    if (m_editMode != adEditNone)
        Update();

    long index = m_pos;
    if (start.isValid()) {
        bool ok = false;
        const int at = IndexOfId(start.toLongLong(&ok));
        if (!ok || at < 0)
            throw DataError(err::BookmarkInvalid, QStringLiteral("Not a valid bookmark."), QStringLiteral("Recordset"));
        index = at;
    } else if (m_currentDeleted && direction == adSearchBackward) {
        index = m_pos - 1;
    }
    m_currentDeleted = false;
    const long n = m_store.rows();
    if (index < 0)
        index = 0;
    // The skip counts in the direction of the search: from row 4 a skip of 1 starts at row 5
    // forward and row 3 backward, while 0 includes row 4 itself. The result may lie outside the
    // set; the searches below clamp it or find nothing.
    index += direction == adSearchForward ? skipRecords : -skipRecords;
    // An equality is looked up in the key words or the column's index; a
    // LIKE pattern is compiled once for the whole search.
    if (op == FindOp::Equal && !value.isNull()
        && (KeyScanFind(field, value, index, direction) || IndexedFind(field, value, index, direction)))
        return;
    if (m_keyset && field != m_keyset->keyField)
        ReadAbsentRows();  // a search down a column the keys do not hold
    QRegularExpression like;
    if (op == FindOp::Like)
        like = LikePattern(value.toString());
    if (direction == adSearchForward) {
        for (long i = std::max(0L, index); i < n; ++i) {
            if (MatchesCriterion(i, field, op, value, &like)) {
                m_pos = i;
                return;
            }
        }
        // No match leaves the position just past the end searched towards: the row count here, -1
        // for a backward search.
        m_pos = n;
    } else {
        for (long i = std::min(index, n - 1); i >= 0; --i) {
            if (MatchesCriterion(i, field, op, value, &like)) {
                m_pos = i;
                return;
            }
        }
        m_pos = -1;
    }
}

} // namespace platform
