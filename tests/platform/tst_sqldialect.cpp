/*
 * Checks the rewriting of Jet SQL into the dialects of SQLite and MariaDB, from the splitting into
 * tokens up to running the result. A data function fills a table of inputs and expected texts, and
 * the test of the same name then runs once for each row. Most translation tests share one check,
 * which also demands that ODBC gets the Jet text back unchanged. Other tests cover the tokenizer,
 * the reading of Jet dates and malformed input. The last one translates a small schema and its
 * data, runs them in an in-memory SQLite database and compares the rows that come back.
 */
#include "platform/data/dialect/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using platform::Backend;
using platform::SqlToken;
using platform::TranslateSql;

namespace {

// Tokens as "kind:text" joined by '|', white space as "_".
QString describe(const QList<SqlToken>& tokens)
{
    // Indexed by the number behind token.kind, so the letters must stand in the order of the
    // enumerators in SqlToken. Inserting or moving an enumerator shifts the letters unless this
    // list moves with it.
    static const char* const kinds[] = {"W", "B", "S", "N", "D", "P", "O", "C", "_"};
    QStringList parts;
    for (const SqlToken& token : tokens)
        parts << (token.kind == SqlToken::Space ? u"_"_s : QLatin1String(kinds[token.kind]) + u':' + token.text);
    return parts.join(u'|');
}

// Must run before the first row(), because QTest::newRow needs its columns to exist. The names are
// the ones checkTranslation() fetches.
void translationColumns()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("mariadb");
}

// The values stream into the columns in the order translationColumns() added them: Jet, SQLite,
// MariaDB.
void row(const char* name, const QString& jet, const QString& sqlite, const QString& mariadb)
{
    QTest::newRow(name) << jet << sqlite << mariadb;
}

// Rows whose result is the same on both engines.
void row(const char* name, const QString& jet, const QString& both)
{
    row(name, jet, both, both);
}

// A failing QCOMPARE returns from this helper alone, not from the slot that called it. That does
// no harm while the slots have no other statement after the call. It also means that a wrong
// SQLite text hides the MariaDB result of the same row.
void checkTranslation()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    QFETCH(QString, mariadb);
    QCOMPARE(TranslateSql(jet, Backend::SQLite), sqlite);
    QCOMPARE(TranslateSql(jet, Backend::MariaDB), mariadb);
    // ODBC takes Jet SQL as it is, so even blanks and a trailing semicolon must survive here.
    QCOMPARE(TranslateSql(jet, Backend::ODBC), jet);
}

