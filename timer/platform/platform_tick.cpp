// The millisecond tick counter, in a file of its own so tests can link a hand-moved one.
// GetTickCount moves in steps of 10 to 16 ms (and under Wine, while nothing else happens,
// in steps of 16 ms), so a count timed by it would end up to a step late or early. The
// tick is the performance counter in milliseconds instead, set to GetTickCount's value at
// the first call; should GetTickCount run ahead (a sleep of the machine, which the
// performance counter need not count), the tick takes its value again, so that a count
// goes on through a sleep as before.
#include "platform_tick.h"
#include "wide_division.h"

#include <windows.h>

#include "platform.h"

namespace {

TickAnchor Anchor;

uint32_t CounterMilliseconds() {
  LARGE_INTEGER frequency, counter;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&counter) || frequency.QuadPart <= 0)
    return GetTickCount();
  uint64_t f = static_cast<uint64_t>(frequency.QuadPart), c = static_cast<uint64_t>(counter.QuadPart);
  // A counter faster than 4 GHz drops its lowest bits, far below a millisecond.
  while (f > 0xFFFFFFFFu) {
    f >>= 1;
    c >>= 1;
  }
  uint32_t perSecond = static_cast<uint32_t>(f);
  WideQuotient seconds = DivideWide(c, perSecond);
  return static_cast<uint32_t>(seconds.quotient * 1000 + DivideWide(uint64_t{seconds.remainder} * 1000, perSecond).quotient);
}

}  // namespace

uint32_t AnchoredTick(TickAnchor& anchor, uint32_t coarse, uint32_t counter) {
  if (anchor.set) {
    uint32_t fine = counter + anchor.offset;
    if (static_cast<int32_t>(coarse - fine) <= LongestTickLag) return fine;
  }
  anchor.offset = coarse - counter;
  anchor.set = true;
  return coarse;
}

uint32_t PlatformTick() {
  uint32_t coarse = GetTickCount();
  return AnchoredTick(Anchor, coarse, CounterMilliseconds());
}
