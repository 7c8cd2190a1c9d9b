// Window modes: the size handler, on-top, translucency, the full-screen size limits and
// the system menu with Start/Stop and Reset.
#include <atomic>

#include "count.h"
#include "display.h"
#include "dpi.h"
#include "interface_strings.h"
#include "main_window.h"
#include "other_areas.h"
#include "resource.h"
#include "settings.h"

namespace {

using SetLayeredWindowAttributesCall = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesCall FindSetLayeredWindowAttributes() {
  HMODULE user32 = GetModuleHandleA("USER32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<SetLayeredWindowAttributesCall>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
}

constexpr uint32_t StartSlot = 0;
constexpr uint32_t StopSlot = 1;
constexpr uint32_t ResetSlot = 2;
constexpr int FullScreenFrame = 7;
constexpr int LargestTrackSize = 5000;

// The Start/Stop slot the system menu shows now (0 before the first build). The menu is
// rebuilt only when that changes, so the count thread's pass does not tear down a system
// menu the user may have open.
std::atomic<uint32_t> SystemMenuShows{0};

}  // namespace

void OnSize(HWND window, WPARAM sizeType) {
  SetWindowTextA(window, MainWindowTitle);
  if (sizeType == SIZE_MINIMIZED) {
    if (Settings.MinimiseToTray && MinimiseToTray(window)) WindowState = WindowInTray;
    else WindowState = WindowMinimised;
  } else {
    WindowState = WindowNormal;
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
  SetWindowLongA(window, GWL_EXSTYLE, WS_EX_LAYERED);
  SetLayeredWindowAttributesCall setAttributes = FindSetLayeredWindowAttributes();
  if (setAttributes) setAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void FullScreenLimits(MINMAXINFO* info) {
  int caption = GetSystemMetrics(SM_CYCAPTION);
  int frame = ScalePixels(MainWindow, FullScreenFrame);
  info->ptMaxSize.x = GetSystemMetrics(SM_CXSCREEN) + 2 * frame;
  info->ptMaxSize.y = GetSystemMetrics(SM_CYSCREEN) + caption + 2 * frame;
  info->ptMaxPosition.x = -frame;
  info->ptMaxPosition.y = -(caption + frame);
  info->ptMinTrackSize.x = 0;
  info->ptMinTrackSize.y = 0;
  info->ptMaxTrackSize.x = LargestTrackSize;
  info->ptMaxTrackSize.y = LargestTrackSize;
}

void RebuildSystemMenu() {
  if (!MainWindow) return;
  uint32_t slot = Running ? StopSlot : StartSlot;
  if (SystemMenuShows.exchange(slot + 1) == slot + 1) return;
  GetSystemMenu(MainWindow, TRUE);
  HMENU menu = GetSystemMenu(MainWindow, FALSE);
  if (!menu) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, Command::StartStop, InterfaceString(slot));
  AppendMenuA(menu, MF_STRING, Command::Reset, InterfaceString(ResetSlot));
}
