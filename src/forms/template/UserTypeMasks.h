#pragma once

#include "state/UserType.h"

#include <functional>

class Session;

// A screen's toolbar mask for each user type, and the rules several screens
// share, so that each screen names its masks and not the types again.
using UserTypeMask = std::function<int(UserType)>;

// Every user type gets the same mask.
UserTypeMask EveryType(int mask);

// View-only users get the browse mask; every other type the edit mask.
UserTypeMask ViewOnlyBrowses(int browseMask, int editMask);

// Providers and view-only users get the lesser mask, data entry users and
// administrators the fuller one; any other type no toolbar at all.
UserTypeMask DataEntryEdits(int lesserMask, int fullerMask);

// Data entry users and administrators get the edit mask; every other type,
// one the UserTypes rows do not list too, the browse mask.
UserTypeMask OnlyDataEntryEdits(int browseMask, int editMask);

// Whether the signed-in user may still run a command of the toolbar bit
// (0: a command that changes nothing) as the user's row says now: the user
// may have been made inactive or given another type at another workstation
// since signing in. Without a row or a connection to read it, the command
// goes on (it meets a lost connection itself and says so).
bool UserStillOffered(const Session& session, const UserTypeMask& offered, int bit);
