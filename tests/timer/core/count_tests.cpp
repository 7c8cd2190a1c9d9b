// The count engine under a tick moved by hand.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "count.h"
#include "settings.h"
#include "test_support.h"
#include "time_text.h"
#include "wall_clock.h"

namespace {

// Drives the count with a tick moved by hand and checks its state, the shown text and the calls
// that reach the fake window. A typical test selects a time, sets FakeTick, starts the count,
// moves the tick and calls CountTick, whose result says whether the time is up and whether the
// count goes on. While running, gCount.Start is a tick and the elapsed time is FakeTick - Start +
// Offset; stopped, it is Start + Offset. Direction and tick must therefore be set before the call
// that reads them.
TEST(ComposeTime, CarriesCapsAndNeverWraps) {
  // Less than 3 s is raised to 3,000 ms before the extra milliseconds are added, so 0 s + 500
  // gives 3,500. 25 hours carry into a day and an hour, and more than 49 days are cut to 49. The
  // whole seconds end at 4,294,967,000 ms, which leaves room for 295 ms more before the 32-bit
  // limit.
  const struct {
    uint32_t days, hours, minutes, seconds, extraMs;
    uint32_t ms;
  } cases[] = {
      {0, 0, 0, 0, 0, 3000},
      {0, 0, 0, 2, 0, 3000},
      {0, 0, 0, 1, 0, 3000},
      {0, 0, 0, 75, 0, 75000},
      {60, 0, 0, 0, 0, 4233600000u},
      {0, 25, 0, 0, 0, 90000000},
      {0, 0, 0, 0, 500, 3500},
      {49, 17, 2, 47, 0, 4294967000u},
      {49, 17, 2, 47, 295, 4294967295u},
      {49, 17, 2, 47, 296, 4294967295u},   // capped, not wrapped to 0
      {49, 17, 2, 47, 999, 4294967295u},   // capped, not wrapped to 703
      {49, 23, 59, 59, 0, 4294967000u},
      {0xFFFFFFFF, 0, 0, 0, 0, 4233600000u},
      {0, 0, 0, 0xFFFFFFFF, 0, 4256895000u},  // 49,710 days and 23,295 s: days capped, rest kept
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeTime(c.days, c.hours, c.minutes, c.seconds, c.extraMs), c.ms)
        << c.days << "d " << c.hours << "h " << c.minutes << "m " << c.seconds << "s +" << c.extraMs;
  }
}

class CountTest : public CountingTest {
 protected:
  // Selects a count down from ms and starts it at tick start.
  void StartDown(uint32_t ms, uint32_t start) {
    // Set before the selection, because the text that SelectTime writes depends on it: the full
    // time counting down, "0" counting up.
    gSettings.CountDirection = CountDown;
    // The selectors 0, 1 and 2 stand for the three presets; other values are themselves the time
    // in milliseconds.
    gSettings.TimeSelector = ms;
    SelectTime();
    // StartCount takes the current tick as the start, so the tick has to be in place first.
    FakeTick = start;
    StartCount();
  }
  std::string Shown() { return gTimeText.Text; }
};

TEST_F(CountTest, TimeUpAtTheFirstPassPastTheTargetAndNextPeriodExactlyThere) {
  gSettings.ThenAction = ThenRepeat;
  StartDown(300000, 1000);
  uint32_t pass = 0;
  TickResult result = TickNotUp;
  // The bound only ends the loop should time-up never come. Pass 5999 is at 299,980 ms, still
  // below the target, and pass 6000 at 300,030 ms is the first beyond it.
  for (; pass < 7000 && result == TickNotUp; ++pass) {
    FakeTick = 1000 + 50 * pass + 30;
    result = CountTick(TestTitleRewritten);
  }
  EXPECT_EQ(result, TickContinue);
  EXPECT_EQ(FakeTick - 1000, 300030u) << "time-up is the first pass whose elapsed time exceeds 300,000 ms";
  EXPECT_EQ(uint32_t(gCount.Start), 1000u + 300000u) << "the next period starts at the moment of time-up";
  // CountTick only reports that the count goes on; the caller carries out the then-action before
  // the next pass.
  ApplyThenAction();
  // The tick has not moved: the new period began at 301,000 and the tick is 301,030. The 299,970
  // ms left are cut to tenths, not rounded.
  EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
  EXPECT_EQ(Shown(), "04:59.9") << "30 ms of the next period have passed";
}

