/*
 * Builds the month bounds, query and bound values that select the notes, and turns the longest
 * note's length into a line count.
 */
#include "casenotes/frmCaseNoteHistoryData.h"

#include <algorithm>

HistoryMonth MonthOf(const QDate& reference)
{
    const QDate start(reference.year(), reference.month(), 1);
    return {start, start.addMonths(1)};
}

QString HistoryListSql()
{
    // The strict upper bound keeps last-day notes whose date carries a time of day.
    return QStringLiteral("SELECT [Date], CaseNote FROM CaseNotes ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ProviderID = ? ") + QStringLiteral("AND [Date] >= ? ") + QStringLiteral("AND [Date] < ? ")
        + QStringLiteral("ORDER BY [Date], Sequence");
}

QVariantList HistoryParameters(const QString& socSecNo, long providerID, const HistoryMonth& month)
{
    return {socSecNo, qlonglong(providerID), month.start, month.end};
}

int HistoryLines(qlonglong longest)
{
    constexpr int kLineCharacters = 90;
    if (longest <= kLineCharacters)
        return 1;
    // Capped before narrowing, so the result fits an int: 900,000 characters or more give 10,000.
    return int(std::min<qlonglong>(longest / kLineCharacters, 10000));
}
