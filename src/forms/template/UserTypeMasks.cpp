#include "forms/template/UserTypeMasks.h"

#include "forms/statements/FormsData.h"
#include "forms/controls/LookupFailure.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

UserTypeMask EveryType(int mask)
{
    return [mask](UserType) { return mask; };
}

UserTypeMask ViewOnlyBrowses(int browseMask, int editMask)
{
    return [browseMask, editMask](UserType type) { return type == UserType::ViewOnly ? browseMask : editMask; };
}

UserTypeMask DataEntryEdits(int lesserMask, int fullerMask)
{
    return [lesserMask, fullerMask](UserType type) {
        switch (type) {
        case UserType::Provider:
        case UserType::ViewOnly: return lesserMask;
        case UserType::DataEntry:
        case UserType::Administrator: return fullerMask;
        case UserType::Inactive:
        case UserType::Unlisted: break;
        }
        return 0;
    };
}

UserTypeMask OnlyDataEntryEdits(int browseMask, int editMask)
{
    return [browseMask, editMask](UserType type) {
        return type == UserType::DataEntry || type == UserType::Administrator ? editMask : browseMask;
    };
}

bool UserStillOffered(const Session& session, const UserTypeMask& offered, int bit)
{
    // The row decides, not the type read at sign-in.
    if (bit == 0 || session.gUserID == 0 || !session.gDataConnection || !session.gDataConnection->IsOpen())
        return true;
    std::optional<UserType> type;
    try {
        type = ReadUserTypeNow(*session.gDataConnection, session.gUserID);
    } catch (const platform::DataError& e) {
        // The users' table cannot be read now: told, and the type the user
        // signed in with goes on deciding.
        TellLookupFailure(e);
        return true;
    }
    if (!type)
        return true;  // no row to go by (the program never deletes a user)
    return *type != UserType::Inactive && (offered(*type) & bit) != 0;
}
