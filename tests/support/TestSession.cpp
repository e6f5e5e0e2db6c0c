/*
 * Keeps one session for the whole program and registers its database closer exactly once.
 */
#include "support/TestSession.h"

#include "services/CloseDatabases.h"

Session& TestSession()
{
    static Session session;
    static const bool closedAtEnding = [] {
        SetDataConnectionCloser([] { rtnCloseDatabase(session); });
        return true;
    }();
    Q_UNUSED(closedAtEnding);
    return session;
}
