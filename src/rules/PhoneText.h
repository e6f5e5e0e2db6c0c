#pragma once

#include <QString>

// What a phone or fax box holds, separators aside: nothing (or the stored 0
// of an empty box), a whole number of 10 digits or of 7 without the area
// code, a number with an extension after it ("555-1234 x12"), a number of
// any other length ("916 555 0000 5", "+1 916 555 1234"), or no number at all
// ("abc", "555-CALL-NOW"). Only the first two may be stored: the box keeps
// digits only, so anything else would be stored as another number.
enum class PhoneText { Empty, Number, Extension, WrongLength, NoNumber };
PhoneText CheckPhoneText(const QString& text);
