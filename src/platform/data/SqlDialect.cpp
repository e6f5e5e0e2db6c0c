/*
 * Rewrites SQL in the Jet dialect for SQLite or MariaDB and hands it back unchanged for ODBC. The
 * text is cut into tokens, blanks between known function names and their parentheses are dropped,
 * and the Translator then works on token indexes instead of characters. It first marks tokens in
 * arrays that run parallel to the token list (parentheses, tokens to skip, operands to wrap, joins
 * of texts), and only then writes the output by recursive descent, so the marks must be complete
 * before the tokens they concern are written. JoinFinder decides for the Translator which plus
 * signs join texts. Input that cannot be understood is mostly passed through as written instead of
 * being refused.
 */
#include "platform/data/SqlDialect.h"

#include <QRegularExpression>

#include <QDate>
#include <QSet>
#include <QStringView>

#include <optional>

namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace {

// QChar's own isDigit also accepts the digits of other scripts; here only 0 to 9 count, which
// toInt can read.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isWord(const SqlToken& t, QLatin1StringView word)
{
    // Only unquoted words match, so a column written as [Select] or [Top] is not taken for a
    // keyword.
    return t.kind == SqlToken::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isPunct(const SqlToken& t, char16_t c)
{
    return t.kind == SqlToken::Punct && t.text.size() == 1 && t.text.at(0) == QChar(c);
}

bool isOp(const SqlToken& t, QLatin1StringView op) { return t.kind == SqlToken::Operator && t.text == op; }

bool isName(const SqlToken& t) { return t.kind == SqlToken::Word || t.kind == SqlToken::Bracketed; }

// The value of a quoted Jet string: delimiters removed, doubled delimiters undone.
QString unquote(const QString& text, bool* terminated)
{
    // The text must not be empty, as its first character decides which quote is the delimiter. The
    // other kind of quote is then ordinary text: "it's" gives it's.
    const QChar quote = text.at(0);
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == quote) {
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
    // Without a closing delimiter the whole rest is the value, and the caller learns it from the
    // flag.
    return value;
}

// A single-quoted SQL string holding `value`. MariaDB reads backslashes in
// strings as escapes by default, so they are doubled to keep the text as written.
QString sqlString(const QString& value, Backend backend, bool terminated = true)
{
    QString body = value;
    body.replace(u'\'', u"''"_s);
    if (backend == Backend::MariaDB)
        body.replace(u'\\', u"\\\\"_s);
    QString out;
    out.reserve(body.size() + 2);
    out += u'\'';
    out += body;
    // An unterminated string stays unterminated in the output, so that the text after it does not
    // change its meaning.
    if (terminated)
        out += u'\'';
    return out;
}

// Accepts one to maxDigits plain digits, so signs and blanks are refused although toInt would take
// them. The digit limit also keeps the number well inside an int for the limits used here. The
// value is left alone on failure.
bool parseSmallNumber(QStringView s, qsizetype maxDigits, int* value)
{
    if (s.isEmpty() || s.size() > maxDigits)
        return false;
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    *value = s.toInt();
    return true;
}

// h:mm[:ss] [AM|PM], or h AM|PM.
bool parseTime(QStringView text, int* hour, int* minute, int* second)
{
    QStringView t = text.trimmed();
    int half = 0; // 0: 24-hour clock, 1: AM, 2: PM
    if (t.endsWith(u"AM"_s, Qt::CaseInsensitive))
        half = 1;
    else if (t.endsWith(u"PM"_s, Qt::CaseInsensitive))
        half = 2;
    // The marker is cut off together with the blanks before it, so "7:05 PM" and "7:05PM" read the
    // same.
    if (half)
        t = t.chopped(2).trimmed();
    const QList<QStringView> parts = t.split(u':');
    // A single number is a time only with a marker: "7 PM" is 19:00, while "7" is refused.
    if (parts.size() > 3 || (parts.size() == 1 && !half))
        return false;
    *minute = *second = 0;
    if (!parseSmallNumber(parts[0], 2, hour) || (parts.size() > 1 && !parseSmallNumber(parts[1], 2, minute))
        || (parts.size() > 2 && !parseSmallNumber(parts[2], 2, second)))
        return false;
    // On the 12-hour clock 12 stands for 0: 12:30 AM gives 12 % 12 + 0 = 0, 12:30 PM gives 0 + 12
    // = 12 and 1:05 PM gives 13. Hours such as 0 PM or 13 PM are refused.
    if (half) {
        if (*hour < 1 || *hour > 12)
            return false;
        *hour = (*hour % 12) + (half == 2 ? 12 : 0);
    }
    return *hour < 24 && *minute < 60 && *second < 60;
}

// ---- Format() for MariaDB -------------------------------------------------

// Translates a Jet date pattern (mm/dd/yyyy h:nn AM/PM ...) into DATE_FORMAT's.
QString mariaDatePattern(const QString& jet)
{
    struct Part {
        QChar letter; // null for literal text; 'p' for an AM/PM marker
        qsizetype count;
        QString literal;
    };
    // The pattern is cut into parts before anything is written, because the meaning of an m or an
    // h depends on the parts around it.
    QList<Part> parts;
    const qsizetype n = jet.size();
    for (qsizetype i = 0; i < n;) {
        const QStringView rest = QStringView(jet).mid(i);
        const QChar c = jet.at(i);
        // The markers must be tried before the single letters, or the m of AM/PM would be read as
        // a month.
        if (rest.startsWith(u"am/pm"_s, Qt::CaseInsensitive) || rest.startsWith(u"ampm"_s, Qt::CaseInsensitive)) {
            parts.append({u'p', 1, {}});
            i += rest.at(2) == u'/' ? 5 : 4;
        } else if (rest.startsWith(u"a/p"_s, Qt::CaseInsensitive)) {
            parts.append({u'p', 1, {}});
            i += 3;
        } else if (c == u'"') {
            // Quoted text is taken over without its quotes, so the letters inside are no codes. If
            // the closing quote is absent, it runs to the end of the pattern.
            const qsizetype close = jet.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? n : close;
            parts.append({QChar(), 0, jet.mid(i + 1, stop - i - 1)});
            i = close < 0 ? n : close + 1;
        } else if (c == u'\\' && i + 1 < n) {
            parts.append({QChar(), 0, QString(jet.at(i + 1))});
            i += 2;
        } else if (QStringView(u"ymdhns").contains(c.toLower())) {
            // A run of one letter, in either case, makes one part whose length selects the form:
            // mm and MM both give m with count 2.
            const QChar letter = c.toLower();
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

    // An AM/PM marker usually comes after the hour, so the whole pattern is searched before the
    // first hour is written.
    bool twelveHour = false;
    for (const Part& p : parts)
        twelveHour = twelveHour || p.letter == u'p';
    // Jet reads m/mm as minutes right after an hour or right before seconds.
    auto isMinute = [&](qsizetype k) {
        // Literal parts are passed over, so the colon in h:mm does not hide the hour from the m.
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
        switch (p.letter.unicode()) {
        // The length of the run picks the code: yyyy gives the full year, yy two digits and a
        // single y the day of the year. With the other cases, mm/dd/yyyy becomes %m/%d/%Y.
        case 'y': out += p.count >= 3 ? u"%Y"_s : p.count == 2 ? u"%y"_s : u"%j"_s; break;
        case 'm':
            if (p.count <= 2 && isMinute(k))
                out += u"%i"_s;
            else
                out += p.count == 1 ? u"%c"_s : p.count == 2 ? u"%m"_s : p.count == 3 ? u"%b"_s : u"%M"_s;
            break;
        case 'd':
            // Up to four letters go from the plain day number to the full weekday name; five stand
            // for the short date and six or more for the long date.
            out += p.count == 1   ? u"%e"_s
                   : p.count == 2 ? u"%d"_s
                   : p.count == 3 ? u"%a"_s
                   : p.count == 4 ? u"%W"_s
                   : p.count == 5 ? u"%c/%e/%Y"_s
                                  : u"%W, %M %e, %Y"_s;
            break;
        case 'h':
            // With a marker the hour counts to 12, otherwise to 23; a single h leaves out the
            // leading zero in both.
            out += twelveHour ? (p.count == 1 ? u"%l"_s : u"%h"_s) : (p.count == 1 ? u"%k"_s : u"%H"_s);
            break;
        case 'n': out += u"%i"_s; break;
        case 's': out += u"%S"_s; break;
        case 'p': out += u"%p"_s; break;
        default: {
            QString literal = p.literal;
            // DATE_FORMAT reads a percent sign as the start of a code, so one in literal text has
            // to be doubled.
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
    // Literal text before the first digit place goes to prefix, later text to suffix. For
    // '$#,##0.00' the scan ends with prefix $, thousands set and two decimals, which gives
    // CONCAT('$', FORMAT(x, 2)).
    QString prefix, suffix;
    int decimals = 0, integerZeros = 0;
    bool seenDigit = false, seenPoint = false, thousands = false, percent = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        QString literal;
        if (c == u';')
            break;
        // After the point both signs count as decimal places. Before it only 0 is counted, as #
        // asks for no padding.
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
        // A comma between digit places asks for thousands separators; one before the first digit
        // or after the point is plain text.
        if (c == u',' && seenDigit && !seenPoint) {
            thousands = true;
            continue;
        }
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? pattern.size() : close;
            literal = pattern.mid(i + 1, stop - i - 1);
            // The loop's own increment then steps over the closing quote.
            i = stop;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            literal = pattern.at(++i);
        } else {
            literal = c;
            // Only a bare percent sign scales the number. One in quotes or after a backslash is
            // just text.
            percent = percent || c == u'%';
        }
        (seenDigit ? suffix : prefix) += literal;
    }

    // The value is put in parentheses because it may be a sum. For '0.0%' the result is
    // CONCAT(CAST(CAST((x)*100 AS DECIMAL(65,1)) AS CHAR), '%'), so 0.256 shows as 25.6%.
    const QString number = percent ? u"("_s + value + u")*100"_s : value;
    const QString places = QString::number(decimals);
    QString body;
    if (thousands) {
        body = u"FORMAT("_s + number + u", "_s + places + u')';
    } else {
        // The inner cast rounds to the wanted places and keeps trailing zeros; the outer one makes
        // a text of it.
        body = u"CAST(CAST("_s + number + u" AS DECIMAL(65,"_s + places + u")) AS CHAR)"_s;
        if (integerZeros > 1) {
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

// Format(value, pattern) on MariaDB, for a pattern given as a literal.
QString mariaFormat(const QString& value, const QString& pattern, Backend backend)
{
    // The named formats are tried before the patterns: a name such as Short Date contains h, d and
    // other letters that would be taken for date codes.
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
        // The words come from the pattern as it was written, so their capitals are kept: "Yes/No"
        // gives Yes or No.
        const QStringList words = pattern.trimmed().split(u'/');
        return u"IF("_s + value + u", "_s + sqlString(words[0], backend) + u", "_s + sqlString(words[1], backend)
               + u')';
    }
    // Digit places decide before letters do, so a pattern such as '0 days' is a number with a
    // suffix and not a date.
    if (pattern.contains(u'0') || pattern.contains(u'#'))
        return mariaNumberFormat(value, pattern, backend);
    for (QChar c : pattern)
        if (QStringView(u"ymdhns").contains(c.toLower()))
            return dateFormat(mariaDatePattern(pattern));
    if (pattern == u">")
        return u"UPPER("_s + value + u')';
    if (pattern == u"<")
        return u"LOWER("_s + value + u')';
    return u"CAST("_s + value + u" AS CHAR)"_s;
}

// Units of DateAdd/DateDiff/DatePart.
QString mariaIntervalUnit(const QString& jetUnit)
{
    // An unknown unit gives an empty string, by which the caller knows that it has to leave the
    // call alone.
    const QString u = jetUnit.trimmed().toLower();
    if (u == u"yyyy")
        return u"YEAR"_s;
    if (u == u"q")
        return u"QUARTER"_s;
    if (u == u"m")
        return u"MONTH"_s;
    // In DateAdd all three of these add days. Callers for which they differ must look at the Jet
    // unit as well.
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
    return {};
}

// ---- the translator ---------------------------------------------------------

struct Range {
    // Token indexes, with b the first one and e one past the last.
    qsizetype b;
    qsizetype e;
};

// Deeper nesting than this is passed through verbatim: no real statement gets
// near it, and it keeps a runaway input from exhausting the stack.
constexpr int kMaxDepth = 200;

// Holds one statement while it is translated. The emit functions walk the tokens and append to a
// string, guided by the mark arrays; emitColumn adds skip marks of its own just before it writes
// the tokens they cover. The token list is kept by reference and must outlive the object.
class Translator {
public:
    Translator(const QList<SqlToken>& tokens, Backend backend, JetCalls calls)
        : t(tokens), n(tokens.size()), backend(backend), calls(calls), match(n, -1), skip(n, 0), wrapOpen(n, 0), wrapClose(n, 0),
          textPlus(n, 0), termOpen(n, 0), termClose(n, 0)
    {
        // The order matters: operandEnd, used in the loop below, needs both the matched
        // parentheses and the value of end.
        matchParentheses();
        end = n;
        // Trailing semicolons and blanks are cut off so that text added at the end, such as a
        // LIMIT or the table options, still belongs to the statement.
        while (end > 0 && (t[end - 1].kind == SqlToken::Space || isPunct(t[end - 1], u';')))
            --end;
        // A term that is more than one primary gets parentheses of its own. In price * 2 & ' EUR'
        // the product is such a term and becomes (price * 2), while a plain name or call stays
        // bare.
        for (const SqlTextJoin& join : FindTextJoins(tokens)) {
            for (qsizetype op : join.operators)
                textPlus[op] = 1;
            for (const auto& [b, e] : join.terms)
                if (operandEnd(b) != e - 1) {
                    ++termOpen[b];
                    ++termClose[e - 1];
                }
        }
    }

    QString translate();

private:
    bool maria() const { return backend == Backend::MariaDB; }
    // Returns e when only blanks are left, so the result must be compared with e before it is used
    // as an index.
    qsizetype nextNonSpace(qsizetype i, qsizetype e) const
    {
        while (i < e && t[i].kind == SqlToken::Space)
            ++i;
        return i;
    }
    // Looks strictly before i and gives -1 when nothing but blanks is there.
    qsizetype prevNonSpace(qsizetype i) const
    {
        --i;
        while (i >= 0 && t[i].kind == SqlToken::Space)
            --i;
        return i;
    }

    void matchParentheses();
    void prepareDelete(qsizetype first);
    void markNullSafeJoins();
    qsizetype operandEnd(qsizetype first) const;
    qsizetype operandStart(qsizetype last) const;

    bool emitRange(qsizetype b, qsizetype e, QString& out);
    // The emitters that return an index append the translation of what starts at the given token
    // and return the first token they have not used, from which the caller goes on.
    qsizetype emitAt(qsizetype i, qsizetype e, QString& out);
    qsizetype emitSelect(qsizetype i, qsizetype e, QString& out, QString& limit);
    qsizetype emitGroup(qsizetype open, qsizetype e, QString& out);
    qsizetype emitWord(qsizetype i, qsizetype e, QString& out);
    qsizetype emitCall(qsizetype i, qsizetype e, QString& out);
    QString emitOperator(qsizetype i) const;
    QString emitBracketed(const QString& text) const;
    QString emitDateLiteral(const QString& text) const;
    QString emitString(const QString& text) const;
    static bool flushLimit(QString& out, qsizetype segmentStart, QString& limit);

    // Splitting only finds token ranges; nothing is translated until argText is called for one of
    // them.
    QList<Range> splitList(qsizetype b, qsizetype e) const;
    QString argText(const Range& r);
    std::optional<QString> argString(const Range& r) const;
    // The two rewriters return false for a call they do not handle, and emitCall then writes the
    // call with at most its name changed.
    bool rewriteMariaCall(const QString& fn, const QList<Range>& args, QString& out);
    bool rewriteSqliteCall(const QString& fn, const QList<Range>& args, QString& out);
    bool isComparison(const Range& r) const;

    bool emitCreateTable(qsizetype first, QString& out);
    bool emitAlterTable(qsizetype first, QString& out);
    struct Column {
        // Token indexes, -1 where there is none. name and type are set together, and typeEnd is
        // one past the type or past the parenthesis that closes its size.
        qsizetype name = -1, type = -1, typeEnd = -1, sizeOpen = -1;
    };
    Column parseColumn(qsizetype b, qsizetype e) const;
    void emitColumn(const Column& col, qsizetype b, qsizetype e, QString& out);
    QString columnType(const Column& col, qsizetype e) const;
    bool isCounter(const Column& col) const;
    bool dropsPrimaryKeyOf(const Range& r, const QSet<QString>& columns) const;
    QString plainName(const SqlToken& tok) const;

    const QList<SqlToken>& t;
    const qsizetype n;
    const Backend backend;
    const JetCalls calls;
    QList<qsizetype> match;   // index of the matching parenthesis, or -1
    QList<char> skip;         // tokens removed from the output
    QList<char> wrapOpen;     // an IFNULL(...,'') starts before this token
    QList<char> wrapClose;    // ... and ends after this one
    QList<char> textPlus;     // a "+" that joins texts
    QList<int> termOpen;      // "(" before this token: a sum or product joined to a text ...
    QList<int> termClose;     // ... and ")" after this one, as || binds tighter than + and *
    qsizetype end = 0;        // the statement without its trailing ';' and blanks
    // Counts the nested emitRange calls that are running, arguments and groups included, for the
    // check against kMaxDepth.
    int depth = 0;
};

QString Translator::translate()
{
    const qsizetype first = nextNonSpace(0, end);
    // Both passes only set marks, and emission reads those marks, so they have to run before any
    // output is written.
    prepareDelete(first);
    markNullSafeJoins();

    QString out;
    out.reserve(n * 8);
    // The two DDL functions return false before they have written anything, so the general path
    // below can start with an empty string.
    if (first < end && isWord(t[first], "CREATE"_L1) && emitCreateTable(first, out)) {
        if (maria())
            out += u" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"_s;
        return out;
    }
    if (first < end && isWord(t[first], "ALTER"_L1) && emitAlterTable(first, out))
        return out;
    emitRange(0, end, out);
    return out;
}

void Translator::matchParentheses()
{
    // A stack of open positions pairs each closing parenthesis with the nearest open one. Whatever
    // has no partner keeps -1, which the emitters test for. Parentheses inside strings or brackets
    // are part of those tokens and do not count.
    QList<qsizetype> open;
    for (qsizetype i = 0; i < n; ++i) {
        if (isPunct(t[i], u'(')) {
            open.append(i);
        } else if (isPunct(t[i], u')') && !open.isEmpty()) {
            const qsizetype o = open.takeLast();
            match[o] = i;
            match[i] = o;
        }
    }
}

// DELETE * FROM t and DELETE t.* FROM t name no columns in standard SQL, and
// a DISTINCTROW right after DELETE/UPDATE means nothing there.
void Translator::prepareDelete(qsizetype first)
{
    if (first >= end || !(isWord(t[first], "DELETE"_L1) || isWord(t[first], "UPDATE"_L1)))
        return;
    qsizetype k = nextNonSpace(first + 1, end);
    if (k < end && isWord(t[k], "DISTINCTROW"_L1)) {
        // The blanks after the word are skipped with it, so only the blank before it remains.
        const qsizetype after = nextNonSpace(k + 1, end);
        for (qsizetype j = k; j < after; ++j)
            skip[j] = 1;
        k = after;
    }
    if (!isWord(t[first], "DELETE"_L1) || k >= end)
        return;
    // For DELETE t.* FROM t, k is on t and star is moved two tokens on, over the point to the
    // asterisk. Names with more parts are walked first. In DELETE FROM t the token before star is
    // no point, so nothing is changed.
    qsizetype star = k;
    if (isName(t[k])) {
        while (star + 2 < end && isPunct(t[star + 1], u'.') && isName(t[star + 2]))
            star += 2;
        star += 2;
        if (star >= end || !isPunct(t[star - 1], u'.'))
            return;
    }
    if (star >= end || !isOp(t[star], "*"_L1))
        return;
    const qsizetype from = nextNonSpace(star + 1, end);
    if (from >= end || !isWord(t[from], "FROM"_L1))
        return;
    // MariaDB deletes from joined tables only with the target named: DELETE t.* FROM t JOIN u.
    if (maria() && star != k)
        for (qsizetype j = from; j < end; ++j)
            if (isWord(t[j], "JOIN"_L1))
                return;
    // What remains is DELETE FROM t, as the marks run from the column part up to the word FROM.
    for (qsizetype j = k; j < from; ++j)
        skip[j] = 1;
}

// Jet's & joins texts reading NULL as empty; SQL's || gives NULL. Each operand
// that can be NULL gets IFNULL(operand,'') around it.
void Translator::markNullSafeJoins()
{
    for (qsizetype i = 0; i < end; ++i) {
        if (!isOp(t[i], "&"_L1))
            continue;
        // For [First] & ' ' & [Last] this leads to IFNULL([First],'')||' '||IFNULL([Last],''),
        // apart from the blanks around the operators. An operand between two & signs is reached
        // from both sides, but as the marks are flags and no counts it is still wrapped once.
        const qsizetype last = prevNonSpace(i);
        const qsizetype start = last >= 0 ? operandStart(last) : -1;
        if (start >= 0 && t[start].kind != SqlToken::String && t[start].kind != SqlToken::Number
            && t[start].kind != SqlToken::DateLiteral) {
            wrapOpen[start] = 1;
            wrapClose[last] = 1;
        }
        const qsizetype next = nextNonSpace(i + 1, end);
        const qsizetype stop = next < end ? operandEnd(next) : -1;
        // Literals cannot be NULL and stay bare. A parameter can be, so it is wrapped like a name.
        if (stop >= 0 && t[next].kind != SqlToken::String && t[next].kind != SqlToken::Number
            && t[next].kind != SqlToken::DateLiteral) {
            wrapOpen[next] = 1;
            wrapClose[stop] = 1;
        }
    }
}

// The last token of the primary that starts at `first`, or -1 if none does:
// a dotted name, a call with its argument list, a parenthesised group, a literal.
qsizetype Translator::operandEnd(qsizetype first) const
{
    const SqlToken& tok = t[first];
    if (tok.kind == SqlToken::String || tok.kind == SqlToken::Number || tok.kind == SqlToken::DateLiteral
        || tok.kind == SqlToken::Parameter)
        return first;
    // A group without a partner inside the statement has no known end, so it is no operand.
    if (isPunct(tok, u'('))
        return match[first] >= 0 && match[first] < end ? match[first] : -1;
    if (!isName(tok))
        return -1;
    qsizetype j = first;
    // Steps along the points, so that db.t.c is one operand.
    while (j + 2 < end && isPunct(t[j + 1], u'.') && isName(t[j + 2]))
        j += 2;
    // The parenthesis must follow the name directly. Blanks between known function names and their
    // parentheses are already gone when the tokens arrive here.
    if (t[j].kind == SqlToken::Word && j + 1 < end && isPunct(t[j + 1], u'('))
        return match[j + 1] >= 0 && match[j + 1] < end ? match[j + 1] : -1;
    return j;
}

// The first token of the primary that ends at `last`, or -1; mirrors operandEnd.
qsizetype Translator::operandStart(qsizetype last) const
{
    const SqlToken& tok = t[last];
    if (tok.kind == SqlToken::String || tok.kind == SqlToken::Number || tok.kind == SqlToken::DateLiteral
        || tok.kind == SqlToken::Parameter)
        return last;
    qsizetype j = last;
    if (isPunct(tok, u')')) {
        if (match[last] < 0)
            return -1;
        j = match[last];
        // A word directly before the opening parenthesis makes it a call, and the operand then
        // starts at that word; otherwise it starts at the parenthesis.
        if (j == 0 || t[j - 1].kind != SqlToken::Word)
            return j;
        --j;
    } else if (!isName(tok)) {
        return -1;
    }
    while (j >= 2 && isPunct(t[j - 1], u'.') && isName(t[j - 2]))
        j -= 2;
    return j;
}

// Returns whether a LIMIT was added at this level.
bool Translator::emitRange(qsizetype b, qsizetype e, QString& out)
{
    // The tokens are copied without a further call, so the recursion ends here.
    if (depth >= kMaxDepth) {
        for (qsizetype i = b; i < e; ++i)
            out += t[i].text;
        return false;
    }
    ++depth;
    // A LIMIT must not be put back before this point, since the text before it belongs to an outer
    // level or to an earlier statement.
    qsizetype segmentStart = out.size();
    QString limit; // from SELECT TOP n, appended where this SELECT ends
    for (qsizetype i = b; i < e;) {
        if (skip[i]) {
            ++i;
        } else if (isPunct(t[i], u';')) {
            // The limit belongs to the SELECT before the semicolon, so it is written first.
            flushLimit(out, segmentStart, limit);
            out += u';';
            segmentStart = out.size();
            ++i;
        } else if (isWord(t[i], "SELECT"_L1)) {
            // SELECT is handled here and not in emitAt because its TOP count must wait in this
            // level's limit until the level ends: SELECT TOP 5 a FROM t ORDER BY b becomes SELECT
            // a FROM t ORDER BY b LIMIT 5.
            i = emitSelect(i, e, out, limit);
        } else {
            i = emitAt(i, e, out);
        }
    }
    const bool limited = flushLimit(out, segmentStart, limit);
    --depth;
    return limited;
}

bool Translator::flushLimit(QString& out, qsizetype segmentStart, QString& limit)
{
    if (limit.isEmpty())
        return false;
    qsizetype pos = out.size();
    // The limit goes before trailing blanks, directly behind the last word. Clearing it afterwards
    // keeps it from being written a second time.
    while (pos > segmentStart && out.at(pos - 1).isSpace())
        --pos;
    out.insert(pos, u" LIMIT "_s + limit);
    limit.clear();
    return true;
}

// SELECT [DISTINCT|DISTINCTROW|ALL] TOP n [PERCENT]: TOP is dropped and its n
// kept for a LIMIT at the end of this SELECT. TOP n PERCENT has no
// counterpart, so it selects everything.
qsizetype Translator::emitSelect(qsizetype i, qsizetype e, QString& out, QString& limit)
{
    out += t[i].text;
    qsizetype next = i + 1;
    qsizetype k = nextNonSpace(next, e);
    if (k < e && (isWord(t[k], "DISTINCT"_L1) || isWord(t[k], "DISTINCTROW"_L1) || isWord(t[k], "ALL"_L1))) {
        // Writes the blanks and the word through emitAt, which turns DISTINCTROW into DISTINCT.
        while (next <= k)
            next = emitAt(next, e, out);
        k = nextNonSpace(next, e);
    }
    if (k >= e || !isWord(t[k], "TOP"_L1))
        return next;
    const qsizetype count = nextNonSpace(k + 1, e);
    // Without a number behind it, Top is taken for an ordinary name, and the caller goes on with
    // it as the next token.
    if (count >= e || t[count].kind != SqlToken::Number)
        return next;
    qsizetype resume = count + 1;
    const qsizetype percent = nextNonSpace(resume, e);
    const bool isPercent = percent < e && isWord(t[percent], "PERCENT"_L1);
    if (isPercent)
        resume = percent + 1;
    // Only the blanks before TOP are left to write. In SELECT TOP 5 a the blank after SELECT is
    // kept here and the one after the 5 is dropped below, which leaves SELECT a.
    while (next < k)
        next = emitAt(next, e, out);
    if (limit.isEmpty() && !isPercent)
        limit = t[count].text;
    return resume < e && t[resume].kind == SqlToken::Space ? resume + 1 : resume;
}

qsizetype Translator::emitAt(qsizetype i, qsizetype e, QString& out)
{
    if (skip[i])
        return i + 1;
    // Opens the parenthesis of a term outside the IFNULL of its first operand. The end of this
    // function closes them in the reverse order, so the two stay nested.
    out += QString(termOpen[i], u'(');
    if (wrapOpen[i])
        out += u"IFNULL("_s;
    const SqlToken& tok = t[i];
    qsizetype next = i + 1;
    switch (tok.kind) {
    case SqlToken::Word: next = emitWord(i, e, out); break;
    case SqlToken::Bracketed: out += emitBracketed(tok.text); break;
    case SqlToken::String: out += emitString(tok.text); break;
    case SqlToken::DateLiteral: out += emitDateLiteral(tok.text); break;
    case SqlToken::Operator: out += emitOperator(i); break;
    case SqlToken::Punct:
        if (isPunct(tok, u'('))
            next = emitGroup(i, e, out);
        else
            out += tok.text;
        break;
    default: out += tok.text;
    }
    // A construct cut short by unbalanced input ends on a token that may close
    // an inner operand instead; that one has been closed already.
    const bool whole = next == i + 1 || match[next - 1] == i || match[next - 1] == i + 1;
    // The marks are read at the last token used and not at i, because a call or a group is written
    // in one step and its end mark sits on the closing parenthesis. In a dotted name the mark is
    // met when the last part is written.
    if (whole && wrapClose[next - 1])
        out += u",'')"_s;
    if (whole)
        out += QString(termClose[next - 1], u')');
    return next;
}

qsizetype Translator::emitGroup(qsizetype open, qsizetype e, QString& out)
{
    // A partner outside the current range counts as none: everything up to e is then written and
    // no closing parenthesis is made up.
    const qsizetype close = match[open] >= 0 && match[open] < e ? match[open] : -1;
    out += u'(';
    // Whether the subquery gets a LIMIT is known only after it has been written, so the place for
    // the wrapper is remembered.
    const qsizetype innerStart = out.size();
    const bool limited = emitRange(open + 1, close >= 0 ? close : e, out);
    if (close < 0)
        return e;
    // MariaDB refuses LIMIT in an IN/ANY/ALL/SOME subquery but takes it in a
    // derived table inside one.
    const qsizetype before = prevNonSpace(open);
    if (limited && maria() && before >= 0
        && (isWord(t[before], "IN"_L1) || isWord(t[before], "ANY"_L1) || isWord(t[before], "ALL"_L1)
            || isWord(t[before], "SOME"_L1))) {
        // IN (SELECT TOP 3 id FROM t) thus becomes IN (SELECT * FROM (SELECT id FROM t LIMIT 3) AS
        // TopRows). A derived table needs a name, hence the alias.
        out.insert(innerStart, u"SELECT * FROM ("_s);
        out += u") AS TopRows"_s;
    }
    out += u')';
    return close + 1;
}

qsizetype Translator::emitWord(qsizetype i, qsizetype e, QString& out)
{
    const SqlToken& tok = t[i];
    if (i + 1 < e && isPunct(t[i + 1], u'('))
        return emitCall(i, e, out);
    // A word next to a point is part of a dotted name and stays as it is: t.Mod is a column, while
    // Mod alone becomes % and True alone becomes -1, Jet's value for it.
    const bool qualified = (i > 0 && isPunct(t[i - 1], u'.')) || (i + 1 < n && isPunct(t[i + 1], u'.'));
    if (qualified)
        out += tok.text;
    else if (isWord(tok, "True"_L1))
        out += out.endsWith(u'-') ? u" -1"_s : u"-1"_s; // "--" would start a comment
    else if (isWord(tok, "False"_L1))
        out += u'0';
    else if (isWord(tok, "Mod"_L1))
        out += u'%';
    else if (isWord(tok, "DISTINCTROW"_L1))
        out += u"DISTINCT"_s;
    else
        out += tok.text;
    return i + 1;
}

QString Translator::emitOperator(qsizetype i) const
{
    const SqlToken& tok = t[i];
    if (tok.text == u"&")
        return u"||"_s;
    if (tok.text == u"+") // Jet's + joins texts (NULL stays NULL) in a join of texts
        return textPlus[i] ? u"||"_s : tok.text;
    if (tok.text == u"\\") {
        if (!maria())
            return u"/"_s; // SQLite divides integers as integers already
        QString div = u"DIV"_s;
        // DIV is a word where the backslash was a sign, so a\b needs blanks added to become a DIV
        // b. Where blanks are already there, no more are put in.
        if (i == 0 || t[i - 1].kind != SqlToken::Space)
            div.prepend(u' ');
        if (i + 1 >= n || t[i + 1].kind != SqlToken::Space)
            div.append(u' ');
        return div;
    }
    // "a--1" would start a comment in SQL.
    if (tok.text == u"-" && i > 0 && isOp(t[i - 1], "-"_L1))
        return u" -"_s;
    return tok.text;
}

// [Table.Column] names two things in one pair of brackets; the engines need
// each part quoted on its own. MariaDB quotes names with back-quotes.
QString Translator::emitBracketed(const QString& text) const
{
    // The length test keeps a lone opening bracket from counting as its own end.
    const bool terminated = text.size() >= 2 && text.endsWith(u']');
    const QString inner = text.mid(1, text.size() - (terminated ? 2 : 1));
    QStringList parts = terminated ? inner.split(u'.') : QStringList{inner};
    // A name such as [.x] or [a..b] would give an empty part, so it is kept as one name.
    if (parts.contains(QString()))
        parts = QStringList{inner};
    // SQLite reads a name in square brackets itself, so a single name needs no change.
    // [Clients.Name] becomes [Clients].[Name].
    if (!maria() && parts.size() == 1)
        return text;
    QString out;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k)
            out += u'.';
        if (maria()) {
            out += u'`';
            // A back-quote inside the name would end it, so it is doubled.
            out += QString(parts[k]).replace(u'`', u"``"_s);
            if (terminated)
                out += u'`';
        } else {
            out += u'[' + parts[k] + u']';
        }
    }
    return out;
}

QString Translator::emitDateLiteral(const QString& text) const
{
    const bool terminated = text.size() >= 2 && text.endsWith(u'#');
    const QString inner = text.mid(1, text.size() - (terminated ? 2 : 1));
    // The literal #3/1/2015# becomes '2015-03-01'. Text that is no readable date is quoted as it
    // stands.
    const QString iso = terminated ? JetDateToIso(inner) : QString();
    return sqlString(iso.isNull() ? inner : iso, backend);
}

QString Translator::emitString(const QString& text) const
{
    // A string in single quotes is already valid, except that MariaDB needs backslashes doubled.
    // Strings in double quotes are rewritten for both engines, since there such quotes can mean a
    // name: "it's" becomes 'it''s'.
    if (text.startsWith(u'\'') && !(maria() && text.contains(u'\\')))
        return text;
    bool terminated = false;
    const QString value = unquote(text, &terminated);
    return sqlString(value, backend, terminated);
}

QList<Range> Translator::splitList(qsizetype b, qsizetype e) const
{
    QList<Range> items;
    // Empty parentheses give no items, so Now() has zero arguments and not one blank one.
    if (nextNonSpace(b, e) >= e)
        return items;
    qsizetype start = b;
    for (qsizetype i = b; i < e; ++i) {
        // Jumping to the closing parenthesis keeps inner commas out: IIf(a, Nz(b, 0), c) has three
        // arguments.
        if (isPunct(t[i], u'(') && match[i] > i && match[i] < e) {
            i = match[i];
        } else if (isPunct(t[i], u',')) {
            items.append({start, i});
            start = i + 1;
        }
    }
    items.append({start, e});
    return items;
}

QString Translator::argText(const Range& r)
{
    // The argument is translated into a string of its own, nested calls included, so a rewriter
    // can put it in another place or use it more than once.
    QString text;
    emitRange(r.b, r.e, text);
    return text.trimmed();
}

// The value of an argument that is nothing but a quoted text.
std::optional<QString> Translator::argString(const Range& r) const
{
    const qsizetype k = nextNonSpace(r.b, r.e);
    // The string must be the only token besides blanks. A pattern put together as 'mm' & '/yy' is
    // therefore no literal.
    if (k >= r.e || t[k].kind != SqlToken::String || nextNonSpace(k + 1, r.e) != r.e)
        return std::nullopt;
    bool terminated = false;
    QString value = unquote(t[k].text, &terminated);
    if (!terminated)
        return std::nullopt;
    return value;
}

qsizetype Translator::emitCall(qsizetype i, qsizetype e, QString& out)
{
    // Words such as IN or VALUES directly before a parenthesis also arrive here. No rewrite or new
    // name fits them, so they are written as they are and their group follows.
    const qsizetype open = i + 1;
    QString name = t[i].text;
    if (name.endsWith(u'$')) // Left$, Mid$...: the text-only variants
        name.chop(1);
    const qsizetype close = match[open] >= 0 && match[open] < e ? match[open] : -1;
    // Without the closing parenthesis the arguments cannot be told apart, so the rest is written
    // as an open group.
    if (close < 0) {
        out += name;
        return emitGroup(open, e, out);
    }
    const QString fn = name.toLower();
    const QList<Range> args = splitList(open + 1, close);
    QString rewritten;
    if (fn == u"isnull" && args.size() == 1) {
        // IsNull is an operator keyword in SQLite; this also gives Jet's -1/0.
        out += u"(-(("_s + argText(args[0]) + u") IS NULL))"_s;
        return close + 1;
    }
    // A rewrite that depends on the number or the order of the arguments goes first; the table
    // below only changes the name and leaves the arguments as they are.
    if ((maria() ? rewriteMariaCall(fn, args, rewritten) : rewriteSqliteCall(fn, args, rewritten))) {
        out += rewritten;
        return close + 1;
    }
    if (maria()) {
        // One-argument Nz has already been rewritten at this point, so the entry for nz serves the
        // calls that name their own substitute.
        static const QHash<QString, QString> renamed{
            {u"iif"_s, u"IF"_s},         {u"len"_s, u"CHAR_LENGTH"_s}, {u"mid"_s, u"SUBSTRING"_s},
            {u"ucase"_s, u"UPPER"_s},    {u"lcase"_s, u"LOWER"_s},     {u"int"_s, u"FLOOR"_s},
            {u"now"_s, u"NOW"_s},        {u"date"_s, u"CURDATE"_s},    {u"time"_s, u"CURTIME"_s},
            {u"nz"_s, u"IFNULL"_s},
        };
        name = renamed.value(fn, name);
    } else if (fn == u"left" || fn == u"right") {
        // LEFT and RIGHT are join keywords to SQLite's parser.
        name = u'[' + name + u']';
    } else if (fn == u"chr") {
        // SQLite knows the function that makes a character from its code as char.
        name = u"char"_s;
    }
    out += name;
    return emitGroup(open, e, out);
}

bool Translator::rewriteMariaCall(const QString& fn, const QList<Range>& args, QString& out)
{
    const qsizetype argc = args.size();
    auto arg = [&](qsizetype k) { return argText(args[k]); };

    if (fn == u"nz" && argc == 1) {
        out = u"IFNULL("_s + arg(0) + u", '')"_s;
    } else if (fn == u"fix" && argc == 1) {
        out = u"TRUNCATE("_s + arg(0) + u", 0)"_s;
    } else if (fn == u"cstr" && argc == 1) {
        out = u"CAST("_s + arg(0) + u" AS CHAR)"_s;
    } else if ((fn == u"cint" || fn == u"clng") && argc == 1) {
        out = u"CAST(ROUND("_s + arg(0) + u") AS SIGNED)"_s;
    } else if ((fn == u"cdbl" || fn == u"csng") && argc == 1) {
        out = u"CAST("_s + arg(0) + u" AS DOUBLE)"_s;
    } else if (fn == u"ccur" && argc == 1) {
        out = u"CAST("_s + arg(0) + u" AS DECIMAL(19,4))"_s;
    } else if (fn == u"val" && argc == 1) {
        // Adding 0 makes MariaDB read the number at the start of a text: '12 Main' gives 12.
        out = u"("_s + arg(0) + u")+0"_s;
    } else if (fn == u"str" && argc == 1) {
        const QString x = arg(0);
        // Str keeps a place for the sign: 5 gives ' 5' and -5 gives '-5'.
        out = u"CONCAT(IF(("_s + x + u")>=0,' ',''),("_s + x + u"))"_s;
    } else if (fn == u"chr" && argc == 1) {
        out = u"CHAR("_s + arg(0) + u" USING utf8mb4)"_s;
    } else if (fn == u"instr" && argc == 2) {
        // LOCATE takes the text to look for first, so the two arguments change places:
        // InStr('abc', 'b') becomes LOCATE('b', 'abc'), which is 2.
        out = u"LOCATE("_s + arg(1) + u", "_s + arg(0) + u')';
    } else if (fn == u"instr" && (argc == 3 || argc == 4)) {
        // InStr has its start position first and LOCATE has it last. A fourth argument is not
        // carried over.
        out = u"LOCATE("_s + arg(2) + u", "_s + arg(1) + u", "_s + arg(0) + u')';
    } else if (fn == u"weekday" && (argc == 1 || argc == 2)) {
        out = u"DAYOFWEEK("_s + arg(0) + u')';
    } else if (fn == u"dateserial" && argc == 3) {
        // Starts at January 1 and adds month - 1 and day - 1, so values outside the calendar roll
        // over as in Jet. For 2015, 3, 0 the steps are 2015-01-01, 2015-03-01 and 2015-02-28, the
        // last day of February.
        out = u"DATE_ADD(DATE_ADD(MAKEDATE("_s + arg(0) + u",1), INTERVAL (("_s + arg(1) + u")-1) MONTH), INTERVAL (("_s
              + arg(2) + u")-1) DAY)"_s;
    } else if ((fn == u"datevalue" || fn == u"cdate") && argc == 1) {
        // A literal date text is read here, as Jet reads it (month first).
        const std::optional<QString> literal = argString(args[0]);
        QString iso = literal ? JetDateToIso(*literal) : QString();
        // The first ten characters are the date; DateValue drops the time behind them.
        if (!iso.isNull() && fn == u"datevalue")
            iso.truncate(10);
        // Only CDate can give a time. A literal without one is cast to a plain date, while for a
        // text that is not known here DATETIME is chosen, so that no time is lost.
        const bool withTime = fn == u"cdate" && (iso.isNull() || iso.size() > 10);
        const QString type = withTime ? u" AS DATETIME)"_s : u" AS DATE)"_s;
        // Matches the translated argument, with its quotes. In CDate(#3/1/2015#) the argument has
        // already become '2015-03-01', so it needs only the cast.
        static const QRegularExpression isoLiteral(u"^'\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?'$"_s);
        if (!iso.isNull()) {
            out = u"CAST("_s + sqlString(iso, backend) + type;
        } else if (isoLiteral.match(arg(0)).hasMatch()) {
            out = u"CAST("_s + arg(0) + type;  // a date literal, already in storage form
        } else {
            // A computed text may be a US date, possibly with blanks around its
            // separators (" 3/01/ 2015"), which the server's own cast cannot read.
            out = u"COALESCE(CAST("_s + arg(0) + type + u", STR_TO_DATE(REPLACE("_s + arg(0)
                + u", ' ', ''), '%m/%d/%Y'))"_s;
        }
    } else if (fn == u"format" && argc == 1) {
        out = u"CAST("_s + arg(0) + u" AS CHAR)"_s;
    } else if (fn == u"format" && argc >= 2) {
        // The pattern is translated here and not on the server, so it has to be a literal.
        const std::optional<QString> pattern = argString(args[1]);
        if (!pattern)
            return false;
        out = mariaFormat(arg(0), *pattern, backend);
    } else if ((fn == u"dateadd" || fn == u"datediff" || fn == u"datepart") && argc >= 2) {
        const std::optional<QString> unitText = argString(args[0]);
        // The unit becomes a keyword in MariaDB's syntax and cannot be computed there, so it must
        // be a literal too.
        const QString unit = unitText ? mariaIntervalUnit(*unitText) : QString();
        if (unit.isEmpty())
            return false;
        // Kept beside unit because y, d and w have all become DAY, and the branches below have to
        // tell them apart.
        const QString jetUnit = unitText->trimmed().toLower();
        if (fn == u"dateadd") {
            if (argc != 3)
                return false;
            // The date moves from the last place to the first: DateAdd('m', 2, d) becomes
            // DATE_ADD(d, INTERVAL (2) MONTH).
            out = u"DATE_ADD("_s + arg(2) + u", INTERVAL ("_s + arg(1) + u") "_s + unit + u')';
        } else if (fn == u"datediff") {
            if (argc < 3)
                return false;
            // The result is b minus a. For quarters, December 2014 gives 2014*4+4 = 8060 and
            // January 2015 gives 2015*4+1 = 8061, so the difference is 1 even if only one day lies
            // between them.
            const QString a = arg(1), b = arg(2);
            // Jet counts the year, quarter, month and day boundaries crossed.
            if (jetUnit == u"yyyy")
                out = u"(YEAR("_s + b + u")-YEAR("_s + a + u"))"_s;
            else if (jetUnit == u"q")
                out = u"((YEAR("_s + b + u")*4+QUARTER("_s + b + u"))-(YEAR("_s + a + u")*4+QUARTER("_s + a + u")))"_s;
            else if (jetUnit == u"m")
                out = u"((YEAR("_s + b + u")*12+MONTH("_s + b + u"))-(YEAR("_s + a + u")*12+MONTH("_s + a + u")))"_s;
            else if (unit == u"DAY" && jetUnit != u"w")
                out = u"DATEDIFF("_s + b + u", "_s + a + u')';
            else
                out = u"TIMESTAMPDIFF("_s + (jetUnit == u"w" ? u"WEEK"_s : unit) + u", "_s + a + u", "_s + b + u')';
        } else {
            const QString d = arg(1);
            // For Thursday 1 January 2015 WEEK gives 0 and the comparison adds 1, so week 1;
            // Sunday 4 January gives 1 + 1 = 2. In a year that begins on a Sunday the comparison
            // adds nothing.
            if (jetUnit == u"ww") {
                // Jet's week 1 holds January 1; WEEK(d,0) calls the days before the first Sunday week 0.
                out = u"(WEEK("_s + d + u",0)+(DAYOFWEEK(MAKEDATE(YEAR("_s + d + u"),1))<>1))"_s;
            } else {
                // Has an entry for each unit that mariaIntervalUnit accepts, except ww, which is
                // handled above. A unit added there needs one here as well, or the function name
                // would come out empty.
                static const QHash<QString, QString> parts{
                    {u"yyyy"_s, u"YEAR"_s},   {u"q"_s, u"QUARTER"_s}, {u"m"_s, u"MONTH"_s},
                    {u"d"_s, u"DAY"_s},       {u"y"_s, u"DAYOFYEAR"_s}, {u"w"_s, u"DAYOFWEEK"_s},
                    {u"h"_s, u"HOUR"_s},      {u"n"_s, u"MINUTE"_s},  {u"s"_s, u"SECOND"_s},
                };
                out = parts.value(jetUnit) + u'(' + d + u')';
            }
        }
    } else {
        return false;
    }
    return true;
}

// Whether the expression's value is a comparison's or a logical operator's:
// 1, 0 or NULL. These bind loosest in SQL, so one of them outside any
// parentheses gives the whole expression's value (a CASE aside). Jet's
// IsNull(x) alone, which becomes one, counts too.
bool Translator::isComparison(const Range& r) const
{
    static const QSet<QString> keywords{u"and"_s, u"or"_s,   u"not"_s,     u"is"_s,    u"in"_s,
                                        u"like"_s, u"glob"_s, u"between"_s, u"exists"_s};
    const qsizetype first = nextNonSpace(r.b, r.e);
    // The call must fill the whole range, blanks aside: IsNull(x) + 1 is a number and does not
    // pass this test.
    if (first + 1 < r.e && isWord(t[first], "IsNull"_L1) && isPunct(t[first + 1], u'(')
        && match[first + 1] > first && nextNonSpace(match[first + 1] + 1, r.e) == r.e)
        return true;
    bool found = false;
    for (qsizetype i = r.b; i < r.e; ++i) {
        const SqlToken& tok = t[i];
        if (isPunct(tok, u'(')) {
            // With an unmatched parenthesis the top level cannot be told, so the answer is no and
            // the registered function is kept.
            if (match[i] < i || match[i] >= r.e)
                return false;
            // What is inside parentheses does not decide: Len(x) > 3 is a comparison because of
            // the sign outside, while (a = 1) alone is not recognised.
            i = match[i];
        } else if (tok.kind == SqlToken::Operator) {
            found = found || tok.text == u"=" || tok.text == u"<>" || tok.text == u"<" || tok.text == u">"
                    || tok.text == u"<=" || tok.text == u">=";
        } else if (tok.kind == SqlToken::Word && !(i > 0 && isPunct(t[i - 1], u'.'))
                   && !(i + 1 < n && isPunct(t[i + 1], u'.'))) {
            // The comparisons inside a CASE choose a branch and are not its value, so the mere
            // presence of the word gives no.
            if (isWord(tok, "CASE"_L1))
                return false;
            found = found || keywords.contains(tok.text.toLower());
        }
    }
    return found;
}

// Nz and IIf as SQLite's own expressions, which cost nothing per row where
// the registered functions convert every argument. IIf becomes a CASE only
// when its condition is a comparison: CASE reads a bare text condition
// otherwise than Jet ('True' is false to it, '5abc' true), so those keep
// the registered IIf. Abs stays the registered one: SQLite's abs gives 0.0
// for a text that is no number where Jet gives Null.
bool Translator::rewriteSqliteCall(const QString& fn, const QList<Range>& args, QString& out)
{
    // In this mode the calls stay as they are and go to the registered functions.
    if (calls == JetCalls::Registered)
        return false;
    if (fn == u"nz" && (args.size() == 1 || args.size() == 2)) {
        // Nz(x) is an empty text when x is Null, as the registered Nz gives.
        out = u"IFNULL("_s + argText(args[0]) + u", "_s + (args.size() == 2 ? argText(args[1]) : u"''"_s) + u')';
        return true;
    }
    if (fn == u"iif" && args.size() == 3 && isComparison(args[0])) {
        // CASE and END enclose the expression, so it can stand inside a larger one without
        // parentheses.
        out = u"CASE WHEN "_s + argText(args[0]) + u" THEN "_s + argText(args[1]) + u" ELSE "_s + argText(args[2])
            + u" END"_s;
        return true;
    }
    return false;
}

// ---- DDL ----------------------------------------------------------------------

QString Translator::plainName(const SqlToken& tok) const
{
    QString name = tok.text;
    // Brackets are removed and the rest is set in lower case, so [ID], Id and id compare as the
    // same column.
    if (tok.kind == SqlToken::Bracketed)
        name = name.mid(1, name.size() - (name.endsWith(u']') ? 2 : 1));
    return name.toLower();
}

// name type[(size)] ...: only a word right after the column's name is a type.
Translator::Column Translator::parseColumn(qsizetype b, qsizetype e) const
{
    Column col;
    const qsizetype name = nextNonSpace(b, e);
    if (name >= e || !isName(t[name]))
        return col;
    const qsizetype type = nextNonSpace(name + 1, e);
    // Without a word for a type the result keeps -1 in its fields, and callers test type before
    // they use the others.
    if (type >= e || t[type].kind != SqlToken::Word)
        return col;
    col.name = name;
    col.type = type;
    col.typeEnd = type + 1;
    // Blanks before the size are allowed. For Name TEXT (50) NOT NULL, sizeOpen is on the opening
    // parenthesis and typeEnd is just past the closing one.
    const qsizetype size = nextNonSpace(type + 1, e);
    if (size < e && isPunct(t[size], u'(') && match[size] > size && match[size] < e) {
        col.sizeOpen = size;
        col.typeEnd = match[size] + 1;
    }
    return col;
}

bool Translator::isCounter(const Column& col) const
{
    // The column must have been parsed, since its type is used as an index without a check.
    return isWord(t[col.type], "COUNTER"_L1) || isWord(t[col.type], "AUTOINCREMENT"_L1)
           || isWord(t[col.type], "IDENTITY"_L1);
}

// The engine's type for a Jet column type; a null string keeps the type as written.
QString Translator::columnType(const Column& col, qsizetype e) const
{
    const QString type = t[col.type].text.toUpper();
    QString size;
    // Collects the text between the parentheses. Among the types below, only the text types use
    // it.
    if (col.sizeOpen >= 0)
        for (qsizetype k = col.sizeOpen + 1; k < col.typeEnd - 1; ++k)
            size += t[k].text;
    size = size.trimmed();
    const bool sqlite = !maria();

    static const QSet<QString> texts{u"TEXT"_s,      u"VARCHAR"_s, u"CHAR"_s,   u"CHARACTER"_s,
                                     u"NVARCHAR"_s,  u"NCHAR"_s,   u"STRING"_s, u"ALPHANUMERIC"_s};
    if (texts.contains(type)) {
        // A Jet TEXT without a size holds 255 characters.
        const QString varchar = u"VARCHAR("_s + (size.isEmpty() ? u"255"_s : size) + u')';
        // Jet compares texts without regard to case. SQLite does so only when told, and its NOCASE
        // covers the ASCII letters.
        return sqlite ? varchar + u" COLLATE NOCASE"_s : varchar;
    }
    if (type == u"MEMO" || type == u"LONGTEXT" || type == u"LONGCHAR" || type == u"NOTE" || type == u"NTEXT")
        return sqlite ? u"TEXT COLLATE NOCASE"_s : u"LONGTEXT"_s;
    // INTEGER is Jet's long integer; SHORT is its 16-bit one.
    if (type == u"LONG" || type == u"INT" || type == u"INTEGER" || type == u"INTEGER4")
        return sqlite ? u"INTEGER"_s : u"INT"_s;
    if (type == u"SHORT" || type == u"SMALLINT" || type == u"INTEGER2")
        return sqlite ? u"INTEGER"_s : u"SMALLINT"_s;
    if (type == u"BYTE" || type == u"TINYINT" || type == u"INTEGER1")
        return sqlite ? u"INTEGER"_s : u"TINYINT UNSIGNED"_s;
    if (type == u"YESNO" || type == u"BIT" || type == u"LOGICAL" || type == u"LOGICAL1" || type == u"BOOLEAN") {
        // Yes/No columns are never NULL in Jet and start out No.
        bool notNull = false, hasDefault = false;
        // Looks through the rest of the definition, so that a NOT NULL or DEFAULT already written
        // there is not added a second time. A NOT counts only when NULL is the next word.
        for (qsizetype k = col.typeEnd; k < e; ++k) {
            if (isWord(t[k], "NOT"_L1)) {
                const qsizetype next = nextNonSpace(k + 1, e);
                notNull = notNull || (next < e && isWord(t[next], "NULL"_L1));
            }
            hasDefault = hasDefault || isWord(t[k], "DEFAULT"_L1);
        }
        QString yesNo = sqlite ? u"YESNO"_s : u"TINYINT(1)"_s;
        if (!notNull)
            yesNo += u" NOT NULL"_s;
        if (!hasDefault)
            yesNo += u" DEFAULT 0"_s;
        return yesNo;
    }
    if (type == u"DATETIME" || type == u"DATE" || type == u"TIME" || type == u"TIMESTAMP")
        return u"DATETIME"_s;
    // Four decimal places are what a Jet currency value holds.
    if (type == u"CURRENCY" || type == u"MONEY")
        return sqlite ? u"CURRENCY"_s : u"DECIMAL(19,4)"_s;
    if (type == u"DOUBLE" || type == u"FLOAT" || type == u"FLOAT8" || type == u"NUMBER" || type == u"IEEEDOUBLE")
        return sqlite ? u"REAL"_s : u"DOUBLE"_s;
    // REAL is the four-byte type in Jet and FLOAT the eight-byte one, so the names cannot simply
    // be passed on: on MariaDB they become FLOAT and DOUBLE.
    if (type == u"SINGLE" || type == u"REAL" || type == u"FLOAT4" || type == u"IEEESINGLE")
        return sqlite ? u"REAL"_s : u"FLOAT"_s;
    // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY, and MariaDB wants an
    // AUTO_INCREMENT column to be a key, so the key is declared together with the type.
    if (isCounter(col))
        return sqlite ? u"INTEGER PRIMARY KEY AUTOINCREMENT"_s : u"INT AUTO_INCREMENT PRIMARY KEY"_s;
    if (type == u"LONGBINARY" || type == u"OLEOBJECT" || type == u"GENERAL" || type == u"IMAGE")
        return sqlite ? u"BLOB"_s : u"LONGBLOB"_s;
    return {};
}

void Translator::emitColumn(const Column& col, qsizetype b, qsizetype e, QString& out)
{
    // Writes the column's name and the blanks after it; the type follows separately.
    emitRange(b, col.type, out);
    const QString type = columnType(col, e);
    if (type.isNull())
        emitRange(col.type, col.typeEnd, out);
    else
        out += type;
    if (isCounter(col)) {
        // The counter's type already makes it the primary key.
        for (qsizetype k = col.typeEnd; k < e; ++k) {
            if (!isWord(t[k], "PRIMARY"_L1))
                continue;
            const qsizetype key = nextNonSpace(k + 1, e);
            if (key >= e || !isWord(t[key], "KEY"_L1))
                continue;
            qsizetype from = k;
            const qsizetype name = prevNonSpace(k);
            const qsizetype constraint = name >= col.typeEnd ? prevNonSpace(name) : -1;
            // A named key is dropped whole: in Id COUNTER CONSTRAINT pk PRIMARY KEY the marks
            // begin at CONSTRAINT, so its name is not left behind.
            if (constraint >= col.typeEnd && isWord(t[constraint], "CONSTRAINT"_L1))
                from = constraint;
            while (from > col.typeEnd && t[from - 1].kind == SqlToken::Space)
                --from;
            for (qsizetype j = from; j <= key; ++j)
                skip[j] = 1;
        }
    }
    // Writes the rest of the definition without the tokens marked above, which is why the marking
    // comes first.
    emitRange(col.typeEnd, e, out);
}

// A table constraint PRIMARY KEY (...) naming a counter column would make a
// second primary key: the counter's column definition already declares it.
bool Translator::dropsPrimaryKeyOf(const Range& r, const QSet<QString>& columns) const
{
    qsizetype k = nextNonSpace(r.b, r.e);
    // The key may be named, as in CONSTRAINT pk PRIMARY KEY (Id); the word and the name are
    // stepped over.
    if (k < r.e && isWord(t[k], "CONSTRAINT"_L1)) {
        k = nextNonSpace(k + 1, r.e);     // the constraint's name
        k = nextNonSpace(k + 1, r.e);
    }
    if (k >= r.e || !isWord(t[k], "PRIMARY"_L1))
        return false;
    const qsizetype key = nextNonSpace(k + 1, r.e);
    const qsizetype open = key < r.e ? nextNonSpace(key + 1, r.e) : r.e;
    if (open >= r.e || !isPunct(t[open], u'(') || match[open] < 0)
        return false;
    // One counter column in the list is enough. The names are compared as plainName gives them,
    // the same form in which they were collected.
    for (qsizetype j = open + 1; j < match[open]; ++j)
        if (isName(t[j]) && columns.contains(plainName(t[j])))
            return true;
    return false;
}

bool Translator::emitCreateTable(qsizetype first, QString& out)
{
    const qsizetype table = nextNonSpace(first + 1, end);
    if (table >= end || !isWord(t[table], "TABLE"_L1))
        return false;
    // Steps over the table's name, which may be dotted or in brackets, to the list of columns.
    qsizetype open = table + 1;
    while (open < end && (t[open].kind == SqlToken::Space || isName(t[open]) || isPunct(t[open], u'.')))
        ++open;
    if (open >= end || !isPunct(t[open], u'('))
        return false;
    const qsizetype close = match[open] >= 0 ? match[open] : end;

    struct Element {
        Range range;
        Column column;
    };
    // The elements are gathered before any is written, because a PRIMARY KEY clause can be judged
    // only when all counter columns are known.
    QList<Element> elements;
    QSet<QString> counters;
    static const QList<QLatin1StringView> constraintWords{"CONSTRAINT"_L1, "PRIMARY"_L1, "UNIQUE"_L1, "FOREIGN"_L1,
                                                          "CHECK"_L1,      "INDEX"_L1,   "KEY"_L1};
    for (const Range& r : splitList(open + 1, close)) {
        Element element{r, {}};
        const qsizetype lead = nextNonSpace(r.b, r.e);
        // An element of nothing but blanks counts as a constraint. This also keeps the loop below
        // from reading t[lead], as the test there stops at the first true value.
        bool constraint = lead >= r.e;
        for (QLatin1StringView word : constraintWords)
            constraint = constraint || isWord(t[lead], word);
        if (!constraint) {
            element.column = parseColumn(r.b, r.e);
            // The type test comes first, as isCounter must not be called without a type.
            if (element.column.type >= 0 && isCounter(element.column))
                counters.insert(plainName(t[element.column.name]));
        }
        elements.append(element);
    }

    emitRange(0, open, out);
    out += u'(';
    bool firstElement = true;
    for (const Element& element : elements) {
        if (element.column.type < 0 && dropsPrimaryKeyOf(element.range, counters))
            continue;
        // The comma is written before an element and not after it, so a dropped clause leaves no
        // stray comma behind.
        if (!firstElement)
            out += u',';
        firstElement = false;
        if (element.column.type >= 0)
            emitColumn(element.column, element.range.b, element.range.e, out);
        else
            emitRange(element.range.b, element.range.e, out);
    }
    // A list that was never closed stays open in the output too.
    if (close < end) {
        out += u')';
        emitRange(close + 1, end, out);
    }
    return true;
}

// ALTER TABLE t ADD [COLUMN] c type ... and ALTER TABLE t ALTER COLUMN c type ...
bool Translator::emitAlterTable(qsizetype first, QString& out)
{
    const qsizetype table = nextNonSpace(first + 1, end);
    if (table >= end || !isWord(t[table], "TABLE"_L1))
        return false;
    const qsizetype name = nextNonSpace(table + 1, end);
    // The table's name is taken as one token. If ADD or ALTER does not follow it, the function
    // declines and the statement is translated like any other.
    const qsizetype action = name < end ? nextNonSpace(name + 1, end) : end;
    if (action >= end)
        return false;
    const bool add = isWord(t[action], "ADD"_L1);
    const bool alter = isWord(t[action], "ALTER"_L1);
    if (!add && !alter)
        return false;
    qsizetype columnStart = nextNonSpace(action + 1, end);
    // COLUMN is optional after ADD and required after ALTER. columnStart may then be on a blank,
    // which parseColumn steps over.
    if (columnStart < end && isWord(t[columnStart], "COLUMN"_L1))
        columnStart += 1;
    else if (alter)
        return false;
    const Column col = parseColumn(columnStart, end);
    // ADD CONSTRAINT pk ... would otherwise parse as a column named CONSTRAINT of type pk.
    if (col.type < 0 || isWord(t[col.name], "CONSTRAINT"_L1) || isWord(t[col.name], "PRIMARY"_L1)
        || isWord(t[col.name], "FOREIGN"_L1) || isWord(t[col.name], "UNIQUE"_L1))
        return false;
    if (alter && maria()) {
        // MariaDB changes a column's type with MODIFY.
        emitRange(0, action, out);
        out += u"MODIFY"_s;
        // Writes what stands between the action and the column, the word COLUMN included: ALTER
        // TABLE t MODIFY COLUMN c VARCHAR(50).
        emitRange(action + 1, columnStart, out);
    } else {
        emitRange(0, columnStart, out);
    }
    emitColumn(col, columnStart, end, out);
    return true;
}

// Declared here because JoinFinder needs it before its definition.
bool isFunctionName(const SqlToken& tok);

// ---- joins of texts --------------------------------------------------------------

bool isTextFunction(const QString& name)
{
    // Functions whose result is a text whatever their arguments are. The names are in lower case
    // and without the $ that is cut off below, so new entries must be written the same way.
    static const QSet<QString> names{
        u"trim"_s,   u"ltrim"_s, u"rtrim"_s,  u"left"_s,    u"right"_s,     u"mid"_s,   u"ucase"_s,
        u"lcase"_s,  u"format"_s, u"str"_s,   u"cstr"_s,    u"chr"_s,       u"space"_s, u"string"_s,
        u"replace"_s, u"upper"_s, u"lower"_s, u"concat"_s,  u"substring"_s,
    };
    QString fn = name.toLower();
    if (fn.endsWith(u'$'))
        fn.chop(1);
    return names.contains(fn);
}

// Finds chains of terms joined by + and & and decides which of the operators join texts. The scan
// reads one level from left to right and then goes into the parentheses of what it has read. Both
// constructor arguments are kept as references, so the object must not outlive them.
class JoinFinder {
public:
    JoinFinder(const QList<SqlToken>& tokens, const std::function<bool(const QString&)>& isTextColumn)
        : t(tokens), n(tokens.size()), isTextColumn(isTextColumn), match(n, -1)
    {
        QList<qsizetype> open;
        for (qsizetype i = 0; i < n; ++i) {
            if (isPunct(t[i], u'(')) {
                open.append(i);
            } else if (isPunct(t[i], u')') && !open.isEmpty()) {
                const qsizetype o = open.takeLast();
                match[o] = i;
                match[i] = o;
            }
        }
    }

    QList<SqlTextJoin> find()
    {
        // Starts over the whole token list; the joins are collected in the order in which the scan
        // completes them.
        scan(0, n, 0);
        return joins;
    }

private:
    qsizetype nextNonSpace(qsizetype i, qsizetype e) const
    {
        while (i < e && t[i].kind == SqlToken::Space)
            ++i;
        return i;
    }

    // One past the primary that starts at i, or i when none does.
    qsizetype primaryEnd(qsizetype i, qsizetype e) const
    {
        // A result equal to i means that nothing was read, and the callers stop or step on when
        // they see it.
        const SqlToken& tok = t[i];
        if (tok.kind == SqlToken::String || tok.kind == SqlToken::Number || tok.kind == SqlToken::DateLiteral
            || tok.kind == SqlToken::Parameter)
            return i + 1;
        if (isPunct(tok, u'('))
            return match[i] > i && match[i] < e ? match[i] + 1 : i;
        if (!isName(tok))
            return i;
        qsizetype j = i;
        while (j + 2 < e && isPunct(t[j + 1], u'.') && isName(t[j + 2]))
            j += 2;
        // A call, also with blanks before its "(" as Jet allows.
        const qsizetype open = tok.kind == SqlToken::Word && j == i ? nextNonSpace(j + 1, e) : j + 1;
        // A parenthesis right behind the name makes a call. With blanks between them it does so
        // only for a known function, so a word such as IN before a list is not read as one.
        if (open < e && isPunct(t[open], u'(') && (open == j + 1 || isFunctionName(t[j])))
            return match[open] > open && match[open] < e ? match[open] + 1 : i;
        return j + 1;
    }

    bool isProductOperator(const SqlToken& tok) const
    {
        // The tokenizer gives ^ as punctuation and Mod as a word, hence the three different tests.
        return isOp(tok, "*"_L1) || isOp(tok, "/"_L1) || isOp(tok, "\\"_L1) || isPunct(tok, u'^') || isWord(tok, "Mod"_L1);
    }

    // One past the term that starts at i (primaries joined by "*", "/", ...), or i.
    qsizetype termEnd(qsizetype i, qsizetype e) const
    {
        qsizetype end = primaryEnd(i, e);
        while (end > i) {
            // In a * 2 + b this takes in the 2 and stops at the plus, so the term is a * 2. An
            // operator with no primary behind it is left outside the term.
            const qsizetype op = nextNonSpace(end, e);
            if (op >= e || !isProductOperator(t[op]))
                break;
            const qsizetype next = nextNonSpace(op + 1, e);
            const qsizetype after = next < e ? primaryEnd(next, e) : next;
            if (after == next)
                break;
            end = after;
        }
        return end;
    }

    // 1: the term gives a text; -1: it is a number; 0: it cannot be told.
    int termKind(qsizetype b, qsizetype e) const
    {
        // Only a single token, or one name or call that fills the range, can be judged. Products
        // and groups in parentheses give 0.
        if (e - b != 1 && !(isName(t[b]) && primaryEnd(b, e) == e))
            return 0;
        const SqlToken& tok = t[b];
        if (tok.kind == SqlToken::String)
            return 1;
        if (tok.kind == SqlToken::Number)
            return -1;
        if (!isName(tok))
            return 0;
        // For a call the function's name decides; one that is not in the list may return anything,
        // so it gives 0.
        if (isPunct(t[e - 1], u')'))
            return tok.kind == SqlToken::Word && isTextFunction(tok.text) ? 1 : 0;
        // Without the callback nothing is known of columns. With it, the last part of a dotted
        // name is asked for, without its brackets.
        if (!isTextColumn)
            return 0;
        QString column = t[e - 1].text;
        if (t[e - 1].kind == SqlToken::Bracketed)
            column = column.mid(1, column.size() - (column.endsWith(u']') ? 2 : 1));
        return isTextColumn(column) ? 1 : 0;
    }

    // A chain of terms and operators: "&" always joins texts; "+" binds
    // tighter, so each run of terms joined by "+" between two "&" is a join
    // of texts or a sum by itself. The join keeps the operators that join
    // texts; a sum inside it stays one term.
    void addJoin(const SqlTextJoin& chain)
    {
        // There is one term more than there are operators. For 'No. ' & a + 1 the first run is the
        // text alone and the second is a + 1, which holds a number, so only the & joins. The
        // result has the two terms 'No. ' and a + 1.
        const qsizetype count = chain.operators.size();
        QList<char> joining(count, 0);
        for (qsizetype first = 0; first <= count;) {
            qsizetype last = first;  // terms first..last are joined by "+"
            while (last < count && isOp(t[chain.operators[last]], "+"_L1))
                ++last;
            bool text = false, number = false;
            for (qsizetype k = first; k <= last; ++k) {
                const int kind = termKind(chain.terms[k].first, chain.terms[k].second);
                text = text || kind > 0;
                number = number || kind < 0;
            }
            // One text in the run is enough to make its plus signs joins, as in LastName + ', ' +
            // FirstName, but a number in the same run leaves them as sums.
            for (qsizetype k = first; k < last; ++k)
                joining[k] = text && !number;
            if (last < count)
                joining[last] = 1;  // the "&" after the run
            first = last + 1;
        }
        SqlTextJoin join;
        join.begin = chain.begin;
        join.end = chain.end;
        qsizetype termStart = chain.terms[0].first;
        for (qsizetype k = 0; k < count; ++k) {
            // An operator that does not join leaves termStart where it is, so the terms on both of
            // its sides grow into one.
            if (!joining[k])
                continue;
            join.terms.append({termStart, chain.terms[k].second});
            join.operators.append(chain.operators[k]);
            termStart = chain.terms[k + 1].first;
        }
        // A plain sum leaves no operator and is not reported.
        if (join.operators.isEmpty())
            return;
        join.terms.append({termStart, chain.terms[count].second});
        joins.append(join);
    }

    void scanInside(qsizetype b, qsizetype e, int depth)
    {
        // Looks for joins inside the parentheses of a finished chain, such as the one in Trim(a +
        // 'x'). Inner levels are left to scan itself, hence the jump to the partner.
        for (qsizetype k = b; k < e; ++k)
            if (isPunct(t[k], u'(') && match[k] > k && match[k] < e) {
                scan(k + 1, match[k], depth + 1);
                k = match[k];
            }
    }

    void scan(qsizetype b, qsizetype e, int depth)
    {
        // Each level of parentheses costs a call, so deeper joins are not looked for and the stack
        // stays bounded.
        if (depth >= kMaxJoinDepth)
            return;
        for (qsizetype i = b; i < e;) {
            const qsizetype first = termEnd(i, e);
            // No term starts at this token: a blank, a comma or an operator, for example, is
            // stepped over.
            if (first == i) {
                if (isPunct(t[i], u'(') && match[i] > i && match[i] < e) {
                    scan(i + 1, match[i], depth + 1);
                    i = match[i] + 1;
                } else {
                    ++i;
                }
                continue;
            }
            SqlTextJoin join;
            join.begin = i;
            join.terms.append({i, first});
            qsizetype end = first;
            for (;;) {
                // A chain goes on while + or & is followed by another term. A keyword such as
                // SELECT reads as a name, but with no operator behind it the chain has one term
                // and makes no join.
                const qsizetype op = nextNonSpace(end, e);
                if (op >= e || !(isOp(t[op], "+"_L1) || isOp(t[op], "&"_L1)))
                    break;
                const qsizetype next = nextNonSpace(op + 1, e);
                const qsizetype after = next < e ? termEnd(next, e) : next;
                if (after == next)
                    break;
                join.operators.append(op);
                join.terms.append({next, after});
                end = after;
            }
            join.end = end;
            if (!join.operators.isEmpty())
                addJoin(join);
            // Also runs for a single term, since a call or group without an operator can still
            // contain joins.
            scanInside(i, end, depth);
            i = end;
        }
    }

    static constexpr int kMaxJoinDepth = 200;
    const QList<SqlToken>& t;
    const qsizetype n;
    const std::function<bool(const QString&)>& isTextColumn;
    QList<qsizetype> match;
    QList<SqlTextJoin> joins;
};

// Jet reads "Count (x)" as a call; MariaDB reads a name followed by a blank
// as a column or stored function ("FUNCTION db.COUNT does not exist"). The
// blanks between a known function's name and its "(" are dropped, so the call
// is also translated as one. Statements that define tables keep theirs: there
// a word before "(" is a type or a table.
bool isFunctionName(const SqlToken& tok)
{
    static const QSet<QString> names{
        // aggregates
        u"count"_s, u"sum"_s, u"avg"_s, u"min"_s, u"max"_s, u"first"_s, u"last"_s, u"stdev"_s, u"stdevp"_s,
        u"var"_s, u"varp"_s,
        // Jet functions the data layer knows
        u"iif"_s, u"nz"_s, u"isnull"_s, u"format"_s, u"year"_s, u"month"_s, u"day"_s, u"hour"_s, u"minute"_s,
        u"second"_s, u"weekday"_s, u"datepart"_s, u"dateadd"_s, u"datediff"_s, u"dateserial"_s, u"datevalue"_s,
        u"cdate"_s, u"now"_s, u"date"_s, u"time"_s, u"cstr"_s, u"cint"_s, u"clng"_s, u"cdbl"_s, u"csng"_s,
        u"ccur"_s, u"val"_s, u"str"_s, u"left"_s, u"right"_s, u"mid"_s, u"len"_s, u"trim"_s, u"ltrim"_s,
        u"rtrim"_s, u"ucase"_s, u"lcase"_s, u"instr"_s, u"space"_s, u"replace"_s, u"abs"_s, u"int"_s,
        u"fix"_s, u"round"_s, u"sgn"_s, u"chr"_s, u"asc"_s,
        // the engines' own that statements use
        u"upper"_s, u"lower"_s, u"ifnull"_s, u"coalesce"_s, u"concat"_s, u"substring"_s, u"length"_s,
    };
    // A name in brackets is never a function here, so [Count] (x) keeps its blank.
    if (tok.kind != SqlToken::Word)
        return false;
    QString name = tok.text.toLower();
    if (name.endsWith(u'$'))
        name.chop(1);
    return names.contains(name);
}

QList<SqlToken> withCallsJoined(QList<SqlToken> tokens)
{
    qsizetype first = 0;
    while (first < tokens.size() && tokens[first].kind == SqlToken::Space)
        ++first;
    // The first word that is not blank decides for the whole list.
    if (first < tokens.size() && (isWord(tokens[first], "CREATE"_L1) || isWord(tokens[first], "ALTER"_L1)))
        return tokens;
    QList<SqlToken> out;
    out.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& tok = tokens[i];
        // A run of blanks is a single token, so looking one token to each side is enough. A name
        // after a point, as in t.Count (, is a column and keeps its blank.
        if (tok.kind == SqlToken::Space && i > 0 && i + 1 < tokens.size() && isPunct(tokens[i + 1], u'(')
            && isFunctionName(tokens[i - 1]) && !(i > 1 && isPunct(tokens[i - 2], u'.')))
            continue;
        out.append(tok);
    }
    return out;
}

} // namespace

QList<SqlToken> TokenizeSql(const QString& sql)
{
    // Each character ends up in exactly one token, so the texts put together give the input again
    // and unknown parts can be copied through. Every branch moves i forward before it calls add,
    // which takes the text from start up to i.
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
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
                // A doubled quote stays in the token as it is and is undone later by unquote. An
                // unclosed string takes the rest of the input.
                if (i + 1 < n && sql.at(i + 1) == c) {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            add(SqlToken::String, start);
        } else if (c == u'[' || c == u'#') {
            const qsizetype close = sql.indexOf(c == u'[' ? u']' : u'#', i + 1);
            // These tokens end at the first closing sign, with no way to escape it; without one
            // they run to the end.
            i = close < 0 ? n : close + 1;
            add(c == u'[' ? SqlToken::Bracketed : SqlToken::DateLiteral, start);
        } else if (c == u'?') {
            ++i;
            add(SqlToken::Parameter, start);
        } else if (isAsciiDigit(c)
                   || (c == u'.' && digitAt(i + 1)
                       && !(!tokens.isEmpty()
                            && (isName(tokens.last()) || isPunct(tokens.last(), u')'))))) {
            // Reads forms such as 12, 12.5, .5 and 1e-3. A point directly after a name or a
            // closing parenthesis does not get here, as there it separates the parts of a name.
            while (digitAt(i))
                ++i;
            if (i < n && sql.at(i) == u'.')
                for (++i; digitAt(i); ++i) {
                }
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                const qsizetype exponent = i + 1 < n && (sql.at(i + 1) == u'+' || sql.at(i + 1) == u'-') ? i + 2 : i + 1;
                // The e belongs to the number only if digits follow it, after an optional sign.
                // Otherwise i stays put and the e starts a word.
                if (digitAt(exponent))
                    for (i = exponent; digitAt(i); ++i) {
                    }
            }
            add(SqlToken::Number, start);
        } else if (c.isLetter() || c == u'_') {
            for (++i; i < n; ++i) {
                const QChar w = sql.at(i);
                // The dollar sign is part of the word, so Left$ is one token and emitCall can cut
                // it off.
                if (!(w.isLetterOrNumber() || w.isMark() || w == u'_' || w == u'$'))
                    break;
            }
            add(SqlToken::Word, start);
        } else {
            const QStringView two = QStringView(sql).mid(i, 2);
            // The pairs must be tried first, or <> would become two operators.
            if (two == u"<>" || two == u"<=" || two == u">=" || two == u"||") {
                i += 2;
                add(SqlToken::Operator, start);
            } else {
                ++i;
                // What is not in this list is punctuation, including parentheses, commas, points
                // and ^.
                add(QStringView(u"=<>+-*/\\&").contains(c) ? SqlToken::Operator : SqlToken::Punct, start);
            }
        }
    }
    return tokens;
}

QList<SqlTextJoin> FindTextJoins(const QList<SqlToken>& tokens, const std::function<bool(const QString& column)>& isTextColumn)
{
    // The positions in the result are indexes into the given list and are of use only together
    // with that list.
    return JoinFinder(tokens, isTextColumn).find();
}

QString TranslateSql(const QString& jetSql, Backend backend, JetCalls calls)
{
    if (backend == Backend::ODBC)
        return jetSql;
    // The blanks must be dropped before the Translator runs, as it knows a call by the parenthesis
    // directly behind the name. The list is a local variable because the Translator refers to it.
    const QList<SqlToken> tokens = withCallsJoined(TokenizeSql(jetSql));
    return Translator(tokens, backend, calls).translate();
}

QString JetDateToIso(const QString& text)
{
    // Blanks at the ends go and inner runs become one, so the first blank that is left separates
    // the date from the time.
    const QString s = text.simplified();
    const qsizetype space = s.indexOf(u' ');
    const QStringView datePart = space < 0 ? QStringView(s) : QStringView(s).left(space);
    const QStringView timePart = space < 0 ? QStringView() : QStringView(s).mid(space + 1);
    const QList<QStringView> parts = datePart.split(datePart.contains(u'/') ? u'/' : u'-');
    if (parts.size() != 3)
        return {};
    int year = 0, month = 0, day = 0;
    // Four digits in front mean year, month, day, as in 2015-03-01. Otherwise the month comes
    // first: 3/1/2015 is March 1.
    if (parts[0].size() == 4) {
        if (!parseSmallNumber(parts[0], 4, &year) || !parseSmallNumber(parts[1], 2, &month)
            || !parseSmallNumber(parts[2], 2, &day))
            return {};
    } else {
        // Years of one, two or four digits are taken; three are refused. By the rule below 3/1/15
        // is in 2015 and 3/1/75 in 1975.
        if (!parseSmallNumber(parts[0], 2, &month) || !parseSmallNumber(parts[1], 2, &day)
            || !parseSmallNumber(parts[2], 4, &year) || parts[2].size() == 3)
            return {};
        // Two-digit years as Windows reads them: 00-29 this century, 30-99 the last.
        if (parts[2].size() <= 2)
            year += year < 30 ? 2000 : 1900;
    }
    // Refuses days that do not exist, such as 2/30/2015. Month and day are not swapped to save a
    // date, so 13/5/2015 gives a null string as well.
    if (!QDate(year, month, day).isValid())
        return {};
    int hour = 0, minute = 0, second = 0;
    // A time that cannot be read makes the whole text unreadable, and the date alone is not
    // returned.
    if (!timePart.isEmpty() && !parseTime(timePart, &hour, &minute, &second))
        return {};
    QString iso = QString::asprintf("%04d-%02d-%02d", year, month, day);
    // Midnight is left out, so 3/1/2015 12:00 AM gives 2015-03-01, while 2:05 PM on that day gives
    // 2015-03-01 14:05:00. Callers can tell by the length whether there is a time.
    if (hour || minute || second)
        iso += QString::asprintf(" %02d:%02d:%02d", hour, minute, second);
    return iso;
}

} // namespace platform
