#pragma once

#include <QString>

// The current record context shared by the client forms and the reports.
extern QString gCurrentSocSecNo;   // the current client
extern int gServiceID;             // the chosen service plan; 0 until one is chosen
extern long gAuthorizationID;      // StateAuthorization.ID on the current record; below 1 is none
