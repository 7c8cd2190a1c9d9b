// The moments a running count's display text and announcement mark change, as the count
// thread works them out to sleep until the next one: a count passed through only at
// those moments shows and marks exactly what one passed through every millisecond does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "announcement.h"
#include "count.h"
#include "settings.h"
#include "test_support.h"
#include "time_text.h"

namespace {

struct Change {
  uint32_t tick;
  std::string text;
  uint32_t mark;
  bool operator==(const Change& other) const {
    return tick == other.tick && text == other.text && mark == other.mark;
  }
};

std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << "{" << c.tick << " \"" << c.text << "\" " << c.mark << "}";
}

struct ScheduleCase {
  const char* what;
  uint32_t direction, until, resolution, days;
  uint32_t time;     // the set time, or for a count up without end where it starts
  uint32_t runFor;   // ms, unless the time-up comes first
};

class PassSchedule : public CountingTest {
 protected:
  void Start(const ScheduleCase& c) {
    CountingTest::SetUp();
    FakeTick = 7000;
    gSettings.CountDirection = c.direction;
    gSettings.CountUntil = c.until;
    gSettings.Resolution = c.resolution;
    gSettings.DaysDisplay = c.days;
    SetTimeOf(c.time);
    StartCount();
  }

  // One pass: the tick, then what the display shows and marks, noted when it changed.
  // False once the time is up.
  bool Pass(std::vector<Change>& changes) {
    if (CountTick(TestTitleRewritten) != TickNotUp) return false;
    Change now{FakeTick, gTimeText.Text, CurrentCountMark()};
    if (changes.empty() || changes.back().text != now.text || changes.back().mark != now.mark)
      changes.push_back(now);
    return true;
  }

  // Passes every millisecond.
  std::vector<Change> Reference(const ScheduleCase& c) {
    Start(c);
    std::vector<Change> changes;
    for (uint32_t end = FakeTick + c.runFor; FakeTick != end && Pass(changes); ++FakeTick) {
    }
    return changes;
  }

  // Passes only when the next change or the time-up comes; counts the passes.
  std::vector<Change> Woken(const ScheduleCase& c, uint32_t* passes) {
    Start(c);
    std::vector<Change> changes;
    *passes = 0;
    uint32_t end = FakeTick + c.runFor;
    while (++*passes, Pass(changes)) {
      uint32_t wait = std::min({TimeToShownChange(), TimeToMarkChange(), TimeToTimeUp()});
      EXPECT_GT(wait, 0u) << c.what << " at " << FakeTick;
      if (wait == 0 || wait >= end - FakeTick) break;
      FakeTick += wait;
    }
    return changes;
  }
};

TEST_F(PassSchedule, PassesComeExactlyWhenTheTextOrTheMarkChanges) {
  const ScheduleCase cases[] = {
      {"down 2:05 in minutes", CountDown, UntilSetTime, ResolutionNoSeconds, DaysIfBig, 125000, 130000},
      {"down 3 s in tenths", CountDown, UntilSetTime, ResolutionDeci, DaysIfBig, 3000, 4000},
      {"down 1.5 s in thousandths", CountDown, UntilSetTime, ResolutionMilli, DaysNever, 3000, 1500},
      {"up to 2:30 in minutes", CountUp, UntilSetTime, ResolutionNoSeconds, DaysIfBig, 150000, 160000},
      {"up without end in seconds", CountUp, UntilInfinite, ResolutionSeconds, DaysAlways, 3000, 70000},
      {"up without end past two days", CountUp, UntilInfinite, ResolutionSeconds, DaysIfBig, 172797500, 5000},
      {"down past two days", CountDown, UntilSetTime, ResolutionCenti, DaysIfBig, 172801500, 3000},
  };
  for (const ScheduleCase& c : cases) {
    std::vector<Change> reference = Reference(c);
    uint32_t passes = 0;
    std::vector<Change> woken = Woken(c, &passes);
    size_t same = 0;
    while (same < woken.size() && same < reference.size() && woken[same] == reference[same]) ++same;
    EXPECT_EQ(same, reference.size()) << c.what << ": from change " << same << " on, "
        << (same < woken.size() ? ::testing::PrintToString(woken[same]) : "nothing") << " for "
        << (same < reference.size() ? ::testing::PrintToString(reference[same]) : "nothing");
    EXPECT_EQ(woken.size(), reference.size()) << c.what;
    // One pass per change, and the one that finds the time up or the end of the run.
    EXPECT_LE(passes, reference.size() + 1) << c.what << ": no pass without a change";
    EXPECT_GT(reference.size(), 2u) << c.what;
  }
}

}  // namespace