TEST_F(CountTest, ElapsedEqualToTheTargetIsNotYetUp) {
  StartDown(300000, 5000);
  // Exactly 300,000 ms after the start. The comparison is strict, so the zero is shown for this
  // pass and time-up comes 1 ms later.
  FakeTick = 305000;
  EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
  EXPECT_EQ(Shown(), "0.0");
  FakeTick = 305001;
  EXPECT_EQ(CountTick(TestTitleRewritten), TickStop);
}

TEST_F(CountTest, ShortTargetsAndWaitingNeverGoOnByThemselves) {
  // A count goes on by itself only with a target above 2,000 ms, no wait for the button and a
  // then-action other than stop. The rows with 2,000 and 2,001 ms lie on either side of that
  // limit.
  const struct {
    uint32_t target, waitForButton, thenAction;
    TickResult result;
  } cases[] = {
      {2000, 0, ThenRepeat, TickStop},   {2001, 0, ThenRepeat, TickContinue}, {1500, 0, ThenNextTime, TickStop},
      {300000, 1, ThenRepeat, TickStop}, {300000, 0, ThenStop, TickStop},     {300000, 0, ThenReverse, TickContinue},
  };
  for (const auto& c : cases) {
    ResetCore();
    gSettings.WaitForButton = c.waitForButton;
    gSettings.ThenAction = c.thenAction;
    gSettings.CountDirection = CountDown;
    // Written directly and not through a selection, so that the row's exact target is used.
    gCount.Target = c.target;
    FakeTick = 100;
    StartCount();
    FakeTick = 100 + c.target + 1;
    EXPECT_EQ(CountTick(TestTitleRewritten), c.result) << "target " << c.target << " wait " << c.waitForButton << " then " << c.thenAction;
    // The start moves on by exactly the target, not to the late tick 100 + target + 1, and does so
    // even when the result is TickStop.
    EXPECT_EQ(uint32_t(gCount.Start), 100 + c.target);
  }
}

// Runs a count down of 5:00 from tick start with passes every 50 ms and returns the pass
// of time-up and the text shown at pass 3000.
std::pair<uint32_t, std::string> RunFrom(uint32_t start) {
  gCount.Running = 0;  // as the stop branch after an earlier time-up leaves it
  gCount.Start = 0;
  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 300000;
  SelectTime();
  FakeTick = start;
  StartCount();
  std::string atPass3000;
  for (uint32_t pass = 1; pass < 7000; ++pass) {
    // The 7 ms keep the passes off the exact target: pass 6000 has 300,007 ms elapsed and is the
    // first above 300,000.
    FakeTick = start + 50 * pass + 7;
    if (CountTick(TestTitleRewritten) != TickNotUp) return {pass, atPass3000};
    if (pass == 3000) atPass3000 = gTimeText.Text;
  }
  // Pass 0 is never run, so it stands for a time-up that did not come.
  return {0, atPass3000};
}

TEST_F(CountTest, TickWrapChangesNeitherTheTextNorTheTimeUp) {
  auto plain = RunFrom(1000);
  // The tick wraps at pass 2000, before both the text taken at pass 3000 and the time-up at pass
  // 6000. At pass 3000 there are 149,993 ms left, shown as 02:29.9.
  auto wrapping = RunFrom(0xFFFFFFFFu - 100000);
  EXPECT_EQ(plain.first, 6000u);
  EXPECT_EQ(plain.second, "02:29.9");
  EXPECT_EQ(wrapping.first, plain.first);
  EXPECT_EQ(wrapping.second, plain.second);
}

TEST_F(CountTest, CountingUpToTheSetTimeStopsThereInfiniteNeverDoes) {
  gSettings.CountDirection = CountUp;
  gSettings.CountUntil = UntilSetTime;
  gSettings.TimeSelector = 0;
  SelectTime();
  // Counting up, a selection shows the time counted so far and not the target.
  EXPECT_EQ(Shown(), "0");
  FakeTick = 10;
  StartCount();
  FakeTick = 10 + 300001;
  EXPECT_EQ(CountTick(TestTitleRewritten), TickStop);

  ResetCore();
  gSettings.DaysDisplay = DaysIfBig;
  gSettings.Resolution = ResolutionDeci;
  gSettings.CountDirection = CountUp;
  // With this setting the target no longer ends the count: 100 hours are far beyond its 300,000 ms
  // and still not a time-up.
  gSettings.CountUntil = UntilInfinite;
  gCount.Target = 300000;
  StartCount();
  FakeTick = 360000000;  // 100 hours
  EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
  // 100 hours carry into 4 days and 4 hours.
  EXPECT_STREQ(gTimeText.Text, "4:04:00:00.0");
}

