#pragma once

#include <QString>

// The program's substitution cipher: each character with a code from 35 to
// 126 is replaced through one of three fixed tables (0 user passwords,
// 1 settings values, 3 fields of the update request); every other character
// passes unchanged. direction 0 enciphers, 1 deciphers, anything else returns
// the text as it is.
QString rtnCipher(const QString& text, int direction, int table);
