#pragma once

#include "platform/data/DataError.h"

#include <functional>
#include <type_traits>
#include <utility>

// A lookup of one fact (rules/Lookups.h) run for a screen. A failure of the
// data database is told the way the screens tell their other data errors (a
// table missing from the data database is named; a busy, lost or read-only
// database in plain words), written to the run log, and the screen goes on
// with the lookup's empty result: a lookup never ends the program.
void TellLookupFailure(const platform::DataError& error);

template <typename Lookup, typename... Args>
std::invoke_result_t<Lookup, Args...> LookupForScreen(Lookup&& lookup, Args&&... args)
{
    try {
        return std::invoke(std::forward<Lookup>(lookup), std::forward<Args>(args)...);
    } catch (const platform::DataError& error) {
        TellLookupFailure(error);
        return {};
    }
}
