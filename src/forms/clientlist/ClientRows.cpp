// The client list's items and their names' bytes.
#include "forms/clientlist/ClientRows.h"

#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr quint8 kLongText = 255;  // the length follows in four bytes
constexpr size_t kOrdinaryName = 24;  // "Last, First" of most clients, with its length

} // namespace

// The view points into m_texts and copies nothing, so it holds only as long as those bytes stay
// where they are. ROW must be below size().
QByteArrayView ClientRows::Utf8(size_t row) const
{
    const char* at = m_texts.data() + m_items[row].textAt;
    // Through quint8, since a plain char may be signed and a length of 200 would come out
    // negative.
    quint32 length = static_cast<quint8>(*at++);
    if (length == kLongText) {
        // Copied bytewise, as the length can lie at an odd address.
        std::memcpy(&length, at, sizeof length);
        at += sizeof length;
    }
    return QByteArrayView(at, static_cast<qsizetype>(length));
}

qsizetype ClientRows::TextLength(size_t row) const
{
    // A character of one to three bytes is one UTF-16 unit, one of four bytes two.
    qsizetype units = 0;
    for (const char c : Utf8(row)) {
        const auto byte = static_cast<quint8>(c);
        // Bytes of the form 10xxxxxx continue a character and count nothing: C3 A9 gives one unit,
        // F0 9F 98 80 gives 1 + 1 = 2.
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

void ClientRows::Reserve(size_t rows)
{
    m_items.reserveMore(rows);
    m_texts.reserveMore(rows * kOrdinaryName);
}

namespace {

size_t PrefixBytes(size_t bytes)
{
    // 254 bytes take a prefix of 1, 255 bytes one of 5, since 255 itself is the marker.
    return bytes >= kLongText ? 1 + sizeof(quint32) : 1;
}

} // namespace

bool ClientRows::HasRoomFor(qsizetype bytes) const
{
    const auto n = static_cast<size_t>(bytes);
    return m_texts.size() + PrefixBytes(n) + n <= std::numeric_limits<quint32>::max();
}

bool ClientRows::AddText(QByteArrayView text, quint32* at)
{
    const size_t bytes = static_cast<size_t>(text.size());
    const bool longText = bytes >= kLongText;
    const size_t prefix = PrefixBytes(bytes);
    // Asked before anything grows, so a refusal leaves the texts and AT as they were.
    if (!HasRoomFor(text.size()))
        return false;
    *at = static_cast<quint32>(m_texts.size());
    char* to = m_texts.grow(prefix + bytes);
    if (longText) {
        *to++ = static_cast<char>(kLongText);
        const auto length = static_cast<quint32>(bytes);
        std::memcpy(to, &length, sizeof length);
        to += sizeof length;
    } else {
        *to++ = static_cast<char>(bytes);
    }
    if (bytes)
        std::memcpy(to, text.data(), bytes);
    return true;
}

bool ClientRows::Append(int key, QByteArrayView text)
{
    quint32 at = 0;
    if (!AddText(text, &at))
        return false;
    // The item comes after its text is in, so no item points at a text that was refused.
    m_items.push_back({at, key});
    return true;
}

bool ClientRows::Insert(size_t row, int key, QByteArrayView text)
{
    quint32 at = 0;
    if (!AddText(text, &at))
        return false;
    // Only the items keep the list's order; the text went to the end of m_texts whatever ROW is.
    m_items.insert(row, {at, key});
    return true;
}

bool ClientRows::HasRoomFor(const ClientRows& rows) const
{
    return m_texts.size() + rows.m_texts.size() <= std::numeric_limits<quint32>::max();
}

bool ClientRows::AppendAll(const ClientRows& rows)
{
    // Their names' bytes copied at once, their items pointing past ours.
    const size_t bytes = rows.m_texts.size();
    if (!HasRoomFor(rows))
        return false;
    // Taken before m_texts grows: with 100 bytes here, an item pointing at 8 in ROWS points at
    // 108.
    const auto base = static_cast<quint32>(m_texts.size());
    if (bytes)
        std::memcpy(m_texts.grow(bytes), rows.m_texts.data(), bytes);
    Item* to = m_items.grow(rows.size());
    const Item* from = rows.m_items.data();
    for (size_t row = 0; row < rows.size(); ++row)
        to[row] = {from[row].textAt + base, from[row].key};
    return true;
}

ClientRows ClientRows::TakeItems()
{
    ClientRows taken;
    taken.m_items = std::move(m_items);
    taken.m_texts = std::move(m_texts);
    m_items = {};
    m_texts = {};
    return taken;
}

void ClientRows::Erase(size_t row)
{
    // The other items' offsets stay right because no text moves, but the unused bytes still count
    // in HasRoomFor.
    m_items.erase(row, 1);
}

size_t ClientRows::FirstRowOf(int key) const
{
    const Item* items = m_items.data();
    const size_t n = m_items.size();
    // The items are not ordered by key, and several can share one, such as 0.
    for (size_t row = 0; row < n; ++row)
        if (items[row].key == key)
            return row;
    return n;
}
