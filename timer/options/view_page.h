// The View page: display font, colours, transparency, time size and the two texts.
#pragma once
#include <windows.h>
#include <cstdint>

#include "shared.h"

INT_PTR CALLBACK ViewPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The transparency percentage shown for an Opacity (0 to 255, 255 opaque).
uint32_t OpacityToPercent(uint32_t opacity);
// The Opacity stored for a percentage: 0 gives 255 (opaque), 100 or more gives 5.
uint32_t PercentToOpacity(uint32_t percent);

// The system font dialog on the display font fields; 1 when a font was chosen.
int ChooseDisplayFont(HWND owner);
// The system colour dialog on colour; returns 0xFF000000 when nothing was chosen.
uint32_t ChooseDisplayColour(HWND owner, SharedWord& colour);
constexpr uint32_t NoColourChosen = 0xFF000000;
