#pragma once

#include "platform/data/types/Money.h"

#include <QDate>
#include <QtGlobal>

// The most a box takes of what it counts: beyond these a value is a slip of
// the keyboard, and kept it would mislead every screen and report that
// shows it.

// The dates a date box takes: from 01/01/1900, where every report period
// begins, to 12/31/2099 ("1/1/1899" and "1/1/2100" are slips).
inline QDate EarliestBoxDate() { return QDate(1900, 1, 1); }
inline QDate LatestBoxDate() { return QDate(2099, 12, 31); }

// The largest amount a money box takes (an income, a job's pay, whatever
// its period): below ten million. Within it every amount keeps its cents on
// every database (the file database keeps a currency column as a double),
// and a monthly total of every source, the wage worked out from a pay and
// the hourly figures stay within what the screens and reports show.
inline constexpr double kLargestAmount = 9999999.99;
// The same ceiling as money.
inline constexpr platform::Money kLargestMoney = platform::Money::FromCents(999999999);

// The hours of a week, the most a weekly count of hours can be.
inline constexpr int kHoursInWeek = 7 * 24;
// The hours of the longest month, the most a monthly count of hours can be.
inline constexpr int kHoursInMonth = 31 * 24;
