// Numbering the timers of a data folder and choosing what a start takes.
#include "timers.h"

#include "data_file.h"
#include "platform.h"
#include "text.h"

// Starts zeroed, with number 0 and empty names, for which the getters below give the first timer's
// names.
TimerState gTimer;

namespace {

constexpr char KeptStem[] = "dQuibTimes";
constexpr char KeptExtension[] = ".dat";
constexpr char TemporaryExtension[] = ".tmp";
constexpr char SettingsStem[] = "dQuib";
constexpr uint32_t DigitsCapacity = 12;

// name, or the first timer's while no number is set.
const char* NameOrFirst(const char* name, const char* first) { return name[0] != 0 ? name : first; }

}  // namespace

// name has TimerFileNameCapacity bytes: the longest stem here takes 10, a number at most 10, the
// extension 4 and the NUL 1, so 25 of the 32.
void TimerFileName(const char* stem, const char* extension, uint32_t number, char* name) {
  CopyText(stem, name);
  if (number > 1) {
    char digits[DigitsCapacity];
    NumberToText(static_cast<int32_t>(number), digits);
    AppendText(name, digits);
  }
  AppendText(name, extension);
}

void SetTimerNumber(uint32_t number) {
  // Set first, as TimerNumber reads it for the three names.
  gTimer.Number = number;
  TimerFileName(KeptStem, KeptExtension, TimerNumber(), gTimer.KeptName);
  TimerFileName(KeptStem, TemporaryExtension, TimerNumber(), gTimer.KeptTemporaryName);
  TimerFileName(SettingsStem, TemporaryExtension, TimerNumber(), gTimer.SettingsTemporaryName);
}

uint32_t TimerNumber() { return gTimer.Number == 0 ? 1 : gTimer.Number; }

const char* KeptCountName() { return NameOrFirst(gTimer.KeptName, "dQuibTimes.dat"); }
const char* KeptCountTemporaryName() { return NameOrFirst(gTimer.KeptTemporaryName, "dQuibTimes.tmp"); }
const char* SettingsTemporaryName() { return NameOrFirst(gTimer.SettingsTemporaryName, "dQuib.tmp"); }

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
    // The range test comes first because TimerBit may shift by 31 at most. The claim comes last,
    // so that a number without a kept count is not claimed.
    bool taken = asked <= MostTimers && (kept & TimerBit(asked)) && PlatformClaimTimer(asked);
    return {taken ? asked : NoTimer, 0};
  }
  uint32_t number = NoTimer;
  // A claim holds until the process ends, so both loops stop at the first that succeeds. With
  // counts 1 and 3 kept and timer 1 running, this loop takes 3; with nothing kept, the next one
  // takes the first free number.
  for (uint32_t n = 1; n <= MostTimers && number == NoTimer; ++n)
    if ((kept & TimerBit(n)) && PlatformClaimTimer(n)) number = n;
  for (uint32_t n = 1; n <= MostTimers && number == NoTimer; ++n)
    if (!(kept & TimerBit(n)) && PlatformClaimTimer(n)) number = n;
  TimerSet others = 0;
  // Asks whether a timer runs instead of claiming its number, which stays free for the process
  // that is to bring the count back.
  for (uint32_t n = 1; n <= MostTimers; ++n)
    if ((kept & TimerBit(n)) && n != number && !PlatformTimerRunning(n)) others |= TimerBit(n);
  return {number, others};
}

void AppendTimerLabel(char* text) {
  uint32_t number = TimerNumber();
  // NoTimer is the largest uint32_t, so the test for 2 and up does not keep it out.
  if (number < 2 || number == NoTimer) return;
  char digits[DigitsCapacity];
  NumberToText(static_cast<int32_t>(number), digits);
  AppendText(text, " #");
  AppendText(text, digits);
}
