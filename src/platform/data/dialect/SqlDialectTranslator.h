#pragma once

// The pieces of the statement translator shared by its files: small token
// tests, quoting and time reading, the MariaDB forms of Format and of date
// intervals, and the translator itself. Inside the data layer only; the
// public API is SqlDialect.h.

#include "platform/data/dialect/SqlDialect.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform::dialect {

inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

inline bool isWord(const SqlToken& t, QLatin1StringView word)
{
    return t.kind == SqlToken::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

inline bool isPunct(const SqlToken& t, char16_t c)
{
    return t.kind == SqlToken::Punct && t.text.size() == 1 && t.text.at(0) == QChar(c);
}

inline bool isOp(const SqlToken& t, QLatin1StringView op) { return t.kind == SqlToken::Operator && t.text == op; }

inline bool isName(const SqlToken& t) { return t.kind == SqlToken::Word || t.kind == SqlToken::Bracketed; }

// For each token the index of its matching parenthesis, or -1.
QList<qsizetype> matchingParentheses(const QList<SqlToken>& tokens);

// The value of a quoted Jet string: delimiters removed, doubled delimiters undone.
QString unquote(const QString& text, bool* terminated);
// A single-quoted SQL string holding `value`. MariaDB reads backslashes in
// strings as escapes by default, so they are doubled to keep the text as written.
QString sqlString(const QString& value, Backend backend, bool terminated = true);
bool parseSmallNumber(QStringView s, qsizetype maxDigits, int* value);
// h:mm[:ss] [AM|PM], or h AM|PM.
bool parseTime(QStringView text, int* hour, int* minute, int* second);

// Jet's Format(value, pattern) as a MariaDB expression, given the value's
// translated text and the pattern.
QString mariaFormat(const QString& value, const QString& pattern, Backend backend);
// The MariaDB unit of a Jet DateAdd/DateDiff interval; empty when unknown.
QString mariaIntervalUnit(const QString& jetUnit);

// A statement with the blanks between a known function's name and its "("
// dropped (not in statements that define tables).
QList<SqlToken> withCallsJoined(QList<SqlToken> tokens);

struct Range {
    qsizetype b;
    qsizetype e;
};

// Deeper nesting than this is passed through verbatim: no real statement gets
// near it, and it keeps a runaway input from exhausting the stack.
inline constexpr int kMaxDepth = 200;

class Translator {
public:
    Translator(const QList<SqlToken>& tokens, Backend backend, JetCalls calls)
        : t(tokens), n(tokens.size()), backend(backend), calls(calls), match(matchingParentheses(tokens)), skip(n, 0), wrapOpen(n, 0), wrapClose(n, 0),
          textPlus(n, 0), termOpen(n, 0), termClose(n, 0)
    {
        end = n;
        while (end > 0 && (t[end - 1].kind == SqlToken::Space || isPunct(t[end - 1], u';')))
            --end;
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
    qsizetype nextNonSpace(qsizetype i, qsizetype e) const
    {
        while (i < e && t[i].kind == SqlToken::Space)
            ++i;
        return i;
    }
    qsizetype prevNonSpace(qsizetype i) const
    {
        --i;
        while (i >= 0 && t[i].kind == SqlToken::Space)
            --i;
        return i;
    }

    void prepareDelete(qsizetype first);
    void markNullSafeJoins();
    qsizetype operandEnd(qsizetype first) const;
    qsizetype operandStart(qsizetype last) const;

    bool emitRange(qsizetype b, qsizetype e, QString& out);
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

    QList<Range> splitList(qsizetype b, qsizetype e) const;
    QString argText(const Range& r);
    std::optional<QString> argString(const Range& r) const;
    bool rewriteMariaCall(const QString& fn, const QList<Range>& args, QString& out);
    bool rewriteSqliteCall(const QString& fn, const QList<Range>& args, QString& out);
    bool isComparison(const Range& r) const;

    bool emitCreateTable(qsizetype first, QString& out);
    bool emitAlterTable(qsizetype first, QString& out);
    struct Column {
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
    int depth = 0;
};

} // namespace platform::dialect
