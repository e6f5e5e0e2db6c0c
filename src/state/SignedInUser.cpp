/*
 * Defines the signed-in user's globals and works out the user type afresh on each call; the
 * initial 0 gives Inactive.
 */
#include "state/SignedInUser.h"

long gUserID = 0;
QString gUserName;
QString gUserFullName;
std::array<int, 2> gUserAccess{0, 0};
long gManagerID = 0;
QString gUserExt;
int gUserDepartmentNo = 0;
long gUnassignedUserID = 0;

UserType SignedInUserType() { return UserTypeOf(gUserAccess[0]); }
