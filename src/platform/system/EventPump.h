#pragma once

namespace platform {

// Whether the window events running now were let run inside a handler (a
// pause, DoEvents): what arrives from another thread then waits until the
// handler has returned to the event loop, so that nothing changes a window
// halfway through a command or a form's loading.
bool EventsRunInsideHandler();

} // namespace platform
