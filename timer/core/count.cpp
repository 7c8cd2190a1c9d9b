// The count engine: the set time, the elapsed time and the operations on them.
#include "count.h"

#include <atomic>

#include "interface_strings.h"
#include "string_slots.h"
#include "platform.h"
#include "settings.h"
#include "time_text.h"
#include "wide_division.h"

CountState gCount;

namespace {

constexpr uint32_t TitleInterval = 99;
constexpr uint32_t MinutesPerHour = 60;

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

bool CountingDown() { return gSettings.CountDirection == CountDown; }

uint32_t ShownValue(uint32_t elapsed) { return CountingDown() ? gCount.Target - elapsed : elapsed; }

// The running count's elapsed time at tick now, without the wrap at 2^32 ms.
uint64_t WholeElapsed(uint32_t now) { return uint64_t{now - gCount.Start} + gCount.Offset; }

void FollowTitleWhenMinimised() {
  if (PlatformWindowState() != WindowMinimised) return;
  char title[TimeTextCapacity];
  ReadSharedText(title, gTimeText.Text, TimeTextCapacity);
  PlatformSetWindowTitle(title);
}

}  // namespace

uint32_t ComposeTime(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t extraMs) {
  // Carried in 64 bits so that no input can wrap before the caps.
  uint64_t total = ((uint64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds;
  WideQuotient shownDays = DivideWide(total, 86400);
  if (shownDays.quotient > 49) total = 49ull * 86400 + shownDays.remainder;
  if (total < 3) total = 3;
  if (total > 4294967) total = 4294967;
  uint64_t sum = total * 1000 + extraMs;
  return sum > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(sum);
}

uint32_t DueMinuteAt(int64_t moment) {
  uint32_t hour = 0;
  uint32_t minute = 0;
  PlatformLocalClockAt(moment, &hour, &minute);
  return 1 + hour * MinutesPerHour + minute;
}

uint32_t ElapsedTime() {
  if (gCount.Running) return PlatformTick() - gCount.Start + gCount.Offset;
  return gCount.Start + gCount.Offset;
}

bool CountEndsAtTarget() { return CountingDown() || gSettings.CountUntil == UntilSetTime; }

uint32_t TimeToTimeUp() {
  if (!gCount.Running) return NoTimeUp;
  uint64_t elapsed = WholeElapsed(PlatformTick());
  // The tick finds the time up once the elapsed time is past the target: 1 ms later;
  // and a count up at LongestCount as soon as it is there.
  uint64_t until = CountEndsAtTarget() ? uint64_t{gCount.Target} + 1 : uint64_t{NoTimeUp};
  if (!CountingDown() && until > LongestCount) until = LongestCount;
  return elapsed >= until ? 0 : static_cast<uint32_t>(until - elapsed);
}

uint32_t TimeToShownChange() {
  if (!gCount.Running) return NoTimeUp;
  uint64_t whole = WholeElapsed(PlatformTick());
  uint32_t elapsed = whole < LongestCount ? static_cast<uint32_t>(whole) : LongestCount;
  return TimeToTextChange(ShownValue(elapsed), CountingDown());
}

uint32_t SelectorTime(uint32_t selector) {
  return selector < PresetCount ? uint32_t(gSettings.*PresetFields[selector]) : selector;
}

namespace {

// Sets the target, the last time set and the display text; the caller holds the lock.
void SelectLocked(uint32_t value) {
  gCount.Target = value;
  gSettings.LastSetTime = value;
  if (CountingDown()) {
    FormatTime(value, gTimeText.Text);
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

void SelectTime() { SelectTimeOf(gSettings.TimeSelector); }

void SelectLastSetTime() {
  LockSelection();
  SelectLocked(gSettings.LastSetTime);
  UnlockSelection();
  FollowTitleWhenMinimised();
}

void SetTime() { SetTimeOf(gSettings.TimeSelector); }

void SetTimeOf(uint32_t selector) {
  SelectTimeOf(selector);
  if (!CountingDown() && gSettings.CountUntil == UntilInfinite) {
    gCount.Offset = 0;
    if (gCount.Running) {
      gCount.Start = PlatformTick() - gCount.Target;
    } else {
      gCount.Start = uint32_t(gCount.Target);
      FormatTime(gCount.Target, gTimeText.Text);
    }
  } else if (CountingDown()) {
    gCount.Start = 0;
    gCount.Offset = 0;
    if (gCount.Running) gCount.Start = PlatformTick();
  }
  PlatformRepaintWindow(false);
  PlatformWakeCountThread();
}

namespace {

// A late time-up's note lasts until the user acts on the count.
void ForgetDueTime() {
  gCount.LateDue = 0;
  gCount.TimeUpDue = 0;
}

// Stops the count, start becoming its stored elapsed time (with Offset as it is), and has
// the buttons and the system menu say so.
void Halt(uint32_t start) {
  ForgetDueTime();
  gCount.Running = 0;
  gCount.Start = start;
  PlatformApplyButtonVisibility();
  PlatformSetStartStopCaption(InterfaceString(StrStart));
  PlatformRebuildSystemMenu();
}

// Runs the count from the elapsed time stored in gCount.Start; lateDue as gCount.LateDue.
void RunFromStoredElapsed(uint32_t lateDue) {
  gCount.TimeUpDue = 0;
  gCount.LateDue = lateDue;
  gCount.Start = PlatformTick() - gCount.Start;
  PlatformSetStartStopCaption(InterfaceString(StrStop));
  gCount.Running = 1;
  PlatformWakeCountThread();
  PlatformApplyButtonVisibility();
}

}  // namespace

void StartCount() {
  if (gSettings.AutoReset) {
    SelectTime();
    gCount.Start = 0;
    PlatformRepaintWindow(false);
  }
  RunFromStoredElapsed(0);
  if (gSettings.AutoMinimise) PlatformMinimiseWindow();
  PlatformRebuildSystemMenu();
}

void ResumeCount(uint32_t elapsed, uint32_t lateDue) {
  gCount.Start = elapsed;
  gCount.Offset = 0;
  RunFromStoredElapsed(lateDue);
  PlatformRebuildSystemMenu();
}

void StopCount() {
  Halt(PlatformTick() - gCount.Start);
  PlatformCloseSound();
}

void AcknowledgeTimeUp() {
  ForgetDueTime();
  gCount.TimeUpPending = 0;
  gSettings.AlarmActive = 0;
  PlatformSetStartStopCaption(InterfaceString(StrStart));
  PlatformCloseSound();
  gCount.FlashPhase = 0;
  gCount.RepeatCount = 0;
  PlatformApplyButtonVisibility();
  SelectLastSetTime();
  gCount.Start = 0;
  gCount.Offset = 0;
  PlatformRepaintWindow(false);
  PlatformRebuildSystemMenu();
}

void ResetCount() {
  if (CountingDown()) {
    SetTimeOf(gSettings.LastSetTime);
    return;
  }
  gCount.Offset = 0;
  if (gCount.Running) {
    gCount.Start = PlatformTick();
    PlatformWakeCountThread();
    return;
  }
  gCount.Start = 0;
  SetTimeText("0");
  PlatformRepaintWindow(false);
}

void ReverseCount() {
  uint32_t now = PlatformTick();
  if (!gCount.Running) {
    if (!CountingDown()) {
      gSettings.CountDirection = CountDown;
      gCount.Target = gCount.Start + gCount.Offset;
      gCount.Offset = 0;
    } else {
      gSettings.CountDirection = CountUp;
      gCount.Offset = gCount.Target - gCount.Start;
      gCount.Target = SelectorTime(gSettings.TimeSelector);
    }
    gCount.Start = 0;
  } else if (!CountingDown()) {
    gSettings.CountDirection = CountDown;
    gCount.Target = now - gCount.Start + gCount.Offset;
    gCount.Offset = 0;
    gCount.Start = now;
  } else {
    gSettings.CountDirection = CountUp;
    gCount.Offset = gCount.Target - (now - gCount.Start + gCount.Offset);
    gCount.Start = now;
    gCount.Target = uint32_t(gSettings.LastSetTime);
  }
  PlatformSetDirectionCaption(DirectionCaption());
  PlatformWakeCountThread();
}

void SyncToClock() {
  uint32_t now = PlatformTick();
  uint32_t elapsed = now - gCount.Start + gCount.Offset;
  uint32_t shown = ShownValue(elapsed);
  uint32_t whole = shown / 60000 * 60000;
  uint32_t second = 0;
  uint32_t millisecond = 0;
  PlatformLocalTime(&second, &millisecond);
  uint32_t clock = second * 1000 + millisecond;
  gCount.Start = now;
  if (CountingDown()) {
    gCount.Target = whole + (60000 - clock);
    gCount.Offset = 0;
  } else {
    gCount.Offset = whole + clock;
  }
  PlatformWakeCountThread();
}

void FlipDirection() {
  gSettings.CountDirection = 1 - gSettings.CountDirection;
  PlatformSetDirectionCaption(DirectionCaption());
  PlatformWakeCountThread();
}

const char* DirectionCaption() {
  bool up = !CountingDown();
  bool nameCurrent = gSettings.RevRev != 0;
  return InterfaceString(up == nameCurrent ? StrUp : StrDown);
}

void ApplyThenAction() {
  switch (uint32_t(gSettings.ThenAction)) {
    case ThenReverse:
      FlipDirection();
      SelectTime();
      break;
    case ThenRepeat:
      SelectLastSetTime();
      break;
    case ThenNextTime: {
      uint32_t next = gSettings.TimeSelector + 1;
      gSettings.TimeSelector = next < PresetCount ? next : 0;
      SelectTime();
      break;
    }
    default:
      break;
  }
}

namespace {

// A count up at LongestCount stops there and shows it, as StopCount leaves a count; the
// sound, if any, plays on (the count thread may not close it).
void HoldAtLongestCount() {
  gCount.Offset = 0;
  FormatTime(LongestCount, gTimeText.Text);
  Halt(LongestCount);
}

}  // namespace

TickResult CountTick(uint32_t& titleRewritten) {
  uint32_t now = PlatformTick();
  uint64_t whole = WholeElapsed(now);
  uint32_t target = gCount.Target;
  if (CountEndsAtTarget() && whole > target) {
    gCount.Start += target;
    uint64_t late = whole - target;  // ms since the moment of the time-up
    uint32_t due = gCount.LateDue;
    if (due == 0 && late >= LateTimeUp) due = DueMinuteAt(PlatformUtcNow() - static_cast<int64_t>(late));
    gCount.TimeUpDue = due;
    gCount.LateDue = 0;
    bool goOn = gSettings.WaitForButton == 0 && gSettings.ThenAction != ThenStop && target > ShortestGoOnTarget;
    return goOn ? TickContinue : TickStop;
  }
  if (!CountingDown() && whole >= LongestCount) {
    HoldAtLongestCount();
    return TickNotUp;
  }
  FormatTime(ShownValue(static_cast<uint32_t>(whole)), gTimeText.Text);
  if (PlatformWindowState() == WindowMinimised) {
    if (now - titleRewritten > TitleInterval || gSettings.UpdateFrequency > TitleInterval) {
      FollowTitleWhenMinimised();
      titleRewritten = now;
    }
  }
  PlatformRebuildSystemMenu();
  return TickNotUp;
}