TEST_F(CountTest, ACountUpStopsAtTheLongestCountAndNeverWraps) {
  gSettings.CountDirection = CountUp;
  gSettings.CountUntil = UntilInfinite;
  gSettings.Resolution = ResolutionMilli;
  gCount.Target = 300000;
  char longest[TimeTextCapacity];
  // The expected text comes from the formatter, so the test checks where the count stops and not
  // how a time is written.
  FormatTime(LongestCount, longest);
  // From a fresh start, with the tick wrapping meanwhile, and from a stopped count of
  // nearly the longest time started again.
  for (uint32_t alreadyCounted : {0u, LongestCount - 70000}) {
    // The tick is 4,096 ms short of wrapping, so both rounds cross the wrap while counting.
    FakeTick = 0xFFFFF000u;
    gCount.Running = 0;
    // The count is stopped here, so Start holds elapsed time. StartCount goes on from it.
    gCount.Start = alreadyCounted;
    gCount.Offset = 0;
    StartCount();
    uint32_t toGo = LongestCount - alreadyCounted;
    FakeTick += toGo - 50;
    EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
    // A count without end still has a moment to wake for, the longest count; otherwise it would be
    // noticed only after the elapsed time had wrapped.
    EXPECT_EQ(TimeToTimeUp(), 50u) << "the count thread comes back at the longest count";
    EXPECT_EQ(uint32_t(gCount.Running), 1u) << "50 ms before";
    FakeTick += 120;  // the pass comes 70 ms late
    // Reaching the limit stops the count but is not a time-up, so no then-action follows. The 70
    // ms of delay are dropped and the elapsed time is held at LongestCount.
    EXPECT_EQ(CountTick(TestTitleRewritten), TickNotUp);
    EXPECT_EQ(uint32_t(gCount.Running), 0u) << alreadyCounted << ": stopped at the longest count";
    EXPECT_EQ(ElapsedTime(), LongestCount);
    EXPECT_STREQ(gTimeText.Text, longest);
    EXPECT_EQ(FakeWindow.startStopCaption, "Start");
    // Checks that the elapsed time no longer depends on the tick once the count has stopped.
    FakeTick += 1000;
    EXPECT_EQ(ElapsedTime(), LongestCount) << "a second later it still shows it";
  }
  // Started again there, it stops again at the next pass.
  StartCount();
  FakeTick += 50;
  CountTick(TestTitleRewritten);
  EXPECT_EQ(uint32_t(gCount.Running), 0u);
  EXPECT_EQ(ElapsedTime(), LongestCount);
}

TEST_F(CountTest, StartAndStopKeepTheElapsedTime) {
  StartDown(300000, 1000);
  EXPECT_EQ(uint32_t(gCount.Running), 1u);
  EXPECT_EQ(FakeWindow.startStopCaption, "Stop");
  FakeTick = 61000;
  StopCount();
  EXPECT_EQ(uint32_t(gCount.Running), 0u);
  EXPECT_EQ(uint32_t(gCount.Start), 60000u) << "stopped, CountStart holds the elapsed time";
  EXPECT_EQ(FakeWindow.startStopCaption, "Start");
  EXPECT_EQ(FakeWindow.soundsClosed, 1u);
  // The 439 seconds spent stopped must not count. One second after the new start 61,000 ms have
  // elapsed, and 239,000 ms are left.
  FakeTick = 500000;
  StartCount();
  FakeTick = 501000;
  CountTick(TestTitleRewritten);
  EXPECT_EQ(Shown(), "03:59.0");
}

TEST_F(CountTest, AutoResetAndAutoMinimiseOnStart) {
  gSettings.AutoReset = 1;
  gSettings.AutoMinimise = 1;
  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 1;
  gCount.Start = 12345;  // stored elapsed time, dropped by the reset
  FakeTick = 1000;
  StartCount();
  EXPECT_EQ(uint32_t(gCount.Target), 16200000u);
  // A start equal to the current tick means that nothing has elapsed.
  EXPECT_EQ(uint32_t(gCount.Start), 1000u);
  EXPECT_EQ(FakeWindow.minimised, 1u);
}

