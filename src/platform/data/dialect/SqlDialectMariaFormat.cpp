// Jet's Format and date intervals as MariaDB expressions.
#include "platform/data/dialect/SqlDialectTranslator.h"

#include <QRegularExpression>

namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace dialect {

namespace {

// Translates a Jet date pattern (mm/dd/yyyy h:nn AM/PM ...) into DATE_FORMAT's.
QString mariaDatePattern(const QString& jet)
{
    struct Part {
        QChar letter; // null for literal text; 'p' for an AM/PM marker
        qsizetype count;
        QString literal;
    };
    // The pattern is cut into parts first and written out afterwards, because the meaning of h and
    // m depends on parts further along.
    QList<Part> parts;
    const qsizetype n = jet.size();
    for (qsizetype i = 0; i < n;) {
        const QStringView rest = QStringView(jet).mid(i);
        const QChar c = jet.at(i);
        // The markers are tested before the single letters; otherwise the m in "AM/PM" would be
        // taken for a month. The third character tells the five-character form from "ampm".
        if (rest.startsWith(u"am/pm"_s, Qt::CaseInsensitive) || rest.startsWith(u"ampm"_s, Qt::CaseInsensitive)) {
            parts.append({u'p', 1, {}});
            i += rest.at(2) == u'/' ? 5 : 4;
        } else if (rest.startsWith(u"a/p"_s, Qt::CaseInsensitive)) {
            parts.append({u'p', 1, {}});
            i += 3;
        } else if (c == u'"') {
            const qsizetype close = jet.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const qsizetype stop = close < 0 ? n : close;
            parts.append({QChar(), 0, jet.mid(i + 1, stop - i - 1)});
            i = close < 0 ? n : close + 1;
        } else if (c == u'\\' && i + 1 < n) {
            parts.append({QChar(), 0, QString(jet.at(i + 1))});
            i += 2;
        } else if (QStringView(u"ymdhns").contains(c.toLower())) {
            const QChar letter = c.toLower();
            // A run of the same letter, in either case, is one part, and its length picks the
            // specifier later.
            qsizetype j = i;
            while (j < n && jet.at(j).toLower() == letter)
                ++j;
            parts.append({letter, j - i, {}});
            i = j;
        } else {
            parts.append({QChar(), 0, QString(c)});
            ++i;
        }
    }

    // A marker anywhere in the pattern puts all its hours on the 12-hour clock, even those that
    // stand before it.
    bool twelveHour = false;
    for (const Part& p : parts)
        twelveHour = twelveHour || p.letter == u'p';
    // Jet reads m/mm as minutes right after an hour or right before seconds.
    auto isMinute = [&](qsizetype k) {
        // Literal text such as ":" is passed over. The nearest letter before decides if there is
        // one; the letter after counts only when m comes first. So "h:mm" has minutes because of
        // h, and "mm:ss" because of s.
        for (qsizetype j = k - 1; j >= 0; --j)
            if (!parts[j].letter.isNull())
                return parts[j].letter == u'h';
        for (qsizetype j = k + 1; j < parts.size(); ++j)
            if (!parts[j].letter.isNull())
                return parts[j].letter == u's';
        return false;
    };

    QString out;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const Part& p = parts[k];
        // "mm/dd/yyyy h:nn AM/PM" comes out as "%m/%d/%Y %l:%i %p".
        switch (p.letter.unicode()) {
        // A single y is the day of the year, not a short year.
        case 'y': out += p.count >= 3 ? u"%Y"_s : p.count == 2 ? u"%y"_s : u"%j"_s; break;
        case 'm':
            // Only m and mm can be minutes; mmm and mmmm are month names even next to an hour.
            if (p.count <= 2 && isMinute(k))
                out += u"%i"_s;
            else
                out += p.count == 1 ? u"%c"_s : p.count == 2 ? u"%m"_s : p.count == 3 ? u"%b"_s : u"%M"_s;
            break;
        case 'd':
            out += p.count == 1   ? u"%e"_s
                   : p.count == 2 ? u"%d"_s
                   : p.count == 3 ? u"%a"_s
                   : p.count == 4 ? u"%W"_s
                   : p.count == 5 ? u"%c/%e/%Y"_s
                                  : u"%W, %M %e, %Y"_s;
            break;
        case 'h':
            out += twelveHour ? (p.count == 1 ? u"%l"_s : u"%h"_s) : (p.count == 1 ? u"%k"_s : u"%H"_s);
            break;
        case 'n': out += u"%i"_s; break;
        case 's': out += u"%S"_s; break;
        case 'p': out += u"%p"_s; break;
        default: {
            QString literal = p.literal;
            // DATE_FORMAT reads % as the start of a specifier, so a literal one is doubled.
            literal.replace(u'%', u"%%"_s);
            out += literal;
        }
        }
    }
    return out;
}

// Jet number patterns: '0.00', '#,##0', '$#,##0.00', '00000', '0.0%'. Only
// the first section (for positive numbers) is used.
QString mariaNumberFormat(const QString& value, const QString& pattern, Backend backend)
{
    QString prefix, suffix;
    int decimals = 0, integerZeros = 0;
    bool seenDigit = false, seenPoint = false, thousands = false, percent = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        QString literal;
        if (c == u';')
            break;
        // After the point both 0 and # add a decimal place; before it only 0 is counted, for the
        // padding below.
        if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (seenPoint)
                ++decimals;
            else if (c == u'0')
                ++integerZeros;
            continue;
        }
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        // A comma asks for grouping only between the first digit and the point; elsewhere it falls
        // through and is kept as text.
        if (c == u',' && seenDigit && !seenPoint) {
            thousands = true;
            continue;
        }
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? pattern.size() : close;
            literal = pattern.mid(i + 1, stop - i - 1);
            // Leaves i on the closing quote, which the loop's own step then passes.
            i = stop;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            literal = pattern.at(++i);
        } else {
            literal = c;
            // Only a bare % scales the number; one in quotes or after a backslash is plain text.
            // The sign itself is kept in either case, so '0.0%' shows 0.256 as 25.6%.
            percent = percent || c == u'%';
        }
        (seenDigit ? suffix : prefix) += literal;
    }

    // The parentheses keep a value such as a + b whole when it is multiplied.
    const QString number = percent ? u"("_s + value + u")*100"_s : value;
    const QString places = QString::number(decimals);
    QString body;
    if (thousands) {
        // FORMAT both groups the digits and rounds: '$#,##0.00' gives CONCAT('$', FORMAT(value,
        // 2)).
        body = u"FORMAT("_s + number + u", "_s + places + u')';
    } else {
        // The inner cast rounds to the wanted places, and the outer one makes a text of it for
        // padding and joining. 65 is the most digits a MariaDB DECIMAL can have.
        body = u"CAST(CAST("_s + number + u" AS DECIMAL(65,"_s + places + u")) AS CHAR)"_s;
        if (integerZeros > 1) {
            // The width includes the point when there are decimals: '000.00' gives 3 + 2 + 1 = 6,
            // so 7.5 becomes 007.50, while '00000' gives 5 and turns 42 into 00042.
            const int width = integerZeros + (decimals ? decimals + 1 : 0);
            body = u"LPAD("_s + body + u", "_s + QString::number(width) + u", '0')"_s;
        }
    }
    if (prefix.isEmpty() && suffix.isEmpty())
        return body;
    QString out = u"CONCAT("_s;
    if (!prefix.isEmpty())
        out += sqlString(prefix, backend) + u", "_s;
    out += body;
    if (!suffix.isEmpty())
        out += u", "_s + sqlString(suffix, backend);
    return out + u')';
}

} // namespace

