#pragma once

namespace platform {

// The fixed pauses (Pause) begun so far, in ms as scaled: a benchmark takes
// them off a screen's open on the user's clock to see the screen's own work.
double FixedPausesMs();

} // namespace platform
