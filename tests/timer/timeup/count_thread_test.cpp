// The count thread end to end: short counts on the real thread, commands posted to a
// main window of the test, state read back after the messages are handled.
#include <gtest/gtest.h>

#include "alarm.h"
#include "count.h"
#include "count_thread.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "time_text.h"
#include "timeup_fixture.h"

#include <vfw.h>
#include <functional>
#include <string>
#include <vector>

namespace {

class CountThread : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestTimer(); }
};

bool TimeUpPendingNow() { return gCount.TimeUpPending != 0; }

// When each command id was posted, in order.
std::vector<uint32_t> PostTimes(int id) {
  std::vector<uint32_t> times;
  for (const LoggedCommand& c : CommandLog)
    if (c.id == id) times.push_back(c.posted);
  return times;
}

std::string StartStopButtonText() {
  char text[64] = "";
  GetDlgItemTextA(gWindow.Main, Command::StartStop, text, sizeof text);
  return text;
}

std::string SystemMenuStartStopText() {
  char text[64] = "";
  GetMenuStringA(GetSystemMenu(gWindow.Main, FALSE), Command::StartStop, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// A stand-in for the media-player window. On every pass of a count or an alarm the count
// thread asks the sound window for its position, as its last step before it waits: the
// stand-in counts those passes, answers FakePosition and runs OnPass while the thread
// waits for the answer.
LRESULT FakePosition = 0;
int PassesSeen = 0;
std::function<void()> OnPass;
LRESULT CALLBACK FakeSoundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != MCIWNDM_GETPOSITION) return DefWindowProcA(window, message, wParam, lParam);
  ++PassesSeen;
  if (OnPass) OnPass();
  return FakePosition;
}

// Makes the stand-in the sound window; a sound that never reaches its end.
HWND WatchPasses() {
  static bool registered = false;
  WNDCLASSA fake{};
  fake.lpfnWndProc = FakeSoundProc;
  fake.hInstance = GetModuleHandleA(nullptr);
  fake.lpszClassName = "FakeSoundWindow";
  if (!registered) registered = RegisterClassA(&fake) != 0;
  HWND sound = CreateWindowA("FakeSoundWindow", "", WS_CHILD, 0, 0, 1, 1, gWindow.Main, nullptr, fake.hInstance,
                             nullptr);
  FakePosition = 0;
  PassesSeen = 0;
  OnPass = nullptr;
  gAlarm.SoundEndPosition = 1;
  gAlarm.SoundWindow = sound;
  return sound;
}

// Waits until the count thread has made count more passes.
bool WaitForPasses(int count) {
  int until = PassesSeen + count;
  return WaitUntil([until] { return PassesSeen >= until; }, 100 * uint32_t(count) + 1000);
}

TEST_F(CountThread, StoppingTimeUpRepeatsAndFlashesUntilAcknowledged) {
  gSettings.AlarmAction = AlarmDefaultBeep;
  gSettings.RepeatSound = 1;
  gSettings.FlashDisplay = 1;
  gSettings.RepeatInterval = 300;
  uint32_t start = GetTickCount();
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 5000)) << "a 3 s count reaches its time-up";
  ASSERT_GE(CommandCount(Command::DoAlarmAction), 1) << "the action runs at time-up";
  EXPECT_GE(PostTimes(Command::DoAlarmAction)[0] - start, 3000u) << "not before the 3 s are over";
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(CurrentTimeText(), "0");
  EXPECT_EQ(gSettings.AlarmActive, 1u);

  std::vector<uint32_t> phases;
  WaitUntil([&] {
    uint32_t phase = gCount.FlashPhase;
    if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    return CommandCount(Command::DoAlarmAction) >= 4;
  }, 3000);
  EXPECT_GE(CommandCount(Command::DoAlarmAction), 4) << "the sound repeats while pending";
  ASSERT_GE(phases.size(), 3u);
  for (size_t i = 1; i < phases.size(); ++i)
    EXPECT_EQ(phases[i], phases[i - 1] == 1 ? 2u : 1u) << "flash phases alternate 1 and 2";
  // One post at time-up and one with each repetition, a RepeatInterval apart. The posts'
  // message times come from Wine's shared tick, which moves in steps of 16 ms and may
  // lag by a step more on a busy machine: two steps of slack.
  std::vector<uint32_t> ticks = PostTimes(Command::DoAlarmAction);
  for (size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - ticks[i - 1], 300u - 32u) << "post " << i << " follows the one before by a RepeatInterval";

  // Each flash step repaints the whole window: phase 1 shows it inverted.
  Pixels shots[2];
  for (uint32_t phase : {1u, 2u}) {
    ASSERT_TRUE(WaitUntil([phase] { return gCount.FlashPhase == phase && PaintedFlashPhase == phase; }, 2000))
        << "a paint of flash phase " << phase;
    shots[phase - 1] = CaptureClient(gWindow.Main);
    ASSERT_TRUE(shots[phase - 1].SaveBmp("flash_phase_" + std::to_string(phase) + ".bmp"));
  }
  EXPECT_NE(shots[0].data, shots[1].data) << "the display differs between the flash phases";

  // Acknowledged just after a repetition, a whole RepeatInterval before the next one.
  int repeated = CommandCount(Command::DoAlarmAction);
  ASSERT_TRUE(WaitUntil([repeated] { return CommandCount(Command::DoAlarmAction) > repeated; }, 2000));
  SendMessageA(gWindow.Main, WM_COMMAND, Command::StartStop, 0);
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(gCount.FlashPhase, 0u);
  int actions = CommandCount(Command::DoAlarmAction);
  PumpFor(700);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), actions) << "acknowledged: no more repetitions";
  EXPECT_EQ(gCount.Running, 0u) << "the acknowledgement does not start the count";
  EXPECT_EQ(gCount.Target, 3000u);
}