// Format(value, pattern) on MariaDB, for a pattern given as a literal.
QString mariaFormat(const QString& value, const QString& pattern, Backend backend)
{
    // The named formats are compared first, because names such as "Fixed" or "Standard" contain
    // letters that would pass for a date pattern further down.
    const QString named = pattern.trimmed().toLower();
    auto dateFormat = [&](const QString& mysqlPattern) {
        return u"DATE_FORMAT("_s + value + u", "_s + sqlString(mysqlPattern, backend) + u')';
    };
    if (named == u"general date")
        return dateFormat(u"%c/%e/%Y %r"_s);
    if (named == u"long date")
        return dateFormat(u"%W, %M %e, %Y"_s);
    if (named == u"medium date")
        return dateFormat(u"%d-%b-%y"_s);
    if (named == u"short date")
        return dateFormat(u"%c/%e/%Y"_s);
    if (named == u"long time")
        return dateFormat(u"%l:%i:%S %p"_s);
    if (named == u"medium time")
        return dateFormat(u"%h:%i %p"_s);
    if (named == u"short time")
        return dateFormat(u"%H:%i"_s);
    if (named == u"general number")
        return u"CAST("_s + value + u" AS CHAR)"_s;
    if (named == u"currency")
        return mariaNumberFormat(value, u"$#,##0.00"_s, backend);
    if (named == u"fixed")
        return mariaNumberFormat(value, u"0.00"_s, backend);
    if (named == u"standard")
        return mariaNumberFormat(value, u"#,##0.00"_s, backend);
    if (named == u"percent")
        return mariaNumberFormat(value, u"0.00%"_s, backend);
    if (named == u"yes/no" || named == u"true/false" || named == u"on/off") {
        // The words are taken from the pattern as written, not from its lower-case copy, so
        // "Yes/No" yields 'Yes' and 'No'. The comparison above guarantees that there are two of
        // them.
        const QStringList words = pattern.trimmed().split(u'/');
        return u"IF("_s + value + u", "_s + sqlString(words[0], backend) + u", "_s + sqlString(words[1], backend)
               + u')';
    }
    // Digits are looked for before date letters: '0 "days"' contains d, y and s but is a number
    // pattern.
    if (pattern.contains(u'0') || pattern.contains(u'#'))
        return mariaNumberFormat(value, pattern, backend);
    for (QChar c : pattern)
        if (QStringView(u"ymdhns").contains(c.toLower()))
            return dateFormat(mariaDatePattern(pattern));
    if (pattern == u">")
        return u"UPPER("_s + value + u')';
    if (pattern == u"<")
        return u"LOWER("_s + value + u')';
    // A pattern that matched nothing above has no effect; the value is only turned into text.
    return u"CAST("_s + value + u" AS CHAR)"_s;
}

// Units of DateAdd/DateDiff/DatePart.
QString mariaIntervalUnit(const QString& jetUnit)
{
    // Only yyyy means years: y is a day of the year and, like d and w, counts in days. Likewise m
    // is months and n is minutes.
    const QString u = jetUnit.trimmed().toLower();
    if (u == u"yyyy")
        return u"YEAR"_s;
    if (u == u"q")
        return u"QUARTER"_s;
    if (u == u"m")
        return u"MONTH"_s;
    if (u == u"y" || u == u"d" || u == u"w")
        return u"DAY"_s;
    if (u == u"ww")
        return u"WEEK"_s;
    if (u == u"h")
        return u"HOUR"_s;
    if (u == u"n")
        return u"MINUTE"_s;
    if (u == u"s")
        return u"SECOND"_s;
    // An unknown unit gives a null string, which a caller can tell from a unit.
    return {};
}

} // namespace dialect

} // namespace platform
