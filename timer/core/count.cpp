// The count engine: the set time, the elapsed time and the operations on them.
#include "count.h"

#include <atomic>

#include "interface_strings.h"
#include "string_slots.h"
#include "platform.h"
#include "settings.h"
#include "time_text.h"

// Start has two meanings: the tick the count runs from while Running is set, and the elapsed
// milliseconds while it is not. Offset is added to the elapsed time in both states. Code that
// changes Running must convert Start as well.
CountState Count;

namespace {

constexpr uint32_t TitleInterval = 99;

// The main thread's acknowledgement and the time-up window's then-step may select a time
// at the same moment. Each selection (target, last time set and display text) is made
// whole under this lock, so the selection made last holds in every word.
std::atomic_flag SelectionLock = ATOMIC_FLAG_INIT;

// Spins until the flag is free. The lock is not recursive: a holder that calls SelectTimeOf or
// SelectLastSetTime would wait for itself forever.
void LockSelection() {
  while (SelectionLock.test_and_set(std::memory_order_acquire)) PlatformYield();
}

void UnlockSelection() { SelectionLock.clear(std::memory_order_release); }

bool CountingDown() { return Settings.CountDirection == CountDown; }

// Counting down, elapsed must not exceed the target, or the unsigned difference wraps to a huge
// time; CountTick tests for the time-up first.
uint32_t ShownValue(uint32_t elapsed) { return CountingDown() ? Count.Target - elapsed : elapsed; }

void FollowTitleWhenMinimised() {
  if (PlatformWindowState() != WindowMinimised) return;
  char title[TimeTextCapacity];
  ReadSharedText(title, TimeText.Text, TimeTextCapacity);
  PlatformSetWindowTitle(title);
}

}  // namespace

