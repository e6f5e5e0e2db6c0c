#include "shell/MainMenuData.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "state/DataAccessState.h"

long ClientCount()
{
    platform::Recordset count;
    count.Open(QStringLiteral("SELECT COUNT (SocSecNo) AS RCnt FROM Intake"), *gDataConnection, platform::adOpenStatic,
               platform::adLockReadOnly);
    const long clients = static_cast<long>(count.Value(QStringLiteral("RCnt")).toLongLong());
    count.Close();
    return clients;
}