// Result rows as "a,b;c,d" with NULL spelled out.
QString resultText(QSqlQuery& query)
{
    // Reads forward from the query's current position and uses it up, so call it once, straight
    // after exec(). A result without rows gives an empty text.
    QStringList rows;
    while (query.next()) {
        QStringList values;
        // The NULL test has to come first: toString() turns NULL into an empty text, which would
        // look the same as a stored empty one.
        for (int c = 0; c < query.record().count(); ++c)
            values << (query.isNull(c) ? u"NULL"_s : query.value(c).toString());
        rows << values.join(u',');
    }
    return rows.join(u';');
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a test with the slot that has
// its name plus "_data". Renaming one of the two without the other leaves the test without its
// rows. As the class sits in a source file, its moc output is included at the end.
class TestSqlDialect : public QObject {
    Q_OBJECT

private slots:
    void tokenizer_data();
    void tokenizer();
    void jetDates_data();
    void jetDates();
    void literalsAndKeywords_data();
    void literalsAndKeywords() { checkTranslation(); }
    void untouchedText_data();
    void untouchedText() { checkTranslation(); }
    void deleteAndUpdate_data();
    void deleteAndUpdate() { checkTranslation(); }
    void textJoins_data();
    void textJoins() { checkTranslation(); }
    void bracketedNames_data();
    void bracketedNames() { checkTranslation(); }
    void top_data();
    void top() { checkTranslation(); }
    void functions_data();
    void functions() { checkTranslation(); }
    void dateFunctionsOnMariaDb_data();
    void dateFunctionsOnMariaDb() { checkTranslation(); }
    void formatOnMariaDb_data();
    void formatOnMariaDb() { checkTranslation(); }
    void ddl_data();
    void ddl() { checkTranslation(); }
    void unbalancedInput_data();
    void unbalancedInput() { checkTranslation(); }
    void malformedInputNeverFails_data();
    void malformedInputNeverFails();
    void runsOnSqlite_data();
    void runsOnSqlite();
};

void TestSqlDialect::tokenizer_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tokens");
    // Two-character operators must win over their first character, so a<>b gives one <> and not <
    // and >. The separator is a bar too: "O:|||W:e" reads as the operator ||, one separator, then
    // the word e.
    QTest::newRow("operators") << u"a<>b<=c>=d||e&f\\g=h<i>j+k-l*m/n"_s
                               << u"W:a|O:<>|W:b|O:<=|W:c|O:>=|W:d|O:|||W:e|O:&|W:f|O:\\|W:g|O:=|W:h|O:<|W:i|O:>|W:j"
                                  "|O:+|W:k|O:-|W:l|O:*|W:m|O:/|W:n"_s;
    // Inside a text the delimiter is written twice, while the other kind of quote is an ordinary
    // character. The token keeps its outer quotes and the doubling.
    QTest::newRow("quotes double their delimiter")
        << u"'it''s' \"say \"\"hi\"\"\" \"it's\" 'a\"b'"_s
        << u"S:'it''s'|_|S:\"say \"\"hi\"\"\"|_|S:\"it's\"|_|S:'a\"b'"_s;
    QTest::newRow("brackets, dates, parameters")
        << u"[Last Name]=#1/2/2020# AND x=?"_s << u"B:[Last Name]|O:=|D:#1/2/2020#|_|W:AND|_|W:x|O:=|P:?"_s;
    // A period starts a number after a blank, as in .5, but separates names after a word or a
    // closing bracket. So t.5 gives three tokens: t, the period and 5.
    QTest::newRow("numbers") << u"1 2.5 .5 1e3 1E-2 t.5 [a].5"_s
                             << u"N:1|_|N:2.5|_|N:.5|_|N:1e3|_|N:1E-2|_|W:t|C:.|N:5|_|B:[a]|C:.|N:5"_s;
    // The $ of Left$ belongs to the word, and letters beyond ASCII do not end one.
    QTest::newRow("words and punctuation") << u"Left$(t1.a_b, Müller);"_s
                                           << u"W:Left$|C:(|W:t1|C:.|W:a_b|C:,|_|W:Müller|C:)|C:;"_s;
    QTest::newRow("white space runs") << u"a \t\n b"_s << u"W:a|_|W:b"_s;
    // An open text swallows the rest of the input, here even the comma and the blank, instead of
    // ending at a guess.
    QTest::newRow("unterminated quote") << u"x = 'abc, d"_s << u"W:x|_|O:=|_|S:'abc, d"_s;
    // The last two quotes count as one doubled quote, so this text never closes and the token runs
    // to the end of the input.
    QTest::newRow("unterminated quote ending in doubled quote") << u"x \"ab\"\""_s << u"W:x|_|S:\"ab\"\""_s;
    QTest::newRow("unterminated bracket") << u"[a b"_s << u"B:[a b"_s;
    QTest::newRow("unterminated date") << u"#1/2"_s << u"D:#1/2"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestSqlDialect::tokenizer()
{
    QFETCH(QString, sql);
    QFETCH(QString, tokens);
    const QList<SqlToken> result = platform::TokenizeSql(sql);
    QCOMPARE(describe(result), tokens);
    // The tokens joined together must give back the input exactly. The tokenizer may therefore
    // neither drop nor tidy anything, broken input included.
    QString joined;
    for (const SqlToken& token : result)
        joined += token.text;
    QCOMPARE(joined, sql);
}

void TestSqlDialect::jetDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iso");
    QTest::newRow("M/D/YYYY") << u"1/5/2020"_s << u"2020-01-05"_s;
    // Two-digit years split between 29 and 30: 29 becomes 2029 and 30 becomes 1930. This row and
    // the next hold both sides of that limit.
    QTest::newRow("MM/DD/YY this century") << u"01/05/29"_s << u"2029-01-05"_s;
    QTest::newRow("M/D/YY last century") << u"1/5/30"_s << u"1930-01-05"_s;
    QTest::newRow("ISO") << u"2020-02-29"_s << u"2020-02-29"_s;
    QTest::newRow("PM time") << u"12/31/1999 2:30 PM"_s << u"1999-12-31 14:30:00"_s;
    // An hour without minutes is enough when AM or PM follows. 12 PM stays 12, whereas 12:30:15 am
    // in the next row becomes 00:30:15.
    QTest::newRow("noon") << u"6/15/2021 12 PM"_s << u"2021-06-15 12:00:00"_s;
    QTest::newRow("after midnight") << u"1/1/2020 12:30:15 am"_s << u"2020-01-01 00:30:15"_s;
    // Blanks around the text and the double blank between date and time do not reach the result.
    QTest::newRow("24-hour time, AM attached") << u" 2020-03-04  23:59:59 "_s << u"2020-03-04 23:59:59"_s;
    QTest::newRow("AM attached") << u"3/4/2020 9:05AM"_s << u"2020-03-04 09:05:00"_s;
    // A time of midnight is left out, so the result equals that of the bare date and both compare
    // as the same text.
    QTest::newRow("midnight is a plain date") << u"1/1/2020 12:00 AM"_s << u"2020-01-01"_s;
    // From here on the text is no valid date. The expected value is a null QString, which tells
    // the caller that nothing was converted.
    QTest::newRow("no such day") << u"2/30/2020"_s << QString();
    QTest::newRow("no such month") << u"13/1/2020"_s << QString();
    QTest::newRow("three-digit year") << u"1/1/202"_s << QString();
    QTest::newRow("hour out of range") << u"1/1/2020 25:00"_s << QString();
    // 13:00 would be a valid hour on its own, but with PM the hour must fit a 12-hour clock.
    QTest::newRow("13 PM") << u"1/1/2020 13:00 PM"_s << QString();
    QTest::newRow("time only") << u"10:30"_s << QString();
    QTest::newRow("words") << u"next Tuesday"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestSqlDialect::jetDates()
{
    QFETCH(QString, text);
    QFETCH(QString, iso);
    const QString result = platform::JetDateToIso(text);
    QCOMPARE(result, iso);
    // QString treats null and empty as equal, so the comparison above would accept an empty text
    // in place of null. This line tells the two apart.
    QCOMPARE(result.isNull(), iso.isNull());
}

void TestSqlDialect::literalsAndKeywords_data()
{
    translationColumns();
    row("US date", u"SELECT * FROM t WHERE d = #1/5/2020#"_s, u"SELECT * FROM t WHERE d = '2020-01-05'"_s);
    // ISO texts sort in time order, so BETWEEN keeps working on them. Midnight becomes the bare
    // '2020-01-01', which sorts before any time on that day.
    row("dates with times", u"SELECT * FROM t WHERE d BETWEEN #1/1/2020 12:00 AM# AND #12/31/20 2:30 PM#"_s,
        u"SELECT * FROM t WHERE d BETWEEN '2020-01-01' AND '2020-12-31 14:30:00'"_s);
    row("ISO date", u"INSERT INTO t (d) VALUES (#2020-02-29#)"_s, u"INSERT INTO t (d) VALUES ('2020-02-29')"_s);
    // There is no 30 February, so the characters between the # signs are kept as a quoted text
    // rather than changed to some other date.
    row("invalid date becomes text", u"SELECT #2/30/2020#"_s, u"SELECT '2/30/2020'"_s);
    // Jet stores True as -1, not 1. Writing 1 would stop matching rows whose Yes/No columns hold
    // -1.
    row("True and False in any case", u"UPDATE t SET a = True, b = FALSE, c = true WHERE d <> false"_s,
        u"UPDATE t SET a = -1, b = 0, c = -1 WHERE d <> 0"_s);
    row("DISTINCTROW", u"SELECT DISTINCTROW a FROM t"_s, u"SELECT DISTINCT a FROM t"_s);
    row("Mod", u"SELECT a Mod 3, b MOD c FROM t"_s, u"SELECT a % 3, b % c FROM t"_s);
    // SQLite's / already drops the fraction when both sides are integers. MariaDB's / gives a
    // decimal result, so it needs DIV, with blanks added where a\b had none.
    row("integer division", u"SELECT a \\ 2, a\\b FROM t"_s, u"SELECT a / 2, a/b FROM t"_s,
        u"SELECT a DIV 2, a DIV b FROM t"_s);
    row("trailing semicolon and blanks", u"SELECT 1 ; \n"_s, u"SELECT 1"_s);
    // Changing the delimiter changes what must be doubled: the apostrophe in O'Brien's now needs
    // two, while the doubled double quotes shrink to one.
    row("double-quoted text with apostrophes", u"SELECT \"O'Brien's\", \"say \"\"hi\"\"\" FROM t"_s,
        u"SELECT 'O''Brien''s', 'say \"hi\"' FROM t"_s);
    // MariaDB by default reads a backslash inside a text as an escape, so it is doubled there.
    // SQLite takes it literally.
    row("backslash kept literally", u"SELECT 'C:\\data', \"a\\b\""_s, u"SELECT 'C:\\data', 'a\\b'"_s,
        u"SELECT 'C:\\\\data', 'a\\\\b'"_s);
    // Two minus signs in a row start a comment in SQLite and would cut off the rest of the
    // statement, hence the blank. The pair can also arise from the translation itself: -True turns
    // into a minus followed by -1.
    row("minus minus is no comment", u"SELECT a--1, -True FROM t"_s, u"SELECT a- -1, - -1 FROM t"_s);
}

void TestSqlDialect::untouchedText_data()
{
    translationColumns();
    // Everything in this text would be rewritten outside quotes, so the row shows that a rule must
    // look at whole tokens and not search the string.
    row("single-quoted text", u"SELECT 'True & x + #1/1/2020# DELETE * FROM [t] IsNull(a) TOP 5' FROM t"_s,
        u"SELECT 'True & x + #1/1/2020# DELETE * FROM [t] IsNull(a) TOP 5' FROM t"_s);
    // The quotes change, but the words and signs between them do not.
    row("double-quoted text", u"SELECT \"[a.b] & True Mod 2\" FROM t"_s, u"SELECT '[a.b] & True Mod 2' FROM t"_s);
    row("words containing keywords", u"SELECT IsTrueValue, DateOfBirth, Modulus, TopScore, FalseAlarm FROM t"_s,
        u"SELECT IsTrueValue, DateOfBirth, Modulus, TopScore, FalseAlarm FROM t"_s);
    // Names of types and functions are ordinary columns unless a parenthesis follows. True after a
    // period is a column as well and must not turn into -1.
    row("columns named like types and functions", u"SELECT Date, Text, Len, t.True FROM t"_s,
        u"SELECT Date, Text, Len, t.True FROM t"_s);
    // Top without a number behind it is a column name, so no LIMIT is added.
    row("column named Top", u"SELECT Top, a FROM t"_s, u"SELECT Top, a FROM t"_s);
    row("parameters", u"SELECT a FROM t WHERE b = ? AND c LIKE ?"_s, u"SELECT a FROM t WHERE b = ? AND c LIKE ?"_s);
}

void TestSqlDialect::deleteAndUpdate_data()
{
    translationColumns();
    row("DELETE *", u"DELETE * FROM Intake WHERE ID = ?"_s, u"DELETE FROM Intake WHERE ID = ?"_s);
    // With one table the list before FROM is dropped, whether it is a bare star or names the
    // table.
    row("DELETE table.*", u"DELETE Intake.* FROM Intake WHERE ID = 3;"_s, u"DELETE FROM Intake WHERE ID = 3"_s);
    row("DELETE [table].*", u"DELETE [Intake].* FROM [Intake]"_s, u"DELETE FROM [Intake]"_s,
        u"DELETE FROM `Intake`"_s);
    // With a join MariaDB keeps Intake.*, because its DELETE over several tables must be told
    // which of them loses rows. DISTINCTROW goes in both texts.
    row("DELETE from joined tables", u"DELETE DISTINCTROW Intake.* FROM Intake INNER JOIN Cases ON Intake.ID = Cases.ID"_s,
        u"DELETE FROM Intake INNER JOIN Cases ON Intake.ID = Cases.ID"_s,
        u"DELETE Intake.* FROM Intake INNER JOIN Cases ON Intake.ID = Cases.ID"_s);
    row("plain DELETE", u"DELETE FROM Intake"_s, u"DELETE FROM Intake"_s);
    row("UPDATE DISTINCTROW", u"UPDATE DISTINCTROW Intake SET a = 1"_s, u"UPDATE Intake SET a = 1"_s);
}

void TestSqlDialect::textJoins_data()
{
    translationColumns();
    // Jet's & reads NULL as an empty text, but || with a NULL gives NULL. Operands that can be
    // NULL are therefore wrapped in IFNULL, and literals are not. In MariaDB || joins texts only
    // with the SQL mode PIPES_AS_CONCAT; by default it is a logical OR.
    row("names around a literal", u"SELECT LastName & ', ' & FirstName FROM t"_s,
        u"SELECT IFNULL(LastName,'') || ', ' || IFNULL(FirstName,'') FROM t"_s);
    row("qualified names", u"SELECT Intake.[LastName] & [Intake].FirstName FROM Intake"_s,
        u"SELECT IFNULL(Intake.[LastName],'') || IFNULL([Intake].FirstName,'') FROM Intake"_s,
        u"SELECT IFNULL(Intake.`LastName`,'') || IFNULL(`Intake`.FirstName,'') FROM Intake"_s);
    // An operand is a whole call or a whole group, so IFNULL has to start before Trim and end
    // after its closing parenthesis. The join inside Trim is translated as well.
    row("calls and groups", u"SELECT Trim(a & b) & (c + 1) & UCase(d) FROM t"_s,
        u"SELECT IFNULL(Trim(IFNULL(a,'') || IFNULL(b,'')),'') || IFNULL((c + 1),'') || IFNULL(UCase(d),'') FROM t"_s,
        u"SELECT IFNULL(Trim(IFNULL(a,'') || IFNULL(b,'')),'') || IFNULL((c + 1),'') || IFNULL(UPPER(d),'') FROM t"_s);
    row("parameter, number, date", u"SELECT ? & 5 & #1/2/2020#"_s, u"SELECT IFNULL(?,'') || 5 || '2020-01-02'"_s);
    row("without blanks", u"SELECT a&\"x\"&b"_s, u"SELECT IFNULL(a,'')||'x'||IFNULL(b,'')"_s);
    // A plus next to a text literal joins texts too, but in Jet it passes NULL on. It becomes ||
    // without IFNULL, so a NULL name gives NULL and not 'Dr. '.
    row("plus beside a literal text", u"SELECT 'Dr. ' + LastName, LastName + \"'s\" FROM t"_s,
        u"SELECT 'Dr. ' || LastName, LastName || '''s' FROM t"_s);
    // A number in the chain keeps the plus arithmetic, even with the text '5' on the other side.
    row("numeric plus", u"SELECT a + b, a + 1, '5' + 1 FROM t"_s, u"SELECT a + b, a + 1, '5' + 1 FROM t"_s);
    // In SQLite a leading plus keeps a column from using its index. It has no left operand and
    // must stay a plus, although the date further on becomes a quoted text.
    row("a unary plus that keeps a column from its index",
        u"SELECT a FROM t WHERE +t.[Date]>=#03/01/2025# ORDER BY +t.LastName, t.FirstName"_s,
        u"SELECT a FROM t WHERE +t.[Date]>='2025-03-01' ORDER BY +t.LastName, t.FirstName"_s,
        u"SELECT a FROM t WHERE +t.`Date`>='2025-03-01' ORDER BY +t.LastName, t.FirstName"_s);
    // In SQLite || binds tighter than + and *. Without the parentheses a + 1 & ' ' would be read
    // as a + (1 || ' '), so the sum is closed off first.
    row("a sum or product joined to a text is worked out first", u"SELECT a + 1 & ' ' & b, c * 2 & 'x' FROM t"_s,
        u"SELECT (a + 1) || ' ' || IFNULL(b,''), (c * 2) || 'x' FROM t"_s);
    // The kind of a chain is settled over its full length: in a + b + ' ' the literal at the end
    // turns the first plus into || as well. Trim yields text and has the same effect, while the 1
    // in f + 1 + 'x' keeps that chain numeric.
    row("a text anywhere in the chain joins all of it", u"SELECT a + b + ' ', Trim(c) + d, MAX (e) + 1, f + 1 + 'x' FROM t"_s,
        u"SELECT a || b || ' ', Trim(c) || d, MAX(e) + 1, f + 1 + 'x' FROM t"_s);
}

void TestSqlDialect::bracketedNames_data()
{
    translationColumns();
    // One pair of brackets around a period means table and column. Left whole, it would name a
    // single column with a period in its name.
    row("table and column in one pair", u"SELECT [Intake.LastName] FROM Intake"_s,
        u"SELECT [Intake].[LastName] FROM Intake"_s, u"SELECT `Intake`.`LastName` FROM Intake"_s);
    // SQLite accepts Jet's brackets, so they stay. MariaDB quotes names with backticks.
    row("names with blanks", u"SELECT [Last Name] AS [Full Name] FROM [Intake Records]"_s,
        u"SELECT [Last Name] AS [Full Name] FROM [Intake Records]"_s,
        u"SELECT `Last Name` AS `Full Name` FROM `Intake Records`"_s);
}

void TestSqlDialect::top_data()
{
    translationColumns();
    // The number moves from the front to the very end, after ORDER BY. The semicolon has to go
    // first, or LIMIT would come after the end of the statement.
    row("after ORDER BY", u"SELECT TOP 5 a, b FROM t ORDER BY a DESC;"_s,
        u"SELECT a, b FROM t ORDER BY a DESC LIMIT 5"_s);
    row("with DISTINCT", u"SELECT DISTINCT TOP 3 a FROM t"_s, u"SELECT DISTINCT a FROM t LIMIT 3"_s);
    // LIMIT belongs to the SELECT that had the TOP, so it lands before the closing parenthesis of
    // the subquery and not at the end of the statement.
    row("in a subquery", u"SELECT a FROM t WHERE id = (SELECT TOP 1 id FROM u ORDER BY d DESC) AND b = 1"_s,
        u"SELECT a FROM t WHERE id = (SELECT id FROM u ORDER BY d DESC LIMIT 1) AND b = 1"_s);
    // MariaDB refuses LIMIT directly inside an IN subquery, but accepts it one level deeper in a
    // derived table, which must have an alias. The subquery compared with = in the row above needs
    // no such wrapping.
    row("at both levels, IN wraps for MariaDB", u"SELECT TOP 2 a FROM t WHERE id IN (SELECT TOP 1 id FROM u)\n"_s,
        u"SELECT a FROM t WHERE id IN (SELECT id FROM u LIMIT 1) LIMIT 2"_s,
        u"SELECT a FROM t WHERE id IN (SELECT * FROM (SELECT id FROM u LIMIT 1) AS TopRows) LIMIT 2"_s);
    row("NOT IN without a blank", u"SELECT a FROM t WHERE id NOT IN(SELECT TOP 3 id FROM u ORDER BY id)"_s,
        u"SELECT a FROM t WHERE id NOT IN(SELECT id FROM u ORDER BY id LIMIT 3)"_s,
        u"SELECT a FROM t WHERE id NOT IN(SELECT * FROM (SELECT id FROM u ORDER BY id LIMIT 3) AS TopRows)"_s);
    // LIMIT takes a number of rows and no share of them, so the clause is dropped and all rows
    // come back.
    row("PERCENT selects all", u"SELECT TOP 10 PERCENT a FROM t ORDER BY a"_s, u"SELECT a FROM t ORDER BY a"_s);
}

void TestSqlDialect::functions_data()
{
    translationColumns();
    // IS NULL yields 1, and the minus makes it Jet's -1. The outer parentheses keep the result in
    // one piece inside a larger expression. Nz without a second argument falls back to an empty
    // text.
    row("IsNull", u"SELECT IsNull(a), ISNULL(Nz(b)) FROM t"_s,
        u"SELECT (-((a) IS NULL)), (-((IFNULL(b, '')) IS NULL)) FROM t"_s);
    // LEFT and RIGHT are join keywords in SQLite, so the function names are put in brackets. In
    // MariaDB CHAR gives a binary string unless USING names a character set.
    row("Left, Right, Chr, $ variants", u"SELECT Left(a, 2), Right$(a, 3), Mid$(a, 2), Chr(65) FROM t"_s,
        u"SELECT [Left](a, 2), [Right](a, 3), Mid(a, 2), char(65) FROM t"_s,
        u"SELECT Left(a, 2), Right(a, 3), SUBSTRING(a, 2), CHAR(65 USING utf8mb4) FROM t"_s);
    // The SQLite text keeps names such as UCase and LCase, which SQLite does not have built in. A
    // connection that runs such text must supply them; the rows of runsOnSqlite() do without.
    row("renamed", u"SELECT IIf(a > 1, Len(b), 0), UCase(c), LCase(d), Int(e), Now(), Date(), Nz(f, 0) FROM t"_s,
        u"SELECT CASE WHEN a > 1 THEN Len(b) ELSE 0 END, UCase(c), LCase(d), Int(e), Now(), Date(), IFNULL(f, 0) FROM t"_s,
        u"SELECT IF(a > 1, CHAR_LENGTH(b), 0), UPPER(c), LOWER(d), FLOOR(e), NOW(), CURDATE(), IFNULL(f, 0) FROM t"_s);
    // Plain casts would lose some of Jet's habits. Str puts a blank before numbers that are not
    // negative, so 7 gives ' 7', and the CONCAT rebuilds that. CInt and CLng round first, then
    // cast.
    row("conversions", u"SELECT Nz(a), Fix(b), CStr(c), CInt(d), CLng(e), CDbl(f), Val(g), Str(h), CCur(i) FROM t"_s,
        u"SELECT IFNULL(a, ''), Fix(b), CStr(c), CInt(d), CLng(e), CDbl(f), Val(g), Str(h), CCur(i) FROM t"_s,
        u"SELECT IFNULL(a, ''), TRUNCATE(b, 0), CAST(c AS CHAR), CAST(ROUND(d) AS SIGNED), CAST(ROUND(e) AS SIGNED), "
        "CAST(f AS DOUBLE), (g)+0, CONCAT(IF((h)>=0,' ',''),(h)), CAST(i AS DECIMAL(19,4)) FROM t"_s);
    // LOCATE takes the text searched for first and the start position last, so all three arguments
    // change places: InStr(2, a, "y") becomes LOCATE('y', a, 2).
    row("InStr", u"SELECT InStr(a, 'x'), InStr(2, a, \"y\") FROM t"_s,
        u"SELECT InStr(a, 'x'), InStr(2, a, 'y') FROM t"_s, u"SELECT LOCATE('x', a), LOCATE('y', a, 2) FROM t"_s);
    // DAYOFWEEK counts from 1 for Sunday, as Weekday does by default, so no offset is needed.
    row("date parts", u"SELECT Weekday(d), Year(d), Month(d), Day(d), Hour(d) FROM t"_s,
        u"SELECT Weekday(d), Year(d), Month(d), Day(d), Hour(d) FROM t"_s,
        u"SELECT DAYOFWEEK(d), Year(d), Month(d), Day(d), Hour(d) FROM t"_s);
    // The calls are rewritten at every level: the inner Nz gains its empty text while the outer
    // one keeps its own, and the pattern 'yyyy' is still recognised as the argument of Format.
    row("nested", u"SELECT Nz(Format(Nz(IIf(IsNull(a), b, c)), 'yyyy'), '') FROM t"_s,
        u"SELECT IFNULL(Format(IFNULL(CASE WHEN (-((a) IS NULL)) THEN b ELSE c END, ''), 'yyyy'), '') FROM t"_s,
        u"SELECT IFNULL(DATE_FORMAT(IFNULL(IF((-((a) IS NULL)), b, c), ''), '%Y'), '') FROM t"_s);
    // MariaDB by default does not take COUNT as the built-in function when a blank comes before
    // the parenthesis, so blanks and tabs there are removed. After IN, EXISTS and = the
    // parenthesis opens a list or subquery, and the blank stays.
    row("blanks before a call's parenthesis", u"SELECT COUNT (SocSecNo) AS RCnt, Left$  (a, 2), Nz (b) FROM Intake "
        "WHERE c IN (1, 2) AND EXISTS (SELECT 1) AND d = (SELECT Max\t(e) FROM u)"_s,
        u"SELECT COUNT(SocSecNo) AS RCnt, [Left](a, 2), IFNULL(b, '') FROM Intake WHERE c IN (1, 2) AND EXISTS (SELECT 1) "
        "AND d = (SELECT Max(e) FROM u)"_s,
        u"SELECT COUNT(SocSecNo) AS RCnt, Left(a, 2), IFNULL(b, '') FROM Intake WHERE c IN (1, 2) AND EXISTS (SELECT 1) "
        "AND d = (SELECT Max(e) FROM u)"_s);
    // IIf becomes a CASE only where its condition is a comparison: SQLite's
    // CASE and Jet read a bare text condition differently ('True', '5abc').
    row("IIf, Nz and Abs nested",
        u"SELECT Sum(IIf(Nz([AuthorizationID],0)>0,1,0)), Sum(Abs(Nz([CaseNotes].[OST],0))), "
        "IIf(a Is Null, IIf(b = 'x' Or c, 'one', Nz(d)), IIf(IsNull(e), -1, Abs(f))) FROM t"_s,
        u"SELECT Sum(CASE WHEN IFNULL([AuthorizationID], 0)>0 THEN 1 ELSE 0 END), Sum(Abs(IFNULL([CaseNotes].[OST], 0))), "
        "CASE WHEN a Is Null THEN CASE WHEN b = 'x' Or c THEN 'one' ELSE IFNULL(d, '') END "
        "ELSE CASE WHEN (-((e) IS NULL)) THEN -1 ELSE Abs(f) END END FROM t"_s,
        u"SELECT Sum(IF(IFNULL(`AuthorizationID`,0)>0,1,0)), Sum(Abs(IFNULL(`CaseNotes`.`OST`,0))), "
        "IF(a Is Null, IF(b = 'x' Or c, 'one', IFNULL(d, '')), IF((-((e) IS NULL)), -1, Abs(f))) FROM t"_s);
    // Finding a comparison somewhere in the condition is not enough. In (a = 1) + b the outermost
    // operation is a sum, the = in the third call belongs to an inner CASE, and t.In is a column.
    row("IIf keeps its own reading of a condition that is no comparison",
        u"SELECT IIf(Active, 'y', 'n'), IIf((a = 1) + b, 1, 0), IIf(IsNull(a) + 1, 1, 0), "
        "IIf(CASE WHEN a = 1 THEN b END, 1, 0), IIf(t.In, 1, 0) FROM t"_s,
        u"SELECT IIf(Active, 'y', 'n'), IIf((a = 1) + b, 1, 0), IIf((-((a) IS NULL)) + 1, 1, 0), "
        "IIf(CASE WHEN a = 1 THEN b END, 1, 0), IIf(t.In, 1, 0) FROM t"_s,
        u"SELECT IF(Active, 'y', 'n'), IF((a = 1) + b, 1, 0), IF((-((a) IS NULL)) + 1, 1, 0), "
        "IF(CASE WHEN a = 1 THEN b END, 1, 0), IF(t.In, 1, 0) FROM t"_s);
    // With three arguments Nz is left as it is for SQLite, while MariaDB still gets the new name.
    // Words that merely begin with Nz or IIf, and a bracketed [Nz], are not calls of them.
    row("IIf and Nz only as calls", u"SELECT 'IIf(a = 1, 2, 3)', [Nz], NzValue(a), IIfy(a = 1, 2, 3), Nz(a, b, c) FROM t"_s,
        u"SELECT 'IIf(a = 1, 2, 3)', [Nz], NzValue(a), IIfy(a = 1, 2, 3), Nz(a, b, c) FROM t"_s,
        u"SELECT 'IIf(a = 1, 2, 3)', `Nz`, NzValue(a), IIfy(a = 1, 2, 3), IFNULL(a, b, c) FROM t"_s);
    row("arguments are translated", u"SELECT UCase([t.a] & #1/2/2020#) FROM t WHERE Len(b) > True"_s,
        u"SELECT UCase(IFNULL([t].[a],'') || '2020-01-02') FROM t WHERE Len(b) > -1"_s,
        u"SELECT UPPER(IFNULL(`t`.`a`,'') || '2020-01-02') FROM t WHERE CHAR_LENGTH(b) > -1"_s);
}

void TestSqlDialect::dateFunctionsOnMariaDb_data()
{
    translationColumns();
    // For rows whose text holds nothing that changes for SQLite. Rows with double quotes or #
    // dates must call row() with all three texts.
    const auto same = [](const char* name, const QString& jet, const QString& mariadb) {
        row(name, jet, jet, mariadb);
    };
    // The unit becomes a keyword, with 'm' for months and 'n' for minutes. The parentheses around
    // the amount keep a sum such as x + 1 together.
    same("DateAdd", u"SELECT DateAdd('m', 1, d), DateAdd('ww', -2, Now()), DateAdd('n', x + 1, d) FROM t"_s,
         u"SELECT DATE_ADD(d, INTERVAL (1) MONTH), DATE_ADD(NOW(), INTERVAL (-2) WEEK), "
         "DATE_ADD(d, INTERVAL (x + 1) MINUTE) FROM t"_s);
    // Adding 'y', the day of the year, moves by single days just like 'd'.
    same("DateAdd with days", u"SELECT DateAdd('d', 7, d), DateAdd('y', 1, d), DateAdd('yyyy', 1, d) FROM t"_s,
         u"SELECT DATE_ADD(d, INTERVAL (7) DAY), DATE_ADD(d, INTERVAL (1) DAY), DATE_ADD(d, INTERVAL (1) YEAR) FROM t"_s);
    // The two functions take their dates in opposite order: DATEDIFF wants the later one first,
    // TIMESTAMPDIFF the earlier one.
    same("DateDiff counting days and time", u"SELECT DateDiff('d', a, b), DateDiff('h', a, b), DateDiff('s', a, b) FROM t"_s,
         u"SELECT DATEDIFF(b, a), TIMESTAMPDIFF(HOUR, a, b), TIMESTAMPDIFF(SECOND, a, b) FROM t"_s);
    // Jet counts the calendar limits crossed, not the full periods. From 31 December 2019 to 1
    // January 2020 the month numbers are 2019*12+12 = 24240 and 2020*12+1 = 24241, so the
    // difference is 1, where TIMESTAMPDIFF would give 0.
    same("DateDiff counting calendar boundaries",
         u"SELECT DateDiff('yyyy', a, b), DateDiff('m', a, Now()), DateDiff('q', a, b) FROM t"_s,
         u"SELECT (YEAR(b)-YEAR(a)), ((YEAR(NOW())*12+MONTH(NOW()))-(YEAR(a)*12+MONTH(a))), "
         "((YEAR(b)*4+QUARTER(b))-(YEAR(a)*4+QUARTER(a))) FROM t"_s);
    // WEEK(d,0) puts the days before the first Sunday in week 0, whereas Jet starts with week 1 on
    // 1 January. So 1 is added unless the year begins on a Sunday: 1 January 2020, a Wednesday,
    // gives 0 + 1.
    same("DatePart", u"SELECT DatePart('yyyy', d), DatePart('q', d), DatePart('y', d), DatePart('w', d), DatePart('ww', d) FROM t"_s,
         u"SELECT YEAR(d), QUARTER(d), DAYOFYEAR(d), DAYOFWEEK(d), (WEEK(d,0)+(DAYOFWEEK(MAKEDATE(YEAR(d),1))<>1)) FROM t"_s);
    // Starting from 1 January and adding month - 1 and day - 1 lets values beyond the calendar
    // carry over. Month 13 of 2020 adds 12 months and gives January 2021.
    same("DateSerial", u"SELECT DateSerial(Year(d), m + 1, 1) FROM t"_s,
         u"SELECT DATE_ADD(DATE_ADD(MAKEDATE(Year(d),1), INTERVAL ((m + 1)-1) MONTH), INTERVAL ((1)-1) DAY) FROM t"_s);
    // A literal is converted during translation. DateValue drops the time, and CDate keeps it,
    // casting to DATETIME only when there is one.
    row("DateValue and CDate of literal texts", u"SELECT DateValue('1/5/2020 3:00 PM'), CDate(\"1/5/2020 3:00 PM\"), CDate('2/3/2021')"_s,
        u"SELECT DateValue('1/5/2020 3:00 PM'), CDate('1/5/2020 3:00 PM'), CDate('2/3/2021')"_s,
         u"SELECT CAST('2020-01-05' AS DATE), CAST('2020-01-05 15:00:00' AS DATETIME), CAST('2021-02-03' AS DATE)"_s);
    // The format of a column value is unknown here, so it is first cast as it stands and, where
    // that gives NULL, read as month/day/year with the blanks removed. The # date is already ISO
    // by then and needs one cast.
    row("DateValue and CDate of values", u"SELECT DateValue(x), CDate(x), DateValue(#1/5/2020#) FROM t"_s,
        u"SELECT DateValue(x), CDate(x), DateValue('2020-01-05') FROM t"_s,
         u"SELECT COALESCE(CAST(x AS DATE), STR_TO_DATE(REPLACE(x, ' ', ''), '%m/%d/%Y')), "
         "COALESCE(CAST(x AS DATETIME), STR_TO_DATE(REPLACE(x, ' ', ''), '%m/%d/%Y')), CAST('2020-01-05' AS DATE) FROM t"_s);
    // The unit selects the SQL to write, so it must be known at translation time. A column or an
    // unknown unit such as 'zz' leaves the call as it was.
    same("unit not a literal is left alone", u"SELECT DateAdd(u, 1, d), DatePart('zz', d) FROM t"_s,
         u"SELECT DateAdd(u, 1, d), DatePart('zz', d) FROM t"_s);
}

void TestSqlDialect::formatOnMariaDb_data()
{
    translationColumns();
    const auto same = [](const char* name, const QString& jet, const QString& mariadb) {
        row(name, jet, jet, mariadb);
    };
    // The number of letters matters: mm gives two digits with %m, a single m gives %c without the
    // leading zero, and yy and yyyy differ in the same way.
    row("date pattern", u"SELECT Format(d, 'mm/dd/yyyy'), Format(d, \"m/d/yy\") FROM t"_s,
        u"SELECT Format(d, 'mm/dd/yyyy'), Format(d, 'm/d/yy') FROM t"_s,
         u"SELECT DATE_FORMAT(d, '%m/%d/%Y'), DATE_FORMAT(d, '%c/%e/%y') FROM t"_s);
    // AM/PM later in the pattern switches h to the 12-hour %l, so the pattern must be read as a
    // whole before the hour is written. nn stands for minutes.
    same("month names and 12-hour clock", u"SELECT Format(d, 'mmmm d, yyyy h:nn AM/PM'), Format(d, 'ddd mmm dd') FROM t"_s,
         u"SELECT DATE_FORMAT(d, '%M %e, %Y %l:%i %p'), DATE_FORMAT(d, '%a %b %d') FROM t"_s);
    // mm is ambiguous in Jet patterns. In 'yyyy-mm-dd hh:mm' the first one is the month, %m, and
    // the one after the hour is the minutes, %i.
    same("mm after an hour means minutes", u"SELECT Format(d, 'hh:mm:ss'), Format(d, 'yyyy-mm-dd hh:mm') FROM t"_s,
         u"SELECT DATE_FORMAT(d, '%H:%i:%S'), DATE_FORMAT(d, '%Y-%m-%d %H:%i') FROM t"_s);
    same("named date formats", u"SELECT Format(d, 'Short Date'), Format(d, 'Long Date') FROM t"_s,
         u"SELECT DATE_FORMAT(d, '%c/%e/%Y'), DATE_FORMAT(d, '%W, %M %e, %Y') FROM t"_s);
    // FORMAT takes the number of decimals, counted from the zeros after the period: '$#,##0.00'
    // gives 2 and '#,##0' gives 0.
    same("currency and thousands", u"SELECT Format(n, '$#,##0.00'), Format(n, '#,##0'), Format(n, 'Currency') FROM t"_s,
         u"SELECT CONCAT('$', FORMAT(n, 2)), FORMAT(n, 0), CONCAT('$', FORMAT(n, 2)) FROM t"_s);
    // FORMAT would insert thousands separators that these patterns do not ask for, so the rounding
    // is done by a cast to DECIMAL. With '00000' the number 42 becomes '00042', and with '0.0%'
    // 0.256 becomes '25.6%'.
    same("fixed decimals and zero padding", u"SELECT Format(n, '0.00'), Format(n, '00000'), Format(n, '0.0%') FROM t"_s,
         u"SELECT CAST(CAST(n AS DECIMAL(65,2)) AS CHAR), LPAD(CAST(CAST(n AS DECIMAL(65,0)) AS CHAR), 5, '0'), "
         "CONCAT(CAST(CAST((n)*100 AS DECIMAL(65,1)) AS CHAR), '%') FROM t"_s);
    // The part after the semicolon describes negative numbers and has no counterpart in FORMAT, so
    // the first part is applied to all values.
    same("negative section ignored", u"SELECT Format(n, '#,##0.00;(#,##0.00)') FROM t"_s,
         u"SELECT FORMAT(n, 2) FROM t"_s);
    same("no pattern, Yes/No, case", u"SELECT Format(x), Format(b, 'Yes/No'), Format(s, '>') FROM t"_s,
         u"SELECT CAST(x AS CHAR), IF(b, 'Yes', 'No'), UPPER(s) FROM t"_s);
    same("pattern not a literal is left alone", u"SELECT Format(d, p) FROM t"_s, u"SELECT Format(d, p) FROM t"_s);
}

void TestSqlDialect::ddl_data()
{
    translationColumns();
    // Yes/No columns gain NOT NULL DEFAULT 0, as a Jet Yes/No field is never NULL. Text columns
    // get NOCASE in SQLite, whose = would otherwise tell capitals apart. SQLite allows
    // AUTOINCREMENT only after INTEGER PRIMARY KEY, so the counter carries the key itself.
    row("every column type",
        u"CREATE TABLE Intake (ID COUNTER, LastName TEXT(50) NOT NULL, Code TEXT, Notes MEMO, Remarks LONGTEXT, "
        "Active YESNO, Flag BIT, Amount CURRENCY, Seen DATETIME, Born DATE, Visits LONG, Kids INTEGER, Rooms SHORT, "
        "Age BYTE, Score DOUBLE, Weight FLOAT, Ratio SINGLE, Share REAL, Tag VARCHAR(8), Initial CHAR(1));"_s,
        u"CREATE TABLE Intake (ID INTEGER PRIMARY KEY AUTOINCREMENT, LastName VARCHAR(50) COLLATE NOCASE NOT NULL, "
        "Code VARCHAR(255) COLLATE NOCASE, Notes TEXT COLLATE NOCASE, Remarks TEXT COLLATE NOCASE, "
        "Active YESNO NOT NULL DEFAULT 0, Flag YESNO NOT NULL DEFAULT 0, Amount CURRENCY, Seen DATETIME, Born DATETIME, "
        "Visits INTEGER, Kids INTEGER, Rooms INTEGER, Age INTEGER, Score REAL, Weight REAL, Ratio REAL, Share REAL, "
        "Tag VARCHAR(8) COLLATE NOCASE, Initial VARCHAR(1) COLLATE NOCASE)"_s,
        u"CREATE TABLE Intake (ID INT AUTO_INCREMENT PRIMARY KEY, LastName VARCHAR(50) NOT NULL, Code VARCHAR(255), "
        "Notes LONGTEXT, Remarks LONGTEXT, Active TINYINT(1) NOT NULL DEFAULT 0, Flag TINYINT(1) NOT NULL DEFAULT 0, "
        "Amount DECIMAL(19,4), Seen DATETIME, Born DATETIME, Visits INT, Kids INT, Rooms SMALLINT, "
        "Age TINYINT UNSIGNED, Score DOUBLE, Weight DOUBLE, Ratio FLOAT, Share FLOAT, Tag VARCHAR(8), Initial VARCHAR(1)) "
        "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"_s);
    // The counter already declares the primary key, and a table can have only one, so the
    // constraint goes together with the comma before it. The column called Text keeps its name, as
    // only the word in type position is replaced.
    row("counter's key constraint dropped, layout kept",
        u"CREATE TABLE [Case Notes] (\n  NoteID AUTOINCREMENT,\n  [Date] DATETIME,\n  Text MEMO,\n"
        "  CONSTRAINT PrimaryKey PRIMARY KEY ([NoteID])\n)"_s,
        u"CREATE TABLE [Case Notes] (\n  NoteID INTEGER PRIMARY KEY AUTOINCREMENT,\n  [Date] DATETIME,\n"
        "  Text TEXT COLLATE NOCASE)"_s,
        u"CREATE TABLE `Case Notes` (\n  NoteID INT AUTO_INCREMENT PRIMARY KEY,\n  `Date` DATETIME,\n"
        "  Text LONGTEXT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"_s);
    row("counter's own key clause dropped", u"CREATE TABLE x (ID COUNTER CONSTRAINT pk PRIMARY KEY, Memo TEXT(20))"_s,
        u"CREATE TABLE x (ID INTEGER PRIMARY KEY AUTOINCREMENT, Memo VARCHAR(20) COLLATE NOCASE)"_s,
        u"CREATE TABLE x (ID INT AUTO_INCREMENT PRIMARY KEY, Memo VARCHAR(20)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"_s);
    // Without a counter the table's key constraint must stay. Done brings its own NOT NULL
    // DEFAULT, so no second one is added, and its True becomes -1 here too.
    row("other keys and defaults kept",
        u"CREATE TABLE Codes (Code TEXT (10) NOT NULL, Done YESNO NOT NULL DEFAULT True, "
        "CONSTRAINT pk PRIMARY KEY (Code), CONSTRAINT uq UNIQUE ([Done]))"_s,
        u"CREATE TABLE Codes (Code VARCHAR(10) COLLATE NOCASE NOT NULL, Done YESNO NOT NULL DEFAULT -1, "
        "CONSTRAINT pk PRIMARY KEY (Code), CONSTRAINT uq UNIQUE ([Done]))"_s,
        u"CREATE TABLE Codes (Code VARCHAR(10) NOT NULL, Done TINYINT(1) NOT NULL DEFAULT -1, "
        "CONSTRAINT pk PRIMARY KEY (Code), CONSTRAINT uq UNIQUE (`Done`)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"_s);
    row("unknown types kept", u"CREATE TABLE y (Price DECIMAL(10,2), Pic LONGBINARY)"_s,
        u"CREATE TABLE y (Price DECIMAL(10,2), Pic BLOB)"_s,
        u"CREATE TABLE y (Price DECIMAL(10,2), Pic LONGBLOB) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"_s);
    // The ENGINE clause belongs to CREATE TABLE alone and must not follow an ALTER.
    row("ALTER TABLE ADD COLUMN", u"ALTER TABLE Intake ADD COLUMN Verified YESNO"_s,
        u"ALTER TABLE Intake ADD COLUMN Verified YESNO NOT NULL DEFAULT 0"_s,
        u"ALTER TABLE Intake ADD COLUMN Verified TINYINT(1) NOT NULL DEFAULT 0"_s);
    // In MariaDB ALTER COLUMN does not change a type, so MODIFY COLUMN takes its place.
    row("ALTER TABLE ALTER COLUMN", u"ALTER TABLE Intake ALTER COLUMN LastName TEXT(100)"_s,
        u"ALTER TABLE Intake ALTER COLUMN LastName VARCHAR(100) COLLATE NOCASE"_s,
        u"ALTER TABLE Intake MODIFY COLUMN LastName VARCHAR(100)"_s);
    row("indexes pass", u"CREATE UNIQUE INDEX ixName ON [Intake] ([LastName], FirstName DESC)"_s,
        u"CREATE UNIQUE INDEX ixName ON [Intake] ([LastName], FirstName DESC)"_s,
        u"CREATE UNIQUE INDEX ixName ON `Intake` (`LastName`, FirstName DESC)"_s);
    // Type words are replaced in table definitions only; in a query they are columns.
    row("type words outside CREATE TABLE", u"SELECT Text, Date, Memo FROM t WHERE Long = 1"_s,
        u"SELECT Text, Date, Memo FROM t WHERE Long = 1"_s);
}

void TestSqlDialect::unbalancedInput_data()
{
    translationColumns();
    // No closing quote is made up: the apostrophe is doubled as usual and the text stays open,
    // leaving the error to the engine.
    row("unterminated double-quoted text", u"SELECT \"it's"_s, u"SELECT 'it''s"_s);
    row("unterminated single-quoted text", u"SELECT 'it''s"_s, u"SELECT 'it''s"_s);
    row("unterminated bracket", u"SELECT [abc"_s, u"SELECT [abc"_s, u"SELECT `abc"_s);
    // Without its closing # the text is not converted to ISO, although 1/1/2020 is a valid date;
    // it is just quoted.
    row("unterminated date", u"SELECT #1/1/2020"_s, u"SELECT '1/1/2020'"_s);
    row("unclosed parentheses", u"SELECT ((a & b"_s, u"SELECT ((IFNULL(a,'') || IFNULL(b,'')"_s);
    // The start of an operand that ends in a stray parenthesis cannot be found, so the left side
    // stays unwrapped while b is still handled.
    row("stray closing parenthesis", u"SELECT a) & b FROM t WHERE (c"_s, u"SELECT a) || IFNULL(b,'') FROM t WHERE (c"_s);
    // Nz is not renamed when its closing parenthesis is missing, since the end of its arguments is
    // unknown. The & inside is translated all the same.
    row("unclosed call", u"SELECT Nz(a & (b"_s, u"SELECT Nz(IFNULL(a,'') || (b"_s);
    row("unclosed call inside an operand", u"SELECT x & Nz(a & (b)"_s,
        u"SELECT IFNULL(x,'') || Nz(IFNULL(a,'') || IFNULL((b),'')"_s);
}

void TestSqlDialect::malformedInputNeverFails_data()
{
    QTest::addColumn<QString>("jet");
    // Broken or cut-off statements, each ending where a rule would look for its next token. The
    // text also serves as the row name.
    for (const char* text : {"&", "& &", "a &", "+ 'x' +", "DELETE *", "DELETE t.", "DELETE", "SELECT TOP",
                             "SELECT TOP 5", "SELECT DISTINCT", "CREATE TABLE", "CREATE TABLE t (", "CREATE TABLE t (a",
                             "CREATE TABLE t (ID COUNTER, CONSTRAINT pk PRIMARY KEY (", "ALTER TABLE",
                             "ALTER TABLE t ADD", "ALTER TABLE t ADD COLUMN", "IsNull()", "IsNull(", "DateAdd(",
                             "DateAdd('m'", "Format(x, )", "Format(, 'yyyy')", "DateDiff('yyyy')", "InStr()", "#",
                             "##", "[", "[]", "[.]", "'", "\"", ")", "(", ";", ";;", " ", "\\", "--", "Mod", "True."}) {
        QTest::newRow(text) << QString::fromUtf8(text);
    }
    // A hundred thousand open parentheses would exhaust the stack of code that calls itself once
    // per level.
    QTest::newRow("deep nesting") << u"SELECT "_s + QString(100000, u'(') + u"a & b"_s;
    QString calls = u"SELECT "_s;
    // Each round opens two calls, so 20000 rounds need the 40000 closing parentheses added below.
    for (int i = 0; i < 20000; ++i)
        calls += u"Fix(Nz("_s;
    calls += u'x' + QString(40000, u')');
    QTest::newRow("deeply nested calls") << calls;
}

// The point is that these return at all; the text they keep must still be there.
void TestSqlDialect::malformedInputNeverFails()
{
    QFETCH(QString, jet);
    for (Backend backend : {Backend::SQLite, Backend::MariaDB}) {
        const QString sql = TranslateSql(jet, backend);
        if (jet.contains(u"SELECT"))
            QVERIFY(sql.startsWith(u"SELECT"));
        // Guards against output that grows with depth; the 64 leaves room for fixed additions to
        // short input. Fix(Nz()) takes 9 characters, and its full MariaDB form TRUNCATE(IFNULL(,
        // ''), 0) takes 25, so rewriting all 20000 levels would give about 500000 characters
        // against a limit of 360080. The deeply nested row therefore passes only if part of the
        // calls stay as they are.
        QVERIFY(sql.size() <= 2 * jet.size() + 64);
    }
}

// The statements of a row run in order after the seed, and the result is that of the last one, so
// it has to be a SELECT.
void TestSqlDialect::runsOnSqlite_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("result");
    QTest::newRow("counter numbers rows, Yes/No defaults to No")
        << QStringList{u"SELECT ID, LastName, Active, Visits FROM Person ORDER BY ID"_s}
        << u"1,Smith,-1,7;2,Jones,0,8;3,Brown,0,9"_s;
    // The comparison is between texts: '1975-12-31 14:30:00' sorts before '1980-01-01'. Brown has
    // no birth date, and NULL matches neither condition.
    QTest::newRow("dates stored as ISO text")
        << QStringList{u"SELECT Born FROM Person WHERE Born < #1/1/1980# OR Born = #3/4/1980# ORDER BY Born"_s}
        << u"1975-12-31 14:30:00;1980-03-04"_s;
    // The time in the upper limit matters: '1975-12-31 14:30:00' sorts after a bare '1975-12-31',
    // so Jones would be missed without it.
    QTest::newRow("date range with a time") << QStringList{
        u"SELECT Count(*) FROM Person WHERE Born BETWEEN #1/1/1975# AND #12/31/1975 11:59 PM#"_s} << u"1"_s;
    QTest::newRow("text joins read NULL as empty")
        << QStringList{u"SELECT [Person.LastName] & \", \" & FirstName FROM Person ORDER BY ID"_s}
        << u"Smith, O'Neil;Jones, ;Brown, "_s;
    // The counterpart of the row above: Jones has no first name, so the plus gives NULL where &
    // would give ' jr'.
    QTest::newRow("plus keeps NULL")
        << QStringList{u"SELECT FirstName + ' jr', 'Mr ' + LastName FROM Person WHERE ID = 2"_s} << u"NULL,Mr Jones"_s;
    QTest::newRow("IsNull and True") << QStringList{u"SELECT IsNull(FirstName), IsNull(Visits) FROM Person WHERE Active = True OR ID = 2 ORDER BY ID"_s}
                                     << u"0,0;-1,0"_s;
    QTest::newRow("TOP") << QStringList{u"SELECT TOP 2 LastName FROM Person ORDER BY LastName;"_s}
                         << u"Brown;Jones"_s;
    // The latest visit is that of 4 March 2020 by person 2, who is Jones.
    QTest::newRow("TOP in a subquery")
        << QStringList{u"SELECT LastName FROM Person WHERE ID = (SELECT TOP 1 PersonID FROM Visit ORDER BY VisitDate DESC)"_s}
        << u"Jones"_s;
    QTest::newRow("join with DISTINCTROW")
        << QStringList{u"SELECT DISTINCTROW p.LastName, Count(v.VisitID) FROM Person AS p LEFT JOIN Visit AS v "
                       "ON p.ID = v.PersonID GROUP BY p.LastName ORDER BY p.LastName"_s}
        << u"Brown,0;Jones,1;Smith,2"_s;
    // Brown has 9 visits: 9 % 4 is 1, and 9 / 2 drops the half and gives 4.
    QTest::newRow("Mod and integer division")
        << QStringList{u"SELECT Visits Mod 4, Visits \\ 2 FROM Person WHERE ID = 3"_s} << u"1,4"_s;
    // The first DELETE removes the visit of person 2, the second the one of 2 January, which
    // leaves 3 February.
    QTest::newRow("DELETE forms")
        << QStringList{u"DELETE * FROM Visit WHERE PersonID = 2"_s,
                       u"DELETE Visit.* FROM Visit WHERE VisitDate < #2/1/2020#;"_s,
                       u"SELECT VisitDate FROM Visit"_s}
        << u"2020-02-03"_s;
    QTest::newRow("UPDATE with False and a date")
        << QStringList{u"UPDATE DISTINCTROW Person SET Active = False, Born = #7/8/09# WHERE ID = 1"_s,
                       u"SELECT Active, Born FROM Person WHERE ID = 1"_s}
        << u"0,2009-07-08"_s;
    // The default of 0 fills the three existing rows, so the sum is 0 and not NULL. SQLite also
    // refuses to add a NOT NULL column without such a default.
    QTest::newRow("ALTER TABLE ADD COLUMN")
        << QStringList{u"ALTER TABLE Person ADD COLUMN Verified YESNO"_s, u"SELECT Sum(Verified) FROM Person"_s}
        << u"0"_s;
    QTest::newRow("text columns ignore case")
        << QStringList{u"SELECT LastName FROM Person WHERE LastName = 'SMITH'"_s} << u"Smith"_s;
}

