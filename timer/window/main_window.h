// The timer's main window: its process-wide handles and flags, the window procedure and
// the window operations other areas call.
#pragma once
#include <windows.h>

#include <cstdint>

extern HINSTANCE Instance;   // the program's module
extern HWND MainWindow;      // the main window ("QuibTime")
extern HWND TooltipWindow;   // the one tooltip window of the process
extern HICON SmallIcon;      // icon 500 at 16 x 16 (window and tray)
extern uint32_t FullScreen;  // 1 while the window fills the screen
extern uint32_t OptionsOpen; // 1 while the options sheet is open
extern uint32_t AboutOpen;   // 1 while the About box is open

constexpr const char* MainWindowClass = "QuibTime";
constexpr const char* MainWindowTitle = "Quib";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs one main-window command (the low word of WM_COMMAND's wParam).
void OnCommand(HWND window, int id);

// Shows the control buttons, or hides them while the count runs with HideButtons set,
// then lays the display out again and repaints it whole.
void ApplyButtonVisibility(HWND window);
// Puts the buttons at their places for the window's DPI.
void PlaceButtons(HWND window);
// Adds the control id of parent to the tooltip window with text (kept by address).
void AddControlTooltip(HWND parent, int id, const char* text);
// WM_CREATE: the buttons, the tooltips, the first time text and the count thread.
void OnCreate(HWND window);

// Window modes.
void OnSize(HWND window, WPARAM sizeType);
void ApplyOnTop(HWND window, uint32_t onTop);
void ApplyTransparency(HWND window, uint32_t alpha);
void FullScreenLimits(MINMAXINFO* info);
void RebuildSystemMenu();
// 1 when window translucency can be offered: a version code the table names as having
// it (16, or above 18), or any Windows whose USER32 has SetLayeredWindowAttributes.
uint32_t TransparencyOffered(uint32_t versionCode, bool layeredWindows);
// True when USER32 exports SetLayeredWindowAttributes.
bool LayeredWindowsAvailable();
