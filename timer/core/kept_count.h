// "Remember Times": while RememberTimes is set, the count is kept in "dQuibTimes.dat" at
// every start, stop, reset and time selection, after a time-up that goes on by itself,
// and at exit; at start-up it comes back as if the program had never closed.
#pragma once
#include <cstdint>

#include "kept_count_format.h"

// The keeper's state, written and read under its lock.
struct KeeperState {
  // Set when the file was there at start-up but stayed held: what it keeps is unknown,
  // so the run neither replaces nor deletes it.
  bool LeaveFileAlone;
};
extern KeeperState gKeeper;

// The count's state as the file keeps it, tick and now (PlatformTick, PlatformUtcNow)
// read together, with the window's normal place. A pending time-up is kept as its
// acknowledgement leaves the count: stopped at the last time set.
KeptCount CaptureCount(uint32_t tick, int64_t now);
// Puts a kept count back at the UTC moment now: the window's place (PlaceWindowAt),
// direction, selection and target;
// a stopped count stopped with its elapsed time; a running one running on from its zero
// moment, having counted at least what it had counted when kept (the wall clock may have
// been put back since). A running count whose end passed comes back just past its end, in
// the phase it would have had, so that its time-up comes once, at the next pass, noting
// when it was due; a count up that passed LongestCount comes back stopped there.
void RestoreCount(const KeptCount& kept, int64_t now);
// While RememberTimes is set, writes the count's state as it stands now (new file, then
// moved over); while it is not, deletes the file; both off the calling thread
// (PlatformWriteDataFileSoon). The main thread and the count thread call it; the calls
// take turns, so the file ends with the last. A file that stayed held at start-up is left
// as it is for the run.
void KeepCount();
// A count the user ended on purpose (Exit, or the window closed with the count stopped at
// its set time) leaves no kept count behind: deletes this timer's file.
void ForgetCount();
struct CommandLineRequest;
// At start-up, once the main window and the count thread exist, while RememberTimes is
// set: a time from the command line replaces what was kept; otherwise the kept count
// comes back, in the direction the command line gave if it gave one, and a damaged or
// foreign file is replaced by the count as it starts. A file that is there but cannot be
// read (held elsewhere beyond the retries) is left alone. Returns true when a running
// count came back (a start asked for by the command line then has nothing to start).
bool TakeUpKeptCount(const CommandLineRequest& request);
