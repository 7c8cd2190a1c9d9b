// Loads any bytes as the settings file, then runs the code that reads the settings:
// time text, time selection, a few ticks of a running count and a save, whose file must
// load again with the same texts.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "count.h"
#include "fakes/fakes.h"
#include "fakes/core_state.h"
#include "fuzz_support.h"
#include "platform.h"
#include "settings.h"
#include "settings_texts.h"
#include "utf8.h"
#include "time_text.h"

namespace {

const struct {
  size_t offset, width;
} Texts[] = {{0x020, 600}, {0x288, 300}, {0x3B4, 300}, {0x558, 600}, {0x834, 600}, {0xA94, 292}};

void RequireTextsTerminated(const uint8_t* block) {
  for (const auto& t : Texts) RequireTerminated(reinterpret_cast<const char*>(block) + t.offset, t.width);
}

// Every text of the loaded record is well-formed UTF-8.
void RequireTextsUtf8(const uint8_t* block) {
  for (const auto& t : Texts) {
    const uint8_t* text = block + t.offset;
    if (!IsUtf8(text, static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(text))))) std::abort();
  }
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
  RequireTextsUtf8(block);

  char text[TimeTextCapacity];
  for (uint32_t ms : {0u, uint32_t(gSettings.PresetOne), uint32_t(gSettings.PresetThree), 4294967295u}) {
    FormatTime(ms, text);
    RequireTerminated(text, 16);
    FormatTime(ms, gTimeText.Text);
  }
  RunCount();

  SaveSettings();
  uint8_t image[SettingsFileSize + TextTrailerCapacity + 1];
  uint32_t saved = TakeFuzzFile("dQuib.dat", image, sizeof image);
  if (saved < SettingsFileSize || saved > SettingsFileSize + TextTrailerCapacity) std::abort();
  RequireTextsTerminated(image + 8);

  if (ReadSettingsFile() != SettingsCurrent) std::abort();
  uint8_t again[sizeof(SettingsBlock)];
  CopySettingsImage(again);
  for (const auto& t : Texts)
    if (std::strcmp(reinterpret_cast<const char*>(block + t.offset), reinterpret_cast<const char*>(again + t.offset)) != 0)
      std::abort();
  return 0;
}
