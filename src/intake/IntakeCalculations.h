#pragma once

#include "platform/data/types/Money.h"

#include <QString>

// What the intake tabs compute, without any window: the reading of typed
// amounts (the income total is in rules/IncomeTotal, a job's pay period and
// working time in rules/JobHours).

// The stored amount of a typed amount: "$", thousands commas and blanks
// dropped, its sign kept ("-$5.00" and "($5.00)" are -5); an empty box is
// $0.00. False when the text is no number ("abc", "1.2.3", "1e3") or one
// beyond the range of money.
bool AmountValue(const QString& text, platform::Money* value = nullptr);
