#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The report menu's statements on the control database's Reports catalogue,
// without any window. Each throws DataError when the catalogue cannot be read.

// True when the catalogue has the UserLevel column; an older one has not.
bool ReportsHaveUserLevel();

// The highest report number in the catalogue; null when it is empty.
QVariant HighestReportNumber();

// One active report of the catalogue as the menu lists it.
struct ReportMenuRow {
    QVariant name;
    QVariant number;
    QVariant dateRange;
    QVariant useStartDate;
    QVariant useEndDate;
};

// The active reports of a form, by name; with the user level, only those of
// the user's level or below.
QList<ReportMenuRow> ReadReportMenu(const QString& reportForm, bool byUserLevel, int userLevel);