TEST_F(CountTest, AcknowledgeTimeUpSelectsTheLastSetTimeAgain) {
  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 2;
  // Different from the preset that selector 2 stands for, 1,089,785,800 ms, so the target shows
  // which of the two was selected.
  gSettings.LastSetTime = 120000;
  gCount.TimeUpPending = 1;
  gSettings.AlarmActive = 1;
  gCount.FlashPhase = 2;
  gCount.RepeatCount = 3;
  gCount.Offset = 77;
  AcknowledgeTimeUp();
  EXPECT_EQ(uint32_t(gCount.TimeUpPending), 0u);
  EXPECT_EQ(uint32_t(gSettings.AlarmActive), 0u);
  EXPECT_EQ(uint32_t(gCount.FlashPhase), 0u);
  EXPECT_EQ(uint32_t(gCount.RepeatCount), 0u);
  EXPECT_EQ(uint32_t(gCount.Target), 120000u);
  EXPECT_EQ(uint32_t(gSettings.TimeSelector), 2u) << "the selector is restored";
  // The two are added because the elapsed time of a stopped count is their sum; the 77 ms set
  // above must go as well.
  EXPECT_EQ(uint32_t(gCount.Start) + uint32_t(gCount.Offset), 0u);
  EXPECT_EQ(uint32_t(gCount.Running), 0u) << "the count is not started";
  EXPECT_EQ(Shown(), "02:00.0");
}

TEST_F(CountTest, ReverseWhileStoppedKeepsTheShownValue) {
  StartDown(300000, 1000);
  // 120,000 ms have elapsed. Reversing turns the 180,000 ms left into the time counted, so the
  // shown value does not jump.
  FakeTick = 121000;
  StopCount();  // 3:00 left of 5:00
  ReverseCount();
  EXPECT_EQ(uint32_t(gSettings.CountDirection), CountUp);
  EXPECT_EQ(ElapsedTime(), 180000u) << "counting up now shows 3:00";
  EXPECT_EQ(uint32_t(gCount.Target), 300000u) << "the target is the TimeSelector's time";
  EXPECT_EQ(FakeWindow.directionCaption, "Down");
  FakeTick = 200000;
  StartCount();
  FakeTick = 201000;
  CountTick(TestTitleRewritten);
  EXPECT_EQ(Shown(), "03:01.0");

  StopCount();
  ReverseCount();  // up to down again: the time counted becomes the time left
  EXPECT_EQ(uint32_t(gSettings.CountDirection), CountDown);
  // The 181,000 ms counted become the new target and the elapsed time starts at 0, which again
  // leaves the shown value as it was.
  EXPECT_EQ(uint32_t(gCount.Target), 181000u);
  EXPECT_EQ(ElapsedTime(), 0u);
  EXPECT_EQ(FakeWindow.directionCaption, "Up");
}

TEST_F(CountTest, ReverseWhileRunning) {
  gSettings.CountDirection = CountUp;
  gCount.Target = 300000;
  FakeTick = 1000;
  StartCount();
  FakeTick = 71000;
  // 70,000 ms have been counted, and they become the time left; one second later 69,000 ms remain.
  ReverseCount();  // up -> down at 1:10
  EXPECT_EQ(uint32_t(gCount.Target), 70000u);
  FakeTick = 72000;
  CountTick(TestTitleRewritten);
  EXPECT_EQ(Shown(), "01:09.0");

  // Differs from the time left and from the old target, so the check below shows where the new
  // target came from.
  gSettings.LastSetTime = 600000;
  // 10,500 ms after the first reversal, 59,500 ms of the 70,000 are left. Counting up goes on from
  // there and reaches 60,000 ms at tick 82,000.
  FakeTick = 81500;
  ReverseCount();  // down -> up with 59.5 s left
  EXPECT_EQ(uint32_t(gSettings.CountDirection), CountUp);
  EXPECT_EQ(uint32_t(gCount.Target), 600000u) << "running, the new target is LastSetTime";
  FakeTick = 82000;
  CountTick(TestTitleRewritten);
  EXPECT_EQ(Shown(), "01:00.0");
}

