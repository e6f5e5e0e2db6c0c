/*
 * Finds the constraints on a column's line that its shipped line lacks, reworded as table
 * constraints. Tokens cuts a line into pieces, Clauses walks them and builds a clause for each
 * check, reference or unique mark it recognises, and ColumnLineClauses does this for both lines
 * and keeps the difference. Since both lines get the same rewording, their clauses can be compared
 * as text.
 */
#include "databases/ColumnLineClauses.h"

#include <QList>

namespace {

// A word, a quoted text or name, or a parenthesised group of the line, as written.
struct Token {
    QString text;
    // Set for bare words only, so a quoted name that reads like a keyword is not taken for one by
    // Is.
    bool word = false;
    bool group = false;
};

// "[LastName] TEXT(50) CHECK (LastName <> '')" gives five tokens: [LastName], TEXT, (50), CHECK
// and (LastName <> ''). A quote or parenthesis left open runs to the end of the line.
QList<Token> Tokens(const QString& line)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        Token token;
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            ++i;
            while (i < line.size()) {
                if (line.at(i) == close) {
                    // A doubled quote stands for itself.
                    if (close != u']' && i + 1 < line.size() && line.at(i + 1) == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'(') {
            token.group = true;
            int depth = 0;
            // Parentheses inside quotes do not count towards the depth, so "(x <> ')')" ends at
            // its last character. A doubled quote closes and reopens the text, which leaves the
            // state right.
            QChar quote;
            for (; i < line.size(); ++i) {
                const QChar d = line.at(i);
                if (!quote.isNull()) {
                    if (d == quote)
                        quote = QChar();
                } else if (d == u'\'' || d == u'"' || d == u'`') {
                    quote = d;
                } else if (d == u'(') {
                    ++depth;
                } else if (d == u')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
        } else if (c.isLetterOrNumber() || c == u'_') {
            token.word = true;
            // The dot is part of a word, which keeps "1.5" or "dbo.Staff" in one token.
            while (i < line.size() && (line.at(i).isLetterOrNumber() || line.at(i) == u'_' || line.at(i) == u'.'))
                ++i;
        } else {
            ++i;  // an operator or sign of a default
        }
        token.text = line.mid(start, i - start);
        tokens << token;
    }
    return tokens;
}

bool Is(const QList<Token>& tokens, qsizetype at, const char* word)
{
    // A place past the end is simply no match, so callers can look ahead without checking the
    // size.
    return at < tokens.size() && tokens.at(at).word && tokens.at(at).text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString Joined(const QList<Token>& tokens, qsizetype from, qsizetype to)
{
    QStringList texts;
    for (qsizetype i = from; i < to; ++i)
        texts << tokens.at(i).text;
    return texts.join(u' ');
}

// Where a reference's own words end: its table, its columns, then any
// ON DELETE / ON UPDATE action, MATCH and deferral.
qsizetype ReferenceEnd(const QList<Token>& tokens, qsizetype at)
{
    at += 2;  // REFERENCES table
    if (at < tokens.size() && tokens.at(at).group)
        ++at;
    for (;;) {
        if (Is(tokens, at, "ON") && (Is(tokens, at + 1, "DELETE") || Is(tokens, at + 1, "UPDATE"))) {
            at += 2;
            if (Is(tokens, at, "SET") || Is(tokens, at, "NO"))
                ++at;
            // "ON DELETE SET NULL" moves on by 2, 1 and 1 tokens, "ON DELETE CASCADE" by 2 and 1.
            ++at;  // CASCADE, RESTRICT, NULL, DEFAULT, ACTION
        } else if (Is(tokens, at, "MATCH")) {
            at += 2;
        } else if (Is(tokens, at, "DEFERRABLE") || (Is(tokens, at, "NOT") && Is(tokens, at + 1, "DEFERRABLE"))) {
            at += Is(tokens, at, "NOT") ? 2 : 1;
            if (Is(tokens, at, "INITIALLY"))
                at += 2;
        } else {
            // A line that breaks off early can carry the place past the last token; the limit
            // keeps Joined inside the list.
            return std::min(at, tokens.size());
        }
    }
}

// The clauses of one line, as table constraints.
QStringList Clauses(const QString& quotedColumn, const QString& line)
{
    const QList<Token> tokens = Tokens(line);
    QStringList clauses;
    QString name;  // "CONSTRAINT x " before the clause it names
    // Token 0 is the column's quoted name, never a clause.
    for (qsizetype at = 1; at < tokens.size(); ++at) {
        if (Is(tokens, at, "CONSTRAINT") && at + 1 < tokens.size()) {
            name = QStringLiteral("CONSTRAINT ") + tokens.at(at + 1).text + u' ';
            ++at;
            // Skips the clearing at the loop's end, so the name lives on for exactly the next
            // token.
            continue;
        }
        if (Is(tokens, at, "CHECK") && at + 1 < tokens.size() && tokens.at(at + 1).group) {
            clauses << (name.isEmpty() ? QStringLiteral("CONSTRAINT ") + quotedColumn + u' ' : name) + QStringLiteral("CHECK ")
                           + tokens.at(at + 1).text;
            ++at;
        } else if (Is(tokens, at, "REFERENCES") && at + 1 < tokens.size()) {
            const qsizetype end = ReferenceEnd(tokens, at);
            clauses << name + QStringLiteral("FOREIGN KEY (") + quotedColumn + QStringLiteral(") ") + Joined(tokens, at, end);
            // The loop's own step then lands on the first token after the reference. In "DeptID
            // INT REFERENCES Dept (ID) ON DELETE CASCADE" the reference starts at token 2 and ends
            // before 8, so the walk goes on from 7 and stops.
            at = end - 1;
        } else if (Is(tokens, at, "UNIQUE") && !Is(tokens, at + 1, "KEY")) {
            clauses << name + QStringLiteral("UNIQUE (") + quotedColumn + u')';
        }
        name.clear();
    }
    return clauses;
}

} // namespace

QStringList ColumnLineClauses(const QString& quotedColumn, const QString& line, const QString& shippedLine)
{
    const QStringList shipped = Clauses(quotedColumn, shippedLine);
    QStringList added;
    for (const QString& clause : Clauses(quotedColumn, line)) {
        bool had = false;
        // Case and runs of white space do not matter, but the constraint's name does: the same
        // check under another name counts as added.
        for (const QString& own : shipped)
            had = had || own.simplified().compare(clause.simplified(), Qt::CaseInsensitive) == 0;
        if (!had)
            added << clause;
    }
    return added;
}
