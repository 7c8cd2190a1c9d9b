// A count across a sleep of the machine and a change of the clock: the tick and the wall
// clock moved by hand, the count brought to the wall clock at the resume.
#include <gtest/gtest.h>

#include <string>

#include "count.h"
#include "settings.h"
#include "test_support.h"
#include "time_text.h"
#include "time_up_text.h"
#include "wall_clock.h"

namespace {

constexpr int64_t Minute = 60000;
constexpr int64_t Noon = 1704110400000;  // 2024-01-01 12:00 UTC

class WallClock : public CountingTest {
 protected:
  void SetUp() override {
    CountingTest::SetUp();
    FakeTick = 5000;
    FakeUtcNow = Noon;
  }
  void Start(uint32_t direction, uint32_t ms) {
    gSettings.CountDirection = direction;
    gSettings.TimeSelector = ms;
    SelectTime();
    StartCount();
  }
  // The machine sleeps for sleepMs: the wall clock goes on, the tick by tickMs of it.
  uint32_t SleepAndResume(int64_t sleepMs, uint32_t tickMs) {
    ClockReading before = ReadClocks();
    FakeUtcNow += sleepMs;
    FakeTick += tickMs;
    return CatchUpWithWallClock(before, ReadClocks());
  }
  void Pass(int64_t ms) {
    FakeTick += static_cast<uint32_t>(ms);
    FakeUtcNow += ms;
  }
  std::string TimeUpText() {
    char text[TimeUpTextCapacity];
    ComposeTimeUpText(text);
    return text;
  }
};

// A count down of five minutes, one minute in, sleeps ten minutes. Whether or not the tick
// counted the sleep, the time-up comes once, at the first tick after the resume, and says
// that it was due four minutes into the sleep.
TEST_F(WallClock, ASleepAcrossTheEndHasItsTimeUpAtTheResumeSayingWhenItWasDue) {
  for (uint32_t tickCounted : {0u, 10u * 60000u}) {
    SetUp();
    Start(CountDown, 300000);
    Pass(Minute);
    EXPECT_EQ(SleepAndResume(10 * Minute, tickCounted), 10 * 60000u - tickCounted);
    EXPECT_EQ(CountTick(TestTitleRewritten), TickStop) << "tick counted " << tickCounted;
    EXPECT_EQ(TimeUpText(), "Quib Finished (due 12:05)");
  }
}

TEST_F(WallClock, ASleepThatEndsBeforeTheEndLeavesTheTimeThatIsLeft) {
  Start(CountDown, 300000);
  Pass(Minute);
  EXPECT_EQ(SleepAndResume(2 * Minute, 0), 2 * 60000u);
  EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
  EXPECT_EQ(std::string(gTimeText.Text), "02:00.0");
  Pass(2 * Minute + 1);
  EXPECT_EQ(CountTick(TestTitleRewritten), TickStop) << "at the wall-clock moment it was set to end";
  EXPECT_EQ(TimeUpText(), "Quib Finished") << "on time: no due note";
}

TEST_F(WallClock, ACountUpShowsTheTimeReallyPassed) {
  Start(CountUp, 300000);
  gSettings.CountUntil = UntilInfinite;
  Pass(Minute);
  SleepAndResume(90 * Minute, 0);
  EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
  EXPECT_EQ(std::string(gTimeText.Text), "1:31:00.0");
}

// The clock set back or forward changes nothing: the count measures a duration. Nor do a
// stopped count, or the clocks' own small differences.
TEST_F(WallClock, AClockSetBackOrForwardAndStoppedCountsChangeNothing) {
  const struct {
    const char* what;
    int64_t wallMs;
    uint32_t tickMs;
    bool stopped;
  } cases[] = {
      {"clock set back an hour", -60 * Minute + Minute, 60000, false},
      {"a minute passing with the clock an hour back", -59 * Minute, 60000, false},
      {"the clocks two seconds apart", Minute + 2000, 60000, false},
      {"a stopped count sleeping", 10 * Minute, 0, true},
  };
  for (const auto& c : cases) {
    SetUp();
    Start(CountDown, 300000);
    Pass(Minute);
    if (c.stopped) StopCount();
    uint32_t elapsed = ElapsedTime();
    EXPECT_EQ(SleepAndResume(c.wallMs, c.tickMs), 0u) << c.what;
    EXPECT_EQ(ElapsedTime(), elapsed + (c.stopped ? 0 : c.tickMs)) << c.what;
    EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp) << c.what;
  }
}

// A count that goes on by itself keeps its phase through a long sleep: one time-up, its
// next period where it would have been.
TEST_F(WallClock, ACountThatGoesOnKeepsItsPhaseAndHasOneTimeUp) {
  gSettings.ThenAction = ThenRepeat;
  Start(CountDown, 300000);
  SleepAndResume(17 * Minute, 0);
  EXPECT_EQ(CountTick(TestTitleRewritten), TickContinue);
  EXPECT_EQ(TimeUpText(), "Quib Finished (due 12:05)") << "the first end that passed";
}

// A count up that sleeps past the longest count stops there rather than wrap.
TEST_F(WallClock, ACountUpSleepingPastTheLongestCountStopsThere) {
  Start(CountUp, 300000);
  gSettings.CountUntil = UntilInfinite;
  SleepAndResume(60LL * 24 * 60 * Minute, 0);
  EXPECT_EQ(ElapsedTime(), LongestCount);
  EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
  EXPECT_EQ(gCount.Running, 0u) << "stopped at the longest count";
  EXPECT_EQ(ElapsedTime(), LongestCount);
}

TEST_F(WallClock, ATimeUpFoundLateByTheTickAloneSaysWhenItWasDue) {
  const struct {
    uint32_t late;
    const char* text;
  } cases[] = {
      {LateTimeUp - 1, "Quib Finished"},
      {LateTimeUp, "Quib Finished (due 12:05)"},
      {3 * 60 * 60000, "Quib Finished (due 12:05)"},
  };
  for (const auto& c : cases) {
    SetUp();
    Start(CountDown, 300000);
    Pass(300000 + c.late);
    EXPECT_EQ(CountTick(TestTitleRewritten), TickStop);
    EXPECT_EQ(TimeUpText(), c.text) << c.late << " ms late";
  }
}

}  // namespace
