// The message pump, the window finder and the screen capture of the Win32 tests.
#include "win32_support.h"

#include "bmp_file.h"

// ---- Message pump ----

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, MessageStep step) {
  // The waits below are unsigned differences from this tick, so they stay right when the tick
  // count wraps: from 0xFFFFFFF0 to 0x00000010 is 32 ms.
  DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      if (step) {
        step(message);
      } else {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
    // Asked once the queue is empty and before the time is checked, so a condition met at the last
    // moment still counts. With timeoutMs 0 the waiting messages are handled and done() is asked
    // once.
    if (done()) return true;
    DWORD waited = GetTickCount() - start;
    if (waited >= timeoutMs) return false;
    DWORD left = timeoutMs - waited;
    // Wakes after 5 ms even without a message, because done() may depend on something that posts
    // none, such as another thread. The shorter wait near the end keeps to the timeout.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 5 ? left : 5, QS_ALLINPUT);
  }
}

// The condition never holds, so the timeout alone ends the pumping and the result has no meaning.
void PumpFor(DWORD ms, MessageStep step) { PumpUntil([] { return false; }, ms, step); }

// ---- Window finder ----

namespace {

// A window passes when no field that is set rules it out. The query's own test runs last and so
// sees only windows that passed the rest.
bool Answers(HWND window, const WindowQuery& query) {
  if (query.visibleOnly && !IsWindowVisible(window)) return false;
  if (query.process) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != query.process) return false;
  }
  if (query.className) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, query.className) != 0) return false;
  }
  if (query.title) {
    char title[256] = "";
    // For a window of this process the call sends WM_GETTEXT, so a window of another thread
    // answers only while that thread handles messages.
    GetWindowTextA(window, title, sizeof title);
    if (lstrcmpA(title, query.title) != 0) return false;
  }
  if (query.owner && GetWindow(window, GW_OWNER) != query.owner) return false;
  // GetDlgItem looks at direct children only, not at controls nested deeper.
  if (query.control && !GetDlgItem(window, query.control)) return false;
  return !query.matches || query.matches(window);
}

// Handed through the enumeration as its LPARAM. With all false the enumeration ends at the first
// match, so count is then 0 or 1.
struct Search {
  const WindowQuery* query;
  HWND first;
  int count;
  bool all;
};

// TRUE asks for the next window and FALSE ends the enumeration, so a window that does not answer
// must return TRUE.
BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  if (!Answers(window, *search->query)) return TRUE;
  if (!search->first) search->first = window;
  ++search->count;
  return search->all ? TRUE : FALSE;
}

// Both enumerations return only after the last call of Visit, so a pointer to the local search
// stays valid throughout.
Search Run(const WindowQuery& query, bool all) {
  Search search{&query, nullptr, 0, all};
  if (query.thread) {
    EnumThreadWindows(query.thread, Visit, reinterpret_cast<LPARAM>(&search));
  } else {
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  }
  return search;
}

}  // namespace

HWND FindTopWindow(const WindowQuery& query) { return Run(query, false).first; }

int CountTopWindows(const WindowQuery& query) { return Run(query, true).count; }

// ---- Screen capture ----

int Pixels::Count(uint32_t colour, RECT area) const {
  // The right and bottom edges are exclusive and cut to the image; left and top must not be
  // negative, as At checks no bounds.
  int n = 0;
  for (int y = area.top; y < area.bottom && y < height; ++y)
    for (int x = area.left; x < area.right && x < width; ++x)
      if (At(x, y) == colour) ++n;
  return n;
}

bool Pixels::SaveBmp(const std::string& path) const {
  if (empty()) return false;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = -height;  // top-down rows
  info.biPlanes = 1;
  // At four bytes a pixel the rows need no padding, so the packed vector can be written as it is.
  info.biBitCount = 32;
  // Opaque, so that viewers do not take the image for transparent.
  std::vector<uint32_t> opaque(data);
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
  return WriteBmpFile(path.c_str(), info, opaque.data());
}

