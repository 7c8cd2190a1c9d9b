// The millisecond tick counter, in a file of its own so tests can link a hand-moved one.
// GetTickCount moves in steps of 10 to 16 ms (and under Wine, while nothing else happens,
// in steps of 16 ms), so a count timed by it would end up to a step late or early. The
// tick is the performance counter in milliseconds instead, set to GetTickCount's value at
// the first call; should GetTickCount run ahead by more than two of its steps (a sleep
// of the machine, which the performance counter need not count), the tick takes its
// value again, so that a count goes on through a sleep as before.
#include <windows.h>

#include <atomic>

#include "platform.h"

namespace {

constexpr int32_t LongestTickLag = 32;  // ms: two of GetTickCount's steps

// What is added to the performance counter's milliseconds to make the tick. Two threads
// that set it at once set values a step apart at most.
struct TickAnchor {
  std::atomic<uint32_t> offset;
  std::atomic<bool> set;
};
TickAnchor Anchor;

uint32_t CounterMilliseconds() {
  LARGE_INTEGER frequency, counter;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&counter) || frequency.QuadPart <= 0)
    return GetTickCount();
  uint64_t f = static_cast<uint64_t>(frequency.QuadPart), c = static_cast<uint64_t>(counter.QuadPart);
  return static_cast<uint32_t>(c / f * 1000 + c % f * 1000 / f);
}

}  // namespace

uint32_t PlatformTick() {
  uint32_t coarse = GetTickCount();
  uint32_t counter = CounterMilliseconds();
  if (Anchor.set) {
    uint32_t fine = counter + Anchor.offset;
    if (static_cast<int32_t>(coarse - fine) <= LongestTickLag) return fine;
  }
  Anchor.offset = coarse - counter;
  Anchor.set = true;
  return coarse;
}
