/*
 * Turns masks into a function from user type to mask; they are captured by value, so it stays
 * valid after the call.
 */
#include "forms/UserTypeMasks.h"

UserTypeMask EveryType(int mask)
{
    return [mask](UserType) { return mask; };
}

UserTypeMask ViewOnlyBrowses(int browseMask, int editMask)
{
    // Inactive and Unlisted get editMask too.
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
        // Inactive, Unlisted and values outside the enumeration get neither mask.
        return 0;
    };
}

UserTypeMask OnlyDataEntryEdits(int browseMask, int editMask)
{
    // Inactive and Unlisted get browseMask here, not 0 as in DataEntryEdits.
    return [browseMask, editMask](UserType type) {
        return type == UserType::DataEntry || type == UserType::Administrator ? editMask : browseMask;
    };
}
