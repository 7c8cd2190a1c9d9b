// A tick counter and a local clock that the test moves by hand, and the yield of the
// core's spin locks.
#include <thread>

#include "fakes.h"
#include "platform.h"

uint32_t FakeTick;
uint32_t FakeClockSecond;
uint32_t FakeClockMillisecond;

uint32_t PlatformTick() { return FakeTick; }

void PlatformLocalTime(uint32_t* second, uint32_t* millisecond) {
  *second = FakeClockSecond;
  *millisecond = FakeClockMillisecond;
}

void PlatformYield() { std::this_thread::yield(); }
