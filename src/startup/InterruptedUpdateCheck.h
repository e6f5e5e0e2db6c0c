#pragma once

// At start, before the data database is opened: a shared file database
// whose update was cut short (the live name empty or missing beside a
// backup, or "0.0" with no update running) is told of, and the update is
// finished or undone at the answer, or the program ends.
void CheckInterruptedUpdate();