// The pass that notices the time-up, and each repetition, does not wait for the next
// display update: a long UpdateFrequency still fires on time and repeats on time.
TEST_F(CountThread, TimeUpAndRepetitionsComeOnTimeAtALongUpdateFrequency) {
  gSettings.UpdateFrequency = 4000;
  gSettings.AlarmAction = AlarmDefaultBeep;
  gSettings.RepeatSound = 1;
  gSettings.RepeatInterval = 600;
  uint32_t start = GetTickCount();
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) >= 1; }, 6000))
      << "a 3 s count reaches its time-up";
  uint32_t late = PostTimes(Command::DoAlarmAction)[0] - start - 3000;
  EXPECT_LT(late, 500u) << "the time-up came " << int32_t(late) << " ms after the target, not within 500 ms";

  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) >= 3; }, 5000)) << "two repetitions";
  std::vector<uint32_t> posts = PostTimes(Command::DoAlarmAction);
  for (size_t i = 1; i < posts.size(); ++i) {
    EXPECT_GE(posts[i] - posts[i - 1], 590u) << "repetition " << i << " not before its RepeatInterval";
    EXPECT_LT(posts[i] - posts[i - 1], 1100u) << "repetition " << i << " within 500 ms of its RepeatInterval";
  }
}

// A time-up that stops the count waits for the press that acknowledges it: the button and
// the system menu say "Start", what pressing them does next (acknowledge, then start).
TEST_F(CountThread, StoppedTimeUpShowsStartOnTheButtonAndInTheSystemMenu) {
  StartCountOf(3000);
  EXPECT_EQ(StartStopButtonText(), "Stop");
  EXPECT_EQ(SystemMenuStartStopText(), "Stop");
  gCount.Target = 300;
  ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
  EXPECT_TRUE(WaitUntil([] { return StartStopButtonText() == "Start" && SystemMenuStartStopText() == "Start"; }, 1000))
      << "while the time-up waits the button says \"" << StartStopButtonText() << "\" and the system menu \""
      << SystemMenuStartStopText() << "\"";
  SendMessageA(gWindow.Main, WM_COMMAND, Command::StartStop, 0);
  ASSERT_EQ(gCount.TimeUpPending, 0u) << "the press acknowledged the time-up";
  ASSERT_EQ(gCount.Running, 0u);
  EXPECT_EQ(StartStopButtonText(), "Start");
  EXPECT_EQ(SystemMenuStartStopText(), "Start");
  SendMessageA(gWindow.Main, WM_COMMAND, Command::StartStop, 0);
  EXPECT_EQ(gCount.Running, 1u) << "the next press starts the count";
  EXPECT_EQ(StartStopButtonText(), "Stop");
  EXPECT_EQ(SystemMenuStartStopText(), "Stop");
}

