#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Rules of the client intake record that need no window.

// The age in whole years on the given day: the difference of the calendar
// years, less one while the birthday of that year is still to come. A
// birthday on that very day counts as reached; a client born on 29 February
// turns a year older on 1 March in other years. A birth date after the day
// gives a negative age (-1 later in the same year).
int AgeOn(const QDate& birthdate, const QDate& today);
// The age box's text for a stored birth date: empty when it holds no date.
QString AgeText(const QVariant& birthdate, const QDate& today);

// A new client's Social Security number as typed ("123-45-6789"): its
// digits and points must be exactly nine digits, not all zeros.
bool IsValidNewSocSecNo(const QString& typed);
// The stored key of a typed number: its digits and points only.
QString SocSecNoKey(const QString& typed);
// A client list's item value (the number without its leading zeros) as the
// nine-digit key.
QString SocSecNoFromListValue(const QVariant& value);
// The find criterion of a client's row.
QString ClientCriterion(const QString& socSecNo);

// The message of the new-client check.
QString InvalidSocSecNoMessage();
