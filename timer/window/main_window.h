// The timer's main window: its process-wide handles and flags, the window procedure and
// the window operations the window's own files call.
#pragma once
#include "timer_window.h"
#include <windows.h>

#include <cstdint>

#include "shared.h"

// The main window's state. The main thread writes it; the count thread reads State
// through the platform seam.
struct MainWindowState {
  HINSTANCE Instance;   // the program's module
  HWND Main;            // the main window ("QuibTime")
  HWND Tooltips;        // the one tooltip window of the process
  HICON SmallIcon;      // icon 500 at 16 x 16 (window and tray)
  UINT TaskbarCreated;  // the shell's registered "TaskbarCreated" message; 0 before the class
  uint32_t FullScreen;  // 1 while the window fills the screen
  SharedWord State;     // WindowNormal, WindowMinimised or WindowInTray (platform.h)
};
extern MainWindowState gWindow;

// Inline, so that the program holds one copy of each text, not one for each file using it.
inline constexpr const wchar_t* MainWindowClass = TimerWindowClass;
inline constexpr char MainWindowTitle[] = "Quib";
// The caption of the About button and menu entry: a fixed text, whatever the strings file says.
inline constexpr char AboutCaption[] = "About";
// The timer's name: "Quib", "Quib #2" for timer 2 of several (timers.h).
constexpr uint32_t TimerNameCapacity = 16;
void TimerName(char* name);
// Sets the main window's title to text followed by the timer's number for a timer but the
// first ("4:35 #2"); any thread.
void SetTimerTitle(HWND window, const char* text);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs one main-window command (the low word of WM_COMMAND's wParam).
void OnCommand(HWND window, int id);

// Shows the control buttons, or hides them while the count runs with HideButtons set,
// then lays the display out again and repaints it whole.
void ApplyButtonVisibility(HWND window);
// Puts the buttons at their places for the window's DPI.
void PlaceButtons(HWND window);
// Gives the buttons their captions from the strings table as it is now.
void RenewButtonCaptions(HWND window);
// WM_CREATE: the buttons, the tooltips, high contrast as the system has it, the first time
// text and the count thread.
void OnCreate(HWND window);

// Window modes.
void OnSize(HWND window, WPARAM sizeType);
void ApplyOnTop(HWND window, uint32_t onTop);
void ApplyTransparency(HWND window, uint32_t alpha);
void FullScreenLimits(MINMAXINFO* info);
// Puts Start/Stop and Reset at the end of the system menu; only when the entry the menu
// shows changes, so that a system menu the user has open is not torn down every pass.
void RebuildSystemMenu();
// The same whether or not the entry changes: the strings the menu shows were reloaded.
void RenewSystemMenu();
// 1 when window translucency can be offered: a version code the table names as having
// it (16, or above 18), or any Windows whose USER32 has SetLayeredWindowAttributes.
uint32_t TransparencyOffered(uint32_t versionCode, bool layeredWindows);
// True when USER32 exports SetLayeredWindowAttributes.
bool LayeredWindowsAvailable();
