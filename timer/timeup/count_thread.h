// The count thread, the time-up sequence and the time-up window.
#pragma once
#include <windows.h>

// Starts the count thread, once per process and detached, for mainWindow. A later call
// only points the running thread at a new main window.
void StartCountThread(HWND mainWindow);

// The step after a time-up: the then-action, and for one other than Stop a posted StartStop.
void ContinueAfterTimeUp(HWND mainWindow);

// Opens the time-up window on a thread of its own. continuing: the count goes on by
// itself (the window then closes by itself after 3 seconds).
void StartTimeUpWindow(HWND mainWindow, bool continuing);

// Posts a main-window command (StartStop, TerminateSound, DoAlarmAction).
void PostMainCommand(HWND mainWindow, int id);
