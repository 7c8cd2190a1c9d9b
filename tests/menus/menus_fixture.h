// Shared helpers of the menu, quick-set, tray and screen tests: the timer's state reset to
// its defaults, a real main window, message pumping, a watcher that answers modal
// windows, and screenshots.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Defaults of every setting, the built-in strings, a stopped count in the normal state.
void ResetTimerState();
// The main window as start-up makes it (created once, shown normally).
HWND TimerWindow();
// The main window with the state reset, restored to its normal size.
HWND RestoredTimerWindow();
// Dispatches the messages waiting in this thread's queue, for up to ms milliseconds.
void PumpMessages(DWORD ms = 50);
// Calls watch every 20 ms from the thread's modal loops (menus, dialogs) until it
// returns true or timeoutMs passes; returns whether it returned true.
// Run the modal code in run.
bool RunWhileWatching(const std::function<void()>& run, const std::function<bool()>& watch,
                      DWORD timeoutMs = 3000);
// The visible top-level window of this process with the given class, or nullptr.
HWND FindOwnWindow(const char* className);
// Saves the screen area of rect as name_<dpi>dpi.bmp in the working (build) folder; the
// test script turns every such file into a PNG.
void SaveScreenshot(const RECT& rect, const std::string& name);
