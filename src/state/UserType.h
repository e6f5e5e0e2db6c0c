#pragma once

// The types of user the UserTypes rows list; UserNames.UserType stores the
// number. A number of 0 or below keeps a user from signing in.
enum class UserType {
    Inactive = 0,
    Provider = 1,
    DataEntry = 3,
    ViewOnly = 7,
    Administrator = 9,
    // A positive number the UserTypes rows do not list: the user may sign in
    // but is offered only what every type is. Never stored.
    Unlisted = -1,
};

// The type a stored number stands for.
UserType UserTypeOf(int stored);
