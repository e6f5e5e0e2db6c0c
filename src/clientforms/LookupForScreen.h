#pragma once

#include "forms/controls/LookupFailure.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/DataError.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QComboBox;

// A lookup of one fact (rules/Lookups.h) run for a screen. A failure of the
// data database is told the way the screens tell their other data errors (a
// table missing from the data database is named, once per screen; a busy,
// lost or read-only database in plain words), written to the run log, and
// the screen goes on with the lookup's empty result: a lookup never ends the
// program. During a Save, a busy or lost database stops the save instead
// (forms/controls/LookupFailure.h).
template <typename Lookup, typename... Args>
std::invoke_result_t<Lookup, Args...> LookupForScreen(Lookup&& lookup, Args&&... args)
{
    try {
        return std::invoke(std::forward<Lookup>(lookup), std::forward<Args>(args)...);
    } catch (const platform::DataError& error) {
        if (LookupStopsTheSave(error))
            throw;
        TellLookupFailure(error);
        return {};
    }
}

// The same for a lookup that fills a selection list: the list gets the items
// read, nothing selected; a list whose items could not be read is left empty
// and marked unread (forms/controls/LookupFailure.h), so a save keeps its column as
// stored. False when the items could not be read.
template <typename Lookup, typename... Args>
bool FillListForScreen(QComboBox* list, Lookup&& lookup, Args&&... args)
{
    try {
        FillList(list, std::invoke(std::forward<Lookup>(lookup), std::forward<Args>(args)...));
        MarkListUnread(list, false);
        return true;
    } catch (const platform::DataError& error) {
        if (LookupStopsTheSave(error))
            throw;
        FillList(list, {});
        MarkListUnread(list, true);
        TellLookupFailure(error);
        return false;
    }
}
