/*
 * Defines the program-wide data access variables with their starting values: no driver known,
 * database type 1, the INI file unused and both control connections null.
 */
#include "state/DataAccessState.h"

std::unique_ptr<platform::Connection> gControlDB;
std::unique_ptr<platform::Connection> gControlConnection;
int gProviderIndex = -1;
qint16 gDatabaseType = 1;
QString gSqlDeleteFrom;

IniSettings gIniSettings;
bool gUseINIFile = false;
std::array<QString, 35> gIniFieldNames;

QString gControlDBPassword;
QString gDataDBPassword;

platform::Recordset gUsersRecordset;
platform::Recordset gCounselorsRecordset;
platform::Recordset gDistrictsRecordset;
platform::Recordset gBranchesRecordset;
