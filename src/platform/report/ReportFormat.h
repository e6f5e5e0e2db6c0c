#pragma once

#include <QString>
#include <QVariant>

namespace report {

// The text a field prints for a value under its output format.
//  - NULL (or an invalid value) prints empty.
//  - Dates: "mm/dd/yyyy" and "MM/DD/YYYY" give month/day/four-digit year;
//    a date without a format prints the same way.
//  - Digit templates "(000) 000-0000", "000-00-0000", "000", "00": a phone
//    number needs exactly 10 digits and an SSN up to 9 (left-padded with
//    zeros); 0, the stored form of an empty box, prints empty; anything
//    else prints as stored. "000"/"00" zero-pad integers.
//  - Numbers: "#" (0 prints empty), "0", "#0", "#0.00", "#,##0", "$#,##0",
//    "$#,##0.00" and two-section "pos;neg" forms. Rounding is half away from
//    zero. Text that is not a number passes through unchanged.
QString FormatValue(const QVariant& value, const QString& format);

} // namespace report
