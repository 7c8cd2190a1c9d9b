// The reference of the running-cost and start-up figures: the least a Win32 program does
// to show a changing time. A thread wakes every 50 ms and, while counting, writes the
// time and invalidates the text; the paint draws it through a memory bitmap.
//   bench_display [count]
// Built as bench_display_imports it is the same program with what the timer's start needs
// besides: the DLLs (common controls 6 through the timer's manifest, and ADVAPI32), the
// common controls initialised as the timer does, and the timer's six buttons with a
// tooltip window that follows them.
#include <windows.h>
#ifdef BENCH_TIMER_CONTROLS
#include <commctrl.h>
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

#ifdef BENCH_TIMER_CONTROLS
// The timer's button row: left, width and caption, top 3 and 25 pixels high.
struct HelperButton {
  int left, width;
  const char* caption;
};
constexpr HelperButton Buttons[] = {{3, 70, "Start"},    {74, 70, "Reset"}, {172, 60, "Down"},
                                    {234, 60, "Options"}, {296, 60, "Help"}, {358, 60, "About"}};

void CreateTimerControls(HWND window, HINSTANCE instance) {
  HWND tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  int id = 1001;
  for (const HelperButton& button : Buttons) {
    HWND control = CreateWindowExA(0, "Button", button.caption, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                                   button.left, 3, button.width, 25, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.hinst = instance;
    tool.lpszText = const_cast<char*>(button.caption);
    SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}
#endif

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  Counting = std::strstr(commandLine, "count") != nullptr;
#ifdef BENCH_TIMER_CONTROLS
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (__argc < 0) {  // never: the call only makes ADVAPI32 an import, as it is the timer's
    HANDLE token;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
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
#ifdef BENCH_TIMER_CONTROLS
  CreateTimerControls(Window, instance);
#endif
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
