// A tick counter and a local clock that the test moves by hand, the yield of the core's
// spin locks, pauses that move the tick instead of waiting, and the timer numbers that
// running timers hold.
#include <thread>

#include "fakes.h"
#include "platform.h"

uint32_t FakeTick;
uint32_t FakeClockSecond;
uint32_t FakeClockMillisecond;
int64_t FakeUtcNow;
int32_t FakeLocalOffsetMinutes;
uint32_t FakePauses;
void (*FakePauseHook)();
uint32_t FakeHeldTimers;

uint32_t PlatformTick() { return FakeTick; }

void PlatformLocalTime(uint32_t* second, uint32_t* millisecond) {
  *second = FakeClockSecond;
  *millisecond = FakeClockMillisecond;
}

int64_t PlatformUtcNow() { return FakeUtcNow; }

void PlatformLocalClockAt(int64_t utcMs, uint32_t* hour, uint32_t* minute) {
  constexpr int64_t MinutesPerDay = 24 * 60;
  int64_t minutes = (utcMs / 60000 + FakeLocalOffsetMinutes) % MinutesPerDay;
  if (minutes < 0) minutes += MinutesPerDay;
  *hour = static_cast<uint32_t>(minutes / 60);
  *minute = static_cast<uint32_t>(minutes % 60);
}

void PlatformYield() { std::this_thread::yield(); }

bool PlatformClaimTimer(uint32_t number) {
  uint32_t bit = uint32_t{1} << (number - 1);
  if (FakeHeldTimers & bit) return false;
  FakeHeldTimers |= bit;
  return true;
}

bool PlatformTimerRunning(uint32_t number) { return (FakeHeldTimers & (uint32_t{1} << (number - 1))) != 0; }

void PlatformPause(uint32_t milliseconds) {
  FakePauses += 1;
  FakeTick += milliseconds;
  if (FakePauseHook != nullptr) FakePauseHook();
}
