// Find of a key in a set read by its keys: the sought value is written as a
// key word is, and the key words are scanned in the set's order. A million
// keys are 8 MB of words, read in a few milliseconds, where an index of them
// would first have to be built.
#include "platform/data/recordset/Recordset.h"

#include "platform/data/recordset/RecordsetValues.h"

#include <cmath>

namespace platform {

using namespace recordset;

namespace {

// The words an equal key can have: a word W is one when (W & mask) == word
// for either pair. An unused pair asks for a tag no key has.
struct KeyWords {
    static constexpr quint64 kNoTag = 7;
    quint64 mask[2] = {~quint64(0), ~quint64(0)};
    quint64 word[2] = {kNoTag, kNoTag};
    bool Hit(quint64 w) const { return ((w & mask[0]) == word[0]) | ((w & mask[1]) == word[1]); }
};

// The bits of a KeyDigits word that hold how many digits it has.
constexpr quint64 kDigitCountBits = quint64(0x1f) << 3;
// Numbers below 2^53 are whole doubles exactly, and no wider whole number
// rounds to one of them.
constexpr double kExactDoubles = 9007199254740992.0;

// The first slot from FROM (up to TO) whose word is a hit, or TO. Eight words
// at a time, so that the compiler can compare them side by side.
size_t NextHit(const quint64* words, size_t from, size_t to, const KeyWords& sought)
{
    size_t at = from;
    for (; at + 8 <= to; at += 8) {
        bool any = false;
        for (size_t i = 0; i < 8; ++i)
            any |= sought.Hit(words[at + i]);
        if (any)
            break;
    }
    for (; at < to; ++at)
        if (sought.Hit(words[at]))
            return at;
    return to;
}

// The last slot below FROM whose word is a hit, or size_t(-1).
size_t PreviousHit(const quint64* words, size_t from, const KeyWords& sought)
{
    size_t at = from;
    for (; at >= 8; at -= 8) {
        bool any = false;
        for (size_t i = 1; i <= 8; ++i)
            any |= sought.Hit(words[at - i]);
        if (any)
            break;
    }
    while (at > 0)
        if (sought.Hit(words[--at]))
            return at;
    return size_t(-1);
}

} // namespace

bool Recordset::KeyScanFind(int field, const QVariant& value, long from, SearchDirection direction)
{
    if (!m_keyset || field != m_keyset->keyField)
        return false;
    const ColumnKind kind = m_fields[field].info.kind;
    if (kind == ColumnKind::DateTime || kind == ColumnKind::YesNo)
        return false;  // shown as dates and -1/0, not as the words hold them
    const bool isText = value.typeId() == QMetaType::QString;
    if (!isText && value.typeId() != QMetaType::Double)
        return false;
    const KeyColumn& keys = m_keyset->keys;
    if (!keys.others.empty())
        return false;  // keys of other types compare by rules of their own
    // Which words equal the value as rows are compared (CompareValues): a
    // whole-number key compares as a number with any value that reads as one.
    KeyWords sought;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok) {
        if (std::isnan(number))
            return false;
        if (std::isfinite(number) && number == std::floor(number)) {
            if (std::fabs(number) >= kExactDoubles)
                return false;  // wider numbers round to it: the index decides
            const auto whole = static_cast<qint64>(number);
            sought.word[0] = (static_cast<quint64>(whole) << KeyColumn::kTagBits) | KeyColumn::KeyInteger;
            // A key of digits compares with a number as a number, whatever
            // its leading zeros.
            if (!isText && whole >= 0) {
                sought.mask[1] = ~kDigitCountBits;
                sought.word[1] = (static_cast<quint64>(whole) << 8) | KeyColumn::KeyDigits;
            }
        }
    }
    if (isText) {
        // Texts compare as texts: a key of digits only with the same digits,
        // leading zeros and all; a longer or other text key (in the byte
        // store) never equals up to 16 digits.
        const QByteArray text = value.toString().toUtf8();
        if (!KeyColumn::DigitsWord(text.constData(), size_t(text.size()), &sought.word[1]) && keys.bytes.size() != 0) {
            return false;  // a text key may equal it without regard to case
        }
    } else if (keys.bytes.size() != 0) {
        return false;  // a text key may read as the number (" 12", "1e3")
    }

    const long n = m_store.rows();
    const size_t held = std::min(keys.words.size(), static_cast<size_t>(m_store.issued));
    const quint64* words = keys.words.data();
    // A hit is a row of the set unless its bookmark was deleted; it is
    // checked as the walk down the rows checks it.
    const auto rowOfHit = [&](size_t slot) {
        const long row = m_store.RowOf(static_cast<qint64>(slot) + 1);
        return row >= 0 && MatchesCriterion(row, field, FindOp::Equal, value, nullptr) ? row : -1;
    };
    if (direction == adSearchForward) {
        m_pos = n;
        if (from >= n)
            return true;
        for (size_t slot = NextHit(words, static_cast<size_t>(m_store.IdOf(std::max(0L, from)) - 1), held, sought);
             slot < held; slot = NextHit(words, slot + 1, held, sought)) {
            if (const long row = rowOfHit(slot); row >= 0) {
                m_pos = row;
                break;
            }
        }
        return true;
    }
    m_pos = -1;
    if (from < 0 || n == 0)
        return true;
    const size_t start = static_cast<size_t>(m_store.IdOf(std::min(from, n - 1)));  // the slot after the start row's
    for (size_t slot = PreviousHit(words, std::min(start, held), sought); slot != size_t(-1);
         slot = PreviousHit(words, slot, sought)) {
        if (const long row = rowOfHit(slot); row >= 0) {
            m_pos = row;
            break;
        }
    }
    return true;
}

} // namespace platform
