/*
 * Turns a statement written for the file database into one that Oracle or MySQL accepts, working
 * on tokens so that quoted texts stay untouched. Oracle only loses characters. For MySQL, a
 * rewriter finds the text joins, notes changes beside the tokens and then writes everything out in
 * one pass. Telling a text join from a sum needs the column types, which come from the schema of
 * the tables the statement names.
 */
#include "rules/CleanSQL.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/dialect/SqlDialect.h"
#include "state/DataAccessState.h"

#include <QList>
#include <QSet>

using platform::SqlTextJoin;
using platform::SqlToken;
using namespace Qt::Literals::StringLiterals;

namespace {

bool IsWord(const SqlToken& t, QLatin1StringView word)
{
    return t.kind == SqlToken::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool IsPunct(const SqlToken& t, char16_t c) { return t.kind == SqlToken::Punct && t.text == QChar(c); }

bool IsName(const SqlToken& t) { return t.kind == SqlToken::Word || t.kind == SqlToken::Bracketed; }

QString WithoutBrackets(const SqlToken& t)
{
    if (t.kind != SqlToken::Bracketed)
        return t.text;
    // "[Job Title]" has 11 characters, and the 9 after the first are kept; a name without its
    // closing bracket loses only the opening one.
    return t.text.mid(1, t.text.size() - (t.text.endsWith(u']') ? 2 : 1));
}

// Oracle: every "[", "]" and ";" outside quoted texts goes.
QString ForOracle(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    for (const SqlToken& t : platform::TokenizeSql(sql)) {
        if (t.kind == SqlToken::String) {
            out += t.text;
            continue;
        }
        for (QChar c : t.text)
            if (c != u'[' && c != u']' && c != u';')
                out += c;
    }
    return out;
}

// The tables a statement reads or writes: the names after FROM (and its
// comma list), JOIN, UPDATE and INTO.
QStringList NamedTables(const QList<SqlToken>& t)
{
    QStringList tables;
    bool inFrom = false, expect = false;
    for (const SqlToken& tok : t) {
        if (tok.kind == SqlToken::Space)
            continue;
        if (IsWord(tok, "FROM"_L1) || IsWord(tok, "JOIN"_L1) || IsWord(tok, "UPDATE"_L1) || IsWord(tok, "INTO"_L1)) {
            // After UPDATE and INTO a comma separates columns, not tables, so it must not announce
            // another name.
            inFrom = IsWord(tok, "FROM"_L1) || IsWord(tok, "JOIN"_L1);
            expect = true;
        } else if (expect && IsName(tok)) {
            tables << WithoutBrackets(tok);
            expect = false;
        } else if (inFrom && IsPunct(tok, u',')) {
            expect = true;
        } else {
            // Anything else in the place of a table, such as the parenthesis of a subquery, ends
            // the wait for a name.
            expect = false;
            for (QLatin1StringView word : {"WHERE"_L1, "GROUP"_L1, "ORDER"_L1, "HAVING"_L1, "ON"_L1, "SET"_L1,
                                           "VALUES"_L1, "SELECT"_L1, "UNION"_L1})
                if (IsWord(tok, word))
                    inFrom = false;
        }
    }
    return tables;
}

// Rewrites in two steps: the constructor pairs the parentheses and marks every join in lists that
// run parallel to the tokens, and Text() puts the result together. The tokens themselves never
// change, so positions stay valid throughout.
class MySqlRewriter {
public:
    MySqlRewriter(const QString& sql, const std::function<bool(const QString&)>& isTextColumn)
        : t(platform::TokenizeSql(sql)), n(t.size()), match(n, -1), before(n), after(n), replace(n), drop(n, 0)
    {
        // Pairs are needed before the joins are marked, because isOrderByItem jumps over closed
        // parentheses. A parenthesis without a partner keeps -1.
        QList<qsizetype> open;
        for (qsizetype i = 0; i < n; ++i) {
            if (IsPunct(t[i], u'(')) {
                open.append(i);
            } else if (IsPunct(t[i], u')') && !open.isEmpty()) {
                const qsizetype o = open.takeLast();
                match[o] = i;
                match[i] = o;
            }
        }
        for (const SqlTextJoin& join : platform::FindTextJoins(t, isTextColumn))
            markJoin(join);
    }

    QString Text() const
    {
        QString out;
        out.reserve(n * 8);
        for (qsizetype i = 0; i < n; ++i) {
            // Text noted before or after a token is written even when the token itself is dropped.
            out += before[i];
            if (!drop[i])
                out += replace[i].isNull() ? plainToken(t[i]) : replace[i];
            out += after[i];
        }
        return out;
    }

private:
    // Names lose their brackets; the words true and false become -1 and 0.
    static QString plainToken(const SqlToken& tok)
    {
        if (tok.kind == SqlToken::Bracketed)
            return WithoutBrackets(tok);
        // Yes is stored as -1 in the file database's dialect, while MySQL's own TRUE is 1, so a
        // comparison with the bare word would miss it. Only words are changed, never a quoted
        // 'true'.
        if (IsWord(tok, "true"_L1))
            return QStringLiteral("-1");
        if (IsWord(tok, "false"_L1))
            return QStringLiteral("0");
        return tok.text;
    }

    // Returns -1 when nothing but spaces comes before; nextNonSpace returns n at the other end.
    // Callers check for both.
    qsizetype prevNonSpace(qsizetype i) const
    {
        for (--i; i >= 0 && t[i].kind == SqlToken::Space; --i) {
        }
        return i;
    }
    qsizetype nextNonSpace(qsizetype i) const
    {
        while (i < n && t[i].kind == SqlToken::Space)
            ++i;
        return i;
    }

    // Whether the join is a whole item of an ORDER BY list.
    bool isOrderByItem(const SqlTextJoin& join) const
    {
        // Whatever follows must end the item: in "ORDER BY a & b = c" the join is only part of an
        // expression.
        const qsizetype next = nextNonSpace(join.end);
        if (next < n
            && !(IsPunct(t[next], u',') || IsPunct(t[next], u';') || IsPunct(t[next], u')') || IsWord(t[next], "ASC"_L1)
                 || IsWord(t[next], "DESC"_L1)))
            return false;
        qsizetype k = prevNonSpace(join.begin);
        if (k < 0 || !(IsPunct(t[k], u',') || IsWord(t[k], "BY"_L1)))
            return false;
        // Walks back to the clause the join belongs to. "GROUP BY a & b" also reaches BY, but the
        // word before it is not ORDER.
        for (; k >= 0; k = prevNonSpace(k)) {
            // Jumps to the opening parenthesis, so commas and words inside a call such as Left(x,
            // 2) are not taken for part of the list.
            if (IsPunct(t[k], u')') && match[k] >= 0) {
                k = match[k];
                continue;
            }
            // An opening parenthesis met here encloses the join, which is then an argument or a
            // subexpression and no sort item.
            if (IsPunct(t[k], u'('))
                return false;
            if (IsWord(t[k], "BY"_L1)) {
                const qsizetype order = prevNonSpace(k);
                return order >= 0 && IsWord(t[order], "ORDER"_L1);
            }
            for (QLatin1StringView word : {"SELECT"_L1, "FROM"_L1, "WHERE"_L1, "HAVING"_L1, "ON"_L1, "UNION"_L1})
                if (IsWord(t[k], word))
                    return false;
        }
        return false;
    }

    void markJoin(const SqlTextJoin& join)
    {
        if (!isOrderByItem(join)) {
            // concat(a, ' ', b): each + and & becomes a comma.
            before[join.begin] += QStringLiteral("concat(");
            // join.end is the position after the join, so the bracket goes behind its last token.
            after[join.end - 1] += u')';
            for (qsizetype op : join.operators)
                replace[op] = QStringLiteral(",");
            return;
        }
        // Sorting by a joined name sorts by its columns in turn: the quoted
        // separators go, a plain list of the columns stays.
        const qsizetype next = nextNonSpace(join.end);
        // DESC applies to one column only, so it is repeated: "LastName & ', ' & FirstName DESC"
        // becomes "LastName DESC,FirstName DESC". The last column keeps the DESC already in the
        // statement.
        const QString direction = next < n && IsWord(t[next], "DESC"_L1) ? u' ' + t[next].text : QString();
        // Everything in the join is dropped first, operators and spaces included; the terms that
        // stay are then brought back.
        for (qsizetype k = join.begin; k < join.end; ++k)
            drop[k] = 1;
        bool first = true;
        for (const auto& [b, e] : join.terms) {
            if (e - b == 1 && t[b].kind == SqlToken::String)
                continue;
            for (qsizetype k = b; k < e; ++k)
                drop[k] = 0;
            if (!first)
                before[b] += direction + u',';
            first = false;
        }
    }

    // The order of these members matters: n is taken from t, and the lists below are sized by n.
    const QList<SqlToken> t;
    const qsizetype n;
    // Position of the partner parenthesis, or -1.
    QList<qsizetype> match;
    QList<QString> before;   // written before the token
    QList<QString> after;    // written after it
    QList<QString> replace;  // the token's new text, when it has one
    QList<char> drop;        // left out
};

// The test of text columns for the statement on the data connection.
std::function<bool(const QString&)> TextColumnsOf(platform::Connection& data, const QString& sql)
{
    // Without an open connection there is no schema to ask, so the result is an empty function.
    if (!data.IsOpen())
        return {};
    const QStringList tables = NamedTables(platform::TokenizeSql(sql));
    // Holds the connection by reference and must not outlive it. The column counts as text as soon
    // as one of the named tables has it as text or memo.
    return [&data, tables](const QString& column) {
        for (const QString& table : tables) {
            const platform::ColumnInfo* info = data.Schema(table).Column(column);
            if (info && (info->kind == platform::ColumnKind::Text || info->kind == platform::ColumnKind::Memo))
                return true;
        }
        return false;
    };
}

} // namespace

QString CleanSQLFor(const QString& sql, int databaseType, const std::function<bool(const QString& column)>& isTextColumn)
{
    // Any type other than these two gets its statement back unchanged.
    switch (databaseType) {
    case 4:
        return ForOracle(sql);
    case 5:
        return MySqlRewriter(sql, isTextColumn).Text();
    default:
        return sql;
    }
}

QString CleanSQL(platform::Connection& data, const QString& sql)
{
    // The schema is consulted only for type 5, the one rewriting that has to know which columns
    // hold text.
    return CleanSQLFor(sql, gDatabaseType, gDatabaseType == 5 ? TextColumnsOf(data, sql) : nullptr);
}
