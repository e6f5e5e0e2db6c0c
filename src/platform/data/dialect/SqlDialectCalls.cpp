// The translator: Jet function calls rewritten for each engine.
#include "platform/data/dialect/SqlDialectTranslator.h"


namespace platform {

using namespace Qt::Literals::StringLiterals;

namespace dialect {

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
        out = u"("_s + arg(0) + u")+0"_s;
    } else if (fn == u"str" && argc == 1) {
        const QString x = arg(0);
        out = u"CONCAT(IF(("_s + x + u")>=0,' ',''),("_s + x + u"))"_s;
    } else if (fn == u"chr" && argc == 1) {
        out = u"CHAR("_s + arg(0) + u" USING utf8mb4)"_s;
    } else if (fn == u"instr" && argc == 2) {
        out = u"LOCATE("_s + arg(1) + u", "_s + arg(0) + u')';
    } else if (fn == u"instr" && (argc == 3 || argc == 4)) {
        out = u"LOCATE("_s + arg(2) + u", "_s + arg(1) + u", "_s + arg(0) + u')';
    } else if (fn == u"weekday" && (argc == 1 || argc == 2)) {
        out = u"DAYOFWEEK("_s + arg(0) + u')';
    } else if (fn == u"dateserial" && argc == 3) {
        out = u"DATE_ADD(DATE_ADD(MAKEDATE("_s + arg(0) + u",1), INTERVAL (("_s + arg(1) + u")-1) MONTH), INTERVAL (("_s
              + arg(2) + u")-1) DAY)"_s;
    } else if ((fn == u"datevalue" || fn == u"cdate") && argc == 1) {
        // A literal date text is read here, as Jet reads it (month first).
        const std::optional<QString> literal = argString(args[0]);
        QString iso = literal ? JetDateToIso(*literal) : QString();
        if (!iso.isNull() && fn == u"datevalue")
            iso.truncate(10);
        const bool withTime = fn == u"cdate" && (iso.isNull() || iso.size() > 10);
        const QString type = withTime ? u" AS DATETIME)"_s : u" AS DATE)"_s;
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
        const std::optional<QString> pattern = argString(args[1]);
        if (!pattern)
            return false;
        out = mariaFormat(arg(0), *pattern, backend);
    } else if ((fn == u"dateadd" || fn == u"datediff" || fn == u"datepart") && argc >= 2) {
        const std::optional<QString> unitText = argString(args[0]);
        const QString unit = unitText ? mariaIntervalUnit(*unitText) : QString();
        if (unit.isEmpty())
            return false;
        const QString jetUnit = unitText->trimmed().toLower();
        if (fn == u"dateadd") {
            if (argc != 3)
                return false;
            out = u"DATE_ADD("_s + arg(2) + u", INTERVAL ("_s + arg(1) + u") "_s + unit + u')';
        } else if (fn == u"datediff") {
            if (argc < 3)
                return false;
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
            if (jetUnit == u"ww") {
                // Jet's week 1 holds January 1; WEEK(d,0) calls the days before the first Sunday week 0.
                out = u"(WEEK("_s + d + u",0)+(DAYOFWEEK(MAKEDATE(YEAR("_s + d + u"),1))<>1))"_s;
            } else {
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
    if (first + 1 < r.e && isWord(t[first], "IsNull"_L1) && isPunct(t[first + 1], u'(')
        && match[first + 1] > first && nextNonSpace(match[first + 1] + 1, r.e) == r.e)
        return true;
    bool found = false;
    for (qsizetype i = r.b; i < r.e; ++i) {
        const SqlToken& tok = t[i];
        if (isPunct(tok, u'(')) {
            if (match[i] < i || match[i] >= r.e)
                return false;
            i = match[i];
        } else if (tok.kind == SqlToken::Operator) {
            found = found || tok.text == u"=" || tok.text == u"<>" || tok.text == u"<" || tok.text == u">"
                    || tok.text == u"<=" || tok.text == u">=";
        } else if (tok.kind == SqlToken::Word && !(i > 0 && isPunct(t[i - 1], u'.'))
                   && !(i + 1 < n && isPunct(t[i + 1], u'.'))) {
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
    if (calls == JetCalls::Registered)
        return false;
    if (fn == u"nz" && (args.size() == 1 || args.size() == 2)) {
        // Nz(x) is an empty text when x is Null, as the registered Nz gives.
        out = u"IFNULL("_s + argText(args[0]) + u", "_s + (args.size() == 2 ? argText(args[1]) : u"''"_s) + u')';
        return true;
    }
    if (fn == u"iif" && args.size() == 3 && isComparison(args[0])) {
        out = u"CASE WHEN "_s + argText(args[0]) + u" THEN "_s + argText(args[1]) + u" ELSE "_s + argText(args[2])
            + u" END"_s;
        return true;
    }
    return false;
}

} // namespace dialect

} // namespace platform
