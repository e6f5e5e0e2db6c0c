/*
 * Turns connection string text into an ordered list of key and value parts, and back again. Parse
 * keeps a key that occurs twice; Value and Set then use the first match, while Remove drops them
 * all. ToString joins the parts with ";" and quotes their values through Piece and QuoteValue.
 * ReadValue undoes both quoting forms, so the quoting rules and the reader have to change
 * together.
 */
#include "platform/data/connection/ConnectionString.h"

namespace platform {

namespace {

bool NeedsQuoting(const QString& value)
{
    if (value.isEmpty())
        return false;
    // Spaces at the ends need quotes because ReadValue strips them from a bare value: " x" would
    // come back as "x".
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    for (QChar c : value) {
        if (c == u';' || c == u'=' || c == u'"' || c == u'\'' || c == u'{' || c == u'}')
            return true;
    }
    return false;
}

// Reads a value starting at pos; returns the unquoted value and leaves pos on
// the ";" that ends it (or at the end of the text).
QString ReadValue(const QString& text, qsizetype& pos, bool* braced)
{
    *braced = false;
    const qsizetype n = text.size();
    while (pos < n && text[pos] == u' ')
        ++pos;
    // A quote or brace opens a quoted value only as its first character; in a'b it is ordinary
    // text. Inside the quotes ";" and "=" are plain text too, and a quote that is never closed
    // takes the rest of the string.
    if (pos < n && (text[pos] == u'"' || text[pos] == u'\'' || text[pos] == u'{')) {
        const QChar open = text[pos];
        const QChar close = open == u'{' ? QChar(u'}') : open;
        QString value;
        ++pos;
        while (pos < n) {
            if (text[pos] == close) {
                if (pos + 1 < n && text[pos + 1] == close) {  // a doubled quote stands for itself
                    value += close;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos++];
        }
        *braced = open == u'{';
        // Whatever stands between the closing quote and the next ";" is dropped: "a"b;c=1 gives
        // the value a, and Parse goes on with c=1.
        while (pos < n && text[pos] != u';')
            ++pos;
        return value;
    }
    const qsizetype start = pos;
    while (pos < n && text[pos] != u';')
        ++pos;
    return text.mid(start, pos - start).trimmed();
}

} // namespace

ConnectionString ConnectionString::Parse(const QString& text)
{
    ConnectionString result;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        while (pos < n && (text[pos] == u';' || text[pos].isSpace()))
            ++pos;
        if (pos >= n)
            break;
        const qsizetype keyStart = pos;
        while (pos < n && text[pos] != u'=' && text[pos] != u';')
            ++pos;
        const QString key = text.mid(keyStart, pos - keyStart).trimmed();
        if (pos >= n || text[pos] == u';')
            continue;  // a part without "=" carries no value
        ++pos;  // past "="
        bool braced = false;
        QString value = ReadValue(text, pos, &braced);
        // An ODBC driver name such as {SQL Server} keeps its braces: that is its name.
        if (braced && key.compare(QStringLiteral("driver"), Qt::CaseInsensitive) == 0)
            value = u'{' + value + u'}';
        if (!key.isEmpty())
            result.m_parts.append({key, value});
    }
    return result;
}

QString ConnectionString::Value(const QString& key) const
{
    for (const auto& part : m_parts) {
        if (part.first.compare(key, Qt::CaseInsensitive) == 0)
            return part.second;
    }
    return {};
}

// Tells a key given with an empty value from one that is absent; Value is empty for both.
bool ConnectionString::Has(const QString& key) const
{
    for (const auto& part : m_parts)
        if (part.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ConnectionString::Set(const QString& key, const QString& value)
{
    for (auto& part : m_parts) {
        if (part.first.compare(key, Qt::CaseInsensitive) == 0) {
            part.second = value;
            return;
        }
    }
    m_parts.append({key, value});
}

void ConnectionString::Remove(const QString& key)
{
    m_parts.removeIf([&](const QPair<QString, QString>& part) {
        return part.first.compare(key, Qt::CaseInsensitive) == 0;
    });
}

QString ConnectionString::QuoteValue(const QString& value, Quoting quoting)
{
    if (!NeedsQuoting(value))
        return value;
    if (quoting == Quoting::Odbc) {
        // Only "}" can end a braced value, so it alone is doubled: a}b becomes {a}}b}, which
        // ReadValue reads back as a}b.
        QString inner = value;
        inner.replace(u'}', QStringLiteral("}}"));
        return u'{' + inner + u'}';
    }
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString ConnectionString::Piece(const QString& key, const QString& value, Quoting quoting)
{
    return key + u'=' + QuoteValue(value, quoting);
}

QString ConnectionString::ToString(Quoting quoting) const
{
    QStringList pieces;
    for (const auto& part : m_parts) {
        // A driver name still in the braces Parse left on it is written as it stands; quoted once
        // more for ODBC, {SQL Server} would become {{SQL Server}}}.
        const bool bracedDriver = part.first.compare(QStringLiteral("driver"), Qt::CaseInsensitive) == 0
            && part.second.startsWith(u'{') && part.second.endsWith(u'}');
        pieces << (bracedDriver ? part.first + u'=' + part.second : Piece(part.first, part.second, quoting));
    }
    return pieces.join(u';');
}

} // namespace platform
