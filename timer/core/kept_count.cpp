// Keeping the count across runs: capturing it, writing and reading its file, putting it back.
#include "kept_count.h"

#include <atomic>

#include "command_line.h"
#include "count.h"
#include "data_file.h"
#include "platform.h"
#include "settings.h"
#include "time_text.h"
#include "timers.h"
#include "wide_division.h"

KeeperState gKeeper;

namespace {

constexpr uint32_t PlacementNormalWord = 7;  // the normal rectangle's first placement word

// One keeper at a time: the main thread and the count thread share the temporary file.
std::atomic_flag KeepLock = ATOMIC_FLAG_INIT;

void LockKeeper() {
  while (KeepLock.test_and_set(std::memory_order_acquire)) PlatformYield();
}

void UnlockKeeper() { KeepLock.clear(std::memory_order_release); }

enum class KeptFile { Missing, Held, Damaged, Read };

KeptFile ReadKeptFile(KeptCount* kept) {
  bool held = false;
  PlatformFile file = OpenDataFile(KeptCountName(), &held);
  if (file == nullptr) return held ? KeptFile::Held : KeptFile::Missing;
  // One byte more than the format, so that a longer file shows.
  uint8_t bytes[KeptCountFileSize + 1];
  uint32_t got = 0;
  for (uint32_t part; got < sizeof bytes && (part = PlatformReadFile(file, bytes + got, sizeof bytes - got)) != 0;)
    got += part;
  PlatformCloseFile(file);
  return DecodeKeptCount(bytes, got, kept) ? KeptFile::Read : KeptFile::Damaged;
}

bool CanEnd(uint32_t direction) { return direction == CountDown || gSettings.CountUntil == UntilSetTime; }

// A late count's elapsed time just past its end, congruent to the real one modulo the
// target, so that a count that goes on by itself keeps the phase it would have had.
uint32_t JustPastTheEnd(uint64_t elapsed, uint32_t target) {
  uint64_t reduced = target == 0 ? elapsed : target + 1 + DivideWide(elapsed - target - 1, target).remainder;
  return reduced > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(reduced);
}

// The display text of the restored count (a late one shows "0" until its time-up).
void ShowKeptTime(bool late) {
  uint32_t elapsed = ElapsedTime();
  if (late) SetTimeText("0");
  else if (gSettings.CountDirection == CountDown) FormatTime(gCount.Target - elapsed, gTimeText.Text);
  else if (elapsed == 0) SetTimeText("0");
  else FormatTime(elapsed, gTimeText.Text);
}

// The time a running count has counted by now: what the wall clock says has passed since
// its zero moment, but never less than it had counted when it was kept, whichever way the
// clock was moved meanwhile.
uint64_t ElapsedSinceKept(const KeptCount& kept, int64_t now) {
  uint64_t counted = kept.elapsed;
  if (now <= kept.zeroMoment) return counted;
  uint64_t passed = static_cast<uint64_t>(now) - static_cast<uint64_t>(kept.zeroMoment);
  return passed > counted ? passed : counted;
}

void RestoreRunning(const KeptCount& kept, int64_t now) {
  uint64_t elapsed = ElapsedSinceKept(kept, now);
  if (!CanEnd(kept.direction) && elapsed >= LongestCount) {
    // It ran up to the longest count while the program was away: it stops there.
    gCount.Start = LongestCount;
    FormatTime(LongestCount, gTimeText.Text);
    return;
  }
  bool late = CanEnd(kept.direction) && elapsed > kept.target;
  uint32_t lateDue = 0;
  uint32_t resumed = static_cast<uint32_t>(elapsed);
  if (late) {
    // Due as long before now as the count has run past its end.
    lateDue = DueMinuteAt(now - static_cast<int64_t>(elapsed - kept.target));
    resumed = JustPastTheEnd(elapsed, kept.target);
  }
  ResumeCount(resumed, lateDue);
  ShowKeptTime(late);
}

}  // namespace

KeptCount CaptureCount(uint32_t tick, int64_t now) {
  KeptCount kept{};
  int32_t placement[PlacementWords] = {};
  PlatformGetWindowPlacement(placement);
  for (uint32_t i = 0; i < KeptPlaceWords; ++i) kept.place[i] = placement[PlacementNormalWord + i];
  kept.direction = gSettings.CountDirection;
  kept.lastSetTime = gSettings.LastSetTime;
  kept.timeSelector = gSettings.TimeSelector;
  if (gCount.TimeUpPending) {
    kept.state = KeptStopped;
    kept.target = kept.lastSetTime;
    return kept;
  }
  kept.target = gCount.Target;
  if (!gCount.Running) {
    kept.state = KeptStopped;
    kept.elapsed = gCount.Start + gCount.Offset;
    return kept;
  }
  kept.state = KeptRunning;
  kept.elapsed = tick - gCount.Start + gCount.Offset;
  kept.zeroMoment = now - static_cast<int64_t>(kept.elapsed);
  return kept;
}

void RestoreCount(const KeptCount& kept, int64_t now) {
  gSettings.CountDirection = kept.direction;
  PlatformSetDirectionCaption(DirectionCaption());
  gSettings.TimeSelector = kept.timeSelector;
  gSettings.LastSetTime = kept.lastSetTime;
  gCount.Target = kept.target;
  gCount.Offset = 0;
  gCount.TimeUpPending = 0;
  PlaceWindowAt(kept.place);
  if (kept.state == KeptRunning) {
    RestoreRunning(kept, now);
  } else {
    gCount.Start = kept.elapsed;
    ShowKeptTime(false);
  }
  PlatformRepaintWindow(false);
}

namespace {

// Writes the count, or with keep false deletes its file; under the keeper's lock.
void KeepOrForget(bool keep) {
  static_assert(KeptCountFileSize <= LargestDataFile);
  LockKeeper();
  if (gKeeper.LeaveFileAlone || gTimer.Number == NoTimer) {
    // What a held file keeps is unknown: it is not replaced by a count it never held. A
    // timer beyond the numbers has no file.
  } else if (keep) {
    uint8_t bytes[KeptCountFileSize];
    EncodeKeptCount(CaptureCount(PlatformTick(), PlatformUtcNow()), bytes);
    PlatformWriteDataFileSoon(KeptCountSlot, KeptCountName(), KeptCountTemporaryName(), bytes, sizeof bytes);
  } else {
    PlatformWriteDataFileSoon(KeptCountSlot, KeptCountName(), KeptCountTemporaryName(), nullptr, 0);
  }
  UnlockKeeper();
}

}  // namespace

void KeepCount() { KeepOrForget(gSettings.RememberTimes != 0); }

void ForgetCount() { KeepOrForget(false); }

bool TakeUpKeptCount(const CommandLineRequest& request) {
  if (!gSettings.RememberTimes) return false;
  if (request.timeGiven) {
    KeepCount();
    return false;
  }
  KeptCount kept{};
  switch (ReadKeptFile(&kept)) {
    case KeptFile::Read:
      // A direction from the command line applies to the kept count as to a fresh one.
      if (request.directionGiven && kept.direction != request.direction) {
        kept.direction = request.direction;
        RestoreCount(kept, PlatformUtcNow());
        KeepCount();
      } else {
        RestoreCount(kept, PlatformUtcNow());
      }
      return gCount.Running != 0;
    case KeptFile::Held:
      LockKeeper();
      gKeeper.LeaveFileAlone = true;
      UnlockKeeper();
      return false;
    case KeptFile::Damaged: KeepCount(); return false;
    case KeptFile::Missing: return false;
  }
  return false;
}
