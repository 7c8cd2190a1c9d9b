// Sleep and resume of the machine, and changes of its clock, as the count sees them.
#pragma once
#include <windows.h>

// Reads the tick and the wall clock together, to compare them with at the next resume.
// Called when the window is made, when the machine goes to sleep and when the clock is set.
void AnchorClocks();
// WM_POWERBROADCAST: at the resume a running count is brought to the wall clock, so that a
// sleep the tick did not count passes for the count too (an end passed in it has its
// time-up at once, saying when it was due).
void OnPowerBroadcast(HWND window, WPARAM event);
// WM_TIMECHANGE: the clock was set. The count goes on by the tick, unchanged; the kept
// count is written anew by the new clock.
void OnTimeChange();
