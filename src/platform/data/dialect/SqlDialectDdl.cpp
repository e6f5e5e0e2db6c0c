// The translator: CREATE TABLE and ALTER TABLE for each engine.
#include "platform/data/dialect/SqlDialectTranslator.h"


namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace dialect {

// Rewrites a Jet CREATE TABLE or ALTER TABLE statement, held as a list of tokens, for SQLite or
// MariaDB. The two emitters find the column definitions; parseColumn records where name, type and
// size stand, columnType picks the engine's type, and emitColumn writes the result, while the
// other parts go out through emitRange. They share the tokens in t, the parenthesis pairs in match
// and the marks in skip, which have to be set before the range they lie in is emitted. An emitter
// that does not recognise the statement returns false before it has written to out. Column names
// are compared without brackets and in lower case.
QString Translator::plainName(const SqlToken& tok) const
{
    QString name = tok.text;
    // "[Id]" has 4 characters and keeps the 2 in the middle. A name whose closing bracket is
    // missing, "[Id", loses only its first character.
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
    if (type >= e || t[type].kind != SqlToken::Word)
        return col;
    // Name and type are set together, only once both are found, because callers tell a failed
    // parse by a negative type.
    col.name = name;
    col.type = type;
    col.typeEnd = type + 1;
    const qsizetype size = nextNonSpace(type + 1, e);
    // The parenthesis must close inside this column's range. For "Name TEXT (50) NOT NULL",
    // typeEnd lands just after ")", so the blank and the size are replaced along with the type.
    if (size < e && isPunct(t[size], u'(') && match[size] > size && match[size] < e) {
        col.sizeOpen = size;
        col.typeEnd = match[size] + 1;
    }
    return col;
}

// Needs a column that parseColumn accepted, since it indexes t with col.type. The same test
// collects the counters, picks their type and removes their PRIMARY KEY, so a new counter word has
// to be added here and not in one of those places.
bool Translator::isCounter(const Column& col) const
{
    return isWord(t[col.type], "COUNTER"_L1) || isWord(t[col.type], "AUTOINCREMENT"_L1)
           || isWord(t[col.type], "IDENTITY"_L1);
}

// The engine's type for a Jet column type; a null string keeps the type as written.
QString Translator::columnType(const Column& col, qsizetype e) const
{
    const QString type = t[col.type].text.toUpper();
    QString size;
    // Joins the tokens between the parentheses, without the parentheses themselves. Only the text
    // types use the size; for the other translated types it disappears, because emitColumn resumes
    // at typeEnd.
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
        // NOCASE makes SQLite compare ASCII letters without regard to case. On MariaDB no
        // collation is written, so the table's default applies.
        return sqlite ? varchar + u" COLLATE NOCASE"_s : varchar;
    }
    if (type == u"MEMO" || type == u"LONGTEXT" || type == u"LONGCHAR" || type == u"NOTE" || type == u"NTEXT")
        return sqlite ? u"TEXT COLLATE NOCASE"_s : u"LONGTEXT"_s;
    // INTEGER is Jet's long integer; SHORT is its 16-bit one.
    if (type == u"LONG" || type == u"INT" || type == u"INTEGER" || type == u"INTEGER4")
        return sqlite ? u"INTEGER"_s : u"INT"_s;
    if (type == u"SHORT" || type == u"SMALLINT" || type == u"INTEGER2")
        return sqlite ? u"INTEGER"_s : u"SMALLINT"_s;
    // A Jet byte runs from 0 to 255, and a signed TINYINT would stop at 127.
    if (type == u"BYTE" || type == u"TINYINT" || type == u"INTEGER1")
        return sqlite ? u"INTEGER"_s : u"TINYINT UNSIGNED"_s;
    if (type == u"YESNO" || type == u"BIT" || type == u"LOGICAL" || type == u"LOGICAL1" || type == u"BOOLEAN") {
        // Yes/No columns are never NULL in Jet and start out No.
        bool notNull = false, hasDefault = false;
        // Looks through the rest of the definition so that only missing clauses are added. "YESNO
        // DEFAULT 1" on MariaDB gives "TINYINT(1) NOT NULL", and the written DEFAULT 1 follows
        // when emitColumn copies the rest.
        for (qsizetype k = col.typeEnd; k < e; ++k) {
            if (isWord(t[k], "NOT"_L1)) {
                const qsizetype next = nextNonSpace(k + 1, e);
                notNull = notNull || (next < e && isWord(t[next], "NULL"_L1));
            }
            hasDefault = hasDefault || isWord(t[k], "DEFAULT"_L1);
        }
        // SQLite accepts any type name; YESNO, like CURRENCY below, gets numeric affinity there
        // and still shows what the column was declared as.
        QString yesNo = sqlite ? u"YESNO"_s : u"TINYINT(1)"_s;
        if (!notNull)
            yesNo += u" NOT NULL"_s;
        if (!hasDefault)
            yesNo += u" DEFAULT 0"_s;
        return yesNo;
    }
    if (type == u"DATETIME" || type == u"DATE" || type == u"TIME" || type == u"TIMESTAMP")
        return u"DATETIME"_s;
    if (type == u"CURRENCY" || type == u"MONEY")
        return sqlite ? u"CURRENCY"_s : u"DECIMAL(19,4)"_s;
    if (type == u"DOUBLE" || type == u"FLOAT" || type == u"FLOAT8" || type == u"NUMBER" || type == u"IEEEDOUBLE")
        return sqlite ? u"REAL"_s : u"DOUBLE"_s;
    if (type == u"SINGLE" || type == u"REAL" || type == u"FLOAT4" || type == u"IEEESINGLE")
        return sqlite ? u"REAL"_s : u"FLOAT"_s;
    // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, and MariaDB wants an
    // AUTO_INCREMENT column to be a key, so the key is part of the type's text here.
    if (isCounter(col))
        return sqlite ? u"INTEGER PRIMARY KEY AUTOINCREMENT"_s : u"INT AUTO_INCREMENT PRIMARY KEY"_s;
    if (type == u"LONGBINARY" || type == u"OLEOBJECT" || type == u"GENERAL" || type == u"IMAGE")
        return sqlite ? u"BLOB"_s : u"LONGBLOB"_s;
    return {};
}

