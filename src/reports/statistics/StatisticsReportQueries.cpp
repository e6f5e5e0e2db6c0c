#include "reports/statistics/StatisticsReportQueries.h"

#include "platform/system/Clock.h"
#include "rules/PeriodSql.h"

namespace {

// The lookups are joined from the clients' side (Intake LEFT JOIN lookup, the
// same rows as lookup RIGHT JOIN Intake): SQLite keeps a RIGHT JOIN's order
// and reads every client, not only the period's, once for each lookup entry
// (a pair of tables joined in parentheses first copied whole).

// A distribution of the clients by a lookup's text: one row per entry (text
// and code) with the number of the period's clients coded with it; clients
// without a code, or with one the lookup lacks, are left out.
QString ByLookup(const QString& lookup, const QString& text, const QString& code, const QString& period)
{
    return QStringLiteral("SELECT %1.%2 AS Description, Count(Intake.%3) AS RecCount ").arg(lookup, text, code)
        + QStringLiteral("FROM Intake LEFT JOIN %1 ON %1.%2 = Intake.%2 ").arg(lookup, code) + period
        + QStringLiteral("GROUP BY %1.%2, Intake.%3 ").arg(lookup, text, code)
        + QStringLiteral("HAVING (((%1.%2) Is Not Null))").arg(lookup, text);
}

// The clients' authorizations with their counselors.
const QString kAuthorizationCounselors = QStringLiteral(
    "(Intake LEFT JOIN StateAuthorization ON Intake.SocSecNo = StateAuthorization.SocSecNo) "
    "LEFT JOIN DRCounselors ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID ");

// The clients' computers at LOCATION (1 home, 2 work) by Braille level.
QString BrailleSQL(int location, const QString& period)
{
    return QStringLiteral("SELECT Braille.BrailleLevel AS Description, Count(Technology.BrailleID) AS RecCount ")
        + QStringLiteral("FROM (Intake LEFT JOIN Technology ON Intake.SocSecNo = Technology.SocSecNo) ")
        + QStringLiteral("LEFT JOIN Braille ON Braille.BrailleID = Technology.BrailleID ") + period
        + QStringLiteral("AND Location = %1 ").arg(location)
        + QStringLiteral("GROUP BY Braille.BrailleLevel, Technology.Location ")
        + QStringLiteral("HAVING (((Braille.BrailleLevel) Is Not Null))");
}

// The age in whole years on TODAY of someone born on the date in COLUMN, as
// the intake printout counts it: the years between, less one while this
// year's birthday is still to come (a birthday on February 29 comes on March
// 1 in other years). Today is the program's clock, written into the text.
QString WholeYearsOld(const QString& column, const QDate& today)
{
    return QStringLiteral("(%1 - Year(%2) - IIf(Month(%2) * 100 + Day(%2) > %3, 1, 0))")
        .arg(today.year())
        .arg(column)
        .arg(today.month() * 100 + today.day());
}

} // namespace

