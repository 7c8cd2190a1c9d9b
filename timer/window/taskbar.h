// The taskbar button: the count's progress (ITaskbarList3, Windows 7 and later, found at
// its first use) and its flashing at a time-up.
#pragma once
#include <windows.h>
#include <shobjidl.h>

#include <cstdint>

using FlashCall = BOOL(WINAPI*)(PFLASHWINFO info);

// Main thread only.
struct TaskbarState {
  UINT ButtonCreated;   // the shell's registered "TaskbarButtonCreated"; 0 before the class
  bool ButtonMade;      // the shell said the window's button exists
  bool Missing;         // the interface cannot be had here: the button shows no progress
  // The button's interface, found the first time there is progress to show once the
  // button exists; tests put a recorder here.
  ITaskbarList3* List;
  TBPFLAG ShownState;     // what the button shows now
  uint32_t ShownDone;     // the ms passed that it shows
  bool Ticking;           // the progress timer runs (a count down that runs)
  bool Flashing;          // flashing until the time-up is answered
  FlashCall Flash;        // nullptr: FlashWindowEx; tests put a recorder here
};
extern TaskbarState gTaskbar;

// WM_TIMER id of the progress timer: once a second while a count down runs.
constexpr UINT_PTR ProgressTimer = 1;
constexpr UINT ProgressInterval = 1000;

// RegisterTaskbarButtonCreated, called with the window class, learns the message's number.
void RegisterTaskbarButtonCreated();
bool IsTaskbarButtonCreated(UINT message);
// The button was made (again, after the window left the tray or Explorer restarted): it
// shows nothing yet, so the count's progress is shown anew.
void OnTaskbarButtonCreated(HWND window);
// Shows the count on the button as it is now: a count down's time passed of the time set,
// paused while it is stopped; a pending time-up in the error state; nothing for a count
// reset or counting up. Stops a time-up's flashing once it is answered. Called after
// every command, at a time-up and by the progress timer; does nothing where the button or
// the interface is missing, and calls the button only when what it shows changes.
void ShowCountOnTaskbar(HWND window);
// A time-up: the button flashes, until the time-up is answered when it awaits an answer,
// otherwise until the window comes to the front.
void FlashForTimeUp(HWND window, bool awaitsAnswer);
