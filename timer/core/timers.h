// The timers that share a data folder. Each running Quib.exe is one timer with a number of
// its own, from 1 up: the first keeps its count in "dQuibTimes.dat" as a lone timer always
// has, timer n in "dQuibTimes<n>.dat". A number is held by the process that claimed it for
// as long as that process runs (PlatformClaimTimer), so two timers never take the same
// number and never write the same file.
#pragma once
#include <cstdint>

constexpr uint32_t MostTimers = 32;
// A set of timer numbers: bit n - 1 stands for number n.
using TimerSet = uint32_t;
constexpr TimerSet TimerBit(uint32_t number) { return TimerSet{1} << (number - 1); }

// Room for a file name of the data folder made from a stem, a number and an extension.
constexpr uint32_t TimerFileNameCapacity = 32;

struct TimerState {
  // This timer's number, 1 to MostTimers; 0 before start-up has claimed one, taken as the
  // first; NoTimer when every number was taken: such a timer keeps no count and saves no
  // settings, so that it writes no file another timer writes.
  uint32_t Number;
  // The names of its files, made from the number when it is set (SetTimerNumber); the
  // data files' writer thread takes them by their address, so they live with the process.
  char KeptName[TimerFileNameCapacity];           // "dQuibTimes<n>.dat"
  char KeptTemporaryName[TimerFileNameCapacity];  // "dQuibTimes<n>.tmp"
  char SettingsTemporaryName[TimerFileNameCapacity];  // "dQuib<n>.tmp"
};
extern TimerState gTimer;
constexpr uint32_t NoTimer = 0xFFFFFFFF;
// Sets this timer's number and its files' names; start-up, before anything is kept or saved.
void SetTimerNumber(uint32_t number);
// The number this timer's files and texts carry: 1 while none is set.
uint32_t TimerNumber();
// This timer's files: the kept count's and the temporary files through which it writes
// the kept count and the settings ("dQuibTimes.dat", "dQuibTimes.tmp" and "dQuib.tmp" for
// timer 1 and while no number is set).
const char* KeptCountName();
const char* KeptCountTemporaryName();
const char* SettingsTemporaryName();
// name = stem, the timer's number unless it is 1, and extension: ("dQuibTimes", ".dat")
// gives "dQuibTimes.dat" for timer 1 and "dQuibTimes3.dat" for timer 3.
void TimerFileName(const char* stem, const char* extension, uint32_t number, char* name);

// The numbers whose kept counts lie in the data folder.
TimerSet KeptTimers();

// What a start takes: the number it claimed, and the kept counts it brings back in timers
// of their own.
struct TimerChoice {
  uint32_t number;   // NoTimer: none (every number taken, or the kept count asked for is gone)
  TimerSet others;   // kept counts no running timer holds, each for a Quib.exe of its own
};
// asked: the kept count this start was made for (the command line's /k=n), or 0. Asked for
// one, it claims that number when its count is kept and no timer holds it, or nothing.
// Otherwise it claims the first kept count no timer holds, or else the first free number,
// and names the other kept counts no timer holds.
TimerChoice ChooseTimer(uint32_t asked, TimerSet kept);

// The display texts of a timer but the first carry its number, so that timers side by
// side can be told apart: appends " #n" to text for timer n of 2 and up.
void AppendTimerLabel(char* text);