TEST_F(CountThread, ContinuingTimeUpRunsOnAndEndsItsAlarmAfterTwoRepetitions) {
  gSettings.ThenAction = ThenRepeat;
  gSettings.AlarmAction = AlarmDefaultBeep;
  gSettings.RepeatSound = 1;
  gSettings.FlashDisplay = 1;
  gSettings.RepeatInterval = 200;
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) >= 1; }, 5000));
  EXPECT_EQ(gCount.Running, 1u) << "the count goes on by itself";
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(gSettings.AlarmActive, 1u);
  ASSERT_TRUE(WaitUntil([] { return gSettings.AlarmActive == 0; }, 3000)) << "the alarm ends";
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 3) << "the action and two repetitions";
  EXPECT_EQ(gCount.FlashPhase, 0u);
  EXPECT_EQ(gCount.RepeatCount, 0u);
  EXPECT_EQ(gCount.Running, 1u);
  EXPECT_EQ(gCount.Target, 3000u);
  EXPECT_LT(ElapsedTime(), 3000u) << "the next period began at the time-up";
  EXPECT_EQ(CommandCount(Command::StartStop), 1) << "only the test's own start";
}

// After a long sleep of the machine a count that goes on by itself fires one time-up for
// all the periods it missed, and the next period keeps the phase of the old ones.
TEST_F(CountThread, LongSleepFiresOneTimeUpAndKeepsThePhase) {
  gSettings.ThenAction = ThenRepeat;
  StartCountOf(3000);
  WatchPasses();
  ASSERT_TRUE(WaitForPasses(1)) << "the count runs";
  gCount.Start -= 10 * 3000 + 1000;  // the tick ran on 31 s while the count slept
  uint32_t slept = PlatformTick();
  uint32_t sleptElapsed = ElapsedTime();
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::DoAlarmAction) >= 1; }, 2000)) << "the time-up";
  ASSERT_TRUE(WaitForPasses(5));
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 1) << "one time-up, not one per period";
  EXPECT_EQ(gCount.Running, 1u);
  uint32_t expected = (sleptElapsed + (PlatformTick() - slept)) % 3000;
  EXPECT_NEAR(double(ElapsedTime()), double(expected), 50.0) << "phase of the old periods";
}

TEST_F(CountThread, ShortTargetNeverGoesOnByItself) {
  gSettings.ThenAction = ThenRepeat;
  StartCountOf(3000);
  gCount.Target = 1500;  // as a count reversed after a second and a half leaves it
  // Without the time-up window the then-step follows at once and its StartStop only
  // acknowledges: the count waits on its next time.
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::StartStop) == 2; }, 4000));
  PumpFor(100);
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(gCount.Target, 3000u) << "Repeat selected the last time set";
}

// Which time-ups run their action, and how often, by action, mute and repetition.
TEST_F(CountThread, MutedAndRepeatedActionsOfAStoppedTimeUp) {
  struct Case {
    uint32_t action, mute, repeat;
    int atTimeUp;  // DoAlarmAction posts at the time-up
    bool repeats;  // one more post with every repetition
  };
  const Case cases[] = {
      {AlarmDefaultBeep, 0, 0, 1, false},  // no repetition without RepeatSound
      {AlarmDefaultBeep, 1, 1, 0, false},  // a muted sound action is silent
      {AlarmRunFile, 1, 1, 1, false},      // Run File still runs when muted, and never repeats
      {AlarmRunFile, 0, 1, 1, false},
      {AlarmPlaySound, 0, 1, 1, true},
  };
  for (const Case& c : cases) {
    ResetTestTimer();
    gSettings.AlarmAction = c.action;
    gSettings.Mute = c.mute;
    gSettings.RepeatSound = c.repeat;
    gSettings.RepeatInterval = 150;
    gSettings.AlarmPath[0] = 0;
    StartCountOf(3000);
    gCount.Target = 300;
    ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
    std::string what = "action " + std::to_string(c.action) + " mute " + std::to_string(c.mute) + " repeat " +
                       std::to_string(c.repeat);
    if (!c.repeat) {
      EXPECT_EQ(gSettings.AlarmActive, 0u) << what << ": no repetitions follow";
      PumpFor(3 * 150);
      EXPECT_EQ(CommandCount(Command::DoAlarmAction), c.atTimeUp) << what;
      continue;
    }
    // Three repetitions, and the posts they make.
    EXPECT_TRUE(WaitUntil([&c] {
      uint32_t repetitions = gCount.RepeatCount;
      return repetitions >= 3 &&
             CommandCount(Command::DoAlarmAction) == c.atTimeUp + (c.repeats ? int(repetitions) : 0);
    }, 2000)) << what << ": " << CommandCount(Command::DoAlarmAction) << " posts after "
              << uint32_t(gCount.RepeatCount) << " repetitions";
  }
}

