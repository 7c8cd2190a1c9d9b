// The count thread end to end: short counts on the real thread, commands posted to a
// main window of the test, state read back after the messages are handled.
#include <gtest/gtest.h>

#include "alarm.h"
#include "count.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "time_text.h"
#include "timeup_fixture.h"

#include <vfw.h>
#include <set>

namespace {

class CountThread : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestTimer(); }
};

bool TimeUpPendingNow() { return Count.TimeUpPending != 0; }

TEST_F(CountThread, StoppingTimeUpRepeatsAndFlashesUntilAcknowledged) {
  Settings.AlarmAction = AlarmDefaultBeep;
  Settings.RepeatSound = 1;
  Settings.FlashDisplay = 1;
  Settings.RepeatInterval = 300;
  uint32_t start = PlatformTick();
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 5000)) << "a 3 s count reaches its time-up";
  ASSERT_EQ(CommandCount(Command::DoAlarmAction), 1) << "the action runs once at time-up";
  ASSERT_EQ(CommandLog.back().id, Command::DoAlarmAction);
  EXPECT_GE(CommandLog.back().tick - start, 3000u) << "not before the 3 s are over";
  EXPECT_EQ(Count.Running, 0u);
  EXPECT_EQ(CurrentTimeText(), "0");
  EXPECT_EQ(Settings.AlarmActive, 1u);

  std::vector<uint32_t> phases;
  WaitUntil([&] {
    uint32_t phase = Count.FlashPhase;
    if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    return CommandCount(Command::DoAlarmAction) >= 4;
  }, 3000);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 4) << "the sound repeats while pending";
  ASSERT_GE(phases.size(), 3u);
  for (size_t i = 1; i < phases.size(); ++i)
    EXPECT_EQ(phases[i], phases[i - 1] == 1 ? 2u : 1u) << "flash phases alternate 1 and 2";
  std::vector<uint32_t> ticks = CommandTicks(Command::DoAlarmAction);
  for (size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - ticks[i - 1], 290u) << "repetitions are a RepeatInterval apart";

  // Each flash step repaints the whole window: phase 1 shows it inverted.
  Pixels shots[2];
  for (uint32_t phase : {1u, 2u}) {
    ASSERT_TRUE(WaitUntil([phase] { return Count.FlashPhase == phase; }, 2000));
    PumpFor(60);
    shots[phase - 1] = SaveScreenshot(Window.Main, "flash_phase_" + std::to_string(phase) + ".bmp");
    ASSERT_FALSE(shots[phase - 1].empty());
  }
  EXPECT_NE(shots[0].data, shots[1].data) << "the display differs between the flash phases";

  SendMessageA(Window.Main, WM_COMMAND, Command::StartStop, 0);
  EXPECT_EQ(Count.TimeUpPending, 0u);
  EXPECT_EQ(Count.FlashPhase, 0u);
  int actions = CommandCount(Command::DoAlarmAction);
  PumpFor(700);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), actions) << "acknowledged: no more repetitions";
  EXPECT_EQ(Count.Running, 0u) << "the acknowledgement does not start the count";
  EXPECT_EQ(Count.Target, 3000u);
}

// The pass that notices the time-up, and each repetition, does not wait for the next
// display update: a long UpdateFrequency still fires on time and repeats on time.
TEST_F(CountThread, TimeUpAndRepetitionsComeOnTimeAtALongUpdateFrequency) {
  Settings.UpdateFrequency = 4000;
  Settings.AlarmAction = AlarmDefaultBeep;
  Settings.RepeatSound = 1;
  Settings.RepeatInterval = 600;
  uint32_t start = PlatformTick();
  StartCountOf(3000);
  // The count thread posts the action before it marks the time-up pending.
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) >= 1 && TimeUpPendingNow(); }, 6000))
      << "a 3 s count reaches its time-up";
  uint32_t late = CommandTicks(Command::DoAlarmAction).front() - start - 3000;
  EXPECT_LT(late, 500u) << "the time-up came " << int32_t(late) << " ms after the target, not within 500 ms";

  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) >= 3; }, 5000)) << "two repetitions";
  std::vector<uint32_t> ticks = CommandTicks(Command::DoAlarmAction);
  for (size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i] - ticks[i - 1], 590u) << "repetition " << i << " not before its RepeatInterval";
    EXPECT_LT(ticks[i] - ticks[i - 1], 1100u) << "repetition " << i << " within 500 ms of its RepeatInterval";
  }
}

