// Reads a window's pixels back from the screen.
#pragma once
#include <windows.h>

// True once the client area below the button strip shows a painted time: mostly the
// background colour (black) with some text pixels (near white).
bool ShowsPaintedTime(HWND window);
