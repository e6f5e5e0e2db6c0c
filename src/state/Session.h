#pragma once

#include "platform/data/connection/Connection.h"
#include "state/UserType.h"

#include <QString>
#include <array>
#include <memory>

// The program's working context, made once by the entry point and handed to
// every screen, the start-up, the log-off and the report runs: the data
// connection and its string, the selection lists' own connection, the
// signed-in user and the current client.
class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The data connection the screens read and write; a DataError when it
    // is not open.
    platform::Connection& Data() const;
    // Whether the data connection is there and open.
    bool DataOpen() const { return gDataConnection && gDataConnection->IsOpen(); }

    // The connection string of the data database.
    QString gDataConnect;
    std::unique_ptr<platform::Connection> gDataConnection;
    // The selection lists' own connection to gDataConnect, kept open from one
    // list to the next (forms/statements/FormsData.cpp); it closes with the
    // data connection.
    std::unique_ptr<platform::Connection> gListConnection;

    // The signed-in user; written only by the login.
    long gUserID = 0;                    // UserNames.ID, written as EnteredBy and ProviderID
    QString gUserName;
    QString gUserFullName;               // first name, a blank, last name
    std::array<int, 2> gUserAccess{0, 0};  // 0: user type, 1: manager flag
    long gManagerID = 0;
    QString gUserExt;
    int gUserDepartmentNo = 0;
    long gUnassignedUserID = 0;          // the manager's placeholder user

    // The type gUserAccess[0] holds (the stored number stays there for the
    // report catalogue, whose UserLevel is compared as a number).
    UserType SignedInUserType() const { return UserTypeOf(gUserAccess[0]); }

    // The current client (the last one chosen), shared by the client forms
    // and the reports.
    QString gCurrentSocSecNo;
    int gServiceID = 0;          // the chosen service plan; 0 until one is chosen
    long gAuthorizationID = 0;   // StateAuthorization.ID on the current record; below 1 is none
};
