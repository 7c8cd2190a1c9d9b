/*
 * Drives a window under test and copies what it shows into plain pixels. PlatformTick returns
 * TestTick, which moves only when code changes it, while Pump measures its wait with the real tick
 * count. The Read functions each obtain a device context and hand it to ReadDc, which does the
 * copying, and Pixels then counts colours or saves the result.
 */
#include "window_test_support.h"

#include <cstdio>

#include "main_window.h"
#include "startup.h"
#include "bmp_file.h"

uint32_t TestTick = 1000000;
uint32_t PlatformTick() { return TestTick; }

void Pump(int ms) {
  DWORD until = GetTickCount() + static_cast<DWORD>(ms);
  MSG message;
  do {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A quit message is taken off the queue and dropped, so it cannot end a message loop that
      // runs later on this thread.
      if (message.message == WM_QUIT) continue;
      HandleLoopMessage(Window.Main, message);
    }
    Sleep(1);
  } while (static_cast<int>(until - GetTickCount()) > 0);
}

void RunCommand(HWND window, int id) {
  SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
  Pump();
}

void SetClientSize(HWND window, int width, int height) {
  // The frame is measured again on each try, as its size can change with the window's, for
  // instance when a menu bar wraps.
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    int w = (outer.right - outer.left) + width - client.right;
    int h = (outer.bottom - outer.top) + height - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(10);
    GetClientRect(window, &client);
    if (client.right == width && client.bottom == height) return;
  }
}

std::string WindowText(HWND window) {
  char text[300] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Right and bottom are exclusive and cut to the image; left and top are not cut and must not be
// negative.
int Pixels::Count(uint32_t colour, RECT area) const {
  int n = 0;
  for (int y = area.top; y < area.bottom && y < height; ++y)
    for (int x = area.left; x < area.right && x < width; ++x)
      if (At(x, y) == colour) ++n;
  return n;
}

bool Pixels::SaveBmp(const std::string& path) const {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A negative height marks the rows as top first, the order data holds them in.
  info.biHeight = -height;
  info.biPlanes = 1;
  info.biBitCount = 32;
  return WriteBmpFile(path.c_str(), info, data.data());
}

namespace {

Pixels ReadDc(HDC source, int width, int height) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.data.resize(static_cast<size_t>(width) * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC copyDc = CreateCompatibleDC(source);
  HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  // GDI may batch the BitBlt; the flush completes it before the bits are read directly.
  GdiFlush();
  const uint32_t* from = static_cast<const uint32_t*>(bits);
  // The top byte of a 32-bit GDI pixel carries no colour, so it is cleared to let At compare equal
  // to 0x00RRGGBB.
  for (size_t i = 0; i < pixels.data.size(); ++i) pixels.data[i] = from[i] & 0xFFFFFF;
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(copyDc, previous);
  DeleteObject(copy);
  DeleteDC(copyDc);
  return pixels;
}

}  // namespace

// The bitmap must not be selected into another device context, or SelectObject fails here.
Pixels ReadBitmap(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  Pixels pixels = ReadDc(dc, info.bmWidth, info.bmHeight);
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

Pixels ReadWindowClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Pixels pixels = ReadDc(dc, client.right, client.bottom);
  ReleaseDC(window, dc);
  return pixels;
}

// Swaps red and blue: RGB(255, 128, 0) is 0x0080FF as a COLORREF and becomes 0xFF8000.
uint32_t AsPixel(COLORREF colour) {
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}


Pixels ReadWholeWindow(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  HDC dc = GetWindowDC(window);
  Pixels pixels = ReadDc(dc, outer.right - outer.left, outer.bottom - outer.top);
  ReleaseDC(window, dc);
  return pixels;
}
