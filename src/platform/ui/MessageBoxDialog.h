#pragma once

// The widget side of the layer below: message boxes shown as dialogs, and the
// window hooks (unload every window, beep). The program installs them at start;
// registering a screen installs them too.
namespace platform {

void InstallWidgetServices();

} // namespace platform
