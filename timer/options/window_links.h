// The main window's side that the option pages and the About box use.
#pragma once
#include <windows.h>
#include <cstdint>

extern HINSTANCE Instance;
extern HWND MainWindow;
extern HWND TooltipWindow;  // the one tooltip window of the process
extern uint32_t OptionsOpen;
extern uint32_t AboutOpen;
// Adds control id of parent to the main window's tooltip window with text (kept by address).
void AddControlTooltip(HWND parent, int id, const char* text);
