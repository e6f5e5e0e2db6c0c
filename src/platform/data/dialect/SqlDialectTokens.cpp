// Reading a Jet statement: its tokens, its quoted texts and its dates.
#include "platform/data/dialect/SqlDialectTranslator.h"

#include <QStringView>

namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace dialect {

// Cuts a Jet statement into tokens and converts the quoted texts and dates found in them.
// TokenizeSql keeps every character, so the token texts put together give the statement back; a
// text or bracket that is never closed simply runs to the end. Here a quoted text, which must not
// be empty, is turned into its value, and sqlString writes a value as an SQL text again; the
// terminated flag lets a missing end quote survive that round trip. JetDateToIso builds on
// parseTime and parseSmallNumber and answers with a null string when the date cannot be read.
QString unquote(const QString& text, bool* terminated)
{
    const QChar quote = text.at(0);
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == quote) {
            // A doubled quote stands for one quote character: 'O''Brien' gives O'Brien. A single
            // one ends the text, and whatever follows it is ignored.
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                value += quote;
                ++i;
                continue;
            }
            *terminated = true;
            return value;
        }
        value += c;
    }
    *terminated = false;
    return value;
}

QString sqlString(const QString& value, Backend backend, bool terminated)
{
    QString body = value;
    body.replace(u'\'', u"''"_s);
    // MariaDB by default reads a backslash in a text as an escape, while SQLite takes it as it is.
    if (backend == Backend::MariaDB)
        body.replace(u'\\', u"\\\\"_s);
    QString out;
    out.reserve(body.size() + 2);
    out += u'\'';
    out += body;
    // A text that was open in the source stays open, so the engine meets the same unfinished
    // statement.
    if (terminated)
        out += u'\'';
    return out;
}

// Leaves *value alone when it fails. The callers' limits of 2 and 4 digits keep the number far
// from overflowing an int.
bool parseSmallNumber(QStringView s, qsizetype maxDigits, int* value)
{
    if (s.isEmpty() || s.size() > maxDigits)
        return false;
    // Checked digit by digit because toInt would also accept a sign.
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    *value = s.toInt();
    return true;
}

bool parseTime(QStringView text, int* hour, int* minute, int* second)
{
    QStringView t = text.trimmed();
    int half = 0; // 0: 24-hour clock, 1: AM, 2: PM
    if (t.endsWith(u"AM"_s, Qt::CaseInsensitive))
        half = 1;
    else if (t.endsWith(u"PM"_s, Qt::CaseInsensitive))
        half = 2;
    if (half)
        t = t.chopped(2).trimmed();
    const QList<QStringView> parts = t.split(u':');
    // A lone number is a time only with AM or PM: "5 PM" is read, "5" is refused. split returns at
    // least one part, so parts[0] exists.
    if (parts.size() > 3 || (parts.size() == 1 && !half))
        return false;
    *minute = *second = 0;
    if (!parseSmallNumber(parts[0], 2, hour) || (parts.size() > 1 && !parseSmallNumber(parts[1], 2, minute))
        || (parts.size() > 2 && !parseSmallNumber(parts[2], 2, second)))
        return false;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 5
    // PM is 17.
    if (half) {
        if (*hour < 1 || *hour > 12)
            return false;
        *hour = (*hour % 12) + (half == 2 ? 12 : 0);
    }
    return *hour < 24 && *minute < 60 && *second < 60;
}

} // namespace dialect

using namespace dialect;

