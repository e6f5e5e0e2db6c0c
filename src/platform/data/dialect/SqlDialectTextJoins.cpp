// Joins of texts written with + or &, and calls written with a blank before
// their parenthesis.
#include "platform/data/dialect/SqlDialectTranslator.h"

#include <functional>

namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace dialect {

namespace {

bool isFunctionName(const SqlToken& tok);

bool isTextFunction(const QString& name)
{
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

class JoinFinder {
public:
    JoinFinder(const QList<SqlToken>& tokens, const std::function<bool(const QString&)>& isTextColumn)
        : t(tokens), n(tokens.size()), isTextColumn(isTextColumn), match(matchingParentheses(tokens))
    {
    }

    QList<SqlTextJoin> find()
    {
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
        if (open < e && isPunct(t[open], u'(') && (open == j + 1 || isFunctionName(t[j])))
            return match[open] > open && match[open] < e ? match[open] + 1 : i;
        return j + 1;
    }

    bool isProductOperator(const SqlToken& tok) const
    {
        return isOp(tok, "*"_L1) || isOp(tok, "/"_L1) || isOp(tok, "\\"_L1) || isPunct(tok, u'^') || isWord(tok, "Mod"_L1);
    }

    // One past the term that starts at i (primaries joined by "*", "/", ...), or i.
    qsizetype termEnd(qsizetype i, qsizetype e) const
    {
        qsizetype end = primaryEnd(i, e);
        while (end > i) {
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
        if (e - b != 1 && !(isName(t[b]) && primaryEnd(b, e) == e))
            return 0;
        const SqlToken& tok = t[b];
        if (tok.kind == SqlToken::String)
            return 1;
        if (tok.kind == SqlToken::Number)
            return -1;
        if (!isName(tok))
            return 0;
        if (isPunct(t[e - 1], u')'))
            return tok.kind == SqlToken::Word && isTextFunction(tok.text) ? 1 : 0;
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
            if (!joining[k])
                continue;
            join.terms.append({termStart, chain.terms[k].second});
            join.operators.append(chain.operators[k]);
            termStart = chain.terms[k + 1].first;
        }
        if (join.operators.isEmpty())
            return;
        join.terms.append({termStart, chain.terms[count].second});
        joins.append(join);
    }

    void scanInside(qsizetype b, qsizetype e, int depth)
    {
        for (qsizetype k = b; k < e; ++k)
            if (isPunct(t[k], u'(') && match[k] > k && match[k] < e) {
                scan(k + 1, match[k], depth + 1);
                k = match[k];
            }
    }

    void scan(qsizetype b, qsizetype e, int depth)
    {
        if (depth >= kMaxJoinDepth)
            return;
        for (qsizetype i = b; i < e;) {
            const qsizetype first = termEnd(i, e);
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
    if (tok.kind != SqlToken::Word)
        return false;
    QString name = tok.text.toLower();
    if (name.endsWith(u'$'))
        name.chop(1);
    return names.contains(name);
}

} // namespace

QList<SqlToken> withCallsJoined(QList<SqlToken> tokens)
{
    qsizetype first = 0;
    while (first < tokens.size() && tokens[first].kind == SqlToken::Space)
        ++first;
    if (first < tokens.size() && (isWord(tokens[first], "CREATE"_L1) || isWord(tokens[first], "ALTER"_L1)))
        return tokens;
    QList<SqlToken> out;
    out.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& tok = tokens[i];
        if (tok.kind == SqlToken::Space && i > 0 && i + 1 < tokens.size() && isPunct(tokens[i + 1], u'(')
            && isFunctionName(tokens[i - 1]) && !(i > 1 && isPunct(tokens[i - 2], u'.')))
            continue;
        out.append(tok);
    }
    return out;
}

} // namespace dialect

using namespace dialect;

QList<SqlTextJoin> FindTextJoins(const QList<SqlToken>& tokens, const std::function<bool(const QString& column)>& isTextColumn)
{
    return JoinFinder(tokens, isTextColumn).find();
}

} // namespace platform