uint32_t ComposeTime(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t extraMs) {
  // Carried in 64 bits so that no input can wrap before the caps.
  uint64_t total = ((uint64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds;
  uint64_t shownDays = total / 86400;
  // Days above 49 become 49 and the time of day is kept: 60 days 5 hours gives 49 days 5 hours.
  if (shownDays > 49) total = 49ull * 86400 + total % 86400;
  if (total < 3) total = 3;
  // The most whole seconds whose milliseconds fit 32 bits; extraMs above 295 on top of it is cut
  // to the largest value below.
  if (total > 4294967) total = 4294967;
  uint64_t sum = total * 1000 + extraMs;
  return sum > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(sum);
}

uint32_t ElapsedTime() {
  // Unsigned subtraction stays right when the tick wraps past zero between start and now.
  if (Count.Running) return PlatformTick() - Count.Start + Count.Offset;
  return Count.Start + Count.Offset;
}

bool CountEndsAtTarget() { return CountingDown() || Settings.CountUntil == UntilSetTime; }

uint32_t TimeToTimeUp() {
  if (!Count.Running || !CountEndsAtTarget()) return NoTimeUp;
  uint32_t elapsed = PlatformTick() - Count.Start + Count.Offset;
  uint32_t target = Count.Target;
  if (elapsed > target) return 0;
  // The tick finds the time up once the elapsed time is past the target: 1 ms later.
  uint32_t left = target - elapsed;
  return left < NoTimeUp ? left + 1 : NoTimeUp;
}

// Selectors 0 to 2 name the presets; a larger value is itself a time in milliseconds. ComposeTime
// returns at least 3000, so its times never read as a preset.
uint32_t SelectorTime(uint32_t selector) {
  if (selector == 0) return Settings.PresetOne;
  if (selector == 1) return Settings.PresetTwo;
  if (selector == 2) return Settings.PresetThree;
  return selector;
}

namespace {

// Sets the target, the last time set and the display text; the caller holds the lock.
void SelectLocked(uint32_t value) {
  Count.Target = value;
  Settings.LastSetTime = value;
  if (CountingDown()) {
    FormatTime(value, TimeText.Text);
  } else {
    SetTimeText("0");
  }
}

}  // namespace

void SelectTimeOf(uint32_t selector) {
  LockSelection();
  SelectLocked(SelectorTime(selector));
  UnlockSelection();
  // Outside the lock: the title is set through the main window, which may be selecting.
  FollowTitleWhenMinimised();
}

void SelectTime() { SelectTimeOf(Settings.TimeSelector); }

void SelectLastSetTime() {
  LockSelection();
  SelectLocked(Settings.LastSetTime);
  UnlockSelection();
  FollowTitleWhenMinimised();
}

void SetTime() { SetTimeOf(Settings.TimeSelector); }

// An upward count with a set end only gets a new target and keeps its elapsed time; the other
// kinds restart from the selected time.
void SetTimeOf(uint32_t selector) {
  SelectTimeOf(selector);
  if (!CountingDown() && Settings.CountUntil == UntilInfinite) {
    Count.Offset = 0;
    if (Count.Running) {
      // Puts the start back by the target, so that the elapsed time equals it at once: at tick
      // 100000 with 60000 selected, Start becomes 40000.
      Count.Start = PlatformTick() - Count.Target;
    } else {
      Count.Start = uint32_t(Count.Target);
      FormatTime(Count.Target, TimeText.Text);
    }
  } else if (CountingDown()) {
    Count.Start = 0;
    Count.Offset = 0;
    if (Count.Running) Count.Start = PlatformTick();
  }
  PlatformRepaintWindow(false);
}

namespace {

// A late time-up's note lasts until the user acts on the count.
void ForgetDueTime() {
  Count.LateDue = 0;
  Count.TimeUpDue = 0;
}

// Runs the count from the elapsed time stored in Count.Start; lateDue as Count.LateDue.
void RunFromStoredElapsed(uint32_t lateDue) {
  Count.TimeUpDue = 0;
  Count.LateDue = lateDue;
  // Turns elapsed time into a start tick: 5000 ms at tick 20000 gives 15000. This comes before
  // Running is set, since a running count's Start is read as a tick.
  Count.Start = PlatformTick() - Count.Start;
  PlatformSetStartStopCaption(InterfaceString(StrStop));
  Count.Running = 1;
  PlatformApplyButtonVisibility();
}

}  // namespace

void StartCount() {
  if (Settings.AutoReset) {
    SelectTime();
    Count.Start = 0;
    PlatformRepaintWindow(false);
  }
  RunFromStoredElapsed(0);
  if (Settings.AutoMinimise) PlatformMinimiseWindow();
  PlatformRebuildSystemMenu();
}

void ResumeCount(uint32_t elapsed, uint32_t lateDue) {
  Count.Start = elapsed;
  // The elapsed time passed in is the whole of it; an old Offset would be added on top.
  Count.Offset = 0;
  RunFromStoredElapsed(lateDue);
  PlatformRebuildSystemMenu();
}

// Expects a running count, because the subtraction below turns a start tick back into elapsed
// time: 15000 at tick 23000 leaves 8000. Offset stays as it is and still counts.
void StopCount() {
  ForgetDueTime();
  Count.Running = 0;
  Count.Start = PlatformTick() - Count.Start;
  PlatformApplyButtonVisibility();
  PlatformCloseSound();
  PlatformSetStartStopCaption(InterfaceString(StrStart));
  PlatformRebuildSystemMenu();
}

void AcknowledgeTimeUp() {
  ForgetDueTime();
  Count.TimeUpPending = 0;
  Settings.AlarmActive = 0;
  PlatformSetStartStopCaption(InterfaceString(StrStart));
  PlatformCloseSound();
  Count.FlashPhase = 0;
  Count.RepeatCount = 0;
  PlatformApplyButtonVisibility();
  SelectLastSetTime();
  Count.Start = 0;
  Count.Offset = 0;
  PlatformRepaintWindow(false);
  PlatformRebuildSystemMenu();
}

void ResetCount() {
  if (CountingDown()) {
    SetTimeOf(Settings.LastSetTime);
    return;
  }
  Count.Offset = 0;
  if (Count.Running) {
    Count.Start = PlatformTick();
    return;
  }
  Count.Start = 0;
  SetTimeText("0");
  PlatformRepaintWindow(false);
}

// Keeps the shown time and changes the direction it moves in. Up at 20 s becomes down with a
// target of 20 s; down from 60 s with 20 s gone becomes up with an Offset of 40 s. Start begins
// anew in each case, as the time so far is now in Target or Offset.
void ReverseCount() {
  uint32_t now = PlatformTick();
  if (!Count.Running) {
    if (!CountingDown()) {
      Settings.CountDirection = CountDown;
      Count.Target = Count.Start + Count.Offset;
      Count.Offset = 0;
    } else {
      Settings.CountDirection = CountUp;
      Count.Offset = Count.Target - Count.Start;
      Count.Target = SelectorTime(Settings.TimeSelector);
    }
    Count.Start = 0;
  } else if (!CountingDown()) {
    Settings.CountDirection = CountDown;
    Count.Target = now - Count.Start + Count.Offset;
    Count.Offset = 0;
    Count.Start = now;
  } else {
    Settings.CountDirection = CountUp;
    Count.Offset = Count.Target - (now - Count.Start);
    Count.Start = now;
    Count.Target = uint32_t(Settings.LastSetTime);
  }
  PlatformSetDirectionCaption(DirectionCaption());
}

void SyncToClock() {
  uint32_t now = PlatformTick();
  uint32_t elapsed = now - Count.Start + Count.Offset;
  uint32_t shown = ShownValue(elapsed);
  // Keeps the shown whole minutes and takes the seconds from the clock. With 5:20 shown and the
  // clock at 45 s, an upward count goes to 5:45 and a downward one to 5:15, the time left in the
  // clock's minute.
  uint32_t whole = shown / 60000 * 60000;
  uint32_t second = 0;
  uint32_t millisecond = 0;
  PlatformLocalTime(&second, &millisecond);
  uint32_t clock = second * 1000 + millisecond;
  Count.Start = now;
  if (CountingDown()) {
    Count.Target = whole + (60000 - clock);
    Count.Offset = 0;
  } else {
    Count.Offset = whole + clock;
  }
}

void FlipDirection() {
  Settings.CountDirection = 1 - Settings.CountDirection;
  PlatformSetDirectionCaption(DirectionCaption());
}

const char* DirectionCaption() {
  bool up = !CountingDown();
  bool nameCurrent = Settings.RevRev != 0;
  // With RevRev set the caption names the current direction, otherwise the opposite one: counting
  // up without RevRev gives StrDown.
  return InterfaceString(up == nameCurrent ? StrUp : StrDown);
}

void ApplyThenAction() {
  switch (uint32_t(Settings.ThenAction)) {
    case ThenReverse:
      FlipDirection();
      // Selected after the flip, because the display text depends on the direction: the full time
      // when down, "0" when up.
      SelectTime();
      break;
    case ThenRepeat:
      SelectLastSetTime();
      break;
    case ThenNextTime: {
      uint32_t next = Settings.TimeSelector + 1;
      // After the third preset comes the first. A selector that holds a time instead of a preset
      // number also goes to the first.
      Settings.TimeSelector = next > 2 ? 0 : next;
      SelectTime();
      break;
    }
    default:
      break;
  }
}

TickResult CountTick(uint32_t& titleCounter) {
  uint32_t elapsed = PlatformTick() - Count.Start + Count.Offset;
  uint32_t target = Count.Target;
  if (CountEndsAtTarget() && elapsed > target) {
    // Moves the start by exactly the target, so a late tick loses no time: Start 10000 and target
    // 5000 seen at tick 15003 give 15000, and a count that goes on is already 3 ms in.
    Count.Start += target;
    Count.TimeUpDue = uint32_t(Count.LateDue);
    Count.LateDue = 0;
    bool goOn = Settings.WaitForButton == 0 && Settings.ThenAction != ThenStop && target > ShortestGoOnTarget;
    return goOn ? TickContinue : TickStop;
  }
  FormatTime(ShownValue(elapsed), TimeText.Text);
  if (PlatformWindowState() == WindowMinimised) {
    uint32_t frequency = Settings.UpdateFrequency;
    // UpdateFrequency is added on each tick until the sum passes 99: a value of 10 renews the
    // title on every eleventh tick, a value above 99 on each one.
    if (titleCounter > TitleInterval || frequency > TitleInterval) {
      FollowTitleWhenMinimised();
      titleCounter = 0;
    } else {
      titleCounter += frequency;
    }
  }
  PlatformRebuildSystemMenu();
  return TickNotUp;
}
