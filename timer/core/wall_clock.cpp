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
  // The elapsed time stops at the largest the count holds rather than wrap.
  uint32_t elapsed = now.tick - gCount.Start + gCount.Offset;
  uint32_t room = 0xFFFFFFFFu - elapsed;
  uint32_t added = missed > room ? room : static_cast<uint32_t>(missed);
  gCount.Start -= added;
  return added;
}
