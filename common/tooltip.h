// Tooltips for dialog and window controls, in one tooltip window that the caller owns.
#pragma once
#include <windows.h>

// A top-most tooltip window that always shows its tips; nullptr when it cannot be made.
HWND CreateTooltipWindow(HINSTANCE instance);
// Adds control id of parent to tooltips with text (kept by address, so it must stay valid).
// Nothing happens when either window is missing.
void AddControlTooltip(HWND tooltips, HWND parent, int id, const char* text);
// The tooltip window keeps a copy of each text. Gives every tool that AddControlTooltip
// added the text now at the address it was added with (for texts changed in place).
void RenewTooltipTexts(HWND tooltips);
