// What the main-window tests share: a fresh main window per test, the message pump, the
// hand-moved tick and pixel reading from the off-screen bitmap and the window.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

extern uint32_t TestTick;  // what PlatformTick returns

// Dispatches pending messages (through the program's own loop step) for about ms.
void Pump(int ms = 30);
// Sends a WM_COMMAND with id to the window and pumps.
void RunCommand(HWND window, int id);
// Resizes window so that its client area is width x height.
void SetClientSize(HWND window, int width, int height);
std::string WindowText(HWND window);

// A copy of a device context's area as 32-bit pixels (0x00RRGGBB), top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;
  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
  // Pixels of colour (0x00RRGGBB) in the rectangle.
  int Count(uint32_t colour, RECT area) const;
  bool SaveBmp(const std::string& path) const;
};
Pixels ReadBitmap(HBITMAP bitmap);
Pixels ReadWindowClient(HWND window);
// The whole window, frame and caption included.
Pixels ReadWholeWindow(HWND window);
// A COLORREF (0x00BBGGRR) as the pixels hold it (0x00RRGGBB).
uint32_t AsPixel(COLORREF colour);

