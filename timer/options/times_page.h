// The Times page: the three preset times, each as five unit fields.
#pragma once
#include <windows.h>
#include <cstdint>

INT_PTR CALLBACK TimesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Shows time (ms) in the fields firstId, firstId + 3, ... firstId + 12 (days, hours,
// minutes, seconds, milliseconds); a unit that is 0 leaves its field empty.
void SetTimeFields(HWND page, uint32_t time, int firstId);
