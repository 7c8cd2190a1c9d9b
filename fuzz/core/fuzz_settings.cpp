// Loads any bytes as the settings file, then runs the code that reads the settings:
// time text, time selection, a few ticks of a running count and a save.
#include <cstddef>
#include <cstdint>

#include "count.h"
#include "fakes/fakes.h"
#include "fakes/core_state.h"
#include "fuzz_support.h"
#include "platform.h"
#include "settings.h"
#include "time_text.h"

namespace {

void RequireTextsTerminated(const uint8_t* block) {
  const struct {
    size_t offset, width;
  } texts[] = {{0x020, 600}, {0x288, 300}, {0x3B4, 300}, {0x558, 600}, {0x834, 600}, {0xA94, 292}};
  for (const auto& t : texts) RequireTerminated(reinterpret_cast<const char*>(block) + t.offset, t.width);
}

void RunCount() {
  SelectTime();
  FakeTick = 0xFFFFF000u;  // let the tick wrap during the run
  StartCount();
  for (int pass = 0; pass < 8; ++pass) {
    FakeTick += gSettings.UpdateFrequency + 1;
    switch (CountTick(TestTitleRewritten)) {
      case TickContinue:
        ApplyThenAction();
        break;
      case TickStop:
        gCount.Running = 0;
        gCount.Start = 0;
        gCount.TimeUpPending = 1;
        AcknowledgeTimeUp();
        StartCount();
        break;
      default:
        break;
    }
  }
  FakeClockSecond = 59;
  FakeClockMillisecond = 999;
  SyncToClock();
  ReverseCount();
  ResetCount();
  StopCount();
  RequireTerminated(gTimeText.Text, sizeof gTimeText.Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzCore();
  ResetCoreState();
  PutFuzzFile("dQuib.dat", data, size);
  LoadSettings();

  uint8_t block[sizeof(SettingsBlock)];
  CopySettingsImage(block);
  RequireTextsTerminated(block);

  char text[TimeTextCapacity];
  for (uint32_t ms : {0u, uint32_t(gSettings.PresetOne), uint32_t(gSettings.PresetThree), 4294967295u}) {
    FormatTime(ms, text);
    RequireTerminated(text, 16);
    FormatTime(ms, gTimeText.Text);
  }
  RunCount();

  SaveSettings();
  uint8_t image[SettingsFileSize + 1];
  if (TakeFuzzFile("dQuib.dat", image, sizeof image) != SettingsFileSize) std::abort();
  RequireTextsTerminated(image + 8);
  return 0;
}
