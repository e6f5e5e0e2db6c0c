// The client list read from the data connection: straight from the engine's
// handle as UTF-8 where it can be, each row's key and trimmed name added as
// it comes (one pass, nothing copied but the name's bytes into the list).
#include "forms/clientlist/ClientRows.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

#include <cmath>
#include <limits>
#include <optional>

using platform::DataError;

namespace {

enum class KeyRead { Listed, NotListable };

char16_t Unit(QChar c) { return c.unicode(); }
char16_t Unit(char c) { return static_cast<quint8>(c); }

// The key of a number of up to nine digits written as text, the way nearly
// every client's number is stored; none for any other text.
template <typename Text>
std::optional<int> DigitsKey(const Text& text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int number = 0;
    for (const auto c : text) {
        const char16_t unit = Unit(c);
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        number = number * 10 + (unit - u'0');
    }
    return number;
}

// The row's key as the list holds it. A text of up to nine digits (every
// Social Security number) is read as the whole number it is; any other value
// as a number where it is one (rounded), 0 where it is none. A null key, or a
// number outside 32 bits, cannot be listed.
KeyRead ReadKey(const QVariant& value, int& key)
{
    if (value.isNull())
        return KeyRead::NotListable;
    const QString text = value.toString();
    if (const std::optional<int> number = DigitsKey(QStringView(text))) {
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

// The row's key as ReadKey reads it, from the value as the engine's handle gives it.
KeyRead ReadKey(const platform::HandleValue& value, int& key)
{
    using Kind = platform::HandleValue::Kind;
    switch (value.kind) {
    case Kind::Null: return KeyRead::NotListable;
    case Kind::Integer: return ReadKey(QVariant(value.integer), key);
    case Kind::Real: return ReadKey(QVariant(value.real), key);
    case Kind::Text: break;
    }
    if (const std::optional<int> number = DigitsKey(value.utf8)) {
        key = *number;
        return KeyRead::Listed;
    }
    return ReadKey(QVariant(QString::fromUtf8(value.utf8)), key);
}

bool AsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// TEXT without the white space around it, as QString::trimmed() takes it off:
// the blanks, tabs and line ends on the bytes; a name that begins or ends in
// any other character (a no-break space, say) through its UTF-16 form, kept
// in SPARE.
QByteArrayView Trimmed(QByteArrayView text, QByteArray& spare)
{
    qsizetype start = 0, end = text.size();
    while (start < end && AsciiSpace(text[start]))
        ++start;
    while (end > start && AsciiSpace(text[end - 1]))
        --end;
    text = text.sliced(start, end - start);
    if (text.isEmpty() || (static_cast<quint8>(text.front()) < 0x80 && static_cast<quint8>(text.back()) < 0x80))
        return text;
    spare = QString::fromUtf8(text).trimmed().toUtf8();
    return spare;
}

// Adds the row of KEY and DISPLAY (its text before trimming) as the list
// holds it; false when the reading stops there.
bool AddRow(ClientRows& rows, KeyRead read, int key, QByteArrayView display)
{
    if (read == KeyRead::NotListable) {
        rows.read = ClientRows::Read::Stopped;
        return false;
    }
    QByteArray spare;
    if (!rows.Append(key, Trimmed(display, spare))) {
        rows.read = ClientRows::Read::Stopped;  // more names than the list can hold
        return false;
    }
    return true;
}

// The whole list read straight from the engine's handle.
bool ReadByHandle(const Session& session, const QString& statement, ClientRows& rows)
{
    bool any = false;
    platform::ReadByHandle(
        *session.gDataConnection, CleanSQL(*session.gDataConnection, statement), 2,
        [&rows, &any](const platform::HandleValue* values) {
            any = true;
            ++rows.statementRows;
            return AddClientRow(rows, values[0], values[1]);
        },
        platform::HandleTexts::Utf8);
    return any;
}

ClientRows::Read FailureRead(const DataError& e)
{
    // Lost and not to be had again now: as a connection that cannot be
    // reached, the list keeps its items.
    return platform::CauseOf(e) == platform::FailureCause::ConnectionLost ? ClientRows::Read::NoConnection
                                                                          : ClientRows::Read::Failed;
}

} // namespace

bool AddClientRow(ClientRows& rows, const platform::HandleValue& key, const platform::HandleValue& display)
{
    if (rows.read != ClientRows::Read::Complete)
        return false;  // stopped before
    QByteArray number;  // a name stored as a number, as the driver shows it
    QByteArrayView text = display.utf8;
    switch (display.kind) {
    case platform::HandleValue::Kind::Null: return true;
    case platform::HandleValue::Kind::Integer: text = number = QByteArray::number(display.integer); break;
    case platform::HandleValue::Kind::Real: text = number = QVariant(display.real).toString().toUtf8(); break;
    case platform::HandleValue::Kind::Text: break;
    }
    if (text.isEmpty())
        return true;
    int keyRead = 0;
    const KeyRead read = ReadKey(key, keyRead);
    return AddRow(rows, read, keyRead, text);
}

ClientRows ReadClientRows(const Session& session, const QString& statement, const QVariantList& parameters, qsizetype reserve)
{
    ClientRows rows;
    if (!session.gDataConnection || !session.gDataConnection->IsOpen()) {
        rows.read = ClientRows::Read::NoConnection;
        return rows;
    }
    try {
        rows.Reserve(static_cast<size_t>(std::max<qsizetype>(reserve, 0)));
        bool any = false;
        if (parameters.isEmpty() && platform::ReadsByHandle(*session.gDataConnection)) {
            any = ReadByHandle(session, statement, rows);
        } else {
            QSqlQuery query = session.gDataConnection->Run(CleanSQL(*session.gDataConnection, statement), parameters, true);
            while (query.next()) {
                any = true;
                ++rows.statementRows;
                const QVariant display = query.value(1);
                if (display.isNull())
                    continue;
                const QString text = display.toString();
                if (text.isEmpty())
                    continue;
                int key = 0;
                const KeyRead read = ReadKey(query.value(0), key);
                if (!AddRow(rows, read, key, text.toUtf8()))
                    return rows;
            }
        }
        if (!any)
            rows.read = ClientRows::Read::Stopped;
    } catch (const DataError& e) {
        rows.read = FailureRead(e);
    }
    return rows;
}