TEST_F(CountThread, ContinuingTimeUpRunsOnAndEndsItsAlarmAfterTwoRepetitions) {
  Settings.ThenAction = ThenRepeat;
  Settings.AlarmAction = AlarmDefaultBeep;
  Settings.RepeatSound = 1;
  Settings.FlashDisplay = 1;
  Settings.RepeatInterval = 200;
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) == 1; }, 5000));
  EXPECT_EQ(Count.Running, 1u) << "the count goes on by itself";
  EXPECT_EQ(Count.TimeUpPending, 0u);
  EXPECT_EQ(Settings.AlarmActive, 1u);
  ASSERT_TRUE(WaitUntil([] { return Settings.AlarmActive == 0; }, 3000)) << "the alarm ends";
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 3) << "the action and two repetitions";
  EXPECT_EQ(Count.FlashPhase, 0u);
  EXPECT_EQ(Count.RepeatCount, 0u);
  EXPECT_EQ(Count.Running, 1u);
  EXPECT_EQ(Count.Target, 3000u);
  EXPECT_LT(ElapsedTime(), 3000u) << "the next period began at the time-up";
  EXPECT_EQ(CommandCount(Command::StartStop), 1) << "only the test's own start";
}

// After a long sleep of the machine a count that goes on by itself fires one time-up for
// all the periods it missed, and the next period keeps the phase of the old ones.
TEST_F(CountThread, LongSleepFiresOneTimeUpAndKeepsThePhase) {
  Settings.ThenAction = ThenRepeat;
  StartCountOf(3000);
  PumpFor(100);
  Count.Start -= 10 * 3000 + 1000;  // the tick ran on 31 s while the count slept
  uint32_t slept = PlatformTick();
  PumpFor(600);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 1) << "one time-up, not one per period";
  EXPECT_EQ(Count.Running, 1u);
  uint32_t expected = 1100 + (PlatformTick() - slept);
  EXPECT_NEAR(double(ElapsedTime()), double(expected), 150.0) << "phase of the old periods";
}

TEST_F(CountThread, ShortTargetNeverGoesOnByItself) {
  Settings.ThenAction = ThenRepeat;
  StartCountOf(3000);
  Count.Target = 1500;  // as a count reversed after a second and a half leaves it
  // Without the time-up window the then-step follows at once and its StartStop only
  // acknowledges: the count waits on its next time.
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::StartStop) == 2; }, 4000));
  PumpFor(100);
  EXPECT_EQ(Count.Running, 0u);
  EXPECT_EQ(Count.TimeUpPending, 0u);
  EXPECT_EQ(Count.Target, 3000u) << "Repeat selected the last time set";
}

// Which time-ups run their action, and how often, by action, mute and repetition.
TEST_F(CountThread, MutedAndRepeatedActionsOfAStoppedTimeUp) {
  struct Case {
    uint32_t action, mute, repeat;
    int fewest, most;  // DoAlarmAction posts in the 900 ms after time-up
  };
  const Case cases[] = {
      {AlarmDefaultBeep, 0, 0, 1, 1},  // no repetition without RepeatSound
      {AlarmDefaultBeep, 1, 1, 0, 0},  // a muted sound action is silent
      {AlarmRunFile, 1, 1, 1, 1},      // Run File still runs when muted, and never repeats
      {AlarmRunFile, 0, 1, 1, 1},
      {AlarmPlaySound, 0, 1, 4, 7},    // 1 + a repetition every 150 ms after the first
  };
  for (const Case& c : cases) {
    ResetTestTimer();
    Settings.AlarmAction = c.action;
    Settings.Mute = c.mute;
    Settings.RepeatSound = c.repeat;
    Settings.RepeatInterval = 150;
    Settings.AlarmPath[0] = 0;
    StartCountOf(3000);
    Count.Target = 300;
    ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
    PumpFor(900);
    int posts = CommandCount(Command::DoAlarmAction);
    EXPECT_GE(posts, c.fewest) << "action " << c.action << " mute " << c.mute << " repeat " << c.repeat;
    EXPECT_LE(posts, c.most) << "action " << c.action << " mute " << c.mute << " repeat " << c.repeat;
  }
}

