#pragma once

#include <QString>

// User passwords are kept as Argon2id hashes (libsodium's crypto_pwhash_str
// format, which carries its own salt and limits). Nothing can turn a stored
// value back into the password: screens never show it, and the login checks a
// typed password against it.

// The hash of a password, ready for UserNames.Password; empty when the hash
// could not be made (the system refused the memory it needs).
QString HashPassword(const QString& password);

// True when TYPED is the password whose hash is STORED. An empty or null
// stored value (a user whose password was never set), a value that is not a
// hash, or an empty typed password never match.
bool VerifyPassword(const QString& stored, const QString& typed);
