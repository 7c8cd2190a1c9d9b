// The timer's command-line options: a time, a direction, auto-start and a time-up text.
#pragma once
#include <cstdint>

// What the command line asked of the count, besides what it set in the settings.
struct CommandLineRequest {
  bool start;           // start the count once the main window exists ("g")
  bool timeGiven;       // a time: the count starts afresh with it
  bool directionGiven;  // "b" or "f": the direction below, also put in the settings
  uint32_t direction;   // CountUp or CountDown
  // "/k=n": the kept count of timer n, which this start was made to bring back (the first
  // start after a restart starts one Quib.exe so for each kept count but its own); 0: none.
  uint32_t keptTimer = 0;
};
// Applies the process command line to the settings and the count and says what it asked.
CommandLineRequest ApplyCommandLine();
