// The size limits of the full-screen mode, computed for one monitor.
#pragma once
#include <windows.h>

// Fills info so that a maximised window's frame (frame pixels) and caption (caption
// pixels) lie outside monitor and its client area covers it exactly.
void FullScreenLimitsForMonitor(const RECT& monitor, int caption, int frame, MINMAXINFO* info);
