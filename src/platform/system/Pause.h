#pragma once

namespace platform {

// Fixed pauses of the program (after a status message, after a delete, ...)
// go through here. Pending window events run during the pause; a pause never
// runs inside another one, so no second command starts halfway through a
// first. Tests set the scale to 0.
void Pause(int milliseconds);
void SetPauseScale(double scale);
// Lets pending window events run, unless that is already happening further up.
void DoEvents();

} // namespace platform
