#pragma once

#include <QDate>

// The age in whole years on the given day, as the intake screen and the
// intake printout show it: the difference of the calendar years, less one
// while the birthday of that year is still to come. A birthday on that very
// day counts as reached; a client born on 29 February turns a year older on
// 1 March in common years. A birth date after the day gives a negative age
// (-1 later in the same year).
int AgeOn(const QDate& birthdate, const QDate& today);
