// Shared helpers of the menu, quick-set, tray and screen tests: the timer's state as these
// tests start from it, a real main window, a watcher that answers modal windows, and
// screenshots named by the screen's DPI. The pump, finder and capture are the tests'
// shared ones (win32_support.h).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "timer_reset.h"
#include "win32_support.h"

// ResetTimerState, with translucency offered and the set time selected.
void ResetMenuTestState();
// The main window as start-up makes it (created once, shown normally).
HWND TimerWindow();
// The main window with the state reset, restored to its normal size.
HWND RestoredTimerWindow();
// Calls watch every 20 ms from the thread's modal loops (menus, dialogs) until it
// returns true or timeoutMs passes; returns whether it returned true.
// Run the modal code in run.
bool RunWhileWatching(const std::function<void()>& run, const std::function<bool()>& watch,
                      DWORD timeoutMs = 3000);
// A top-level window of this thread with the given class (a visible one unless told),
// or nullptr.
HWND FindOwnWindow(const char* className, bool visibleOnly = true);
// Saves the screen area of rect as name_<dpi>dpi.bmp in the working (build) folder; the
// test script turns every such file into a PNG.
void SaveScreenshot(const RECT& rect, const std::string& name);
