#include "serviceplans/PlanLists.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "state/DataAccessState.h"

using namespace platform;

const QList<LookupItem>& IpeStatusItems()
{
    static const QList<LookupItem> items{{QStringLiteral("No IPE Provided"), 0},
                                         {QStringLiteral("Objective Agrees with IPE"), 1},
                                         {QStringLiteral("Objective does not agree with IPE"), 2}};
    return items;
}

const QList<LookupItem>& TimingItems()
{
    static const QList<LookupItem> items{
        {QStringLiteral("<none>"), 0}, {QStringLiteral("During"), 1}, {QStringLiteral("Before"), 2}};
    return items;
}

const QList<LookupItem>& MeetingIntervalItems()
{
    static const QList<LookupItem> items{{QStringLiteral("<none>"), 0},
                                         {QStringLiteral("1-3 times a Week"), 1},
                                         {QStringLiteral("every 2 weeks"), 2},
                                         {QStringLiteral("monthly"), 3}};
    return items;
}

const QList<LookupItem>& SkillLevelItems()
{
    static const QList<LookupItem> items{
        {QStringLiteral("Beginner"), 0}, {QStringLiteral("Intermediate"), 1}, {QStringLiteral("Advanced"), 2}};
    return items;
}

namespace {

// The rows of a read-only statement as list items: key column, text column;
// rows whose text is empty (or null) are left out.
QList<LookupItem> ReadItems(const QString& sql, const QVariantList& parameters, const QString& key, const QString& text)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(sql, *gDataConnection, adOpenStatic, adLockReadOnly, parameters);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant value = rs.Value(text);
        const QString shown = value.isNull() ? QString() : value.toString().trimmed();
        if (!shown.isEmpty())
            items.append({shown, long(rs.Value(key).toLongLong())});
    }
    rs.Close();
    return items;
}

} // namespace

QList<LookupItem> PlanItems(const QString& planTable)
{
    const QString table = PlanTableName(planTable);
    if (table.isEmpty())
        return {};
    return ReadItems(QStringLiteral("SELECT ServiceID, ServiceDescription FROM ServicePlans WHERE TableName = ? "
                                    "ORDER BY ServiceID"),
                     {table},
                     QStringLiteral("ServiceID"), QStringLiteral("ServiceDescription"));
}

QList<LookupItem> ProviderItems()
{
    // A null name part makes the joined name null: that user is left out.
    return ReadItems(QStringLiteral("SELECT ID, FirstName+' '+LastName AS ProviderName FROM UserNames "
                                    "ORDER BY FirstName, LastName"),
                     {}, QStringLiteral("ID"), QStringLiteral("ProviderName"));
}

QString PlanRowSql(const QString& planTable)
{
    const QString table = PlanTableName(planTable);
    if (table.isEmpty())
        return {};
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE SocSecNo = ? AND ServiceID = ?");
}
