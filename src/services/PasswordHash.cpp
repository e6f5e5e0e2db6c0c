#include "services/PasswordHash.h"

#include <sodium.h>

#include <mutex>

namespace {

// libsodium must be initialised once before its first use; later calls are
// harmless, but one place keeps it simple.
bool SodiumReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

} // namespace

QString HashPassword(const QString& password)
{
    if (!SodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits keep a sign-on under a second on a workstation
    // while making every guess cost the same.
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& stored, const QString& typed)
{
    if (stored.isEmpty() || typed.isEmpty() || !SodiumReady())
        return false;
    const QByteArray hash = stored.trimmed().toLatin1();
    if (hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;  // not one of ours
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}
