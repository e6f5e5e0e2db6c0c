/*
 * Hands out the open data connection or throws.
 */
#include "state/Session.h"

#include "platform/data/types/DataError.h"

platform::Connection& Session::Data() const
{
    // Covers a missing connection as well as a closed one, so the dereference below never meets
    // null.
    if (!DataOpen())
        throw platform::DataError(platform::err::ObjectNotSet, QStringLiteral("The data connection is not open"));
    return *gDataConnection;
}
