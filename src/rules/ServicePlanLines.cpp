/*
 * Serves the forms and printouts of a service plan in two ways. The loaders run a statement at
 * once and hand back an open record set, with client and plan bound as parameters. The query
 * builders only return text for a later run, so the client is quoted and the plan number written
 * in. Both builders first pass the table name through PlanTableName and put only its result into
 * the statement.
 */
#include "rules/ServicePlanLines.h"

#include "services/ErrorReport.h"
#include "rules/SqlText.h"
#include "rules/Lookups.h"
#include "rules/PlanCounselorSql.h"
#include "platform/data/types/DataError.h"

using namespace platform;

namespace {

// A new record set over the plan's lines of the table.
Recordset LoadLines(Connection& data, const QString& table, const QString& socSecNo, int serviceID, const QString& tag)
{
    // Declared outside the try so that a failed open still has a set to return.
    Recordset lines;
    try {
        // A table name cannot be bound as a parameter, so it is written into the text; the callers
        // below pass only fixed names.
        lines.Open(QStringLiteral("SELECT * FROM %1 WHERE SocSecNo=? AND ServiceID=? ORDER BY Sequence").arg(table),
                   data, adOpenKeyset, adLockOptimistic, {socSecNo, serviceID});
    } catch (const DataError& e) {
        // A closed-recordset error is passed over without a report; the caller sees it only as a
        // set that is not open.
        if (e.Number() != err::RecordsetClosed)
            UnexpectedError(tag, e);
    }
    return lines;
}

// A provider as "First Last/Title", leaving out the parts that are missing
// (a provider without a job title prints as "First Last").
QString ProviderWithTitle(const QString& users, const QString& titles, const QString& alias)
{
    // The & operator reads Null as empty text, so a missing first or last name leaves just a
    // space, which Trim removes. The piece ends in a comma, so another column has to follow it in
    // the SELECT list.
    return QStringLiteral("Trim([%1].[FirstName] & ' ' & [%1].[LastName]) ")
        .arg(users)
        + QStringLiteral("& IIf([%1].[JobTitleShort] Is Null, '', '/' & [%1].[JobTitleShort]) AS %2, ").arg(titles, alias);
}

} // namespace

Recordset LoadFieldsRASI(Connection& data, const QString& socSecNo, int serviceID)
{
    return LoadLines(data, QStringLiteral("RASI"), socSecNo, serviceID, QStringLiteral("LoadFieldsRASI"));
}

Recordset LoadFieldsMilestones(Connection& data, const QString& socSecNo, int serviceID)
{
    return LoadLines(data, QStringLiteral("Milestones"), socSecNo, serviceID, QStringLiteral("LoadFieldsMilestones"));
}

QString GetVSPHeaderSQL(const QString& planTable, const QString& socSecNo, int serviceID)
{
    const QString t = PlanTableName(planTable);
    if (t.isEmpty())
        return {};
    // The aliases given to ProviderWithTitle must match those in the joins below. The counselor
    // subquery receives columns, not values, and so follows the row of the outer statement. Seven
    // joins need the six opening parentheses after FROM: each join but the last closes one. The
    // ServiceID condition also drops a client's row that found no plan, since its ServiceID is
    // Null.
    return QStringLiteral("SELECT DISTINCT Intake.SocSecNo, ") + t + QStringLiteral(".EntryDate, ")
        + QStringLiteral("Trim([Intake].[FirstName] & ' ' & [Intake].[LastName]) AS ClientName, ")
        + QStringLiteral("Intake.ProgCSC, ")
        + ProviderWithTitle(QStringLiteral("UserNames"), QStringLiteral("JobTitles"), QStringLiteral("PSP"))
        + ProviderWithTitle(QStringLiteral("UserNames_1"), QStringLiteral("JobTitles_1"), QStringLiteral("SSP"))
        + ProviderWithTitle(QStringLiteral("UserNames_2"), QStringLiteral("JobTitles_2"), QStringLiteral("TSP"))
        + PlanCounselorNameSQL(QStringLiteral("Intake.SocSecNo"), t + QStringLiteral(".ServiceID"))
        + QStringLiteral(" AS CounselorName, ClientObjectives, StatusIPE, ")
        + QStringLiteral("IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth ")
        // Every join from the client's side: SQLite keeps a RIGHT JOIN's
        // order and would join every client's plans once per job title.
        + QStringLiteral("FROM ((((((Intake ")
        + QStringLiteral("LEFT JOIN ") + t + QStringLiteral(" ON Intake.SocSecNo = ") + t + QStringLiteral(".SocSecNo) ")
        + QStringLiteral("LEFT JOIN UserNames ON ") + t + QStringLiteral(".ProviderID = UserNames.ID) ")
        + QStringLiteral("LEFT JOIN UserNames AS UserNames_1 ") + QStringLiteral("ON ") + t
        + QStringLiteral(".SecondProviderID = UserNames_1.ID) ")
        + QStringLiteral("LEFT JOIN UserNames AS UserNames_2 ") + QStringLiteral("ON ") + t
        + QStringLiteral(".ThirdProviderID = UserNames_2.ID) ")
        + QStringLiteral("LEFT JOIN JobTitles ON JobTitles.ID = UserNames.JobTitleID) ")
        + QStringLiteral("LEFT JOIN JobTitles AS JobTitles_1 ") + QStringLiteral("ON UserNames_1.JobTitleID = JobTitles_1.ID) ")
        + QStringLiteral("LEFT JOIN JobTitles AS JobTitles_2 ") + QStringLiteral("ON UserNames_2.JobTitleID = JobTitles_2.ID ")
        + QStringLiteral("WHERE Intake.SocSecNo = ") + QuoteSQL(socSecNo) + QStringLiteral(" ")
        + QStringLiteral("AND ServiceID=") + QString::number(serviceID) + QStringLiteral(" ");
}

QString GetEntryDateSQL(const QString& planTable, const QString& socSecNo, int serviceID)
{
    const QString t = PlanTableName(planTable);
    if (t.isEmpty())
        return {};
    return QStringLiteral("SELECT EntryDate ") + QStringLiteral("FROM ") + t + QStringLiteral(" ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + QStringLiteral(" ")
        + QStringLiteral("AND ServiceID=") + QString::number(serviceID);
}
