/*
 * Compares calendar fields, not day counts, so leap years need no correction.
 */
#include "rules/Age.h"

int AgeOn(const QDate& birthdate, const QDate& today)
{
    int years = today.year() - birthdate.year();
    if (birthdate.month() > today.month() || (birthdate.month() == today.month() && birthdate.day() > today.day()))
        --years;
    return years;
}
