#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The statements of the period statistics: the client statistics (report
// 21, whose layout runs them itself), the clients' disabilities (22) and
// their current jobs (23). A client belongs to the period when its current
// service date (Intake.DateCurrSrv) lies between the period's two dates,
// both whole days included; every statement ends in that filter. Statements are in the
// file-database dialect and name no value typed by a user.

// "WHERE DateCurrSrv>=#03/01/2024# AND DateCurrSrv<#04/01/2024# " (or
// beginning "AND " when the statement already has its WHERE clause).
QString StatisticsPeriodClause(const QDate& start, const QDate& end, bool continuesWhere = false);

// Report 22: each distinct disability description of the period's clients,
// in the order of the descriptions.
QString DisabilitiesSQL(const QDate& start, const QDate& end);

// Report 23: each current job (no end date) of the period's clients with its
// salary, the salary rate as text and the client's disability, by employer
// name and job title.
QString EmploymentSQL(const QDate& start, const QDate& end);

// Report 21. PERIOD is StatisticsPeriodClause(start, end).
// Single values read from the column RecCount: the count per StatusID, per
// Sex, of veterans and of current jobs.
QString ClientTypesSQL(const QString& period);
QString SexSQL(const QString& period);
QString VeteransSQL(const QString& period);
QString EmployedSQL(const QString& period);

// A distribution of the clients: a Description and a RecCount per row,
// printed by the sub-report control named CONTROL.
struct StatisticsDistribution {
    QString control;
    QString sql;
};
// The eleven distributions in the order they are bound: age (whole years on
// the program's today, as the intake printout counts them), ethnicity,
// county, city, dependents, marital status, education, counselor, district,
// Braille at home, Braille at work.
QList<StatisticsDistribution> StatisticsDistributions(const QString& period);

// The eight income columns, in the order the benefits block prints them.
QStringList IncomeColumns();
// The number of the period's clients with an amount above 0 in the income
// COLUMN (RecCount), the sum of those amounts (DollarAmount) and the
// column's name (Description; the ADFC column prints as "AFDC").
QString IncomeSQL(const QString& column, const QString& period);
