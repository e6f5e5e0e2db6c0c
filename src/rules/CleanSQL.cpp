#include "rules/CleanSQL.h"

#include "state/DataAccessState.h"

#include <QList>

namespace {

// Marks each character that lies inside a quoted text ('...' or "...").
QList<bool> QuotedMask(const QString& s)
{
    QList<bool> mask(s.size(), false);
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (quote.isNull()) {
            if (c == u'\'' || c == u'"') {
                quote = c;
                mask[i] = true;
            }
        } else {
            mask[i] = true;
            if (c == quote) {
                if (i + 1 < s.size() && s[i + 1] == quote) {  // a doubled quote stays inside
                    mask[++i] = true;
                    continue;
                }
                quote = QChar();
            }
        }
    }
    return mask;
}

QString RemoveOutsideQuotes(const QString& s, const QString& characters)
{
    const QList<bool> quoted = QuotedMask(s);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        if (quoted[i] || !characters.contains(s[i]))
            out += s[i];
    return out;
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Whole words true and false outside quoted texts become -1 and 0.
QString ReplaceBooleans(const QString& s)
{
    const QList<bool> quoted = QuotedMask(s);
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        if (!quoted[i] && IsWordChar(s[i]) && (i == 0 || !IsWordChar(s[i - 1]))) {
            qsizetype end = i;
            while (end < s.size() && IsWordChar(s[end]))
                ++end;
            const QString word = s.mid(i, end - i);
            if (!word.compare(QLatin1String("true"), Qt::CaseInsensitive))
                out += QStringLiteral("-1");
            else if (!word.compare(QLatin1String("false"), Qt::CaseInsensitive))
                out += u'0';
            else
                out += word;
            i = end;
            continue;
        }
        out += s[i++];
    }
    return out;
}

qsizetype FindOutsideQuotes(const QString& s, const QList<bool>& quoted, QChar c, qsizetype from = 0)
{
    for (qsizetype i = from; i < s.size(); ++i)
        if (!quoted[i] && s[i] == c)
            return i;
    return -1;
}

qsizetype FindAlias(const QString& s, const QList<bool>& quoted, qsizetype from)
{
    for (qsizetype i = from; i + 4 <= s.size(); ++i)
        if (!quoted[i] && s.mid(i, 4).compare(QLatin1String(" as "), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString JoinOperatorsToCommas(const QString& expression)
{
    const QList<bool> quoted = QuotedMask(expression);
    QString out = expression;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (!quoted[i] && (out[i] == u'+' || out[i] == u'&'))
            out[i] = u',';
    return out;
}

// A join without an alias becomes a plain list of its columns: the quoted
// separators between them are dropped.
QString DropQuotedElements(const QString& expression)
{
    const QList<bool> quoted = QuotedMask(expression);
    QStringList elements;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= expression.size(); ++i) {
        if (i == expression.size() || (!quoted[i] && expression[i] == u',')) {
            elements << expression.mid(start, i - start);
            start = i + 1;
        }
    }
    QStringList kept;
    for (const QString& element : elements) {
        const QString t = element.trimmed();
        const bool literal = t.size() >= 2 && (t.front() == u'\'' || t.front() == u'"') && t.back() == t.front();
        if (!literal)
            kept << element;
    }
    return kept.join(u',');
}

QString RewriteJoins(QString sql)
{
    for (;;) {
        const QList<bool> quoted = QuotedMask(sql);
        qsizetype join = FindOutsideQuotes(sql, quoted, u'+');
        if (join < 0)
            join = FindOutsideQuotes(sql, quoted, u'&');
        if (join < 0)
            break;
        qsizetype start = 0;
        for (qsizetype i = join - 1; i >= 0; --i)
            if (!quoted[i] && sql[i] == u',') {
                start = i + 1;
                break;
            }
        const qsizetype alias = FindAlias(sql, quoted, join);
        const qsizetype end = alias < 0 ? sql.size() : alias + 4;
        QString expression = sql.mid(start, end - start);
        if (alias >= 0) {
            qsizetype lead = 0;
            while (lead < expression.size() && expression[lead] == u' ')
                ++lead;
            expression = JoinOperatorsToCommas(expression.mid(lead));
            expression.chop(4);  // the " as " that ends it
            expression = QStringLiteral(" concat(") + expression + QStringLiteral(") AS ");
        } else {
            expression = DropQuotedElements(JoinOperatorsToCommas(expression));
        }
        sql = sql.left(start) + expression + sql.mid(end);
        // A trimmed join is trimmed as a whole.
        sql.replace(QStringLiteral(" concat(trim ("), QStringLiteral(" trim(concat("), Qt::CaseInsensitive);
        sql.replace(QStringLiteral(" concat(trim("), QStringLiteral(" trim(concat("), Qt::CaseInsensitive);
    }
    return sql;
}

} // namespace

QString CleanSQLFor(const QString& sql, int databaseType)
{
    switch (databaseType) {
    case 4:
        return RemoveOutsideQuotes(sql, QStringLiteral("[];"));
    case 5:
        return RewriteJoins(ReplaceBooleans(RemoveOutsideQuotes(sql, QStringLiteral("[]"))));
    default:
        return sql;
    }
}

QString CleanSQL(const QString& sql) { return CleanSQLFor(sql, gDatabaseType); }
