#pragma once

#include "state/UserType.h"

#include <QString>
#include <array>

// The signed-in user; written only by the login.
extern long gUserID;                 // UserNames.ID, written as EnteredBy and ProviderID
extern QString gUserName;
extern QString gUserFullName;        // first name, a blank, last name
extern std::array<int, 2> gUserAccess;  // 0: user type, 1: manager flag
extern long gManagerID;
extern QString gUserExt;
extern int gUserDepartmentNo;
extern long gUnassignedUserID;       // the manager's placeholder user

// The type gUserAccess[0] holds (the stored number stays there for the
// report catalogue, whose UserLevel is compared as a number).
UserType SignedInUserType();
