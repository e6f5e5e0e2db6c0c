#pragma once

#include <QString>
#include <functional>

// One running copy per user: the first copy listens on a local socket named
// after the program; a second copy asks it to come to the front and ends.

// The socket name: the executable's base name and the user's name, so that
// each user of a shared machine has a copy of their own.
QString InstanceServerName();

// The first copy starts listening (a socket left behind by a copy that
// crashed is taken over). False when the name cannot be used.
bool StartInstanceListener(const QString& serverName = InstanceServerName());
void StopInstanceListener();

// Hands over to a copy that is already running: asks it to bring its main
// window to the front and ends this copy (throws ProgramTerminated(0)).
// Returns only when no other copy answers.
void ActivatePrevInstance(const QString& serverName = InstanceServerName());

// What the running copy does when a second copy hands over (default: restore
// the main menu, or the first visible window, and bring it to the front).
extern std::function<void()> gBringToFront;
