#pragma once

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>

class Session;


// The installation's settings row, one field per described column.
struct IniSettings {
    QString User;              // 0
    QString Company;           // 1
    QString Version;           // 3
    qint16 ProviderIndex = 0;  // 6
    QString dbConnect;         // 7
    bool Opt0 = false;         // 8
    bool Opt1 = false;         // 9  report menu offers PDF output
    bool Opt2 = false;         // 10 report menu offers text output
    bool Opt3 = false;         // 11 automatic update checks
    QString Website;           // 13
    QString WebName;           // 14
    QString TechSupportEmail;  // 15
    QString MDACVersion;       // 16
    qint16 Interval = 0;       // 17
    QDate LastDate;            // 18
    bool IsServerProduct = false;  // 19
    bool UOpt0 = false;        // 21 "Tab Stop on Disabled Fields"
    bool UOpt1 = false;        // 22 "Voice on Tab Selection"
    bool UOpt2 = false;        // 23
    bool UOpt3 = false;        // 24
    QString UField0, UField1, UField2, UField3;  // 25 to 28
    QString WebSite2;          // 32
    QString WebName2;          // 33
    QString ProductFamily;     // 34
};

// Data access: the control database, the driver number, the SQL dialect and
// the shared record sets (the data connection is the Session's).
extern std::unique_ptr<platform::Connection> gControlDB;
extern std::unique_ptr<platform::Connection> gControlConnection;
extern int gProviderIndex;     // -1 while no driver is known
extern qint16 gDatabaseType;   // 1 none named, 2 Jet, 3 SQL Server, 4 Oracle, 5 MySQL
extern QString gSqlDeleteFrom; // what stands between "DELETE " and the table name

extern IniSettings gIniSettings;
extern bool gUseINIFile;
extern std::array<QString, 35> gIniFieldNames;

// Passwords of the two databases: settings of the installation (empty as shipped).
extern QString gControlDBPassword;
extern QString gDataDBPassword;

// Shared record sets, created anew (unopened) at every open of the data connection
// (the client's record sets are in intake/IntakeRecordsets.h).
extern platform::Recordset gUsersRecordset;
extern platform::Recordset gCounselorsRecordset;
extern platform::Recordset gDistrictsRecordset;
extern platform::Recordset gBranchesRecordset;
