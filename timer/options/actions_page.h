// The Actions page: how a count runs and what happens at time-up.
#pragma once
#include <windows.h>

INT_PTR CALLBACK ActionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The open-file dialog; path (600 bytes) is the starting point and receives the choice.
// filter: pairs of ASCII texts, each ended by a NUL, 128 characters at most. Returns
// non-zero when a file was chosen.
BOOL ChooseAlarmFile(HWND owner, char* path, const char* filter);
// The shell's folder browser; path (600 bytes) receives the folder. 1 when one was chosen.
int ChooseAlarmFolder(HWND owner, char* path);
