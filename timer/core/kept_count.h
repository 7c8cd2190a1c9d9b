// "Remember Times": while RememberTimes is set, the count is kept in "dQuibTimes.dat" at
// every start, stop, reset and time selection, after a time-up that goes on by itself,
// and at exit; at start-up it comes back as if the program had never closed.
#pragma once
#include <cstdint>

#include "kept_count_format.h"

// The count's state as the file keeps it, tick and now (PlatformTick, PlatformUtcNow)
// read together. A pending time-up is kept as its acknowledgement leaves the count:
// stopped at the last time set.
KeptCount CaptureCount(uint32_t tick, int64_t now);
// Puts a kept count back at the UTC moment now: direction, selection and target;
// a stopped count stopped with its elapsed time; a running one running on from its zero
// moment. A running count whose end passed comes back just past its end, in the phase
// it would have had, so that its time-up comes once, at the next pass, noting when it
// was due; a moment ahead of now (a clock put back) counts as no time passed.
void RestoreCount(const KeptCount& kept, int64_t now);
// While RememberTimes is set, writes the count's state as it stands now (new file, then
// moved over); while it is not, deletes the file; both off the calling thread
// (PlatformWriteDataFileSoon). The main thread and the count thread call it; the calls
// take turns, so the file ends with the last.
void KeepCount();
// At start-up, once the main window and the count thread exist, while RememberTimes is
// set: a time from the command line replaces what was kept; otherwise the kept count
// comes back, and a damaged or foreign file is replaced by the count as it starts.
// Returns true when a running count came back (a start asked for by the command line
// then has nothing to start).
bool TakeUpKeptCount(bool commandLineTime);