QString StatisticsPeriodClause(const QDate& start, const QDate& end, bool continuesWhere)
{
    return (continuesWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE "))
        + PeriodCondition(QStringLiteral("DateCurrSrv"), start, end) + u' ';
}

QString DisabilitiesSQL(const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT DISTINCT Intake.DisabilityDescription FROM Intake ")
        + StatisticsPeriodClause(start, end)
        + QStringLiteral("AND (((Intake.DisabilityDescription) Is Not Null)) ")
        + QStringLiteral("ORDER BY Intake.DisabilityDescription");
}

QString EmploymentSQL(const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT EmployerName, JobTitle, Salary, ")
        + QStringLiteral("IIf([SalaryRate]=1,'per hour',IIf([SalaryRate]=2,'per week',"
                         "IIf([SalaryRate]=3,'per month',IIf([SalaryRate]=4,'per year','')))) AS Rate,")
        + QStringLiteral("Employers.Benefits, DisabilityDescription ")
        + QStringLiteral("FROM Intake LEFT JOIN Employers ON Intake.SocSecNo = Employers.SocSecNo ")
        + QStringLiteral("WHERE EmployerName Is Not Null AND TermDate Is Null ")
        + StatisticsPeriodClause(start, end, true)
        + QStringLiteral("ORDER BY EmployerName, JobTitle");
}

QString ClientTypesSQL(const QString& period)
{
    return QStringLiteral("SELECT StatusID, Count(StatusID) AS RecCount FROM Intake ") + period
        + QStringLiteral("GROUP BY StatusID ");
}

QString SexSQL(const QString& period)
{
    return QStringLiteral("SELECT Intake.Sex, Count(Intake.Sex) AS RecCount From Intake ") + period
        + QStringLiteral("GROUP BY Intake.Sex ");
}

QString VeteransSQL(const QString& period)
{
    return QStringLiteral("SELECT Count(VET) AS RecCount FROM Intake ") + period + QStringLiteral(" AND Vet=TRUE");
}

QString EmployedSQL(const QString& period)
{
    return QStringLiteral("SELECT Count([Employers].[SocSecNo]) AS RecCount ")
        + QStringLiteral("FROM Intake LEFT JOIN Employers ON Intake.SocSecNo = Employers.SocSecNo ") + period
        + QStringLiteral("AND (((Employers.EmployerID) Is Not Null) AND ((Employers.TermDate) Is Null))");
}

QList<StatisticsDistribution> StatisticsDistributions(const QString& period)
{
    // The age is written out wherever it is used, never through the name it
    // is given in the select list: no engine knows that name inside the same
    // select list, and the server's HAVING knows only grouped columns, so
    // the ages above 0 are chosen before grouping (the same rows).
    const QString age = WholeYearsOld(QStringLiteral("[Birthdate]"), platform::Today());
    return {
        {QStringLiteral("SubReportA"),
         QStringLiteral("SELECT %1 AS Description, Count(%1) AS RecCount FROM Intake ").arg(age) + period
             + QStringLiteral("AND %1 > 0 GROUP BY %1 ").arg(age)},
        {QStringLiteral("SubReportB"),
         QStringLiteral("SELECT Ethnicities.Ethnicity AS Description, Count(Intake.EthnicID) AS RecCount ")
             + QStringLiteral("FROM Intake LEFT JOIN Ethnicities ON Ethnicities.EthnicID = Intake.EthnicID ") + period
             + QStringLiteral("GROUP BY Ethnicities.Ethnicity HAVING (((Ethnicities.Ethnicity) Is Not Null))")},
        // Every county number gives its row: clients without one, or with
        // one the lookup lacks, print under an empty name.
        {QStringLiteral("SubReportC"),
         QStringLiteral("SELECT Counties.CountyName AS Description, Count(Intake.CountyID) AS RecCount ")
             + QStringLiteral("FROM Intake LEFT JOIN Counties ON Counties.CountyID = Intake.CountyID ") + period
             + QStringLiteral("GROUP BY Counties.CountyName, Intake.CountyID ")},
        {QStringLiteral("SubReportK"),
         QStringLiteral("SELECT City AS Description, Count(City) AS RecCount FROM Intake ") + period
             + QStringLiteral(" AND State='CA' GROUP BY City ")},
        {QStringLiteral("SubReportD"),
         QStringLiteral("SELECT Intake.Dependents AS Description, Count(Intake.Dependents) AS RecCount From Intake ")
             + period + QStringLiteral("GROUP BY Intake.Dependents HAVING (((Intake.Dependents) Is Not Null))")},
        {QStringLiteral("SubReportE"),
         ByLookup(QStringLiteral("MaritalStatus"), QStringLiteral("Status"), QStringLiteral("MaritalID"), period)},
        {QStringLiteral("SubReportF"),
         ByLookup(QStringLiteral("EducationLevels"), QStringLiteral("EducationLevel"), QStringLiteral("EducationID"), period)},
        // Counselor and district count the period's clients' authorizations.
        {QStringLiteral("SubReportG"),
         QStringLiteral("SELECT DRCounselors.CounselorName AS Description, ")
             + QStringLiteral("Count(DRCounselors.DRcounselorID) AS RecCount FROM ") + kAuthorizationCounselors + period
             + QStringLiteral("GROUP BY DRCounselors.CounselorName HAVING (((DRCounselors.CounselorName) Is Not Null))")},
        {QStringLiteral("SubReportH"),
         QStringLiteral("SELECT Districts.DistName AS Description, Count(Districts.DistNo) AS RecCount ")
             + QStringLiteral("FROM (") + kAuthorizationCounselors + QStringLiteral(") ")
             + QStringLiteral("LEFT JOIN Districts ON DRCounselors.DistNo = Districts.DistNo ") + period
             + QStringLiteral("AND (((Districts.BranchNo) = 0)) ")
             + QStringLiteral("GROUP BY Districts.DistName HAVING (((Districts.DistName) Is Not Null))")},
        {QStringLiteral("SubReportI"), BrailleSQL(1, period)},
        {QStringLiteral("SubReportJ"), BrailleSQL(2, period)},
    };
}

QStringList IncomeColumns()
{
    return {QStringLiteral("ADFC"), QStringLiteral("GA"),   QStringLiteral("Pension"), QStringLiteral("Other"),
            QStringLiteral("SSI"),  QStringLiteral("SSDI"), QStringLiteral("VA"),      QStringLiteral("WComp")};
}

QString IncomeSQL(const QString& column, const QString& period)
{
    const QString description = column == QLatin1String("ADFC") ? QStringLiteral("AFDC") : column;
    return QStringLiteral("SELECT Count([income].[%1]) AS [RecCount], Sum([income].[%1]) AS DollarAmount, ").arg(column)
        + QStringLiteral("'%1' AS Description ").arg(description)
        + QStringLiteral("FROM Intake LEFT JOIN Income ON Intake.SocSecNo = Income.SocSecNo ") + period
        + QStringLiteral("AND (((Income.%1)>0))").arg(column);
}