// Copies through a DIB section, whose memory can be read directly. An empty result stands for an
// empty area or a failed allocation.
Pixels CaptureDc(HDC source, int x, int y, int width, int height) {
  Pixels pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, which is the order At relies on.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC copyDc = CreateCompatibleDC(source);
  HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copyDc || !copy || !bits) {
    if (copy) DeleteObject(copy);
    if (copyDc) DeleteDC(copyDc);
    return pixels;
  }
  HGDIOBJ previous = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, width, height, source, x, y, SRCCOPY);
  // GDI may batch drawing calls. Without the flush the bits could be read before the copy has
  // reached them.
  GdiFlush();
  pixels.width = width;
  pixels.height = height;
  pixels.data.resize(static_cast<size_t>(width) * height);
  const uint32_t* from = static_cast<const uint32_t*>(bits);
  // The fourth byte is not part of the colour; cleared, a pixel compares directly with 0x00RRGGBB.
  for (size_t i = 0; i < pixels.data.size(); ++i) pixels.data[i] = from[i] & 0xFFFFFF;
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(copyDc, previous);
  DeleteObject(copy);
  DeleteDC(copyDc);
  return pixels;
}

Pixels CaptureScreen(const RECT& area) {
  // These metrics describe the primary monitor, with its origin at 0, 0. An area from x = -10 to
  // 90 is cut to 0 to 90 and comes back 90 pixels wide.
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, rect{};
  if (!IntersectRect(&rect, &area, &screen)) return {};
  HDC screenDc = GetDC(nullptr);
  Pixels pixels = CaptureDc(screenDc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  ReleaseDC(nullptr, screenDc);
  return pixels;
}

int ControlTextWidth(HWND control, const wchar_t* text) {
  HDC dc = GetDC(control);
  HGDIOBJ previous = nullptr;
  // A null answer means the control has no font of its own; the fresh context then already holds
  // the system font.
  if (auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  if (previous) SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size.cx;
}

// Reads the screen and not the window, so whatever covers the window is in the picture, and parts
// off the screen are missing.
Pixels CaptureWindowOnScreen(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return CaptureScreen(rect);
}

Pixels CaptureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  Pixels pixels = CaptureDc(dc, 0, 0, client.right, client.bottom);
  ReleaseDC(window, dc);
  return pixels;
}

Pixels CaptureWholeWindow(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  HDC dc = GetWindowDC(window);
  // The window context has its origin at the frame's corner, so only the size is taken from the
  // screen rectangle.
  Pixels pixels = CaptureDc(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
  ReleaseDC(window, dc);
  return pixels;
}

Pixels CaptureBitmap(HBITMAP bitmap) {
  BITMAP info{};
  // If this fails, info keeps its zeros and CaptureDc returns an empty picture.
  GetObjectA(bitmap, sizeof info, &info);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // A bitmap can be selected into only one context at a time, so the caller must not have it
  // selected elsewhere. It stays the caller's to delete.
  HGDIOBJ previous = SelectObject(dc, bitmap);
  Pixels pixels = CaptureDc(dc, 0, 0, info.bmWidth, info.bmHeight);
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Swaps red and blue: RGB(255, 128, 0) is 0x000080FF as a COLORREF and becomes 0x00FF8000.
uint32_t AsPixel(COLORREF colour) {
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

Pixels DrawnIcon(HICON icon, int size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, because a new memory context holds a monochrome bitmap and
  // would give a monochrome copy.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  Pixels pixels = CaptureDc(dc, 0, 0, size, size);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

int IconPixelsDrawn(HMODULE module, int id, int size) {
  HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
  if (!icon) return 0;
  Pixels pixels = DrawnIcon(icon, size);
  DestroyIcon(icon);
  // Counts what is no longer white: of 256 pixels at size 16, 200 white ones leave 56. Pure white
  // parts of the icon count as not drawn.
  return size * size - pixels.Count(0xFFFFFF, RECT{0, 0, size, size});
}
