#pragma once

#include "platform/data/Backend.h"

#include <QList>
#include <QString>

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

// Returns the statement rewritten for the engine. The input is always Jet SQL;
// Backend::ODBC gets it back unchanged. Runs in time linear in the length of
// the statement and never fails: what cannot be understood is passed through.
QString TranslateSql(const QString& jetSql, Backend backend);

// Reads the text of a Jet date (the inside of #...#, or the text given to
// CDate/DateValue): M/D/YYYY, M/D/YY, YYYY-MM-DD, each with an optional
// h:mm[:ss] [AM|PM]. Returns 'YYYY-MM-DD', or 'YYYY-MM-DD HH:MM:SS' when a
// time other than midnight is given, or a null string when it is no date.
QString JetDateToIso(const QString& text);

} // namespace platform
