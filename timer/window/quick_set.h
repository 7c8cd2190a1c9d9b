// The left click on the display: acknowledges a waiting time-up, or opens the quick-set
// grid of twelve durations under the pointer.
#pragma once
#include <windows.h>

#include <cstdint>

// WM_LBUTTONUP of the main window (also the Q key).
void OnLeftButtonUp(HWND window);
// The quick-set dialog (template 1006) modally over owner; returns the chosen button's id
// (1200 + minutes), or 2 for Cancel and Escape.
uint32_t ShowQuickSet(HWND owner);
// Sets the time of the chosen button id and starts the count if asked to.
void ApplyQuickSetChoice(HWND window, uint32_t id);
