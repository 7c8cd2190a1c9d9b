// The count thread: ticks the count, runs the time-up sequence and its repetitions, and
// closes a sound that has played to its end. Work for the main thread is posted to it.
#include "count_thread.h"
#include "alarm.h"
#include "alarm_kinds.h"
#include "announcement.h"
#include "count.h"
#include "interface_strings.h"
#include "kept_count.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "shared.h"
#include "string_slots.h"
#include "time_text.h"
#include "wide.h"
#include "window_text.h"

#include <vfw.h>
#include <algorithm>
#include <atomic>

namespace {

// While the Actions page's file chooser is open the repetitions wait; the thread looks
// this often for its closing.
constexpr uint32_t ChooserLook = 500;

std::atomic<HWND> CountWindow{nullptr};
std::atomic<bool> CountThreadStarted{false};
// Set to end the thread's wait early (WakeCountThread); the thread's next wait takes it.
HANDLE CountWake = nullptr;

// The count thread's own state: made by the thread and passed to each step of its pass.
struct CountThreadState {
  HWND window;               // the main window, as the last StartCountThread gave it
  uint32_t titleRewritten;   // tick of the last rewrite of the minimised window's title
  uint32_t repeatCarry;      // milliseconds carried towards the next repetition
  uint32_t lastRepeatCheck;  // tick of the last repetition check; 0: the clock is reset
  AnnouncerState announcer;  // what screen readers were last told of the display
  char alarmFile[PathWidth];  // the file of this time-up's action and its repetitions
};

// At a time-up: the file the action and its repetitions take, from AlarmPath.
void PrepareAlarmFile(CountThreadState& thread) {
  ReadSharedText(thread.alarmFile, gSettings.AlarmPath, sizeof thread.alarmFile);
  ResolveAlarmFile(thread.alarmFile);
}

// Asks the main thread to run the alarm action on this time-up's file.
void PostAlarmAction(const CountThreadState& thread) {
  if (HandAlarmFile(thread.alarmFile)) PostMainCommand(thread.window, Command::DoAlarmAction);
}

void ResetRepeatClock(CountThreadState& thread) {
  thread.lastRepeatCheck = 0;
  thread.repeatCarry = 0;
}

// Milliseconds until the repetition step finds RepeatInterval passed; NoTimeUp when no
// repetition lies ahead (no alarm, the file chooser open, or the clock not started yet).
uint32_t TimeToNextRepetition(const CountThreadState& thread) {
  if (!gSettings.AlarmActive || gAlarm.ChoosingFile || thread.lastRepeatCheck == 0) return NoTimeUp;
  uint32_t t = PlatformTick() - thread.lastRepeatCheck + thread.repeatCarry;
  uint32_t interval = gSettings.RepeatInterval;
  if (t > interval) return 0;
  uint32_t left = interval - t;  // the step finds the interval passed 1 ms later
  return left < NoTimeUp ? left + 1 : NoTimeUp;
}

// Milliseconds until the next pass has something to do; NoTimeUp for none. A stopped
// count without an alarm has nothing to do but an announcement that waits for its second.
// A running count passes when its display text or its announcement mark changes, but at
// most once per UpdateFrequency, and always at its time-up; an alarm at its repetitions.
// While a sound plays its end is looked for once per UpdateFrequency.
uint32_t TimeToNextPass(const CountThreadState& thread) {
  uint32_t wait = TimeToPendingAnnouncement(thread.announcer, PlatformTick());
  bool running = gCount.Running != 0;
  if (!running && !gSettings.AlarmActive) return wait;
  uint32_t frequency = gSettings.UpdateFrequency;
  if (running) {
    uint32_t change = std::min({wait, TimeToShownChange(), TimeToMarkChange()});
    wait = std::min(std::max(frequency, change), TimeToTimeUp());
  }
  wait = std::min(wait, TimeToNextRepetition(thread));
  if (gSettings.AlarmActive && gAlarm.ChoosingFile) wait = std::min(wait, ChooserLook);
  if (gAlarm.SoundWindow.load()) wait = std::min(wait, std::max(frequency, 1u));
  return wait;
}

// Sleeps until the next pass has something to do, or until something wakes the thread:
// a start, a new time, a new pace (WakeCountThread).
void WaitForNextPass(const CountThreadState& thread) {
  uint32_t wait = TimeToNextPass(thread);
  if (wait == 0) return;
  WaitForSingleObject(CountWake, wait == NoTimeUp ? INFINITE : wait);
}

// After a long sleep of the machine the tick has run on by many periods. The count
// skips the whole periods it missed, keeping its phase, so that it fires one time-up.
void SkipMissedPeriods() {
  uint32_t target = gCount.Target;
  if (target == 0 || !CountEndsAtTarget()) return;
  uint32_t elapsed = PlatformTick() - gCount.Start + gCount.Offset;
  if (elapsed > target) gCount.Start += (elapsed / target) * target;
}

// Has the main thread tell of the time-up outside the window (the taskbar button and, when
// the window is not in front, the tray's balloon). Whether it is in front is seen here,
// before the time-up window opens; the command comes before what answers the time-up.
void TellTimeUp(HWND window, bool awaitsAnswer) {
  gAlarm.OutOfSight = PlatformWindowInFront() ? 0 : 1;
  PostMainCommand(window, awaitsAnswer ? Command::TellTimeUp : Command::TellPassingTimeUp);
}

// A time-up that goes on by itself: the count runs into its next period, the alarm alongside.
void TimeUpContinuing(CountThreadState& thread) {
  HWND window = thread.window;
  ApplyThenAction();
  SkipMissedPeriods();
  gCount.RepeatCount = 0;
  ResetRepeatClock(thread);
  gSettings.AlarmActive = 1;
  PrepareAlarmFile(thread);
  PostAlarmAction(thread);
  TellTimeUp(window, false);
  if (gSettings.ShowTimeUpWindow) StartTimeUpWindow(window, true);
  // The count runs on into its next period: the kept count follows it.
  KeepCount();
}

// A time-up that stops: the count waits for the time-up to be acknowledged. What the
// user sees of it comes first: the button's caption, then (after the alarm action is
// posted, so that it runs before any answer) the time-up window; the display follows.
void TimeUpStopping(CountThreadState& thread) {
  HWND window = thread.window;
  gCount.Running = 0;
  gCount.Start = 0;
  SetTimeText("0");
  // The count has stopped: the button and the system menu say what pressing them does
  // next, which is to acknowledge the time-up and then to start.
  PlatformSetStartStopCaption(InterfaceString(StrStart));
  PrepareAlarmFile(thread);
  if (!gSettings.Mute || !AlarmKindOf(gSettings.AlarmAction).Mutable) PostAlarmAction(thread);
  if (gSettings.RepeatSound || gSettings.FlashDisplay) {
    gSettings.AlarmActive = 1;
    ResetRepeatClock(thread);
  }
  gCount.TimeUpPending = 1;
  // Without the window a then-action answers the time-up at once: it awaits no answer.
  TellTimeUp(window, gSettings.ShowTimeUpWindow || gSettings.ThenAction == ThenStop);
  if (gSettings.ShowTimeUpWindow) StartTimeUpWindow(window, false);
  if (PlatformWindowState() == WindowMinimised) {
    char title[sizeof gTimeText.Text];
    ReadSharedText(title, gTimeText.Text, sizeof title);
    PlatformSetWindowTitle(title);
  } else {
    InvalidateRect(window, nullptr, FALSE);
  }
  PlatformRebuildSystemMenu();
  if (!gSettings.ShowTimeUpWindow) {
    gCount.FlashPhase = 0;
    ContinueAfterTimeUp(window);
  }
}

// One repetition of the alarm: the next flash and, for a sound action, the sound again.
void RepeatAlarm(const CountThreadState& thread) {
  gCount.RepeatCount = gSettings.WaitForButton == 0 ? gCount.RepeatCount + 1 : 1;
  if (gSettings.FlashDisplay) {
    gCount.FlashPhase = gCount.FlashPhase == 1 ? 2 : 1;
    InvalidateRect(thread.window, nullptr, FALSE);
  }
  if (!gSettings.Mute && gSettings.RepeatSound && AlarmKindOf(gSettings.AlarmAction).Repeats) PostAlarmAction(thread);
}

// Every RepeatInterval while the alarm is active: a repetition, or the end of the alarm
// once an automatic continuation has had its two.
void RepetitionStep(CountThreadState& thread) {
  uint32_t now = PlatformTick();
  if (thread.lastRepeatCheck != 0) {
    uint32_t t = now - thread.lastRepeatCheck + thread.repeatCarry;
    if (t > gSettings.RepeatInterval) {
      thread.repeatCarry = 0;
      if (gCount.RepeatCount < 2 || gCount.TimeUpPending) {
        RepeatAlarm(thread);
      } else {
        gSettings.AlarmActive = 0;
        gCount.FlashPhase = 0;
        gCount.RepeatCount = 0;
      }
    } else {
      thread.repeatCarry = t;
    }
  }
  thread.lastRepeatCheck = now;
}

// A sound that has reached the end its window reported at the start is closed.
void SoundEndCheck(HWND window) {
  HWND sound = gAlarm.SoundWindow;
  if (!sound) return;
  LRESULT position = SendMessageW(sound, MCIWNDM_GETPOSITION, 0, 0);
  if (static_cast<int32_t>(position) == gAlarm.SoundEndPosition)
    PostMainCommand(window, Command::TerminateSound);
}

// Tells screen readers of the display's value when the announcer says so.
void AnnounceStep(CountThreadState& thread, bool timeUp) {
  if (AnnouncePass(thread.announcer, CurrentCountMark(), timeUp, PlatformTick())) PlatformAnnounceDisplay();
}

void CountPass(CountThreadState& thread) {
  thread.window = CountWindow;
  if (!gCount.Running && !gSettings.AlarmActive) {
    AnnounceStep(thread, false);
    WaitForNextPass(thread);
    return;
  }
  bool timeUp = false;
  if (gCount.Running) {
    TickResult tick = CountTick(thread.titleRewritten);
    timeUp = tick != TickNotUp;
    if (tick == TickContinue) TimeUpContinuing(thread);
    if (tick == TickStop) TimeUpStopping(thread);
    if (gTimeText.Changed) PlatformRepaintTimeText();
    if (gCount.Running && gSettings.ShowTimeUpWindow) PrepareTimeUpWindow(thread.window);
  }
  AnnounceStep(thread, timeUp);
  if (gSettings.AlarmActive && !gAlarm.ChoosingFile) RepetitionStep(thread);
  SoundEndCheck(thread.window);
  WaitForNextPass(thread);
}

DWORD WINAPI CountThread(LPVOID) {
  gSettings.AlarmActive = 0;
  CountThreadState thread{};
  thread.announcer = FreshAnnouncer;
  for (;;) CountPass(thread);
}

}  // namespace

void StartCountThread(HWND mainWindow) {
  CountWindow = mainWindow;
  if (CountThreadStarted.exchange(true)) return;
  CountWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // The window's creation need not wait for the thread's opening: the first time text and
  // the window are set before, and AlarmActive, which the opening clears, is set to 1 by
  // this thread alone, after that.
  HANDLE thread = CreateThread(nullptr, 0, CountThread, nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
}

void WakeCountThread() {
  if (CountWake) SetEvent(CountWake);
}

void PostMainCommand(HWND mainWindow, int id) {
  PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void ContinueAfterTimeUp(HWND mainWindow) {
  ApplyThenAction();
  if (gSettings.ThenAction != ThenStop) PostMainCommand(mainWindow, Command::StartStop);
}
