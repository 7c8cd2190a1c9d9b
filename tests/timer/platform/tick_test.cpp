// The tick: the performance counter's milliseconds, following GetTickCount when that runs
// ahead (a sleep of the machine).
#include <gtest/gtest.h>

#include "platform_tick.h"

namespace {

// One call of AnchoredTick. The steps of a list share one anchor, so each expected value depends
// on the steps before it and their order matters.
struct TickStep {
  const char* what;
  uint32_t coarse;    // GetTickCount
  uint32_t counter;   // the performance counter's milliseconds
  uint32_t expected;  // the tick
};

TEST(Tick, FollowsTheCounterAndCatchesUpAfterASleep) {
  // The first call pairs tick 5000 with counter 100, so counter 168 gives 5068; GetTickCount's
  // lead of 32 ms is tolerated. At 65000 the lead is nearly a minute, so the pair becomes 65000
  // and 170, and counter 175 gives 65005.
  const TickStep steps[] = {
      {"the first call takes GetTickCount", 5000, 100, 5000},
      {"then the counter: 7 ms on, GetTickCount not moved yet", 5000, 107, 5007},
      {"GetTickCount a step ahead is no sleep", 5040, 125, 5025},
      {"GetTickCount two steps ahead is no sleep either", 5100, 168, 5068},
      {"behind GetTickCount by more than two steps: its value", 65000, 170, 65000},
      {"and the counter from there", 65000, 175, 65005},
      {"GetTickCount behind the tick changes nothing", 64990, 180, 65010},
  };
  TickAnchor anchor{};
  for (const TickStep& step : steps)
    EXPECT_EQ(AnchoredTick(anchor, step.coarse, step.counter), step.expected) << step.what;
}

TEST(Tick, WrapsWithGetTickCount) {
  // Sums wrap at 32 bits: 0xFFFFFFF0 + 20 is 4. There GetTickCount is 20 ms behind, though a plain
  // unsigned comparison would put it far ahead.
  const TickStep steps[] = {
      {"set just before GetTickCount wraps", 0xFFFFFFF0u, 100, 0xFFFFFFF0u},
      {"the tick wraps 20 ms later", 0xFFFFFFF0u, 120, 4},
      {"GetTickCount past its wrap, a step ahead, is no sleep", 10, 125, 9},
      {"a sleep across the wrap", 90000, 130, 90000},
  };
  TickAnchor anchor{};
  for (const TickStep& step : steps)
    EXPECT_EQ(AnchoredTick(anchor, step.coarse, step.counter), step.expected) << step.what;
}

}  // namespace
