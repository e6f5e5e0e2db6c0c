#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The case-note history window's data, without any window: the signed-in
// provider's notes of one client in one calendar month.

// The month of a reference date: from its first day up to, not including,
// the first day of the next month.
struct HistoryMonth {
    QDate start;
    QDate end;
};
HistoryMonth MonthOf(const QDate& reference);

// The month's notes by date and sequence (Date, CaseNote); binds the
// client, the provider and the two bounds, in that order.
QString HistoryListSql();
QVariantList HistoryParameters(const QString& socSecNo, long providerID, const HistoryMonth& month);

// How many lines of 90 characters the rows get for the length of the
// month's longest note: one for every whole 90 characters, at least one.
int HistoryLines(qlonglong longest);