TEST_F(CountThread, NoRepetitionWhileTheAlarmFileIsBeingChosen) {
  gSettings.AlarmAction = AlarmDefaultBeep;
  gSettings.RepeatSound = 1;
  gSettings.RepeatInterval = 150;
  StartCountOf(3000);
  gCount.Target = 300;
  ASSERT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
  WatchPasses();
  gAlarm.ChoosingFile = 1;
  ASSERT_TRUE(WaitForPasses(2)) << "a pass that began before the chooser opened is over";
  int posts = CommandCount(Command::DoAlarmAction);
  uint32_t repetitions = gCount.RepeatCount;
  ASSERT_TRUE(WaitForPasses(10)) << "passes for well over a RepeatInterval";
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), posts) << "skipped while the chooser is open";
  EXPECT_EQ(uint32_t(gCount.RepeatCount), repetitions);
  gAlarm.ChoosingFile = 0;
  EXPECT_TRUE(WaitUntil([posts] { return CommandCount(Command::DoAlarmAction) > posts; }, 1000))
      << "repeats again once it has closed";
}

TEST_F(CountThread, MutedContinuingTimeUpRunsItsActionButNotTheRepetitions) {
  gSettings.ThenAction = ThenNextTime;
  gSettings.Mute = 1;
  gSettings.RepeatSound = 1;
  gSettings.RepeatInterval = 150;
  gSettings.PresetTwo = 5000;
  gSettings.TimeSelector = 0;
  StartCountOf(3000);
  ASSERT_TRUE(WaitUntil([] { return gCount.Target == 5000; }, 5000)) << "Next Time: preset Two";
  ASSERT_TRUE(WaitUntil([] { return gSettings.AlarmActive == 0; }, 2000));
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 1);
  EXPECT_EQ(gSettings.TimeSelector, 1u);
  EXPECT_EQ(gCount.Running, 1u);
}

TEST_F(CountThread, InfiniteUpdateFrequencyIsLeftWhenTheSettingChangesAndWakesTheThread) {
  StartCountOf(3000);
  WatchPasses();
  std::string asleep;
  // Set at the end of a pass, while the thread waits for the sound window's answer.
  OnPass = [&asleep] {
    gSettings.UpdateFrequency = 0xFFFFFFFFu;  // the platform's "wait forever"
    asleep = CurrentTimeText();
    OnPass = nullptr;
  };
  ASSERT_TRUE(WaitForPasses(1));
  int passes = PassesSeen;
  PumpFor(1000);
  EXPECT_EQ(PassesSeen, passes) << "no pass while the setting is that long";
  EXPECT_EQ(CurrentTimeText(), asleep);
  // As the options sheet and the resolution menu do when they change the setting.
  gSettings.UpdateFrequency = 50;
  WakeCountThread();
  EXPECT_TRUE(WaitUntil([&] { return CurrentTimeText() != asleep; }, 300))
      << "the thread, woken, reads the new setting at once";
  EXPECT_TRUE(WaitUntil(TimeUpPendingNow, 3000));
}

TEST_F(CountThread, CountingUpWithoutEndNeverReachesTimeUp) {
  gSettings.CountDirection = CountUp;
  gSettings.CountUntil = UntilInfinite;
  StartCountOf(3000);
  gCount.Target = 200;
  PumpFor(800);
  EXPECT_EQ(gCount.Running, 1u);
  EXPECT_EQ(CommandCount(Command::DoAlarmAction), 0);
  gSettings.CountUntil = UntilSetTime;
  EXPECT_TRUE(WaitUntil(TimeUpPendingNow, 1000)) << "up to the set time it does";
  gSettings.CountUntil = UntilInfinite;
}

TEST_F(CountThread, SoundAtItsEndIsTerminated) {
  StartCountOf(600000);  // the thread checks the sound on the passes of a count or an alarm
  HWND sound = WatchPasses();
  FakePosition = 100;
  gAlarm.SoundEndPosition = 500;
  ASSERT_TRUE(WaitForPasses(5));
  EXPECT_EQ(CommandCount(Command::TerminateSound), 0) << "still playing at 100 of 500";
  FakePosition = 500;
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::TerminateSound) > 0; }, 1000));
  EXPECT_EQ(gAlarm.SoundWindow.load(), nullptr);
  EXPECT_FALSE(IsWindow(sound)) << "TerminateSound closed the window";
}

}  // namespace
