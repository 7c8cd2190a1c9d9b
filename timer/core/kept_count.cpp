// Keeping the count across runs: capturing it, writing and reading its file, putting it back.
#include "kept_count.h"

#include <atomic>

#include "count.h"
#include "data_file.h"
#include "platform.h"
#include "settings.h"
#include "time_text.h"

namespace {

constexpr char KeptFileName[] = "dQuibTimes.dat";
constexpr char TemporaryFileName[] = "dQuibTimes.tmp";

// One keeper at a time: the main thread and the count thread share the temporary file.
std::atomic_flag KeepLock = ATOMIC_FLAG_INIT;

enum class KeptFile { Missing, Damaged, Read };

KeptFile ReadKeptFile(KeptCount* kept) {
  char path[DataFilePathCapacity];
  DataFilePath(KeptFileName, path);
  PlatformFile file = PlatformOpenFile(path, FileReadExclusive);
  if (file == nullptr) return KeptFile::Missing;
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
  uint64_t reduced = target == 0 ? elapsed : target + 1 + (elapsed - target - 1) % target;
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

void RestoreRunning(const KeptCount& kept, int64_t now) {
  uint64_t elapsed = now > kept.zeroMoment ? static_cast<uint64_t>(now) - static_cast<uint64_t>(kept.zeroMoment) : 0;
  bool late = CanEnd(kept.direction) && elapsed > kept.target;
  uint32_t lateDue = 0;
  uint32_t resumed = elapsed > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(elapsed);
  if (late) {
    lateDue = DueMinuteAt(kept.zeroMoment + kept.target);
    resumed = JustPastTheEnd(elapsed, kept.target);
  }
  ResumeCount(resumed, lateDue);
  ShowKeptTime(late);
}

}  // namespace

KeptCount CaptureCount(uint32_t tick, int64_t now) {
  KeptCount kept{};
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
  uint32_t elapsed = tick - gCount.Start + gCount.Offset;
  kept.zeroMoment = now - static_cast<int64_t>(elapsed);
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
  if (kept.state == KeptRunning) {
    RestoreRunning(kept, now);
  } else {
    gCount.Start = kept.elapsed;
    ShowKeptTime(false);
  }
  PlatformRepaintWindow(false);
}

void KeepCount() {
  while (KeepLock.test_and_set(std::memory_order_acquire)) PlatformYield();
  if (gSettings.RememberTimes) {
    uint8_t bytes[KeptCountFileSize];
    EncodeKeptCount(CaptureCount(PlatformTick(), PlatformUtcNow()), bytes);
    (void)ReplaceDataFile(KeptFileName, TemporaryFileName, bytes, sizeof bytes);
  } else {
    char path[DataFilePathCapacity];
    DataFilePath(KeptFileName, path);
    (void)PlatformDeleteFile(path);
  }
  KeepLock.clear(std::memory_order_release);
}

bool TakeUpKeptCount(bool commandLineTime) {
  if (!gSettings.RememberTimes) return false;
  if (commandLineTime) {
    KeepCount();
    return false;
  }
  KeptCount kept{};
  switch (ReadKeptFile(&kept)) {
    case KeptFile::Read:
      RestoreCount(kept, PlatformUtcNow());
      return kept.state == KeptRunning;
    case KeptFile::Damaged: KeepCount(); return false;
    case KeptFile::Missing: return false;
  }
  return false;
}
