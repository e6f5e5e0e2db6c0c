#pragma once

#include <QString>

// The string alone, without storing or opening anything.
QString MakeConnectString(int provider, const QString& source, const QString& password, const QString& server,
                          const QString& userID);

// The value of a key ("Data Source=", "Server=", ...) in a connection string,
// empty when absent; the data source comes in its network form.
QString ParseDBConnect(const QString& connect, const QString& key);

// Sets gDatabaseType and gSqlDeleteFrom from the data connection string CONNECT.
void SetSQLGlobals(const QString& connect);

// ProviderName of the DataProviders row with that ID; empty when none.
QString GetProviderName(int id);

// The connection string as it may be stored: a server password goes to the
// user's own credential file instead of the settings row.
QString StorableConnectString(const QString& connect);
