// Start-up of the timer: its folders, strings, settings, command line and main window.
#pragma once
#include <windows.h>

#include <cstdint>

#include "timers.h"

// Declares the window class "QuibTime".
void RegisterMainWindowClass();
// Creates the main window, 165 x 120, centred on the primary screen.
HWND CreateMainWindow();
// Everything before the message loop; returns the main window, or nullptr when this start
// was made to bring back a kept count that another timer has taken up, or that is gone.
HWND StartUp();
// Shows the main window at the stored placement (RememberPosition) or where it was made,
// moved clear of other timers' windows.
void PlaceMainWindow(HWND window);
// Starts one more Quib.exe ("/k=n") for each kept count of the set. They need not wait for
// each other: each opens at its kept place or, without one, at a place its number gives.
void StartKeptTimers(TimerSet kept);

// The message loop's keys: the command a key-down of virtual key posts, or 0.
struct KeyAction {
  UINT message;  // WM_COMMAND, WM_LBUTTONUP or WM_RBUTTONUP; 0 for none
  int command;   // the command id for WM_COMMAND
};
KeyAction KeyCommand(WPARAM virtualKey, bool controlDown);
// Runs the message loop until the quit message.
void RunMessageLoop(HWND window);
// One message of the loop: keys become commands, the rest is dispatched.
void HandleLoopMessage(HWND window, MSG& message);