TEST_F(CountTest, SyncTakesTheClocksSeconds) {
  FakeClockSecond = 42;
  FakeClockMillisecond = 350;
  gSettings.CountDirection = CountUp;
  FakeTick = 1000000;
  // A running count keeps its elapsed time as a start that far back: 725,900 ms before the present
  // tick.
  gCount.Start = 1000000 - 725900;  // shows 12:05.9
  gCount.Running = 1;
  SyncToClock();
  // The whole minutes stay, 720,000 ms, and the clock's 42,350 ms replace the 5,900.
  EXPECT_EQ(ElapsedTime(), 762350u) << "12 minutes 42.35 seconds";

  gSettings.CountDirection = CountDown;
  gCount.Target = 1000000;
  gCount.Start = 1000000 - (1000000 - 725900);  // 12:05.9 left
  gCount.Offset = 0;
  SyncToClock();
  // Counting down, the seconds left are those the clock still needs to its next full minute:
  // 60,000 - 42,350 = 17,650. The count thus ends on a full minute of the clock.
  EXPECT_EQ(gCount.Target - ElapsedTime(), 737650u) << "12 minutes 17.65 seconds left";
}

// The selector is an argument: the selection it stands for is made, the stored selector
// is left as it is.
TEST_F(CountTest, SelectTimeOfTakesTheSelectorAsAnArgument) {
  gSettings.CountDirection = CountDown;
  // Selector 3 is taken as 3 ms: a selection does not raise short times to 3 s as ComposeTime
  // does.
  const struct {
    uint32_t selector, target;
    const char* shown;
  } cases[] = {{0, 300000, "05:00.0"}, {1, 16200000, "4:30:00.0"}, {2, 1089785800, "12:14:43:05.8"},
               {90000, 90000, "01:30.0"}, {3, 3, "0.0"}};
  for (const auto& c : cases) {
    // Put back for each row, so that a row that changed the stored selector would be caught by its
    // own check.
    gSettings.TimeSelector = 1;
    SelectTimeOf(c.selector);
    EXPECT_EQ(uint32_t(gCount.Target), c.target) << "selector " << c.selector;
    EXPECT_EQ(uint32_t(gSettings.LastSetTime), c.target) << "selector " << c.selector;
    EXPECT_EQ(Shown(), c.shown) << "selector " << c.selector;
    EXPECT_EQ(uint32_t(gSettings.TimeSelector), 1u) << "the stored selector stays, selector " << c.selector;
  }
}

// Two threads selecting at once (the acknowledgement and a then-step) leave the target,
// the last time set and the text of one and the same selection, round after round.
TEST_F(CountTest, SelectionsOnTwoThreadsStayWhole) {
  gSettings.CountDirection = CountDown;
  // The two counters keep the threads in step: raising round releases the other thread, and done
  // reaching the same number tells that its selection is complete.
  std::atomic<int> round{0};
  std::atomic<int> done{0};
  constexpr int Rounds = 3000;
  std::thread other([&] {
    for (int r = 1; r <= Rounds; ++r) {
      while (round.load() != r) std::this_thread::yield();
      SelectTimeOf(180000);
      done += 1;
    }
  });
  // Torn rounds are counted and checked once at the end, so a failure gives one message and not
  // thousands.
  int torn = 0;
  for (int r = 1; r <= Rounds; ++r) {
    // Written before the round is released, so it cannot overwrite what the other thread selects.
    // SelectLastSetTime may then find either 60,000 or 180,000.
    gSettings.LastSetTime = 60000;
    round = r;
    SelectLastSetTime();
    while (done.load() != r) std::this_thread::yield();
    // Either thread may come last, so both times are accepted; only a mixture of the two
    // selections is torn.
    bool whole = uint32_t(gCount.Target) == uint32_t(gSettings.LastSetTime) &&
                 Shown() == (uint32_t(gCount.Target) == 60000 ? "01:00.0" : "03:00.0");
    torn += whole ? 0 : 1;
  }
  // The thread uses the local counters by reference, so it has to end before they go out of scope.
  other.join();
  EXPECT_EQ(torn, 0) << "rounds whose target, last time set and text disagree";
}

