// The polite announcements of the display's value: which moments of a count are
// announced, and never more than once a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "announcement.h"
#include "count.h"
#include "display_speech.h"
#include "settings.h"
#include "test_support.h"
#include "time_text.h"

namespace {

TEST(CountMark, MarksChangeAtWholeMinutesTheLastMinutesTensAndTheLastFiveSeconds) {
  // Counting down, the mark of each shown second: the announced seconds are those where
  // it changes from the second before.
  std::vector<uint32_t> announced;
  uint32_t before = CountMark(301000, true, true, 301000);
  for (uint32_t second = 300; second != 0xFFFFFFFFu; --second) {
    uint32_t mark = CountMark(second * 1000 + 999, true, true, second * 1000 + 999);
    if (mark != before) announced.push_back(second);
    before = mark;
  }
  const std::vector<uint32_t> expected = {300, 240, 180, 120, 60, 50, 40, 30, 20, 10, 5, 4, 3, 2, 1};
  EXPECT_EQ(announced, expected);

  // Counting up without end: the whole minutes only.
  announced.clear();
  before = CountMark(0, false, false, 0);
  for (uint32_t second = 1; second <= 200; ++second) {
    uint32_t mark = CountMark(second * 1000, false, false, 0);
    if (mark != before) announced.push_back(second);
    before = mark;
  }
  EXPECT_EQ(announced, (std::vector<uint32_t>{60, 120, 180}));

  // Counting up to 2:30: the whole minutes and the last minute's marks of the time left.
  announced.clear();
  before = CountMark(0, false, true, 150000);
  for (uint32_t second = 1; second < 150; ++second) {
    uint32_t mark = CountMark(second * 1000, false, true, 150000 - second * 1000);
    if (mark != before) announced.push_back(second);
    before = mark;
  }
  EXPECT_EQ(announced, (std::vector<uint32_t>{60, 90, 100, 110, 120, 130, 140, 145, 146, 147, 148, 149}));
}

TEST(AnnouncePass, FirstMarksAreNotedChangesAnnouncedAndAtMostOnceASecond) {
  AnnouncerState state = FreshAnnouncer;
  EXPECT_FALSE(AnnouncePass(state, NoMark, false, 0)) << "stopped";
  EXPECT_FALSE(AnnouncePass(state, 300, false, 50)) << "the first mark after a start";
  EXPECT_FALSE(AnnouncePass(state, 300, false, 100));
  EXPECT_TRUE(AnnouncePass(state, 240, false, 150)) << "a change";
  EXPECT_FALSE(AnnouncePass(state, 230, false, 400)) << "a change within the second waits";
  EXPECT_FALSE(AnnouncePass(state, 230, false, 1149));
  EXPECT_TRUE(AnnouncePass(state, 230, false, 1150)) << "and comes once the second is over";
  EXPECT_FALSE(AnnouncePass(state, 230, false, 5000));

  // A stop drops a mark's announcement that still waits; a time-up's waits through it.
  state = FreshAnnouncer;
  EXPECT_FALSE(AnnouncePass(state, 10, false, 0));
  EXPECT_TRUE(AnnouncePass(state, 5, false, 100));
  EXPECT_FALSE(AnnouncePass(state, 4, false, 400)) << "waits";
  EXPECT_FALSE(AnnouncePass(state, NoMark, false, 500)) << "stopped";
  EXPECT_FALSE(AnnouncePass(state, NoMark, false, 2000)) << "the waiting mark was dropped";
  EXPECT_FALSE(AnnouncePass(state, 4, false, 2050)) << "started again: noted";
  EXPECT_TRUE(AnnouncePass(state, 3, false, 2100));
  EXPECT_FALSE(AnnouncePass(state, NoMark, true, 2400)) << "a time-up within the second waits";
  EXPECT_FALSE(AnnouncePass(state, NoMark, false, 3099)) << "through the stop it makes";
  EXPECT_TRUE(AnnouncePass(state, NoMark, false, 3100));
  EXPECT_FALSE(AnnouncePass(state, NoMark, false, 9000));

  // The tick wrapping changes nothing.
  state = FreshAnnouncer;
  EXPECT_FALSE(AnnouncePass(state, 60, false, 0xFFFFFF00u));
  EXPECT_TRUE(AnnouncePass(state, 50, false, 0xFFFFFF80u));
  EXPECT_FALSE(AnnouncePass(state, 40, false, 0x00000100u));
  EXPECT_TRUE(AnnouncePass(state, 40, false, 0x00000380u));
}

// Runs a count as the count thread does, a pass every 50 ms, and records the display's
// value at each announcement and the tick it came at.
class AnnouncedCount : public CountingTest {
 protected:
  void SetUp() override {
    CountingTest::SetUp();
    FakeTick = 5000;
  }
  void Start(uint32_t direction, uint32_t ms) {
    gSettings.CountDirection = direction;
    SelectTimeOf(ms);
    StartCount();
  }
  void RunFor(uint32_t ms) {
    uint32_t titleRewritten = 0;
    for (uint32_t end = FakeTick + ms; FakeTick != end;) {
      FakeTick += 50;
      bool timeUp = false;
      if (gCount.Running) {
        TickResult result = CountTick(titleRewritten);
        timeUp = result != TickNotUp;
        if (result == TickContinue) {
          ApplyThenAction();
          gSettings.AlarmActive = 1;
        } else if (result == TickStop) {
          gCount.Running = 0;
          gCount.Start = 0;
          SetTimeText("0");
          gCount.TimeUpPending = 1;
        }
      }
      if (AnnouncePass(announcer, CurrentCountMark(), timeUp, FakeTick)) {
        char value[DisplayValueCapacity];
        DisplayValue(value, false);
        values.push_back(value);
        ticks.push_back(FakeTick);
      }
    }
  }
  AnnouncerState announcer = FreshAnnouncer;
  std::vector<std::string> values;
  std::vector<uint32_t> ticks;
};

TEST_F(AnnouncedCount, ACountDownOfTwelveSecondsIsAnnouncedSevenTimes) {
  Start(CountDown, 12000);
  RunFor(14000);
  const std::vector<std::string> expected = {"10 Seconds", "5 Seconds", "4 Seconds", "3 Seconds",
                                             "2 Seconds", "1 Second", "Quib Finished"};
  EXPECT_EQ(values, expected);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], 1000u) << "announcement " << i;
}

TEST_F(AnnouncedCount, ACountUpIsAnnouncedAtItsWholeMinutes) {
  Start(CountUp, 300000);
  RunFor(185000);
  EXPECT_EQ(values, (std::vector<std::string>{"1 Minute", "2 Minutes", "3 Minutes"}));
}

TEST_F(AnnouncedCount, ACountThatGoesOnStartsItsMarksAfreshAfterItsTimeUp) {
  gSettings.ThenAction = ThenRepeat;
  Start(CountDown, 3000);
  RunFor(3500);
  gSettings.AlarmActive = 0;  // the alarm's two repetitions are over
  RunFor(3000);
  const std::vector<std::string> expected = {"1 Second", "Quib Finished", "1 Second", "Quib Finished"};
  EXPECT_EQ(values, expected);
}

TEST_F(AnnouncedCount, AStoppedCountIsSilent) {
  Start(CountDown, 12000);
  RunFor(3000);
  ASSERT_EQ(values, (std::vector<std::string>{"10 Seconds"}));
  StopCount();
  RunFor(20000);
  EXPECT_EQ(values.size(), 1u) << "nothing more once stopped";
}

}  // namespace
