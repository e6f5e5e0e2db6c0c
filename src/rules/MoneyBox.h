#pragma once

#include "platform/data/types/Money.h"

#include <QString>

// The one rule of every money box (an income, a job's pay): what it stores
// of what was typed. Shown in the money format, stored to the cent: an
// amount is never kept below the cent where the box would show another
// one, and a negative amount typed ("-25", "(25.00)", "($25.00)") is stored
// as its absolute value; one stored negative by an older release still
// shows in parentheses.
enum class MoneyTyped {
    Empty,      // nothing typed: stored as 0
    Amount,     // an amount the box stores
    NoNumber,   // "abc", "1.2.3"
    BelowCent,  // "12.345": a fraction of a cent
    TooLarge,   // beyond kLargestAmount either way
};

struct TypedAmount {
    MoneyTyped kind = MoneyTyped::Empty;
    platform::Money amount;  // what is stored: from 0, to the cent
};

TypedAmount ReadMoneyBox(const QString& text);

// The widest amount a money box shows: the ceiling in parentheses.
QString WidestMoneyText();
