// The polite announcements of the display's value.
#include "announcement.h"

#include <algorithm>

#include "count.h"
#include "settings.h"
#include "time_text.h"

namespace {

constexpr uint32_t LastMinute = 60;    // seconds
constexpr uint32_t LastSeconds = 5;
constexpr uint32_t TenSeconds = 10;

// The last-minute marks of a remaining time in whole seconds: the smallest of 1 to 5,
// 10, 20, ..., 50 and the whole minutes that is not below it. The last second before
// the end (0) counts with 1: the time-up follows it.
uint32_t RemainingMark(uint32_t seconds) {
  if (seconds <= LastSeconds) return seconds == 0 ? 1 : seconds;
  if (seconds <= LastMinute) return (seconds + TenSeconds - 1) / TenSeconds * TenSeconds;
  return (seconds + LastMinute - 1) / LastMinute * LastMinute;
}

}  // namespace

uint32_t CountMark(uint32_t shownMs, bool countingDown, bool canEnd, uint32_t remainingMs) {
  if (countingDown) return RemainingMark(shownMs / 1000);
  // Counting up: the whole minutes shown, and in the last minute before a set time the
  // remaining time's marks beside them.
  uint32_t minutes = shownMs / 1000 / LastMinute;
  uint32_t remaining = remainingMs / 1000;
  uint32_t lastMinute = canEnd && remaining <= LastMinute ? RemainingMark(remaining) : 0;
  return minutes * (LastMinute + 1) + lastMinute;
}

namespace {

// The mark of the running count when the display shows shown.
uint32_t MarkAt(uint32_t shown) {
  bool down = gSettings.CountDirection == CountDown;
  bool canEnd = down || gSettings.CountUntil == UntilSetTime;
  uint32_t target = gCount.Target;
  uint32_t remaining = down ? shown : target > shown ? target - shown : 0;
  return CountMark(shown, down, canEnd, remaining);
}

}  // namespace

uint32_t CurrentCountMark() { return gCount.Running ? MarkAt(gTimeText.Shown) : NoMark; }

uint32_t TimeToMarkChange() {
  if (!gCount.Running) return NoTimeUp;
  // A mark is a function of the shown whole seconds and of the whole seconds left: look
  // at each moment one of them changes, in turn.
  constexpr uint32_t Horizon = (LastMinute + 1) * 1000;
  bool down = gSettings.CountDirection == CountDown;
  uint32_t target = gCount.Target;
  uint32_t elapsed = ElapsedTime();
  uint32_t shown = down ? target - elapsed : elapsed;
  uint32_t mark = MarkAt(shown);
  for (uint32_t at = shown;;) {
    if (down) {
      if (at < 1000) return NoTimeUp;  // the time-up comes first
      at = at / 1000 * 1000 - 1;       // the last millisecond of the second before
    } else {
      uint32_t next = (at / 1000 + 1) * 1000;
      if (next <= at) return NoTimeUp;  // beyond the largest time
      if (target > at) next = std::min(next, target - (target - at) / 1000 * 1000 + 1);
      at = next;
    }
    uint32_t wait = down ? shown - at : at - shown;
    if (MarkAt(at) != mark || wait >= Horizon) return wait;
  }
}

uint32_t TimeToPendingAnnouncement(const AnnouncerState& state, uint32_t now) {
  if (state.pending == NothingPending) return NoTimeUp;
  uint32_t since = now - state.lastTick;
  if (!state.announced || since >= ShortestAnnouncementGap) return 0;
  return ShortestAnnouncementGap - since;
}

bool AnnouncePass(AnnouncerState& state, uint32_t mark, bool timeUp, uint32_t now) {
  if (timeUp) {
    state.pending = TimeUpPendingAnnouncement;
    state.mark = NoMark;
  } else if (mark == NoMark) {
    if (state.pending == MarkPending) state.pending = NothingPending;
    state.mark = NoMark;
  } else {
    if (state.mark != NoMark && mark != state.mark && state.pending == NothingPending) state.pending = MarkPending;
    state.mark = mark;
  }
  if (state.pending == NothingPending) return false;
  if (state.announced && now - state.lastTick < ShortestAnnouncementGap) return false;
  state.pending = NothingPending;
  state.announced = 1;
  state.lastTick = now;
  return true;
}
