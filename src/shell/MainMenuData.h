#pragma once

class Session;

// The main menu's statement, without any window.

// Whether the data database holds any client.
bool HoldsClients(const Session& session);
