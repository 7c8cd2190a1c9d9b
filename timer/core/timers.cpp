// Numbering the timers of a data folder and choosing what a start takes.
#include "timers.h"

#include "folders.h"
#include "platform.h"
#include "text.h"

TimerState gTimer{1};

namespace {

constexpr char KeptStem[] = "dQuibTimes";
constexpr char KeptExtension[] = ".dat";
constexpr uint32_t DigitsCapacity = 12;

bool SameLetters(char a, char b) { return (a | 0x20) == (b | 0x20); }

// The number that name gives as stem + number + extension (stem + extension: 1); 0 for any
// other name, a number this program does not write ("dQuibTimes1.dat", "dQuibTimes02.dat")
// included.
uint32_t NumberOfName(const char* name) {
  uint32_t at = 0;
  for (; KeptStem[at] != 0; ++at)
    if (!SameLetters(name[at], KeptStem[at])) return 0;
  uint32_t first = at;
  uint32_t number = 0;
  for (; name[at] >= '0' && name[at] <= '9' && at - first < 3; ++at) number = number * 10 + (name[at] - '0');
  bool digits = at != first;
  for (uint32_t i = 0; KeptExtension[i] != 0; ++i, ++at)
    if (!SameLetters(name[at], KeptExtension[i])) return 0;
  if (name[at] != 0) return 0;
  if (!digits) return 1;
  if (name[first] == '0' || number < 2 || number > MostTimers) return 0;
  return number;
}

void NoteKeptName(const char* name, void* context) {
  uint32_t number = NumberOfName(name);
  if (number != 0) *static_cast<TimerSet*>(context) |= TimerBit(number);
}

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

void KeptCountFileName(char* name) { TimerFileName(KeptStem, KeptExtension, gTimer.Number, name); }

TimerSet KeptTimers() {
  TimerSet kept = 0;
  char pattern[TimerFileNameCapacity];
  CopyText(KeptStem, pattern);
  AppendText(pattern, "*");
  AppendText(pattern, KeptExtension);
  PlatformListFiles(gFolders.Data, pattern, NoteKeptName, &kept);
  return kept;
}

TimerChoice ChooseTimer(uint32_t asked, TimerSet kept) {
  if (asked != 0) {
    bool taken = asked <= MostTimers && (kept & TimerBit(asked)) && PlatformClaimTimer(asked);
    return {taken ? asked : 0, 0};
  }
  uint32_t number = 0;
  for (uint32_t n = 1; n <= MostTimers && number == 0; ++n)
    if ((kept & TimerBit(n)) && PlatformClaimTimer(n)) number = n;
  for (uint32_t n = 1; n <= MostTimers && number == 0; ++n)
    if (!(kept & TimerBit(n)) && PlatformClaimTimer(n)) number = n;
  TimerSet others = 0;
  for (uint32_t n = 1; n <= MostTimers; ++n)
    if ((kept & TimerBit(n)) && n != number && !PlatformTimerRunning(n)) others |= TimerBit(n);
  return {number, others};
}

void AppendTimerLabel(char* text) {
  if (gTimer.Number < 2) return;
  char digits[DigitsCapacity];
  NumberToText(static_cast<int32_t>(gTimer.Number), digits);
  AppendText(text, " #");
  AppendText(text, digits);
}
