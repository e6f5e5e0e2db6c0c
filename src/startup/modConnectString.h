#pragma once

#include <QString>

// Builds the connection string of a driver (1 Jet 3.51, 2 Jet 4.0, 3 SQL
// Server, 4 Oracle, 5 MySQL) from the dialog's fields, makes it gDataConnect,
// stores it in the settings and opens the data connection; returns 0 or the
// error number. A database that opens but is not a data database is refused
// before anything is stored: the connection and settings before it stay.
// For driver 4 the source becomes the server.
long BuildConnectString(int provider, QString& source, const QString& password, const QString& server,
                        const QString& userID);
// The string alone, without storing or opening anything.
QString MakeConnectString(int provider, const QString& source, const QString& password, const QString& server,
                          const QString& userID);

// The value of a key ("Data Source=", "Server=", ...) in a connection string,
// empty when absent; the data source comes in its network form.
QString ParseDBConnect(const QString& connect, const QString& key);

// Sets gDatabaseType and gSqlDeleteFrom from gDataConnect.
void SetSQLGlobals();

// ProviderName of the DataProviders row with that ID; empty when none.
QString GetProviderName(int id);

// The connection string as it may be stored: a server password goes to the
// user's own credential file instead of the settings row.
QString StorableConnectString(const QString& connect);
