// The timer's command-line options: a time, a direction, auto-start and a time-up text.
#pragma once
#include <cstdint>

// Applies the process command line to the settings and the count; returns 1 when it asks
// for the count to start once the main window exists, else 0.
uint32_t ApplyCommandLine();
