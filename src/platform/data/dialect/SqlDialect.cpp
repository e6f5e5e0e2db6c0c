// The translator's walk over a statement: what it keeps, drops and rewrites.
#include "platform/data/dialect/SqlDialectTranslator.h"

#include <QDate>

namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace dialect {

QString Translator::translate()
{
    const qsizetype first = nextNonSpace(0, end);
    prepareDelete(first);
    markNullSafeJoins();

    QString out;
    out.reserve(n * 8);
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

QList<qsizetype> matchingParentheses(const QList<SqlToken>& tokens)
{
    QList<qsizetype> match(tokens.size(), -1);
    QList<qsizetype> open;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (isPunct(tokens[i], u'(')) {
            open.append(i);
        } else if (isPunct(tokens[i], u')') && !open.isEmpty()) {
            const qsizetype o = open.takeLast();
            match[o] = i;
            match[i] = o;
        }
    }
    return match;
}

// DELETE * FROM t and DELETE t.* FROM t name no columns in standard SQL, and
// a DISTINCTROW right after DELETE/UPDATE means nothing there.
void Translator::prepareDelete(qsizetype first)
{
    if (first >= end || !(isWord(t[first], "DELETE"_L1) || isWord(t[first], "UPDATE"_L1)))
        return;
    qsizetype k = nextNonSpace(first + 1, end);
    if (k < end && isWord(t[k], "DISTINCTROW"_L1)) {
        const qsizetype after = nextNonSpace(k + 1, end);
        for (qsizetype j = k; j < after; ++j)
            skip[j] = 1;
        k = after;
    }
    if (!isWord(t[first], "DELETE"_L1) || k >= end)
        return;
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
        const qsizetype last = prevNonSpace(i);
        const qsizetype start = last >= 0 ? operandStart(last) : -1;
        if (start >= 0 && t[start].kind != SqlToken::String && t[start].kind != SqlToken::Number
            && t[start].kind != SqlToken::DateLiteral) {
            wrapOpen[start] = 1;
            wrapClose[last] = 1;
        }
        const qsizetype next = nextNonSpace(i + 1, end);
        const qsizetype stop = next < end ? operandEnd(next) : -1;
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
    if (isPunct(tok, u'('))
        return match[first] >= 0 && match[first] < end ? match[first] : -1;
    if (!isName(tok))
        return -1;
    qsizetype j = first;
    while (j + 2 < end && isPunct(t[j + 1], u'.') && isName(t[j + 2]))
        j += 2;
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
    if (depth >= kMaxDepth) {
        for (qsizetype i = b; i < e; ++i)
            out += t[i].text;
        return false;
    }
    ++depth;
    qsizetype segmentStart = out.size();
    QString limit; // from SELECT TOP n, appended where this SELECT ends
    for (qsizetype i = b; i < e;) {
        if (skip[i]) {
            ++i;
        } else if (isPunct(t[i], u';')) {
            flushLimit(out, segmentStart, limit);
            out += u';';
            segmentStart = out.size();
            ++i;
        } else if (isWord(t[i], "SELECT"_L1)) {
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
        while (next <= k)
            next = emitAt(next, e, out);
        k = nextNonSpace(next, e);
    }
    if (k >= e || !isWord(t[k], "TOP"_L1))
        return next;
    const qsizetype count = nextNonSpace(k + 1, e);
    if (count >= e || t[count].kind != SqlToken::Number)
        return next;
    qsizetype resume = count + 1;
    const qsizetype percent = nextNonSpace(resume, e);
    const bool isPercent = percent < e && isWord(t[percent], "PERCENT"_L1);
    if (isPercent)
        resume = percent + 1;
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
    if (whole && wrapClose[next - 1])
        out += u",'')"_s;
    if (whole)
        out += QString(termClose[next - 1], u')');
    return next;
}

qsizetype Translator::emitGroup(qsizetype open, qsizetype e, QString& out)
{
    const qsizetype close = match[open] >= 0 && match[open] < e ? match[open] : -1;
    out += u'(';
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
    const bool terminated = text.size() >= 2 && text.endsWith(u']');
    const QString inner = text.mid(1, text.size() - (terminated ? 2 : 1));
    QStringList parts = terminated ? inner.split(u'.') : QStringList{inner};
    if (parts.contains(QString()))
        parts = QStringList{inner};
    if (!maria() && parts.size() == 1)
        return text;
    QString out;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k)
            out += u'.';
        if (maria()) {
            out += u'`';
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
    const QString iso = terminated ? JetDateToIso(inner) : QString();
    return sqlString(iso.isNull() ? inner : iso, backend);
}

QString Translator::emitString(const QString& text) const
{
    if (text.startsWith(u'\'') && !(maria() && text.contains(u'\\')))
        return text;
    bool terminated = false;
    const QString value = unquote(text, &terminated);
    return sqlString(value, backend, terminated);
}

QList<Range> Translator::splitList(qsizetype b, qsizetype e) const
{
    QList<Range> items;
    if (nextNonSpace(b, e) >= e)
        return items;
    qsizetype start = b;
    for (qsizetype i = b; i < e; ++i) {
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
    QString text;
    emitRange(r.b, r.e, text);
    return text.trimmed();
}

// The value of an argument that is nothing but a quoted text.
std::optional<QString> Translator::argString(const Range& r) const
{
    const qsizetype k = nextNonSpace(r.b, r.e);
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
    const qsizetype open = i + 1;
    QString name = t[i].text;
    if (name.endsWith(u'$')) // Left$, Mid$...: the text-only variants
        name.chop(1);
    const qsizetype close = match[open] >= 0 && match[open] < e ? match[open] : -1;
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
    if ((maria() ? rewriteMariaCall(fn, args, rewritten) : rewriteSqliteCall(fn, args, rewritten))) {
        out += rewritten;
        return close + 1;
    }
    if (maria()) {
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
        name = u"char"_s;
    }
    out += name;
    return emitGroup(open, e, out);
}

} // namespace dialect

using namespace dialect;

QString TranslateSql(const QString& jetSql, Backend backend, JetCalls calls)
{
    if (backend == Backend::ODBC)
        return jetSql;
    const QList<SqlToken> tokens = withCallsJoined(TokenizeSql(jetSql));
    return Translator(tokens, backend, calls).translate();
}

} // namespace platform
