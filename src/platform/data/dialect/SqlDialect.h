#pragma once

#include "platform/data/types/Backend.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace platform {

// One lexical piece of a statement written in the Jet (file-database) dialect.
// `text` is the exact source text, delimiters included, so joining the texts
// of all tokens gives back the statement unchanged.
struct SqlToken {
    enum Kind {
        Word,         // name or keyword: letters, digits, '_' and '$' (Left$)
        Bracketed,    // [name], possibly unterminated
        String,       // 'text' or "text", doubled delimiters inside, possibly unterminated
        Number,       // 12, 1.5, .5, 1e3
        DateLiteral,  // #1/31/2020#, possibly unterminated
        Parameter,    // ?
        Operator,     // <> <= >= = < > + - * / \ & ||
        Punct,        // ( ) , . ; and any other single character
        Space         // a run of white space
    };
    Kind kind;
    QString text;

    bool operator==(const SqlToken&) const = default;
};

// Splits a statement into tokens. Never fails: an unterminated quote, bracket
// or date literal simply runs to the end of the text.
QList<SqlToken> TokenizeSql(const QString& sql);

// A join of texts written with Jet's "+" or "&": terms (a name, a call, a
// group or a literal, with any "*", "/", "\\", "^" or Mod between them)
// joined by "+" or "&". "&" always joins texts. "+" binds tighter: a run of
// terms joined by "+" joins texts when one of them is a quoted text, a call
// that gives a text (Trim, Left, Format, ...) or a column that holds text, and
// none is a number ("MAX(ID) + 1" and "'5' + 1" stay sums, as Jet computes
// them); a sum inside a join stays one of its terms.
struct SqlTextJoin {
    qsizetype begin = 0;                            // its first token
    qsizetype end = 0;                              // one past its last token
    QList<qsizetype> operators;                     // the "+" and "&" tokens that join its terms
    QList<std::pair<qsizetype, qsizetype>> terms;   // each term's first token and one past its last
};

// The column test is given a column's plain name (no brackets, no table) and
// says whether it holds text; without it only literals and calls count. Joins
// inside the terms of a join (a call's arguments, a group) come after it.
QList<SqlTextJoin> FindTextJoins(const QList<SqlToken>& tokens,
                                 const std::function<bool(const QString& column)>& isTextColumn = {});

// How Nz and IIf reach SQLite: as its own IFNULL and CASE, which cost nothing
// a row (what the program runs), or as calls of the functions registered on
// the connection (to compare the two).
enum class JetCalls { Inline, Registered };

// Returns the statement rewritten for the engine. The input is always Jet SQL;
// Backend::ODBC gets it back unchanged. Runs in time linear in the length of
// the statement and never fails: what cannot be understood is passed through.
QString TranslateSql(const QString& jetSql, Backend backend, JetCalls calls = JetCalls::Inline);

// Reads the text of a Jet date (the inside of #...#, or the text given to
// CDate/DateValue): M/D/YYYY, M/D/YY, YYYY-MM-DD, each with an optional
// h:mm[:ss] [AM|PM]. Returns 'YYYY-MM-DD', or 'YYYY-MM-DD HH:MM:SS' when a
// time other than midnight is given, or a null string when it is no date.
QString JetDateToIso(const QString& text);

} // namespace platform
