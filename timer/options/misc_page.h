// The Misc page: the on/off options, the update frequency, Help and Reset.
#pragma once
#include <windows.h>

INT_PTR CALLBACK MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
