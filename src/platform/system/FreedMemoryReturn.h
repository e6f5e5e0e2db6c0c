#pragma once

// Memory a closed window let go (a report's pages and rows) is handed back to
// the system once the program has gone on a moment without asking for it
// again, not at once: a report viewed right after reuses it instead of
// having the system hand it out anew a page at a time.
namespace platform {

// How long after the last call the memory is handed back.
constexpr int kFreedMemoryReturnMs = 2000;

// Hands what is free back kFreedMemoryReturnMs after the last call (at once
// when called off the application's thread or without an application).
void ReturnFreedMemorySoon();

} // namespace platform
