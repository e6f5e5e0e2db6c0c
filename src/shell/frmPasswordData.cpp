/*
 * Builds the one-row query naming every column the password screen shows or writes.
 */
#include "shell/frmPasswordData.h"

QString OwnInformationSql()
{
    return QStringLiteral("SELECT ID, UserName, FirstName, LastName, [Password], Ext, DateOfLastUpdate, [Name] ")
        + QStringLiteral("FROM UserNames ") + QStringLiteral("WHERE ID = ?");
}
