#pragma once

// A client's total monthly income, shared by the intake's income tab and the
// client's income on the reports.

#include "platform/data/types/Money.h"

#include <QVariantList>

// The wage plus every amount that holds a number, as a currency column reads
// it ("$1,234.50" and "(12.50)" alike; no value or an empty text adds
// nothing; a negative amount lowers the total), in money arithmetic of four
// decimal places. Beyond the range of money the total stops at its end.
platform::Money IncomeTotal(platform::Money wage, const QVariantList& amounts);
