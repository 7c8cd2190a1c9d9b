// Reads any bytes as the kept count's file: the decoder alone (a file it takes must come
// back byte for byte), then the start-up that puts the count back, a few passes of the
// count with its announcements and texts, and the count kept again. The start-up runs on
// the bytes as they are and once more on their first bytes sealed with a matching check,
// in each of the file's two forms, so that every content a whole file can hold is put
// back too.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "announcement.h"
#include "command_line.h"
#include "count.h"
#include "crc32.h"
#include "display_speech.h"
#include "fakes/core_state.h"
#include "fakes/fakes.h"
#include "fuzz_support.h"
#include "kept_count.h"
#include "kept_count_format.h"
#include "platform.h"
#include "settings.h"
#include "time_text.h"
#include "time_up_text.h"

namespace {

constexpr int64_t Noon = 1766059200000;  // 18 December 2025, 12:00 UTC

// A file of the current form comes back byte for byte; one of the first form comes back
// as the same count in the current form.
void RequireRoundTrip(const uint8_t* data, size_t size) {
  KeptCount kept{};
  if (size > 0xFFFFFFFFu || !DecodeKeptCount(data, static_cast<uint32_t>(size), &kept)) return;
  uint8_t again[KeptCountFileSize];
  EncodeKeptCount(kept, again);
  if (size == KeptCountFileSize && std::memcmp(again, data, size) != 0) std::abort();
  KeptCount read{};
  if (!DecodeKeptCount(again, sizeof again, &read) || std::memcmp(&read, &kept, sizeof read) != 0) std::abort();
}

// The first length bytes of data (zeros past its end) followed by their CRC-32.
void Seal(const uint8_t* data, size_t size, uint8_t* sealed, uint32_t length) {
  std::memset(sealed, 0, length);
  std::memcpy(sealed, data, size < length ? size : length);
  uint32_t check = Crc32(0, sealed, length);
  for (int i = 0; i < 4; ++i) sealed[length + i] = static_cast<uint8_t>(check >> (8 * i));
}

void RunPasses() {
  AnnouncerState announcer = FreshAnnouncer;
  uint32_t titleRewritten = 0;
  for (int pass = 0; pass < 6; ++pass) {
    FakeTick += 50;
    bool timeUp = false;
    if (gCount.Running) {
      TickResult result = CountTick(titleRewritten);
      timeUp = result != TickNotUp;
      if (result == TickContinue) ApplyThenAction();
      if (result == TickStop) {
        gCount.Running = 0;
        gCount.TimeUpPending = 1;
      }
    }
    (void)AnnouncePass(announcer, CurrentCountMark(), timeUp, FakeTick);
    char value[DisplayValueCapacity];
    DisplayValue(value, pass % 2 == 0);
    RequireTerminated(value, sizeof value);
  }
  char text[TimeUpTextCapacity];
  ComposeTimeUpText(text);
  RequireTerminated(text, sizeof text);
}

// The start-up on bytes as the kept count's file, then the passes and the keeping; variant
// chooses the then-action, whether a count up ends and a direction from the command line.
void StartUpOn(const uint8_t* bytes, size_t size, size_t variant) {
  PrepareFuzzCore();
  ResetCoreState();
  gSettings.RememberTimes = 1;
  gSettings.Resolution = ResolutionDeci;
  gSettings.DaysDisplay = DaysIfBig;
  gSettings.ThenAction = variant % 4;
  gSettings.CountUntil = variant / 4 % 2;
  gSettings.LastSetTime = 300000;
  FakeUtcNow = Noon;
  FakeTick = 0xFFFFF000u;  // let the tick wrap during the passes
  PutFuzzFile("dQuibTimes.dat", bytes, size);
  CommandLineRequest request{};
  request.directionGiven = variant / 8 % 2 != 0;
  request.direction = variant / 16 % 2;
  TakeUpKeptCount(request);
  RunPasses();

  KeepCount();
  uint8_t kept[KeptCountFileSize + 1];
  uint32_t got = TakeFuzzFile("dQuibTimes.dat", kept, sizeof kept);
  KeptCount read{};
  if (!DecodeKeptCount(kept, got, &read)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RequireRoundTrip(data, size);
  StartUpOn(data, size, size);
  uint8_t sealed[KeptCountFileSize];
  Seal(data, size, sealed, KeptCountFileSize - 4);
  StartUpOn(sealed, KeptCountFileSize, size);
  Seal(data, size, sealed, KeptCountFirstFormSize - 4);
  StartUpOn(sealed, KeptCountFirstFormSize, size);
  return 0;
}
