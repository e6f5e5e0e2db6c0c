/*
 * Supplies the choices of the plan screens' lists and the statement that selects a client's plan
 * row. The fixed lists are built on the first call and handed out by reference, so callers share
 * one copy, while the plan and provider lists are read again on each call. A table name cannot be
 * bound as a parameter, so a plan table's name goes through PlanTableName first, and an empty
 * answer ends the work before any SQL is made.
 */
#include "serviceplans/PlanLists.h"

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

QList<LookupItem> PlanItems(platform::Connection& data, const QString& planTable)
{
    const QString table = PlanTableName(planTable);
    if (table.isEmpty())
        return {};
    // Here the table name is a value in a column of ServicePlans, so it can be bound.
    return ReadLookupItems(data, QStringLiteral("SELECT ServiceID, ServiceDescription FROM ServicePlans WHERE TableName = ? "
                                          "ORDER BY ServiceID"),
                           {table}, QStringLiteral("ServiceID"), QStringLiteral("ServiceDescription"), EmptyTexts::LeftOut);
}

QList<LookupItem> ProviderItems(platform::Connection& data)
{
    // A null name part makes the joined name null: that user is left out.
    return ReadLookupItems(data, QStringLiteral("SELECT ID, FirstName+' '+LastName AS ProviderName FROM UserNames "
                                          "ORDER BY FirstName, LastName"),
                           {}, QStringLiteral("ID"), QStringLiteral("ProviderName"), EmptyTexts::LeftOut);
}

QString PlanRowSql(const QString& planTable)
{
    const QString table = PlanTableName(planTable);
    if (table.isEmpty())
        return {};
    // Only the name PlanTableName gave back is joined into the text; the caller binds SocSecNo
    // first, then ServiceID.
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE SocSecNo = ? AND ServiceID = ?");
}