void Translator::emitColumn(const Column& col, qsizetype b, qsizetype e, QString& out)
{
    // Writes three pieces: the name with its blanks, the type, and what follows the size. On
    // SQLite "Name TEXT(50) NOT NULL" becomes "Name VARCHAR(50) COLLATE NOCASE NOT NULL".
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
            // Looks two words back for "CONSTRAINT pk PRIMARY KEY", so that the constraint's name
            // goes too. The bounds at typeEnd keep the search from reaching into the type or the
            // column's name.
            const qsizetype name = prevNonSpace(k);
            const qsizetype constraint = name >= col.typeEnd ? prevNonSpace(name) : -1;
            if (constraint >= col.typeEnd && isWord(t[constraint], "CONSTRAINT"_L1))
                from = constraint;
            // Takes the blanks before the clause along with it.
            while (from > col.typeEnd && t[from - 1].kind == SqlToken::Space)
                --from;
            for (qsizetype j = from; j <= key; ++j)
                skip[j] = 1;
        }
    }
    // Has to come after the loop above, since the marks in skip concern this range.
    emitRange(col.typeEnd, e, out);
}

// A table constraint PRIMARY KEY (...) naming a counter column would make a
// second primary key: the counter's column definition already declares it.
bool Translator::dropsPrimaryKeyOf(const Range& r, const QSet<QString>& columns) const
{
    qsizetype k = nextNonSpace(r.b, r.e);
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
    // One counter among the listed columns is enough: PRIMARY KEY (Id, Code) is dropped whole when
    // Id is a counter.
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
    qsizetype open = table + 1;
    while (open < end && (t[open].kind == SqlToken::Space || isName(t[open]) || isPunct(t[open], u'.')))
        ++open;
    if (open >= end || !isPunct(t[open], u'('))
        return false;
    // When the parenthesis is never closed, the list runs to the end of the statement and no ")"
    // is added below.
    const qsizetype close = match[open] >= 0 ? match[open] : end;

    struct Element {
        Range range;
        Column column;
    };
    // The list is read once before anything is written, so that a PRIMARY KEY constraint is judged
    // with all counters known, wherever it stands.
    QList<Element> elements;
    QSet<QString> counters;
    static const QList<QLatin1StringView> constraintWords{"CONSTRAINT"_L1, "PRIMARY"_L1, "UNIQUE"_L1, "FOREIGN"_L1,
                                                          "CHECK"_L1,      "INDEX"_L1,   "KEY"_L1};
    for (const Range& r : splitList(open + 1, close)) {
        Element element{r, {}};
        const qsizetype lead = nextNonSpace(r.b, r.e);
        // An empty element counts as a constraint. This also keeps the loop below from reading
        // t[lead] past the range, because its || stops at a true value.
        bool constraint = lead >= r.e;
        for (QLatin1StringView word : constraintWords)
            constraint = constraint || isWord(t[lead], word);
        if (!constraint) {
            element.column = parseColumn(r.b, r.e);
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
        // The comma is written before an element that is kept, so a dropped constraint leaves none
        // behind: "(Id COUNTER, PRIMARY KEY (Id))" ends up with a single element.
        if (!firstElement)
            out += u',';
        firstElement = false;
        if (element.column.type >= 0)
            emitColumn(element.column, element.range.b, element.range.e, out);
        else
            emitRange(element.range.b, element.range.e, out);
    }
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
    const qsizetype action = name < end ? nextNonSpace(name + 1, end) : end;
    if (action >= end)
        return false;
    const bool add = isWord(t[action], "ADD"_L1);
    const bool alter = isWord(t[action], "ALTER"_L1);
    if (!add && !alter)
        return false;
    // COLUMN may be left out after ADD but not after ALTER.
    qsizetype columnStart = nextNonSpace(action + 1, end);
    if (columnStart < end && isWord(t[columnStart], "COLUMN"_L1))
        columnStart += 1;
    else if (alter)
        return false;
    const Column col = parseColumn(columnStart, end);
    // "ADD CONSTRAINT pk ..." would parse as a column named CONSTRAINT of type pk, so these words
    // are turned away here.
    if (col.type < 0 || isWord(t[col.name], "CONSTRAINT"_L1) || isWord(t[col.name], "PRIMARY"_L1)
        || isWord(t[col.name], "FOREIGN"_L1) || isWord(t[col.name], "UNIQUE"_L1))
        return false;
    // "ALTER TABLE t ALTER COLUMN c LONG" becomes "ALTER TABLE t MODIFY COLUMN c INT": only the
    // action word is exchanged here, and the type is left to emitColumn.
    if (alter && maria()) {
        // MariaDB changes a column's type with MODIFY.
        emitRange(0, action, out);
        out += u"MODIFY"_s;
        emitRange(action + 1, columnStart, out);
    } else {
        emitRange(0, columnStart, out);
    }
    emitColumn(col, columnStart, end, out);
    return true;
}

} // namespace dialect

} // namespace platform
