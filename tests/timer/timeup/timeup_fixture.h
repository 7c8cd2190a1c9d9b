// A timer for the time-up tests: the timer's main window, with the commands it receives
// recorded on their way in, the settings and strings loaded in a scratch folder, and the
// count thread that the window starts.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "main_window.h"
#include "win32_support.h"

struct LoggedCommand {
  int id;
  uint32_t tick;    // when the window handled it
  uint32_t posted;  // for a posted command, when it was posted (its message time)
};
// Every WM_COMMAND the main window received, in order.
extern std::vector<LoggedCommand> CommandLog;
// The flash phase the main window's last paint showed, and how many paints it has had.
extern uint32_t PaintedFlashPhase;
extern int PaintCount;

// A scratch folder of this test process (ends in a backslash).
std::string ScratchFolder();
// The first time: loads the strings and defaults, makes the main window and starts the
// count thread. Every time: stops any count and alarm, sets the settings the tests start
// from (count down 3 s, no action, no window, no repetitions) and clears the log.
void ResetTestTimer();

// Handles messages until done() holds; says whether it held. Something that must happen
// is given three times timeoutMs: on a loaded machine Wine can be seconds late in closing
// a window without a window manager. The wait ends as soon as done() holds, once the
// messages waiting then are handled too: the count thread posts its commands before it
// sets the state that tells of them (the action of a time-up before TimeUpPending).
bool WaitUntil(const std::function<bool()>& done, uint32_t timeoutMs);

int CommandCount(int id);
// Sets a set time of ms (3 s or more) and starts the count through StartStop.
void StartCountOf(uint32_t ms);
// The time text as the display would paint it now.
std::string CurrentTimeText();

// Saves what the screen shows of window as a BMP file in the current folder (the test's
// build folder) and returns the pixels; empty when it failed.
Pixels SaveScreenshot(HWND window, const std::string& fileName);

// Writes bytes to path; returns whether all were written.
bool WriteFileBytes(const std::string& path, const void* bytes, size_t size);
// A short silent PCM wave file and a one-note MIDI file.
bool WriteWaveFile(const std::string& path);
bool WriteMidiFile(const std::string& path);
