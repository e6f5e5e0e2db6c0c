#pragma once

class Session;

// Registers every screen of the program with the screen registry under its
// own name, so that screens show, hide and unload one another by name.
// The entry point calls it once before Main.
void RegisterScreens(Session& session);
