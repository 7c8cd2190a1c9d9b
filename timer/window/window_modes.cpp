// Window modes: the size handler, on-top, translucency, the full-screen size limits and
// the system menu with Start/Stop and Reset.
#include <atomic>

#include "count.h"
#include "display.h"
#include "dpi.h"
#include "full_screen_limits.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "main_window.h"
#include "platform.h"
#include "tray.h"
#include "resource.h"
#include "settings.h"
#include "window_text.h"

namespace {

using SetLayeredWindowAttributesCall = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesCall FindSetLayeredWindowAttributes() {
  HMODULE user32 = GetModuleHandleW(User32Name);
  if (!user32) return nullptr;
  return reinterpret_cast<SetLayeredWindowAttributesCall>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
}

constexpr int FullScreenFrame = 7;

// The Start/Stop slot the system menu shows now (0 before the first build). The menu is
// rebuilt only when that changes, so the count thread's pass does not tear down a system
// menu the user may have open.
uint32_t SystemMenuShows = 0;
HWND SystemMenuWindow = nullptr;  // the window whose menu SystemMenuShows describes
std::atomic_flag SystemMenuBusy = ATOMIC_FLAG_INIT;

}  // namespace

void OnSize(HWND window, WPARAM sizeType) {
  SetTimerTitle(window, MainWindowTitle);
  if (sizeType == SIZE_MINIMIZED) {
    if (gSettings.MinimiseToTray && MinimiseToTray(window)) gWindow.State = WindowInTray;
    else gWindow.State = WindowMinimised;
  } else {
    gWindow.State = WindowNormal;
  }
  LayoutDisplay(window);
}

void ApplyOnTop(HWND window, uint32_t onTop) {
  SetWindowPos(window, onTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool LayeredWindowsAvailable() { return FindSetLayeredWindowAttributes() != nullptr; }

uint32_t TransparencyOffered(uint32_t versionCode, bool layeredWindows) {
  return (versionCode == 16 || versionCode > 18 || layeredWindows) ? 1 : 0;
}

void ApplyTransparency(HWND window, uint32_t alpha) {
  SetWindowLongW(window, GWL_EXSTYLE, WS_EX_LAYERED);
  SetLayeredWindowAttributesCall setAttributes = FindSetLayeredWindowAttributes();
  if (setAttributes) setAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

// Full screen covers the monitor that holds the window (with one monitor: the screen).
void FullScreenLimits(MINMAXINFO* info) {
  RECT monitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  MONITORINFO found{};
  found.cbSize = sizeof found;
  if (GetMonitorInfoW(MonitorFromWindow(gWindow.Main, MONITOR_DEFAULTTONEAREST), &found)) monitor = found.rcMonitor;
  FullScreenLimitsForMonitor(monitor, WindowSystemMetric(gWindow.Main, SM_CYCAPTION),
                             ScalePixels(gWindow.Main, FullScreenFrame), info);
}

namespace {

void BuildSystemMenu(bool always) {
  if (!gWindow.Main) return;
  // The main thread and the count thread both rebuild: one at a time, so the entry the
  // menu shows and the slot remembered for it always agree.
  while (SystemMenuBusy.test_and_set(std::memory_order_acquire)) SwitchToThread();
  StringSlot slot = gCount.Running ? StrStop : StrStart;
  if (always || SystemMenuShows != slot + 1 || SystemMenuWindow != gWindow.Main) {
    GetSystemMenu(gWindow.Main, TRUE);
    HMENU menu = GetSystemMenu(gWindow.Main, FALSE);
    if (menu) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuUtf8(menu, MF_STRING, Command::StartStop, InterfaceString(slot));
      AppendMenuUtf8(menu, MF_STRING, Command::Reset, InterfaceString(StrReset));
      SystemMenuShows = slot + 1;
      SystemMenuWindow = gWindow.Main;
    }
  }
  SystemMenuBusy.clear(std::memory_order_release);
}

}  // namespace

void RebuildSystemMenu() { BuildSystemMenu(false); }

void RenewSystemMenu() { BuildSystemMenu(true); }
