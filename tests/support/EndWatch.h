#pragma once

// A test program that has run its last test and still has not ended after
// SECONDS (a thread of its own left waiting, a lock never let go) writes
// every thread's stack to the error output and aborts: the failure names
// where it waits instead of running into CTest's time limit with nothing
// to show.
void WatchTheEnd(unsigned seconds = 120);
