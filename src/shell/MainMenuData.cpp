#include "shell/MainMenuData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"

bool HoldsClients()
{
    // One client is enough to know: a count would walk every client's key.
    platform::Recordset any;
    any.Open(QStringLiteral("SELECT TOP 1 SocSecNo FROM Intake"), *gDataConnection, platform::adOpenForwardOnly,
             platform::adLockReadOnly);
    const bool holds = !any.Eof();
    any.Close();
    return holds;
}
