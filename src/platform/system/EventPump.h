#pragma once

#include <functional>

class QObject;

namespace platform {

// Whether the window events running now were let run inside a handler (a
// pause, DoEvents): what arrives from another thread then waits until the
// handler has returned to the event loop, so that nothing changes a window
// halfway through a command or a form's loading.
bool EventsRunInsideHandler();
// Runs RUN on the window's thread once the events let run inside a handler
// now are done (posted then, so it runs when the event loop next takes
// events), unless CONTEXT is gone by then; posted at once when none run
// inside a handler.
void AfterEventsInsideHandler(QObject* context, std::function<void()> run);

} // namespace platform
