// A count and the wall clock. A count measures a duration by the tick, so a change of the
// system clock or of its time zone changes nothing. A sleep of the machine that the tick
// did not count is added when the machine resumes, so that a count down ends at the
// wall-clock moment it would have ended at without the sleep and a count up shows the time
// really passed.
#pragma once
#include <cstdint>

// The tick and the wall clock in UTC (ms since 1970), read together.
struct ClockReading {
  uint32_t tick;
  int64_t utc;
};
ClockReading ReadClocks();

// Up to this many ms the two clocks part by their own steps and drift, not by a sleep.
constexpr uint32_t ClockAgreement = 2000;

// At a resume: the ms by which the wall clock ran ahead of the tick from since to now, past
// ClockAgreement, are added to a running count's elapsed time (up to LongestCount).
// An end passed in them then has its time-up at the next tick, saying when it was due
// (CountTick). A wall clock behind the tick (put back) adds nothing. Returns the ms added.
uint32_t CatchUpWithWallClock(const ClockReading& since, const ClockReading& now);
