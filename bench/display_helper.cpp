// The reference of the running-cost and start-up figures: the least a Win32 program does
// to show a changing time. A thread wakes every 50 ms and, while counting, writes the
// time and invalidates the text; the paint draws it through a memory bitmap.
//   bench_display [count]
// Built as bench_display_imports it also loads the DLLs the timer imports and initialises
// the common controls as the timer does, to tell that share of the start-up apart.
#include <windows.h>
#ifdef BENCH_TIMER_IMPORTS
#include <commctrl.h>
#include <shellapi.h>
#include <vfw.h>
#include <wincrypt.h>
#endif

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT Frequency = 50;
HWND Window;
bool Counting;
CRITICAL_SECTION TextLock;
char Text[32] = "0.0";
HBITMAP Bitmap;
int Width, Height;

void FormatElapsed(DWORD ms, char* out, size_t size) {
  DWORD minutes = ms / 60000, seconds = ms / 1000 % 60, tenths = ms / 100 % 10;
  if (minutes) std::snprintf(out, size, "%02lu:%02lu.%lu", minutes, seconds, tenths);
  else std::snprintf(out, size, "%lu.%lu", seconds, tenths);
}

DWORD WINAPI CountThread(LPVOID) {
  DWORD start = GetTickCount();
  for (;;) {
    Sleep(Frequency);
    if (!Counting) continue;
    char text[32];
    FormatElapsed(GetTickCount() - start, text, sizeof text);
    EnterCriticalSection(&TextLock);
    std::strcpy(Text, text);
    LeaveCriticalSection(&TextLock);
    InvalidateRect(Window, nullptr, FALSE);
  }
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC windowDc = BeginPaint(window, &paint);
  HDC dc = CreateCompatibleDC(windowDc);
  if (!Bitmap) Bitmap = CreateCompatibleBitmap(windowDc, Width, Height);
  HGDIOBJ previousBitmap = SelectObject(dc, Bitmap);
  RECT all{0, 0, Width, Height};
  HBRUSH back = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &all, back);
  DeleteObject(back);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  HFONT font = CreateFontA(Height / 2, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ previousFont = SelectObject(dc, font);
  char text[32];
  EnterCriticalSection(&TextLock);
  std::strcpy(text, Text);
  LeaveCriticalSection(&TextLock);
  DrawTextA(dc, text, -1, &all, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  BitBlt(windowDc, 0, 0, Width, Height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, previousFont);
  DeleteObject(font);
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Width = LOWORD(lParam);
      Height = HIWORD(lParam);
      if (Bitmap) DeleteObject(Bitmap);
      Bitmap = nullptr;
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  Counting = std::strstr(commandLine, "count") != nullptr;
#ifdef BENCH_TIMER_IMPORTS
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (__argc < 0) {  // never: the calls only make the DLLs imports
    ShellExecuteA(nullptr, nullptr, commandLine, nullptr, nullptr, SW_SHOW);
    PlaySoundA(commandLine, nullptr, SND_ASYNC);
    MCIWndCreateA(nullptr, instance, 0, commandLine);
    HCRYPTPROV provider;
    CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, 0);
  }
#endif
  InitializeCriticalSection(&TextLock);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  windowClass.lpszClassName = "BenchDisplay";
  RegisterClassA(&windowClass);
  // The timer's own start size, centred like the timer.
  int width = 165, height = 120;
  Window = CreateWindowExA(0, "BenchDisplay", "BenchDisplay", WS_OVERLAPPEDWINDOW,
                           (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                           width, height, nullptr, nullptr, instance, nullptr);
  ShowWindow(Window, SW_SHOW);
  HANDLE thread = CreateThread(nullptr, 0, CountThread, nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
