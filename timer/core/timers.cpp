// Numbering the timers of a data folder and choosing what a start takes.
#include "timers.h"

#include "data_file.h"
#include "platform.h"
#include "text.h"

TimerState gTimer;

namespace {

constexpr char KeptStem[] = "dQuibTimes";
constexpr char KeptExtension[] = ".dat";
constexpr uint32_t DigitsCapacity = 12;

}  // namespace

void TimerFileName(const char* stem, const char* extension, uint32_t number, char* name) {
  CopyText(stem, name);
  if (number > 1) {
    char digits[DigitsCapacity];
    NumberToText(static_cast<int32_t>(number), digits);
    AppendText(name, digits);
  }
  AppendText(name, extension);
}

uint32_t TimerNumber() { return gTimer.Number == 0 ? 1 : gTimer.Number; }

void KeptCountFileName(char* name) { TimerFileName(KeptStem, KeptExtension, TimerNumber(), name); }

TimerSet KeptTimers() {
  TimerSet kept = 0;
  for (uint32_t number = 1; number <= MostTimers; ++number) {
    char name[TimerFileNameCapacity];
    TimerFileName(KeptStem, KeptExtension, number, name);
    char path[DataFilePathCapacity];
    DataFilePath(name, path);
    if (PlatformFileExists(path)) kept |= TimerBit(number);
  }
  return kept;
}

TimerChoice ChooseTimer(uint32_t asked, TimerSet kept) {
  if (asked != 0) {
    bool taken = asked <= MostTimers && (kept & TimerBit(asked)) && PlatformClaimTimer(asked);
    return {taken ? asked : NoTimer, 0};
  }
  uint32_t number = NoTimer;
  for (uint32_t n = 1; n <= MostTimers && number == NoTimer; ++n)
    if ((kept & TimerBit(n)) && PlatformClaimTimer(n)) number = n;
  for (uint32_t n = 1; n <= MostTimers && number == NoTimer; ++n)
    if (!(kept & TimerBit(n)) && PlatformClaimTimer(n)) number = n;
  TimerSet others = 0;
  for (uint32_t n = 1; n <= MostTimers; ++n)
    if ((kept & TimerBit(n)) && n != number && !PlatformTimerRunning(n)) others |= TimerBit(n);
  return {number, others};
}

void AppendTimerLabel(char* text) {
  uint32_t number = TimerNumber();
  if (number < 2 || number == NoTimer) return;
  char digits[DigitsCapacity];
  NumberToText(static_cast<int32_t>(number), digits);
  AppendText(text, " #");
  AppendText(text, digits);
}