void TestSqlDialect::runsOnSqlite()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, result);
    // Written in Jet SQL as well, so that table definitions, counters, dates and quotes go through
    // the translator before the row's own statements do. The database is new for each row, so
    // changes made by one row cannot reach the next.
    const QStringList seed{
        u"CREATE TABLE Person (ID COUNTER, LastName TEXT(50) NOT NULL, FirstName TEXT(50), Born DATETIME, "
        "Active YESNO, Visits LONG, CONSTRAINT PrimaryKey PRIMARY KEY (ID));"_s,
        u"CREATE TABLE Visit (VisitID AUTOINCREMENT CONSTRAINT pk PRIMARY KEY, PersonID LONG, VisitDate DATETIME, Notes MEMO)"_s,
        u"CREATE INDEX ixVisitPerson ON Visit ([PersonID])"_s,
        u"INSERT INTO Person (LastName, FirstName, Born, Active, Visits) VALUES ('Smith', \"O'Neil\", #3/4/1980#, True, 7)"_s,
        u"INSERT INTO Person (LastName, FirstName, Born, Visits) VALUES ('Jones', Null, #12/31/1975 2:30 PM#, 8)"_s,
        u"INSERT INTO Person (LastName, Visits) VALUES ('Brown', 9)"_s,
        u"INSERT INTO Visit (PersonID, VisitDate) VALUES (1, #1/2/2020#)"_s,
        u"INSERT INTO Visit (PersonID, VisitDate) VALUES (1, #2/3/2020#)"_s,
        u"INSERT INTO Visit (PersonID, VisitDate) VALUES (2, #2020-03-04#)"_s,
    };
    const QString connection = u"tst_sqldialect"_s;
    // removeDatabase() must not run while a QSqlDatabase or QSqlQuery still uses the connection.
    // The guard is declared outside the inner block, so both are destroyed first, even when a
    // QVERIFY2 returns early.
    const auto removeConnection = qScopeGuard([&] { QSqlDatabase::removeDatabase(connection); });
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(u":memory:"_s);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        // The query is used again for each statement and ends up holding the rows of the last one,
        // which are read below.
        for (const QString& jet : seed + statements) {
            const QString sql = TranslateSql(jet, Backend::SQLite);
            QVERIFY2(query.exec(sql), qPrintable(query.lastError().text() + u": "_s + sql));
        }
        QCOMPARE(resultText(query), result);
    }
}

// Starts the tests without an application object, so nothing tested here may depend on one or on
// an event loop.
QTEST_APPLESS_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
