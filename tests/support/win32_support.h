// What the in-process Win32 tests share: the message pump, the window finder and the
// screen capture with its screenshots.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// ---- Message pump ----
// One message as the test's thread handles it; nullptr: TranslateMessage and
// DispatchMessage. The main-window tests pass the program's own loop step.
using MessageStep = void (*)(MSG& message);
// Handles this thread's messages until done() holds or timeoutMs has passed, waiting for
// new ones in between; says whether done() held. The quit message is passed over.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, MessageStep step = nullptr);
// Handles this thread's messages for ms milliseconds.
void PumpFor(DWORD ms, MessageStep step = nullptr);

// ---- Window finder ----
// What a top-level window must be to be found; a field left empty matches every window.
struct WindowQuery {
  DWORD thread = 0;               // only this thread's windows; 0: every window of the desktop
  DWORD process = 0;              // only this process's windows; 0: any process
  const char* className = nullptr;
  const char* title = nullptr;
  HWND owner = nullptr;           // only windows owned by this one
  int control = 0;                // only windows with a child of this id
  bool visibleOnly = true;
  bool (*matches)(HWND window) = nullptr;  // a last test of its own
};
// The first window that answers the query, or nullptr.
HWND FindTopWindow(const WindowQuery& query);
// How many windows answer it.
int CountTopWindows(const WindowQuery& query);

// ---- Text ----
// The width in pixels of text in control's own font (its WM_GETFONT, else the system font
// it then draws with).
int ControlTextWidth(HWND control, const wchar_t* text);

// ---- Screen capture ----
// A copy of an area as 32-bit pixels (0x00RRGGBB), top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;
  bool empty() const { return data.empty(); }
  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
  // Pixels of colour (0x00RRGGBB) in the rectangle.
  int Count(uint32_t colour, RECT area) const;
  // Writes the pixels as a 32-bit BMP file; false when it could not be written whole.
  bool SaveBmp(const std::string& path) const;
};
// The area (x, y, width, height) of a device context.
Pixels CaptureDc(HDC source, int x, int y, int width, int height);
// The part of area that lies on the screen (a copy beyond it comes back black).
Pixels CaptureScreen(const RECT& area);
// What the screen shows of window, frame included.
Pixels CaptureWindowOnScreen(HWND window);
// The client area and the whole window (frame and caption) as the window draws them.
Pixels CaptureClient(HWND window);
Pixels CaptureWholeWindow(HWND window);
Pixels CaptureBitmap(HBITMAP bitmap);
// A COLORREF (0x00BBGGRR) as the pixels hold it (0x00RRGGBB).
uint32_t AsPixel(COLORREF colour);
// The icon drawn at size x size on white.
Pixels DrawnIcon(HICON icon, int size);
// The pixels that icon group id of module covers when drawn at size x size on white; 0
// when it cannot be loaded at that size.
int IconPixelsDrawn(HMODULE module, int id, int size);
