/*
 * Sets up a running countdown on a fake clock and steps it one update period per pass.
 * PrepareRunningCount must come before the first RunTickPass, which continues from its clock and
 * pass counter.
 */
#include "tick_setup.h"

#include <cstdlib>
#include <cstdio>

#include "fakes/core_state.h"
#include "count.h"
#include "fakes/fakes.h"
#include "settings.h"
#include "time_text.h"

const char* const ResolutionNames[5] = {"NoSeconds", "Seconds", "Deci", "Centi", "Milli"};

namespace {
constexpr uint32_t StartValue = 3725450;  // 1:02:05.450, a text of the common length
constexpr uint32_t Frequency = 50;
uint32_t PassesSinceStart = 0;
}  // namespace

void PrepareRunningCount(uint32_t resolution) {
  ResetFakes();
  ResetCoreState();
  gSettings.Resolution = resolution;
  gSettings.DaysDisplay = DaysIfBig;
  gSettings.CountDirection = CountDown;
  gSettings.CountUntil = UntilSetTime;
  gSettings.UpdateFrequency = Frequency;
  gCount.Target = StartValue;
  gCount.Start = 0;
  gCount.Offset = 0;
  gCount.Running = 1;
  FakeTick = 0;
  PassesSinceStart = 0;
}

void RunTickPass() {
  FakeTick += Frequency;
  // Turns the clock back before the count can end: the longest run is 65,535 passes × 50 =
  // 3,276,750, still below StartValue.
  if (++PassesSinceStart == 65536) {
    PassesSinceStart = 0;
    FakeTick = 0;
  }
  if (CountTick(TestTitleRewritten) != TickNotUp) {
    std::fprintf(stderr, "the count reached its end during the benchmark\n");
    std::abort();
  }
}
