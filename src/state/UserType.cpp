/*
 * Turns a stored user type number into the enum.
 */
#include "state/UserType.h"

UserType UserTypeOf(int stored)
{
    // Tested before the cast, so a stored -1 gives Inactive and not Unlisted.
    if (stored <= 0)
        return UserType::Inactive;
    switch (static_cast<UserType>(stored)) {
    case UserType::Provider:
    case UserType::DataEntry:
    case UserType::ViewOnly:
    case UserType::Administrator: return static_cast<UserType>(stored);
    // A positive number without an enumerator, such as 5, ends here.
    default: return UserType::Unlisted;
    }
}
