#pragma once

#include "platform/data/connection/Connection.h"

#include <QString>
#include <memory>

// The program's working context, made once by the entry point and handed to
// every screen, the start-up, the log-off and the report runs: the data
// connection and its string, the selection lists' own connection, and the
// current client.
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

    // The current client (the last one chosen), shared by the client forms
    // and the reports.
    QString gCurrentSocSecNo;
    int gServiceID = 0;          // the chosen service plan; 0 until one is chosen
    long gAuthorizationID = 0;   // StateAuthorization.ID on the current record; below 1 is none
};
