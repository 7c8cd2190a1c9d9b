// Bringing a running count to the wall clock after a sleep of the machine.
#include "wall_clock.h"

#include "count.h"
#include "platform.h"

ClockReading ReadClocks() { return {PlatformTick(), PlatformUtcNow()}; }

uint32_t CatchUpWithWallClock(const ClockReading& since, const ClockReading& now) {
  if (!gCount.Running) return 0;
  int64_t wallPassed = now.utc - since.utc;
  int64_t tickPassed = static_cast<uint32_t>(now.tick - since.tick);
  int64_t missed = wallPassed - tickPassed;
  if (missed <= ClockAgreement) return 0;
  // The elapsed time goes no further than the longest count, where a count up stops.
  uint64_t elapsed = uint64_t{static_cast<uint32_t>(now.tick - gCount.Start)} + gCount.Offset;
  uint64_t room = elapsed < LongestCount ? LongestCount - elapsed : 0;
  uint32_t added = static_cast<uint32_t>(static_cast<uint64_t>(missed) > room ? room : missed);
  gCount.Start -= added;
  if (added != 0) PlatformWakeCountThread();
  return added;
}
