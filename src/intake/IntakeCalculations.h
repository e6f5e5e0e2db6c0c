#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// What the intake tabs compute, without any window: the income total and
// the reading of typed amounts (a job's pay period and working time are in
// rules/JobHours).

// The client's total monthly income: the wage plus every amount that holds a
// number (no value or an empty text adds nothing; a negative amount lowers
// the total), in money arithmetic of four decimal places.
double IncomeTotal(double wage, const QVariantList& amounts);

// The stored number of a typed amount: "$", thousands commas and blanks
// dropped, its sign kept ("-$5.00" and "($5.00)" are -5); an empty box is 0.
// False when the text is no number ("abc", "1.2.3", "1e3").
bool AmountValue(const QString& text, double* value = nullptr);