QList<SqlToken> TokenizeSql(const QString& sql)
{
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The token ends at i, so each branch has to move i past its text before calling this.
    auto add = [&](SqlToken::Kind kind, qsizetype from) { tokens.append({kind, sql.mid(from, i - from)}); };
    auto digitAt = [&](qsizetype k) { return k < n && isAsciiDigit(sql.at(k)); };

    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            add(SqlToken::Space, start);
        } else if (c == u'\'' || c == u'"') {
            for (++i; i < n; ++i) {
                if (sql.at(i) != c)
                    continue;
                if (i + 1 < n && sql.at(i + 1) == c) {
                    // Steps over the second quote of a doubled pair, which would otherwise end the
                    // text.
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            add(SqlToken::String, start);
        } else if (c == u'[' || c == u'#') {
            const qsizetype close = sql.indexOf(c == u'[' ? u']' : u'#', i + 1);
            i = close < 0 ? n : close + 1;
            add(c == u'[' ? SqlToken::Bracketed : SqlToken::DateLiteral, start);
        } else if (c == u'?') {
            ++i;
            add(SqlToken::Parameter, start);
        } else if (isAsciiDigit(c)
                   || (c == u'.' && digitAt(i + 1)
                       && !(!tokens.isEmpty()
                            && (isName(tokens.last()) || isPunct(tokens.last(), u')'))))) {
            // A number such as .5 arrives here without leading digits. After a name or ")" the dot
            // is a separator instead and does not start a number.
            while (digitAt(i))
                ++i;
            if (i < n && sql.at(i) == u'.')
                for (++i; digitAt(i); ++i) {
                }
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                const qsizetype exponent = i + 1 < n && (sql.at(i + 1) == u'+' || sql.at(i + 1) == u'-') ? i + 2 : i + 1;
                // The e belongs to the number only when a digit follows it or its sign: 1e-3 is
                // one token, while 2e is the number 2 and the word e.
                if (digitAt(exponent))
                    for (i = exponent; digitAt(i); ++i) {
                    }
            }
            add(SqlToken::Number, start);
        } else if (c.isLetter() || c == u'_') {
            for (++i; i < n; ++i) {
                const QChar w = sql.at(i);
                // The $ keeps names such as Left$ in one token, and marks cover letters written
                // with separate accents.
                if (!(w.isLetterOrNumber() || w.isMark() || w == u'_' || w == u'$'))
                    break;
            }
            add(SqlToken::Word, start);
        } else {
            // The pairs are tried first; otherwise "<=" would become two operators.
            const QStringView two = QStringView(sql).mid(i, 2);
            if (two == u"<>" || two == u"<=" || two == u">=" || two == u"||") {
                i += 2;
                add(SqlToken::Operator, start);
            } else {
                ++i;
                add(QStringView(u"=<>+-*/\\&").contains(c) ? SqlToken::Operator : SqlToken::Punct, start);
            }
        }
    }
    return tokens;
}

QString JetDateToIso(const QString& text)
{
    // With blanks collapsed, the first one separates the date from the time, and the one before AM
    // or PM stays with the time. "5/3/2024 2:05 PM" gives "2024-05-03 14:05:00".
    const QString s = text.simplified();
    const qsizetype space = s.indexOf(u' ');
    const QStringView datePart = space < 0 ? QStringView(s) : QStringView(s).left(space);
    const QStringView timePart = space < 0 ? QStringView() : QStringView(s).mid(space + 1);
    const QList<QStringView> parts = datePart.split(datePart.contains(u'/') ? u'/' : u'-');
    if (parts.size() != 3)
        return {};
    int year = 0, month = 0, day = 0;
    // A first part of four digits means year, month, day; otherwise the order is month, day, year.
    if (parts[0].size() == 4) {
        if (!parseSmallNumber(parts[0], 4, &year) || !parseSmallNumber(parts[1], 2, &month)
            || !parseSmallNumber(parts[2], 2, &day))
            return {};
    } else {
        if (!parseSmallNumber(parts[0], 2, &month) || !parseSmallNumber(parts[1], 2, &day)
            || !parseSmallNumber(parts[2], 4, &year) || parts[2].size() == 3)
            return {};
        // Two-digit years as Windows reads them: 00-29 this century, 30-99 the last.
        if (parts[2].size() <= 2)
            year += year < 30 ? 2000 : 1900;
    }
    // Catches days the month does not have, such as 2/30/2024.
    if (!QDate(year, month, day).isValid())
        return {};
    int hour = 0, minute = 0, second = 0;
    if (!timePart.isEmpty() && !parseTime(timePart, &hour, &minute, &second))
        return {};
    QString iso = QString::asprintf("%04d-%02d-%02d", year, month, day);
    // Midnight is written as the date alone, the same as a date given without a time.
    if (hour || minute || second)
        iso += QString::asprintf(" %02d:%02d:%02d", hour, minute, second);
    return iso;
}

} // namespace platform
