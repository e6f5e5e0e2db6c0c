#pragma once

namespace platform {

// Fixed pauses of the program (after a status message, after a delete, ...)
// go through here. Pending window events run during the pause; a pause never
// runs inside another one, so no second command starts halfway through a
// first. Tests and benchmarks set the scale to 0: a pause of 0 then waits
// for nothing and lets no events run (the window paints when the command
// returns to the event loop, once).
void Pause(int milliseconds);
void SetPauseScale(double scale);
// Lets pending window events run, unless that is already happening further up.
void DoEvents();

} // namespace platform
