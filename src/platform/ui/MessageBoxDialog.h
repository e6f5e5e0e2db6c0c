#pragma once

// The widget side of the layer below: message boxes shown as dialogs, the
// notice of a wait for another workstation's lock, and the
// window hooks (unload every window, beep). The program installs them at start;
// registering a screen installs them too.
#include <memory>

class QMessageBox;
struct MessageRequest;

namespace platform {

void InstallWidgetServices();

// The dialog that shows a request: its title, text (CR LF as line breaks),
// icon and buttons.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request);

} // namespace platform
