/*
 * Brings stored error headings up to the shipped wording by reading code and text out of the
 * shipped INSERT statements. For each such row it looks up the code's earlier wordings and runs
 * one UPDATE per wording, which changes a row only where the stored text equals it.
 */
#include "databases/EarlierErrorHeadings.h"

#include "platform/data/connection/Connection.h"

#include <QRegularExpression>

#include <map>

namespace {

// Per code, the wordings earlier releases shipped that this one words anew.
const std::multimap<int, QString>& EarlierHeadings()
{
    // A multimap, since a code can have several earlier wordings (1 and 3 have two each). The
    // texts must stay exactly as they were stored, or the UPDATE finds no row.
    static const std::multimap<int, QString> headings = {
        {1, QStringLiteral("Social Security number is not 9 characters long")},
        {1, QStringLiteral("Social Security number is not 9 digits, is all zeros or occurs twice: client not imported")},
        {3, QStringLiteral("Previous job: wage unknown, minimum or unreadable; or a wage given as a range")},
        {3, QStringLiteral("Previous job: wage unknown, minimum or unreadable; or a range or minus in the pay the field names")},
        {4, QStringLiteral("Previous job: last day cannot be read")},
        {21, QStringLiteral("Social Security number is not nine digits, or is all zeros: client not imported")},
        {22, QStringLiteral("Birth date with a two-digit year: check the century")},
    };
    return headings;
}

} // namespace

bool RewordEarlierErrorHeadings(platform::Connection& db, const QStringList& statements)
{
    static const QRegularExpression row(
        QStringLiteral("^INSERT INTO ErrorCodes \\(ID, Description\\) VALUES \\((\\d+), '((?:[^']|'')*)'\\)"),
        QRegularExpression::CaseInsensitiveOption);
    bool reworded = false;
    for (const QString& statement : statements) {
        const QRegularExpressionMatch match = row.match(statement.trimmed());
        if (!match.hasMatch())
            continue;
        const int code = match.captured(1).toInt();
        // Quotes are doubled inside the SQL literal: 'Driver''s name' becomes Driver's name before
        // it is bound as a parameter.
        const QString now = match.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
        const auto [first, last] = EarlierHeadings().equal_range(code);
        // Execute stands left of the ||, so the remaining wordings are still tried after one has
        // matched.
        for (auto it = first; it != last; ++it)
            reworded = db.Execute(QStringLiteral("UPDATE ErrorCodes SET Description = ? WHERE ID = ? AND Description = ?"),
                                  {now, code, it->second}) > 0
                || reworded;
    }
    return reworded;
}