TEST_F(CountTest, NextTimeCyclesThePresets) {
  gSettings.ThenAction = ThenNextTime;
  gSettings.CountDirection = CountDown;
  // The presets follow each other as 0, 1, 2 and 0 again. A selector that is itself a time has no
  // successor and goes to preset 0.
  const struct {
    uint32_t selector, next, target;
  } cases[] = {{0, 1, 16200000}, {1, 2, 1089785800}, {2, 0, 300000}, {300000, 0, 300000}, {0xFFFFFFFF, 0, 300000}};
  for (const auto& c : cases) {
    gSettings.TimeSelector = c.selector;
    ApplyThenAction();
    EXPECT_EQ(uint32_t(gSettings.TimeSelector), c.next) << "from selector " << c.selector;
    EXPECT_EQ(uint32_t(gCount.Target), c.target) << "from selector " << c.selector;
    EXPECT_EQ(uint32_t(gSettings.LastSetTime), c.target) << "from selector " << c.selector;
  }
}

TEST_F(CountTest, ReverseAndRepeatThenActions) {
  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 1;
  // Neither preset 1 nor another preset: repeating takes this last set time, while reversing to a
  // count up takes the selector's 16,200,000 ms.
  gSettings.LastSetTime = 90000;
  gSettings.ThenAction = ThenRepeat;
  ApplyThenAction();
  EXPECT_EQ(uint32_t(gCount.Target), 90000u);
  EXPECT_EQ(uint32_t(gSettings.TimeSelector), 1u);
  gSettings.ThenAction = ThenReverse;
  ApplyThenAction();
  EXPECT_EQ(uint32_t(gSettings.CountDirection), CountUp);
  EXPECT_EQ(uint32_t(gCount.Target), 16200000u);
  EXPECT_EQ(Shown(), "0");
}

TEST_F(CountTest, SetTimeReseatsTheCountByMode) {
  // Each row starts with 5,000 ms elapsed. A count up without end jumps to the set time, a count
  // up to the set time keeps what it has counted, and a count down begins again at 0. The texts
  // are those right after SetTime, before a pass has run.
  const struct {
    uint32_t direction, until, running;
    uint32_t elapsedAfter;
    const char* text;
  } cases[] = {
      {CountUp, UntilInfinite, 1, 16200000, "0"},
      {CountUp, UntilInfinite, 0, 16200000, "4:30:00.0"},
      {CountUp, UntilSetTime, 0, 5000, "0"},
      {CountUp, UntilSetTime, 1, 5000, "0"},
      {CountDown, UntilInfinite, 1, 0, "4:30:00.0"},
      {CountDown, UntilSetTime, 0, 0, "4:30:00.0"},
  };
  for (const auto& c : cases) {
    // Called again for each row, since the repaints are expected to number exactly one.
    SetUp();
    gSettings.CountDirection = c.direction;
    gSettings.CountUntil = c.until;
    FakeTick = 50000;
    gCount.Running = c.running;
    // Running, the start is a tick 4,000 ms back; stopped, it is the 4,000 ms themselves. With the
    // offset both give 5,000 ms elapsed.
    gCount.Start = c.running ? 50000 - 4000 : 4000;
    gCount.Offset = 1000;  // elapsed 5,000 ms
    gSettings.TimeSelector = 1;
    SetTime();
    EXPECT_EQ(uint32_t(gCount.Target), 16200000u);
    EXPECT_EQ(ElapsedTime(), c.elapsedAfter) << "direction " << c.direction << " until " << c.until << " running " << c.running;
    EXPECT_EQ(Shown(), c.text) << "direction " << c.direction << " until " << c.until << " running " << c.running;
    EXPECT_EQ(FakeWindow.repaints, 1u);
    EXPECT_EQ(FakeWindow.erasingRepaints, 0u);
  }
}

TEST_F(CountTest, ResetByDirection) {
  gSettings.CountDirection = CountUp;
  FakeTick = 9000;
  gCount.Start = 1000;
  gCount.Offset = 500;
  gCount.Running = 1;
  // 8,500 ms have elapsed at this point, 8,000 since the start and 500 from the offset. Both parts
  // must go for the result to be 0.
  ResetCount();
  EXPECT_EQ(ElapsedTime(), 0u) << "a running count up goes on from zero";
  gCount.Running = 0;
  gCount.Start = 4000;
  ResetCount();
  EXPECT_EQ(ElapsedTime(), 0u);
  EXPECT_EQ(Shown(), "0");

  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 0;
  // Not the 300,000 ms of selector 0, so the target shows that a reset takes the last set time and
  // leaves the selector alone.
  gSettings.LastSetTime = 45000;
  gCount.Start = 4000;
  ResetCount();
  EXPECT_EQ(uint32_t(gCount.Target), 45000u);
  EXPECT_EQ(ElapsedTime(), 0u);
  EXPECT_EQ(uint32_t(gSettings.TimeSelector), 0u);
}

