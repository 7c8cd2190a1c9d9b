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

// Whether two names are the same, letters in either case as the file system compares them.
bool SameName(const char* a, const char* b) {
  for (; *a != 0 || *b != 0; ++a, ++b)
    if ((*a | 0x20) != (*b | 0x20)) return false;
  return true;
}

// The number whose kept count's file has this name; 0 for any other name, a spelling this
// program does not write ("dQuibTimes1.dat", "dQuibTimes02.dat") included.
uint32_t NumberOfName(const char* name) {
  if (TextLength(name) < sizeof KeptStem - 1) return 0;
  uint32_t number = 0;
  for (const char* digit = name + sizeof KeptStem - 1; *digit >= '0' && *digit <= '9' && number <= MostTimers; ++digit)
    number = number * 10 + static_cast<uint32_t>(*digit - '0');
  if (number == 0) number = 1;
  if (number > MostTimers) return 0;
  char written[TimerFileNameCapacity];
  TimerFileName(KeptStem, KeptExtension, number, written);
  return SameName(name, written) ? number : 0;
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
