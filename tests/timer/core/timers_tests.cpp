// Several timers sharing a data folder: which number a start takes, which kept counts it
// brings back, each timer's files, the label that tells them apart, and a count forgotten
// on purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "count.h"
#include "kept_count.h"
#include "kept_count_format.h"
#include "settings.h"
#include "test_support.h"
#include "timers.h"

namespace {

constexpr int64_t Noon = 1766059200000;

class Timers : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    gSettings.RememberTimes = 1;
    FakeUtcNow = Noon;
  }
  void Keep(uint32_t number) {
    SetTimerNumber(number);
    KeepCount();
  }
};

TEST_F(Timers, EachTimerHasFilesOfItsOwnAndTheFirstKeepsTodaysNames) {
  EXPECT_STREQ(KeptCountName(), "dQuibTimes.dat") << "before a number is set: the first's";
  EXPECT_STREQ(KeptCountTemporaryName(), "dQuibTimes.tmp");
  EXPECT_STREQ(SettingsTemporaryName(), "dQuib.tmp");
  const struct {
    uint32_t number;
    const char* kept;
    const char* keptTemporary;
    const char* settingsTemporary;
  } cases[] = {{1, "dQuibTimes.dat", "dQuibTimes.tmp", "dQuib.tmp"},
               {2, "dQuibTimes2.dat", "dQuibTimes2.tmp", "dQuib2.tmp"},
               {32, "dQuibTimes32.dat", "dQuibTimes32.tmp", "dQuib32.tmp"}};
  for (const auto& c : cases) {
    Keep(c.number);
    EXPECT_STREQ(KeptCountName(), c.kept);
    EXPECT_STREQ(KeptCountTemporaryName(), c.keptTemporary);
    EXPECT_STREQ(SettingsTemporaryName(), c.settingsTemporary);
    EXPECT_TRUE(FileExists(data + c.kept)) << c.number;
  }
  EXPECT_EQ(KeptTimers(), TimerBit(1) | TimerBit(2) | TimerBit(32));
  EXPECT_EQ(ChooseTimer(0, KeptTimers()).others, TimerBit(2) | TimerBit(32)) << "the first taken, the others back";
}

// Only the names this program writes count as kept counts.
TEST_F(Timers, KeptTimersAreTheNamesThisProgramWrites) {
  for (const char* name : {"dQuibTimes.dat", "dQuibTimes3.dat", "dQuibTimes7.dat", "dQuibTimes1.dat", "dQuibTimes02.dat",
                           "dQuibTimes33.dat", "dQuibTimes4.tmp", "dQuibTimesX.dat", "dQuib.dat", "dQuibTimes5.dat.bak"})
    WriteWholeFile(data + name, "x");
  EXPECT_EQ(KeptTimers(), TimerBit(1) | TimerBit(3) | TimerBit(7));
}

// What a start takes, with the numbers running timers hold and the kept counts there.
TEST_F(Timers, AStartTakesTheFirstKeptCountNoTimerHoldsAndBringsBackTheOthers) {
  const struct {
    const char* what;
    uint32_t asked;
    TimerSet kept;
    TimerSet held;
    uint32_t number;
    TimerSet others;
  } cases[] = {
      {"a lone timer", 0, 0, 0, 1, 0},
      {"a lone timer's kept count", 0, TimerBit(1), 0, 1, 0},
      {"three kept, none running: the first, and two more", 0, TimerBit(1) | TimerBit(2) | TimerBit(3), 0, 1,
       TimerBit(2) | TimerBit(3)},
      {"the first gone by Exit", 0, TimerBit(2) | TimerBit(3), 0, 2, TimerBit(3)},
      {"beside running timers: a new number", 0, TimerBit(1) | TimerBit(2), TimerBit(1) | TimerBit(2), 3, 0},
      {"beside running timers, one killed", 0, TimerBit(1) | TimerBit(2) | TimerBit(3), TimerBit(1) | TimerBit(3), 2,
       0},
      {"the lowest free number", 0, 0, TimerBit(1) | TimerBit(3), 2, 0},
      {"brought back: its own", 2, TimerBit(1) | TimerBit(2), TimerBit(1), 2, 0},
      {"brought back, already running", 2, TimerBit(1) | TimerBit(2), TimerBit(1) | TimerBit(2), NoTimer, 0},
      {"brought back, its count gone", 2, TimerBit(1), TimerBit(1), NoTimer, 0},
      {"brought back beyond the numbers", 40, TimerBit(1), 0, NoTimer, 0},
      {"every number taken", 0, 0, ~TimerSet{0}, NoTimer, 0},
  };
  for (const auto& c : cases) {
    FakeHeldTimers = c.held;
    TimerChoice choice = ChooseTimer(c.asked, c.kept);
    EXPECT_EQ(choice.number, c.number) << c.what;
    EXPECT_EQ(choice.others, c.others) << c.what;
    if (choice.number != NoTimer) {
      EXPECT_TRUE(FakeHeldTimers & TimerBit(choice.number)) << c.what << ": claimed";
    }
  }
}

TEST_F(Timers, TimersBeyondTheFirstCarryTheirNumber) {
  for (uint32_t number : {0u, 1u, 2u, 17u, NoTimer}) {
    SetTimerNumber(number);
    char text[32] = "Quib";
    AppendTimerLabel(text);
    EXPECT_EQ(std::string(text), number < 2 || number == NoTimer ? "Quib" : "Quib #" + std::to_string(number));
  }
}

// A count ended on purpose leaves no file behind, only this timer's; a timer beyond the
// numbers writes nothing.
TEST_F(Timers, AForgottenCountLeavesOnlyTheOtherTimersFiles) {
  Keep(1);
  Keep(2);
  SetTimerNumber(1);
  ForgetCount();
  EXPECT_EQ(KeptTimers(), TimerBit(2));
  Keep(NoTimer);
  SaveSettings();
  EXPECT_EQ(KeptTimers(), TimerBit(2));
  EXPECT_FALSE(FileExists(data + "dQuib.dat")) << "no settings saved";
}

// Each timer's window comes back at its own place: the kept place becomes the placement's
// normal rectangle; one a window cannot have is passed over.
TEST_F(Timers, AKeptCountBringsItsWindowsPlaceBack) {
  const struct {
    int32_t place[4];
    bool taken;
  } cases[] = {{{300, 200, 465, 320}, true}, {{0, 0, 0, 0}, false}, {{10, 10, 5, 40}, false}, {{0, 0, 40000, 30}, false}};
  for (const auto& c : cases) {
    ResetCoreState();
    gSettings.RememberTimes = 1;
    FakeUtcNow = Noon;
    FakeWindow.placement[0] = 44;
    FakeWindow.placement[2] = 1;
    for (int i = 0; i < 4; ++i) FakeWindow.placement[7 + i] = c.place[i];
    KeepCount();
    ResetCoreState();
    gSettings.RememberTimes = 1;
    TakeUpKeptCount(CommandLineRequest{});
    const int32_t* p = gSettings.WindowPlacement;
    EXPECT_EQ(p[0], c.taken ? 44 : 0) << c.place[0] << "," << c.place[1];
    if (c.taken) {
      EXPECT_EQ((std::vector<int32_t>{p[7], p[8], p[9], p[10]}), (std::vector<int32_t>{300, 200, 465, 320}));
    }
  }
}

}  // namespace
