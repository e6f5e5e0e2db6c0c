#pragma once

#include <functional>

// The windows live in the widget layer above; code below it (the error report,
// the network update) reaches them only through these hooks, which the widget
// layer installs. Without them nothing happens: there are no windows.
namespace platform {

void SetWindowHooks(std::function<void()> unloadAll, std::function<void()> beep);
void UnloadAllWindows();
void Beep();

} // namespace platform
