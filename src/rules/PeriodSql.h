#pragma once

#include <QDate>
#include <QString>

// The report period as every report statement writes it, in the file-database
// dialect (the data layer translates it for each backend). A period takes its
// whole first and last day: a value stored with a time of day on the last day
// belongs to the period, a value on the day after does not.

// A date as a literal of the dialect: #MM/DD/YYYY#.
QString DateLiteral(const QDate& date);

// COLUMN on DAY or later / on DAY or earlier, whatever its time of day. The
// upper bound is "before the next day", never "<= DAY", which would leave out
// a time after midnight.
QString OnOrAfterDay(const QString& column, const QDate& day);
QString OnOrBeforeDay(const QString& column, const QDate& day);

// COLUMN within START through END: "COLUMN>=#START# AND COLUMN<#END+1#".
QString PeriodCondition(const QString& column, const QDate& start, const QDate& end);
