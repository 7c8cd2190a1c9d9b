/*
 * Copies the window's area below the buttons from the screen into a 32-bit bitmap and judges by
 * its black and near-white pixels whether a time is visible. It reads the screen itself, so
 * whatever covers the window is counted too.
 */
#include "screen_probe.h"


namespace {
constexpr int ButtonStrip = 32;  // the timer's buttons stand in the top 30 pixels
}

bool ShowsPaintedTime(HWND window) {
  RECT client;
  if (!GetClientRect(window, &client)) return false;
  POINT origin{0, ButtonStrip};
  ClientToScreen(window, &origin);
  int width = client.right, height = client.bottom - ButtonStrip;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  // GDI may batch its drawing, so the copy must be flushed before the bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  int black = 0, bright = 0, all = width * height;
  for (int i = 0; i < all; i++) {
    DWORD p = pixels[i] & 0xFFFFFF;
    if (p == 0) black++;
    else if ((p & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) > 0xC0) bright++;
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // Black must exceed 40 percent: an area of 165 by 60 has 9,900 pixels and needs at least 3,961
  // black ones.
  return black * 10 > all * 4 && bright >= 3;
}
