#include "shell/MainMenuData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

bool HoldsClients(const Session& session)
{
    // One client is enough to know: a count would walk every client's key.
    platform::Recordset any;
    any.Open(QStringLiteral("SELECT TOP 1 SocSecNo FROM Intake"), *session.gDataConnection, platform::adOpenForwardOnly,
             platform::adLockReadOnly);
    const bool holds = !any.Eof();
    any.Close();
    return holds;
}