TEST_F(CountThread, NoRepetitionWhileTheAlarmFileIsBeingChosen) {
  Settings.AlarmAction = AlarmDefaultBeep;
  Settings.RepeatSound = 1;
  Settings.RepeatInterval = 150;
  StartCountOf(3000);
  Count.Target = 300;
  ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
  Alarm.ChoosingFile = 1;
  PumpFor(100);
  int posts = CommandCount(Command::DoAlarmAction);
  PumpFor(600);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), posts) << "skipped while the chooser is open";
  Alarm.ChoosingFile = 0;
  EXPECT_TRUE(WaitUntil([posts] { return CommandCount(Command::DoAlarmAction) > posts; }, 1000))
      << "repeats again once it has closed";
}

TEST_F(CountThread, MutedContinuingTimeUpRunsItsActionButNotTheRepetitions) {
  Settings.ThenAction = ThenNextTime;
  Settings.Mute = 1;
  Settings.RepeatSound = 1;
  Settings.RepeatInterval = 150;
  Settings.PresetTwo = 5000;
  Settings.TimeSelector = 0;
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil([] { return Count.Target == 5000; }, 5000)) << "Next Time: preset Two";
  ASSERT_TRUE(WaitUntil([] { return Settings.AlarmActive == 0; }, 2000));
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 1);
  EXPECT_EQ(Settings.TimeSelector, 1u);
  EXPECT_EQ(Count.Running, 1u);
}

TEST_F(CountThread, InfiniteUpdateFrequencyIsLeftWhenTheSettingChanges) {
  StartCountOf(3000);
  PumpFor(200);
  Settings.UpdateFrequency = 0xFFFFFFFFu;  // the platform's "wait forever"
  PumpFor(700);
  std::string asleep = CurrentTimeText();
  PumpFor(300);
  EXPECT_EQ(CurrentTimeText(), asleep) << "no pass while the setting is that long";
  Settings.UpdateFrequency = 50;
  EXPECT_TRUE(WaitUntil([&] { return CurrentTimeText() != asleep; }, 2000))
      << "the thread reads the new setting within a slice";
  EXPECT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
}

TEST_F(CountThread, CountingUpWithoutEndNeverReachesTimeUp) {
  Settings.CountDirection = CountUp;
  Settings.CountUntil = UntilInfinite;
  StartCountOf(3000);
  Count.Target = 200;
  PumpFor(800);
  EXPECT_EQ(Count.Running, 1u);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 0);
  Settings.CountUntil = UntilSetTime;
  EXPECT_TRUE(WaitUntil(TimeUpPendingNow, 1000)) << "up to the set time it does";
  Settings.CountUntil = UntilInfinite;
}

// A fake media-player window that answers its position.
LRESULT FakePosition = 0;
LRESULT CALLBACK FakeSoundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MCIWNDM_GETPOSITION) return FakePosition;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(CountThread, SoundAtItsEndIsTerminated) {
  WNDCLASSA fake{};
  fake.lpfnWndProc = FakeSoundProc;
  fake.hInstance = GetModuleHandleA(nullptr);
  fake.lpszClassName = "FakeSoundWindow";
  RegisterClassA(&fake);
  HWND sound = CreateWindowA("FakeSoundWindow", "", WS_CHILD, 0, 0, 1, 1, Window.Main, nullptr,
                             fake.hInstance, nullptr);
  StartCountOf(600000);  // the thread checks the sound on the passes of a count or an alarm
  FakePosition = 100;
  Alarm.SoundEndPosition = 500;
  Alarm.SoundWindow = sound;
  PumpFor(400);
  EXPECT_EQ(CommandCount(Command::TerminateSound), 0) << "still playing at 100 of 500";
  FakePosition = 500;
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::TerminateSound) > 0; }, 1000));
  PumpFor(100);
  EXPECT_EQ(Alarm.SoundWindow.load(), nullptr);
  EXPECT_FALSE(IsWindow(sound)) << "TerminateSound closed the window";
}

}  // namespace
