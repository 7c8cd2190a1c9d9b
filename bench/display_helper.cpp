// The reference of the running-cost, wake and start-up figures: the least a Win32 program
// does to show a changing time as the timer does. Counting, a thread wakes once for each
// change of the shown time (tenths of a second), writes the time and invalidates it; the
// paint draws it through a memory bitmap with a font made once per size. Idle, the thread
// waits for a start that never comes, and never wakes.
//   bench_display [count]
// Built as bench_display_imports it is the same program with what the timer's start needs
// besides: the DLLs (common controls 6 through the timer's manifest, and ADVAPI32), the
// common controls initialised as the timer does, and the timer's six buttons with a
// tooltip window that follows them. Both are built as the timer is (quib_shipped_program).
#include <windows.h>
#ifdef BENCH_TIMER_CONTROLS
#include <commctrl.h>
#endif

#include <cwchar>

namespace {

constexpr DWORD TenthMs = 100;
HWND Window;
CRITICAL_SECTION TextLock;
wchar_t Text[32] = L"0.0";
HBITMAP Bitmap;
HFONT Font;
int Width, Height;

void FormatElapsed(DWORD ms, wchar_t* out) {
  DWORD minutes = ms / 60000, seconds = ms / 1000 % 60, tenths = ms / 100 % 10;
  if (minutes) wsprintfW(out, L"%02lu:%02lu.%lu", minutes, seconds, tenths);
  else wsprintfW(out, L"%lu.%lu", seconds, tenths);
}

// Counting: one wake at each tenth of a second. Idle: one wait that nothing ends.
DWORD WINAPI CountThread(LPVOID counting) {
  if (!counting) {
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WaitForSingleObject(never, INFINITE);
  }
  DWORD start = GetTickCount();
  for (DWORD tenths = 1;; tenths++) {
    DWORD elapsed = GetTickCount() - start;
    if (elapsed < tenths * TenthMs) Sleep(tenths * TenthMs - elapsed);
    wchar_t text[32];
    FormatElapsed(GetTickCount() - start, text);
    EnterCriticalSection(&TextLock);
    lstrcpyW(Text, text);
    LeaveCriticalSection(&TextLock);
    InvalidateRect(Window, nullptr, FALSE);
  }
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC windowDc = BeginPaint(window, &paint);
  HDC dc = CreateCompatibleDC(windowDc);
  if (!Bitmap) Bitmap = CreateCompatibleBitmap(windowDc, Width, Height);
  if (!Font)
    Font = CreateFontW(Height / 2, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
  HGDIOBJ previousBitmap = SelectObject(dc, Bitmap);
  RECT all{0, 0, Width, Height};
  HBRUSH back = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &all, back);
  DeleteObject(back);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  HGDIOBJ previousFont = SelectObject(dc, Font);
  wchar_t text[32];
  EnterCriticalSection(&TextLock);
  lstrcpyW(text, Text);
  LeaveCriticalSection(&TextLock);
  DrawTextW(dc, text, -1, &all, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  BitBlt(windowDc, 0, 0, Width, Height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, previousFont);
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
      if (Font) DeleteObject(Font);
      Bitmap = nullptr;
      Font = nullptr;
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

#ifdef BENCH_TIMER_CONTROLS
// The timer's button row: left, width and caption, top 3 and 25 pixels high.
struct HelperButton {
  int left, width;
  const wchar_t* caption;
};
constexpr HelperButton Buttons[] = {{3, 70, L"Start"},    {74, 70, L"Reset"}, {172, 60, L"Down"},
                                    {234, 60, L"Options"}, {296, 60, L"Help"}, {358, 60, L"About"}};

void CreateTimerControls(HWND window, HINSTANCE instance) {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  int id = 1001;
  for (const HelperButton& button : Buttons) {
    HWND control = CreateWindowExW(0, L"Button", button.caption, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                                   button.left, 3, button.width, 25, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.hinst = instance;
    tool.lpszText = const_cast<wchar_t*>(button.caption);
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR arguments, int) {
  bool counting = std::wcsstr(arguments, L"count") != nullptr;
#ifdef BENCH_TIMER_CONTROLS
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (arguments == nullptr) {  // never: the call only makes ADVAPI32 an import, as it is the timer's
    HANDLE token;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  }
#endif
  InitializeCriticalSection(&TextLock);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.lpszClassName = L"BenchDisplay";
  RegisterClassW(&windowClass);
  // The timer's own start size, centred like the timer.
  int width = 165, height = 120;
  Window = CreateWindowExW(0, L"BenchDisplay", L"BenchDisplay", WS_OVERLAPPEDWINDOW,
                           (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                           width, height, nullptr, nullptr, instance, nullptr);
#ifdef BENCH_TIMER_CONTROLS
  CreateTimerControls(Window, instance);
#endif
  ShowWindow(Window, SW_SHOW);
  HANDLE thread = CreateThread(nullptr, 0, CountThread, counting ? Window : nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
