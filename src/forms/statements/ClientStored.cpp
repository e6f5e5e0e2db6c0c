/*
 * Stops a save for a client whose Intake row is gone and words what the user is told.
 */
#include "forms/statements/ClientStored.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "state/MessageState.h"

using namespace platform;

void RequireStoredClient(Connection& connection, const QString& socSecNo)
{
    Recordset client;
    // Read on the caller's own connection, so that the lock belongs to the transaction of the
    // save.
    client.Open(connection.LockingRead(QStringLiteral("Intake"), QStringLiteral("SELECT SocSecNo FROM Intake WHERE SocSecNo = ?")),
                connection, adOpenStatic, adLockReadOnly, {socSecNo});
    if (client.Eof())
        throw DataError(kClientNotStored,
                        QStringLiteral("The client %1 is no longer in Intake.").arg(socSecNo), QStringLiteral("Intake"));
}

QString ClientDeletedMessage(const QString& socSecNo)
{
    return QStringLiteral("The client ") + FormatSSN(socSecNo) + QStringLiteral(" was deleted at another workstation.");
}

QString ClientDeletedSaveMessage(const QString& socSecNo)
{
    // Extends ClientDeletedMessage, so a change to that wording shows in both messages.
    return ClientDeletedMessage(socSecNo) + vbCrLf
        + QStringLiteral("Your changes have not been saved. Press Cancel to leave them.");
}
