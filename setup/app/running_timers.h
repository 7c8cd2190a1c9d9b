// The timers running from an install folder: a process whose own file is the folder's
// program file and that has a main window of the timer's class. Setup asks them to close
// as a user closing their windows would, so that each keeps its settings and its count,
// and starts the program again once its files are replaced.
#pragma once
#include <cstdint>

// What RunningTimers does with the timers it finds.
constexpr bool FindTimersOnly = false;
constexpr bool CloseTimers = true;

// The number of timers running programFile. With CloseTimers, each one's main window gets
// WM_CLOSE, and Setup waits, a bounded time, for all their processes to end. One that is
// still running then keeps its files in use, which the questions about files in use meet.
uint32_t RunningTimers(const char* programFile, bool action);