TEST_F(CountTest, DirectionCaptionNamesTheOtherOrTheCurrentDirection) {
  const struct {
    uint32_t direction, revRev;
    const char* caption;
  } cases[] = {{CountUp, 0, "Down"}, {CountDown, 0, "Up"}, {CountUp, 1, "Up"}, {CountDown, 1, "Down"}};
  for (const auto& c : cases) {
    gSettings.CountDirection = c.direction;
    // With RevRev 0 the caption names the direction a press would change to, with 1 the direction
    // the count has now.
    gSettings.RevRev = c.revRev;
    EXPECT_STREQ(DirectionCaption(), c.caption) << "direction " << c.direction << " RevRev " << c.revRev;
  }
  gSettings.RevRev = 0;
  gSettings.CountDirection = CountUp;
  FlipDirection();
  EXPECT_EQ(uint32_t(gSettings.CountDirection), CountDown);
  EXPECT_EQ(FakeWindow.directionCaption, "Up");
}

TEST_F(CountTest, MinimisedTitleFollowsAboutEveryHundredMilliseconds) {
  FakeWindow.state = WindowMinimised;
  StartDown(300000, 0);
  EXPECT_EQ(FakeWindow.title, "05:00.0") << "SelectTime sets the title while minimised";
  // Taken after the start, so that the title set by the selection is not counted.
  uint32_t before = FakeWindow.titleChanges;
  // The title last changes at 400 ms, with 299,600 ms left. The pass at 450 ms comes only 50 ms
  // later and must leave it at 04:59.6, not 04:59.5.
  for (uint32_t pass = 1; pass <= 9; ++pass) {
    FakeTick = pass * 50;
    CountTick(TestTitleRewritten);
  }
  EXPECT_EQ(FakeWindow.titleChanges - before, 4u) << "at the passes 100 ms apart: 100, 200, 300 and 400 ms";
  EXPECT_EQ(FakeWindow.title, "04:59.6");
  EXPECT_EQ(FakeWindow.systemMenu, 10u) << "every pass and the start rebuild the system menu";
}

// The count thread sleeps until its next pass has something to do: every change to a
// running count that moves that moment wakes it, and a stop leaves it to find out.
TEST_F(CountTest, ChangesToARunningCountWakeTheCountThread) {
  // The changes work on the global count and capture nothing, so plain function pointers can hold
  // them.
  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"set time", [] { SetTimeOf(120000); }}, {"reset", [] { ResetCount(); }},
      {"reverse", [] { ReverseCount(); }},     {"sync", [] { SyncToClock(); }},
      {"flip", [] { FlipDirection(); }},
      {"a sleep caught up with", [] { CatchUpWithWallClock({FakeTick, 0}, {FakeTick, 10000}); }},
  };
  for (const auto& c : changes) {
    for (uint32_t direction : {CountDown, CountUp}) {
      gSettings.CountDirection = direction;
      StartDown(300000, 1000);
      // StartDown has set the direction to down. Setting it again here makes the running count one
      // up in the second round.
      gSettings.CountDirection = direction;
      // Taken after the start, whose own wake would otherwise satisfy the check below.
      uint32_t before = FakeWindow.countWakes;
      c.change();
      // At least one wake is asked for, not an exact number, since a change may be made of several
      // steps that each wake the thread.
      EXPECT_GT(FakeWindow.countWakes, before) << c.what << ", direction " << direction;
      // The next round must begin with a stopped count, as StartDown selects and starts anew.
      StopCount();
    }
  }
  uint32_t stopped = FakeWindow.countWakes;
  StartCount();
  // Here the number is exact: a start and a resumption each wake the thread once.
  EXPECT_EQ(FakeWindow.countWakes, stopped + 1) << "a start";
  ResumeCount(5000, 0);
  EXPECT_EQ(FakeWindow.countWakes, stopped + 2) << "a kept count resumed";
}

}  // namespace
