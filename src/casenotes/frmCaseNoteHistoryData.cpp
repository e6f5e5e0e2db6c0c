#include "casenotes/frmCaseNoteHistoryData.h"

namespace {

const QString kWhere = QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("AND ProviderID = ? ")
                       + QStringLiteral("AND [Date] >= ? ") + QStringLiteral("AND [Date] < ? ");

} // namespace

HistoryMonth MonthOf(const QDate& reference)
{
    const QDate start(reference.year(), reference.month(), 1);
    return {start, start.addMonths(1)};
}

QString HistoryListSql()
{
    return QStringLiteral("SELECT [Date], CaseNote FROM CaseNotes ") + kWhere + QStringLiteral("ORDER BY [Date], Sequence");
}

QVariantList HistoryParameters(const QString& socSecNo, long providerID, const HistoryMonth& month)
{
    return {socSecNo, qlonglong(providerID), month.start, month.end};
}

int HistoryLines(const QVariant& longest)
{
    bool ok = false;
    const qlonglong length = longest.toLongLong(&ok);
    constexpr int kLineCharacters = 90;
    if (longest.isNull() || !ok || length <= kLineCharacters)
        return 1;
    return int(std::min<qlonglong>(length / kLineCharacters, 10000));
}
