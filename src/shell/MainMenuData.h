#pragma once

// The main menu's statement, without any window.

// How many clients the data database holds.
long ClientCount();
