// A running count on the core with the tick moved by hand, for the hot-path figures.
#pragma once
#include <cstdint>

// Resets the core and starts a count down from 1:02:05.450 at the given resolution.
void PrepareRunningCount(uint32_t resolution);
// One pass of the count thread's tick: the clock moves on by UpdateFrequency, then the
// tick formats the time text. Every 65,536 passes the clock goes back to the start, so
// the count never reaches its end.
void RunTickPass();
// Names of the resolutions, indexed by their setting value.
extern const char* const ResolutionNames[5];
