// The count thread, the time-up sequence and the time-up window.
#pragma once
#include <windows.h>

// Starts the count thread, once per process and detached, for mainWindow. A later call
// only points the running thread at a new main window.
void StartCountThread(HWND mainWindow);
// Ends the count thread's wait at once, so that it works out its next pass anew: after a
// start, a new time or a new pace (resolution, UpdateFrequency). Any thread.
void WakeCountThread();

// The step after a time-up: the then-action, and for one other than Stop a posted StartStop.
void ContinueAfterTimeUp(HWND mainWindow);

// Opens the time-up window on a thread of its own: shows the one made ahead for
// mainWindow, or makes one now. continuing: the count goes on by itself (the window then
// closes by itself after 3 seconds).
void StartTimeUpWindow(HWND mainWindow, bool continuing);
// Makes the next time-up window ahead, hidden, on a thread of its own, unless one is
// ready for mainWindow or being made. The count thread calls it while a count runs.
void PrepareTimeUpWindow(HWND mainWindow);

// Posts a main-window command (StartStop, TerminateSound, DoAlarmAction).
void PostMainCommand(HWND mainWindow, int id);
