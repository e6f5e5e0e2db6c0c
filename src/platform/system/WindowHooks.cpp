/*
 * Holds two callbacks that SetWindowHooks replaces together; while one is empty, the call that
 * would run it does nothing.
 */
#include "platform/system/WindowHooks.h"

namespace platform {

namespace {
std::function<void()> g_unloadAll;
std::function<void()> g_beep;
}

void SetWindowHooks(std::function<void()> unloadAll, std::function<void()> beep)
{
    g_unloadAll = std::move(unloadAll);
    g_beep = std::move(beep);
}

void UnloadAllWindows()
{
    if (g_unloadAll)
        g_unloadAll();
}

void Beep()
{
    if (g_beep)
        g_beep();
}

} // namespace platform
